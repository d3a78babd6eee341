// amftool find run as a separate process: the hits' lines, JSON, the options, the exit statuses and the
// messages for bad patterns and unreadable files.
#include "minijson.h"
#include "runtool.h"

#include <gtest/gtest.h>

using clitest::ExpectRun;
using clitest::OutputCase;
using clitest::RunTool;

namespace {

// The router screen's text has two lines; its option's note has three lines (a CR LF and an "é" before
// the match, so the column counts characters); the second screen's caption holds "Routers" and "&".
const std::string kFile =
    "<?xml version=\"1.0\"?><ASSISTANT NAME=\"A\" VERSION=\"1\" BACKWARDS=\"0\"><FIRST>Router</FIRST>"
    "<CAPTION>Set up</CAPTION>"
    "<SCREEN NAME=\"Router\"><CAPTION>The router</CAPTION>"
    "<DESCRIPTION>Plug it in.</DESCRIPTION><DESCRIPTION>Then restart the Router.</DESCRIPTION>"
    "<OPTION NAME=\"Router.1\"><CAPTION>Next</CAPTION><ACTION TYPE=\"GOTO\" COMMAND=\"Wifi\"/>"
    "<NOTES NAME=\"n\" TYPE=\"Hint\" ID=\"N1\">first&#13;&#10;line\tthen \xC3\xA9 router&#10;last</NOTES>"
    "</OPTION></SCREEN>"
    "<SCREEN NAME=\"Wifi\"><CAPTION>Routers &amp; more</CAPTION></SCREEN></ASSISTANT>";

TEST(AmfToolFind, PrintsEveryHitWithItsPlaceAndLine) {
    const OutputCase cases[] = {
        {"plain text, case counts",
         {"find", "router", "-"},
         kFile,
         0,
         "Screen Router\tCaption\t1:5\tThe router\n"
         "Option Router.1\tNote 1\t2:13\tline\\tthen \xC3\xA9 router\n",
         ""},
        {"ignoring case, in tree order",
         {"find", "--ignore-case", "ROUTER", "-"},
         kFile,
         0,
         "Screen Router\tID\t1:1\tRouter\n"
         "Screen Router\tCaption\t1:5\tThe router\n"
         "Screen Router\tText\t2:18\tThen restart the Router.\n"
         "Option Router.1\tID\t1:1\tRouter.1\n"
         "Option Router.1\tNote 1\t2:13\tline\\tthen \xC3\xA9 router\n"
         "Screen Wifi\tCaption\t1:1\tRouters & more\n",
         ""},
        {"whole words and chosen fields",
         {"find", "router", "-", "--ignore-case", "--whole-words", "--field", "caption,text",
          "--field=notes"},
         kFile,
         0,
         "Screen Router\tCaption\t1:5\tThe router\n"
         "Screen Router\tText\t2:18\tThen restart the Router.\n"
         "Option Router.1\tNote 1\t2:13\tline\\tthen \xC3\xA9 router\n",
         ""},
        {"a regular expression over a line break shows the lines it runs over",
         {"find", "--regex", "router\\nl", "-"},
         kFile,
         0,
         "Option Router.1\tNote 1\t2:13\tline\\tthen \xC3\xA9 router\\nlast\n",
         ""},
        {"regular expressions know letters of every script",
         {"find", "--regex", "--ignore-case", "\\w \\wOUTER\\b", "--field", "notes", "-"},
         kFile,
         0,
         "Option Router.1\tNote 1\t2:11\tline\\tthen \xC3\xA9 router\n",
         ""},
        {"a pattern that is plain text is not a regex", {"find", "r.uter", "-"}, kFile, 1, "", ""},
        {"nothing found", {"find", "modem", "-"}, kFile, 1, "", ""},
        {"a pattern beginning with a dash after --", {"find", "--", "-x", "-"}, kFile, 1, "", ""},
    };
    for (const OutputCase& c : cases)
        ExpectRun(c);
}

TEST(AmfToolFind, BadPatternsFieldsAndFilesExitWithTwo) {
    const OutputCase cases[] = {
        {"invalid regular expression, position in the typed pattern",
         {"find", "--regex", "--whole-words", "a(b", "-"},
         kFile,
         2,
         "",
         "amftool: cannot search for \"a(b\": Invalid regular expression at position 3: missing closing "
         "parenthesis\n"},
        {"empty pattern",
         {"find", "", "-"},
         kFile,
         2,
         "",
         "amftool: cannot search for \"\": Nothing to find.\n"},
        {"unknown field",
         {"find", "x", "-", "--field", "caption,title"},
         kFile,
         2,
         "",
         "amftool: unknown field \"title\": expected id, caption, text, description, command, script, notes "
         "or "
         "all\n"
         "Usage: amftool find PATTERN FILE [--regex] [--ignore-case] [--whole-words] [--field F] [--json]\n"
         "Try 'amftool find --help'.\n"},
        {"missing file",
         {"find", "x"},
         "",
         2,
         "",
         "amftool: missing FILE(s)\n"
         "Usage: amftool find PATTERN FILE [--regex] [--ignore-case] [--whole-words] [--field F] [--json]\n"
         "Try 'amftool find --help'.\n"},
    };
    for (const OutputCase& c : cases)
        ExpectRun(c);
    // A file that is not an assistant: the reader's message, status 2.
    const auto r = RunTool({"find", "x", "-"}, "not xml");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("[AS0"), std::string::npos) << r.Err;
}

TEST(AmfToolFind, JsonGivesEachHitsItemFieldPlaceAndTexts) {
    const auto r =
        RunTool({"find", "--json", "--ignore-case", "router", "--field", "notes,caption", "-"}, kFile);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const minijson::Value hits = minijson::Parse(r.Out);
    ASSERT_EQ(hits.Type, minijson::Value::Kind::Array);
    ASSERT_EQ(hits.Items.size(), 3u) << r.Out;
    const minijson::Value& note = hits.Items[1];
    EXPECT_EQ(note["itemKind"].Text, "option");
    EXPECT_EQ(note["itemId"].Text, "Router.1");
    EXPECT_EQ(note["screenId"].Text, "Router");
    EXPECT_EQ(note["field"].Text, "notes");
    EXPECT_EQ(note["note"].Text, "1");
    EXPECT_EQ(note["line"].Text, "2");
    EXPECT_EQ(note["column"].Text, "13");
    EXPECT_EQ(note["offset"].Text, "20"); // "first\r\nline\tthen \xC3\xA9 " is 20 bytes
    EXPECT_EQ(note["length"].Text, "6");
    EXPECT_EQ(note["match"].Text, "router");
    EXPECT_EQ(note["text"].Text, "line\tthen \xC3\xA9 router");
    EXPECT_EQ(hits.Items[2]["itemKind"].Text, "screen");
    EXPECT_EQ(hits.Items[2]["text"].Text, "Routers & more");
    EXPECT_EQ(hits.Items[2]["match"].Text, "Router");
    // Nothing found: an empty array.
    const auto none = RunTool({"find", "--json", "modem", "-"}, kFile);
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "[]\n");
}

TEST(AmfToolFind, LongLinesAreCutAroundTheMatch) {
    const std::string before(100, 'x'), after(300, 'y');
    const std::string file =
        "<?xml version=\"1.0\"?><ASSISTANT NAME=\"A\" VERSION=\"1\" BACKWARDS=\"0\"><FIRST>S</FIRST>"
        "<SCREEN NAME=\"S\"><CAPTION>" +
        before + " router " + after + "</CAPTION></SCREEN></ASSISTANT>";
    const auto r = RunTool({"find", "router", "-"}, file);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Screen S\tCaption\t1:102\t\xE2\x80\xA6" + std::string(39, 'x') + " router " +
                         std::string(159, 'y') + "\xE2\x80\xA6\n");
}

} // namespace

// amftool spell run as a separate process against the small fixture dictionaries.
#include "minijson.h"
#include "runtool.h"

#include <gtest/gtest.h>

using clitest::DataFile;
using clitest::RunTool;
using clitest::ToolResult;

namespace {
const std::map<std::string, std::string> kFixtureDictionaries = {{"AMF_DICTIONARY_PATH", DataFile("dict")}};
} // namespace

TEST(AmfToolSpell, ListsMisspeltWordsOfProseFieldsOnly) {
    const ToolResult r =
        RunTool({"spell", DataFile("spell_sample.amf"), "--lang", "xx_TEST"}, {}, kFixtureDictionaries);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "");
    // Not listed: the IDs "Helo" and "Nme", the command, the address, the e-mail and the number.
    EXPECT_EQ(r.Out, "Helo\tcaption\twrld\tworld\n"
                     "Start.1\tcaption\toptoin\toption\n"
                     "Start.1\tnote\tnotte\tnote\n");
}

TEST(AmfToolSpell, NoSuggestListsTheWordsAlone) {
    const std::string file = DataFile("spell_sample.amf");
    const ToolResult r =
        RunTool({"spell", file, "--lang", "xx_TEST", "--no-suggest"}, {}, kFixtureDictionaries);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Out, "Helo\tcaption\twrld\t\n"
                     "Start.1\tcaption\toptoin\t\n"
                     "Start.1\tnote\tnotte\t\n");
    const ToolResult json =
        RunTool({"spell", "--json", "--no-suggest", file, "--lang", "xx_TEST"}, {}, kFixtureDictionaries);
    const minijson::Value findings = minijson::Parse(json.Out);
    ASSERT_EQ(findings.Items.size(), 3u) << json.Out;
    for (const minijson::Value& finding : findings.Items) {
        ASSERT_EQ(finding["suggestions"].Type, minijson::Value::Kind::Array);
        EXPECT_TRUE(finding["suggestions"].Items.empty()) << json.Out;
    }
    // The option belongs to spell only.
    EXPECT_EQ(RunTool({"check", file, "--no-suggest"}).Status, 2);
}

TEST(AmfToolSpell, JsonCarriesFileItemFieldWordAndSuggestions) {
    const std::string file = DataFile("spell_sample.amf");
    const ToolResult r = RunTool({"spell", "--json", "--lang=xx_TEST", file}, {}, kFixtureDictionaries);
    EXPECT_EQ(r.Status, 1);
    const minijson::Value json = minijson::Parse(r.Out);
    ASSERT_EQ(json.Type, minijson::Value::Kind::Array);
    ASSERT_EQ(json.Items.size(), 3u) << r.Out;
    const minijson::Value& first = json.Items[0];
    EXPECT_EQ(first["file"].Text, file);
    EXPECT_EQ(first["itemId"].Text, "Helo");
    EXPECT_EQ(first["field"].Text, "caption");
    EXPECT_EQ(first["word"].Text, "wrld");
    ASSERT_EQ(first["suggestions"].Type, minijson::Value::Kind::Array);
    ASSERT_EQ(first["suggestions"].Items.size(), 1u);
    EXPECT_EQ(first["suggestions"].Items[0].Text, "world");
}

TEST(AmfToolSpell, NoMisspeltWordGivesStatus0) {
    // Read from standard input and checked with the Latin-1 dictionary, which knows every word
    // (the UTF-8 "caf\xC3\xA9" is converted before the look-up).
    const ToolResult clean = RunTool({"spell", "-", "--lang", "yy_LATIN"},
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<ASSISTANT NAME=\"X1\" VERSION=\"1\" BACKWARDS=\"0\">\n"
                                     "  <CAPTION>Hello caf\xC3\xA9 world</CAPTION>\n"
                                     "</ASSISTANT>\n",
                                     kFixtureDictionaries);
    EXPECT_EQ(clean.Status, 0) << clean.Err;
    EXPECT_EQ(clean.Out, "");
    const ToolResult json = RunTool({"spell", "--json", "-", "--lang", "yy_LATIN"},
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<ASSISTANT NAME=\"X1\" VERSION=\"1\" BACKWARDS=\"0\">\n"
                                    "  <CAPTION>Hello</CAPTION>\n"
                                    "</ASSISTANT>\n",
                                    kFixtureDictionaries);
    EXPECT_EQ(json.Status, 0) << json.Err;
    EXPECT_EQ(json.Out, "[]\n");
}

TEST(AmfToolSpell, UnreadableFileOrDictionaryGivesStatus2) {
    const ToolResult noDictionary =
        RunTool({"spell", DataFile("spell_sample.amf"), "--lang", "qq_NONE"}, {}, kFixtureDictionaries);
    EXPECT_EQ(noDictionary.Status, 2);
    EXPECT_EQ(noDictionary.Out, "");
    // The message names the language asked for and the dictionaries that exist.
    EXPECT_NE(noDictionary.Err.find("\"qq_NONE\""), std::string::npos) << noDictionary.Err;
    EXPECT_NE(noDictionary.Err.find("xx_TEST"), std::string::npos) << noDictionary.Err;
    EXPECT_NE(noDictionary.Err.find("yy_LATIN"), std::string::npos) << noDictionary.Err;

    const ToolResult noFile =
        RunTool({"spell", DataFile("no-such-file.amf"), "--lang", "xx_TEST"}, {}, kFixtureDictionaries);
    EXPECT_EQ(noFile.Status, 2);
    EXPECT_NE(noFile.Err.find("no-such-file.amf"), std::string::npos) << noFile.Err;

    const ToolResult emptyLanguage =
        RunTool({"spell", DataFile("spell_sample.amf"), "--lang="}, {}, kFixtureDictionaries);
    EXPECT_EQ(emptyLanguage.Status, 2);
    EXPECT_NE(emptyLanguage.Err.find("--lang"), std::string::npos) << emptyLanguage.Err;
}

TEST(AmfToolSpell, HelpDescribesTheCommand) {
    const ToolResult r = RunTool({"spell", "--help"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.rfind("Usage: amftool spell FILE [--lang LANG] [--json] [--no-suggest]\n", 0), 0u)
        << r.Out;
    EXPECT_NE(r.Out.find("AMF_DICTIONARY_PATH"), std::string::npos);
    EXPECT_NE(r.Out.find("--lang LANG"), std::string::npos);
    const ToolResult general = RunTool({"--help"});
    EXPECT_NE(general.Out.find("  spell "), std::string::npos) << general.Out;
}

namespace {
// A dictionary folder of its own holding one language, zz_TEST, with the given affix and word files.
struct OneDictionary {
    clitest::TempDir Folder;
    OneDictionary(const std::string& affix, const std::string& words) {
        clitest::WriteFile(Folder / "zz_TEST.aff", affix);
        clitest::WriteFile(Folder / "zz_TEST.dic", words);
    }
    ToolResult Spell(const std::string& assistant) const {
        return clitest::RunToolRedirected(
            {"spell", "-", "--lang", "zz_TEST"}, assistant, {.Input = {}, .Output = {}, .TimeoutSeconds = 60},
            {{"AMF_DICTIONARY_PATH", Folder.Path().string()}, {"AMF_SYSTEM_DICTIONARIES", "0"}});
    }
};

std::string AssistantCaptioned(const std::string& caption) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ASSISTANT NAME=\"X1\" VERSION=\"1\" BACKWARDS=\"0\">\n"
           "  <CAPTION>" +
           caption +
           "</CAPTION>\n"
           "</ASSISTANT>\n";
}
} // namespace

TEST(AmfToolSpell, ADictionaryThatCannotBeUsedGivesStatus2NamingIt) {
    struct Case {
        std::string Name;
        std::string Affix;
        std::string Words;
        std::string Reason; // part of the message after the dictionary's name
    };
    const std::string huge = "2147483647";
    const Case cases[] = {
        {"unknown encoding", "SET NO-SUCH-CODE\n", "1\nhello\n", "\"NO-SUCH-CODE\""},
        {"replacement table larger than the file", "SET UTF-8\nREP " + huge + "\nREP a b\n", "1\nhello\n",
         "REP"},
        {"map table", "SET UTF-8\nMAP " + huge + "\n", "1\nhello\n", "MAP"},
        {"suffix table", "SET UTF-8\nSFX A Y " + huge + "\nSFX A 0 s .\n", "1\nhello/A\n", "SFX"},
        {"word count far beyond the word file", "SET UTF-8\n", "200000000\nhello\n", "200000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const OneDictionary dictionary(c.Affix, c.Words);
        const ToolResult r = dictionary.Spell(AssistantCaptioned("hello wrld"));
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err.rfind("Cannot use the dictionary \"zz_TEST\"", 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << r.Err;
        EXPECT_EQ(r.Err.find("bad_alloc"), std::string::npos) << r.Err;
    }
}

TEST(AmfToolSpell, SuggestionsAndWordsArePrintedVisiblyAsCheckPrintsTexts) {
    // The dictionary knows a word holding an escape sequence; hunspell suggests it by inserting the
    // one character its TRY line offers.
    const OneDictionary dictionary("SET UTF-8\nTRY \x1B\n", "1\nab\x1B"
                                                            "c\n");
    const ToolResult r = dictionary.Spell(AssistantCaptioned("abc"));
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_EQ(r.Out, "X1\tcaption\tabc\tab\\x1bc\n");
}

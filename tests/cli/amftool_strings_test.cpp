// amftool strings export and import run as separate processes: the template, an untranslated and a
// translated import compared with resave, the report on standard error, invalid PO files and usage.
// gettext's own tools make the translations (msgen, msgfilter) and check the template (msgfmt).
#include "runtool.h"

#include <gtest/gtest.h>

#include <cstdlib>

using clitest::DataFile;
using clitest::ReadFile;
using clitest::RunTool;
using clitest::TempDir;
using clitest::ToolResult;
using clitest::WriteFile;

namespace {
const std::string kUser = "{1F0C2B7E-0000-4000-8000-00000000000A} Ann Lee";

// Runs a shell command line quietly; its exit status.
int Shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace

TEST(AmfToolStrings, UntranslatedImportKeepsEveryTextAndSavesAsResave) {
    TempDir dir;
    const std::string tour = DataFile("tool_tour.amf");
    const ToolResult exported = RunTool({"strings", "export", tour, "-o", (dir / "tour.pot").string()});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_EQ(exported.Out, "");
    EXPECT_EQ(exported.Err, "");
    const std::string pot = ReadFile(dir / "tour.pot");
    EXPECT_NE(pot.find("msgctxt \"screen|S1|caption\"\nmsgid \"First\"\nmsgstr \"\"\n"), std::string::npos)
        << pot;
    // Without -o the template goes to standard output, the same text.
    EXPECT_EQ(RunTool({"strings", "export", tour}).Out, pot);

    const ToolResult imported = RunTool({"strings", "import", tour, (dir / "tour.pot").string(), "--user",
                                         kUser, "-o", (dir / "out.amf").string()});
    EXPECT_EQ(imported.Status, 1);
    EXPECT_EQ(imported.Out, "");
    const ToolResult resaved = RunTool({"resave", tour, "--user", kUser});
    ASSERT_EQ(resaved.Status, 0);
    EXPECT_EQ(ReadFile(dir / "out.amf"), resaved.Out);
    // Each kept text on its own line with its item, then one summary line.
    const std::size_t entries = Count(pot, "\nmsgctxt ");
    EXPECT_EQ(Count(imported.Err, "amftool: kept the original (untranslated): "), entries);
    EXPECT_NE(imported.Err.find("amftool: kept the original (untranslated): screen S1, caption: \"First\"\n"),
              std::string::npos)
        << imported.Err;
    EXPECT_TRUE(imported.Err.ends_with(
        "amftool: translated: 0, fuzzy: 0, untranslated: " + std::to_string(entries) + ", unknown: 0\n"))
        << imported.Err;
}

TEST(AmfToolStrings, TranslatedImportReplacesTheTextsAndExits0) {
    const std::string msgen = AMF_MSGEN;
    const std::string msgfilter = AMF_MSGFILTER;
    if (msgen.empty() || msgfilter.empty())
        GTEST_SKIP() << "msgen or msgfilter not installed";
    TempDir dir;
    const std::string tour = DataFile("tool_tour.amf");
    ASSERT_EQ(RunTool({"strings", "export", tour, "-o", (dir / "tour.pot").string()}).Status, 0);
    // Every entry "translated" to its original, then to "DE " and the original.
    ASSERT_EQ(Shell(Quoted(msgen) + " -o " + Quoted((dir / "en.po").string()) + " " +
                    Quoted((dir / "tour.pot").string())),
              0);
    ASSERT_EQ(Shell(Quoted(msgfilter) + " --keep-header -i " + Quoted((dir / "en.po").string()) + " -o " +
                    Quoted((dir / "de.po").string()) + " sed -e 's/^/DE /'"),
              0);

    const ToolResult same = RunTool({"strings", "import", tour, (dir / "en.po").string(), "--user", kUser});
    EXPECT_EQ(same.Status, 0) << same.Err;
    EXPECT_EQ(same.Out, RunTool({"resave", tour, "--user", kUser}).Out);

    const ToolResult german = RunTool({"strings", "import", tour, (dir / "de.po").string(), "--user", kUser});
    EXPECT_EQ(german.Status, 0) << german.Err;
    const std::size_t entries = Count(ReadFile(dir / "tour.pot"), "\nmsgctxt ");
    EXPECT_EQ(german.Err, "amftool: translated: " + std::to_string(entries) +
                              ", fuzzy: 0, untranslated: 0, unknown: 0\n");
    EXPECT_NE(german.Out.find("<CAPTION>DE First</CAPTION>"), std::string::npos) << german.Out;
    EXPECT_NE(german.Out.find("<SCREEN NAME=\"S1\">"), std::string::npos);
    EXPECT_EQ(german.Out.find("<CAPTION>First</CAPTION>"), std::string::npos);
    // The translated file is an assistant amftool reads and checks like the original.
    WriteFile(dir / "de.amf", german.Out);
    EXPECT_EQ(RunTool({"check", (dir / "de.amf").string()}).Status, RunTool({"check", tour}).Status);
}

TEST(AmfToolStrings, TemplatePassesMsgfmtCheck) {
    const std::string msgfmt = AMF_MSGFMT;
    if (msgfmt.empty())
        GTEST_SKIP() << "msgfmt not installed";
    TempDir dir;
    for (const char* sample : {"tool_tour.amf", "sample-tour.amf", "spell_sample.amf"}) {
        SCOPED_TRACE(sample);
        ASSERT_EQ(RunTool({"strings", "export", DataFile(sample), "-o", (dir / "t.pot").string()}).Status, 0);
        EXPECT_EQ(Shell(Quoted(msgfmt) + " --check -o /dev/null " + Quoted((dir / "t.pot").string())), 0);
    }
}

TEST(AmfToolStrings, InvalidTranslationExits2AndWritesNothing) {
    TempDir dir;
    const std::string tour = DataFile("tool_tour.amf");
    WriteFile(dir / "de.po", "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                             "msgctxt \"screen|S1|caption\"\nmsgid \"First\nmsgstr \"Erste\"\n");
    const std::string po = (dir / "de.po").string();
    const ToolResult r = RunTool({"strings", "import", tour, po, "-o", (dir / "out.amf").string()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(r.Err.starts_with("Cannot read the translation \"" + po + "\", line 6: ")) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.amf"));
    // A missing translation, and a missing assistant, are errors of reading too.
    const ToolResult missing = RunTool({"strings", "import", tour, (dir / "none.po").string()});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Out, "");
    EXPECT_NE(missing.Err.find("none.po"), std::string::npos) << missing.Err;
    EXPECT_EQ(RunTool({"strings", "export", (dir / "none.amf").string()}).Status, 2);
}

TEST(AmfToolStrings, UsageErrors) {
    const std::string tour = DataFile("tool_tour.amf");
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {{"strings"}, "amftool: missing FILE(s)\n"},
        {{"strings", "export"}, "amftool: strings export takes one FILE\n"},
        {{"strings", "export", tour, "x.po"}, "amftool: strings export takes one FILE\n"},
        {{"strings", "import", tour}, "amftool: strings import takes FILE and LANG.po\n"},
        {{"strings", "translate", tour},
         "amftool: unknown strings action \"translate\": expected export or import\n"},
        {{"strings", "export", tour, "--json"}, "amftool: unknown option \"--json\" for strings\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        const ToolResult r = RunTool(c.Args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_TRUE(r.Err.starts_with(c.Message)) << r.Err;
    }
    const ToolResult help = RunTool({"strings", "--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: amftool strings export FILE [-o OUT.pot]\n")) << help.Out;
}

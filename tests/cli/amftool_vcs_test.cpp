// amftool diff, merge and git-setup run as separate processes, and a real git repository whose diff
// and merge drivers amftool git-setup configured.
#include "minijson.h"
#include "runtool.h"

#include "model/assistroot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

using clitest::ReadFile;
using clitest::RunTool;
using clitest::TempDir;
using clitest::ToolResult;
using clitest::WriteFile;

namespace {

const std::string kUser = "{1F0C2B7E-0000-4000-8000-00000000000A} Ann Lee";

// A small assistant: S1 "Start" (one option to S2), S2 "Printer", S3 "Network".
std::string Desk(const std::string& s1Caption = "Start", const std::string& s2Caption = "Printer",
                 const std::string& s3Text = "Check the cable.", const std::string& extraOption = "",
                 const std::string& buildDate = "20260101") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ASSISTANT NAME=\"Desk\" VERSION=\"1\" BACKWARDS=\"0\">\n"
           "<AUTHOR NAME=\"" +
           kUser +
           "\" CODE=\"0\">Ann Lee</AUTHOR>\n"
           "<MODIFIER NAME=\"" +
           kUser + "\" CODE=\"0\"/>\n<BUILDDATE>" + buildDate +
           "</BUILDDATE>\n<FIRST>S1</FIRST>\n<CAPTION>Help desk</CAPTION>\n"
           "<SCREEN NAME=\"S1\"><CAPTION>" +
           s1Caption +
           "</CAPTION><DESCRIPTION>Welcome.</DESCRIPTION>\n"
           "<OPTION NAME=\"S1.1\"><CAPTION>Printer</CAPTION><ACTION TYPE=\"GOTO\" "
           "COMMAND=\"S2\"/></OPTION>\n" +
           extraOption + "</SCREEN>\n<SCREEN NAME=\"S2\"><CAPTION>" + s2Caption +
           "</CAPTION></SCREEN>\n"
           "<SCREEN NAME=\"S3\"><CAPTION>Network</CAPTION><DESCRIPTION>" +
           s3Text + "</DESCRIPTION></SCREEN>\n</ASSISTANT>\n";
}

const std::string kEmailOption = "<OPTION NAME=\"S1.2\"><CAPTION>E-mail</CAPTION><ACTION TYPE=\"INTERNET\" "
                                 "COMMAND=\"mailto:x@y\"/></OPTION>\n";
const std::string kPhoneOption =
    "<OPTION NAME=\"S1.2\"><CAPTION>Phone</CAPTION><ACTION TYPE=\"EXEC\" COMMAND=\"call.exe\"/></OPTION>\n";

std::unique_ptr<TAssistRoot> ReadAssistant(const std::string& text) {
    auto root = std::make_unique<TAssistRoot>(kUser);
    std::istringstream in(text);
    root->LoadFromStream(in);
    return root;
}

std::string OptionCaptions(const TAssistScreen& screen) {
    std::string captions;
    for (const TAssistOption& o : screen.Options)
        captions += (captions.empty() ? "" : "|") + o.Caption;
    return captions;
}

TEST(AmfToolDiff, PrintsTheChangesAndExitsAsDiffDoes) {
    TempDir dir;
    const std::string base = (dir / "base.amf").string(), edited = (dir / "edited.amf").string(),
                      later = (dir / "later.amf").string(), bad = (dir / "bad.amf").string();
    WriteFile(base, Desk());
    WriteFile(edited, Desk("Begin", "Printer", "Check the cable.", kEmailOption));
    WriteFile(later, Desk("Start", "Printer", "Check the cable.", "", "20261231"));
    WriteFile(bad, "<ASSISTANT");
    const std::string changes = "Screen S1 \"Begin\": changed\n"
                                "  caption: \"Start\" -> \"Begin\"\n"
                                "Option S1.2 \"E-mail\" on screen S1: added at 2\n";
    const clitest::OutputCase cases[] = {
        {"the same", {"diff", base, base}, "", 0, "", ""},
        {"a caption and an added option", {"diff", base, edited}, "", 1, changes, ""},
        {"only the build date", {"diff", base, later}, "", 0, "", ""},
        {"the build date with --all",
         {"diff", "--all", base, later},
         "",
         1,
         "Assistant Desk \"Help desk\": changed\n  build date: \"20260101\" -> \"20261231\"\n",
         ""},
        {"removed and added the other way round",
         {"diff", edited, base},
         "",
         1,
         "Screen S1 \"Start\": changed\n  caption: \"Begin\" -> \"Start\"\nOption S1.2 \"E-mail\" on screen "
         "S1: "
         "removed from 2\n",
         ""},
        {"git's seven arguments: a header, status 0",
         {"diff", "desk.amf", base, "1111111", "100644", edited, "2222222", "100644"},
         "",
         0,
         "amftool diff a/desk.amf b/desk.amf\n" + changes,
         ""},
        {"git's seven arguments, same content: nothing",
         {"diff", "desk.amf", base, "1111111", "100644", base, "1111111", "100644"},
         "",
         0,
         "",
         ""},
        {"git's nine arguments for a renamed file",
         {"diff", "desk.amf", base, "1111111", "100644", edited, "2222222", "100644", "help.amf",
          "similarity index 90%\nrename from desk.amf\nrename to help.amf\n"},
         "",
         0,
         "amftool diff a/desk.amf b/help.amf\n" + changes,
         ""},
        {"an unreadable file",
         {"diff", base, bad},
         "",
         2,
         "",
         "[AS021] Assistant stream does not contain valid XML.\n"},
    };
    for (const clitest::OutputCase& c : cases)
        clitest::ExpectRun(c);

    // The screen's text became two lines: a line diff.
    WriteFile(edited, Desk("Start", "Printer", "Check the cable.&#13;Then the router."));
    const ToolResult lines = RunTool({"diff", base, edited});
    EXPECT_EQ(lines.Status, 1);
    EXPECT_EQ(lines.Out,
              "Screen S3 \"Network\": changed\n  text:\n      Check the cable.\n    + Then the router.\n");

    // A file git gives as /dev/null (added in this commit): everything is added.
    const ToolResult added = RunTool({"diff", "desk.amf", "/dev/null", ".", ".", base, "2222222", "100644"});
    EXPECT_EQ(added.Status, 0) << added.Err;
    EXPECT_EQ(added.Out.rfind("amftool diff /dev/null b/desk.amf\n", 0), 0u) << added.Out;
    EXPECT_NE(added.Out.find("Screen S3 \"Network\": added at 3\n"), std::string::npos) << added.Out;
}

TEST(AmfToolDiff, JsonNamesEachChangeAndField) {
    TempDir dir;
    WriteFile(dir / "a.amf", Desk());
    WriteFile(dir / "b.amf", Desk("Begin", "Printer", "Check the cable.", kEmailOption));
    const ToolResult r = RunTool({"diff", "--json", (dir / "a.amf").string(), (dir / "b.amf").string()});
    EXPECT_EQ(r.Status, 1) << r.Err;
    const minijson::Value json = minijson::Parse(r.Out);
    ASSERT_EQ(json.Items.size(), 2u) << r.Out;
    EXPECT_EQ(json.Items[0]["itemKind"].Text, "screen");
    EXPECT_EQ(json.Items[0]["change"].Text, "changed");
    EXPECT_EQ(json.Items[0]["fields"].Items[0]["field"].Text, "caption");
    EXPECT_EQ(json.Items[0]["fields"].Items[0]["old"].Text, "Start");
    EXPECT_EQ(json.Items[0]["fields"].Items[0]["new"].Text, "Begin");
    EXPECT_EQ(json.Items[1]["itemKind"].Text, "option");
    EXPECT_EQ(json.Items[1]["change"].Text, "added");
    EXPECT_EQ(json.Items[1]["itemId"].Text, "S1.2");
    EXPECT_EQ(json.Items[1]["screenId"].Text, "S1");
    EXPECT_EQ(json.Items[1]["newPosition"].Text, "2");
    const ToolResult same = RunTool({"diff", "--json", (dir / "a.amf").string(), (dir / "a.amf").string()});
    EXPECT_EQ(same.Status, 0);
    EXPECT_EQ(same.Out, "[]\n");
}

TEST(AmfToolDiff, TextconvPrintsEveryFieldOneALine) {
    TempDir dir;
    WriteFile(dir / "a.amf", Desk("Start", "Printer", "Check the cable.&#13;Then the router."));
    const ToolResult r = RunTool({"diff", "--textconv", (dir / "a.amf").string()});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Assistant Desk\n"
                     "  caption: Help desk\n"
                     "  explanation: \n"
                     "  first screen: S1\n"
                     "  author: Ann Lee\n"
                     "  author ID: " +
                         kUser +
                         "\n"
                         "  copyright: \n"
                         "  version: \n"
                         "\n"
                         "Screen S1\n"
                         "  caption: Start\n"
                         "  text: Welcome.\n"
                         "  Option S1.1\n"
                         "    caption: Printer\n"
                         "    action: GOTO\n"
                         "    command: S2\n"
                         "\n"
                         "Screen S2\n"
                         "  caption: Printer\n"
                         "  text: \n"
                         "\n"
                         "Screen S3\n"
                         "  caption: Network\n"
                         "  text: Check the cable.\n"
                         "    Then the router.\n");
}

TEST(AmfToolDiff, WrongArgumentsGiveStatus2) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"diff", "a.amf"},
                                               {"diff", "a", "b", "c"},
                                               {"diff", "--textconv", "a", "b"},
                                               {"merge", "a", "b"}}) {
        const ToolResult r = RunTool(args);
        EXPECT_EQ(r.Status, 2) << args.size();
        EXPECT_NE(r.Err.find("Try 'amftool"), std::string::npos) << r.Err;
    }
}

TEST(AmfToolMerge, MergesCleanlyOrMarksConflictsAndExitsAccordingly) {
    TempDir dir;
    const std::string base = (dir / "base.amf").string(), ours = (dir / "ours.amf").string(),
                      theirs = (dir / "theirs.amf").string(), out = (dir / "out.amf").string();
    WriteFile(base, Desk());
    WriteFile(ours, Desk("Begin", "Printer", "Check the cable.", kEmailOption, "20260301"));
    WriteFile(theirs, Desk("Start", "Printing", "Check the cable.", kPhoneOption, "20260201"));
    ToolResult r = RunTool({"merge", base, ours, theirs, "-o", out, "--user", kUser});
    EXPECT_EQ(r.Status, 0) << r.Err;
    auto merged = ReadAssistant(ReadFile(out));
    EXPECT_EQ(merged->Screens.Item(0)->Caption, "Begin");
    EXPECT_EQ(merged->Screens.Item(1)->Caption, "Printing");
    EXPECT_EQ(OptionCaptions(*merged->Screens.Item(0)), "Printer|E-mail|Phone");
    EXPECT_EQ(merged->BuildDate, "20260301");
    EXPECT_EQ(merged->ModifierID, kUser);
    EXPECT_FALSE(merged->ModifierSignatureChanged());
    EXPECT_FALSE(merged->AuthorSignatureChanged());
    // Theirs' option had the same ID as ours: it got a fresh one, and that is told.
    EXPECT_NE(r.Err.find("theirs is now S1.3"), std::string::npos) << r.Err;

    // Without -o the result replaces OURS (git's %A).
    WriteFile(theirs, Desk("Start", "Printer", "Check the plug."));
    WriteFile(ours, Desk("Start", "Printer", "Check the router."));
    r = RunTool({"merge", base, ours, theirs});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("amftool: conflict: screen S3 \"Network\": text changed on both sides"),
              std::string::npos)
        << r.Err;
    merged = ReadAssistant(ReadFile(ours));
    EXPECT_EQ(merged->Screens.Item(2)->Description,
              (std::vector<std::string>{"<<<<<<< ours", "Check the router.", "=======", "Check the plug.",
                                        ">>>>>>> theirs"}));

    // An unreadable version: status 2 and nothing written.
    WriteFile(theirs, "not xml");
    const std::string oursBefore = ReadFile(ours);
    r = RunTool({"merge", base, ours, theirs});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(ReadFile(ours), oursBefore);
    r = RunTool({"merge", base, ours, theirs, "-o", (dir / "new.amf").string()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.amf"));
}

TEST(AmfToolMerge, AnEmptyBaseIsAnAssistantWithNothingInIt) {
    // git's base when both branches added the file.
    TempDir dir;
    const std::string base = (dir / "base.amf").string(), ours = (dir / "ours.amf").string(),
                      theirs = (dir / "theirs.amf").string();
    WriteFile(base, "");
    WriteFile(ours, Desk("Start", "Printer", "Check the cable.", kEmailOption));
    WriteFile(theirs, Desk("Start", "Printer", "Check the cable.", kEmailOption));
    const ToolResult r = RunTool({"merge", base, ours, theirs});
    EXPECT_EQ(r.Status, 0) << r.Err;
    const auto merged = ReadAssistant(ReadFile(ours));
    ASSERT_EQ(merged->Screens.Count(), 3);
    EXPECT_EQ(OptionCaptions(*merged->Screens.Item(0)), "Printer|E-mail");
    EXPECT_EQ(merged->Caption, "Help desk");
}

TEST(AmfToolDiffMerge, HelpNamesTheNewCommands) {
    const ToolResult help = RunTool({"--help"});
    for (const char* command : {"diff", "merge", "git-setup"})
        EXPECT_NE(help.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
    EXPECT_NE(RunTool({"diff", "--help"}).Out.find("Usage: amftool diff OLD NEW [--json] [--all]"),
              std::string::npos);
    EXPECT_NE(RunTool({"merge", "--help"}).Out.find("Usage: amftool merge BASE OURS THEIRS [-o OUT]"),
              std::string::npos);
    EXPECT_NE(RunTool({"git-setup", "--help"}).Out.find("Usage: amftool git-setup [--global]"),
              std::string::npos);
}

// Runs a shell command line in `folder` with HOME and the configuration folders in `home`, so that
// neither the user's git configuration nor amftool's settings take part.
ToolResult Shell(const std::filesystem::path& folder, const std::filesystem::path& home,
                 const std::string& command) {
    const std::filesystem::path out = home / "shell.out";
    const std::string line = "cd '" + folder.string() + "' && HOME='" + home.string() +
                             "' XDG_CONFIG_HOME='" + home.string() + "/.config' GIT_CONFIG_NOSYSTEM=1 " +
                             command + " >'" + out.string() + "' 2>&1";
    const int status = std::system(line.c_str());
    ToolResult result;
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadFile(out);
    return result;
}

bool HaveGit() {
    return std::system("git --version >/dev/null 2>&1") == 0;
}

TEST(AmfToolGit, SetupIsIdempotentAndGitMergesByItems) {
    if (!HaveGit())
        GTEST_SKIP() << "git is not installed";
    TempDir home, repo;
    const std::string tool = AMFTOOL_PATH;
    // Outside a repository: status 2.
    EXPECT_EQ(Shell(home.Path(), home.Path(), tool + " git-setup").Status, 2);

    ASSERT_EQ(
        Shell(repo.Path(), home.Path(),
              "git init -q -b main && git config user.name Ann && git config user.email ann@example.com")
            .Status,
        0);
    ToolResult setup = Shell(repo.Path(), home.Path(), tool + " git-setup");
    ASSERT_EQ(setup.Status, 0) << setup.Out;
    EXPECT_NE(setup.Out.find(".gitattributes: added \"*.amf diff=amf merge=amf\""), std::string::npos)
        << setup.Out;
    EXPECT_NE(setup.Out.find("git config merge.amf.driver"), std::string::npos) << setup.Out;
    setup = Shell(repo.Path(), home.Path(), tool + " git-setup");
    ASSERT_EQ(setup.Status, 0) << setup.Out;
    EXPECT_NE(setup.Out.find(".gitattributes: already has"), std::string::npos) << setup.Out;
    EXPECT_EQ(ReadFile(repo / ".gitattributes"), "*.amf diff=amf merge=amf\n");
    EXPECT_EQ(Shell(repo.Path(), home.Path(), "git config --get-all merge.amf.driver").Out,
              tool + " merge %O %A %B\n");

    // Two authors change different screens and both add an option to S1, on two branches.
    WriteFile(repo / "desk.amf", Desk());
    ASSERT_EQ(
        Shell(repo.Path(), home.Path(), "git add . && git commit -qm base && git checkout -qb other").Status,
        0);
    WriteFile(repo / "desk.amf", Desk("Start", "Printing", "Check the cable.", kPhoneOption, "20260201"));
    ASSERT_EQ(Shell(repo.Path(), home.Path(), "git commit -qam theirs && git checkout -q main").Status, 0);
    WriteFile(repo / "desk.amf", Desk("Begin", "Printer", "Check the cable.", kEmailOption, "20260301"));
    ASSERT_EQ(Shell(repo.Path(), home.Path(), "git commit -qam ours").Status, 0);

    // git diff goes through amftool's diff.
    const ToolResult diff = Shell(repo.Path(), home.Path(), "git diff HEAD~1 HEAD");
    EXPECT_EQ(diff.Status, 0) << diff.Out;
    EXPECT_NE(diff.Out.find("Screen S1 \"Begin\": changed\n  caption: \"Start\" -> \"Begin\"\n"),
              std::string::npos)
        << diff.Out;
    // git log -p uses the text form.
    const ToolResult log = Shell(repo.Path(), home.Path(), "git log -p -1 --format=");
    EXPECT_NE(log.Out.find("+  caption: Begin"), std::string::npos) << log.Out;

    const ToolResult merge = Shell(repo.Path(), home.Path(), "git merge -q --no-edit other");
    ASSERT_EQ(merge.Status, 0) << merge.Out;
    auto merged = ReadAssistant(ReadFile(repo / "desk.amf"));
    EXPECT_EQ(merged->Screens.Item(0)->Caption, "Begin");
    EXPECT_EQ(merged->Screens.Item(1)->Caption, "Printing");
    EXPECT_EQ(OptionCaptions(*merged->Screens.Item(0)), "Printer|E-mail|Phone");
    EXPECT_EQ(Shell(repo.Path(), home.Path(), "git status --porcelain").Out, "");

    // The same field changed on both branches: git reports the conflict; the file reads and holds both.
    ASSERT_EQ(Shell(repo.Path(), home.Path(), "git checkout -qb third").Status, 0);
    WriteFile(repo / "desk.amf", Desk("Begin", "Printing", "Check the plug.", kEmailOption + kPhoneOption));
    ASSERT_EQ(Shell(repo.Path(), home.Path(), "git commit -qam plug && git checkout -q main").Status, 0);
    WriteFile(repo / "desk.amf", Desk("Begin", "Printing", "Check the router.", kEmailOption + kPhoneOption));
    ASSERT_EQ(Shell(repo.Path(), home.Path(), "git commit -qam router").Status, 0);
    const ToolResult conflict = Shell(repo.Path(), home.Path(), "git merge -q --no-edit third");
    EXPECT_NE(conflict.Status, 0) << conflict.Out;
    EXPECT_NE(conflict.Out.find("conflict: screen S3"), std::string::npos) << conflict.Out;
    merged = ReadAssistant(ReadFile(repo / "desk.amf"));
    EXPECT_EQ(merged->Screens.Item(2)->Description,
              (std::vector<std::string>{"<<<<<<< ours", "Check the router.", "=======", "Check the plug.",
                                        ">>>>>>> theirs"}));
}

TEST(AmfToolGit, GlobalSetupWritesTheUsersAttributesAndConfig) {
    if (!HaveGit())
        GTEST_SKIP() << "git is not installed";
    TempDir home;
    const std::string tool = AMFTOOL_PATH;
    const ToolResult first = Shell(home.Path(), home.Path(), tool + " git-setup --global");
    ASSERT_EQ(first.Status, 0) << first.Out;
    const ToolResult second = Shell(home.Path(), home.Path(), tool + " git-setup --global");
    ASSERT_EQ(second.Status, 0) << second.Out;
    EXPECT_EQ(ReadFile(home / ".config/git/attributes"), "*.amf diff=amf merge=amf\n");
    EXPECT_EQ(Shell(home.Path(), home.Path(), "git config --global --get-all diff.amf.command").Out,
              tool + " diff\n");
}

} // namespace

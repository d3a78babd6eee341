// amftool --completion-words, which the shell completion scripts ask for the commands, a command's
// options and the installed dictionaries: the lists must match what the help texts describe.
#include "runtool.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

using clitest::DataFile;
using clitest::RunTool;
using clitest::TempDir;
using clitest::ToolResult;
using clitest::WriteFile;

namespace {
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& env = {}) {
    const ToolResult r = RunTool(args, {}, env);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    return Lines(r.Out);
}

// The command names of the general help's "Commands:" block.
std::vector<std::string> CommandsInHelp() {
    std::vector<std::string> names;
    bool inBlock = false;
    for (const std::string& line : Lines(RunTool({"--help"}).Out)) {
        if (line == "Commands:") {
            inBlock = true;
        } else if (inBlock && line.empty()) {
            break;
        } else if (inBlock) {
            std::istringstream words(line);
            std::string name;
            words >> name;
            names.push_back(name);
        }
    }
    return names;
}

// The options a command's help shows in its usage lines and its "Options:" block.
std::set<std::string> OptionsInHelp(const std::string& command) {
    std::set<std::string> options;
    bool inUsage = false, inOptions = false;
    static const std::regex kOption(R"((^|[\s\[|,])(-o|--[a-z][a-z-]*))");
    for (const std::string& line : Lines(RunTool({"help", command}).Out)) {
        if (line.starts_with("Usage: "))
            inUsage = true;
        else if (inUsage && !line.starts_with("       "))
            inUsage = false;
        if (line == "Options:") {
            inOptions = true;
            continue;
        }
        if (inOptions && !line.starts_with("  "))
            inOptions = false;
        // Only the option column of the "Options:" block: its descriptions may name other options.
        const std::string part = inUsage ? line : inOptions ? line.substr(0, 21) : std::string();
        for (std::sregex_iterator it(part.begin(), part.end(), kOption), end; it != end; ++it)
            options.insert((*it)[2]);
    }
    return options;
}
} // namespace

TEST(AmfToolCompletionWords, CommandsAreThoseOfTheHelpInItsOrder) {
    const std::vector<std::string> commands = Words({"--completion-words", "commands"});
    EXPECT_EQ(commands, CommandsInHelp());
    for (const char* expected : {"check", "spell", "diff", "git-setup"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), expected), commands.end()) << expected;
}

TEST(AmfToolCompletionWords, OptionsOfEachCommandAreThoseItsHelpShows) {
    for (const std::string& command : Words({"--completion-words", "commands"})) {
        SCOPED_TRACE(command);
        const std::vector<std::string> words = Words({"--completion-words", "options", command});
        std::set<std::string> offered(words.begin(), words.end());
        EXPECT_EQ(offered.size(), words.size()) << "an option is offered twice";
        EXPECT_EQ(offered.count("--help"), 1u);
        EXPECT_EQ(offered.count("-h"), 1u);
        offered.erase("-h");
        offered.erase("--help");
        EXPECT_EQ(offered, OptionsInHelp(command));
    }
    // A few fixed points, so that help texts that lost their options would not pass as well.
    EXPECT_EQ(Words({"--completion-words", "options", "spell"}),
              (std::vector<std::string>{"--json", "--lang", "--no-suggest", "-h", "--help"}));
    EXPECT_EQ(Words({"--completion-words", "options", "merge"}),
              (std::vector<std::string>{"--user", "-o", "--output", "-h", "--help"}));
}

TEST(AmfToolCompletionWords, LanguagesAreTheInstalledDictionaries) {
    EXPECT_EQ(Words({"--completion-words", "languages"},
                    {{"AMF_DICTIONARY_PATH", DataFile("dict")}, {"AMF_SYSTEM_DICTIONARIES", "0"}}),
              (std::vector<std::string>{"xx_TEST", "yy_LATIN"}));
    // A language needs both of its files; a second folder adds its own, sorted in.
    TempDir extra;
    WriteFile(extra / "ab_CD.aff", "SET UTF-8\n");
    WriteFile(extra / "ab_CD.dic", "0\n");
    WriteFile(extra / "zz_HALF.dic", "0\n");
    EXPECT_EQ(Words({"--completion-words", "languages"},
                    {{"AMF_DICTIONARY_PATH", DataFile("dict") + ":" + extra.Path().string()},
                     {"AMF_SYSTEM_DICTIONARIES", "0"}}),
              (std::vector<std::string>{"ab_CD", "xx_TEST", "yy_LATIN"}));
    EXPECT_EQ(
        Words({"--completion-words", "languages"},
              {{"AMF_DICTIONARY_PATH", extra.Path().string() + "/none"}, {"AMF_SYSTEM_DICTIONARIES", "0"}}),
        std::vector<std::string>{});
}

TEST(AmfToolCompletionWords, WrongRequestsGiveStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--completion-words"},
        {"--completion-words", "files"},
        {"--completion-words", "options"},
        {"--completion-words", "options", "nosuch"},
        {"--completion-words", "commands", "extra"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        const ToolResult r = RunTool(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find("amftool: "), std::string::npos) << r.Err;
    }
}

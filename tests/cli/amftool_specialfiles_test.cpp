// amftool given files that are not regular files: a named pipe without a writer, endless devices,
// links to them, and a settings file that is one of them. Every run has a short time limit, so that a
// tool that blocks fails the test instead of hanging the suite.
#include "runtool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using clitest::DataFile;
using clitest::Redirections;
using clitest::RunToolRedirected;
using clitest::TempDir;
using clitest::ToolResult;
using clitest::WriteFile;

namespace {
constexpr int kSeconds = 20;

ToolResult RunWithin(const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) {
    return RunToolRedirected(args, "", Redirections{.Input = {}, .Output = {}, .TimeoutSeconds = kSeconds},
                             std::move(env));
}

const std::string kCleanCheck = "Warning(s): 0, error(s): 0.\n";
} // namespace

TEST(AmfToolSpecialFiles, CheckRefusesWhatIsNoFileAtOnceAndGoesOn) {
    TempDir dir;
    const std::string pipe = (dir / "pipe.amf").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink(pipe, dir / "to-pipe.amf");
    std::filesystem::create_symlink("/dev/zero", dir / "to-zero.amf");
    const std::string good = DataFile("tool_clean.amf");
    const std::string toPipe = (dir / "to-pipe.amf").string();
    const std::string toZero = (dir / "to-zero.amf").string();
    const std::string pipeRefused = "it is a named pipe, not a regular file.\n";
    // A device the user names is read, but only up to the device limit: /dev/zero never ends.
    const std::string endless = "\" is too large to be an assistant (more than 16777216 bytes; the limit "
                                "for a device is 16777216 bytes).\n";
    struct Case {
        std::string Name;
        std::string File;
        std::string Err;
    };
    const Case cases[] = {
        {"named pipe without a writer", pipe, "Cannot open file \"" + pipe + "\": " + pipeRefused},
        {"link to a named pipe", toPipe, "Cannot open file \"" + toPipe + "\": " + pipeRefused},
        {"endless device", "/dev/zero", "The file \"/dev/zero" + endless},
        {"link to an endless device", toZero, "The file \"" + toZero + endless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The files after the refused one are still checked.
        const ToolResult r = RunWithin({"check", c.File, good});
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Err, c.Err);
        EXPECT_EQ(r.Out, c.File + ":\n" + good + ":\n" + kCleanCheck);
    }
}

TEST(AmfToolSpecialFiles, ASettingsFileThatIsNoFileLeavesTheUserAnonymous) {
    const std::string anonymous = "{00000000-0000-0000-0000-000000000000} Anonymous";
    struct Case {
        std::string Name;
        std::function<void(const std::string& settingsFile)> Make;
    };
    const Case cases[] = {
        {"named pipe without a writer",
         [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"link to an endless device",
         [](const std::string& f) { std::filesystem::create_symlink("/dev/zero", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir config;
        const std::filesystem::path folder = config / "Veltrane" / "Assistant Tools" / "2.0";
        std::filesystem::create_directories(folder);
        c.Make((folder / "Pathova.ini").string());
        TempDir system;
        const ToolResult r = RunWithin({"new"}, {{"XDG_CONFIG_HOME", config.Path().string()},
                                                 {"XDG_CONFIG_DIRS", system.Path().string()}});
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_NE(r.Out.find("<AUTHOR NAME=\"" + anonymous + "\""), std::string::npos) << r.Out;
    }
}

TEST(AmfToolSpecialFiles, StandardInputThatIsAnEndlessDeviceStopsAtTheDeviceLimit) {
    const ToolResult r = RunToolRedirected(
        {"check", "-"}, "", Redirections{.Input = "/dev/zero", .Output = {}, .TimeoutSeconds = kSeconds}, {});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err,
              "Standard input is too large to be an assistant (more than 16777216 bytes; the limit for a "
              "device is 16777216 bytes).\n");
}

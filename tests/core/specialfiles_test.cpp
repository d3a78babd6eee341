// Files that are not regular files, read by the core: a named pipe without a writer, endless devices,
// folders, links to them, and files over the limit. Each read runs in a child process with a time
// limit, so a reader that blocks fails the test instead of hanging it.
#include "filetesthelpers.h"
#include "model/fileformat.h"
#include "spell/wordlist.h"
#include "support/boundedread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr int kSeconds = 10;

// Runs `action` in a child process and returns the text it gave back; nothing when it did not finish
// within the time limit (it is killed then) or died.
std::optional<std::string> InChild(const std::function<std::string()>& action) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string answer;
        try {
            answer = action();
        } catch (const std::exception& e) {
            answer = std::string("error: ") + e.what();
        }
        for (std::size_t at = 0; at < answer.size();) {
            const ssize_t n = ::write(channel[1], answer.data() + at, answer.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    // Read without waiting, so that a child that blocks cannot block this process too.
    ::fcntl(channel[0], F_SETFL, ::fcntl(channel[0], F_GETFL) | O_NONBLOCK);
    std::string answer;
    bool finished = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
    int status = 0;
    for (;;) {
        // The answer is read while the child runs, so a long one never fills the pipe.
        char buffer[4096];
        ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n > 0) {
            answer.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (::waitpid(child, &status, WNOHANG) == child) {
            finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // What the child wrote just before it ended is still in the pipe.
            while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
                answer.append(buffer, static_cast<std::size_t>(n));
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(channel[0]);
    if (!finished)
        return std::nullopt;
    return answer;
}

class SpecialFiles : public filetest::FileTest {
protected:
    fs::path dir;
    void SetUp() override {
        FileTest::SetUp();
        dir = fs::temp_directory_path() / ("amf-special-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
        fs::create_symlink(Path("pipe"), Path("to-pipe"));
        fs::create_symlink("/dev/zero", Path("to-zero"));
        fs::create_directories(Path("folder"));
        std::ofstream(Path("small"), std::ios::binary) << "hello\r\n  world \n\n\thello\nthere\f";
        std::ofstream(Path("big"), std::ios::binary) << std::string(600, 'x');
    }
    void TearDown() override {
        fs::remove_all(dir);
        FileTest::TearDown();
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
};
} // namespace

// The assistant reader, as Open and amftool use it: the user named the file, so a device is read, but
// only up to the device limit.
TEST_F(SpecialFiles, AssistantReaderRefusesPipesAndStopsEndlessDevicesAtOnce) {
    struct Case {
        std::string Name;
        std::string File;
        std::string Error;
    };
    const std::string pipe = ": it is a named pipe, not a regular file.";
    const std::string endless = "\" is too large to be an assistant (more than 16777216 bytes; the limit for "
                                "a device is 16777216 bytes).";
    const std::vector<Case> cases = {
        {"named pipe without a writer", Path("pipe"), "Cannot open file \"" + Path("pipe") + "\"" + pipe},
        {"link to a named pipe", Path("to-pipe"), "Cannot open file \"" + Path("to-pipe") + "\"" + pipe},
        {"endless device", "/dev/zero", "The file \"/dev/zero" + endless},
        {"link to an endless device", Path("to-zero"), "The file \"" + Path("to-zero") + endless},
        {"folder", Path("folder"), "Cannot open file \"" + Path("folder") + "\": Is a directory."},
        {"empty device", "/dev/null", "[AS021] Assistant stream does not contain valid XML."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<std::string> answer = InChild([&] {
            TAssistRoot root(filetest::Ann);
            root.FileName = c.File;
            filetest::FakePrompts prompts;
            root.LoadFromFile(false, prompts);
            return std::string("read");
        });
        if (!answer) {
            ADD_FAILURE() << "the read did not finish within " << kSeconds << " s";
            continue;
        }
        EXPECT_EQ(*answer, "error: " + c.Error);
    }
}

TEST_F(SpecialFiles, BoundedReadRefusesWhatItMayNotReadAndStopsAtTheLimit) {
    struct Case {
        std::string Name;
        std::string File;
        bool Devices;
        std::string Answer; // the text read, or "error: " and the message
    };
    const std::string noFile = ", not a regular file.";
    const std::vector<Case> cases = {
        {"regular file", Path("small"), false, "hello\r\n  world \n\n\thello\nthere\f"},
        {"regular file at the limit", Path("big"), false, std::string(600, 'x')},
        {"named pipe", Path("pipe"), true,
         "error: Cannot open file \"" + Path("pipe") + "\": it is a named pipe" + noFile},
        {"link to a named pipe", Path("to-pipe"), false,
         "error: Cannot open file \"" + Path("to-pipe") + "\": it is a named pipe" + noFile},
        {"device not allowed", "/dev/zero", false,
         "error: Cannot open file \"/dev/zero\": it is a device" + noFile},
        {"link to a device not allowed", Path("to-zero"), false,
         "error: Cannot open file \"" + Path("to-zero") + "\": it is a device" + noFile},
        {"endless device allowed", "/dev/zero", true,
         "error: The file \"/dev/zero\" is too large to be a test file (more than 100 bytes; the limit for a "
         "device is 100 bytes)."},
        {"empty device allowed", "/dev/null", true, ""},
        {"folder", Path("folder"), true,
         "error: Cannot open file \"" + Path("folder") + "\": Is a directory."},
        {"missing", Path("absent"), true,
         "error: Cannot open file \"" + Path("absent") + "\": No such file or directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<std::string> answer = InChild([&] {
            return ReadFileBounded(c.File, {.MaxBytes = 600,
                                            .DevicesAllowed = c.Devices,
                                            .MaxDeviceBytes = 100,
                                            .Purpose = "a test file"});
        });
        if (!answer) {
            ADD_FAILURE() << "the read did not finish within " << kSeconds << " s";
            continue;
        }
        EXPECT_EQ(*answer, c.Answer);
    }
    // Over the limit: refused from the size before reading.
    try {
        ReadFileBounded(Path("big"), {.MaxBytes = 599, .Purpose = "a test file"});
        ADD_FAILURE() << "no error";
    } catch (const FileReadError& e) {
        EXPECT_EQ(e.Fault(), TFileReadFault::TooLarge);
        EXPECT_EQ(e.Reason(), "600 bytes; the limit is 599 bytes");
        EXPECT_EQ(std::string(e.what()),
                  "The file \"" + Path("big") +
                      "\" is too large to be a test file (600 bytes; the limit is 599 bytes).");
    }
}

TEST_F(SpecialFiles, PersonalWordListIsReadWithALimitAndItsFaultsNameIt) {
    std::ofstream(Path("words-large"), std::ios::binary) << std::string(kMaxWordListBytes + 1, 'w');
    struct Case {
        std::string Name;
        std::string File;
        std::string Answer; // the words joined by '|', or "error: " and the message
    };
    const std::string cannot = "error: Cannot read the personal word list \"";
    const std::vector<Case> cases = {
        {"words trimmed, empty lines and repeats left out", Path("small"), "hello|world|there"},
        {"no list yet", Path("absent"), ""},
        {"named pipe", Path("pipe"), cannot + Path("pipe") + "\": it is a named pipe, not a regular file."},
        {"link to an endless device", Path("to-zero"),
         cannot + Path("to-zero") + "\": it is a device, not a regular file."},
        {"folder", Path("folder"), cannot + Path("folder") + "\": Is a directory."},
        {"too large", Path("words-large"),
         "error: The personal word list \"" + Path("words-large") + "\" is too large (" +
             std::to_string(kMaxWordListBytes + 1) + " bytes; the limit is " +
             std::to_string(kMaxWordListBytes) + " bytes)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<std::string> answer = InChild([&] {
            std::string joined;
            for (const std::string& word : ReadPersonalWordList(c.File))
                joined += (joined.empty() ? "" : "|") + word;
            return joined;
        });
        if (!answer) {
            ADD_FAILURE() << "the read did not finish within " << kSeconds << " s";
            continue;
        }
        EXPECT_EQ(*answer, c.Answer);
    }
}

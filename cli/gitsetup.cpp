#include "cli/gitsetup.h"

#include "support/savetextfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct GitRun {
    int Status = -1; // -1: git could not be started or did not exit normally
    std::string Out;
};

// Runs git with the arguments (found on PATH), its standard output captured.
GitRun RunGit(const std::vector<std::string>& args) {
    GitRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return run;
    std::vector<std::string> argText{"git"};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argText)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "git", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (failed == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                run.Out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    if (failed != 0)
        return run;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!run.Out.empty() && (run.Out.back() == '\n' || run.Out.back() == '\r'))
        run.Out.pop_back();
    return run;
}

std::string ShellQuoted(const std::string& text) {
    if (!text.empty() &&
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
            std::string::npos)
        return text;
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The user's own attributes file: core.attributesFile, else $XDG_CONFIG_HOME/git/attributes, else
// ~/.config/git/attributes (where git looks).
std::string GlobalAttributesFile() {
    const GitRun configured = RunGit({"config", "--global", "--path", "--get", "core.attributesFile"});
    if (configured.Status == 0 && !configured.Out.empty())
        return configured.Out;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/git/attributes";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/git/attributes";
}

} // namespace

std::string ToolCommand() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("amftool") : ShellQuoted(self.string());
}

int GitSetup(bool global, const std::string& tool, std::ostream& out, std::ostream& err) {
    std::string attributes;
    if (global) {
        attributes = GlobalAttributesFile();
    } else {
        const GitRun top = RunGit({"rev-parse", "--show-toplevel"});
        if (top.Status < 0) {
            err << "amftool: git could not be run; is it installed?\n";
            return 2;
        }
        if (top.Status != 0 || top.Out.empty()) {
            err << "amftool: not inside a git repository (use --global to set up git for all your "
                   "repositories)\n";
            return 2;
        }
        attributes = top.Out + "/.gitattributes";
    }

    // The attributes line, added once.
    std::string text;
    {
        std::ifstream in(attributes, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        text = content.str();
    }
    bool present = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        present = present || line == kGitAttributesLine;
    }
    if (present) {
        out << attributes << ": already has \"" << kGitAttributesLine << "\"\n";
    } else {
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        text += std::string(kGitAttributesLine) + "\n";
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(attributes).parent_path(), ignored);
        SaveTextToFile(text, attributes);
        out << attributes << ": added \"" << kGitAttributesLine << "\"\n";
    }

    // The drivers. git appends the seven arguments of an external diff to diff.amf.command and the file
    // name to diff.amf.textconv; the merge driver's placeholders are filled in by git.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"diff.amf.command", tool + " diff"},
        {"diff.amf.textconv", tool + " diff --textconv"},
        {"merge.amf.name", "assistant files, merged by items with amftool"},
        {"merge.amf.driver", tool + " merge %O %A %B"},
    };
    for (const auto& [key, value] : settings) {
        std::vector<std::string> args{"config"};
        if (global)
            args.push_back("--global");
        args.push_back(key);
        args.push_back(value);
        const GitRun run = RunGit(args);
        if (run.Status != 0) {
            err << "amftool: git config " << key << " failed\n";
            return 2;
        }
        out << "git config " << (global ? "--global " : "") << key << " " << ShellQuoted(value) << "\n";
    }
    return 0;
}

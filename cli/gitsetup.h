#pragma once
// amftool git-setup: the attributes line and the git configuration that make git diff and merge
// assistant files with amftool.
#include <iosfwd>
#include <string>

// The line written to the attributes file.
inline constexpr const char* kGitAttributesLine = "*.amf diff=amf merge=amf";

// Writes the attributes line (once) and the configuration of the "amf" diff and merge drivers, for
// the repository around the current folder or, with `global`, for the user; `tool` is the command
// that runs amftool. Tells on `out` what it wrote. Returns 0, or 2 after a message on `err` when git
// cannot be run or the folder is not in a repository.
int GitSetup(bool global, const std::string& tool, std::ostream& out, std::ostream& err);

// The path of the running program, quoted for the shell when it needs it; "amftool" when unknown.
std::string ToolCommand();

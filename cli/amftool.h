#pragma once
// amftool: lint, document and convert assistant files from the command line.
#include <iosfwd>
#include <string>
#include <vector>

// Runs amftool with the given arguments (without the program name): the command (new, resave, check,
// structure, paths, find, map, notices, report, publish, spell, diff, merge, git-setup, strings) or --help /
// --version, then its options and files. Results go to `out` (or to the -o file), messages to `err`; a FILE
// of "-" reads `in`. Returns the exit status: 0 success, 1 when check found errors, find nothing, spell
// misspelt words, diff differences, merge conflicts or texts strings import left untranslated, 2 for usage
// errors and files that could not be read or written.
int RunAmfTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

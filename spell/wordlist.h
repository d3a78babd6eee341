#pragma once
// The personal word list: the words the user added to the dictionary, one a line (UTF-8), kept in a
// file of its own (the editor's words.txt beside its settings).
#include <cstdint>
#include <string>
#include <vector>

// The largest word list read (a list of 100,000 long words is about 2 MB).
constexpr std::uint64_t kMaxWordListBytes = 4ull * 1024 * 1024;

// The words of the list, in the order of the file, each once: every line (lines end at LF) with the
// ASCII white space at its ends removed (blank, tab, CR, VT, FF); empty lines are skipped. A list that does not exist yet is empty. A list
// that cannot be read, is no regular file (a named pipe, a device, a folder) or is larger than
// kMaxWordListBytes is refused without waiting and without reading more than the limit, with an
// AppError that names the word list:
//   Cannot read the personal word list "FILE": REASON.
//   The personal word list "FILE" is too large (N bytes; the limit is L bytes).
std::vector<std::string> ReadPersonalWordList(const std::string& fileName);

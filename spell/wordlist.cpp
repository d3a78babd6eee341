#include "spell/wordlist.h"

#include "support/boundedread.h"
#include "support/error.h"

#include <cerrno>
#include <string_view>
#include <unordered_set>

std::vector<std::string> ReadPersonalWordList(const std::string& fileName) {
    std::string text;
    try {
        text = ReadFileBounded(fileName, {.MaxBytes = kMaxWordListBytes, .Purpose = "a word list"});
    } catch (const FileReadError& e) {
        if (e.Fault() == TFileReadFault::CannotOpen && e.Error() == ENOENT)
            return {}; // no word added yet
        if (e.Fault() == TFileReadFault::TooLarge)
            throw AppError("The personal word list \"" + fileName + "\" is too large (" + e.Reason() + ").");
        throw AppError("Cannot read the personal word list \"" + fileName + "\": " + e.Reason() + ".");
    }
    std::vector<std::string> words;
    std::unordered_set<std::string_view> seen;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const std::size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string_view::npos)
            continue;
        line = line.substr(first, line.find_last_not_of(" \t\r\v\f") + 1 - first);
        if (seen.insert(line).second)
            words.emplace_back(line);
    }
    return words;
}

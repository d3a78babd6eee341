#include "spell/spellchecker.h"

#include "support/boundedread.h"
#include "support/error.h"
#include "support/textroutines.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <hunspell.hxx>
#include <iconv.h>
#include <optional>
#include <string_view>
#include <vector>

namespace {
bool IsUtf8Name(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name == "UTF-8" || name == "UTF8";
}

// hunspell spells ISO 8859 names without the hyphen iconv expects after "ISO" ("ISO8859-1"), and two
// others in its own way.
std::string IconvName(const std::string& name) {
    if (name == "microsoft-cp1251")
        return "CP1251";
    if (name == "TIS620-2533")
        return "TIS-620";
    if (name.size() > 3 && (name.compare(0, 3, "ISO") == 0 || name.compare(0, 3, "iso") == 0) &&
        name[3] != '-' && name[3] != '_')
        return "ISO-" + name.substr(3);
    return name;
}

// Converts between encodings; nothing when a character cannot be represented or the pair is unknown.
std::optional<std::string> Convert(const std::string& text, const std::string& from, const std::string& to) {
    iconv_t cd = ::iconv_open(IconvName(to).c_str(), IconvName(from).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string input = text;
    std::string output(text.size() * 4 + 8, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = ::iconv(cd, &in, &inLeft, &out, &outLeft);
    ::iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // iconv may transliterate or count irreversible conversions; only exact conversions are kept.
    if (result != 0)
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

// The largest dictionary files handed to hunspell. The largest dictionaries in use have affix files of
// a few megabytes and word files of some tens of megabytes.
constexpr std::uint64_t kMaxAffixBytes = 32ull * 1024 * 1024;
constexpr std::uint64_t kMaxWordBytes = 256ull * 1024 * 1024;

[[noreturn]] void ThrowDictionaryFault(const DictionaryFiles& files, const std::string& file,
                                       const std::string& reason) {
    throw AppError("Cannot use the dictionary \"" + files.Language + "\" (" + file + "): " + reason + ".");
}

// The whole file, refused as a fault of the dictionary when it is no regular file or too large.
std::string ReadDictionaryFile(const DictionaryFiles& files, const std::string& file, std::uint64_t limit) {
    try {
        return ReadFileBounded(file, {.MaxBytes = limit, .Purpose = "a dictionary file"});
    } catch (const FileReadError& e) {
        ThrowDictionaryFault(files, file,
                             e.Fault() == TFileReadFault::TooLarge ? "it is too large (" + e.Reason() + ")"
                                                                   : e.Reason());
    }
}

// The lines of a dictionary file, without the byte-order mark hunspell skips.
std::vector<std::string_view> Lines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The blank-separated fields of a line, as hunspell splits them.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// A count as hunspell reads it (atoi: the digits at the start, a sign allowed), without its overflow:
// large values stay large. Nothing when the field starts with no number.
std::optional<std::uint64_t> CountOf(std::string_view field) {
    std::size_t at = 0;
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
        if (field[at] == '-')
            return std::nullopt; // hunspell refuses a negative count itself
        ++at;
    }
    std::uint64_t value = 0;
    const std::size_t first = at;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at)
        value =
            value > (UINT64_MAX - 9) / 10 ? UINT64_MAX : value * 10 + static_cast<unsigned>(field[at] - '0');
    if (at == first)
        return std::nullopt;
    return value;
}

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return UIntToStr(count) + " " + (count == 1 ? one : many);
}

// The tables of an affix file that start with a line giving the number of entries that follow: the
// keyword and the field of the count. hunspell recognises a keyword by the start of the line alone
// ("REPLACE 5" is a REP table), and reserves room for the count at once, so a count far beyond the
// file takes all memory; a PHONE table whose entries are missing makes it read beyond its table.
struct TableKeyword {
    std::string_view Name;
    std::size_t CountField;
};
constexpr TableKeyword kTables[] = {
    {"REP", 1},   {"MAP", 1}, {"PHONE", 1}, {"BREAK", 1},        {"ICONV", 1},
    {"OCONV", 1}, {"AF", 1},  {"AM", 1},    {"COMPOUNDRULE", 1}, {"CHECKCOMPOUNDPATTERN", 1},
    {"PFX", 3},   {"SFX", 3},
};

// Refuses an affix file with a table that announces more entries than lines follow it.
void CheckAffixTables(const DictionaryFiles& files, std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const TableKeyword* table = nullptr;
        for (const TableKeyword& keyword : kTables)
            if (line.starts_with(keyword.Name)) {
                table = &keyword;
                break;
            }
        if (table == nullptr)
            continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() <= table->CountField)
            continue;
        const std::optional<std::uint64_t> count = CountOf(fields[table->CountField]);
        if (!count)
            continue;
        const std::uint64_t following = lines.size() - i - 1;
        const std::string where = "line " + UIntToStr(i + 1) + ": ";
        if (*count > following)
            ThrowDictionaryFault(files, files.AffixFile,
                                 where + std::string(table->Name) + " announces " +
                                     Plural(*count, "entry", "entries") + ", but only " +
                                     Plural(following, "line follows", "lines follow"));
        // The entries are the lines that follow; a PHONE entry must be one (PHONE and a pattern).
        for (std::uint64_t k = 1; k <= *count; ++k) {
            const std::string_view entry = lines[i + k];
            if (table->Name == "PHONE" && (!entry.starts_with("PHONE") || Fields(entry).size() < 2))
                ThrowDictionaryFault(files, files.AffixFile,
                                     "line " + UIntToStr(i + k + 1) + ": a PHONE entry is expected");
        }
        i += *count;
    }
}

// Refuses a word file whose first line announces far more words than it holds: hunspell makes its word
// table that large before it reads a word. Twice the lines leave room for a count that is out of date.
void CheckWordCount(const DictionaryFiles& files, std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::size_t firstEnd = text.find('\n');
    const std::vector<std::string_view> fields = Fields(text.substr(0, firstEnd));
    const std::optional<std::uint64_t> count = fields.empty() ? std::nullopt : CountOf(fields.front());
    if (!count)
        return;
    // The lines after the first, the last one counted also without its line end.
    const std::string_view rest =
        firstEnd == std::string_view::npos ? std::string_view() : text.substr(firstEnd + 1);
    std::uint64_t words = static_cast<std::uint64_t>(std::count(rest.begin(), rest.end(), '\n'));
    if (!rest.empty() && rest.back() != '\n')
        ++words;
    if (*count > 2 * words + 16)
        ThrowDictionaryFault(files, files.WordFile,
                             "it announces " + UIntToStr(*count) + " words, but holds only " +
                                 Plural(words, "line", "lines") + " of words");
}

// Whether texts can be converted between UTF-8 and the encoding, both ways.
bool KnownEncoding(const std::string& name) {
    for (const auto& [from, to] :
         {std::pair{std::string("UTF-8"), name}, std::pair{name, std::string("UTF-8")}}) {
        const iconv_t cd = ::iconv_open(IconvName(to).c_str(), IconvName(from).c_str());
        if (cd == reinterpret_cast<iconv_t>(-1))
            return false;
        ::iconv_close(cd);
    }
    return true;
}
} // namespace

SpellChecker::SpellChecker(const DictionaryFiles& files) : m_language(files.Language) {
    // hunspell reports no error for files it cannot open (it only knows no words then), blocks on a
    // named pipe, reads a device without end and trusts the counts in the files. So the files are read
    // here first, with limits, and what would harm hunspell is refused as a fault of the dictionary.
    CheckAffixTables(files, ReadDictionaryFile(files, files.AffixFile, kMaxAffixBytes));
    CheckWordCount(files, ReadDictionaryFile(files, files.WordFile, kMaxWordBytes));
    m_hunspell = std::make_unique<Hunspell>(files.AffixFile.c_str(), files.WordFile.c_str());
    m_encoding = m_hunspell->get_dict_encoding();
    m_utf8 = IsUtf8Name(m_encoding);
    // A dictionary in an encoding that cannot be converted could judge no word at all.
    if (!m_utf8 && !KnownEncoding(m_encoding))
        ThrowDictionaryFault(files, files.AffixFile, "its encoding \"" + m_encoding + "\" is unknown");
}

SpellChecker::~SpellChecker() = default;

std::optional<bool> SpellChecker::Judge(const std::string& word) const {
    if (m_utf8)
        return m_hunspell->spell(word);
    const std::optional<std::string> encoded = Convert(word, "UTF-8", m_encoding);
    if (!encoded)
        return std::nullopt;
    return m_hunspell->spell(*encoded);
}

bool SpellChecker::IsCorrect(const std::string& word) const {
    const std::optional<bool> verdict = Judge(word);
    if (verdict.value_or(false))
        return true;
    // Dictionaries spell "don't" with the ASCII apostrophe; texts often have the typographic one
    // (U+2019), which word processors put in for it.
    static const std::string kTypographic = "\xE2\x80\x99";
    if (word.find(kTypographic) != std::string::npos) {
        std::string plain = word;
        for (std::size_t at = plain.find(kTypographic); at != std::string::npos;
             at = plain.find(kTypographic, at))
            plain.replace(at, kTypographic.size(), "'");
        if (const std::optional<bool> plainVerdict = Judge(plain))
            return *plainVerdict;
    }
    return !verdict.has_value();
}

bool SpellChecker::Add(const std::string& word) {
    if (word.empty())
        return false;
    const std::optional<std::string> encoded =
        m_utf8 ? std::optional<std::string>(word) : Convert(word, "UTF-8", m_encoding);
    if (!encoded)
        return false;
    m_hunspell->add(*encoded);
    return true;
}

std::vector<std::string> SpellChecker::Suggestions(const std::string& word, std::size_t limit) const {
    std::vector<std::string> result;
    std::optional<std::string> encoded =
        m_utf8 ? std::optional<std::string>(word) : Convert(word, "UTF-8", m_encoding);
    if (!encoded)
        return result;
    for (const std::string& suggestion : m_hunspell->suggest(*encoded)) {
        if (result.size() >= limit)
            break;
        if (m_utf8) {
            result.push_back(suggestion);
        } else if (std::optional<std::string> text = Convert(suggestion, m_encoding, "UTF-8")) {
            result.push_back(*text);
        }
    }
    return result;
}

#include "cli/pcrematcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>

struct TPcreMatcher::Compiled {
    pcre2_code* Code = nullptr;
    pcre2_match_data* Data = nullptr;
    ~Compiled() {
        pcre2_match_data_free(Data);
        pcre2_code_free(Code);
    }
};

namespace {

constexpr std::uint32_t kOptions = PCRE2_UTF | PCRE2_UCP;

pcre2_code* Compile(const std::string& source, std::uint32_t options, int& error, std::size_t& offset) {
    PCRE2_SIZE at = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(), options,
                                     &error, &at, nullptr);
    offset = at;
    return code;
}

// Characters (not bytes) of `text` before byte `offset`.
std::size_t CharactersBefore(const std::string& text, std::size_t offset) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

TPcreMatcher::TPcreMatcher(const std::string& pattern, bool matchCase, bool wholeWords) {
    if (pattern.empty()) {
        m_error = "Nothing to find.";
        return;
    }
    const std::uint32_t options = kOptions | (matchCase ? 0 : PCRE2_CASELESS);
    const std::string source = wholeWords ? "\\b(?:" + pattern + ")\\b" : pattern;
    int error = 0;
    std::size_t offset = 0;
    pcre2_code* code = Compile(source, options, error, offset);
    if (code == nullptr) {
        // The position is told in the text the user typed, not in the expression wrapped for whole
        // words: the typed pattern alone names the fault when it has one.
        if (pcre2_code* typed = Compile(pattern, options, error, offset))
            pcre2_code_free(typed);
        else
            offset = CharactersBefore(pattern, offset);
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        m_error = "Invalid regular expression at position " + std::to_string(offset) + ": " +
                  reinterpret_cast<const char*>(message);
        return;
    }
    m_compiled = std::make_unique<Compiled>();
    m_compiled->Code = code;
    m_compiled->Data = pcre2_match_data_create_from_pattern(code, nullptr);
}

TPcreMatcher::~TPcreMatcher() = default;

std::vector<TTextMatch> TPcreMatcher::FindAll(std::string_view text) const {
    std::vector<TTextMatch> result;
    if (!m_compiled)
        return result;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::size_t start = 0;
    std::uint32_t options = 0; // the first call checks the whole text's UTF-8, the later ones need not
    while (start <= text.size()) {
        const int rc =
            pcre2_match(m_compiled->Code, subject, text.size(), start, options, m_compiled->Data, nullptr);
        if (rc < 0) {
            if (rc == PCRE2_ERROR_NOMATCH && (options & PCRE2_NOTEMPTY_ATSTART) != 0 && start < text.size()) {
                // Nothing but the empty match at `start`: go on from the next character.
                options &= ~(PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED);
                ++start;
                while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
                    ++start;
                continue;
            }
            break;
        }
        options = PCRE2_NO_UTF_CHECK;
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(m_compiled->Data);
        const std::size_t begin = vector[0], end = vector[1];
        if (end > begin) {
            result.push_back({begin, end - begin});
            start = end;
        } else {
            // An empty match replaces nothing and cannot be shown: look for a longer one at the same
            // place before moving on.
            start = end;
            options |= PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;
        }
    }
    return result;
}

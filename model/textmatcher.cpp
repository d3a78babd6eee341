#include "model/textmatcher.h"

#include "support/textroutines.h"
#include "support/utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

char32_t FoldCase(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c; // dotted and dotless i, kra, n preceded by apostrophe, long s: no pair of equal length
        if (c == 0x178)
            return 0xFF;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return c % 2 == 1 ? c + 1 : c; // these pairs start at an odd code point
        return c % 2 == 0 ? c + 1 : c;
    }
    if (c >= 0x386 && c <= 0x3AB) { // Greek capitals
        if (c >= 0x391 && c != 0x3A2)
            return c + 0x20;
        if (c == 0x386)
            return 0x3AC;
        if (c >= 0x388 && c <= 0x38A)
            return c + 0x25;
        if (c == 0x38C)
            return 0x3CC;
        if (c == 0x38E || c == 0x38F)
            return c + 0x3F;
        return c;
    }
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF))
        return c % 2 == 0 ? c + 1 : c;
    if (c == 0x4C0)
        return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE)
        return c % 2 == 1 ? c + 1 : c;
    if (c >= 0x531 && c <= 0x556) // Armenian
        return c + 0x30;
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) // Latin Extended Additional
        return c % 2 == 0 ? c + 1 : c;
    return c;
}

bool IsWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (c <= 0xBF) // C1 controls, no-break space, Latin-1 signs; keep the letters and digits among them
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA ||
               (c >= 0xBC && c <= 0xBE);
    if (c == 0xD7 || c == 0xF7)
        return false;
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return !(in(0x2000, 0x206F) || in(0x2190, 0x23FF) || in(0x2500, 0x27BF) || in(0x2E00, 0x2E7F) ||
             in(0x3000, 0x3004) || in(0x3008, 0x3020) || in(0xFE30, 0xFE4F) || in(0xFF00, 0xFF0F) ||
             in(0xFF1A, 0xFF20) || in(0xFF3B, 0xFF40) || in(0xFF5B, 0xFF65) || in(0x1F000, 0x1FAFF));
}

namespace {

// The code point at text[at], with its length; an ill-formed byte stands for itself, one byte long.
std::size_t DecodeAt(std::string_view text, std::size_t at, char32_t& cp) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t bad = 0;
    const std::size_t length = Utf8Sequence(begin + at, begin + text.size(), cp, bad);
    if (length == 0)
        cp = begin[at];
    return length == 0 ? 1 : length;
}

// The text with every character folded (ill-formed bytes kept); as long as the text.
std::string FoldText(std::string_view text) {
    std::string out(text);
    for (std::size_t at = 0; at < out.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeAt(out, at, cp);
        const bool wellFormed = length > 1 || cp < 0x80; // an ill-formed byte stays as it is
        const char32_t folded = wellFormed ? FoldCase(cp) : cp;
        if (folded != cp) {
            // Same length by construction: rewrite the payload bits of the sequence.
            if (length == 1) {
                out[at] = static_cast<char>(folded);
            } else {
                char32_t rest = folded;
                for (std::size_t i = length - 1; i > 0; --i, rest >>= 6)
                    out[at + i] = static_cast<char>(0x80 | (rest & 0x3F));
                const unsigned leadBits = length == 2 ? 0xC0 : length == 3 ? 0xE0 : 0xF0;
                out[at] = static_cast<char>(leadBits | rest);
            }
        }
        at += length;
    }
    return out;
}

// Whether the character that ends just before `at` (or starts at `at`) is part of a word.
bool WordBefore(std::string_view text, std::size_t at) {
    if (at == 0)
        return false;
    std::size_t start = at - 1;
    while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    char32_t cp = 0;
    if (start + DecodeAt(text, start, cp) != at)
        DecodeAt(text, at - 1, cp); // not one sequence ending at `at`: judge the last byte alone
    return IsWordCharacter(cp);
}

bool WordAt(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return false;
    char32_t cp = 0;
    DecodeAt(text, at, cp);
    return IsWordCharacter(cp);
}

} // namespace

// Walks a text from candidate to candidate: a position where one of the matcher's first bytes stands.
// With up to four first bytes each one's next position is kept and looked for again with memchr only
// once the walk has passed it, so no byte is read more than once per first byte; with more, one pass
// over a table of the first bytes.
class TPlainMatcher::Scan {
public:
    Scan(const TPlainMatcher& matcher, std::string_view text) : m_matcher(matcher), m_text(text) {
        for (unsigned char b : matcher.m_firstBytes)
            m_isFirst[b] = true;
    }

    // The next match at or after `from`; npos when there is none.
    std::size_t Next(std::size_t from) {
        const std::size_t size = m_matcher.m_pattern.size();
        if (size == 0 || m_text.size() < size)
            return std::string_view::npos;
        const std::size_t last = m_text.size() - size;
        for (std::size_t at = from; at <= last;) {
            const std::size_t candidate = Candidate(at, last);
            if (candidate == std::string_view::npos)
                return candidate;
            if (m_matcher.MatchesAt(m_text, candidate))
                return candidate;
            at = candidate + 1;
        }
        return std::string_view::npos;
    }

private:
    std::size_t Candidate(std::size_t at, std::size_t last) {
        const std::vector<unsigned char>& bytes = m_matcher.m_firstBytes;
        if (bytes.size() > m_next.size()) {
            for (; at <= last; ++at)
                if (m_isFirst[static_cast<unsigned char>(m_text[at])])
                    return at;
            return std::string_view::npos;
        }
        std::size_t best = std::string_view::npos;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (!m_looked || (m_next[i] != std::string_view::npos && m_next[i] < at)) {
                const void* p = std::memchr(m_text.data() + at, bytes[i], last - at + 1);
                m_next[i] = p ? static_cast<std::size_t>(static_cast<const char*>(p) - m_text.data())
                              : std::string_view::npos;
            }
            best = std::min(best, m_next[i]);
        }
        m_looked = true;
        return best;
    }

    const TPlainMatcher& m_matcher;
    std::string_view m_text;
    // Next position of each first byte, npos once there is none left.
    std::array<std::size_t, 4> m_next{};
    bool m_looked = false;
    std::array<bool, 256> m_isFirst{};
};

TPlainMatcher::TPlainMatcher(std::string pattern, bool matchCase, bool wholeWords)
    : m_pattern(matchCase ? std::move(pattern) : FoldText(pattern)), m_matchCase(matchCase),
      m_wholeWords(wholeWords) {
    if (m_pattern.empty())
        return;
    const auto first = static_cast<unsigned char>(m_pattern[0]);
    m_firstBytes.push_back(first);
    if (matchCase)
        return;
    // Every lead byte of a character that folds to the pattern's first character.
    char32_t folded = 0;
    const std::size_t length = DecodeAt(m_pattern, 0, folded);
    if (length == 1 && first >= 0x80)
        return; // an ill-formed byte matches only itself
    const char32_t from = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const char32_t to = length == 1 ? 0x7F : length == 2 ? 0x7FF : length == 3 ? 0xFFFF : 0x10FFFF;
    // The folding never crosses a sequence length, and only characters below U+2000 fold at all.
    for (char32_t c = from; c <= std::min<char32_t>(to, 0x1FFF); ++c) {
        if (c == folded || FoldCase(c) != folded)
            continue;
        const unsigned char lead = length == 1   ? static_cast<unsigned char>(c)
                                   : length == 2 ? static_cast<unsigned char>(0xC0 | (c >> 6))
                                                 : static_cast<unsigned char>(0xE0 | (c >> 12));
        if (std::find(m_firstBytes.begin(), m_firstBytes.end(), lead) == m_firstBytes.end())
            m_firstBytes.push_back(lead);
    }
}

bool TPlainMatcher::MatchesAt(std::string_view text, std::size_t at) const {
    const std::size_t size = m_pattern.size();
    if (m_matchCase) {
        if (text.compare(at, size, m_pattern) != 0)
            return false;
    } else {
        for (std::size_t i = 0; i < size;) {
            const auto p = static_cast<unsigned char>(m_pattern[i]);
            if (p < 0x80) {
                if (LowerAscii(text[at + i]) != static_cast<char>(p))
                    return false;
                ++i;
                continue;
            }
            char32_t want = 0, have = 0;
            const std::size_t length = DecodeAt(m_pattern, i, want);
            if (length == 1) { // an ill-formed byte of the pattern matches only itself
                if (text[at + i] != m_pattern[i])
                    return false;
                ++i;
                continue;
            }
            if (DecodeAt(text, at + i, have) != length || FoldCase(have) != want)
                return false;
            i += length;
        }
    }
    if (!m_wholeWords)
        return true;
    return !WordBefore(text, at) && !WordAt(text, at + size);
}

std::vector<TTextMatch> TPlainMatcher::FindAll(std::string_view text) const {
    std::vector<TTextMatch> result;
    Scan scan(*this, text);
    for (std::size_t at = scan.Next(0); at != std::string_view::npos; at = scan.Next(at + m_pattern.size()))
        result.push_back({at, m_pattern.size()});
    return result;
}

bool TPlainMatcher::Contains(std::string_view text) const {
    return Scan(*this, text).Next(0) != std::string_view::npos;
}

#pragma once
// Finding a pattern in one text. The assistant search walks the fields and asks a matcher for the
// matches in each text: the plain matcher for plain text, a regular-expression matcher (the editor's,
// amftool's) for patterns. Both report byte offsets and take time in proportion to the text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TTextMatch {
    std::size_t Offset = 0; // byte offset in the text
    std::size_t Length = 0; // bytes
    friend bool operator==(const TTextMatch&, const TTextMatch&) = default;
};

class ITextMatcher {
public:
    virtual ~ITextMatcher() = default;
    // Every match in `text`, left to right, not overlapping.
    virtual std::vector<TTextMatch> FindAll(std::string_view text) const = 0;
    // True when a match may run over a line break; false lets the caller search the lines of a
    // multi-line field one by one without joining them.
    virtual bool SpansLines() const { return true; }
    // The replacement for one match (a regular-expression matcher may expand references to groups).
    virtual std::string Replacement(std::string_view text, const TTextMatch& match,
                                    std::string_view replaceWith) const {
        (void)text;
        (void)match;
        return std::string(replaceWith);
    }
};

// Plain text matching, with or without regard to case, optionally whole words only (a match may not
// touch a letter, digit or underscore on either side). Ignoring case folds ASCII and the letters of
// Latin-1, Latin Extended-A, Latin Extended Additional, Greek, Cyrillic and Armenian; each of these
// letters and its other case take the same number of bytes, so a match is as long as the pattern. An
// empty pattern finds nothing. The time grows with the text times at most the pattern's length, however
// many matches or candidate first letters the text holds.
class TPlainMatcher : public ITextMatcher {
public:
    TPlainMatcher(std::string pattern, bool matchCase, bool wholeWords);
    std::vector<TTextMatch> FindAll(std::string_view text) const override;
    // True when `text` holds the pattern at least once (no list is built).
    bool Contains(std::string_view text) const;
    bool SpansLines() const override { return m_pattern.find('\n') != std::string::npos; }

private:
    class Scan;
    bool MatchesAt(std::string_view text, std::size_t at) const;
    std::string m_pattern; // folded already when case is ignored
    bool m_matchCase;
    bool m_wholeWords;
    std::vector<unsigned char> m_firstBytes; // the bytes a match can begin with
};

// The lower case of a letter for matching without regard to case (see TPlainMatcher); other
// characters unchanged. The result is encoded in as many UTF-8 bytes as `c`.
char32_t FoldCase(char32_t c);
// True for the characters words are made of: letters and digits of every script and underscore;
// false for blanks, control characters, punctuation and symbols (ASCII, Latin-1, general
// punctuation, arrows, mathematical and technical signs, box drawing, shapes, dingbats, CJK and
// full-width punctuation, emoji).
bool IsWordCharacter(char32_t c);

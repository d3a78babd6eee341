#pragma once
// amftool's regular-expression matcher: PCRE2 on the UTF-8 text itself, the library and the syntax
// behind the editor's QRegularExpression (UTF mode with Unicode properties, so \w, \b and ignoring
// case know every script). Offsets are bytes of the text, taken from the library as they are; the text
// is checked for valid UTF-8 once per search, not at every match.
#include "model/textmatcher.h"

#include <memory>
#include <string>

class TPcreMatcher : public ITextMatcher {
public:
    TPcreMatcher(const std::string& pattern, bool matchCase, bool wholeWords);
    ~TPcreMatcher() override;
    TPcreMatcher(const TPcreMatcher&) = delete;
    TPcreMatcher& operator=(const TPcreMatcher&) = delete;
    // False for an empty pattern or one that does not compile; Error() then says why.
    bool IsValid() const { return m_error.empty(); }
    // "Nothing to find." or "Invalid regular expression at position N: <reason>" (N counts the
    // characters of the pattern as typed, from 0), as the editor's find panel says it.
    const std::string& Error() const { return m_error; }
    // Every non-empty match, left to right. A text that is not valid UTF-8, or a match that needs more
    // backtracking than the library allows, ends the list there.
    std::vector<TTextMatch> FindAll(std::string_view text) const override;
    bool SpansLines() const override { return true; }

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
    std::string m_error;
};

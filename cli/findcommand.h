#pragma once
// amftool find: the editor's search over an assistant's texts, printed one hit a line or as JSON.
#include "model/textmatcher.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TAssistRoot;

struct FindRequest {
    std::string Pattern;
    bool Regex = false;
    bool IgnoreCase = false;
    bool WholeWords = false;
    std::vector<std::string> Fields; // --field values as given; none means every field
    bool Json = false;
};

// The fields named by --field values (each one name or a comma list of id, caption, text,
// description, command, script, notes, all); every field for none. False with `problem` set for an
// unknown name.
bool ParseSearchFields(const std::vector<std::string>& names, unsigned& fields, std::string& problem);

// The matcher the request asks for: the plain matcher for text, PCRE2 for --regex. Null with
// `problem` set when the pattern is empty or is not a valid regular expression.
std::unique_ptr<ITextMatcher> MakeFindMatcher(const FindRequest& request, std::string& problem);

// Prints every hit in `fields` of the assistant, in the editor's order. Text: one line per hit,
// "ITEM<TAB>FIELD<TAB>LINE:COLUMN<TAB>TEXT", where ITEM is "Assistant ID", "Screen ID" or "Option ID",
// FIELD as the find results name it, the match's line and column (characters, from 1) and the line
// around the match (at most 40 characters before it and 160 after, cut with "…"), control characters
// written visibly. JSON: an array of objects with itemKind, itemId, screenId (options), field, note
// (notes, from 1), line, column, offset and length (bytes in the field's text), match and text.
// Returns the number of hits.
std::size_t PrintFindResults(TAssistRoot& root, unsigned fields, const ITextMatcher& matcher, bool json,
                             std::ostream& out);

#pragma once
// The printed forms of amftool diff: the changes as lines or JSON, and the text form of one assistant
// that git's textconv compares line by line.
#include "model/assistdiff.h"

#include <string>

// One block per changed item: a header line ("Screen S2 \"Connect\": added at 3") and, indented by two
// blanks, one line per changed field ("caption: \"Old\" -> \"New\"", or the field's name and its line
// diff, each line indented by four blanks and marked "- ", "+ " or "  "). Texts are escaped to one line
// as check escapes them.
std::string DiffText(const TAssistDiff& diff);
// The same as a JSON array of change objects.
std::string DiffJson(const TAssistDiff& diff);
// Every field of the assistant, its screens and options, one field a line, texts escaped to one line
// apart from line breaks, which continue the field on lines indented further. The signatures, the
// modifier and the build date are left out unless `all`.
std::string AssistantText(const TAssistRoot& root, bool all);

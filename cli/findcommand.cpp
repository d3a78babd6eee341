#include "cli/findcommand.h"

#include "cli/jsontext.h"
#include "cli/pcrematcher.h"
#include "cli/textline.h"
#include "model/assistoption.h"
#include "model/assistscreen.h"
#include "model/assistsearch.h"

#include <ostream>

namespace {

// As many characters of a line as the editor's find results show around a match.
constexpr std::size_t kBefore = 40;
constexpr std::size_t kAfter = 160;

const struct {
    const char* Name;
    unsigned Fields;
} kFieldNames[] = {
    {"id", sfID},           {"caption", sfCaption}, {"text", sfText},   {"description", sfOptionDescription},
    {"command", sfCommand}, {"script", sfScript},   {"notes", sfNotes}, {"note", sfNotes},
    {"all", sfAll},
};

// The field's name in JSON: the --field name that chooses it.
const char* JsonFieldName(TSearchField field) {
    for (const auto& entry : kFieldNames)
        if (entry.Fields == static_cast<unsigned>(field))
            return entry.Name;
    return "";
}

std::string ItemKind(const TAssistBase& item) {
    if (dynamic_cast<const TAssistOption*>(&item))
        return "option";
    if (dynamic_cast<const TAssistScreen*>(&item))
        return "screen";
    return "assistant";
}

} // namespace

bool ParseSearchFields(const std::vector<std::string>& names, unsigned& fields, std::string& problem) {
    fields = names.empty() ? static_cast<unsigned>(sfAll) : 0u;
    for (const std::string& list : names) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = list.find(',', start);
            const std::string name = list.substr(start, comma == std::string::npos ? comma : comma - start);
            bool known = false;
            for (const auto& entry : kFieldNames)
                if (name == entry.Name) {
                    fields |= entry.Fields;
                    known = true;
                }
            if (!known) {
                problem = "unknown field \"" + name +
                          "\": expected id, caption, text, description, command, script, notes or all";
                return false;
            }
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return true;
}

std::unique_ptr<ITextMatcher> MakeFindMatcher(const FindRequest& request, std::string& problem) {
    if (request.Pattern.empty()) {
        problem = "Nothing to find.";
        return nullptr;
    }
    if (!request.Regex)
        return std::make_unique<TPlainMatcher>(request.Pattern, !request.IgnoreCase, request.WholeWords);
    auto regex = std::make_unique<TPcreMatcher>(request.Pattern, !request.IgnoreCase, request.WholeWords);
    if (!regex->IsValid()) {
        problem = regex->Error();
        return nullptr;
    }
    return regex;
}

std::size_t PrintFindResults(TAssistRoot& root, unsigned fields, const ITextMatcher& matcher, bool json,
                             std::ostream& out) {
    const std::vector<TSearchHit> hits = FindInAssistant(root, fields, matcher);
    if (json)
        out << (hits.empty() ? "[]\n" : "[\n");
    std::string text;   // one hit's line, reused
    std::string buffer; // the output, written in large pieces rather than a few bytes at a time
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (buffer.size() > 65536) {
            out << buffer;
            buffer.clear();
        }
        const TSearchHit& hit = hits[i];
        const THitLine line = HitLine(hit, kBefore, kAfter);
        text.clear();
        if (line.CutBefore)
            text += "…";
        text += line.Text;
        if (line.CutAfter)
            text += "…";
        const std::string kind = ItemKind(*hit.Item);
        if (json) {
            std::string entry = "  {\"itemKind\": \"" + kind + "\", \"itemId\": " + JsonString(hit.Item->ID);
            if (const auto* option = dynamic_cast<const TAssistOption*>(hit.Item))
                entry += ", \"screenId\": " +
                         (option->Owner != nullptr ? JsonString(option->Owner->ID) : std::string("null"));
            entry += ", \"field\": \"" + std::string(JsonFieldName(hit.Field)) + "\"";
            if (hit.Field == sfNotes)
                entry += ", \"note\": " + std::to_string(hit.NoteIndex + 1);
            entry += ", \"line\": " + std::to_string(hit.LineNumber) +
                     ", \"column\": " + std::to_string(hit.Column) +
                     ", \"offset\": " + std::to_string(hit.Offset) +
                     ", \"length\": " + std::to_string(hit.Length) + ", \"match\": " + JsonString(hit.Match) +
                     ", \"text\": " + JsonString(text) + (i + 1 < hits.size() ? "},\n" : "}\n");
            buffer += entry;
        } else {
            std::string label = kind;
            label[0] = static_cast<char>(label[0] - 'a' + 'A');
            buffer += OneLineText(label + ' ' + hit.Item->ID);
            buffer += '\t';
            buffer += SearchFieldName(hit.Field, hit.NoteIndex);
            buffer += '\t';
            buffer += std::to_string(hit.LineNumber);
            buffer += ':';
            buffer += std::to_string(hit.Column);
            buffer += '\t';
            buffer += OneLineText(text);
            buffer += '\n';
        }
    }
    out << buffer;
    if (json && !hits.empty())
        out << "]\n";
    return hits.size();
}

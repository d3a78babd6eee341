#include "model/assistsearch.h"

#include "model/assistoption.h"
#include "model/assistscreen.h"

#include <algorithm>

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += '\n';
        text += lines[i];
    }
    return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The number of line breaks in a text ("\r\n" counted once).
std::size_t LineBreaks(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++count;
    return count;
}

// Line and column of the matches in one text, found in one forward pass: each call goes on from where
// the last one stopped, so a text is read once however many matches it holds.
class LinePlacer {
public:
    LinePlacer(std::string_view text, std::size_t firstLine) : m_text(text), m_line(firstLine) {}

    void PlaceAt(std::size_t offset, TSearchHit& hit) {
        for (; m_at < offset; ++m_at) {
            const char c = m_text[m_at];
            if (IsLineBreak(c)) {
                // "\r\n" is one line break: the line begins after the "\n".
                if (!(c == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n'))
                    ++m_line;
                m_lineStart = m_at + 1;
                m_column = 0;
            } else if (!IsContinuationByte(c)) {
                ++m_column;
            }
        }
        hit.LineNumber = m_line;
        hit.LineOffset = offset - m_lineStart;
        hit.Column = m_column + 1;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_line;
    std::size_t m_lineStart = 0;
    std::size_t m_column = 0; // characters from the line's start to m_at
};

// Adds the matches in `text`, which starts at `base` in the field's whole text, on line `firstLine`.
void AddHits(TAssistBase& item, TSearchField field, int noteIndex, std::string_view text,
             const ITextMatcher& matcher, std::vector<TSearchHit>& hits, std::size_t base = 0,
             std::size_t firstLine = 1) {
    LinePlacer placer(text, firstLine);
    for (const TTextMatch& m : matcher.FindAll(text)) {
        TSearchHit& hit = hits.emplace_back();
        hit.Item = &item;
        hit.Field = field;
        hit.NoteIndex = noteIndex;
        hit.Offset = base + m.Offset;
        hit.Length = m.Length;
        placer.PlaceAt(m.Offset, hit);
        hit.Match.assign(text.substr(m.Offset, m.Length));
    }
}

// The stored text of a field that is kept as one text (not descriptions), or null.
const std::string* StoredText(const TAssistBase& item, TSearchField field, int noteIndex) {
    const auto* option = dynamic_cast<const TAssistOption*>(&item);
    switch (field) {
    case sfID:
        return &item.ID;
    case sfCaption:
        return &item.Caption;
    case sfCommand:
        return option ? &option->Command : nullptr;
    case sfScript:
        return option ? &option->Script : nullptr;
    case sfNotes:
        return option && option->Notes.Item(noteIndex) ? &option->Notes.Item(noteIndex)->Text : nullptr;
    default:
        return nullptr;
    }
}

// Calls `visit(item, field, noteIndex)` for every chosen field of every item, in search order.
template <typename Visit> void ForEachField(TAssistRoot& root, unsigned fields, Visit&& visit) {
    auto base = [&](TAssistBase& item, TSearchField textField) {
        for (TSearchField f : {sfID, sfCaption, textField})
            if (fields & f)
                visit(item, f, -1);
    };
    base(root, sfText);
    for (TAssistScreen& screen : root.Screens) {
        base(screen, sfText);
        for (TAssistOption& option : screen.Options) {
            base(option, sfOptionDescription);
            for (TSearchField f : {sfCommand, sfScript})
                if (fields & f)
                    visit(option, f, -1);
            if (fields & sfNotes)
                for (int i = 0; i < option.Notes.Count(); ++i)
                    visit(option, sfNotes, i);
        }
    }
}

std::string ReplaceMatches(const std::string& text, const std::vector<TTextMatch>& matches,
                           const ITextMatcher& matcher, const std::string& replaceWith) {
    std::string out;
    std::size_t at = 0;
    for (const TTextMatch& m : matches) {
        out.append(text, at, m.Offset - at);
        out += matcher.Replacement(text, m, replaceWith);
        at = m.Offset + m.Length;
    }
    out.append(text, at, std::string::npos);
    return out;
}

} // namespace

std::string FieldText(const TAssistBase& item, TSearchField field, int noteIndex) {
    const auto* option = dynamic_cast<const TAssistOption*>(&item);
    switch (field) {
    case sfID:
        return item.ID;
    case sfCaption:
        return item.Caption;
    case sfText:
    case sfOptionDescription:
        return JoinLines(item.Description);
    case sfCommand:
        return option ? option->Command : std::string();
    case sfScript:
        return option ? option->Script : std::string();
    case sfNotes:
        if (option && option->Notes.Item(noteIndex))
            return option->Notes.Item(noteIndex)->Text;
        return {};
    default:
        return {};
    }
}

void SetFieldText(TAssistBase& item, TSearchField field, int noteIndex, const std::string& text) {
    auto* option = dynamic_cast<TAssistOption*>(&item);
    switch (field) {
    case sfID:
        item.ID = text;
        break;
    case sfCaption:
        item.Caption = text;
        break;
    case sfText:
    case sfOptionDescription:
        item.Description = SplitLines(text);
        break;
    case sfCommand:
        if (option)
            option->Command = text;
        break;
    case sfScript:
        if (option)
            option->Script = text;
        break;
    case sfNotes:
        if (option && option->Notes.Item(noteIndex))
            option->Notes.Item(noteIndex)->Text = text;
        break;
    default:
        break;
    }
}

std::vector<TSearchHit> FindInAssistant(TAssistRoot& root, unsigned fields, const ITextMatcher& matcher) {
    std::vector<TSearchHit> hits;
    ForEachField(root, fields, [&](TAssistBase& item, TSearchField field, int note) {
        // Stored texts are searched in place, and descriptions line by line when no match can run
        // over a line break: copying every text would cost more than the search itself.
        const auto* option = dynamic_cast<const TAssistOption*>(&item);
        switch (field) {
        case sfID:
            AddHits(item, field, note, item.ID, matcher, hits);
            break;
        case sfCaption:
            AddHits(item, field, note, item.Caption, matcher, hits);
            break;
        case sfCommand:
            AddHits(item, field, note, option->Command, matcher, hits);
            break;
        case sfScript:
            AddHits(item, field, note, option->Script, matcher, hits);
            break;
        case sfNotes:
            AddHits(item, field, note, option->Notes.Item(note)->Text, matcher, hits);
            break;
        default:
            if (matcher.SpansLines()) {
                AddHits(item, field, note, FieldText(item, field, note), matcher, hits);
            } else {
                std::size_t base = 0, lineNumber = 1;
                for (const std::string& line : item.Description) {
                    AddHits(item, field, note, line, matcher, hits, base, lineNumber);
                    base += line.size() + 1;
                    // A CR ending the line and the LF that joins it to the next are one break.
                    lineNumber += 1 + LineBreaks(line) - (!line.empty() && line.back() == '\r' ? 1 : 0);
                }
            }
            break;
        }
    });
    return hits;
}

THitLine HitLine(const TSearchHit& hit, std::size_t maxBefore, std::size_t maxAfter) {
    THitLine result;
    if (hit.Item == nullptr || hit.LineOffset > hit.Offset)
        return result;
    // The text the offsets count in: the stored text, or the description's line that holds the hit
    // (descriptions are joined by "\n", so none of their lines holds one).
    std::string_view text;
    std::size_t base = 0;
    std::string joined; // a description, when the match runs over its lines
    if (const std::string* stored = StoredText(*hit.Item, hit.Field, hit.NoteIndex)) {
        text = *stored;
    } else if (hit.Field == sfText || hit.Field == sfOptionDescription) {
        for (const std::string& line : hit.Item->Description) {
            if (hit.Offset <= base + line.size()) {
                text = line;
                break;
            }
            base += line.size() + 1;
        }
        if (hit.Offset >= base && hit.Offset - base + hit.Length > text.size()) {
            joined = FieldText(*hit.Item, hit.Field, hit.NoteIndex);
            text = joined;
            base = 0;
        }
    }
    if (hit.Offset < base || hit.Offset - base + hit.Length > text.size())
        return result;
    const std::size_t at = hit.Offset - base;
    const std::size_t lineStart = at - std::min(hit.LineOffset, at);
    // At most maxBefore characters before the match and maxAfter after it; the line's end is looked
    // for only that far, so showing every hit of a long line reads no more than the shown parts.
    std::size_t from = at;
    for (std::size_t chars = 0; from > lineStart && chars < maxBefore; ++chars)
        do
            --from;
        while (from > lineStart && IsContinuationByte(text[from]));
    std::size_t to = at + hit.Length;
    for (std::size_t chars = 0; to < text.size() && !IsLineBreak(text[to]) && chars < maxAfter; ++chars)
        do
            ++to;
        while (to < text.size() && IsContinuationByte(text[to]));
    result.Text.assign(text.substr(from, to - from));
    result.MatchOffset = at - from;
    result.CutBefore = from > lineStart;
    result.CutAfter = to < text.size() && !IsLineBreak(text[to]);
    return result;
}

std::string SearchFieldName(TSearchField field, int noteIndex) {
    switch (field) {
    case sfID:
        return "ID";
    case sfCaption:
        return "Caption";
    case sfText:
        return "Text";
    case sfOptionDescription:
        return "Description";
    case sfCommand:
        return "Command";
    case sfScript:
        return "Script";
    case sfNotes:
        return "Note " + std::to_string(noteIndex + 1);
    default:
        return {};
    }
}

TFieldChange ReplaceOne(const TSearchHit& hit, const ITextMatcher& matcher, const std::string& replaceWith) {
    TFieldChange change{
        hit.Item, hit.Field, hit.NoteIndex, FieldText(*hit.Item, hit.Field, hit.NoteIndex), {}};
    change.NewText = ReplaceMatches(change.OldText, {{hit.Offset, hit.Length}}, matcher, replaceWith);
    return change;
}

std::vector<TFieldChange> ReplaceAll(TAssistRoot& root, unsigned fields, const ITextMatcher& matcher,
                                     const std::string& replaceWith) {
    std::vector<TFieldChange> changes;
    ForEachField(root, fields, [&](TAssistBase& item, TSearchField field, int note) {
        std::string text = FieldText(item, field, note);
        const std::vector<TTextMatch> matches = matcher.FindAll(text);
        if (matches.empty())
            return;
        std::string replaced = ReplaceMatches(text, matches, matcher, replaceWith);
        if (replaced != text)
            changes.push_back({&item, field, note, std::move(text), std::move(replaced)});
    });
    return changes;
}

void ApplyChanges(const std::vector<TFieldChange>& changes, bool undo) {
    if (changes.empty())
        return;
    if (undo)
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            SetFieldText(*it->Item, it->Field, it->NoteIndex, it->OldText);
    else
        for (const TFieldChange& c : changes)
            SetFieldText(*c.Item, c.Field, c.NoteIndex, c.NewText);
    changes.front().Item->MarkChanged();
}

#include "model/assistdiff.h"

#include "model/assistmatch.h"
#include "support/textroutines.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r" : "") + lines[i];
    return text;
}

bool IsLong(const std::string& text) {
    return text.size() > kLongText || text.find_first_of("\r\n") != std::string::npos;
}

void CompareText(std::vector<TFieldChange>& fields, const char* name, const std::string& oldText,
                 const std::string& newText) {
    if (oldText == newText)
        return;
    TFieldChange change{name, oldText, newText, {}};
    if (IsLong(oldText) || IsLong(newText))
        change.Lines = DiffLines(TextLines(oldText), TextLines(newText));
    fields.push_back(std::move(change));
}

void CompareBase(std::vector<TFieldChange>& fields, const TAssistBase& a, const TAssistBase& b,
                 const char* text) {
    CompareText(fields, "ID", a.ID, b.ID);
    CompareText(fields, "caption", a.Caption, b.Caption);
    CompareText(fields, text, JoinLines(a.Description), JoinLines(b.Description));
}

std::string NotesText(const TNotes& notes) {
    std::string text;
    for (const TNote& note : notes)
        text +=
            (text.empty() ? "" : "\r") + note.Name + " [" + note.Type + "] (" + note.ID + "): " + note.Text;
    return text;
}

// Marks the items of `newOrder` (old positions of the items present in both, in new order) that are
// not on a longest increasing run: the fewest items whose moving explains the new order.
std::vector<bool> MovedItems(const std::vector<int>& oldPositions) {
    const std::size_t n = oldPositions.size();
    std::vector<int> tails, tailIndex;
    std::vector<int> previous(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const auto it = std::lower_bound(tails.begin(), tails.end(), oldPositions[i]);
        const std::size_t length = static_cast<std::size_t>(it - tails.begin());
        if (length > 0)
            previous[i] = tailIndex[length - 1];
        if (it == tails.end()) {
            tails.push_back(oldPositions[i]);
            tailIndex.push_back(static_cast<int>(i));
        } else {
            *it = oldPositions[i];
            tailIndex[length] = static_cast<int>(i);
        }
    }
    std::vector<bool> moved(n, true);
    for (int i = tailIndex.empty() ? -1 : tailIndex.back(); i >= 0; i = previous[static_cast<std::size_t>(i)])
        moved[static_cast<std::size_t>(i)] = false;
    return moved;
}

} // namespace

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

std::vector<TDiffLine> DiffLines(const std::vector<std::string>& oldLines,
                                 const std::vector<std::string>& newLines) {
    std::vector<TDiffLine> result;
    std::size_t prefix = 0;
    while (prefix < oldLines.size() && prefix < newLines.size() && oldLines[prefix] == newLines[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < oldLines.size() - prefix && suffix < newLines.size() - prefix &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix])
        ++suffix;
    for (std::size_t i = 0; i < prefix; ++i)
        result.push_back({' ', oldLines[i]});
    const std::size_t n = oldLines.size() - prefix - suffix, m = newLines.size() - prefix - suffix;
    // The longest common subsequence of the middle parts, by a table of (n+1)(m+1) lengths; beyond a few
    // million cells the middle is shown as replaced.
    if (n > 0 && m > 0 && n * m <= 4'000'000) {
        std::vector<std::vector<std::uint32_t>> lcs(n + 1, std::vector<std::uint32_t>(m + 1, 0));
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                lcs[i][j] = oldLines[prefix + i] == newLines[prefix + j]
                                ? lcs[i + 1][j + 1] + 1
                                : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        std::size_t i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && oldLines[prefix + i] == newLines[prefix + j]) {
                result.push_back({' ', oldLines[prefix + i]});
                ++i;
                ++j;
            } else if (j == m || (i < n && lcs[i + 1][j] >= lcs[i][j + 1])) {
                result.push_back({'-', oldLines[prefix + i++]});
            } else {
                result.push_back({'+', newLines[prefix + j++]});
            }
        }
    } else {
        for (std::size_t i = 0; i < n; ++i)
            result.push_back({'-', oldLines[prefix + i]});
        for (std::size_t j = 0; j < m; ++j)
            result.push_back({'+', newLines[prefix + j]});
    }
    for (std::size_t i = oldLines.size() - suffix; i < oldLines.size(); ++i)
        result.push_back({' ', oldLines[i]});
    return result;
}

TAssistDiff DiffAssistants(const TAssistRoot& oldRoot, const TAssistRoot& newRoot, bool all) {
    TAssistDiff diff;
    const TAssistMatch match = MatchAssistants(oldRoot, newRoot);

    TItemChange root;
    root.Kind = TDiffItemKind::Assistant;
    root.ID = newRoot.ID;
    root.Caption = newRoot.Caption;
    CompareBase(root.Fields, oldRoot, newRoot, "explanation");
    CompareText(root.Fields, "first screen", oldRoot.FirstScreen, newRoot.FirstScreen);
    CompareText(root.Fields, "author name", oldRoot.AuthorName, newRoot.AuthorName);
    CompareText(root.Fields, "author ID", oldRoot.AuthorID, newRoot.AuthorID);
    CompareText(root.Fields, "copyright", oldRoot.Copyright, newRoot.Copyright);
    CompareText(root.Fields, "version", oldRoot.Version, newRoot.Version);
    if (all) {
        CompareText(root.Fields, "build date", oldRoot.BuildDate, newRoot.BuildDate);
        CompareText(root.Fields, "modifier", oldRoot.ModifierID, newRoot.ModifierID);
        CompareText(root.Fields, "author signature", UIntToStr(oldRoot.AuthorCode),
                    UIntToStr(newRoot.AuthorCode));
        CompareText(root.Fields, "modifier signature", UIntToStr(oldRoot.ModifierCode),
                    UIntToStr(newRoot.ModifierCode));
    }
    if (!root.Fields.empty())
        diff.Items.push_back(std::move(root));

    // Old positions of screens and, per matched pair of screens, of options.
    std::unordered_map<const TAssistScreen*, int> oldScreenPosition;
    std::unordered_map<const TAssistOption*, int> oldOptionPosition;
    for (const TAssistScreen& s : oldRoot.Screens) {
        oldScreenPosition[&s] = static_cast<int>(oldScreenPosition.size());
        int i = 0;
        for (const TAssistOption& o : s.Options)
            oldOptionPosition[&o] = i++;
    }
    std::vector<int> keptOrder;
    for (const TAssistScreen& s : newRoot.Screens)
        if (const TAssistScreen* old = match.ScreenBackOf(&s))
            keptOrder.push_back(oldScreenPosition[old]);
    const std::vector<bool> screenMoved = MovedItems(keptOrder);

    const auto removedOptions = [&](const TAssistScreen& oldScreen) {
        int position = 0;
        for (const TAssistOption& o : oldScreen.Options) {
            if (!match.OptionOf(&o)) {
                TItemChange change;
                change.Kind = TDiffItemKind::Option;
                change.Removed = true;
                change.ID = o.ID;
                change.Caption = o.Caption;
                change.ScreenID = oldScreen.ID;
                change.OldPosition = position;
                diff.Items.push_back(std::move(change));
            }
            ++position;
        }
    };

    int newPosition = 0;
    std::size_t kept = 0;
    for (const TAssistScreen& s : newRoot.Screens) {
        const TAssistScreen* old = match.ScreenBackOf(&s);
        TItemChange screen;
        screen.Kind = TDiffItemKind::Screen;
        screen.ID = s.ID;
        screen.Caption = s.Caption;
        screen.NewPosition = newPosition++;
        if (!old) {
            screen.Added = true;
        } else {
            screen.OldPosition = oldScreenPosition[old];
            screen.Moved = screenMoved[kept++];
            CompareBase(screen.Fields, *old, s, "text");
            CompareText(screen.Fields, "image", old->Image, s.Image);
        }
        if (screen.Added || screen.Moved || !screen.Fields.empty())
            diff.Items.push_back(std::move(screen));

        // Options in their new order; those that stayed on the same screen take part in the moves.
        std::vector<int> optionOrder;
        std::vector<const TAssistOption*> stayed;
        for (const TAssistOption& o : s.Options) {
            const TAssistOption* oldOption = match.OptionBackOf(&o);
            if (oldOption && old && oldOption->Owner == old) {
                optionOrder.push_back(oldOptionPosition[oldOption]);
                stayed.push_back(&o);
            }
        }
        const std::vector<bool> optionMoved = MovedItems(optionOrder);
        std::size_t stayedIndex = 0;
        int position = 0;
        for (const TAssistOption& o : s.Options) {
            const TAssistOption* oldOption = match.OptionBackOf(&o);
            TItemChange option;
            option.Kind = TDiffItemKind::Option;
            option.ID = o.ID;
            option.Caption = o.Caption;
            option.ScreenID = s.ID;
            option.NewPosition = position++;
            if (!oldOption) {
                option.Added = true;
            } else {
                option.OldPosition = oldOptionPosition[oldOption];
                if (stayedIndex < stayed.size() && stayed[stayedIndex] == &o) {
                    option.Moved = optionMoved[stayedIndex++];
                } else {
                    option.Moved = true;
                    option.OldScreenID = oldOption->Owner->ID;
                }
                CompareBase(option.Fields, *oldOption, o, "description");
                if (oldOption->Action != o.Action)
                    option.Fields.push_back({"action",
                                             std::string(ActionKeyword(oldOption->Action)),
                                             std::string(ActionKeyword(o.Action)),
                                             {}});
                CompareText(option.Fields, "command", oldOption->Command, o.Command);
                CompareText(option.Fields, "script", oldOption->Script, o.Script);
                CompareText(option.Fields, "notes", NotesText(oldOption->Notes), NotesText(o.Notes));
            }
            if (option.Added || option.Moved || !option.Fields.empty())
                diff.Items.push_back(std::move(option));
        }
        if (old)
            removedOptions(*old);
    }
    // Removed screens, each with its options (those that went to another screen are reported there).
    for (const TAssistScreen& s : oldRoot.Screens) {
        if (match.ScreenOf(&s))
            continue;
        TItemChange screen;
        screen.Kind = TDiffItemKind::Screen;
        screen.Removed = true;
        screen.ID = s.ID;
        screen.Caption = s.Caption;
        screen.OldPosition = oldScreenPosition[&s];
        diff.Items.push_back(std::move(screen));
        removedOptions(s);
    }
    return diff;
}

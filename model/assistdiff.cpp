#include "model/assistdiff.h"

#include "model/assistmatch.h"
#include "support/textroutines.h"

#include <algorithm>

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

void CompareText(std::vector<TFieldDiff>& fields, const char* name, const std::string& oldText,
                 const std::string& newText) {
    if (oldText == newText)
        return;
    TFieldDiff change{name, oldText, newText, {}};
    if (IsLong(oldText) || IsLong(newText))
        change.Lines = DiffLines(TextLines(oldText), TextLines(newText));
    fields.push_back(std::move(change));
}

void CompareBase(std::vector<TFieldDiff>& fields, const TAssistBase& a, const TAssistBase& b,
                 const char* text) {
    CompareText(fields, "ID", a.ID, b.ID);
    CompareText(fields, "caption", a.Caption, b.Caption);
    if (a.Description != b.Description)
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
    const TAssistMatch match(oldRoot, newRoot);
    const TAssistItems& olds = match.First;
    const TAssistItems& news = match.Second;
    const auto at = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };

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

    const int screenCount = static_cast<int>(news.Screens.size());
    std::vector<int> keptOrder;
    for (int s = 0; s < screenCount; ++s)
        if (at(match.ScreenBack, s) >= 0)
            keptOrder.push_back(at(match.ScreenBack, s));
    const std::vector<bool> screenMoved = MovedItems(keptOrder);

    // The options of an old screen that no new version has.
    const auto removedOptions = [&](int oldScreen) {
        const int first = at(olds.FirstOption, oldScreen);
        for (int i = first; i < at(olds.FirstOption, oldScreen + 1); ++i) {
            if (at(match.Option, i) >= 0)
                continue;
            const TAssistOption& o = *olds.Options[static_cast<std::size_t>(i)];
            TItemChange change;
            change.Kind = TDiffItemKind::Option;
            change.Removed = true;
            change.ID = o.ID;
            change.Caption = o.Caption;
            change.ScreenID = olds.Screens[static_cast<std::size_t>(oldScreen)]->ID;
            change.OldPosition = i - first;
            diff.Items.push_back(std::move(change));
        }
    };

    std::size_t kept = 0;
    for (int s = 0; s < screenCount; ++s) {
        const TAssistScreen& screenNow = *news.Screens[static_cast<std::size_t>(s)];
        const int old = at(match.ScreenBack, s);
        TItemChange screen;
        screen.Kind = TDiffItemKind::Screen;
        screen.ID = screenNow.ID;
        screen.Caption = screenNow.Caption;
        screen.NewPosition = s;
        if (old < 0) {
            screen.Added = true;
        } else {
            const TAssistScreen& before = *olds.Screens[static_cast<std::size_t>(old)];
            screen.OldPosition = old;
            screen.Moved = screenMoved[kept++];
            CompareBase(screen.Fields, before, screenNow, "text");
            CompareText(screen.Fields, "image", before.Image, screenNow.Image);
        }
        if (screen.Added || screen.Moved || !screen.Fields.empty())
            diff.Items.push_back(std::move(screen));

        // Options in their new order; those that stayed on the same screen take part in the moves.
        const int first = at(news.FirstOption, s), end = at(news.FirstOption, s + 1);
        std::vector<int> optionOrder;
        std::vector<bool> stayed(static_cast<std::size_t>(end - first), false);
        for (int i = first; i < end; ++i) {
            const int oldOption = at(match.OptionBack, i);
            if (oldOption >= 0 && old >= 0 && at(olds.OptionScreen, oldOption) == old) {
                optionOrder.push_back(oldOption);
                stayed[static_cast<std::size_t>(i - first)] = true;
            }
        }
        const std::vector<bool> optionMoved = MovedItems(optionOrder);
        std::size_t stayedIndex = 0;
        for (int i = first; i < end; ++i) {
            const TAssistOption& o = *news.Options[static_cast<std::size_t>(i)];
            const int oldIndex = at(match.OptionBack, i);
            TItemChange option;
            option.Kind = TDiffItemKind::Option;
            option.ID = o.ID;
            option.Caption = o.Caption;
            option.ScreenID = screenNow.ID;
            option.NewPosition = i - first;
            if (oldIndex < 0) {
                option.Added = true;
            } else {
                const TAssistOption& before = *olds.Options[static_cast<std::size_t>(oldIndex)];
                const int oldScreen = at(olds.OptionScreen, oldIndex);
                option.OldPosition = oldIndex - at(olds.FirstOption, oldScreen);
                if (stayed[static_cast<std::size_t>(i - first)]) {
                    option.Moved = optionMoved[stayedIndex++];
                } else {
                    option.Moved = true;
                    option.OldScreenID = olds.Screens[static_cast<std::size_t>(oldScreen)]->ID;
                }
                CompareBase(option.Fields, before, o, "description");
                if (before.Action != o.Action)
                    option.Fields.push_back({"action",
                                             std::string(ActionKeyword(before.Action)),
                                             std::string(ActionKeyword(o.Action)),
                                             {}});
                CompareText(option.Fields, "command", before.Command, o.Command);
                CompareText(option.Fields, "script", before.Script, o.Script);
                if (!SameNotes(before.Notes, o.Notes))
                    CompareText(option.Fields, "notes", NotesText(before.Notes), NotesText(o.Notes));
            }
            if (option.Added || option.Moved || !option.Fields.empty())
                diff.Items.push_back(std::move(option));
        }
        if (old >= 0)
            removedOptions(old);
    }
    // Removed screens, each with its options (those that went to another screen are reported there).
    for (int s = 0; s < static_cast<int>(olds.Screens.size()); ++s) {
        if (at(match.Screen, s) >= 0)
            continue;
        const TAssistScreen& before = *olds.Screens[static_cast<std::size_t>(s)];
        TItemChange screen;
        screen.Kind = TDiffItemKind::Screen;
        screen.Removed = true;
        screen.ID = before.ID;
        screen.Caption = before.Caption;
        screen.OldPosition = s;
        diff.Items.push_back(std::move(screen));
        removedOptions(s);
    }
    return diff;
}

#pragma once
// The semantic difference between two versions of an assistant: which screens and options were
// added, removed or moved, and which fields of each changed, as data (amftool diff prints it as text or
// JSON). Items are paired as MatchAssistants pairs them (model/assistmatch.h), so a renamed screen is
// one screen with a changed ID, not one removed and one added.
#include "model/assistroot.h"

#include <string>
#include <vector>

enum class TDiffItemKind { Assistant, Screen, Option };

// One line of a line diff: ' ' kept, '-' only in the old text, '+' only in the new one.
struct TDiffLine {
    char Mark = ' ';
    std::string Text;
};

struct TFieldDiff {
    std::string Field; // "ID", "caption", "text", "image", "action", "command", "script", "notes", ...
    std::string Old, New;
    // For long texts (more than one line, or longer than kLongText): the line diff of Old and New.
    std::vector<TDiffLine> Lines;
};

struct TItemChange {
    TDiffItemKind Kind = TDiffItemKind::Screen;
    bool Added = false;
    bool Removed = false;
    bool Moved = false;             // its place among the other items (or its screen) changed
    std::string ID;                 // the ID in the new version (the old one for a removed item)
    std::string Caption;            // the caption in the new version (the old one for a removed item)
    std::string ScreenID;           // an option's screen in the new version (the old one when removed)
    std::string OldScreenID;        // an option's screen in the old version, when it moved to another one
    int OldPosition = -1;           // zero-based place in the old list (screens; options on their screen)
    int NewPosition = -1;           // zero-based place in the new list
    std::vector<TFieldDiff> Fields; // what changed in an item present in both versions
};

struct TAssistDiff {
    std::vector<TItemChange> Items; // the assistant first, then screens and their options in new order,
                                    // removed items after the screen or option list they left
    bool Empty() const { return Items.empty(); }
};

// Texts longer than this (in bytes), or with more than one line, are compared as a line diff.
inline constexpr std::size_t kLongText = 60;

// The changes from `oldRoot` to `newRoot`. The signatures (author and modifier codes), the modifier and
// the build date are compared only with `all`: every save changes them.
TAssistDiff DiffAssistants(const TAssistRoot& oldRoot, const TAssistRoot& newRoot, bool all = false);

// The lines of a text (CR, LF or CR LF end a line; no final empty line).
std::vector<std::string> TextLines(const std::string& text);
// The line diff of two lists of lines: kept, removed and added lines in order (a shortest edit script
// for texts of ordinary size; very long texts that differ in their middle give all old lines removed,
// then all new lines added).
std::vector<TDiffLine> DiffLines(const std::vector<std::string>& oldLines,
                                 const std::vector<std::string>& newLines);

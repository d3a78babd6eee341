#pragma once
// The three-way merge of an assistant by items and fields: BASE, the common ancestor, and two versions
// made from it, OURS and THEIRS. amftool merge (and through it git's merge driver) runs it.
//
// Items are paired with MatchAssistants (model/assistmatch.h) between the base and each side; an item
// added on both sides with the same ID and the same content is one item. The rules:
// - A field changed on one side takes that side's value; changed on both sides to the same value,
//   that value. A text of several lines (a screen's text, a description, a script, a note) changed on
//   both sides is merged line by line (MergeLines), so changes to different lines merge cleanly. Changed
//   on both sides to different values it is a conflict: a text field (captions,
//   texts, descriptions, scripts, images, copyright, version, author name, note texts, commands that
//   lead to no screen) holds both versions between the lines kConflictOurs, kConflictSeparator and
//   kConflictTheirs; a field that names something (IDs, the action, a go-to command, the first screen,
//   the screen an option is on) keeps ours, and the item's description (the assistant's explanation,
//   the screen's text) gets both values between the same lines, so nothing is lost and the file stays
//   one the editor opens.
// - An item removed on one side and unchanged on the other is removed. Removed on one side and changed
//   on the other (for a screen: also its options), it is kept as changed, and reported. A screen kept so
//   keeps the options the other side removed only together with it.
// - Added items are kept. Their order: the order of the side that reordered the items both sides
//   have (ours when both or neither did), with the items only the other side has put before the item
//   that follows them there (at the end when none does), so after the items the first side added at
//   that place. Options added at the end on both sides come out ours first, then theirs.
// - Two different items added with the same ID: theirs gets a fresh ID (S<n> for a screen, <screen>.<n>
//   for an option, as the editor makes new ones), and is reported.
// - Links follow renames. A go-to command and the first screen are compared by the screen they lead to
//   in their version, not by their text, so a rename of that screen (which updates its links) is no change
//   of the link; and each is resolved in the version its value was taken from and names the screen by its
//   ID in the result. So a screen renamed on one side is reached by links the other side added under its
//   old ID, and a screen renamed differently on both sides is one conflict (its ID), not one per link.
// - The signatures, the modifier and the build date never conflict: the build date is the later of
//   ours and theirs; the caller signs the result by saving it as its user (SaveToText).
#include "model/assistroot.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kConflictOurs = "<<<<<<< ours";
inline constexpr std::string_view kConflictSeparator = "=======";
inline constexpr std::string_view kConflictTheirs = ">>>>>>> theirs";

struct TMergeReport {
    std::vector<std::string> Conflicts; // one line each: the item, the field, what happened
    std::vector<std::string> Notes;     // what was decided without a conflict but deserves a look
    bool Clean() const { return Conflicts.empty(); }
};

// Merges into `result`, which must be a new assistant (no screens; its UserID is the merging user's).
// Every field of `result` that a file stores is set, except the modifier and the signatures, which its
// save records.
TMergeReport MergeAssistants(const TAssistRoot& base, const TAssistRoot& ours, const TAssistRoot& theirs,
                             TAssistRoot& result);

// The three-way merge of texts as lists of lines: changes to different lines of the base are all taken;
// where both sides changed the same lines differently, both versions of those lines stand between the
// conflict lines. As in git, changes count as apart when at least one line both sides kept lies between
// them; changes to neighbouring lines are one stretch. `conflict` tells whether there was a conflict.
std::vector<std::string> MergeLines(const std::vector<std::string>& base,
                                    const std::vector<std::string>& ours,
                                    const std::vector<std::string>& theirs, bool& conflict);

// Both versions of a text between conflict lines, lines separated by CR.
std::string ConflictText(const std::string& ours, const std::string& theirs);
// Whether a text holds a line that is one of the conflict lines.
bool HasConflictMarks(std::string_view text);

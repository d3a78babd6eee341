#pragma once
// Which screens and options of two versions of an assistant are the same item, for the semantic diff
// and the three-way merge. Files carry no hidden identity, so items are matched by what they keep
// across edits, in this order:
//   1. Options by ID (A-Z in either case), wherever they are: an option moved to another screen keeps
//      its ID. Screens by ID the same way. When an ID occurs several times, the n-th occurrence in one
//      version matches the n-th in the other.
//   2. Renamed screens: a screen whose ID is gone is the new screen that the evidence points to: the
//      go-to options matched in step 1 that named the old ID and now name the new one (Rename screen
//      updates them), the first screen, and the options matched in step 1 that sat on the old screen
//      and now sit on the new one. The pair with the most evidence wins, each screen at most once.
//   3. Screens left over with the same caption, text and image, when exactly one on each side has
//      them.
//   4. Options left over on a matched screen with the same caption, action and command, when exactly
//      one on each side has them (an option given a new ID).
// Anything still unmatched was added or removed.
//
// Items are named by their positions: screens in list order, options screen by screen (the order of
// the file). The pairs are vectors over these positions, so that the large assistants of a diff or a
// merge cost no hash look-up per item once matched.
#include "model/assistroot.h"
#include "model/note.h"

#include <vector>

// The items of one version by position.
struct TAssistItems {
    std::vector<const TAssistScreen*> Screens;
    std::vector<const TAssistOption*> Options;
    std::vector<int> OptionScreen; // the position of each option's screen
    std::vector<int> FirstOption;  // the position of each screen's first option; one more entry: the count
    // The options of the screen at `screen` are FirstOption[screen] .. FirstOption[screen + 1] - 1.

    explicit TAssistItems(const TAssistRoot& root);
};

// Whether two note lists hold the same notes in the same order (name, type, text and ID).
bool SameNotes(const TNotes& a, const TNotes& b);

struct TAssistMatch {
    TAssistItems First, Second;
    // The partner's position, -1 for none: first -> second and second -> first.
    std::vector<int> Screen, ScreenBack, Option, OptionBack;

    TAssistMatch(const TAssistRoot& first, const TAssistRoot& second);
};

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
#include "model/assistroot.h"

#include <unordered_map>

struct TAssistMatch {
    std::unordered_map<const TAssistScreen*, const TAssistScreen*> Screens;     // first -> second
    std::unordered_map<const TAssistScreen*, const TAssistScreen*> ScreensBack; // second -> first
    std::unordered_map<const TAssistOption*, const TAssistOption*> Options;
    std::unordered_map<const TAssistOption*, const TAssistOption*> OptionsBack;

    const TAssistScreen* ScreenOf(const TAssistScreen* first) const;
    const TAssistScreen* ScreenBackOf(const TAssistScreen* second) const;
    const TAssistOption* OptionOf(const TAssistOption* first) const;
    const TAssistOption* OptionBackOf(const TAssistOption* second) const;
};

TAssistMatch MatchAssistants(const TAssistRoot& first, const TAssistRoot& second);

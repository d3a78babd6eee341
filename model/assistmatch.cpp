#include "model/assistmatch.h"

#include "model/foldedid.h"
#include "model/screenindex.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace {

// Pairs items by ID: the n-th item with an ID in `first` with the n-th in `second`. Where both lists
// start with the same IDs (the usual case: most items keep their places) the pairs are made by
// position; the rest go through a hash of IDs. The common start holds as many of each ID on both
// sides, so the n-th occurrences stay paired.
template <typename Item>
void MatchByID(const std::vector<const Item*>& first, const std::vector<const Item*>& second,
               std::vector<int>& pair, std::vector<int>& back) {
    std::size_t start = 0;
    while (start < first.size() && start < second.size() && SameText(first[start]->ID, second[start]->ID)) {
        pair[start] = back[start] = static_cast<int>(start);
        ++start;
    }
    if (start == first.size() || start == second.size())
        return;
    TFoldedIdMap<std::vector<int>> byID;
    for (std::size_t i = start; i < second.size(); ++i)
        byID[second[i]->ID].push_back(static_cast<int>(i));
    TFoldedIdMap<std::size_t> used;
    for (std::size_t i = start; i < first.size(); ++i) {
        const auto it = byID.find(first[i]->ID);
        if (it == byID.end())
            continue;
        std::size_t& n = used[first[i]->ID];
        if (n < it->second.size()) {
            const int j = it->second[n];
            pair[i] = j;
            back[static_cast<std::size_t>(j)] = static_cast<int>(i);
        }
        ++n;
    }
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

std::string ScreenContent(const TAssistScreen& s) {
    return s.Caption + '\0' + Joined(s.Description) + '\0' + s.Image;
}

std::string OptionContent(const TAssistOption& o) {
    return o.Caption + '\0' + std::to_string(o.Action) + '\0' + o.Command;
}

// Pairs the positions of both sides whose keys are equal and unique on each side.
template <typename KeyFn>
void MatchByUniqueKey(const std::vector<int>& first, const std::vector<int>& second, KeyFn&& key,
                      std::vector<int>& pair, std::vector<int>& back) {
    std::map<std::string, std::pair<int, int>> a, b; // key -> (count, position)
    for (const int i : first) {
        auto& slot = a[key(true, i)];
        ++slot.first;
        slot.second = i;
    }
    for (const int i : second) {
        auto& slot = b[key(false, i)];
        ++slot.first;
        slot.second = i;
    }
    for (const auto& [k, slot] : a) {
        const auto it = b.find(k);
        if (slot.first == 1 && it != b.end() && it->second.first == 1) {
            pair[static_cast<std::size_t>(slot.second)] = it->second.second;
            back[static_cast<std::size_t>(it->second.second)] = slot.second;
        }
    }
}

} // namespace

bool SameNotes(const TNotes& a, const TNotes& b) {
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const TNote& x = *a.Item(i);
        const TNote& y = *b.Item(i);
        if (x.Name != y.Name || x.Type != y.Type || x.Text != y.Text || x.ID != y.ID)
            return false;
    }
    return true;
}

TAssistItems::TAssistItems(const TAssistRoot& root) {
    Screens.reserve(static_cast<std::size_t>(root.Screens.Count()));
    FirstOption.reserve(static_cast<std::size_t>(root.Screens.Count()) + 1);
    for (const TAssistScreen& s : root.Screens) {
        FirstOption.push_back(static_cast<int>(Options.size()));
        const int position = static_cast<int>(Screens.size());
        Screens.push_back(&s);
        for (const TAssistOption& o : s.Options) {
            Options.push_back(&o);
            OptionScreen.push_back(position);
        }
    }
    FirstOption.push_back(static_cast<int>(Options.size()));
}

TAssistMatch::TAssistMatch(const TAssistRoot& first, const TAssistRoot& second)
    : First(first), Second(second), Screen(First.Screens.size(), -1), ScreenBack(Second.Screens.size(), -1),
      Option(First.Options.size(), -1), OptionBack(Second.Options.size(), -1) {
    // 1. By ID.
    MatchByID(First.Options, Second.Options, Option, OptionBack);
    MatchByID(First.Screens, Second.Screens, Screen, ScreenBack);

    const auto unmatchedScreens = [&](const std::vector<int>& pairs) {
        std::vector<int> rest;
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (pairs[i] < 0)
                rest.push_back(static_cast<int>(i));
        return rest;
    };
    if (!unmatchedScreens(Screen).empty() && !unmatchedScreens(ScreenBack).empty()) {
        // 2. Renamed screens, by the evidence of links, the first screen and the options they hold.
        const TScreenIndex indexA(first.Screens), indexB(second.Screens);
        std::map<std::pair<int, int>, int> votes;
        const auto vote = [&](int a, int b) {
            if (a >= 0 && b >= 0 && Screen[static_cast<std::size_t>(a)] < 0 &&
                ScreenBack[static_cast<std::size_t>(b)] < 0)
                ++votes[{a, b}];
        };
        vote(indexA.Position(first.FirstScreen), indexB.Position(second.FirstScreen));
        for (std::size_t i = 0; i < First.Options.size(); ++i) {
            const int j = Option[i];
            if (j < 0)
                continue;
            const TAssistOption& a = *First.Options[i];
            const TAssistOption& b = *Second.Options[static_cast<std::size_t>(j)];
            if (IsGoto(a.Action) && IsGoto(b.Action))
                vote(indexA.Position(a.Command), indexB.Position(b.Command));
            vote(First.OptionScreen[i], Second.OptionScreen[static_cast<std::size_t>(j)]);
        }
        std::vector<std::tuple<int, int, int>> ranked; // (-count, a, b): most evidence first, then in order
        for (const auto& [pair, count] : votes)
            ranked.emplace_back(-count, pair.first, pair.second);
        std::sort(ranked.begin(), ranked.end());
        for (const auto& [count, a, b] : ranked) {
            if (Screen[static_cast<std::size_t>(a)] < 0 && ScreenBack[static_cast<std::size_t>(b)] < 0) {
                Screen[static_cast<std::size_t>(a)] = b;
                ScreenBack[static_cast<std::size_t>(b)] = a;
            }
        }

        // 3. Screens left over, by their content.
        const std::vector<int> restA = unmatchedScreens(Screen), restB = unmatchedScreens(ScreenBack);
        if (!restA.empty() && !restB.empty())
            MatchByUniqueKey(
                restA, restB,
                [&](bool inFirst, int i) {
                    return ScreenContent(*(inFirst ? First : Second).Screens[static_cast<std::size_t>(i)]);
                },
                Screen, ScreenBack);
    }

    // 4. Options left over on matched screens, by their content.
    for (std::size_t a = 0; a < First.Screens.size(); ++a) {
        const int b = Screen[a];
        if (b < 0)
            continue;
        std::vector<int> leftA, leftB;
        for (int i = First.FirstOption[a]; i < First.FirstOption[a + 1]; ++i)
            if (Option[static_cast<std::size_t>(i)] < 0)
                leftA.push_back(i);
        if (leftA.empty())
            continue;
        for (int i = Second.FirstOption[static_cast<std::size_t>(b)];
             i < Second.FirstOption[static_cast<std::size_t>(b) + 1]; ++i)
            if (OptionBack[static_cast<std::size_t>(i)] < 0)
                leftB.push_back(i);
        if (!leftB.empty())
            MatchByUniqueKey(
                leftA, leftB,
                [&](bool inFirst, int i) {
                    return OptionContent(*(inFirst ? First : Second).Options[static_cast<std::size_t>(i)]);
                },
                Option, OptionBack);
    }
}

#include "model/assistmatch.h"

#include "model/foldedid.h"
#include "model/screenindex.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

template <typename Map, typename Key> auto Lookup(const Map& map, Key key) -> decltype(map.begin()->second) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// Pairs the items of two lists by ID: the n-th item with an ID in `first` with the n-th in `second`.
template <typename Item, typename Pair>
void MatchByID(const std::vector<const Item*>& first, const std::vector<const Item*>& second, Pair&& pair) {
    TFoldedIdMap<std::vector<const Item*>> byID;
    for (const Item* item : second)
        byID[item->ID].push_back(item);
    TFoldedIdMap<std::size_t> used;
    for (const Item* item : first) {
        const auto it = byID.find(item->ID);
        if (it == byID.end())
            continue;
        std::size_t& n = used[item->ID];
        if (n < it->second.size())
            pair(item, it->second[n]);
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

// Pairs the unmatched items of both sides whose keys are equal and unique on each side.
template <typename Item, typename KeyFn, typename Pair>
void MatchByUniqueKey(const std::vector<const Item*>& first, const std::vector<const Item*>& second,
                      KeyFn&& key, Pair&& pair) {
    std::map<std::string, std::pair<int, const Item*>> a, b;
    for (const Item* item : first) {
        auto& slot = a[key(*item)];
        ++slot.first;
        slot.second = item;
    }
    for (const Item* item : second) {
        auto& slot = b[key(*item)];
        ++slot.first;
        slot.second = item;
    }
    for (const auto& [k, slot] : a) {
        const auto it = b.find(k);
        if (slot.first == 1 && it != b.end() && it->second.first == 1)
            pair(slot.second, it->second.second);
    }
}

} // namespace

const TAssistScreen* TAssistMatch::ScreenOf(const TAssistScreen* first) const {
    return Lookup(Screens, first);
}
const TAssistScreen* TAssistMatch::ScreenBackOf(const TAssistScreen* second) const {
    return Lookup(ScreensBack, second);
}
const TAssistOption* TAssistMatch::OptionOf(const TAssistOption* first) const {
    return Lookup(Options, first);
}
const TAssistOption* TAssistMatch::OptionBackOf(const TAssistOption* second) const {
    return Lookup(OptionsBack, second);
}

TAssistMatch MatchAssistants(const TAssistRoot& first, const TAssistRoot& second) {
    TAssistMatch match;
    const auto pairScreens = [&](const TAssistScreen* a, const TAssistScreen* b) {
        match.Screens[a] = b;
        match.ScreensBack[b] = a;
    };
    const auto pairOptions = [&](const TAssistOption* a, const TAssistOption* b) {
        match.Options[a] = b;
        match.OptionsBack[b] = a;
    };
    std::vector<const TAssistScreen*> screensA, screensB;
    std::vector<const TAssistOption*> optionsA, optionsB;
    for (const TAssistScreen& s : first.Screens) {
        screensA.push_back(&s);
        for (const TAssistOption& o : s.Options)
            optionsA.push_back(&o);
    }
    for (const TAssistScreen& s : second.Screens) {
        screensB.push_back(&s);
        for (const TAssistOption& o : s.Options)
            optionsB.push_back(&o);
    }

    // 1. By ID.
    MatchByID(optionsA, optionsB, pairOptions);
    MatchByID(screensA, screensB, pairScreens);

    // 2. Renamed screens, by the evidence of links, the first screen and the options they hold.
    const TScreenIndex indexA(first.Screens), indexB(second.Screens);
    std::map<std::pair<const TAssistScreen*, const TAssistScreen*>, int> votes;
    const auto vote = [&](const TAssistScreen* a, const TAssistScreen* b) {
        if (a && b && !match.Screens.count(a) && !match.ScreensBack.count(b))
            ++votes[{a, b}];
    };
    vote(indexA.Find(first.FirstScreen), indexB.Find(second.FirstScreen));
    for (const auto& [a, b] : match.Options) {
        if (IsGoto(a->Action) && IsGoto(b->Action))
            vote(indexA.Find(a->Command), indexB.Find(b->Command));
        vote(a->Owner, b->Owner);
    }
    if (!votes.empty()) {
        std::unordered_map<const TAssistScreen*, int> positionA, positionB;
        for (std::size_t i = 0; i < screensA.size(); ++i)
            positionA[screensA[i]] = static_cast<int>(i);
        for (std::size_t i = 0; i < screensB.size(); ++i)
            positionB[screensB[i]] = static_cast<int>(i);
        std::vector<std::tuple<int, int, int, const TAssistScreen*, const TAssistScreen*>> ranked;
        for (const auto& [pair, count] : votes)
            ranked.emplace_back(-count, positionA[pair.first], positionB[pair.second], pair.first,
                                pair.second);
        std::sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) {
            return std::tie(std::get<0>(x), std::get<1>(x), std::get<2>(x)) <
                   std::tie(std::get<0>(y), std::get<1>(y), std::get<2>(y));
        });
        for (const auto& entry : ranked) {
            const TAssistScreen* a = std::get<3>(entry);
            const TAssistScreen* b = std::get<4>(entry);
            if (!match.Screens.count(a) && !match.ScreensBack.count(b))
                pairScreens(a, b);
        }
    }

    // 3. Screens left over, by their content.
    std::vector<const TAssistScreen*> restA, restB;
    for (const TAssistScreen* s : screensA)
        if (!match.Screens.count(s))
            restA.push_back(s);
    for (const TAssistScreen* s : screensB)
        if (!match.ScreensBack.count(s))
            restB.push_back(s);
    if (!restA.empty() && !restB.empty())
        MatchByUniqueKey(restA, restB, ScreenContent, pairScreens);

    // 4. Options left over on matched screens, by their content.
    for (const auto& [a, b] : match.Screens) {
        std::vector<const TAssistOption*> leftA, leftB;
        for (const TAssistOption& o : a->Options)
            if (!match.Options.count(&o))
                leftA.push_back(&o);
        for (const TAssistOption& o : b->Options)
            if (!match.OptionsBack.count(&o))
                leftB.push_back(&o);
        if (!leftA.empty() && !leftB.empty())
            MatchByUniqueKey(leftA, leftB, OptionContent, pairOptions);
    }
    return match;
}

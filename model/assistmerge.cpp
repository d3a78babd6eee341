#include "model/assistmerge.h"

#include "model/assistdiff.h"
#include "model/assistmatch.h"
#include "model/foldedid.h"
#include "model/screenindex.h"
#include "support/textroutines.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

enum Side { B = 0, O = 1, T = 2 };

std::string ItemName(const TAssistRoot&) {
    return "assistant";
}
std::string ItemName(const TAssistScreen& s) {
    return "screen " + s.ID + " \"" + s.Caption + "\"";
}
std::string ItemName(const TAssistOption& o) {
    return "option " + o.ID + " \"" + o.Caption + "\" on screen " + (o.Owner ? o.Owner->ID : std::string());
}

// The side whose value a merged field takes, and whether both sides changed it differently.
struct Pick {
    int side = O;
    bool conflict = false;
};

// The three-way choice over the values of the three versions; a version without the item (removed
// there, or kept after a removal) counts as unchanged from the base.
Pick PickValue(const std::array<std::optional<std::string>, 3>& v) {
    if (!v[B]) {
        if (v[O] && v[T])
            return {O, *v[O] != *v[T]};
        return {v[O] ? O : T, false};
    }
    const std::string& o = v[O] ? *v[O] : *v[B];
    const std::string& t = v[T] ? *v[T] : *v[B];
    if (o == t)
        return {v[O] ? O : (v[T] ? T : B), false};
    if (o == *v[B])
        return {T, false};
    if (t == *v[B])
        return {O, false};
    return {O, true};
}

std::vector<std::string> ConflictLines(const std::vector<std::string>& ours,
                                       const std::vector<std::string>& theirs) {
    std::vector<std::string> lines{std::string(kConflictOurs)};
    lines.insert(lines.end(), ours.begin(), ours.end());
    lines.emplace_back(kConflictSeparator);
    lines.insert(lines.end(), theirs.begin(), theirs.end());
    lines.emplace_back(kConflictTheirs);
    return lines;
}

// A line naming a field's value in a conflict block of a description. A file keeps description lines
// trimmed, so an empty value is written as "(empty)".
std::string BlockLine(const char* name, const std::string& value) {
    return std::string(name) + ": " + (value.empty() ? std::string("(empty)") : value);
}

// A text's lines split at each CR, and joined back: Join(Split(text)) is the text.
std::vector<std::string> SplitCR(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        lines.push_back(text.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
        if (cr == std::string::npos)
            return lines;
        start = cr + 1;
    }
}
std::string JoinCR(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r" : "") + lines[i];
    return text;
}

// For each line of `a`, the line of `b` it stays as in their line diff, or -1.
std::vector<int> MatchedLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<int> match(a.size(), -1);
    std::size_t i = 0, j = 0;
    for (const TDiffLine& line : DiffLines(a, b)) {
        if (line.Mark == ' ')
            match[i++] = static_cast<int>(j++);
        else if (line.Mark == '-')
            ++i;
        else
            ++j;
    }
    return match;
}

// The three-way choice by an equality of the versions' values (see PickValue).
template <typename Item, typename Eq> Pick PickBy(const std::array<const Item*, 3>& v, Eq&& eq) {
    if (!v[B]) {
        if (v[O] && v[T])
            return {O, !eq(*v[O], *v[T])};
        return {v[O] ? O : T, false};
    }
    const Item& b = *v[B];
    const Item& o = v[O] ? *v[O] : b;
    const Item& t = v[T] ? *v[T] : b;
    if (eq(o, t))
        return {v[O] ? O : (v[T] ? T : B), false};
    if (eq(o, b))
        return {T, false};
    if (eq(t, b))
        return {O, false};
    return {O, true};
}

// Merges the fields of one item whose versions are `v` (null where a version has no such item) into
// `out`, collecting the conflicts of fields that cannot hold marks as lines for the item's description.
template <typename Item> class FieldMerge {
public:
    // `named` is the version whose ID and caption name the item in the report.
    FieldMerge(const std::array<const Item*, 3>& v, Item& out, const Item& named, TMergeReport& report)
        : m_v(v), m_out(out), m_named(named), m_report(report) {}

    // A text: on a conflict it holds both versions between the conflict lines.
    Pick Text(const char* name, std::string Item::*member) {
        const Pick pick =
            PickBy(m_v, [member](const Item& x, const Item& y) { return x.*member == y.*member; });
        m_out.*member = m_v[pick.side]->*member;
        if (pick.conflict) {
            bool conflict = true;
            if (m_v[B])
                m_out.*member = JoinCR(MergeLines(SplitCR(m_v[B]->*member), SplitCR(m_v[O]->*member),
                                                  SplitCR(m_v[T]->*member), conflict));
            else
                m_out.*member = ConflictText(m_v[O]->*member, m_v[T]->*member);
            if (conflict)
                Report(name, true);
        }
        return pick;
    }
    // A field that names something: on a conflict it keeps ours, and both values go to the description.
    Pick Fixed(const char* name, std::string Item::*member) {
        const Pick pick =
            PickBy(m_v, [member](const Item& x, const Item& y) { return x.*member == y.*member; });
        m_out.*member = m_v[pick.side]->*member;
        if (pick.conflict)
            Block(name, m_v[O]->*member, m_v[T]->*member);
        return pick;
    }
    // A link to a screen, compared by `key` (the screen it leads to in its version, see LinkKey): a
    // rename of the screen on one side does not count as a change of the link. Kept as ours on a conflict.
    template <typename Key> Pick Link(const char* name, std::string Item::*member, Key&& key) {
        Pick pick = PickBy(m_v, [&](const Item& x, const Item& y) { return key(x) == key(y); });
        if (!pick.conflict) {
            // The same screen named in other words (letter case, or its ID before a rename): the text
            // follows the side that changed it, when that names the screen chosen.
            const Pick byText =
                PickBy(m_v, [member](const Item& x, const Item& y) { return x.*member == y.*member; });
            if (!byText.conflict && key(*m_v[byText.side]) == key(*m_v[pick.side]))
                pick = byText;
        }
        m_out.*member = m_v[pick.side]->*member;
        if (pick.conflict)
            Block(name, m_v[O]->*member, m_v[T]->*member);
        return pick;
    }
    // The description (a screen's text, the assistant's explanation), line by line.
    Pick Lines(const char* name) {
        const Pick pick =
            PickBy(m_v, [](const Item& x, const Item& y) { return x.Description == y.Description; });
        m_out.Description = m_v[pick.side]->Description;
        if (pick.conflict) {
            bool conflict = true;
            if (m_v[B])
                m_out.Description =
                    MergeLines(m_v[B]->Description, m_v[O]->Description, m_v[T]->Description, conflict);
            else
                m_out.Description = ConflictLines(m_v[O]->Description, m_v[T]->Description);
            if (conflict)
                Report(name, true);
        }
        return pick;
    }
    // The action of an option (a fixed field shown by its keyword).
    Pick Action() {
        const Pick pick = PickBy(m_v, [](const Item& x, const Item& y) { return x.Action == y.Action; });
        m_out.Action = m_v[pick.side]->Action;
        if (pick.conflict)
            Block("action", std::string(ActionKeyword(m_v[O]->Action)),
                  std::string(ActionKeyword(m_v[T]->Action)));
        return pick;
    }

    // Appends the conflicts of fields without marks to the description.
    void Finish() { m_out.Description.insert(m_out.Description.end(), m_blocks.begin(), m_blocks.end()); }

private:
    void Block(const char* name, const std::string& ours, const std::string& theirs) {
        m_blocks.insert(m_blocks.end(),
                        {std::string(kConflictOurs), BlockLine(name, ours), std::string(kConflictSeparator),
                         BlockLine(name, theirs), std::string(kConflictTheirs)});
        Report(name, false);
    }
    void Report(const char* name, bool marked) {
        m_report.Conflicts.push_back(ItemName(m_named) + ": " + name + " changed on both sides" +
                                     (marked ? "; both versions are in the " + std::string(name)
                                             : "; ours is kept, both are in the description"));
    }

    std::array<const Item*, 3> m_v;
    Item& m_out;
    const Item& m_named;
    TMergeReport& m_report;
    std::vector<std::string> m_blocks;
};

// The order of the merged list: see the header. `present` tells which entities the result holds.
std::vector<int> MergeOrder(const std::array<std::vector<int>, 3>& seq,
                            const std::function<bool(int)>& present, const std::vector<int>& all) {
    // Nothing reordered, added or removed: the list as it was (the usual case for most screens).
    if (seq[O] == seq[B] && seq[T] == seq[B] && seq[B].size() == all.size() &&
        std::all_of(seq[B].begin(), seq[B].end(), present))
        return seq[B];
    std::array<std::unordered_set<int>, 3> in;
    for (int side = 0; side < 3; ++side)
        in[side].insert(seq[side].begin(), seq[side].end());
    const auto common = [&](int side) {
        std::vector<int> order;
        for (const int e : seq[side])
            if (present(e) && in[B].count(e) && in[O].count(e) && in[T].count(e))
                order.push_back(e);
        return order;
    };
    const std::vector<int> commonBase = common(B);
    const bool oursReordered = common(O) != commonBase;
    const bool theirsReordered = common(T) != commonBase;
    const int primary = (!oursReordered && theirsReordered) ? T : O;
    const int secondary = primary == O ? T : O;

    std::vector<int> list;
    std::unordered_set<int> inList;
    for (const int e : seq[primary])
        if (present(e) && inList.insert(e).second)
            list.push_back(e);
    for (const int side : {secondary, int(B)}) {
        const std::vector<int>& s = seq[side];
        for (std::size_t i = 0; i < s.size(); ++i) {
            const int e = s[i];
            if (!present(e) || inList.count(e))
                continue;
            // Before the item that follows it on its side, else at the end: so items added at one place
            // on both sides come out the list's own first.
            std::size_t at = list.size();
            for (std::size_t j = i + 1; j < s.size(); ++j) {
                if (inList.count(s[j])) {
                    at = static_cast<std::size_t>(std::find(list.begin(), list.end(), s[j]) - list.begin());
                    break;
                }
            }
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), e);
            inList.insert(e);
        }
    }
    for (const int e : all)
        if (present(e) && inList.insert(e).second)
            list.push_back(e);
    return list;
}

struct ScreenEntity {
    std::array<const TAssistScreen*, 3> v{};
    std::array<int, 3> at{-1, -1, -1}; // position on each side
    std::array<bool, 3> touched{};
    bool present = false;
    TAssistScreen* out = nullptr;
};

struct OptionEntity {
    std::array<const TAssistOption*, 3> v{};
    std::array<int, 3> parent{-1, -1, -1};
    std::array<bool, 3> changed{};
    bool present = false;
    int resultParent = -1;
    Pick command;
    TAssistOption* out = nullptr;
};

const char* kSideName[3] = {"base", "ours", "theirs"};

std::string ScreenName(const TAssistScreen& s) {
    return ItemName(s);
}
std::string OptionName(const TAssistOption& o) {
    return ItemName(o);
}

bool SameOptionFields(const TAssistOption& a, const TAssistOption& b) {
    return a.ID == b.ID && a.Caption == b.Caption && a.Description == b.Description && a.Action == b.Action &&
           a.Command == b.Command && a.Script == b.Script && SameNotes(a.Notes, b.Notes);
}
bool SameScreenFields(const TAssistScreen& a, const TAssistScreen& b) {
    return a.ID == b.ID && a.Caption == b.Caption && a.Description == b.Description && a.Image == b.Image;
}

// The ID with the letters A-Z in lower case: equal for IDs FindScreen takes for the same.
std::string Folded(std::string id) {
    for (char& c : id)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return id;
}

// The number after the prefix of IDs that start with it (letters compared in either case); -1 for others.
long long NumberAfter(const std::string& id, const std::string& prefix) {
    if (id.size() <= prefix.size() || !SameText(std::string_view(id).substr(0, prefix.size()), prefix))
        return -1;
    long long n = 0;
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9' || n > 100'000'000'000LL)
            return -1;
        n = n * 10 + (id[i] - '0');
    }
    return n;
}

// The notes of a merged option, merged by note ID (by name where a note has no ID).
void MergeNotes(const std::array<const TAssistOption*, 3>& v, TAssistOption& out, const TAssistOption& named,
                TMergeReport& report) {
    // The usual case: the notes changed on one side at most.
    const TNotes* unchanged = nullptr;
    if (!v[B] || !v[O] || !v[T])
        unchanged = nullptr;
    else if (SameNotes(v[O]->Notes, v[B]->Notes))
        unchanged = &v[T]->Notes;
    else if (SameNotes(v[T]->Notes, v[B]->Notes))
        unchanged = &v[O]->Notes;
    if (unchanged) {
        for (const TNote& note : *unchanged)
            *out.Notes.Add() = note;
        return;
    }
    struct NoteEntity {
        std::array<const TNote*, 3> v{};
    };
    std::vector<NoteEntity> notes;
    std::array<std::vector<int>, 3> seq;
    std::unordered_map<std::string, int> byKey;
    for (const int side : {int(B), int(O), int(T)}) {
        if (!v[side])
            continue;
        std::unordered_map<std::string, int> count;
        for (const TNote& note : v[side]->Notes) {
            std::string key = note.ID.empty() ? "name:" + note.Name : "id:" + note.ID;
            for (char& c : key)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c + 32);
            key += "#" + std::to_string(count[key]++);
            auto [it, added] = byKey.emplace(key, static_cast<int>(notes.size()));
            if (added)
                notes.emplace_back();
            notes[static_cast<std::size_t>(it->second)].v[side] = &note;
            seq[side].push_back(it->second);
        }
    }
    const auto sameNote = [](const TNote* a, const TNote* b) {
        return a->Name == b->Name && a->Type == b->Type && a->Text == b->Text && a->ID == b->ID;
    };
    std::vector<char> present(notes.size());
    std::vector<int> all;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        all.push_back(static_cast<int>(i));
        const auto& n = notes[i].v;
        // The option missing on a side (kept after a removal) leaves its notes as in the base.
        const bool inO = v[O] ? n[O] != nullptr : n[B] != nullptr;
        const bool inT = v[T] ? n[T] != nullptr : n[B] != nullptr;
        if (!n[B]) {
            present[i] = true;
        } else if (inO && inT) {
            present[i] = true;
        } else if (inO || inT) {
            const TNote* kept = inO ? (v[O] ? n[O] : n[B]) : (v[T] ? n[T] : n[B]);
            present[i] = !sameNote(kept, n[B]);
            if (present[i])
                report.Notes.push_back(OptionName(named) + ": note \"" + n[B]->Name + "\" removed by " +
                                       kSideName[inO ? T : O] + " but changed by " + kSideName[inO ? O : T] +
                                       "; it is kept");
        }
    }
    const std::vector<int> order = MergeOrder(
        seq, [&](int e) { return present[static_cast<std::size_t>(e)]; }, all);
    for (const int e : order) {
        std::array<const TNote*, 3> nv = notes[static_cast<std::size_t>(e)].v;
        for (const int side : {int(O), int(T)})
            if (!v[side])
                nv[side] = nv[B];
        TNote& note = *out.Notes.Add();
        std::vector<std::string> blocks;
        const auto field = [&](const char* name, std::string TNote::*member, bool marks) {
            std::array<std::optional<std::string>, 3> values;
            for (int side = 0; side < 3; ++side)
                if (nv[side])
                    values[side] = nv[side]->*member;
            const Pick pick = PickValue(values);
            note.*member = nv[pick.side]->*member;
            if (!pick.conflict)
                return;
            if (marks) {
                bool conflict = true;
                note.*member = nv[B] ? JoinCR(MergeLines(SplitCR(nv[B]->*member), SplitCR(nv[O]->*member),
                                                         SplitCR(nv[T]->*member), conflict))
                                     : ConflictText(nv[O]->*member, nv[T]->*member);
                if (!conflict)
                    return;
            } else {
                blocks.insert(blocks.end(), {std::string(kConflictOurs), BlockLine(name, nv[O]->*member),
                                             std::string(kConflictSeparator), BlockLine(name, nv[T]->*member),
                                             std::string(kConflictTheirs)});
            }
            report.Conflicts.push_back(OptionName(named) + ": " + name + " of note \"" + note.Name +
                                       "\" changed on both sides");
        };
        field("name", &TNote::Name, false);
        field("type", &TNote::Type, false);
        field("ID", &TNote::ID, false);
        field("text", &TNote::Text, true);
        for (const std::string& line : blocks)
            note.Text += "\r" + line;
    }
}

} // namespace

std::vector<std::string> MergeLines(const std::vector<std::string>& base,
                                    const std::vector<std::string>& ours,
                                    const std::vector<std::string>& theirs, bool& conflict) {
    conflict = false;
    const std::vector<int> toOurs = MatchedLines(base, ours), toTheirs = MatchedLines(base, theirs);
    std::vector<std::string> merged;
    const auto slice = [](const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
        return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                        lines.begin() + static_cast<std::ptrdiff_t>(to));
    };
    std::size_t i = 0, j = 0, k = 0; // positions in base, ours, theirs
    for (;;) {
        // Lines that all three keep.
        while (i < base.size() && toOurs[i] == static_cast<int>(j) && toTheirs[i] == static_cast<int>(k)) {
            merged.push_back(base[i]);
            ++i, ++j, ++k;
        }
        // The next base line both sides keep ends the changed stretch.
        std::size_t b = i;
        while (b < base.size() && (toOurs[b] < 0 || toTheirs[b] < 0))
            ++b;
        const std::size_t jo = b < base.size() ? static_cast<std::size_t>(toOurs[b]) : ours.size();
        const std::size_t kt = b < base.size() ? static_cast<std::size_t>(toTheirs[b]) : theirs.size();
        const std::vector<std::string> was = slice(base, i, b), mine = slice(ours, j, jo),
                                       other = slice(theirs, k, kt);
        if (mine == was || mine == other) {
            merged.insert(merged.end(), other.begin(), other.end());
        } else if (other == was) {
            merged.insert(merged.end(), mine.begin(), mine.end());
        } else {
            conflict = true;
            const std::vector<std::string> marked = ConflictLines(mine, other);
            merged.insert(merged.end(), marked.begin(), marked.end());
        }
        i = b, j = jo, k = kt;
        if (b == base.size())
            return merged;
    }
}

std::string ConflictText(const std::string& ours, const std::string& theirs) {
    return std::string(kConflictOurs) + "\r" + ours + "\r" + std::string(kConflictSeparator) + "\r" + theirs +
           "\r" + std::string(kConflictTheirs);
}

bool HasConflictMarks(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line == kConflictOurs || line == kConflictSeparator || line == kConflictTheirs)
            return true;
        start = end + 1;
    }
    return false;
}

TMergeReport MergeAssistants(const TAssistRoot& base, const TAssistRoot& ours, const TAssistRoot& theirs,
                             TAssistRoot& result) {
    TMergeReport report;
    const std::array<const TAssistRoot*, 3> roots{&base, &ours, &theirs};
    const TAssistMatch bo(base, ours), bt(base, theirs);
    // Ours against theirs only tells which items both added; it is made when both added some.
    std::optional<TAssistMatch> otMatch;
    const auto ot = [&]() -> const TAssistMatch& {
        if (!otMatch)
            otMatch.emplace(ours, theirs);
        return *otMatch;
    };

    // ---- Entities: one per item of the result-to-be, with its version and position on each side.
    const std::array<const TAssistItems*, 3> items{&bo.First, &bo.Second, &bt.Second};
    const auto at = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };
    std::vector<ScreenEntity> screens;
    std::array<std::vector<int>, 3> screenOf; // entity of each side's screen, by position
    for (int side = 0; side < 3; ++side)
        screenOf[side].assign(items[side]->Screens.size(), -1);
    const auto addScreen = [&](std::array<int, 3> positions) {
        const int index = static_cast<int>(screens.size());
        ScreenEntity e;
        e.at = positions;
        for (int side = 0; side < 3; ++side)
            if (positions[side] >= 0) {
                e.v[side] = items[side]->Screens[static_cast<std::size_t>(positions[side])];
                screenOf[side][static_cast<std::size_t>(positions[side])] = index;
            }
        screens.push_back(e);
    };
    screens.reserve(items[B]->Screens.size() + 16);
    for (int s = 0; s < static_cast<int>(items[B]->Screens.size()); ++s)
        addScreen({s, at(bo.Screen, s), at(bt.Screen, s)});
    for (int s = 0; s < static_cast<int>(items[O]->Screens.size()); ++s)
        if (at(screenOf[O], s) < 0)
            addScreen({-1, s, -1});
    const bool oursAddedScreens = screens.size() > items[B]->Screens.size();
    for (int s = 0; s < static_cast<int>(items[T]->Screens.size()); ++s) {
        if (at(screenOf[T], s) >= 0)
            continue;
        // Added on both sides with the same ID and fields: one screen.
        const int mine = oursAddedScreens ? at(ot().ScreenBack, s) : -1;
        if (mine >= 0) {
            const int index = at(screenOf[O], mine);
            ScreenEntity& e = screens[static_cast<std::size_t>(index)];
            const TAssistScreen& t = *items[T]->Screens[static_cast<std::size_t>(s)];
            if (!e.v[B] && !e.v[T] && SameScreenFields(*e.v[O], t)) {
                e.v[T] = &t;
                e.at[T] = s;
                screenOf[T][static_cast<std::size_t>(s)] = index;
                continue;
            }
        }
        addScreen({-1, -1, s});
    }

    std::vector<OptionEntity> options;
    std::array<std::vector<int>, 3> optionOf;
    for (int side = 0; side < 3; ++side)
        optionOf[side].assign(items[side]->Options.size(), -1);
    const auto addOption = [&](std::array<int, 3> positions) {
        const int index = static_cast<int>(options.size());
        OptionEntity e;
        for (int side = 0; side < 3; ++side)
            if (positions[side] >= 0) {
                e.v[side] = items[side]->Options[static_cast<std::size_t>(positions[side])];
                e.parent[side] = at(screenOf[side], at(items[side]->OptionScreen, positions[side]));
                optionOf[side][static_cast<std::size_t>(positions[side])] = index;
            }
        options.push_back(e);
    };
    options.reserve(items[B]->Options.size() + 16);
    for (int o = 0; o < static_cast<int>(items[B]->Options.size()); ++o)
        addOption({o, at(bo.Option, o), at(bt.Option, o)});
    for (int o = 0; o < static_cast<int>(items[O]->Options.size()); ++o)
        if (at(optionOf[O], o) < 0)
            addOption({-1, o, -1});
    const bool oursAddedOptions = options.size() > items[B]->Options.size();
    for (int o = 0; o < static_cast<int>(items[T]->Options.size()); ++o) {
        if (at(optionOf[T], o) >= 0)
            continue;
        const int mine = oursAddedOptions ? at(ot().OptionBack, o) : -1;
        if (mine >= 0) {
            const int index = at(optionOf[O], mine);
            OptionEntity& e = options[static_cast<std::size_t>(index)];
            const TAssistOption& t = *items[T]->Options[static_cast<std::size_t>(o)];
            const int parent = at(screenOf[T], at(items[T]->OptionScreen, o));
            if (!e.v[B] && !e.v[T] && e.parent[O] == parent && SameOptionFields(*e.v[O], t)) {
                e.v[T] = &t;
                e.parent[T] = parent;
                optionOf[T][static_cast<std::size_t>(o)] = index;
                continue;
            }
        }
        addOption({-1, -1, o});
    }

    // ---- What each side changed.
    for (OptionEntity& e : options)
        for (const int side : {int(O), int(T)}) {
            if (!e.v[B])
                e.changed[side] = e.v[side] != nullptr;
            else if (!e.v[side])
                e.changed[side] = true;
            else
                e.changed[side] = e.parent[B] != e.parent[side] || !SameOptionFields(*e.v[B], *e.v[side]);
            if (e.changed[side]) {
                for (const int p : {e.parent[B], e.parent[side]})
                    if (p >= 0)
                        screens[static_cast<std::size_t>(p)].touched[side] = true;
            }
        }
    // The option entities of a side's version of a screen, in order.
    const auto optionOrder = [&](const ScreenEntity& e, int side) {
        std::vector<int> order;
        if (e.at[side] >= 0)
            for (int i = at(items[side]->FirstOption, e.at[side]);
                 i < at(items[side]->FirstOption, e.at[side] + 1); ++i)
                order.push_back(at(optionOf[side], i));
        return order;
    };
    for (ScreenEntity& e : screens)
        for (const int side : {int(O), int(T)})
            if (e.v[B] && e.v[side] && !e.touched[side] &&
                (!SameScreenFields(*e.v[B], *e.v[side]) || optionOrder(e, B) != optionOrder(e, side)))
                e.touched[side] = true;

    // ---- Which items the result keeps.
    for (ScreenEntity& e : screens) {
        if (!e.v[B] || (e.v[O] && e.v[T])) {
            e.present = true;
        } else if (e.v[O] || e.v[T]) {
            const int kept = e.v[O] ? O : T;
            e.present = e.touched[kept];
            if (e.present)
                report.Notes.push_back(ScreenName(*e.v[B]) + " was removed by " +
                                       kSideName[kept == O ? T : O] + " but changed by " + kSideName[kept] +
                                       "; it is kept");
        }
    }
    for (OptionEntity& e : options) {
        if (!e.v[B] || (e.v[O] && e.v[T])) {
            e.present = true;
        } else if (e.v[O] || e.v[T]) {
            const int kept = e.v[O] ? O : T;
            const int removing = kept == O ? T : O;
            const ScreenEntity& home = screens[static_cast<std::size_t>(e.parent[B])];
            if (!home.v[removing] && home.present) {
                e.present = true; // removed only together with its screen, which stays
            } else {
                e.present = e.changed[kept];
                if (e.present)
                    report.Notes.push_back(OptionName(*e.v[B]) + " was removed by " + kSideName[removing] +
                                           " but changed by " + kSideName[kept] + "; it is kept");
            }
        }
        if (!e.present)
            continue;
        // The screen it is on: chosen like a field; a screen the result does not keep gives way.
        const Pick pick = PickBy(e.v, [&](const TAssistOption& x, const TAssistOption& y) {
            const auto parentOf = [&](const TAssistOption& option) {
                for (int side = 0; side < 3; ++side)
                    if (e.v[side] == &option)
                        return e.parent[side];
                return -1;
            };
            return parentOf(x) == parentOf(y);
        });
        e.resultParent = e.parent[pick.side];
        if (pick.conflict)
            report.Conflicts.push_back(
                OptionName(*e.v[O]) + ": moved to different screens on both sides (ours: " +
                e.v[O]->Owner->ID + ", theirs: " + e.v[T]->Owner->ID + "); it stays on ours' screen");
        if (!screens[static_cast<std::size_t>(e.resultParent)].present) {
            e.resultParent = -1;
            for (const int side : {int(O), int(T), int(B)})
                if (e.v[side] && screens[static_cast<std::size_t>(e.parent[side])].present) {
                    e.resultParent = e.parent[side];
                    break;
                }
            if (e.resultParent < 0) {
                e.present = false;
                const int side = e.v[O] ? O : (e.v[T] ? T : B);
                report.Conflicts.push_back(OptionName(*e.v[side]) +
                                           ": its screen was removed; the option is not in the result");
            }
        }
    }

    // A link's identity: the entity of the screen it names in its version (FindScreen's answer), else its
    // text.
    const std::array<TScreenIndex, 3> index{TScreenIndex(base.Screens), TScreenIndex(ours.Screens),
                                            TScreenIndex(theirs.Screens)};
    const auto linkKey = [&](int side, const std::string& link) {
        const int target = index[static_cast<std::size_t>(side)].Position(link);
        return target < 0 ? "=" + link : "#" + std::to_string(at(screenOf[side], target));
    };

    // ---- The assistant's own fields.
    const TAssistRoot::LoadingScope loading(result);
    FieldMerge<TAssistRoot> root({&base, &ours, &theirs}, result, ours, report);
    root.Fixed("ID", &TAssistRoot::ID);
    root.Text("caption", &TAssistRoot::Caption);
    root.Lines("explanation");
    const Pick firstPick = root.Link("first screen", &TAssistRoot::FirstScreen, [&](const TAssistRoot& r) {
        return linkKey(&r == &ours ? O : (&r == &theirs ? T : B), r.FirstScreen);
    });
    root.Text("author name", &TAssistRoot::AuthorName);
    root.Fixed("author ID", &TAssistRoot::AuthorID);
    root.Text("copyright", &TAssistRoot::Copyright);
    root.Text("version", &TAssistRoot::Version);
    root.Finish();
    {
        std::array<std::optional<std::string>, 3> codes;
        for (int side = 0; side < 3; ++side)
            codes[side] = UIntToStr(roots[side]->AuthorCode);
        result.AuthorCode = roots[PickValue(codes).side]->AuthorCode;
    }
    result.BuildDate = std::max(ours.BuildDate, theirs.BuildDate);

    // ---- Screens in their merged order.
    std::array<std::vector<int>, 3> screenSeq;
    std::vector<int> allScreens;
    for (int side = 0; side < 3; ++side)
        screenSeq[side] = screenOf[side];
    for (std::size_t i = 0; i < screens.size(); ++i)
        allScreens.push_back(static_cast<int>(i));
    const std::vector<int> screenOrder = MergeOrder(
        screenSeq, [&](int e) { return screens[static_cast<std::size_t>(e)].present; }, allScreens);
    for (const int index : screenOrder) {
        ScreenEntity& e = screens[static_cast<std::size_t>(index)];
        e.out = TAssistScreen::Create(result);
        const TAssistScreen& any = *e.v[e.v[O] ? O : (e.v[T] ? T : B)];
        std::array<const TAssistScreen*, 3> v = e.v;
        for (const int side : {int(O), int(T)})
            if (!v[side] && v[B])
                v[side] = v[B]; // kept after a removal: unchanged there
        FieldMerge<TAssistScreen> merge(v, *e.out, any, report);
        merge.Fixed("ID", &TAssistBase::ID);
        merge.Text("caption", &TAssistBase::Caption);
        merge.Lines("text");
        merge.Text("image", &TAssistScreen::Image);
        merge.Finish();
    }
    // A screen only theirs added whose ID a screen theirs did not have also has (one ours added, or one
    // kept after theirs removed it) gets a fresh one. Duplicates theirs had among its own screens stay.
    const auto theirsOnly = [](const auto& e) { return !e.v[B] && !e.v[O]; };
    if (std::any_of(screens.begin(), screens.end(),
                    [&](const ScreenEntity& e) { return e.present && theirsOnly(e); })) {
        std::unordered_set<std::string> taken, foreign; // IDs with A-Z folded
        long long highest = 0;
        for (const int index : screenOrder) {
            const ScreenEntity& e = screens[static_cast<std::size_t>(index)];
            highest = std::max(highest, NumberAfter(e.out->ID, "S"));
            taken.insert(Folded(e.out->ID));
            if (!e.v[T])
                foreign.insert(Folded(e.out->ID));
        }
        for (const int index : screenOrder) {
            ScreenEntity& e = screens[static_cast<std::size_t>(index)];
            if (!theirsOnly(e) || !foreign.count(Folded(e.out->ID)))
                continue;
            std::string fresh;
            do
                fresh = "S" + std::to_string(++highest);
            while (taken.count(Folded(fresh)));
            e.out->ID = fresh;
            taken.insert(Folded(fresh));
            report.Notes.push_back(ScreenName(*e.v[T]) +
                                   " was added by both sides with different content; theirs is now " +
                                   e.out->ID);
        }
    }

    // ---- Options, screen by screen in their merged order.
    std::vector<std::vector<int>> optionsOn(screens.size());
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].present)
            optionsOn[static_cast<std::size_t>(options[i].resultParent)].push_back(static_cast<int>(i));
    for (const int index : screenOrder) {
        ScreenEntity& screen = screens[static_cast<std::size_t>(index)];
        std::array<std::vector<int>, 3> seq;
        for (int side = 0; side < 3; ++side)
            seq[side] = optionOrder(screen, side);
        const auto here = [&](int o) {
            const OptionEntity& e = options[static_cast<std::size_t>(o)];
            return e.present && e.resultParent == index;
        };
        for (const int o : MergeOrder(seq, here, optionsOn[static_cast<std::size_t>(index)])) {
            OptionEntity& e = options[static_cast<std::size_t>(o)];
            e.out = TAssistOption::Create(*screen.out);
            const TAssistOption& any = *e.v[e.v[O] ? O : (e.v[T] ? T : B)];
            std::array<const TAssistOption*, 3> v = e.v;
            for (const int side : {int(O), int(T)})
                if (!v[side] && v[B])
                    v[side] = v[B];
            FieldMerge<TAssistOption> merge(v, *e.out, any, report);
            merge.Fixed("ID", &TAssistBase::ID);
            merge.Text("caption", &TAssistBase::Caption);
            merge.Lines("description");
            merge.Action();
            bool linkCommand = false;
            for (const TAssistOption* side : v)
                linkCommand = linkCommand || (side && IsGoto(side->Action));
            const auto commandKey = [&](const TAssistOption& x) {
                const int side = &x == e.v[O] ? O : (&x == e.v[T] ? T : B);
                return IsGoto(x.Action) ? linkKey(side, x.Command) : "=" + x.Command;
            };
            e.command = linkCommand ? merge.Link("command", &TAssistOption::Command, commandKey)
                                    : merge.Text("command", &TAssistOption::Command);
            merge.Text("script", &TAssistOption::Script);
            merge.Finish();
            MergeNotes(v, *e.out, any, report);
        }
    }
    // An option only theirs added whose ID an option theirs did not have also has gets a fresh one on its
    // screen.
    if (std::any_of(options.begin(), options.end(),
                    [&](const OptionEntity& e) { return e.out && theirsOnly(e); })) {
        std::unordered_set<std::string> taken, foreign; // IDs with A-Z folded
        for (const OptionEntity& e : options)
            if (e.out) {
                taken.insert(Folded(e.out->ID));
                if (!e.v[T])
                    foreign.insert(Folded(e.out->ID));
            }
        for (OptionEntity& e : options) {
            if (!e.out || !theirsOnly(e) || !foreign.count(Folded(e.out->ID)))
                continue;
            const TAssistScreen& screen = *e.out->Owner;
            const std::string prefix = screen.ID + ".";
            long long highest = 0;
            for (const TAssistOption& other : screen.Options)
                highest = std::max(highest, NumberAfter(other.ID, prefix));
            std::string fresh;
            do
                fresh = prefix + std::to_string(++highest);
            while (taken.count(Folded(fresh)));
            e.out->ID = fresh;
            taken.insert(Folded(fresh));
            report.Notes.push_back(OptionName(*e.v[T]) +
                                   " was added by both sides with different content; theirs is now " +
                                   e.out->ID);
        }
    }

    // ---- Links: each go-to command and the first screen name, by its ID in the result, the screen they
    // named in the version their value came from.
    const auto resolve = [&](std::string& link, int side) {
        const int target = index[static_cast<std::size_t>(side)].Position(link);
        if (target < 0)
            return;
        const ScreenEntity& e = screens[static_cast<std::size_t>(at(screenOf[side], target))];
        // Written anew only when the screen's ID changed: a link in other letter case stays as it is.
        if (e.present && !SameText(link, e.out->ID))
            link = e.out->ID;
    };
    resolve(result.FirstScreen, firstPick.side);
    for (OptionEntity& e : options) {
        if (!e.out || !IsGoto(e.out->Action))
            continue;
        // The command is a link in the version it came from (a version without the option, kept after a
        // removal, had the base's value); or, when that version's action led nowhere, in another version
        // with the same command that is a go-to. A command that was a link in none stays as it is.
        int side = e.command.conflict ? O : e.command.side;
        if (!e.v[side])
            side = B;
        if (!IsGoto(e.v[side]->Action)) {
            const std::string& value = e.v[side]->Command;
            side = -1;
            for (const int other : {int(O), int(T), int(B)})
                if (e.v[other] && IsGoto(e.v[other]->Action) && e.v[other]->Command == value) {
                    side = other;
                    break;
                }
        }
        if (side >= 0)
            resolve(e.out->Command, side);
    }
    return report;
}

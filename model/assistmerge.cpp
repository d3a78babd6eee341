#include "model/assistmerge.h"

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

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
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

// Merges the fields of one item whose versions are `v` (null where a version has no such item) into
// `out`, collecting the conflicts of fields that cannot hold marks as lines for the item's description.
template <typename Item> class FieldMerge {
public:
    FieldMerge(const std::array<const Item*, 3>& v, Item& out, std::string what, TMergeReport& report)
        : m_v(v), m_out(out), m_what(std::move(what)), m_report(report) {}

    // A field compared by `get` and copied from the chosen version by `copy`; on a conflict `mark`
    // stores both versions (nullptr: ours is kept and both values go into the description).
    Pick Field(const char* name, const std::function<std::string(const Item&)>& get,
               const std::function<void(const Item& from, Item& to)>& copy,
               const std::function<void(const Item& ours, const Item& theirs, Item& to)>& mark = nullptr) {
        std::array<std::optional<std::string>, 3> values;
        for (int side = 0; side < 3; ++side)
            if (m_v[side])
                values[side] = get(*m_v[side]);
        Pick pick = PickValue(values);
        const Item& chosen = *m_v[pick.side];
        copy(chosen, m_out);
        if (pick.conflict) {
            const Item& ours = *m_v[O];
            const Item& theirs = *m_v[T];
            if (mark) {
                mark(ours, theirs, m_out);
            } else {
                m_blocks.push_back(std::string(kConflictOurs));
                m_blocks.push_back(std::string(name) + ": " + get(ours));
                m_blocks.push_back(std::string(kConflictSeparator));
                m_blocks.push_back(std::string(name) + ": " + get(theirs));
                m_blocks.push_back(std::string(kConflictTheirs));
            }
            m_report.Conflicts.push_back(m_what + ": " + name + " changed on both sides" +
                                         (mark ? "; both versions are in the " + std::string(name)
                                               : "; ours is kept, both are in the description"));
        }
        return pick;
    }

    Pick Text(const char* name, std::string Item::*member) {
        return Field(
            name, [member](const Item& i) { return i.*member; },
            [member](const Item& from, Item& to) { to.*member = from.*member; },
            [member](const Item& ours, const Item& theirs, Item& to) {
                to.*member = ConflictText(ours.*member, theirs.*member);
            });
    }
    Pick Fixed(const char* name, std::string Item::*member) {
        return Field(
            name, [member](const Item& i) { return i.*member; },
            [member](const Item& from, Item& to) { to.*member = from.*member; });
    }
    Pick Lines(const char* name) {
        return Field(
            name, [](const Item& i) { return Joined(i.Description); },
            [](const Item& from, Item& to) { to.Description = from.Description; },
            [](const Item& ours, const Item& theirs, Item& to) {
                to.Description = ConflictLines(ours.Description, theirs.Description);
            });
    }

    // Appends the conflicts of fields without marks to the description.
    void Finish() { m_out.Description.insert(m_out.Description.end(), m_blocks.begin(), m_blocks.end()); }

private:
    std::array<const Item*, 3> m_v;
    Item& m_out;
    std::string m_what;
    TMergeReport& m_report;
    std::vector<std::string> m_blocks;
};

// The order of the merged list: see the header. `present` tells which entities the result holds.
std::vector<int> MergeOrder(const std::array<std::vector<int>, 3>& seq,
                            const std::function<bool(int)>& present, const std::vector<int>& all) {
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
    return "screen " + s.ID + " \"" + s.Caption + "\"";
}
std::string OptionName(const TAssistOption& o) {
    return "option " + o.ID + " \"" + o.Caption + "\" on screen " + (o.Owner ? o.Owner->ID : std::string());
}

std::string NotesText(const TNotes& notes) {
    std::string text;
    for (const TNote& note : notes)
        text += note.Name + '\x1f' + note.Type + '\x1f' + note.Text + '\x1f' + note.ID + '\n';
    return text;
}

bool SameOptionFields(const TAssistOption& a, const TAssistOption& b) {
    return a.ID == b.ID && a.Caption == b.Caption && a.Description == b.Description && a.Action == b.Action &&
           a.Command == b.Command && a.Script == b.Script && NotesText(a.Notes) == NotesText(b.Notes);
}
bool SameScreenFields(const TAssistScreen& a, const TAssistScreen& b) {
    return a.ID == b.ID && a.Caption == b.Caption && a.Description == b.Description && a.Image == b.Image;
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
void MergeNotes(const std::array<const TAssistOption*, 3>& v, TAssistOption& out, const std::string& what,
                TMergeReport& report) {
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
                report.Notes.push_back(what + ": note \"" + n[B]->Name + "\" removed by " +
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
                note.*member = ConflictText(nv[O]->*member, nv[T]->*member);
            } else {
                blocks.insert(blocks.end(), {std::string(kConflictOurs), name + (": " + nv[O]->*member),
                                             std::string(kConflictSeparator), name + (": " + nv[T]->*member),
                                             std::string(kConflictTheirs)});
            }
            report.Conflicts.push_back(what + ": " + name + " of note \"" + note.Name +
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
    const TAssistMatch bo = MatchAssistants(base, ours);
    const TAssistMatch bt = MatchAssistants(base, theirs);
    const TAssistMatch ot = MatchAssistants(ours, theirs);

    // ---- Entities: one per item of the result-to-be, with its version on each side.
    std::vector<ScreenEntity> screens;
    std::unordered_map<const TAssistScreen*, int> screenOf;
    const auto addScreen = [&](const ScreenEntity& e) {
        const int index = static_cast<int>(screens.size());
        screens.push_back(e);
        for (const TAssistScreen* s : e.v)
            if (s)
                screenOf[s] = index;
        return index;
    };
    for (const TAssistScreen& s : base.Screens)
        addScreen({{&s, bo.ScreenOf(&s), bt.ScreenOf(&s)}, {}, false, nullptr});
    for (const TAssistScreen& s : ours.Screens)
        if (!screenOf.count(&s))
            addScreen({{nullptr, &s, nullptr}, {}, false, nullptr});
    for (const TAssistScreen& s : theirs.Screens) {
        if (screenOf.count(&s))
            continue;
        const TAssistScreen* mine = ot.ScreenBackOf(&s);
        if (mine) {
            ScreenEntity& e = screens[static_cast<std::size_t>(screenOf[mine])];
            if (!e.v[B] && !e.v[T] && SameScreenFields(*mine, s)) {
                e.v[T] = &s;
                screenOf[&s] = screenOf[mine];
                continue;
            }
        }
        addScreen({{nullptr, nullptr, &s}, {}, false, nullptr});
    }

    std::vector<OptionEntity> options;
    std::unordered_map<const TAssistOption*, int> optionOf;
    const auto addOption = [&](OptionEntity e) {
        const int index = static_cast<int>(options.size());
        for (int side = 0; side < 3; ++side)
            if (e.v[side]) {
                optionOf[e.v[side]] = index;
                e.parent[side] = screenOf[e.v[side]->Owner];
            }
        options.push_back(e);
    };
    for (const TAssistScreen& s : base.Screens)
        for (const TAssistOption& o : s.Options) {
            OptionEntity e;
            e.v = {&o, bo.OptionOf(&o), bt.OptionOf(&o)};
            addOption(e);
        }
    for (const TAssistScreen& s : ours.Screens)
        for (const TAssistOption& o : s.Options)
            if (!optionOf.count(&o)) {
                OptionEntity e;
                e.v[O] = &o;
                addOption(e);
            }
    for (const TAssistScreen& s : theirs.Screens)
        for (const TAssistOption& o : s.Options) {
            if (optionOf.count(&o))
                continue;
            const TAssistOption* mine = ot.OptionBackOf(&o);
            if (mine) {
                OptionEntity& e = options[static_cast<std::size_t>(optionOf[mine])];
                if (!e.v[B] && !e.v[T] && SameOptionFields(*mine, o) && e.parent[O] == screenOf[o.Owner]) {
                    e.v[T] = &o;
                    e.parent[T] = e.parent[O];
                    optionOf[&o] = optionOf[mine];
                    continue;
                }
            }
            OptionEntity e;
            e.v[T] = &o;
            addOption(e);
        }

    // ---- What each side changed.
    for (OptionEntity& e : options)
        for (const int side : {int(O), int(T)}) {
            if (!e.v[B])
                e.changed[side] = e.v[side] != nullptr;
            else if (!e.v[side])
                e.changed[side] = true;
            else
                e.changed[side] = !SameOptionFields(*e.v[B], *e.v[side]) || e.parent[B] != e.parent[side];
            if (e.changed[side]) {
                for (const int p : {e.parent[B], e.parent[side]})
                    if (p >= 0)
                        screens[static_cast<std::size_t>(p)].touched[side] = true;
            }
        }
    const auto optionOrder = [&](const TAssistScreen* s) {
        std::vector<int> order;
        if (s)
            for (const TAssistOption& o : s->Options)
                order.push_back(optionOf[&o]);
        return order;
    };
    for (ScreenEntity& e : screens)
        for (const int side : {int(O), int(T)})
            if (e.v[B] && e.v[side] &&
                (!SameScreenFields(*e.v[B], *e.v[side]) || optionOrder(e.v[B]) != optionOrder(e.v[side])))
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
        std::array<std::optional<std::string>, 3> parents;
        for (int side = 0; side < 3; ++side)
            if (e.v[side])
                parents[side] = std::to_string(e.parent[side]);
        const Pick pick = PickValue(parents);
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

    // ---- The assistant's own fields.
    const TAssistRoot::LoadingScope loading(result);
    FieldMerge<TAssistRoot> root({&base, &ours, &theirs}, result, "assistant", report);
    root.Fixed("ID", &TAssistRoot::ID);
    root.Text("caption", &TAssistRoot::Caption);
    root.Lines("explanation");
    const Pick firstPick = root.Fixed("first screen", &TAssistRoot::FirstScreen);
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
        for (const TAssistScreen& s : roots[side]->Screens)
            screenSeq[side].push_back(screenOf[&s]);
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
        FieldMerge<TAssistScreen> merge(v, *e.out, ScreenName(any), report);
        merge.Fixed("ID", &TAssistBase::ID);
        merge.Text("caption", &TAssistBase::Caption);
        merge.Lines("text");
        merge.Text("image", &TAssistScreen::Image);
        merge.Finish();
    }
    // A screen only theirs added whose ID another screen of the result has gets a fresh one.
    {
        TFoldedIdSet used;
        long long highest = 0;
        for (const int index : screenOrder) {
            const ScreenEntity& e = screens[static_cast<std::size_t>(index)];
            highest = std::max(highest, NumberAfter(e.out->ID, "S"));
            if (e.v[B] || e.v[O])
                used.insert(e.out->ID);
        }
        for (const int index : screenOrder) {
            ScreenEntity& e = screens[static_cast<std::size_t>(index)];
            if (e.v[B] || e.v[O])
                continue;
            if (used.count(e.out->ID)) {
                const std::string old = e.out->ID;
                e.out->ID = "S" + std::to_string(++highest);
                report.Notes.push_back(ScreenName(*e.v[T]) +
                                       " was added by both sides with different content; theirs is now " +
                                       e.out->ID);
            }
            used.insert(e.out->ID);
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
            for (const int o : optionOrder(screen.v[side]))
                seq[side].push_back(o);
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
            const std::string what = OptionName(any);
            FieldMerge<TAssistOption> merge(v, *e.out, what, report);
            merge.Fixed("ID", &TAssistBase::ID);
            merge.Text("caption", &TAssistBase::Caption);
            merge.Lines("description");
            const Pick action = merge.Field(
                "action", [](const TAssistOption& i) { return std::string(ActionKeyword(i.Action)); },
                [](const TAssistOption& from, TAssistOption& to) { to.Action = from.Action; });
            (void)action;
            bool linkCommand = false;
            for (const TAssistOption* side : v)
                linkCommand = linkCommand || (side && IsGoto(side->Action));
            e.command = linkCommand ? merge.Fixed("command", &TAssistOption::Command)
                                    : merge.Text("command", &TAssistOption::Command);
            merge.Text("script", &TAssistOption::Script);
            merge.Finish();
            MergeNotes(v, *e.out, what, report);
        }
    }
    // An option only theirs added whose ID another option has gets a fresh one on its screen.
    {
        TFoldedIdSet used;
        for (const OptionEntity& e : options)
            if (e.out && (e.v[B] || e.v[O]))
                used.insert(e.out->ID);
        for (OptionEntity& e : options) {
            if (!e.out || e.v[B] || e.v[O])
                continue;
            if (used.count(e.out->ID)) {
                const TAssistScreen& screen = *e.out->Owner;
                const std::string prefix = screen.ID + ".";
                long long highest = 0;
                for (const TAssistOption& other : screen.Options)
                    highest = std::max(highest, NumberAfter(other.ID, prefix));
                std::string fresh;
                do
                    fresh = prefix + std::to_string(++highest);
                while (used.count(fresh));
                report.Notes.push_back(OptionName(*e.v[T]) +
                                       " was added by both sides with different content; theirs is now " +
                                       fresh);
                e.out->ID = fresh;
            }
            used.insert(e.out->ID);
        }
    }

    // ---- Links: each go-to command and the first screen name, by its ID in the result, the screen they
    // named in the version their value came from.
    const std::array<TScreenIndex, 3> index{TScreenIndex(base.Screens), TScreenIndex(ours.Screens),
                                            TScreenIndex(theirs.Screens)};
    const auto resolve = [&](std::string& link, int side) {
        const TAssistScreen* target = index[static_cast<std::size_t>(side)].Find(link);
        if (!target)
            return;
        const ScreenEntity& e = screens[static_cast<std::size_t>(screenOf[target])];
        if (e.present)
            link = e.out->ID;
    };
    resolve(result.FirstScreen, firstPick.side);
    for (OptionEntity& e : options) {
        if (!e.out || !IsGoto(e.out->Action))
            continue;
        // A version without the option (kept after a removal) had the base's value.
        const int side = e.command.conflict ? O : e.command.side;
        resolve(e.out->Command, e.v[side] ? side : B);
    }
    return report;
}

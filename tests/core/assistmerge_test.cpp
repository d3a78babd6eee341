// The three-way merge by items and fields: each case edits two copies of one base assistant, merges,
// saves the result and reads it back with the file reader, and checks the assistant it reads.
#include "model/assistmerge.h"

#include "assistantbuilder.h"
#include "cli/difftext.h"
#include "model/assistedits.h"
#include "support/clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

using namespace testbuild;

namespace {

const std::string kBob = "{5D3A9C01-1234-4ABC-9DEF-00000000000B} Bob Ray";
const std::string kCarl = "{5D3A9C01-1234-4ABC-9DEF-00000000000C} Carl Oz";

// The base of every case: a small help desk.
//   S1 "Start"    S1.1 "Printer" -> S2, S1.2 "Network" -> S3
//   S2 "Printer"  S2.1 "Fixed" -> S4, S2.2 "Vendor" (web page)
//   S3 "Network"  S3.1 "Restart" (script)
//   S4 "Done"
std::string BaseText() {
    TAssistRoot root{User};
    root.ID = "Desk";
    root.Caption = "Help desk";
    root.FirstScreen = "S1";
    root.BuildDate = "20260101";
    TAssistScreen& s1 = Screen(root, "S1", "Start");
    s1.Description = {"Welcome.", "What is wrong?"};
    Option(s1, "S1.1", akGoto, "S2", "Printer");
    Option(s1, "S1.2", akGoto, "S3", "Network");
    TAssistScreen& s2 = Screen(root, "S2", "Printer");
    s2.Description = {"Is it switched on?"};
    Option(s2, "S2.1", akGoto, "S4", "Fixed");
    Option(s2, "S2.2", akInternet, "https://example.com", "Vendor");
    TAssistScreen& s3 = Screen(root, "S3", "Network");
    Option(s3, "S3.1", akScript, "", "Restart").Script = "stop\rstart";
    Screen(root, "S4", "Done");
    return root.SaveToText();
}

std::unique_ptr<TAssistRoot> Read(const std::string& text, const std::string& user = User) {
    auto root = std::make_unique<TAssistRoot>(user);
    std::istringstream in(text);
    root->LoadFromStream(in);
    return root;
}

TAssistScreen& ScreenOf(TAssistRoot& root, const std::string& id) {
    TAssistScreen* screen = root.Screens.FindScreen(id);
    if (!screen)
        throw std::runtime_error("no screen " + id);
    return *screen;
}

// The IDs of the screens, or of the options of one screen, in order, separated by blanks.
std::string ScreenIDs(const TAssistRoot& root) {
    std::string ids;
    for (const TAssistScreen& s : root.Screens)
        ids += (ids.empty() ? "" : " ") + s.ID;
    return ids;
}
std::string OptionIDs(const TAssistScreen& screen) {
    std::string ids;
    for (const TAssistOption& o : screen.Options)
        ids += (ids.empty() ? "" : " ") + o.ID;
    return ids;
}
std::string OptionCaptions(const TAssistScreen& screen) {
    std::string captions;
    for (const TAssistOption& o : screen.Options)
        captions += (captions.empty() ? "" : "|") + o.Caption;
    return captions;
}

TAssistOption& OptionOf(TAssistRoot& root, const std::string& screen, int index) {
    return *ScreenOf(root, screen).Options.Item(index);
}

// Whether any text of the assistant holds a conflict line.
bool AnyConflictMarks(const TAssistRoot& root) {
    const auto lines = [](const std::vector<std::string>& description) {
        std::string text;
        for (const std::string& line : description)
            text += line + "\r";
        return text;
    };
    bool found = HasConflictMarks(root.Caption) || HasConflictMarks(lines(root.Description));
    for (const TAssistScreen& s : root.Screens) {
        found = found || HasConflictMarks(s.Caption) || HasConflictMarks(lines(s.Description));
        for (const TAssistOption& o : s.Options) {
            found = found || HasConflictMarks(o.Caption) || HasConflictMarks(lines(o.Description)) ||
                    HasConflictMarks(o.Script) || HasConflictMarks(o.Command);
            for (const TNote& n : o.Notes)
                found = found || HasConflictMarks(n.Text);
        }
    }
    return found;
}

// Merges with Carl as the merging user and reads the saved result back.
struct Merged {
    TMergeReport Report;
    std::unique_ptr<TAssistRoot> Root;
    std::string Text;
};
Merged MergeEdits(const std::function<void(TAssistRoot&)>& editOurs,
                  const std::function<void(TAssistRoot&)>& editTheirs) {
    const std::string base = BaseText();
    auto b = Read(base), o = Read(base), t = Read(base);
    editOurs(*o);
    editTheirs(*t);
    o->BuildDate = "20260301";
    t->BuildDate = "20260215";
    TAssistRoot result{kCarl};
    Merged merged;
    merged.Report = MergeAssistants(*b, *o, *t, result);
    merged.Text = result.SaveToText();
    merged.Root = Read(merged.Text, kCarl);
    return merged;
}

const auto kNothing = [](TAssistRoot&) {};

struct MergeCase {
    const char* Name;
    std::function<void(TAssistRoot&)> Ours, Theirs;
    std::size_t Conflicts;
    std::function<void(TAssistRoot&)> Check;
};

TEST(AssistMerge, TableOfCasesReadBackAsAssistants) {
    const std::vector<MergeCase> cases = {
        {"disjoint screens", [](TAssistRoot& r) { ScreenOf(r, "S2").Caption = "Printing"; },
         [](TAssistRoot& r) { ScreenOf(r, "S3").Description = {"Check the cable."}; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenOf(r, "S2").Caption, "Printing");
             EXPECT_EQ(ScreenOf(r, "S3").Description, std::vector<std::string>{"Check the cable."});
             EXPECT_EQ(ScreenIDs(r), "S1 S2 S3 S4");
         }},
        {"same screen, different fields", [](TAssistRoot& r) { ScreenOf(r, "S2").Caption = "Printing"; },
         [](TAssistRoot& r) {
             ScreenOf(r, "S2").Image = "printer.png";
             ScreenOf(r, "S2").Description = {"Is it plugged in?"};
         },
         0,
         [](TAssistRoot& r) {
             const TAssistScreen& s = ScreenOf(r, "S2");
             EXPECT_EQ(s.Caption, "Printing");
             EXPECT_EQ(s.Image, "printer.png");
             EXPECT_EQ(s.Description, std::vector<std::string>{"Is it plugged in?"});
         }},
        {"same option, different fields", [](TAssistRoot& r) { OptionOf(r, "S2", 1).Caption = "Maker"; },
         [](TAssistRoot& r) { OptionOf(r, "S2", 1).Command = "https://example.org"; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(OptionOf(r, "S2", 1).Caption, "Maker");
             EXPECT_EQ(OptionOf(r, "S2", 1).Command, "https://example.org");
         }},
        {"both add options to the same screen (the editor gives both the same ID)",
         [](TAssistRoot& r) { TAssistOption::Create(ScreenOf(r, "S1"))->Caption = "E-mail"; },
         [](TAssistRoot& r) { TAssistOption::Create(ScreenOf(r, "S1"))->Caption = "Phone"; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(OptionCaptions(ScreenOf(r, "S1")), "Printer|Network|E-mail|Phone");
             EXPECT_EQ(OptionIDs(ScreenOf(r, "S1")), "S1.1 S1.2 S1.3 S1.4");
         }},
        {"both add the same option",
         [](TAssistRoot& r) { Option(ScreenOf(r, "S4"), "S4.1", akGoto, "S1", "Again"); },
         [](TAssistRoot& r) { Option(ScreenOf(r, "S4"), "S4.1", akGoto, "S1", "Again"); }, 0,
         [](TAssistRoot& r) { EXPECT_EQ(OptionIDs(ScreenOf(r, "S4")), "S4.1"); }},
        {"both add screens with the same ID",
         [](TAssistRoot& r) { TAssistScreen::Create(r)->Caption = "Scanner"; },
         [](TAssistRoot& r) {
             TAssistScreen& s = *TAssistScreen::Create(r);
             s.Caption = "Mouse";
             Option(ScreenOf(r, "S1"), "S1.3", akGoto, "S5", "Mouse");
         },
         0,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenIDs(r), "S1 S2 S3 S4 S5 S6");
             EXPECT_EQ(ScreenOf(r, "S5").Caption, "Scanner");
             EXPECT_EQ(ScreenOf(r, "S6").Caption, "Mouse");
             // Theirs' link to their S5 follows it to its new ID.
             EXPECT_EQ(OptionOf(r, "S1", 2).Command, "S6");
         }},
        {"delete vs edit keeps the edited screen", [](TAssistRoot& r) { r.DeleteScreen(&ScreenOf(r, "S4")); },
         [](TAssistRoot& r) { ScreenOf(r, "S4").Caption = "All done"; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenIDs(r), "S1 S2 S3 S4");
             EXPECT_EQ(ScreenOf(r, "S4").Caption, "All done");
         }},
        {"delete vs edit of an option keeps the option; a screen deleted unchanged goes",
         [](TAssistRoot& r) {
             ScreenOf(r, "S2").DeleteOption(&OptionOf(r, "S2", 1));
             r.DeleteScreen(&ScreenOf(r, "S4"));
         },
         [](TAssistRoot& r) { OptionOf(r, "S2", 1).Caption = "Maker's site"; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenIDs(r), "S1 S2 S3");
             EXPECT_EQ(OptionCaptions(ScreenOf(r, "S2")), "Fixed|Maker's site");
         }},
        {"a screen deleted on one side, one of its options edited on the other: whole screen kept",
         [](TAssistRoot& r) { r.DeleteScreen(&ScreenOf(r, "S2")); },
         [](TAssistRoot& r) { OptionOf(r, "S2", 0).Caption = "Works now"; }, 0,
         [](TAssistRoot& r) { EXPECT_EQ(OptionCaptions(ScreenOf(r, "S2")), "Works now|Vendor"); }},
        {"reorder vs edit", [](TAssistRoot& r) { r.Screens.Move(2, 1); },
         [](TAssistRoot& r) { ScreenOf(r, "S3").Caption = "Wi-Fi"; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenIDs(r), "S1 S3 S2 S4");
             EXPECT_EQ(ScreenOf(r, "S3").Caption, "Wi-Fi");
         }},
        {"options reordered vs option added", [](TAssistRoot& r) { ScreenOf(r, "S1").Options.Move(1, 0); },
         [](TAssistRoot& r) { Option(ScreenOf(r, "S1"), "S1.3", akGoto, "S4", "Nothing"); }, 0,
         [](TAssistRoot& r) { EXPECT_EQ(OptionIDs(ScreenOf(r, "S1")), "S1.2 S1.1 S1.3"); }},
        {"option moved to another screen vs edited",
         [](TAssistRoot& r) {
             auto option = ScreenOf(r, "S2").Options.Detach(1);
             ScreenOf(r, "S4").Options.Insert(0, std::move(option));
         },
         [](TAssistRoot& r) { OptionOf(r, "S2", 1).Caption = "Maker"; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(OptionIDs(ScreenOf(r, "S2")), "S2.1");
             EXPECT_EQ(OptionCaptions(ScreenOf(r, "S4")), "Maker");
         }},
        {"conflicting text keeps both versions marked",
         [](TAssistRoot& r) { ScreenOf(r, "S2").Description = {"Is the light on?"}; },
         [](TAssistRoot& r) { ScreenOf(r, "S2").Description = {"Is there paper?"}; }, 1,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenOf(r, "S2").Description,
                       (std::vector<std::string>{"<<<<<<< ours", "Is the light on?",
                                                 "=======", "Is there paper?", ">>>>>>> theirs"}));
         }},
        {"different lines of one text merge cleanly",
         [](TAssistRoot& r) {
             ScreenOf(r, "S1").Description = {"Hello.", "What is wrong?"};
         },
         [](TAssistRoot& r) {
             ScreenOf(r, "S1").Description = {"Welcome.", "What is wrong?", "Pick one."};
         },
         0,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenOf(r, "S1").Description,
                       (std::vector<std::string>{"Hello.", "What is wrong?", "Pick one."}));
         }},
        {"lines added at one place of a script: only those lines are marked",
         [](TAssistRoot& r) { OptionOf(r, "S3", 0).Script = "stop\rstart\rlog"; },
         [](TAssistRoot& r) { OptionOf(r, "S3", 0).Script = "stop\rstart\rmail"; }, 1,
         [](TAssistRoot& r) {
             EXPECT_EQ(OptionOf(r, "S3", 0).Script,
                       "stop\rstart\r<<<<<<< ours\rlog\r=======\rmail\r>>>>>>> theirs");
         }},
        {"conflicting caption and script keep both versions in the field",
         [](TAssistRoot& r) {
             ScreenOf(r, "S3").Caption = "LAN";
             OptionOf(r, "S3", 0).Script = "restart";
         },
         [](TAssistRoot& r) {
             ScreenOf(r, "S3").Caption = "Wi-Fi";
             OptionOf(r, "S3", 0).Script = "reboot\rwait";
         },
         2,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenOf(r, "S3").Caption, "<<<<<<< ours\rLAN\r=======\rWi-Fi\r>>>>>>> theirs");
             EXPECT_TRUE(HasConflictMarks(OptionOf(r, "S3", 0).Script));
             EXPECT_NE(OptionOf(r, "S3", 0).Script.find("reboot\rwait"), std::string::npos);
         }},
        {"conflicting action keeps ours and marks both in the description",
         [](TAssistRoot& r) { OptionOf(r, "S2", 1).Action = akBrowse; },
         [](TAssistRoot& r) { OptionOf(r, "S2", 1).Action = akExec; }, 1,
         [](TAssistRoot& r) {
             EXPECT_EQ(OptionOf(r, "S2", 1).Action, akBrowse);
             EXPECT_EQ(OptionOf(r, "S2", 1).Description,
                       (std::vector<std::string>{"<<<<<<< ours", "action: BROWSE", "=======", "action: EXEC",
                                                 ">>>>>>> theirs"}));
         }},
        {"first screen changed on both sides differently", [](TAssistRoot& r) { r.FirstScreen = "S2"; },
         [](TAssistRoot& r) { r.FirstScreen = "S3"; }, 1,
         [](TAssistRoot& r) {
             EXPECT_EQ(r.FirstScreen, "S2");
             EXPECT_EQ(r.Description, (std::vector<std::string>{"<<<<<<< ours", "first screen: S2", "=======",
                                                                "first screen: S3", ">>>>>>> theirs"}));
         }},
        {"first screen changed on both sides alike, and its caption on one",
         [](TAssistRoot& r) { r.FirstScreen = "S2"; },
         [](TAssistRoot& r) {
             r.FirstScreen = "S2";
             ScreenOf(r, "S2").Caption = "Printer first";
         },
         0,
         [](TAssistRoot& r) {
             EXPECT_EQ(r.FirstScreen, "S2");
             EXPECT_EQ(ScreenOf(r, "S2").Caption, "Printer first");
             EXPECT_TRUE(r.Description.empty());
         }},
        {"screen renamed on one side with its links, linked to by new options on the other",
         [](TAssistRoot& r) {
             TAssistScreen& s3 = ScreenOf(r, "S3");
             ApplyScreenRename(r, PlanScreenRename(r, s3, "Network"), false);
         },
         [](TAssistRoot& r) {
             ScreenOf(r, "S3").Caption = "Network trouble";
             Option(ScreenOf(r, "S4"), "S4.1", akGoto, "s3", "Back to the network");
         },
         0,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenIDs(r), "S1 S2 Network S4");
             EXPECT_EQ(ScreenOf(r, "Network").Caption, "Network trouble");
             EXPECT_EQ(OptionOf(r, "S1", 1).Command, "Network");
             EXPECT_EQ(OptionOf(r, "S4", 0).Command, "Network");
         }},
        {"the same screen renamed differently on both sides: one conflict, links follow ours",
         [](TAssistRoot& r) { ApplyScreenRename(r, PlanScreenRename(r, ScreenOf(r, "S3"), "LAN"), false); },
         [](TAssistRoot& r) { ApplyScreenRename(r, PlanScreenRename(r, ScreenOf(r, "S3"), "WiFi"), false); },
         1,
         [](TAssistRoot& r) {
             EXPECT_EQ(ScreenIDs(r), "S1 S2 LAN S4");
             EXPECT_EQ(OptionOf(r, "S1", 1).Command, "LAN");
             EXPECT_EQ(ScreenOf(r, "LAN").Description,
                       (std::vector<std::string>{"<<<<<<< ours", "ID: LAN", "=======", "ID: WiFi",
                                                 ">>>>>>> theirs"}));
         }},
        {"a link retargeted on one side, its old target renamed on the other",
         [](TAssistRoot& r) { ApplyScreenRename(r, PlanScreenRename(r, ScreenOf(r, "S3"), "Net"), false); },
         [](TAssistRoot& r) { OptionOf(r, "S1", 1).Command = "S4"; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(OptionOf(r, "S1", 1).Command, "S4");
             EXPECT_EQ(ScreenIDs(r), "S1 S2 Net S4");
         }},
        {"first screen renamed on one side, first screen's text edited on the other",
         [](TAssistRoot& r) {
             ApplyScreenRename(r, PlanScreenRename(r, ScreenOf(r, "S1"), "Welcome"), false);
         },
         [](TAssistRoot& r) { ScreenOf(r, "S1").Description = {"Hello."}; }, 0,
         [](TAssistRoot& r) {
             EXPECT_EQ(r.FirstScreen, "Welcome");
             EXPECT_EQ(ScreenOf(r, "Welcome").Description, std::vector<std::string>{"Hello."});
             EXPECT_EQ(ScreenIDs(r), "Welcome S2 S3 S4");
         }},
        {"notes merged by ID",
         [](TAssistRoot& r) {
             TNote& n = *OptionOf(r, "S3", 0).Notes.Add();
             n.ID = "N1";
             n.Name = "Ours";
             n.Text = "from ours";
         },
         [](TAssistRoot& r) {
             TNote& n = *OptionOf(r, "S3", 0).Notes.Add();
             n.ID = "N2";
             n.Name = "Theirs";
             n.Text = "from theirs";
         },
         0,
         [](TAssistRoot& r) {
             const TNotes& notes = OptionOf(r, "S3", 0).Notes;
             ASSERT_EQ(notes.Count(), 2);
             EXPECT_EQ(notes.Item(0)->Text, "from ours");
             EXPECT_EQ(notes.Item(1)->Text, "from theirs");
         }},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Merged merged = MergeEdits(c.Ours, c.Theirs);
        std::string conflicts;
        for (const std::string& line : merged.Report.Conflicts)
            conflicts += line + "\n";
        EXPECT_EQ(merged.Report.Conflicts.size(), c.Conflicts) << conflicts;
        // Signed as Carl's save; the build date the later of the two sides.
        EXPECT_EQ(merged.Root->ModifierID, kCarl);
        EXPECT_FALSE(merged.Root->ModifierSignatureChanged());
        EXPECT_EQ(merged.Root->BuildDate, "20260301");
        EXPECT_EQ(AnyConflictMarks(*merged.Root), c.Conflicts > 0);
        c.Check(*merged.Root);
    }
}

TEST(AssistMerge, NothingChangedGivesTheBaseBack) {
    const Merged merged = MergeEdits(kNothing, kNothing);
    EXPECT_TRUE(merged.Report.Clean());
    EXPECT_TRUE(merged.Report.Notes.empty());
    auto base = Read(BaseText());
    EXPECT_EQ(ScreenIDs(*merged.Root), ScreenIDs(*base));
    for (const TAssistScreen& s : base->Screens) {
        const TAssistScreen& m = ScreenOf(*merged.Root, s.ID);
        EXPECT_EQ(m.Caption, s.Caption);
        EXPECT_EQ(m.Description, s.Description);
        EXPECT_EQ(OptionIDs(m), OptionIDs(s));
    }
    EXPECT_EQ(merged.Root->FirstScreen, "S1");
    EXPECT_EQ(merged.Root->Caption, "Help desk");
}

TEST(AssistMerge, DeleteVersusEditIsReported) {
    const Merged merged = MergeEdits([](TAssistRoot& r) { r.DeleteScreen(&ScreenOf(r, "S4")); },
                                     [](TAssistRoot& r) { ScreenOf(r, "S4").Caption = "All done"; });
    ASSERT_EQ(merged.Report.Notes.size(), 1u);
    EXPECT_NE(merged.Report.Notes[0].find("screen S4"), std::string::npos) << merged.Report.Notes[0];
    EXPECT_NE(merged.Report.Notes[0].find("removed by ours but changed by theirs"), std::string::npos);
}

TEST(AssistMerge, MergeLinesTakesChangesToDifferentLines) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* Name;
        Lines Base, Ours, Theirs, Expected;
        bool Conflict;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {"a", "b"}, {"a", "b"}, {"a", "b"}, {"a", "b"}, false},
        {"one side", {"a", "b"}, {"a", "x"}, {"a", "b"}, {"a", "x"}, false},
        {"different lines", {"a", "b", "c"}, {"x", "b", "c"}, {"a", "b", "y"}, {"x", "b", "y"}, false},
        {"the same change on both", {"a", "b"}, {"a", "x"}, {"a", "x"}, {"a", "x"}, false},
        {"one adds, the other removes elsewhere",
         {"a", "b", "c"},
         {"a", "n", "b", "c"},
         {"a", "b"},
         {"a", "n", "b"},
         false},
        {"from nothing", {}, {"a"}, {}, {"a"}, false},
        {"the same line changed differently",
         {"a", "b", "c"},
         {"a", "x", "c"},
         {"a", "y", "c"},
         {"a", "<<<<<<< ours", "x", "=======", "y", ">>>>>>> theirs", "c"},
         true},
        {"removed on one side, changed on the other",
         {"a", "b"},
         {"a"},
         {"a", "y"},
         {"a", "<<<<<<< ours", "=======", "y", ">>>>>>> theirs"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bool conflict = !c.Conflict;
        EXPECT_EQ(MergeLines(c.Base, c.Ours, c.Theirs, conflict), c.Expected);
        EXPECT_EQ(conflict, c.Conflict);
    }
}

// Random small assistants whose IDs collide often (also in letter case, duplicates and empty IDs):
// when only one side changed anything, however much, the merge gives that side exactly, cleanly; so does
// the same change on both sides.
TEST(AssistMerge, OneSidedChangesOfRandomAssistantsGiveThatSide) {
    const auto random = [](std::uint32_t seed) {
        TAssistRoot root{User};
        Dice dice(seed);
        FillRandomAssistant(root, dice);
        return Read(root.SaveToText()); // as a file holds it
    };
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto base = random(seed), changed = random(seed + 1000);
        struct Way {
            const char* Name;
            const TAssistRoot &Ours, &Theirs;
        };
        for (const Way& way : {Way{"ours changed", *changed, *base}, Way{"theirs changed", *base, *changed},
                               Way{"both alike", *changed, *changed}}) {
            SCOPED_TRACE(way.Name);
            TAssistRoot result{kCarl};
            const TMergeReport report = MergeAssistants(*base, way.Ours, way.Theirs, result);
            EXPECT_TRUE(report.Clean()) << report.Conflicts.front();
            EXPECT_EQ(AssistantText(result, false), AssistantText(*changed, false));
        }
    }
}

// Three unrelated random assistants: whatever the merge decides, the result saves and reads back as the
// same assistant, conflicts leave marks in it, and every screen ours added or renamed is still there
// under its ID (ours never gives way: theirs gets the new IDs).
TEST(AssistMerge, MergesOfUnrelatedRandomAssistantsSaveAndReadBack) {
    const auto random = [](std::uint32_t seed) {
        TAssistRoot root{User};
        Dice dice(seed);
        FillRandomAssistant(root, dice);
        return Read(root.SaveToText());
    };
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto base = random(seed), ours = random(seed + 1000), theirs = random(seed + 2000);
        TAssistRoot result{kCarl};
        const TMergeReport report = MergeAssistants(*base, *ours, *theirs, result);
        const auto back = Read(result.SaveToText(), kCarl);
        EXPECT_EQ(AssistantText(*back, false), AssistantText(result, false));
        if (!report.Clean()) {
            EXPECT_TRUE(AnyConflictMarks(*back)) << report.Conflicts.front();
        }
        // A screen ours added (or renamed, a change that a removal on theirs does not undo) stays.
        for (const TAssistScreen& s : ours->Screens) {
            if (!base->Screens.FindScreen(s.ID)) {
                EXPECT_NE(back->Screens.FindScreen(s.ID), nullptr) << s.ID;
            }
        }
    }
}

TEST(AssistMerge, ConflictMarksAreFoundOnlyAsWholeLines) {
    EXPECT_TRUE(HasConflictMarks(ConflictText("a", "b")));
    EXPECT_TRUE(HasConflictMarks("x\n=======\ny"));
    EXPECT_FALSE(HasConflictMarks("a <<<<<<< ours b"));
    EXPECT_FALSE(HasConflictMarks("========"));
    EXPECT_FALSE(HasConflictMarks(""));
}

} // namespace

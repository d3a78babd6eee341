// The semantic diff: each kind of change between two versions of an assistant, the pairing of renamed
// screens, and the line diff of long texts.
#include "model/assistdiff.h"

#include "assistantbuilder.h"
#include "cli/difftext.h"
#include "model/assistedits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

using namespace testbuild;

namespace {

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
    Option(s2, "S2.1", akGoto, "S3", "Fixed");
    Screen(root, "S3", "Network");
    return root.SaveToText();
}

std::unique_ptr<TAssistRoot> Read(const std::string& text) {
    auto root = std::make_unique<TAssistRoot>(User);
    std::istringstream in(text);
    root->LoadFromStream(in);
    return root;
}

// One line per changed item: kind, ID, what happened and the names of the changed fields.
std::string Summary(const TAssistDiff& diff) {
    std::string text;
    for (const TItemChange& item : diff.Items) {
        text += item.Kind == TDiffItemKind::Assistant ? "assistant"
                : item.Kind == TDiffItemKind::Screen  ? "screen"
                                                      : "option";
        text += " " + item.ID;
        if (item.Kind == TDiffItemKind::Option)
            text += " on " + item.ScreenID;
        if (item.Added)
            text += " added@" + std::to_string(item.NewPosition);
        if (item.Removed)
            text += " removed@" + std::to_string(item.OldPosition);
        if (item.Moved)
            text += item.OldScreenID.empty() ? " moved " + std::to_string(item.OldPosition) + ">" +
                                                   std::to_string(item.NewPosition)
                                             : " moved from " + item.OldScreenID;
        for (const TFieldDiff& field : item.Fields)
            text += " [" + field.Field + ": " + field.Old + " > " + field.New + "]";
        text += "\n";
    }
    return text;
}

TAssistScreen& ScreenOf(TAssistRoot& root, const std::string& id) {
    return *root.Screens.FindScreen(id);
}

TEST(AssistDiff, EachKindOfChange) {
    struct Case {
        const char* Name;
        std::function<void(TAssistRoot&)> Edit;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](TAssistRoot&) {}, ""},
        {"screen added", [](TAssistRoot& r) { Screen(r, "S4", "Scanner"); }, "screen S4 added@3\n"},
        {"screen removed with its options", [](TAssistRoot& r) { r.Screens.Delete(1); },
         "screen S2 removed@1\noption S2.1 on S2 removed@0\n"},
        {"screen moved", [](TAssistRoot& r) { r.Screens.Move(2, 0); }, "screen S3 moved 2>0\n"},
        {"screen caption and text changed",
         [](TAssistRoot& r) {
             ScreenOf(r, "S3").Caption = "Wi-Fi";
             ScreenOf(r, "S3").Description = {"Check the cable."};
         },
         "screen S3 [caption: Network > Wi-Fi] [text:  > Check the cable.]\n"},
        {"option added", [](TAssistRoot& r) { Option(ScreenOf(r, "S3"), "S3.1", akGoto, "S1", "Again"); },
         "option S3.1 on S3 added@0\n"},
        {"option removed", [](TAssistRoot& r) { ScreenOf(r, "S1").Options.Delete(0); },
         "option S1.1 on S1 removed@0\n"},
        {"option moved on its screen", [](TAssistRoot& r) { ScreenOf(r, "S1").Options.Move(1, 0); },
         "option S1.2 on S1 moved 1>0\n"},
        {"option moved to another screen",
         [](TAssistRoot& r) { ScreenOf(r, "S3").Options.Insert(0, ScreenOf(r, "S2").Options.Detach(0)); },
         "option S2.1 on S3 moved from S2\n"},
        {"option fields",
         [](TAssistRoot& r) {
             TAssistOption& o = *ScreenOf(r, "S2").Options.Item(0);
             o.Action = akInternet;
             o.Command = "https://example.com";
             o.Script = "x";
         },
         "option S2.1 on S2 [action: GOTO > INTERNET] [command: S3 > https://example.com] [script:  > x]\n"},
        {"assistant fields",
         [](TAssistRoot& r) {
             r.Caption = "Desk";
             r.FirstScreen = "S2";
             r.Version = "2";
         },
         "assistant Desk [caption: Help desk > Desk] [first screen: S1 > S2] [version:  > 2]\n"},
        {"screen renamed with its links updated is one screen",
         [](TAssistRoot& r) { ApplyScreenRename(r, PlanScreenRename(r, ScreenOf(r, "S3"), "Net"), false); },
         "option S1.2 on S1 [command: S3 > Net]\noption S2.1 on S2 [command: S3 > Net]\nscreen Net [ID: S3 > "
         "Net]\n"},
        {"signature, modifier and build date are left out",
         [](TAssistRoot& r) {
             r.BuildDate = "20261212";
             r.ModifierID = "{5D3A9C01-1234-4ABC-9DEF-00000000000B} Bob Ray";
             r.ModifierCode = 7;
         },
         ""},
    };
    const std::string base = BaseText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto oldRoot = Read(base), newRoot = Read(base);
        c.Edit(*newRoot);
        const TAssistDiff diff = DiffAssistants(*oldRoot, *newRoot);
        EXPECT_EQ(Summary(diff), c.Expected);
        EXPECT_EQ(diff.Empty(), c.Expected.empty());
    }
}

TEST(AssistDiff, AllComparesSignatureModifierAndBuildDate) {
    auto oldRoot = Read(BaseText()), newRoot = Read(BaseText());
    newRoot->BuildDate = "20261212";
    newRoot->ModifierID = "Bob";
    EXPECT_TRUE(DiffAssistants(*oldRoot, *newRoot).Empty());
    EXPECT_EQ(Summary(DiffAssistants(*oldRoot, *newRoot, true)),
              "assistant Desk [build date: 20260101 > 20261212] [modifier: " + User + " > Bob]\n");
}

TEST(AssistDiff, LongTextsGetALineDiff) {
    auto oldRoot = Read(BaseText()), newRoot = Read(BaseText());
    ScreenOf(*newRoot, "S1").Description = {"Welcome.", "What went wrong?", "Pick one."};
    const TAssistDiff diff = DiffAssistants(*oldRoot, *newRoot);
    ASSERT_EQ(diff.Items.size(), 1u);
    ASSERT_EQ(diff.Items[0].Fields.size(), 1u);
    std::string lines;
    for (const TDiffLine& line : diff.Items[0].Fields[0].Lines)
        lines += std::string(1, line.Mark) + line.Text + "\n";
    EXPECT_EQ(lines, " Welcome.\n-What is wrong?\n+What went wrong?\n+Pick one.\n");
    // A short one-line text has none.
    ScreenOf(*newRoot, "S1").Description = oldRoot->Screens.Item(0)->Description;
    ScreenOf(*newRoot, "S1").Caption = "Begin";
    EXPECT_TRUE(DiffAssistants(*oldRoot, *newRoot).Items[0].Fields[0].Lines.empty());
}

// Random small assistants with colliding IDs: a version against itself has no changes, and two versions
// have changes exactly when some field, item or order differs (their text forms differ).
TEST(AssistDiff, FindsAChangeExactlyWhenTheVersionsDiffer) {
    const auto random = [](std::uint32_t seed) {
        TAssistRoot root{User};
        Dice dice(seed);
        FillRandomAssistant(root, dice);
        return Read(root.SaveToText());
    };
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto a = random(seed), b = random(seed + 1000), again = random(seed);
        EXPECT_TRUE(DiffAssistants(*a, *again).Empty());
        EXPECT_EQ(DiffAssistants(*a, *b).Empty(), AssistantText(*a, false) == AssistantText(*b, false));
    }
    // One field at a time, on a copy of a random assistant with at least two screens.
    std::uint32_t seed = 1;
    while (random(seed)->Screens.Count() < 2)
        ++seed;
    const auto base = random(seed);
    const std::vector<std::function<void(TAssistRoot&)>> edits = {
        [](TAssistRoot& r) { r.Version = "2"; },
        [](TAssistRoot& r) { r.AuthorName = "Bob"; },
        [](TAssistRoot& r) { r.Screens.Item(0)->Image = "x.png"; },
        [](TAssistRoot& r) { r.Screens.Item(0)->Description.push_back("More"); },
        [](TAssistRoot& r) { r.Screens.Move(0, r.Screens.Count() - 1); },
    };
    ASSERT_GE(base->Screens.Count(), 2);
    for (std::size_t i = 0; i < edits.size(); ++i) {
        auto copy = random(seed);
        edits[i](*copy);
        EXPECT_FALSE(DiffAssistants(*base, *copy).Empty()) << "edit " << i;
    }
}

TEST(AssistDiff, LineDiffIsAShortestEditScript) {
    struct Case {
        std::vector<std::string> Old, New;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {{}, {}, ""},
        {{"a"}, {}, "-a "},
        {{}, {"a"}, "+a "},
        {{"a", "b", "c"}, {"a", "c"}, " a -b  c "},
        {{"a", "b", "c", "d"}, {"b", "x", "d", "e"}, "-a  b -c +x  d +e "},
        {{"same", "same"}, {"same", "same"}, " same  same "},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const TDiffLine& line : DiffLines(c.Old, c.New))
            text += std::string(1, line.Mark) + line.Text + " ";
        EXPECT_EQ(text, c.Expected);
    }
    EXPECT_EQ(TextLines("a\rb\r\nc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(TextLines("").empty());
}

} // namespace

// The printed form of amftool diff for each kind of change, from two versions made in code.
#include "cli/difftext.h"

#include "assistantbuilder.h"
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
    TAssistScreen& s1 = Screen(root, "S1", "Start");
    Option(s1, "S1.1", akGoto, "S2", "Printer");
    Option(s1, "S1.2", akGoto, "S3", "Network");
    Screen(root, "S2", "Printer").Description = {"Is it on?"};
    Screen(root, "S3", "Network");
    return root.SaveToText();
}

std::unique_ptr<TAssistRoot> Read(const std::string& text) {
    auto root = std::make_unique<TAssistRoot>(User);
    std::istringstream in(text);
    root->LoadFromStream(in);
    return root;
}

TEST(DiffText, EachKindOfChangeAsPrinted) {
    struct Case {
        const char* Name;
        std::function<void(TAssistRoot&)> Edit;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"screen added", [](TAssistRoot& r) { Screen(r, "S4", "Scanner"); },
         "Screen S4 \"Scanner\": added at 4\n"},
        {"screen removed", [](TAssistRoot& r) { r.Screens.Delete(2); },
         "Screen S3 \"Network\": removed from 3\n"},
        {"screen moved", [](TAssistRoot& r) { r.Screens.Move(2, 0); },
         "Screen S3 \"Network\": moved from 3 to 1\n"},
        {"option moved to another screen",
         [](TAssistRoot& r) { r.Screens.Item(2)->Options.Insert(0, r.Screens.Item(0)->Options.Detach(1)); },
         "Option S1.2 \"Network\" on screen S3: moved from screen S1\n"},
        {"option removed", [](TAssistRoot& r) { r.Screens.Item(0)->Options.Delete(0); },
         "Option S1.1 \"Printer\" on screen S1: removed from 1\n"},
        {"short fields: old and new value",
         [](TAssistRoot& r) {
             r.Screens.Item(1)->Caption = "Printing";
             r.Screens.Item(1)->Image = "printer.png";
         },
         "Screen S2 \"Printing\": changed\n  caption: \"Printer\" -> \"Printing\"\n  image: \"\" -> "
         "\"printer.png\"\n"},
        {"a long text: its line diff",
         [](TAssistRoot& r) {
             r.Screens.Item(1)->Description = {"Is it on?", "Is there paper?"};
         },
         "Screen S2 \"Printer\": changed\n  text:\n      Is it on?\n    + Is there paper?\n"},
        {"control characters stay on their line",
         [](TAssistRoot& r) { r.Screens.Item(0)->Caption = "Go\tnow"; },
         "Screen S1 \"Go\\tnow\": changed\n  caption: \"Start\" -> \"Go\\tnow\"\n"},
        {"moved and changed",
         [](TAssistRoot& r) {
             r.Screens.Move(2, 0);
             r.Screens.Item(0)->Caption = "LAN";
         },
         "Screen S3 \"LAN\": moved from 3 to 1, changed\n  caption: \"Network\" -> \"LAN\"\n"},
    };
    const std::string base = BaseText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto oldRoot = Read(base), newRoot = Read(base);
        c.Edit(*newRoot);
        EXPECT_EQ(DiffText(DiffAssistants(*oldRoot, *newRoot)), c.Expected);
    }
}

} // namespace

// The document on its own, without a window: it owns the assistant and its history, says whether the
// assistant differs from its file from the history's clean state alone, and announces its changes.
#include "editor/document/assistantcommands.h"
#include "editor/document/assistantdocument.h"
#include "model/assistroot.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* kUser = "{00000000-0000-0000-0000-000000000000} ann";

// An assistant with one screen S1 and its option O1, read as unchanged, built on an old date.
std::unique_ptr<TAssistRoot> SmallAssistant() {
    auto root = std::make_unique<TAssistRoot>(kUser);
    TAssistScreen* screen = TAssistScreen::Create(*root);
    screen->ID = "S1";
    TAssistOption::Create(*screen)->ID = "O1";
    root->BuildDate = "36526";
    root->Changed = false;
    return root;
}

class AssistantDocumentTest : public ::testing::Test {
protected:
    AssistantDocument document{SmallAssistant()};
    TAssistScreen& Screen() { return *document.Root().Screens.Item(0); }
};

} // namespace

TEST_F(AssistantDocumentTest, ModifiedFollowsTheHistoryAndTheAssistantsFlagFollowsIt) {
    QSignalSpy modified(&document, &AssistantDocument::ModifiedChanged);
    EXPECT_FALSE(document.IsModified());

    ASSERT_TRUE(document.Edits().SetField(Screen(), ItemField::Caption, "Welcome"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.Root().Changed);
    EXPECT_NE(document.Root().BuildDate, "36526") << "an edit stamps today's date";
    ASSERT_TRUE(document.Edits().SetField(Screen(), ItemField::ID, "S2"));
    EXPECT_EQ(modified.count(), 1) << "told once, when the assistant first differs from its file";

    document.UndoStack()->undo();
    EXPECT_TRUE(document.IsModified());
    document.UndoStack()->undo();
    EXPECT_FALSE(document.IsModified()) << "back at the file's state";
    EXPECT_FALSE(document.Root().Changed);
    EXPECT_EQ(document.Root().BuildDate, "36526") << "the file's build date comes back";
    ASSERT_EQ(modified.count(), 2);
    EXPECT_FALSE(modified.last().at(0).toBool());

    document.UndoStack()->redo();
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.Root().Changed);
}

TEST_F(AssistantDocumentTest, ASaveMakesThePresentStateTheUnchangedOne) {
    ASSERT_TRUE(document.Edits().SetField(Screen(), ItemField::Caption, "Welcome"));
    const std::string savedDate = document.Root().BuildDate;
    document.MarkSaved();
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.Root().Changed);

    document.UndoStack()->undo();
    EXPECT_TRUE(document.IsModified()) << "taking back a saved change differs from the file";
    document.UndoStack()->redo();
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.Root().BuildDate, savedDate);
}

TEST_F(AssistantDocumentTest, ARecoveredCopyStaysModifiedThroughEveryUndo) {
    ASSERT_TRUE(document.Edits().SetField(Screen(), ItemField::Caption, "Welcome"));
    document.ClearHistory();
    EXPECT_FALSE(document.IsModified()) << "a cleared history counts as the file's state";
    document.MarkModifiedWithoutHistory();
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.Root().Changed);
    ASSERT_TRUE(document.Edits().SetField(Screen(), ItemField::Caption, "Hello"));
    document.UndoStack()->undo();
    EXPECT_TRUE(document.IsModified()) << "no state of the history equals the file";
}

TEST_F(AssistantDocumentTest, ReplacingStartsAFreshHistoryWithNoCurrentItem) {
    TAssistRoot* old = &document.Root();
    document.SetCurrentItem(&Screen());
    ASSERT_TRUE(document.Edits().SetField(Screen(), ItemField::Caption, "Welcome"));
    const std::uint64_t generation = document.Generation();
    bool oldAliveWhenTold = false;
    QObject::connect(&document, &AssistantDocument::AboutToReplace, [&] {
        oldAliveWhenTold = &document.Root() == old && document.Root().Screens.Count() == 1;
    });
    QSignalSpy replaced(&document, &AssistantDocument::Replaced);
    QSignalSpy current(&document, &AssistantDocument::CurrentItemChanged);

    auto next = std::make_unique<TAssistRoot>(kUser);
    TAssistRoot* expected = next.get();
    document.Replace(std::move(next));

    EXPECT_TRUE(oldAliveWhenTold);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(&document.Root(), expected);
    EXPECT_EQ(document.Generation(), generation + 1);
    EXPECT_EQ(document.CurrentItem(), nullptr);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(document.UndoStack()->count(), 0);
    EXPECT_FALSE(document.IsModified());
    // Edits now go to the new assistant.
    TAssistScreen* added = document.Edits().CreateScreen();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Root, expected);
}

TEST_F(AssistantDocumentTest, EveryChangeIsAnnouncedAlsoFromCommandsOverManyPlaces) {
    QSignalSpy changed(&document, &AssistantDocument::Changed);
    ASSERT_TRUE(document.Edits().SetField(Screen(), ItemField::Caption, "Welcome"));
    EXPECT_EQ(changed.count(), 1);
    document.UndoStack()->undo();
    EXPECT_EQ(changed.count(), 2) << "taking a change back is announced too";

    // A command pushed from outside the edit layer reports through the document's command view.
    document.UndoStack()->push(new DuplicateCommand(document.Root(), 0, 0, document.CommandView()));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(Screen().Options.Count(), 2);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(AssistantDocumentTest, TheCurrentItemIsAnnouncedOnlyWhenItChanges) {
    QSignalSpy current(&document, &AssistantDocument::CurrentItemChanged);
    document.SetCurrentItem(&Screen());
    document.SetCurrentItem(&Screen());
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(document.CurrentItem(), &Screen());
    document.SetCurrentItem(nullptr);
    EXPECT_EQ(current.count(), 2);
}

// Storing the value a field already holds is no change: no step, and the assistant does not differ from
// its file (a box left as it was shown would otherwise make an unchanged assistant ask to be saved).
TEST_F(AssistantDocumentTest, StoringTheSameValueAgainChangesNothing) {
    TAssistOption& option = *Screen().Options.Item(0);
    QSignalSpy modified(&document, &AssistantDocument::ModifiedChanged);
    for (const ItemField field : {ItemField::Script, ItemField::Caption, ItemField::ID}) {
        const std::string same = *TextFieldOf(option, field);
        EXPECT_FALSE(document.Edits().SetField(option, field, same));
    }
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.Root().Changed);
    EXPECT_EQ(document.Root().BuildDate, "36526");
    EXPECT_EQ(document.UndoStack()->count(), 0);
    EXPECT_EQ(modified.count(), 0);
}

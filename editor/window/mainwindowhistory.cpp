// The main window's undo and redo: every change of the edit layer is a command on the window's
// QUndoStack; Undo and Redo move through it, and each step announces, as the change itself did, what to
// rebuild and what to select. Typing inside a box keeps the box's own undo while the box has something to
// take back.
#include "editor/document/assistantcommands.h"
#include "editor/document/debouncedsaver.h"
#include "editor/models/itemtreemodel.h"
#include "editor/panels/assistantpage.h"
#include "editor/window/mainwindow.h"
#include "model/assistroot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeView>
#include <QUndoStack>

namespace {

// The line edit or memo that types for a box (an editable drop-down types through its line edit).
QWidget* TypingWidget(QObject* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(box) != nullptr || qobject_cast<QPlainTextEdit*>(box) != nullptr)
        return static_cast<QWidget*>(box);
    return nullptr;
}

// Whether the box has typing of its own to undo (or redo).
bool HasOwnHistory(QWidget* box, bool redo) {
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return !edit->isReadOnly() && (redo ? edit->isRedoAvailable() : edit->isUndoAvailable());
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        return !memo->isReadOnly() &&
               (redo ? memo->document()->isRedoAvailable() : memo->document()->isUndoAvailable());
    return false;
}

// Forgets the box's own typing history, keeping its text, caret and selection.
void ForgetOwnHistory(QWidget* box) {
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        if (!edit->isUndoAvailable() && !edit->isRedoAvailable())
            return;
        const int cursor = edit->cursorPosition();
        const int start = edit->selectionStart();
        const int length = edit->selectedText().size();
        const QSignalBlocker quiet(edit);
        edit->setText(edit->text()); // setting the text is the line edit's one way to clear its history
        if (start >= 0)
            edit->setSelection(start, length);
        edit->setCursorPosition(cursor);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
        memo->document()->clearUndoRedoStacks();
    }
}

} // namespace

void MainWindow::ConnectHistory() {
    // Every move through the history and every save change what Undo and Redo name and the title's
    // unsaved-changes marker; reaching the saved state again leaves nothing to recover.
    connect(UndoStack(), &QUndoStack::indexChanged, this, [this] { UpdateUndoActions(); });
    connect(m_document.get(), &AssistantDocument::ModifiedChanged, this, [this](bool modified) {
        if (!modified)
            RemoveRecovery();
        UpdateUndoActions();
    });
    // A text box swallows the Undo and Redo keys even with nothing to take back; the filter passes them
    // on to the window then.
    for (QLineEdit* box : m_assistantPage->findChildren<QLineEdit*>())
        box->installEventFilter(this);
    for (QPlainTextEdit* box : m_assistantPage->findChildren<QPlainTextEdit*>())
        box->installEventFilter(this);
    for (QComboBox* box : m_assistantPage->findChildren<QComboBox*>())
        if (box->isEditable())
            box->installEventFilter(this);
    // With the focus in a box, Undo first stores the box, which may be a change to take back.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateUndoActions(); });
    ClearHistory();
}

void MainWindow::ClearHistory() {
    m_document->ClearHistory();
    UpdateUndoActions();
}

void MainWindow::MarkSaved() {
    m_document->MarkSaved();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A box's own undo covers the typing since the focus came into it; what was typed before was
    // stored when the focus left.
    if (event->type() == QEvent::FocusIn)
        ForgetOwnHistory(TypingWidget(watched));
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combination = key->keyCombination();
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
                          combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        // Not delivered, so not taken over by the box: the window's action runs.
        if ((undo || redo) && !HasOwnHistory(TypingWidget(watched), redo && !undo))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ForgetBoxHistory() {
    ForgetOwnHistory(FocusedTextBox());
}

bool MainWindow::BoxUndo(bool redo) {
    QWidget* box = FocusedTextBox();
    if (!HasOwnHistory(box, redo))
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        redo ? edit->redo() : edit->undo();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        redo ? memo->redo() : memo->undo();
    return true;
}

void MainWindow::UndoChange() {
    MoveThroughHistory(false);
}

void MainWindow::RedoChange() {
    MoveThroughHistory(true);
}

void MainWindow::MoveThroughHistory(bool redo) {
    if (!(redo ? UndoStack()->canRedo() : UndoStack()->canUndo()))
        return;
    // No box may store into an item the move takes out of the assistant while the views follow it.
    TAssistBase* before = CurrentItem();
    SetCurrentItem(nullptr);
    redo ? UndoStack()->redo() : UndoStack()->undo();
    // A step that names nothing to select (an edit over many places) keeps the item shown before, or
    // the assistant when that item is gone.
    if (CurrentItem() == nullptr)
        SelectItem(before);
    if (CurrentItem() == nullptr)
        SelectItem(&Assistant());
}

#include "editor/document/assistantdocument.h"

#include "editor/document/assistantcommands.h"
#include "model/assistroot.h"

#include <QSignalBlocker>
#include <QUndoStack>

namespace {

// What the commands that change many places at once (editor/document/assistantcommands.h) report,
// turned into the edit layer's announcement, so that they reach the views the same way as every
// other edit.
class AnnouncingView final : public IAssistantView {
public:
    explicit AnnouncingView(TDocumentEdits& edits) : m_edits(edits) {}
    void RebuildTree(TAssistBase* select) override { AnnounceStructural(nullptr, nullptr, select); }
    // One item in, out or moved: the views patch its nodes in place, as for the edit layer's own.
    void ItemAdded(TAssistBase* item) override { AnnounceStructural(&DocumentChange::added, item, item); }
    void ItemRemoved(TAssistBase* item, TAssistBase* select) override {
        AnnounceStructural(&DocumentChange::removed, item, select);
    }
    void ItemMoved(TAssistBase* item) override { AnnounceStructural(&DocumentChange::moved, item, item); }
    void RefreshItem() override {
        // Any field may have changed, IDs too: both views, and the panel shows the model again.
        DocumentChange change;
        change.views = ViewRebuild::Both;
        change.showAgain = true;
        m_edits.Announce(change);
    }

private:
    // A structural change: `item` in the answer's `role` (added, removed or moved), or without a role
    // both views rebuilt; `select` shown afterwards.
    void AnnounceStructural(TAssistBase* DocumentChange::*role, TAssistBase* item, TAssistBase* select) {
        DocumentChange change;
        if (role != nullptr)
            change.*role = item;
        else
            change.views = ViewRebuild::Both;
        change.select = select;
        change.structural = true;
        m_edits.Announce(change);
    }

    TDocumentEdits& m_edits;
};

} // namespace

AssistantDocument::AssistantDocument(std::unique_ptr<TAssistRoot> root, QObject* parent)
    : QObject(parent), m_root(std::move(root)) {
    m_undoStack = new QUndoStack(this);
    m_undoStack->setObjectName(QStringLiteral("UndoStack"));
    m_edits = std::make_unique<TDocumentEdits>(*m_root);
    m_edits->SetUndoStack(m_undoStack);
    m_commandView = std::make_unique<AnnouncingView>(*m_edits);
    connect(m_edits.get(), &TDocumentEdits::DocumentChanged, this, &AssistantDocument::Changed);
    // Every move through the history, and a save that makes the present state the clean one.
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] { FollowCleanState(); });
    connect(m_undoStack, &QUndoStack::cleanChanged, this, [this] { FollowCleanState(); });
    ClearHistory();
}

AssistantDocument::~AssistantDocument() {
    // Clearing the history is no move through it: nobody is told.
    m_undoStack->blockSignals(true);
    m_undoStack->clear();
}

const std::string& AssistantDocument::FileName() const {
    return m_root->FileName;
}

void AssistantDocument::Replace(std::unique_ptr<TAssistRoot> root) {
    Q_EMIT AboutToReplace();
    SetCurrentItem(nullptr);
    // The old assistant's history (and the items it holds) goes before the assistant does.
    {
        const QSignalBlocker quiet(m_undoStack);
        m_undoStack->clear();
    }
    m_edits->SetRoot(*root);
    m_root = std::move(root);
    m_diskStamp = FileStamp();
    ++m_generation;
    ClearHistory();
    Q_EMIT Replaced();
}

bool AssistantDocument::IsModified() const {
    // The history's clean state, as the assistant's flag mirrors it (FollowCleanState). The flag is read
    // rather than the stack: an edit sets it as it applies, while the stack counts a new step only once
    // the step has applied and been announced, so listeners of the announcement see it changed.
    return m_root->Changed;
}

void AssistantDocument::MarkSaved() {
    m_cleanBuildDate = m_root->BuildDate;
    m_undoStack->setClean();
    FollowCleanState();
}

void AssistantDocument::ClearHistory() {
    {
        // Destroys every step and the items they hold; not a move through the history.
        const QSignalBlocker quiet(m_undoStack);
        m_undoStack->clear();
        m_undoStack->setClean();
    }
    m_cleanBuildDate = m_root->BuildDate;
    FollowCleanState();
}

void AssistantDocument::MarkModifiedWithoutHistory() {
    m_undoStack->resetClean();
    FollowCleanState();
}

void AssistantDocument::FollowCleanState() {
    const bool modified = !m_undoStack->isClean();
    if (!modified) {
        // Back at the saved state: the build date is the one the file holds.
        m_root->Changed = false;
        m_root->BuildDate = m_cleanBuildDate;
    } else {
        m_root->Changed = true;
    }
    if (modified != m_lastModified) {
        m_lastModified = modified;
        Q_EMIT ModifiedChanged(modified);
    }
}

void AssistantDocument::SetCurrentItem(TAssistBase* item) {
    if (item == m_currentItem)
        return;
    m_currentItem = item;
    Q_EMIT CurrentItemChanged(item);
}

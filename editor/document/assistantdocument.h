#pragma once
// The assistant being edited and what belongs to it rather than to a window: the assistant itself
// (`TAssistRoot`, with its file name), its history (`QUndoStack`) and that history's clean state, the
// build date the assistant had at the clean state, the item the author works on, and a generation that
// tells copies of one assistant from those of the next. No widgets: a document is tested without a window.
//
// Every change of the assistant goes through Edits() (one undoable command per change) or is a command
// pushed onto UndoStack() that reports through CommandView(); either way the document announces it with
// Changed. Whether the assistant differs from its file has one source of truth, the history's clean
// state (IsModified): the title, the close question, autosave and Save all read it, and the assistant's
// own Changed flag and build date follow it.
#include "editor/document/documentedits.h"
#include "editor/document/filestamp.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class IAssistantView;
class QUndoStack;
class TAssistBase;
class TAssistRoot;

class AssistantDocument : public QObject {
    Q_OBJECT
public:
    // Starts with `root`, unchanged, with an empty history.
    explicit AssistantDocument(std::unique_ptr<TAssistRoot> root, QObject* parent = nullptr);
    // The history goes before the assistant: its steps hold items taken out of it.
    ~AssistantDocument() override;

    TAssistRoot& Root() const { return *m_root; }
    const std::string& FileName() const;
    TDocumentEdits& Edits() const { return *m_edits; }
    QUndoStack* UndoStack() const { return m_undoStack; }
    // Where commands pushed onto UndoStack() from outside the edit layer (replace all, rename, duplicate,
    // drag and drop) report what they changed; it is announced as the edit layer's own changes are.
    IAssistantView& CommandView() const { return *m_commandView; }
    // Raised each time the assistant is replaced, so that whatever was handed a copy of the assistant
    // earlier (a viewer opened by Test) can tell whether it still is this one.
    std::uint64_t Generation() const { return m_generation; }

    // Makes `root` the document's assistant: no current item, an empty history, unchanged. Announces
    // AboutToReplace first (while the old assistant still lives) and Replaced afterwards.
    void Replace(std::unique_ptr<TAssistRoot> root);

    // ---- Unsaved changes
    // Whether the assistant differs from its file: the history is away from its clean state (read from
    // the assistant's flag, which follows that state and is already set while an edit is announced).
    bool IsModified() const;
    // The assistant as it is now matches its file (it was just saved).
    void MarkSaved();
    // Forgets every change: the assistant as it is now counts as matching its file.
    void ClearHistory();
    // The assistant differs from its file with no step in the history to take back (a recovered copy):
    // no undo reaches an unchanged state until it is saved.
    void MarkModifiedWithoutHistory();

    // ---- The file on disk
    // What the file held when this document last read or wrote it (unknown for an assistant never
    // saved, and after Replace until the window records it).
    const FileStamp& DiskStamp() const { return m_diskStamp; }
    void SetDiskStamp(FileStamp stamp) { m_diskStamp = std::move(stamp); }

    // ---- The item the author works on (the assistant, a screen, an option, or none)
    TAssistBase* CurrentItem() const { return m_currentItem; }
    void SetCurrentItem(TAssistBase* item);

Q_SIGNALS:
    // After every change of the assistant, applied or taken back.
    void Changed(const DocumentChange& change);
    void AboutToReplace();
    void Replaced();
    // IsModified changed.
    void ModifiedChanged(bool modified);
    void CurrentItemChanged(TAssistBase* item);

private:
    // The assistant's Changed flag and build date follow the history's clean state.
    void FollowCleanState();

    std::unique_ptr<TAssistRoot> m_root;
    QUndoStack* m_undoStack = nullptr;
    std::unique_ptr<TDocumentEdits> m_edits;
    std::unique_ptr<IAssistantView> m_commandView;
    std::string m_cleanBuildDate;
    FileStamp m_diskStamp;
    std::uint64_t m_generation = 0;
    TAssistBase* m_currentItem = nullptr;
    bool m_lastModified = false;
};

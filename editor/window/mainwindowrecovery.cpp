// The main window's autosave and recovery: while the assistant has unsaved changes its text is kept in the
// window's recovery file, written every minute and at once after every structural change; a save, New,
// Open, undoing back to the saved state and a normal close remove it. At start the recovery files left by
// an editor that ended without closing are offered back one at a time.
#include "editor/document/assistanttext.h"
#include "editor/document/debouncedsaver.h"
#include "editor/document/recoveryfile.h"
#include "editor/panels/assistantpage.h"
#include "editor/panels/itempanel.h"
#include "editor/widgets/panelwidgets.h"
#include "editor/window/mainwindow.h"
#include "model/assistroot.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include <optional>

namespace {

constexpr const char* kSaveBeforeRecover =
    "Assistant has been changed.\r\rDo you want to save this one before opening a new one?";

// "Recover unsaved changes to NAME from DATE?": NAME is the file the changes belong to ("Untitled" for an
// assistant never saved), DATE the local time they were written, the same in every locale.
std::string RecoveryQuestion(const RecoveryRecord& record) {
    const std::string name = record.OriginalFile.empty() ? std::string("Untitled") : record.OriginalFile;
    const QString date = record.Written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return "Recover unsaved changes to " + name + " from " + date.toStdString() + "?";
}

} // namespace

void MainWindow::ConnectAutoSave() {
    m_recovery = std::make_unique<RecoveryFile>(RecoveryFolder());
    m_autoSaveTimer = new QTimer(this);
    m_autoSaveTimer->setObjectName(QStringLiteral("AutoSaveTimer"));
    connect(m_autoSaveTimer, &QTimer::timeout, this, [this] { AutoSave(); });
    if (m_services.AutoSaveInterval > 0)
        m_autoSaveTimer->start(m_services.AutoSaveInterval);
    // A stored change that is not structural is kept within a couple of seconds rather than at the
    // next minute, and at once when the user turns to another program. So is typing that is not stored
    // yet, at the end of the writer's interval (never at the first key): the copy holds the focused
    // box's text in place of its item's value, while the assistant itself sees the box only when it is
    // left.
    m_recoveryWriter =
        new DebouncedSaver([this] { KeepForRecovery(); }, m_services.RecoveryWriteInterval, this);
    if (m_services.RecoveryWriteInterval > 0) {
        for (ItemPanel* panel : m_assistantPage->ItemPanels())
            for (QWidget* box : panel->TextBoxes()) {
                // Only typing counts: a box filled by showing an item has no focus then.
                const auto typed = [this, box] {
                    if (box->hasFocus())
                        m_recoveryWriter->ChangedLater();
                };
                if (auto* line = qobject_cast<QLineEdit*>(box))
                    connect(line, &QLineEdit::textEdited, m_recoveryWriter, typed);
                else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
                    connect(memo, &QPlainTextEdit::textChanged, m_recoveryWriter, typed);
            }
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, m_recoveryWriter,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_recoveryWriter->Flush();
            });
}

QString MainWindow::RecoveryFolder() const {
    return m_services.RecoveryFolder.empty() ? RecoveryFile::DefaultFolder()
                                             : QString::fromStdString(m_services.RecoveryFolder);
}

QString MainWindow::RecoveryFileName() const {
    return m_recovery->TextPath();
}

void MainWindow::AutoSave() {
    KeepForRecovery();
}

void MainWindow::KeepForRecovery() {
    if (!m_document)
        return;
    if (m_document->IsModified() || TypingInFocusedBox())
        WriteRecovery();
    else
        RemoveRecovery(); // typing taken back before it was stored leaves nothing to recover
}

std::optional<PendingTyping> MainWindow::TypingInFocusedBox() const {
    QWidget* box = FocusedTextBox();
    if (box == nullptr || !m_assistantPage->isAncestorOf(box))
        return std::nullopt;
    // The box a panel names for a field: a drop-down's own line edit stands for the drop-down.
    QWidget* control = box;
    if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget()))
        control = combo;
    for (ItemPanel* panel : m_assistantPage->ItemPanels()) {
        if (panel->Item() == nullptr || !panel->isAncestorOf(control))
            continue;
        for (const ItemField field :
             {ItemField::ID, ItemField::Caption, ItemField::Description, ItemField::FirstScreen,
              ItemField::AuthorName, ItemField::Copyright, ItemField::Version, ItemField::Image,
              ItemField::Command, ItemField::Script}) {
            if (panel->BoxFor(field) != control)
                continue;
            PendingTyping typing{panel->Item(), field, {}};
            if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
                typing.value = field == ItemField::Description ? PendingTyping::Value(MemoLines(memo))
                                                               : PendingTyping::Value(ScriptOf(memo));
            else
                typing.value = BoxText(control);
            if (!TypingDiffers(typing))
                return std::nullopt;
            return typing;
        }
    }
    return std::nullopt;
}

void MainWindow::WriteRecovery() {
    try {
        // The text is what a save would write, taken without signing the assistant or touching Changed.
        // Typing not stored yet is kept too, laid over its item only for the time the text is taken.
        const std::optional<PendingTyping> typing = TypingInFocusedBox();
        m_recovery->Write(typing ? AssistantTextWithTyping(Assistant(), *typing)
                                 : AssistantTextKeepingState(Assistant()),
                          Assistant().FileName);
        if (m_autoSaveFailed)
            statusBar()->clearMessage();
        m_autoSaveFailed = false;
    } catch (const std::exception& error) {
        // Keeping a copy must never get in the way of the editing: no message box, just a note.
        statusBar()->showMessage(QStringLiteral("Unsaved changes cannot be kept for recovery: ") +
                                 QString::fromStdString(error.what()));
        m_autoSaveFailed = true;
    }
}

void MainWindow::RemoveRecovery() {
    if (m_recovery)
        m_recovery->Remove();
}

void MainWindow::OfferRecoveries() {
    const QString folder = RecoveryFolder();
    for (const QString& base : RecoveryFile::Found(folder)) {
        // A file held by a running editor (another window of this one too) is not offered.
        std::unique_ptr<RecoveryFile> claimed = RecoveryFile::Claim(folder, base);
        if (!claimed)
            continue;
        switch (m_prompter->Message(Prompter::MessageKind::RecoverDiscardLater,
                                    RecoveryQuestion(claimed->Record()))) {
        case Prompter::Answer::Recover:
            Recover(std::move(claimed));
            break;
        case Prompter::Answer::Discard:
            claimed->Remove();
            break;
        default:
            break; // Later: the claim goes, the files stay for the next start
        }
    }
}

void MainWindow::Recover(std::unique_ptr<RecoveryFile> claimed) {
    // Cancelled: the file stays for the next start, as Later would keep it.
    if (!AskSaveBeforeReplacing(kSaveBeforeRecover))
        return;
    std::unique_ptr<TAssistRoot> read;
    try {
        // The same reader as Open; a file that cannot be read is kept (and offered again next time).
        read = ReadAssistant(claimed->TextPath().toStdString(), false);
    } catch (const std::exception& error) {
        ShowError(error);
        return;
    }
    if (!read)
        return;
    // Named like the file the changes belong to, so that Save writes there; not saved yet.
    read->FileName = claimed->Record().OriginalFile;
    ReplaceAssistant(std::move(read)); // removes this window's own recovery file
    // Undo never reaches a state equal to the file: every state here differs from it.
    m_document->MarkModifiedWithoutHistory();
    // The recovered file is kept under its name as this window's own, so that a second crash keeps it.
    m_recovery = std::move(claimed);
    try {
        m_recovery->TakeOver();
    } catch (const std::exception& error) {
        statusBar()->showMessage(QString::fromStdString(error.what()));
    }
    AfterOpen();
    if (Assistant().FileName.empty())
        SetDocumentCaption(QStringLiteral("[New Assistant]"));
}

#include "editor/window/qtprompter.h"

#include "editor/widgets/uitext.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <utility>
#include <vector>

namespace {
// The message as plain text; a message taller or wider than a screen keeps its start in the box and the
// whole text in the box's scrollable details, so the buttons stay on the screen.
void ShowText(QMessageBox& box, const std::string& text) {
    const MessageBoxText fitted = FitMessage(ToDisplayText(text));
    box.setTextFormat(Qt::PlainText);
    box.setText(fitted.shown);
    if (!fitted.details.isEmpty())
        box.setDetailedText(fitted.details);
}
} // namespace

Prompter::Answer QtPrompter::Message(MessageKind kind, const std::string& text) {
    // The boxes with buttons of their own; the first button is the default one, the last the one
    // Escape presses. A box closed without a button gives the answer that loses nothing.
    switch (kind) {
    case MessageKind::RecoverDiscardLater:
        return Choose(text,
                      {{"&Recover", QMessageBox::AcceptRole, Answer::Recover},
                       {"&Discard", QMessageBox::DestructiveRole, Answer::Discard},
                       {"&Later", QMessageBox::RejectRole, Answer::Later}},
                      Answer::Later);
    case MessageKind::OverwriteSaveAsCancel:
        return Choose(text,
                      {{"&Overwrite", QMessageBox::DestructiveRole, Answer::Overwrite},
                       {"Save &as...", QMessageBox::AcceptRole, Answer::SaveAs},
                       {"Cancel", QMessageBox::RejectRole, Answer::Cancel}},
                      Answer::Cancel);
    case MessageKind::ReloadKeep:
        return Choose(text,
                      {{"&Reload", QMessageBox::AcceptRole, Answer::Reload},
                       {"&Keep this version", QMessageBox::RejectRole, Answer::Keep}},
                      Answer::Keep);
    default:
        break;
    }
    QMessageBox box(m_parent);
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    ShowText(box, text);
    switch (kind) {
    case MessageKind::WarningYesNoCancel:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageKind::ConfirmYesNo:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageKind::WarningOk:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageKind::ErrorOk:
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    default:
        break; // boxes of their own, shown above
    }
    const int result = box.exec();
    switch (result) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Closed without a button: the safe answer of each kind.
        if (kind == MessageKind::WarningYesNoCancel)
            return Answer::Cancel;
        if (kind == MessageKind::ConfirmYesNo)
            return Answer::No;
        return Answer::Ok;
    }
}

Prompter::Answer QtPrompter::Choose(const std::string& text, std::initializer_list<Choice> choices,
                                    Answer closed) {
    QMessageBox box(m_parent);
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    ShowText(box, text);
    box.setIcon(QMessageBox::Question);
    std::vector<std::pair<QPushButton*, Answer>> buttons;
    for (const Choice& choice : choices)
        buttons.emplace_back(
            box.addButton(QString::fromUtf8(choice.text), static_cast<QMessageBox::ButtonRole>(choice.role)),
            choice.answer);
    box.setDefaultButton(buttons.front().first);
    box.setEscapeButton(buttons.back().first);
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return closed;
}

std::optional<std::string> QtPrompter::RunFileDialog(const FileRequest& request, bool save) {
    QFileDialog dialog(m_parent, QString::fromStdString(request.title),
                       QString::fromStdString(request.initialFolder));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::string& filter : request.filters)
        filters << QString::fromStdString(filter);
    dialog.setNameFilters(filters);
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters.at(request.selectedFilter));
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.proposedName.empty())
        dialog.selectFile(QString::fromStdString(request.proposedName));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first().toStdString();
}

std::optional<std::string> QtPrompter::OpenFileName(const FileRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<std::string> QtPrompter::SaveFileName(const FileRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<std::string> QtPrompter::InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, QString::fromStdString(caption), ToDisplayText(prompt),
                              QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
    if (!ok)
        return std::nullopt;
    return text.toStdString();
}

#pragma once
// The program's real prompter: Qt message boxes, file dialogs and input box, parented to a window.
// Message boxes carry the application's display name as their title; the offer of a recovery file
// shown at start-up carries the editor's name ("Assistant Editor").
#include "editor/widgets/prompter.h"

#include <QPointer>
#include <QWidget>

#include <initializer_list>

class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : m_parent(parent) {}

    Answer Message(MessageKind kind, const std::string& text) override;
    std::optional<std::string> OpenFileName(const FileRequest& request) override;
    std::optional<std::string> SaveFileName(const FileRequest& request) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& defaultText) override;

private:
    // A question box with buttons of its own (the offer of a recovery file, a file changed on disk):
    // each button's text, role and answer; `closed` answers a box closed without a button.
    struct Choice {
        const char* text;
        int role; // QMessageBox::ButtonRole
        Answer answer;
    };
    Answer Choose(const std::string& text, std::initializer_list<Choice> choices, Answer closed);
    std::optional<std::string> RunFileDialog(const FileRequest& request, bool save);

    QPointer<QWidget> m_parent;
};

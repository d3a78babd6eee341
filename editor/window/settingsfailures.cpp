#include "editor/window/settingsfailures.h"

#include "editor/widgets/prompter.h"

#include <exception>

bool SettingsFailures::Try(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Note(error.what());
        return false;
    }
}

void SettingsFailures::Note(const std::string& failure) {
    if (m_first.empty())
        m_first = MessageFor(failure.empty() ? std::string("The settings store failed.") : failure);
}

void SettingsFailures::NoteOutOfRange(const std::string& name, const std::string& stored, int low, int high,
                                      int used) {
    if (m_first.empty())
        m_first = OutOfRangeMessage(name, stored, low, high, used);
}

void SettingsFailures::ReportOnce(Prompter& prompter) {
    if (!Pending())
        return;
    m_reported = true;
    prompter.Message(Prompter::MessageKind::WarningOk, m_first);
}

std::string SettingsFailures::MessageFor(const std::string& failure) {
    return "The settings cannot be saved (" + failure +
           ").\r\rThe editor works on, but your user ID, the recent files and the window placement are not "
           "kept.";
}

std::string SettingsFailures::OutOfRangeMessage(const std::string& name, const std::string& stored, int low,
                                                int high, int used) {
    return "The setting " + name + " is " + stored + ", outside " + std::to_string(low) + " to " +
           std::to_string(high) + ".\r\rThe editor uses " + std::to_string(used) + " instead.";
}

#pragma once
// A key with Alt is a shortcut, never typing. When the control an Alt letter belongs to is disabled or
// hidden (or no control has that letter), Qt hands the key press on to the widget with the focus, and a
// text box would type the letter into the assistant. The guard, an event filter of the application,
// swallows such a key press instead. Alt with Ctrl (AltGr on some keyboards) still types.
#include <QObject>

class AltKeyGuard : public QObject {
    Q_OBJECT
public:
    // Installs one guard on the application (a second call finds it there and does nothing).
    static void InstallOnce();
    // Whether the key press is an Alt key that would type a character.
    static bool WouldTypeAltKey(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

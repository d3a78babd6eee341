#include "editor/widgets/altkeyguard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void AltKeyGuard::InstallOnce() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->findChild<AltKeyGuard*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    app->installEventFilter(new AltKeyGuard(app));
}

bool AltKeyGuard::WouldTypeAltKey(const QEvent& event) {
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::ControlModifier) ||
        modifiers.testFlag(Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool AltKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && WouldTypeAltKey(*event)) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

#include "ModalKeyGuard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace
{

// True when `window` is the modal dialog or was opened from it (its popups, its own dialogs).
bool belongsTo(const QWidget* window, const QWidget* modal)
{
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

class Guard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            return shortcutBlocked(watched);
        case QEvent::KeyPress:
            if (watched->isWidgetType() && blockedByModalDialog(static_cast<QWidget*>(watched)))
                return true;
            return passedOnByCombo(watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (watched->isWidgetType())
                return blockedByModalDialog(static_cast<QWidget*>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    // A closed list box takes every key with a text for its search, Ctrl+S too (its text is a control
    // character), so the form's own Ctrl+letter keys never reached the form with the focus in one. Such a
    // chord goes on to the box's parent as if the box had ignored it.
    static bool passedOnByCombo(QObject* watched, QKeyEvent* key)
    {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || combo->isEditable() || combo->isWindow() || !combo->parentWidget())
            return false;
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier) || key->key() < Qt::Key_A ||
            key->key() > Qt::Key_Z)
            return false;
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        QApplication::sendEvent(combo->parentWidget(), &copy);
        return true;
    }

    static bool shortcutBlocked(QObject* watched)
    {
        if (auto* s = qobject_cast<QShortcut*>(watched)) {
            const QObject* owner = s->parent();
            return owner && owner->isWidgetType() && blockedByModalDialog(static_cast<const QWidget*>(owner));
        }
        if (auto* a = qobject_cast<QAction*>(watched)) {
            // An action acts while any one of its widgets may.
            bool anyWidget = false;
            for (const QObject* o : a->associatedObjects()) {
                if (!o->isWidgetType())
                    continue;
                anyWidget = true;
                if (!blockedByModalDialog(static_cast<const QWidget*>(o)))
                    return false;
            }
            return anyWidget;
        }
        return false;
    }
};

} // namespace

bool blockedByModalDialog(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !widget)
        return false;
    const QWidget* window = widget->window();
    if (belongsTo(window, modal))
        return false;
    // A window-modal dialog blocks only the windows it was opened from.
    if (modal->windowModality() == Qt::WindowModal) {
        const QWidget* opener = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        return opener && belongsTo(opener, window);
    }
    // A popup or menu opened from the blocked window is blocked with it.
    return true;
}

void installModalKeyGuard()
{
    static Guard* guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new Guard(qApp);
    qApp->installEventFilter(guard);
}

#include "ModalKeyGuard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

// Qt's own entry to its shortcut map for a key sent from code (its test library uses it the same way):
// the key goes through the shortcuts of the receiver's window first, as a typed key does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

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
        case QEvent::Show:
            activateShownDialog(watched);
            return false;
        case QEvent::Hide:
            handBackFromClosedDialog(watched);
            // A list dropped down from the dialog gives the keyboard back to the window below when it
            // closes, while the dialog was never active.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
                QTimer::singleShot(0, qApp, [] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal && modal->isVisible() && !QApplication::activePopupWidget() &&
                        QApplication::activeWindow() != modal)
                        activate(modal);
                });
            return false;
        case QEvent::Shortcut:
            // A shortcut of a blocked window matched a key meant for the dialog: the dialog gets the key.
            if (shortcutBlocked(watched)) {
                const QKeyCombination k = static_cast<QShortcutEvent*>(event)->key()[0];
                QKeyEvent key(QEvent::ShortcutOverride, int(k.key()), k.keyboardModifiers());
                handOnToDialog(key);
                return true;
            }
            return false;
        case QEvent::ShortcutOverride:
            // The first sign of a key at a window a dialog blocks: the key is the dialog's.
            if (watched->isWidgetType() && blockedByModalDialog(static_cast<QWidget*>(watched))) {
                event->accept();
                handOnToDialog(*static_cast<QKeyEvent*>(event));
                return true;
            }
            return false;
        case QEvent::KeyPress:
            if (watched->isWidgetType() && blockedByModalDialog(static_cast<QWidget*>(watched)))
                return true;
            return passedOnByCombo(watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return watched->isWidgetType() && blockedByModalDialog(static_cast<QWidget*>(watched));
        default:
            return false;
        }
    }

private:
    // The modal window `watched` is (a dialog, not a drop-down list or a tip), or null.
    static QWidget* modalWindow(QObject* watched)
    {
        if (!watched->isWidgetType())
            return nullptr;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->windowModality() == Qt::NonModal || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip)
            return nullptr;
        return w;
    }

    // A modal dialog takes the keyboard once it is shown: the window system may leave it with the window
    // below (no window manager, a list dropped down before the dialog was active).
    static void activateShownDialog(QObject* watched)
    {
        QWidget* w = modalWindow(watched);
        if (!w)
            return;
        QTimer::singleShot(0, w, [w] {
            if (!w->isVisible() || w->isActiveWindow() || QApplication::activeModalWidget() != w ||
                QApplication::activePopupWidget())
                return;
            activate(w);
        });
    }

    // A closed modal dialog leaves the keyboard with no window when nothing hands it back (no window
    // manager): the form below took no shortcut and no key until it was clicked. The window that opened
    // the dialog takes it back, or the dialog still open below it, or the program's main window.
    static void handBackFromClosedDialog(QObject* watched)
    {
        QWidget* w = modalWindow(watched);
        if (!w)
            return;
        QPointer<QWidget> opener = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        QPointer<QWidget> closed = w;
        QTimer::singleShot(0, qApp, [opener, closed] {
            if (QApplication::activePopupWidget())
                return;
            QWidget* next = QApplication::activeModalWidget();
            if (!next && opener && opener->isVisible())
                next = opener;
            if (!next)
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->windowType() == Qt::Window && !top->parentWidget()) {
                        next = top;
                        break;
                    }
            // The window system tells of the lost keyboard only later: until then the closed dialog may
            // still be the active window. A window shown meanwhile that holds the keyboard keeps it.
            QWidget* active = QApplication::activeWindow();
            const bool held = active && active != next && active != closed.data() && active->isVisible();
            if (next && next->isVisible() && !held)
                activate(next);
        });
    }

    static void activate(QWidget* w)
    {
        w->activateWindow();
        // The window system may hold the keyboard there already and say nothing of it.
        QApplication::setActiveWindow(w);
    }

    // A key that arrived at a blocked window goes to the modal dialog instead, through its shortcuts
    // first, then to its focused control, press and release.
    static void handOnToDialog(const QKeyEvent& key)
    {
        // Once: a shortcut of the blocked window that still matches while the key is handed on is dropped.
        static bool handing = false;
        QWidget* modal = QApplication::activeModalWidget();
        if (handing || !modal || key.key() == 0 || key.key() == Qt::Key_unknown)
            return;
        handing = true;
        const auto done = qScopeGuard([] { handing = false; });
        // A list dropped down from the dialog takes the key first, as it would have.
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* window = popup && belongsTo(popup, modal) ? popup : modal;
        if (window == modal)
            activate(modal);
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        if (qt_sendShortcutOverrideEvent(target, key.timestamp(), key.key(), key.modifiers(), key.text(),
                                         key.isAutoRepeat(), ushort(key.count())))
            return;
        QKeyEvent press(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                        ushort(key.count()));
        QApplication::sendEvent(target, &press);
        // The release stays with the window below, where nothing may take it.
        QKeyEvent release(QEvent::KeyRelease, key.key(), key.modifiers(), key.text(), false, ushort(key.count()));
        if (QWidget* still = QApplication::focusWidget(); still && belongsTo(still->window(), modal))
            QApplication::sendEvent(still, &release);
    }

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

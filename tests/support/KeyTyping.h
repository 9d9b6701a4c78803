#pragma once

// Typing as a keyboard does: a key press and release per character sent to the widget, so that its event
// filters, its validator and its key handlers run as they do for a user. A value set from code proves
// nothing about the box.

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QString>
#include <QWidget>

namespace testsupport
{

inline void typeKeys(QWidget* target, const QString& text)
{
    target->setFocus();
    for (const QChar c : text) {
        // The key code of a Latin character is its capital's code; any other character has none.
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, shift, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, shift, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

inline void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// A form's key as its shortcut runs it (an offscreen window is never the active one, so a key event would
// not reach the shortcut map); the number of shortcuts of that key the form has.
inline int activateShortcut(QWidget& form, const QKeySequence& keys)
{
    int found = 0;
    for (QShortcut* s : form.findChildren<QShortcut*>())
        if (s->key() == keys) {
            ++found;
            emit s->activated();
        }
    return found;
}

} // namespace testsupport

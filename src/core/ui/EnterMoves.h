#pragma once

// Enter as a dialog's "next box" key: each watched widget names where Enter takes the focus from it, and
// the answer may depend on the form's state (a ticked check box leads to its own box). A target that is
// disabled or hidden is passed over by asking again from it.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <functional>

class EnterMoves : public QObject
{
public:
    // `next` gives the widget after `from`, or null where Enter keeps its usual meaning.
    using Next = std::function<QWidget*(QWidget* from)>;

    EnterMoves(QObject* parent, Next next) : QObject(parent), m_next(std::move(next)) {}

    void watch(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }

    // The widget Enter reaches from `from`, disabled and hidden ones passed over; null when none.
    QWidget* target(QWidget* from) const
    {
        QWidget* w = m_next(from);
        for (int guard = 0; w && (!w->isEnabled() || !w->isVisibleTo(w->window())) && guard < 64; ++guard)
            w = m_next(w);
        return w && w->isEnabled() ? w : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        QWidget* to = target(static_cast<QWidget*>(watched));
        if (!to)
            return false;
        to->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    Next m_next;
};

#pragma once

#include <QKeySequence>
#include <QMdiSubWindow>
#include <QObject>
#include <QShortcut>
#include <QWidget>
#include <functional>

// A key of a form that acts while the focus is anywhere inside it.
inline void addFormShortcut(QWidget* parent, QKeySequence keys, std::function<void()> action)
{
    auto* s = new QShortcut(keys, parent);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, parent, std::move(action));
}

// Closes a form: the main form's window that holds it, or the form itself when it is a window of its own
// (closing only the form inside its window would leave the empty window on the main form).
inline void closeFormWindow(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

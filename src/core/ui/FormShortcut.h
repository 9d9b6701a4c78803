#pragma once

#include <QKeySequence>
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

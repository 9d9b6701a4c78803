#pragma once

// A left click as a mouse gives it: press and release at a point of the widget, so that the view's delegate
// and its selection handling run as they do for a user.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testsupport
{

inline void clickAt(QWidget* target, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace testsupport

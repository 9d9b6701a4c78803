#include "ULockClock.h"

#include <QCoreApplication>
#include <QEvent>

IdleClock::~IdleClock() = default;

InputIdleClock::InputIdleClock(QObject* parent) : QObject(parent)
{
    m_sinceInput.start();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

InputIdleClock::~InputIdleClock()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

quint32 InputIdleClock::idleSeconds() const
{
    return quint32(m_sinceInput.elapsed() / 1000);
}

bool InputIdleClock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        m_sinceInput.restart();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool IdleLockTrigger::due(quint32 idleSeconds, int minutes)
{
    if (minutes < 1) {
        m_firedThisIdlePeriod = false;
        return false;
    }
    if (quint64(idleSeconds) < quint64(minutes) * 60) {
        m_firedThisIdlePeriod = false;
        return false;
    }
    if (m_firedThisIdlePeriod)
        return false;
    m_firedThisIdlePeriod = true;
    return true;
}

#pragma once

#include <QElapsedTimer>
#include <QObject>

// The seconds since the user last pressed a key or moved or clicked the mouse anywhere in the program.
class IdleClock
{
public:
    virtual ~IdleClock();
    virtual quint32 idleSeconds() const = 0;
};

// The real idle clock: an application-wide input filter that restarts a monotonic timer at every key
// and mouse event.
class InputIdleClock : public QObject, public IdleClock
{
public:
    explicit InputIdleClock(QObject* parent = nullptr);
    ~InputIdleClock() override;
    quint32 idleSeconds() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_sinceInput;
};

// Decides at each tick of the lock timer whether the automatic lock is due: once the idle time has
// reached the limit, a tick that comes late still locks, and a lock that was refused is not asked for
// again every second: the next one waits for the user to come back and go idle again.
class IdleLockTrigger
{
public:
    // `minutes` below 1 switches the automatic lock off.
    bool due(quint32 idleSeconds, int minutes);

private:
    bool m_firedThisIdlePeriod = false;
};

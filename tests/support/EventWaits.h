#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace testsupport
{

// Runs the event loop until `done` holds or `ms` have passed. It sleeps until the next event rather
// than polling for one (polling kept a core busy for every wait of the roads); a timer of a few
// milliseconds wakes it to look at `done` and the clock when nothing else happens.
inline bool eventsUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    QTimer tick;
    tick.start(5);
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

inline void eventsFor(int ms)
{
    eventsUntil([] { return false; }, ms);
}

} // namespace testsupport

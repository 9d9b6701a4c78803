#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace server::core
{

// The server's date and time as procedures record them: Solar date text, "hh:mm:ss", ISO date-time.
struct ServerNow {
    QString solarDate;
    QString time;
    QString iso;
};

ServerNow serverNow();

// Tests fix the clock; an empty function gives the real one back.
void setServerClock(std::function<QDateTime()> clock);

} // namespace server::core

#include "ServerClock.h"

#include "base/SolarDate.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

namespace
{
std::mutex g_mutex;
std::function<QDateTime()> g_clock;
} // namespace

void setServerClock(std::function<QDateTime()> clock)
{
    std::lock_guard lock(g_mutex);
    g_clock = std::move(clock);
}

ServerNow serverNow()
{
    QDateTime t;
    {
        std::lock_guard lock(g_mutex);
        t = g_clock ? g_clock() : QDateTime::currentDateTime();
    }
    return {DateToSolarStr(t.date()), t.toString(u"HH:mm:ss"_s), t.toString(u"yyyy-MM-dd HH:mm:ss"_s)};
}

} // namespace server::core

/*
 * Keeps counting queries per kind of use in one process-wide table behind a mutex, and runs those
 * of a kind until one counts a row.
 */
#include "GoodsUsage.h"

#include <QHash>
#include <QStringList>
#include <mutex>

namespace server::goods
{

namespace
{

std::mutex g_mutex;

QHash<int, QStringList>& checks()
{
    static QHash<int, QStringList> all;
    return all;
}

} // namespace

void addUsageCheck(Usage usage, const QString& countSql)
{
    std::lock_guard lock(g_mutex);
    QStringList& list = checks()[int(usage)];
    if (!list.contains(countSql))
        list << countSql;
}

bool inUse(engine::Connection& db, Usage usage, const engine::Params& params)
{
    QStringList list;
    {
        // Copies the list, so the queries run without the lock and do not hold up addUsageCheck.
        std::lock_guard lock(g_mutex);
        list = checks().value(int(usage));
    }
    for (const QString& sql : list)
        if (db.scalar(sql, params).toLongLong() > 0)
            return true;
    return false;
}

} // namespace server::goods

/*
 * Holds the registered usage checks in one mutex-guarded list and runs those of a subject against
 * a key. Registration replaces a check with the same subject, ignoring case, and the same order;
 * findUsage takes a sorted copy through usageChecks and stops at the first statement that returns
 * a row.
 */
#include "UsageChecks.h"

#include <QMutex>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

namespace
{
QMutex& lock()
{
    static QMutex mutex;
    return mutex;
}

QVector<UsageCheck>& registry()
{
    static QVector<UsageCheck> checks;
    return checks;
}
} // namespace

void registerUsageCheck(UsageCheck check)
{
    QMutexLocker guard(&lock());
    auto& checks = registry();
    const auto same = std::find_if(checks.begin(), checks.end(), [&](const UsageCheck& c) {
        return c.subject.compare(check.subject, Qt::CaseInsensitive) == 0 && c.order == check.order;
    });
    if (same != checks.end())
        *same = std::move(check);
    else
        checks.push_back(std::move(check));
}

QVector<UsageCheck> usageChecks(const QString& subject)
{
    QVector<UsageCheck> found;
    {
        // The lock covers the copying only, so sorting here and the queries of findUsage run
        // without holding up registration.
        QMutexLocker guard(&lock());
        for (const UsageCheck& c : registry())
            if (c.subject.compare(subject, Qt::CaseInsensitive) == 0)
                found.push_back(c);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const UsageCheck& a, const UsageCheck& b) { return a.order < b.order; });
    return found;
}

UsageFound findUsage(engine::Connection& db, const QString& subject, const QVariant& key)
{
    for (const UsageCheck& check : usageChecks(subject)) {
        // A check needs a non-zero code, because 0 in UsageFound means not in use.
        if (!db.query(check.sql, {{u"Key"_s, key}}).isEmpty())
            return {check.code, check.table};
    }
    return {};
}

} // namespace server::core

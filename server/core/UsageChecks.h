#pragma once

// Where a master record is still in use. A deletion procedure (goods, invoice additions and deductions,
// ...) refuses while any registered check finds a row that names the record. Each subsystem registers the
// checks over its own tables beside its schema, so a later subsystem adds its refusals without changing the
// deletion procedure.

#include "server/engine/Connection.h"

#include <QString>
#include <QVector>

namespace server::core
{

struct UsageCheck {
    // The kind of record checked, as the deletion procedure names it ("Kala", "OU").
    QString subject;
    // Checks run in ascending order; the first that finds a row decides the refusal.
    int order = 0;
    // The procedure's return code for this refusal.
    int code = 0;
    // A statement written by the program that yields a row when the record is in use; the record's key is
    // bound as :Key.
    QString sql;
    // The table checked, for messages and documentation.
    QString table;
};

// Adds a check; a check of the same subject and order replaces the earlier one (registration may run
// more than once).
void registerUsageCheck(UsageCheck check);
// The subject's checks, in their order.
QVector<UsageCheck> usageChecks(const QString& subject);

struct UsageFound {
    int code = 0; // 0: not in use
    QString table;
    bool inUse() const { return code != 0; }
};

// Runs the subject's checks in order on the connection (inside the caller's transaction) and answers the
// first refusal.
UsageFound findUsage(engine::Connection& db, const QString& subject, const QVariant& key);

} // namespace server::core

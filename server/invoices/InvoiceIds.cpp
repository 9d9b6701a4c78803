/*
 * Maps each kind of temporary row to its counter and draws new keys from it, one at a time or as a
 * block.
 */
#include "InvoiceIds.h"

#include "server/engine/Numbering.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

// The limit itself is still allowed: 2,000,000,000 passes and 2,000,000,001 does not.
bool lineRowIdBeyondLimit(double rowId)
{
    return rowId > double(kMaxLineRowId);
}

QString subRowCounter(SubRow kind)
{
    switch (kind) {
    case SubRow::Model:
        return u"ModelRow.RowID"_s;
    case SubRow::Color:
        return u"ColorRow.RowID"_s;
    case SubRow::Exp:
        return u"ExpRow.RowID"_s;
    case SubRow::Serial:
        return u"SerialRow.RowID"_s;
    case SubRow::Dispatch:
        return u"DispatchRow.RowID"_s;
    }
    // Reached only by a value outside the enum; every SubRow returns above.
    return {};
}

qint64 newTmpHeaderId(engine::Connection& db)
{
    return engine::allocateNumber(db, QLatin1String(kTmpHeaderCounter));
}

qint64 newLineRowId(engine::Connection& db)
{
    return engine::allocateNumber(db, QLatin1String(kLineRowIdCounter));
}

qint64 newSubRowId(engine::Connection& db, SubRow kind)
{
    return engine::allocateNumber(db, subRowCounter(kind));
}

// With count 3 and an answer of 500, the caller owns 500, 501 and 502.
qint64 newIdBlock(engine::Connection& db, const QString& counter, qint64 count)
{
    return engine::allocateIds(db, counter, count);
}

} // namespace server::invoices

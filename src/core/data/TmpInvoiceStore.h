#pragma once

// The client side of the temporary invoice store: adding one line the way every line-entry path does
// (N_TmpBill_Record;1, the id limit, then the line's sub-rows in their fixed order).

#include "base/Currency.h"

#include <QString>
#include <QVariant>

namespace lineentry
{

struct TmpBillLine {
    qint64 tmpId = 0;
    QString aCode;
    QString kCode;
    QString kDesc; // empty: none (NULL)
    double qty = 0;
    double qty2 = 0;
    Currency price, takhfif, profit, tax, duty, hazineh;
    QString kind; // "F", "A", or empty (an item line)
    double width = 0, height = 0, num = 0, weight = 0;
    QVariant awardParent; // the parent line's RowID of an award line
};

struct TmpBillAdded {
    bool added = false;    // RETURN_VALUE 1
    double rowId = 0;      // Id_NIR
    bool attached = false; // the sub-rows were given the line
};

// Adds the line; the sub-rows recorded for its header, warehouse and item are attached (models, expiry
// batches, serials, then the dispatch loads when `withDispatch`) unless the answer is not a line or its id
// is beyond the store's limit, which the user is told. A server error is not caught: it reaches the
// application's handler, which logs and shows it.
TmpBillAdded AddTmpBillRecord(const TmpBillLine& line, bool withDispatch, const QString& formName);

} // namespace lineentry

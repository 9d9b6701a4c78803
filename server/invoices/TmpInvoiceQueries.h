#pragma once

// What the forms read of the store: the line and award lists of one header, with the shown amount and
// the discount percent, and the list of unfinished temporary invoices with their lines.

#include "server/engine/Connection.h"

namespace server::invoices
{

// 0 when the price is 0 or the line has no quantity; else 100 x discount / (price x quantity) to two
// decimals, halves to the even neighbour (a NULL price counts as 1, as the line query divided).
double discountPercent(qint64 takhfif, const QVariant& price, double quantity);

// The lines of header :Id of one kind (item lines 'F' or award lines 'A') joined with the item, its base
// unit and the warehouse, in RowID order. Sum_Price is the shown amount: gross − discount + tax, plus
// duty on item lines; the stored gross is Line_Sum_Price. Darsad is added as the last column.
engine::ResultSet tmpInvoiceLines(engine::Connection& db, qint64 headerId, bool awards);

// Every temporary invoice of every user and kind, newest first, with Tarikh (the stored Solar date).
QString unfinishedInvoicesStatement();
// The lines of header :Id, item and award, with item and warehouse names.
QString unfinishedInvoiceLinesStatement();

} // namespace server::invoices

#pragma once

// The stock figures each goods row (KalaId) carries, kept by the stock service inside the note's
// transaction, once per item of a note:
// - All_Inventory and RealInventory: the item's stock over all its warehouses;
// - FixInventory: the same without the receipts and issues by hand (kinds 7 and 8), which post no voucher:
//   the stock the vouchers know of;
// - the running totals of what the year moved: Q_KH purchases, Q_BFO sales returns, Q_FO sales and counter
//   sales, Q_BKH purchase returns, Q_ManF_R received from production, Q_ManF_H sent to production.
// Q_BYM, the opening stock, is the opening-stock procedures' own.
//
// Every figure is a sum over the note lines, so a void takes back exactly what the note added, and the
// consistency check recomputes them with the same statement.

#include "StockMovement.h"

#include <QStringList>

namespace server::stock
{

// The columns kept, in the order itemFiguresSql answers them after K_Code.
const QStringList& itemFigureColumns();

// Adds (sign +1) or takes back (sign -1) what the lines of the notes firstId..lastId of one type move.
void moveItemFigures(engine::Connection& db, NoteType type, qint64 firstId, qint64 lastId, int sign);
// Adds what the lines of temporary document `tmpId` will move as a note of the type and kind `ghKind`:
// the same sums, taken before the note exists (its numbers' counters are then held for fewer statements).
void moveItemFiguresOfTmp(engine::Connection& db, NoteType type, int ghKind, qint64 tmpId);

// K_Code and each figure of itemFigureColumns() computed from every note line of the year, one row per item
// that any line moves.
QString itemFiguresSql();

} // namespace server::stock

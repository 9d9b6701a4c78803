#pragma once

// The cost of a movement of stock by the company's valuation method and the movement's date.
//
// An item's movements over all warehouses (transfers aside) are put in the order of their dates, a day's
// movements in the order they were written, and replayed: every receipt enters at the value its note line
// carried (a purchase at its net cost, a return at the cost it came back at); every issue takes out what
// the method gives at that point:
// - "A": the weighted average of the stock at that point;
// - "F": the earliest receipts still in stock; "L": the latest;
// - "P": the unit cost of the last purchase (priced receipt) up to that point, the average before one.
// A movement dated before others already written sees only what is dated on or before its own day, so a
// sale never takes in a purchase dated after it.
//
// What stock at the date cannot give (an issue dated before the receipt that in fact covered it) is taken
// from the receipts dated after it, earliest first, then at the last unit cost known. An incoming movement
// that is not priced (a sales return, a count's surplus) comes back at the unit cost the item last went
// out at on or before its date, else at the cost of one unit issued at that date. Every value is a whole
// rial, halves to even.

#include "server/engine/Connection.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace server::stock
{

struct CostMovement {
    QString date; // Solar "yyyy/mm/dd"
    qint64 note = 0, row = 0;
    int dir = 1; // +1 in, -1 out
    double qty = 0;
    qint64 value = 0; // money, ten-thousandths: what the line carried
    bool priced = false;
};

// In replay order: by date, note, row.
using ItemHistory = QVector<CostMovement>;

// The movements of the items `itemsSql` selects (one column, K_Code), transfers left out, each item's in
// replay order.
QHash<QString, ItemHistory> itemHistories(engine::Connection& db, const QString& itemsSql,
                                          const engine::Params& p);

// The value `qty` of the item carries moving in direction `dir` on `date` by `method`, a whole rial.
// `bookedUnit` (the unit value the books carry, Kala_Arzesh) values what the movements cannot: an item
// whose stock no note brought in.
qint64 movementCost(const ItemHistory& history, const QString& date, double qty, int dir, QChar method,
                    qint64 bookedUnit = 0);

// The item's stock at the end of `date` and its value by `method`, a whole rial.
struct HistoryValue {
    double qty = 0;
    qint64 value = 0;
};
HistoryValue historyValueAt(const ItemHistory& history, const QString& date, QChar method);

// Whether any movement of the history is dated after `date`.
bool movedAfter(const ItemHistory& history, const QString& date);

// Puts a movement just written into its place in the history (last of its day).
void addToHistory(ItemHistory& history, const CostMovement& movement);

// A money amount (ten-thousandths) brought to a whole rial, halves to even.
qint64 wholeRial(qint64 raw);
qint64 wholeRial(double raw);

// The Solar day a date parameter names: Solar text, a date, a date-time or its ISO text; empty for none.
QString solarDayOfParam(const QVariant& value);

} // namespace server::stock

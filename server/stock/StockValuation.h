#pragma once

// Stock value at a date and the consistency check of the stock tables.
//
// stockValueAt values each item's stock over all warehouses at the end of a Solar date by a method
// letter (Co_Options.Arzesh_Kind, upper-cased, null read as "A"): "A" the value the books carry, the sum
// of what the item's movements up to the date booked (each at the cost of its own date); the others
// replay the movements in the order of their dates (MovementCost.h): "F" / "L" the receipts FIFO / LIFO
// leaves in stock, "P" the stock at the unit cost of the last priced receipt up to the date (the replayed
// average when it has none). Each value is a whole rial.
//
// checkStockConsistency recomputes Inventory.Mojodi, the model, colour, batch and serial stocks and each
// item's average (Kala_Arzesh) from the note lines and saved rows, and reports every difference. The
// average's stock leaves transfers out: the two notes of a transfer are written in one transaction.

#include "server/engine/Connection.h"

#include <QVector>

namespace server::stock
{

struct StockValue {
    QString kCode;
    double qty = 0;
    qint64 value = 0; // money, ten-thousandths
};

// An item's stock at a date over all warehouses and its value by each method.
struct ItemValuation {
    QString kCode;
    double qty = 0;
    qint64 average = 0, fifo = 0, lifo = 0, last = 0; // money, ten-thousandths
    qint64 by(QChar method) const;                    // "A", "F", "L", "P"; any other letter the average
};

// Every item with stock or value at the date (or only kCode), valued by every method in one read of the
// note lines, ordered by item, date and the order they were written.
QVector<ItemValuation> stockValuationsAt(engine::Connection& db, const QString& solarDate,
                                         const QString& kCode = {});

// Every item with stock or value at the date, or only kCode when it is given.
QVector<StockValue> stockValueAt(engine::Connection& db, const QString& solarDate, QChar method,
                                 const QString& kCode = {});

// The company's method letter, read from the master database's Co_Options of the year's company; "A"
// when there is none.
QChar companyValuationMethod(engine::Connection& db);

struct StockDifference {
    QString table; // the stock table that differs
    QString key;   // warehouse, item and variant, joined by "/"
    double stored = 0, computed = 0;
};

QVector<StockDifference> checkStockConsistency(engine::Connection& db);

} // namespace server::stock

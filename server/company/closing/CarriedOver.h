#pragma once

// What a closed year hands the next one besides its opening voucher: the stock of every warehouse and
// item, and the cheques still open. Both are written inside the caller's transaction on the next year.

#include "server/engine/Connection.h"

#include <QDate>
#include <QVector>

namespace server::company
{

struct CarriedStock {
    QString aCode, kCode;
    double qty = 0;
    qint64 value = 0;
};

// The stock of every warehouse and item at the closing date, each item's value by `method` shared over
// its warehouses by quantity (the last takes what rounding leaves, so the item's total stays exact).
QVector<CarriedStock> closingStock(engine::Connection& old, const QDate& day, QChar method);

// Writes `rows` into the next year as opening notes of the stock service (GH_Kind 13, numbered -1 and
// below, at most 200 lines a note, priced at the carried value, so the moving average starts from it),
// with the models, colours, batches and serials `old` holds; the stock rows' opening columns and the
// items' opening quantity follow. The receipts go in by the service's set writer; a stock row below zero
// is carried by an issue note through writeNote. Notes an earlier transfer carried are replaced in place
// note by note (judged as after the change), those left over taken back. Throws an EngineError when the
// stock service refuses a note (variant stock that does not add up, a new year that moved more than the
// new carry-over leaves).
void writeCarriedStock(engine::Connection& old, engine::Connection& next, const QVector<CarriedStock>& rows,
                       const QDate& begin);

// How the receipts are written: by the set writer, or (`lineByLine`) note by note through writeNote
// from a temporary document, as a transfer replaces them. Tests compare the two, with small notes.
struct CarriedStockWriting {
    bool lineByLine = false;
    int linesPerNote = 200;
};
void setCarriedStockWriting(CarriedStockWriting writing);

// The cheques of the closed year in the next one. The leaves of the cheque books it used stay used (a
// written leaf is never blank again), and with `openCheques` every cheque whose current state is open
// (received: in hand, in collection, bounced, endorsed; issued: not cleared) comes over with its whole
// chain of states and its collection and open bounced-cheque rows, naming no document of the closed
// year; its leaf follows it. Answers how many cheques came over.
int carryCheques(engine::Connection& old, engine::Connection& next, bool openCheques);

} // namespace server::company

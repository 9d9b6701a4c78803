#pragma once

#include <QHash>

// The stock service's set writer of priced receipt notes: many notes of many lines written by a few
// statements over all their lines at once, where writeNote would take a temporary document and some
// statements a line. It gives the rows writeNote gives for each note in turn (a receipt, CostBasis::Priced
// at the line's value, no last price): H_Ghabz, the note lines (K_Kind 'F', their RowIDs one block of the
// line counter), the models and colours, batches and serials of the lines whose item keeps them, the stock
// rows (Inventory.Mojodi and the variant stocks) and the items' moving average (Kala_Arzesh). A stock row
// met by several lines moves by their sum at once.
//
// Refused, with nothing written, for what writeNote refuses a receipt: a line without a positive
// quantity or whose item is not in its warehouse, a number already taken, variants that do not add up to
// their line (or a model's colours to the model), a batch number with other dates, a serial number
// twice or in stock already.

#include "StockMovement.h"

#include <QVariant>
#include <QVector>
#include <utility>

namespace server::stock
{

struct ModelPart {
    QString mCode;
    double qty = 0;
    QVector<std::pair<QString, double>> colours; // colour code, quantity
};

struct BatchPart {
    QString batchNo;
    QVariant manuDate, manuShDate, expDate, expShDate;
    double qty = 0;
};

struct SerialPart {
    QString serialNu;
    QVariant bWar, eWar;
};

struct PricedReceiptLine {
    QString aCode, kCode;
    double qty = 0;
    qint64 value = 0; // what the line brings in (ten-thousandths of a rial)
    QVector<ModelPart> models;
    QVector<BatchPart> batches;
    QVector<SerialPart> serials;
};

struct PricedReceipts {
    int ghKind = GhReceiptByHand;
    QString date; // Solar "yyyy/mm/dd"; today when empty
    QString note, user;
    qsizetype linesPerNote = 200; // each note takes this many lines in order, the last what is left
    QVector<qint64> numbers;      // each note's number, in the notes' order
    // The notes are the opening stock: each line's stock row (one line a row) also takes its quantity,
    // unit cost and value as its opening quantity, unit value and value (BYearMojodi, BYearArzesh,
    // Arzesh_FIFO).
    bool opening = false;
};

struct PricedReceiptsResult {
    StockRefusal refusal = StockRefusal::None;
    qsizetype line = -1; // the first line refused, when a line is to blame
    qint64 firstId = 0;  // Id_Ghabz of the first note; the others follow one by one
    bool ok() const { return refusal == StockRefusal::None; }
};

// Must run inside a transaction; works in a savepoint of its own.
// The items whose stock is kept by model and colour, by batch and expiry date, or by serial number: what
// decides which variant rows a receipt line writes.
struct VariantFlags {
    bool model = false, exp = false, serial = false;
};
QHash<QString, VariantFlags> variantFlags(engine::Connection& db);

PricedReceiptsResult writePricedReceipts(engine::Connection& db, const PricedReceipts& notes,
                                         const QVector<PricedReceiptLine>& lines);

} // namespace server::stock

#pragma once

// The stock service: the one writer of warehouse notes and of the stock they move. Issuing, correcting
// and voiding procedures call it inside their own transaction; it works in a savepoint, so a refusal
// leaves nothing written (not even a note number).
//
// A note is written from a temporary document (TmpDFactor lines, award lines included, and their
// Tmp_Model / Tmp_Color / Tmp_Exp / Tmp_Serial sub-rows): H_Ghabz, one note line per temporary line (it
// keeps the line's RowID), the saved variant rows, Inventory.Mojodi and the variant stocks, the last
// purchase or sale price, and the item's moving average (Kala_Arzesh).
//
// Every movement carries its value: a priced movement (purchases, the opening stock) enters at its net
// cost, the line's gross less its discount plus its cost share; every other movement moves at the cost
// the company's valuation method gives on the note's date (MovementCost.h); a transfer leaves the value
// as it is. Kala_Arzesh keeps the sum of the values the item's movements carried (the consistency check
// relies on it): the last movement of an item that empties its stock takes that whole sum.

#include "server/engine/Connection.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace server::stock
{

enum class NoteType { Receipt = 0, Issue = 1 };

// The word that names a note type's tables and columns ("Resid" for receipts, "Havaleh" for issues).
inline QString side(NoteType type)
{
    return type == NoteType::Receipt ? QStringLiteral("Resid") : QStringLiteral("Havaleh");
}

// GH_Kind: what wrote the note. 7 and 8 are the notes entered by hand, the only ones a user may correct
// or void.
enum GhabzKind {
    GhSale = 1,
    GhPurchase = 2,
    GhSalesReturn = 3,
    GhPurchaseReturn = 4,
    GhCounterSale = 5,
    GhTransfer = 6,
    GhIssueByHand = 7,
    GhReceiptByHand = 8,
    GhOpeningStock = 9,
    GhProduction = 10,
    GhStockTaking = 11,
    GhConsumption = 12,
    GhOpeningCarried = 13, // opening stock brought over by the previous year's closing
};

// The first opening-stock note's number; each further opening note takes the next number below.
inline constexpr qint64 kOpeningNoteNumber = -1;

enum class CostBasis {
    Priced,   // at the line's own net cost
    Average,  // at the cost of the company's valuation method on the note's date
    Transfer, // between warehouses: the average stays
};

enum class LastPrice { None, Purchase, Sale };

struct NoteRequest {
    NoteType type = NoteType::Issue;
    int ghKind = GhIssueByHand;
    qint64 tmpId = 0; // the temporary document (TmpHFactor.Id)
    QString date;     // Solar "yyyy/mm/dd"
    CostBasis cost = CostBasis::Average;
    LastPrice lastPrice = LastPrice::None;
    std::optional<qint64> number; // a fixed number (the opening-stock note); the counter otherwise
    // The counter's number is taken by the caller at the end of its transaction (allocateNoteNumber, then
    // an update of the H_Ghabz row by its id), so the one counter of every note is held only for the
    // last statements of the document; until then the note carries minus its id, which no number is.
    bool numberAtEnd = false;
    QString sender, receiver, tarafAcc, note, user;
};

// Why a note is refused, in the order the checks run. Each calling procedure maps these to its codes.
enum class StockRefusal {
    None,
    NoLines,        // the temporary document has no line
    BadLine,        // a line without a positive quantity, or an item not defined in its warehouse
    ModelMismatch,  // the models (or a model's colours) of a model item do not add up to its line
    ExpiryMismatch, // the batches of a batch item do not add up to its line, or a receipt names a batch
                    // number the item has with other dates
    SerialMismatch, // a serial item's line does not have one serial number per unit
    SerialExists,   // a receipt brings a serial number it may not: one in stock already, one twice, on a
                    // purchase one known already, on a sales return one never issued from that item
    GoodsShort,
    ModelShort,
    ColorShort,
    ExpiryShort,
    SerialShort, // also an issue of a serial number not in stock in the line's warehouse
    NumberTaken, // the fixed number names a note already
    NoSuchNote,  // voiding: no note of that type and number
};

struct NoteResult {
    StockRefusal refusal = StockRefusal::None;
    qint64 id = 0;     // Id_Ghabz
    qint64 number = 0; // NuGhabz (minus the id when the caller numbers it at the end)
    qint64 value = 0;  // what the written note's lines carried (their Arzesh summed)
    bool ok() const { return refusal == StockRefusal::None; }
};

// Writes the note and moves its stock. Must run inside a transaction.
NoteResult writeNote(engine::Connection& db, const NoteRequest& request);
// Locks the stock rows and item averages the lines of temporary document `tmpId` move, in the order every
// writer of notes takes them (see writeNote): for a caller that writes several notes from those lines in
// one transaction, so that none of them is locked while another's are held.
void lockStockOfLines(engine::Connection& db, qint64 tmpId);
// A saved note, by its type and number.
struct NoteKey {
    NoteType type = NoteType::Issue;
    qint64 number = 0;
};
// The same for the lines of several temporary documents and saved notes together, as one set in the
// writers' order: for a caller that writes or takes back more than one note in one transaction (production
// issues its materials and receives its products), so that no note's rows are locked while another's are
// held. Takes no writers' lock of its own: a caller that needs it takes it first.
void lockStockOf(engine::Connection& db, const QVector<qint64>& tmpIds, const QVector<NoteKey>& notes = {});
// The same for a saved note's lines, after the lock of the writers that wait for every other (voidNote
// takes both): for a caller that must hold them before a lock an issue takes after its note.
void lockStockOfNote(engine::Connection& db, NoteType type, qint64 number);

// Removes a note and takes back what it moved (a receipt's goods leave again, an issue's come back, each
// at the value it carried). Refused with a shortage when taking a receipt back would drive a controlled
// stock below zero. Must run inside a transaction.
NoteResult voidNote(engine::Connection& db, NoteType type, qint64 number);

// Replaces what the note `number` of the request's type moved by the request's temporary document: its
// lines and variant rows go, the document's are written under the same number (a new Id_Ghabz, the
// request's kind), and the shortages are those of the stock after the replacement. Refused with NoSuchNote
// when no note of that type has the number. Must run inside a transaction.
NoteResult replaceNote(engine::Connection& db, const NoteRequest& request, qint64 number);

// The stock-control test of an item in a warehouse: an item of an inside supplier ('I') whose warehouse
// or item record controls stock; never for an outside supplier ('E') or an item not in the warehouse.
bool kalaCtrl(engine::Connection& db, const QString& aCode, const QString& kCode);

// The next note number from the one counter of receipts and issues (inside the caller's transaction).
qint64 allocateNoteNumber(engine::Connection& db);
inline constexpr const char* kNoteNumberCounter = "H_Ghabz.NuGhabz";
inline constexpr const char* kNoteIdCounter = "H_Ghabz.Id_Ghabz";

// The item's current moving average unit value, or nothing when no movement has valued it yet.
std::optional<qint64> averageUnitValue(engine::Connection& db, const QString& kCode);
// The same for many items at once: item code to value, an item without one missing from the answer.
QHash<QString, qint64> averageUnitValues(engine::Connection& db, const QStringList& kCodes);

} // namespace server::stock

#pragma once

// Settlement of sales invoices. H_Fo_Liqui holds one row per issued sale (Fo_Pure the amount to settle,
// Fo_Vajh the amount settled); D_Fo_Liqui its lines (a receipt's share, or Nu_Vajh 0 a settlement without
// money). Fo_Vajh always equals the sum of the lines' effective amounts (HowMoney, less InAdditionValue for
// 'Bes', plus it for 'Bed'): it is written again by refreshSettledAmount in the transaction of every
// change of the lines, by every writer. Procedures (one transaction each):
//   N_Fo_Liqui;1   (Nu_Vajh, Nu_Fo, HowMoney, InAdditionValue, InAdditionKind, InAdditionDesc)
//   SettlementResult Del_Fo_Liqui;1 (Nu_Vajh, Nu_Fo) SettlementResult

#include "server/engine/Connection.h"

#include <QString>

namespace server::payments
{

void registerSettlementProcedures();

enum SettlementResult {
    SettlementAdded = 1,
    SettlementNoSale = -1,    // no H_Fo_Liqui row for the invoice
    SettlementNoReceipt = -2, // Nu_Vajh names no issued receipt
    SettlementBadAmount =
        -3, // no positive amount, a negative or kind-less additional amount, an unknown kind
    SettlementExceedsReceipt = -4, // the receipt's links would exceed its Tot_Vajh
    SettlementNoLine = -5,         // Del_Fo_Liqui: no such line
};

// Opens the settlement row of an issued sale: the sales issuing procedures call it inside their transaction
// right after the invoice is written, with the invoice's net amount and its settlement term (may be empty).
// A row already there takes the new amount and term; Fo_Vajh follows its lines.
void openSaleSettlement(engine::Connection& db, qint64 nuFo, qint64 foPure, const QString& usance);

// Removes the settlement row of a sale being cancelled, with its lines; the receipts linked by them stay.
// Inside the caller's transaction.
void removeSaleSettlement(engine::Connection& db, qint64 nuFo);

struct SettlementLine {
    qint64 nuVajh = 0;   // the receipt; 0 a settlement without money
    qint64 pureVajh = 0; // the receipt's total when linked (the amount itself without money)
    qint64 nuFo = 0;
    qint64 howMoney = 0;
    qint64 additionValue = 0;
    QString additionKind; // "Bed", "Bes" or empty
    QString additionDesc;
};

// The effective amount of a line.
qint64 effectiveAmount(qint64 howMoney, qint64 additionValue, const QString& additionKind);

// Adds a line and writes Fo_Vajh again; inside the caller's transaction. Answers SettlementAdded or the
// refusal (nothing written).
int addSettlementLine(engine::Connection& db, const SettlementLine& line);

// Writes Fo_Vajh of the sale from its lines.
void refreshSettledAmount(engine::Connection& db, qint64 nuFo);

} // namespace server::payments

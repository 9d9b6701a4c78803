#pragma once

// Expense invoices: goods taken out of a warehouse without a sale and charged to an expense account, in
// three kinds (internal consumption, waste, missing goods). An issue writes, in one transaction, the
// invoice (H_FZ, D_FZ, each line keeping its temporary RowID), the issue note through the stock service
// (GH_Kind 12, at the moving average) and the voucher through the document-posting routine; then the
// temporary invoice goes. Every check comes before the first write: a refused call writes nothing and uses
// no number.
//
// Procedures (registered by registerExpenseInvoices):
// - Sodore_Fz_Masraf, Sodore_Fz_Zayeat, Sodore_Fz_Mafghod (TmpId, NuFz, the kind's account parameter
//   Acc_Haz_MAsraf / Acc_Haz_Zayeat / Acc_Haz_Mafghod (null: the kind's default expense account),
//   ExpenseCenter (null: none), NuSanad (0: the target rule of invoices; else that voucher's M_Num),
//   NuGhabz out): RETURN_VALUE and NuSanad the voucher's M_Num, NuGhabz the note's number; or a refusal of
//   ExpenseIssueResult. The issue records what the temporary invoice became (server/core/TmpIssued.h).
// - TmpExpenseOutcome (TmpId, Session), a table function: what became of a temporary expense invoice whose
//   issue's answer was lost (TmpIssued.h; Numbers the invoice's NuFZ).

#include "server/engine/Connection.h"

#include <QString>

namespace server::documents
{

// Fz_Kind of H_FZ.
enum class ExpenseKind { InternalUse = 1, Waste = 2, Missing = 3 };

// Refusals, in the order they are checked. A success is the voucher's M_Num, always positive.
enum ExpenseIssueResult {
    ExpenseNoHeader = -2,
    ExpenseHeldElsewhere = -52, // another live workstation holds the temporary invoice (Host, UserCode out)
    ExpenseNoLines = -3,
    ExpenseNumberTaken = -1,      // within the kind, tested under the number's counter-row lock
    ExpenseBadLine = -12,         // a line without a positive quantity, unit value or line value
    ExpenseDateOutsideYear = -51, // the invoice's date is not a date of the fiscal year (nor of its grace)
    ExpenseVoucherInvalid = -17,  // the chosen voucher does not exist or is finalised
    ExpenseAccountMissing = -5,   // the expense account, or the kind's goods (inventory) account
    ExpenseSummaryMissing = -11,  // the profit-and-loss summary (AutoCode.AccCodeLAP)
    ExpenseModelMismatch = -7,
    ExpenseExpiryMismatch = -14,
    ExpenseSerialMismatch = -18,
    ExpenseGoodsShort = -4,
    ExpenseModelShort = -6,
    ExpenseColorShort = -8,
    ExpenseExpiryShort = -15,
    ExpenseSerialShort = -19,
    ExpenseNoteNumberTaken = -16, // never answered: the note takes its number from the note counter
    ExpenseIssuedAlready = -70,   // the temporary invoice was issued already (a lost answer asked again):
                                  // NuSanad and NuGhabz name what it became; nothing is written
    ExpenseFailed = -10, // anything else: a number of 0 or less, an unknown expense centre, a closed year
};

struct ExpenseKindInfo {
    ExpenseKind kind;
    const char* procedure;        // without ";1"
    const char* accountParameter; // the chosen expense account
    const char* defaultAccount;   // AutoHesab column of the kind's default expense account
    const char* goodsAccount;     // AutoHesab column credited under periodic inventory
    const char* name;             // the voucher lines' description
};

const ExpenseKindInfo& expenseKindInfo(ExpenseKind kind);

// What names an issued expense invoice's rows, for its correction.
struct IssuedExpense {
    qint64 id = 0;         // Id_FZ
    qint64 linkId = 0;     // IdLinkNumber
    qint64 noteNumber = 0; // Nu_Havaleh
    QVariant aNum;         // S_A_Num: the voucher's key
};

struct ExpenseWrite {
    ExpenseKind kind = ExpenseKind::InternalUse;
    qint64 tmpId = 0;
    qint64 number = 0;
    QString account;                    // empty: the kind's default expense account
    QString centre;                     // empty: none
    qint64 voucher = 0;                 // 0: the target rule of invoices; else that voucher's M_Num
    const IssuedExpense* old = nullptr; // set: the issued invoice rewritten in place
    // The AutoHesab column credited under periodic inventory; null: the kind's own (a prize given for
    // points leaves by the awards' goods account).
    const char* goodsAccountRole = nullptr;
};

// The counter row every issue of an expense invoice takes before it tests or picks its number.
inline constexpr const char* kExpenseNumberLock = "H_FZ.NuFZ";

struct ExpenseWritten {
    int code = 0; // 0 written, else an ExpenseIssueResult
    qint64 mNum = 0;
    qint64 noteNumber = 0;
};

// The one writer of an expense invoice from a temporary invoice, for issuing and correcting: the line,
// voucher, centre and account checks, then the note (written, or put in the old note's place under its
// number), the header and lines, the voucher lines (a correction's go into its voucher under its link) and
// the temporary invoice's removal. Inside the caller's transaction; the caller fails it on a refusal.
ExpenseWritten writeExpenseInvoice(engine::Connection& db, const ExpenseWrite& w);

// The number a new invoice is offered: one above the largest NuFZ of all kinds, 1 on an empty table.
qint64 nextExpenseInvoiceNumber(engine::Connection& db);

void registerExpenseInvoices();

} // namespace server::documents

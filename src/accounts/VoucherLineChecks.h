#pragma once

// The checks every voucher-line entry runs before a line is written: the line dialog, the quick-entry
// panels of the opening and grade-2 editors and the entry panel of the voucher editor. One function with
// the forms' differences as rules, so the forms cannot drift apart.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QString>

namespace accounts
{

// The control a refusal sends the focus to.
enum class LineField : quint8 { None, Code, Amount, Debit, Credit, Description, Side };

// How the form takes the amount: one amount with a side list (dialog, quick-entry panel), or a debit
// and a credit box of which one holds the amount (the voucher editor's entry panel).
enum class AmountEntry : quint8 { OneAmountWithSide, DebitAndCredit };

struct VoucherLineEntry {
    QString code;        // the code box's text, as typed
    QString accountName; // the name the form shows for the account (empty: no account was taken)
    // OneAmountWithSide
    Currency amount;
    int side = -1; // 0 debit, 1 credit, -1 none chosen
    // DebitAndCredit
    Currency debit;
    Currency credit;
    QString description;
};

struct VoucherLineRules {
    AmountEntry amounts = AmountEntry::OneAmountWithSide;
    // True: only accounts the user may see (Vi_Acc of userCode) can carry the line; false: any postable
    // account (the panels, whose account is taken only through the visibility-filtered picker).
    bool visibleOnly = true;
    QString userCode;
    // The ID of the Sanad line being corrected (0 for a new line): its amount is already in its account's
    // totals and is taken off before the limit test.
    qint64 editedLineId = 0;
};

struct VoucherLineVerdict {
    bool ok = true;
    QString message;
    LineField focus = LineField::None;
    bool selectAmount = false; // the amount box's text is selected
    bool resetDebit = false;   // the debit box goes back to 0
    bool resetCredit = false;
    bool sideToDebit = false; // the side list shows debit
};

// The shared messages of the checks.
QString NotPostableAccountText();
QString EmptyAccountCodeText();
QString MissingAccountNameText();
QString MissingAmountText();
QString NegativeAmountText();
QString OnlyOneSideText();
QString MissingDescriptionText();
QString MissingSideText();
QString DebitLimitText();
QString CreditLimitText();

// Runs the checks in their fixed order and answers the first refusal. The account's turnover and limits
// are read when the check runs, so a total changed by another line or workstation since the form opened
// counts. Reads only; writes nothing.
VoucherLineVerdict checkVoucherLine(engine::Connection& db, const VoucherLineEntry& entry,
                                    const VoucherLineRules& rules);

} // namespace accounts

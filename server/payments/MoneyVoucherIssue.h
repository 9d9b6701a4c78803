#pragma once

// Issuing a temporary money voucher: Sodore_vajh_Daryaftee;1 (receipts) and Sodore_vajh_Pardakhtee;1
// (payments), parameters TmpId, Nu_Vajh (in and out), Sg_Nu_Sanad (in and out), and issueMoneyVoucher for
// a procedure that issues one inside its own transaction (the invoice issuing procedures issue the
// payment step's voucher in theirs). Every issue records what its temporary voucher became (TmpIssued.h);
// the table function TmpVajhOutcome (TmpId, Session) answers it.
//
// In one transaction, all or nothing: the checks below in their order, then the voucher number, the
// accounting lines through the document-posting routine (link row NuMoney = Nu_Vajh; the posting table in
// docs/design/accounts.md), the cheque rows through the cheque chain, the settlement links of the receipt's invoice
// links, H_Vajh and D_Vajh; the temporary voucher goes. After the posting no cash box or bank the payment
// pays from (fees included) may stand below zero.
//
// Sg_Nu_Sanad 0: a voucher of its own when the company's SaveEachActionAtSelfSanad is on, else the day's
// open voucher (the last ordinary voucher, dated as the money voucher and not finalised) or a new one dated
// as the voucher. A number: that voucher, which must exist and be open.
// Nu_Vajh 0: the next number of the one sequence of both directions (counter "H_Vajh.Nu_Vajh", after the
// largest used); a free number typed is taken (and moves the counter on when beyond it); a used one is -2.

#include "TmpMoneyVoucher.h"

#include "server/engine/Connection.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>

namespace server::payments
{

void registerMoneyVoucherIssue();

// The issuing codes, in the order they are checked. Success is MoneyVoucherIssued only: a caller treats
// any other value as a refusal, never as an issue.
enum MoneyVoucherIssueResult {
    MoneyVoucherIssued = 1,
    IssueYearClosed = -50,
    IssueNoTmpHeader = -3,         // no temporary voucher of this id and direction
    IssueNothingToIssue = -5,      // no line
    IssueBadCounterParty = -6,     // the header's Acc_TarafHesab is not a postable account
    IssueBadLineAccount = -4,      // a line's account is not postable
    IssueHeadingMissing = -1,      // a bank fee without the bank's charge account (Acc_Bank_Hazineh)
    IssueNoDiscountAccount = -8,   // a discount without Acc_Takh_DVajh (receipt) / Acc_Takh_PVajh (payment)
    IssueNumberTaken = -2,         // the typed Nu_Vajh is used (or below one)
    IssueVoucherUnavailable = -11, // the chosen accounting voucher is missing or finalised
    IssueChequeChanged = -7,       // a cheque of a kind 2 or 3 line is no longer in the row the line names
    IssueLinksUnresolved = -10,    // an invoice link names no open sale, or the links exceed the voucher
    IssueOverdraws = -9,           // a cash box or bank paid from would stand below zero
    IssuePastLimit = -12,          // an account's turnover or the voucher's totals would pass what they hold
    IssueIssuedAlready = -70,      // the temporary voucher was issued already (a lost answer asked again):
                                   // Nu_Vajh and Sg_Nu_Sanad name what it became; nothing is written
    IssueDateOutsideYear = -51,    // the voucher's date is no date, or not one of the fiscal year (nor of
                                   // its grace); an opening batch is dated by the opening voucher
};

struct MoneyVoucherIssue {
    MoneyDirection direction = Receipt;
    qint64 tmpId = 0;
    qint64 number = 0;        // Nu_Vajh: 0 the next
    qint64 voucherNumber = 0; // Sg_Nu_Sanad: 0 by the rule above, else that voucher's M_Num
    // The invoice issuing procedures pass the sale numbers of the temporary invoices (TmpFo_ID) they have
    // just issued, so that the links to them become settlement lines.
    QHash<qint64, qint64> issuedInvoices;
    // The opening cheques' form (OpeningCheques.h): term-cheque lines against the opening capital account,
    // posted into the opening voucher under a number below zero.
    bool opening = false;
    // A receipt taken for one issued sale (NuFO; 0 none, also the optional Nu_Fo of the procedure): the
    // sale's Nu_Money takes the number in the same transaction, and a receipt not linked to the sale is
    // refused with IssueLinksUnresolved.
    qint64 paidSale = 0;
};

struct IssuedMoneyVoucher {
    int code = 0;
    qint64 number = 0;        // Nu_Vajh
    qint64 voucherNumber = 0; // M_Num of the accounting voucher
    qint64 aNum = 0;
    qint64 idVajh = 0; // H_Vajh.Id_Vajh
    qint64 linkId = 0;
    bool issued() const { return code == MoneyVoucherIssued; }
};

// For a procedure issuing a temporary voucher sent again after its answer was lost: true, with Nu_Vajh
// and Sg_Nu_Sanad out naming what it became, when the voucher of `tmpId` was issued already (the
// procedure then answers IssueIssuedAlready, writing nothing).
bool answeredBefore(engine::ProcedureContext& ctx, MoneyDirection direction, qint64 tmpId);

// Issues inside the caller's transaction (a savepoint of it): on a refusal nothing of the issue remains and
// the caller's own writes stand; a database error is thrown as from any statement.
IssuedMoneyVoucher issueMoneyVoucher(engine::Connection& db, const MoneyVoucherIssue& issue);

} // namespace server::payments

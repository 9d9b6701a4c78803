#pragma once

// The statement of one trading party: the lines of the party's accounts in a date range with the
// documents behind each line (through its LinkNumber row), in reading order with the running balance, the
// opening before the range and the totals up to its end. One pass over the party's lines gives all three.

#include "LedgerBooks.h"
#include "StatementRows.h"

#include "server/parties/PartyBalances.h"

namespace server::finreports
{

// The documents a statement's activity kind keeps (FieldKind).
enum PartyActivityKind {
    ActivityAll = 0,
    ActivityPurchase = 1,        // NuKH
    ActivitySale = 2,            // NuFO
    ActivityPurchaseReturn = 3,  // NuBKH
    ActivitySaleReturn = 4,      // NuBFO
    ActivityServicePurchase = 5, // NuKH_S
    ActivityServiceSale = 6,     // NuFO_S
    ActivityCounterSale = 7,     // NuTillery
    ActivityMoney = 8,           // NuMoney or NuCsc
};

// The voucher states of a statement (SKind): not the ledger books' order.
enum PartyVoucherState { PartyAllVouchers = 0, PartyBalancedVouchers = 1, PartyFinalVouchers = 2 };

enum PartyStatementResult {
    PartyStatementComputed = 0,
};

struct PartyStatementRequest {
    QString party; // Guy_Code
    QDate from{1970, 1, 1};
    QDate to{2050, 1, 1}; // both days included
    int voucherState = PartyAllVouchers;
    QString searchText;   // the description contains it, as given; empty: no text search
    Currency searchPrice; // a debit or credit equal to it; 0: no amount search
    int activity = ActivityAll;
    bool withInstalments = false;
    int verifyKind = VerifyAll;
    parties::PartyAccountChoice accounts = parties::PartyAccountChoice::Headings;
};

struct PartyStatement {
    // Every line before the start, any state, without the closing vouchers.
    OpeningTotals opening;
    // Every line up to and including the end day, any state, without the closing vouchers.
    OpeningTotals totals;
    // The range's lines under the choices (partyStatementColumns), by voucher date, number and line.
    engine::ResultSet rows;
};

// M_Num, S_Date (Solar), Type, Bedeh, Bestan, Note, NuBFO, NuBKH, NuFO, NuKH, Nucsc, NuMoney, NuFoS,
// NuKhS, NuTillery (0 when none), RefNu, RefNote, RefShDate, SRecID (the line's ID), RecVerify, RID,
// SignedBalance, Mandeh, Tashkis.
QStringList partyStatementColumns();

PartyStatement partyStatement(engine::Connection& db, const PartyStatementRequest& request);

// The request of a call's parameters GCode, AzDate, TaDate, SKind, SearchText, SearchPrice (either may be
// NULL: no search), FieldKind, BillwithAghsat, VerifyKind (default 2), RepKind.
PartyStatementRequest partyStatementRequestOf(const engine::ProcedureContext& ctx);

// rep_bill_Guy (table function: the rows), usp_BillGuy (the same parameters: result set 0 the rows, result
// set 1 and the outputs M_Bedeh, M_Bestan, S_Bedeh, S_Bestan: opening and totals), CalcGuyMandeForBillGuy
// (GCode, RepKind, TaDAte, WithCloseVoucher, BillWithAghsat; outputs S_Bedeh, S_Bestan up to and including
// the day).
void registerPartyStatement();

} // namespace server::finreports

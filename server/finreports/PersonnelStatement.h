#pragma once

// The statement of one employee: the lines of the employee's accounts filed under the debtors, creditors
// and salaries-payable headings, with the documents behind each line, in reading order with the running
// balance; the opening before the range and the totals up to its end come from the same pass.

#include "LedgerBooks.h"
#include "StatementRows.h"

namespace server::finreports
{

enum PersonnelStatementResult {
    PersonnelStatementComputed = 0,
};

struct PersonnelStatementRequest {
    QString employee; // Personnel.P_Code
    QDate from{1970, 1, 1};
    QDate to{2050, 1, 1}; // both days included
    int voucherState = 0; // SKind: 0 every voucher, 1 balanced, 2 finalised (the statements' order)
    QString searchText;   // the description contains it, as given; empty: no text search
    Currency searchPrice; // a debit or credit equal to it; 0: no amount search
};

struct PersonnelStatement {
    // Every line before the start, closing vouchers included: the opening the employee carries in.
    OpeningTotals opening;
    // Every line up to and including the end day, without the closing vouchers.
    OpeningTotals totals;
    // The range's lines under the state and the search, without the closing vouchers, by voucher date,
    // number and line (personnelStatementColumns).
    engine::ResultSet rows;
};

// M_Num, S_Date (Solar), Type, Bedeh, Bestan, Note, NuBFO, NuBKH, NuFO, NuKH, Nucsc, NuMoney (0 when
// none), RefNu, RefNote, RefShDate, SRecID (the line's ID), RID, SignedBalance, Mandeh, Tashkis.
QStringList personnelStatementColumns();

// Neither the opening nor the totals follow the state or the search: they read every main voucher.
PersonnelStatement personnelStatement(engine::Connection& db, const PersonnelStatementRequest& request);

// The request of a call's parameters PCode, AzDate, TaDate, SKind, SearchText, SearchPrice (either of
// the last two NULL or absent: no search).
PersonnelStatementRequest personnelStatementRequestOf(const engine::ProcedureContext& ctx);

// rep_bill_Personnel (table function: the rows) and usp_BillPersonnel (the same parameters: result set 0
// the rows, result set 1 and the outputs M_Bedeh, M_Bestan opening, S_Bedeh, S_Bestan totals).
void registerPersonnelStatement();

} // namespace server::finreports

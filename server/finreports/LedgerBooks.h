#pragma once

// The ledger books of the four levels: the lines of one account (or of the accounts below a group,
// general or subsidiary code) in a date range, in reading order with their running balance, and the
// opening and period totals of the same choices. usp_RepGoroh, usp_RepKoll, usp_RepMoein and
// usp_RepTafzil answer them; the forms read the lines by position.

#include "StatementRows.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDate>

namespace server::finreports
{

// Codes of the ledger procedures, in the order they are checked.
enum LedgerBookResult {
    LedgerBookComputed = 0,
    // The code is not a code of the book's level (its length is not the level's length, or it holds
    // other than digits): nothing is summed without an account condition.
    LedgerBookCodeRefused = -1,
};

// Which lines of a detail book its reconciliation marks let through.
enum VerifyKind { VerifyUnmarked = 0, VerifyMarked = 1, VerifyAll = 2 };

struct LedgerBookRequest {
    int level = 3; // 1 group, 2 general, 3 subsidiary, 4 detail
    QString code;  // a code of that level
    QDate from{1970, 1, 1};
    QDate to{2050, 1, 1}; // both days included
    int voucherState = 0; // 0 all, 1 finalised only, 2 balanced only
    QString searchText;   // the description contains it; empty: no text search
    Currency searchPrice; // a debit or a credit equal to it; 0: no amount search
    int sanadKind = 1;    // 1 the main vouchers, any other the grade-2 ones
    bool withClosingVoucher = true;
    // The detail book's reconciliation marks: 2 every line, 1 the marked lines, 0 the unmarked ones.
    int verifyKind = VerifyAll;
    // Lines dated by their own date (tarikh, the voucher's where a line has none) instead of the voucher's.
    bool byLineDate = false;
};

struct LedgerBookTotals {
    // Every line before the start under the voucher state, the closing voucher always counted.
    OpeningTotals opening;
    // The lines of the range, without the closing voucher unless it is asked for; never searched.
    Currency periodDebit;
    Currency periodCredit;
};

// True when `code` is a code of `level` under the chart's level lengths.
bool isLedgerCode(const accounts::LevelLengths& lengths, int level, const QString& code);

// The columns of a book's lines, by position: 0 M_Num, 1 A_Num, 2 ShDate (Solar), 3 Acc_Code, 4 Type,
// 5 S_Bedeh, 6 S_Bestan, 7 NOTE, then RID, SignedBalance, Mandeh, Tash. The detail book (level 4) puts
// its line's mark and key at 10 RecVerify and 11 SRecID (the line's ID), Mandeh and Tash after them.
QStringList ledgerLineColumns(int level = 3);

struct LedgerBook {
    LedgerBookTotals totals;
    // The lines of the range under the voucher choices and the search (ledgerLineColumns), ordered by
    // voucher date, number and line, the balance running from the opening.
    engine::ResultSet lines;
};
LedgerBook ledgerBook(engine::Connection& db, const LedgerBookRequest& request);

// A book's lines read on PostgreSQL with the page price of a table held in memory (and, for a range of
// codes, memory enough to hash a year's headers at once), for the call's transaction until restore() (or
// the end of the object) puts the settings back; nothing on SQLite or outside a transaction.
class BookReadPlan
{
public:
    explicit BookReadPlan(engine::Connection& db, bool codeRange = false);
    ~BookReadPlan();
    BookReadPlan(const BookReadPlan&) = delete;
    BookReadPlan& operator=(const BookReadPlan&) = delete;
    void restore();

private:
    engine::Connection& m_db;
    QString m_pagePrice; // the settings as they were; empty when none was changed
    QString m_memory;
};

// The voucher tables of a kind: 1 the main vouchers, any other the grade-2 ones.
struct BookTables {
    QString lines;   // Sanad or Sanad2
    QString headers; // HeadS or HeadS2
};
BookTables bookTables(int sanadKind);

// The first moment of a day as the headers' User_Date holds it.
QString reportDayStart(const QDate& day);
// A date parameter of a report procedure (a date, a date-time or "yyyy-mm-dd..." text), `fallback` when it
// is missing or no date.
QDate reportDateParam(const engine::ProcedureContext& ctx, const QString& name, const QDate& fallback);

// "%text%" for LIKE ... ESCAPE '!', with '%', '_' and '!' of the text matching themselves.
QString containsPattern(const QString& text);

// The four procedures. Parameters: Acc_Code, AzDate, TaDate, S_Kind, Search_Text (default empty),
// Search_Price (default 0), S_Type, WithCloseVoucher; usp_RepTafzil also VerifyKind (default 2, every
// line; grade-2 lines carry no mark and count as unmarked). Result set 0 the lines (ledgerLineColumns),
// result set 1 one row M_Bedeh, M_Bestan (opening), D_Bedeh, D_Bestan (period); the same four as outputs.
void registerLedgerBooks();

} // namespace server::finreports

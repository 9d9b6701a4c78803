#pragma once

// The journal book: the vouchers of a date range in voucher order, in one of five shapes chosen by a
// letter: "k" per voucher, general account and side; "m" per voucher, subsidiary and side; "t" per
// voucher, posted account and side; "a" every line; "e" the standard layout of the finalised vouchers.
// usp_RepRozname answers it.

#include "server/engine/Connection.h"

#include "base/Currency.h"

#include <QDate>

namespace server::finreports
{

struct JournalRequest {
    QString kind = QStringLiteral("a"); // k, m, t, e or a
    QDate from{1970, 1, 1};
    QDate to{2050, 1, 1}; // both days included
    int voucherState = 0; // 0 all, 1 finalised only, 2 balanced only; "e" is always the finalised ones
    QString searchText;   // "t" and "a": lines whose description contains it
    Currency searchPrice; // "t" and "a": lines with a debit or a credit equal to it
    int sanadKind = 1;
    // "k", "m" and "t": vouchers from which the lines are read in parts at once (see journalRows).
    int parallelFrom = 20000;
};

// Codes of usp_RepRozname.
enum JournalResult {
    JournalComputed = 0,
    JournalKindRefused = -1, // a letter other than the five
};

// Columns M_Num, User_Date (Solar), Acc_Code, Acc_Name, Note, Bedeh, Bestan; "e" adds Moein, Tafzil and
// Acc_Level. Ordered by voucher number, side, code. The summed shapes read a range of `parallelFrom`
// vouchers or more in parts at once, each on a connection and thread of its own, where the engine gives
// connections that see what `db` sees (SQLite inside a write transaction that has changed nothing, as a
// procedure call is).
engine::ResultSet journalRows(engine::Connection& db, const JournalRequest& request);

// usp_RepRozname: Kind, AzDate, TaDate, S_Kind, Search_Text, Search_Price, S_Type; one result set.
void registerJournalBook();

} // namespace server::finreports

#pragma once

// The checks a fiscal year passes before it is closed. Each subsystem registers its own (a negative
// number, the Persian text the error list shows, whether it blocks the closing); _CheckOldYearToCloes
// runs them all and _Create_New_Years runs the blocking ones again.

#include "server/engine/Connection.h"

#include <QDate>
#include <functional>

namespace server::company
{

struct YearClosingCheck {
    int number = 0; // ErrNum: negative
    QString text;   // ErrDesc
    bool blocking = false;
    // True when the year database fails the check at the closing date.
    std::function<bool(engine::Connection& year, const QDate& closingDate)> fails;
};

// Adds a check; a second check of the same number replaces the first.
void addYearClosingCheck(YearClosingCheck check);

// A check that fails when `countSql` counts a row. `:End` in the statement is bound to the day after the
// closing date ("yyyy-MM-dd"), so `User_Date >= :End` reads "after the closing date".
YearClosingCheck countingCheck(int number, const QString& text, bool blocking, const QString& countSql);

struct YearCheckFailure {
    int number = 0;
    QString text;
};

// The failing checks in number order, from -1 downwards; only the blocking ones when asked.
QVector<YearCheckFailure> runYearClosingChecks(engine::Connection& year, const QDate& closingDate,
                                               bool blockingOnly);

// The Part's own checks over vouchers, accounts and goods (registered once).
void registerCoreYearClosingChecks();

// _CheckOldYearToCloes;1 (master: OldYear_Db, Close_Year_Date): ends the other sessions on the year,
// runs every check and answers the list (RID, ErrNum, ErrDesc) with -1, or 1 when none fails. -2 when
// OldYear_Db is no registered fiscal year.
void registerYearClosingCheckProcedure();

} // namespace server::company

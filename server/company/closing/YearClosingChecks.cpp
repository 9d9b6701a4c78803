/*
 * Decides whether a fiscal year is fit to be closed by running a shared table of numbered checks
 * against the year's database. Registration fills the table under a mutex; a run copies it, orders
 * it and collects the checks that fail. The procedure on the master connection validates the year
 * name, ends its transaction, disconnects other workstations, then runs the whole table on a
 * separate year connection and answers the failures as a result set. Checks must be registered
 * beforehand, since a run sees just what the table holds at that moment.
 */
#include "YearClosingChecks.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureRegistry.h"

#include <QCoreApplication>
#include <QMap>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// Held just while the map is changed or copied, never while a check runs. It is not recursive: a
// check that registered another one under the lock would deadlock.
std::mutex g_checksMutex;

// Built on first use, so it is ready however early a registration comes. The caller must hold
// g_checksMutex.
QMap<int, YearClosingCheck>& checks()
{
    static QMap<int, YearClosingCheck> all;
    return all;
}

// An account setting of the year that must name an account.
YearClosingCheck unsetAccountCheck(int number, const QString& text, const QString& table,
                                   const QString& column)
{
    // Table and column are this file's constants, never input.
    return countingCheck(number, text, true,
                         u"SELECT CASE WHEN EXISTS (SELECT 1 FROM "_s + table + u" WHERE TRIM(COALESCE("_s +
                             column + u", '')) <> '') THEN 0 ELSE 1 END"_s);
}

// A setting account that carries a balance.
YearClosingCheck settingBalanceCheck(int number, const QString& text, const QString& column)
{
    // The AutoCode row with the lowest R_ID decides. A NULL setting equals no account, so the
    // count is 0 and the check passes; unsetAccountCheck reports missing settings. Bedeh 500
    // against Bestan 500 passes, 500 against 300 fails.
    return countingCheck(number, text, false,
                         uR"sql(
        SELECT COUNT(*) FROM Accounting_Code A
        WHERE A.Acc_Code = (SELECT )sql"_s +
                             column + uR"sql( FROM AutoCode ORDER BY R_ID LIMIT 1)
        AND A.Bedeh <> A.Bestan)sql"_s);
}

int checkOldYearToClose(engine::ProcedureContext& ctx)
{
    const QString yearDb = ctx.param(u"OldYear_Db"_s).toString().trimmed();
    // Only a registered fiscal year is opened: the name reaches the engine as a database name.
    const QVariant known =
        ctx.db.scalar(uR"sql(SELECT Year_DbNAme FROM Years WHERE LOWER(Year_DbNAme) = LOWER(:Db))sql"_s,
                      {{u"Db"_s, yearDb}});
    // The code below opens the database named in known, so it counts on fail() ending the call
    // here.
    if (yearDb.isEmpty() || known.isNull())
        ctx.fail(-2);
    // When the value does not convert to a date, its first ten characters are tried: "2024-03-19
    // 00:00:00" is read as "2024-03-19".
    const QVariant dateParam = ctx.param(u"Close_Year_Date"_s);
    QDate day = dateParam.toDate();
    if (!day.isValid())
        day = QDate::fromString(dateParam.toString().left(10), u"yyyy-MM-dd"_s);
    // A missing or unreadable date means today, not an error.
    if (!day.isValid())
        day = QDate::currentDate();

    // SQLite: the call's master transaction would hold up the sessions' clean-up and the year connection,
    // which reach the master too. Nothing is written on it: it ends here and begins again for the return.
    if (ctx.db.transactionDepth() != 1)
        throw engine::EngineError(engine::Phase::Execute,
                                  u"_CheckOldYearToCloes cannot run inside another transaction."_s);
    // The depth of exactly 1 was required above because this must end the call's own transaction
    // and nothing else; nested deeper, it would discard work of an outer caller.
    ctx.db.rollback();
    // The destructor begins the transaction again on each way out, exceptions included. Declared
    // before the year connection, it is destroyed after it, so that connection is released before
    // the master transaction reopens.
    struct BeginAgain {
        engine::Connection& db;
        ~BeginAgain() { db.begin(); }
    } beginAgain{ctx.db};

    engine::Engine& server = ctx.db.engine();
    // The other workstations leave the year; this process's own sessions stay (its wizard reads on).
    for (const engine::SessionRow& s : server.sessions())
        if (s.database.compare(known.toString(), Qt::CaseInsensitive) == 0 &&
            s.pid != QCoreApplication::applicationPid() && s.spid != ctx.db.sessionId())
            server.kill(s.spid);

    // Uses the spelling stored in Years, not the caller's, which may differ in case.
    auto year = server.connectWithoutSession(known.toString());
    engine::ResultSet list;
    list.columns = QStringList{u"RID"_s, u"ErrNum"_s, u"ErrDesc"_s};
    {
        engine::Transaction tx(*year);
        int rid = 0;
        // Passing false includes the non-blocking checks, so the list, and the -1 it leads to,
        // also covers findings that would not stop the closing.
        for (const YearCheckFailure& f : runYearClosingChecks(*year, day, false))
            list.rows.append(engine::Row{++rid, f.number, f.text});
        tx.commit();
    }
    // Taken before the list is moved away, since its rows cannot be relied on afterwards.
    const bool failed = !list.rows.isEmpty();
    ctx.addResultSet(std::move(list));
    return failed ? -1 : 1;
}

} // namespace

void addYearClosingCheck(YearClosingCheck check)
{
    std::lock_guard lock(g_checksMutex);
    checks().insert(check.number, std::move(check));
}

YearClosingCheck countingCheck(int number, const QString& text, bool blocking, const QString& countSql)
{
    const bool dated = countSql.contains(u":End"_s);
    // The statement is captured by value: the lambda stays in the table long after the reference
    // argument is gone.
    return YearClosingCheck{number, text, blocking, [countSql, dated](engine::Connection& y, const QDate& d) {
                                engine::Params p;
                                // End is bound only when the statement names it. For a closing
                                // date of 2024-03-19 it is "2024-03-20", so a row of the 19th is
                                // not counted by >= :End even if its text carries a time of day.
                                if (dated)
                                    p.insert(u"End"_s, d.addDays(1).toString(u"yyyy-MM-dd"_s));
                                return y.scalar(countSql, p).toLongLong() > 0;
                            }};
}

QVector<YearCheckFailure> runYearClosingChecks(engine::Connection& year, const QDate& closingDate,
                                               bool blockingOnly)
{
    QVector<YearClosingCheck> all;
    {
        std::lock_guard lock(g_checksMutex);
        all = checks().values().toVector();
    }
    // -1 first, then downwards, as the error list numbers them.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.number > b.number; });
    QVector<YearCheckFailure> failed;
    // The blocking test comes first, so a check that is not wanted costs no query.
    for (const YearClosingCheck& c : all)
        if ((!blockingOnly || c.blocking) && c.fails(year, closingDate))
            failed.append({c.number, c.text});
    return failed;
}

void registerCoreYearClosingChecks()
{
    // A voucher whose two totals add up to 0 is left out, so an empty one that was never fixed
    // does not block the closing.
    addYearClosingCheck(countingCheck(-1, u"اسنادي که قطعي نشده اند"_s, true, uR"sql(
        SELECT COUNT(*) FROM HeadS WHERE Fiexd = 0 AND T_BEDEH + T_BESTAN <> 0)sql"_s));
    addYearClosingCheck(countingCheck(-4, u"سند هايي که تاريخ آنها از تاريخ سند اختتاميه بزرگتر مي باشند"_s,
                                      true,
                                      uR"sql(SELECT COUNT(*) FROM HeadS WHERE User_Date >= :End)sql"_s));
    addYearClosingCheck(unsetAccountCheck(
        -5, u"حساب خلاصه سود و زيان بايد مشخص باشد آنرا در قسمت تنظيمات برنامه مشخص کنيد!!!"_s, u"AutoCode"_s,
        u"AccCodeLAP"_s));
    addYearClosingCheck(unsetAccountCheck(
        -14, u"حساب تراز اختتاميه بايد مشخص باشد آنرا در قسمت تنظيمات برنامه مشخص کنيد!!!"_s, u"AutoCode"_s,
        u"TarazeEkhtetami"_s));
    addYearClosingCheck(unsetAccountCheck(
        -15, u"حساب تراز افتتاحيه بايد مشخص باشد آنرا در قسمت تنظيمات برنامه مشخص کنيد!!!"_s, u"AutoCode"_s,
        u"TarazeEftetahi"_s));
    addYearClosingCheck(settingBalanceCheck(-6, u"حساب سود و زيان داراي مقدار مي باشد"_s, u"AccCodeLAP"_s));
    addYearClosingCheck(
        settingBalanceCheck(-7, u"کد حساب تراز افتتاحيه داراي مقدار مي باشد"_s, u"TarazeEftetahi"_s));
    addYearClosingCheck(
        settingBalanceCheck(-8, u"کد حساب تراز اختتاميه داراي مقدار مي باشد"_s, u"TarazeEkhtetami"_s));
    // Compares the totals stored on the voucher head; the voucher's lines are not added up again.
    addYearClosingCheck(countingCheck(-10, u"سندهايي که تراز نمي باشند"_s, true, uR"sql(
        SELECT COUNT(*) FROM HeadS WHERE T_BEDEH <> T_BESTAN)sql"_s));
    // Employees whose latest contract has a month up to the closing date without its salary (the payroll's
    // P_UnsettledPersonnel lists them); a year without the payroll has none.
    addYearClosingCheck(YearClosingCheck{
        -16, u"حقوقهاي ثبت نشده"_s, false, [](engine::Connection& y, const QDate& d) {
            // Looked up when the check runs, not when it is registered, so the payroll may
            // register its procedure before or after this.
            if (!engine::procedures().procedure(u"P_UnsettledPersonnel"_s))
                return false;
            return y.call(u"P_UnsettledPersonnel;1"_s, {{u"FDate"_s, DateToSolarStr(d)}}).returnValue > 0;
        }});
    // Looks at accounts of Acc_Type 2 that no other account names as its P_Code. Status '0' with
    // Bedeh 300 and Bestan 500 is counted; equal totals never are.
    addYearClosingCheck(countingCheck(-17, u"تطبيق نبودن مانده حسابها با ماهيت آنها"_s, false, uR"sql(
        SELECT COUNT(*) FROM Accounting_Code A WHERE A.Acc_Type = 2
        AND NOT EXISTS (SELECT 1 FROM Accounting_Code C WHERE C.P_Code = A.Acc_Code)
        AND ((A.Status = '0' AND A.Bedeh < A.Bestan) OR (A.Status = '1' AND A.Bedeh > A.Bestan)))sql"_s));
    addYearClosingCheck(countingCheck(
        -20,
        u"در اطلاعات شما كالاهايي وجود دارد كه تعداد موجودي آن ها با تعداد خريد و فروش ( عملكرد ) برابري ندارد."_s,
        false, uR"sql(SELECT COUNT(*) FROM KalaId WHERE FixInventory <> RealInventory)sql"_s));
    addYearClosingCheck(countingCheck(
        -22,
        u"در اطلاعات شما كالاهايي وجود دارد كه تعداد آن ها بيش از صفر ، ولي ارزش ريالي آن ها  صفر مي باشد."_s,
        false, uR"sql(SELECT COUNT(*) FROM Inventory WHERE Mojodi > 0 AND Arzesh_FIFO = 0)sql"_s));
    addYearClosingCheck(
        countingCheck(-51, u"حسابهايي که گردش بدهکار يا بستانکار آنها کمتر از صفر است"_s, false,
                      uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Bedeh < 0 OR Bestan < 0)sql"_s));
    addYearClosingCheck(countingCheck(-52, u"در انبار، برخی از کالاها دارای موجودی کمتر از صفر می باشند"_s,
                                      false, uR"sql(SELECT COUNT(*) FROM Inventory WHERE Mojodi < 0)sql"_s));
}

void registerYearClosingCheckProcedure()
{
    engine::procedures().add(u"_CheckOldYearToCloes"_s, checkOldYearToClose);
}

} // namespace server::company

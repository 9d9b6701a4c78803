#include "MonthlyComparison.h"

#include "LedgerBooks.h"
#include "TrialBalance.h"
#include "TurnoverSummary.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

#include <QHash>
#include <QSet>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

using MonthSides = std::array<qint64, 24>; // debit and credit of months 1..12, in that order

QStringList accountMonthColumns()
{
    QStringList columns{u"Acc_Code"_s, u"AccName"_s};
    for (int m = 1; m <= 12; ++m) {
        const QString month = u"%1"_s.arg(m, 2, 10, QLatin1Char('0'));
        columns << month + u"Deb"_s << month + u"Cre"_s;
    }
    return columns;
}

} // namespace

engine::ResultSet accountMonthTurnover(engine::Connection& db, int level, const QString& code)
{
    engine::Params accountParams;
    QString accountCondition;
    if (level > 0) {
        accountCondition += u" AND Acc_Level = :Level"_s;
        accountParams.insert(u"Level"_s, level);
    }
    if (!code.isEmpty()) {
        accountCondition += u" AND Acc_Code = :Code"_s;
        accountParams.insert(u"Code"_s, code);
    }
    const engine::ResultSet accounts =
        db.query(uR"sql(SELECT Acc_Code, LTRIM(Acc_Name) FROM Accounting_Code WHERE 1 = 1)sql"_s +
                     accountCondition + u" ORDER BY Acc_Code"_s,
                 accountParams);

    engine::ResultSet out;
    out.columns = accountMonthColumns();
    if (accounts.isEmpty())
        return out;
    QHash<QString, MonthSides> sums;
    sums.reserve(accounts.rowCount());
    QSet<int> lengths;
    for (const engine::Row& a : accounts.rows) {
        sums.insert(a[0].toString(), MonthSides{});
        lengths.insert(int(a[0].toString().size()));
    }

    // The Solar-month summary holds the lines' sums per posted account and month of the voucher's Solar
    // date; the roll-up to each listed account by its code's prefix is done here, once per run of a
    // posted account (SQLite reads the cells in key order; any order gives the same sums).
    QString lineCondition;
    engine::Params lineParams;
    if (!code.isEmpty()) {
        QString next = code;
        next.back() = QChar(next.back().unicode() + 1);
        lineCondition = u" WHERE Acc_Code >= :Code AND Acc_Code < :Next"_s;
        lineParams = {{u"Code"_s, code}, {u"Next"_s, next}};
    }
    const engine::ResultSet cells = db.query(u"SELECT Acc_Code, SUBSTR(SM, 6, 2), Bedeh, Bestan FROM "_s +
                                                 solarSummaryTable() + lineCondition,
                                             lineParams);
    QVector<MonthSides*> targets;
    QString posted;
    for (const engine::Row& g : cells.rows) {
        const int month = g[1].toString().toInt();
        if (month < 1 || month > 12)
            continue;
        const QString account = g[0].toString();
        if (account != posted) {
            posted = account;
            targets.clear();
            for (int len : lengths) {
                if (len > posted.size())
                    continue;
                const auto it = sums.find(posted.left(len));
                if (it != sums.end())
                    targets << &*it;
            }
        }
        const qint64 debit = g[2].toLongLong(), credit = g[3].toLongLong();
        for (MonthSides* t : targets) {
            (*t)[2 * (month - 1)] += debit;
            (*t)[2 * (month - 1) + 1] += credit;
        }
    }
    out.rows.reserve(accounts.rowCount());
    for (const engine::Row& a : accounts.rows) {
        engine::Row row{a[0], a[1]};
        row.reserve(26);
        for (qint64 v : sums.value(a[0].toString()))
            row << v;
        out.rows << std::move(row);
    }
    return out;
}

namespace
{

engine::ResultSet Acc_Rep(engine::ProcedureContext& ctx)
{
    const QVariant level = engine::args::optionalInt(ctx, u"Acc_Level"_s);
    return accountMonthTurnover(ctx.db, level.isNull() ? 0 : level.toInt(),
                                engine::args::text(ctx, u"Acc_Code"_s));
}

// One Solar month of a range: its caption and the days of the range it holds.
struct RangeMonth {
    QString caption;
    QDate first, last;
};

QVector<RangeMonth> solarMonthsOf(const QDate& from, const QDate& to)
{
    QVector<RangeMonth> months;
    quint16 y = 0, m = 0, d = 0;
    if (from > to || !DecodeSolarDate(QDateTime(from, QTime()), y, m, d))
        return months;
    for (;;) {
        const QDate start = EncodeSolarDate(y, m, 1).date();
        if (!start.isValid() || start > to)
            break;
        const QDate end = EncodeSolarDate(y, m, DaysInMonthOf(CalendarKind::Solar, y, m)).date();
        months.push_back(
            {solarMonthName(m) + u' ' + QString::number(y), std::max(start, from), std::min(end, to)});
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return months;
}

int MonthLy_AccCode(engine::ProcedureContext& ctx)
{
    const QString special = engine::args::text(ctx, u"SpecialAccCodeCode"_s);
    const QString parent = engine::args::text(ctx, u"ParentAccCodeCode"_s);
    const QString code = special.isEmpty() ? parent : special;
    const QDate from = trialBalanceDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    const QDate to = trialBalanceDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    const int state = ctx.param(u"S_Kind"_s).toInt();

    const QVector<RangeMonth> months = solarMonthsOf(from, to);
    engine::ResultSet out;
    out.columns = {u"Acc_Code"_s, u"Acc_Name"_s};
    for (const RangeMonth& m : months)
        out.columns << m.caption;

    const QVariant ownLevel = code.isEmpty() ? QVariant()
                                             : ctx.db.scalar(uR"sql(
        SELECT Acc_Level FROM Accounting_Code WHERE Acc_Code = :C)sql"_s,
                                                             {{u"C"_s, code}});
    if (ownLevel.isNull()) {
        ctx.addResultSet(std::move(out));
        return 0;
    }
    const int level = special.isEmpty() ? ownLevel.toInt() + 1 : ownLevel.toInt();
    if (level > 4) {
        ctx.addResultSet(std::move(out));
        return 0;
    }

    // One pass over the account's lines (at or below it) through their headers: the balance at the end
    // of each month is the sum of the lines dated before the next month's first day (or the day after
    // the range), which is what the trial balance of that month gives as opening plus turnover. Every
    // state but the one left out counts, the closing voucher included, lines posted above the level
    // nowhere; the accounts of the level under the code are listed in code order.
    engine::Params p{{u"Under"_s, code},
                     {u"UnderLen"_s, int(code.size())},
                     {u"Level"_s, level},
                     {u"LevelLen"_s, ctx.db
                                         .scalar(uR"sql(
        SELECT Lvl_Len FROM Accounting_Lvl WHERE Acc_Lvl = :L)sql"_s,
                                                 {{u"L"_s, level}})
                                         .toInt()}};
    QString next = code;
    next.back() = QChar(next.back().unicode() + 1);
    p.insert(u"UnderNext"_s, next);
    QString balances, columns;
    for (int i = 0; i < months.size(); ++i) {
        const QString end = u"E"_s + QString::number(i);
        p.insert(end, reportDayStart(months[i].last.addDays(1)));
        balances +=
            u", SUM(CASE WHEN X.D < :"_s + end + u" THEN X.Net ELSE 0 END) AS B"_s + QString::number(i);
        columns += u", CAST(COALESCE(R.B"_s + QString::number(i) + u", 0) AS BIGINT)"_s;
    }
    QString headerCondition;
    if (!months.isEmpty())
        headerCondition = u" AND H.User_Date < :E"_s + QString::number(months.size() - 1);
    if (state == 1)
        headerCondition += u" AND H.Fiexd = 1"_s;
    else if (state == 2)
        headerCondition += u" AND (H.Balance = 1 OR H.Balance IS NULL)"_s;
    const QString rolled = months.isEmpty() ? QString()
                                            : uR"sql(
        WITH Rolled AS (
            SELECT X.Code)sql"_s + balances + uR"sql(
            FROM (SELECT SUBSTR(L.Acc_Code, 1, :LevelLen) AS Code, L.BEDEH - L.BESTAN AS Net, H.User_Date AS D
                FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num
                WHERE L.Acc_Code >= :Under AND L.Acc_Code < :UnderNext
                    AND SUBSTR(L.Acc_Code, 1, :UnderLen) = :Under)sql"_s +
                                                  headerCondition + uR"sql() X
            GROUP BY X.Code))sql"_s;
    engine::ResultSet rows = ctx.db.query(
        rolled + uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name))sql"_s +
            columns + uR"sql(
        FROM Accounting_Code A)sql"_s +
            (months.isEmpty() ? QString() : u" LEFT JOIN Rolled R ON R.Code = A.Acc_Code"_s) + uR"sql(
        WHERE A.Acc_Level = :Level AND SUBSTR(A.Acc_Code, 1, :UnderLen) = :Under
        ORDER BY A.Acc_Code)sql"_s,
        p);
    out.rows = std::move(rows.rows);
    ctx.addResultSet(std::move(out));
    return 0;
}

} // namespace

void registerMonthlyComparison()
{
    // The headers of a Solar month with their keys, read from the index alone.
    engine::schemas().add(
        {u"finreports_months"_s,
         engine::DatabaseKind::Year,
         61,
         uR"sql(CREATE INDEX IF NOT EXISTS IX_Month_HeadS ON HeadS (User_FDate, A_Num);)sql"_s,
         {}});
    engine::procedures().addFunction(u"Acc_Rep"_s, Acc_Rep);
    engine::procedures().add(u"MonthLy_AccCode"_s, MonthLy_AccCode);
}

} // namespace server::finreports

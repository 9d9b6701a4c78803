#include "MonthlyComparison.h"

#include "TrialBalance.h"

#include "core/base/Currency.h"
#include "core/base/SolarDate.h"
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

    // The lines grouped by the posted account and the voucher's Solar month; the roll-up to each listed
    // account by its code's prefix is done here, once per group, not per line.
    QString lineCondition;
    engine::Params lineParams;
    if (!code.isEmpty()) {
        QString next = code;
        next.back() = QChar(next.back().unicode() + 1);
        lineCondition = u" AND S.Acc_Code >= :Code AND S.Acc_Code < :Next"_s;
        lineParams = {{u"Code"_s, code}, {u"Next"_s, next}};
    }
    auto addGroup = [&](const QString& posted, int month, qint64 debit, qint64 credit) {
        if (month < 1 || month > 12)
            return;
        for (int len : lengths) {
            if (len > posted.size())
                continue;
            const auto it = sums.find(posted.left(len));
            if (it == sums.end())
                continue;
            (*it)[2 * (month - 1)] += debit;
            (*it)[2 * (month - 1) + 1] += credit;
        }
    };
    if (db.dialect().kind() == engine::EngineKind::Postgres) {
        // One statement: PostgreSQL groups the year's lines by hashing, faster than twelve statements.
        const engine::ResultSet groups = db.query(uR"sql(
            SELECT S.Acc_Code, SUBSTR(H.User_FDate, 6, 2),
                CAST(SUM(S.BEDEH) AS BIGINT), CAST(SUM(S.BESTAN) AS BIGINT)
            FROM HeadS H JOIN Sanad S ON S.Num = H.A_Num
            WHERE H.User_FDate IS NOT NULL)sql"_s + lineCondition +
                                                      uR"sql(
            GROUP BY S.Acc_Code, SUBSTR(H.User_FDate, 6, 2))sql"_s,
                                                  lineParams);
        for (const engine::Row& g : groups.rows)
            addGroup(g[0].toString(), g[1].toString().toInt(), g[2].toLongLong(), g[3].toLongLong());
    } else {
        // SQLite groups by sorting: a statement per Solar month over the headers' date index sorts only
        // that month's lines, about half the time of one sort of the whole year.
        const engine::ResultSet years = db.query(uR"sql(
            SELECT DISTINCT SUBSTR(User_FDate, 1, 4) FROM HeadS WHERE User_FDate IS NOT NULL)sql"_s);
        for (const engine::Row& y : years.rows) {
            for (int month = 1; month <= 12; ++month) {
                const QString prefix = y[0].toString() + u'/' + u"%1"_s.arg(month, 2, 10, QLatin1Char('0'));
                engine::Params p = lineParams;
                p.insert(u"First"_s, prefix + u"/00"_s);
                p.insert(u"Last"_s, prefix + u"/99"_s);
                const engine::ResultSet groups = db.query(uR"sql(
                    SELECT S.Acc_Code, CAST(SUM(S.BEDEH) AS BIGINT), CAST(SUM(S.BESTAN) AS BIGINT)
                    FROM HeadS H JOIN Sanad S ON S.Num = H.A_Num
                    WHERE H.User_FDate >= :First AND H.User_FDate <= :Last)sql"_s +
                                                              lineCondition + uR"sql(
                    GROUP BY S.Acc_Code)sql"_s,
                                                          p);
                for (const engine::Row& g : groups.rows)
                    addGroup(g[0].toString(), month, g[1].toLongLong(), g[2].toLongLong());
            }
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

    TrialBalanceChoice choice;
    choice.state = state == 1   ? TrialBalanceChoice::FinalisedVouchers
                   : state == 2 ? TrialBalanceChoice::BalancedVouchers
                                : TrialBalanceChoice::AllVouchers;
    // The accounts come in code order from every month's sums, the first month's naming them.
    QVector<QString> order;
    QHash<QString, engine::Row> rows;
    auto accountsOf = [&](const engine::ResultSet& sums) {
        for (const engine::Row& r : sums.rows) {
            const QString c = r[0].toString();
            if (!rows.contains(c)) {
                order << c;
                rows.insert(c, engine::Row{r[0], r[1]});
            }
        }
    };
    if (months.isEmpty()) {
        choice.from = choice.to = from;
        accountsOf(trialBalanceSums(ctx.db, choice, level, code));
    }
    for (const RangeMonth& m : months) {
        choice.from = m.first;
        choice.to = m.last;
        const engine::ResultSet sums = trialBalanceSums(ctx.db, choice, level, code);
        accountsOf(sums);
        for (const engine::Row& r : sums.rows) {
            const Currency balance =
                Currency::fromRaw(r[2].toLongLong()) - Currency::fromRaw(r[3].toLongLong()) +
                Currency::fromRaw(r[4].toLongLong()) - Currency::fromRaw(r[5].toLongLong());
            rows[r[0].toString()] << balance.raw();
        }
    }
    out.rows.reserve(order.size());
    for (const QString& c : order)
        out.rows << rows.value(c);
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

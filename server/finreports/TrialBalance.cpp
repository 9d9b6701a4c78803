#include "TrialBalance.h"

#include "LedgerBooks.h"
#include "TurnoverSummary.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/RowReader.h"
#include "server/engine/SchemaRegistry.h"

#include <QHash>
#include <QSet>

#include <atomic>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// Every line's sides per account straight from an index; the lines of a few headers through their key;
// the headers of a date range with their flags. Whole months of other ranges come from the turnover
// summary.
const QString kTrialBalanceIndexes = uR"sql(
CREATE INDEX IF NOT EXISTS IX_Taraz_Sanad ON Sanad (Acc_Code, BEDEH, BESTAN);
CREATE INDEX IF NOT EXISTS IX_Taraz_Sanad2 ON Sanad2 (Acc_Code, BEDEH, BESTAN);
CREATE INDEX IF NOT EXISTS IX_Taraz_Sanad_Num ON Sanad (Num, Acc_Code, BEDEH, BESTAN);
CREATE INDEX IF NOT EXISTS IX_Taraz_Sanad2_Num ON Sanad2 (Num, Acc_Code, BEDEH, BESTAN);
CREATE INDEX IF NOT EXISTS IX_Taraz_HeadS ON HeadS (User_Date, Fiexd, Balance);
CREATE INDEX IF NOT EXISTS IX_Taraz_HeadS2 ON HeadS2 (User_Date, Fiexd, Balance);
)sql"_s;

std::atomic<TrialBalanceReading> g_reading{TrialBalanceReading::BySize};

// The summary is read instead of every line when it holds under a quarter as many rows as there are lines
// (a summary row costs about what a line's index entry does, and the summary's way reads the partial
// months' lines besides). The lines are sized by their key range. Over the whole chart the summary's rows
// are first bounded without reading them (`cellBound`, -1 when it cannot be told; see trialBalanceSums):
// a chart of a few hundred accounts settles it at once. Otherwise the summary rows are counted only up to
// that quarter, and the lines under a code (when one is asked) counted only up to four times the summary's
// rows: every count stops where the choice is made. Only the speed depends on the choice.
bool summaryIsSmaller(engine::Connection& db, const QString& summary, const QString& lines,
                      const QString& lineCondition, const engine::Params& params, qint64 lineKeys,
                      qint64 cellBound)
{
    if (lineKeys <= 0)
        return true;
    if (lineCondition.isEmpty() && cellBound >= 0 && cellBound <= lineKeys / 4)
        return true;
    QString monthCondition = lineCondition;
    monthCondition.replace(u"L.Acc_Code"_s, u"M.Acc_Code"_s);
    engine::Params counted = params;
    counted.insert(u"Cap"_s, lineKeys / 4 + 1);
    // SQLite counts a whole table from its pages without reading its rows, about ten times quicker a row
    // than the capped count (the large chart's 418,000 summary rows 1.2-2 ms, against 9-14 for the capped
    // 250,000), and a summary holds about as many rows as there are lines at most: over the whole chart it
    // counts them all. The choice below is the same either way.
    const qint64 cells = lineCondition.isEmpty() && db.dialect().kind() == engine::EngineKind::Sqlite
                             ? db.scalar(u"SELECT COUNT(*) FROM "_s + summary).toLongLong()
                             : db.scalar(u"SELECT COUNT(*) FROM (SELECT 1 AS X FROM "_s + summary +
                                             u" M WHERE 1 = 1"_s + monthCondition + u" LIMIT :Cap) T"_s,
                                         counted)
                                   .toLongLong();
    if (cells > lineKeys / 4)
        return false;
    if (lineCondition.isEmpty())
        return true;
    counted.insert(u"Cap"_s, cells * 4 + 1);
    const qint64 under = db.scalar(u"SELECT COUNT(*) FROM (SELECT 1 AS X FROM "_s + lines +
                                       u" L WHERE 1 = 1"_s + lineCondition + u" LIMIT :Cap) T"_s,
                                   counted)
                             .toLongLong();
    return under > cells * 4;
}

// The calendar months from the month of `first` to that of `last` (User_Date texts, "yyyy-MM..."), both
// counted; -1 when either does not start with a year and a month.
qint64 monthsSpanned(const QString& first, const QString& last)
{
    const auto monthNumber = [](const QString& date) -> qint64 {
        bool yearOk = false, monthOk = false;
        const int year = QStringView(date).left(4).toInt(&yearOk);
        const int month = date.size() < 7 ? 0 : QStringView(date).mid(5, 2).toInt(&monthOk);
        if (!yearOk || !monthOk || month < 1 || month > 12)
            return -1;
        return qint64(year) * 12 + month - 1;
    };
    const qint64 from = monthNumber(first);
    const qint64 to = monthNumber(last);
    if (from < 0 || to < from)
        return -1;
    return to - from + 1;
}

// An account's four sums at the requested level, in ten-thousandths.
struct LevelSums {
    qint64 openingDebit = 0;
    qint64 openingCredit = 0;
    qint64 debit = 0;
    qint64 credit = 0;
};

// The first `length` characters of a code in UTF-8, as SUBSTR(code, 1, length) gives them on both engines.
QByteArrayView codeHead(QByteArrayView code, int length)
{
    qsizetype end = 0;
    for (int taken = 0; taken < length && end < code.size(); ++taken) {
        ++end;
        while (end < code.size() && (uchar(code[end]) & 0xC0) == 0x80)
            ++end;
    }
    return code.first(end);
}

// Sums are added as the engines add them: exactly, or not at all.
void addExactly(qint64& total, qint64 more)
{
    if (__builtin_add_overflow(total, more, &total))
        throw engine::EngineError(engine::Phase::Execute, u"The sums of the trial balance overflow."_s);
}

// Reads the per-account sums `sql` answers (the code, then the two sums inside the range, or the two
// before it and the two inside) and adds them up per code cut to `levelLength` characters: the account of
// the level each line counts under. The rows are read one at a time, without a row of values each.
QHash<QByteArray, LevelSums> rollUpToLevel(engine::Connection& db, const QString& sql,
                                           const engine::Params& params, int levelLength, bool turnoverOnly)
{
    QHash<QByteArray, LevelSums> rolled;
    const std::unique_ptr<engine::RowReader> read = engine::readRows(db, sql, params);
    QByteArray held;
    // Where the rows come in code order (SQLite groups each part through the code's index), a run of
    // codes under one account of the level adds to the sums found for the run's first: a code then costs a
    // comparison, not a key made and looked up. The pointer is taken again after each insertion, which
    // may move the values.
    QByteArray runHead;
    LevelSums* run = nullptr;
    while (read->next()) {
        const QByteArrayView head = codeHead(engine::textBytesOf(*read, 0, held), levelLength);
        if (!run || head != QByteArrayView(runHead)) {
            runHead = head.toByteArray();
            run = &rolled[runHead];
        }
        LevelSums& sums = *run;
        int column = 1;
        if (!turnoverOnly) {
            addExactly(sums.openingDebit, read->integer(column++));
            addExactly(sums.openingCredit, read->integer(column++));
        }
        addExactly(sums.debit, read->integer(column++));
        addExactly(sums.credit, read->integer(column));
    }
    return rolled;
}

QStringList sumColumns()
{
    return {u"Acc_Code"_s, u"AccName"_s, u"G_Bedeh"_s, u"G_Bestan"_s, u"D_Bedeh"_s, u"D_Bestan"_s};
}

// The chosen vouchers sit in a temporary table of the connection for the statement that reads them.
void fillChosenVouchers(engine::Connection& db, const QVector<qint64>& vouchers)
{
    db.exec(
        uR"sql(CREATE TEMPORARY TABLE IF NOT EXISTS TarazSanad (A_Num BIGINT NOT NULL PRIMARY KEY))sql"_s);
    db.exec(uR"sql(DELETE FROM TarazSanad)sql"_s);
    QSet<qint64> seen;
    for (qint64 key : vouchers) {
        if (seen.contains(key))
            continue;
        seen.insert(key);
        db.exec(uR"sql(INSERT INTO TarazSanad (A_Num) VALUES (:A))sql"_s, {{u"A"_s, key}});
    }
}

void dropChosenVouchers(engine::Connection& db)
{
    db.exec(db.dialect().kind() == engine::EngineKind::Sqlite
                ? uR"sql(DROP TABLE IF EXISTS temp.TarazSanad)sql"_s
                : uR"sql(DROP TABLE IF EXISTS pg_temp.TarazSanad)sql"_s);
}

Currency moneyAt(const engine::Row& row, int column)
{
    return Currency::fromRaw(row.value(column).toLongLong());
}

int usp_TarazDovre(engine::ProcedureContext& ctx)
{
    const QString code = engine::args::text(ctx, u"Acc_Code"_s);
    TrialBalanceChoice choice;
    choice.from = trialBalanceDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    choice.to = trialBalanceDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    choice.withClosingVoucher = engine::args::flag(ctx, u"WithCloseVoucher"_s) == 1;
    choice.sanadKind = ctx.param(u"S_Type"_s).toInt();
    choice.vouchers = chosenVoucherKeys(ctx.table(u"SanadNums"_s));
    const bool onlyWithBalance = ctx.param(u"RepKind"_s).toInt() == 1;

    // The level below the code's; no code: every account of the level below the groups.
    int level = 2;
    if (!code.isEmpty()) {
        const QVariant own = ctx.db.scalar(
            uR"sql(SELECT Acc_Level FROM Accounting_Code WHERE Acc_Code = :C)sql"_s, {{u"C"_s, code}});
        level = own.isNull() ? 0 : own.toInt() + 1;
    }
    engine::ResultSet sums;
    if (level >= 2 && level <= 4) {
        sums = trialBalanceSums(ctx.db, choice, level, code);
    } else {
        sums.columns = sumColumns();
    }

    engine::ResultSet out;
    out.columns = sums.columns;
    out.columns << u"M_Bedeh"_s << u"M_Bestan"_s;
    out.rows.reserve(sums.rowCount());
    for (const auto& row : sums.rows) {
        const ClosingSides closing =
            closingSides(moneyAt(row, 2), moneyAt(row, 3), moneyAt(row, 4), moneyAt(row, 5));
        if (onlyWithBalance && closing.debit.isZero() && closing.credit.isZero())
            continue;
        engine::Row shown = row;
        shown << closing.debit.raw() << closing.credit.raw();
        out.rows << std::move(shown);
    }
    ctx.addResultSet(std::move(out));
    return 0;
}

int usp_RepTarazF(engine::ProcedureContext& ctx)
{
    TrialBalanceChoice choice = levelTrialChoiceOf(ctx);
    // The trial balance has no voucher choice and no sums before the range.
    choice.vouchers.clear();
    choice.withOpening = false;
    const int level = ctx.param(u"Level"_s).toInt();

    engine::ResultSet out;
    out.columns = {u"Acc_Code"_s, u"AccName"_s,      u"Bedeh"_s,
                   u"Bestan"_s,   u"Mandeh_Bedeh"_s, u"Mandeh_bestan"_s};
    if (level >= 1 && level <= 4) {
        const engine::ResultSet sums = trialBalanceSums(ctx.db, choice, level);
        out.rows.reserve(sums.rowCount());
        for (const auto& row : sums.rows) {
            const ClosingSides balance = closingSides({}, {}, moneyAt(row, 4), moneyAt(row, 5));
            out.rows << engine::Row{
                row[0], row[1], row[4], row[5], balance.debit.raw(), balance.credit.raw()};
        }
    }
    ctx.addResultSet(std::move(out));
    return 0;
}

} // namespace

QDate trialBalanceDateParam(const engine::ProcedureContext& ctx, const QString& name, const QDate& fallback)
{
    const QVariant v = ctx.param(name);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString text = v.toString().trimmed().left(10);
    for (const QString& format : {u"yyyy-MM-dd"_s, u"yyyy/MM/dd"_s}) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d;
    }
    return fallback;
}

TrialBalanceChoice levelTrialChoiceOf(const engine::ProcedureContext& ctx)
{
    TrialBalanceChoice choice;
    choice.from = trialBalanceDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    choice.to = trialBalanceDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    const int state = ctx.param(u"S_Kind"_s).toInt();
    choice.state = state == 1   ? TrialBalanceChoice::FinalisedVouchers
                   : state == 2 ? TrialBalanceChoice::BalancedVouchers
                                : TrialBalanceChoice::AllVouchers;
    choice.withClosingVoucher = engine::args::flag(ctx, u"WithCloseVoucher"_s) == 1;
    choice.sanadKind = ctx.param(u"S_Type"_s).toInt();
    choice.vouchers = chosenVoucherKeys(ctx.table(u"SanadNums"_s));
    return choice;
}

QVector<qint64> chosenVoucherKeys(const engine::ResultSet& table)
{
    QVector<qint64> keys;
    const int column = table.columnIndex(u"NuSanad"_s);
    if (column < 0)
        return keys;
    keys.reserve(table.rowCount());
    for (const auto& row : table.rows)
        keys << row.value(column).toLongLong();
    return keys;
}

ClosingSides closingSides(Currency openingDebit, Currency openingCredit, Currency debit, Currency credit)
{
    const Currency net = (openingDebit + debit) - (openingCredit + credit);
    if (net.isNegative())
        return {Currency(), -net};
    return {net, Currency()};
}

engine::ResultSet trialBalanceSums(engine::Connection& db, const TrialBalanceChoice& choice, int level,
                                   const QString& under)
{
    const bool mainVouchers = choice.sanadKind == 1;
    const QString heads = mainVouchers ? u"HeadS"_s : u"HeadS2"_s;
    const QString lines = mainVouchers ? u"Sanad"_s : u"Sanad2"_s;

    QString lineCondition;
    if (!under.isEmpty())
        // The range lets the index reach the part of the chart; the prefix test is the exact one.
        lineCondition =
            u" AND L.Acc_Code >= :Under AND L.Acc_Code < :UnderNext AND SUBSTR(L.Acc_Code, 1, :UnderLen) = :Under"_s;
    // What keeps a header out besides its date: its state, or being a closing voucher left out (closing
    // vouchers are main vouchers; the grade-2 books have none).
    QString stateFails;
    if (choice.state == TrialBalanceChoice::FinalisedVouchers)
        stateFails = u"H.Fiexd <> 1"_s;
    else if (choice.state == TrialBalanceChoice::BalancedVouchers)
        stateFails = u"H.Balance <> 1"_s;
    const QString closingSet = u"(SELECT SV.A_Num FROM Special_Voucher SV WHERE SV.S_Type = 'CloseAcc')"_s;
    const bool leaveOutClosing = !choice.withClosingVoucher && mainVouchers;
    QStringList leftOut;
    if (!stateFails.isEmpty())
        leftOut << stateFails;
    if (leaveOutClosing)
        leftOut << u"H.A_Num IN "_s + closingSet;

    const QDate monthStart(choice.from.year(), choice.from.month(), 1);
    const QDate monthEndNext = QDate(choice.to.year(), choice.to.month(), 1).addMonths(1);
    engine::Params params{
        {u"RangeStart"_s, reportDayStart(choice.from)}, {u"RangeEnd"_s, reportDayStart(choice.to.addDays(1))},
        {u"MonthStart"_s, reportDayStart(monthStart)},  {u"MonthEndNext"_s, reportDayStart(monthEndNext)},
        {u"MonthFrom"_s, summaryMonth(choice.from)},    {u"MonthTo"_s, summaryMonth(choice.to)},
        {u"Level"_s, level}};
    engine::Params underParams;
    if (!under.isEmpty()) {
        underParams.insert(u"Under"_s, under);
        underParams.insert(u"UnderLen"_s, int(under.size()));
        QString next = under;
        next.back() = QChar(next.back().unicode() + 1);
        underParams.insert(u"UnderNext"_s, next);
        params.insert(underParams);
    }

    const bool chosen = !choice.vouchers.isEmpty();
    struct ChosenVouchers {
        engine::Connection& db;
        bool made;
        ~ChosenVouchers()
        {
            if (made)
                dropChosenVouchers(db);
        }
    } chosenTable{db, chosen};

    // A range holding every dated header may read the lines' own index, faster than the summary where
    // accounts have few lines a month (the summary then holds about as many rows); the sizes choose. It is
    // not used for finalised vouchers only, where the unfinalised ones to take off may be many.
    // What the call decides by comes in one statement: the level's code length, the dated headers' first
    // and last days, the span of the lines' keys (each end its own sub-select: SQLite seeks an index's end
    // only for a lone MIN or MAX; MIN passes over the headers without a date) and the size of the chart.
    const engine::ResultSet probe = db.query(
        u"SELECT (SELECT Lvl_Len FROM Accounting_Lvl WHERE Acc_Lvl = :Level), (SELECT MIN(User_Date) FROM "_s +
            heads + u"), (SELECT MAX(User_Date) FROM "_s + heads + u"), (SELECT MAX(ID) FROM "_s + lines +
            u"), (SELECT MIN(ID) FROM "_s + lines + u"), (SELECT COUNT(*) FROM Accounting_Code)"_s,
        {{u"Level"_s, level}});
    const engine::Row probed = probe.rows.value(0);
    const QString first = probed.value(1).toString();
    const QString last = probed.value(2).toString();
    const qint64 lineKeys =
        probed.value(3).isNull() ? 0 : probed.value(3).toLongLong() - probed.value(4).toLongLong() + 1;

    bool wholeSpan = false;
    if (!chosen && choice.state != TrialBalanceChoice::FinalisedVouchers) {
        wholeSpan = first.isEmpty() ||
                    (first >= reportDayStart(choice.from) && last < reportDayStart(choice.to.addDays(1)));
        const TrialBalanceReading reading = g_reading.load();
        if (wholeSpan && !first.isEmpty() && reading != TrialBalanceReading::Lines) {
            // A summary row is one account of the chart, one month from the first dated header to the last
            // and one of the two voucher states (rows a redated voucher left with zeros aside).
            const qint64 months = monthsSpanned(first, last);
            const qint64 cellBound = months < 0 ? -1 : probed.value(5).toLongLong() * months * 2;
            wholeSpan = reading == TrialBalanceReading::BySize &&
                        !summaryIsSmaller(db, turnoverSummaryTable(mainVouchers), lines, lineCondition,
                                          underParams, lineKeys, cellBound);
        }
    }

    // The per-account sums: common table expressions, then the names of those that give Code, GB, GS, DB,
    // DS (the sums before the range and inside it; DB and DS alone for the turnover only).
    QString ctes;
    QStringList sources;
    bool turnoverOnly = false;
    if (chosen) {
        // A chosen list is read header by header: only its vouchers' lines are summed.
        fillChosenVouchers(db, choice.vouchers);
        QString headerConditions =
            u"H.User_Date < :RangeEnd AND H.A_Num IN (SELECT T.A_Num FROM TarazSanad T)"_s;
        for (const QString& c : leftOut)
            headerConditions += u" AND NOT ("_s + c + u")"_s;
        ctes = uR"sql(
            Posted AS (
                SELECT L.Acc_Code AS Code,
                    SUM(CASE WHEN H.User_Date < :RangeStart THEN L.BEDEH ELSE 0 END) AS GB,
                    SUM(CASE WHEN H.User_Date < :RangeStart THEN L.BESTAN ELSE 0 END) AS GS,
                    SUM(CASE WHEN H.User_Date >= :RangeStart THEN L.BEDEH ELSE 0 END) AS DB,
                    SUM(CASE WHEN H.User_Date >= :RangeStart THEN L.BESTAN ELSE 0 END) AS DS
                FROM )sql"_s +
               heads + u" H JOIN "_s + lines + uR"sql( L ON L.Num = H.A_Num
                WHERE )sql"_s +
               headerConditions + lineCondition + uR"sql(
                GROUP BY L.Acc_Code))sql"_s;
        sources << u"Posted"_s;
    } else if (wholeSpan) {
        // Every line is summed per account straight from the index; then the lines of the headers that
        // are not the range's turnover (left out by their state or as a closing voucher, without a date) are
        // summed through their headers and taken off. The range holds every dated header, so those are
        // few and the voucher table is read only for them.
        const QString leftOutTest = leftOut.isEmpty() ? u"0 = 1"_s : leftOut.join(u" OR "_s);
        QString minor = uR"sql(
                SELECT H.A_Num, CASE WHEN )sql"_s +
                        leftOutTest + uR"sql( THEN 1 ELSE 0 END AS X
                FROM )sql"_s +
                        heads + uR"sql( H WHERE H.User_Date < :RangeStart
                UNION ALL SELECT H.A_Num, 1 FROM )sql"_s +
                        heads + uR"sql( H WHERE H.User_Date >= :RangeEnd
                UNION ALL SELECT H.A_Num, 1 FROM )sql"_s +
                        heads + uR"sql( H WHERE H.User_Date IS NULL)sql"_s;
        if (!stateFails.isEmpty())
            minor += u"\n                UNION ALL SELECT H.A_Num, 1 FROM "_s + heads +
                     u" H WHERE H.User_Date >= :RangeStart AND H.User_Date < :RangeEnd AND "_s + stateFails;
        if (leaveOutClosing)
            minor += u"\n                UNION ALL SELECT H.A_Num, 1 FROM "_s + heads +
                     u" H WHERE H.A_Num IN "_s + closingSet +
                     u" AND H.User_Date >= :RangeStart AND H.User_Date < :RangeEnd"_s +
                     (stateFails.isEmpty() ? QString() : u" AND NOT ("_s + stateFails + u")"_s);
        ctes = uR"sql(
            Minor AS ()sql"_s +
               minor + uR"sql(),
            MinorSums AS (
                SELECT L.Acc_Code AS Code,
                    SUM(CASE WHEN M.X = 0 THEN L.BEDEH ELSE 0 END) AS GB,
                    SUM(CASE WHEN M.X = 0 THEN L.BESTAN ELSE 0 END) AS GS,
                    SUM(CASE WHEN M.X = 1 THEN L.BEDEH ELSE 0 END) AS XB,
                    SUM(CASE WHEN M.X = 1 THEN L.BESTAN ELSE 0 END) AS XS
                FROM Minor M JOIN )sql"_s +
               lines + uR"sql( L ON L.Num = M.A_Num
                WHERE 1 = 1)sql"_s +
               lineCondition + uR"sql(
                GROUP BY L.Acc_Code),
            AllSums AS (
                SELECT L.Acc_Code AS Code, SUM(L.BEDEH) AS TB, SUM(L.BESTAN) AS TS
                FROM )sql"_s +
               lines + uR"sql( L WHERE 1 = 1)sql"_s + lineCondition + uR"sql(
                GROUP BY L.Acc_Code),
            Posted AS (
                SELECT T.Code, COALESCE(M.GB, 0) AS GB, COALESCE(M.GS, 0) AS GS,
                    T.TB - COALESCE(M.GB, 0) - COALESCE(M.XB, 0) AS DB,
                    T.TS - COALESCE(M.GS, 0) - COALESCE(M.XS, 0) AS DS
                FROM AllSums T LEFT JOIN MinorSums M ON M.Code = T.Code))sql"_s;
        sources << u"Posted"_s;
    } else {
        // Whole months come from the turnover summary; the lines of the headers that move between the
        // parts are read through their headers: the days of the first month before the range (turnover
        // to opening), of the last month after it (out of the turnover), and the headers the state or the
        // closing-voucher choice leaves out (out of the opening or the turnover). The two partial months
        // and the few left-out headers are the only lines read. Without the opening sums (the trial
        // balance), neither the months before the range nor the left-out headers before it are read, and
        // each side is one plain sum.
        const bool finalisedOnly = choice.state == TrialBalanceChoice::FinalisedVouchers;
        turnoverOnly = !choice.withOpening;
        const QString headFilter = finalisedOnly ? u" AND H.Fiexd = 1"_s : QString();
        QStringList extraLeftOut;
        if (choice.state == TrialBalanceChoice::BalancedVouchers)
            extraLeftOut << u"H.Balance <> 1"_s;
        if (leaveOutClosing)
            extraLeftOut << u"H.A_Num IN "_s + closingSet;
        QString edges =
            uR"sql(
                SELECT H.A_Num, 0 AS X FROM )sql"_s +
            heads + uR"sql( H WHERE H.User_Date >= :MonthStart AND H.User_Date < :RangeStart)sql"_s +
            headFilter + uR"sql(
                UNION ALL SELECT H.A_Num, 1 FROM )sql"_s +
            heads + uR"sql( H WHERE H.User_Date >= :RangeEnd AND H.User_Date < :MonthEndNext)sql"_s +
            headFilter;
        if (!extraLeftOut.isEmpty())
            edges += turnoverOnly
                         ? u"\n                UNION ALL SELECT H.A_Num, 3 FROM "_s + heads +
                               u" H WHERE H.User_Date >= :RangeStart AND H.User_Date < :RangeEnd AND ("_s +
                               extraLeftOut.join(u" OR "_s) + u")"_s + headFilter
                         : u"\n                UNION ALL SELECT H.A_Num, CASE WHEN H.User_Date < :RangeStart THEN 2 ELSE 3 END FROM "_s +
                               heads + u" H WHERE H.User_Date < :RangeEnd AND ("_s +
                               extraLeftOut.join(u" OR "_s) + u")"_s + headFilter;
        QString monthCondition = lineCondition;
        monthCondition.replace(u"L.Acc_Code"_s, u"M.Acc_Code"_s);
        // The months' test is left out while no dated header lies outside the months it keeps (the
        // summary's other rows then hold zeros only and add nothing to any account): its comparisons of
        // every row's month cost about as much as the sums. Inside a transaction SQLite reads every
        // statement from one snapshot, so the ends read above still hold; PostgreSQL's statements each see
        // the last commit, so there the statement reads the headers' ends itself, once, and keeps the test
        // only when they fall outside.
        const QString monthsKept = turnoverOnly ? u"M.YM >= :MonthFrom AND M.YM <= :MonthTo"_s
                                                : u"M.YM <= :MonthTo"_s;
        const QString headersInside = turnoverOnly ? u"(SELECT MIN(H.User_Date) FROM "_s + heads +
                                                         u" H) >= :MonthStart AND (SELECT MAX(H.User_Date) FROM "_s +
                                                         heads + u" H) < :MonthEndNext"_s
                                                   : u"(SELECT MAX(H.User_Date) FROM "_s + heads +
                                                         u" H) < :MonthEndNext"_s;
        QString monthTest;
        if (db.dialect().kind() == engine::EngineKind::Sqlite && db.inTransaction()) {
            const bool inside = !first.isEmpty() && (!turnoverOnly || first >= reportDayStart(monthStart)) &&
                                last < reportDayStart(monthEndNext);
            if (!inside)
                monthTest = u" AND "_s + monthsKept;
        } else {
            monthTest = u" AND ((SELECT "_s + headersInside + u") OR "_s + monthsKept + u")"_s;
        }
        const QString monthSums = turnoverOnly ? uR"sql(
                    SUM(M.Bedeh) AS DB, SUM(M.Bestan) AS DS)sql"_s
                                               : uR"sql(
                    SUM(CASE WHEN M.YM < :MonthFrom THEN M.Bedeh ELSE 0 END) AS GB,
                    SUM(CASE WHEN M.YM < :MonthFrom THEN M.Bestan ELSE 0 END) AS GS,
                    SUM(CASE WHEN M.YM >= :MonthFrom THEN M.Bedeh ELSE 0 END) AS DB,
                    SUM(CASE WHEN M.YM >= :MonthFrom THEN M.Bestan ELSE 0 END) AS DS)sql"_s;
        const QString edgeSums = turnoverOnly ? uR"sql(
                    SUM(-L.BEDEH) AS DB, SUM(-L.BESTAN) AS DS)sql"_s
                                              : uR"sql(
                    SUM(CASE WHEN E.X = 0 THEN L.BEDEH WHEN E.X = 2 THEN -L.BEDEH ELSE 0 END) AS GB,
                    SUM(CASE WHEN E.X = 0 THEN L.BESTAN WHEN E.X = 2 THEN -L.BESTAN ELSE 0 END) AS GS,
                    SUM(CASE WHEN E.X = 2 THEN 0 ELSE -L.BEDEH END) AS DB,
                    SUM(CASE WHEN E.X = 2 THEN 0 ELSE -L.BESTAN END) AS DS)sql"_s;
        ctes = uR"sql(
            Months AS (
                SELECT M.Acc_Code AS Code,)sql"_s +
               monthSums + uR"sql(
                FROM )sql"_s +
               turnoverSummaryTable(mainVouchers) + u" M WHERE 1 = 1"_s + monthTest +
               (finalisedOnly ? u" AND M.Fiexd = 1"_s : QString()) + monthCondition + uR"sql(
                GROUP BY M.Acc_Code),
            Edges AS ()sql"_s +
               edges + uR"sql(),
            EdgeSums AS (
                SELECT L.Acc_Code AS Code,)sql"_s +
               edgeSums + uR"sql(
                FROM Edges E JOIN )sql"_s +
               lines + uR"sql( L ON L.Num = E.A_Num
                WHERE 1 = 1)sql"_s +
               lineCondition + uR"sql(
                GROUP BY L.Acc_Code))sql"_s;
        sources << u"Months"_s << u"EdgeSums"_s;
    }

    // Every account of the level is a row, with or without sums, in the chart's order: the per-account
    // sums are cut to the level's code length and added up here (rollUpToLevel), then met with the level's
    // accounts read in their order. The database had grouped the cut sums together with the accounts and
    // sorted them, which cost as much as reading the summary.
    QString sumColumnsSql;
    for (const QString& sum : turnoverOnly ? QStringList{u"DB"_s, u"DS"_s}
                                           : QStringList{u"GB"_s, u"GS"_s, u"DB"_s, u"DS"_s})
        sumColumnsSql += u", CAST(S."_s + sum + u" AS BIGINT)"_s;
    QStringList selects;
    for (const QString& source : sources)
        selects << u"SELECT S.Code"_s + sumColumnsSql + u" FROM "_s + source + u" S"_s;
    const QHash<QByteArray, LevelSums> rolled =
        rollUpToLevel(db, u"WITH "_s + ctes + u"\n        "_s + selects.join(u"\n        UNION ALL "_s), params,
                      probed.value(0).toInt(), turnoverOnly);

    const QString underTest = under.isEmpty() ? QString() : u" AND SUBSTR(A.Acc_Code, 1, :UnderLen) = :Under"_s;
    engine::Params chartParams = underParams;
    chartParams.insert(u"Level"_s, level);
    // SQLite reads the level's accounts from the table and sorts the few it keeps: left to itself it
    // walks the key index for the order and looks every account of the chart up in the table to test its
    // level, which on a chart of 30,000 accounts cost more than the roll-up saved (the codes are the key,
    // so the order is the same).
    const QString chartTable = db.dialect().kind() == engine::EngineKind::Sqlite
                                   ? u"Accounting_Code A NOT INDEXED"_s
                                   : u"Accounting_Code A"_s;
    engine::ResultSet rows =
        db.query(u"SELECT A.Acc_Code, A.Acc_Name FROM "_s + chartTable + u" WHERE A.Acc_Level = :Level"_s +
                     underTest + u" ORDER BY A.Acc_Code"_s,
                 chartParams);
    for (engine::Row& row : rows.rows) {
        const LevelSums sums = rolled.value(row.value(0).toString().toUtf8());
        // The name without its leading spaces, as LTRIM gives it on both engines (SQLite's copied every
        // name, the dearest part of reading the chart).
        if (row.value(1).typeId() == QMetaType::QString) {
            const QString name = row[1].toString();
            qsizetype spaces = 0;
            while (spaces < name.size() && name[spaces] == u' ')
                ++spaces;
            if (spaces > 0)
                row[1] = name.mid(spaces);
        }
        row.reserve(6);
        // The trial balance has no sums before the range.
        row << qlonglong(choice.withOpening ? sums.openingDebit : 0)
            << qlonglong(choice.withOpening ? sums.openingCredit : 0) << qlonglong(sums.debit)
            << qlonglong(sums.credit);
    }
    // As the forms and templates name them (PostgreSQL answers unquoted names lower-cased).
    rows.columns = sumColumns();
    return rows;
}

QString parentAccountCode(engine::Connection& db, const QString& code)
{
    const QVariant parentLength =
        db.scalar(uR"sql(SELECT Parent_len FROM Accounting_Lvl WHERE Lvl_Len = :Len)sql"_s,
                  {{u"Len"_s, int(code.size())}});
    if (parentLength.isNull() || parentLength.toInt() <= 0)
        return {};
    return code.left(parentLength.toInt());
}

void setTrialBalanceReading(TrialBalanceReading reading)
{
    g_reading = reading;
}

void registerTrialBalance()
{
    registerTurnoverSummary();
    engine::schemas().add({u"finreports_taraz"_s, engine::DatabaseKind::Year, 60, kTrialBalanceIndexes, {}});
    engine::procedures().add(u"usp_TarazDovre"_s, usp_TarazDovre);
    engine::procedures().add(u"usp_RepTarazF"_s, usp_RepTarazF);
}

} // namespace server::finreports

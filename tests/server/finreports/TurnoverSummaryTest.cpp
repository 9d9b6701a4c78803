// The monthly turnover summaries the trial balances and the monthly comparison read: they follow every
// change of lines and headers, a restore rebuilds them (and puts back the indexes and triggers it loads
// without), and ranges cut inside months split the sums exactly as the lines do.
#include "support/TestInstallation.h"

#include "base/SolarDate.h"

#include "server/engine/Backup.h"
#include "server/engine/BackupFormat.h"
#include "server/engine/SchemaRegistry.h"
#include "server/engine/SchemaUpgrade.h"
#include "server/finreports/TrialBalance.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <map>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

class TurnoverSummaryTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        for (const QString& s : {u"10010001"_s, u"20010001"_s, u"40010001"_s})
            for (int d = 1; d <= 3; ++d) {
                const QString code = s + u"0000"_s + QString::number(d);
                db->exec(uR"sql(
                    INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                    VALUES (:C, :C, 4, :P))sql"_s,
                         {{u"C"_s, code}, {u"P"_s, s}});
                details << code;
            }
    }

    // A balanced voucher of two to four lines on random detail accounts.
    void addVoucher(int aNum, const QDate& day, bool fixed, QRandomGenerator& random)
    {
        const qint64 amount = 1 + qint64(random.bounded(9000000));
        const qint64 part = 1 + qint64(random.bounded(quint32(amount)));
        db->exec(uR"sql(
            INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
            VALUES (:A, :A, :D, :S, :F, 1, :T, :T))sql"_s,
                 {{u"A"_s, aNum},
                  {u"D"_s, day.toString(u"yyyy-MM-dd"_s) + u" 10:15:00"_s},
                  {u"S"_s, DateToSolarStr(QDateTime(day, QTime()))},
                  {u"F"_s, fixed ? 1 : 0},
                  {u"T"_s, amount}});
        const auto line = [&](qint64 debit, qint64 credit) {
            db->exec(uR"sql(
                INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :C, :T, :D, :S))sql"_s,
                     {{u"N"_s, aNum},
                      {u"C"_s, details[int(random.bounded(details.size()))]},
                      {u"T"_s, credit > 0 ? 1 : 0},
                      {u"D"_s, debit},
                      {u"S"_s, credit}});
        };
        line(amount, 0);
        line(0, part);
        if (amount > part)
            line(0, amount - part);
    }

    // The summary as the lines give it: (account, month, finalised) -> debit, credit; zero rows dropped.
    using Cells = std::map<std::tuple<QString, QString, int>, std::pair<qint64, qint64>>;
    Cells plainCells()
    {
        Cells cells;
        const auto rows = db->query(uR"sql(
            SELECT L.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, L.BEDEH, L.BESTAN
            FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_Date IS NOT NULL)sql"_s);
        for (const auto& r : rows.rows) {
            auto& c = cells[{r[0].toString(), r[1].toString(), r[2].toInt()}];
            c.first += r[3].toLongLong();
            c.second += r[4].toLongLong();
        }
        return cells;
    }
    Cells summaryCells()
    {
        Cells cells;
        const auto rows = db->query(uR"sql(SELECT Acc_Code, YM, Fiexd, Bedeh, Bestan FROM Taraz_Month)sql"_s);
        for (const auto& r : rows.rows)
            if (r[3].toLongLong() != 0 || r[4].toLongLong() != 0)
                cells[{r[0].toString(), r[1].toString(), r[2].toInt()}] = {r[3].toLongLong(),
                                                                           r[4].toLongLong()};
        return cells;
    }

    // The Solar-month summary as the lines give it: (account, "yyyy/MM") -> debit, credit.
    using SolarCells = std::map<std::pair<QString, QString>, std::pair<qint64, qint64>>;
    SolarCells plainSolarCells()
    {
        SolarCells cells;
        const auto rows = db->query(uR"sql(
            SELECT L.Acc_Code, SUBSTR(H.User_FDate, 1, 7), L.BEDEH, L.BESTAN
            FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_FDate IS NOT NULL)sql"_s);
        for (const auto& r : rows.rows) {
            auto& c = cells[{r[0].toString(), r[1].toString()}];
            c.first += r[2].toLongLong();
            c.second += r[3].toLongLong();
        }
        return cells;
    }
    SolarCells solarSummaryCells()
    {
        SolarCells cells;
        const auto rows = db->query(uR"sql(SELECT Acc_Code, SM, Bedeh, Bestan FROM Taraz_SMonth)sql"_s);
        for (const auto& r : rows.rows)
            if (r[2].toLongLong() != 0 || r[3].toLongLong() != 0)
                cells[{r[0].toString(), r[1].toString()}] = {r[2].toLongLong(), r[3].toLongLong()};
        return cells;
    }
    // The day summary as the lines give it: (account, "yyyy-MM-dd" or "" undated) -> debit, credit, lines.
    using DayCells = std::map<std::pair<QString, QString>, std::tuple<qint64, qint64, qint64>>;
    DayCells plainDayCells()
    {
        DayCells cells;
        const auto rows = db->query(uR"sql(
            SELECT L.Acc_Code, H.User_Date, L.BEDEH, L.BESTAN FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num)sql"_s);
        for (const auto& r : rows.rows) {
            auto& c = cells[{r[0].toString(), r[1].isNull() ? QString() : r[1].toString().left(10)}];
            std::get<0>(c) += r[2].toLongLong();
            std::get<1>(c) += r[3].toLongLong();
            std::get<2>(c) += 1;
        }
        return cells;
    }
    DayCells daySummaryCells()
    {
        DayCells cells;
        const auto rows =
            db->query(uR"sql(SELECT Acc_Code, UDay, Bedeh, Bestan, LineCount FROM Taraz_Day)sql"_s);
        for (const auto& r : rows.rows)
            if (r[2].toLongLong() != 0 || r[3].toLongLong() != 0 || r[4].toLongLong() != 0)
                cells[{r[0].toString(), r[1].toString()}] = {r[2].toLongLong(), r[3].toLongLong(),
                                                             r[4].toLongLong()};
        return cells;
    }
    void expectSummariesMatchTheLines()
    {
        EXPECT_EQ(summaryCells(), plainCells());
        const SolarCells solar = plainSolarCells();
        EXPECT_GT(solar.size(), 0u);
        EXPECT_EQ(solarSummaryCells(), solar);
        const DayCells days = plainDayCells();
        EXPECT_GT(days.size(), 0u);
        EXPECT_EQ(daySummaryCells(), days);
    }

    // Each detail account's four sums for a choice, read plainly from the lines and their headers.
    QHash<QString, QVector<qint64>> plainSums(const TrialBalanceChoice& choice)
    {
        QHash<QString, QVector<qint64>> sums;
        const auto rows = db->query(uR"sql(
            SELECT L.Acc_Code, L.BEDEH, L.BESTAN, H.User_Date, H.Fiexd, H.Balance,
                   CASE WHEN H.A_Num IN (SELECT A_Num FROM Special_Voucher WHERE S_Type = 'CloseAcc')
                        THEN 1 ELSE 0 END
            FROM Sanad L JOIN HeadS H ON H.A_Num = L.Num WHERE H.User_Date IS NOT NULL)sql"_s);
        const QString start = choice.from.toString(u"yyyy-MM-dd"_s);
        const QString end = choice.to.addDays(1).toString(u"yyyy-MM-dd"_s);
        for (const auto& r : rows.rows) {
            const QString day = r[3].toString().left(10);
            if (day >= end || (choice.state == TrialBalanceChoice::FinalisedVouchers && r[4].toInt() != 1) ||
                (choice.state == TrialBalanceChoice::BalancedVouchers && r[5].toInt() != 1) ||
                (!choice.withClosingVoucher && r[6].toInt() == 1))
                continue;
            QVector<qint64>& s = sums[r[0].toString()];
            s.resize(4);
            const int at = day < start ? 0 : 2;
            s[at] += r[1].toLongLong();
            s[at + 1] += r[2].toLongLong();
        }
        return sums;
    }

    void expectTrialBalancesMatchTheLines()
    {
        const std::pair<QDate, QDate> ranges[] = {
            {{2024, 4, 1}, {2024, 6, 30}},  // whole months
            {{2024, 4, 17}, {2024, 6, 9}},  // cut inside its first and last months
            {{2024, 5, 10}, {2024, 5, 20}}, // inside one month
            {{2024, 3, 31}, {2024, 4, 1}},  // across a month's end
            {{1970, 1, 1}, {2050, 1, 1}},   // everything
            {{2024, 2, 20}, {2024, 8, 17}}, // the year to date: every voucher, cut inside both end months
        };
        // A range holding every voucher is read either way; each must give what the lines do.
        const TrialBalanceReading readings[] = {TrialBalanceReading::BySize, TrialBalanceReading::Lines,
                                                TrialBalanceReading::Summary};
        struct ByEngineAgain {
            ~ByEngineAgain() { setTrialBalanceReading(TrialBalanceReading::BySize); }
        } again;
        for (const TrialBalanceReading reading : readings)
            for (const auto& [from, to] : ranges)
                for (int state = 0; state <= 2; ++state)
                    for (bool withClose : {true, false}) {
                        setTrialBalanceReading(reading);
                        SCOPED_TRACE(testing::Message()
                                     << from.toString(Qt::ISODate).toStdString() << " to "
                                     << to.toString(Qt::ISODate).toStdString() << " state " << state
                                     << " close " << withClose << " reading " << int(reading));
                        TrialBalanceChoice choice;
                        choice.from = from;
                        choice.to = to;
                        choice.state = TrialBalanceChoice::State(state);
                        choice.withClosingVoucher = withClose;
                        const auto expected = plainSums(choice);
                        const auto r = trialBalanceSums(*db, choice, 4);
                        // Every detail account of the chart, the seed's included (those hold no lines here).
                        ASSERT_GE(r.rowCount(), details.size());
                        for (const auto& row : r.rows) {
                            QVector<qint64> got;
                            for (int c = 2; c < 6; ++c)
                                got << row[c].toLongLong();
                            EXPECT_EQ(got, expected.value(row[0].toString(), QVector<qint64>(4, 0)))
                                << row[0].toString().toStdString();
                        }
                        // The accounts under one general account: only theirs are counted.
                        const auto under = trialBalanceSums(*db, choice, 4, u"2001"_s);
                        ASSERT_GE(under.rowCount(), 3); // the seed's detail accounts there too
                        for (const auto& row : under.rows) {
                            EXPECT_TRUE(row[0].toString().startsWith(u"2001"_s));
                            QVector<qint64> got;
                            for (int c = 2; c < 6; ++c)
                                got << row[c].toLongLong();
                            EXPECT_EQ(got, expected.value(row[0].toString(), QVector<qint64>(4, 0)))
                                << row[0].toString().toStdString();
                        }
                    }
    }

    // The year's indexes and triggers by name: a restore that loads without them must put each back.
    QStringList indexesAndTriggers()
    {
        const QString sql = GetParam() == engine::EngineKind::Sqlite
                                ? uR"sql(SELECT name FROM sqlite_master
                                   WHERE type IN ('index', 'trigger') AND sql IS NOT NULL)sql"_s
                                : uR"sql(SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()
                                   UNION ALL SELECT g.tgname FROM pg_trigger g
                                   JOIN pg_class t ON t.oid = g.tgrelid
                                   JOIN pg_namespace n ON n.oid = t.relnamespace
                                   WHERE n.nspname = current_schema() AND NOT g.tgisinternal
                                     AND g.tgenabled <> 'D')sql"_s;
        QStringList names;
        for (const auto& r : db->query(sql).rows)
            names << r[0].toString().toLower();
        names.sort();
        return names;
    }

    QStringList details;
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(TurnoverSummaryTest, TheSummaryFollowsEveryChangeAndCutRangesSplitExactly)
{
    QRandomGenerator random(61);
    const QDate first(2024, 2, 20);
    for (int v = 1; v <= 90; ++v)
        addVoucher(v, first.addDays(int(random.bounded(180))), random.bounded(2) == 1, random);
    db->exec(uR"sql(INSERT INTO Special_Voucher (A_Num, M_Num, S_Type) VALUES (7, 7, 'CloseAcc'))sql"_s);
    // An unbalanced voucher, left out when only balanced ones count.
    db->exec(uR"sql(UPDATE HeadS SET T_BEDEH = T_BEDEH + 1, Balance = 0, Fiexd = 0 WHERE A_Num = 9)sql"_s);
    expectSummariesMatchTheLines();
    expectTrialBalancesMatchTheLines();

    // Every kind of change the voucher procedures make, and some they do not.
    const struct {
        const char* what;
        const char* sql;
    } changes[] = {
        {"redated into another month",
         "UPDATE HeadS SET User_Date = '2024-06-02 08:00:00' WHERE A_Num IN (3, 4)"},
        {"redated inside its month", "UPDATE HeadS SET User_Date = SUBSTR(User_Date, 1, 8) || '01 07:00:00' "
                                     "WHERE A_Num = 5"},
        {"redated inside its day", "UPDATE HeadS SET User_Date = SUBSTR(User_Date, 1, 11) || '23:00:00' "
                                   "WHERE A_Num = 6"},
        {"finalised", "UPDATE HeadS SET Fiexd = 1 WHERE Fiexd = 0 AND Balance = 1 AND A_Num < 40"},
        {"unfinalised", "UPDATE HeadS SET Fiexd = 0 WHERE A_Num BETWEEN 60 AND 70"},
        {"a line's amount", "UPDATE Sanad SET BEDEH = BEDEH + 5000 WHERE ID IN (SELECT MIN(ID) FROM Sanad)"},
        {"a line's account", "UPDATE Sanad SET Acc_Code = '4001000100003' WHERE Num = 11"},
        {"a line to another voucher", "UPDATE Sanad SET Num = 12 WHERE Num = 13 AND Type = 1"},
        {"lines removed", "DELETE FROM Sanad WHERE Num = 20"},
        {"a header removed before its lines", "DELETE FROM HeadS WHERE A_Num = 21"},
        {"its lines after it", "DELETE FROM Sanad WHERE Num = 21"},
        {"a header removed with its lines left", "DELETE FROM HeadS WHERE A_Num = 22"},
        {"a date taken away", "UPDATE HeadS SET User_Date = NULL WHERE A_Num = 23"},
        {"a date given back", "UPDATE HeadS SET User_Date = '2024-04-30 23:59:59' WHERE A_Num = 23"},
        {"the internal key changed", "UPDATE HeadS SET A_Num = 500 WHERE A_Num = 24"},
        {"Solar date into another month",
         "UPDATE HeadS SET User_FDate = '1403/05/02' WHERE A_Num IN (30, 31)"},
        {"Solar date inside its month",
         "UPDATE HeadS SET User_FDate = SUBSTR(User_FDate, 1, 8) || '01' WHERE A_Num = 32"},
        {"Solar date with the calendar date",
         "UPDATE HeadS SET User_Date = '2024-07-01 09:00:00', "
         "User_FDate = '1403/04/11', Fiexd = 1 - Fiexd WHERE A_Num = 33"},
        {"a Solar date taken away", "UPDATE HeadS SET User_FDate = NULL WHERE A_Num = 34"},
        {"a Solar date given back", "UPDATE HeadS SET User_FDate = '1402/12/29' WHERE A_Num = 34"},
        {"a line added to a voucher",
         "INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
         "SELECT 35, Acc_Code, 1 - Type, BESTAN, BEDEH FROM Sanad WHERE Num = 36"},
        // One statement writing many lines reaches each cell once, whatever number of its lines share it.
        {"the lines of many vouchers added in one statement, many to one cell",
         "INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
         "SELECT Num, Acc_Code, Type, BEDEH, BESTAN FROM Sanad WHERE Num BETWEEN 40 AND 50 "
         "UNION ALL SELECT 41, Acc_Code, Type, BEDEH, BESTAN FROM Sanad WHERE Num BETWEEN 40 AND 50"},
        {"lines with and without a header in one statement",
         "INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
         "SELECT CASE WHEN Num % 2 = 0 THEN Num + 1000 ELSE Num END, Acc_Code, Type, BEDEH, BESTAN "
         "FROM Sanad WHERE Num BETWEEN 51 AND 54"},
        {"the lines of many vouchers removed in one statement", "DELETE FROM Sanad WHERE Num BETWEEN 44 AND 48"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        db->exec(QString::fromUtf8(c.sql));
        expectSummariesMatchTheLines();
    }
    // The voucher procedures never leave lines without their header; a range holding every voucher
    // reads the lines' own index, which cannot tell.
    db->exec(uR"sql(DELETE FROM Sanad WHERE Num NOT IN (SELECT A_Num FROM HeadS))sql"_s);
    expectSummariesMatchTheLines();
    expectTrialBalancesMatchTheLines();

    // A restore brings the lines back and the summary rebuilt from them, counted once; its indexes and
    // triggers are back, so the summary follows the next change again.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Shop.bak"_s);
    const Cells before = plainCells();
    const SolarCells solarBefore = plainSolarCells();
    const DayCells daysBefore = plainDayCells();
    const QStringList objects = indexesAndTriggers();
    ASSERT_GT(objects.size(), 10);
    db.reset();
    engine::backupfile::write(inst->engine(), u"Shop_1403"_s, file, {});
    engine::backupfile::restore(inst->engine(), file, u"Shop_1403"_s);
    db = inst->connect(u"Shop_1403"_s);
    EXPECT_EQ(plainCells(), before);
    EXPECT_EQ(summaryCells(), before);
    EXPECT_EQ(solarSummaryCells(), solarBefore);
    EXPECT_EQ(daySummaryCells(), daysBefore);
    EXPECT_EQ(indexesAndTriggers(), objects);
    db->exec(uR"sql(UPDATE Sanad SET BEDEH = BEDEH + 7 WHERE ID IN (SELECT MIN(ID) FROM Sanad))sql"_s);
    db->exec(uR"sql(DELETE FROM HeadS WHERE A_Num = 30)sql"_s);
    expectSummariesMatchTheLines();

    // A set taken before the Solar summary existed: the same file without that table restores with the
    // summary rebuilt from the lines.
    const Cells changed = plainCells();
    const SolarCells solarChanged = plainSolarCells();
    db.reset();
    engine::backupfile::write(inst->engine(), u"Shop_1403"_s, file, {});
    const QString older = dir.filePath(u"Older.bak"_s);
    {
        engine::backupfile::FileReader in(file);
        engine::BackupHeader header = in.header();
        std::optional<engine::backupfile::FileWriter> out;
        QVector<std::tuple<QString, QStringList, QVector<QVector<QVariant>>>> kept;
        for (auto item = in.next(); item != engine::backupfile::FileReader::Item::End; item = in.next()) {
            if (item == engine::backupfile::FileReader::Item::Table)
                kept.append({in.table(), in.columns(), {}});
            else
                std::get<2>(kept.last()).append(in.row());
        }
        const auto solar = std::find_if(kept.begin(), kept.end(), [](const auto& t) {
            return std::get<0>(t).compare(u"Taraz_SMonth"_s, Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(solar, kept.end());
        ASSERT_FALSE(std::get<2>(*solar).isEmpty());
        header.tableCount -= 1;
        header.rowCount -= std::get<2>(*solar).size();
        kept.erase(solar);
        out.emplace(older, header);
        for (const auto& [name, cols, tableRows] : kept) {
            out->beginTable(name, cols);
            for (const auto& r : tableRows)
                out->addRow(r);
            out->endTable();
        }
        out->finish();
    }
    engine::backupfile::restore(inst->engine(), older, u"Shop_1403"_s);
    db = inst->connect(u"Shop_1403"_s);
    EXPECT_EQ(plainCells(), changed);
    EXPECT_EQ(summaryCells(), changed);
    EXPECT_EQ(solarSummaryCells(), solarChanged);
}

// Summaries that went stale where the set was taken (a cell changed behind the lines' back) are not
// what a restored year shows: its trial balances are the lines' own, on the restore of such a set and on
// an upgrade of a year whose summaries are stale.
TEST_P(TurnoverSummaryTest, ARestoredOrUpgradedYearBalancesItsLinesNotAStaleSummary)
{
    QRandomGenerator random(23);
    const QDate first(2024, 2, 20);
    for (int v = 1; v <= 40; ++v)
        addVoucher(v, first.addDays(int(random.bounded(180))), random.bounded(2) == 1, random);
    const Cells sound = plainCells();
    const auto makeStale = [&] {
        db->exec(uR"sql(UPDATE Taraz_Month SET Bedeh = Bedeh + 70000 WHERE Acc_Code = :A)sql"_s,
                 {{u"A"_s, details[0]}});
        db->exec(uR"sql(UPDATE Taraz_SMonth SET Bestan = Bestan + 30000 WHERE Acc_Code = :A)sql"_s,
                 {{u"A"_s, details[1]}});
        db->exec(uR"sql(UPDATE Taraz_Day SET Bedeh = Bedeh + 90000 WHERE Acc_Code = :A)sql"_s,
                 {{u"A"_s, details[2]}});
        db->exec(uR"sql(DELETE FROM Taraz_Month WHERE Acc_Code = :A)sql"_s, {{u"A"_s, details[3]}});
        ASSERT_NE(summaryCells(), sound) << "the summary is stale";
    };
    makeStale();

    QTemporaryDir dir;
    const QString file = dir.filePath(u"Stale.bak"_s);
    db.reset();
    engine::backupfile::write(inst->engine(), u"Shop_1403"_s, file, {});
    engine::backupfile::restore(inst->engine(), file, u"Shop_1403"_s);
    db = inst->connect(u"Shop_1403"_s);
    EXPECT_EQ(plainCells(), sound);
    expectSummariesMatchTheLines();
    expectTrialBalancesMatchTheLines();

    // A year one level below the list's newest, its summaries stale, brought up. The step after the
    // program's newest moves no data and no schema, so the year's tables stand as they are whatever the
    // program's own newest step changes.
    makeStale();
    const int level = db->scalar(uR"sql(SELECT SchemaPatch FROM VX_DbInfo)sql"_s).toInt();
    engine::UpgradeOptions oneMore;
    oneMore.levels = engine::schemas().levels(engine::DatabaseKind::Year);
    ASSERT_EQ(oneMore.levels.newest(), level);
    engine::SchemaStep nothing;
    nothing.level = level + 1;
    nothing.purpose = u"a step that changes nothing"_s;
    oneMore.levels.steps.push_back(nothing);
    db.reset();
    engine::upgradeDatabase(inst->engine(), u"Shop_1403"_s, engine::DatabaseKind::Year, oneMore);
    db = inst->connect(u"Shop_1403"_s);
    EXPECT_EQ(db->scalar(uR"sql(SELECT SchemaPatch FROM VX_DbInfo)sql"_s).toInt(), level + 1);
    expectSummariesMatchTheLines();
    expectTrialBalancesMatchTheLines();
}

OUTLET_ON_ALL_ENGINES(TurnoverSummaryTest);

} // namespace

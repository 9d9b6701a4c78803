// The day's summary and the work reports' statements on both engines, over one fixture day whose sums are
// known: every column of the summary against its hand sum, the days around it kept out, an empty day all
// 0; the invoice lists of a station's day, of a cashier at a station over a range (both ends in), the
// settled filter, totals against the listed rows, and a cashier's refunds of returns.

#include "WorkDayFixture.h"

#include "support/TestInstallation.h"

#include "base/Currency.h"
#include "server/Modules.h"
#include "server/pos/PosWorkReports.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace pos_work_reports_test
{

// One installation per engine for the whole suite: every case only reads the fixture day.
class PosWorkReportsTest : public ::testing::TestWithParam<engine::EngineKind>
{
public:
    // Members are destroyed in reverse order, so the connection closes before the installation it
    // points into is removed. Keep db after inst.
    struct Shared {
        std::unique_ptr<testsupport::TempInstallation> inst;
        std::unique_ptr<engine::Connection> db;
    };
    // Looking up an engine that is not in the map yet adds an empty Shared, so a null db in SetUp
    // means that this engine's installation has still to be built.
    static inline std::map<engine::EngineKind, Shared> shared;

    // Drops the connections and installations when the suite ends, instead of leaving them to
    // static destruction at program exit.
    static void TearDownTestSuite() { shared.clear(); }

    void SetUp() override
    {
        Shared& s = shared[GetParam()];
        // The first case to run on an engine pays for the database and the fixture day, and later
        // ones reuse both. A case that wrote to the database would therefore change the sums that
        // the others expect.
        if (!s.db) {
            server::registerServerModules();
            s.inst = std::make_unique<testsupport::TempInstallation>(GetParam());
            s.inst->engine().createDatabase(u"Shop_1402"_s, engine::DatabaseKind::Year);
            s.db = s.inst->connect(u"Shop_1402"_s);
            workday::writeWorkDay(*s.db);
        }
        // A borrowed pointer: the map keeps ownership, so the connection outlives the single test
        // object.
        db = s.db.get();
    }

    engine::ResultSet summary(const QVariant& day)
    {
        const engine::ProcResult r = db->call(u"usp_Riview_DaylyWork;1"_s, {{u"AtDate"_s, day}});
        EXPECT_EQ(r.returnValue, 1);
        return r.resultSets.value(0);
    }
    // Stored amounts are integers with four implied decimals, so 500,000,000 in the result reads
    // as 50,000. The integer division cuts any fraction, which is why the expected sums are whole
    // numbers.
    static qint64 rials(const engine::ResultSet& r, const QString& column)
    {
        return r.value(0, column).toLongLong() / 10000;
    }
    engine::ResultSet list(const QString& sql, const QVariantMap& p)
    {
        engine::Params params;
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            params.insert(it.key(), it.value());
        return db->query(sql, params);
    }
    // Keeps the rows in the order the query gave them, so comparing with a vector checks the
    // sorting as well as the membership.
    static std::vector<qint64> numbers(const engine::ResultSet& r, const QString& column)
    {
        std::vector<qint64> out;
        for (int i = 0; i < r.rowCount(); ++i)
            out.push_back(r.value(i, column).toLongLong());
        return out;
    }

    engine::Connection* db = nullptr;
};

TEST_P(PosWorkReportsTest, EveryColumnOfTheDayIsTheSumOfItsDocuments)
{
    const engine::ResultSet r = summary(QDate(2024, 3, 19));
    ASSERT_EQ(r.rowCount(), 1);
    // Compares names and order together, so a renamed or moved column stops the case before any
    // sum is read.
    ASSERT_EQ(r.columns, dailyWorkColumns());
    const std::map<QString, qint64> expected{
        {u"_Fo"_s, 1000000},          {u"_Fo_Takh"_s, 50000},   {u"_Fo_Kos"_s, 10000},
        {u"_Fo_Tax"_s, 90000},        {u"_Fo_Eza"_s, 5000},     {u"_BFo"_s, 100000},
        {u"_RFo"_s, 500000},          {u"_RFo_Takh"_s, 20000},  {u"_RFO_Tax"_s, 45000},
        {u"_BFo_Cash"_s, 30000},      {u"_Kh"_s, 800000},       {u"_Kh_Takh"_s, 8000},
        {u"_Kh_Kos"_s, 2000},         {u"_Kh_Tax"_s, 72000},    {u"_Kh_Eza"_s, 1000},
        {u"_BKh"_s, 40000},           {u"_DV_Naghd"_s, 75000},  {u"_DV_Modat"_s, 50000},
        {u"_DV_ODat"_s, 20000},       {u"_DV_Credit"_s, 10000}, {u"_DV_Naghd_Cash"_s, 250000},
        {u"_DV_Modat_Cash"_s, 50000}, {u"_DV_ODat_Cash"_s, 0},  {u"_DV_Credit_Cash"_s, 0},
        {u"_PV_Naghd"_s, 15000},      {u"_PV_Modat"_s, 25000},  {u"_PV_Vosol"_s, 35000},
        {u"_PV_ODat"_s, 45000},       {u"_Daramad"_s, 60000},   {u"_Hazineh"_s, 40000},
        {u"_Fo_Haz"_s, 7000},         {u"_Kh_Haz"_s, 3000}};
    // Guards the table above: a column added to dailyWorkColumns() without a hand sum fails here
    // instead of going unchecked.
    ASSERT_EQ(expected.size(), std::size_t(dailyWorkColumns().size()));
    for (const auto& [column, rials_] : expected)
        EXPECT_EQ(rials(r, column), rials_) << column.toStdString();
}

TEST_P(PosWorkReportsTest, TheDayComesAsADateATextOrASolarText)
{
    // The three values name the same day. The first carries 15:30 to show that the time of day
    // does not matter, and the last is the solar text that the fixture itself uses.
    for (const QVariant& day : {QVariant(QDateTime(QDate(2024, 3, 19), QTime(15, 30))),
                                QVariant(u"2024-03-19 00:00:00"_s), QVariant(workday::kDay)}) {
        const engine::ResultSet r = summary(day);
        EXPECT_EQ(rials(r, u"_RFo"_s), 500000) << day.toString().toStdString();
        EXPECT_EQ(rials(r, u"_Daramad"_s), 60000) << day.toString().toStdString();
    }
}

TEST_P(PosWorkReportsTest, AnEmptyDayIsZeroInEveryColumn)
{
    // Two days after the fixture day, which is 2024-03-19. The summary must still give one row
    // here, not an empty result.
    const engine::ResultSet r = summary(QDate(2024, 3, 21));
    ASSERT_EQ(r.rowCount(), 1);
    for (const QString& column : dailyWorkColumns()) {
        // Checked apart from the value because a null QVariant converts to 0, so the comparison
        // below would also pass on NULL.
        EXPECT_FALSE(r.value(0, column).isNull()) << column.toStdString();
        EXPECT_EQ(r.value(0, column).toLongLong(), 0) << column.toStdString();
    }
}

TEST_P(PosWorkReportsTest, AStationsDayListsItsInvoicesWithTotalsOfTheSameRows)
{
    // The flags stand for station, cashier and settled, in that order. A flag that is set goes
    // with a bound value of its own: Cash, Cashier or Paid.
    const WorkSelection station{true, false, false};
    // From and To are the same day. As both ends are included, this selects exactly that day.
    const QVariantMap p{{u"Cash"_s, u"1"_s}, {u"From"_s, workday::kDay}, {u"To"_s, workday::kDay}};
    const engine::ResultSet rows = list(workInvoicesSql(station), p);
    EXPECT_EQ(numbers(rows, u"R_Nu"_s), (std::vector<qint64>{11, 12}));
    const engine::ResultSet sums = list(workTotalsSql(station), p);
    ASSERT_EQ(sums.rowCount(), 1);
    EXPECT_EQ(sums.value(0, u"_Count"_s).toLongLong(), rows.rowCount());
    // Adds up the listed rows in stored units, so the comparison is exact and ties the totals
    // query to the same selection as the list, whatever the fixture amounts are.
    for (const QString& column : {u"SumPrice"_s, u"Tot_Takhfif"_s, u"Sum_Tax"_s, u"Tot_Af"_s, u"Tot_Ka"_s}) {
        qint64 listed = 0;
        for (int i = 0; i < rows.rowCount(); ++i)
            listed += rows.value(i, column).toLongLong();
        EXPECT_EQ(sums.value(0, column).toLongLong(), listed) << column.toStdString();
    }
    // Row 1 is invoice 12: 200,000 + 18,000 + 4,000 - 1,000 = 221,000.
    EXPECT_EQ(rows.value(1, u"Tot_Price"_s).toLongLong(), workday::rial(200000 + 18000 + 4000 - 1000));
}

TEST_P(PosWorkReportsTest, TheSettledFilterIsABoundFlag)
{
    const QVariantMap day{{u"Cash"_s, u"1"_s}, {u"From"_s, workday::kDay}, {u"To"_s, workday::kDay}};
    // The two answers, 11 for settled and 12 for unsettled, together make up the station's
    // unfiltered list of the day.
    for (const auto& [paid, expected] :
         {std::pair{1, std::vector<qint64>{11}}, std::pair{0, std::vector<qint64>{12}}}) {
        QVariantMap p = day;
        p.insert(u"Paid"_s, paid);
        EXPECT_EQ(numbers(list(workInvoicesSql({true, false, true}), p), u"R_Nu"_s), expected) << paid;
        EXPECT_EQ(list(workTotalsSql({true, false, true}), p).value(0, u"_Count"_s).toLongLong(),
                  qint64(expected.size()));
    }
    // A station code made to look like SQL matches nothing and changes nothing.
    QVariantMap odd = day;
    // Pasted into the statement, the quote would end the text and the OR would be true for all
    // rows. Bound as a value, it is just a code that no station has.
    odd.insert(u"Cash"_s, u"1' OR '1'='1"_s);
    EXPECT_TRUE(list(workInvoicesSql({true, false, false}), odd).isEmpty());
}

TEST_P(PosWorkReportsTest, ARangeIncludesBothEndDays)
{
    // Station and cashier must both match. Invoice 12 is in station 1's list for the fixture day
    // but not in cashier 7's, so it stays out of the results below.
    const WorkSelection range{true, true, false};
    const auto listed = [&](const char* from, const char* to) {
        return numbers(list(workInvoicesSql(range), {{u"Cash"_s, u"1"_s},
                                                     {u"Cashier"_s, u"7"_s},
                                                     {u"From"_s, QString::fromLatin1(from)},
                                                     {u"To"_s, QString::fromLatin1(to)}}),
                       u"R_Nu"_s);
    };
    // The range crosses the turn of the solar year. Moving each end in by one day, as the next
    // line does, loses 10 and 13, so these two lie on the end days.
    EXPECT_EQ(listed("1402/12/28", "1403/01/05"), (std::vector<qint64>{10, 11, 13}));
    EXPECT_EQ(listed("1402/12/29", "1403/01/04"), (std::vector<qint64>{11}));
    EXPECT_TRUE(listed("1403/01/01", "1403/01/01").empty());
}

TEST_P(PosWorkReportsTest, ACashiersDayCoversHisStationsAndHisRefunds)
{
    const QVariantMap p{{u"Cashier"_s, u"7"_s}, {u"From"_s, workday::kDay}, {u"To"_s, workday::kDay}};
    // With the station flag off, 14 joins 11. It is missing from station 1's list of the same day,
    // so the cashier took it at another station.
    EXPECT_EQ(numbers(list(workInvoicesSql({false, true, false}), p), u"R_Nu"_s),
              (std::vector<qint64>{11, 14}));
    // The refund statements take a single Day, not a From and To range.
    const QVariantMap r{{u"Cashier"_s, u"7"_s}, {u"Day"_s, workday::kDay}};
    const engine::ResultSet returns = list(workReturnsSql(), r);
    EXPECT_EQ(numbers(returns, u"NuBFO"_s), (std::vector<qint64>{2}));
    const engine::ResultSet sums = list(workReturnTotalsSql(), r);
    EXPECT_EQ(sums.value(0, u"_Count"_s).toLongLong(), 1);
    // The same 30,000 that the day's summary shows in _BFo_Cash.
    EXPECT_EQ(sums.value(0, u"Tot_price"_s).toLongLong(), workday::rial(30000));
    // A different cashier on the same day gets no rows, which shows that the refunds are filtered
    // by cashier and not by day alone.
    EXPECT_TRUE(list(workReturnsSql(), {{u"Cashier"_s, u"8"_s}, {u"Day"_s, workday::kDay}}).isEmpty());
}

OUTLET_ON_ALL_ENGINES(PosWorkReportsTest);

} // namespace pos_work_reports_test

// The day's detail pages on both engines, over the summary's fixture day with the documents' lines added:
// each page's rows and totals against the day's documents, a receipt settling a counter sale (of the day or
// of an earlier one) on the counter receipts' page only, a return naming its counter sale on the counter
// returns' page, a service invoice of another day in no total, the pages summed against the summary's
// columns, and an empty day.

#include "WorkDayLines.h"

#include "support/TestInstallation.h"

#include "server/Modules.h"
#include "server/pos/PosWorkReports.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;
using workday::rial;
using workday::writeLines;

namespace daily_work_details_test
{

// The values serve twice: as indexes into the result sets that pages() returns, and as the number
// matched against the Page column of the totals set. Their order must therefore follow the order
// in which usp_ReviewDWork returns its pages; moving one shifts every value after it.
enum Page {
    Sales,
    Counter,
    Purchases,
    SaleReturns,
    CounterReturns,
    PurchaseReturns,
    Received,
    CounterReceived,
    CounterPayments,
    Paid,
    ServiceSales,
    ServicePurchases,
    Income,
    Expense
};

// Each test runs once per engine kind and reads a database shared with the other tests of that
// kind. A test that wrote to it would change the rows and sums the others expect.
class DailyWorkDetailsTest : public ::testing::TestWithParam<engine::EngineKind>
{
public:
    // Members are destroyed in reverse order, so the connection closes before the installation it
    // was opened from goes away. Keep db declared after inst.
    struct Shared {
        std::unique_ptr<testsupport::TempInstallation> inst;
        std::unique_ptr<engine::Connection> db;
    };
    // One entry per engine kind, filled on first use. A std::map keeps its elements in place when
    // others are added, so the reference and pointer taken in SetUp() stay valid until the map is
    // cleared.
    static inline std::map<engine::EngineKind, Shared> shared;

    // Releases the databases when the suite ends instead of leaving them to static destruction at
    // program exit.
    static void TearDownTestSuite() { shared.clear(); }

    void SetUp() override
    {
        // operator[] creates an empty entry for a new engine kind, so a null db means that
        // engine's database has not been built yet.
        Shared& s = shared[GetParam()];
        if (!s.db) {
            server::registerServerModules();
            s.inst = std::make_unique<testsupport::TempInstallation>(GetParam());
            s.inst->engine().createDatabase(u"Shop_1402"_s, engine::DatabaseKind::Year);
            s.db = s.inst->connect(u"Shop_1402"_s);
            workday::writeWorkDay(*s.db);
            writeLines(*s.db);
        }
        db = s.db.get();
    }

    // Takes a QVariant because the day may be given as a QDate or as Jalali text. The pages come
    // first and the totals set last, at index kDailyWorkPageCount. The checks are EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    std::vector<engine::ResultSet> pages(const QVariant& day)
    {
        const engine::ProcResult r = db->call(u"usp_ReviewDWork;1"_s, {{u"PDate"_s, day}});
        EXPECT_EQ(r.returnValue, 1);
        EXPECT_EQ(r.resultSets.size(), kDailyWorkPageCount + 1);
        return {r.resultSets.cbegin(), r.resultSets.cend()};
    }
    // Adds the column as stored, in ten-thousandths of a rial, so results are compared with rial()
    // or with another stored amount. An empty kind takes every row; otherwise only rows whose
    // kindColumn has exactly that text count.
    static qint64 sum(const engine::ResultSet& r, const QString& column, const QString& kind = {},
                      const QString& kindColumn = u"V_kind"_s)
    {
        qint64 total = 0;
        for (int i = 0; i < r.rowCount(); ++i)
            if (kind.isEmpty() || r.value(i, kindColumn).toString() == kind)
                total += r.value(i, column).toLongLong();
        return total;
    }
    // A multiset ignores row order but keeps repeats, so a document with several lines must appear
    // once per line: {501, 501, 504} means two rows for 501 and one for 504.
    static std::multiset<qint64> numbers(const engine::ResultSet& r, const QString& column)
    {
        std::multiset<qint64> out;
        for (int i = 0; i < r.rowCount(); ++i)
            out.insert(r.value(i, column).toLongLong());
        return out;
    }
    // A page's five totals in rials: Takhfif, Tax, TAf, TKa, Hazine; empty when the page has none.
    static std::vector<qint64> totals(const engine::ResultSet& t, int page)
    {
        // The integer division drops any part of a rial, so a smaller difference would not show
        // here. The comparison with the summary uses undivided values instead.
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.value(i, u"Page"_s).toInt() == page)
                return {t.value(i, u"Takhfif"_s).toLongLong() / 10000,
                        t.value(i, u"Tax"_s).toLongLong() / 10000, t.value(i, u"TAf"_s).toLongLong() / 10000,
                        t.value(i, u"TKa"_s).toLongLong() / 10000,
                        t.value(i, u"Hazine"_s).toLongLong() / 10000};
        return {};
    }

    // Borrowed from the shared entry, which owns the connection; set again before each test.
    engine::Connection* db = nullptr;
};

TEST_P(DailyWorkDetailsTest, EachPageListsTheDaysDocumentsOfItsKind)
{
    const std::vector<engine::ResultSet> p = pages(QDate(2024, 3, 19));
    const struct {
        int page;
        const char* column;
        std::multiset<qint64> expected;
    } cases[] = {
        {Sales, "NuFactor", {1, 2}},
        {Counter, "NuFactor", {11, 12, 14}},
        {Purchases, "NuFactor", {1}},
        {SaleReturns, "NuFactor", {1}},
        {CounterReturns, "NuFactor", {2}},
        {PurchaseReturns, "NuFactor", {1}},
        {Received, "Nu_Vajh", {500, 500, 500, 500, 500}},
        {CounterReceived, "Nu_Vajh", {501, 501, 504}},
        {Paid, "Nu_Vajh", {503, 503, 503, 503}},
        {ServiceSales, "NuFactor", {1}},
        {ServicePurchases, "NuFactor", {2}},
        {Income, "M_Num", {1, 1}},
        {Expense, "M_Num", {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(p[c.page], QString::fromLatin1(c.column)), c.expected) << "page " << c.page;
    EXPECT_EQ(p[CounterPayments].rowCount(), 2); // sale 11's two, not the day before's
    EXPECT_EQ(sum(p[CounterPayments], u"PV_Price"_s), rial(237000));
    // Reading a fixed row makes this check, and the value(0, ...) ones below, depend on the order
    // of the page's rows, unlike the multiset comparisons.
    EXPECT_EQ(p[CounterPayments].value(1, u"PV_kind"_s).toString(), u"مدتي"_s);

    EXPECT_EQ(p[Sales].value(0, u"F_Kind"_s).toString(), u"ف.عمده"_s);
    EXPECT_EQ(p[Counter].value(0, u"F_Kind"_s).toString(), u"ف.خرده"_s);
    EXPECT_EQ(p[CounterReturns].value(0, u"F_Kind"_s).toString(), u"ف.خرده"_s);
    EXPECT_EQ(p[Sales].value(0, u"K_Name"_s).toString(), u"شير"_s);
    EXPECT_EQ(sum(p[Sales], u"PriceKoll"_s), rial(970000));
    EXPECT_EQ(sum(p[ServiceSales], u"PriceKoll"_s), rial(50000));
    EXPECT_EQ(p[ServiceSales].value(0, u"K_Name"_s).toString(), u"نصب"_s);

    // Kind texts: a payment's '3' is "وصولي"; a receipt's card line keeps its code.
    std::multiset<QString> paidKinds, receivedKinds;
    for (int i = 0; i < p[Paid].rowCount(); ++i)
        paidKinds.insert(p[Paid].value(i, u"V_kind"_s).toString());
    for (int i = 0; i < p[Received].rowCount(); ++i)
        receivedKinds.insert(p[Received].value(i, u"V_kind"_s).toString());
    EXPECT_EQ(paidKinds, (std::multiset<QString>{u"نقدي"_s, u"مدتي"_s, u"وصولي"_s, u"عودتي"_s}));
    EXPECT_EQ(receivedKinds, (std::multiset<QString>{u"نقدي"_s, u"نقدي"_s, u"مدتي"_s, u"عودتي"_s, u"4"_s}));

    const engine::ResultSet& t = p[kDailyWorkPageCount];
    // These amounts belong to whole documents and are kept apart from the lines' own Takhfif; the
    // sales page has 20000 rials of discount here besides what its rows carry.
    EXPECT_EQ(totals(t, Sales), (std::vector<qint64>{20000, 90000, 5000, 10000, 7000}));
    EXPECT_EQ(totals(t, Counter), (std::vector<qint64>{0, 45000, 4000, 1000, 0}));
    EXPECT_EQ(totals(t, Purchases), (std::vector<qint64>{0, 72000, 1000, 2000, 3000}));
    EXPECT_EQ(totals(t, SaleReturns), (std::vector<qint64>{0, 0, 0, 0, 0}));
    EXPECT_EQ(totals(t, CounterReturns), (std::vector<qint64>{0, 0, 1000, 0, 0}));
    // The next day's service sale is in no total of this day.
    EXPECT_EQ(totals(t, ServiceSales), (std::vector<qint64>{2000, 4500, 0, 0, 0}));
    EXPECT_EQ(totals(t, ServicePurchases), (std::vector<qint64>{0, 0, 0, 0, 0}));
    // An empty vector means the page has no row in the totals set, which differs from the five
    // zeros of SaleReturns, where the row exists.
    EXPECT_TRUE(totals(t, Received).empty());
}

TEST_P(DailyWorkDetailsTest, ThePagesAddUpToTheSummaryOfTheDay)
{
    // The same day as the QDate given to the summary below, written as Jalali text, so both forms
    // must lead to the same documents.
    const std::vector<engine::ResultSet> p = pages(u"1402/12/29"_s);
    const engine::ProcResult s = db->call(u"usp_Riview_DaylyWork;1"_s, {{u"AtDate"_s, QDate(2024, 3, 19)}});
    const engine::ResultSet& row = s.resultSets.value(0);
    const auto col = [&row](const char* name) {
        return row.value(0, QString::fromLatin1(name)).toLongLong();
    };
    const engine::ResultSet& t = p[kDailyWorkPageCount];
    // Unlike totals(), this leaves the amount undivided so it can be added to sum() and compared
    // with col(). A missing row gives -1, so it cannot pass for a zero total.
    const auto total = [&t](int page, const char* column) {
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.value(i, u"Page"_s).toInt() == page)
                return t.value(i, QString::fromLatin1(column)).toLongLong();
        return qint64(-1);
    };
    // PriceKoll already has the line's discount taken off, while the summary's _Fo, _RFo and _Kh
    // are before discount, so it is added back.
    const auto gross = [](const engine::ResultSet& r) {
        return sum(r, u"PriceKoll"_s) + sum(r, u"Takhfif"_s);
    };
    EXPECT_EQ(gross(p[Sales]), col("_Fo"));
    // The summary has one discount figure, whereas the pages split it between the lines and the
    // document totals; both parts are needed.
    EXPECT_EQ(sum(p[Sales], u"Takhfif"_s) + total(Sales, "Takhfif"), col("_Fo_Takh"));
    EXPECT_EQ(total(Sales, "Tax"), col("_Fo_Tax"));
    EXPECT_EQ(total(Sales, "TAf"), col("_Fo_Eza"));
    EXPECT_EQ(total(Sales, "TKa"), col("_Fo_Kos"));
    EXPECT_EQ(total(Sales, "Hazine"), col("_Fo_Haz"));
    EXPECT_EQ(gross(p[Counter]), col("_RFo"));
    EXPECT_EQ(sum(p[Counter], u"Takhfif"_s) + total(Counter, "Takhfif"), col("_RFo_Takh"));
    EXPECT_EQ(total(Counter, "Tax"), col("_RFO_Tax"));
    EXPECT_EQ(gross(p[Purchases]), col("_Kh"));
    EXPECT_EQ(total(Purchases, "Hazine"), col("_Kh_Haz"));
    EXPECT_EQ(sum(p[SaleReturns], u"PriceKoll"_s) + total(SaleReturns, "TAf"), col("_BFo"));
    // This return has a TAf of 1000 rials, so it tests that the amount is included; the sale
    // return above has zero.
    EXPECT_EQ(sum(p[CounterReturns], u"PriceKoll"_s) + total(CounterReturns, "TAf"), col("_BFo_Cash"));
    EXPECT_EQ(sum(p[PurchaseReturns], u"PriceKoll"_s), col("_BKh"));
    const struct {
        int page;
        const char* kind;
        const char* column;
    } money[] = {
        {Received, "نقدي", "_DV_Naghd"},
        {Received, "مدتي", "_DV_Modat"},
        {Received, "عودتي", "_DV_ODat"},
        {Received, "4", "_DV_Credit"},
        {CounterReceived, "نقدي", "_DV_Naghd_Cash"},
        {CounterReceived, "مدتي", "_DV_Modat_Cash"},
        {Paid, "نقدي", "_PV_Naghd"},
        {Paid, "مدتي", "_PV_Modat"},
        {Paid, "وصولي", "_PV_Vosol"},
        {Paid, "عودتي", "_PV_ODat"},
    };
    // The kinds are Persian text and need fromUtf8; the column names are plain ASCII, for which
    // fromLatin1 is enough.
    for (const auto& m : money)
        EXPECT_EQ(sum(p[m.page], u"V_Price"_s, QString::fromUtf8(m.kind)), col(m.column)) << m.column;
    EXPECT_EQ(sum(p[Income], u"BESTAN"_s), col("_Daramad"));
    EXPECT_EQ(sum(p[Expense], u"BEDEH"_s), col("_Hazineh"));
}

TEST_P(DailyWorkDetailsTest, AnEmptyDayGivesEmptyPagesAndZeroTotals)
{
    // The day before this one would not do, because a service sale falls on it.
    const std::vector<engine::ResultSet> p = pages(QDate(2024, 3, 21)); // 1403/01/02
    for (int page = 0; page < kDailyWorkPageCount; ++page)
        EXPECT_EQ(p[page].rowCount(), 0) << "page " << page;
    const engine::ResultSet& t = p[kDailyWorkPageCount];
    // The totals rows are present even without documents, each holding zeros.
    EXPECT_EQ(t.rowCount(), 8);
    for (int i = 0; i < t.rowCount(); ++i)
        for (const QString& c : {u"Takhfif"_s, u"Tax"_s, u"TAf"_s, u"TKa"_s, u"Hazine"_s})
            EXPECT_EQ(t.value(i, c).toLongLong(), 0);
}

TEST_P(DailyWorkDetailsTest, AnUnreadableDayIsRefused)
{
    // Month 13 and day 40 are both out of range. Neither this nor a null day falls back to some
    // default date; these calls bypass pages(), which expects a return value of 1.
    EXPECT_EQ(db->call(u"usp_ReviewDWork;1"_s, {{u"PDate"_s, u"1402/13/40"_s}}).returnValue, -1);
    EXPECT_EQ(db->call(u"usp_ReviewDWork;1"_s, {{u"PDate"_s, QVariant()}}).returnValue, -1);
}

TEST_P(DailyWorkDetailsTest, ServiceLinesByPeriodThroughTheTableFunctions)
{
    // The bounds mix Jalali text with an ISO Gregorian date and cover two neighbouring days, both
    // included: sale 1 is on the first and sale 3 on the second.
    const engine::ResultSet sales = db->selectFunction(
        u"Rep_ForoshS"_s, {{u"AzDate"_s, u"1402/12/29"_s}, {u"TaDate"_s, u"2024-03-20"_s}});
    EXPECT_EQ(numbers(sales, u"NuFactor"_s), (std::multiset<qint64>{1, 3}));
    EXPECT_EQ(sales.value(1, u"Qty"_s).toDouble(), 2.0);
    EXPECT_EQ(sales.value(1, u"PriceKoll"_s).toLongLong(), rial(80000));
    // With no dates passed the period is not limited, and the fixture's single service purchase
    // line is returned.
    const engine::ResultSet purchases = db->selectFunction(u"Rep_KharidS"_s, {});
    EXPECT_EQ(numbers(purchases, u"NuFactor"_s), (std::multiset<qint64>{2}));
}

// TEST_P bodies run only once the suite is instantiated; this supplies the engine kinds that
// GetParam() returns.
OUTLET_ON_ALL_ENGINES(DailyWorkDetailsTest);

} // namespace daily_work_details_test

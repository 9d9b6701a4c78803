// The accounts month by month: the year's Solar-month turnover per account of each level, which agrees
// with the period trial balance of every month, and one account's or a parent's children's balances at
// the end of each month of a range.
#include "BookFixture.h"

#include "base/SolarDate.h"
#include "server/finreports/MonthlyComparison.h"
#include "server/finreports/TrialBalance.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace monthly_comparison_test
{

// Account codes nest by prefix: the general 1001 opens both subsidiaries, and a detail code is its
// subsidiary's eight digits plus five more. The last test recognises a general by its length of
// four.
const QString kParent = u"10010091"_s; // a subsidiary with two detail accounts
const QString kChildA = u"1001009100001"_s;
const QString kChildB = u"1001009100002"_s;
const QString kLone = u"10010092"_s; // a subsidiary without children

QDate solarDay(int y, int m, int d)
{
    return EncodeSolarDate(y, m, d).date();
}

// SetUp writes a small book of five vouchers from which the tests' expected numbers are worked. On
// those vouchers alone, the first child stands at 100, 85 and 65 at the end of months 1 to 3, the
// second at 0, 40 and 40, and the childless account at 7 from the end of month 2 and at 8.5 after
// the leap day.
class MonthlyComparisonTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        addAccount(kParent, u"  صندوق آزمون"_s, 3, u"1001"_s);
        addAccount(kChildA, u"صندوق الف"_s, 4, kParent);
        addAccount(kChildB, u"صندوق ب"_s, 4, kParent);
        addAccount(kLone, u"تنخواه"_s, 3, u"1001"_s);
        day(1, 1403, 1, 10, {{"1001009100001", "100", nullptr}, {"20010001", nullptr, "100"}});
        day(2, 1403, 2, 5,
            {{"1001009100002", "40", nullptr},
             {"1001009100001", nullptr, "15"},
             {"20010001", nullptr, "25"}});
        // Day 31 is the last of month 2 and the next voucher falls on the first of month 3, so a
        // boundary shifted by one day would move an amount into the wrong column.
        day(3, 1403, 2, 31, {{"10010092", "7", nullptr}, {"20010001", nullptr, "7"}});
        day(4, 1403, 3, 1, {{"1001009100001", nullptr, "20"}, {"20010001", "20", nullptr}});
        // Day 30 of month 12 exists only in a Solar leap year such as 1403; 1.5 is the one amount
        // here with a fraction.
        day(5, 1403, 12, 30, {{"10010092", "1.5", nullptr}, {"20010001", nullptr, "1.5"}});
    }
    void day(int n, int y, int m, int d, std::initializer_list<BookLine> lines)
    {
        const QDate g = solarDay(y, m, d);
        addVoucher(n, n, g.toString(u"yyyy-MM-dd"_s), DateToSolarStr(g), lines, false);
    }
    // Returns a pointer into set, so set must outlive it; null when no row has the code.
    static const engine::Row* rowOf(const engine::ResultSet& set, const QString& code)
    {
        for (const engine::Row& r : set.rows)
            if (r[0].toString() == code)
                return &r;
        return nullptr;
    }
    // Reads a cell as a whole number of ten-thousandths, so 100 comes back as 1000000. An unknown
    // account or column name gives -1.
    static qint64 at(const engine::ResultSet& set, const QString& code, const QString& column)
    {
        const engine::Row* r = rowOf(set, code);
        const int c = set.columnIndex(column);
        return r && c >= 0 ? r->at(c).toLongLong() : -1;
    }
};

TEST_P(MonthlyComparisonTest, EachLevelSumsTheLinesAtOrBelowItPerSolarMonth)
{
    const struct {
        const char* what;
        int level;
        QString code;
        const char* column;
        // Whole units: the cell is divided by 10000 and the fraction cut off, so the 1.5 of the
        // leap day is 1 here and is checked exactly further down. The general account's 47 is 40
        // from the second child plus 7 from the childless account.
        qint64 units;
    } cases[] = {
        {"a detail account's debit", 4, kChildA, "01Deb", 100},
        {"its credit in the second month", 4, kChildA, "02Cre", 15},
        {"the third month", 4, kChildA, "03Cre", 20},
        {"a month without lines", 4, kChildA, "04Deb", 0},
        {"the parent rolls up both children", 3, kParent, "02Deb", 40},
        {"and their credits", 3, kParent, "03Cre", 20},
        {"the last day of a month stays in it", 3, kLone, "02Deb", 7},
        {"the leap day is in the last month", 3, kLone, "12Deb", 1},
        {"the general account over both subsidiaries", 2, u"1001"_s, "02Deb", 47},
    };
    for (int level : {2, 3, 4}) {
        const engine::ResultSet set = accountMonthTurnover(*db, level);
        // Code and name, then a debit and a credit for each of twelve months: 2 + 12 × 2 = 26.
        // Asserted because column 25 is read next.
        ASSERT_EQ(set.columns.size(), 26);
        EXPECT_EQ(set.columns[2], u"01Deb"_s);
        EXPECT_EQ(set.columns[25], u"12Cre"_s);
        for (const auto& c : cases) {
            if (c.level != level)
                continue;
            SCOPED_TRACE(c.what);
            EXPECT_EQ(at(set, c.code, QString::fromLatin1(c.column)) / 10000, c.units);
        }
    }
    // The third argument narrows the table to one account, which has to belong to the asked level:
    // the general's number at level 3 gives no row.
    const engine::ResultSet lone = accountMonthTurnover(*db, 3, kLone);
    ASSERT_EQ(lone.rowCount(), 1);
    // Month m has its debit at index 2m and its credit at 2m + 1, so index 24 is the debit of
    // month 12.
    EXPECT_EQ(lone.rows[0][12 * 2 + 0].toLongLong(), 15000) << "1.5 exactly, in 12Deb";
    EXPECT_EQ(accountMonthTurnover(*db, 3, kParent).rows[0][1].toString(), u"صندوق آزمون"_s)
        << "leading blanks removed";
    EXPECT_TRUE(accountMonthTurnover(*db, 3, u"1001"_s).isEmpty()) << "a general's number at level 3";
    // The table function answers the same rows.
    const engine::ResultSet viaFunction =
        db->selectFunction(u"Acc_Rep"_s, {{u"Acc_Level"_s, 4}, {u"Acc_Code"_s, kChildA}});
    ASSERT_EQ(viaFunction.rowCount(), 1);
    EXPECT_EQ(viaFunction.value(0, u"03Cre"_s).toLongLong(), 20 * 10000);
}

TEST_P(MonthlyComparisonTest, MonthSumsEqualTheTrialBalanceOfEachMonth)
{
    for (int level : {2, 3, 4}) {
        const engine::ResultSet months = accountMonthTurnover(*db, level);
        for (int m = 1; m <= 12; ++m) {
            TrialBalanceChoice choice;
            choice.from = solarDay(1403, m, 1);
            choice.to = solarDay(1403, m, DaysInMonthOf(CalendarKind::Solar, 1403, m));
            const engine::ResultSet trial = trialBalanceSums(*db, choice, level);
            // The loop below walks only the trial balance and looks its codes up in the monthly
            // table, so the equal count is what shows that the table has no further accounts.
            ASSERT_EQ(trial.rowCount(), months.rowCount());
            for (const engine::Row& t : trial.rows) {
                SCOPED_TRACE(QString(t[0].toString() + u" month "_s + QString::number(m)).toStdString());
                EXPECT_EQ(at(months, t[0].toString(), u"%1Deb"_s.arg(m, 2, 10, QLatin1Char('0'))),
                          t[4].toLongLong());
                EXPECT_EQ(at(months, t[0].toString(), u"%1Cre"_s.arg(m, 2, 10, QLatin1Char('0'))),
                          t[5].toLongLong());
            }
        }
    }
}

TEST_P(MonthlyComparisonTest, TheComparisonGivesEachMonthsClosingBalance)
{
    // Hands back the procedure's first result, or a default-constructed one if there is none. The
    // filled calls below give either special, one account by itself, or parent, whose children are
    // listed, and pass a null for the other.
    auto compare = [&](const QVariant& special, const QVariant& parent, const QDate& from, const QDate& to) {
        const engine::ProcResult r =
            db->call(u"MonthLy_AccCode;1"_s, {{u"SpecialAccCodeCode"_s, special},
                                              {u"ParentAccCodeCode"_s, parent},
                                              {u"AzDate"_s, from.toString(u"yyyy/MM/dd"_s)},
                                              {u"TaDate"_s, to.toString(u"yyyy/MM/dd"_s)},
                                              {u"S_Kind"_s, 0}});
        EXPECT_EQ(r.returnValue, 0);
        return r.resultSets.value(0);
    };
    const QVariant none(QMetaType::fromType<QString>());
    const auto month = [](int m) { return solarMonthName(m) + u" 1403"_s; };

    const engine::ResultSet children = compare(none, kParent, solarDay(1403, 1, 1), solarDay(1403, 3, 15));
    EXPECT_EQ(children.columns, (QStringList{u"Acc_Code"_s, u"Acc_Name"_s, month(1), month(2), month(3)}));
    ASSERT_EQ(children.rowCount(), 2);
    EXPECT_EQ(children.rows[0][0].toString(), kChildA);
    // Running balances, not monthly movements: the first child goes 100, 100 − 15 = 85, 85 − 20 =
    // 65; the second has nothing until its 40 in month 2 and then keeps it.
    const QVector<qint64> a{100, 85, 65}, b{0, 40, 40};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(children.rows[0][2 + m].toLongLong(), a[m] * 10000) << "month " << m + 1;
        EXPECT_EQ(children.rows[1][2 + m].toLongLong(), b[m] * 10000) << "month " << m + 1;
    }

    // A range starting mid-month still counts what came before it in the balance.
    const engine::ResultSet lone = compare(kLone, none, solarDay(1403, 3, 10), solarDay(1403, 4, 2));
    EXPECT_EQ(lone.columns, (QStringList{u"Acc_Code"_s, u"Acc_Name"_s, month(3), month(4)}));
    ASSERT_EQ(lone.rowCount(), 1);
    EXPECT_EQ(lone.rows[0][2].toLongLong(), 7 * 10000);
    EXPECT_EQ(lone.rows[0][3].toLongLong(), 7 * 10000);

    EXPECT_TRUE(compare(none, none, solarDay(1403, 1, 1), solarDay(1403, 3, 15)).isEmpty());
    const engine::ResultSet reversed = compare(kLone, none, solarDay(1403, 5, 1), solarDay(1403, 4, 1));
    EXPECT_EQ(reversed.columns.size(), 2);
}

TEST_P(MonthlyComparisonTest, EachMonthsBalanceIsTheTrialBalanceAtItsEnd)
{
    const auto voucher = [&](int n, const QDate& g, bool fixed, std::initializer_list<BookLine> lines) {
        addVoucher(n, n, g.toString(u"yyyy-MM-dd"_s), DateToSolarStr(g), lines, fixed);
    };
    voucher(6, solarDay(1403, 4, 15), true, {{"1001009100002", "30", nullptr}, {"20010001", nullptr, "30"}});
    voucher(7, solarDay(1403, 2, 20), true, {{"1001009100001", "9", nullptr}}); // unbalanced
    voucher(8, solarDay(1403, 3, 12), true, {{"10010091", "5", nullptr}, {"20010001", nullptr, "5"}});
    // A closing voucher inside the year, followed by a voucher of 1402, which precedes every range
    // below and so can reach the balances only as an opening amount.
    voucher(9, solarDay(1403, 12, 29), true, {{"1001009100001", nullptr, "50"}, {"20010001", "50", nullptr}});
    markClosingVoucher(9, 9);
    voucher(10, solarDay(1402, 11, 5), true, {{"1001009100001", "3", nullptr}, {"20010001", nullptr, "3"}});
    // The set-up wrote voucher 3 with fixed off; turning its flag on leaves the childless account
    // with vouchers of both kinds, 3 and 5.
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = 3)sql"_s);

    // Exactly one of special and parent is filled per case. The last range runs from 1403/1/20
    // into 1404, so it needs thirteen month columns and takes the month counter over the year's
    // end.
    const struct {
        const char* what;
        QString special, parent;
        QDate from, to;
    } cases[] = {
        {"a parent's children over the year", {}, kParent, solarDay(1403, 1, 1), solarDay(1403, 12, 30)},
        {"cut inside its first and last months", {}, kParent, solarDay(1403, 2, 10), solarDay(1403, 4, 3)},
        {"inside one month", {}, kParent, solarDay(1403, 3, 5), solarDay(1403, 3, 20)},
        {"a general's subsidiaries", {}, u"1001"_s, solarDay(1403, 1, 1), solarDay(1403, 6, 31)},
        {"an account without children", kLone, {}, solarDay(1403, 1, 20), solarDay(1404, 1, 10)},
    };
    for (const auto& c : cases)
        for (int state = 0; state <= 2; ++state) {
            SCOPED_TRACE(testing::Message() << c.what << ", state " << state);
            const engine::ProcResult r =
                db->call(u"MonthLy_AccCode;1"_s, {{u"SpecialAccCodeCode"_s, c.special},
                                                  {u"ParentAccCodeCode"_s, c.parent},
                                                  {u"AzDate"_s, c.from.toString(u"yyyy/MM/dd"_s)},
                                                  {u"TaDate"_s, c.to.toString(u"yyyy/MM/dd"_s)},
                                                  {u"S_Kind"_s, state}});
            const engine::ResultSet got = r.resultSets.value(0);
            const QString code = c.special.isEmpty() ? c.parent : c.special;
            // Level of the expected rows: the single account is a subsidiary, level 3, as are the
            // children of a four-digit general; an eight-digit parent has detail accounts, level
            // 4.
            const int level = !c.special.isEmpty() || code.size() == 4 ? 3 : 4;
            // The trial balance of each Solar month of the range, cut to the range at its ends.
            quint16 y = 0, m = 0, d = 0;
            ASSERT_TRUE(DecodeSolarDate(QDateTime(c.from, QTime()), y, m, d));
            int column = 2;
            // Starts on the first day of the month in which the range begins, which may lie before
            // the range itself; column moves along with the month.
            for (QDate first = solarDay(y, m, 1); first <= c.to; ++column) {
                TrialBalanceChoice choice;
                // Cuts the month to the range: 1403/2/10 to 1403/4/3 gives 2/10 to 2/31, 3/1 to
                // 3/31 and 4/1 to 4/3.
                choice.from = std::max(first, c.from);
                choice.to = std::min(solarDay(y, m, DaysInMonthOf(CalendarKind::Solar, y, m)), c.to);
                choice.state = TrialBalanceChoice::State(state);
                const engine::ResultSet trial = trialBalanceSums(*db, choice, level, code);
                ASSERT_EQ(got.rowCount(), trial.rowCount());
                ASSERT_LT(column, got.columns.size());
                EXPECT_EQ(got.columns[column], solarMonthName(m) + u' ' + QString::number(y));
                for (int i = 0; i < trial.rowCount(); ++i) {
                    const engine::Row& t = trial.rows[i];
                    EXPECT_EQ(got.rows[i][0].toString(), t[0].toString());
                    EXPECT_EQ(got.rows[i][1].toString(), t[1].toString());
                    // Closing balance: opening debit minus opening credit plus the period's debit
                    // minus its credit. On the set-up's vouchers alone, the first child in month 2
                    // is 100 − 0 + 0 − 15 = 85.
                    EXPECT_EQ(got.rows[i][column].toLongLong(),
                              t[2].toLongLong() - t[3].toLongLong() + t[4].toLongLong() - t[5].toLongLong())
                        << t[0].toString().toStdString() << " " << got.columns[column].toStdString();
                }
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
                first = solarDay(y, m, 1);
            }
            // column now stands one past the last month visited, so equality shows that the
            // procedure returned no surplus month.
            EXPECT_EQ(column, got.columns.size());
        }
}

OUTLET_ON_ALL_ENGINES(MonthlyComparisonTest);

} // namespace monthly_comparison_test

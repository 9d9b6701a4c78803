// The standard layout of finalised vouchers: the EsSanad view and Rep_Standard_Sanad.
#include "AccountsFixture.h"

#include "base/Currency.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/StandardVoucherLayout.h"
#include "server/accounts/VoucherProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace
{

// Two generals; lines at level 3 (postable subsidiaries) and level 4 (details) on both sides.
const QString kKolA = u"1001"_s, kKolB = u"1002"_s;
// Each level's code starts with its parent's code: 1 is the group, 1001 a general, 10010001 a
// subsidiary and 1001000200001 a detail. Plain text order therefore puts an account straight
// before its descendants.
const QString kMoeinA1 = u"10010001"_s; // postable subsidiary
const QString kMoeinA2 = u"10010002"_s; // heading of two details
const QString kTafzilA2a = u"1001000200001"_s, kTafzilA2b = u"1001000200002"_s;
const QString kMoeinB1 = u"10020001"_s; // heading of one detail
const QString kTafzilB1a = u"1002000100001"_s;
const QString kMoeinB2 = u"10020002"_s; // postable subsidiary

// One row of the layout as the tests compare it.
struct Row {
    // Runs on across both sides of a voucher: in the fixture the debit side ends at 7 and the
    // credit side starts at 8.
    int radif;
    QString acc;
    // Raw amounts, of which one is non-zero in each expected row. A general fills bedeh or bestan
    // according to its side, a subsidiary fills moein and a detail fills tafzil. The last two look
    // the same on either side.
    qint64 bedeh, bestan, moein, tafzil;
    // Filled on rows whose account takes the lines itself. Summary rows have none, and a null
    // QString equals an empty one, so {} matches both.
    QString note;
    // Lets whole lists be compared with one EXPECT_EQ, which also checks row order and row count.
    bool operator==(const Row&) const = default;
};

// Builds its own small chart instead of using the seeded one, so the expected sums depend on these
// ten accounts alone.
class StandardVoucherLayoutTest : public AccountsFixture
{
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        // Parents come before their children, because an account is refused until its parent is
        // there and takes children. False marks an account that takes voucher lines itself.
        for (const auto& [code, canChild] :
             std::initializer_list<std::pair<QString, bool>>{{u"1"_s, true},
                                                             {kKolA, true},
                                                             {kKolB, true},
                                                             {kMoeinA1, false},
                                                             {kMoeinA2, true},
                                                             {kTafzilA2a, false},
                                                             {kTafzilA2b, false},
                                                             {kMoeinB1, true},
                                                             {kTafzilB1a, false},
                                                             {kMoeinB2, false}})
            ASSERT_EQ(newAccount(code, canChild, u"حساب "_s + code), AccountCreated);
    }

    // One line to enter: type 0 is debit and 1 is credit, and raw is the amount in
    // ten-thousandths, so 3000000 stands for 300.
    struct Line {
        QString acc;
        int type;
        qint64 raw;
        QString note;
    };
    // A voucher of these lines, finalised when asked; its A_Num.
    int voucher(const QList<Line>& lines, bool finalise = true)
    {
        // The return value is the voucher's A_Num, which the lines are entered under. This helper
        // returns a value, so it has to use EXPECT: the ASSERT macros compile only in functions
        // returning void.
        const int a = db->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
        EXPECT_GT(a, 0);
        for (const Line& l : lines)
            EXPECT_GT(
                db->call(u"N_Sanad_Record;1"_s, {{u"Num"_s, a},
                                                 {u"Acc_Code"_s, l.acc},
                                                 {u"Type"_s, l.type},
                                                 {u"price"_s, QVariant::fromValue(Currency::fromRaw(l.raw))},
                                                 {u"Comment"_s, QVariant()},
                                                 {u"ExpenseCenter"_s, QVariant()},
                                                 {u"NOTE"_s, l.note},
                                                 {u"message"_s, 0}})
                    .returnValue,
                0)
                << l.acc.toStdString();
        if (finalise) {
            // Finalising takes the voucher's M_Num, not its A_Num, and the outcome is read from
            // the output Mes. The fixed date keeps the run independent of the clock.
            const auto r = db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, mNum(a)},
                                                          {u"S_Date"_s, QDateTime(QDate(2025, 3, 21), {})}});
            EXPECT_EQ(r.output(u"Mes"_s).toInt(), Finalised);
        }
        return a;
    }
    int mNum(int a)
    {
        return db->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, a}}).toInt();
    }
    // Both sides come to 6500000: 3000000 + 1000000 + 500000 + 2000000 against 4000000 + 2500000.
    // Two debit lines share kTafzilA2a so that merging shows, and the credit lines are entered out
    // of code order so that sorting shows.
    int fixtureVoucher()
    {
        return voucher({{kMoeinA1, 0, 3000000, u"نقد"_s},
                        {kTafzilA2a, 0, 1000000, u"اول"_s},
                        {kTafzilA2a, 0, 500000, u"دوم"_s},
                        {kTafzilB1a, 0, 2000000, u"ب"_s},
                        {kMoeinB2, 1, 4000000, u"بستانکار ب"_s},
                        {kTafzilA2b, 1, 2500000, u"بستانکار الف"_s}});
    }

    // Columns are fetched by name, so the view's query and the procedure, which returns further
    // columns, can be held against the same expected list.
    static QList<Row> rowsOf(const engine::ResultSet& rs)
    {
        QList<Row> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.append({rs.value(r, u"RADIF"_s).toInt(), rs.value(r, u"Acc_Code"_s).toString(),
                        rs.value(r, u"BEDEH"_s).toLongLong(), rs.value(r, u"BESTAN"_s).toLongLong(),
                        rs.value(r, u"Moein"_s).toLongLong(), rs.value(r, u"Tafzil"_s).toLongLong(),
                        rs.value(r, u"NOTE"_s).toString()});
        return out;
    }
    // The choice goes in as a table parameter, one row per voucher with both of its numbers. The
    // row order is the order chosen, and duplicates are passed on as they are.
    engine::ProcResult report(const QList<int>& aNums)
    {
        engine::ResultSet chosen;
        chosen.columns = {u"idsanad"_s, u"Nusanad"_s};
        for (int a : aNums)
            chosen.rows.append(QVariantList{a, mNum(a)});
        return db->call(u"Rep_Standard_Sanad;1"_s, {{u"S_Num"_s, QVariant::fromValue(chosen)}});
    }
};

// The fixture's layout, row by row (the debit side first, each general before its subsidiaries and details).
const QList<Row> kFixtureRows = {
    {1, kKolA, 4500000, 0, 0, 0, {}},          {2, kMoeinA1, 0, 0, 3000000, 0, u"نقد"_s},
    {3, kMoeinA2, 0, 0, 1500000, 0, {}},       {4, kTafzilA2a, 0, 0, 0, 1500000, u"اول"_s},
    {5, kKolB, 2000000, 0, 0, 0, {}},          {6, kMoeinB1, 0, 0, 2000000, 0, {}},
    {7, kTafzilB1a, 0, 0, 0, 2000000, u"ب"_s}, {8, kKolA, 0, 2500000, 0, 0, {}},
    {9, kMoeinA2, 0, 0, 2500000, 0, {}},       {10, kTafzilA2b, 0, 0, 0, 2500000, u"بستانکار الف"_s},
    {11, kKolB, 0, 4000000, 0, 0, {}},         {12, kMoeinB2, 0, 0, 4000000, 0, u"بستانکار ب"_s},
};

TEST_P(StandardVoucherLayoutTest, ViewGivesOneRowPerAccountAndLevelPerSide)
{
    const int a = fixtureVoucher();
    const auto rs = db->query(uR"sql(
        SELECT RADIF, Acc_Code, BEDEH, BESTAN, Moein, Tafzil, NOTE FROM EsSanad
        WHERE Num = :N ORDER BY Num, Type, Acc_Code, RADIF)sql"_s,
                              {{u"N"_s, a}});
    // General 1001 gets 3000000 + 1000000 + 500000 = 4500000 on the debit side. Its heading
    // 10010002 gets the 1500000 of its detail, whose two lines become one row that keeps the first
    // line's note.
    EXPECT_EQ(rowsOf(rs), kFixtureRows);
}

TEST_P(StandardVoucherLayoutTest, LevelSumsEqualTheHeadersTotals)
{
    const int a = fixtureVoucher();
    const auto totals =
        db->query(uR"sql(SELECT T_BEDEH, T_BESTAN FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, a}});
    const qint64 debit = totals.rows[0][0].toLongLong(), credit = totals.rows[0][1].toLongLong();
    // Pins the header total to a known figure, so the comparisons below can't pass by matching
    // zero with zero.
    ASSERT_EQ(debit, 6500000);
    // Every level repeats the same money, so each amount column is summed by itself. Tafzil is
    // left out because lines that stop at level 3 don't reach it: the debit details hold 3500000
    // of the 6500000.
    const auto sums = db->query(uR"sql(
        SELECT Type, SUM(BEDEH), SUM(BESTAN), SUM(Moein) FROM EsSanad WHERE Num = :A GROUP BY Type ORDER BY Type)sql"_s,
                                {{u"A"_s, a}});
    // One row per side, the debit side (type 0) first, which the row indexes below rely on.
    ASSERT_EQ(sums.rowCount(), 2);
    EXPECT_EQ(sums.rows[0][1].toLongLong(), debit);
    EXPECT_EQ(sums.rows[0][3].toLongLong(), debit); // every line is at level 3 or below
    EXPECT_EQ(sums.rows[1][2].toLongLong(), credit);
    EXPECT_EQ(sums.rows[1][3].toLongLong(), credit);
}

TEST_P(StandardVoucherLayoutTest, ProcedureGivesTheViewsRowsWithNames)
{
    const int a = fixtureVoucher();
    const auto r = report({a});
    EXPECT_EQ(r.returnValue, 0);
    ASSERT_EQ(r.resultSets.size(), 1);
    EXPECT_EQ(rowsOf(r.resultSets[0]), kFixtureRows);
    // Index 3 is the fourth expected row, the detail kTafzilA2a. SetUp built its name from the
    // same prefix and code.
    EXPECT_EQ(r.resultSets[0].value(3, u"Acc_Name"_s).toString(), u"حساب "_s + kTafzilA2a);
    EXPECT_EQ(r.resultSets[0].value(3, u"Acc_Level"_s).toInt(), 4);
}

TEST_P(StandardVoucherLayoutTest, ProcedureTakesFinalisedVouchersOnceInTheOrderChosen)
{
    const int first = fixtureVoucher();
    const int second = voucher({{kMoeinA1, 0, 10000, {}}, {kMoeinB2, 1, 10000, {}}});
    const int open = voucher({{kMoeinA1, 0, 10000, {}}, {kMoeinB2, 1, 10000, {}}}, false);
    // The choice holds an open voucher and names the second one twice. The open one must be
    // skipped, and the repeat must add nothing.
    const auto r = report({second, open, first, second});
    ASSERT_EQ(r.resultSets.size(), 1);
    const auto& rs = r.resultSets[0];
    // The second voucher gives 4 rows, a general and a subsidiary on each side, and the first
    // gives its 12, so 16 in all.
    ASSERT_EQ(rs.rowCount(), 4 + kFixtureRows.size());
    // The second voucher was chosen first, so its rows lead although it was created later.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rs.value(i, u"Num"_s).toInt(), second);
    for (int i = 4; i < rs.rowCount(); ++i)
        EXPECT_EQ(rs.value(i, u"Num"_s).toInt(), first);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM EsSanad WHERE Num = :A)sql"_s, {{u"A"_s, open}}).toInt(),
              0);
}

TEST_P(StandardVoucherLayoutTest, EmptyChoiceGivesNoRows)
{
    // A finalised voucher is in the database, so an empty result can only come from the empty
    // choice.
    fixtureVoucher();
    const auto r = report({});
    ASSERT_EQ(r.resultSets.size(), 1);
    EXPECT_EQ(r.resultSets[0].rowCount(), 0);
    // The columns are still described when there are no rows, and Tafzil keeps its zero-based
    // place.
    EXPECT_EQ(r.resultSets[0].columnIndex(u"Tafzil"_s), 9);
}

OUTLET_ON_ALL_ENGINES(StandardVoucherLayoutTest);

} // namespace

// The balances of the statements' layout lines: each line's side, the roll-up of deeper lines into a
// layout account, the report date and the period, the books of the call's kind, the section totals, and
// the layout tables left as they were.
#include "support/TestInstallation.h"

#include "server/finreports/StatementBalances.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

// Posts balanced vouchers into a fresh year database, runs usp_Calc_Rpt_Bill;1 for a statement
// kind and compares the layout lines and section totals as short texts. Vouchers go to one of two
// sets of books, and the call must name the same set to see them. Amounts are raw Currency, 10000
// to one unit, so 10000000 reads as 1000 in the expected texts. The layout tables are copied as
// text before the calls and again after them, to show that a calculation leaves them alone.
struct BalanceLine {
    const char* acc;
    qint64 debit = 0;
    qint64 credit = 0;
};

class StatementBalancesTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }

    // Grade 1 writes to HeadS and Sanad, any other grade to HeadS2 and Sanad2. The debit total is
    // stored as both header totals, so the lines passed in must balance.
    void addVoucher(int aNum, const QDate& day, const QVector<BalanceLine>& lines, int grade = 1)
    {
        const QString heads = grade == 1 ? u"HeadS"_s : u"HeadS2"_s;
        const QString table = grade == 1 ? u"Sanad"_s : u"Sanad2"_s;
        qint64 total = 0;
        for (const BalanceLine& l : lines)
            total += l.debit;
        db->exec(u"INSERT INTO "_s + heads + uR"sql( (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance,
                     T_BEDEH, T_BESTAN) VALUES (:A, :A, :D, '1403/01/01', 0, 1, :T, :T))sql"_s,
                 {{u"A"_s, aNum}, {u"D"_s, day.toString(u"yyyy-MM-dd"_s) + u" 10:00:00"_s}, {u"T"_s, total}});
        // Type follows the credit amount: 1 when it is above zero, otherwise 0.
        for (const BalanceLine& l : lines)
            db->exec(u"INSERT INTO "_s + table + uR"sql( (Num, Acc_Code, Type, BEDEH, BESTAN)
                         VALUES (:N, :C, :T, :D, :S))sql"_s,
                     {{u"N"_s, aNum},
                      {u"C"_s, QString::fromLatin1(l.acc)},
                      {u"T"_s, l.credit > 0 ? 1 : 0},
                      {u"D"_s, l.debit},
                      {u"S"_s, l.credit}});
    }

    // A null start date counts everything up to the end date; a given one limits the call to the
    // turnover from that day. S_Type picks the books that addVoucher fills by grade.
    engine::ProcResult calc(const QString& kind, const QVariant& from, const QVariant& to, int sType = 1)
    {
        return db->call(u"usp_Calc_Rpt_Bill;1"_s, {{u"RepKind"_s, kind},
                                                   {u"Calc_Kind"_s, 0},
                                                   {u"AzDate"_s, from},
                                                   {u"TaDate"_s, to},
                                                   {u"S_Type"_s, sType}});
    }
    // "code balance" of every line, and "item total" of every section.
    static QStringList shownLines(const engine::ProcResult& r)
    {
        // The cells are read by position, so moving a column in the result breaks these texts. A
        // missing result set gives an empty list and not an index error.
        QStringList out;
        for (const auto& row : r.resultSets.value(0).rows)
            out << row.value(2).toString() + u" "_s + Currency::fromRaw(row.value(5).toLongLong()).toString();
        return out;
    }
    static QStringList shownTotals(const engine::ProcResult& r)
    {
        QStringList out;
        for (const auto& row : r.resultSets.value(1).rows)
            out << row.value(1).toString() + u" "_s + Currency::fromRaw(row.value(4).toLongLong()).toString();
        return out;
    }
    // Both queries are sorted, so equal contents give equal lists whatever order the engine stores
    // the rows in.
    QStringList layoutTables()
    {
        QStringList out;
        for (const QString& sql :
             {uR"sql(SELECT * FROM Rpt_Bill_D ORDER BY Rep_Kind, Item_PCode, Item_Code)sql"_s,
              uR"sql(SELECT * FROM Rpt_Bill_H ORDER BY RepKind, Item_PCode)sql"_s})
            for (const auto& row : db->query(sql).rows) {
                QStringList cells;
                for (const QVariant& v : row)
                    cells << v.toString();
                out << cells.join(u'|');
            }
        return out;
    }

    // Members are destroyed in reverse order, so the connection closes before the installation it
    // belongs to goes away.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(StatementBalancesTest, LinesTakeTheirSideAndSectionsAddUp)
{
    addVoucher(1, {2024, 3, 25}, {{"10010001", 10000000}, {"40010001", 0, 10000000}}); // a cash sale of 1,000
    addVoucher(2, {2024, 4, 10}, {{"60010001", 3000000}, {"10010001", 0, 3000000}});   // an expense of 300
    addVoucher(3, {2024, 5, 1}, {{"10030001", 5000000}, {"20010001", 0, 5000000}});    // stock on credit, 500
    addVoucher(4, {2024, 6, 1}, {{"10010001", 90000000}, {"30010001", 0, 90000000}});  // after the date
    addVoucher(5, {2024, 4, 1}, {{"10010001", 70000000}, {"40010001", 0, 70000000}}, 2); // grade-2 books
    // Account 10010001 becomes a line of section 2 while 1001 stays in section 1, so the same
    // money must appear on both lines.
    ASSERT_EQ(db->call(u"Add_Rpt_Bill_D;1"_s,
                       {{u"Rep_Kind"_s, u"T"_s}, {u"Item_PCode"_s, u"2"_s}, {u"Acc_Code"_s, u"10010001"_s}})
                  .returnValue,
              1);
    // Taken after the layout line is added, so the comparison at the end covers the calculations
    // alone.
    const QStringList before = layoutTables();

    const auto sheet = calc(u"T"_s, QVariant(), QDate(2024, 5, 2));
    EXPECT_EQ(sheet.returnValue, StatementBalancesComputed);
    // Account 1001 has 1000 - 300 = 700 from the deeper 10010001; the 9000 of June falls after the
    // date. The credit of 500 on 2001 is shown as a positive amount, because a line is read from
    // its own side.
    EXPECT_EQ(shownLines(sheet), (QStringList{u"1001 700"_s, u"1002 0"_s, u"1003 500"_s, u"10010001 700"_s,
                                              u"2001 500"_s, u"2002 0"_s, u"3001 0"_s, u"3004 0"_s}));
    // Section 1 is 700 + 0 + 500 = 1200, and section 2 holds the 700 of the added line.
    EXPECT_EQ(shownTotals(sheet), (QStringList{u"1 1200"_s, u"2 700"_s, u"3 500"_s, u"4 0"_s, u"5 0"_s}));

    const auto profit = calc(u"S"_s, QVariant(), u"2024-05-02"_s);
    EXPECT_EQ(shownLines(profit),
              (QStringList{u"4001 1000"_s, u"4002 0"_s, u"4003 0"_s, u"5001 0"_s, u"6001 300"_s}));
    EXPECT_EQ(shownTotals(profit), (QStringList{u"6 1000"_s, u"7 300"_s}));

    // A period: the turnover from its first day only.
    const auto period = calc(u"S"_s, QDate(2024, 4, 1), QDate(2024, 5, 2));
    // The sale of 25 March falls before the first day and drops out; the expense of 10 April
    // stays.
    EXPECT_EQ(shownTotals(period), (QStringList{u"6 0"_s, u"7 300"_s}));
    // The grade-2 books.
    EXPECT_EQ(shownTotals(calc(u"S"_s, QVariant(), QDate(2024, 5, 2), 2)),
              (QStringList{u"6 7000"_s, u"7 0"_s}));
    // The report date itself counts.
    EXPECT_EQ(shownTotals(calc(u"T"_s, QVariant(), QDate(2024, 6, 1))).value(4), u"5 9000"_s);

    EXPECT_EQ(calc(u"X"_s, QVariant(), QDate(2024, 5, 2)).returnValue, StatementBalanceKindUnknown);
    EXPECT_EQ(layoutTables(), before) << "the shared layout tables are not written";
}

OUTLET_ON_ALL_ENGINES(StatementBalancesTest);

} // namespace

// The personnel statement's server functions: the employee's accounts under the three headings, the
// running balance from the opening, the opening with and the totals without the closing vouchers, and
// the state and search choices that change only the lines.
#include "BookFixture.h"
#include "PartyStatementFixture.h"

#include "server/finreports/PersonnelStatement.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

// Named: the folder's tests build as one unit.
namespace personnel_statement_test
{

// Seeds a book with one employee who holds accounts under several headings, then reads that
// employee's statement through the function rep_bill_Personnel and through the procedure
// usp_BillPersonnel. SetUp has to write the heading codes and the employees before a test adds
// vouchers, since the statement finds its accounts through them. The tests then add dated voucher
// lines and compare the rows, the output sums and the second result set. Amounts are raw Currency
// integers, 10000 to one unit, and the default period is April 2024, so vouchers in March make the
// opening.
const QString kEmployee = u"100001"_s;
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;
const QString kSalaries = u"20020001"_s;
const QString kDebtorAccount = u"1001000100010"_s;
const QString kCreditorAccount = u"2001000100010"_s;
const QString kSalaryAccount = u"2002000100010"_s;
const QString kOtherHeadingAccount = u"3001000100010"_s; // under no statement heading
const QString kOtherEmployeeAccount = u"2002000100011"_s;

class PersonnelStatementTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // The headings are data, not constants of the statement. This is an UPDATE, so it relies
        // on AutoCode having its row already.
        db->exec(uR"sql(UPDATE AutoCode SET Acc_Bedeh = :D, Acc_Bestan = :C, Acc_HoghooghPardakti = :S)sql"_s,
                 {{u"D"_s, kDebtors}, {u"C"_s, kCreditors}, {u"S"_s, kSalaries}});
        // The fourth account is the employee's own but hangs under 30010001, so a statement that
        // filtered by employee alone would wrongly show it.
        addEmployee(kEmployee, u"کارمند نمونه"_s,
                    {{kDebtorAccount, kDebtors},
                     {kCreditorAccount, kCreditors},
                     {kSalaryAccount, kSalaries},
                     {kOtherHeadingAccount, u"30010001"_s}});
        // This account shares the salaries heading with the first employee, so filtering by
        // heading alone would show it too.
        addEmployee(u"100002"_s, u"کارمند ديگر"_s, {{kOtherEmployeeAccount, kSalaries}});
    }

    // P_Code means two things here: in Personnel it is the employee's code, in Personnel_Acc it is
    // the heading, and the employee goes to Personnel_Code. The pairs are given as account first,
    // heading second.
    void addEmployee(const QString& code, const QString& name,
                     std::initializer_list<std::pair<QString, QString>> accounts)
    {
        db->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name) VALUES (:C, :N))sql"_s,
                 {{u"C"_s, code}, {u"N"_s, name}});
        for (const auto& [account, heading] : accounts)
            db->exec(
                uR"sql(INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES (:C, :H, :A))sql"_s,
                {{u"C"_s, code}, {u"H"_s, heading}, {u"A"_s, account}});
    }
    qint64 addLine(int aNum, const QDate& day, const QString& account, qint64 debit, qint64 credit,
                   const StatementLine& l = {})
    {
        return addStatementLine(*db, aNum, day, account, debit, credit, l);
    }

    // Starts from the whole of April, state 0 and null searches. Inserting an existing key
    // replaces its value, so a test names just the parameters it changes.
    engine::Params args(engine::Params extra = {}) const
    {
        engine::Params p{{u"PCode"_s, kEmployee},           {u"AzDate"_s, QDate(2024, 4, 1)},
                         {u"TaDate"_s, QDate(2024, 4, 30)}, {u"SKind"_s, 0},
                         {u"SearchText"_s, QVariant()},     {u"SearchPrice"_s, QVariant()}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            p.insert(it.key(), it.value());
        return p;
    }
    engine::ProcResult statement(engine::Params extra = {})
    {
        return db->call(u"usp_BillPersonnel"_s, args(extra));
    }
    // The sums come back as Currency values; raw() turns them into the integers the lines were
    // written with.
    static qint64 out(const engine::ProcResult& r, const char* name)
    {
        return r.output(QString::fromLatin1(name)).value<Currency>().raw();
    }
};

// Vouchers 1 to 3 fall under one wanted heading each. Voucher 4 fails on the heading alone and
// voucher 5 on the employee alone, so dropping either condition adds a number to the list.
TEST_P(PersonnelStatementTest, ReadsTheEmployeesAccountsUnderTheThreeHeadingsOnly)
{
    addLine(1, QDate(2024, 4, 2), kDebtorAccount, 10000, 0);
    addLine(2, QDate(2024, 4, 3), kCreditorAccount, 0, 20000);
    addLine(3, QDate(2024, 4, 4), kSalaryAccount, 0, 30000);
    addLine(4, QDate(2024, 4, 5), kOtherHeadingAccount, 40000, 0);
    addLine(5, QDate(2024, 4, 6), kOtherEmployeeAccount, 50000, 0);
    const auto r = db->selectFunction(u"rep_bill_Personnel"_s, args());
    ASSERT_EQ(r.columns, personnelStatementColumns());
    QList<int> vouchers;
    for (int i = 0; i < r.rowCount(); ++i)
        vouchers << r.value(i, u"M_Num"_s).toInt();
    EXPECT_EQ(vouchers, (QList<int>{1, 2, 3}));
}

TEST_P(PersonnelStatementTest, RunningBalanceStartsFromTheOpening)
{
    // Opening credit 300, then a debit of 500 gives 200 "بد"; a line back to zero shows 0 and "-".
    struct Case {
        const char* name;
        qint64 openingDebit, openingCredit, debit, credit;
        qint64 balance;
        const char* marker;
        const char* label;
    };
    // Mandeh holds the size of the balance and Tashkis its side. In the last case the opening is
    // 1000000 - 1000000 = 0, the credit makes it -2500000, and the row shows 2500000 with the
    // credit marker.
    const Case cases[] = {
        {"credit 300 then debit 500", 0, 3000000, 5000000, 0, 2000000, "بد", "بس"},
        {"debit 300 then credit 300", 3000000, 0, 0, 3000000, 0, "-", "بد"},
        {"equal opening sides", 1000000, 1000000, 0, 2500000, 2500000, "بس", ""},
    };
    int aNum = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the March vouchers of the case before would add to the next opening.
        db->exec(u"DELETE FROM Sanad"_s);
        db->exec(u"DELETE FROM HeadS"_s);
        // The opening sides and the April line lie on three different accounts, which proves that
        // one balance runs across all of them.
        if (c.openingDebit)
            addLine(++aNum, QDate(2024, 3, 10), kDebtorAccount, c.openingDebit, 0);
        if (c.openingCredit)
            addLine(++aNum, QDate(2024, 3, 11), kSalaryAccount, 0, c.openingCredit);
        addLine(++aNum, QDate(2024, 4, 10), kCreditorAccount, c.debit, c.credit);
        const auto r = statement();
        EXPECT_EQ(out(r, "M_Bedeh"), c.openingDebit);
        EXPECT_EQ(out(r, "M_Bestan"), c.openingCredit);
        // value(0) gives an empty set when the call returns none, so the assertion stops the test
        // before the indexing below.
        ASSERT_EQ(r.resultSets.value(0).rowCount(), 1);
        const auto& rows = r.resultSets[0];
        EXPECT_EQ(rows.value(0, u"Mandeh"_s).toLongLong(), c.balance);
        EXPECT_EQ(rows.value(0, u"Tashkis"_s).toString(), QString::fromUtf8(c.marker));
        EXPECT_EQ(rows.value(0, u"RID"_s).toLongLong(), 1);
    }
}

// The M_ sums are the opening, with the closing voucher of March in it. The S_ sums run from
// before the period up to its end and leave closing vouchers out.
TEST_P(PersonnelStatementTest, ClosingVoucherCountsInTheOpeningAndNotInTheTotals)
{
    addLine(1, QDate(2024, 3, 20), kSalaryAccount, 0, 700000);
    markBookClosingVoucher(*db, 1, 1);
    addLine(2, QDate(2024, 3, 25), kDebtorAccount, 100000, 0);
    addLine(3, QDate(2024, 4, 10), kDebtorAccount, 200000, 0);
    addLine(4, QDate(2024, 4, 20), kSalaryAccount, 0, 900000);
    markBookClosingVoucher(*db, 4, 4);
    addLine(5, QDate(2024, 5, 2), kDebtorAccount, 400000, 0); // after the end
    const auto r = statement();
    EXPECT_EQ(out(r, "M_Bedeh"), 100000);
    EXPECT_EQ(out(r, "M_Bestan"), 700000);
    // 100000 from March plus 200000 from April; the 400000 of May lies past the end date.
    EXPECT_EQ(out(r, "S_Bedeh"), 300000);
    // Both credits, 700000 and 900000, belong to closing vouchers, so nothing remains on this
    // side.
    EXPECT_EQ(out(r, "S_Bestan"), 0);
    // The range's closing voucher is no line either.
    ASSERT_EQ(r.resultSets[0].rowCount(), 1);
    EXPECT_EQ(r.resultSets[0].value(0, u"M_Num"_s).toInt(), 3);
    // The opening is 100000 - 700000 = -600000, and the debit of 200000 brings it to -400000, a
    // credit balance.
    EXPECT_EQ(r.resultSets[0].value(0, u"Mandeh"_s).toLongLong(), 400000);
    EXPECT_EQ(r.resultSets[0].value(0, u"Tashkis"_s).toString(), u"بس"_s);
    // The second result set answers the same four sums.
    ASSERT_EQ(r.resultSets.size(), 2);
    EXPECT_EQ(r.resultSets[1].value(0, u"M_Bestan"_s).toLongLong(), 700000);
    EXPECT_EQ(r.resultSets[1].value(0, u"S_Bedeh"_s).toLongLong(), 300000);
}

TEST_P(PersonnelStatementTest, StateAndSearchChangeOnlyTheLines)
{
    addLine(1, QDate(2024, 3, 1), kDebtorAccount, 50000, 0);
    // The two flags at the end are finalised, then balanced. Voucher 2 has both, voucher 3 is
    // balanced only and voucher 4 keeps the defaults, which is why state 1 finds two vouchers and
    // state 2 finds one.
    addLine(2, QDate(2024, 4, 5), kDebtorAccount, 10000, 0, {nullptr, 0, u"مساعده فروردين"_s, true, true});
    addLine(3, QDate(2024, 4, 6), kSalaryAccount, 0, 20000, {nullptr, 0, u"حقوق فروردين"_s, false, true});
    addLine(4, QDate(2024, 4, 7), kCreditorAccount, 0, 30000, {nullptr, 0, u"پاداش 50%"_s});
    struct Case {
        const char* name;
        engine::Params extra;
        QList<int> vouchers;
    };
    const Case cases[] = {
        {"every voucher", {}, {2, 3, 4}},
        {"balanced only", {{u"SKind"_s, 1}}, {2, 3}},
        {"finalised only", {{u"SKind"_s, 2}}, {2}},
        {"text", {{u"SearchText"_s, u"فروردين"_s}}, {2, 3}},
        {"percent sign matches itself", {{u"SearchText"_s, u"50%"_s}}, {4}},
        {"empty text searches nothing", {{u"SearchText"_s, QString()}}, {2, 3, 4}},
        {"amount", {{u"SearchPrice"_s, QVariant::fromValue(Currency::fromRaw(20000))}}, {3}},
        {"amount 0 searches nothing", {{u"SearchPrice"_s, QVariant::fromValue(Currency())}}, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = statement(c.extra);
        QList<int> vouchers;
        for (int i = 0; i < r.resultSets[0].rowCount(); ++i)
            vouchers << r.resultSets[0].value(i, u"M_Num"_s).toInt();
        EXPECT_EQ(vouchers, c.vouchers);
        // The sums are the same in every case: 50000 is the March debit, 60000 adds the 10000 of
        // voucher 2, and the credits are 20000 + 30000.
        EXPECT_EQ(out(r, "M_Bedeh"), 50000);
        EXPECT_EQ(out(r, "S_Bedeh"), 60000);
        EXPECT_EQ(out(r, "S_Bestan"), 50000);
        // The balance runs from the full opening over the kept lines only.
        if (c.vouchers == QList<int>{3}) {
            // 50000 - 20000 = 30000. Had the hidden voucher 2 counted as well, the balance would
            // be 40000.
            EXPECT_EQ(r.resultSets[0].value(0, u"Mandeh"_s).toLongLong(), 30000);
        }
    }
}

// A line names one document column and its number. That column must show the number and the other
// document column must read 0, not the neighbour's value.
TEST_P(PersonnelStatementTest, RowsCarryTheLinesDocuments)
{
    addLine(1, QDate(2024, 4, 2), kDebtorAccount, 10000, 0, {"NuFO", 77, u"فروش به کارمند"_s});
    addLine(2, QDate(2024, 4, 3), kSalaryAccount, 0, 20000, {"NuMoney", 12});
    const auto r = db->selectFunction(u"rep_bill_Personnel"_s, args());
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, u"NuFO"_s).toInt(), 77);
    EXPECT_EQ(r.value(0, u"NuMoney"_s).toInt(), 0);
    EXPECT_EQ(r.value(0, u"RefNu"_s).toString(), u"R7"_s);
    EXPECT_EQ(r.value(0, u"Note"_s).toString(), u"فروش به کارمند"_s);
    EXPECT_EQ(r.value(0, u"S_Date"_s).toString(), DateToSolarStr(QDate(2024, 4, 2)));
    EXPECT_EQ(r.value(1, u"NuMoney"_s).toInt(), 12);
    EXPECT_EQ(r.value(1, u"NuFO"_s).toInt(), 0);
}

OUTLET_ON_ALL_ENGINES(PersonnelStatementTest);

} // namespace personnel_statement_test

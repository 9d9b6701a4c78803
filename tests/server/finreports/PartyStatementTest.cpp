// The party statement's server functions: the lines of the party's accounts with their documents, the
// choices of accounts, activity, state, search and marks, the opening and totals of the same call, and the
// balance functions that answer the same contract on their own.
#include "BookFixture.h"
#include "PartyStatementFixture.h"

#include "base/SolarDate.h"
#include "server/finreports/PartyStatement.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace party_statement_test
{

// Each account number starts with its heading, as 10010001 + 00001 for the debtor account. The
// other party's account shares the debtors heading, so only the party code can keep its lines
// apart.
const QString kParty = u"10"_s;
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;
const QString kInstalments = u"10030001"_s;
const QString kDebtorAccount = u"1001000100001"_s;
const QString kCreditorAccount = u"2001000100001"_s;
const QString kExtraAccount = u"3001000100001"_s; // under no party heading
const QString kInstalmentAccount = u"1003000100001"_s;
const QString kOtherPartyAccount = u"1001000100002"_s;

// Gives every test two parties and no vouchers; each test adds its own lines and then queries
// them. The defaults in args() ask for April 2024, so a test only names the choices it changes.
class PartyStatementTest : public BookFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the calls below write through the inherited db.
        BookFixture::SetUp();
        setStatementHeadings(*db, kDebtors, kCreditors, kInstalments);
        addParty(kParty, u"بازرگاني نمونه"_s,
                 {{kDebtorAccount, kDebtors},
                  {kCreditorAccount, kCreditors},
                  {kExtraAccount, u"30010001"_s},
                  {kInstalmentAccount, kInstalments}});
        // A second party under the same debtors heading, to show that a heading alone does not
        // bring a line into the statement.
        addParty(u"11"_s, u"ديگري"_s, {{kOtherPartyAccount, kDebtors}});
    }

    void addParty(const QString& code, const QString& name,
                  std::initializer_list<std::pair<QString, QString>> accounts)
    {
        addStatementParty(*db, code, name, accounts);
    }
    // Amounts are raw, with four decimals. The last five parameters go into StatementLine by
    // position, so their order must stay that of its fields.
    qint64 addLine(int aNum, const QDate& day, const QString& account, qint64 debit, qint64 credit,
                   const char* linkColumn = nullptr, int number = 0, const QString& note = {},
                   bool fixed = false, bool balanced = false, bool marked = false)
    {
        return addStatementLine(*db, aNum, day, account, debit, credit,
                                {linkColumn, number, note, fixed, balanced, marked});
    }

    engine::Params args(engine::Params extra = {}) const
    {
        // These defaults keep everything in the range: SKind 0 takes vouchers in any state,
        // FieldKind 0 any document, VerifyKind 2 both marked and unmarked lines. RepKind "Acc"
        // with BillwithAghsat 0 leaves out the instalment account and the extra one.
        engine::Params p{
            {u"GCode"_s, kParty},    {u"AzDate"_s, QDate(2024, 4, 1)}, {u"TaDate"_s, QDate(2024, 4, 30)},
            {u"SKind"_s, 0},         {u"SearchText"_s, QVariant()},    {u"SearchPrice"_s, QVariant()},
            {u"FieldKind"_s, 0},     {u"BillwithAghsat"_s, 0},         {u"VerifyKind"_s, 2},
            {u"RepKind"_s, u"Acc"_s}};
        // Extras go in after the defaults, so a key given by the test replaces the default value.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            p.insert(it.key(), it.value());
        return p;
    }
    engine::ResultSet rows(engine::Params extra = {})
    {
        return db->selectFunction(u"rep_bill_Guy"_s, args(extra));
    }
    // The voucher numbers in the order the rows came, so comparing them with a list checks the
    // sorting as well as the choice.
    QList<int> vouchers(engine::Params extra = {})
    {
        QList<int> out;
        const auto r = rows(extra);
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, u"M_Num"_s).toInt();
        return out;
    }
};

TEST_P(PartyStatementTest, EachActivityKindKeepsTheLinesOfItsDocument)
{
    // Links a LinkNumber column to the activity that selects it and to the statement column
    // showing its number. The two column names can differ, as NuKH_S and NuKhS, or NuCsc and
    // Nucsc. ActivityMoney stands twice because it covers both NuMoney and NuCsc.
    const struct {
        const char* column;
        int activity;
        int voucher;
        const char* statementColumn;
    } kinds[] = {{"NuKH", ActivityPurchase, 11, "NuKH"},
                 {"NuFO", ActivitySale, 12, "NuFO"},
                 {"NuBKH", ActivityPurchaseReturn, 13, "NuBKH"},
                 {"NuBFO", ActivitySaleReturn, 14, "NuBFO"},
                 {"NuKH_S", ActivityServicePurchase, 15, "NuKhS"},
                 {"NuFO_S", ActivityServiceSale, 16, "NuFoS"},
                 {"NuTillery", ActivityCounterSale, 17, "NuTillery"},
                 {"NuMoney", ActivityMoney, 18, "NuMoney"},
                 {"NuCsc", ActivityMoney, 19, "Nucsc"}};
    // Voucher 11 falls on 6 April and voucher 19 on 14 April, so date order is table order.
    // Document numbers are 500 + voucher, 511 to 519, all different, so a number shown in the
    // wrong row or column is noticed.
    for (const auto& k : kinds)
        addLine(k.voucher, QDate(2024, 4, k.voucher - 5), kDebtorAccount, 1'0000, 0, k.column,
                500 + k.voucher);
    // Dated after all the linked lines, so it comes last when no activity is chosen.
    const qint64 manual = addLine(20, QDate(2024, 4, 20), kCreditorAccount, 0, 3'0000, nullptr, 0, u"دستي"_s);

    for (const auto& k : kinds) {
        SCOPED_TRACE(k.column);
        // Built from the table rather than written out: ActivityMoney expects {18, 19}, every
        // other activity a single voucher.
        QList<int> expected;
        for (const auto& other : kinds)
            if (other.activity == k.activity)
                expected << other.voucher;
        EXPECT_EQ(vouchers({{u"FieldKind"_s, k.activity}}), expected);
        const auto r = rows({{u"FieldKind"_s, k.activity}});
        // The row of this voucher within its activity: 1 for voucher 19, which follows 18, and 0
        // for the rest.
        const int at = expected.indexOf(k.voucher);
        // The line's own document number; every other document column 0.
        for (const QString& column : {u"NuBFO"_s, u"NuBKH"_s, u"NuFO"_s, u"NuKH"_s, u"Nucsc"_s, u"NuMoney"_s,
                                      u"NuFoS"_s, u"NuKhS"_s, u"NuTillery"_s})
            EXPECT_EQ(r.value(at, column).toInt(),
                      column == QLatin1String(k.statementColumn) ? 500 + k.voucher : 0)
                << column.toStdString();
        // The fixed reference texts addStatementLine writes with every document link.
        EXPECT_EQ(r.value(at, u"RefNu"_s).toString(), u"R7"_s);
        EXPECT_EQ(r.value(at, u"RefShDate"_s).toString(), u"1403/01/02"_s);
    }
    const auto all = rows();
    // Nine linked lines and the manual one. An ASSERT, because the checks below read row 9.
    ASSERT_EQ(all.rowCount(), 10);
    // SRecID is the Sanad ID that addLine returned.
    EXPECT_EQ(all.value(9, u"SRecID"_s).toLongLong(), manual);
    EXPECT_EQ(all.value(9, u"Note"_s).toString(), u"دستي"_s);
    EXPECT_EQ(all.value(9, u"S_Date"_s).toString(), DateToSolarStr(QDate(2024, 4, 20)));
    for (const QString& column : {u"NuFO"_s, u"NuMoney"_s, u"NuTillery"_s})
        EXPECT_EQ(all.value(9, column).toInt(), 0) << "a manual line names no document";
    // Nine debits of 1 and a credit of 3 leave a debit of 6.
    EXPECT_EQ(all.value(9, u"SignedBalance"_s).toLongLong(), 6'0000);
    // The side in words that goes with a debit balance.
    EXPECT_EQ(all.value(9, u"Tashkis"_s).toString(), u"بد"_s);
}

TEST_P(PartyStatementTest, OneCallGivesRowsOpeningAndTotalsOfTheChosenAccounts)
{
    addLine(1, QDate(2024, 3, 25), kDebtorAccount, 5'0000, 0);     // before: opening
    addLine(2, QDate(2024, 3, 26), kExtraAccount, 0, 2'0000);      // before, only under "All"
    addLine(3, QDate(2024, 4, 10), kCreditorAccount, 0, 1'0000);   // the range
    addLine(4, QDate(2024, 4, 5), kExtraAccount, 7'0000, 0);       // the range, "All"
    addLine(5, QDate(2024, 4, 30), kInstalmentAccount, 4'0000, 0); // the last day, instalments
    addLine(6, QDate(2024, 4, 12), kOtherPartyAccount, 9'0000, 0); // another party's
    addLine(7, QDate(2024, 4, 29), kDebtorAccount, 0, 8'0000);     // the closing voucher
    // Its credit of 8 must stay out of the rows and totals below, although its date and account
    // would fit; only the last call of this test asks for it.
    markClosingVoucher(7, 7);
    addLine(8, QDate(2024, 5, 2), kDebtorAccount, 6'0000, 0); // after the range

    // Totals include the opening. For "Acc" the debit is the opening 5 and the credit is voucher
    // 3's 1, leaving 4; instalments add voucher 5's 4, making 9 and 8. "All" has debits 5 + 7 + 4
    // = 16 and credits 2 + 1 = 3, leaving 13, and takes the instalment account whatever the flag
    // says. Voucher 4 precedes 3 because rows go by date, not number. The varied spellings show
    // that RepKind ignores case.
    const struct {
        const char* repKind;
        int instalments;
        QList<int> vouchers;
        qint64 openingDebit, openingCredit, totalDebit, totalCredit, lastBalance;
    } cases[] = {
        {"Acc", 0, {3}, 5'0000, 0, 5'0000, 1'0000, 4'0000},
        {"ACC", 0, {3}, 5'0000, 0, 5'0000, 1'0000, 4'0000},
        {"acc", 1, {3, 5}, 5'0000, 0, 9'0000, 1'0000, 8'0000},
        {"All", 0, {4, 3, 5}, 5'0000, 2'0000, 16'0000, 3'0000, 13'0000},
        {"aLL", 1, {4, 3, 5}, 5'0000, 2'0000, 16'0000, 3'0000, 13'0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.repKind) + " " + std::to_string(c.instalments));
        const engine::Params p{{u"RepKind"_s, QString::fromLatin1(c.repKind)},
                               {u"BillwithAghsat"_s, c.instalments}};
        EXPECT_EQ(vouchers(p), c.vouchers);
        const auto call = db->call(u"usp_BillGuy;1"_s, args(p));
        // Must hold before resultSets[0] is used; only the first set, the statement's lines, is
        // examined here.
        ASSERT_EQ(call.resultSets.size(), 2u);
        const auto& lines = call.resultSets[0];
        ASSERT_EQ(lines.rowCount(), c.vouchers.size());
        // The running balance of the last row has to agree with the totals, debit less credit: 16
        // - 3 = 13 for "All".
        EXPECT_EQ(lines.value(lines.rowCount() - 1, u"SignedBalance"_s).toLongLong(), c.lastBalance);
        // The M_ outputs carry the opening, the S_ outputs the totals up to the end day with the
        // opening included.
        EXPECT_EQ(call.output(u"M_Bedeh"_s).value<Currency>().raw(), c.openingDebit);
        EXPECT_EQ(call.output(u"M_Bestan"_s).value<Currency>().raw(), c.openingCredit);
        EXPECT_EQ(call.output(u"S_Bedeh"_s).value<Currency>().raw(), c.totalDebit);
        EXPECT_EQ(call.output(u"S_Bestan"_s).value<Currency>().raw(), c.totalCredit);

        // The balance functions on their own answer the same: before the start, and up to the end day.
        const engine::Params balance{{u"GCode"_s, kParty},
                                     {u"RepKind"_s, QString::fromLatin1(c.repKind)},
                                     {u"TaDate"_s, QDate(2024, 4, 1)},
                                     {u"WithCloseVoucher"_s, 0},
                                     {u"BillWithAghsat"_s, c.instalments}};
        // TaDate is the first day of the range and is itself excluded, which makes this sum equal
        // the statement's opening.
        EXPECT_EQ(db->selectFunction(u"dbo.GuysBedeh"_s, balance).value(0, u"S_Bedeh"_s).toLongLong(),
                  c.openingDebit);
        EXPECT_EQ(db->selectFunction(u"dbo.GuysBestan"_s, balance).value(0, u"S_Bestan"_s).toLongLong(),
                  c.openingCredit);
        engine::Params upTo = balance;
        // This procedure takes its end day under the spelling TaDAte, so the key is swapped, not
        // just given a new value. Here the end day counts in full: the value is midnight, yet
        // voucher 5, stored at 09:00 on 30 April, is in the expected totals.
        upTo.remove(u"TaDate"_s);
        upTo.insert(u"TaDAte"_s, QDateTime(QDate(2024, 4, 30), QTime(0, 0)));
        const auto totals = db->call(u"CalcGuyMandeForBillGuy;1"_s, upTo);
        EXPECT_EQ(totals.output(u"S_Bedeh"_s).value<Currency>().raw(), c.totalDebit);
        EXPECT_EQ(totals.output(u"S_Bestan"_s).value<Currency>().raw(), c.totalCredit);
    }
    // With the closing vouchers the totals take voucher 7 in.
    const auto withClosing = db->call(u"CalcGuyMandeForBillGuy;1"_s, {{u"GCode"_s, kParty},
                                                                      {u"RepKind"_s, u"ACC"_s},
                                                                      {u"TaDAte"_s, QDate(2024, 4, 30)},
                                                                      {u"WithCloseVoucher"_s, 1},
                                                                      {u"BillWithAghsat"_s, 0}});
    // Voucher 3's credit of 1 plus the closing voucher's 8.
    EXPECT_EQ(withClosing.output(u"S_Bestan"_s).value<Currency>().raw(), 9'0000);
}

TEST_P(PartyStatementTest, StateSearchAndMarksChooseTheRowsNotTheBalances)
{
    // Before the range, so it appears in no row but gives every case below an opening debit of 10.
    addLine(1, QDate(2024, 3, 20), kDebtorAccount, 10'0000, 0);
    // The two blanks in the note matter: voucher 3 has a single one, and the search for "Cash
    // Sale" must tell them apart.
    const qint64 open =
        addLine(2, QDate(2024, 4, 2), kDebtorAccount, 1'0000, 0, nullptr, 0, u"Cash  Sale 50%"_s);
    addLine(3, QDate(2024, 4, 3), kDebtorAccount, 2'0000, 0, nullptr, 0, u"cash sale"_s, false, true);
    // The only line that is finalised and marked, and the only credit; it is balanced too, so it
    // also belongs to the balanced case.
    addLine(4, QDate(2024, 4, 4), kDebtorAccount, 0, 3'0000, nullptr, 0, u"پرداخت"_s, true, true, true);

    // Each case changes one argument of the default call, so a differing list of vouchers comes
    // from that choice alone.
    const struct {
        const char* what;
        engine::Params extra;
        QList<int> vouchers;
    } cases[] = {
        {"every voucher", {}, {2, 3, 4}},
        {"balanced", {{u"SKind"_s, PartyBalancedVouchers}}, {3, 4}},
        {"finalised", {{u"SKind"_s, PartyFinalVouchers}}, {4}},
        {"text in either case", {{u"SearchText"_s, u"CASH"_s}}, {2, 3}},
        {"text with its blanks", {{u"SearchText"_s, u"Cash  Sale"_s}}, {2}},
        {"a percent sign matches itself", {{u"SearchText"_s, u"50%"_s}}, {2}},
        {"amount", {{u"SearchPrice"_s, QVariant::fromValue(Currency::fromRaw(3'0000))}}, {4}},
        {"amount 0 searches nothing", {{u"SearchPrice"_s, 0}}, {2, 3, 4}},
        {"marked", {{u"VerifyKind"_s, VerifyMarked}}, {4}},
        {"unmarked", {{u"VerifyKind"_s, VerifyUnmarked}}, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vouchers(c.extra), c.vouchers);
        const auto call = db->call(u"usp_BillGuy;1"_s, args(c.extra));
        // The same three figures for every case: opening 10, debits 10 + 1 + 2 = 13, credit 3. A
        // filter that reached into the sums would change them.
        EXPECT_EQ(call.output(u"M_Bedeh"_s).value<Currency>().raw(), 10'0000);
        EXPECT_EQ(call.output(u"S_Bedeh"_s).value<Currency>().raw(), 13'0000);
        EXPECT_EQ(call.output(u"S_Bestan"_s).value<Currency>().raw(), 3'0000);
        // The balance runs from the full opening whatever the rows kept.
        const auto& lines = call.resultSets[0];
        // Checked only where voucher 2 is the first row kept; its balance is the opening 10 plus
        // its own 1. Cases starting with voucher 3 or 4 skip this.
        if (!lines.isEmpty() && lines.value(0, u"M_Num"_s).toInt() == 2)
            EXPECT_EQ(lines.value(0, u"SignedBalance"_s).toLongLong(), 11'0000);
    }
    // Without filters the rows are vouchers 2, 3 and 4, so row 0 is the unmarked first line and
    // row 2 the marked one.
    const auto r = rows();
    EXPECT_EQ(r.value(0, u"SRecID"_s).toLongLong(), open);
    EXPECT_FALSE(r.value(0, u"RecVerify"_s).toBool());
    EXPECT_TRUE(r.value(2, u"RecVerify"_s).toBool());
}

TEST_P(PartyStatementTest, APartyWithoutLinesInTheRangeHasItsOpeningAndTotals)
{
    // The only line, dated before 1 April, so the range itself is empty.
    addLine(1, QDate(2024, 3, 20), kCreditorAccount, 0, 4'0000);
    const auto call = db->call(u"usp_BillGuy;1"_s, args());
    // No rows, yet the outputs must still be filled: they do not depend on a line being listed.
    EXPECT_TRUE(call.resultSets[0].isEmpty());
    EXPECT_EQ(call.output(u"M_Bestan"_s).value<Currency>().raw(), 4'0000);
    // Nothing moved within the range, so the total equals the opening.
    EXPECT_EQ(call.output(u"S_Bestan"_s).value<Currency>().raw(), 4'0000);
    // A Solar text is a date the balance functions take as well.
    EXPECT_EQ(db->selectFunction(u"dbo.GuysBestan"_s, {{u"GCode"_s, kParty},
                                                       {u"RepKind"_s, u"ACC"_s},
                                                       {u"TaDate"_s, DateToSolarStr(QDate(2024, 3, 20))},
                                                       {u"WithCloseVoucher"_s, 0},
                                                       {u"BillWithAghsat"_s, 0}})
                  .value(0, u"S_Bestan"_s)
                  .toLongLong(),
              0)
        << "the day itself is not before it";
}

// GoogleTest runs TEST_P bodies only for a suite instantiated with parameters, so the name here
// must be the fixture class the tests above use.
OUTLET_ON_ALL_ENGINES(PartyStatementTest);

} // namespace party_statement_test

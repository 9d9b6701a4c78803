// The party lists over the parties' grouped totals: debtors and creditors, the credit comparison, the
// balances by account and the last turnover, over one set of parties with a debtor, a creditor, a zero
// balance, a party without lines, an account outside the party headings and a closing voucher.
#include "BookFixture.h"
#include "PartyStatementFixture.h"

#include "base/SolarDate.h"

#include <QMap>

using namespace Qt::Literals::StringLiterals;

namespace party_lists_test
{

const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;
const QString kInstalments = u"10030001"_s;

// Five parties serve all the lists: 10 owes 750 under the debtors heading and 100 on an account
// outside the headings, 11 is owed 500, 12 has 200 on both sides and so a balance of zero, 13 has
// no lines, and 14 owes 300, exactly its limit. Three helpers wrap one procedure each, while codes
// and byCode turn a result into its codes in order or into rows found by code.
class PartyListsTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        setStatementHeadings(*db, kDebtors, kCreditors, kInstalments);
        // An UPDATE changes nothing unless the row exists, so it runs after the headings are set.
        // The name is what P_Name must return later.
        db->exec(u"UPDATE Accounting_Code SET Acc_Name = 'بدهکاران' WHERE Acc_Code = :C"_s,
                 {{u"C"_s, kDebtors}});
        addAccount(u"1001000100001"_s, u"حساب نمونه"_s, 4, kDebtors);
        addStatementParty(*db, u"10"_s, u"بدهکار"_s,
                          {{u"1001000100001"_s, kDebtors}, {u"3001000100001"_s, u"30010001"_s}});
        addStatementParty(*db, u"11"_s, u"بستانکار"_s, {{u"2001000100002"_s, kCreditors}});
        addStatementParty(*db, u"12"_s, u"صفر"_s, {{u"1001000100003"_s, kDebtors}});
        addStatementParty(*db, u"13"_s, u"بي گردش"_s, {{u"1001000100004"_s, kDebtors}});
        addStatementParty(*db, u"14"_s, u"در حد اعتبار"_s, {{u"1001000100005"_s, kDebtors}});
        // The digit separator stands before the four decimal places: 750'0000 is 750 in
        // ten-thousandths.
        addStatementLine(*db, 1, QDate(2024, 4, 1), u"1001000100001"_s, 750'0000, 0);
        addStatementLine(*db, 2, QDate(2024, 4, 2), u"3001000100001"_s, 100'0000, 0);
        addStatementLine(*db, 3, QDate(2024, 4, 3), u"2001000100002"_s, 0, 500'0000);
        addStatementLine(*db, 4, QDate(2024, 4, 4), u"1001000100003"_s, 200'0000, 0);
        addStatementLine(*db, 5, QDate(2024, 4, 5), u"1001000100003"_s, 0, 200'0000);
        addStatementLine(*db, 6, QDate(2024, 4, 6), u"1001000100005"_s, 300'0000, 0);
        // The closing voucher would bring the debtor to zero; no list counts it.
        addStatementLine(*db, 7, QDate(2025, 3, 19), u"1001000100001"_s, 0, 750'0000);
        markClosingVoucher(7, 7);
        db->exec(
            u"UPDATE Guys SET G_Credit = 5000000, mobile = '09121234567', Tel = '021' WHERE Guy_Code = '10'"_s);
        // The first test expects 11's note to come back as empty text and 10's, which is not set
        // here, as null.
        db->exec(u"UPDATE Guys SET Note = '' WHERE Guy_Code = '11'"_s);
        // The limit equals 14's balance of 300, the boundary case of the credit comparison.
        // Parties 10 and 14 differ in region and group, so each filter picks a single party.
        db->exec(u"UPDATE Guys SET G_Credit = 3000000, G_Region = 3, G_Group = 4 WHERE Guy_Code = '14'"_s);
        db->exec(u"UPDATE Guys SET G_Region = 5, G_Group = 6 WHERE Guy_Code = '10'"_s);
    }

    // A received cheque of `account` moved through `states`; the last state is the current row.
    void addCheque(const QString& account, qint64 price, std::initializer_list<int> states)
    {
        qint64 chain = 0;
        // Reaches 0 on the last state, so {0, 1, 2} writes three rows and only the third has
        // Ch_IsLastStatus 1.
        int left = int(states.size());
        for (int state : states) {
            --left;
            // The first row goes in without a chain because its own id is not known yet. Later
            // rows carry that id and the account 9999, so the party's account can be found only
            // through the first row of the chain.
            db->exec(
                uR"sql(INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_Price, Ch_SeAcc)
                           VALUES (:Chain, 0, :S, :Last, :P, :A))sql"_s,
                {{u"Chain"_s, chain == 0 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(chain)},
                 {u"S"_s, state},
                 {u"Last"_s, left == 0 ? 1 : 0},
                 {u"P"_s, price},
                 {u"A"_s, chain == 0 ? account : u"9999"_s}});
            if (chain == 0) {
                // Takes the highest id as that of the row just inserted, which holds as long as
                // ids rise and nothing else writes cheques in between. The row then becomes the
                // head of its own chain.
                chain = db->scalar(u"SELECT MAX(Ch_AutoId) FROM Cheqe"_s).toLongLong();
                db->exec(u"UPDATE Cheqe SET Ch_Chain = Ch_AutoId WHERE Ch_AutoId = :C"_s, {{u"C"_s, chain}});
            }
        }
    }

    // The rows of a call's first result by party code, each as column → value.
    static QMap<QString, QVariantMap> byCode(const engine::ResultSet& r, const QString& codeColumn)
    {
        // Of two rows with one code the later replaces the earlier, so this suits lists with one
        // row per party. A party that is missing reads as an empty row, whose numbers are 0.
        QMap<QString, QVariantMap> out;
        for (int i = 0; i < r.rowCount(); ++i) {
            QVariantMap row;
            for (const QString& c : r.columns)
                row.insert(c, r.value(i, c));
            out.insert(r.value(i, codeColumn).toString(), row);
        }
        return out;
    }
    // Keeps row order and duplicates, so a comparison with a list of codes also checks the sort
    // order.
    static QStringList codes(const engine::ResultSet& r, const QString& codeColumn)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, codeColumn).toString();
        return out;
    }
    // Kind 0 asks for debtors and 1 for creditors. ACC counts the accounts under the party
    // headings; all counts the party's other accounts too.
    engine::ResultSet listHesab(int kind, const QString& repKind, int instalments = 0)
    {
        return db
            ->call(u"usp_List_Hesab;1"_s,
                   {{u"List_Kind"_s, kind}, {u"RepKind"_s, repKind}, {u"BillWithAghsat"_s, instalments}})
            .resultSets.value(0);
    }
    // An empty kind lists the balances other than zero, L those above the limit and S those below
    // it.
    engine::ResultSet credit(const QString& kind, const QString& repKind = u"ACC"_s)
    {
        return db
            ->call(u"usp_RepGuysCredit;1"_s,
                   {{u"List_Kind"_s, kind}, {u"RepKind"_s, repKind}, {u"BillWithAghsat"_s, 0}})
            .resultSets.value(0);
    }
    // Kind 0 keeps debtors, 1 creditors and 2 both, along with parties at zero or without lines;
    // region and group 0 mean no filter.
    engine::ResultSet lastTurnover(int kind, const QString& compare, const QVariant& amount, int region = 0,
                                   int group = 0, const QString& repKind = u"ACC"_s)
    {
        return db
            ->call(u"usp_List_Guys;1"_s, {{u"List_Kind"_s, kind},
                                          {u"CompareKind"_s, compare},
                                          {u"CompareBy"_s, amount},
                                          {u"Guy_Region"_s, region},
                                          {u"Guy_Group"_s, group},
                                          {u"Rep_Kind"_s, repKind}})
            .resultSets.value(0);
    }
};

TEST_P(PartyListsTest, DebtorsAndCreditorsListTheBalancesOfTheirSideWithoutZeroOnes)
{
    const auto debtors = listHesab(0, u"ACC"_s);
    // 12 and 13 are absent because their balance is zero, 11 because it is on the other side.
    EXPECT_EQ(codes(debtors, u"G_Code"_s), (QStringList{u"10"_s, u"14"_s}));
    const auto d = byCode(debtors, u"G_Code"_s);
    EXPECT_EQ(d[u"10"_s][u"mandeh"_s].toLongLong(), 750'0000) << "the closing voucher is left out";
    EXPECT_EQ(d[u"10"_s][u"mobile"_s].toString(), u"09121234567"_s);
    EXPECT_TRUE(d[u"10"_s][u"NOTE"_s].isNull());
    // Every account of the party counts under "All", in any letter case.
    EXPECT_EQ(byCode(listHesab(0, u"all"_s), u"G_Code"_s)[u"10"_s][u"mandeh"_s].toLongLong(), 850'0000);

    const auto creditors = listHesab(1, u"ACC"_s);
    ASSERT_EQ(codes(creditors, u"G_Code"_s), QStringList{u"11"_s});
    EXPECT_EQ(creditors.value(0, u"mandeh"_s).toLongLong(), 500'0000) << "the magnitude";
    // toString gives the same empty text for a null, so isNull has to be checked as well to tell
    // an empty note from an absent one.
    EXPECT_FALSE(creditors.value(0, u"NOTE"_s).isNull());
    EXPECT_EQ(creditors.value(0, u"NOTE"_s).toString(), QString());
}

TEST_P(PartyListsTest, InstalmentAccountsCountOnlyWhenAsked)
{
    addStatementParty(*db, u"15"_s, u"اقساطي"_s, {{u"1003000100001"_s, kInstalments}});
    addStatementLine(*db, 8, QDate(2024, 4, 8), u"1003000100001"_s, 40'0000, 0);
    // Party 15 owes 40 and is still missing from the debtors until the call sets BillWithAghsat to
    // 1.
    EXPECT_FALSE(codes(listHesab(0, u"ACC"_s), u"G_Code"_s).contains(u"15"_s));
    EXPECT_TRUE(codes(listHesab(0, u"ACC"_s, 1), u"G_Code"_s).contains(u"15"_s));
}

TEST_P(PartyListsTest, CreditKindsCompareTheSignedBalanceWithTheLimit)
{
    // Only a cheque's current row counts: the 60 and the 90 also have rows in state 0, yet the sum
    // on hand must be 40. The 90 has passed through state 1 too and belongs to neither sum.
    addCheque(u"1001000100001"_s, 40'0000, {0});       // on hand
    addCheque(u"1001000100001"_s, 60'0000, {0, 1});    // in collection
    addCheque(u"1001000100001"_s, 90'0000, {0, 1, 2}); // gone on
    addCheque(u"2001000100002"_s, 15'0000, {0});
    struct Case {
        QString kind;
        QStringList parties;
    };
    // 14's balance equals its limit: in the list of every balance, in neither comparison.
    for (const Case& c :
         {Case{u""_s, {u"10"_s, u"11"_s, u"14"_s}}, Case{u"L"_s, {u"10"_s}}, Case{u"S"_s, {u"11"_s}}})
        EXPECT_EQ(codes(credit(c.kind), u"Guy_Code"_s), c.parties) << c.kind.toStdString();
    const auto rows = byCode(credit(u""_s), u"Guy_Code"_s);
    EXPECT_EQ(rows[u"10"_s][u"mandeh"_s].toLongLong(), 750'0000);
    EXPECT_EQ(rows[u"10"_s][u"Credit"_s].toLongLong(), 500'0000);
    EXPECT_EQ(rows[u"10"_s][u"ExistsCheqe"_s].toLongLong(), 40'0000);
    EXPECT_EQ(rows[u"10"_s][u"InFlowCheqe"_s].toLongLong(), 60'0000);
    // Signed here, unlike the creditors list, which gives the magnitude. Without a limit 11
    // compares −500 with 0 and falls under S; 10 compares 750 with 500 and falls under L.
    EXPECT_EQ(rows[u"11"_s][u"mandeh"_s].toLongLong(), -500'0000);
    EXPECT_EQ(rows[u"11"_s][u"Credit"_s].toLongLong(), 0) << "no limit counts as 0";
    EXPECT_EQ(rows[u"11"_s][u"ExistsCheqe"_s].toLongLong(), 15'0000);
    EXPECT_EQ(rows[u"14"_s][u"InFlowCheqe"_s].toLongLong(), 0);
}

TEST_P(PartyListsTest, BalancesByAccountInDetailAndInSummary)
{
    // A null GuyCode asks for all parties. Rows run by party and then by account code, so rows 0
    // and 1 belong to 10, row 2 to 11, row 3 to 12 and row 4 to 14.
    const auto detail =
        db->selectFunction(u"GuyMandeh_AllCode"_s, {{u"Kind"_s, u"D"_s}, {u"GuyCode"_s, QVariant()}});
    EXPECT_EQ(codes(detail, u"Acc_Code"_s),
              (QStringList{u"1001000100001"_s, u"3001000100001"_s, u"2001000100002"_s, u"1001000100003"_s,
                           u"1001000100005"_s}))
        << "the party without lines has no row";
    EXPECT_EQ(detail.value(0, u"Guy_Code"_s).toString(), u"10"_s);
    EXPECT_EQ(detail.value(0, u"G_Name"_s).toString(), u"بدهکار"_s);
    EXPECT_EQ(detail.value(0, u"Acc_Name"_s).toString(), u"حساب نمونه"_s);
    EXPECT_EQ(detail.value(0, u"P_Name"_s).toString(), u"بدهکاران"_s);
    EXPECT_EQ(detail.value(0, u"SumBedeh"_s).toLongLong(), 750'0000);
    EXPECT_EQ(detail.value(0, u"SumBestan"_s).toLongLong(), 0) << "the closing voucher is left out";
    // The two sides are kept apart and not netted, so 12 is listed although its balance is zero.
    EXPECT_EQ(detail.value(3, u"SumBedeh"_s).toLongLong(), 200'0000);
    EXPECT_EQ(detail.value(3, u"SumBestan"_s).toLongLong(), 200'0000);

    const auto summary = db->selectFunction(u"GuyMandeh_AllCode"_s, {{u"Kind"_s, u"S"_s}});
    EXPECT_EQ(codes(summary, u"Guy_Code"_s), (QStringList{u"10"_s, u"11"_s, u"12"_s, u"14"_s}));
    // 750 under the debtors heading plus 100 on the outside account: this function does not limit
    // the accounts to the party headings.
    EXPECT_EQ(summary.value(0, u"SumBedeh"_s).toLongLong(), 850'0000);
    EXPECT_TRUE(summary.value(0, u"Acc_Code"_s).isNull());
    // Every row names its party, in both modes.
    for (const engine::ResultSet* rows : {&detail, &summary})
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QVariant code = rows->value(i, u"Guy_Code"_s);
            EXPECT_EQ(
                rows->value(i, u"G_Name"_s).toString(),
                db->scalar(u"SELECT G_Name FROM Guys WHERE Guy_Code = :G"_s, {{u"G"_s, code}}).toString())
                << code.toString().toStdString();
        }

    const auto one =
        db->selectFunction(u"GuyMandeh_AllCode"_s, {{u"Kind"_s, u"D"_s}, {u"GuyCode"_s, u"11"_s}});
    EXPECT_EQ(codes(one, u"Guy_Code"_s), QStringList{u"11"_s});
    EXPECT_EQ(one.value(0, u"SumBestan"_s).toLongLong(), 500'0000);
}

TEST_P(PartyListsTest, BalancesByAccountListAPartysAccountsByCodeWhateverTheirHeadings)
{
    // The heading of the lower code sorts after the other's.
    addStatementParty(*db, u"15"_s, u"دو حساب"_s,
                      {{u"2001000100015"_s, kDebtors}, {u"1001000100015"_s, kCreditors}});
    addStatementLine(*db, 8, QDate(2024, 5, 1), u"2001000100015"_s, 10'0000, 0);
    addStatementLine(*db, 9, QDate(2024, 5, 2), u"1001000100015"_s, 0, 20'0000);
    const auto detail =
        db->selectFunction(u"GuyMandeh_AllCode"_s, {{u"Kind"_s, u"D"_s}, {u"GuyCode"_s, QVariant()}});
    QStringList accounts;
    QStringList headings;
    for (int i = 0; i < detail.rowCount(); ++i)
        if (detail.value(i, u"Guy_Code"_s).toString() == u"15"_s) {
            accounts << detail.value(i, u"Acc_Code"_s).toString();
            headings << detail.value(i, u"P_Name"_s).toString();
        }
    // Sorted by heading, 2001000100015 would come first, as it sits under 10010001; the expected
    // order is by the account's own code.
    EXPECT_EQ(accounts, (QStringList{u"1001000100015"_s, u"2001000100015"_s}));
    EXPECT_EQ(headings.value(1), u"بدهکاران"_s) << "each account keeps its own heading's name";
    EXPECT_EQ(codes(detail, u"Guy_Code"_s).last(), u"15"_s);

    const auto summary = db->selectFunction(u"GuyMandeh_AllCode"_s, {{u"Kind"_s, u"S"_s}});
    ASSERT_EQ(codes(summary, u"Guy_Code"_s).last(), u"15"_s);
    EXPECT_EQ(summary.value(summary.rowCount() - 1, u"SumBedeh"_s).toLongLong(), 10'0000);
    EXPECT_EQ(summary.value(summary.rowCount() - 1, u"SumBestan"_s).toLongLong(), 20'0000);
}

TEST_P(PartyListsTest, LastTurnoverFiltersBySideAmountRegionAndGroup)
{
    struct Case {
        int kind;
        QString compare;
        QVariant amount;
        int region, group;
        QStringList parties;
    };
    // A null of the Currency type; it must filter no more than a zero amount does.
    const QVariant empty(QMetaType::fromType<Currency>());
    // L, E and S compare the magnitude of the balance, and L and S include the amount itself: L
    // with 500 takes 750 and the credit of 500, E only the latter, S with 300 takes 0, 0 and 300.
    // A zero amount turns the comparison off, since S with 0 still returns 750. Region 3 and group
    // 6 each match a party, but not the same one, so together they return none.
    for (const Case& c : {
             Case{2,
                  u"S"_s,
                  QVariant::fromValue(Currency()),
                  0,
                  0,
                  {u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s}},
             Case{2, u"S"_s, empty, 0, 0, {u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s}},
             Case{0, u"S"_s, QVariant::fromValue(Currency()), 0, 0, {u"10"_s, u"14"_s}},
             Case{1, u"S"_s, QVariant::fromValue(Currency()), 0, 0, {u"11"_s}},
             Case{2, u"L"_s, QVariant::fromValue(Currency::fromRaw(500'0000)), 0, 0, {u"10"_s, u"11"_s}},
             Case{2, u"E"_s, QVariant::fromValue(Currency::fromRaw(500'0000)), 0, 0, {u"11"_s}},
             Case{2,
                  u"S"_s,
                  QVariant::fromValue(Currency::fromRaw(300'0000)),
                  0,
                  0,
                  {u"12"_s, u"13"_s, u"14"_s}},
             Case{2, u"S"_s, QVariant::fromValue(Currency()), 3, 0, {u"14"_s}},
             Case{2, u"S"_s, QVariant::fromValue(Currency()), 0, 6, {u"10"_s}},
             Case{2, u"S"_s, QVariant::fromValue(Currency()), 3, 6, {}},
         })
        EXPECT_EQ(codes(lastTurnover(c.kind, c.compare, c.amount, c.region, c.group), u"Guy_Code"_s),
                  c.parties)
            << c.kind << c.compare.toStdString() << c.region << c.group;

    const auto rows = byCode(lastTurnover(2, u"S"_s, 0), u"Guy_Code"_s);
    // mandeh has no sign in this list, so tash tells the side: one mark for debit, another for
    // credit and a dash for zero.
    EXPECT_EQ(rows[u"10"_s][u"tash"_s].toString(), u"بد"_s);
    EXPECT_EQ(rows[u"11"_s][u"tash"_s].toString(), u"بس"_s);
    EXPECT_EQ(rows[u"11"_s][u"mandeh"_s].toLongLong(), 500'0000);
    EXPECT_EQ(rows[u"12"_s][u"tash"_s].toString(), u"-"_s);
    EXPECT_EQ(rows[u"10"_s][u"L_ActDate"_s].toString(), DateToSolarStr(QDate(2024, 4, 1)))
        << "the closing voucher is no turnover";
    // 12 has a zero balance but still a last turnover, its credit of April 5; 13 has no lines and
    // so a null date.
    EXPECT_EQ(rows[u"12"_s][u"L_ActDate"_s].toString(), DateToSolarStr(QDate(2024, 4, 5)));
    EXPECT_TRUE(rows[u"13"_s][u"L_ActDate"_s].isNull());
    // Under "All" the extra account's later line is the last turnover.
    EXPECT_EQ(
        byCode(lastTurnover(2, u"S"_s, 0, 0, 0, u"All"_s), u"Guy_Code"_s)[u"10"_s][u"L_ActDate"_s].toString(),
        DateToSolarStr(QDate(2024, 4, 2)));
}

// The lists read the day summary the voucher triggers keep: they follow lines added, changed and removed
// and vouchers redated, and a line on the closing voucher's own day still counts while the closing
// voucher's line on that day does not.
TEST_P(PartyListsTest, TheListsFollowChangedVouchersAndTheClosingVouchersDay)
{
    // Runs the report anew at each call, so a check sees the data as the statements before it left
    // them.
    const auto debtor = [&] { return byCode(lastTurnover(2, u"S"_s, 0), u"Guy_Code"_s)[u"10"_s]; };
    const auto balanceByAccount = [&] {
        return db->selectFunction(u"GuyMandeh_AllCode"_s, {{u"Kind"_s, u"D"_s}, {u"GuyCode"_s, u"10"_s}});
    };
    // Same day as the closing voucher: the debit of 50 counts, 750 + 50 = 800, while the closing
    // credit of 750 does not, so SumBestan stays 0.
    addStatementLine(*db, 8, QDate(2025, 3, 19), u"1001000100001"_s, 50'0000, 0);
    EXPECT_EQ(debtor()[u"L_ActDate"_s].toString(), DateToSolarStr(QDate(2025, 3, 19)));
    EXPECT_EQ(debtor()[u"mandeh"_s].toLongLong(), 800'0000);
    EXPECT_EQ(byCode(listHesab(0, u"ACC"_s), u"G_Code"_s)[u"10"_s][u"mandeh"_s].toLongLong(), 800'0000);
    EXPECT_EQ(balanceByAccount().value(0, u"SumBedeh"_s).toLongLong(), 800'0000);
    EXPECT_EQ(balanceByAccount().value(0, u"SumBestan"_s).toLongLong(), 0);

    db->exec(u"DELETE FROM Sanad WHERE Num = 8"_s);
    EXPECT_EQ(debtor()[u"L_ActDate"_s].toString(), DateToSolarStr(QDate(2024, 4, 1)))
        << "the closing voucher's line alone is left on that day";
    // 9000000 is 900 in ten-thousandths; with voucher 8 gone and the closing voucher left out, it
    // is the whole balance under the debtors heading.
    db->exec(u"UPDATE Sanad SET BEDEH = 9000000 WHERE Num = 1"_s);
    // The new date carries a time of day, and the report is expected to show the day alone.
    db->exec(u"UPDATE HeadS SET User_Date = '2024-05-01 08:00:00' WHERE A_Num = 1"_s);
    EXPECT_EQ(debtor()[u"L_ActDate"_s].toString(), DateToSolarStr(QDate(2024, 5, 1)));
    EXPECT_EQ(byCode(credit(QString()), u"Guy_Code"_s)[u"10"_s][u"mandeh"_s].toLongLong(), 900'0000);

    // Party 12's two lines removed: its account is no longer listed by account, its balance stays zero.
    db->exec(u"DELETE FROM Sanad WHERE Num IN (4, 5)"_s);
    // 12 drops out of the balances by account because no line is left; in the last-turnover list
    // it remains, with a null date like 13.
    EXPECT_EQ(codes(db->selectFunction(u"GuyMandeh_AllCode"_s, {{u"Kind"_s, u"S"_s}}), u"Guy_Code"_s),
              (QStringList{u"10"_s, u"11"_s, u"14"_s}));
    EXPECT_TRUE(byCode(lastTurnover(2, u"S"_s, 0), u"Guy_Code"_s)[u"12"_s][u"L_ActDate"_s].isNull());
}

OUTLET_ON_ALL_ENGINES(PartyListsTest);

} // namespace party_lists_test

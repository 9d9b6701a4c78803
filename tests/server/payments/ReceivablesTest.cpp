// Receivables by sales invoice on both engines: the list's view modes and filters over a few sales, the
// party balance it joins, settling without money (all or nothing), the due date, the distribution
// receipt's discount, and a receipt issued for one sale marking it in the issue's transaction.

#include "PaymentsFixture.h"

#include "server/payments/Receivables.h"
#include "server/payments/Settlement.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace receivables_test
{

// sale() derives its other keys from the invoice number: Id_FO is the number plus 100 and
// IdLinkNumber the number plus 500, and the tests below write those sums out as literals. The
// helpers take rials, while amounts read back from the database are in stored units.
class ReceivablesTest : public PaymentsFixture
{
public:
    // A missing due date is stored as NULL, but an empty string passed in is a valid QVariant and
    // is stored as blank; the view modes tell the two apart.
    void sale(qint64 nuFo, qint64 rials, const QVariant& usance = {}, const QString& date = u"1403/02/10"_s,
              const QString& account = {})
    {
        db->exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Note, Usance, IdLinkNumber)
                        VALUES (:Id, :Fo, :D, :Acc, 'فروش', :U, :Link))sql"_s,
                 {{u"Id"_s, nuFo + 100},
                  {u"Fo"_s, nuFo},
                  {u"D"_s, date},
                  {u"Acc"_s, account.isEmpty() ? buyer : account},
                  {u"U"_s, usance.isValid() ? usance : QVariant(QMetaType::fromType<QString>())},
                  {u"Link"_s, nuFo + 500}});
        engine::Transaction tx(*db);
        // The invoice row has no amount in it; what is to be settled enters the books here,
        // through the settlement row.
        openSaleSettlement(*db, nuFo, units(rials), QString());
        tx.commit();
    }
    void settleWithoutMoney(qint64 nuFo, qint64 rials)
    {
        engine::Transaction tx(*db);
        // Both amounts are the same, so the line settles exactly the rials given; passing the
        // sale's full amount closes it without a money voucher.
        ASSERT_EQ(addSettlementLine(*db, {0, units(rials), nuFo, units(rials), 0, {}, u"قبلی"_s}),
                  SettlementAdded);
        tx.commit();
    }
    // An issued cash receipt of the buyer linked to the sale for `rials`.
    qint64 receiptFor(qint64 nuFo, qint64 rials)
    {
        const qint64 tmp = cashReceipt(buyer, rials);
        // The link has to be on the temporary voucher before issue(), because issuing is what
        // turns it into a settlement of the sale.
        db->exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, :Fo, :M))sql"_s,
                 {{u"Id"_s, tmp}, {u"Fo"_s, nuFo}, {u"M"_s, units(rials)}});
        const auto r = issue(Receipt, tmp);
        EXPECT_EQ(r.returnValue, MoneyVoucherIssued);
        return r.output(u"Nu_Vajh"_s).toLongLong();
    }
    QList<qint64> listed(const ReceivablesFilter& f)
    {
        // Keeps the list's own order, so comparing with an expected list checks the order of the
        // sales as well.
        const auto rows = readReceivables(*db, f);
        QList<qint64> out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, u"Nu_Fo"_s).toLongLong();
        return out;
    }
    engine::ProcResult settle(const QList<qint64>& sales, const QString& desc = u"بخشودگی"_s)
    {
        // The procedure takes the sales as a table parameter; an empty list still sends the Nu_Fo
        // column, with no rows.
        engine::ResultSet factors;
        factors.columns = QStringList{u"Nu_Fo"_s};
        for (qint64 s : sales)
            factors.rows.append(engine::Row{s});
        return db->call(u"Settle_Fo_WithoutVajh;1"_s,
                        {{u"InAdditionDesc"_s, desc}, {u"Factors"_s, QVariant::fromValue(factors)}});
    }
    qint64 lines(qint64 nuFo)
    {
        return count(uR"sql(SELECT COUNT(*) FROM D_Fo_Liqui WHERE Nu_Fo = :F)sql"_s, {{u"F"_s, nuFo}});
    }
};

// Sales: 1 open, no due date; 2 settled by a receipt; 3 settled without money; 4 open with a blank due
// date; 5 open, due 1403/05/10, dated 1403/03/01, on exit document 7; 1 carries marketer 'V1'.
TEST_P(ReceivablesTest, ViewModesAndFiltersListTheirSales)
{
    sale(1, 1000);
    sale(2, 1000);
    sale(3, 1000);
    sale(4, 1000, u""_s);
    sale(5, 1000, u"1403/05/10"_s, u"1403/03/01"_s);
    receiptFor(2, 1000);
    settleWithoutMoney(3, 1000);
    db->exec(uR"sql(INSERT INTO Visitor (V_Code, V_Name) VALUES ('V1', 'بازاریاب'))sql"_s);
    // 501 is sale 1's link number (1 + 500); 105 below is sale 5's Id_FO (5 + 100).
    db->exec(uR"sql(INSERT INTO D_Wage (F_LinkID, K_VCode) VALUES (501, 'V1'))sql"_s);
    db->exec(uR"sql(INSERT INTO AnbarExit_D (AeD_HID, ID_FO) VALUES (7, 105))sql"_s);

    using V = ReceivablesFilter;
    struct Case {
        const char* what;
        ReceivablesFilter filter;
        QList<qint64> expected;
    };
    // Filters are filled by position: mode, settled kind, marketer, two invoice dates, two due
    // dates, exit document. Sale 1 with a NULL due date is listed as unsettled while sale 4 with a
    // blank one is not. A range needs two valid bounds: month 13 makes 1403/13/01 invalid, so the
    // whole range is dropped and sales 1 and 5 both come back.
    const Case cases[] = {
        {"all", {V::All}, {1, 2, 3, 4, 5}},
        {"settled", {V::Settled, 0}, {2, 3}},
        {"settled with money", {V::Settled, 1}, {2}},
        {"settled without money", {V::Settled, 2}, {3}},
        {"unsettled leaves out a blank due date", {V::Unsettled}, {1, 5}},
        {"due-date range", {V::Unsettled, 0, {}, {}, {}, u"1403/05/01"_s, u"1403/05/30"_s}, {5}},
        {"invoice-date range", {V::Unsettled, 0, {}, u"1403/02/01"_s, u"1403/02/30"_s}, {1}},
        {"one invoice-date bound applies none", {V::Unsettled, 0, {}, u"1403/02/01"_s, {}}, {1, 5}},
        {"an invalid bound applies none", {V::Unsettled, 0, {}, u"1403/02/01"_s, u"1403/13/01"_s}, {1, 5}},
        {"marketer", {V::All, 0, u"V1"_s}, {1}},
        {"exit document", {V::All, 0, {}, {}, {}, {}, {}, u"7"_s}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.filter), c.expected);
    }
    const auto rows = readReceivables(*db, {V::All});
    // Row 0 is sale 1, the one with a marketer.
    EXPECT_EQ(rows.value(0, u"V_Name"_s).toString(), u"بازاریاب"_s);
    EXPECT_EQ(rows.value(0, u"G_Code"_s).toString(), u"00001"_s);
}

TEST_P(ReceivablesTest, BalanceIsThePartysAsItsFunctionsGiveIt)
{
    sale(1, 1000);
    // sale() posts nothing to the party's account, so the 700 here is the whole debt; the receipt
    // of 300 then leaves 400.
    fund(buyer, 700); // the party owes 700
    receiptFor(1, 300);
    const auto rows = readReceivables(*db, {ReceivablesFilter::All});
    ASSERT_EQ(rows.rowCount(), 1);
    const engine::Params p{{u"GCode"_s, u"00001"_s}, {u"RepKind"_s, u"Acc"_s}};
    const qint64 d = db->selectFunction(u"GuysBedeh"_s, p).rows[0][0].toLongLong();
    const qint64 c = db->selectFunction(u"GuysBestan"_s, p).rows[0][0].toLongLong();
    // Checks the two functions against the hand-worked 700 - 300 before the list is compared with
    // the same figure.
    ASSERT_EQ(d - c, units(400));
    EXPECT_EQ(rows.value(0, u"G_Mandeh"_s).toLongLong(), units(400));
    EXPECT_EQ(rows.value(0, u"tash"_s).toString(), u"بد"_s);
    receiptFor(1, 600);
    const auto after = readReceivables(*db, {ReceivablesFilter::All});
    // The second receipt takes the balance to 400 - 600 = -200. The list gives the size without
    // the sign, and tash changes from debtor to creditor.
    EXPECT_EQ(after.value(0, u"G_Mandeh"_s).toLongLong(), units(200));
    EXPECT_EQ(after.value(0, u"tash"_s).toString(), u"بس"_s);
}

TEST_P(ReceivablesTest, SettlingWithoutMoneyWritesWhatEachOpenSaleLacks)
{
    sale(1, 1'000'000);
    sale(2, 500);
    receiptFor(1, 250'000);
    settleWithoutMoney(2, 500);
    ASSERT_EQ(settle({1, 2}).returnValue, ReceivablesDone);
    // Nu_Vajh = 0 marks a settlement with no voucher, which keeps the receipt's own line out of
    // the result.
    const auto r = db->query(uR"sql(
        SELECT Nu_Vajh, PureVajh, HowMoney, InAdditionValue, InAdditionKind, InAdditionDesc
        FROM D_Fo_Liqui WHERE Nu_Fo = 1 AND Nu_Vajh = 0)sql"_s);
    ASSERT_EQ(r.rowCount(), 1);
    // 1,000,000 less the 250,000 already received leaves 750,000.
    EXPECT_EQ(r.rows[0][1].toLongLong(), units(750'000));
    EXPECT_EQ(r.rows[0][2].toLongLong(), units(750'000));
    EXPECT_EQ(r.rows[0][3].toLongLong(), 0);
    EXPECT_TRUE(r.rows[0][4].isNull());
    EXPECT_EQ(r.rows[0][5].toString(), u"بخشودگی"_s);
    // The sale's settled total includes both the receipt and the line without money.
    EXPECT_EQ(count(uR"sql(SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 1)sql"_s), units(1'000'000));
    EXPECT_EQ(lines(2), 1) << "a settled sale is passed over";
}

TEST_P(ReceivablesTest, SettlingWithoutMoneyIsAllOrNothing)
{
    sale(1, 1000);
    sale(3, 1000);
    struct Case {
        const char* what;
        QList<qint64> sales;
        QString desc;
        int code;
    };
    // Sale 999 stands after sale 1, so a run that kept what it wrote along the way would leave a
    // line on sale 1; sale 3 shows that nothing after the failure is written either. A description
    // of spaces counts as empty.
    const Case cases[] = {
        {"a sale without settlement in the middle", {1, 999, 3}, u"شرح"_s, ReceivablesNoSale},
        {"an empty description", {1, 3}, u"  "_s, ReceivablesNoDesc},
        {"nothing open", {}, u"شرح"_s, ReceivablesNothingDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settle(c.sales, c.desc).returnValue, c.code);
        EXPECT_EQ(lines(1) + lines(3), 0);
        EXPECT_EQ(count(uR"sql(SELECT SUM(Fo_Vajh) FROM H_Fo_Liqui)sql"_s), 0);
    }
}

TEST_P(ReceivablesTest, DueDateIsWrittenOnTheSaleAndItsSettlement)
{
    sale(1, 1000);
    // Month 13 is refused for an existing sale, and a valid date for an unknown one, so each
    // refusal has a single cause.
    EXPECT_EQ(db->call(u"Set_Fo_Usance;1"_s, {{u"Nu_Fo"_s, 1}, {u"Usance"_s, u"1403/13/01"_s}}).returnValue,
              ReceivablesBadDate);
    EXPECT_EQ(db->call(u"Set_Fo_Usance;1"_s, {{u"Nu_Fo"_s, 9}, {u"Usance"_s, u"1403/06/01"_s}}).returnValue,
              ReceivablesNoSale);
    ASSERT_EQ(db->call(u"Set_Fo_Usance;1"_s, {{u"Nu_Fo"_s, 1}, {u"Usance"_s, u"1403/06/01"_s}}).returnValue,
              ReceivablesDone);
    EXPECT_EQ(db->scalar(u"SELECT Usance FROM H_FO WHERE NuFO = 1"_s).toString(), u"1403/06/01"_s);
    EXPECT_EQ(db->scalar(u"SELECT Fo_Usance FROM H_Fo_Liqui WHERE Nu_Fo = 1"_s).toString(), u"1403/06/01"_s);
}

TEST_P(ReceivablesTest, DistributionDiscountFollowsTheKindsRule)
{
    sale(1, 1'000'000);
    sale(2, 1'000'050);
    sale(3, 1'000'150);
    // A percent is stored like an amount, so units(2) is 2 percent. Kind 4 takes 1 percent of
    // sales that end in half a rial: 1,000,050 gives 10,000.5, rounded to the even 10,000, and
    // 1,000,150 gives 10,001.5, rounded to 10,002.
    for (const auto& [id, by, value] : {std::tuple{1, u"P"_s, units(2)}, std::tuple{2, u"A"_s, units(20'000)},
                                        std::tuple{3, u"X"_s, units(5)}, std::tuple{4, u"P"_s, units(1)}})
        db->exec(uR"sql(INSERT INTO Rts_BalanceKind (CB_ID, CB_Name, DVajhKind_ID, AffectBY, AffectValue)
                        VALUES (:Id, 'نوع', 1, :By, :V))sql"_s,
                 {{u"Id"_s, id}, {u"By"_s, by}, {u"V"_s, value}});
    struct Case {
        const char* what;
        qint64 idFo;
        QString account;
        QString kind;
        // No value means the function must return no row, which differs from a row holding 0, as
        // rule X gives.
        std::optional<qint64> rials;
    };
    const Case cases[] = {
        {"a percent", 101, buyer, u"1"_s, 20'000},
        {"a fixed amount", 101, buyer, u"2"_s, 20'000},
        {"another rule", 101, buyer, u"3"_s, 0},
        {"half a rial to even, down", 102, buyer, u"4"_s, 10'000},
        {"half a rial to even, up", 103, buyer, u"4"_s, 10'002},
        {"an unknown kind", 101, buyer, u"9"_s, std::nullopt},
        {"another party's sale", 101, colleague, u"1"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r =
            db->selectFunction(u"CalcRoutesaleBalance"_s,
                               {{u"Id_Fo"_s, c.idFo}, {u"GAccCode"_s, c.account}, {u"DVajhKind"_s, c.kind}});
        // Fatal, because the next lines read the first row.
        ASSERT_EQ(r.rowCount(), c.rials ? 1 : 0);
        if (c.rials)
            EXPECT_EQ(r.rows[0][0].toLongLong(), units(*c.rials));
    }
}

TEST_P(ReceivablesTest, ReceiptForASaleWritesItsLinkAndNuMoneyOrNeither)
{
    sale(1, 1000);
    // Adds Nu_Fo to the call, which the fixture's issue() does not send.
    auto issueFor = [&](qint64 tmp, qint64 nuFo) {
        return db->call(u"Sodore_vajh_Daryaftee;1"_s,
                        {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}, {u"Nu_Fo"_s, nuFo}});
    };
    const qint64 unlinked = cashReceipt(buyer, 1000);
    const auto before = written();
    EXPECT_EQ(issueFor(unlinked, 1).returnValue, IssueLinksUnresolved);
    EXPECT_EQ(written(), before);
    // written() does not look at H_FO, so the sale's mark is checked separately.
    EXPECT_TRUE(db->scalar(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s).isNull());

    // The same draft is used again: the refusal kept it, and the link it lacked is all that is
    // added.
    db->exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, 1, :M))sql"_s,
             {{u"Id"_s, unlinked}, {u"M"_s, units(1000)}});
    const auto r = issueFor(unlinked, 1);
    ASSERT_EQ(r.returnValue, MoneyVoucherIssued);
    const qint64 number = r.output(u"Nu_Vajh"_s).toLongLong();
    EXPECT_EQ(db->scalar(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s).toLongLong(), number);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM D_Fo_Liqui WHERE Nu_Fo = 1 AND Nu_Vajh = :N"_s, {{u"N"_s, number}}), 1);
}

OUTLET_ON_ALL_ENGINES(ReceivablesTest);

} // namespace receivables_test

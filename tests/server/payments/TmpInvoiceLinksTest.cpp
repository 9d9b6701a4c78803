// The invoice links of a temporary receipt on both engines: the open sales of its payer, links added,
// changed and removed with their refusals, and the one link of a temporary invoice.

#include "PaymentsFixture.h"

#include "server/payments/Settlement.h"
#include "server/payments/TmpInvoiceLinks.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace
{

class TmpInvoiceLinksTest : public PaymentsFixture
{
public:
    // An issued sale of the account, open for `rials`, `settledRials` of it settled without money.
    void sale(qint64 nuFo, const QString& account, qint64 rials, qint64 settledRials = 0)
    {
        db->exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Note)
                        VALUES (:Fo, :Fo, '1403/02/01', :Acc, 'فروش'))sql"_s,
                 {{u"Fo"_s, nuFo}, {u"Acc"_s, account}});
        engine::Transaction tx(*db);
        openSaleSettlement(*db, nuFo, units(rials), QString());
        if (settledRials > 0)
            ASSERT_EQ(addSettlementLine(*db, {0, units(settledRials), nuFo, units(settledRials), 0, {}, {}}),
                      SettlementAdded);
        tx.commit();
    }
    engine::ResultSet open(qint64 tmpId, const QString& account, qint64 nuVajh = 0)
    {
        return db->selectFunction(u"OpenSalesOfParty"_s,
                                  {{u"AccCode"_s, account}, {u"Id_Vajh"_s, tmpId}, {u"Nu_Vajh"_s, nuVajh}});
    }
    QList<qint64> numbers(const engine::ResultSet& r)
    {
        QList<qint64> out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, u"NuFO"_s).toLongLong();
        return out;
    }
    int add(qint64 tmpId, qint64 nuFo, qint64 rials)
    {
        return db
            ->call(u"N_TmpFo_Vajh;1"_s,
                   {{u"Id_Vajh"_s, tmpId},
                    {u"Nu_Fo"_s, nuFo},
                    {u"HowMoney"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))}})
            .returnValue;
    }
    qint64 linkRow(qint64 tmpId, qint64 nuFo)
    {
        return count(uR"sql(SELECT TFV_ID FROM TmpFo_Vajh WHERE Id_Vajh = :Id AND Nu_Fo = :Fo)sql"_s,
                     {{u"Id"_s, tmpId}, {u"Fo"_s, nuFo}});
    }
};

TEST_P(TmpInvoiceLinksTest, OpenSalesAreThePayersUnsettledOnesNotYetLinked)
{
    sale(10, buyer, 1000);
    sale(11, buyer, 500, 200);
    sale(12, buyer, 300, 300); // settled
    sale(13, colleague, 900);  // another party's
    const qint64 tmp = cashReceipt(buyer, 1000);
    const auto before = open(tmp, buyer);
    EXPECT_EQ(numbers(before), (QList<qint64>{10, 11}));
    EXPECT_EQ(before.value(1, u"MandehPrice"_s).toLongLong(), units(300));
    EXPECT_EQ(before.value(1, u"Date"_s).toString(), u"1403/02/01"_s);
    ASSERT_EQ(add(tmp, 10, 1000), TmpLinkDone);
    EXPECT_EQ(numbers(open(tmp, buyer)), (QList<qint64>{11}));
    // Another voucher still sees the sale.
    EXPECT_EQ(numbers(open(cashReceipt(buyer, 10), buyer)), (QList<qint64>{10, 11}));
    // A settlement without money lowers what is left to pay.
    ASSERT_EQ(db->call(u"N_Fo_Liqui;1"_s, {{u"Nu_Vajh"_s, 0},
                                           {u"Nu_Fo"_s, 11},
                                           {u"HowMoney"_s, QVariant::fromValue(Currency::fromRaw(units(1)))},
                                           {u"InAdditionValue"_s, 0},
                                           {u"InAdditionKind"_s, QString()},
                                           {u"InAdditionDesc"_s, QString()}})
                  .returnValue,
              SettlementAdded);
    EXPECT_EQ(open(tmp, buyer).value(0, u"MandehPrice"_s).toLongLong(), units(299));
}

TEST_P(TmpInvoiceLinksTest, LinksAreAddedChangedAndRemovedWithTheirRefusals)
{
    sale(10, buyer, 1000);
    sale(12, buyer, 300, 300);
    const qint64 tmp = cashReceipt(buyer, 1000);
    const struct Case {
        const char* what;
        qint64 tmpId, nuFo, rials;
        int code;
    } cases[] = {
        {"no such voucher", tmp + 99, 10, 100, TmpLinkNoVoucher},
        {"no such sale", tmp, 77, 100, TmpLinkNoSale},
        {"a settled sale", tmp, 12, 100, TmpLinkNoSale},
        {"a negative amount", tmp, 10, -1, TmpLinkBadAmount},
        {"the first link", tmp, 10, 600, TmpLinkDone},
        {"the same sale again", tmp, 10, 100, TmpLinkTaken},
    };
    for (const Case& c : cases)
        EXPECT_EQ(add(c.tmpId, c.nuFo, c.rials), c.code) << c.what;
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpFo_Vajh)sql"_s), 1);
    const qint64 row = linkRow(tmp, 10);
    EXPECT_EQ(
        db->call(u"Edit_TmpFo_Vajh;1"_s, {{u"Id_Vajh"_s, tmp},
                                          {u"TFV_ID"_s, row},
                                          {u"HowMoney"_s, QVariant::fromValue(Currency::fromRaw(12345))}})
            .returnValue,
        TmpLinkDone);
    EXPECT_EQ(count(uR"sql(SELECT HowMoney FROM TmpFo_Vajh WHERE TFV_ID = :R)sql"_s, {{u"R"_s, row}}), 12345);
    // Another voucher's id cannot touch the row.
    EXPECT_EQ(db->call(u"Del_TmpFo_Vajh;1"_s, {{u"Id_Vajh"_s, tmp + 1}, {u"TFV_ID"_s, row}}).returnValue,
              TmpLinkNoVoucher);
    EXPECT_EQ(db->call(u"Del_TmpFo_Vajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"TFV_ID"_s, row}}).returnValue,
              TmpLinkDone);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpFo_Vajh)sql"_s), 0);
}

TEST_P(TmpInvoiceLinksTest, ATemporaryInvoiceHasExactlyOneLink)
{
    sale(10, buyer, 1000);
    const qint64 tmp = cashReceipt(buyer, 1000);
    ASSERT_EQ(add(tmp, 10, 400), TmpLinkDone);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(db->call(u"Set_TmpFo_Factor;1"_s,
                           {{u"Id_Vajh"_s, tmp},
                            {u"TmpFo_ID"_s, 55},
                            {u"HowMoney"_s, QVariant::fromValue(Currency::fromRaw(units(750)))}})
                      .returnValue,
                  TmpLinkDone);
    const auto rows = db->query(
        uR"sql(SELECT Nu_Fo, TmpFo_ID, HowMoney FROM TmpFo_Vajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmp}});
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_TRUE(rows.value(0, u"Nu_Fo"_s).isNull());
    EXPECT_EQ(rows.value(0, u"TmpFo_ID"_s).toLongLong(), 55);
    EXPECT_EQ(rows.value(0, u"HowMoney"_s).toLongLong(), units(750));
}

OUTLET_ON_ALL_ENGINES(TmpInvoiceLinksTest);

} // namespace

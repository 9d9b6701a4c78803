// Settlement of sales invoices on both engines: Fo_Vajh always the sum of the lines' effective amounts,
// after receipts' links, lines added and removed afterwards, both kinds of additional amount and a
// settlement without money; the refusals of a link.

#include "PaymentsFixture.h"

#include "server/payments/Settlement.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::payments;

namespace
{

class SettlementTest : public PaymentsFixture
{
public:
    void openSale(qint64 nuFo, qint64 rials)
    {
        engine::Transaction tx(*db);
        openSaleSettlement(*db, nuFo, units(rials), QString());
        tx.commit();
    }
    qint64 settled(qint64 nuFo)
    {
        return count(uR"sql(SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = :F)sql"_s, {{u"F"_s, nuFo}}) / 10000;
    }
    int link(qint64 nuVajh, qint64 nuFo, qint64 rials, qint64 extra = 0, const QString& kind = {})
    {
        return db
            ->call(u"N_Fo_Liqui;1"_s,
                   {{u"Nu_Vajh"_s, nuVajh},
                    {u"Nu_Fo"_s, nuFo},
                    {u"HowMoney"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))},
                    {u"InAdditionValue"_s, QVariant::fromValue(Currency::fromRaw(units(extra)))},
                    {u"InAdditionKind"_s, kind},
                    {u"InAdditionDesc"_s, u"کارمزد"_s}})
            .returnValue;
    }
    int unlink(qint64 nuVajh, qint64 nuFo)
    {
        return db->call(u"Del_Fo_Liqui;1"_s, {{u"Nu_Vajh"_s, nuVajh}, {u"Nu_Fo"_s, nuFo}}).returnValue;
    }
    // An issued receipt of `rials` with its invoice links.
    qint64 receipt(qint64 rials, const QList<std::pair<qint64, qint64>>& links = {})
    {
        const qint64 tmp = cashReceipt(buyer, rials);
        for (const auto& [fo, how] : links)
            db->exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, :Fo, :M))sql"_s,
                     {{u"Id"_s, tmp}, {u"Fo"_s, fo}, {u"M"_s, units(how)}});
        const auto r = issue(Receipt, tmp);
        EXPECT_EQ(r.returnValue, MoneyVoucherIssued);
        return r.output(u"Nu_Vajh"_s).toLongLong();
    }
};

TEST_P(SettlementTest, SettledAmountFollowsLinksRemovalsAndAdditionalAmounts)
{
    openSale(10, 1000);
    openSale(11, 800);
    const qint64 r1 = receipt(700, {{10, 600}, {11, 100}});
    EXPECT_EQ(settled(10), 600);
    EXPECT_EQ(settled(11), 100);
    EXPECT_EQ(count(uR"sql(SELECT PureVajh FROM D_Fo_Liqui WHERE Nu_Vajh = :V AND Nu_Fo = 10)sql"_s,
                    {{u"V"_s, r1}}),
              units(700));
    const qint64 r2 = receipt(1000);
    struct Step {
        const char* what;
        std::function<int()> act;
        int code;
        qint64 sale10, sale11;
    };
    const Step steps[] = {
        {"a credit additional amount counts less", [&] { return link(r2, 10, 500, 100, u"Bes"_s); },
         SettlementAdded, 600 + 400, 100},
        {"a debit additional amount counts more", [&] { return link(r2, 11, 200, 50, u"Bed"_s); },
         SettlementAdded, 1000, 100 + 250},
        {"links beyond the receipt are refused", [&] { return link(r2, 11, 400); }, SettlementExceedsReceipt,
         1000, 350},
        {"an additional amount without its kind", [&] { return link(r2, 11, 10, 5); }, SettlementBadAmount,
         1000, 350},
        {"a link to no sale", [&] { return link(r2, 99, 10); }, SettlementNoSale, 1000, 350},
        {"a link of no receipt", [&] { return link(4242, 11, 10); }, SettlementNoReceipt, 1000, 350},
        {"a removal takes its amount back", [&] { return unlink(r1, 10); }, SettlementAdded, 400, 350},
        {"a second removal finds nothing", [&] { return unlink(r1, 10); }, SettlementNoLine, 400, 350},
        {"a settlement without money", [&] { return link(0, 11, 450); }, SettlementAdded, 400, 800},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.act(), s.code);
        EXPECT_EQ(settled(10), s.sale10);
        EXPECT_EQ(settled(11), s.sale11);
    }
    EXPECT_EQ(effectiveAmount(500, 100, u"Bes"_s), 400);
    EXPECT_EQ(effectiveAmount(500, 100, u"Bed"_s), 600);
    EXPECT_EQ(effectiveAmount(500, 100, QString()), 500);
}

TEST_P(SettlementTest, ReopeningASaleKeepsItsSettledAmount)
{
    openSale(20, 500);
    receipt(300, {{20, 300}});
    openSale(20, 900);
    EXPECT_EQ(count(uR"sql(SELECT Fo_Pure FROM H_Fo_Liqui WHERE Nu_Fo = 20)sql"_s), units(900));
    EXPECT_EQ(settled(20), 300);
}

OUTLET_ON_ALL_ENGINES(SettlementTest);

} // namespace

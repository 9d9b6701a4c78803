// The pricing procedures of the year database, on both engines.

#include "GoodsFixture.h"

#include "core/base/Currency.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/PriceProcedures.h"

using namespace server::goods;

namespace
{

class PriceProceduresTest : public GoodsFixture
{
protected:
    void SetUp() override
    {
        GoodsFixture::SetUp();
        registerPriceProcedures();
        auto p = kala(QStringLiteral("شير پاستوريزه"));
        p[QStringLiteral("AnbarList")] = QStringLiteral("100,101");
        const auto r = newKala(p);
        ASSERT_EQ(r.returnValue, KalaCreated);
        code = r.output(QStringLiteral("K_Code")).toString();
    }

    engine::Params prices(const QString& k, qint64 base)
    {
        engine::Params p{{QStringLiteral("UserCode"), QStringLiteral("5000")}, {QStringLiteral("K_Code"), k}};
        const char* const names[] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                     "NewPrF3", "NewPrF4", "NewPrF5"};
        for (int i = 0; i < 7; ++i)
            p.insert(QLatin1String(names[i]), QVariant::fromValue(Currency::fromRaw(base + i)));
        return p;
    }
    QString storedPrices()
    {
        const auto r =
            db->query(QStringLiteral("SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId "
                                     "WHERE K_Code = :K"),
                      {{QStringLiteral("K"), code}});
        QStringList out;
        for (const QVariant& v : r.rows.value(0))
            out << QString::number(v.toLongLong());
        return out.join(u',');
    }

    QString code;
};

TEST_P(PriceProceduresTest, UpdateKPriceByOneWritesTheSevenListPrices)
{
    EXPECT_EQ(call(QStringLiteral("UpdateKPriceByOne;1"), prices(code, 10000005)), PriceDone);
    EXPECT_EQ(storedPrices(),
              QStringLiteral("10000005,10000006,10000007,10000008,10000009,10000010,10000011"));
}

TEST_P(PriceProceduresTest, UpdateKPriceByOneRefusesAndWritesNothing)
{
    ASSERT_EQ(call(QStringLiteral("UpdateKPriceByOne;1"), prices(code, 50000)), PriceDone);
    struct Case {
        const char* what;
        engine::Params params;
        int expected;
    } const cases[] = {
        {"unknown item", prices(QStringLiteral("99-999-99999999"), 70000), PriceNoSuchItem},
        {"negative level price",
         [&] {
             auto p = prices(code, 70000);
             p[QStringLiteral("NewPrF5")] = QVariant::fromValue(Currency::fromUnits(-1));
             return p;
         }(),
         PriceNegative},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(QStringLiteral("UpdateKPriceByOne;1"), c.params), c.expected) << c.what;
        EXPECT_EQ(storedPrices(), QStringLiteral("50000,50001,50002,50003,50004,50005,50006")) << c.what;
    }
}

TEST_P(PriceProceduresTest, QuantityValueIsAtTheOpeningStocksAverageUnitValue)
{
    auto value = [&](double qty) {
        const auto r = db->call(QStringLiteral("usp_SK_Arzesh;1"),
                                {{QStringLiteral("K_Code"), code},
                                 {QStringLiteral("K_Qty"), qty},
                                 {QStringLiteral("Fo_Date"), QStringLiteral("2025-03-21 10:00:00")},
                                 {QStringLiteral("K_Arzesh"), 0}});
        return r.output(QStringLiteral("K_Arzesh")).toLongLong();
    };
    EXPECT_EQ(value(3), 0); // no opening stock: no value
    // 2 at 1000 and 1 at 400: an average of 800 a unit.
    db->exec(
        QStringLiteral("UPDATE Inventory SET BYearMojodi = 2, BYearArzesh = 10000000 WHERE A_Code = '100'"));
    db->exec(
        QStringLiteral("UPDATE Inventory SET BYearMojodi = 1, BYearArzesh = 4000000 WHERE A_Code = '101'"));
    EXPECT_EQ(value(3), 24000000);
    EXPECT_EQ(value(0.5), 4000000);
}

TEST_P(PriceProceduresTest, ProceduresOfUnbuiltSourcesAnswerNoneFound)
{
    const auto rate =
        db->call(QStringLiteral("Usp_KalaRate;1"), {{QStringLiteral("K_Code"), code},
                                                    {QStringLiteral("AccHesab"), QVariant()},
                                                    {QStringLiteral("F_Kind"), QStringLiteral("fo")},
                                                    {QStringLiteral("SK_Price"), 0}});
    EXPECT_EQ(rate.returnValue, PriceDone);
    EXPECT_EQ(rate.output(QStringLiteral("SK_Price")).toLongLong(), 0);
    EXPECT_EQ(call(QStringLiteral("Usp_KalaRate;1"),
                   {{QStringLiteral("K_Code"), code}, {QStringLiteral("F_Kind"), QStringLiteral("xx")}}),
              RateUnknownKind);

    const auto guy =
        db->call(QStringLiteral("CalcPriceForGuy;1"),
                 {{QStringLiteral("GuyCode"), QStringLiteral("1001")}, {QStringLiteral("KalaCode"), code}});
    EXPECT_EQ(guy.output(QStringLiteral("RetValue")).toLongLong(), 0);

    const auto last = db->call(QStringLiteral("LastPr_KhAtDate;1"),
                               {{QStringLiteral("K_Code"), code},
                                {QStringLiteral("T_Code"), QVariant()},
                                {QStringLiteral("AtDate"), QStringLiteral("1404/01/01")}});
    EXPECT_EQ(last.returnValue, PriceNone);
    EXPECT_EQ(last.output(QStringLiteral("LastPrice")).toLongLong(), 0);

    const auto discount =
        db->selectFunction(QStringLiteral("dbo.CalcTilleryTakhfif"), {{QStringLiteral("K_Code"), code},
                                                                      {QStringLiteral("K_UPrice"), 10000},
                                                                      {QStringLiteral("K_Qty"), 2.0}});
    ASSERT_EQ(discount.rowCount(), 1);
    EXPECT_EQ(discount.value(0, QStringLiteral("KalaTakhfif")).toLongLong(), 0);
}

OUTLET_ON_ALL_ENGINES(PriceProceduresTest);

} // namespace

// The pricing procedures of the year database, on both engines.

#include "GoodsFixture.h"

#include "base/Currency.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/PriceProcedures.h"

using namespace Qt::Literals::StringLiterals;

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
        auto p = kala(u"شير پاستوريزه"_s);
        p[u"AnbarList"_s] = u"100,101"_s;
        const auto r = newKala(p);
        ASSERT_EQ(r.returnValue, KalaCreated);
        code = r.output(u"K_Code"_s).toString();
    }

    engine::Params prices(const QString& k, qint64 base)
    {
        engine::Params p{{u"UserCode"_s, u"5000"_s}, {u"K_Code"_s, k}};
        const char* const names[] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                     "NewPrF3", "NewPrF4", "NewPrF5"};
        for (int i = 0; i < 7; ++i)
            p.insert(QLatin1String(names[i]), QVariant::fromValue(Currency::fromRaw(base + i)));
        return p;
    }
    QString storedPrices()
    {
        const auto r = db->query(uR"sql(
            SELECT K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId
            WHERE K_Code = :K)sql"_s,
                                 {{u"K"_s, code}});
        QStringList out;
        for (const QVariant& v : r.rows.value(0))
            out << QString::number(v.toLongLong());
        return out.join(u',');
    }

    QString code;
};

TEST_P(PriceProceduresTest, UpdateKPriceByOneWritesTheSevenListPrices)
{
    EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, prices(code, 10000005)), PriceDone);
    EXPECT_EQ(storedPrices(), u"10000005,10000006,10000007,10000008,10000009,10000010,10000011"_s);
}

TEST_P(PriceProceduresTest, UpdateKPriceByOneRefusesAndWritesNothing)
{
    ASSERT_EQ(call(u"UpdateKPriceByOne;1"_s, prices(code, 50000)), PriceDone);
    struct Case {
        const char* what;
        engine::Params params;
        int expected;
    } const cases[] = {
        {"unknown item", prices(u"99-999-99999999"_s, 70000), PriceNoSuchItem},
        {"negative level price",
         [&] {
             auto p = prices(code, 70000);
             p[u"NewPrF5"_s] = QVariant::fromValue(Currency::fromUnits(-2));
             return p;
         }(),
         PriceNegative},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(u"UpdateKPriceByOne;1"_s, c.params), c.expected) << c.what;
        EXPECT_EQ(storedPrices(), u"50000,50001,50002,50003,50004,50005,50006"_s) << c.what;
    }
}

TEST_P(PriceProceduresTest, QuantityValueIsAtTheOpeningStocksAverageUnitValue)
{
    auto value = [&](double qty) {
        const auto r = db->call(u"usp_SK_Arzesh;1"_s, {{u"K_Code"_s, code},
                                                       {u"K_Qty"_s, qty},
                                                       {u"Fo_Date"_s, u"2025-03-21 10:00:00"_s},
                                                       {u"K_Arzesh"_s, 0}});
        return r.output(u"K_Arzesh"_s).toLongLong();
    };
    EXPECT_EQ(value(3), 0); // no opening stock: no value
    // 2 at 1000 and 1 at 400: an average of 800 a unit.
    db->exec(uR"sql(
        UPDATE Inventory SET BYearMojodi = 2, BYearArzesh = 10000000
        WHERE A_Code = '100')sql"_s);
    db->exec(uR"sql(
        UPDATE Inventory SET BYearMojodi = 1, BYearArzesh = 4000000
        WHERE A_Code = '101')sql"_s);
    EXPECT_EQ(value(3), 24000000);
    EXPECT_EQ(value(0.5), 4000000);
}

TEST_P(PriceProceduresTest, AnItemNeverTradedHasNoRateNoPartyPriceAndNoLastPurchase)
{
    const auto rate = db->call(
        u"Usp_KalaRate;1"_s,
        {{u"K_Code"_s, code}, {u"AccHesab"_s, QVariant()}, {u"F_Kind"_s, u"fo"_s}, {u"SK_Price"_s, 0}});
    EXPECT_EQ(rate.returnValue, PriceDone);
    EXPECT_EQ(rate.output(u"SK_Price"_s).toLongLong(), 0);
    EXPECT_EQ(call(u"Usp_KalaRate;1"_s, {{u"K_Code"_s, code}, {u"F_Kind"_s, u"xx"_s}}), RateUnknownKind);

    const auto guy = db->call(u"CalcPriceForGuy;1"_s, {{u"GuyCode"_s, u"1001"_s}, {u"KalaCode"_s, code}});
    EXPECT_EQ(guy.output(u"RetValue"_s).toLongLong(), 0);

    const auto last =
        db->call(u"LastPr_KhAtDate;1"_s,
                 {{u"K_Code"_s, code}, {u"T_Code"_s, QVariant()}, {u"AtDate"_s, u"1404/01/01"_s}});
    EXPECT_EQ(last.returnValue, PriceNone);
    EXPECT_EQ(last.output(u"LastPrice"_s).toLongLong(), 0);

    const auto discount = db->selectFunction(
        u"dbo.CalcTilleryTakhfif"_s, {{u"K_Code"_s, code}, {u"K_UPrice"_s, 10000}, {u"K_Qty"_s, 2.0}});
    ASSERT_EQ(discount.rowCount(), 1);
    EXPECT_EQ(discount.value(0, u"KalaTakhfif"_s).toLongLong(), 0);
}

TEST_P(PriceProceduresTest, LastPurchasePriceIsTheLatestPurchaseLineOnOrBeforeTheDay)
{
    // Two purchases of the item: 1,200 on 1404/01/10 from 2001, 1,300 on 1404/02/05 from 2002, and on the
    // later day an award line that carries no price.
    const struct {
        qint64 id;
        const char* day;
        const char* supplier;
        const char* kind;
        qint64 price;
    } lines[] = {{1, "1404/01/10", "2001", "F", 12000000},
                 {2, "1404/02/05", "2002", "F", 13000000},
                 {3, "1404/02/20", "2001", "J", 0}};
    for (const auto& l : lines) {
        db->exec(
            uR"sql(INSERT INTO H_KH (Id_KH, NuKH, KH_Date, Credit_AccCode) VALUES (:I, :I, :D, :T))sql"_s,
            {{u"I"_s, l.id}, {u"D"_s, QLatin1String(l.day)}, {u"T"_s, QLatin1String(l.supplier)}});
        db->exec(uR"sql(INSERT INTO D_KH (RowID, Id_KH, K_Kind, A_Code, K_Code, K_Qty1, Price_KH)
                        VALUES (:I, :I, :Kind, '100', :K, 2, :P))sql"_s,
                 {{u"I"_s, l.id}, {u"Kind"_s, QLatin1String(l.kind)}, {u"K"_s, code}, {u"P"_s, l.price}});
    }
    const struct {
        const char* what;
        QVariant at, supplier;
        qint64 price;
    } cases[] = {
        {"any day", QVariant(), QVariant(), 13000000},
        {"before the second purchase", u"1404/01/31"_s, QVariant(), 12000000},
        {"on the first purchase's day", u"1404/01/10"_s, QVariant(), 12000000},
        {"before any purchase", u"1404/01/09"_s, QVariant(), 0},
        {"one supplier's", QVariant(), u"2001"_s, 12000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = db->call(u"LastPr_KhAtDate;1"_s,
                                {{u"K_Code"_s, code}, {u"T_Code"_s, c.supplier}, {u"AtDate"_s, c.at}});
        EXPECT_EQ(r.output(u"LastPrice"_s).toLongLong(), c.price);
        EXPECT_EQ(r.returnValue, c.price > 0 ? PriceDone : PriceNone);
    }
}

TEST_P(PriceProceduresTest, RateIsTheLatestIssuedLineOfTheKindAndTheParty)
{
    // Sales of the item: 1,500 to 3001 on 1404/01/10, 1,600 to 3002 on 1404/02/01 and, the same day under
    // a later number, an award line with no price. A purchase at 900, a sales return at 1,450 and a
    // purchase return at 880.
    const auto issue = [&](const char* kind, qint64 id, const char* day, const char* party,
                           const char* lineKind, qint64 price) {
        const QString k = QLatin1String(kind);
        const QString partyColumn = (k == u"KH" || k == u"BFO") ? u"Credit_AccCode"_s : u"Debit_AccCode"_s;
        db->exec(u"INSERT INTO H_%1 (Id_%1, Nu%1, %1_Date, %2) VALUES (:I, :I, :D, :T)"_s.arg(k, partyColumn),
                 {{u"I"_s, id}, {u"D"_s, QLatin1String(day)}, {u"T"_s, QLatin1String(party)}});
        db->exec(u"INSERT INTO D_%1 (RowID, Id_%1, K_Kind, A_Code, K_Code, K_Qty1, Price_%1) "
                 u"VALUES (:I, :I, :Kind, '100', :K, 1, :P)"_s.arg(k),
                 {{u"I"_s, id}, {u"Kind"_s, QLatin1String(lineKind)}, {u"K"_s, code}, {u"P"_s, price}});
    };
    issue("FO", 1, "1404/01/10", "3001", "F", 15000000);
    issue("FO", 2, "1404/02/01", "3002", "F", 16000000);
    issue("FO", 3, "1404/02/01", "3001", "J", 0);
    issue("KH", 4, "1404/01/05", "2001", "F", 9000000);
    issue("BFO", 5, "1404/02/03", "3001", "F", 14500000);
    issue("BKH", 6, "1404/02/04", "2001", "F", 8800000);
    const struct {
        const char* kind;
        QVariant party;
        qint64 price;
    } cases[] = {
        {"fo", QVariant(), 16000000}, {"fo", u""_s, 16000000},      {"FO", u"3001"_s, 15000000},
        {"fo", u"3009"_s, 0},         {"kh", QVariant(), 9000000},  {"kh", u"3001"_s, 0},
        {"bfo", u"3001"_s, 14500000}, {"bkh", QVariant(), 8800000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.party.toString().toStdString());
        const auto r = db->call(u"Usp_KalaRate;1"_s, {{u"K_Code"_s, code},
                                                      {u"AccHesab"_s, c.party},
                                                      {u"F_Kind"_s, QLatin1String(c.kind)},
                                                      {u"SK_Price"_s, 0}});
        EXPECT_EQ(r.returnValue, PriceDone);
        EXPECT_EQ(r.output(u"SK_Price"_s).toLongLong(), c.price);
    }
}

OUTLET_ON_ALL_ENGINES(PriceProceduresTest);

} // namespace

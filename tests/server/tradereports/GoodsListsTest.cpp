// The goods lists' statements on both engines: the expiry boundaries, the makers', group, section and model
// lists with a goods item the user may not see, the "900" warehouses, and the model stock summed over
// warehouses.
#include "server/stock/StockFixture.h"

#include "server/tradereports/GoodsLists.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// Calls the one function GoodsListRows with the name of a list, a user and that list's own
// filters, and compares single columns of the result. SetUp gives every test the same users and
// stock, and tests add batches or models where they need them. The list helper supplies the name
// and the user, and column turns a result into strings in row order, so the expected lists also
// fix the sorting.
class GoodsListsTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // The base SetUp can fail fatally and still return here, so the inserts below must not run
        // after that.
        if (HasFatalFailure())
            return;
        // 6001 sees every item; 6002 not C.
        db->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala)
                        VALUES (6001, 'u1', 'ALL'), (6002, 'u2', :Seen))sql"_s,
                 {{u"Seen"_s, kA + u","_s + kB}});
        // Warehouse 900 has to exist before stock is put in it. A return value of 1 is expected
        // for a successful creation.
        ASSERT_EQ(newAnbar(u"انبار ضايعات"_s, u"900"_s), 1);
        db->exec(u"UPDATE Inventory SET Mojodi = 7 WHERE A_Code = '100'"_s);
        db->exec(u"UPDATE Inventory SET Mojodi = 3 WHERE A_Code = '101'"_s);
        // A quantity unlike those of the other warehouses, so a list that wrongly includes 900
        // shows it at once.
        db->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('900', :K, 50)"_s, {{u"K"_s, kA}});
        // Set by hand to 7 + 3, the stock of warehouses 100 and 101. The 50 in 900 is not part of
        // it.
        db->exec(u"UPDATE KalaId SET All_Inventory = 10"_s);
    }

    // Runs as user 6001, who sees every item, unless a test passes another. The parameters are a
    // copy, so a caller can reuse its own set for several users.
    engine::ResultSet list(const QString& name, engine::Params p, const QString& user = u"6001"_s)
    {
        p.insert(u"List"_s, name);
        p.insert(u"User"_s, user);
        return db->selectFunction(u"GoodsListRows"_s, p);
    }
    // Values are compared as text, so a quantity has to come back as "7" or "1.5" from both
    // engines.
    static QStringList column(const engine::ResultSet& r, const QString& field)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, field).toString();
        return out;
    }
    // Exp_ShDate is the same for every batch, so the order and the boundaries in the tests can
    // only come from Exp_Date.
    void batch(const QString& anbar, const QString& kala, const QString& no, const QVariant& expiry,
               double qty)
    {
        db->exec(uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
                        VALUES (:A, :K, :B, :E, '1404/01/01', :Q))sql"_s,
                 {{u"A"_s, anbar}, {u"K"_s, kala}, {u"B"_s, no}, {u"E"_s, expiry}, {u"Q"_s, qty}});
    }
};

TEST_P(GoodsListsTest, ExpiryBoundaries)
{
    // "Today" is 2025-06-10 for the caller; a batch expires at the start of its date.
    batch(u"100"_s, kA, u"past0"_s, u"2025-06-01 00:00:00"_s, 0); // expired, no stock: still listed
    batch(u"100"_s, kA, u"today"_s, u"2025-06-10 00:00:00"_s, 4);
    batch(u"101"_s, kA, u"tomorrow"_s, u"2025/06/11"_s, 2); // the stored time of day is not read
    batch(u"100"_s, kB, u"in5"_s, u"2025-06-15 00:00:00"_s, 1);
    batch(u"100"_s, kB, u"in6"_s, u"2025-06-16 13:00:00"_s, 5);
    // Until is inclusive: the batch of 2025-06-10 is already in ExpPast for that day. The batch
    // in6 is absent at 2025-06-15 and present at 2025-06-16, although its stored time is 13:00, so
    // only the date part counts.
    const struct {
        const char* list;
        const char* until;
        QStringList batches;
    } cases[] = {
        {"ExpPast", "2025-06-10", {u"past0"_s, u"today"_s}},
        {"ExpNear", "2025-06-11", {u"past0"_s, u"today"_s, u"tomorrow"_s}},
        {"ExpNear", "2025-06-15", {u"past0"_s, u"today"_s, u"tomorrow"_s, u"in5"_s}},
        {"ExpNear", "2025-06-16", {u"past0"_s, u"today"_s, u"tomorrow"_s, u"in5"_s, u"in6"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column(list(QLatin1String(c.list), {{u"Until"_s, QLatin1String(c.until)}}), u"BatchNo"_s),
                  c.batches)
            << c.list << " " << c.until;
    // Four batches fall before the bound, and only one of them lies in warehouse 101.
    EXPECT_EQ(
        column(list(u"ExpNear"_s, {{u"Until"_s, u"2025-06-15"_s}, {u"ACode"_s, u"101"_s}}), u"BatchNo"_s),
        QStringList{u"tomorrow"_s});
    // This batch was stored with slashes and without a time, and must still match the day given
    // with dashes.
    EXPECT_EQ(column(list(u"ExpOnDate"_s, {{u"ExpDay"_s, u"2025-06-11"_s}}), u"BatchNo"_s),
              QStringList{u"tomorrow"_s});
    const engine::ResultSet inStock = list(u"ExpInStock"_s, {{u"KCode"_s, kA}});
    // Here the expired batch past0 is missing, since its quantity is 0, while ExpNear and ExpPast
    // list it.
    EXPECT_EQ(column(inStock, u"BatchNo"_s), (QStringList{u"today"_s, u"tomorrow"_s}));
    EXPECT_EQ(column(inStock, u"A_Name"_s), (QStringList{u"انبار شعبه"_s, u"انبار دوم"_s}));
    EXPECT_EQ(column(inStock, u"K_Name1"_s), (QStringList{u"کالا الف"_s, u"کالا الف"_s}));
    // An inactive item's batches are left out.
    db->exec(u"UPDATE KalaId SET Active = 0 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    // Of the five batches in range, in5 and in6 belong to B, which leaves three.
    EXPECT_EQ(list(u"ExpNear"_s, {{u"Until"_s, u"2025-06-16"_s}}).rowCount(), 3);
    // An unknown list name is an error and not an empty result, so a misspelt name cannot pass for
    // a list without rows.
    EXPECT_THROW(list(u"NoSuchList"_s, {}), std::exception);
}

TEST_P(GoodsListsTest, MakersGroupsAndSectionsListOnlyTheGoodsTheUserMaySee)
{
    // Three ways to select goods, each with a plain and a stock list. All of them cover the same
    // three items, so one expectation serves every case.
    const struct {
        const char* list;
        const char* param;
        QString value;
    } cases[] = {
        {"MakerGoods", "MCode", kMaker},      {"MakerStock", "MCode", kMaker},
        {"GroupGoods", "GICode", u"10"_s},    {"GroupStock", "GICode", u"10"_s},
        {"SectionGoods", "GICode", kSection}, {"SectionStock", "GICode", kSection},
    };
    for (const auto& c : cases) {
        const engine::Params p{{QLatin1String(c.param), c.value}};
        EXPECT_EQ(column(list(QLatin1String(c.list), p), u"K_Code"_s), (QStringList{kA, kB, kC})) << c.list;
        EXPECT_EQ(column(list(QLatin1String(c.list), p, u"6002"_s), u"K_Code"_s), (QStringList{kA, kB}))
            << c.list;
        // A user without a row in Users sees nothing, as opposed to one whose Vi_Kala is 'ALL'.
        EXPECT_EQ(list(QLatin1String(c.list), p, u"7777"_s).rowCount(), 0) << c.list << ": no such user";
    }
    const engine::ResultSet stock = list(u"SectionStock"_s, {{u"GICode"_s, kSection}});
    EXPECT_EQ(column(stock, u"K_NuInBox"_s), (QStringList{u"0"_s, u"12"_s, u"3"_s}));
    EXPECT_EQ(column(stock, u"All_Inventory"_s), (QStringList{u"10"_s, u"10"_s, u"10"_s}));
    // A group code that none of the three items falls under gives no rows.
    EXPECT_EQ(list(u"GroupGoods"_s, {{u"GICode"_s, u"11"_s}}).rowCount(), 0);
    EXPECT_EQ(list(u"SectionGoods"_s, {{u"GICode"_s, u"10"_s}}).rowCount(), 0) << "a group is no section";
}

TEST_P(GoodsListsTest, MakersStockPerWarehouseLeavesOutTheWarehousesFrom900)
{
    const engine::ResultSet perWarehouse = list(u"MakerByWarehouse"_s, {{u"MCode"_s, kMaker}}, u"6002"_s);
    // User 6002 may not see C, so A and B remain with one row for each warehouse. A also has 50 in
    // 900, and that row must be absent.
    EXPECT_EQ(column(perWarehouse, u"A_Code"_s), (QStringList{u"100"_s, u"101"_s, u"100"_s, u"101"_s}));
    EXPECT_EQ(column(perWarehouse, u"K_Code"_s), (QStringList{kA, kA, kB, kB}));
    EXPECT_EQ(column(perWarehouse, u"Mojodi"_s), (QStringList{u"7"_s, u"3"_s, u"7"_s, u"3"_s}));
    EXPECT_EQ(column(perWarehouse, u"A_Name"_s).first(), u"انبار شعبه"_s);
    // One chosen warehouse has no such limit.
    const engine::ResultSet one =
        list(u"MakerInWarehouse"_s, {{u"MCode"_s, kMaker}, {u"ACode"_s, u"900"_s}}, u"6002"_s);
    // The same user and maker as above, but with 900 named outright its stock is listed.
    EXPECT_EQ(column(one, u"Mojodi"_s), QStringList{u"50"_s});
    EXPECT_EQ(list(u"MakerInWarehouse"_s, {{u"MCode"_s, u"87654321"_s}, {u"ACode"_s, u"100"_s}}).rowCount(),
              0);
}

TEST_P(GoodsListsTest, ModelsAreSummedOverWarehousesAndAnItemWithoutModelRowsIsLeftOut)
{
    // Both models belong to kMaker, so the maker filter does not separate them. The differences
    // below come from the stock rows and the user.
    db->exec(uR"sql(INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES ('M1', 'طرح يک', :Mk),
                    ('M2', 'طرح دو', :Mk))sql"_s,
             {{u"Mk"_s, kMaker}});
    // A has M1 in two warehouses and M2 in one, C has M1 only, and B gets no row at all.
    db->exec(uR"sql(INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES
                    ('100', :A, 'M1', 3), ('101', :A, 'M1', 2), ('101', :A, 'M2', 1.5), ('100', :C, 'M1', 4))sql"_s,
             {{u"A"_s, kA}, {u"C"_s, kC}});
    const engine::ResultSet models = list(u"MakerModels"_s, {{u"MCode"_s, kMaker}}, u"6002"_s);
    EXPECT_EQ(column(models, u"K_Code"_s), (QStringList{kA, kA}));
    EXPECT_EQ(column(models, u"M_Name"_s), (QStringList{u"طرح يک"_s, u"طرح دو"_s}));
    // M1 of A is 3 + 2 = 5 over the two warehouses, and M2 keeps its fraction, 1.5.
    EXPECT_EQ(column(models, u"All_Mojodi"_s), (QStringList{u"5"_s, u"1.5"_s}));
    // User 6001 also gets C. B is missing even here, so its absence is due to the model rows and
    // not to the user's rights.
    EXPECT_EQ(column(list(u"MakerModels"_s, {{u"MCode"_s, kMaker}}), u"K_Code"_s), (QStringList{kA, kA, kC}));
}

OUTLET_ON_ALL_ENGINES(GoodsListsTest);

} // namespace

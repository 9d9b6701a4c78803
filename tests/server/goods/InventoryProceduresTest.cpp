// Part-item links, the counter-sale price of an item and the picker's goods list, on both engines.

#include "GoodsFixture.h"

#include "base/Currency.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/InventoryProcedures.h"
#include "server/goods/KalaProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

// Adds shorthands for the part-link, price and list procedures. Those that read tables go straight
// to SQL, so a stored result is checked independently of the procedure that wrote it.
class InventoryProceduresTest : public GoodsFixture
{
protected:
    // Creates an item without giving a code and returns the one the procedure chose. It uses
    // EXPECT, because GoogleTest's ASSERT macros need a void function; after a failure the test
    // carries on with whatever K_Code held.
    QString addKala(const QString& name, const QString& anbars = u"100"_s, const QVariant& unit = 1)
    {
        auto p = kala(name);
        p[u"AnbarList"_s] = anbars;
        p[u"U_Code1"_s] = unit;
        const auto r = newKala(p);
        EXPECT_EQ(r.returnValue, KalaCreated) << name.toStdString();
        return r.output(u"K_Code"_s).toString();
    }
    // MasterRate stays 1 and both ACode parameters stay null, so a test varies only the pair and
    // SectorRate.
    int assign(const QString& master, const QString& sector, const QVariant& rate)
    {
        return call(u"AssignKalaSector;1"_s, {{u"MasterCode"_s, master},
                                              {u"SectorCode"_s, sector},
                                              {u"SectorRate"_s, rate},
                                              {u"ChangeKind"_s, u"SE"_s},
                                              {u"MasterACode"_s, QVariant()},
                                              {u"SectorACode"_s, QVariant()},
                                              {u"MasterRate"_s, 1}});
    }
    // A null answer converts to 0.0. That cannot be confused with an assigned rate, because
    // AssignKalaSector refuses 0.
    double rateOf(const QString& master, const QString& sector)
    {
        return db
            ->scalar(
                uR"sql(SELECT SectorRate FROM KalaSector WHERE MasterCode = :M AND SectorCode = :S)sql"_s,
                {{u"M"_s, master}, {u"S"_s, sector}})
            .toDouble();
    }
    // Deletes the row first so that a code already present in Users can be set up again. As the
    // list tests show, a null viKala leaves the items unrestricted and "ALL" opens every ordinary
    // warehouse, while a code narrows the user to that one item or warehouse.
    void addUser(int code, const QVariant& viKala, const QVariant& viAnbar)
    {
        db->exec(uR"sql(DELETE FROM Users WHERE User_code = :C)sql"_s, {{u"C"_s, code}});
        db->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Kala, Vi_Anbar) VALUES (:C, 'u', :K, :A))sql"_s,
                 {{u"C"_s, code}, {u"K"_s, viKala}, {u"A"_s, viAnbar}});
    }
    // active = 1 lists active items only and 2 adds the idle ones. The user code is an int for the
    // tests but goes to the procedure as text.
    engine::ProcResult treeList(const QString& kind, const QVariant& anbar, int user, int active = 1)
    {
        return db->call(u"TreeListOfKala;1"_s, {{u"List_Kind"_s, kind},
                                                {u"A_Code"_s, anbar},
                                                {u"kind"_s, false},
                                                {u"Active_Kala"_s, active},
                                                {u"UserCode"_s, QString::number(user)}});
    }
    // Code -> stock of the rows a list answered.
    static QMap<QString, double> stockOf(const engine::ProcResult& r)
    {
        // The map drops row order and keeps one entry per code, so two rows for the same item
        // would collapse into the last one. Tests that care about order or row count must look at
        // the result set itself.
        QMap<QString, double> out;
        // value(0) gives an empty result set when the call returned none, so the loop simply does
        // not run.
        const engine::ResultSet& rows = r.resultSets.value(0);
        for (int i = 0; i < rows.rowCount(); ++i)
            out.insert(rows.value(i, u"K_Code"_s).toString(), rows.value(i, u"Mojodi"_s).toDouble());
        return out;
    }
};

TEST_P(InventoryProceduresTest, AssignKalaSectorAnswersEachCase)
{
    const QString master = addKala(u"کيسه برنج"_s);
    const QString part = addKala(u"برنج فله"_s, u"100"_s, 2);
    const QString other = addKala(u"روغن"_s, u"100"_s, 2);
    // This link must exist before the cases run: "already linked" repeats it, and "the master is a
    // part of it" tries it the other way round.
    ASSERT_EQ(assign(master, other, 4.0), SectorAssigned);
    // The order of the cases counts. The pair master and part is refused twice for its rate before
    // the last case links it; had a refusal left a row behind, that last case would answer
    // SectorAlreadyLinked.
    struct Case {
        const char* what;
        QString master, sector;
        double rate;
        int expected;
    } const cases[] = {
        {"no master", u"10-023-99999999"_s, part, 10.0, SectorMasterMissing},
        {"no part item", master, u"10-023-99999999"_s, 10.0, SectorAssignError},
        {"a rate of 0", master, part, 0.0, SectorAssignError},
        {"a negative rate", master, part, -2.0, SectorAssignError},
        {"the master itself", master, master, 10.0, SectorLinksBack},
        {"the master is a part of it", other, master, 10.0, SectorLinksBack},
        {"already linked", master, other, 10.0, SectorAlreadyLinked},
        {"linked", master, part, 2.5, SectorAssigned},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assign(c.master, c.sector, c.rate), c.expected) << c.what;
    // Two links: the one to other made up front and the one to part from the last case.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaSector WHERE MasterCode = :M)sql"_s, {{u"M"_s, master}}),
              2);
    EXPECT_DOUBLE_EQ(rateOf(master, part), 2.5);
    // The refused repeat asked for 10.0, so 4.0 shows that it did not overwrite the existing rate.
    EXPECT_DOUBLE_EQ(rateOf(master, other), 4.0);
}

TEST_P(InventoryProceduresTest, ARateChangeTouchesOnlyThatMastersLink)
{
    const QString first = addKala(u"کارتن چاي"_s);
    const QString second = addKala(u"بسته چاي"_s);
    const QString part = addKala(u"چاي فله"_s, u"100"_s, 2);
    // Both masters share one part item, so an update that matched on SectorCode alone would also
    // change the second link's 3.0.
    ASSERT_EQ(assign(first, part, 10.0), SectorAssigned);
    ASSERT_EQ(assign(second, part, 3.0), SectorAssigned);
    auto setRate = [&](const QString& master, const QString& sector, double rate) {
        return call(u"SetKalaSectorRate"_s,
                    {{u"MasterCode"_s, master}, {u"SectorCode"_s, sector}, {u"SectorRate"_s, rate}});
    };
    EXPECT_EQ(setRate(first, part, 12.5), SectorRateSet);
    EXPECT_DOUBLE_EQ(rateOf(first, part), 12.5);
    EXPECT_DOUBLE_EQ(rateOf(second, part), 3.0);
    EXPECT_EQ(setRate(first, part, 0), SectorRateNotPositive);
    // Both items exist but were never linked to each other, which gives a different code from a
    // bad rate.
    EXPECT_EQ(setRate(first, second, 2), SectorRateLinkMissing);
    // Neither the rate of 0 nor the missing link disturbed the 12.5 set earlier.
    EXPECT_DOUBLE_EQ(rateOf(first, part), 12.5);
}

TEST_P(InventoryProceduresTest, RemovingALinkKeepsThePartItemAndDeletingAnItemDropsItsLinks)
{
    const QString master = addKala(u"گوني شکر"_s);
    const QString part = addKala(u"شکر فله"_s, u"100"_s, 2);
    const QString spare = addKala(u"قند فله"_s, u"100"_s, 2);
    ASSERT_EQ(assign(master, part, 50.0), SectorAssigned);
    ASSERT_EQ(assign(master, spare, 40.0), SectorAssigned);
    auto remove = [&](const QString& sector) {
        return call(u"RemoveAssignSector;1"_s, {{u"MasterCode"_s, master}, {u"SectorCode"_s, sector}});
    };
    EXPECT_EQ(remove(part), SectorRemoved);
    // Removing the same link twice is not silently accepted; the second call reports that there
    // was nothing to remove.
    EXPECT_EQ(remove(part), SectorLinkMissing);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, part}}), 1);
    // An item that is only a part of another can be deleted: the link to its master does not block
    // it and goes with it.
    EXPECT_EQ(call(u"Del_Kala;1"_s, {{u"K_Code"_s, spare}}), 1);
    // Counts the whole table: the link to part went by the explicit removal and the link to spare
    // with its item, so nothing may be left.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaSector)sql"_s), 0);
}

TEST_P(InventoryProceduresTest, ACounterSalePriceReachesEveryWarehouseRowAndTheItem)
{
    // Two warehouses give the item two Inventory rows, which is why the counts below expect 2.
    const QString item = addKala(u"نان"_s, u"100,101"_s);
    const QString neighbour = addKala(u"شير"_s, u"100,101"_s);
    auto setPrice = [&](const QString& code, qint64 raw) {
        // fromRaw takes the stored integer, which has 10,000 steps per currency unit. 125,000,000
        // raw is therefore a price of 12,500, and -10,000 is a price of -1.
        return call(u"SetKalaCounterPrice"_s,
                    {{u"K_Code"_s, code}, {u"Price"_s, QVariant::fromValue(Currency::fromRaw(raw))}});
    };
    EXPECT_EQ(setPrice(item, 125'000'000), CounterPriceSet);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE K_Code = :K AND L_P_Omdeh = 125000000)sql"_s,
                    {{u"K"_s, item}}),
              2);
    // The same price must also be on the item's own record, in K_PrRe.
    EXPECT_EQ(count(uR"sql(SELECT K_PrRe FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, item}}),
              125'000'000);
    // The neighbour sits in the same two warehouses, so its zero prices show that the update was
    // limited by item and not by warehouse.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE K_Code = :K AND L_P_Omdeh = 0)sql"_s,
                    {{u"K"_s, neighbour}}),
              2);
    // A refused price changes nothing.
    EXPECT_EQ(setPrice(item, -10'000), CounterPriceNegative);
    EXPECT_EQ(setPrice(u"10-023-99999999"_s, 10'000), CounterPriceKalaMissing);
    // Two rows of 125,000,000 each make 250,000,000; any change by the refused calls would alter
    // the sum.
    EXPECT_EQ(count(uR"sql(SELECT SUM(L_P_Omdeh) FROM Inventory WHERE K_Code = :K)sql"_s, {{u"K"_s, item}}),
              250'000'000);
}

TEST_P(InventoryProceduresTest, TheGoodsOnlyListFollowsWarehouseActivityAndVisibility)
{
    const QString a = addKala(u"الف"_s, u"100,101"_s);
    const QString b = addKala(u"ب"_s, u"101"_s);
    const QString idle = addKala(u"راکد"_s, u"100"_s);
    // Warehouse 900 and its stock of 1000 are written by SQL. If the list counted it, the total
    // for a would be 1007 instead of 7.
    db->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('900', 'سيستم', 0))sql"_s);
    db->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('900', :K, 1000))sql"_s,
             {{u"K"_s, a}});
    // Item a gets 2 in warehouse 100 and 5 in 101, and b gets 7 in 101. Both then total 7 over all
    // warehouses, while the per-warehouse figures differ and show which rows were summed.
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = 2 WHERE A_Code = '100' AND K_Code = :K)sql"_s,
             {{u"K"_s, a}});
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = 5 WHERE A_Code = '101' AND K_Code = :K)sql"_s,
             {{u"K"_s, a}});
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = 7 WHERE A_Code = '101' AND K_Code = :K)sql"_s,
             {{u"K"_s, b}});
    db->exec(uR"sql(UPDATE KalaId SET Active = 0 WHERE K_Code = :K)sql"_s, {{u"K"_s, idle}});
    // Three kinds of sight: 7001 sees everything, 7002 only warehouse 101, 7003 only item a. Code
    // 7999 is left without a row on purpose.
    addUser(7001, QVariant(), u"ALL"_s);
    addUser(7002, QVariant(), u"101"_s);
    addUser(7003, a, u"ALL"_s);
    // A null anbar asks for all warehouses the user may see. For 7001 item a gives 2 + 5 = 7, for
    // 7002 only the 5 from warehouse 101.
    struct Case {
        const char* what;
        QVariant anbar;
        int user, active;
        QMap<QString, double> expected;
    } const cases[] = {
        {"every warehouse below 900, summed", QVariant(), 7001, 1, {{a, 7.0}, {b, 7.0}}},
        {"one warehouse", u"100"_s, 7001, 1, {{a, 2.0}}},
        {"all goods, the idle one too", u"100"_s, 7001, 2, {{a, 2.0}, {idle, 0.0}}},
        {"a user who sees warehouse 101 only", QVariant(), 7002, 1, {{a, 5.0}, {b, 7.0}}},
        {"outside the user's warehouses", u"100"_s, 7002, 1, {}},
        {"a user who sees one item", QVariant(), 7003, 1, {{a, 7.0}}},
        {"a system warehouse", u"900"_s, 7001, 1, {}},
        {"a user without a row", QVariant(), 7999, 1, {}},
    };
    for (const Case& c : cases) {
        const auto r = treeList(u"Kala_Only"_s, c.anbar, c.user, c.active);
        // An empty list is still a success: a forbidden warehouse, a system warehouse and an
        // unknown user all answer TreeListListed with no rows.
        EXPECT_EQ(r.returnValue, TreeListListed) << c.what;
        EXPECT_EQ(stockOf(r), c.expected) << c.what;
    }
    // The kind is matched without regard to case. Warehouse 101 holds a and b, hence two rows.
    const auto shown = treeList(u"kala_only"_s, u"101"_s, 7001);
    ASSERT_EQ(shown.resultSets.value(0).rowCount(), 2);
    // Item a was created with a null K_CodeUser, and the list shows its item code in that column.
    EXPECT_EQ(shown.resultSets[0].value(0, u"K_UserCode"_s).toString(), a);
    EXPECT_EQ(shown.resultSets[0].value(0, u"Name"_s).toString(), u"الف"_s);
}

TEST_P(InventoryProceduresTest, AnUnknownKindIsRefused)
{
    addKala(u"پيراهن"_s);
    // The user may see everything, so the refusal can only come from the unknown kind.
    addUser(7001, QVariant(), u"ALL"_s);
    EXPECT_EQ(treeList(u"Kala_Colour"_s, QVariant(), 7001).returnValue, TreeListUnknownKind);
}

OUTLET_ON_ALL_ENGINES(InventoryProceduresTest);

} // namespace

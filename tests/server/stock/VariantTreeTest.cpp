// The goods tree picker's model, expiry and serial lists: an item of the kind with its models and their
// colours, its batches or its serials under it, each node's stock summed over the chosen warehouse or every
// warehouse below "900", and only the goods the user may see, on both engines.
#include "server/stock/StockFixture.h"

#include "server/goods/InventoryProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// Calls TreeListOfKala over one small set of stocks and compares the tree it returns, flattened to
// text. SetUp gives item B models, a colour, batches and a serial at once, so the same item
// answers each kind of list. tree runs the procedure for a kind, a warehouse and a user, and nodes
// turns the rows into lines that show name, stock and parent together. The amounts differ between
// warehouses, so a sum over the wrong ones gives another number.
class VariantTreeTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        // User 7001 sees all goods and 7002 only item A, so B's tree must be hidden from the
        // second.
        db->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala, Vi_Anbar)
                        VALUES (7001, 'u1', 'ALL', 'ALL'), (7002, 'u2', :A, 'ALL'))sql"_s,
                 {{u"A"_s, kA}});
        setFlags(kB, true, true, true);
        ASSERT_EQ(newAnbar(u"انبار ضايعات"_s, u"900"_s), 1);
        // The 50 here and the 9 of model M1 below are decoys: if warehouse 900 were counted, the
        // item would show 58 instead of 8 and the model 13 instead of 4.
        db->exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('900', :K, 50)"_s, {{u"K"_s, kB}});
        // Sets 4 in both 100 and 101, hence 8 over all and 4 for one warehouse. The item's figure
        // comes from its own stock row and not from its children, whose amounts need not add up to
        // it.
        db->exec(u"UPDATE Inventory SET Mojodi = 4 WHERE K_Code = :K AND A_Code < '900'"_s, {{u"K"_s, kB}});
        db->exec(uR"sql(INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES ('M1', 'طرح يک', :Mk))sql"_s,
                 {{u"Mk"_s, kMaker}});
        db->exec(u"INSERT INTO Color (C_Code, C_Name) VALUES ('C1', 'سرخ')"_s);
        db->exec(uR"sql(INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES
                        ('100', :K, 'M1', 3), ('101', :K, 'M1', 1), ('900', :K, 'M1', 9))sql"_s,
                 {{u"K"_s, kB}});
        db->exec(uR"sql(INSERT INTO Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES
                        ('100', :K, 'M1', 'C1', 2), ('101', :K, 'M1', 'C1', 1))sql"_s,
                 {{u"K"_s, kB}});
        // B1 lies in two warehouses and must come out as one node of 2 + 1 = 3. B2 has no
        // Gregorian expiry, which brings the Solar date into play.
        db->exec(
            uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi) VALUES
                        ('100', :K, 'B1', '2026-01-01 00:00:00', '1404/10/11', 2),
                        ('101', :K, 'B1', '2026-01-01 00:00:00', '1404/10/11', 1),
                        ('101', :K, 'B2', NULL, '1405/01/01', 5))sql"_s,
            {{u"K"_s, kB}});
        db->exec(uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar)
                        VALUES ('100', :K, 'S-1', 1, '1403/01/01', '1404/01/01'))sql"_s,
                 {{u"K"_s, kB}});
    }
    // A null warehouse asks for the sum over the warehouses. The flag named kind is true for the
    // model list only. The return code is checked without stopping, so a failed call also shows up
    // in the caller's comparison.
    engine::ResultSet tree(const QString& kind, const QVariant& anbar, int user = 7001)
    {
        const engine::ProcResult r =
            db->call(u"TreeListOfKala;1"_s, {{u"List_Kind"_s, kind},
                                             {u"A_Code"_s, anbar},
                                             {u"kind"_s, kind == u"Kala_Model"},
                                             {u"Active_Kala"_s, 1},
                                             {u"UserCode"_s, QString::number(user)}});
        EXPECT_EQ(r.returnValue, server::goods::TreeListListed);
        return r.resultSets.value(0);
    }
    // "name stock parent-of-the-node" per row.
    static QStringList nodes(const engine::ResultSet& r)
    {
        // Rows name their parent by code, so the names are collected in a first pass and looked up
        // in a second. A top node's parent, -1, is no row's code, so its brackets stay empty, as
        // in "کالا ب 8 <>".
        QHash<QString, QString> nameOf;
        for (int i = 0; i < r.rowCount(); ++i)
            nameOf.insert(r.value(i, u"Child_Code"_s).toString(), r.value(i, u"Name"_s).toString());
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << u"%1 %2 <%3>"_s.arg(r.value(i, u"Name"_s).toString(), r.value(i, u"Mojodi"_s).toString(),
                                       nameOf.value(r.value(i, u"Parent_Code"_s).toString()));
        return out;
    }
};

TEST_P(VariantTreeTest, ModelsAndColoursUnderTheirItemWithTheirStock)
{
    // The order is part of the check: item, then its model, then the model's colour. The colour's
    // 3 is 2 in warehouse 100 and 1 in 101.
    EXPECT_EQ(nodes(tree(u"Kala_Model"_s, QVariant())),
              (QStringList{u"کالا ب 8 <>"_s, u"طرح يک 4 <کالا ب>"_s, u"سرخ 3 <طرح يک>"_s}));
    EXPECT_EQ(nodes(tree(u"Kala_Model"_s, u"101"_s)),
              (QStringList{u"کالا ب 4 <>"_s, u"طرح يک 1 <کالا ب>"_s, u"سرخ 1 <طرح يک>"_s}));
    const engine::ResultSet r = tree(u"Kala_Model"_s, QVariant());
    // Row 2 is the colour, which carries the codes of its model and item as well, while the item
    // in row 0 has no model code.
    EXPECT_EQ(r.value(2, u"M_Code"_s).toString(), u"M1"_s);
    EXPECT_EQ(r.value(2, u"C_Code"_s).toString(), u"C1"_s);
    EXPECT_EQ(r.value(2, u"K_Code"_s).toString(), kB);
    EXPECT_EQ(r.value(0, u"Parent_Code"_s).toString(), u"-1"_s);
    EXPECT_TRUE(r.value(0, u"M_Code"_s).isNull());
    EXPECT_EQ(tree(u"Kala_Model"_s, QVariant(), 7002).rowCount(), 0) << "B is not the user's to see";
}

TEST_P(VariantTreeTest, BatchesAndSerialsUnderTheirItem)
{
    const engine::ResultSet batches = tree(u"Kala_Exp"_s, QVariant());
    EXPECT_EQ(nodes(batches), (QStringList{u"کالا ب 8 <>"_s, u"B1 3 <کالا ب>"_s, u"B2 5 <کالا ب>"_s}));
    EXPECT_EQ(batches.value(1, u"BatchNo"_s).toString(), u"B1"_s);
    // Only the start is compared, because the stored value also has a time of day.
    EXPECT_TRUE(batches.value(1, u"Exp_Date"_s).toString().startsWith(u"2026-01-01"_s));
    EXPECT_EQ(batches.value(2, u"Exp_Date"_s).toString(), u"1405/01/01"_s) << "the Solar date when no other";
    EXPECT_TRUE(batches.value(0, u"Exp_Date"_s).isNull()) << "an item node has no expiry date";
    const engine::ResultSet serials = tree(u"Kala_Serial"_s, u"100"_s);
    EXPECT_EQ(nodes(serials), (QStringList{u"کالا ب 4 <>"_s, u"S-1 1 <کالا ب>"_s}));
    EXPECT_EQ(serials.value(1, u"EWar"_s).toString(), u"1404/01/01"_s);
    // The remaining row is the item itself: it stays listed when the chosen warehouse holds none
    // of its serials, whereas an item the user may not see gives no row at all.
    EXPECT_EQ(tree(u"Kala_Serial"_s, u"101"_s).rowCount(), 1) << "no serial in 101";
}

OUTLET_ON_ALL_ENGINES(VariantTreeTest);

} // namespace

// The shared goods lists: variants by business kind, the goods visibility of the user on the server,
// the stock-control value per warehouse, and the refresh.

#include "TestWorkstation.h"
#include "support/TestFiles.h"

#include "core/access/LoginState.h"
#include "core/data/ItemLists.h"
#include "server/Modules.h"
#include "server/goods/ItemListViews.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// Warehouse 100 controls stock, 101 does not. Goods (all internal supply unless said):
//   A "شير"   in 100 (stock 5) and 101 (stock 0), item without its own control
//   B "ماست"  in 100, item under control
//   C "پنير"  in 100, inactive
//   D "کره"   in 100 (stock 0) and 101 (stock 2), hidden from searches
//   E "خامه"  in 101, external supply, type MA
class ItemListsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // Seeds one year database through db and reads it back through lists, which works on the
    // connection of dm1. db is a borrowed pointer into y and is valid only while y lives.
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, kYearDb);
        db = y->year.get();
        exec(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES ('10', 'لبنيات', '0', 1))sql");
        exec(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            VALUES ('10023', 'شير', '10', 2))sql");
        exec(R"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql");
        exec(R"sql(
            INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi)
            VALUES ('100', 'اصلي', 1))sql");
        exec(R"sql(
            INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi)
            VALUES ('101', 'فرعي', 0))sql");
        exec(R"sql(INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('قرمز'))sql");
        // The last argument is the body of an UPDATE ... SET. K_PropID1 = 1 points at the property
        // inserted just above, which is why A is the item that has a property value.
        kala("A", "شير", "CtrMojodi = 0, K_CodeUser = 'U-A', K_PropID1 = 1");
        kala("B", "ماست", "CtrMojodi = 1, K_CodeUser = 'U-B'");
        kala("C", "پنير", "Active = 0");
        kala("D", "کره", "VisibilityOnFactorSearch = 0");
        kala("E", "خامه", "K_ProviderKind = 'E', K_Type = 'EG', K_ProviderCode = 7");
        stock("100", "A", 5);
        stock("101", "A", 0);
        stock("100", "B", 1);
        stock("100", "C", 9);
        stock("100", "D", 0);
        stock("101", "D", 2);
        stock("101", "E", 3);
        user(5001, "ALL");
        // The visible goods are one comma-separated string of full item codes, here those of B and
        // E.
        user(5002, u"%1,%2"_s.arg(code("B"), code("E")));
        // Business kind 8 has no property columns. Tests that need them build a TItemLists of
        // their own with another kind.
        lists = std::make_unique<TItemLists>(*y->dm1->MSConnection1, 8);
        // Lists opened without a visibility user of their own use this global, so by default the
        // tests run as user 5001, who sees all goods.
        UserKalaVisibility = u"5001"_s;
    }
    // Released in reverse order of creation: the lists use a connection held by y, and y is
    // connected to the database of ws. The global is cleared so that the next test does not
    // inherit a user.
    void TearDown() override
    {
        UserKalaVisibility.clear();
        lists.reset();
        y.reset();
        ws.reset();
    }

    void exec(const char* sql) { db->exec(QString::fromUtf8(sql)); }
    // Codes differ in their last character only: "A" gives "10-023-0000000A". The row helpers rely
    // on this when they shorten a code to its last character, so pass one character here.
    static QString code(const char* k) { return u"10-023-0000000"_s + QLatin1String(k); }
    // Inserts an item with common values and then applies the differences in a second statement,
    // so that columns not named in set keep their database defaults.
    void kala(const char* k, const char* name, const char* set)
    {
        db->exec(uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, P_Fo2)
            VALUES (:K, :N, '10023', 1, 150000, 140000))sql"_s,
                 {{u"K"_s, code(k)}, {u"N"_s, QString::fromUtf8(name)}});
        // set is pasted into the SQL text and read as Latin-1, so it must be a fixed ASCII
        // literal; the item code goes in as a parameter.
        db->exec(uR"sql(UPDATE KalaId SET %1 WHERE K_Code = :K)sql"_s.arg(QLatin1String(set)),
                 {{u"K"_s, code(k)}});
    }
    void stock(const char* a, const char* k, double qty)
    {
        db->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES (:A, :K, :Q))sql"_s,
                 {{u"A"_s, QLatin1String(a)}, {u"K"_s, code(k)}, {u"Q"_s, qty}});
    }
    void user(int userCode, const QString& viKala, bool deleted = false)
    {
        db->exec(uR"sql(
                INSERT INTO Users (User_code, User_Name, Vi_Kala, User_IsDelete)
                VALUES (:C, :N, :V, :D))sql"_s,
                 {{u"C"_s, userCode},
                  {u"N"_s, u"u%1"_s.arg(userCode)},
                  {u"V"_s, viKala},
                  {u"D"_s, deleted ? 1 : 0}});
    }
    // "A_Code/K" of every row, in list order.
    static QStringList rowsOf(TMSQuery* q)
    {
        // Rewinds first, so it gives the full list wherever the cursor stands, and leaves the
        // cursor at the end. A row of warehouse 100 with code "10-023-0000000A" becomes "100/A".
        QStringList out;
        for (q->first(); !q->eof(); q->next())
            out << q->fieldByName(u"A_Code"_s).asString() + u'/' +
                       q->fieldByName(u"K_Code"_s).asString().right(1);
        return out;
    }
    // Sets the list up in the order warehouse, visibility user, open. An empty warehouse means all
    // of them; an empty viKCode sets no user on the list, which leaves it to the global one.
    QStringList open(TMSQuery* q, const QString& warehouse, const QString& viKCode = {})
    {
        lists->chooseWarehouse(q, warehouse);
        if (!viKCode.isEmpty())
            lists->setVisibilityUser(q, viKCode);
        lists->openList(q);
        return rowsOf(q);
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    engine::Connection* db = nullptr;
    std::unique_ptr<TItemLists> lists;
};

// 101/A is listed although its stock is 0: lack of stock removes a row only for an item hidden
// from searches, which is why 100/D is missing and 101/D, with stock 2, is there.
TEST_P(ItemListsTest, ListsEveryWarehouseRowByWarehouseThenCode)
{
    // C is inactive; D only where it has stock.
    EXPECT_EQ(open(lists->MsKalaExits, {}), (QStringList{"100/A", "100/B", "101/A", "101/D", "101/E"}));
}

TEST_P(ItemListsTest, OneWarehouseIsOrderedByName)
{
    // شير (A) before ماست (B) in code-point order of the stored names.
    EXPECT_EQ(open(lists->MsKalaExits, u"100"_s), (QStringList{"100/A", "100/B"}));
    // By the first letters of the names, خ (U+062E) comes before ش (U+0634) and ک (U+06A9), which
    // gives E, A, D instead of the code order A, D, E.
    EXPECT_EQ(open(lists->MsKalaExits, u"101"_s), (QStringList{"101/E", "101/A", "101/D"}));
}

TEST_P(ItemListsTest, GoodsVisibilityOfTheUser)
{
    struct Case {
        const char* user;
        QStringList rows;
    } const cases[] = {
        {"5001", {"100/A", "100/B", "101/A", "101/D", "101/E"}}, // "ALL"
        {"5002", {"100/B", "101/E"}},                            // its two codes only
        {"5003", {}},                                            // deleted user
        {"5004", {}},                                            // no Users row
        {"5005", {}},                                            // an empty list
        {"5006", {"100/A", "100/B", "101/A", "101/D", "101/E"}}, // "all" in another case
        {"ALL", {"100/A", "100/B", "101/A", "101/D", "101/E"}},  // the counter-sale forms
        {"x", {}},                                               // not a user code
    };
    user(5003, u"ALL"_s, true);
    user(5005, QString());
    // The blanks around the word matter as well as its case: both must be ignored for this user to
    // see everything.
    user(5006, u" all "_s);
    // The same query is reopened for each case, so a visibility left over from the previous user
    // would show up as wrong rows.
    for (const Case& c : cases)
        EXPECT_EQ(open(lists->MsKalaExits, {}, QLatin1String(c.user)), c.rows) << c.user;
}

TEST_P(ItemListsTest, ACodeDoesNotMatchInsideALongerListedCode)
{
    // The list reads "10-023-0000000A9, 10-023-0000000B". A's code is the start of the first entry
    // but not equal to it, so a plain substring search would wrongly show A. The blank after the
    // comma must not keep B from matching.
    user(5007, code("A") + u"9, "_s + code("B"));
    EXPECT_EQ(open(lists->MsKalaExits, u"100"_s, u"5007"_s), QStringList{"100/B"});
}

TEST_P(ItemListsTest, StockControlComesFromEachRowsOwnWarehouse)
{
    // The same item A: controlled in 100 (warehouse flag), not in 101; B by its own flag; E never.
    lists->chooseWarehouse(lists->MsKalaExits, {});
    lists->openList(lists->MsKalaExits);
    // Collected by "warehouse/item", because the same item can have a different value in each
    // warehouse.
    QHash<QString, QVariant> ctrl;
    for (TMSQuery* q = lists->MsKalaExits; !q->eof(); q->next())
        ctrl.insert(q->fieldByName(u"A_Code"_s).asString() + u'/' +
                        q->fieldByName(u"K_Code"_s).asString().right(1),
                    q->fieldByName(u"Ctrl"_s).value());
    EXPECT_EQ(ctrl.value("100/A").toInt(), 1);
    EXPECT_EQ(ctrl.value("101/A").toInt(), 0);
    EXPECT_EQ(ctrl.value("100/B").toInt(), 1);
    EXPECT_EQ(ctrl.value("101/D").toInt(), 0);
    EXPECT_EQ(ctrl.value("101/E").toInt(), 0);
    // toInt() gives 0 for a null value too, so the check above cannot tell "not controlled" from
    // "no value"; this one does.
    EXPECT_FALSE(ctrl.value("101/E").isNull());
}

TEST_P(ItemListsTest, ColumnsFollowTheBusinessKindAndTheList)
{
    // Takes the list as a pointer to member because every call builds a fresh TItemLists for its
    // kind. That object dies on return, so the column names are handed out and not the query.
    const auto columns = [&](int kind, TMSQuery* TItemLists::*member) {
        TItemLists l(*y->dm1->MSConnection1, kind);
        TMSQuery* q = l.*member;
        l.chooseWarehouse(q, u"100"_s);
        l.openList(q);
        return q->fields();
    };
    const QStringList plain = columns(8, &TItemLists::MsKalaExits);
    EXPECT_TRUE(plain.contains("P_Fo5", Qt::CaseInsensitive));
    EXPECT_TRUE(plain.contains("K_ProviderKind", Qt::CaseInsensitive));
    EXPECT_FALSE(plain.contains("KPr_Name1", Qt::CaseInsensitive));

    // Kind 3 has two property columns, so KPr_Name3 is the first that must be absent.
    const QStringList two = columns(3, &TItemLists::MsKalaExits);
    EXPECT_TRUE(two.contains("P_Fo2", Qt::CaseInsensitive)); // the price levels stay with properties
    EXPECT_TRUE(two.contains("Kpr2_ID", Qt::CaseInsensitive));
    EXPECT_FALSE(two.contains("KPr_Name3", Qt::CaseInsensitive));
    // filter() matches substrings, so a size of 1 also shows that the provider kind was not added
    // a second time under a longer name.
    EXPECT_EQ(two.filter(u"K_ProviderKind"_s, Qt::CaseInsensitive).size(), 1);

    // Kind 12 has five properties, the largest number; this list carries them but neither prices
    // nor the provider.
    const QStringList five = columns(12, &TItemLists::MSKalaProMavad);
    EXPECT_TRUE(five.contains("KPr_Name5", Qt::CaseInsensitive));
    EXPECT_FALSE(five.contains("K_ProviderKind", Qt::CaseInsensitive));
    EXPECT_FALSE(five.contains("P_Fo2", Qt::CaseInsensitive));

    const QStringList fz = columns(4, &TItemLists::MsKalaExistsForFZ);
    EXPECT_TRUE(fz.contains("List_PrRe", Qt::CaseInsensitive));
    EXPECT_FALSE(fz.contains("P_Fo2", Qt::CaseInsensitive));
    EXPECT_TRUE(fz.contains("KPr_Name1", Qt::CaseInsensitive));
    for (const QStringList* l : {&plain, &two, &five, &fz})
        EXPECT_EQ(QSet<QString>(l->begin(), l->end()).size(), l->size()); // each column once
}

TEST_P(ItemListsTest, PropertyValueAndDisplayKinds)
{
    // Kind 5 has one property column, KPr_Name1.
    TItemLists l(*y->dm1->MSConnection1, 5);
    // The display kinds are set before chooseWarehouse and openList, and both calls are repeated
    // after each change below, so that the list is set up anew with the new kinds.
    l.WhichKalaCode = u"UC"_s;
    l.chooseWarehouse(l.MsKalaExits, u"100"_s);
    l.openList(l.MsKalaExits);
    // The field reads that follow use the current row, so a failed locate must stop the test and
    // not let it read some other item.
    ASSERT_TRUE(l.MsKalaExits->locate(u"K_Code"_s, code("A")));
    EXPECT_EQ(l.MsKalaExits->fieldByName(u"KPr_Name1"_s).asString(), u"قرمز"_s);
    EXPECT_EQ(l.MsKalaExits->fieldByName(u"K_UserCode"_s).asString(), u"U-A"_s);
    ASSERT_TRUE(l.MsKalaExits->locate(u"K_Code"_s, code("B")));
    EXPECT_TRUE(l.MsKalaExits->fieldByName(u"KPr_Name1"_s).isNull()); // row kept without it

    // The full name: the stored name and the item's property values; an item without them keeps its name.
    l.WhichKalaName = u"FN"_s;
    l.chooseWarehouse(l.MsKalaExits, u"100"_s);
    l.openList(l.MsKalaExits);
    ASSERT_TRUE(l.MsKalaExits->locate(u"K_Code"_s, code("A")));
    // The stored name and the property value are joined with one blank. B has no property value
    // and must not end in a stray blank.
    EXPECT_EQ(l.MsKalaExits->fieldByName(u"K_Name1"_s).asString(), u"شير قرمز"_s);
    ASSERT_TRUE(l.MsKalaExits->locate(u"K_Code"_s, code("B")));
    EXPECT_EQ(l.MsKalaExits->fieldByName(u"K_Name1"_s).asString(), u"ماست"_s);

    // Kinds the lists do not know leave the columns in place with null values; the query still
    // opens and returns rows.
    l.WhichKalaCode = u"ZZ"_s;
    l.WhichKalaName = u"ZZ"_s;
    l.chooseWarehouse(l.MsKalaExits, u"100"_s);
    l.openList(l.MsKalaExits);
    EXPECT_TRUE(l.MsKalaExits->fieldByName(u"K_UserCode"_s).isNull());
    EXPECT_TRUE(l.MsKalaExits->fieldByName(u"K_Name1"_s).isNull());
}

TEST_P(ItemListsTest, MembersDifferInTheirRows)
{
    // Production materials only; MsTrans_MC never lists a hidden item, stock or not.
    EXPECT_EQ(open(lists->MSKalaProMavad, {}), QStringList{}); // E is "EG": no MA/PR yet
    // B gets a production type so that one row qualifies. E's type "EG" is not among those this
    // list accepts.
    db->exec(uR"sql(UPDATE KalaId SET K_Type = 'MA' WHERE K_Code = :K)sql"_s, {{u"K"_s, code("B")}});
    EXPECT_EQ(open(lists->MSKalaProMavad, {}), QStringList{"100/B"});
    // Differs from MsKalaExits by 101/D, which is missing here in spite of its stock of 2.
    EXPECT_EQ(open(lists->MsTrans_MC, {}), (QStringList{"100/A", "100/B", "101/A", "101/E"}));

    // Set before the warehouse is chosen, so the choice must not reset it. The filter drops 101/A,
    // whose stock is 0, and keeps 101/D, whose stock is 2.
    lists->setOnlyInStock(lists->MsKalaExistsToGhabz, true);
    lists->chooseWarehouse(lists->MsKalaExistsToGhabz, {}); // all warehouses keep the filter
    lists->openList(lists->MsKalaExistsToGhabz);
    EXPECT_EQ(rowsOf(lists->MsKalaExistsToGhabz), (QStringList{"100/A", "100/B", "101/D", "101/E"}));
}

TEST_P(ItemListsTest, TransferListNeedsBothWarehouses)
{
    // The first code is the source and the second the destination. B and C have stock rows in 100
    // only and E in 101 only, so they cannot form a pair; A has 5 at the source and 0 at the
    // destination, hence "A:5>0".
    lists->chooseTransfer(u"100"_s, u"101"_s);
    lists->openList(lists->MsqTransKala);
    QStringList got;
    for (TMSQuery* q = lists->MsqTransKala; !q->eof(); q->next())
        got << q->fieldByName(u"K_Code"_s).asString().right(1) + u':' +
                   QString::number(q->fieldByName(u"S_Mojodi"_s).asFloat()) + u'>' +
                   QString::number(q->fieldByName(u"D_Mojodi"_s).asFloat());
    // D has no stock at the source and is hidden from searches.
    EXPECT_EQ(got, QStringList{"A:5>0"});
}

TEST_P(ItemListsTest, RefreshKeepsWarehousesAndReturnsToTheUsersVisibility)
{
    // This list is opened with its own visibility, "ALL", which the refresh has to replace with
    // that of the current user.
    open(lists->MsKalaExits, u"101"_s, u"ALL"_s); // a counter-sale form
    open(lists->MsKalaExistsForEdit, {});
    lists->chooseTransfer(u"100"_s, u"101"_s);
    lists->openList(lists->MsqTransKala);
    // Changed after the lists were opened, so their rows still reflect the earlier visibility
    // until the refresh reads them again.
    UserKalaVisibility = u"5002"_s;
    kala("F", "دوغ", "CtrMojodi = 0");
    stock("101", "F", 1);
    // User 5002 sees listed codes only, so the new item would stay invisible without being
    // appended; the list now holds B, E and F.
    db->exec(uR"sql(UPDATE Users SET Vi_Kala = Vi_Kala || ',' || :K WHERE User_code = 5002)sql"_s,
             {{u"K"_s, code("F")}});

    lists->RefreshMsKalaInFDM1();

    // Warehouse 101 is kept while the visibility changes: A and D, shown under "ALL", are gone. E
    // comes before F because خ (U+062E) precedes د (U+062F).
    EXPECT_EQ(rowsOf(lists->MsKalaExits), (QStringList{"101/E", "101/F"}));
    EXPECT_EQ(rowsOf(lists->MsKalaExistsForEdit), (QStringList{"100/B", "101/E", "101/F"})); // all warehouses
    EXPECT_TRUE(lists->MsqTransKala->active());
    EXPECT_EQ(lists->MsqTransKala->param(u"S_Code"_s).toString(), u"100"_s);
    // Lists no form opened stay closed: they are read when a form opens them.
    EXPECT_FALSE(lists->MsTrans_MC->active());
    EXPECT_FALSE(lists->MsKalaExistsToGhabz->active());
    EXPECT_FALSE(lists->MSKalaProMavad->active());
}

TEST_P(ItemListsTest, RefreshOfOneItemTouchesOnlyItsRowsInEveryOpenList)
{
    open(lists->MsKalaExits, {});
    // Limited to one warehouse, so the refresh below must add F's row of 101 here but not that of
    // 100.
    open(lists->MsKalaExistsToGhabz, u"101"_s);
    ASSERT_TRUE(lists->MsKalaExits->locate(u"A_Code;K_Code"_s, QVariantList{u"101"_s, code("D")}));
    // Another item changes behind the lists' back: it must stay as it was read.
    db->exec(uR"sql(UPDATE KalaId SET K_Name1 = 'x' WHERE K_Code = :K)sql"_s, {{u"K"_s, code("B")}});

    kala("F", "دوغ", "CtrMojodi = 0");
    stock("100", "F", 1);
    stock("101", "F", 4);
    // The new rows go to the end and the list is not sorted again: 100/F follows 101/E, and in the
    // second list F stands last although its name would put it right after E.
    lists->RefreshItem(code("F"));
    EXPECT_EQ(rowsOf(lists->MsKalaExits),
              (QStringList{"100/A", "100/B", "101/A", "101/D", "101/E", "100/F", "101/F"}));
    EXPECT_EQ(rowsOf(lists->MsKalaExistsToGhabz), (QStringList{"101/E", "101/A", "101/D", "101/F"}));
    ASSERT_TRUE(lists->MsKalaExits->locate(u"K_Code"_s, code("B")));
    EXPECT_NE(lists->MsKalaExits->fieldByName(u"K_Name1"_s).asString(), u"x"_s);

    // Deactivated: its rows leave every list; a closed list stays closed.
    db->exec(uR"sql(UPDATE KalaId SET Active = 0 WHERE K_Code = :K)sql"_s, {{u"K"_s, code("A")}});
    // The item no longer qualifies, so its refresh removes the rows of both warehouses and puts
    // none back.
    lists->RefreshItem(code("A"));
    EXPECT_EQ(rowsOf(lists->MsKalaExits), (QStringList{"100/B", "101/D", "101/E", "100/F", "101/F"}));
    EXPECT_EQ(rowsOf(lists->MsKalaExistsToGhabz), (QStringList{"101/E", "101/D", "101/F"}));
    EXPECT_FALSE(lists->MsTrans_MC->active());
}

TEST(ItemListSql, VariantsByBusinessKind)
{
    // Indexed by business kind, 0 to 12, so the array size and the loop bound belong together:
    // kind 3 gives two properties, 4 and 5 give one, and 2, 6, 7 and 12 give five.
    const int expected[13] = {0, 0, 5, 2, 1, 1, 5, 5, 0, 0, 0, 0, 5};
    for (int kind = 0; kind <= 12; ++kind)
        EXPECT_EQ(server::goods::itemListPropertyCount(kind), expected[kind]) << kind;
}

OUTLET_ON_FORM_ENGINES(ItemListsTest);

} // namespace

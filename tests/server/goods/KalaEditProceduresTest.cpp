// Edit_Kala, Del_Kala and LogOutletKalaEdit on both engines.

#include "GoodsFixture.h"

#include "base/Currency.h"
#include "server/core/UsageChecks.h"
#include "server/goods/GoodsUsage.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/KalaProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::goods;

namespace
{

// Fixed codes in place of assigned ones, so that tests can name the items in SQL and compare codes
// directly. The leading 10-023 is section 10023.
const QString kA = u"10-023-00000001"_s;
const QString kB = u"10-023-00000002"_s;

// Works on two items: A is the one being edited or deleted, and B owns the names and codes that A
// must not take.
class KalaEditProceduresTest : public GoodsFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because it opens db and creates the unit, section, maker
        // and warehouse that both items refer to.
        GoodsFixture::SetUp();
        auto a = kala(u"کالاي الف"_s, kA);
        a[u"Barcode"_s] = u"BA"_s;
        ASSERT_EQ(newKala(a).returnValue, KalaCreated);
        // B holds a different value in each role: barcode BB, user code UB, technical code FB and
        // secondary code SB. A clash in a test therefore points to exactly one role.
        auto b = kala(u"کالاي ب"_s, kB);
        b[u"Barcode"_s] = u"BB"_s;
        b[u"K_CodeUser"_s] = u"UB"_s;
        b[u"K_CodeFani"_s] = u"FB"_s;
        ASSERT_EQ(newKala(b).returnValue, KalaCreated);
        db->exec(uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:K, 'SB'))sql"_s, {{u"K"_s, kB}});
    }

    // Edit_Kala's parameters as the goods list sends them for item A.
    engine::Params edit(const QString& code = kA) const
    {
        // Sent unchanged, these values keep A's name and barcode, so the edit succeeds. Each test
        // changes only the keys it is about. The three prices are 100, 120 and 130 units, so a
        // mix-up between them would show.
        engine::Params p{{u"K_Code"_s, code},
                         {u"Barcode"_s, u"BA"_s},
                         {u"K_Name1"_s, u"کالاي الف"_s},
                         {u"K_Name2"_s, QVariant()},
                         {u"M_Code"_s, kMaker},
                         {u"U_Code1"_s, 1},
                         {u"K_Note"_s, QVariant()},
                         {u"K_Desc"_s, QVariant()},
                         {u"U_Code2"_s, QVariant()},
                         {u"K_NuInBox"_s, 0},
                         {u"R_Unit1_2"_s, 0},
                         {u"Point_Flag"_s, false},
                         {u"CtrMojodi"_s, true},
                         {u"Active"_s, true},
                         {u"Exp_Flag"_s, false},
                         {u"Model_Flag"_s, false},
                         {u"Serial_flag"_s, false},
                         {u"K_CodeFani"_s, QVariant()},
                         {u"K_CodeUser"_s, QVariant()},
                         {u"Karmozd_Per"_s, 0},
                         {u"K_PrKH"_s, QVariant::fromValue(Currency::fromUnits(100))},
                         {u"K_PrFo"_s, QVariant::fromValue(Currency::fromUnits(120))},
                         {u"K_PrRe"_s, QVariant::fromValue(Currency::fromUnits(130))},
                         {u"Price2Percent"_s, 0},
                         {u"HasTax"_s, false},
                         {u"TaxRate"_s, 0},
                         {u"DutyRate"_s, 0},
                         {u"K_Type"_s, u"GO"_s},
                         {u"K_ProviderKind"_s, u"I"_s},
                         {u"K_ProviderCode"_s, QVariant()},
                         {u"K_Thickness"_s, 0},
                         {u"K_HasDimension"_s, 0},
                         {u"K_SalePeriod"_s, 0},
                         {u"K_WebView"_s, false},
                         {u"K_Weight"_s, 0},
                         {u"K_Class"_s, u"P"_s},
                         {u"K_TaxCode"_s, QVariant()},
                         {u"K_TaxName"_s, QVariant()},
                         {u"UserCode"_s, 5000}};
        // Adds K_PropId1 to K_PropId5 as nulls, so these keys are present in each call.
        for (int i = 1; i <= 5; ++i)
            p.insert(u"K_PropId%1"_s.arg(i), QVariant());
        return p;
    }
    int editKala(const engine::Params& p) { return call(u"Edit_Kala;1"_s, p); }
    int delKala(const QString& code) { return call(u"Del_Kala;1"_s, {{u"K_Code"_s, code}}); }
    // The column name is put into the text with arg() because SQL parameters can stand for values
    // only, not for names. The item code is still bound.
    QVariant column(const QString& col, const QString& code = kA)
    {
        return db->scalar(uR"sql(SELECT %1 FROM KalaId WHERE K_Code = :K)sql"_s.arg(col), {{u"K"_s, code}});
    }
    // A supplier 501 with two agreements; answers the supplier's row id and the agreements' ids.
    std::tuple<int, int, int> addSupplier()
    {
        db->exec(uR"sql(INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'تامین کننده'))sql"_s);
        const int exh = count(uR"sql(SELECT MAX(ExhRID) FROM BoExhibitors)sql"_s);
        for (int n = 1; n <= 2; ++n)
            db->exec(uR"sql(
                INSERT INTO BoAgree (BoAg_Num, ExhID, ExhCode, AgAzDate, AgTaDate, BoAgKind)
                VALUES (:N, :E, 501, '2000-01-01 00:00:00', '2999-12-31 00:00:00', 'P'))sql"_s,
                     {{u"N"_s, n}, {u"E"_s, exh}});
        return {exh, int(count(uR"sql(SELECT MIN(BoAg_Id) FROM BoAgree)sql"_s)),
                int(count(uR"sql(SELECT MAX(BoAg_Id) FROM BoAgree)sql"_s))};
    }
    // Item A made an external item of supplier 501 under its first agreement.
    std::tuple<int, int, int> makeExternal()
    {
        const auto ids = addSupplier();
        // Written by SQL and not through Edit_Kala, so the starting state does not depend on the
        // procedure under test.
        db->exec(uR"sql(
            UPDATE KalaId SET K_Type = 'EG', K_ProviderKind = 'E', K_ProviderCode = 501
            WHERE K_Code = :K)sql"_s,
                 {{u"K"_s, kA}});
        // K_Share is stored raw, so 50000 is 5.0000. The contract test later looks for this exact
        // value.
        db->exec(uR"sql(
            INSERT INTO BoKala (ExhId, BoAg_Id, K_Code, K_ShareKind, K_Share)
            VALUES (:E, :A, :K, 'P', 50000))sql"_s,
                 {{u"E"_s, std::get<0>(ids)}, {u"A"_s, std::get<1>(ids)}, {u"K"_s, kA}});
        return ids;
    }
};

TEST_P(KalaEditProceduresTest, EditChangesTheRecordButNeverItsCodeOrSection)
{
    auto p = edit();
    // The blanks around the name are there to be trimmed; the check below expects the name without
    // them.
    p[u"K_Name1"_s] = u"  کالاي الف تازه "_s;
    p[u"U_Code1"_s] = 2; // a decimal unit makes the item decimal
    p[u"U_Code2"_s] = 1;
    // With second unit 1 and 3 in a box, the ratio is worked out as 1 / 3 and stored as 0.333,
    // although R_Unit1_2 is passed as 0.
    p[u"K_NuInBox"_s] = 3;
    p[u"Active"_s] = false;
    // Lower case is accepted and stored as PR.
    p[u"K_Type"_s] = u"pr"_s;
    p[u"K_Thickness"_s] = 0;
    p[u"K_PropId2"_s] = QVariant();
    p[u"HasTax"_s] = false;
    p[u"TaxRate"_s] = 9; // rates without the flag are dropped
    // Edit_Kala is given a section it must ignore: the edit succeeds and K_GI stays 10023.
    p.insert(u"K_GI"_s, u"99999"_s);
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_EQ(column(u"K_Name1"_s).toString(), u"کالاي الف تازه"_s);
    EXPECT_EQ(column(u"K_GI"_s).toString(), kSection);
    // Point_Flag was passed as false; the stored 1 follows from unit 2, which was created with
    // U_PointFlag true.
    EXPECT_EQ(column(u"Point_Flag"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(column(u"R_Unit1_2"_s).toDouble(), 0.333);
    EXPECT_EQ(column(u"Active"_s).toInt(), 0);
    EXPECT_EQ(column(u"K_Type"_s).toString(), u"PR"_s);
    // A thickness of 0 is stored as NULL, not as a number.
    EXPECT_TRUE(column(u"K_Thickness"_s).isNull());
    EXPECT_DOUBLE_EQ(column(u"TaxRate"_s).toDouble(), 0);
    EXPECT_EQ(column(u"K_PrRe"_s).toLongLong(), Currency::fromUnits(130).raw());
}

// One changed parameter of edit() and the answer it should give. Despite its name, column holds
// the parameter's key, which is not always a KalaId column name.
struct EditCase {
    const char* what;
    const char* column;
    QVariant value;
    int expected;
};

TEST_P(KalaEditProceduresTest, EditRefusesInTheOrderOfItsCodes)
{
    // The first two cases succeed and write: first barcode BA, then A's own code as its barcode.
    // The rest are refused, which the check at the end relies on. FB as a user code shows that
    // user and technical codes are compared across both roles.
    const EditCase cases[] = {
        {"own barcode kept", "Barcode", u"BA"_s, KalaEdited},
        {"own code as barcode", "Barcode", kA, KalaEdited},
        {"another item's name", "K_Name1", u"کالاي ب"_s, KalaEditNameTaken},
        {"another item's barcode", "Barcode", u"BB"_s, KalaEditBarcodeTaken},
        {"another item's code as barcode", "Barcode", kB, KalaEditBarcodeTaken},
        {"another item's user code", "K_CodeUser", u"UB"_s, KalaEditCodeUserTaken},
        {"another item's technical code", "K_CodeFani", u"FB"_s, KalaEditCodeFaniTaken},
        {"a technical code used as user code", "K_CodeUser", u"FB"_s, KalaEditCodeUserTaken},
        {"another item's secondary code as barcode", "Barcode", u"SB"_s, KalaEditBarcodeIsSecondary},
        {"... as user code", "K_CodeUser", u"SB"_s, KalaEditCodeUserIsSecondary},
        {"... as technical code", "K_CodeFani", u"SB"_s, KalaEditCodeFaniIsSecondary},
        {"unknown kind", "K_Type", u"XX"_s, KalaEditError},
        {"unknown unit", "U_Code1", 77, KalaEditError},
        {"unknown item", "K_Code", u"10-023-00000099"_s, KalaEditMissing},
    };
    for (const EditCase& c : cases) {
        // Starts from a fresh map each time, so a refusal has a single cause and no earlier case
        // leaks in.
        auto p = edit();
        p[QString::fromLatin1(c.column)] = c.value;
        EXPECT_EQ(editKala(p), c.expected) << c.what;
    }
    // A code taken in its own role is told before a secondary code of another role.
    auto p = edit();
    // SB is B's secondary code and FB its technical code. Checked field by field, the barcode
    // would answer KalaEditBarcodeIsSecondary first; the expected KalaEditCodeFaniTaken shows that
    // the "taken" checks for all roles come before the secondary ones.
    p[u"Barcode"_s] = u"SB"_s;
    p[u"K_CodeFani"_s] = u"FB"_s;
    EXPECT_EQ(editKala(p), KalaEditCodeFaniTaken);
    // Nothing of the refused edits was written.
    EXPECT_EQ(column(u"Barcode"_s).toString(), kA);
}

TEST_P(KalaEditProceduresTest, ContractIsReplacedOnlyByASuccessfulEdit)
{
    // A starts with one contract row under the first agreement, with kind P and share 50000.
    const auto [exh, first, second] = makeExternal();
    auto p = edit();
    p[u"K_ProviderKind"_s] = u"E"_s;
    p[u"K_ProviderCode"_s] = 501;
    // The contract parameters are not part of edit(), so they are added here for an item whose
    // provider kind is E.
    p.insert(u"ExhCode"_s, 501);
    p.insert(u"BoAg_Id"_s, first);
    p.insert(u"K_ShareKind"_s, u"F"_s);
    p.insert(u"K_Share"_s, QVariant::fromValue(Currency::fromUnits(7)));
    p[u"K_Name1"_s] = u"کالاي ب"_s; // refused: the name is taken
    ASSERT_EQ(editKala(p), KalaEditNameTaken);
    // Joins kind and share into one text, such as P:50000, so that one comparison covers both
    // columns.
    const QString contract = uR"sql(
        SELECT K_ShareKind || ':' || CAST(K_Share AS TEXT) FROM BoKala
        WHERE K_Code = :K AND BoAg_Id = :A)sql"_s;
    // The refused edit carried F and 7 units, yet the old contract is intact: it must not be
    // removed before the other checks have passed.
    EXPECT_EQ(db->scalar(contract, {{u"K"_s, kA}, {u"A"_s, first}}).toString(), u"P:50000"_s);

    p[u"K_Name1"_s] = u"کالاي الف"_s;
    ASSERT_EQ(editKala(p), KalaEdited);
    // 7 units at 10,000 raw steps each are stored as 70000.
    EXPECT_EQ(db->scalar(contract, {{u"K"_s, kA}, {u"A"_s, first}}).toString(), u"F:70000"_s);
    // The map still says GO, but with provider kind E the record keeps EG.
    EXPECT_EQ(column(u"K_Type"_s).toString(), u"EG"_s);
    // Still one row, so the edit replaced the contract under the same agreement instead of adding
    // a second.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM BoKala WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}}), 1);

    // Another agreement of the same supplier adds its own row; the first stays.
    p[u"BoAg_Id"_s] = second;
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM BoKala WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}}), 2);
    (void)exh;
}

TEST_P(KalaEditProceduresTest, EditKeepsThePictureOfAnItemWithoutWebProperties)
{
    // Makes sure that A has no row yet, so the edit itself must create one; an update alone would
    // lose the picture without an error.
    ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM Kala_WebProp)sql"_s), 0);
    auto p = edit();
    // The length is given explicitly and counts 12 bytes: the escape is one byte, followed by 11
    // plain characters.
    p.insert(u"K_Pic"_s, QByteArray("\x89PNG picture", 12));
    p.insert(u"ImgType"_s, u"png"_s);
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_EQ(
        db->scalar(uR"sql(SELECT K__PicImgType FROM Kala_WebProp WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}})
            .toString(),
        u"png"_s);
    // Removing the picture empties the row.
    p[u"K_Pic"_s] = QVariant();
    p[u"ImgType"_s] = QVariant();
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_TRUE(
        db->scalar(uR"sql(SELECT K_Pic FROM Kala_WebProp WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}}).isNull());
    // A kind of picture the tables do not keep is refused.
    p[u"K_Pic"_s] = QByteArray("tiff");
    p[u"ImgType"_s] = u"tif"_s;
    EXPECT_EQ(editKala(p), KalaEditError);
}

// One obstacle to deletion: a statement that creates it, with :K bound to item A, and the code it
// must lead to.
struct DeleteCase {
    const char* what;
    const char* setUp; // a statement on item A
    int expected;
};

TEST_P(KalaEditProceduresTest, DeleteRefusesAnItemInUse)
{
    // The supplier and agreements are needed by the contract case, whose INSERT selects its ids
    // from those tables.
    const auto [exh, first, second] = addSupplier();
    (void)second;
    const DeleteCase cases[] = {
        {"stock on the record", R"sql(UPDATE KalaId SET All_Inventory = 2 WHERE K_Code = :K)sql",
         KalaHasStock},
        {"stock in a warehouse", R"sql(UPDATE Inventory SET Mojodi = 1 WHERE K_Code = :K)sql",
         KalaHasStockInAnbar},
        {"opening stock in a warehouse", R"sql(UPDATE Inventory SET BYearMojodi = 3 WHERE K_Code = :K)sql",
         KalaHasStockInAnbar},
        {"stock value", R"sql(UPDATE Inventory SET BYearArzesh = 10000 WHERE K_Code = :K)sql", KalaHasValue},
        {"consignment contract",
         R"sql(
             INSERT INTO BoKala (ExhId, BoAg_Id, K_Code) SELECT ExhRID, (SELECT MIN(BoAg_Id) FROM BoAgree), :K
             FROM BoExhibitors)sql",
         KalaHasContract},
    };
    // Clears what earlier cases left before adding the next obstacle. Without it the stock from
    // the first case would answer for all the later ones.
    for (const DeleteCase& c : cases) {
        db->exec(uR"sql(UPDATE KalaId SET All_Inventory = 0)sql"_s);
        db->exec(uR"sql(UPDATE Inventory SET Mojodi = 0, BYearMojodi = 0, BYearArzesh = 0)sql"_s);
        db->exec(uR"sql(DELETE FROM BoKala)sql"_s);
        db->exec(QString::fromLatin1(c.setUp), {{u"K"_s, kA}});
        EXPECT_EQ(delKala(kA), c.expected) << c.what;
        // A refusal must leave the item in place, which the next case also needs.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, kA}}), 1)
            << c.what;
    }
    // Several reasons at once: the first code wins.
    db->exec(uR"sql(UPDATE Inventory SET Mojodi = 1, BYearArzesh = 5 WHERE K_Code = :K)sql"_s,
             {{u"K"_s, kA}});
    // The contract from the last case is still there too, so warehouse stock, stock value and
    // contract all apply. Stock is checked first and decides the answer.
    EXPECT_EQ(delKala(kA), KalaHasStockInAnbar);
    (void)exh;
    (void)first;
}

TEST_P(KalaEditProceduresTest, LaterSubsystemsAddRefusalsWithoutChangingTheProcedure)
{
    // A later subsystem's table and its check, registered as its schema would.
    db->exec(uR"sql(CREATE TABLE AwardKala (K_Code VARCHAR(15)))sql"_s);
    // Only B is entered, so the check must refuse B and let A go.
    db->exec(uR"sql(INSERT INTO AwardKala VALUES (:K))sql"_s, {{u"K"_s, kB}});
    // The registry is reached through a free function and not through db, so the entry outlives
    // this test. Its query binds :Key and refuses the deletion when it finds a row.
    server::core::registerUsageCheck({QString::fromLatin1(kKalaUsageSubject), kalaUsageOrder(KalaInAward),
                                      KalaInAward, uR"sql(SELECT 1 FROM AwardKala WHERE K_Code = :Key)sql"_s,
                                      u"AwardKala"_s});
    // A movement of the older registry (warehouse notes and invoices register there).
    const QString moved = u"10-023-00000077"_s;
    ASSERT_EQ(newKala(kala(u"کالاي با کارکرد"_s, moved)).returnValue, KalaCreated);
    // This registry works differently: the query binds :K_Code and answers 1 or 0. The check is
    // not withdrawn afterwards, so it is tied to one code that no other test here uses.
    addUsageCheck(Usage::KalaMovement,
                  uR"sql(SELECT CASE WHEN :K_Code = '10-023-00000077' THEN 1 ELSE 0 END)sql"_s);
    EXPECT_EQ(delKala(kB), KalaInAward);
    EXPECT_EQ(delKala(moved), KalaHasMovements);
    // Neither check matches A, so the added checks do not block unrelated items.
    EXPECT_EQ(delKala(kA), KalaDeleted);
    // Registers the same subject, order and code again with a query that finds no row and needs no
    // table. AwardKala exists only in this test's database, so the earlier query could not run in
    // another one.
    server::core::registerUsageCheck({QString::fromLatin1(kKalaUsageSubject), kalaUsageOrder(KalaInAward),
                                      KalaInAward, uR"sql(SELECT 1 WHERE 1 = 0)sql"_s, u"AwardKala"_s});
}

TEST_P(KalaEditProceduresTest, DeleteRemovesTheItemWithItsCodesAndStockRows)
{
    // Gives B a row in the one table that SetUp leaves empty, so that each table checked below has
    // something to lose. The codes come from SetUp and the stock rows from New_Kala.
    db->exec(uR"sql(
        INSERT INTO Kala_WebProp (K_Code, K_Pic, K__PicImgType)
        VALUES (:K, NULL, NULL))sql"_s,
             {{u"K"_s, kB}});
    ASSERT_GT(count(uR"sql(SELECT COUNT(*) FROM Inventory WHERE K_Code = :K)sql"_s, {{u"K"_s, kB}}), 0);
    EXPECT_EQ(delKala(kB), KalaDeleted);
    // Table names cannot be bound as parameters, so they are put into the text; the item code is
    // bound.
    for (const char* table : {"KalaId", "KalaOCode", "Kala_WebProp", "Inventory"})
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM %1 WHERE K_Code = :K)sql"_s.arg(QLatin1String(table)),
                        {{u"K"_s, kB}}),
                  0)
            << table;
    // Its secondary code is free again.
    EXPECT_TRUE(findKala(*db, u"SB"_s).isEmpty());
    // A second deletion is an error, so a caller can tell a missing item from one just deleted.
    EXPECT_EQ(delKala(kB), KalaDeleteError);
}

TEST_P(KalaEditProceduresTest, OutletLogHasARowPerOutletAndNothingWithoutOutlets)
{
    // Used twice: as the procedure's parameters and, further down, as the binding for :K_Code in
    // the count.
    const engine::Params k{{u"K_Code"_s, kA}};
    // Without the outlet tables the call does nothing and succeeds.
    EXPECT_EQ(call(u"LogOutletKalaEdit"_s, k), OutletKalaEditLogged);
    // The tables appear step by step, so the call is tried without tables, with tables but no
    // outlets, and with two outlets. Each time it succeeds; only the number of log rows differs.
    db->exec(uR"sql(CREATE TABLE Outlet (OzCode VARCHAR(20)))sql"_s);
    db->exec(uR"sql(
        CREATE TABLE CntEdObject (OzCode VARCHAR(20), EdtKind VARCHAR(5), ObjKind VARCHAR(10),
        ObjCode VARCHAR(30)))sql"_s);
    EXPECT_EQ(call(u"LogOutletKalaEdit"_s, k), OutletKalaEditLogged);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM CntEdObject)sql"_s), 0);
    db->exec(uR"sql(INSERT INTO Outlet VALUES ('OZ1'), ('OZ2'))sql"_s);
    EXPECT_EQ(call(u"LogOutletKalaEdit"_s, k), OutletKalaEditLogged);
    // One row per outlet for the one item: 1 x 2 = 2.
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM CntEdObject WHERE EdtKind = 'Edt' AND ObjKind = 'Kala'
        AND ObjCode = :K_Code)sql"_s,
                    k),
              2);
    // Every item.
    EXPECT_EQ(call(u"LogOutletKalaEdit"_s, {{u"K_Code"_s, QVariant()}}), OutletKalaEditLogged);
    // A null code logs all items: A and B for two outlets add 4 rows to the 2 already there, 6 in
    // total. Rows are added even though A was logged before.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM CntEdObject)sql"_s), 2 + 2 * 2);
}

} // namespace

// Supplies the engine kinds that GetParam() returns in SetUp; TEST_P cases do not run until they
// are instantiated with parameters.
OUTLET_ON_ALL_ENGINES(KalaEditProceduresTest);

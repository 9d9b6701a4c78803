// Edit_Kala, Del_Kala and LogOutletKalaEdit on both engines.

#include "GoodsFixture.h"

#include "core/base/Currency.h"
#include "server/core/UsageChecks.h"
#include "server/goods/GoodsUsage.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/KalaProcedures.h"

using namespace server::goods;

namespace
{

const QString kA = QStringLiteral("10-023-00000001");
const QString kB = QStringLiteral("10-023-00000002");

class KalaEditProceduresTest : public GoodsFixture
{
protected:
    void SetUp() override
    {
        GoodsFixture::SetUp();
        auto a = kala(QStringLiteral("کالاي الف"), kA);
        a[QStringLiteral("Barcode")] = QStringLiteral("BA");
        ASSERT_EQ(newKala(a).returnValue, KalaCreated);
        auto b = kala(QStringLiteral("کالاي ب"), kB);
        b[QStringLiteral("Barcode")] = QStringLiteral("BB");
        b[QStringLiteral("K_CodeUser")] = QStringLiteral("UB");
        b[QStringLiteral("K_CodeFani")] = QStringLiteral("FB");
        ASSERT_EQ(newKala(b).returnValue, KalaCreated);
        db->exec(QStringLiteral("INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:K, 'SB')"),
                 {{QStringLiteral("K"), kB}});
    }

    // Edit_Kala's parameters as the goods list sends them for item A.
    engine::Params edit(const QString& code = kA) const
    {
        engine::Params p{{QStringLiteral("K_Code"), code},
                         {QStringLiteral("Barcode"), QStringLiteral("BA")},
                         {QStringLiteral("K_Name1"), QStringLiteral("کالاي الف")},
                         {QStringLiteral("K_Name2"), QVariant()},
                         {QStringLiteral("M_Code"), kMaker},
                         {QStringLiteral("U_Code1"), 1},
                         {QStringLiteral("K_Note"), QVariant()},
                         {QStringLiteral("K_Desc"), QVariant()},
                         {QStringLiteral("U_Code2"), QVariant()},
                         {QStringLiteral("K_NuInBox"), 0},
                         {QStringLiteral("R_Unit1_2"), 0},
                         {QStringLiteral("Point_Flag"), false},
                         {QStringLiteral("CtrMojodi"), true},
                         {QStringLiteral("Active"), true},
                         {QStringLiteral("Exp_Flag"), false},
                         {QStringLiteral("Model_Flag"), false},
                         {QStringLiteral("Serial_flag"), false},
                         {QStringLiteral("K_CodeFani"), QVariant()},
                         {QStringLiteral("K_CodeUser"), QVariant()},
                         {QStringLiteral("Karmozd_Per"), 0},
                         {QStringLiteral("K_PrKH"), QVariant::fromValue(Currency::fromUnits(100))},
                         {QStringLiteral("K_PrFo"), QVariant::fromValue(Currency::fromUnits(120))},
                         {QStringLiteral("K_PrRe"), QVariant::fromValue(Currency::fromUnits(130))},
                         {QStringLiteral("Price2Percent"), 0},
                         {QStringLiteral("HasTax"), false},
                         {QStringLiteral("TaxRate"), 0},
                         {QStringLiteral("DutyRate"), 0},
                         {QStringLiteral("K_Type"), QStringLiteral("GO")},
                         {QStringLiteral("K_ProviderKind"), QStringLiteral("I")},
                         {QStringLiteral("K_ProviderCode"), QVariant()},
                         {QStringLiteral("K_Thickness"), 0},
                         {QStringLiteral("K_HasDimension"), 0},
                         {QStringLiteral("K_SalePeriod"), 0},
                         {QStringLiteral("K_WebView"), false},
                         {QStringLiteral("K_Weight"), 0},
                         {QStringLiteral("K_Class"), QStringLiteral("P")},
                         {QStringLiteral("K_TaxCode"), QVariant()},
                         {QStringLiteral("K_TaxName"), QVariant()},
                         {QStringLiteral("UserCode"), 5000}};
        for (int i = 1; i <= 5; ++i)
            p.insert(QStringLiteral("K_PropId%1").arg(i), QVariant());
        return p;
    }
    int editKala(const engine::Params& p) { return call(QStringLiteral("Edit_Kala;1"), p); }
    int delKala(const QString& code)
    {
        return call(QStringLiteral("Del_Kala;1"), {{QStringLiteral("K_Code"), code}});
    }
    QVariant column(const QString& col, const QString& code = kA)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM KalaId WHERE K_Code = :K").arg(col),
                          {{QStringLiteral("K"), code}});
    }
    // A supplier 501 with two agreements; answers the supplier's row id and the agreements' ids.
    std::tuple<int, int, int> addSupplier()
    {
        db->exec(QStringLiteral("INSERT INTO BoExhibitors (ExhCode, ExhName) VALUES (501, 'تامین کننده')"));
        const int exh = count(QStringLiteral("SELECT MAX(ExhRID) FROM BoExhibitors"));
        for (int n = 1; n <= 2; ++n)
            db->exec(
                QStringLiteral("INSERT INTO BoAgree (BoAg_Num, ExhID, ExhCode, AgAzDate, AgTaDate, BoAgKind) "
                               "VALUES (:N, :E, 501, '2000-01-01 00:00:00', '2999-12-31 00:00:00', 'P')"),
                {{QStringLiteral("N"), n}, {QStringLiteral("E"), exh}});
        return {exh, int(count(QStringLiteral("SELECT MIN(BoAg_Id) FROM BoAgree"))),
                int(count(QStringLiteral("SELECT MAX(BoAg_Id) FROM BoAgree")))};
    }
    // Item A made an external item of supplier 501 under its first agreement.
    std::tuple<int, int, int> makeExternal()
    {
        const auto ids = addSupplier();
        db->exec(QStringLiteral("UPDATE KalaId SET K_Type = 'EG', K_ProviderKind = 'E', K_ProviderCode = 501 "
                                "WHERE K_Code = :K"),
                 {{QStringLiteral("K"), kA}});
        db->exec(QStringLiteral("INSERT INTO BoKala (ExhId, BoAg_Id, K_Code, K_ShareKind, K_Share) "
                                "VALUES (:E, :A, :K, 'P', 50000)"),
                 {{QStringLiteral("E"), std::get<0>(ids)},
                  {QStringLiteral("A"), std::get<1>(ids)},
                  {QStringLiteral("K"), kA}});
        return ids;
    }
};

TEST_P(KalaEditProceduresTest, EditChangesTheRecordButNeverItsCodeOrSection)
{
    auto p = edit();
    p[QStringLiteral("K_Name1")] = QStringLiteral("  کالاي الف تازه ");
    p[QStringLiteral("U_Code1")] = 2; // a decimal unit makes the item decimal
    p[QStringLiteral("U_Code2")] = 1;
    p[QStringLiteral("K_NuInBox")] = 3;
    p[QStringLiteral("Active")] = false;
    p[QStringLiteral("K_Type")] = QStringLiteral("pr");
    p[QStringLiteral("K_Thickness")] = 0;
    p[QStringLiteral("K_PropId2")] = QVariant();
    p[QStringLiteral("HasTax")] = false;
    p[QStringLiteral("TaxRate")] = 9; // rates without the flag are dropped
    p.insert(QStringLiteral("K_GI"), QStringLiteral("99999"));
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_EQ(column(QStringLiteral("K_Name1")).toString(), QStringLiteral("کالاي الف تازه"));
    EXPECT_EQ(column(QStringLiteral("K_GI")).toString(), kSection);
    EXPECT_EQ(column(QStringLiteral("Point_Flag")).toInt(), 1);
    EXPECT_DOUBLE_EQ(column(QStringLiteral("R_Unit1_2")).toDouble(), 0.333);
    EXPECT_EQ(column(QStringLiteral("Active")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("K_Type")).toString(), QStringLiteral("PR"));
    EXPECT_TRUE(column(QStringLiteral("K_Thickness")).isNull());
    EXPECT_DOUBLE_EQ(column(QStringLiteral("TaxRate")).toDouble(), 0);
    EXPECT_EQ(column(QStringLiteral("K_PrRe")).toLongLong(), Currency::fromUnits(130).raw());
}

struct EditCase {
    const char* what;
    const char* column;
    QVariant value;
    int expected;
};

TEST_P(KalaEditProceduresTest, EditRefusesInTheOrderOfItsCodes)
{
    const EditCase cases[] = {
        {"own barcode kept", "Barcode", QStringLiteral("BA"), KalaEdited},
        {"own code as barcode", "Barcode", kA, KalaEdited},
        {"another item's name", "K_Name1", QStringLiteral("کالاي ب"), KalaEditNameTaken},
        {"another item's barcode", "Barcode", QStringLiteral("BB"), KalaEditBarcodeTaken},
        {"another item's code as barcode", "Barcode", kB, KalaEditBarcodeTaken},
        {"another item's user code", "K_CodeUser", QStringLiteral("UB"), KalaEditCodeUserTaken},
        {"another item's technical code", "K_CodeFani", QStringLiteral("FB"), KalaEditCodeFaniTaken},
        {"a technical code used as user code", "K_CodeUser", QStringLiteral("FB"), KalaEditCodeUserTaken},
        {"another item's secondary code as barcode", "Barcode", QStringLiteral("SB"),
         KalaEditBarcodeIsSecondary},
        {"... as user code", "K_CodeUser", QStringLiteral("SB"), KalaEditCodeUserIsSecondary},
        {"... as technical code", "K_CodeFani", QStringLiteral("SB"), KalaEditCodeFaniIsSecondary},
        {"unknown kind", "K_Type", QStringLiteral("XX"), KalaEditError},
        {"unknown unit", "U_Code1", 77, KalaEditError},
        {"unknown item", "K_Code", QStringLiteral("10-023-00000099"), KalaEditMissing},
    };
    for (const EditCase& c : cases) {
        auto p = edit();
        p[QString::fromLatin1(c.column)] = c.value;
        EXPECT_EQ(editKala(p), c.expected) << c.what;
    }
    // A code taken in its own role is told before a secondary code of another role.
    auto p = edit();
    p[QStringLiteral("Barcode")] = QStringLiteral("SB");
    p[QStringLiteral("K_CodeFani")] = QStringLiteral("FB");
    EXPECT_EQ(editKala(p), KalaEditCodeFaniTaken);
    // Nothing of the refused edits was written.
    EXPECT_EQ(column(QStringLiteral("Barcode")).toString(), kA);
}

TEST_P(KalaEditProceduresTest, ContractIsReplacedOnlyByASuccessfulEdit)
{
    const auto [exh, first, second] = makeExternal();
    auto p = edit();
    p[QStringLiteral("K_ProviderKind")] = QStringLiteral("E");
    p[QStringLiteral("K_ProviderCode")] = 501;
    p.insert(QStringLiteral("ExhCode"), 501);
    p.insert(QStringLiteral("BoAg_Id"), first);
    p.insert(QStringLiteral("K_ShareKind"), QStringLiteral("F"));
    p.insert(QStringLiteral("K_Share"), QVariant::fromValue(Currency::fromUnits(7)));
    p[QStringLiteral("K_Name1")] = QStringLiteral("کالاي ب"); // refused: the name is taken
    ASSERT_EQ(editKala(p), KalaEditNameTaken);
    const QString contract = QStringLiteral("SELECT K_ShareKind || ':' || CAST(K_Share AS TEXT) FROM BoKala "
                                            "WHERE K_Code = :K AND BoAg_Id = :A");
    EXPECT_EQ(db->scalar(contract, {{QStringLiteral("K"), kA}, {QStringLiteral("A"), first}}).toString(),
              QStringLiteral("P:50000"));

    p[QStringLiteral("K_Name1")] = QStringLiteral("کالاي الف");
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_EQ(db->scalar(contract, {{QStringLiteral("K"), kA}, {QStringLiteral("A"), first}}).toString(),
              QStringLiteral("F:70000"));
    EXPECT_EQ(column(QStringLiteral("K_Type")).toString(), QStringLiteral("EG"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM BoKala WHERE K_Code = :K"), {{QStringLiteral("K"), kA}}),
        1);

    // Another agreement of the same supplier adds its own row; the first stays.
    p[QStringLiteral("BoAg_Id")] = second;
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM BoKala WHERE K_Code = :K"), {{QStringLiteral("K"), kA}}),
        2);
    (void)exh;
}

TEST_P(KalaEditProceduresTest, EditKeepsThePictureOfAnItemWithoutWebProperties)
{
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kala_WebProp")), 0);
    auto p = edit();
    p.insert(QStringLiteral("K_Pic"), QByteArray("\x89PNG picture", 12));
    p.insert(QStringLiteral("ImgType"), QStringLiteral("png"));
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT K__PicImgType FROM Kala_WebProp WHERE K_Code = :K"),
                         {{QStringLiteral("K"), kA}})
                  .toString(),
              QStringLiteral("png"));
    // Removing the picture empties the row.
    p[QStringLiteral("K_Pic")] = QVariant();
    p[QStringLiteral("ImgType")] = QVariant();
    ASSERT_EQ(editKala(p), KalaEdited);
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT K_Pic FROM Kala_WebProp WHERE K_Code = :K"),
                           {{QStringLiteral("K"), kA}})
                    .isNull());
    // A kind of picture the tables do not keep is refused.
    p[QStringLiteral("K_Pic")] = QByteArray("tiff");
    p[QStringLiteral("ImgType")] = QStringLiteral("tif");
    EXPECT_EQ(editKala(p), KalaEditError);
}

struct DeleteCase {
    const char* what;
    const char* setUp; // a statement on item A
    int expected;
};

TEST_P(KalaEditProceduresTest, DeleteRefusesAnItemInUse)
{
    const auto [exh, first, second] = addSupplier();
    (void)second;
    const DeleteCase cases[] = {
        {"stock on the record", "UPDATE KalaId SET All_Inventory = 2 WHERE K_Code = :K", -1},
        {"stock in a warehouse", "UPDATE Inventory SET Mojodi = 1 WHERE K_Code = :K", -2},
        {"opening stock in a warehouse", "UPDATE Inventory SET BYearMojodi = 3 WHERE K_Code = :K", -2},
        {"stock value", "UPDATE Inventory SET BYearArzesh = 10000 WHERE K_Code = :K", -3},
        {"consignment contract",
         "INSERT INTO BoKala (ExhId, BoAg_Id, K_Code) SELECT ExhRID, (SELECT MIN(BoAg_Id) FROM BoAgree), :K "
         "FROM BoExhibitors",
         -20},
    };
    for (const DeleteCase& c : cases) {
        db->exec(QStringLiteral("UPDATE KalaId SET All_Inventory = 0"));
        db->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 0, BYearMojodi = 0, BYearArzesh = 0"));
        db->exec(QStringLiteral("DELETE FROM BoKala"));
        db->exec(QString::fromLatin1(c.setUp), {{QStringLiteral("K"), kA}});
        EXPECT_EQ(delKala(kA), c.expected) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE K_Code = :K"),
                        {{QStringLiteral("K"), kA}}),
                  1)
            << c.what;
    }
    // Several reasons at once: the first code wins.
    db->exec(QStringLiteral("UPDATE Inventory SET Mojodi = 1, BYearArzesh = 5 WHERE K_Code = :K"),
             {{QStringLiteral("K"), kA}});
    EXPECT_EQ(delKala(kA), -2);
    (void)exh;
    (void)first;
}

TEST_P(KalaEditProceduresTest, LaterSubsystemsAddRefusalsWithoutChangingTheProcedure)
{
    // A later subsystem's table and its check, registered as its schema would.
    db->exec(QStringLiteral("CREATE TABLE AwardKala (K_Code VARCHAR(15))"));
    db->exec(QStringLiteral("INSERT INTO AwardKala VALUES (:K)"), {{QStringLiteral("K"), kB}});
    server::core::registerUsageCheck({QString::fromLatin1(kKalaUsageSubject), kalaUsageOrder(-17), -17,
                                      QStringLiteral("SELECT 1 FROM AwardKala WHERE K_Code = :Key"),
                                      QStringLiteral("AwardKala")});
    // A movement of the older registry (warehouse notes and invoices register there).
    const QString moved = QStringLiteral("10-023-00000077");
    ASSERT_EQ(newKala(kala(QStringLiteral("کالاي با کارکرد"), moved)).returnValue, KalaCreated);
    addUsageCheck(Usage::KalaMovement,
                  QStringLiteral("SELECT CASE WHEN :K_Code = '10-023-00000077' THEN 1 ELSE 0 END"));
    EXPECT_EQ(delKala(kB), -17);
    EXPECT_EQ(delKala(moved), KalaHasMovements);
    EXPECT_EQ(delKala(kA), KalaDeleted);
    server::core::registerUsageCheck({QString::fromLatin1(kKalaUsageSubject), kalaUsageOrder(-17), -17,
                                      QStringLiteral("SELECT 1 WHERE 1 = 0"), QStringLiteral("AwardKala")});
}

TEST_P(KalaEditProceduresTest, DeleteRemovesTheItemWithItsCodesAndStockRows)
{
    db->exec(
        QStringLiteral("INSERT INTO Kala_WebProp (K_Code, K_Pic, K__PicImgType) VALUES (:K, NULL, NULL)"),
        {{QStringLiteral("K"), kB}});
    ASSERT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE K_Code = :K"),
                    {{QStringLiteral("K"), kB}}),
              0);
    EXPECT_EQ(delKala(kB), KalaDeleted);
    for (const char* table : {"KalaId", "KalaOCode", "Kala_WebProp", "Inventory"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE K_Code = :K").arg(QLatin1String(table)),
                        {{QStringLiteral("K"), kB}}),
                  0)
            << table;
    // Its secondary code is free again.
    EXPECT_TRUE(findKala(*db, QStringLiteral("SB")).isEmpty());
    EXPECT_EQ(delKala(kB), KalaDeleteError);
}

TEST_P(KalaEditProceduresTest, OutletLogHasARowPerOutletAndNothingWithoutOutlets)
{
    const engine::Params k{{QStringLiteral("K_Code"), kA}};
    // Without the outlet tables the call does nothing and succeeds.
    EXPECT_EQ(call(QStringLiteral("LogOutletKalaEdit"), k), 1);
    db->exec(QStringLiteral("CREATE TABLE Outlet (OzCode VARCHAR(20))"));
    db->exec(QStringLiteral(
        "CREATE TABLE CntEdObject (OzCode VARCHAR(20), EdtKind VARCHAR(5), ObjKind VARCHAR(10), "
        "ObjCode VARCHAR(30))"));
    EXPECT_EQ(call(QStringLiteral("LogOutletKalaEdit"), k), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CntEdObject")), 0);
    db->exec(QStringLiteral("INSERT INTO Outlet VALUES ('OZ1'), ('OZ2')"));
    EXPECT_EQ(call(QStringLiteral("LogOutletKalaEdit"), k), 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM CntEdObject WHERE EdtKind = 'Edt' AND ObjKind = 'Kala' "
                             "AND ObjCode = :K_Code"),
              k),
        2);
    // Every item.
    EXPECT_EQ(call(QStringLiteral("LogOutletKalaEdit"), {{QStringLiteral("K_Code"), QVariant()}}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CntEdObject")), 2 + 2 * 2);
}

} // namespace

OUTLET_ON_ALL_ENGINES(KalaEditProceduresTest);

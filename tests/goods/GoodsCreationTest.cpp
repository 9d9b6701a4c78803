#include "GoodsFormFixture.h"

#include "goods/GoodsCreation.h"

#include "core/data/UDM2.h"

#include "server/engine/EngineError.h"

#include <functional>

using namespace goodstest;
using goods::KalaField;
using goods::NewKalaValues;

namespace
{

const QString kDairySection = QStringLiteral("10001");

NewKalaValues basicItem(const QString& name)
{
    NewKalaValues v;
    v.anbarList = QStringLiteral("001");
    v.section = kDairySection;
    v.name = name;
    v.unit1 = 1;
    return v;
}

QString key(const char* s)
{
    return QString::fromLatin1(s);
}

TEST(NewKalaParams, PackageUnitGivesRatioOnlyWithContent)
{
    NewKalaValues v = basicItem(QStringLiteral("x"));
    v.unit2 = 2;
    v.nuInBox = 12;
    engine::Params p = goods::newKalaParams(v);
    EXPECT_EQ(p.value(key("U_Code2")).toInt(), 2);
    EXPECT_DOUBLE_EQ(p.value(key("R_Unit1_2")).toDouble(), 0.083);
    v.nuInBox = 0;
    p = goods::newKalaParams(v);
    EXPECT_TRUE(p.value(key("U_Code2")).isNull());
    EXPECT_DOUBLE_EQ(p.value(key("K_NuInBox")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(p.value(key("R_Unit1_2")).toDouble(), 0);
}

TEST(NewKalaParams, EmptyTextsNullPricesNotBelowZeroRatesOnlyWithTax)
{
    NewKalaValues v = basicItem(QStringLiteral("  شیر  "));
    v.barcode = QStringLiteral("   ");
    v.codeFani = QStringLiteral(" 10001 ");
    v.priceKh = Currency::fromRaw(-5);
    v.pFo2 = Currency::fromUnits(7);
    v.taxRate = 9;
    v.hasTax = false;
    v.propIds[2] = 4;
    const engine::Params p = goods::newKalaParams(v);
    EXPECT_EQ(p.value(key("K_Name1")).toString(), QStringLiteral("شیر"));
    EXPECT_TRUE(p.value(key("Barcode")).isNull());
    EXPECT_EQ(p.value(key("K_CodeFani")).toString(), QStringLiteral("10001"));
    EXPECT_EQ(p.value(key("K_PriceKh")).value<Currency>(), Currency());
    EXPECT_EQ(p.value(key("P_Fo2")).value<Currency>(), Currency::fromUnits(7));
    EXPECT_DOUBLE_EQ(p.value(key("TaxRate")).toDouble(), 0);
    EXPECT_TRUE(p.value(key("K_PropID1")).isNull());
    EXPECT_EQ(p.value(key("K_PropID3")).toInt(), 4);
    EXPECT_TRUE(p.value(key("K_Thickness")).isNull());
    EXPECT_TRUE(p.value(key("K_Pic")).isNull());
    EXPECT_TRUE(p.value(key("VisibilityOnFactorSearch")).toBool());
}

TEST(NewKalaParams, KindAndSupplySource)
{
    struct Case {
        const char* kind;
        bool external;
        const char* type;
        const char* provider;
        const char* kClass;
    } cases[] = {
        {"GO", false, "GO", "I", "P"},
        {"SE", false, "SE", "I", "S"},
        {"MA", true, "EG", "E", "P"},
    };
    for (const Case& c : cases) {
        NewKalaValues v = basicItem(QStringLiteral("x"));
        v.kind = QString::fromLatin1(c.kind);
        v.external = c.external;
        v.providerCode = QStringLiteral("77");
        const engine::Params p = goods::newKalaParams(v);
        EXPECT_EQ(p.value(key("K_Type")).toString(), QString::fromLatin1(c.type)) << c.kind;
        EXPECT_EQ(p.value(key("K_ProviderKind")).toString(), QString::fromLatin1(c.provider)) << c.kind;
        EXPECT_EQ(p.value(key("K_Class")).toString(), QString::fromLatin1(c.kClass)) << c.kind;
        EXPECT_EQ(p.value(key("K_ProviderCode")).isNull(), !c.external) << c.kind;
    }
}

TEST(NewKalaErrorText, NamesTheMostSpecificIndexFirst)
{
    const engine::EngineError barcode(engine::Phase::Execute, QStringLiteral("duplicate"),
                                      QStringLiteral("IX_KalaId_1"));
    const engine::EngineError name(engine::Phase::Execute, QStringLiteral("duplicate"),
                                   QStringLiteral("IX_KalaId"));
    const engine::EngineError code(engine::Phase::Execute, QStringLiteral("duplicate"),
                                   QStringLiteral("PK_KalaId"));
    EXPECT_EQ(goods::newKalaErrorText(barcode), QStringLiteral("کد و بارکد کالا نمي توان تکراري باشد"));
    EXPECT_EQ(goods::newKalaErrorText(name), QStringLiteral("نام کالا نمي توان تکراري باشد"));
    EXPECT_EQ(goods::newKalaErrorText(code), QStringLiteral("کد کالا نمي توان تکراري باشد"));
}

// How the list turns the dialog's values into Edit_Kala's parameters, case by case.
struct EditParamCase {
    const char* what;
    std::function<void(NewKalaValues&, goods::KalaContract&)> change;
    const char* parameter;
    QVariant expected; // invalid: the parameter is absent
};

TEST(EditKalaParams, MapsTheDialogAsTheListSendsIt)
{
    const EditParamCase cases[] = {
        {"code as typed", [](NewKalaValues& v, goods::KalaContract&) { v.code = QStringLiteral("10-001-00000001 "); },
         "K_Code", QStringLiteral("10-001-00000001 ")},
        {"barcode as typed", [](NewKalaValues& v, goods::KalaContract&) { v.barcode = QStringLiteral(" 62 "); },
         "Barcode", QStringLiteral(" 62 ")},
        {"empty barcode is null", [](NewKalaValues&, goods::KalaContract&) {}, "Barcode", QVariant(QMetaType::fromType<QString>())},
        {"user code trimmed", [](NewKalaValues& v, goods::KalaContract&) { v.codeUser = QStringLiteral(" U1 "); },
         "K_CodeUser", QStringLiteral("U1")},
        {"no section sent", [](NewKalaValues&, goods::KalaContract&) {}, "K_GI", QVariant()},
        {"no warehouses sent", [](NewKalaValues&, goods::KalaContract&) {}, "AnbarList", QVariant()},
        {"active as Active", [](NewKalaValues& v, goods::KalaContract&) { v.active = false; }, "Active", false},
        {"second unit with count 0 is none", [](NewKalaValues& v, goods::KalaContract&) { v.unit2 = 2; v.nuInBox = 0; },
         "U_Code2", QVariant(QMetaType::fromType<QString>())},
        {"second unit with count 0 has ratio 0", [](NewKalaValues& v, goods::KalaContract&) { v.unit2 = 2; v.nuInBox = 0; },
         "R_Unit1_2", 0.0},
        {"thickness 0 is 0", [](NewKalaValues&, goods::KalaContract&) {}, "K_Thickness", 0.0},
        {"thickness kept", [](NewKalaValues& v, goods::KalaContract&) { v.thickness = 1.5; }, "K_Thickness", 1.5},
        {"prices under their edit names",
         [](NewKalaValues& v, goods::KalaContract&) { v.priceOmdeh = Currency::fromUnits(9); }, "K_PrRe",
         QVariant::fromValue(Currency::fromUnits(9))},
        {"negative purchase price is 0",
         [](NewKalaValues& v, goods::KalaContract&) { v.priceKh = Currency::fromUnits(-9); }, "K_PrKH",
         QVariant::fromValue(Currency())},
        {"properties as K_PropId", [](NewKalaValues& v, goods::KalaContract&) { v.propIds[1] = 7; }, "K_PropId2", 7},
        {"kind product", [](NewKalaValues& v, goods::KalaContract&) { v.kind = QStringLiteral("PR"); }, "K_Type",
         QStringLiteral("PR")},
        {"kind consumable", [](NewKalaValues& v, goods::KalaContract&) { v.kind = QStringLiteral("MA"); }, "K_Type",
         QStringLiteral("MA")},
        {"kind service", [](NewKalaValues& v, goods::KalaContract&) { v.kind = QStringLiteral("SE"); }, "K_Type",
         QStringLiteral("SE")},
        {"external supply is EG", [](NewKalaValues& v, goods::KalaContract&) { v.external = true; v.providerCode = QStringLiteral("501"); },
         "K_Type", QStringLiteral("EG")},
        {"external supplier", [](NewKalaValues& v, goods::KalaContract&) { v.external = true; v.providerCode = QStringLiteral("501"); },
         "K_ProviderKind", QStringLiteral("E")},
        {"class as chosen", [](NewKalaValues& v, goods::KalaContract&) { v.kClass = QStringLiteral("S"); }, "K_Class",
         QStringLiteral("S")},
        {"contract of an external item",
         [](NewKalaValues& v, goods::KalaContract& c) {
             v.external = true;
             v.providerCode = QStringLiteral("501");
             c = {QStringLiteral("501"), 4, QStringLiteral("P"), Currency::fromUnits(12)};
         },
         "BoAg_Id", 4},
        {"contract without share kind is fixed and 0",
         [](NewKalaValues& v, goods::KalaContract& c) {
             v.external = true;
             c = {QStringLiteral("501"), 4, QString(), Currency::fromUnits(12)};
         },
         "K_Share", QVariant::fromValue(Currency())},
        {"no contract for an internal item",
         [](NewKalaValues&, goods::KalaContract& c) { c = {QStringLiteral("501"), 4, QStringLiteral("P"), {}}; },
         "BoAg_Id", QVariant()},
        {"user code", [](NewKalaValues&, goods::KalaContract&) {}, "UserCode", 5000},
    };
    for (const EditParamCase& c : cases) {
        NewKalaValues v = basicItem(QStringLiteral("x"));
        goods::KalaContract contract;
        c.change(v, contract);
        const engine::Params p = goods::editKalaParams(v, contract, QStringLiteral("5000"));
        const QString name = QString::fromLatin1(c.parameter);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(p.contains(name)) << c.what;
            continue;
        }
        ASSERT_TRUE(p.contains(name)) << c.what;
        if (c.expected.isNull())
            EXPECT_TRUE(p.value(name).isNull()) << c.what;
        else if (c.expected.metaType() == QMetaType::fromType<Currency>())
            EXPECT_EQ(p.value(name).value<Currency>(), c.expected.value<Currency>()) << c.what;
        else
            EXPECT_EQ(p.value(name).toString(), c.expected.toString()) << c.what;
    }
}

TEST(EditKalaErrorText, NamesTheMostSpecificIndexFirst)
{
    struct Case {
        const char* constraint;
        QString message;
    } cases[] = {
        {"IX_KalaId_CodeUser", QStringLiteral("کد کاربري کالا تکراري است\n2067")},
        {"IX_KalaId_CodeFani", QStringLiteral("کد فني کالا تکراري است\n2067")},
        {"IX_KalaId_1", QStringLiteral("يک بارکد را نمي توان براي دو کالا بکار برد\n2067")},
        {"PK_KalaId", QStringLiteral("کد کالا تکراري است\n2067")},
        {"IX_KalaId",
         QStringLiteral("نام کالا نمي توان تکراري باشد.لطفا\" بار ديگر با نام جديد اعمال خود را تکرار کنيد\n2067")},
        {"CK_Other", QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي\n2067")},
    };
    for (const Case& c : cases) {
        const engine::EngineError e(engine::Phase::Execute, QStringLiteral("violates %1").arg(QLatin1String(c.constraint)),
                                    QString::fromLatin1(c.constraint), false, QStringLiteral("2067"));
        EXPECT_EQ(goods::editKalaErrorText(e), c.message) << c.constraint;
    }
    EXPECT_EQ(goods::editKalaRefusalText(-14),
              QStringLiteral("کد کاربر وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"));
    EXPECT_EQ(goods::editKalaRefusalText(-99), QStringLiteral("وقوع خطای مدیریت نشده در انجام عملیات Return_value : -99"));
    EXPECT_TRUE(goods::editKalaRefusalText(0).isEmpty());
}

class GoodsCreationTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        addGroup(QStringLiteral("10"), QStringLiteral("لبنیات"));
        addSection(kDairySection, QStringLiteral("شیر"));
        addUnit(1, QStringLiteral("عدد"));
        addWarehouse(QStringLiteral("001"), QStringLiteral("مرکزی"));
    }
};

TEST_P(GoodsCreationTest, EmptyCodeAllocatesTheSectionsNextCodeWithStockRows)
{
    const goods::KalaCreation first =
        goods::createKala(basicItem(QStringLiteral("شیر کم چرب")), QStringLiteral("T"));
    ASSERT_TRUE(first.ok()) << first.message.toStdString();
    EXPECT_EQ(first.code, QStringLiteral("10-001-00000001"));
    const goods::KalaCreation second =
        goods::createKala(basicItem(QStringLiteral("شیر پرچرب")), QStringLiteral("T"));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.code, QStringLiteral("10-001-00000002"));
    EXPECT_EQ(count(QStringLiteral("Inventory"), QStringLiteral("A_Code = '001'")), 2);
}

TEST_P(GoodsCreationTest, RefusalsAnswerTheirMessageAndFocusAndWriteNothing)
{
    addItem(QStringLiteral("10-001-00000001"), QStringLiteral("موجود"),
            {{QStringLiteral("Barcode"), QStringLiteral("6260000000011")},
             {QStringLiteral("K_CodeUser"), QStringLiteral("U1")},
             {QStringLiteral("K_CodeFani"), QStringLiteral("F1")}});
    struct Case {
        const char* what;
        std::function<void(NewKalaValues&)> change;
        int returnValue;
        KalaField focus;
    } cases[] = {
        {"name", [](NewKalaValues& v) { v.name = QStringLiteral("موجود"); }, -2, KalaField::Name},
        {"code", [](NewKalaValues& v) { v.code = QStringLiteral("10-001-00000001"); }, -3, KalaField::Code},
        {"barcode", [](NewKalaValues& v) { v.barcode = QStringLiteral("6260000000011"); }, -4,
         KalaField::Barcode},
        {"user code", [](NewKalaValues& v) { v.codeUser = QStringLiteral("U1"); }, -5, KalaField::CodeUser},
        {"technical code", [](NewKalaValues& v) { v.codeFani = QStringLiteral("F1"); }, -6,
         KalaField::CodeFani},
    };
    for (const Case& c : cases) {
        NewKalaValues v = basicItem(QStringLiteral("تازه"));
        c.change(v);
        const goods::KalaCreation made = goods::createKala(v, QStringLiteral("T"));
        EXPECT_FALSE(made.ok()) << c.what;
        EXPECT_EQ(made.returnValue, c.returnValue) << c.what;
        EXPECT_EQ(made.focus, c.focus) << c.what;
        EXPECT_EQ(made.message, goods::newKalaRefusalText(c.returnValue)) << c.what;
        EXPECT_FALSE(made.message.isEmpty()) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("KalaId")), 1);
    EXPECT_EQ(count(QStringLiteral("Inventory")), 0);
}

TEST_P(GoodsCreationTest, VisibilityDefaultNaddsTheCodeToTheCreatorOnly)
{
    year->exec(QStringLiteral(
        "INSERT INTO Users (User_Code, User_Name, Vi_Kala) VALUES (1, 'a', '10-001-00000009')"));
    year->exec(QStringLiteral("INSERT INTO Users (User_Code, User_Name, Vi_Kala) VALUES (2, 'b', NULL)"));
    TFDM2 dm2;
    FDM2 = &dm2;
    dm2.VisUserIsActive = true;
    dm2.VKalaDef = QStringLiteral("N");
    CurrentUserCode = QStringLiteral("1");
    BusinessKind = 8;
    goods::afterKalaCreated(QStringLiteral("10-001-00000001"), QStringLiteral("T"));
    FDM2 = nullptr;
    EXPECT_EQ(scalar(QStringLiteral("SELECT Vi_Kala FROM Users WHERE User_Code = 1")).toString(),
              QStringLiteral("10-001-00000009,10-001-00000001"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Vi_Kala FROM Users WHERE User_Code = 2")).isNull());
}

OUTLET_ON_ALL_ENGINES(GoodsCreationTest);

} // namespace

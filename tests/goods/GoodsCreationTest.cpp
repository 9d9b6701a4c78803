/*
 * Follows a new or edited item from the values typed in the dialog to the parameters of the server
 * procedure, and from a refusal or constraint error back to the text shown. The plain tests need
 * no database: they build values, call the mapping and read single parameters. The fixture tests
 * then create items in a prepared year and look at the tables. Both kinds start from the same
 * minimal item and change one thing at a time, so a failure points at that change.
 */
#include "GoodsFormFixture.h"

#include "goods/GoodsCreation.h"

#include "core/data/UDM2.h"

#include "server/engine/EngineError.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/KalaProcedures.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::KalaField;
using goods::NewKalaValues;
using namespace server::goods;

namespace
{

const QString kDairySection = u"10001"_s;

// The smallest item the tests create: one warehouse, a section, a name and a first unit. Its codes
// match the rows the fixture's SetUp adds, so change both together; everything else stays at the
// defaults, which several cases rely on.
NewKalaValues basicItem(const QString& name)
{
    NewKalaValues v;
    v.anbarList = u"001"_s;
    v.section = kDairySection;
    v.name = name;
    v.unit1 = 1;
    return v;
}

QString key(const char* s)
{
    return QString::fromLatin1(s);
}

// The ratio is 1 divided by the content, kept to three decimals: 1 / 12 = 0.0833… becomes 0.083.
// With a content of 0 there is nothing to divide by, so the second unit is dropped as well and the
// ratio is 0.
TEST(NewKalaParams, PackageUnitGivesRatioOnlyWithContent)
{
    NewKalaValues v = basicItem(u"x"_s);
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

// Covers the clean-up done on creation: texts are trimmed, a text of spaces alone becomes null, a
// price below zero becomes 0, and a rate typed without the tax flag is sent as 0. An unset
// thickness is null here, while the edit mapping further down sends 0.
TEST(NewKalaParams, EmptyTextsNullPricesNotBelowZeroRatesOnlyWithTax)
{
    NewKalaValues v = basicItem(u"  شیر  "_s);
    v.barcode = u"   "_s;
    v.codeFani = u" 10001 "_s;
    v.priceKh = Currency::fromRaw(-5);
    v.pFo2 = Currency::fromUnits(7);
    v.taxRate = 9;
    v.hasTax = false;
    // The array counts from 0 and the parameters from 1, so index 2 arrives as K_PropID3.
    v.propIds[2] = 4;
    const engine::Params p = goods::newKalaParams(v);
    EXPECT_EQ(p.value(key("K_Name1")).toString(), u"شیر"_s);
    EXPECT_TRUE(p.value(key("Barcode")).isNull());
    EXPECT_EQ(p.value(key("K_CodeFani")).toString(), u"10001"_s);
    EXPECT_EQ(p.value(key("K_PriceKh")).value<Currency>(), Currency());
    EXPECT_EQ(p.value(key("P_Fo2")).value<Currency>(), Currency::fromUnits(7));
    EXPECT_DOUBLE_EQ(p.value(key("TaxRate")).toDouble(), 0);
    EXPECT_TRUE(p.value(key("K_PropID1")).isNull());
    EXPECT_EQ(p.value(key("K_PropID3")).toInt(), 4);
    EXPECT_TRUE(p.value(key("K_Thickness")).isNull());
    EXPECT_TRUE(p.value(key("K_Pic")).isNull());
    EXPECT_TRUE(p.value(key("VisibilityOnFactorSearch")).toBool());
}

// External supply overrides the kind: "MA" goes out as type "EG" with provider "E". A supplier
// code is set in every case, yet only the external item may send it; for the others the parameter
// is null.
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
        NewKalaValues v = basicItem(u"x"_s);
        v.kind = QString::fromLatin1(c.kind);
        v.external = c.external;
        v.providerCode = u"77"_s;
        const engine::Params p = goods::newKalaParams(v);
        EXPECT_EQ(p.value(key("K_Type")).toString(), QString::fromLatin1(c.type)) << c.kind;
        EXPECT_EQ(p.value(key("K_ProviderKind")).toString(), QString::fromLatin1(c.provider)) << c.kind;
        EXPECT_EQ(p.value(key("K_Class")).toString(), QString::fromLatin1(c.kClass)) << c.kind;
        EXPECT_EQ(p.value(key("K_ProviderCode")).isNull(), !c.external) << c.kind;
    }
}

// IX_KalaId is also the beginning of IX_KalaId_1. If the shorter name were looked for first by a
// partial match, a repeated barcode would be reported as a repeated name.
TEST(NewKalaErrorText, NamesTheMostSpecificIndexFirst)
{
    const engine::EngineError barcode(engine::Phase::Execute, u"duplicate"_s, u"IX_KalaId_1"_s);
    const engine::EngineError name(engine::Phase::Execute, u"duplicate"_s, u"IX_KalaId"_s);
    const engine::EngineError code(engine::Phase::Execute, u"duplicate"_s, u"PK_KalaId"_s);
    EXPECT_EQ(goods::newKalaErrorText(barcode), u"کد و بارکد کالا نمي توان تکراري باشد"_s);
    EXPECT_EQ(goods::newKalaErrorText(name), u"نام کالا نمي توان تکراري باشد"_s);
    EXPECT_EQ(goods::newKalaErrorText(code), u"کد کالا نمي توان تکراري باشد"_s);
}

// How the list turns the dialog's values into Edit_Kala's parameters, case by case.
struct EditParamCase {
    // Names the case in the failure output, since all cases share the same assertions.
    const char* what;
    // Changes the item and the contract in place before the mapping. An empty body checks what the
    // defaults give.
    std::function<void(NewKalaValues&, goods::KalaContract&)> change;
    // The one parameter looked at; the rest of the set is not checked in that case.
    const char* parameter;
    QVariant expected; // invalid: the parameter is absent
};

// An expected value has three forms: an invalid QVariant means the parameter must not be sent at
// all, a null of type QString means it is sent as null, and anything else is compared by value.
// Keep the first two apart when adding a case, because a missing parameter and a null one are
// different answers here.
TEST(EditKalaParams, MapsTheDialogAsTheListSendsIt)
{
    const EditParamCase cases[] = {
        {"code as typed", [](NewKalaValues& v, goods::KalaContract&) { v.code = u"10-001-00000001 "_s; },
         "K_Code", u"10-001-00000001 "_s},
        {"barcode as typed", [](NewKalaValues& v, goods::KalaContract&) { v.barcode = u" 62 "_s; }, "Barcode",
         u" 62 "_s},
        {"empty barcode is null", [](NewKalaValues&, goods::KalaContract&) {}, "Barcode",
         QVariant(QMetaType::fromType<QString>())},
        {"user code trimmed", [](NewKalaValues& v, goods::KalaContract&) { v.codeUser = u" U1 "_s; },
         "K_CodeUser", u"U1"_s},
        {"no section sent", [](NewKalaValues&, goods::KalaContract&) {}, "K_GI", QVariant()},
        {"no warehouses sent", [](NewKalaValues&, goods::KalaContract&) {}, "AnbarList", QVariant()},
        {"active as Active", [](NewKalaValues& v, goods::KalaContract&) { v.active = false; }, "Active",
         false},
        {"second unit with count 0 is none",
         [](NewKalaValues& v, goods::KalaContract&) {
             // The same input as in the next case; one looks at the unit and the other at the
             // ratio, which must both fall away when the count is 0.
             v.unit2 = 2;
             v.nuInBox = 0;
         },
         "U_Code2", QVariant(QMetaType::fromType<QString>())},
        {"second unit with count 0 has ratio 0",
         [](NewKalaValues& v, goods::KalaContract&) {
             v.unit2 = 2;
             v.nuInBox = 0;
         },
         "R_Unit1_2", 0.0},
        {"thickness 0 is 0", [](NewKalaValues&, goods::KalaContract&) {}, "K_Thickness", 0.0},
        {"thickness kept", [](NewKalaValues& v, goods::KalaContract&) { v.thickness = 1.5; }, "K_Thickness",
         1.5},
        {"prices under their edit names",
         [](NewKalaValues& v, goods::KalaContract&) { v.priceOmdeh = Currency::fromUnits(9); }, "K_PrRe",
         QVariant::fromValue(Currency::fromUnits(9))},
        {"negative purchase price is 0",
         [](NewKalaValues& v, goods::KalaContract&) { v.priceKh = Currency::fromUnits(-9); }, "K_PrKH",
         QVariant::fromValue(Currency())},
        {"properties as K_PropId", [](NewKalaValues& v, goods::KalaContract&) { v.propIds[1] = 7; },
         "K_PropId2", 7},
        {"kind product", [](NewKalaValues& v, goods::KalaContract&) { v.kind = u"PR"_s; }, "K_Type", u"PR"_s},
        {"kind consumable", [](NewKalaValues& v, goods::KalaContract&) { v.kind = u"MA"_s; }, "K_Type",
         u"MA"_s},
        {"kind service", [](NewKalaValues& v, goods::KalaContract&) { v.kind = u"SE"_s; }, "K_Type", u"SE"_s},
        {"external supply is EG",
         [](NewKalaValues& v, goods::KalaContract&) {
             // The kind is left at its default, so "EG" can only come from the external flag.
             v.external = true;
             v.providerCode = u"501"_s;
         },
         "K_Type", u"EG"_s},
        {"external supplier",
         [](NewKalaValues& v, goods::KalaContract&) {
             v.external = true;
             v.providerCode = u"501"_s;
         },
         "K_ProviderKind", u"E"_s},
        {"class as chosen", [](NewKalaValues& v, goods::KalaContract&) { v.kClass = u"S"_s; }, "K_Class",
         u"S"_s},
        {"contract of an external item",
         [](NewKalaValues& v, goods::KalaContract& c) {
             v.external = true;
             v.providerCode = u"501"_s;
             // The 4 is what arrives as BoAg_Id.
             c = {u"501"_s, 4, u"P"_s, Currency::fromUnits(12)};
         },
         "BoAg_Id", 4},
        {"contract without share kind is fixed and 0",
         [](NewKalaValues& v, goods::KalaContract& c) {
             v.external = true;
             // With an empty share kind the amount of 12 is not passed on: K_Share is sent as 0.
             c = {u"501"_s, 4, QString(), Currency::fromUnits(12)};
         },
         "K_Share", QVariant::fromValue(Currency())},
        {"no contract for an internal item",
         [](NewKalaValues&, goods::KalaContract& c) {
             // A filled contract alone is not enough. The item is not external, so the contract's
             // parameters are left out rather than sent as null.
             c = {u"501"_s, 4, u"P"_s, {}};
         },
         "BoAg_Id", QVariant()},
        {"user code", [](NewKalaValues&, goods::KalaContract&) {}, "UserCode", 5000},
    };
    for (const EditParamCase& c : cases) {
        // Fresh values for each case, so that a change cannot leak into the next one.
        NewKalaValues v = basicItem(u"x"_s);
        goods::KalaContract contract;
        c.change(v, contract);
        const engine::Params p = goods::editKalaParams(v, contract, u"5000"_s);
        const QString name = QString::fromLatin1(c.parameter);
        // Absence is checked first, and the case ends there; value() on a missing name would
        // return an invalid variant, which also counts as null.
        if (!c.expected.isValid()) {
            EXPECT_FALSE(p.contains(name)) << c.what;
            continue;
        }
        ASSERT_TRUE(p.contains(name)) << c.what;
        // Currency is compared as its own type. The remaining values are compared as text, so 7 as
        // a number and "7" as a string pass alike.
        if (c.expected.isNull())
            EXPECT_TRUE(p.value(name).isNull()) << c.what;
        else if (c.expected.metaType() == QMetaType::fromType<Currency>())
            EXPECT_EQ(p.value(name).value<Currency>(), c.expected.value<Currency>()) << c.what;
        else
            EXPECT_EQ(p.value(name).toString(), c.expected.toString()) << c.what;
    }
}

// IX_KalaId begins three of the other index names, so it has to be recognised after them. A
// constraint with no text of its own, CK_Other, gets the general message. The server's number,
// 2067, follows each text on a new line.
TEST(EditKalaErrorText, NamesTheMostSpecificIndexFirst)
{
    struct Case {
        const char* constraint;
        QString message;
    } cases[] = {
        {"IX_KalaId_CodeUser", u"کد کاربري کالا تکراري است\n2067"_s},
        {"IX_KalaId_CodeFani", u"کد فني کالا تکراري است\n2067"_s},
        {"IX_KalaId_1", u"يک بارکد را نمي توان براي دو کالا بکار برد\n2067"_s},
        {"PK_KalaId", u"کد کالا تکراري است\n2067"_s},
        {"IX_KalaId",
         u"نام کالا نمي توان تکراري باشد.لطفا\" بار ديگر با نام جديد اعمال خود را تکرار کنيد\n2067"_s},
        {"CK_Other", u"خطا در تغيير دادها در بانک اطلاعاتي\n2067"_s},
    };
    for (const Case& c : cases) {
        const engine::EngineError e(engine::Phase::Execute, u"violates %1"_s.arg(QLatin1String(c.constraint)),
                                    QString::fromLatin1(c.constraint), false, u"2067"_s);
        EXPECT_EQ(goods::editKalaErrorText(e), c.message) << c.constraint;
    }
    // Refusals are return values of the procedure, not database errors, and have their own texts.
    // An unknown value such as -99 is shown with its number, and 0, which is success, gives an
    // empty text.
    EXPECT_EQ(goods::editKalaRefusalText(KalaEditCodeUserIsSecondary),
              u"کد کاربر وارد شده، به عنوان کد فرعی کالایی دیگر استفاده شده است"_s);
    EXPECT_EQ(goods::editKalaRefusalText(-99), u"وقوع خطای مدیریت نشده در انجام عملیات Return_value : -99"_s);
    EXPECT_TRUE(goods::editKalaRefusalText(0).isEmpty());
}

// Adds the group, section, unit and warehouse that basicItem refers to, but no item, so the first
// code of the section is still free in each test.
class GoodsCreationTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        addGroup(u"10"_s, u"لبنیات"_s);
        addSection(kDairySection, u"شیر"_s);
        addUnit(1, u"عدد"_s);
        addWarehouse(u"001"_s, u"مرکزی"_s);
    }
};

// Section 10001 gives the prefix 10-001, followed by an eight-digit counter starting at 1. Each
// item gets one stock row for the single warehouse in its list, so two items make two rows.
TEST_P(GoodsCreationTest, EmptyCodeAllocatesTheSectionsNextCodeWithStockRows)
{
    const goods::KalaCreation first = goods::createKala(basicItem(u"شیر کم چرب"_s), u"T"_s);
    ASSERT_TRUE(first.ok()) << first.message.toStdString();
    EXPECT_EQ(first.code, u"10-001-00000001"_s);
    const goods::KalaCreation second = goods::createKala(basicItem(u"شیر پرچرب"_s), u"T"_s);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.code, u"10-001-00000002"_s);
    EXPECT_EQ(count(u"Inventory"_s, u"A_Code = '001'"_s), 2);
}

TEST_P(GoodsCreationTest, RefusalsAnswerTheirMessageAndFocusAndWriteNothing)
{
    // This item goes straight into the table and has no stock row, which is why the counts at the
    // end must be 1 item and 0 stock rows.
    addItem(u"10-001-00000001"_s, u"موجود"_s,
            {{u"Barcode"_s, u"6260000000011"_s}, {u"K_CodeUser"_s, u"U1"_s}, {u"K_CodeFani"_s, u"F1"_s}});
    struct Case {
        const char* what;
        std::function<void(NewKalaValues&)> change;
        int returnValue;
        KalaField focus;
    } cases[] = {
        {"name", [](NewKalaValues& v) { v.name = u"موجود"_s; }, KalaNameTaken, KalaField::Name},
        {"code", [](NewKalaValues& v) { v.code = u"10-001-00000001"_s; }, KalaCodeTaken, KalaField::Code},
        {"barcode", [](NewKalaValues& v) { v.barcode = u"6260000000011"_s; }, KalaBarcodeTaken,
         KalaField::Barcode},
        {"user code", [](NewKalaValues& v) { v.codeUser = u"U1"_s; }, KalaCodeUserTaken, KalaField::CodeUser},
        {"technical code", [](NewKalaValues& v) { v.codeFani = u"F1"_s; }, KalaCodeFaniTaken,
         KalaField::CodeFani},
    };
    for (const Case& c : cases) {
        // The name is free and can be reused by each case because no refused item is written. Only
        // the changed field collides with the existing item.
        NewKalaValues v = basicItem(u"تازه"_s);
        c.change(v);
        const goods::KalaCreation made = goods::createKala(v, u"T"_s);
        EXPECT_FALSE(made.ok()) << c.what;
        EXPECT_EQ(made.returnValue, c.returnValue) << c.what;
        EXPECT_EQ(made.focus, c.focus) << c.what;
        EXPECT_EQ(made.message, goods::newKalaRefusalText(c.returnValue)) << c.what;
        // Guards the comparison above: two empty texts would also be equal.
        EXPECT_FALSE(made.message.isEmpty()) << c.what;
    }
    EXPECT_EQ(count(u"KalaId"_s), 1);
    EXPECT_EQ(count(u"Inventory"_s), 0);
}

// User 1 is the current user and already has a list, so the new code is appended after a comma.
// User 2 has a null list, which must stay null and not turn into a list of one code.
TEST_P(GoodsCreationTest, VisibilityDefaultNaddsTheCodeToTheCreatorOnly)
{
    year->exec(uR"sql(
        INSERT INTO Users (User_Code, User_Name, Vi_Kala)
        VALUES (1, 'a', '10-001-00000009'))sql"_s);
    year->exec(uR"sql(INSERT INTO Users (User_Code, User_Name, Vi_Kala) VALUES (2, 'b', NULL))sql"_s);
    TFDM2 dm2;
    // The global points at a local object, so it is cleared again before that object goes out of
    // scope.
    FDM2 = &dm2;
    dm2.VisUserIsActive = true;
    dm2.VKalaDef = u"N"_s;
    CurrentUserCode = u"1"_s;
    BusinessKind = 8;
    goods::afterKalaCreated(u"10-001-00000001"_s, u"T"_s);
    FDM2 = nullptr;
    EXPECT_EQ(scalar(uR"sql(SELECT Vi_Kala FROM Users WHERE User_Code = 1)sql"_s).toString(),
              u"10-001-00000009,10-001-00000001"_s);
    EXPECT_TRUE(scalar(uR"sql(SELECT Vi_Kala FROM Users WHERE User_Code = 2)sql"_s).isNull());
}

// TEST_P bodies run only once their suite is instantiated with parameters; the plain TEST cases
// above do not depend on this line.
OUTLET_ON_FORM_ENGINES(GoodsCreationTest);

} // namespace

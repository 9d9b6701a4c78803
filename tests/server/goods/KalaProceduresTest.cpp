// New_Kala, Last_Kala_Code and FnFindKala on both engines.

#include "GoodsFixture.h"

#include "core/base/Currency.h"
#include "server/goods/GoodsCodes.h"
#include "server/goods/KalaProcedures.h"
#include "server/goods/MakerUnitProcedures.h"

#include <set>
#include <thread>

using namespace server::goods;

namespace
{

class KalaProceduresTest : public GoodsFixture
{
protected:
    QString lastKalaCode(const QString& section)
    {
        const auto r = db->call(QStringLiteral("Last_Kala_Code"), {{QStringLiteral("GI_Code"), section}});
        EXPECT_EQ(r.returnValue, r.output(QStringLiteral("RETURN_VALUE")).toString().toInt());
        return r.output(QStringLiteral("RETURN_VALUE")).toString();
    }
    void addKala(const QString& name, const QString& code)
    {
        ASSERT_EQ(newKala(kala(name, code)).returnValue, KalaCreated) << code.toStdString();
    }
    // Item A, using a text in each of the five roles.
    void addItemInEveryRole()
    {
        auto p = kala(QStringLiteral("کالاي الف"), QStringLiteral("10-023-00000001"));
        p[QStringLiteral("Barcode")] = QStringLiteral("B1");
        p[QStringLiteral("K_CodeUser")] = QStringLiteral("U1");
        p[QStringLiteral("K_CodeFani")] = QStringLiteral("F1");
        ASSERT_EQ(newKala(p).returnValue, KalaCreated);
        db->exec(QStringLiteral("INSERT INTO KalaOCode (K_Code, K_OCode) VALUES ('10-023-00000001', 'S1')"));
    }
    QString findKala(const QString& text)
    {
        const auto r = db->selectFunction(QStringLiteral("dbo.FnFindKala"), {{QStringLiteral("Text"), text}});
        EXPECT_EQ(r.rowCount(), 1);
        return r.value(0, QStringLiteral("Code")).toString();
    }
};

TEST_P(KalaProceduresTest, LastKalaCodeProposesTheNextFreeSerial)
{
    EXPECT_EQ(lastKalaCode(kSection), QStringLiteral("00000001"));
    addKala(QStringLiteral("يک"), QStringLiteral("10-023-00000001"));
    addKala(QStringLiteral("دو"), QStringLiteral("10-023-00000002"));
    addKala(QStringLiteral("پنج"), QStringLiteral("10-023-00000005"));
    EXPECT_EQ(lastKalaCode(kSection), QStringLiteral("00000006"));
    // Once the last serial is taken the holes are handed out from the bottom.
    addKala(QStringLiteral("آخر"), QStringLiteral("10-023-99999999"));
    EXPECT_EQ(lastKalaCode(kSection), QStringLiteral("00000003"));
    // A secondary code shaped like a code of the section takes its serial as well.
    db->exec(QStringLiteral(
        "INSERT INTO KalaOCode (K_Code, K_OCode) VALUES ('10-023-00000001', '10-023-00000003')"));
    EXPECT_EQ(lastKalaCode(kSection), QStringLiteral("00000004"));
    // Codes of other sections and items moved here do not count.
    ASSERT_EQ(newSection(QStringLiteral("10"), QStringLiteral("ماست"), QStringLiteral("10024")), 1);
    EXPECT_EQ(lastKalaCode(QStringLiteral("10024")), QStringLiteral("00000001"));
    EXPECT_EQ(lastKalaCode(QStringLiteral("10")), kNoSerialLeft);
    EXPECT_EQ(lastKalaCode(QStringLiteral("99999")), kNoSerialLeft);
}

TEST_P(KalaProceduresTest, NewKalaAllocatesTheCodeWhenNoneIsGivenAndCreatesStockRows)
{
    auto p = kala(QStringLiteral("شير پاکتي"));
    p[QStringLiteral("AnbarList")] = QStringLiteral(" 100, 101,100 ");
    const auto first = newKala(p);
    ASSERT_EQ(first.returnValue, KalaCreated);
    EXPECT_EQ(first.output(QStringLiteral("K_Code")).toString(), QStringLiteral("10-023-00000001"));
    const auto second = newKala(kala(QStringLiteral("شير بطري"), QString()));
    ASSERT_EQ(second.returnValue, KalaCreated);
    EXPECT_EQ(second.output(QStringLiteral("K_Code")).toString(), QStringLiteral("10-023-00000002"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE K_Code = '10-023-00000001'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE K_Code = '10-023-00000002'")), 1);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT K_Name1 FROM KalaId WHERE K_Code = '10-023-00000001'")).toString(),
        QStringLiteral("شير پاکتي"));
}

TEST_P(KalaProceduresTest, NewKalaRefusesATextUsedByAnotherItemInAnyRole)
{
    addItemInEveryRole();
    struct Case {
        const char* column;
        QString value;
        int code;
    } cases[] = {
        {"K_Name1", QStringLiteral("کالاي الف"), KalaNameTaken},
        {"K_Code", QStringLiteral("10-023-00000001"), KalaCodeTaken},
        {"K_Code", QStringLiteral("B1"), KalaCodeTaken},
        {"K_Code", QStringLiteral("F1"), KalaCodeTaken},
        {"K_Code", QStringLiteral("S1"), KalaCodeIsSecondary},
        {"Barcode", QStringLiteral("B1"), KalaBarcodeTaken},
        {"Barcode", QStringLiteral("U1"), KalaBarcodeTaken},
        {"Barcode", QStringLiteral("10-023-00000001"), KalaBarcodeTaken},
        {"K_CodeUser", QStringLiteral("U1"), KalaCodeUserTaken},
        {"K_CodeUser", QStringLiteral("S1"), KalaCodeUserTaken},
        {"K_CodeFani", QStringLiteral("F1"), KalaCodeFaniTaken},
        {"K_CodeFani", QStringLiteral("B1"), KalaCodeFaniTaken},
    };
    const qint64 items = count(QStringLiteral("SELECT COUNT(*) FROM KalaId"));
    const qint64 rows = count(QStringLiteral("SELECT COUNT(*) FROM Inventory"));
    for (const Case& c : cases) {
        auto p = kala(QStringLiteral("کالاي ب"), QStringLiteral("10-023-00000002"));
        p[QString::fromLatin1(c.column)] = c.value;
        EXPECT_EQ(newKala(p).returnValue, c.code) << c.column << " " << c.value.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KalaId")), items);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory")), rows);

    // One item may use one text in several of its own roles, as the barcode proposal does.
    auto p = kala(QStringLiteral("کالاي ب"), QStringLiteral("10-023-00000002"));
    p[QStringLiteral("Barcode")] = QStringLiteral("1234567800011");
    p[QStringLiteral("K_CodeUser")] = QStringLiteral("1234567800011");
    EXPECT_EQ(newKala(p).returnValue, KalaCreated);
}

TEST_P(KalaProceduresTest, NewKalaRefusalLeavesNoItemAndNoStockRow)
{
    struct Case {
        const char* column;
        QVariant value;
    } cases[] = {
        {"AnbarList", QStringLiteral("100,999")}, // the item and the row of 100 are undone
        {"K_GI", QStringLiteral("10")},           // a group, not a section
        {"U_Code1", 77},
        {"K_Name1", QStringLiteral("   ")},
        {"K_Code", QStringLiteral("10-023-000000001")},
        {"ImgType", QStringLiteral("tif")},
        {"K_Type", QStringLiteral("EG")}, // a consignment kind from an internal source
        {"K_Type", QStringLiteral("XX")},
        {"K_ProviderKind", QStringLiteral("Q")},
    };
    for (const Case& c : cases) {
        auto p = kala(QStringLiteral("کالا"), QStringLiteral("10-023-00000001"));
        p[QStringLiteral("K_Pic")] = QByteArray("\x89PNG", 4);
        p[QStringLiteral("ImgType")] = QStringLiteral("png");
        p[QString::fromLatin1(c.column)] = c.value;
        EXPECT_EQ(newKala(p).returnValue, KalaCreateError) << c.column;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KalaId")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kala_WebProp")), 0);
}

TEST_P(KalaProceduresTest, NewKalaDerivesPackageTaxAndKindConsistently)
{
    auto p = kala(QStringLiteral("نوشابه"), QStringLiteral("10-023-00000007"));
    p[QStringLiteral("U_Code2")] = 2;
    p[QStringLiteral("K_NuInBox")] = 12;
    p[QStringLiteral("R_Unit1_2")] = 0.5; // the ratio follows from the content
    p[QStringLiteral("TaxRate")] = 9;     // ignored without HasTax
    p[QStringLiteral("K_PriceKh")] = QVariant::fromValue(Currency::fromRaw(-5));
    p[QStringLiteral("K_PriceFo")] = QVariant::fromValue(Currency::fromRaw(125000));
    p[QStringLiteral("K_Pic")] = QByteArray("\x89PNG", 4);
    p[QStringLiteral("ImgType")] = QStringLiteral("png");
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    const auto r = db->query(
        QStringLiteral("SELECT U_Code2, K_NuInBox, R_Unit1_2, TaxRate, K_PrKH, K_PrFo FROM KalaId"));
    EXPECT_EQ(r.value(0, QStringLiteral("U_Code2")).toInt(), 2);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("K_NuInBox")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("R_Unit1_2")).toDouble(), 0.083);
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("TaxRate")).toDouble(), 0);
    EXPECT_EQ(r.value(0, QStringLiteral("K_PrKH")).toLongLong(), 0);
    EXPECT_EQ(r.value(0, QStringLiteral("K_PrFo")).toLongLong(), 125000);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT K__PicImgType FROM Kala_WebProp WHERE K_Code = '10-023-00000007'"))
            .toString(),
        QStringLiteral("png"));

    // A package unit without content stores no package at all.
    auto q = kala(QStringLiteral("نوشابه کوچک"), QStringLiteral("10-023-00000008"));
    q[QStringLiteral("U_Code2")] = 2;
    ASSERT_EQ(newKala(q).returnValue, KalaCreated);
    EXPECT_TRUE(
        db->scalar(QStringLiteral("SELECT U_Code2 FROM KalaId WHERE K_Code = '10-023-00000008'")).isNull());

    // An external supplier's item is of the consignment kind and keeps the supplier.
    auto e = kala(QStringLiteral("کالاي امانی"), QStringLiteral("10-023-00000009"));
    e[QStringLiteral("K_ProviderKind")] = QStringLiteral("E");
    e[QStringLiteral("K_ProviderCode")] = 5;
    ASSERT_EQ(newKala(e).returnValue, KalaCreated);
    const auto x = db->query(
        QStringLiteral("SELECT K_Type, K_ProviderCode FROM KalaId WHERE K_Code = '10-023-00000009'"));
    EXPECT_EQ(x.value(0, QStringLiteral("K_Type")).toString(), QStringLiteral("EG"));
    EXPECT_EQ(x.value(0, QStringLiteral("K_ProviderCode")).toInt(), 5);
}

TEST_P(KalaProceduresTest, TwoConnectionsCreatingGoodsInOneSectionGetDistinctCodes)
{
    constexpr int perStation = 20;
    auto station = [this](int which, QStringList* codes, std::string* error) {
        try {
            auto c = inst->connect(QStringLiteral("Shop_1403"));
            for (int i = 0; i < perStation; ++i) {
                const auto r = c->call(QStringLiteral("New_Kala;1"),
                                       kala(QStringLiteral("کالا %1-%2").arg(which).arg(i)));
                if (r.returnValue != KalaCreated)
                    throw std::runtime_error("New_Kala answered " + std::to_string(r.returnValue));
                codes->append(r.output(QStringLiteral("K_Code")).toString());
            }
        } catch (const std::exception& e) {
            *error = e.what();
        }
    };
    QStringList first, second;
    std::string e1, e2;
    std::thread t1(station, 1, &first, &e1);
    std::thread t2(station, 2, &second, &e2);
    t1.join();
    t2.join();
    ASSERT_EQ(e1, "");
    ASSERT_EQ(e2, "");
    std::set<QString> codes(first.begin(), first.end());
    codes.insert(second.begin(), second.end());
    ASSERT_EQ(codes.size(), size_t(2 * perStation));
    // Nothing is skipped either: the serials are 1 to 40.
    EXPECT_EQ(*codes.begin(), QStringLiteral("10-023-00000001"));
    EXPECT_EQ(*codes.rbegin(), QStringLiteral("10-023-00000040"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Inventory")), 2 * perStation);
}

TEST_P(KalaProceduresTest, FnFindKalaAnswersTheItemOfEveryRole)
{
    addItemInEveryRole();
    const QString a = QStringLiteral("10-023-00000001");
    struct Case {
        QString text;
        QString code;
    } cases[] = {
        {a, a},
        {QStringLiteral("B1"), a},
        {QStringLiteral("U1"), a},
        {QStringLiteral("F1"), a},
        {QStringLiteral("S1"), a},
        {QStringLiteral("b1"), QString()},
        {QStringLiteral("X"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findKala(c.text), c.code) << c.text.toStdString();
}

TEST_P(KalaProceduresTest, DecimalUnitMarksItsGoods)
{
    addKala(QStringLiteral("آرد"), QStringLiteral("10-023-00000001"));
    auto p = kala(QStringLiteral("شکر"), QStringLiteral("10-023-00000002"));
    p[QStringLiteral("U_Code1")] = 2; // kilograms: decimal whatever the box said
    ASSERT_EQ(newKala(p).returnValue, KalaCreated);
    auto point = [this](const char* code) {
        return db
            ->scalar(QStringLiteral("SELECT Point_Flag FROM KalaId WHERE K_Code = :K"),
                     {{QStringLiteral("K"), QString::fromLatin1(code)}})
            .toInt();
    };
    EXPECT_EQ(point("10-023-00000001"), 0);
    EXPECT_EQ(point("10-023-00000002"), 1);

    auto editUnit = [this](bool decimal) {
        return call(QStringLiteral("Edit_Unit;1"), {{QStringLiteral("U_Code1"), 1},
                                                    {QStringLiteral("U_Name"), QStringLiteral("عدد")},
                                                    {QStringLiteral("U_PointFlag"), decimal},
                                                    {QStringLiteral("Tax_UnitID"), QString()}});
    };
    ASSERT_EQ(editUnit(true), UnitEdited);
    EXPECT_EQ(point("10-023-00000001"), 1);
    // Making the unit whole again leaves its goods decimal.
    ASSERT_EQ(editUnit(false), UnitEdited);
    EXPECT_EQ(point("10-023-00000001"), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT PointFlag FROM Unit1 WHERE U_Code1 = 1")).toInt(), 0);
}

TEST_P(KalaProceduresTest, DuplicateNameOutsideTheProcedureIsReportedByItsIndexName)
{
    addItemInEveryRole();
    const auto insert = [this](const QString& code, const QString& name, const QVariant& barcode) {
        db->exec(QStringLiteral("INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Barcode) VALUES (:C, "
                                ":N, '10023', 1, :B)"),
                 {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("B"), barcode}});
    };
    EXPECT_EQ(
        violated([&] { insert(QStringLiteral("10-023-00000002"), QStringLiteral("کالاي الف"), QVariant()); }),
        QStringLiteral("IX_KalaId"));
    EXPECT_EQ(violated([&] {
                  insert(QStringLiteral("10-023-00000002"), QStringLiteral("ديگر"), QStringLiteral("B1"));
              }),
              QStringLiteral("IX_KalaId_1"));
    EXPECT_EQ(
        violated([&] { insert(QStringLiteral("10-023-00000001"), QStringLiteral("ديگر"), QVariant()); }),
        QStringLiteral("PK_KalaId"));
}

OUTLET_ON_ALL_ENGINES(KalaProceduresTest);

} // namespace

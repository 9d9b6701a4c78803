// Production of a short item from the item-details dialog on both engines: the materials' needs, the
// shortage that stops it, the product's price, every answer of the production call, and no temporary
// header left behind on any path.
#include "ItemDetailsFixture.h"

#include "core/ui/Dialogs.h"
#include "server/engine/ProcedureRegistry.h"

#include "core/ui/ListRows.h"

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// What the production call saw, and what it answers; the procedure belongs to another subsystem, so
// the tests stand in for it.
struct FakeProduction {
    bool called = false;
    int answer = 0;
    qint64 voucher = 0;
    QVector<QPair<QString, double>> materials; // item, quantity
    double productQty = 0;
    Currency productPrice;
    Currency materialsValue;
    qint64 number = 0;
};
FakeProduction fake;

void registerFakeProduction()
{
    if (engine::procedures().procedure(u"Sabte_TabdilKala"_s))
        return;
    engine::procedures().add(u"Sabte_TabdilKala"_s, [](engine::ProcedureContext& ctx) {
        fake.called = true;
        const auto lines =
            ctx.db.query(uR"sql(SELECT K_Code, K_Qty1 FROM TmpDFactor WHERE Id = :H ORDER BY RowID)sql"_s,
                         {{u"H"_s, ctx.param(u"TmpId_Manf_H"_s)}});
        for (int i = 0; i < lines.rowCount(); ++i)
            fake.materials.append(
                {lines.value(i, u"K_Code"_s).toString(), lines.value(i, u"K_Qty1"_s).toDouble()});
        const auto product = ctx.db.query(uR"sql(SELECT K_Qty1, Price FROM TmpDFactor WHERE Id = :H)sql"_s,
                                          {{u"H"_s, ctx.param(u"TmpId_Manf_R"_s)}});
        fake.productQty = product.value(0, u"K_Qty1"_s).toDouble();
        fake.productPrice = gridkit::moneyValueOf(product.value(0, u"Price"_s));
        fake.materialsValue =
            gridkit::moneyValueOf(ctx.db.scalar(uR"sql(SELECT Tot_Price FROM TmpHFactor WHERE Id = :H)sql"_s,
                                                {{u"H"_s, ctx.param(u"TmpId_Manf_H"_s)}}));
        fake.number = ctx.param(u"Sg_Nu_ManF"_s).toLongLong();
        if (fake.answer >= 0)
            ctx.db.exec(uR"sql(INSERT INTO ManFKala (Nu_ManF, Manf_Kind) VALUES (:N, 'TO'))sql"_s,
                        {{u"N"_s, fake.number}});
        ctx.setOutput(u"Sg_NuSanad"_s, fake.voucher);
        return fake.answer;
    });
}

class USelectKalaProductionTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        fake = FakeProduction{};
        stock(kCtrl, kUnit, 4);
        stock(kCtrl, kBoxed, 12);
        stock(kCtrl, kPoint, 100);
        exec(
            uR"sql(INSERT INTO ManfFormula (MFFormula_ID, MFF_MasterCode, MFF_AccHazineh) VALUES (5, :K, '80010001'))sql"_s,
            {{u"K"_s, kUnit}});
    }
    void formula(const QString& material, double rate, double masterRate = 1)
    {
        exec(uR"sql(
            INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind, SectorACode, MasterRate)
            VALUES (:M, :K, :R, 'TO', '201', :MR))sql"_s,
             {{u"M"_s, kUnit}, {u"K"_s, material}, {u"R"_s, rate}, {u"MR"_s, masterRate}});
    }
    int headers() { return scalar(u"SELECT COUNT(*) FROM TmpHFactor"_s).toInt(); }
    // Production of 10 typed against the product's stock of 4.
    QStringList produce()
    {
        TFSelectKala& d = open(SF_FO, kUnit);
        type(d.CxQuantity, 10);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d.ProductionKala();
        return messages(dialogs);
    }
};

TEST_P(USelectKalaProductionTest, WithoutItsProcedureProductionIsNotAvailableYet)
{
    if (engine::procedures().procedure(u"Sabte_TabdilKala"_s))
        GTEST_SKIP() << "a production procedure is registered in this process";
    formula(kBoxed, 2);
    const int before = headers();
    EXPECT_EQ(produce(), QStringList{FunctionNotAvailableText()});
    EXPECT_EQ(headers(), before);
}

TEST_P(USelectKalaProductionTest, MaterialNeedsAndTheProductPrice)
{
    registerFakeProduction();
    formula(kBoxed, 2);      // 2 per 1 of a shortfall of 6: 12, all there is
    formula(kPoint, 0.1, 1); // 0.6 of an item taking decimals
    const int before = headers();
    fake.voucher = 12;
    EXPECT_EQ(produce(), QStringList{plain(TFSelectKala::ProductionDoneText(1001, 12))});
    ASSERT_TRUE(fake.called);
    QVector<QPair<QString, double>> expected{{kBoxed, 12}, {kPoint, 0.6}};
    std::sort(fake.materials.begin(), fake.materials.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fake.materials, expected);
    EXPECT_EQ(fake.productQty, 6);
    // The produced 6 carry the materials' value, not the typed 10.
    EXPECT_EQ(fake.productPrice,
              fake.materialsValue.divided(6, Rounding::HalfEven).round(0, Rounding::HalfEven));
    EXPECT_EQ(headers(), before);

    // The next production takes the next number.
    fake.called = false;
    fake.voucher = 0;
    EXPECT_EQ(produce(), QStringList{plain(TFSelectKala::ProductionDoneText(1002, 0))});
}

TEST_P(USelectKalaProductionTest, AShortMaterialStopsBeforeAnythingIsIssued)
{
    registerFakeProduction();
    stock(kCtrl, kBoxed, 11);
    formula(kBoxed, 2);
    const int before = headers();
    EXPECT_EQ(produce(), QStringList{plain(TFSelectKala::MaterialShortText(u"کالاي کارتني"_s))});
    EXPECT_FALSE(fake.called);
    EXPECT_EQ(headers(), before);
}

TEST_P(USelectKalaProductionTest, AWholeNeedRoundingToZeroIsOne)
{
    registerFakeProduction();
    formula(kBoxed, 0.01); // 0.06 of a whole-number item
    EXPECT_EQ(produce(), QStringList{plain(TFSelectKala::ProductionDoneText(1001, 0))});
    EXPECT_EQ(fake.materials, (QVector<QPair<QString, double>>{{kBoxed, 1}}));
}

TEST_P(USelectKalaProductionTest, WithoutAFormulaHeaderNothingIsProduced)
{
    registerFakeProduction();
    formula(kBoxed, 2);
    exec(u"DELETE FROM ManfFormula"_s);
    const int before = headers();
    EXPECT_EQ(produce(), QStringList{plain(TFSelectKala::BadFormulaText())});
    EXPECT_FALSE(fake.called);
    EXPECT_EQ(headers(), before);
}

TEST_P(USelectKalaProductionTest, EveryNegativeAnswerIsAFailure)
{
    registerFakeProduction();
    formula(kBoxed, 2);
    struct Case {
        int answer;
        QString text;
    } cases[] = {
        {-1, u"شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s},
        {-6, u"شماره توليد پيشنهاد شده تکراري است"_s},
        {-7, u"عمل توليد با بروز خطا مواجه شد"_s},
        {-8, u"عمل توليد با بروز خطا مواجه شد"_s},
        {-9, u"عمل توليد با بروز خطا مواجه شد"_s},
        {-10, u"عمل توليد با بروز خطا مواجه شد"_s},
        {-22, TFSelectKala::ProductionRefusalText(-22)},
        {-99, u"عمل توليد با بروز خطا مواجه شد"_s},
    };
    const int before = headers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fake.answer = c.answer;
        EXPECT_EQ(produce(), QStringList{plain(c.text)});
        EXPECT_EQ(headers(), before);
    }
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM ManFKala"_s).toInt(), 0);
}

TEST_P(USelectKalaProductionTest, OfferedOnOkWhenTheStockIsShort)
{
    registerFakeProduction();
    formula(kBoxed, 2);
    CurrentAccess.FProductionTo = true;
    TFSelectKala& d = open(SF_FO, kUnit);
    type(d.CxQuantity, 10);
    d.CxUnitPrice->setValue(rials(1000));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // produce
    dialogs.answer(MrOk);  // the production's message
    EXPECT_FALSE(d.CheckKalaValues());
    EXPECT_EQ(messages(dialogs), (QStringList{plain(TFSelectKala::ProduceOfferText()),
                                              plain(TFSelectKala::ProductionDoneText(1001, 0))}));
    // The dialog was read again: the stock the fake left is shown (it moved none).
    EXPECT_EQ(d.cxMojodi->value(), 4);
}

OUTLET_ON_FORM_ENGINES(USelectKalaProductionTest);

} // namespace

// Production of a short item from the item-details dialog on both engines, through the production
// documents' own procedure: the formula's materials and their needs, the shortage that stops it, the
// value the product enters at, the refusals' texts, and no temporary header left behind on any path.
#include "ItemDetailsFixture.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "server/stock/ProductionDocuments.h"
#include "support/ProductionBooks.h"

#include "core/ui/ListRows.h"

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// The cases share one scene: 4 of kUnit in stock and 10 asked for, so production covers a
// shortfall of 6. SetUp lays out stock and books, formula() adds material lines, produce() runs
// the dialog, and the reading helpers show what was written.
class USelectKalaProductionTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        // The expected figures rest on these: 10 asked less 4 in stock leaves 6, and 12 of kBoxed
        // is exactly enough at 2 per unit.
        stock(kCtrl, kUnit, 4);
        stock(kCtrl, kBoxed, 12);
        stock(kCtrl, kPoint, 100);
        // Formula header of the product. It names no wage account, which the case with a unit wage
        // relies on.
        exec(
            uR"sql(INSERT INTO ManfFormula (MFFormula_ID, MFF_MasterCode, MFF_AccHazineh) VALUES (5, :K, '80010001'))sql"_s,
            {{u"K"_s, kUnit}});
        // The production headings, and the materials valued as the books carry them.
        ASSERT_TRUE(testsupport::setUpProductionBooks(ActiveYearConnection().engineConnection()));
        // Money is stored as the amount times 10,000, so a unit price of 100 becomes 1,000,000.
        // Quantity and value are summed from Inventory, so this has to run after the stock is set.
        for (const auto& [k, unit] : {std::pair{kBoxed, 100}, {kPoint, 40}})
            exec(uR"sql(INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price)
                        SELECT :K, SUM(Mojodi), SUM(Mojodi) * :U, :U FROM Inventory WHERE K_Code = :K)sql"_s,
                 {{u"K"_s, k}, {u"U"_s, qint64(unit) * 10000}});
    }
    // Adds one formula line for kUnit: rate of the material per masterRate of the product. Kind
    // 'TO' marks a material to be issued, 'SE' a part item that production does not consume.
    void formula(const QString& material, double rate, double masterRate = 1, const QString& kind = u"TO"_s)
    {
        exec(uR"sql(
            INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind, SectorACode, MasterRate)
            VALUES (:M, :K, :R, :C, '201', :MR))sql"_s,
             {{u"M"_s, kUnit}, {u"K"_s, material}, {u"R"_s, rate}, {u"MR"_s, masterRate}, {u"C"_s, kind}});
    }
    // Compared before and after a run instead of with zero, so headers already present do not
    // matter.
    int headers() { return scalar(u"SELECT COUNT(*) FROM TmpHFactor"_s).toInt(); }
    int documents() { return scalar(u"SELECT COUNT(*) FROM ManFKala"_s).toInt(); }
    // The materials the last production issued, (item, quantity) sorted.
    QVector<QPair<QString, double>> materials()
    {
        QVector<QPair<QString, double>> out;
        const engine::ResultSet r = ActiveYearConnection().engineConnection().query(uR"sql(
            SELECT D.K_Code, D.K_Qty1 FROM D_MF_H D JOIN H_MF_H H ON H.Id_MF_H = D.Id_MF_H
            WHERE H.Id_ManF = (SELECT MAX(Id_ManF) FROM ManFKala) ORDER BY D.K_Code)sql"_s);
        for (int i = 0; i < r.rowCount(); ++i)
            out.append({r.value(i, u"K_Code"_s).toString(), r.value(i, u"K_Qty1"_s).toDouble()});
        return out;
    }
    // Reaches the voucher through the issue document of the newest production. COALESCE gives 0
    // when there is none, which is why the first case also checks for non-zero.
    qint64 lastVoucher()
    {
        return scalar(
                   uR"sql(SELECT COALESCE(MAX(V.M_Num), 0) FROM HeadS V JOIN H_MF_H H ON H.S_A_Num = V.A_Num
                             WHERE H.Id_ManF = (SELECT MAX(Id_ManF) FROM ManFKala))sql"_s)
            .toLongLong();
    }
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

TEST_P(USelectKalaProductionTest, MaterialNeedsAndTheProductPrice)
{
    formula(kBoxed, 2);             // 2 per 1 of a shortfall of 6: 12, all there is
    formula(kPoint, 0.1, 1);        // 0.6 of an item taking decimals
    formula(kModel, 1, 1, u"SE"_s); // a part item of the product, no material of it
    const int before = headers();
    const QStringList shown = produce();
    // ASSERT, because the lines after it read the latest production and would mean nothing without
    // one.
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(shown, QStringList{plain(TFSelectKala::ProductionDoneText(1001, lastVoucher()))});
    EXPECT_NE(lastVoucher(), 0);
    // The pairs are compared exactly, and 0.1 × 6 in binary floating point is slightly above 0.6,
    // so the issued quantity has to read back as plain 0.6.
    EXPECT_EQ(materials(), (QVector<QPair<QString, double>>{{kBoxed, 12}, {kPoint, 0.6}}));
    // The produced 6 entered at the materials' value: 12 × 100 + 0.6 × 40.
    EXPECT_EQ(scalar(uR"sql(SELECT Mojodi FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                     {{u"A"_s, kCtrl}, {u"K"_s, kUnit}})
                  .toDouble(),
              10);
    EXPECT_EQ(scalar(u"SELECT Sum_Price FROM D_MF_R"_s).toLongLong(), (1200 + 24) * 10000LL);
    EXPECT_EQ(headers(), before);

    // The next production takes the next number.
    stock(kCtrl, kBoxed, 12);
    // The first run used up the 12. Quantity and value rise together at the average price, which
    // keeps the unit value at 100.
    exec(u"UPDATE Kala_Arzesh SET Qty = Qty + 12, Arzesh = Arzesh + 12 * Avg_Price WHERE K_Code = :K"_s,
         {{u"K"_s, kBoxed}});
    // Stock stands at 10 after the first run; back at 4, the same request is 6 short again.
    exec(u"UPDATE Inventory SET Mojodi = 4 WHERE A_Code = :A AND K_Code = :K"_s,
         {{u"A"_s, kCtrl}, {u"K"_s, kUnit}});
    const QStringList next = produce();
    EXPECT_EQ(next, QStringList{plain(TFSelectKala::ProductionDoneText(1002, lastVoucher()))});
}

TEST_P(USelectKalaProductionTest, AShortMaterialStopsBeforeAnythingIsIssued)
{
    // The need is 2 × 6 = 12, so 11 is short by just one.
    stock(kCtrl, kBoxed, 11);
    formula(kBoxed, 2);
    const int before = headers();
    EXPECT_EQ(produce(), QStringList{plain(TFSelectKala::MaterialShortText(u"کالاي کارتني"_s))});
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(headers(), before);
}

TEST_P(USelectKalaProductionTest, AWholeNeedRoundingToZeroIsOne)
{
    // Rounding 0.06 gives 0, which would make the product without using its material; the need is
    // raised to 1 instead.
    formula(kBoxed, 0.01); // 0.06 of a whole-number item
    const QStringList shown = produce();
    EXPECT_EQ(shown, QStringList{plain(TFSelectKala::ProductionDoneText(1001, lastVoucher()))});
    EXPECT_EQ(materials(), (QVector<QPair<QString, double>>{{kBoxed, 1}}));
}

TEST_P(USelectKalaProductionTest, WithoutAFormulaHeaderNothingIsProduced)
{
    formula(kBoxed, 2);
    exec(u"DELETE FROM ManfFormula"_s);
    const int before = headers();
    EXPECT_EQ(produce(), QStringList{plain(TFSelectKala::BadFormulaText())});
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(headers(), before);
}

TEST_P(USelectKalaProductionTest, EveryRefusalHasItsTextAndLeavesNothing)
{
    formula(kBoxed, 2);
    // setup breaks one setting and undo restores it before the next case, so each refusal has a
    // single cause.
    const struct {
        const char* what;
        QString setup, undo;
        QString text;
    } cases[] = {
        {"no work-in-process heading", u"UPDATE AutoCode SET Acc_InManuf_Mojodi = NULL"_s,
         u"UPDATE AutoCode SET Acc_InManuf_Mojodi = '50010030'"_s,
         u"سرفصل حسابداري مربوط به موجودي کالاي در جريان توليد انتخاب نشده است"_s +
             server::stock::productionHeadingsHint()},
        {"no heading for the materials", u"UPDATE AutoCode SET Acc_ManuF_H = NULL"_s,
         u"UPDATE AutoCode SET Acc_ManuF_H = '50010031'"_s,
         u"سرفصل حسابداري مربوط به ارسال مواد به توليد انتخاب نشده است"_s +
             server::stock::productionHeadingsHint()},
        {"no heading for the product", u"UPDATE AutoCode SET Acc_ManuF_R = NULL"_s,
         u"UPDATE AutoCode SET Acc_ManuF_R = '50010032'"_s,
         u"سرفصل حسابداري مربوط به دريافت محصول از توليد تعريف نشده است"_s +
             server::stock::productionHeadingsHint()},
        {"a material never valued", u"DELETE FROM Kala_Arzesh"_s,
         u"INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price) VALUES ('90-002', 18, 18000000, 1000000)"_s,
         TFSelectKala::ProductionRefusalText(-21)},
        {"a wage without its account", u"UPDATE ManfFormula SET MFF_UnitWage = 10000"_s,
         u"UPDATE ManfFormula SET MFF_UnitWage = 0"_s, TFSelectKala::ProductionRefusalText(-22)},
    };
    const int before = headers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(c.setup);
        EXPECT_EQ(produce(), QStringList{plain(c.text)});
        EXPECT_EQ(headers(), before);
        EXPECT_EQ(documents(), 0);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Ghabz"_s).toInt(), 0);
        // Reached even after a failed check, since EXPECT does not leave the loop, so one failing
        // case does not spoil the next.
        exec(c.undo);
    }
    // A code without a text of its own gets the general failure message.
    EXPECT_EQ(TFSelectKala::ProductionRefusalText(-99), u"عمل توليد با بروز خطا مواجه شد"_s);
}

TEST_P(USelectKalaProductionTest, OfferedOnOkWhenTheStockIsShort)
{
    formula(kBoxed, 2);
    CurrentAccess.FProductionTo = true;
    TFSelectKala& d = open(SF_FO, kUnit);
    type(d.CxQuantity, 10);
    d.CxUnitPrice->setValue(rials(1000));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // produce
    dialogs.answer(MrOk);  // the production's message
    // False although the production succeeded: the check ends there, and the line is not accepted
    // by the same click.
    EXPECT_FALSE(d.CheckKalaValues());
    EXPECT_EQ(messages(dialogs), (QStringList{plain(TFSelectKala::ProduceOfferText()),
                                              plain(TFSelectKala::ProductionDoneText(1001, lastVoucher()))}));
    // The dialog was read again: the produced 6 are in stock.
    EXPECT_EQ(d.cxMojodi->value(), 10);
}

// TEST_P only defines the cases; they run once they are instantiated for the engines here.
OUTLET_ON_FORM_ENGINES(USelectKalaProductionTest);

} // namespace

// The conversion form: a box of 6 converted into pieces and pairs, the checks in their order (empty boxes
// told, not read; the parts' finest units; a value that gives no whole unit price, exactly), the one
// server call that leaves nothing on a refusal, and clearing that forgets the chosen parts.
#include "GoodsFormFixture.h"

#include "core/data/TMSQuery.h"
#include "core/ui/GoodsPicker.h"
#include "goods/UConvertUnit.h"
#include "support/ProductionBooks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using goods::TFConvertUnit;

namespace
{

using namespace goodstest;

const QString kBox = u"10-001-00000021"_s;
const QString kPair = u"10-001-00000022"_s;
const QString kPiece = u"10-001-00000023"_s;

class ConvertUnitTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        ASSERT_TRUE(testsupport::setUpProductionBooks(*year));
        year->exec(u"INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار اصلي', 1), "
                   "('101', 'انبار دوم', 1)"_s);
        for (const auto& [code, name] : {std::pair{kBox, u"جعبه"_s}, {kPair, u"جفت"_s}, {kPiece, u"دانه"_s}})
            addItem(code, name);
        for (const QString& k : {kBox, kPair, kPiece})
            year->exec(u"INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K)"_s, {{u"K"_s, k}});
        // A box holds 3 pairs or 6 pieces.
        year->exec(uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind)
                          VALUES (:B, :P, 3, 'SE'), (:B, :C, 6, 'SE'))sql"_s,
                   {{u"B"_s, kBox}, {u"P"_s, kPair}, {u"C"_s, kPiece}});
        testsupport::valuedStock(*year, u"100"_s, kBox, 10, 600);
        form = std::make_unique<TFConvertUnit>();
        form->MasterCode = kBox;
        form->FormShow();
    }
    void TearDown() override
    {
        form.reset();
        GoodsFormTest::TearDown();
    }

    TFConvertUnit::Part part(const QString& k, double qty, double rials, double finest,
                             const QString& a = u"100"_s)
    {
        TFConvertUnit::Part p;
        p.kCode = k;
        p.aCode = a;
        p.qty = qty;
        p.price = Currency::fromRaw(qint64(rials * 10000));
        p.qtyInRecord = finest;
        p.inAnbar = a == u"100"_s;
        return p;
    }
    // The box unit from warehouse 100, `qty` of them, described.
    void boxes(double qty)
    {
        form->cxKalaSector->setCurrentIndex(form->cxKalaSector->findText(form->cxKalaSector->itemText(0)));
        form->UnitChanged();
        form->Cx_Qty->setText(QString::number(qty));
        form->Cx_Note->setText(u"تبديل آزمون"_s);
        form->QtyLeft();
    }
    QStringList convert()
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form->ConvertClick();
        return testsupport::shownTexts(dialogs);
    }
    std::unique_ptr<TFConvertUnit> form;
};

TEST_P(ConvertUnitTest, TheMastersUnitsSourceAndParts)
{
    // The master's own unit first, then the coarser part: the finest unit is 6 to a box.
    EXPECT_EQ(form->NumOfSector, 6);
    ASSERT_EQ(form->cxKalaSector->count(), 3);
    EXPECT_EQ(form->chosenItem(), kBox);
    // One warehouse holds the box: it is chosen without a list.
    EXPECT_EQ(form->L_SourceAnbar->count(), 1);
    EXPECT_EQ(form->L_SourceAnbar->currentIndex(), 0);
    EXPECT_EQ(form->Cx_NuTabdil->text(), u"1001"_s);
    // Pairs chosen as the unit: only pieces are finer.
    form->cxKalaSector->setCurrentIndex(1);
    form->UnitChanged();
    EXPECT_EQ(form->chosenItem(), kPair);
    EXPECT_EQ(form->SectorList->rowCount(), 1);
}

// The master comes from the goods picker over the items that have parts: "+" of the keypad in the master
// box opens it, the one chosen fills the form; with no master defined the form says so.
TEST_P(ConvertUnitTest, ThePartsHeadingsFitTheirColumns)
{
    QHeaderView* h = form->ChosenGrid->horizontalHeader();
    QFont bold = h->font();
    bold.setBold(true);                                             // a chosen row draws every heading bold
    for (int c = 0; c + 1 < form->ChosenGrid->columnCount(); ++c) { // the last column stretches
        const QString text = form->ChosenGrid->horizontalHeaderItem(c)->text();
        EXPECT_GE(h->sectionSize(c), QFontMetrics(bold).horizontalAdvance(text) + 4) << qPrintable(text);
    }
}

TEST_P(ConvertUnitTest, TheMasterIsPickedThroughTheGoodsPicker)
{
    auto blank = std::make_unique<TFConvertUnit>();
    blank->FormShow();
    EXPECT_TRUE(blank->L_Masterkala->text().isEmpty());
    EXPECT_FALSE(blank->cxKalaSector->isEnabled());
    QStringList offered;
    GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
        EXPECT_EQ(r.kind, F_kind::FK_ManuFact);
        for (int i = 0; r.list && i < r.list->recordCount(); ++i)
            offered << r.list->rows().value(i, u"K_Code"_s).toString();
        EXPECT_TRUE(r.list && r.list->locate(u"K_Code"_s, kBox));
        return GoodsPickResult::Chosen;
    });
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
    QCoreApplication::sendEvent(blank->L_Masterkala, &plus);
    // Only the master is offered, not its parts.
    EXPECT_EQ(offered, QStringList{kBox});
    EXPECT_EQ(blank->MasterCode, kBox);
    EXPECT_EQ(blank->L_Masterkala->text(), u"جعبه"_s);
    EXPECT_TRUE(blank->cxKalaSector->isEnabled());
    EXPECT_EQ(blank->cxKalaSector->count(), 3);
    GoodsPickerHook.withdraw();

    year->exec(u"DELETE FROM KalaSector"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    blank->PickMaster();
    EXPECT_TRUE(testsupport::shownTexts(dialogs).value(0).startsWith(
        u"هنوز هيچ کالايي براي سيستم تعريف نشده است."_s));
}

TEST_P(ConvertUnitTest, ChecksInOrderAndTheOneCall)
{
    // Nothing typed: told, not a general error.
    form->Cx_Qty->clear();
    EXPECT_EQ(convert(), QStringList{u"در ابتدا تعداد كالاي اصلي خود را انتخاب نماييد"_s});
    boxes(3);
    EXPECT_EQ(convert(), QStringList{u"هيچ کالاي جزئي براي تبديل انتخاب نشده است"_s});
    // 3 boxes are 18 pieces; 12 are not enough.
    form->AddPartRow(part(kPiece, 12, 100, 12));
    EXPECT_EQ(convert(), QStringList{u"تعداد کالاهاي جزء انتخاب شده با تعداد دکالاي اصلي تطابق ندارد"_s});
    form->RemovePart(0);
    // Worth 500 + 500 = 1,000 for 3 boxes: no whole unit price, and nothing written.
    form->AddPartRow(part(kPiece, 10, 50, 10));
    form->AddPartRow(part(kPiece, 8, 62.5, 8, u"101"_s));
    EXPECT_TRUE(convert().value(0).startsWith(
        u"ارزش ريالي كالاي خارج شده با ارزش ريالي كالاي وارد شده برابري ندارد"_s));
    EXPECT_EQ(count(u"ManFKala"_s), 0);
    // 8 × 62.375 = 499: 999 for 3, 333 a box.
    form->Parts[1].price = Currency::fromRaw(623750);
    const QStringList done = convert();
    ASSERT_EQ(count(u"ManFKala"_s, u"Manf_Kind = 'Tb'"_s), 1) << done.join(u" / "_s).toStdString();
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].contains(u"شماره تبديل كالا : 1001"_s)) << done[0].toStdString();
    // The second warehouse got its stock row in the same call; the books' value was kept.
    EXPECT_EQ(
        scalar(u"SELECT Mojodi FROM Inventory WHERE A_Code = '101' AND K_Code = :K"_s, {{u"K"_s, kPiece}})
            .toDouble(),
        8);
    EXPECT_EQ(scalar(u"SELECT SUM(Sum_Price) FROM D_MF_R"_s).toLongLong(), 1800 * 10000LL);
    // Cleared: nothing chosen is issued with the next conversion, and the next number is proposed.
    EXPECT_TRUE(form->Parts.isEmpty());
    EXPECT_EQ(form->Cx_NuTabdil->text(), u"1002"_s);
}

TEST_P(ConvertUnitTest, ARefusalLeavesNoStockRowAndNoTemporaryInvoice)
{
    boxes(3);
    form->AddPartRow(part(kPiece, 18, 100, 18, u"101"_s));
    // Another station took the number.
    year->exec(u"INSERT INTO ManFKala (Nu_ManF, Manf_Kind, Id_ManF) VALUES (1001, 'Tb', 1)"_s);
    const int headers = count(u"TmpHFactor"_s);
    EXPECT_EQ(convert(), QStringList{u"شماره تبديل پيشنهاد شده تکراري است"_s});
    EXPECT_EQ(count(u"Inventory"_s, u"A_Code = '101'"_s), 0);
    EXPECT_EQ(count(u"TmpHFactor"_s), headers);
    EXPECT_EQ(count(u"H_Ghabz"_s), 0);
}

OUTLET_ON_FORM_ENGINES(ConvertUnitTest);

} // namespace

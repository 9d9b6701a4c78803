// The road of the correction's quick entry in the running program, on a company made from the seed chart
// alone with two goods bought in and one of them returned once through the issuing procedures: the main
// form's sales-return action opens the editor, Insert opens the correction, "code#3" in the goods search
// box adds three to the returned line, a scale label adds the weighed cheese, Ctrl+Shift+A adds the key's
// basket and Shift+F2 the basket picked twice; Ctrl+S saves, and the corrected return and its voucher carry the new lines.

#include "InvoiceRoad.h"
#include "MoneyRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "documents/UEditBill.h"
#include "invoices/USearchBasket.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/ListRows.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace correctionquickentryroad
{

const QString kReturnedGoods = u"10-023-00000001"_s;
const QString kBasketGoods = u"10-023-00000002"_s;
const QString kWeighedGoods = u"10-023-00000003"_s;

class CorrectionQuickEntryRoad : public roadtest::ProgramRoad
{
protected:
    CorrectionQuickEntryRoad() : ProgramRoad(u"correction-quick-entry"_s) {}
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    double returned(const QString& kCode)
    {
        return year()
            .scalar(uR"sql(SELECT COALESCE(SUM(K_Qty1), 0) FROM D_BFO WHERE K_Code = :K)sql"_s,
                    {{u"K"_s, kCode}})
            .toDouble();
    }
    double shown(TFEditBill& editor, const QString& kCode)
    {
        double qty = 0;
        for (int row = 0; row < editor.lineRows()->rowCount(); ++row)
            if (editor.lineRows()->value(row, u"K_Code"_s).toString() == kCode)
                qty += editor.lineRows()->value(row, u"K_Qty1"_s).toDouble();
        return qty;
    }
};

void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

TEST_F(CorrectionQuickEntryRoad, ACodeWithItsQuantityAndBasketsAreAddedToAReturnAndSaved)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه ورود سريع"_s, u"QFactor"_s, u"QFactor_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    const QString party =
        year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    for (const QString& name : {u"شير پرچرب"_s, u"کره"_s, u"پنير"_s}) {
        const auto good = testsupport::addGood(year(), warehouse, name);
        ASSERT_FALSE(good) << good.text();
    }
    ASSERT_EQ(year()
                  .scalar(u"SELECT COUNT(*) FROM KalaId WHERE K_Code IN (:A, :B, :C)"_s,
                          {{u"A"_s, kReturnedGoods}, {u"B"_s, kBasketGoods}, {u"C"_s, kWeighedGoods}})
                  .toInt(),
              3);
    // The cheese is sold by weight: the store's scale labels carry its technical code, the weight and the
    // price in tomans (prefix 21, code 3..7, weight 8..12 with two whole digits, price 13..17).
    year().exec(u"UPDATE KalaId SET K_CodeFani = '12345' WHERE K_Code = :K"_s, {{u"K"_s, kWeighedGoods}});
    year().exec(uR"sql(
        INSERT INTO Options_BAB (BAB_IsActive, BAB_ScalePerfix, BAB_BarLen, BAB_KCodeSP, BAB_KCodeLen,
            BAB_WeightLen, BAB_IntSP, BAB_IntLen, BAB_DecSP, BAB_DecLen, BAB_KPriceSP, BAB_KPriceLen,
            BAB_KPriceIsRial, BAB_DiscountPriceSP, BAB_DiscountPriceLen)
        VALUES (1, 21, 17, 3, 5, 5, 8, 2, 10, 3, 13, 5, 0, 18, 0))sql"_s);
    ASSERT_NE(FDM2, nullptr);
    FDM2->RefreshOptionBAB();
    EXPECT_GT(roadtest::issueOneLineInvoice(year(), u"Sodore_F_KH;1"_s, u"NuKH"_s, 1, u"Credit_Acc"_s, party,
                                            warehouse, kReturnedGoods, 10, 9000),
              0);
    EXPECT_GT(roadtest::issueOneLineInvoice(year(), u"Sodore_F_BFO;1"_s, u"NuBFO"_s, 1, u"Credit_Acc"_s,
                                            party, warehouse, kReturnedGoods, 1, 12000),
              0);
    const int voucher = year()
                            .scalar(uR"sql(
            SELECT H.M_Num FROM H_BFO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuBFO = 1)sql"_s)
                            .toInt();
    ASSERT_GT(voucher, 0);
    // The counter's breakfast basket on key "a" (the program's own key row): one butter at 5,000 rials.
    year().exec(
        uR"sql(UPDATE Pos_Key_Redifinition SET P_BasketName = 'سبد صبحانه' WHERE Pos_KeyTitle = 'a')sql"_s);
    year().exec(uR"sql(INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price)
        SELECT Row_Id, :K, 1, 50000000 FROM Pos_Key_Redifinition WHERE Pos_KeyTitle = 'a')sql"_s,
                {{u"K"_s, kBasketGoods}});

    // ---- The sales-return action, the number, Insert.
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"ViewF_BFO"_s)->trigger();
    auto* editor = qobject_cast<TFEditBill*>(main->FindMdiForm(u"FEditBill"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    editor->Edit1->setText(u"1"_s);
    press(editor->Edit1, Qt::Key_Return);
    ASSERT_EQ(editor->lineRows()->rowCount(), 1) << messages.join(u" | "_s).toStdString();
    messages.clear();
    press(editor->GvKala, Qt::Key_Insert);
    ASSERT_EQ(messages, QStringList{TFEditBill::CorrectionModeText()});
    ASSERT_GT(editor->TmpNumber, 0);
    ASSERT_TRUE(editor->cxTextEdit2->isEnabled());
    if (editor->cxLookupAnbar->currentData().toString().isEmpty())
        editor->cxLookupAnbar->setCurrentIndex(editor->cxLookupAnbar->findData(warehouse));
    ASSERT_EQ(editor->cxLookupAnbar->currentData().toString(), warehouse);
    const QString totalBefore = editor->cxSumPrice->text();

    // ---- "code#3" in the search box: the returned line holds four, the totals follow.
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    editor->cxTextEdit2->setFocus();
    editor->cxTextEdit2->setText(kReturnedGoods + u"#3"_s);
    press(editor->cxTextEdit2, Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(editor->cxTextEdit2->text().isEmpty());
    ASSERT_EQ(editor->lineRows()->rowCount(), 1);
    EXPECT_EQ(shown(*editor, kReturnedGoods), 4);
    EXPECT_NE(editor->cxSumPrice->text(), totalBefore);

    // ---- A scale label: one and a half kilos of cheese at 125,000 rials.
    editor->cxTextEdit2->setText(u"21123450150012500"_s);
    press(editor->cxTextEdit2, Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_DOUBLE_EQ(shown(*editor, kWeighedGoods), 1.5);

    // ---- Ctrl+Shift+A: the key's basket, one butter.
    press(editor->GvKala, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, u"\x01"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(shown(*editor, kBasketGoods), 1);

    // ---- Shift+F2: the basket picker, the breakfast basket twice.
    bool picked = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* p = qobject_cast<TFSearchBasket*>(&d)) {
            picked = true;
            EXPECT_EQ(p->basketCount(), 1);
            p->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"basket-picker.png"_s)));
            p->hide();
            p->Ed_DefualtNum->setText(u"2"_s);
            p->Confirm();
            return p->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    press(editor->GvKala, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(shown(*editor, kBasketGoods), 3);
    roadtest::eventsUntil([] { return false; }, 50);
    // The editor alone: it is wider than the road's main window.
    EXPECT_TRUE(testsupport::savePicture(*editor, QDir(artefacts).filePath(u"correction-quick-entry.png"_s)));

    // ---- Ctrl+S: the same voucher; the return and the voucher carry the new lines.
    messages.clear();
    roadtest::pressCtrlS(editor->GvKala, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"فاکتور مورد نظر اصلاح شد"_s)) << messages[0].toStdString();
    EXPECT_EQ(roadtest::voucherNamedIn(messages[0]), voucher);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditBill"_s) == nullptr; });
    EXPECT_EQ(returned(kReturnedGoods), 4);
    EXPECT_EQ(returned(kBasketGoods), 3);
    EXPECT_DOUBLE_EQ(returned(kWeighedGoods), 1.5);
    // The party is credited the return's total: four milks at 12,000, three butters at 5,000 and one and a
    // half kilos of cheese at 125,000.
    const qint64 total = year().scalar(u"SELECT Tot_Price FROM H_BFO WHERE NuBFO = 1"_s).toLongLong();
    EXPECT_EQ(total, (4 * 12000LL + 3 * 5000LL + 187500LL) * 10000);
    EXPECT_EQ(
        year()
            .scalar(uR"sql(SELECT COALESCE(SUM(S.BESTAN), 0) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
                WHERE H.M_Num = :V AND S.Acc_Code = :A
                  AND S.Act_Code = (SELECT IdLinkNumber FROM H_BFO WHERE NuBFO = 1))sql"_s,
                    {{u"V"_s, voucher}, {u"A"_s, party}})
            .toLongLong(),
        total);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace correctionquickentryroad

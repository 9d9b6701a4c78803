// The road of a conversion and a production in the running program, on a company made from the seed chart:
// a box of six pieces received at a price by the stock service, the production headings named in the
// settings. The main form's "تبديل کالا" opens the conversion form on the box and two boxes become twelve
// pieces; "مشاهده و حذف اسناد تبديل كالا" lists the document with its parts and deletes it, the stock back
// where it was. A sale line asking more pieces than there are offers the production from the piece's
// formula; accepted, the pieces are made from a box and the sale of them issues; the till's line dialog asks
// the same and its "Yes" makes them through the same production. A production from a formula is opened from
// "مشاهده و حذف اسناد توليد كالا" with F2, its quantity raised (materials and the formula's costs rescaled),
// an overhead line added by hand and saved with Ctrl+S: the list shows the new cost and the stock moves by
// the difference only.

#include "MoneyRoad.h"
#include "StockRoad.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/ProductionBooks.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "goods/UConvertUnit.h"
#include "invoices/InvoiceLineDetails.h"
#include "invoices/USelectKala.h"
#include "pos/UFR_SelectKala.h"
#include "server/stock/StockMovement.h"
#include "shell/UMain.h"
#include "stock/UProductionTO_NE.h"
#include "stock/UView_ConvertUnit.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class ProductionRoad : public roadtest::ProgramRoad
{
protected:
    ProductionRoad() : ProgramRoad(u"production-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    QString goodsCode(const QString& name) { return roadtest::goodsCodeByName(year(), name); }
    double stock(const QString& item) { return roadtest::stockOf(year(), warehouse, item); }

    TMainForm* prepareCompany(QStringList& messages)
    {
        TMainForm* main = startWithNewCompany(u"فروشگاه توليد"_s, u"Tolid"_s, u"Tolid_1405"_s, messages);
        if (!main) {
            ADD_FAILURE() << "no main form";
            return nullptr;
        }
        for (QWidget* w : main->MdiForms())
            w->close(); // the getting-started guide
        QCoreApplication::processEvents();
        const auto catalogue = testsupport::addGoodsCatalogue(year(), u"بسته بندي"_s, u"جعبه ها"_s);
        EXPECT_FALSE(catalogue) << catalogue.text();
        warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString().trimmed();
        for (const QString& name : {u"جعبه شش تايي"_s, u"دانه"_s}) {
            const auto good = testsupport::addGood(year(), warehouse, name);
            EXPECT_FALSE(good) << good.text();
        }
        box = goodsCode(u"جعبه شش تايي"_s);
        piece = goodsCode(u"دانه"_s);
        roadtest::receiveAtPrice(year(), warehouse, {{box, 5, 600}});
        // A box holds six pieces.
        year().exec(uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind)
                           VALUES (:B, :P, 6, 'SE'))sql"_s,
                    {{u"B"_s, box}, {u"P"_s, piece}});
        EXPECT_TRUE(testsupport::setUpProductionBooks(year()));
        return HasFailure() ? nullptr : main;
    }

    QString warehouse, box, piece;
};

TEST_F(ProductionRoad, AConversionFromTheMainFormIsListedAndDeleted)
{
    QStringList messages;
    TMainForm* main = prepareCompany(messages);
    ASSERT_NE(main, nullptr);
    CurrentAccess.F_ConvertKala = {TypeAmaliat::FA_New, TypeAmaliat::FA_Del};
    CurrentAccess.F_ViewProduction = {TypeAmaliat::FA_View, TypeAmaliat::FA_Del};

    // ---- The main form's action: two boxes into twelve pieces at 100 a piece.
    messages.clear();
    bool shown = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* form = qobject_cast<goods::TFConvertUnit*>(&d)) {
            shown = true;
            form->ChooseMaster(box);
            form->Cx_Qty->setText(u"2"_s);
            form->QtyLeft();
            form->Cx_Note->setText(u"تبديل جعبه"_s);
            goods::TFConvertUnit::Part p;
            p.kCode = piece;
            p.aCode = warehouse;
            p.qty = 12;
            p.price = Currency::fromUnits(100);
            p.qtyInRecord = 12;
            p.inAnbar = true;
            form->AddPartRow(p);
            EXPECT_TRUE(testsupport::savePicture(*form, QDir(artefacts).filePath(u"conversion.png"_s)));
            form->ConvertClick();
            return 2;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main->action(u"ConvertUnit"_s)->trigger();
    ASSERT_TRUE(shown) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].contains(u"عمل تبديل با موفقيت انجام شد"_s)) << messages[0].toStdString();
    EXPECT_EQ(stock(box), 3);
    EXPECT_EQ(stock(piece), 12);

    // ---- The list shows it, with its parts; the delete takes it back.
    messages.clear();
    main->action(u"ProductionTJ"_s)->trigger();
    auto* list = qobject_cast<stock::TFView_ConvertUnit*>(main->FindMdiForm(u"FView_ConvertUnit"_s));
    ASSERT_NE(list, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(list->Documents->rowCount(), 1);
    EXPECT_EQ(list->Products->value(0, u"K_Qty1"_s).toDouble(), 12);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"production-list.png"_s)));
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    list->DeleteDocument();
    EXPECT_EQ(list->Documents->rowCount(), 0) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(stock(box), 5);
    EXPECT_EQ(stock(piece), 0);
}

TEST_F(ProductionRoad, ASaleLineShortOfStockIsProducedAndTheSaleIssues)
{
    QStringList messages;
    TMainForm* main = prepareCompany(messages);
    ASSERT_NE(main, nullptr);
    CurrentAccess.FProductionTo = true;
    // Here the piece is no part item of the box (the dialog would offer the conversion first), and its
    // formula makes six from one box.
    year().exec(u"DELETE FROM KalaSector"_s);
    year().exec(
        uR"sql(INSERT INTO ManfFormula (MFFormula_ID, MFF_MasterCode, MFF_Kind) VALUES (1, :P, 'TO'))sql"_s,
        {{u"P"_s, piece}});
    year().exec(
        uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind, SectorACode, MasterRate,
                                               MFFormulaID) VALUES (:P, :B, 1, 'TO', :A, 6, 1))sql"_s,
        {{u"P"_s, piece}, {u"B"_s, box}, {u"A"_s, warehouse}});

    // ---- The item dialog of a sale line: six pieces asked, none in stock; production accepted.
    TFSelectKala line;
    invoices::PrepareSelectKala(line, SF_FO, u"مشتري"_s);
    ASSERT_TRUE(invoices::FillSelectKalaItem(line, warehouse, u"انبار"_s, piece));
    line.FormShow();
    line.CxQuantity->setValue(6);
    emit line.CxQuantity->textEdited(line.CxQuantity->text());
    line.CxUnitPrice->setValue(Currency::fromUnits(150));
    emit line.CxUnitPrice->textEdited(line.CxUnitPrice->text());
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return messages.size() == 1 ? MrYes : MrOk;
    };
    EXPECT_FALSE(line.CheckKalaValues());
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[1].contains(u"عمل توليد با موفقيت انجام شد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(stock(piece), 6);
    EXPECT_EQ(stock(box), 4);
    // The pieces carry the box's value: 600 for six.
    EXPECT_EQ(year().scalar(u"SELECT Sum_Price FROM D_MF_R"_s).toLongLong(), 600 * 10000LL);

    // ---- The dialog was read again: with the price typed again the line fits the stock, and the sale of the
    // six issues.
    messages.clear();
    line.CxUnitPrice->setValue(Currency::fromUnits(150));
    emit line.CxUnitPrice->textEdited(line.CxUnitPrice->text());
    EXPECT_TRUE(line.CheckKalaValues()) << messages.join(u" | "_s).toStdString();
    const QString party = u"1002000100099"_s;
    ASSERT_EQ(year()
                  .call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                              {u"L_Bestan"_s, 0},
                                              {u"Can_Child"_s, false},
                                              {u"ReadOnly"_s, false},
                                              {u"Acc_Code"_s, party},
                                              {u"Acc_Name"_s, u"مشتري"_s},
                                              {u"Status"_s, QVariant()},
                                              {u"Acc_Type"_s, QVariant()}})
                  .output(u"Message"_s)
                  .toInt(),
              0);
    const qint64 tmp = year().call(u"New_TmpHFactor;1"_s).returnValue;
    ASSERT_EQ(year()
                  .call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                  {u"A_Code"_s, warehouse},
                                                  {u"K_Code"_s, piece},
                                                  {u"K_Qty"_s, 6},
                                                  {u"Price"_s, qint64(150 * 10000)},
                                                  {u"Id_NIR"_s, 0.0}})
                  .returnValue,
              1);
    const int issued = year()
                           .call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, tmp},
                                                      {u"NuFO"_s, 1},
                                                      {u"Debit_Acc"_s, party},
                                                      {u"NuSanad"_s, 0},
                                                      {u"NuGhabz"_s, QVariant()}})
                           .returnValue;
    EXPECT_GT(issued, 0);
    EXPECT_EQ(stock(piece), 0);

    // ---- The till's line dialog: six pieces asked again, none in stock; "Yes" makes them from a box through
    // the item dialog's production, and the dialog reads the stock again.
    TFR_SelectKala till;
    till.S_ACode = warehouse;
    till.S_AName = u"انبار"_s;
    till.S_KCode = piece;
    till.S_KName = u"دانه"_s;
    till.S_KMojodi = 0;
    till.FormShow();
    till.CxQuantity->setText(u"6"_s);
    till.CxUnitPrice->setValue(Currency::fromUnits(150));
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return messages.size() == 1 ? MrYes : MrOk;
    };
    EXPECT_FALSE(till.CheckValues());
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].contains(u"آيا ميخواهيد كالا را توليد نماييد"_s)) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains(u"عمل توليد با موفقيت انجام شد"_s)) << messages[1].toStdString();
    EXPECT_EQ(till.S_KMojodi, 6);
    EXPECT_EQ(stock(piece), 6);
    EXPECT_EQ(stock(box), 3);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM ManFKala"_s).toInt(), 2);
}

TEST_F(ProductionRoad, AProductionIsCorrectedFromTheListWithARaisedQuantityAndAHandOverhead)
{
    QStringList messages;
    TMainForm* main = prepareCompany(messages);
    ASSERT_NE(main, nullptr);
    CurrentAccess.F_ViewProduction = {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit};
    CurrentAccess.ViewBahaInProduction = true;
    const QString wage = u"6001000100099"_s, overhead = u"6001000100098"_s, client = u"1002000100098"_s;
    for (const QString& code : {wage, overhead, client})
        ASSERT_EQ(year()
                      .call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                  {u"L_Bestan"_s, 0},
                                                  {u"Can_Child"_s, false},
                                                  {u"ReadOnly"_s, false},
                                                  {u"Acc_Code"_s, code},
                                                  {u"Acc_Name"_s, u"حساب "_s + code},
                                                  {u"Status"_s, QVariant()},
                                                  {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0)
            << code.toStdString();
    // Six pieces from one box, with a wage of 60 a batch.
    year().exec(u"DELETE FROM KalaSector"_s);
    engine::ResultSet materials;
    materials.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"SectorRate"_s};
    materials.rows << engine::Row{box, warehouse, 1.0};
    engine::ResultSet costs;
    costs.columns = QStringList{u"Acc_Code"_s, u"Desc"_s, u"Ratio"_s, u"Kind"_s, u"Active"_s};
    costs.rows << engine::Row{wage, u"دستمزد"_s, 100.0, u"W"_s, true};
    const engine::ProcResult f =
        year().call(u"Save_ManfFormula;1"_s, {{u"K_Code"_s, piece},
                                              {u"MasterRate"_s, 6.0},
                                              {u"UnitWage"_s, qint64(60 * 10000)},
                                              {u"UnitOverload"_s, 0},
                                              {u"AccHazineh"_s, QVariant()},
                                              {u"Materials"_s, QVariant::fromValue(materials)},
                                              {u"Costs"_s, QVariant::fromValue(costs)}});
    ASSERT_EQ(f.returnValue, 1);
    const qint64 h = year().call(u"New_TmpHFactor;1"_s).returnValue;
    const qint64 r = year().call(u"New_TmpHFactor;1"_s).returnValue;
    for (const auto& [tmp, item, qty] : {std::tuple{h, box, 1.0}, std::tuple{r, piece, 6.0}})
        ASSERT_EQ(year()
                      .call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                      {u"A_Code"_s, warehouse},
                                                      {u"K_Code"_s, item},
                                                      {u"K_Qty"_s, qty},
                                                      {u"Price"_s, qint64(10000)},
                                                      {u"Id_NIR"_s, 0.0}})
                      .returnValue,
                  1);
    const engine::ProcResult made =
        year().call(u"Sabte_TabdilKala;1"_s, {{u"Sg_NuSanad"_s, 0},
                                              {u"TmpId_Manf_H"_s, h},
                                              {u"TmpId_Manf_R"_s, r},
                                              {u"Sg_Nu_ManF"_s, 0},
                                              {u"ManF_ID"_s, f.output(u"MFFormula_ID"_s)},
                                              // A production ("تـوليد كالا"): what a sale line makes ("TO")
                                              // is taken back whole, not corrected.
                                              {u"Manf_Kind"_s, u"TV"_s},
                                              {u"Manf_ShDate"_s, DateToSolarStr(QDate::currentDate())},
                                              {u"ManF_Desc"_s, u"توليد"_s},
                                              {u"Order_Num"_s, 0},
                                              {u"Order_Client"_s, client},
                                              {u"Order_FDate"_s, QVariant()},
                                              {u"Order_Note"_s, QVariant()}});
    ASSERT_EQ(made.returnValue, 1);
    EXPECT_EQ(stock(piece), 6);
    EXPECT_EQ(stock(box), 4);

    messages.clear();
    main->action(u"ProductionTO"_s)->trigger();
    auto* list = qobject_cast<stock::TFView_ConvertUnit*>(main->FindMdiForm(u"FView_ConvertUnit"_s));
    ASSERT_NE(list, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(list->Documents->rowCount(), 1);
    EXPECT_EQ(list->Products->value(0, u"Sum_Price"_s).toLongLong(), (600 + 60) * 10000LL);

    bool edited = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* form = qobject_cast<stock::TFProductionTO_NE*>(&d)) {
            edited = true;
            // Twelve pieces: two boxes and a wage of 120; an overhead of 30 by hand.
            EXPECT_TRUE(form->ChangeProductQuantity(12));
            EXPECT_TRUE(form->AddCostLine(u'O', overhead, Currency::fromUnits(30), u"حمل"_s));
            EXPECT_EQ(form->Materials->value(0, u"K_Qty1"_s).toDouble(), 2);
            EXPECT_TRUE(
                testsupport::savePicture(*form, QDir(artefacts).filePath(u"production-editor.png"_s)));
            form->Pages->setCurrentIndex(2);
            EXPECT_TRUE(testsupport::savePicture(
                *form, QDir(artefacts).filePath(u"production-editor-overhead.png"_s)));
            form->Pages->setCurrentIndex(3);
            EXPECT_TRUE(testsupport::savePicture(
                *form, QDir(artefacts).filePath(u"production-editor-credits.png"_s)));
            form->Pages->setCurrentIndex(0);
            form->Cx_Note->setFocus();
            QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
            QCoreApplication::sendEvent(form, &ctrlS);
            return form->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &f2);
    ASSERT_TRUE(edited) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.join(u" | "_s).contains(u"عمليات اصلاح با موفقيت انجام شد."_s))
        << messages.join(u" | "_s).toStdString();
    // 1,200 of boxes, a wage of 120 and an overhead of 30.
    ASSERT_EQ(list->Documents->rowCount(), 1);
    EXPECT_EQ(list->Products->value(0, u"Sum_Price"_s).toLongLong(), (1200 + 120 + 30) * 10000LL);
    EXPECT_EQ(list->Products->value(0, u"K_Qty1"_s).toDouble(), 12);
    EXPECT_EQ(stock(piece), 12);
    EXPECT_EQ(stock(box), 3);
}

} // namespace

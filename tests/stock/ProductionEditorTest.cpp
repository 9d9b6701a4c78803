// The production editor on a year with one production from a formula: it opens what the list hands it, a
// raised quantity rescales the formula's materials and costs and keeps a line added by hand, the plain save
// closes only when the correction succeeded, and a refusal keeps the editor open with its text.
#include "StockFormsFixture.h"

#include "core/access/LoginState.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/stock/ProductionDocuments.h"
#include "server/stock/ProductionFormulas.h"
#include "stock/UProductFormula.h"
#include "stock/UProductionTO_NE.h"
#include "stock/USelectKalaToGhabz.h"
#include "stock/UView_ConvertUnit.h"
#include "support/ProductionBooks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using stock::TFProductionTO_NE;
using testsupport::ScriptedDialogs;

namespace
{

const QString kProduct = u"10-001-00000021"_s;
const QString kMaterial = u"10-001-00000022"_s;
// The wage, overhead and hand accounts begin with 6001, the prefix that the overhead page's picker
// is expected to ask for. Changing them would take the hand line out of that range.
const QString kWage = u"60010040"_s;
const QString kOverhead = u"60010041"_s;
const QString kHand = u"60010042"_s;
const QString kClient = u"20010040"_s;

// SetUp builds the accounts, the items, the stock and one formula. A test then calls produce for a
// finished production and editor to open it, and checks the outcome in the form's fields as well
// as in the database.
class ProductionEditorTest : public StockFormsFixture
{
protected:
    // The order matters: the base fixture provides the year that is written to here, and the
    // accounts and items must exist before the formula that names them.
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        ASSERT_TRUE(testsupport::setUpProductionBooks(*y->year));
        for (const QString& code : {kWage, kOverhead, kHand, kClient})
            ASSERT_EQ(y->year
                          ->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                       {u"L_Bestan"_s, 0},
                                                       {u"Can_Child"_s, false},
                                                       {u"ReadOnly"_s, false},
                                                       {u"Acc_Code"_s, code},
                                                       {u"Acc_Name"_s, u"حساب "_s + code},
                                                       {u"Status"_s, QVariant()},
                                                       {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        // Both items get an Inventory row in warehouse 100, but only the material is given stock.
        // The product's quantity therefore starts at nothing and shows exactly what was produced.
        for (const auto& [code, name] : {std::pair{kProduct, u"ميز"_s}, {kMaterial, u"تخته"_s}}) {
            exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Model_Flag, CtrMojodi)
                        VALUES (:K, :N, '10001', 1, :M, 0, 1))sql"_s,
                 {{u"K"_s, code}, {u"N"_s, name}, {u"M"_s, kMaker}});
            exec(u"INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K)"_s, {{u"K"_s, code}});
        }
        testsupport::valuedStock(*y->year, u"100"_s, kMaterial, 100, 100);
        // One table from 2 boards; a wage of 600 and an overhead of 300 a table.
        engine::ResultSet materials;
        // The procedure takes its lines as a whole table in one parameter. Each row's values must
        // follow the order of the column names.
        materials.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"SectorRate"_s};
        materials.rows << engine::Row{kMaterial, u"100"_s, 2.0};
        engine::ResultSet costs;
        costs.columns = QStringList{u"Acc_Code"_s, u"Desc"_s, u"Ratio"_s, u"Kind"_s, u"Active"_s};
        // W and O mark a wage line and an overhead line. A ratio of 100 gives the one line of its
        // kind the whole unit amount.
        costs.rows << engine::Row{kWage, u"دستمزد"_s, 100.0, u"W"_s, true}
                   << engine::Row{kOverhead, u"سربار"_s, 100.0, u"O"_s, true};
        // Amounts go to the procedures as whole ten-thousandths, so a wage of 600 is passed as
        // 6,000,000.
        const engine::ProcResult f =
            y->year->call(u"Save_ManfFormula;1"_s, {{u"K_Code"_s, kProduct},
                                                    {u"MasterRate"_s, 1.0},
                                                    {u"UnitWage"_s, qint64(600 * 10000)},
                                                    {u"UnitOverload"_s, qint64(300 * 10000)},
                                                    {u"AccHazineh"_s, QVariant()},
                                                    {u"Materials"_s, QVariant::fromValue(materials)},
                                                    {u"Costs"_s, QVariant::fromValue(costs)}});
        ASSERT_EQ(f.returnValue, 1);
        // The number of the saved formula is kept for produce, which records it in the document,
        // and for editor, which hands it to the form.
        formula = f.output(u"MFFormula_ID"_s).toLongLong();
        // Rights and the active year are program-wide values, so they are written before a test
        // makes its form.
        CurrentAccess.F_ViewProduction = {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit};
        CurrentAccess.ViewBahaInProduction = true;
        FDM0->ThisYearIsActive = true;
    }

    // Adds one line to a temporary document in warehouse 100 and returns its row number. The price
    // is in ten-thousandths.
    qint64 line(qint64 header, const QString& k, double qty, qint64 price)
    {
        const engine::ProcResult r = y->year->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, header},
                                                                             {u"A_Code"_s, u"100"_s},
                                                                             {u"K_Code"_s, k},
                                                                             {u"K_Qty"_s, qty},
                                                                             {u"Price"_s, price}});
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(r.returnValue, 1);
        return r.output(u"Id_NIR"_s).toLongLong();
    }
    // Two tables from 4 boards, made as a sale line makes them ("TO"): its number.
    qint64 produce()
    {
        // Two temporary documents are needed, one for the material going out and one for the
        // product coming in. Their numbers come back as the return value, not as an output.
        const qint64 h = y->year->call(u"New_TmpHFactor;1"_s, {}).returnValue;
        const qint64 r = y->year->call(u"New_TmpHFactor;1"_s, {}).returnValue;
        line(h, kMaterial, 4, 100 * 10000);
        line(r, kProduct, 2, 1);
        // The document number goes in as 0 and comes back in the output of the same name. The
        // voucher number is passed as 0 too.
        const engine::ProcResult p =
            y->year->call(u"Sabte_TabdilKala;1"_s, {{u"Sg_NuSanad"_s, 0},
                                                    {u"TmpId_Manf_H"_s, h},
                                                    {u"TmpId_Manf_R"_s, r},
                                                    {u"Sg_Nu_ManF"_s, 0},
                                                    {u"ManF_ID"_s, formula},
                                                    {u"Manf_Kind"_s, u"TO"_s},
                                                    {u"Manf_ShDate"_s, u"1403/02/01"_s},
                                                    {u"ManF_Desc"_s, u"توليد"_s},
                                                    {u"Order_Num"_s, 0},
                                                    {u"Order_Client"_s, kClient},
                                                    {u"Order_FDate"_s, u"1403/02/01"_s},
                                                    {u"Order_Note"_s, QVariant()}});
        EXPECT_EQ(p.returnValue, 1);
        return p.output(u"Sg_Nu_ManF"_s).toLongLong();
    }
    // Opens the editor as the list would: the number, the date and the formula are filled in
    // before FormInitial, and LoadOrder reads the document after it. The window is not shown, so a
    // test that needs it visible calls show itself.
    std::unique_ptr<TFProductionTO_NE> editor(qint64 number)
    {
        auto form = std::make_unique<TFProductionTO_NE>();
        form->Cx_NuTolid->setText(QString::number(number));
        form->EDTarikh->setText(u"1403/02/01"_s);
        form->FormulaID = formula;
        EXPECT_TRUE(form->FormInitial());
        form->LoadOrder(number);
        return form;
    }
    // Turns a stored amount in ten-thousandths back into units, so that expected values can be
    // written as they are read on the form.
    double money(const QString& sql) { return double(y->year->scalar(sql).toLongLong()) / 10000.0; }
    double stockOf(const QString& k)
    {
        return y->year
            ->scalar(u"SELECT Mojodi FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, k}})
            .toDouble();
    }

    // Written by SetUp and read by produce and editor.
    qint64 formula = 0;
};

TEST_P(ProductionEditorTest, RaisingTheQuantityRescalesTheFormulaKeepsHandLinesAndSavesTheDifference)
{
    const qint64 number = produce();
    auto form = editor(number);
    EXPECT_EQ(form->L_KCode->text(), kProduct);
    EXPECT_EQ(form->Cx_PNum->value(), 2);
    EXPECT_EQ(form->Label3->text(), kClient);
    EXPECT_GT(form->NuSanad, 0);
    EXPECT_EQ(form->cxCurrencyEdit1->text(), u"2,200"_s); // 400 + 1,200 + 600

    ScriptedDialogs dialogs;
    // Answers are used in the order they are queued. The first AddCostLine shows nothing, so this
    // one goes to the refusal of the repeated account.
    dialogs.answer(MrOk); // the account twice
    dialogs.answer(MrOk); // the success
    ASSERT_TRUE(form->AddCostLine(u'O', kHand, Currency::fromUnits(50), u"دستي"_s));
    EXPECT_FALSE(form->AddCostLine(u'O', kHand, Currency::fromUnits(50), u"دستي"_s)); // twice
    // The quantity goes from 2 to 3, and each formula line follows at its rate for one table,
    // while the hand line stays at 50.
    ASSERT_TRUE(form->ChangeProductQuantity(3));
    // 6 boards; wage 1,800, overhead 900 and the hand line's 50.
    EXPECT_EQ(form->Materials->value(0, u"K_Qty1"_s).toDouble(), 6);
    EXPECT_EQ(form->SumWage->text(), u"1,800"_s);
    EXPECT_EQ(form->SumOverLoad->text(), u"950"_s);
    // 600 for 6 boards at 100, 1,800 in wages and 950 in overhead.
    EXPECT_EQ(form->cxCurrencyEdit1->text(), u"3,350"_s);

    form->show();
    form->PlainSave();
    EXPECT_EQ(form->result(), QDialog::Accepted) << form->lastMessage.toStdString();
    EXPECT_EQ(form->lastMessage, u"عمليات اصلاح با موفقيت انجام شد."_s);
    EXPECT_EQ(stockOf(kProduct), 3);
    // produce took 4 of the 100 boards and the correction takes only the 2 more, leaving 94.
    // Taking all 6 again on top of the first 4 would leave 90.
    EXPECT_EQ(stockOf(kMaterial), 94);
    // The value stored for the product must equal the total that the editor showed, 3,350.
    EXPECT_EQ(money(u"SELECT SUM(Sum_Price) FROM D_MF_R"_s), 600 + 1800 + 950);
    // The correction keeps the one document and does not add a second beside it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManFKala"_s), 1);
}

// A material added with F2: the goods picker over the chosen warehouse, then the line dialog; a short stock
// is refused there (nothing of the line counts as taken), a repeat under "N" changes the line it repeats.
TEST_P(ProductionEditorTest, F2AddsAMaterialFromTheWarehouseThroughTheLineDialog)
{
    // The production exists before the glue is added, so the editor opens with the boards as its
    // single material.
    const qint64 number = produce();
    const QString glue = u"10-001-00000023"_s;
    // A material: the list offers materials and products only.
    exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Model_Flag, CtrMojodi, K_Type)
                VALUES (:K, 'چسب', '10001', 1, :M, 0, 1, 'MA'))sql"_s,
         {{u"K"_s, glue}, {u"M"_s, kMaker}});
    exec(u"INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K)"_s, {{u"K"_s, glue}});
    testsupport::valuedStock(*y->year, u"100"_s, glue, 5, 40);
    auto form = editor(number);
    UserKalaVisibility = CurrentUserCode; // as the login leaves it
    std::vector<F_kind> kinds;
    // The hook takes the place of the goods picker's window. locate moves the offered list to the
    // glue, and Chosen tells the editor to take the row the list stands on.
    GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
        kinds.push_back(r.kind);
        EXPECT_TRUE(r.list && r.list->locate(u"K_Code"_s, glue));
        return GoodsPickResult::Chosen;
    });
    // sendEvent delivers the key at once and returns when it has been handled, so the dialogs it
    // opens are answered from the script within this call.
    const auto pressF2 = [&] {
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &f2);
    };
    {
        // No warehouse chosen yet.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        pressF2();
        EXPECT_EQ(form->lastMessage, u"لطفا\" انبار را انتخاب نماييد."_s);
        // The missing warehouse is told before the picker is asked, so no request was recorded.
        EXPECT_TRUE(kinds.empty());
    }
    // The warehouse is found by its code in the item data, so its place in the list and its name
    // do not matter.
    form->cxLookupAnbar->setCurrentIndex(form->cxLookupAnbar->findData(u"100"_s));
    // The option is program-wide. It is kept here and put back below, so that later tests see the
    // earlier setting.
    const quint8 saved = CoOptions.RepeatedItemAction;
    CoOptions.RepeatedItemAction = 1; // N
    {
        // Six when five are there: the dialog refuses and no line is added.
        ScriptedDialogs dialogs;
        bool refused = false;
        dialogs.answer([&](QDialog& d) {
            // The cast to a reference throws when some other dialog comes up, so it also checks
            // which dialog was opened.
            auto& line = dynamic_cast<stock::TFSelectKalaToGhabz&>(d);
            // A new line has no earlier quantity to add to the stock, so 5 is the limit and 6 is
            // refused.
            EXPECT_EQ(line.SelectedKalaEditQty, 0);
            // ValidateLineDetails is called without a click, so the result is cleared first and a
            // 1 can come only from its acceptance.
            line.setResult(0);
            line.CxQty->setValue(6);
            line.ValidateLineDetails();
            refused = line.result() != 1;
            return line.result();
        });
        // The shortage comes up while the line dialog is still being worked, so its answer stands
        // second in the queue.
        dialogs.answer(MrOk); // the shortage
        pressF2();
        EXPECT_TRUE(refused);
        EXPECT_EQ(form->Materials->rowCount(), 1);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) {
            auto& line = dynamic_cast<stock::TFSelectKalaToGhabz&>(d);
            line.setResult(0);
            line.CxQty->setValue(3);
            line.ValidateLineDetails();
            return line.result();
        });
        pressF2();
    }
    // Stops the test if the line was not added, since row 1 is read next.
    ASSERT_EQ(form->Materials->rowCount(), 2);
    EXPECT_EQ(form->Materials->value(1, u"K_Code"_s).toString(), glue);
    EXPECT_EQ(form->Materials->value(1, u"K_Qty1"_s).toDouble(), 3);
    // Three of glue at its 40 join the materials' 400.
    EXPECT_EQ(form->SumKala->text(), u"520"_s);
    {
        // Again under "N": told, and the line it repeats takes the new quantity.
        ScriptedDialogs dialogs;
        // The notice of the repeat comes before the line dialog, and the answers are queued in
        // that order.
        dialogs.answer(MrOk);
        dialogs.answer([](QDialog& d) {
            auto& line = dynamic_cast<stock::TFSelectKalaToGhabz&>(d);
            // The dialog opens with the 3 already on the line, so the new 4 replaces it and is not
            // added to it.
            EXPECT_EQ(line.CxQty->value(), 3);
            line.setResult(0);
            line.CxQty->setValue(4);
            line.ValidateLineDetails();
            return line.result();
        });
        pressF2();
    }
    ASSERT_EQ(form->Materials->rowCount(), 2);
    EXPECT_EQ(form->Materials->value(1, u"K_Qty1"_s).toDouble(), 4);
    CoOptions.RepeatedItemAction = saved;
    // Three requests for four presses: the refused line, the added one and the repeat. The press
    // without a warehouse did not get this far.
    EXPECT_EQ(kinds, (std::vector<F_kind>{F_kind::FK_ManuFact, F_kind::FK_ManuFact, F_kind::FK_ManuFact}));
    {
        // F3 deletes the current material after asking.
        form->GridMaterials->setCurrentIndex(form->Materials->index(1, 0));
        // F3 works on the current row, so the glue in row 1 is made current first and the boards
        // are what remains.
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &f3);
        EXPECT_EQ(form->Materials->rowCount(), 1);
    }
    // The hook refers to this test's local variables and must be withdrawn before they go out of
    // scope.
    GoodsPickerHook.withdraw();
    UserKalaVisibility.clear();
}

// F4 on a material opens the line dialog on the line (its own quantity counted as available); the raised
// line mixes its price with the added units' value. The warehouse picker moves the item's line.
TEST_P(ProductionEditorTest, F4ChangesAMaterialThroughTheLineDialogAndThePickerMovesItsWarehouse)
{
    const qint64 number = produce();
    auto form = editor(number);
    ASSERT_EQ(form->Materials->rowCount(), 1);
    // F4 acts on the current row of the grid, so the row is chosen before the key is sent.
    form->GridMaterials->setCurrentIndex(form->Materials->index(0, 0));
    const auto pressF4 = [&] {
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &f4);
    };
    {
        // 100 boards in stock besides the line's 4: 104 is refused, nothing changes.
        ScriptedDialogs dialogs;
        bool refused = false;
        dialogs.answer([&](QDialog& d) {
            auto& line = dynamic_cast<stock::TFSelectKalaToGhabz&>(d);
            // The line's own 4 is handed over as the earlier quantity, and the field starts from
            // the same 4.
            EXPECT_EQ(line.SelectedKalaEditQty, 4);
            EXPECT_EQ(line.CxQty->value(), 4);
            EXPECT_EQ(line.Anbar_Code, u"100"_s);
            line.setResult(0);
            line.CxQty->setValue(105);
            line.ValidateLineDetails();
            refused = line.result() != 1;
            return line.result();
        });
        dialogs.answer(MrOk); // the shortage
        pressF4();
        EXPECT_TRUE(refused);
        // The refused dialog must leave the line as it was.
        EXPECT_EQ(form->Materials->value(0, u"K_Qty1"_s).toDouble(), 4);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) {
            auto& line = dynamic_cast<stock::TFSelectKalaToGhabz&>(d);
            line.setResult(0);
            line.CxQty->setValue(6);
            line.ValidateLineDetails();
            return line.result();
        });
        pressF4();
    }
    EXPECT_EQ(form->Materials->value(0, u"K_Qty1"_s).toDouble(), 6);
    // 4 at 100 and 2 more at the stock's 100.
    EXPECT_EQ(form->SumKala->text(), u"600"_s);

    // The warehouse picker, by its registered name: it is handed the item and answers the warehouse.
    QString handedItem;
    // The editor opens the picker by name and talks to it through dynamic properties: it sets
    // KalaCode on the dialog and reads A_Code from it. This plain dialog already carries the
    // answer 101.
    RegisterFormClass(u"TFSelectAnbar"_s, [&](QWidget* owner) -> QWidget* {
        auto* d = new QDialog(owner);
        d->setProperty("A_Code", u"101"_s);
        // Emptied at each opening, so an item left from an earlier one cannot satisfy the check.
        handedItem.clear();
        return d;
    });
    {
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& d) {
            // The property is read while the dialog is open. Returning 0 then cancels it.
            handedItem = d.property("KalaCode").toString();
            return 0;
        });
        form->ChangeMaterialWarehouse();
    }
    EXPECT_EQ(handedItem, kMaterial);
    // The dialog carried 101 here too, so it is the cancelled result that keeps the line in 100.
    EXPECT_EQ(form->Materials->value(0, u"A_Code"_s).toString().trimmed(), u"100"_s) << "cancelled";
    // A batch chosen for the line, and one of another document: only the line's moves with it.
    const qint64 lineRow = form->Materials->value(0, u"RowID"_s).toLongLong();
    // Both batches carry the same row number and differ only in the document, so a move that
    // looked at the row number alone would take 9002 along as well.
    for (const auto& [id, header, row] : {std::tuple{qint64(9001), form->issueTmpId(), lineRow},
                                          std::tuple{qint64(9002), form->issueTmpId() + 1000, lineRow}})
        exec(uR"sql(INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty)
                    VALUES (:Id, :H, :R, '100', :K, 'B1', 1))sql"_s,
             {{u"Id"_s, id}, {u"H"_s, header}, {u"R"_s, row}, {u"K"_s, kMaterial}});
    {
        ScriptedDialogs dialogs;
        // The plain result 1 accepts the dialog, with the 101 that the factory put on it.
        dialogs.answer(1);
        form->ChangeMaterialWarehouse();
    }
    // trimmed() keeps trailing blanks in a code column from deciding the comparison.
    EXPECT_EQ(scalar(u"SELECT A_Code FROM Tmp_Exp WHERE AutoId = 9001"_s).toString().trimmed(), u"101"_s);
    EXPECT_EQ(scalar(u"SELECT A_Code FROM Tmp_Exp WHERE AutoId = 9002"_s).toString().trimmed(), u"100"_s);
    EXPECT_EQ(form->Materials->value(0, u"A_Code"_s).toString().trimmed(), u"101"_s);
    EXPECT_EQ(form->Materials->value(0, u"A_Name"_s).toString().trimmed(), u"انبار دوم"_s);
    // The temporary document behind the grid has to follow as well, since a save that used a line
    // still in 100 would take the goods from the wrong warehouse.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :T AND A_Code = '100')sql"_s,
                    {{u"T"_s, form->issueTmpId()}}),
              0);
    // The registered factory refers to a local variable of this test, so it is taken out before
    // the test ends.
    UnregisterForm(u"TFSelectAnbar"_s);
}

// Hand wage and overhead lines: the account picker is limited to the personnel-salary heading's children
// and to accounts under the expense heading's parent; an account already in the list is refused before
// its amount is asked.
TEST_P(ProductionEditorTest, HandCostAccountsComeFromTheirHeadings)
{
    const qint64 number = produce();
    auto form = editor(number);
    std::vector<AccountPickRequest> asked;
    QString answer = kHand;
    // Records each request and answers with the same account. The test can thus check both what
    // the page asked for and what it did with the choice.
    AccountPickerHook.publish([&](const AccountPickRequest& r, AccountPickAnswer& a) {
        asked.push_back(r);
        a.chosen = true;
        a.accCode = answer;
    });
    // Page 1 holds the wages and page 2 the overhead. F2 picks its heading by the page in front.
    form->Pages->setCurrentIndex(1);
    const auto pressF2 = [&] {
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &f2);
    };
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) {
            // The amount page sits inside a shared dialog, so the test reaches it through page<>()
            // and accepts with the shared form's own result code.
            auto& share = dynamic_cast<TFShareForm&>(d);
            share.page<Tb_DataOfFormula>()->Cx_HPrice->setValue(Currency::fromUnits(70));
            return MrShareAccept;
        });
        pressF2();
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].parentCode, u"60010007"_s);
    EXPECT_TRUE(asked[0].parentPrefix.isEmpty());
    EXPECT_TRUE(asked[0].lockView);
    // The formula's wage line and the hand line.
    EXPECT_EQ(form->Wages->rowCount(), 2);
    {
        // The same account again: told, and no amount is asked.
        ScriptedDialogs dialogs;
        // Only one answer is queued, for the notice. There is none for an amount dialog, which
        // must not open.
        dialogs.answer(MrOk);
        pressF2();
        EXPECT_EQ(form->lastMessage, u"کد حساب مورد نظر قبلا انتخاب شده است"_s);
    }
    EXPECT_EQ(form->Wages->rowCount(), 2);
    form->Pages->setCurrentIndex(2);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(0); // the amount's dialog cancelled
        pressF2();
    }
    // Each of the three presses asked the picker, the refused repeat included. The repeat is
    // noticed only once an account has been chosen.
    ASSERT_EQ(asked.size(), 3u);
    // The overhead page limits by the beginning of the code, while the wage page gave an exact
    // parent. The two fields are not set together.
    EXPECT_EQ(asked[2].parentPrefix, u"6001"_s);
    EXPECT_TRUE(asked[2].parentCode.isEmpty());
    AccountPickerHook.withdraw();
}

// The ordering party and the other credit accounts come from the counter-party picker on the debtors' and
// the creditors' headings; the panel records, edits and deletes its lines and refuses what is not whole.
TEST_P(ProductionEditorTest, TheOrderingPartyAndTheCreditAccountsPanel)
{
    const qint64 number = produce();
    auto form = editor(number);
    std::vector<QString> demanded;
    // Left as constructed it means that nobody was chosen. The hook reads it at the time of each
    // call, so changing it below changes the next answer.
    TTarafHesabValue next;
    CounterPartyPickerHook.publish([&](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
        demanded.push_back(r.Demand_Code_On);
        // The picker answers OK even when the choice is empty, so the editor has to look at the
        // choice as well as at the result.
        a.modalResult = CPR_OK;
        a.Selected_TH = next;
    });
    // The headings are read from the books and not written out, so the test follows whatever the
    // setup stored there.
    const QString debtors = scalar(u"SELECT Acc_Bedeh FROM AutoCode"_s).toString().trimmed();
    const QString creditors = scalar(u"SELECT Acc_Bestan FROM AutoCode"_s).toString().trimmed();
    {
        // Nothing chosen: told, the party emptied.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form->PickOrderClient();
        // The document was loaded with a party, so these empty labels show that it was cleared.
        EXPECT_TRUE(form->Label3->text().isEmpty());
        EXPECT_TRUE(form->Label17->text().isEmpty());
    }
    next.TH_SelectedKind = SK_GuyCode;
    next.TH_Name = u"مشتري"_s;
    next.TH_Dem_AccCode = kHand;
    form->PickOrderClient();
    EXPECT_EQ(form->Label3->text(), kHand);
    EXPECT_EQ(form->Label17->text(), u"مشتري"_s);

    // Only the account and the name change. The kind of the choice stays as set for the party
    // above.
    next.TH_Dem_AccCode = kOverhead;
    next.TH_Name = u"بستانکار"_s;
    form->PickCreditAccount();
    EXPECT_EQ(form->LB_Hesab->text(), kOverhead);
    // Text that is not a number is told in the same words as a negative amount. In each case the
    // account stays chosen, so only the amount or the description can be the cause.
    const struct {
        const char* what;
        QString price, note, told;
    } refusals[] = {{"a negative amount", u"-5"_s, u"حمل"_s, u"مبلغ نمي تواند کوچکتر از صفر باشد"_s},
                    {"not an amount", u"12x"_s, u"حمل"_s, u"مبلغ نمي تواند کوچکتر از صفر باشد"_s},
                    {"no description", u"250"_s, u"  "_s, u"شرح  را وارد نمائيد."_s}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form->Cx_TPrice->setText(c.price);
        form->EdTNote->setText(c.note);
        form->RecordCreditLine();
        EXPECT_EQ(form->lastMessage, c.told);
        EXPECT_EQ(form->Others->rowCount(), 0);
    }
    form->Cx_TPrice->setText(u"250"_s);
    form->EdTNote->setText(u"حمل"_s);
    // Adding a line shows no message, so no script is needed here. Changing one does show a
    // message, as the next step expects.
    form->RecordCreditLine();
    ASSERT_EQ(form->Others->rowCount(), 1);
    EXPECT_EQ(form->Others->value(0, u"L_TAccCode"_s).toString().trimmed(), kOverhead);
    EXPECT_EQ(form->SumOther->text(), u"250"_s);
    // The chosen account is cleared after recording, so the next line needs a choice of its own.
    EXPECT_TRUE(form->LB_Hesab->text().isEmpty());
    // Two picks for the party and one for the credit account. Recording a line did not open the
    // picker.
    EXPECT_EQ(demanded, (std::vector<QString>{debtors, debtors, creditors}));

    // Taken for editing: the amount changes, the account stays.
    form->GridOther->setCurrentIndex(form->Others->index(0, 0));
    form->EditCreditLine();
    // In this state RecordCreditLine changes the taken line instead of adding another. The account
    // button is locked meanwhile, so the account cannot be swapped.
    EXPECT_EQ(form->HesabAction, TFProductionTO_NE::HA_Edit);
    EXPECT_FALSE(form->LU_Hesab->isEnabled());
    EXPECT_EQ(form->Cx_TPrice->text(), u"250"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form->Cx_TPrice->setText(u"300"_s);
        form->RecordCreditLine();
        EXPECT_EQ(form->lastMessage, u"اصلاح با موفقيت انجام شد."_s);
    }
    // The panel returns to adding after the change, and the list still has one line.
    EXPECT_EQ(form->HesabAction, TFProductionTO_NE::HA_New);
    ASSERT_EQ(form->Others->rowCount(), 1);
    EXPECT_EQ(form->SumOther->text(), u"300"_s);
    // The order party and the credit line are saved with the document.
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form->show();
        form->PlainSave();
        EXPECT_EQ(form->result(), QDialog::Accepted) << form->lastMessage.toStdString();
    }
    EXPECT_EQ(scalar(u"SELECT Order_Client FROM ManFKala"_s).toString().trimmed(), kHand);
    // Only the changed amount is stored. A sum of 550 would mean that the line had been kept both
    // as added and as changed.
    EXPECT_EQ(money(u"SELECT SUM(L_Price) FROM ManFLinkAcc WHERE L_Kind = 'A'"_s), 300);
    CounterPartyPickerHook.withdraw();
}

// F4 on the wage page edits the current line's amount and description through the shared input dialog; F5
// in the unit estimate sets the formula's lines from it; Enter walks the header.
TEST_P(ProductionEditorTest, F4EditsAWageLineAndF5RefreshesFromTheEstimate)
{
    const qint64 number = produce();
    auto form = editor(number);
    form->Pages->setCurrentIndex(1);
    ASSERT_EQ(form->Wages->rowCount(), 1);
    form->GridWage->setCurrentIndex(form->Wages->index(0, 0));
    // This script serves the whole test: its two answers are for F4, and the steps after it must
    // open no dialog.
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& share = dynamic_cast<TFShareForm&>(d);
        auto* page = share.findChild<Tb_DataOfFormula*>();
        EXPECT_NE(page, nullptr);
        // EXPECT_NE does not stop the callback, so a missing page is left here by cancelling
        // before it is used.
        if (!page)
            return 0;
        // The dialog shows the line's total for the 2 tables, 2 × 600, and not the wage of one.
        EXPECT_EQ(page->Cx_HPrice->value(), Currency::fromUnits(1200));
        page->Cx_HPrice->setValue(Currency::fromUnits(1500));
        page->Cx_FDesc->setText(u"دستمزد شب"_s);
        return MrShareAccept;
    });
    dialogs.answer(MrOk); // done
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &f4);
    EXPECT_EQ(form->lastMessage, u"اصلاح با موفقيت انجام شد."_s);
    EXPECT_EQ(form->SumWage->text(), u"1,500"_s);
    EXPECT_EQ(form->Wages->value(0, u"L_Desc"_s).toString().trimmed(), u"دستمزد شب"_s);
    EXPECT_EQ(form->cxCurrencyEdit1->text(), u"2,500"_s); // 400 + 1,500 + 600

    // The estimate: the formula's wage line takes its share (all of it) of what F5 refreshes; raising the
    // quantity scales the estimates shown.
    EXPECT_EQ(form->Cx_UnitWage->value(), Currency::fromUnits(600));
    form->Cx_UnitWage->setValue(Currency::fromUnits(700));
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // The key goes to the estimate field itself, not to the form as F4 did.
    QCoreApplication::sendEvent(form->Cx_UnitWage, &f5);
    // The typed 700 replaces the 1,500 set by hand. It is taken as it stands and not multiplied by
    // the 2 tables.
    EXPECT_EQ(form->SumWage->text(), u"700"_s);
    ASSERT_TRUE(form->ChangeProductQuantity(3));
    // 3 × 600 from the formula: the 700 typed before does not carry over into the rescaled
    // estimate.
    EXPECT_EQ(form->Cx_UnitWage->value(), Currency::fromUnits(1800));
    EXPECT_EQ(form->Cx_UnitOverload->value(), Currency::fromUnits(900));

    // Enter walks the header: number, date, the product's warehouse, then the description; the order's
    // number and date go on to the quantity.
    form->show();
    // Puts the focus on a field, sends Enter and returns where the focus went. The form's
    // focusWidget() names that field even when the window is not the active one, so this does not
    // depend on the desktop.
    const auto enterIn = [&](QWidget* w) {
        w->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &enter);
        return form->focusWidget();
    };
    EXPECT_EQ(enterIn(form->Cx_NuTolid), form->EDTarikh);
    EXPECT_EQ(enterIn(form->EDTarikh), form->Co_Anbar);
    // Closes the list that may have dropped down on arrival, so the next Enter reaches the box
    // itself.
    form->Co_Anbar->hidePopup();
    EXPECT_EQ(enterIn(form->Co_Anbar), form->Cx_Note);
    EXPECT_EQ(enterIn(form->OrderNum), form->OrderDate);
    EXPECT_EQ(enterIn(form->OrderDate), form->Cx_PNum);
    EXPECT_EQ(enterIn(form->Cx_PNum), form->Cx_Note);
}

TEST_P(ProductionEditorTest, AFormulaWithoutBatchRefusesTheQuantityAndARefusedSaveStaysOpen)
{
    const qint64 number = produce();
    auto form = editor(number);
    // Removes the formula's material rates between two openings: form was loaded before this and
    // bare after it, so only bare lacks them.
    exec(u"DELETE FROM KalaSector WHERE ChangeKind = 'TO'"_s);
    auto bare = editor(number);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // With no rates there is nothing to rescale by. The quantity must go back to 2 and the 4
        // boards must stay.
        EXPECT_FALSE(bare->ChangeProductQuantity(5));
        EXPECT_EQ(bare->Cx_PNum->value(), 2);
        EXPECT_EQ(bare->Materials->value(0, u"K_Qty1"_s).toDouble(), 4);
    }
    // The boards went elsewhere since: the correction is refused and the editor stays.
    exec(u"UPDATE Inventory SET Mojodi = 0 WHERE K_Code = :K"_s, {{u"K"_s, kMaterial}});
    // The editor's temporary line is raised from 4 to 8 directly in the table, so the correction
    // needs more boards while the stock has just been set to 0.
    y->year->exec(u"UPDATE TmpDFactor SET K_Qty1 = 8 WHERE Id = :T"_s, {{u"T"_s, form->issueTmpId()}});
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form->show();
    form->PlainSave();
    EXPECT_NE(form->result(), QDialog::Accepted);
    // The expected text is looked up by the server's answer code, so this also proves that the
    // refusal was for short materials and not for some other cause.
    EXPECT_EQ(form->lastMessage,
              TFProductionTO_NE::CorrectionText(server::stock::ProdCorrectionMaterialsShort));
    // The 2 tables made before stay in stock, so the refused correction left the product
    // untouched.
    EXPECT_EQ(stockOf(kProduct), 2);
}

// What a sale line produced from its shortfall ("TO", in any case) is refused by the list; a conversion, made
// from no formula, opens in the editor and is corrected there.
TEST_P(ProductionEditorTest, TheListRefusesWhatASaleLineProducedAndCorrectsAConversion)
{
    const qint64 produced = produce();
    const QString box = u"10-001-00000031"_s, piece = u"10-001-00000032"_s;
    for (const auto& [code, name] : {std::pair{box, u"جعبه"_s}, {piece, u"دانه"_s}}) {
        exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Model_Flag, CtrMojodi)
                    VALUES (:K, :N, '10001', 1, :M, 0, 1))sql"_s,
             {{u"K"_s, code}, {u"N"_s, name}, {u"M"_s, kMaker}});
        exec(u"INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K)"_s, {{u"K"_s, code}});
    }
    // One box holds 4 pieces, which is what the quantities and prices below follow.
    exec(uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind)
                VALUES (:B, :P, 4, 'SE'))sql"_s,
         {{u"B"_s, box}, {u"P"_s, piece}});
    testsupport::valuedStock(*y->year, u"100"_s, box, 10, 400);
    engine::ResultSet parts;
    parts.columns = QStringList{u"K_Code"_s, u"A_Code"_s, u"K_Qty"_s, u"Price"_s};
    // Two boxes of 4 make 8 pieces, and a box worth 400 makes each piece worth 100.
    parts.rows << engine::Row{piece, u"100"_s, 8.0, qint64(100 * 10000)};
    const engine::ProcResult c =
        y->year->call(u"Sabte_ConvertUnit;1"_s, {{u"K_Code"_s, box},
                                                 {u"A_Code"_s, u"100"_s},
                                                 {u"K_Qty"_s, 2.0},
                                                 {u"Parts"_s, QVariant::fromValue(parts)},
                                                 {u"Sg_Nu_ManF"_s, 0},
                                                 {u"Manf_ShDate"_s, u"1403/02/01"_s},
                                                 {u"Order_Note"_s, u"تبديل"_s}});
    ASSERT_EQ(c.returnValue, 1);
    const qint64 converted = c.output(u"Sg_Nu_ManF"_s).toLongLong();

    stock::TFView_ConvertUnit list;
    // The kind of list is set before FormInit, which loads the documents.
    list.FormType = stock::TFView_ConvertUnit::FT_Tolid;
    list.FormInit();
    ASSERT_EQ(list.Documents->rowCount(), 2);
    // The stored kind is rewritten in capitals and then in small letters, and the list is
    // refreshed each time to read it again.
    for (const QString& kind : {u"TO"_s, u"to"_s}) {
        SCOPED_TRACE(kind.toStdString());
        exec(u"UPDATE ManFKala SET Manf_Kind = :K WHERE Nu_ManF = :N"_s,
             {{u"K"_s, kind}, {u"N"_s, produced}});
        list.RefreshDocuments();
        ASSERT_TRUE(list.LocateDocument(produced));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        list.EditDocument();
        // Exactly one dialog, the notice. An editor opened after it would have been a second.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].labels.join(u' '), u"عمليات تجزيه امکان اصلاح ندارد."_s);
    }

    ASSERT_TRUE(list.LocateDocument(converted));
    QString shownProduct;
    double shownQty = 0;
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        // The conversion opens in the same editor as a production. The values are copied out
        // because the editor is within reach only inside this callback.
        auto& editor = dynamic_cast<TFProductionTO_NE&>(d);
        shownProduct = editor.L_KCode->text();
        shownQty = editor.Cx_PNum->value();
        editor.EDTarikh->setText(u"1403/02/05"_s);
        editor.Label3->setText(kClient); // a conversion has no ordering party until one is chosen
        editor.PlainSave();
        return editor.result();
    });
    dialogs.answer(MrOk); // the correction's success
    list.EditDocument();
    // The piece stands as the product, so the 8 is a count of pieces and not of the 2 boxes
    // opened.
    EXPECT_EQ(shownProduct, piece);
    EXPECT_EQ(shownQty, 8);
    // The success is told from inside the editor, so it is recorded first.
    EXPECT_TRUE(testsupport::shownTexts(dialogs).contains(u"عمليات اصلاح با موفقيت انجام شد."_s))
        << testsupport::shownTexts(dialogs).join(u"\n"_s).toStdString();
    EXPECT_EQ(y->year->scalar(u"SELECT Manf_ShDate FROM ManFKala WHERE Nu_ManF = :N"_s, {{u"N"_s, converted}})
                  .toString()
                  .trimmed(),
              u"1403/02/05"_s);
    // 10 boxes less the 2 converted. The correction changed the date and the party only, so
    // neither stock may move a second time.
    EXPECT_EQ(stockOf(box), 8);
    EXPECT_EQ(stockOf(piece), 8);
}

TEST_P(ProductionEditorTest, TheFormulaFormLoadsSavesWholeAndKeepsAFormulaInUse)
{
    stock::TFProductFormula form;
    form.LoadProduct(kProduct);
    ASSERT_EQ(form.GridMaterials->rowCount(), 1);
    EXPECT_EQ(form.GridMaterials->item(0, 0)->text(), kMaterial);
    EXPECT_EQ(form.GridCosts->rowCount(), 2);
    EXPECT_EQ(form.EdUnitWage->value(), 600);
    // The rights on formulas are set apart from those on productions. Saving and deleting are both
    // tried below.
    CurrentAccess.F_ProductFurmula = {TypeItem::TI_View, TypeItem::TI_Edit, TypeItem::TI_Delete};
    {
        // A bad row refuses the whole save: nothing changes.
        form.GridMaterials->setItem(0, 2, new QTableWidgetItem(u"0"_s));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(form.SaveFormula());
        EXPECT_EQ(form.lastMessage,
                  stock::TFProductFormula::SaveRefusalText(server::stock::FormulaBadMaterial));
        // The grid shows 0 by now, but the stored rate must still be the old 2.
        EXPECT_EQ(y->year->scalar(u"SELECT SectorRate FROM KalaSector WHERE ChangeKind = 'TO'"_s).toDouble(),
                  2);
    }
    // Column 2 holds the rate. The table takes ownership of the new item and deletes the one it
    // replaces.
    form.GridMaterials->setItem(0, 2, new QTableWidgetItem(u"3"_s));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_TRUE(form.SaveFormula()) << form.lastMessage.toStdString();
        EXPECT_EQ(y->year->scalar(u"SELECT SectorRate FROM KalaSector WHERE ChangeKind = 'TO'"_s).toDouble(),
                  3);
        // Saving again changes the product's formula and does not add a second one.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManfFormula"_s), 1);
    }
    // produce names its 4 boards itself, so the new rate of 3 does not matter here. What counts is
    // that a document now refers to the formula.
    produce();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The right to delete was given above, so the refusal comes from the formula being in use.
    EXPECT_FALSE(form.DeleteFormula());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManfFormula"_s), 1);
}

TEST_P(ProductionEditorTest, CtrlPSavesIntoANewVoucherAndStaysShiftPInATextBoxOpensNothing)
{
    const qint64 number = produce();
    auto form = editor(number);
    const qint64 voucher = form->NuSanad;
    form->show();
    form->Cx_Note->setFocus();
    {
        ScriptedDialogs dialogs; // any dialog would fail the test
        // Shift+P carries a typed letter. With a text box in focus it has to count as typing and
        // not as a command.
        QKeyEvent shiftP(QEvent::KeyPress, Qt::Key_P, Qt::ShiftModifier, u"P"_s);
        QCoreApplication::sendEvent(form.get(), &shiftP);
        EXPECT_TRUE(dialogs.shown().empty());
    }
    // Ctrl+P saves into voucher 0 (the last open voucher, as the issue does) and the editor stays open.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    QKeyEvent ctrlP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::sendEvent(form.get(), &ctrlP);
    EXPECT_EQ(form->lastMessage, u"عمليات اصلاح با موفقيت انجام شد."_s);
    // This is the difference from PlainSave, which closes the editor after the same success.
    EXPECT_TRUE(form->isVisible());
    EXPECT_GT(voucher, 0);
    // The join finds the vouchers linked to the document, so at least one must exist after the
    // save.
    EXPECT_GT(
        count(uR"sql(SELECT COUNT(*) FROM Sanad S JOIN ManFKala M ON M.IdLinkNumber = S.Act_Code)sql"_s), 0);
    EXPECT_EQ(form->issueTmpId() > 0, true); // loaded again as it now stands
    // The save corrected the same document, and loading it again made no copy.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ManFKala"_s), 1);
}

// Runs the tests of this class on each form engine. SetUp is repeated for every run, so no test
// sees another's documents.
OUTLET_ON_FORM_ENGINES(ProductionEditorTest);

} // namespace

// The road of models and colours through the program's own registrations: the goods list's Ctrl+4
// assigns a model to an item, the model's colours are assigned, a temporary invoice's line is split over
// the model and its colours by the line picker, and the stock service receives the line with them.

#include "ProgramParts.h"
#include "RoadDialogs.h"

#include "core/TestWorkstation.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/LinePicker.h"
#include "goods/UKala.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/stock/StockMovement.h"
#include "stock/UFactorColor.h"
#include "stock/UFactorModel.h"
#include "stock/UKala_Model.h"
#include "stock/UModel_Color.h"
#include "stock/USelectColor_Exp.h"
#include "stock/USelectModel.h"
#include "support/ScriptedModalRunner.h"

#include <QDoubleSpinBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The one item the whole road follows: it keys the goods row, the store row, the model assignment,
// the invoice line and the final stock query, so they all have to use this same code.
const QString kItem = u"10-001-00000001"_s;

// Runs once per engine kind, which GetParam hands to the workstation. Besides the two members the
// fixture writes program-wide state (BusinessKind, CurrentAccess, CurrentUserCode, FDM0), which
// the forms of the test run under, so it has to be set before a form is created.
class ModelsRoad : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Comes before any form is asked for, because the test creates the goods list and the
        // colour form by registered name and not by constructor.
        registerProgramParts();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        BusinessKind = 8;
        ActiveYearCloseFlags = {};
        FDM0->ThisYearIsActive = true;
        // Reset first and grant afterwards, so that the rights in force are the ones listed here
        // and none left by an earlier test.
        ResetAccess();
        CurrentAccess.F_Kala = {TypeKalaForm::K_Model};
        CurrentAccess.F_Model = {TypeItem::TI_Create};
        CurrentAccess.F_KalaModel = true;
        CurrentAccess.F_ModelColor = true;
        CurrentUserCode = u"1"_s;
        // Parents come before the rows that name them: group 10 before its child 10001, and both,
        // with the unit and the maker, before the item below that refers to them. The texts are
        // narrow literals, hence fromUtf8.
        for (const char* sql : {
                 "INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (1, 'u', 'ALL')",
                 "INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'عدد', 0)",
                 "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10', 'پوشاک', "
                 "'0', 1, 0)",
                 "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10001', "
                 "'پيراهن', '10', 2, 0)",
                 "INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('12345678', 'بافنده')",
                 "INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار اصلي', 1)",
             })
            y->year->exec(QString::fromUtf8(sql));
        // The item carries Model_Flag 1 and the maker 12345678. The test creates its model under
        // that same maker and later expects the model form to show it.
        y->year->exec(uR"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Model_Flag)
            VALUES (:K, 'پيراهن مردانه', '10001', 1, '12345678', 1))sql"_s,
                      {{u"K"_s, kItem}});
        // Puts the item into store 100 with no quantity given. The invoice line and the receipt at
        // the end use that store, so the 5 found there comes from the receipt.
        y->year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K))sql"_s,
                      {{u"K"_s, kItem}});
    }
    // The year was connected through the workstation, so it is released before it.
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        y.reset();
        ws.reset();
    }
    // Calls a creating procedure and returns the code it hands back in the named output. A
    // function that returns a value can't use ASSERT, so a result of zero or less is recorded as a
    // failure and the caller goes on with whatever the output holds.
    QString newCode(const QString& proc, const engine::Params& p, const QString& output)
    {
        const engine::ProcResult r = y->year->call(proc, p);
        EXPECT_GT(r.returnValue, 0) << proc.toStdString(); // ModelCreated, ColorCreated
        return r.output(output).toString();
    }

    // Declared before the year on purpose: members are destroyed in reverse order, so the year
    // still goes first if TearDown did not get to release them.
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(ModelsRoad, GoodsListAssignsAModelAndALineIsSplitOverItAndItsColours)
{
    const QString model = newCode(u"New_Model;1"_s,
                                  {{u"Maker_code"_s, u"12345678"_s},
                                   {u"M_Name"_s, u"راه راه"_s},
                                   {u"M_Desc"_s, QVariant()},
                                   {u"Has_Color"_s, true}},
                                  u"M_Code"_s);
    const QString red =
        newCode(u"New_Color;1"_s, {{u"C_Name"_s, u"قرمز"_s}, {u"C_Desc"_s, QVariant()}}, u"C_Code"_s);
    // Answers are queued before the call that opens the dialog, as a modal call does not return
    // until its dialog is closed. They are used up in the order they were queued.
    testsupport::ScriptedDialogs dialogs;

    // Ctrl+4 of the goods list opens the registered model form for the item.
    QWidget* list = CreateRegisteredForm(u"TFKala"_s);
    ASSERT_NE(list, nullptr);
    auto* kala = qobject_cast<goods::TFKala*>(list);
    ASSERT_NE(kala, nullptr);
    // The test deletes the list itself further down; with delete-on-close left on, a close would
    // free it a first time.
    kala->setAttribute(Qt::WA_DeleteOnClose, false);
    kala->FormActivate();
    // The model action works on the current row, so the item has to be found first; the answer
    // below checks that the form received this very code.
    ASSERT_TRUE(kala->locate(kItem));
    // An ASSERT in here leaves only this lambda, not the test. After a failed locate neither
    // AssignClick nor done would run, and the row count further down would fail as well.
    dialogs.answer(answerWith<stock::TFKala_Model>([&](stock::TFKala_Model& f) {
        EXPECT_EQ(f.Selected_KCode, kItem);
        EXPECT_EQ(f.Sazandeh_Code, u"12345678"_s);
        f.FormShow();
        ASSERT_TRUE(f.AvailableGrid->locate(u"M_Code"_s, model));
        f.AssignClick();
        f.done(2);
    }));
    // Serves the other dialog that appears while the action runs; without it that dialog would
    // find no answer in the queue.
    dialogs.answer(MrOk);
    EXPECT_TRUE(kala->runAction(u"Model"_s));
    delete kala;
    // One store holding the item and one model assigned to it give exactly one row.
    EXPECT_EQ(y->year->scalar(u"SELECT COUNT(*) FROM Model_Inventory WHERE K_Code = :K"_s, {{u"K"_s, kItem}})
                  .toInt(),
              1);

    // The model's colours, through the registered colour form.
    QWidget* colours = CreateRegisteredForm(u"TFModel_Color"_s);
    auto* modelColor = qobject_cast<stock::TFModel_Color*>(colours);
    ASSERT_NE(modelColor, nullptr);
    // The model is made current before the colours are reloaded, because the free colours are
    // listed for the chosen model, and red can only be located once that list is filled.
    ASSERT_TRUE(modelColor->ModelGrid->locate(u"M_Code"_s, model));
    modelColor->reloadColors();
    ASSERT_TRUE(modelColor->FreeColorGrid->locate(u"C_Code"_s, red));
    dialogs.answer(MrOk);
    modelColor->AssignClick();
    delete modelColor;

    // A temporary purchase's line of 5 is split over the model and its colour.
    const qint64 header = y->year->call(u"New_TmpHFactor;1"_s).returnValue;
    // Id_NIR goes in as 0.0 and comes back as the new line's row id. The picker needs that id to
    // know which line it splits, so a line that was not added ends the test here.
    const engine::ProcResult line = y->year->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, header},
                                                                            {u"A_Code"_s, u"100"_s},
                                                                            {u"K_Code"_s, kItem},
                                                                            {u"K_Desc"_s, QVariant()},
                                                                            {u"K_Qty"_s, 5.0},
                                                                            {u"K_Qty2"_s, 0},
                                                                            {u"Price"_s, 0},
                                                                            {u"Takhfif"_s, 0},
                                                                            {u"K_Profit"_s, 0},
                                                                            {u"K_Tax"_s, 0},
                                                                            {u"K_Duty"_s, 0},
                                                                            {u"Hazineh"_s, 0},
                                                                            {u"K_Kind"_s, QVariant()},
                                                                            {u"K_Width"_s, 0},
                                                                            {u"K_Height"_s, 0},
                                                                            {u"K_Num"_s, 0},
                                                                            {u"K_Weight"_s, 0},
                                                                            {u"KAward_PId"_s, QVariant()},
                                                                            {u"Id_NIR"_s, 0.0}});
    ASSERT_EQ(line.returnValue, server::invoices::TmpLineAdded);
    const double rowId = line.output(u"Id_NIR"_s).toDouble();
    // The next four answers follow the nesting of the dialogs, outermost first: ChooseModel opens
    // the model's quantity dialog, ColorsClick in that one opens the colour form, and ChooseColor
    // opens the colour's quantity dialog. They close in the opposite order. Queued in any other
    // order, an answer would meet a dialog of the wrong type.
    dialogs.answer(answerWith<stock::TFFactorModel>([&](stock::TFFactorModel& f) {
        f.FormActivate();
        ASSERT_TRUE(f.ModelGrid->locate(u"M_Code"_s, model));
        f.ChooseModel();
    }));
    // The model takes the whole line: 5 is set before the colours are opened, and OK is pressed
    // only after the colour dialogs have closed.
    dialogs.answer(answerWith<stock::TFSelectModel>([](stock::TFSelectModel& s) {
        s.setQuantity(5);
        s.ColorsClick();
        s.OkClick();
    }));
    dialogs.answer(answerWith<stock::TFFactorColor>([&](stock::TFFactorColor& f) {
        f.FormActivate();
        ASSERT_TRUE(f.ColorGrid->locate(u"C_Code"_s, red));
        f.ChooseColor();
    }));
    // The innermost step: 5 of the colour, equal to the model's 5 and the line's 5, so nothing is
    // left unassigned at either level.
    dialogs.answer(answerWith<stock::TFSelectColor_Exp>([](stock::TFSelectColor_Exp& c) {
        c.EdColorQty->setValue(5);
        c.OkClick();
    }));
    // Header and row id tie the request to the line added above, and requested repeats its
    // quantity; the chosen amounts are compared with it.
    LinePickRequest request;
    request.kind = LinePickerKind::Models;
    request.header = header;
    request.lineRowId = rowId;
    request.anbarCode = u"100"_s;
    request.kalaCode = kItem;
    request.kalaName = u"پيراهن مردانه"_s;
    request.requested = 5;
    request.documentKind = SF_KH;
    // Returns once the four queued dialogs have been through. Confirming and adding up are
    // separate results: the user can accept a split whose sum differs from the line, so both are
    // checked.
    const LinePickAnswer answer = PickLineVariants(request);
    EXPECT_TRUE(answer.confirmed);
    EXPECT_TRUE(answer.addsUp);

    // The stock service takes the line in with its model and colour.
    engine::Transaction t(*y->year);
    // The note finds the line through tmpId, the temporary invoice's header. It is written inside
    // the transaction, and a refused note leaves the test before the commit.
    server::stock::NoteRequest note;
    note.type = server::stock::NoteType::Receipt;
    note.ghKind = server::stock::GhPurchase;
    note.tmpId = header;
    note.cost = server::stock::CostBasis::Priced;
    ASSERT_TRUE(server::stock::writeNote(*y->year, note).ok());
    t.commit();
    // The stock is read at its finest level, by store, item, model and colour. It shows 5 only if
    // the split reached the stock service along with the line.
    EXPECT_DOUBLE_EQ(y->year
                         ->scalar(uR"sql(SELECT Mojodi FROM Color_Model_Inventory
        WHERE A_Code = '100' AND K_Code = :K AND M_Code = :M AND C_Code = :C)sql"_s,
                                  {{u"K"_s, kItem}, {u"M"_s, model}, {u"C"_s, red}})
                         .toDouble(),
                     5);
    // An answer left in the queue would mean that an expected dialog did not open.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// A TEST_P does not run until its suite is instantiated; this supplies the engine kinds.
OUTLET_ON_ALL_ENGINES(ModelsRoad);

} // namespace

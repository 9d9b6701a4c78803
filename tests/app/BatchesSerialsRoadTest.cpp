// The road of batches and serial numbers through the program's own registrations: lines of a temporary
// purchase are split over a new batch and into generated serial numbers by the line pickers, the stock
// service receives them, and the line details viewer shows the note's rows.

#include "ProgramParts.h"
#include "RoadDialogs.h"

#include "core/TestWorkstation.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/LinePicker.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/stock/StockMovement.h"
#include "stock/UFactorExp.h"
#include "stock/UFactorSerial.h"
#include "stock/USeletedKala_Detail.h"
#include "support/ScriptedModalRunner.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The two items differ in how they are tracked: SetUp gives this one Exp_Flag 1 and Serial_flag 0,
// and the other the reverse.
const QString kBatchItem = u"10-001-00000001"_s;
const QString kSerialItem = u"10-001-00000002"_s;

// Builds a small shop year on a test workstation, with a user, a unit, two item groups, a
// warehouse and two items. The helpers add temporary purchase lines and describe them to the line
// pickers. The pickers, the stock service and the viewer all work on the same year connection's
// database, so each stage reads what the one before it stored.
class BatchesSerialsRoad : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // The program's parts are registered first, because the pickers and the viewer are reached
    // through them. The access and year globals are then set explicitly, so nothing left by an
    // earlier test decides the outcome.
    void SetUp() override
    {
        registerProgramParts();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        BusinessKind = 8;
        ActiveYearCloseFlags = {};
        FDM0->ThisYearIsActive = true;
        ResetAccess();
        CurrentUserCode = u"1"_s;
        // Parents go in before the rows that name them: group 10 before its child 10001, which the
        // items below belong to.
        for (const char* sql : {
                 "INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (1, 'u', 'ALL')",
                 "INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'عدد', 0)",
                 "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10', 'دارو', "
                 "'0', 1, 0)",
                 "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10001', "
                 "'قرص', '10', 2, 0)",
                 "INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار اصلي', 1)",
             })
            y->year->exec(QString::fromUtf8(sql));
        for (const auto& [code, name, exp] :
             {std::tuple{kBatchItem, u"قرص سرماخوردگي"_s, 1}, {kSerialItem, u"دماسنج"_s, 0}}) {
            // Serial_flag is 1 - exp, so each item has exactly one of the two flags: 1 and 0 for
            // the batch item, 0 and 1 for the serial item.
            y->year->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Exp_Flag, Serial_flag)
                VALUES (:K, :N, '10001', 1, :E, :S))sql"_s,
                          {{u"K"_s, code}, {u"N"_s, name}, {u"E"_s, exp}, {u"S"_s, 1 - exp}});
            // Each item also gets its row in warehouse 100, the one that the purchase lines name.
            y->year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES ('100', :K))sql"_s,
                          {{u"K"_s, code}});
        }
    }
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        // The year is released before the workstation that connected it.
        y.reset();
        ws.reset();
    }
    // Adds one line through the stored procedure and returns its row identity. Id_NIR goes in as
    // 0.0 and comes back as an output holding the new line's key, which the pickers and the viewer
    // later use to find the line.
    double addLine(qint64 header, const QString& kala, double qty)
    {
        const engine::ProcResult line = y->year->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, header},
                                                                                {u"A_Code"_s, u"100"_s},
                                                                                {u"K_Code"_s, kala},
                                                                                {u"K_Desc"_s, QVariant()},
                                                                                {u"K_Qty"_s, qty},
                                                                                {u"K_Qty2"_s, 0},
                                                                                {u"Price"_s, 100},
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
        EXPECT_EQ(line.returnValue, server::invoices::TmpLineAdded);
        return line.output(u"Id_NIR"_s).toDouble();
    }
    // Describes a stored line to a picker. Header and row identity must be those of the line in
    // the database, and the quantity is the total the picked batches or serials have to add up to.
    LinePickRequest request(LinePickerKind kind, qint64 header, double line, const QString& kala, double qty)
    {
        LinePickRequest r;
        r.kind = kind;
        r.header = header;
        r.lineRowId = line;
        r.anbarCode = u"100"_s;
        r.kalaCode = kala;
        r.kalaName = u"کالا"_s;
        r.requested = qty;
        r.documentKind = SF_KH;
        return r;
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

// Follows two lines from purchase to stock. Each is split by its picker while still temporary, one
// receipt takes in both, and the viewer then reads the split back from the receipt.
TEST_P(BatchesSerialsRoad, APurchaseLineGetsItsBatchAndSerialsAndTheViewerShowsTheNotesRows)
{
    const qint64 header = y->year->call(u"New_TmpHFactor;1"_s).returnValue;
    const double batchLine = addLine(header, kBatchItem, 5);
    const double serialLine = addLine(header, kSerialItem, 2);
    testsupport::ScriptedDialogs dialogs;
    // Queued before PickLineVariants is called, because the dialog opens and closes inside that
    // call. The script fills in one new batch and creates it.
    dialogs.answer(answerWith<stock::TFFactorExp>([](stock::TFFactorExp& f) {
        f.FormActivate();
        f.EdBatchNo->setText(u"L-2024"_s);
        // The whole requested quantity goes into one batch, which is why addsUp is expected to be
        // true.
        f.EdQty->setValue(5);
        f.EdManuDate->setDate(QDate(2024, 3, 20));
        f.EdExpDate->setDate(QDate(2026, 3, 20));
        f.CreateClick();
    }));
    const LinePickAnswer batches =
        PickLineVariants(request(LinePickerKind::Batches, header, batchLine, kBatchItem, 5));
    EXPECT_TRUE(batches.confirmed);
    EXPECT_TRUE(batches.addsUp);
    // No serial is typed: the form generates them from the requested quantity of 2, so their texts
    // are not known in advance.
    dialogs.answer(answerWith<stock::TFFactorSerial>([](stock::TFFactorSerial& f) {
        f.FormActivate();
        f.GenerateClick();
    }));
    const LinePickAnswer serials =
        PickLineVariants(request(LinePickerKind::Serials, header, serialLine, kSerialItem, 2));
    EXPECT_TRUE(serials.confirmed);
    EXPECT_TRUE(serials.addsUp);

    // The receipt is written inside a transaction that is committed only once the result is known
    // to be good. A failed ASSERT leaves the test before commit is reached.
    engine::Transaction t(*y->year);
    server::stock::NoteRequest note;
    note.type = server::stock::NoteType::Receipt;
    note.ghKind = server::stock::GhPurchase;
    // Ties the receipt to the temporary purchase, so its lines and their picked batches and
    // serials are what gets received.
    note.tmpId = header;
    note.cost = server::stock::CostBasis::Priced;
    const server::stock::NoteResult written = server::stock::writeNote(*y->year, note);
    ASSERT_TRUE(written.ok());
    t.commit();

    // The viewer, through its hook, shows the receipt note's batch and serial rows of each line.
    QStringList shownBatches, shownSerials;
    // The viewer's two scripts are used in the order they are queued, so the batch view must be
    // opened first and the serial view second.
    dialogs.answer(answerWith<stock::TFSeletedKala_Detail>([&](stock::TFSeletedKala_Detail& v) {
        // The request's kind chooses the page, so the batch page has to be in front without any
        // click.
        EXPECT_EQ(v.Pages->currentWidget(), v.TbExp);
        for (int r = 0; r < v.ExpGrid->shownCount(); ++r)
            shownBatches << v.ExpGrid->value(r, u"BatchNo"_s).toString();
        // Ends the modal viewer; ShowLineDetails would not return otherwise.
        v.done(1);
    }));
    dialogs.answer(answerWith<stock::TFSeletedKala_Detail>([&](stock::TFSeletedKala_Detail& v) {
        // The quantity of 2 is shown as a plain whole number, without decimals.
        EXPECT_EQ(v.LbKalaQty->text(), u"2"_s);
        for (int r = 0; r < v.SerialGrid->shownCount(); ++r)
            shownSerials << v.SerialGrid->value(r, u"SerialNu"_s).toString();
        v.done(1);
    }));
    LineDetailsRequest view;
    view.kind = LineDetailsKind::PerExp_Resid;
    // The header is now the receipt's identity, not the temporary purchase's, while lineRowId is
    // still the key from the purchase line. The viewer finding the rows shows that the key is
    // carried over to the receipt.
    view.header = written.id;
    view.lineRowId = batchLine;
    view.quantity = 5;
    ShowLineDetails(view);
    // The request is reused with its header unchanged, since both lines are on the same receipt.
    // Kind, line and quantity have to change together.
    view.kind = LineDetailsKind::PerSerial_Resid;
    view.lineRowId = serialLine;
    view.quantity = 2;
    ShowLineDetails(view);
    EXPECT_EQ(shownBatches, QStringList{u"L-2024"_s});
    // Only the count is compared, because the serial texts are generated.
    EXPECT_EQ(shownSerials.size(), 2);
    // Each unit of a serial item is stocked under its serial, so the sum over the item's rows must
    // equal the 2 received.
    EXPECT_EQ(
        y->year->scalar(u"SELECT SUM(Mojodi) FROM S_Inventory WHERE K_Code = :K"_s, {{u"K"_s, kSerialItem}})
            .toDouble(),
        2);
    // All four scripted answers, two for the pickers and two for the viewer, must have been used.
    // One left over would mean a dialog never opened and its checks never ran.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// Instantiates the test for the engines; GetParam() in SetUp receives the engine kind from here.
OUTLET_ON_ALL_ENGINES(BatchesSerialsRoad);

} // namespace

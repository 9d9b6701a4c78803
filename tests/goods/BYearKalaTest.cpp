// The opening-stock forms on both engines: the entry dialog's warehouses, checks and posting (a refused
// posting takes its line back, a second posting cancels the dialog), the variants through the pickers'
// contract, the list with its totals, deletion and the first-year rule.
#include "GoodsFormFixture.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/PickerRows.h"

#include "core/ui/LinePicker.h"
#include "goods/GoodsForms.h"
#include "goods/UBYearKala.h"
#include "goods/UBYearKala_NE.h"
#include "server/engine/Numbering.h"
#include "server/invoices/InvoiceIds.h"
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace goodstest;

namespace
{

// Runs the opening-stock entry dialog and the list of opening stocks against a real year database,
// then checks both the messages and the tables behind them. The entry dialog takes warehouse,
// quantity and value, collects serials through a published picker, and on saving turns its
// temporary document into a receipt and voucher lines. The list reads the posted result and can
// delete it. The item fields must be set before prepare(), and dialog answers queued before the
// click that needs them.
const QString kItem = u"10-001-00000001"_s;
// The text of a successful save. Several tests compare the last dialog with it to tell a posting
// from a refusal.
const QString kPosted = u"موجودي ابتداي دوره کالاي مورد نظر به درستي ثبت شد"_s;

class BYearKalaTest : public GoodsFormTest
{
protected:
    // Sets up one item with an inventory row in each of three warehouses, a user whose code
    // matches CurrentUserCode, and a year marked as the first. Tests change single parts of this
    // before they open a form.
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        addItem(kItem, u"دفتر"_s, {{u"K_PrKH"_s, 12000 * 10000LL}});
        for (const auto& [code, name] :
             {std::pair{u"100"_s, u"مرکزي"_s}, {u"101"_s, u"فروشگاه"_s}, {u"900"_s, u"سيستمي"_s}}) {
            addWarehouse(code, name);
            // The posting writes the opening quantity into this row, and opening() reads it back
            // from there.
            year->exec(u"INSERT INTO Inventory (A_Code, K_Code) VALUES (:A, :K)"_s,
                       {{u"A"_s, code}, {u"K"_s, kItem}});
        }
        year->exec(u"INSERT INTO Users (User_Code, User_Name, Vi_Anbar) VALUES (5001, 'u', 'ALL')"_s);
        CurrentUserCode = u"5001"_s;
        FDM0->ThisYearIsFirst = true;
    }
    // The published handlers hold pointers and references to the test object and its local
    // variables. They are withdrawn here so that none can be called after those are gone.
    void TearDown() override
    {
        LinePickerHook(LinePickerKind::Serials).withdraw();
        LineDetailsViewerHook.withdraw();
        GoodsFormTest::TearDown();
    }

    void open(goods::TFBYearKala_NE& d)
    {
        // The item has to be known before prepare(), since the warehouses offered depend on what
        // is already posted for it.
        d.KalaCode = kItem;
        d.KalaName = u"دفتر"_s;
        d.prepare();
    }
    // Answers the question and the message of a save.
    void save(goods::TFBYearKala_NE& d, ScriptedDialogs& dialogs)
    {
        // The order matters: first Yes to the question, then OK to the result message. A save
        // stopped by a field check asks no question, so those tests queue a single OK instead.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        d.SaveClick();
    }
    double opening(const QString& anbar)
    {
        return scalar(u"SELECT BYearMojodi FROM Inventory WHERE A_Code = :A AND K_Code = :K"_s,
                      {{u"A"_s, anbar}, {u"K"_s, kItem}})
            .toDouble();
    }
    // The serial picker of the stock folder, standing in: it enters `serials` numbers for the line.
    void publishSerialPicker(int serials, int* calls)
    {
        LinePickerHook(LinePickerKind::Serials).publish([this, serials, calls](const LinePickRequest& r) {
            // The call number also goes into the keys and serials, so repeated calls cannot
            // collide: call 1 uses ids from 1100 and SN-1-0, call 2 ids from 1200 and SN-2-0.
            ++*calls;
            for (int i = 0; i < serials; ++i)
                year->exec(
                    uR"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code,
                    SerialNu) VALUES (:Id, :H, :R, :A, :K, :S))sql"_s,
                    {{u"Id"_s, 1000 + *calls * 100 + i},
                     {u"H"_s, r.header},
                     {u"R"_s, qint64(r.lineRowId)},
                     {u"A"_s, r.anbarCode},
                     {u"K"_s, r.kalaCode},
                     {u"S"_s, u"SN-%1-%2"_s.arg(*calls).arg(i)}});
            // Serials are counted over the line's rows, as the picker answers.
            const double rows = scalar(uR"sql(SELECT COUNT(SerialNu) FROM Tmp_Serial WHERE TmpHeader_id = :H
                AND TmpDetail_RowId = :R AND A_Code = :A AND K_Code = :K)sql"_s,
                                       {{u"H"_s, r.header},
                                        {u"R"_s, qint64(r.lineRowId)},
                                        {u"A"_s, r.anbarCode},
                                        {u"K"_s, r.kalaCode}})
                                    .toDouble();
            // The last value says whether the line's serials now match its quantity. Three rows
            // for a requested five answer false, and two more make it true.
            return LinePickAnswer{true, true, rows, rows == r.requested};
        });
    }
};

TEST_P(BYearKalaTest, TheEntryDialogPostsAndTheListShowsIt)
{
    ScriptedDialogs dialogs;
    {
        goods::TFBYearKala_NE d;
        open(d);
        // Warehouses from "900" up are the system's.
        ASSERT_EQ(d.warehouses().rowCount(), 2);
        d.chooseWarehouse(u"100"_s);
        d.setQuantity(5);
        d.setUnitValue(1000 * 10000LL);
        // Five pieces at 1000 each. The unit value is passed in ten-thousandths, while the total
        // comes back in whole rials.
        EXPECT_EQ(d.totalRials(), 5000);
        save(d, dialogs);
        EXPECT_EQ(lastText(dialogs), kPosted);
        EXPECT_EQ(d.result(), 1);
    }
    EXPECT_EQ(opening(u"100"_s), 5);
    EXPECT_EQ(count(u"TmpHFactor"_s), 0);
    // The posting leaves one receipt and two voucher lines, all under the number -1, and nothing
    // of the temporary document.
    EXPECT_EQ(count(u"H_Ghabz"_s, u"NuGhabz = -1"_s), 1);
    EXPECT_EQ(count(u"Sanad"_s, u"Num = -1"_s), 2);

    goods::TFBYearKala list;
    list.KalaCode = kItem;
    list.KalaName = u"دفتر"_s;
    list.prepare();
    ASSERT_EQ(list.rows().rowCount(), 1);
    EXPECT_EQ(list.windowTitle(), u"موجودي اوليه کالا در انبار ها  -- کالاي  دفتر"_s);
    EXPECT_EQ(list.totalQuantity(), 5);
    EXPECT_EQ(list.totalValueRials(), 5000);
    EXPECT_TRUE(list.actionsEnabled());

    // The warehouse that has its opening stock is offered no more.
    goods::TFBYearKala_NE again;
    open(again);
    // Of three warehouses, 900 is left out as a system one and 100 because it is posted. The one
    // that remains is already chosen without a call to chooseWarehouse.
    ASSERT_EQ(again.warehouses().rowCount(), 1);
    EXPECT_EQ(again.chosenWarehouse(), u"101"_s);
}

TEST_P(BYearKalaTest, ChecksComeInOrderAndCallNothing)
{
    // Several cases are wrong in more than one field, which fixes the order: with quantity 0 and
    // value 0 the message is about the quantity, so the value is checked after it.
    const struct {
        const char* what;
        const char* anbar;
        double qty, value;
        QString text;
    } cases[] = {
        {"no warehouse", "", 5, 1000, u"انبار مورد نظر را انتخاب نماييد"_s},
        {"no quantity", "100", 0, 0, u"لطفا\" تعداد يا مقدار کالا در ابتداي دوره را وارد نماييد"_s},
        {"a negative quantity", "100", -2, 0, u"مقدار موجودي ابتداي دوره نمي توان کوچکتر از صفر باشد"_s},
        {"no value", "100", 2, 0, u"ميانگين ارزش کالا در ابتداي دوره را بطور صحيح وارد نماييد"_s},
    };
    goods::TFBYearKala_NE d;
    open(d);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        d.chooseWarehouse(QString::fromLatin1(c.anbar));
        d.setQuantity(c.qty);
        d.setUnitValue(qint64(c.value * 10000));
        // One answer is enough, since a failed check ends the save before its question. The same
        // dialog serves all the cases, so a refusal must leave it usable.
        dialogs.answer(MrOk);
        d.SaveClick();
        EXPECT_EQ(lastText(dialogs), c.text);
        EXPECT_EQ(count(u"TmpDFactor"_s), 0);
    }
}

TEST_P(BYearKalaTest, SerialsMustBeEnteredAgainAfterTheQuantityChanges)
{
    // The flag is set before the dialog opens, because the serial and model buttons are enabled
    // according to the item.
    year->exec(u"UPDATE KalaId SET Serial_flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kItem}});
    int calls = 0;
    ScriptedDialogs dialogs;
    goods::TFBYearKala_NE d;
    open(d);
    EXPECT_TRUE(d.BtnSerial->isEnabled());
    EXPECT_FALSE(d.BtnModel->isEnabled());
    d.chooseWarehouse(u"100"_s);
    d.setQuantity(3);
    d.setUnitValue(1000 * 10000LL);
    publishSerialPicker(3, &calls);
    // Not entered yet: the save says so and opens the serial entry.
    dialogs.answer(MrOk);
    d.SaveClick();
    EXPECT_EQ(lastText(dialogs), u"سريال هاي انتخاب شده صحيح نيست"_s);
    // The refused save has called the picker itself. The three serials it entered match the
    // quantity, so the line counts as done without a click on the button.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(d.serialsDone());
    // A new quantity needs its serials again: three rows do not make five.
    d.setQuantity(5);
    EXPECT_FALSE(d.serialsDone());
    // Adds two serials to the three already there. The count runs over the whole line, so 3 + 2
    // meets the new quantity of 5 and the first three are kept.
    publishSerialPicker(2, &calls);
    d.SerialClick();
    EXPECT_TRUE(d.serialsDone());
    save(d, dialogs);
    EXPECT_EQ(lastText(dialogs), kPosted);
    // One stock row for each serial, including those entered before the quantity was changed.
    EXPECT_EQ(count(u"S_Inventory"_s, u"Mojodi = 1"_s), 5);
}

TEST_P(BYearKalaTest, ARefusedPostingTakesItsLineBackAndASecondSavePostsOne)
{
    ScriptedDialogs dialogs;
    goods::TFBYearKala_NE d;
    open(d);
    d.chooseWarehouse(u"101"_s);
    d.setQuantity(2);
    d.setUnitValue(500 * 10000LL);
    // Without the capital account the posting is refused after the user has already confirmed it,
    // so the line written for it has to be taken back.
    year->exec(u"UPDATE AutoHesab SET AccCode_Sarmayeh = NULL"_s);
    save(d, dialogs);
    EXPECT_EQ(lastText(dialogs), u"حساب سرمايه افتتاحيه به سيستم معرفي نشده است"_s);
    // Result 0 means that the dialog has not finished, and the same object can be saved again once
    // the account is there.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(count(u"TmpDFactor"_s), 0);
    EXPECT_EQ(count(u"H_Ghabz"_s), 0);
    year->exec(u"UPDATE AutoHesab SET AccCode_Sarmayeh = '30010001'"_s);
    save(d, dialogs);
    EXPECT_EQ(lastText(dialogs), kPosted);
    // A line left over from the refused attempt would show up here as a second receipt line.
    EXPECT_EQ(count(u"D_Resid"_s), 1);
    EXPECT_EQ(opening(u"101"_s), 2);
}

TEST_P(BYearKalaTest, ALineIdBeyondTheLimitStopsTheSave)
{
    ScriptedDialogs dialogs;
    goods::TFBYearKala_NE d;
    open(d);
    d.chooseWarehouse(u"100"_s);
    d.setQuantity(2);
    d.setUnitValue(500 * 10000LL);
    // The counter is put at its highest permitted value, so the next line id would go beyond it
    // and the save must stop before anything is written.
    engine::setNumber(*year, QLatin1String(server::invoices::kLineRowIdCounter),
                      server::invoices::kMaxLineRowId);
    save(d, dialogs);
    EXPECT_EQ(lastText(dialogs), u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(count(u"TmpDFactor"_s), 0);
    EXPECT_EQ(count(u"H_Ghabz"_s), 0);
    EXPECT_EQ(opening(u"100"_s), 0);
}

TEST_P(BYearKalaTest, ASecondPostingForTheWarehouseCancelsTheDialog)
{
    ScriptedDialogs dialogs;
    goods::TFBYearKala_NE first;
    goods::TFBYearKala_NE second;
    open(first);
    // Both dialogs are prepared before either one posts, so both still offer warehouse 100. The
    // list of warehouses cannot prevent the duplicate, and the posting has to detect it.
    open(second);
    for (goods::TFBYearKala_NE* d : {&first, &second}) {
        d->chooseWarehouse(u"100"_s);
        d->setQuantity(1);
        d->setUnitValue(700 * 10000LL);
    }
    save(first, dialogs);
    ASSERT_EQ(lastText(dialogs), kPosted);
    const int lines = count(u"Sanad"_s);
    save(second, dialogs);
    EXPECT_EQ(lastText(dialogs), u"براي کالاي مورد نظر شما از قبل موجودي افتتاحيه ثبت شده است\r"
                                 u"براي هر کالا در هر انبار ، تنها يکبار ميتوان موجودي افتتاحيه ثبت نمود"_s);
    // The same result as CancelClick gives. Trying again could not succeed, so the dialog ends
    // instead of staying open as it does after other refusals.
    EXPECT_EQ(second.result(), 2);
    EXPECT_EQ(count(u"TmpHFactor"_s), 0);
    EXPECT_EQ(count(u"Sanad"_s), lines);
    // Still the quantity of the first posting: the second neither replaced it nor added to it.
    EXPECT_EQ(opening(u"100"_s), 1);
}

TEST_P(BYearKalaTest, CancelTakesTheTemporaryDocumentWithItsVariants)
{
    year->exec(u"UPDATE KalaId SET Serial_flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kItem}});
    int calls = 0;
    publishSerialPicker(2, &calls);
    goods::TFBYearKala_NE d;
    open(d);
    d.chooseWarehouse(u"100"_s);
    d.setQuantity(2);
    // The serials can be entered with warehouse and quantity set, before there is a unit value.
    d.SerialClick();
    ASSERT_EQ(count(u"Tmp_Serial"_s), 2);
    d.CancelClick();
    EXPECT_EQ(d.result(), 2);
    EXPECT_EQ(count(u"TmpHFactor"_s), 0);
    // The serial rows belong to the temporary document, so cancelling has to remove them together
    // with its header.
    EXPECT_EQ(count(u"Tmp_Serial"_s), 0);
}

TEST_P(BYearKalaTest, TheListDeletesAndOffersNothingInALaterYear)
{
    ScriptedDialogs dialogs;
    {
        goods::TFBYearKala_NE d;
        open(d);
        d.chooseWarehouse(u"100"_s);
        d.setQuantity(4);
        d.setUnitValue(250 * 10000LL);
        save(d, dialogs);
    }
    // In a later year the opening stock can still be seen, but its actions are disabled. The flag
    // is put back below before the list that deletes is prepared.
    FDM0->ThisYearIsFirst = false;
    {
        goods::TFBYearKala later;
        later.KalaCode = kItem;
        later.prepare();
        EXPECT_EQ(later.rows().rowCount(), 1);
        EXPECT_FALSE(later.actionsEnabled());
    }
    FDM0->ThisYearIsFirst = true;
    goods::TFBYearKala list;
    list.KalaCode = kItem;
    list.prepare();
    // Deleting works on the current row, so one is selected first.
    list.setCurrentRow(0);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    list.DeleteClick();
    EXPECT_EQ(lastText(dialogs), u"موجودي ابتداي دوره کالاي مورد نظر به درستي حذف شد"_s);
    // The list reloads itself after the deletion. The receipt and the voucher lines go too, so no
    // posting is left without its stock.
    EXPECT_EQ(list.rows().rowCount(), 0);
    EXPECT_EQ(list.totalQuantity(), 0);
    EXPECT_EQ(count(u"H_Ghabz"_s), 0);
    EXPECT_EQ(count(u"Sanad"_s), 0);
}

TEST_P(BYearKalaTest, TheRowsDetailViewsShowTheOpeningNoteLine)
{
    year->exec(u"UPDATE KalaId SET Serial_flag = 1 WHERE K_Code = :K"_s, {{u"K"_s, kItem}});
    int calls = 0;
    publishSerialPicker(3, &calls);
    ScriptedDialogs dialogs;
    {
        goods::TFBYearKala_NE d;
        open(d);
        d.chooseWarehouse(u"101"_s);
        d.setQuantity(3);
        d.setUnitValue(100 * 10000LL);
        // Entering the serials first lets the save go straight to its question; otherwise it would
        // stop at the serial check.
        d.SerialClick();
        save(d, dialogs);
        ASSERT_EQ(lastText(dialogs), kPosted);
    }
    std::vector<LineDetailsRequest> shown;
    LineDetailsViewerHook.publish([&shown](const LineDetailsRequest& r) { shown.push_back(r); });
    goods::TFBYearKala list;
    list.KalaCode = kItem;
    list.prepare();
    // The item keeps no models: the shared test says so and nothing opens.
    dialogs.answer(MrOk);
    list.ShowModelClick();
    EXPECT_TRUE(shown.empty());
    // The row's serial button, as F7 of the serials.
    const QModelIndex button = list.Rows->index(0, list.Rows->columnOfField(u"DetSerial"_s));
    // The button is a cell of the grid, so a click is simulated by emitting the view's signal with
    // that cell's index. The column is found by its field name, not by position.
    emit list.Grid->clicked(button);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, LineDetailsKind::By_Serial_Resid);
    EXPECT_EQ(shown[0].kalaCode, kItem);
    EXPECT_EQ(shown[0].anbarName, u"فروشگاه"_s);
    EXPECT_EQ(shown[0].quantity, 3);
    // The request carries the id of the posted receipt line. It is the sole row in D_Resid, so the
    // query needs no condition.
    EXPECT_EQ(qint64(shown[0].lineRowId), scalar(u"SELECT RowID FROM D_Resid"_s).toLongLong());
}

TEST_P(BYearKalaTest, TheGoodsListOpensTheFormsByTheirNames)
{
    goods::registerGoodsForms();
    for (const char* name : {"TFBYearKala", "TFBYearKala_NE"}) {
        SCOPED_TRACE(name);
        // Created by name without a parent, so the unique_ptr is the owner and deletes the form at
        // the end of each round.
        std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(QString::fromLatin1(name), nullptr));
        ASSERT_NE(form, nullptr);
        // The caller knows the form only as a QWidget, so the item is handed over through
        // properties, under the same names for both forms.
        form->setProperty("Selected_KCode", kItem);
        form->setProperty("KalaName", u"دفتر"_s);
        form->setProperty("K_PrKH", 12000 * 10000LL);
        form->setProperty("K_NuInBox", 0.0);
        EXPECT_EQ(form->property("Selected_KCode").toString(), kItem);
    }
}

} // namespace

OUTLET_ON_FORM_ENGINES(BYearKalaTest);

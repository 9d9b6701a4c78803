// Goods in warehouses, stock limits and counter-sale prices, on both engines.

#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/UKalaMinMax.h"
#include "goods/UKala_Anbar.h"
#include "goods/U_AnbarPart.h"

#include "core/report/TemplatePrint.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"
#include "server/goods/GoodsUsage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;
using goods::MinMaxView;
using goods::TFKala_Anbar;
using goods::TFKalaMinMax;

namespace
{

// Written to Users as a number and to CurrentUserCode as text; both must name the same user for
// the visibility lists to apply.
constexpr int kWarehouseUser = 7101;

// Starts each test with four warehouses, two items and a user who sees every warehouse. No item is
// in a warehouse until a test calls hold or adds it through a form.
class GoodsWarehousesTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it opens year, which the helpers below need, and it clears
        // CurrentUserCode, which is set further down.
        GoodsFormTest::SetUp();
        addWarehouse(u"100"_s, u"مرکزي"_s, true);
        addWarehouse(u"101"_s, u"شعبه"_s);
        addWarehouse(u"102"_s, u"انبار دور"_s);
        // Code 900 lies outside the range offered to users, so the tests can check that the forms
        // leave it out.
        addWarehouse(u"900"_s, u"انبار سيستم"_s);
        addItem(u"10-001-00000001"_s, u"چاي"_s);
        addItem(u"10-001-00000002"_s, u"قهوه"_s);
        setUser(u"ALL"_s, QVariant());
        CurrentUserCode = QString::number(kWarehouseUser);
        goods::registerGoodsForms();
    }
    // Deletes the old row before inserting, so a test can call it again to change what the user
    // sees. A null argument stores NULL, which the tests treat as no list, unlike the text ALL.
    void setUser(const QVariant& viAnbar, const QVariant& viKala)
    {
        year->exec(uR"sql(DELETE FROM Users WHERE User_code = :C)sql"_s, {{u"C"_s, kWarehouseUser}});
        year->exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Anbar, Vi_Kala) VALUES (:C, 'u', :A, :K))sql"_s,
            {{u"C"_s, kWarehouseUser}, {u"A"_s, viAnbar}, {u"K"_s, viKala}});
    }
    // One Inventory row puts one item into one warehouse. Stock and both limits default to 0, and
    // a maximum of 0 counts as not set.
    void hold(const QString& anbar, const QString& kala, double stock = 0, double min = 0, double max = 0)
    {
        year->exec(uR"sql(
            INSERT INTO Inventory (A_Code, K_Code, Mojodi, Kala_Min, Kala_Max) VALUES (:A, :K, :S, :Mi, :Ma))sql"_s,
                   {{u"A"_s, anbar}, {u"K"_s, kala}, {u"S"_s, stock}, {u"Mi"_s, min}, {u"Ma"_s, max}});
    }
    // Keeps the order of the rows, so comparing with a list also checks the sorting.
    static QStringList column(const engine::ResultSet& rows, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, field).toString();
        return out;
    }
    static QStringList anbarsOf(const goods::GoodsGrid& grid) { return column(grid.data(), u"A_Code"_s); }
    // Rows of the min/max list as "warehouse/item".
    static QStringList keysOf(const engine::ResultSet& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, u"A_Code"_s).toString() + u'/' + rows.value(r, u"K_Code"_s).toString();
        out.sort();
        return out;
    }
    // The item code and the option are set before show, so the form knows its item when it
    // appears.
    void openAnbarForm(TFKala_Anbar& form, const QString& code = u"10-001-00000001"_s)
    {
        form.setProperty("Selected_KCode", code);
        form.setProperty("KA_FormOption", 1);
        form.show();
    }
};

// Grid1 holds the warehouses still without the item, Grid2 those that have it; adding moves rows
// from one to the other.
TEST_P(GoodsWarehousesTest, TwoSelectedWarehousesEndWithOneSummaryMessage)
{
    TFKala_Anbar form;
    openAnbarForm(form);
    EXPECT_EQ(anbarsOf(*form.Grid1), (QStringList{u"100"_s, u"101"_s, u"102"_s}));
    EXPECT_TRUE(form.Grid2->data().isEmpty());
    EXPECT_FALSE(form.BtnRemove->isEnabled());
    EXPECT_EQ(form.LbKalaName->text(), u"چاي"_s);
    // Rows 0 and 2 are warehouses 100 and 102. The Select flag adds to the selection, so the
    // second pass does not drop the first row.
    for (int row : {0, 2})
        form.Grid1->selectionModel()->select(form.Grid1->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ScriptedDialogs dialogs;
    // Answers are queued before the click that opens the dialog. The exact comparison of texts
    // below proves that two additions gave one message, not two.
    dialogs.answer(MrClose);
    form.AddClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"کالاي مورد نظر در انبار هاي انتخاب شده ايجاد شد."_s});
    EXPECT_EQ(count(u"Inventory"_s, u"K_Code = '10-001-00000001'"_s), 2);
    EXPECT_EQ(anbarsOf(*form.Grid1), QStringList{u"101"_s});
    EXPECT_EQ(anbarsOf(*form.Grid2), (QStringList{u"100"_s, u"102"_s}));
    EXPECT_TRUE(form.BtnRemove->isEnabled());

    // One warehouse: its own success message.
    dialogs.answer(MrClose);
    // Nothing is selected by the test here: 101 is the only row left in Grid1, and it is the one
    // added. That empties the grid and disables BtnAdd.
    form.AddClick();
    EXPECT_EQ(lastText(dialogs), u"ايجاد کالا در انبار انجام شد."_s);
    EXPECT_TRUE(form.Grid1->data().isEmpty());
    EXPECT_FALSE(form.BtnAdd->isEnabled());
}

TEST_P(GoodsWarehousesTest, OnlyVisibleWarehousesBelow900AreOfferedAndTouched)
{
    // The second list has a blank after its comma and must still match 102. The third names 900,
    // which stays hidden even when listed, and a null list offers nothing.
    struct Case {
        const char* what;
        QVariant list;
        QStringList offered;
    } const cases[] = {
        {"every warehouse", u"ALL"_s, {u"100"_s, u"101"_s, u"102"_s}},
        {"a list", u"101, 102"_s, {u"101"_s, u"102"_s}},
        {"a list naming the system warehouse", u"900,100"_s, {u"100"_s}},
        {"no list", QVariant(), {}},
    };
    for (const Case& c : cases) {
        // The user row is changed before each new form is made, so every case is read from a fresh
        // start.
        setUser(c.list, QVariant());
        TFKala_Anbar form;
        openAnbarForm(form);
        EXPECT_EQ(anbarsOf(*form.Grid1), c.offered) << c.what;
    }
    // Defining in every warehouse leaves the hidden ones alone.
    setUser(u"101,102"_s, QVariant());
    TFKala_Anbar form;
    openAnbarForm(form);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.AddAllClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"کالاي مورد نظر در انبار هاي انتخاب شده ايجاد شد."_s});
    // Only 101 and 102 are visible, so two rows in the whole table mean that neither 100 nor 900
    // received the item.
    EXPECT_EQ(count(u"Inventory"_s), 2);
    EXPECT_EQ(count(u"Inventory"_s, u"A_Code IN ('100', '900')"_s), 0);
    // And removing from every warehouse too.
    hold(u"100"_s, u"10-001-00000001"_s);
    // The item is now in 100, 101 and 102. Removing from every warehouse takes the two visible
    // ones, so one of three rows remains, that of the hidden 100.
    dialogs.answer(MrClose);
    form.RemoveAllClick();
    EXPECT_EQ(lastText(dialogs), u"کالاي مورد نظر از انبار هاي انتخاب شده حذف شد."_s);
    EXPECT_EQ(count(u"Inventory"_s), 1);
    EXPECT_EQ(count(u"Inventory"_s, u"A_Code = '100'"_s), 1);
}

// Each item meets just one reason for refusal, so the message shows which check stopped the
// removal.
TEST_P(GoodsWarehousesTest, RemovalIsRefusedWithStockAndWithMovements)
{
    // Documents of later subsystems register their movements; this one marks an item by a secondary code.
    server::goods::addUsageCheck(server::goods::Usage::KalaMovement, uR"sql(
        SELECT COUNT(*) FROM KalaOCode WHERE K_Code = :K_Code AND K_OCode = 'MOVED-IN-TEST')sql"_s);
    // Three pieces in stock block the first item. The second is held with stock 0, so only the
    // movement check can refuse it.
    hold(u"100"_s, u"10-001-00000001"_s, 3);
    hold(u"101"_s, u"10-001-00000002"_s);
    year->exec(
        uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES ('10-001-00000002', 'MOVED-IN-TEST'))sql"_s);
    struct Case {
        const char* what;
        QString item;
        QString message;
    } const cases[] = {
        {"stock", u"10-001-00000001"_s, u"کالاي مورد نظر داراي موجودي است"_s},
        {"movements", u"10-001-00000002"_s, u"کالاي مورد نظر داراي کارکرد است"_s},
    };
    for (const Case& c : cases) {
        TFKala_Anbar form;
        openAnbarForm(form, c.item);
        // The item is in one warehouse only, and RemoveClick is called without a selection made
        // here; without that row the checks below would prove nothing.
        ASSERT_EQ(form.Grid2->data().rowCount(), 1) << c.what;
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form.RemoveClick();
        EXPECT_EQ(texts(dialogs), QStringList{c.message}) << c.what;
        // The message alone is not enough: the row must still be in the table after the refusal.
        EXPECT_EQ(count(u"Inventory"_s, u"K_Code = :K"_s, {{u"K"_s, c.item}}), 1) << c.what;
    }
}

TEST_P(GoodsWarehousesTest, AShelfIsAssignedAndCleared)
{
    hold(u"100"_s, u"10-001-00000001"_s);
    year->exec(uR"sql(INSERT INTO AnbarPart (A_Code, AP_Name) VALUES ('100', 'رديف يک'))sql"_s);
    // The insert does not supply the shelf's number, so it is read back by name for the picker
    // script and the later comparison.
    const int part = scalar(uR"sql(SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'رديف يک')sql"_s).toInt();
    TFKala_Anbar form;
    openAnbarForm(form);
    ScriptedDialogs dialogs;
    // Stands in for the user in the shelf picker: it moves the tree to the wanted shelf and
    // returns 1 to accept. With a wrong dialog or an unknown shelf it returns 2, so nothing is
    // accepted by mistake.
    dialogs.answer([part](QDialog& d) {
        auto* parts = dynamic_cast<goods::TF_AnbarPart*>(&d);
        EXPECT_NE(parts, nullptr);
        if (!parts || !parts->Tree->locate(u"AP_ID"_s, part))
            return 2;
        return 1;
    });
    dialogs.answer(MrClose);
    form.AssignShelfClick(0);
    EXPECT_EQ(lastText(dialogs), u"قفسه به كالا اختصاص داده شد."_s);
    // Filtering by warehouse is enough, since this test holds a single Inventory row.
    EXPECT_EQ(scalar(uR"sql(SELECT AP_ID FROM Inventory WHERE A_Code = '100')sql"_s).toInt(), part);
    EXPECT_EQ(form.Grid2->data().value(0, u"AP_Name"_s).toString(), u"رديف يک"_s);
    // Clearing shows two dialogs, a question and then the success message, so the answers are
    // queued in that order.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.ClearShelfClick(0);
    EXPECT_EQ(lastText(dialogs), u"اختصاص قفسه براي كالا حذف شد."_s);
    // A cleared shelf is stored as NULL, not as 0.
    EXPECT_TRUE(scalar(uR"sql(SELECT AP_ID FROM Inventory WHERE A_Code = '100')sql"_s).isNull());
}

TEST_P(GoodsWarehousesTest, StockLimitViewsAndEveryVisibleRowWithoutAWarehouse)
{
    const QString a = u"10-001-00000001"_s;
    const QString b = u"10-001-00000002"_s;
    hold(u"100"_s, a, 5, 8, 0);   // below its minimum; a maximum of 0 is not set
    hold(u"101"_s, a, 50, 0, 10); // above its maximum
    hold(u"102"_s, b, 0, 0, 0);
    hold(u"900"_s, b, 100, 0, 1);
    // An empty anbar means no single warehouse is chosen. Stock 5 under minimum 8 and stock 50
    // over maximum 10 give one row each; 102 with 0, 0, 0 is in neither view. The 900 row exceeds
    // its maximum (100 over 1) yet appears in no case, because that warehouse is never listed.
    struct Case {
        const char* what;
        QString anbar;
        MinMaxView view;
        QVariant viAnbar;
        QStringList rows;
    } const cases[] = {
        {"every visible row", {}, MinMaxView::All, u"ALL"_s, {u"100/"_s + a, u"101/"_s + a, u"102/"_s + b}},
        {"one warehouse", u"101"_s, MinMaxView::All, u"ALL"_s, {u"101/"_s + a}},
        {"below the minimum", {}, MinMaxView::BelowMinimum, u"ALL"_s, {u"100/"_s + a}},
        {"above the maximum, never a maximum of 0", {}, MinMaxView::AboveMaximum, u"ALL"_s, {u"101/"_s + a}},
        {"the user's warehouses", {}, MinMaxView::All, u"100,102"_s, {u"100/"_s + a, u"102/"_s + b}},
    };
    for (const Case& c : cases) {
        setUser(c.viAnbar, QVariant());
        TFKalaMinMax form;
        form.setPage(u"Tb_KalaMinMax"_s);
        form.show();
        form.setAnbar(c.anbar);
        form.setView(c.view);
        // Rows and model are checked separately: the data read must match the case, and the model
        // behind the grid must show the same number of rows.
        EXPECT_EQ(keysOf(form.minMaxRows()), c.rows) << c.what;
        EXPECT_EQ(form.MinMaxRows->rowCount(), c.rows.size()) << c.what;
        // Each print button works only in its own view; with all rows listed, both are disabled.
        EXPECT_EQ(form.BtnPrintBelowMin->isEnabled(), c.view == MinMaxView::BelowMinimum) << c.what;
        EXPECT_EQ(form.BtnPrintAboveMax->isEnabled(), c.view == MinMaxView::AboveMaximum) << c.what;
    }
    // A user who sees one item.
    setUser(u"ALL"_s, b);
    // The second item is held in 102 and 900. The item list leaves out the first item and the
    // warehouse rule leaves out 900, so one row remains.
    TFKalaMinMax form;
    form.show();
    EXPECT_EQ(keysOf(form.minMaxRows()), QStringList{u"102/"_s + b});
}

// Printing has to hand over the filtered list as shown, with the same columns, rows and order.
TEST_P(GoodsWarehousesTest, ThePrintedRowsAreTheListsRows)
{
    // 5 under 8 and 1 under 4 are below the minimum; the third row, 9 against 1, is not and must
    // be missing from the print.
    hold(u"100"_s, u"10-001-00000001"_s, 5, 8, 0);
    hold(u"101"_s, u"10-001-00000002"_s, 1, 4, 0);
    hold(u"102"_s, u"10-001-00000002"_s, 9, 1, 0);
    TFKalaMinMax form;
    form.show();
    form.setView(MinMaxView::BelowMinimum);
    const report::TemplatePrintJob job = form.minMaxPrintJob();
    EXPECT_EQ(job.baseReport, u"RepKala_Min_Max"_s);
    // ASSERT stops the test here, because the next lines index the first data set.
    ASSERT_EQ(job.dataSets.size(), 1);
    EXPECT_EQ(job.dataSets[0].name, u"Kala"_s);
    EXPECT_EQ(job.dataSets[0].rows.columns, form.minMaxRows().columns);
    EXPECT_EQ(job.dataSets[0].rows.rows, form.minMaxRows().rows);
    EXPECT_EQ(keysOf(job.dataSets[0].rows),
              (QStringList{u"100/10-001-00000001"_s, u"101/10-001-00000002"_s}));
    // An empty list prints nothing.
    form.setView(MinMaxView::AboveMaximum);
    // All three maximums are 0, so this view is empty and the click ends in a message instead of a
    // print.
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.PrintAboveMaxClick();
    EXPECT_EQ(texts(dialogs), QStringList{u"مقداري براي چاپ وجود ندارد"_s});
}

TEST_P(GoodsWarehousesTest, ALimitIsSetOnTheCurrentRow)
{
    hold(u"101"_s, u"10-001-00000002"_s, 1);
    TFKalaMinMax form;
    form.show();
    // The limit goes to the grid's current row, so one has to be chosen before the click; with one
    // row held, it is row 0.
    form.Grid1->setCurrentIndex(form.Grid1->model()->index(0, 0));
    ScriptedDialogs dialogs;
    // Types into the input box's field, found by its object name Edit, and returns 1 to accept.
    // The fraction checks that limits are not cut to whole numbers.
    dialogs.answer([](QDialog& d) {
        d.findChild<QLineEdit*>(u"Edit"_s)->setText(u"12.5"_s);
        return 1;
    });
    dialogs.answer(MrClose);
    form.EditMaxClick();
    // The first dialog shown is the input box, whose title carries the item's name; the success
    // message comes after it.
    EXPECT_EQ(dialogs.shown().front().title, u"تعيين حداکثر مقدار کالا قهوه"_s);
    EXPECT_EQ(lastText(dialogs), u"مقدار مورد نظر به درستي ثبت شد"_s);
    EXPECT_DOUBLE_EQ(scalar(uR"sql(SELECT Kala_Max FROM Inventory WHERE A_Code = '101')sql"_s).toDouble(),
                     12.5);
    // The form's rows must show the new limit too, without being reopened.
    EXPECT_DOUBLE_EQ(form.minMaxRows().value(0, u"Kala_Max"_s).toDouble(), 12.5);
}

// The price is entered for one warehouse but belongs to the item, so it is written to all of the
// item's Inventory rows and to KalaId.
TEST_P(GoodsWarehousesTest, ACounterSalePriceReachesEveryWarehouseRowAndTheItem)
{
    const QString a = u"10-001-00000001"_s;
    // The priced item is in two warehouses; the other item shares 101, to show that its price is
    // left alone.
    hold(u"100"_s, a);
    hold(u"101"_s, a);
    hold(u"101"_s, u"10-001-00000002"_s);
    TFKalaMinMax form;
    form.setPage(u"Tb_TilleryPrice"_s);
    form.setProperty("Panel3", u"قيمت گذاري کالاهاي سطح فروش"_s);
    form.show();
    EXPECT_TRUE(form.onPricePage());
    EXPECT_TRUE(form.priceRows().isEmpty()); // no warehouse chosen yet
    form.setTilleryAnbar(u"101"_s);
    EXPECT_EQ(form.Tillery_ACode, u"101"_s);
    ASSERT_EQ(form.priceRows().rowCount(), 2);
    // The list is sorted by name, which puts the first item on row 0, the row made current next.
    ASSERT_EQ(form.priceRows().value(0, u"K_Code"_s).toString(), a); // by name
    form.Grid2->setCurrentIndex(form.Grid2->model()->index(0, 0));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        // Currency is kept as an integer scaled by 10,000, so 45000 units are stored as 450000000,
        // the number the queries below look for.
        d.findChild<AmountEdit*>(u"Edit"_s)->setValue(Currency::fromUnits(45000));
        return 1;
    });
    dialogs.answer(MrClose);
    form.EditPriceClick();
    EXPECT_EQ(lastText(dialogs), u"مقدار مورد نظر به درستي ثبت شد"_s);
    // Only 101 was chosen, yet the count is 2: the row in 100 has the new price as well.
    EXPECT_EQ(count(u"Inventory"_s, u"K_Code = :K AND L_P_Omdeh = 450000000"_s, {{u"K"_s, a}}), 2);
    EXPECT_EQ(scalar(uR"sql(SELECT K_PrRe FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, a}}).toLongLong(),
              450'000'000);
    // A NULL price does not satisfy <> 0, so this passes whether the other item's price is 0 or
    // was never set.
    EXPECT_EQ(count(u"Inventory"_s, u"L_P_Omdeh <> 0 AND K_Code <> :K"_s, {{u"K"_s, a}}), 0);
    // One change makes one activity entry for the item, however many warehouse rows were updated.
    EXPECT_EQ(count(u"UsersActivity"_s, u"Ac_Kind = 2 AND Ref_Nu = :K"_s, {{u"K"_s, a}}), 1);
    // The printed price list is the list as read.
    const report::TemplatePrintJob job = form.pricePrintJob();
    EXPECT_EQ(job.baseReport, u"RepKala_TilleryPrice"_s);
    EXPECT_EQ(job.dataSets[0].rows.rows, form.priceRows().rows);
}

TEST_P(GoodsWarehousesTest, PriceListNarrowsByGroupSectionAndName)
{
    addGroup(u"11"_s, u"لبنيات"_s);
    addSection(u"11002"_s, u"پنير"_s);
    addItem(u"11-002-00000001"_s, u"پنير سفيد"_s);
    // addItem puts every item in section 10001, so the new one is moved to 11002 afterwards;
    // otherwise the filter for group 11 would find nothing.
    year->exec(uR"sql(UPDATE KalaId SET K_GI = '11002' WHERE K_Code = '11-002-00000001')sql"_s);
    for (const QString& k : {u"10-001-00000001"_s, u"10-001-00000002"_s, u"11-002-00000001"_s})
        hold(u"100"_s, k);
    TFKalaMinMax form;
    form.setPage(u"Tb_TilleryPrice"_s);
    form.show();
    form.setTilleryAnbar(u"100"_s);
    EXPECT_EQ(form.priceRows().rowCount(), 3);
    // Group 11 matches the item through its section 11002. Choosing a group also enables the
    // section box, which has no meaning without one.
    form.setGroup(u"11"_s);
    EXPECT_EQ(column(form.priceRows(), u"K_Code"_s), QStringList{u"11-002-00000001"_s});
    EXPECT_TRUE(form.CbSection->isEnabled());
    // An empty code lifts the group filter and disables the section box again, so the name search
    // below runs over all three items.
    form.setGroup(QString());
    EXPECT_FALSE(form.CbSection->isEnabled());
    // The search text is only the beginning of the item's name, so a partial match has to be
    // enough. The filter is applied by the separate call that follows.
    form.EdNameSearch->setText(u"قهو"_s);
    form.applyNameFilter();
    EXPECT_EQ(column(form.priceRows(), u"K_Code"_s), QStringList{u"10-001-00000002"_s});
    // Removing the name filter brings back all three rows, which shows that no earlier narrowing
    // is still in force.
    form.removeNameFilter();
    EXPECT_EQ(form.priceRows().rowCount(), 3);
}

// TEST_P cases run only when instantiated; this does it for the engines, and GetParam in the base
// set-up receives the engine kind.
OUTLET_ON_FORM_ENGINES(GoodsWarehousesTest);

} // namespace

// The stock lists of the moment on the trade-report frame: the ratio's row count, the chosen warehouses and
// what their print binds, the warehouse columns keyed by code through the saved layout, the minimum and
// maximum lists with and without the price right, the stock by properties with its comparison and its
// negative-stock detail, the total stock's prints and the section or shelf list.
#include "StockFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "support/KeyTyping.h"
#include "support/ScriptedModalRunner.h"
#include "tradereports/StockReportBoxes.h"
#include "tradereports/UMinMaxMojodi.h"
#include "tradereports/URepStockFigures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace tradereports;

namespace stock_figures_form_test
{

// Tests a family of stock list forms against quantities each test sets for itself. SetUp lets all
// users see all items and sets all stock to zero, so a non-zero figure in Inventory comes from the
// test at hand. The usual path is to seed, open a form, compute, then compare its rows with the
// print job it builds, because some prints keep the last computation while others read the boxes
// again.
class StockFiguresFormTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        if (HasFatalFailure())
            return;
        db->exec(u"UPDATE Users SET Vi_Kala = 'ALL'"_s);
        db->exec(u"UPDATE Inventory SET Mojodi = 0"_s);
    }
    // Overwrites the quantity of an existing stock row. It adds no row, so the warehouse and item
    // must already be paired in Inventory, and it writes no document that would explain the
    // figure.
    void stock(const QString& anbar, const QString& kala, double qty)
    {
        db->exec(u"UPDATE Inventory SET Mojodi = :Q WHERE A_Code = :A AND K_Code = :K"_s,
                 {{u"A"_s, anbar}, {u"K"_s, kala}, {u"Q"_s, qty}});
    }
    // Gives one field of all rows as text, in row order. Comparisons therefore also check the
    // sorting, and numbers are written as they print, such as "0.5" or "-2".
    static QStringList column(const TTradeReportFrame& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().value(r, field).toString();
        return out;
    }
    static bool visible(const QTableView& grid, const QString& key)
    {
        return !grid.isColumnHidden(gridkit::columnOfKey(grid, key));
    }
};

TEST_P(StockFiguresFormTest, TheRatioShowsTheChosenNumberOfRows)
{
    // The ratio is Q_FO over Q_KH, here 2 / 4 = 0.5. Both items get the same one, so their order
    // can only come from the tie-break.
    db->exec(u"UPDATE KalaId SET Q_KH = 4, Q_FO = 2 WHERE K_Code IN (:A, :B)"_s,
             {{u"A"_s, kA}, {u"B"_s, kB}});
    auto f = shown(std::make_unique<TFRepRelation>(&conn, u"6001"_s, nullptr));
    ASSERT_TRUE(f->Compute());
    // Two items have a ratio, but the form starts with a limit of one row. Raising it to 5 gives
    // two rows, not five: the number is a ceiling.
    EXPECT_EQ(f->rows().rowCount(), 1);
    f->ED_Num->setValue(5);
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(column(*f, u"K_Code"_s), (QStringList{kA, kB})) << "equal ratios by code";
    EXPECT_EQ(column(*f, u"Nesbat"_s), (QStringList{u"0.5"_s, u"0.5"_s}));
    report::TemplatePrintJob job;
    f->printJobOf(job);
    // The type is checked as well as the value, because a number passed as text would satisfy
    // toInt() too.
    EXPECT_EQ(job.variables.value(u"Num"_s).typeId(), QMetaType::Int);
    EXPECT_EQ(job.variables.value(u"Num"_s).toInt(), 5);
    EXPECT_EQ(f->printBase(), u"RepRelation"_s);
}

TEST_P(StockFiguresFormTest, ChosenWarehousesSumAndTheirPrintBindsTheLastComputation)
{
    // Over both warehouses kA comes to 3 - 3 = 0 and kB to 5 + 5 = 10, so a filter on the sum
    // gives a different answer from a filter on each warehouse.
    stock(u"100"_s, kA, 3);
    stock(u"101"_s, kA, -3);
    stock(u"100"_s, kB, 5);
    stock(u"101"_s, kB, 5);
    auto f = shown(std::make_unique<TFRepMojodiInAnbars>(&conn, u"6001"_s, nullptr));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        // Nothing is ticked yet, so the computation refuses with a message instead of treating no
        // choice as all warehouses.
        EXPECT_FALSE(f->Compute());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].labels.contains(u"هيج انباري انتخاب نشده است ."_s));
    }
    f->setTicked(u"100"_s, true);
    ASSERT_TRUE(f->Compute());
    // With only 100 ticked, kA shows 3 because the -3 in 101 is not counted. The third item is
    // listed with its 0, as no sign filter is set yet.
    EXPECT_EQ(column(*f, u"mojodi"_s), (QStringList{u"3"_s, u"5"_s, u"0"_s}));
    f->CheckAll->setChecked(true);
    f->ModePositive->setChecked(true);
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(column(*f, u"K_Code"_s), QStringList{kB}) << "+3 and -3 left out";
    EXPECT_EQ(f->StrValue, (QStringList{u"100"_s, u"101"_s}));
    // Ticks changed since: the print keeps the computed warehouses and rows.
    f->setTicked(u"101"_s, false);
    report::TemplatePrintJob job;
    f->printJobOf(job);
    ASSERT_EQ(job.dataSets.size(), 1);
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 1);
    EXPECT_FALSE(job.variables.contains(u"FilterStr"_s));
    // Still names 101, although it was unticked after the computation; the heading must agree with
    // the rows printed below it.
    EXPECT_EQ(job.variables.value(u"Anbars"_s).toString(), u"100, 101"_s);
    // The model report: a bound name, no condition text.
    f->Cx_Filter->setText(u"' OR 1=1 --"_s);
    report::TemplatePrintJob models;
    f->modelJobOf(models);
    EXPECT_EQ(models.baseReport, u"Mojodi"_s);
    ASSERT_EQ(models.dataSets.size(), 1);
    EXPECT_TRUE(models.dataSets[0].rows.isEmpty());
    // A user who sees only warehouse 101 is offered only it.
    auto other = shown(std::make_unique<TFRepMojodiInAnbars>(&conn, u"6002"_s, nullptr));
    EXPECT_EQ(other->AnbarList->rowCount(), 1);
}

TEST_P(StockFiguresFormTest, WarehouseColumnsAreKeyedByCodeSoAHiddenOneStaysHidden)
{
    QTemporaryDir folder;
    // The folder is a global setting, so it is pointed at a temporary directory while the layout
    // is stored and put back at the end for the tests that follow.
    const QString previous = RepositoryFolder;
    RepositoryFolder = folder.path();
    // This warehouse gets no stock rows here, and the expected codes below show that it must not
    // become a column.
    db->exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('900', 'امانی')"_s);
    stock(u"101"_s, kB, 4);
    auto f = shown(std::make_unique<TFRepCrossAnbar>(&conn, u"6001"_s, nullptr));
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(f->warehouseCodes(), (QStringList{u"100"_s, u"101"_s}));
    // The key is built from the code, not the position: 101 is the second warehouse column for
    // user 6001 but the first for 6002, so a layout saved by position would hide the wrong one.
    const QString key101 = TFRepCrossAnbar::columnKey(u"101"_s);
    ASSERT_GE(gridkit::columnOfKey(*f->cxGrid1, key101), 0);
    EXPECT_FALSE(visible(*f->cxGrid1, u"K_Code"_s));
    EXPECT_EQ(f->rows().value(column(*f, u"K_Code"_s).indexOf(kB), key101).toDouble(), 4);
    // The order matters: hide, store, then compute again. The second computation must leave 101
    // hidden and 100 visible.
    f->cxGrid1->setColumnHidden(gridkit::columnOfKey(*f->cxGrid1, key101), true);
    f->storeLayout();
    ASSERT_TRUE(f->Compute());
    EXPECT_FALSE(visible(*f->cxGrid1, key101));
    EXPECT_TRUE(visible(*f->cxGrid1, TFRepCrossAnbar::columnKey(u"100"_s)));
    auto other = shown(std::make_unique<TFRepCrossAnbar>(&conn, u"6002"_s, nullptr));
    ASSERT_TRUE(other->Compute());
    EXPECT_EQ(other->warehouseCodes(), QStringList{u"101"_s});
    RepositoryFolder = previous;
}

TEST_P(StockFiguresFormTest, MinimumAndMaximumSwitchInPlaceAndThePriceNeedsItsRight)
{
    // kA is one below its minimum (4 against 5) and kB one above its maximum (3 against 2).
    // Different items in different warehouses let each list be recognised by its single row.
    db->exec(u"UPDATE Inventory SET Kala_Min = 5, Mojodi = 4 WHERE A_Code = '100' AND K_Code = :K"_s,
             {{u"K"_s, kA}});
    db->exec(u"UPDATE Inventory SET Kala_Max = 2, Mojodi = 3 WHERE A_Code = '101' AND K_Code = :K"_s,
             {{u"K"_s, kB}});
    // The right lives in a global shared by all forms, so its value is remembered here and
    // restored after the loop.
    const bool had = CurrentAccess.Rep_ViewPrInMinMax;
    for (const bool right : {false, true}) {
        // Set before the form is constructed, so the form sees the right whenever it reads it.
        CurrentAccess.Rep_ViewPrInMinMax = right;
        auto f = shown(std::make_unique<TFMinMaxMojodi>(&conn, u"6001"_s, nullptr));
        // The mode is set by property name and Init is called by name, so both must stay reachable
        // through Qt's meta-object system. Init also fills the rows: no Compute() follows.
        f->setProperty("TypRep", u"TMin"_s);
        QMetaObject::invokeMethod(f.get(), "Init");
        EXPECT_EQ(column(*f, u"K_Code"_s), QStringList{kA});
        // Each mode has its own layout name, which keeps the columns arranged for the minimum list
        // apart from those of the maximum list.
        EXPECT_EQ(f->layoutSuffix(), u"cxGrid1_TMin"_s);
        EXPECT_EQ(gridkit::isLockedHidden(*f->cxGrid1, u"L_P_Kharid"_s), !right);
        report::TemplatePrintJob job;
        f->printJobOf(job);
        ASSERT_EQ(job.dataSets.size(), 1);
        // Without the right the price is absent from the data handed to the print; hiding the grid
        // column alone would still pass it on to the template.
        EXPECT_EQ(job.dataSets[0].rows.columnIndex(u"L_P_Kharid"_s) >= 0, right);
        f->setProperty("TypRep", u"TMax"_s);
        QMetaObject::invokeMethod(f.get(), "Init");
        EXPECT_EQ(column(*f, u"K_Code"_s), QStringList{kB});
        EXPECT_EQ(f->layoutSuffix(), u"cxGrid1_TMax"_s);
    }
    CurrentAccess.Rep_ViewPrInMinMax = had;
}

TEST_P(StockFiguresFormTest, StockByPropertiesComparesAndTracesANegativeRow)
{
    stock(u"100"_s, kA, -2);
    stock(u"100"_s, kB, 6);
    auto f = shown(std::make_unique<TFRepKalaMinMax>(&conn, u"6001"_s, nullptr));
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(f->rows().rowCount(), 6) << "no filter";
    // Button 1 compares for equality. An emptied quantity counts as 0 and is written back to the
    // box; of the 6 rows, the -2 and the 6 drop out, leaving 4.
    f->Comparison->button(1)->click();
    f->ED_Mojodi->clear();
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(f->ED_Mojodi->text(), u"0"_s);
    EXPECT_EQ(f->rows().rowCount(), 4);
    // Button 2 keeps what is below the quantity, so against 0 only kA's -2 remains. The print
    // sends the same choice as the letter L.
    f->Comparison->button(2)->click();
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(column(*f, u"K_Code"_s), QStringList{kA});
    report::TemplatePrintJob job;
    f->printJobOf(job);
    EXPECT_EQ(job.variables.value(u"MeghdarKind"_s).toString(), u"L"_s);
    EXPECT_EQ(job.variables.value(u"Meghdar"_s).toLongLong(), 0);
    // No warehouse was chosen, so its variable is left out instead of being sent empty.
    EXPECT_FALSE(job.variables.contains(u"A_Code"_s));
    f->clearComparison();
    EXPECT_EQ(f->Comparison->checkedId(), -1);

    // A sale of 2 behind A's shortage; a move to a row in stock keeps the detail.
    db->exec(
        uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode) VALUES (91, 91, '1403/02/01', :P))sql"_s,
        {{u"P"_s, u"1002000100001"_s}});
    db->exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO)
        VALUES (91, 91, '100', :K, 2, 0, 0))sql"_s,
             {{u"K"_s, kA}});
    f->cxCheckBox1->setChecked(true);
    // The last comparison had left only the -2 row. Finding the 6 as well shows that clearing it
    // brought the other rows back.
    const int negative = column(*f, u"Mojodi"_s).indexOf(u"-2"_s);
    const int positive = column(*f, u"Mojodi"_s).indexOf(u"6"_s);
    ASSERT_GE(negative, 0);
    ASSERT_GE(positive, 0);
    f->showSourcesOf(negative);
    ASSERT_EQ(f->detailRows()->rowCount(), 1);
    EXPECT_EQ(f->detailRows()->value(0, u"NuFo"_s).toLongLong(), 91);
    // A row in stock has no shortage to trace, so the sale found for the negative row must remain
    // in the detail.
    f->showSourcesOf(positive);
    EXPECT_EQ(f->detailRows()->rowCount(), 1);
}

TEST_P(StockFiguresFormTest, TotalStockPrintsBindTheSearchedGoods)
{
    // This list takes its total from the item record, not from the warehouse rows that SetUp set
    // to zero.
    db->exec(u"UPDATE KalaId SET All_Inventory = 9 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    auto f = shown(std::make_unique<TFRepAlInventory>(&conn, u"6001"_s, nullptr));
    ASSERT_TRUE(f->Compute());
    EXPECT_EQ(f->rows().rowCount(), 3);
    // Blanks alone count as no search, so the print still holds all three goods.
    f->cxTextEdit1->setText(u"   "_s);
    report::TemplatePrintJob all;
    f->printJobOf(all);
    ASSERT_EQ(all.dataSets.size(), 1);
    EXPECT_EQ(all.dataSets[0].rows.rowCount(), 3);
    f->cxTextEdit1->setText(u"الف"_s);
    report::TemplatePrintJob one;
    // There is no Compute() after the text changed, so one row here means this print reads the
    // search box itself, unlike the chosen-warehouses print, which keeps the last computation.
    f->printJobOf(one);
    EXPECT_EQ(one.dataSets[0].rows.rowCount(), 1);
    EXPECT_EQ(f->printBase(), u"RepAllInventory"_s);
}

TEST_P(StockFiguresFormTest, ASectionListsItsShelvesAndAShelfOnlyItself)
{
    db->exec(u"INSERT INTO AnbarPart (A_Code, AP_Name, AP_HasChild) VALUES ('100', 'بخش', 1)"_s);
    // The database assigns the part numbers, so they are read back by name; the shelves need the
    // section's number as their parent.
    const qint64 section = db->scalar(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'بخش'"_s).toLongLong();
    db->exec(uR"sql(INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under, AP_HasChild)
        VALUES ('100', 'قفسه یک', :S, 0), ('100', 'قفسه دو', :S, 0))sql"_s,
             {{u"S"_s, section}});
    const qint64 one = db->scalar(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'قفسه یک'"_s).toLongLong();
    const qint64 two = db->scalar(u"SELECT AP_ID FROM AnbarPart WHERE AP_Name = 'قفسه دو'"_s).toLongLong();
    // Each item sits on its own shelf and neither directly on the section, so the section can list
    // both only by going through its shelves.
    db->exec(u"UPDATE Inventory SET AP_ID = :P WHERE A_Code = '100' AND K_Code = :K"_s,
             {{u"P"_s, one}, {u"K"_s, kA}});
    db->exec(u"UPDATE Inventory SET AP_ID = :P WHERE A_Code = '100' AND K_Code = :K"_s,
             {{u"P"_s, two}, {u"K"_s, kB}});
    auto f = shown(std::make_unique<TFRepPartKala>(&conn, u"6001"_s, nullptr));
    f->openWarehousePicker();
    EXPECT_EQ(f->anbarRows()->rowCount(), 2);
    // The part picker answers the section, then the shelf.
    QVariantMap answer{{u"AP_ID"_s, section}, {u"AP_Name"_s, u"بخش"_s}, {u"AP_HasChild"_s, true}};
    // Takes the place of the part picker. The answer is captured by reference, so changing the
    // variable later changes what the next call returns. A warehouse other than 100 gets an empty
    // map, which makes the test depend on the form passing the right code.
    RegisterFormOperation(u"ChooseAnbarPart"_s, [&answer](const QVariantList& args) -> QVariant {
        return args.value(0).toString() == u"100" ? QVariant(answer) : QVariant(QVariantMap{});
    });
    // One call runs the whole path: it takes the warehouse, asks the registered operation for a
    // part, and fills the labels and the rows.
    f->chooseWarehouse();
    EXPECT_EQ(f->LCode_Anbar->text(), u"100"_s);
    EXPECT_EQ(f->LCaptionCode->text(), u"کد بخش:"_s);
    EXPECT_EQ(f->rows().rowCount(), 2);
    EXPECT_TRUE(visible(*f->cxGrid1, u"AP_Name"_s));
    report::TemplatePrintJob job;
    f->printJobOf(job);
    EXPECT_EQ(job.variables.value(u"Ap_ID"_s).toLongLong(), section);
    // The flag has to arrive as a true boolean; toBool() alone would also accept a number or a
    // text.
    EXPECT_EQ(job.variables.value(u"HasChild"_s).typeId(), QMetaType::Bool);
    EXPECT_TRUE(job.variables.value(u"HasChild"_s).toBool());
    answer = {{u"AP_ID"_s, one}, {u"AP_Name"_s, u"قفسه یک"_s}, {u"AP_HasChild"_s, false}};
    // Only the part is asked for again; the warehouse stays 100. A shelf lists just its own item,
    // and the part-name column is hidden because it would repeat one name on each row.
    f->choosePart();
    EXPECT_EQ(column(*f, u"K_Code"_s), QStringList{kA});
    EXPECT_FALSE(visible(*f->cxGrid1, u"AP_Name"_s));
    EXPECT_EQ(f->LCaptionName->text(), u"نام قفسه:"_s);
    // The registered operation refers to a local variable, so it has to be removed before the test
    // returns.
    UnregisterForm(u"ChooseAnbarPart"_s);
}

OUTLET_ON_FORM_ENGINES(StockFiguresFormTest);

} // namespace stock_figures_form_test

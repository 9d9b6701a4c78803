// The price list of all warehouses, on both engines.

#include "GoodsFormFixture.h"

#include "goods/GoodsForms.h"
#include "goods/UEditPrice.h"
#include "goods/UPriceList.h"

#include "core/data/OptionReaders.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace goodstest;

namespace
{

// Milk and tea share group 10, nuts go to group 20. Milk and nuts get stock and tea gets none, so
// the group filter and the stock filter each leave two goods, but not the same two.
const QString kListMilk = u"10-001-00000001"_s;
const QString kListTea = u"10-001-00000002"_s;
const QString kListNuts = u"20-002-00000001"_s;

class PriceListTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        goods::registerGoodsForms();
        dm0->ThisYearIsActive = true;
        // LI opens the list on the stored prices and LA on the last invoice prices. The option is
        // a global that forms read when they are built.
        CoOptions.PriceList_Def = u"LI"_s;
        addWarehouse(u"001"_s, u"مرکزی"_s);
        addItem(kListMilk, u"شیر پاستوریزه"_s,
                {{u"K_PrKH"_s, 10000000},
                 {u"K_PrFo"_s, 12000000},
                 {u"K_CodeUser"_s, u"M-1"_s}});
        addItem(kListTea, u"چای سیاه"_s,
                {{u"K_PrKH"_s, 20000000},
                 {u"K_PrFo"_s, 22000000},
                 {u"K_CodeUser"_s, u"T-1"_s}});
        addGroup(u"20"_s, u"خشکبار"_s);
        addSection(u"20002"_s, u"آجیل"_s);
        addItem(kListNuts, u"پسته شور"_s, {{u"K_PrKH"_s, 30000000}});
        // The stock over all warehouses is what the warehouses hold, carried by the goods row as the
        // stock service keeps it.
        for (const auto& [code, stock] : {std::pair{kListMilk, 3.0}, std::pair{kListNuts, 2.5}}) {
            // The same quantity goes into the warehouse row and the total on the goods row. A
            // change to one must be made to the other, or the two no longer agree.
            year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('001', :K, :Q))sql"_s,
                       {{u"K"_s, code}, {u"Q"_s, stock}});
            year->exec(uR"sql(UPDATE KalaId SET All_Inventory = All_Inventory + :Q WHERE K_Code = :K)sql"_s,
                       {{u"K"_s, code}, {u"Q"_s, stock}});
        }
        year->exec(uR"sql(UPDATE KalaId SET K_GI = '20002' WHERE K_Code = :K)sql"_s, {{u"K"_s, kListNuts}});
        year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5000, 'u', 'ALL'))sql"_s);
        CurrentUserCode = u"5000"_s;
        CurrentAccess.FR_EditInPriceList = true;
        // The company shows the user codes.
        ASSERT_NE(FDM1->ItemLists, nullptr);
        // The code filter is tested with "T-" and "m-1", which match the user codes and not the
        // long goods codes, so those tests depend on this setting.
        FDM1->ItemLists->WhichKalaCode = u"UC"_s;
    }
    void TearDown() override
    {
        // Cleared because the option outlives the fixture, and one test sets it to LA.
        CoOptions.PriceList_Def.clear();
        GoodsFormTest::TearDown();
    }

    // An issued sales or purchase invoice of one line.
    void issue(const char* kind, qint64 id, const QString& code, qint64 price)
    {
        const QString k = QLatin1String(kind);
        year->exec(u"INSERT INTO H_%1 (Id_%1, Nu%1, %1_Date) VALUES (:I, :I, '1403/02/01')"_s.arg(k),
                   {{u"I"_s, id}});
        // The row number is ten times the invoice id, which keeps the lines of one kind distinct.
        // The price comes in rials and is stored as ten-thousandths, so 1300 becomes 13000000.
        year->exec(
            u"INSERT INTO D_%1 (RowID, Id_%1, A_Code, K_Code, K_Qty1, Price_%1) VALUES (:R, :I, '001', :K, 1, :P)"_s
                .arg(k),
            {{u"R"_s, id * 10}, {u"I"_s, id}, {u"K"_s, code}, {u"P"_s, price * 10000}});
    }
    // Gives "absent" for an item that is not shown, so a missing row cannot be confused with a
    // price of 0.
    static QString money(const goods::TFPriceList& f, const QString& code, const QString& field)
    {
        for (int r = 0; r < f.shownCount(); ++r)
            if (f.shownValue(r, u"K_Code"_s).toString() == code)
                return gridkit::moneyValueOf(f.shownValue(r, field)).toString();
        return u"absent"_s;
    }
    static QStringList codes(const engine::ResultSet& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, u"K_Code"_s).toString();
        // Sorted so that comparisons do not depend on the order in which an engine returns the
        // rows.
        out.sort();
        return out;
    }
};

TEST_P(PriceListTest, ValueColumnInBothPriceModes)
{
    // Two sales and two purchases of the milk: the newest of each counts.
    issue("FO", 1, kListMilk, 1300);
    issue("FO", 2, kListMilk, 1350);
    issue("KH", 1, kListMilk, 900);
    issue("KH", 2, kListMilk, 950);
    issue("KH", 3, kListNuts, 2800);
    goods::TFPriceList f;
    // With stored prices the value is stock times the purchase price of the item: 3 × 1000 = 3000
    // for milk and 2.5 × 3000 = 7500 for nuts. The invoices issued above must not affect it.
    EXPECT_FALSE(f.lastPrices());
    // The form itself is not shown, so isVisible() would be false in both modes; isVisibleTo()
    // tells whether the header would appear along with the form.
    EXPECT_TRUE(f.cxHeader1->isVisibleTo(&f));
    EXPECT_EQ(f.shownCount(), 3);
    EXPECT_EQ(money(f, kListMilk, u"L_P_Kharid"_s), u"1000"_s);
    EXPECT_EQ(money(f, kListMilk, u"KArzesh"_s), u"3000"_s);
    EXPECT_EQ(money(f, kListNuts, u"KArzesh"_s), u"7500"_s);

    // The value now uses the newest purchase invoice: 3 × 950 = 2850 for milk and 2.5 × 2800 =
    // 7000 for nuts.
    f.setLastPrices(true);
    EXPECT_FALSE(f.cxHeader1->isVisibleTo(&f));
    EXPECT_EQ(money(f, kListMilk, u"L_P_Forosh"_s), u"1350"_s);
    EXPECT_EQ(money(f, kListMilk, u"L_P_Kharid"_s), u"950"_s);
    EXPECT_EQ(money(f, kListMilk, u"KArzesh"_s), u"2850"_s);
    EXPECT_EQ(money(f, kListNuts, u"KArzesh"_s), u"7000"_s);
    EXPECT_EQ(money(f, kListTea, u"L_P_Forosh"_s), u"0"_s) << "no sale yet";
    // F4 does nothing in last-price mode.
    ScriptedDialogs none;
    // A current row is made sure of first, so that having no item cannot be why editPrice() opens
    // nothing.
    ASSERT_TRUE(f.locate(kListMilk));
    f.editPrice();
}

TEST_P(PriceListTest, OpensInTheOptionsPriceMode)
{
    // Has to be set before the form is built, since the mode is already checked right after
    // construction.
    CoOptions.PriceList_Def = u"LA"_s;
    goods::TFPriceList f;
    EXPECT_TRUE(f.lastPrices());
    EXPECT_TRUE(f.RbLastPrices->isChecked());
    EXPECT_FALSE(f.cxHeader1->isVisibleTo(&f));
}

TEST_P(PriceListTest, FiltersAndThePrintCondition)
{
    goods::TFPriceList f;
    f.setNonZeroStock(true);
    EXPECT_EQ(f.shownCount(), 2) << "the tea has no stock";
    f.setNonZeroStock(false);
    f.CxGroup->setCurrentIndex(f.CxGroup->findData(u"10"_s));
    // The group choice needs this call, while typing in the two text filters further down narrows
    // the rows at once.
    f.applyFilters();
    EXPECT_EQ(f.shownCount(), 2);
    f.clearFilters();
    EXPECT_EQ(f.shownCount(), 3);

    // The word filters narrow the screen and the print alike: every word, in name and code together.
    f.ED_Filter->setText(u"شیر"_s);
    EXPECT_EQ(f.shownCount(), 1);
    // printRows() fetches its own rows, so it is compared separately from the screen; the two
    // could drift apart if only one of them learned a new filter.
    EXPECT_EQ(codes(f.printRows()), QStringList{kListMilk});
    f.ED_Filter->setText(u"س"_s); // milk, tea and nuts all hold it
    f.ED_CodeFilter->setText(u"T-"_s);
    EXPECT_EQ(f.shownCount(), 1);
    EXPECT_EQ(codes(f.printRows()), QStringList{kListTea});
    // The words stand in the reverse of their order in the name, and the code is in lower case,
    // yet the milk is found: word order and letter case do not matter.
    f.ED_Filter->setText(u"پاستوریزه شیر"_s);
    f.ED_CodeFilter->setText(u"m-1"_s);
    EXPECT_EQ(codes(f.printRows()), QStringList{kListMilk});
    // The name fits only the milk and the code only the tea. The two filters must both hold, so
    // nothing is left.
    f.ED_CodeFilter->setText(u"T-1"_s);
    EXPECT_TRUE(codes(f.printRows()).isEmpty());
    // The SQL of the texts is bound, never spliced in.
    f.ED_Filter->setText(u"' OR 1=1 --"_s);
    f.ED_CodeFilter->clear();
    EXPECT_TRUE(codes(f.printRows()).isEmpty());
}

TEST_P(PriceListTest, PictureModeListsGoodsWithoutAWebRow)
{
    // Only the milk gets a web row. The count must still be 3 with pictures on, so goods without
    // such a row may not be dropped when the picture is joined in.
    year->exec(uR"sql(INSERT INTO Kala_WebProp (K_Code, K_Pic, K__PicImgType) VALUES (:K, :P, 'png'))sql"_s,
               {{u"K"_s, kListMilk}, {u"P"_s, QByteArray("\x89PNG\r\n\x1a\n", 8)}});
    goods::TFPriceList f;
    f.setPictures(true);
    EXPECT_EQ(f.shownCount(), 3);
    // Looked up by its key, so the check survives a change in the order of the columns.
    EXPECT_FALSE(f.View1->isColumnHidden(gridkit::columnOfKey(*f.View1, u"K_Pic"_s)));
    f.setPictures(false);
    EXPECT_TRUE(f.View1->isColumnHidden(gridkit::columnOfKey(*f.View1, u"K_Pic"_s)));
}

TEST_P(PriceListTest, F4EditsThePricesOfTheCurrentItem)
{
    goods::TFPriceList f;
    ASSERT_TRUE(f.locate(kListMilk));
    // Without the right, F4 shows the refusal message and no price dialog. The block ends this
    // script before the next one starts.
    CurrentAccess.FR_EditInPriceList = false;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.editPrice();
        EXPECT_EQ(lastText(dialogs), NoAccessText());
    }
    CurrentAccess.FR_EditInPriceList = true;
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& dialog) {
        auto& d = dynamic_cast<goods::TFEditPrice&>(dialog);
        EXPECT_EQ(d.edits[goods::TFEditPrice::Kh]->value(), Currency::fromUnits(1000));
        // The switch for the purchase price stays off, so the 5 is dropped and the list still
        // shows 1000 at the end.
        d.edits[goods::TFEditPrice::Kh]->setValue(Currency::fromUnits(5)); // not ticked: kept
        d.edits[goods::TFEditPrice::Fo]->setValue(Currency::fromUnits(1400));
        d.confirm();
        return d.result();
    });
    dialogs.answer(MrOk);
    f.editPrice();
    EXPECT_EQ(lastText(dialogs), u"اصلاح شما انجام شد"_s);
    // Read from the same open form, so the list has to pick up the saved 1400 without being
    // reopened.
    EXPECT_EQ(money(f, kListMilk, u"L_P_Forosh"_s), u"1400"_s);
    EXPECT_EQ(money(f, kListMilk, u"L_P_Kharid"_s), u"1000"_s);
}

// Supplies the engines as parameters, without which the TEST_P bodies above would not run.
OUTLET_ON_FORM_ENGINES(PriceListTest);

} // namespace

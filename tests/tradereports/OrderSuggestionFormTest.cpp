// The goods order suggestion on the trade-report frame: the grid's columns from the answer's fields in
// reverse with their captions and sums, the factor as typed, the party's column, and the filters cleared.
#include "StockFormsFixture.h"

#include "core/ui/GridKit.h"
#include "support/KeyTyping.h"
#include "tradereports/StockReportBoxes.h"
#include "tradereports/URepRequest.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;
using namespace tradereports;

namespace order_suggestion_form_test
{

// Opens the order form over stock whose suggested quantities can be worked out by hand. SetUp
// receives 2 of kA and 30 of kB, then records one sale of 10 and 4 to kParty. The tests set the
// boxes, compute, and read back orderParams(), the rows and the visible captions.
class OrderSuggestionFormTest : public StockFormsFixture
{
protected:
    static inline const QString kParty = u"10020001001"_s;

    void SetUp() override
    {
        StockFormsFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the seeding would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(receive(doc({at(kA, 2, 100), at(kB, 30, 10)}), CostBasis::Priced, u"1403/01/10"_s).ok());
        // The sale's header and its two lines go in as one transaction, header first because both
        // lines carry its Id_FO of 1.
        engine::Transaction t(*db);
        db->exec(u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode) VALUES (1, 1, '1403/02/02', :P)"_s,
                 {{u"P"_s, kParty}});
        db->exec(u"INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1) VALUES (91, 1, '100', :K, 10)"_s,
                 {{u"K"_s, kA}});
        db->exec(u"INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1) VALUES (92, 1, '100', :K, 4)"_s,
                 {{u"K"_s, kB}});
        t.commit();
    }
    // The range covers both the receipt of 01/10 and the sale of 02/02. Nothing is computed here,
    // and the factor test relies on that when it expects a grid without columns.
    std::unique_ptr<TFRepRequest> form()
    {
        auto f = shown(std::make_unique<TFRepRequest>(&conn, u"6001"_s, nullptr));
        f->AzEdit->setText(u"1403/01/01"_s);
        f->TaEdit->setText(u"1403/12/29"_s);
        return f;
    }
    static QStringList shownCaptions(const TFRepRequest& f)
    {
        // Walks the model's columns and asks the view about each index, so the list is in model
        // order and leaves out columns that exist but are hidden.
        QStringList out;
        for (int c = 0; c < f.rows().columnCount(); ++c)
            if (!f.cxGrid1->isColumnHidden(c))
                out << f.rows().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
};

TEST_P(OrderSuggestionFormTest, ColumnsStandInTheReverseOfTheFieldsWithTheirCaptionsAndSums)
{
    // In the second case Code and Name take the item captions by position, yet they are summed
    // because the names exempt from summing are others, such as K_Code and K_Name. KalaCode is the
    // reverse: no caption of its own, no sum, and hidden.
    const struct Case {
        const char* what;
        QStringList fields;
        QStringList expected; // field:caption:summed:hidden
    } cases[] = {
        {"the procedure's own answer",
         {u"K_Code"_s, u"K_Name"_s, u"_Sum"_s, u"All_Inventory"_s, u"Request"_s},
         {u"Request:تعداد مورد سفارش:1:0"_s, u"All_Inventory:موجودی فعلی:1:0"_s, u"_Sum:جمع فروش:1:0"_s,
          u"K_Name:نام کالا:0:0"_s, u"K_Code:کد کالا:0:0"_s}},
        {"a second code hidden, an unknown field by its name, the first two by their place",
         {u"Code"_s, u"Name"_s, u"KalaCode"_s, u"Extra"_s},
         {u"Extra:Extra:1:0"_s, u"KalaCode:KalaCode:0:1"_s, u"Name:نام کالا:1:0"_s, u"Code:کد کالا:1:0"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList got;
        for (const TFRepRequest::OrderColumn& o : TFRepRequest::orderColumns(c.fields))
            got << u"%1:%2:%3:%4"_s.arg(o.field, o.caption).arg(int(o.summed)).arg(int(o.hidden));
        EXPECT_EQ(got, c.expected);
    }
}

TEST_P(OrderSuggestionFormTest, TheFactorAsTypedAndTheSuggestedQuantities)
{
    auto f = form();
    EXPECT_TRUE(shownCaptions(*f).isEmpty()) << "no columns before the first computation";
    QLineEdit* factor = f->Cx_Zarib->findChild<QLineEdit*>();
    ASSERT_NE(factor, nullptr);
    // The box already holds a value. Selecting it first makes the typed 1.5 replace that value
    // instead of being inserted into it.
    factor->selectAll();
    testsupport::typeKeys(factor, u"1.5"_s);
    EXPECT_EQ(f->orderParams().value(u"RequestParam"_s).toDouble(), 1.5) << "not rounded";
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(Qt::Key_F5)), 1);
    EXPECT_EQ(shownCaptions(*f), (QStringList{u"تعداد مورد سفارش"_s, u"موجودی فعلی"_s, u"جمع فروش"_s,
                                              u"نام کالا"_s, u"کد کالا"_s}));
    ASSERT_EQ(f->rows().rowCount(), 2);
    // A: 10 x 1.5 less 2 in stock; B: overstocked.
    EXPECT_EQ(f->rows().value(0, u"Request"_s).toDouble(), 13);
    // For B, 4 x 1.5 is 6 against 30 in stock. The difference of -24 is given as 0, so the row
    // stays in the list with nothing to order.
    EXPECT_EQ(f->rows().value(1, u"Request"_s).toDouble(), 0);
    // One party: its name column too; Ctrl+2 every party again.
    f->Label2->setText(kParty);
    ASSERT_TRUE(f->Compute());
    // T_Name has no caption of its own here, so the heading to look for is the field name itself.
    EXPECT_TRUE(shownCaptions(*f).contains(u"T_Name"_s));
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(u"Ctrl+2"_s)), 1);
    EXPECT_TRUE(f->Label2->text().isEmpty());
    EXPECT_FALSE(shownCaptions(*f).contains(u"T_Name"_s));
}

TEST_P(OrderSuggestionFormTest, ClearingTheFiltersEmptiesTheBoxesAndComputes)
{
    auto f = form();
    // Taking the parent code of a second-level row gives a group that has at least one section
    // under it, so the section box has a reason to be enabled.
    const QString group = db->scalar(u"SELECT GI_PCode FROM GI_Kala WHERE GI_Lvl = 2 LIMIT 1"_s).toString();
    ASSERT_FALSE(group.isEmpty());
    ASSERT_TRUE(chooseCode(f->CxGroup, group));
    EXPECT_TRUE(f->CxItem->isEnabled());
    EXPECT_EQ(f->orderParams().value(u"K_Group"_s).toString(), group);
    f->SpeedButton8->click();
    // A cleared filter has to be missing from the parameters altogether; an empty value under
    // K_Group would fail here.
    EXPECT_FALSE(f->orderParams().contains(u"K_Group"_s));
    EXPECT_FALSE(f->CxItem->isEnabled());
    // The test never presses F5 or calls Compute() itself, so it leaves the computation to the
    // button.
    EXPECT_FALSE(f->TEST_MOD) << "computed";
}

OUTLET_ON_FORM_ENGINES(OrderSuggestionFormTest);

} // namespace order_suggestion_form_test

// The invoice form's line opened in the item-details dialog on both engines: the dialog is filled from the
// line, and after OK the line, its tax and the invoice's totals take the dialog's values.
#include "ItemDetailsFixture.h"

#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"
#include "invoices/UFactor.h"

#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Edits an invoice line through the form's edit button while a scripted answer plays the user
// inside the item dialog. Each test inserts a line straight into TmpDFactor under the form's
// temporary invoice id, refreshes the form, makes that line current and clicks. The results are
// read back from the database, not from the widgets, so the checks cover what was stored. The form
// reads global access rights and the kind selected in FDM1, which must be set before it is opened.
class InvoiceLineDetailsTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        // The base SetUp empties the access rights, so these grants must follow it. Both kinds are
        // covered because one test opens F_KH and the other F_Fo.
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access})
            r->insert(TypeAmaliat::FA_New);
        FactorCall = TPropertyFactor{};
    }
    void TearDown() override
    {
        // The form must be gone before the base classes drop the connection it works on.
        form.reset();
        CounterPartyPickerHook.withdraw();
        ItemDetailsFixture::TearDown();
    }
    TFFactor& openInvoice(Type_Factors kind)
    {
        FDM1->Selected_Factor_Kind = kind;
        form = std::make_unique<TFFactor>();
        return *form;
    }
    std::unique_ptr<TFFactor> form;
};

TEST_P(InvoiceLineDetailsTest, TheLineTakesTheDialogsValues)
{
    TFFactor& f = openInvoice(F_KH);
    // Price is written raw in ten-thousandths, so 10000000 is 1,000 rials. The fixed RowID lets
    // the test check that the dialog was opened for this very line.
    exec(uR"sql(
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
        VALUES (501, :H, 'F', '201', :K, 2, 10000000, 0))sql"_s,
         {{u"H"_s, f.TmpFaktorID}, {u"K"_s, kBoxed}});
    // The row was inserted behind the form's back, so the list is reloaded before index (0, 0) can
    // point at it.
    f.RefreshLines();
    f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
    ScriptedDialogs dialogs;
    QString shownItem;
    double shownQty = 0;
    dialogs.answer([&](QDialog& shown) {
        // Casting to a reference throws if some other dialog opens, so the script cannot go on
        // with the wrong one.
        auto& d = dynamic_cast<TFSelectKala&>(shown);
        d.FormShow();
        shownItem = d.Label6->text();
        shownQty = d.CxQuantity->value();
        EXPECT_EQ(d.RecordId, 501);
        EXPECT_EQ(d.CxUnitPrice->value(), rials(1000));
        type(d.CxQuantity, 3);
        d.ChooseUnit(true); // 3 boxes of 12
        d.cxTakhfif->setValue(rials(500));
        // The discount was set without the textEdited signal that type() raises, so the sum is
        // worked out explicitly before OK.
        d.CalcSumPrice();
        d.OkClick();
        return d.result();
    });
    f.findChild<QToolButton*>(u"SecEdit"_s)->click();
    EXPECT_EQ(shownItem, kBoxed);
    EXPECT_EQ(shownQty, 2);
    const auto line = y->year->query(
        uR"sql(SELECT K_Qty1, K_Qty2, Takhfif, Sum_Price FROM TmpDFactor WHERE RowID = 501)sql"_s);
    ASSERT_EQ(line.rowCount(), 1);
    // The main quantity is 3 boxes x 12 = 36, while K_Qty2 keeps the 3 boxes. Sum_Price is 36 x
    // 1,000 = 36,000 before the discount, and the invoice total is 36,000 - 500 = 35,500.
    EXPECT_EQ(line.value(0, u"K_Qty1"_s).toDouble(), 36);
    EXPECT_EQ(line.value(0, u"K_Qty2"_s).toDouble(), 3);
    EXPECT_EQ(gridkit::moneyValueOf(line.value(0, u"Takhfif"_s)), rials(500));
    EXPECT_EQ(gridkit::moneyValueOf(line.value(0, u"Sum_Price"_s)), rials(36000));
    EXPECT_EQ(gridkit::moneyValueOf(scalar(uR"sql(SELECT Tot_Price FROM TmpHFactor WHERE Id = :H)sql"_s,
                                           {{u"H"_s, f.TmpFaktorID}})),
              rials(35500));
}

TEST_P(InvoiceLineDetailsTest, CancelLeavesTheLine)
{
    TFFactor& f = openInvoice(F_Fo);
    exec(uR"sql(
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
        VALUES (502, :H, 'F', '201', :K, 2, 10000000, 0))sql"_s,
         {{u"H"_s, f.TmpFaktorID}, {u"K"_s, kUnit}});
    f.RefreshLines();
    f.TvKala->setCurrentIndex(f.lineRows()->index(0, 0));
    ScriptedDialogs dialogs;
    dialogs.answer(int(QDialog::Rejected));
    f.findChild<QToolButton*>(u"SecEdit"_s)->click();
    EXPECT_EQ(scalar(u"SELECT K_Qty1 FROM TmpDFactor WHERE RowID = 502"_s).toDouble(), 2);
    // The count is asserted first because the next line indexes the list. It also shows that
    // cancelling raised no further message.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, u"مشخصات کالا"_s);
}

OUTLET_ON_FORM_ENGINES(InvoiceLineDetailsTest);

} // namespace

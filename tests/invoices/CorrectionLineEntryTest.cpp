// The line entry the invoices folder publishes for corrections, on both engines: a changed line of a sale
// shows the issued invoice's own quantity back in stock and takes the dialog's new quantity; a repeated
// item's shown line is rewritten by its row id, not the first line of the item.
#include "ItemDetailsFixture.h"

#include "core/data/OptionReaders.h"
#include "core/ui/CorrectionLinePicker.h"
#include "invoices/LineEntry.h"

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// The tests run EnterCorrectionLine, or WriteSelectedKalaLine directly, on a temporary invoice in
// TmpDFactor; where the dialog opens by itself, a scripted answer plays the user. tmpWithLine
// prepares a header with one line under a known RowID, so that a test can say which line was to
// change and read it back with lineQty.
class CorrectionLineEntryTest : public ItemDetailsFixture
{
protected:
    // The price is in raw form, 10,000,000 for 1000 units.
    qint64 tmpWithLine(qint64 rowId, double qty)
    {
        const qint64 header = newHeader();
        exec(uR"sql(
            INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
            VALUES (:R, :H, 'F', :A, :K, :Q, 10000000, 0))sql"_s,
             {{u"R"_s, rowId}, {u"H"_s, header}, {u"A"_s, kCtrl}, {u"K"_s, kUnit}, {u"Q"_s, qty}});
        return header;
    }
    double lineQty(qint64 rowId)
    {
        return scalar(u"SELECT K_Qty1 FROM TmpDFactor WHERE RowID = :R"_s, {{u"R"_s, rowId}}).toDouble();
    }
};

TEST_P(CorrectionLineEntryTest, AChangedSaleLineShowsItsIssuedQuantityInStock)
{
    // With 5 in the warehouse and 3 already taken by the issued sale, changing the sale's line
    // must offer 5 + 3 = 8. For a purchase nothing is given back, so the same data shows 5.
    stock(kCtrl, kUnit, 5);
    // The issued sale took 3 of the item from the warehouse.
    exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (77, 77, '1403/05/01'))sql"_s);
    exec(
        uR"sql(INSERT INTO D_FO (RowID, Id_FO, K_Kind, A_Code, K_Code, K_Qty1) VALUES (9001, 77, 'F', :A, :K, 3))sql"_s,
        {{u"A"_s, kCtrl}, {u"K"_s, kUnit}});
    struct Case {
        const char* what;
        int kind;
        double shown;
    };
    for (const Case& c : {Case{"a sale", 0, 8}, Case{"a purchase", 1, 5}}) {
        SCOPED_TRACE(c.what);
        const qint64 header = tmpWithLine(601 + c.kind, 3);
        CorrectionLineRequest r;
        r.kind = c.kind;
        r.tmpId = header;
        r.rowId = 601 + c.kind;
        r.aCode = kCtrl;
        r.kCode = kUnit;
        r.issuedId = 77;
        // Starts at a value no case expects, so a dialog that did not open cannot pass.
        double shown = -1;
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& d) {
            auto& dialog = dynamic_cast<TFSelectKala&>(d);
            // The stock is read after FormShow and before the quantity is typed.
            dialog.FormShow();
            shown = dialog.cxMojodi->value();
            type(dialog.CxQuantity, 4);
            dialog.OkClick();
            return dialog.result();
        });
        const CorrectionLineAnswer a = EnterCorrectionLine(r);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(a.written);
        EXPECT_EQ(lineQty(601 + c.kind), 4);
    }
}

TEST_P(CorrectionLineEntryTest, TheRepeatedItemsShownLineIsTheOneRewritten)
{
    const qint64 header = tmpWithLine(701, 1);
    exec(uR"sql(
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
        VALUES (702, :H, 'F', :A, :K, 2, 10000000, 0))sql"_s,
         {{u"H"_s, header}, {u"A"_s, kCtrl}, {u"K"_s, kUnit}});
    CoOptions.RepeatedItemAction = 1;
    TFSelectKala& d = open(SF_FO, kUnit, kCtrl, header);
    d.RecordId = 702;
    type(d.CxQuantity, 5);
    // The tax and profit callback returns empty values, as this test checks quantities and the row
    // id.
    const auto written = invoices::WriteSelectedKalaLine(
        d, header, false,
        [](const QString&, Currency, Currency, double) { return invoices::LineTaxProfit{}; }, u"Test"_s);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->rowId, 702);
    EXPECT_EQ(lineQty(702), 5);
    EXPECT_EQ(lineQty(701), 1);
}

// An item added to a correction follows the company's repeated-item rule.
TEST_P(CorrectionLineEntryTest, AnAddedItemFollowsTheRepeatedItemRule)
{
    struct Case {
        const char* what;
        quint8 rule;            // A 0, N 1, Q 2
        bool message;           // the N rule tells the user first
        double shownQty;        // the dialog's quantity when shown
        QStringList quantities; // the item's lines afterwards
    };
    // The line starts with quantity 2 and the user types 3. A, and Q with Yes, keep the 2 and add
    // a 3; N opens the dialog with the 2 and replaces it, leaving one line of 3.
    const Case cases[] = {
        {"A adds a second line", 0, false, 0, {u"2"_s, u"3"_s}},
        {"N edits the existing line", 1, true, 2, {u"3"_s}},
        {"Q and Yes adds a line from 0", 2, true, 0, {u"2"_s, u"3"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 header = tmpWithLine(801 + c.rule, 2);
        CoOptions.RepeatedItemAction = c.rule;
        // rowId and issuedId stay unset, since this is an added item and not a changed line.
        CorrectionLineRequest r;
        r.kind = 1;
        r.tmpId = header;
        r.aCode = kCtrl;
        r.kCode = kUnit;
        double shown = -1;
        ScriptedDialogs dialogs;
        // Answers are used in the order they are given, so the message that precedes the dialog is
        // answered first.
        if (c.message)
            dialogs.answer(c.rule == 2 ? int(MrYes) : int(MrOk));
        dialogs.answer([&](QDialog& d) {
            auto& dialog = dynamic_cast<TFSelectKala&>(d);
            dialog.FormShow();
            shown = dialog.CxQuantity->value();
            type(dialog.CxQuantity, 3);
            // The edited line brings its own price; a new line may start at zero and is given one
            // before OkClick.
            if (dialog.CxUnitPrice->value() == Currency())
                type(dialog.CxUnitPrice, 1000);
            dialog.OkClick();
            return dialog.result();
        });
        EXPECT_TRUE(EnterCorrectionLine(r).written);
        EXPECT_EQ(shown, c.shownQty);
        QStringList quantities;
        for (const engine::Row& row :
             y->year
                 ->query(u"SELECT K_Qty1 FROM TmpDFactor WHERE Id = :H ORDER BY K_Qty1"_s, {{u"H"_s, header}})
                 .rows)
            quantities << row[0].toString();
        EXPECT_EQ(quantities, c.quantities);
    }
}

TEST_P(CorrectionLineEntryTest, TenUnitsOfABoxOfTwelveAreAThreeDecimalShareOfABox)
{
    const qint64 header = newHeader();
    CoOptions.RepeatedItemAction = 0;
    CorrectionLineRequest r;
    r.kind = 1;
    r.tmpId = header;
    r.aCode = kCtrl;
    r.kCode = kBoxed;
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto& dialog = dynamic_cast<TFSelectKala&>(d);
        dialog.FormShow();
        type(dialog.CxQuantity, 10);
        type(dialog.CxUnitPrice, 1000);
        dialog.OkClick();
        return dialog.result();
    });
    ASSERT_TRUE(EnterCorrectionLine(r).written);
    // 10 / 12 = 0.8333..., stored in K_Qty2 as 0.833; the quantity typed is in single units.
    EXPECT_DOUBLE_EQ(scalar(u"SELECT K_Qty2 FROM TmpDFactor WHERE Id = :H"_s, {{u"H"_s, header}}).toDouble(),
                     0.833);
}

OUTLET_ON_FORM_ENGINES(CorrectionLineEntryTest);

} // namespace

// The road of a sale on a company with the seed chart: goods bought in through the temporary invoice store
// and a purchase, a sale built line by line and issued, its voucher shown in the voucher editor, and the
// stock it moved.
#include "USanadTestFixture.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "base/Currency.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace sanadtest;

namespace
{

// Follows one item from purchase to sale. addGoods creates the catalogue and the accounts,
// invoiceOf makes a temporary invoice and returns its header id, and the test passes that id as
// TmpId to the procedure that issues the invoice.
class InvoiceVoucherRoadTest : public SanadFixture
{
protected:
    // ASSERT macros return from the enclosing function, so this helper has to be void. Zero passes
    // here; only a negative return value counts as a refusal.
    void call(const QString& procedure, const engine::Params& p)
    {
        const auto r = db().call(procedure, p);
        ASSERT_GE(r.returnValue, 0) << procedure.toStdString();
    }
    void addGoods()
    {
        // The braced list runs all three set-ups, left to right, before the loop checks the first
        // result. A failed catalogue is therefore reported first, even though the warehouse and
        // the good were still attempted.
        for (const auto& failure : {testsupport::addGoodsCatalogue(db()), testsupport::addWarehouse(db()),
                                    testsupport::addGood(db(), u"100"_s, u"شير"_s)})
            ASSERT_FALSE(failure) << failure.text();
        for (const QString& code : {kParty, kSupplier})
            call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                       {u"L_Bestan"_s, 0},
                                       {u"Can_Child"_s, false},
                                       {u"ReadOnly"_s, false},
                                       {u"Acc_Code"_s, code},
                                       {u"Acc_Name"_s, u"طرف حساب"_s},
                                       {u"Status"_s, QVariant()},
                                       {u"Acc_Type"_s, QVariant()}});
    }
    // A temporary invoice of one line of the item, built through the store as the invoice form does.
    qint64 invoiceOf(double qty, double price)
    {
        // The header comes first because the line is tied to it by Tmp_Id.
        const qint64 header = db().call(u"New_TmpHFactor;1"_s).returnValue;
        // The money values travel as Currency inside a QVariant, zeros included, so discount, tax
        // and duty are bound with the same type as the price.
        const auto r =
            db().call(u"N_TmpBill_Record;1"_s,
                      {{u"Tmp_Id"_s, header},
                       {u"A_Code"_s, u"100"_s},
                       {u"K_Code"_s, kItem},
                       {u"K_Desc"_s, QVariant()},
                       {u"K_Qty"_s, qty},
                       {u"K_Qty2"_s, 0},
                       {u"Price"_s, QVariant::fromValue(Currency::fromDouble(price, Rounding::HalfEven))},
                       {u"Takhfif"_s, QVariant::fromValue(Currency())},
                       {u"K_Profit"_s, QVariant::fromValue(Currency())},
                       {u"K_Tax"_s, QVariant::fromValue(Currency())},
                       {u"K_Duty"_s, QVariant::fromValue(Currency())},
                       {u"Hazineh"_s, QVariant::fromValue(Currency())},
                       {u"K_Kind"_s, QVariant()},
                       {u"K_Width"_s, 0},
                       {u"K_Height"_s, 0},
                       {u"K_Num"_s, 0},
                       {u"K_Weight"_s, 0},
                       {u"KAward_PId"_s, QVariant()},
                       {u"Id_NIR"_s, 0.0}});
        // EXPECT and not ASSERT, because a function that returns a value cannot hold a fatal
        // assertion.
        EXPECT_EQ(r.returnValue, 1);
        return header;
    }

    const QString kParty = u"1002000100001"_s;
    const QString kSupplier = u"2001000100001"_s;
    const QString kItem = u"10-023-00000001"_s;
};

TEST_P(InvoiceVoucherRoadTest, ASaleIssuedShowsItsVoucherInTheEditorAndMovesTheStock)
{
    addGoods();
    // The purchase brings in 10 at 1000 from the supplier, which is the stock the sale draws on.
    // invoiceOf runs while the parameter list is built, so the temporary invoice exists before the
    // call.
    ASSERT_GT(db().call(u"Sodore_F_KH;1"_s, {{u"TmpId"_s, invoiceOf(10, 1000)},
                                             {u"NuKH"_s, 1},
                                             {u"Credit_Acc"_s, kSupplier},
                                             {u"NuSanad"_s, 0},
                                             {u"NuGhabz"_s, QVariant()}})
                  .returnValue,
              0);
    db().exec(u"UPDATE Options SET Collaps = 1"_s);
    // The purchase's voucher is finalised, so the sale opens a voucher of its own.
    db().exec(u"UPDATE HeadS SET Fiexd = 1"_s);
    // NuFO 7 is the number looked up later on the voucher lines and in H_FO. NuGhabz goes in as
    // null and is read back as an output.
    const auto sale = db().call(u"Sodore_F_FO;1"_s, {{u"TmpId"_s, invoiceOf(3, 1500)},
                                                     {u"NuFO"_s, 7},
                                                     {u"Debit_Acc"_s, kParty},
                                                     {u"NuSanad"_s, 0},
                                                     {u"NuGhabz"_s, QVariant()},
                                                     {u"T_Name"_s, QVariant()},
                                                     {u"T_Addr"_s, QVariant()},
                                                     {u"T_Tel1"_s, QVariant()}});
    ASSERT_GT(sale.returnValue, 0);

    auto editor = openOnNumber(sale.returnValue);
    // Fatal, because the loop below reads rows 0 and 1 without checking again.
    ASSERT_EQ(editor->Lines->rowCount(), 2);
    // Keyed by the trimmed account code, so line order does not matter. Two lines on one account
    // would fall into one entry and fail the comparison.
    std::map<QString, std::pair<qint64, qint64>> shown;
    for (int row = 0; row < 2; ++row) {
        shown[editor->Lines->value(row, u"Acc_Code"_s).toString().trimmed()] = {
            editor->Lines->value(row, u"BEDEH"_s).toLongLong(),
            editor->Lines->value(row, u"BESTAN"_s).toLongLong()};
        EXPECT_EQ(editor->Lines->value(row, u"NuFO"_s).toLongLong(), 7) << "the line names its invoice";
    }
    // 3 at 1500 makes 4500: the buyer's account carries it in BEDEH and 40030001 in BESTAN, so the
    // voucher balances.
    EXPECT_EQ(shown, (std::map<QString, std::pair<qint64, qint64>>{{kParty, {units(4500), 0}},
                                                                   {u"40030001"_s, {0, units(4500)}}}));
    // 10 bought less 3 sold leaves 7. That it equals the invoice number is a coincidence.
    EXPECT_EQ(
        db().scalar(u"SELECT Mojodi FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kItem}})
            .toDouble(),
        7);
    // The number handed back in NuGhabz must be the one stored on the invoice as Nu_Havaleh.
    EXPECT_EQ(db().scalar(u"SELECT Nu_Havaleh FROM H_FO WHERE NuFO = 7"_s).toLongLong(),
              sale.output(u"NuGhabz"_s).toLongLong());
}

// TEST_P cases run only once their suite is instantiated with parameters.
OUTLET_ON_FORM_ENGINES(InvoiceVoucherRoadTest);

} // namespace

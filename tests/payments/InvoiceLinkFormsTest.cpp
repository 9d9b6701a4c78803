// Receipts against sale invoices on both engines: the invoice links of a temporary receipt with the sum
// test, the one link of a temporary invoice, and the list of issued receipts and invoices where links are
// added and removed with H_Fo_Liqui kept in step, the unlinked filter counting each link by its own kind,
// the tax switch, the rights by edition and the local filters.

#include "MoneyFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/ui/ListRows.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "payments/UResidListWithFactors.h"
#include "payments/USelectFactorForVajh.h"
#include "server/payments/Settlement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Works on process-wide settings (edition, rights, tax switch) besides the database, so what a
// case changes there has to be put back for the cases that follow.
class InvoiceLinkFormsTest : public MoneyFormsFixture
{
protected:
    void SetUp() override
    {
        MoneyFormsFixture::SetUp();
        savedEdition = EditionName;
        // In this edition the right to change links is read from F_IVajhFactor, so the two rights
        // granted next allow adding and removing.
        EditionName = u"outlet"_s;
        CurrentAccess.F_IVajhFactor = {TypeAmaliat::FA_New, TypeAmaliat::FA_Del};
        TaxReportingActive = false;
    }
    void TearDown() override
    {
        // The settings are put back first and the base releases the year last, the reverse of
        // SetUp.
        EditionName = savedEdition;
        ResetAccess();
        TaxReportingActive = false;
        MoneyFormsFixture::TearDown();
    }
    // An issued sale of the buyer, its settlement row open for the amount.
    void sale(qint64 nuFo, qint64 amount, const QString& account = {})
    {
        // Amounts are stored in ten-thousandths of a rial, hence the factor of 10000. An empty
        // account means the buyer's.
        exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice, Note)
                    VALUES (:Fo, :Fo, '1403/02/01', :Acc, :P, 'فروش'))sql"_s,
             {{u"Fo"_s, nuFo}, {u"Acc"_s, account.isEmpty() ? buyer : account}, {u"P"_s, amount * 10000}});
        // The settlement row in H_Fo_Liqui is opened by the server's own routine and not by a
        // plain insert; settled() reads that row later. The commit makes it visible to the forms.
        engine::Transaction tx(*y->year);
        server::payments::openSaleSettlement(*y->year, nuFo, amount * 10000, QString());
        tx.commit();
    }
    // An issued receipt of the buyer (the columns the list reads).
    void receipt(qint64 nuVajh, qint64 amount, const QString& account = {})
    {
        // Only the header row is written, with no money lines and no bookings. That is enough for
        // the list but not for a test that reads the voucher's details.
        exec(uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh, ShDate_Vajh, Note_Vajh)
                    VALUES (:V, 0, :Acc, :T, '1403/02/02', 'دريافت'))sql"_s,
             {{u"V"_s, nuVajh}, {u"Acc"_s, account.isEmpty() ? buyer : account}, {u"T"_s, amount * 10000}});
    }
    qint64 settled(qint64 nuFo)
    {
        // Turns the stored amount back into rials. The integer division drops a fraction, so the
        // tests use whole rials.
        return count(uR"sql(SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = :F)sql"_s, {{u"F"_s, nuFo}}) / 10000;
    }
    QList<qint64> listed(const TFResidListWithFactors& l)
    {
        // Keeps the form's row order, so comparing with a list checks the order as well as the
        // members.
        QList<qint64> out;
        for (int r = 0; r < l.visibleReceipts(); ++r)
            out << l.visibleReceiptNumber(r);
        return out;
    }
    // The panel's link: the invoice at `row`, the amount and an optional additional amount.
    bool link(TFResidListWithFactors& l, qint64 nuFo, qint64 amount, qint64 extra = 0, int kind = -1)
    {
        // Stops here when the panel is refused, for example by the tax rule, and leaves the fields
        // untouched.
        if (!l.AddLinkClick())
            return false;
        int row = -1;
        for (int r = 0; r < l.panelInvoices()->rowCount(); ++r)
            if (l.panelInvoices()->value(r, u"NuFO"_s).toLongLong() == nuFo)
                row = r;
        // Not ASSERT_GE, because the fatal checks need a function returning void and this one
        // returns bool.
        EXPECT_GE(row, 0) << nuFo;
        l.PickInvoice(row);
        l.EdAmount->setText(QString::number(amount));
        // Set on every call, so a tick left from an earlier link does not carry over. In the kind
        // list index 0 is the debit 'Bed', which adds, and 1 the credit 'Bes', which subtracts.
        l.CbOther->setChecked(extra > 0);
        if (extra > 0) {
            l.EdOtherAmount->setText(QString::number(extra));
            l.CoOtherKind->setCurrentIndex(kind);
        }
        return l.LinkOkClick();
    }

    QString savedEdition;
};

TEST_P(InvoiceLinkFormsTest, ReceiptLinksMayNotExceedTheReceivedAmount)
{
    sale(10, 600);
    sale(11, 700);
    const qint64 tmp = payments::NewTmpMoneyVoucher(R_DV, u"Test"_s);
    TFSelectFactorForVajh d;
    d.TmpVajhId = tmp;
    d.AccCode = buyer;
    d.ReceivedPrice = rials(1000);
    d.Prepare();
    // Opens the picker. Each PickConfirm then turns one offered invoice into a link, so the offer
    // shrinks from two to one.
    d.AddClick();
    ASSERT_EQ(d.openInvoices()->rowCount(), 2);
    ASSERT_TRUE(d.PickConfirm());
    d.AddClick();
    ASSERT_EQ(d.openInvoices()->rowCount(), 1) << "a linked invoice is not offered again";
    ASSERT_TRUE(d.PickConfirm());
    ASSERT_EQ(d.links()->rowCount(), 2);
    // 600 + 700 = 1300, already above the 1000 received. Adding links is therefore allowed to go
    // over; the limit is enforced at ConfirmClick.
    EXPECT_EQ(d.LinksSum(), rials(1300)) << "each link takes the invoice's remaining amount";
    const struct Case {
        qint64 second;
        bool accepted;
    } cases[] = {{401, false}, {400, true}};
    // The first link stays at 600, so the second makes 1001 and then exactly 1000: equal is
    // accepted, one rial more is not. The accepted case has to come last, because the sum read
    // from the table below expects its 400.
    for (const Case& c : cases) {
        ASSERT_TRUE(d.SetLinkAmount(1, rials(c.second)));
        ScriptedDialogs dialogs;
        if (!c.accepted)
            dialogs.answer(MrOk);
        EXPECT_EQ(d.ConfirmClick(), c.accepted) << c.second;
        if (!c.accepted)
            EXPECT_EQ(messages(dialogs), QStringList{TFSelectFactorForVajh::OverReceivedText()});
    }
    EXPECT_EQ(count(uR"sql(SELECT SUM(HowMoney) FROM TmpFo_Vajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmp}}),
              1000 * 10000);
    // Removing a link re-reads the list.
    EXPECT_TRUE(d.RemoveClick());
    EXPECT_EQ(d.links()->rowCount(), 1);
    // An empty picker says so.
    d.AddClick();
    d.AddClick();
    // Links the freed invoice again. With both invoices taken the next picker has nothing left,
    // and PickConfirm returns false with a message.
    d.PickConfirm();
    d.AddClick();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d.PickConfirm());
    EXPECT_EQ(messages(dialogs), QStringList{TFSelectFactorForVajh::NothingToPickText()});
}

TEST_P(InvoiceLinkFormsTest, AReceiptForATemporaryInvoiceStartsWithItsOneLinkCounted)
{
    sale(10, 600);
    const qint64 tmp = payments::NewTmpMoneyVoucher(R_DV, u"Test"_s);
    ASSERT_TRUE(payments::SetTmpVajhInvoiceLink(tmp, 10, rials(600), u"Test"_s));
    TFSelectFactorForVajh d;
    d.TmpVajhId = tmp;
    d.AccCode = buyer;
    // In this mode Prepare shows one link made from TmpFactorId and FactorPrice: number 41 at 900,
    // and not the 600 stored for invoice 10 above.
    d.KindForm = TFSelectFactorForVajh::K_Factor;
    d.FactorPrice = rials(900);
    d.TmpFactorId = 41;
    d.ReceivedPrice = rials(800);
    d.Prepare();
    // With the tool bar off the user can neither add to nor remove this link.
    EXPECT_FALSE(d.ToolBar->isEnabled());
    ASSERT_EQ(d.links()->rowCount(), 1);
    EXPECT_EQ(d.links()->value(0, u"TmpFo_ID"_s).toLongLong(), 41);
    EXPECT_EQ(d.LinksSum(), rials(900));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // 900 exceeds the 800 received. The stored 600 would have passed, so the refusal proves which
    // amount is counted.
    EXPECT_FALSE(d.ConfirmClick()) << "the temporary invoice's link counts in the sum test";
}

TEST_P(InvoiceLinkFormsTest, LinksAddedAndRemovedKeepTheInvoicesSettledAmount)
{
    sale(10, 1000);
    sale(11, 1000);
    receipt(1, 1000);
    receipt(2, 500);
    TFResidListWithFactors l;
    l.show();
    EXPECT_TRUE(l.RbUnlinked->isChecked());
    EXPECT_EQ(listed(l), (QList<qint64>{1, 2}));
    l.SelectReceipt(1);
    // A credit additional amount: 500 with 100 'Bes' counts 400.
    ASSERT_TRUE(link(l, 10, 500, 100, 1));
    EXPECT_EQ(settled(10), 400);
    EXPECT_EQ(l.LinksEffectiveSum(), rials(400));
    // Index 1 of the kind list is saved as the credit text, and that text is what makes the 100
    // count as a deduction.
    EXPECT_EQ(l.receiptLinks()->value(0, u"MKind"_s).toString(), u"بس"_s);
    // A debit one: 500 with 100 'Bed' counts 600, and 400 + 600 fill the receipt of 1000.
    ASSERT_TRUE(link(l, 11, 500, 100, 0));
    EXPECT_EQ(settled(11), 600);
    EXPECT_EQ(l.LinksEffectiveSum(), rials(1000));
    // Reads the list anew under the unlinked filter. Taking both extras as credit would count 400
    // + 400 = 800 and leave receipt 1 listed with 200 open.
    l.OpenReceipts();
    EXPECT_EQ(listed(l), (QList<qint64>{2})) << "mixed links are counted each by its own kind";
    // Beyond the receipt: refused before the call, with the text.
    l.RbAll->setChecked(true);
    l.SelectReceipt(2);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // One rial more than receipt 2 holds. Invoice 10 still has 600 open, so the receipt's
        // limit is what refuses.
        EXPECT_FALSE(link(l, 10, 501));
        EXPECT_EQ(messages(dialogs), QStringList{TFResidListWithFactors::ExceedsReceiptText()});
        EXPECT_EQ(settled(10), 400);
    }
    ASSERT_TRUE(link(l, 10, 500));
    // Invoice 10 now collects from two receipts: 400 from the first and 500 from the second.
    EXPECT_EQ(settled(10), 900);
    // Removing the last link of receipt 2 lists it again as unlinked.
    l.RbUnlinked->setChecked(true);
    EXPECT_EQ(listed(l), QList<qint64>{});
    // Receipt 2 is fully linked and gone from the unlinked list, so all receipts must be shown
    // before it can be selected.
    l.RbAll->setChecked(true);
    l.SelectReceipt(2);
    {
        ScriptedDialogs dialogs;
        // Yes answers the question before removing, OK closes the message after it. The check
        // below reads the last text only.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_TRUE(l.RemoveLinkClick());
        EXPECT_EQ(messages(dialogs).back(), u"حذف اختصاص فاکتور بدرستي انجام شد."_s);
    }
    // 900 - 500 = 400: removing takes back exactly what that link had added and leaves receipt 1's
    // share.
    EXPECT_EQ(settled(10), 400);
    l.RbUnlinked->setChecked(true);
    EXPECT_EQ(listed(l), (QList<qint64>{2}));
    // The second page: the invoice's receipts.
    l.Pages->setCurrentIndex(1);
    l.SetInvoiceFilters(u"10"_s, {});
    ASSERT_EQ(l.visibleInvoices(), 1);
    ASSERT_EQ(l.invoiceReceipts()->rowCount(), 1);
    EXPECT_EQ(l.invoiceReceipts()->value(0, u"Nu_Vajh"_s).toLongLong(), 1);
    // This is the whole amount of receipt 1, not the 400 of it that went to this invoice.
    EXPECT_EQ(l.invoiceReceipts()->value(0, u"PureVajh"_s).toLongLong(), 1000 * 10000);
}

TEST_P(InvoiceLinkFormsTest, TheServerRefusesALinkBeyondTheReceiptAddedMeanwhile)
{
    sale(10, 1000);
    sale(11, 1000);
    receipt(1, 1000);
    TFResidListWithFactors l;
    l.show();
    // From here the form knows receipt 1 as wholly free. The call below bypasses the form, so its
    // picture goes stale while the panel is open.
    l.SelectReceipt(1);
    ASSERT_TRUE(l.AddLinkClick());
    // Another workstation links 1000 of the receipt while this one has its panel open.
    ASSERT_EQ(y->year
                  ->call(u"N_Fo_Liqui;1"_s, {{u"Nu_Vajh"_s, 1},
                                             {u"Nu_Fo"_s, 11},
                                             {u"HowMoney"_s, QVariant::fromValue(rials(1000))},
                                             {u"InAdditionValue"_s, 0},
                                             {u"InAdditionKind"_s, QString()},
                                             {u"InAdditionDesc"_s, QString()}})
                  .returnValue,
              server::payments::SettlementAdded);
    l.PickInvoice(0);
    l.EdAmount->setText(u"1000"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // By the form's own figures 1000 of 1000 fits, so the local check lets it through and the
    // refusal comes from the server. The user reads the same text in both cases.
    EXPECT_FALSE(l.LinkOkClick());
    EXPECT_EQ(messages(dialogs), QStringList{TFResidListWithFactors::ExceedsReceiptText()});
    EXPECT_EQ(settled(10), 0);
    // The link made meanwhile stands, and the refused one has left nothing on invoice 10.
    EXPECT_EQ(settled(11), 1000);
}

TEST_P(InvoiceLinkFormsTest, PanelChecksInTheirOrder)
{
    sale(10, 1000);
    receipt(1, 1000);
    TFResidListWithFactors l;
    l.show();
    l.SelectReceipt(1);
    // Each row satisfies the checks of the rows above it and fails its own: an amount of zero,
    // then an additional amount of zero, then a kind left at -1.
    const struct Case {
        const char* what;
        QString amount;
        bool other;
        QString otherAmount;
        int kind;
        QString text;
    } cases[] = {
        {"no amount", u"0"_s, false, {}, -1, u"مبلغ دریافتی فاکتور انتخاب شده را وارد نمایید."_s},
        {"no additional amount", u"100"_s, true, u"0"_s, 0, u"مبلغ مورد محاسبه را وارد نمایید."_s},
        {"no kind", u"100"_s, true, u"10"_s, -1, u"ماهیت مبلغ را مشخص نمایید."_s},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(l.AddLinkClick());
        l.PickInvoice(0);
        l.EdAmount->setText(c.amount);
        l.CbOther->setChecked(c.other);
        l.EdOtherAmount->setText(c.otherAmount);
        l.CoOtherKind->setCurrentIndex(c.kind);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(l.LinkOkClick()) << c.what;
        // Comparing with a list of one text also proves that checking stops at the first failure.
        EXPECT_EQ(messages(dialogs), QStringList{c.text}) << c.what;
        // Closes the panel without saving, so the next row opens a fresh one.
        l.LinkCancelClick();
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_Fo_Liqui)sql"_s), 0);
}

TEST_P(InvoiceLinkFormsTest, TaxReportingAllowsOneInvoicePerReceipt)
{
    sale(10, 1000);
    sale(11, 1000);
    receipt(1, 1000);
    TaxReportingActive = true;
    TFResidListWithFactors l;
    l.show();
    l.SelectReceipt(1);
    // Takes 300 of the 1000 and leaves 700 free, so the refusal that follows cannot be about the
    // amount.
    ASSERT_TRUE(link(l, 10, 300));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // Refused on opening the panel, before an invoice can be picked.
        EXPECT_FALSE(l.AddLinkClick());
        EXPECT_EQ(messages(dialogs), QStringList{TFResidListWithFactors::TaxOneInvoiceText()});
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        ASSERT_TRUE(l.RemoveLinkClick());
    }
    EXPECT_TRUE(link(l, 11, 300)) << "with the link removed a new one is allowed";
    EXPECT_EQ(settled(10), 0);
    EXPECT_EQ(settled(11), 300);
}

TEST_P(InvoiceLinkFormsTest, RightsFollowTheEditionAndFiltersAreLocal)
{
    const struct Case {
        const char* edition;
        // The edition decides which right counts: orvantis and outlet read the first, routesale
        // the second, and tillery allows nothing even with both. The upper-case OUTLET shows that
        // letter case does not matter.
        bool ivajh, cvajh, mayAdd;
    } cases[] = {
        {"orvantis", true, false, true},  {"OUTLET", true, false, true},     {"outlet", false, true, false},
        {"routesale", false, true, true}, {"routesale", true, false, false}, {"tillery", true, true, false},
    };
    for (const Case& c : cases) {
        EditionName = QString::fromLatin1(c.edition);
        CurrentAccess.F_IVajhFactor = c.ivajh ? AccessToAmaliat{TypeAmaliat::FA_New} : AccessToAmaliat{};
        CurrentAccess.F_CVajhFactor = c.cvajh ? AccessToAmaliat{TypeAmaliat::FA_New} : AccessToAmaliat{};
        // The argument chooses the action: true asks for adding (FA_New), false for removing
        // (FA_Del). No row grants FA_Del, so the next line must refuse in every edition.
        EXPECT_EQ(TFResidListWithFactors::MayChangeLinks(true), c.mayAdd) << c.edition;
        EXPECT_FALSE(TFResidListWithFactors::MayChangeLinks(false)) << c.edition << ": no FA_Del";
    }
    receipt(1, 100);
    receipt(2, 100, seller);
    // Number 12 is there for the number filter: it contains a 1, and a filter matching part of the
    // number would list it beside receipt 1.
    receipt(12, 100, colleagueDebtor);
    TFResidListWithFactors l;
    l.show();
    // These letters occur in the buyer's name and in neither the seller's nor the colleague's.
    l.SetReceiptFilters({}, u"ريد"_s);
    EXPECT_EQ(listed(l), (QList<qint64>{1})) << "a name containing the text";
    l.SetReceiptFilters(u"1"_s, {});
    EXPECT_EQ(listed(l), (QList<qint64>{1})) << "a number equal to the text";
    l.SetReceiptFilters({}, {});
    EXPECT_EQ(listed(l), (QList<qint64>{1, 2, 12}));
    // Both rights still hold FA_New from the last row above, so it is the edition alone that
    // refuses here.
    EditionName = u"tillery"_s;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(l.AddLinkClick());
    EXPECT_EQ(messages(dialogs), QStringList{NoAccessText()});
}

// Supplies the engines to the TEST_P cases, which SetUp receives through GetParam. Without an
// instantiation googletest would run none of them.
OUTLET_ON_FORM_ENGINES(InvoiceLinkFormsTest);

} // namespace

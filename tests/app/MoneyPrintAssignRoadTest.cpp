// The roads of a money receipt's print, of received cheques assigned on a payment and of a receipt linked
// to two sale invoices, in the running program on a company made from the seed chart alone: a receipt of
// cash and two cheques is issued and printed through its shipped template, once plainly with Ctrl+P and
// once with Ctrl+Shift+P and the average due date; a payment to another party takes both received cheques
// in the assignment picker; and the receipts-and-invoices list links a receipt to two invoices of the
// fixture, each invoice's settled amount following.

#include "MoneyRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareFormPrint.h"
#include "payments/UResidListWithFactors.h"
#include "payments/UVajhVosoli.h"
#include "server/payments/Settlement.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Runs one long test in which each stage uses what earlier ones left in the company's database:
// receipts 1 and 2 supply the four cheques, the payment takes two of them, and receipt 1 is then
// linked to the invoices. Dialogs are answered by whatever function is in `runner->handler`, so a
// handler has to be set before the action that opens its dialog, and most helpers replace it.
// Dialogs without a branch of their own put their text in `messages`, which is cleared between
// stages so that its size counts one stage's messages. The print checks read the shared report
// object and the last preview, so both must be examined before the next print.
class MoneyPrintAssignRoad : public roadtest::ProgramRoad
{
protected:
    MoneyPrintAssignRoad() : ProgramRoad(u"money-print-assign-road"_s) {}
    void TearDown() override { ProgramRoad::TearDown(); }

    // Used both for the cheques' due dates and for the expected average date, so the expectations
    // follow the voucher's own day and month ends are left to the date arithmetic.
    static QString daysAfter(const QString& solar, int days)
    {
        return DateToSolarStr(SolarStrToDate(solar).addDays(days));
    }
    // One report object serves both prints, so what it holds belongs to the latest one.
    static report::Report& printed() { return FDM1->Reports->frxReport1; }
    // Closed and gone, so that the main form may open the next voucher.
    static void closeForm(QWidget* form)
    {
        form->close();
        // A plain processEvents() does not deliver deferred deletions, so they are sent
        // explicitly; without this a form that deletes itself on close could still be found by
        // FindMdiForm. The caller's pointer must not be used afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    static void closePreview()
    {
        // Removes the first print's preview, so that the later check for a preview can only be met
        // by the second print.
        delete FDM1->Reports->lastPreview.data();
        QCoreApplication::processEvents();
    }

    // A receipt from the head-office party: 1000 in cash on the voucher's day and cheques of 3000 due ten
    // days later and 2000 due forty days later; the voucher's day, or empty.
    QString receiptWithTwoCheques(TMainForm& main, QStringList& messages, const QString& first,
                                  const QString& second, TFResidVajh*& receipt)
    {
        int pickers = 0;
        // Sets the picker's handler itself and takes party 1000. `pickers` is only there because
        // the call needs it; when no form opens, the caller gets a null receipt and an empty day.
        receipt = roadtest::openReceiptFor(main, *runner, messages, u"1000"_s, pickers);
        if (!receipt)
            return {};
        const QString day = receipt->EdTarikh->text().trimmed();
        // Replaces the handler again, and on return leaves one that only records messages. A
        // caller with its own dialogs to answer must therefore set its handler after this method.
        roadtest::addReceiptLines(
            *receipt, *runner, messages, u"1000"_s,
            {{first, u"3000"_s, daysAfter(day, 10)}, {second, u"2000"_s, daysAfter(day, 40)}});
        EXPECT_EQ(receipt->lineCount(TFResidVajh::LNaghdi), 1) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(receipt->lineCount(TFResidVajh::LModati), 2) << messages.join(u" | "_s).toStdString();
        return day;
    }
    void pressOn(QWidget* target, Qt::KeyboardModifiers modifiers, QStringList& messages)
    {
        // The handler stays installed after the method returns and holds `messages` by reference,
        // so the list must outlive its use.
        runner->handler = [&messages](QDialog& d) -> int {
            messages << roadtest::dialogMessage(d);
            return MrClose;
        };
        QKeyEvent key(QEvent::KeyPress, Qt::Key_P, modifiers, u"p"_s);
        // sendEvent delivers the key at once and without needing focus, so the issue, its message
        // and the print can be checked as soon as this returns.
        QApplication::sendEvent(target, &key);
    }
};

TEST_F(MoneyPrintAssignRoad, ReceiptPrintedWithItsAverageItsChequesAssignedAndItLinkedToTwoInvoices)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه چاپ وجه"_s, u"VajhP"_s, u"Chahar_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    ASSERT_EQ(roadtest::newCashBox(u"2000"_s, u"صندوق فروشگاه"_s), 1);
    // A second party, apart from the 1000 that pays the receipts, so that the cheques are passed
    // on to someone else.
    ASSERT_EQ(year.call(u"New_Guy;1"_s, {{u"G_Code"_s, u"1001"_s},
                                         {u"D_SH_Code"_s, QVariant()},
                                         {u"D_P_Code"_s, QVariant()},
                                         {u"G_Name"_s, u"فروشنده جاده"_s},
                                         {u"G_Kind"_s, 2},
                                         {u"BuyerKind"_s, u"M"_s},
                                         {u"G_Credit"_s, 0},
                                         {u"BYPrice"_s, 0},
                                         {u"BYKind"_s, 0},
                                         {u"Tax_PreTelCode"_s, QString()},
                                         {u"GG_MemList"_s, QVariant()}})
                  .returnValue,
              1);
    // Each print goes to a preview.
    CoOptions.PrintOutputKind = POK_Screen;

    // ---- A receipt issued and printed with Ctrl+P: the shipped template, no average.
    TFResidVajh* receipt = nullptr;
    const QString firstDay = receiptWithTwoCheques(*main, messages, u"8101"_s, u"8102"_s, receipt);
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(IsValidSolarDate(firstDay)) << firstDay.toStdString();
    pressOn(receipt->EdDesc, Qt::ControlModifier, messages);
    // Exactly one message means that the receipt was issued and no other dialog spoke up during
    // the print.
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = 1\r"_s))
        << messages[0].toStdString();
    ASSERT_TRUE(FDM1->Reports->lastPreview) << "the receipt is previewed through its shipped template";
    EXPECT_EQ(printed().variable(u"NuVajh"_s).toLongLong(), 1);
    EXPECT_EQ(printed().variable(u"Raas"_s).toInt(), 0);
    // The page texts are read from the prepared pages, so prepare() comes before any look at them.
    printed().prepare();
    ASSERT_GE(printed().prepared().pageCount(), 1);
    for (const QString& text : {u"8101"_s, u"8102"_s})
        EXPECT_TRUE(printed().prepared().pages[0].containsText(text)) << text.toStdString();
    // Both receipts have the same amounts and day offsets, so an average would also fall 18 days
    // on here. The cheques are due after 10 and 40 days, so neither prints that date by itself.
    EXPECT_FALSE(printed().prepared().pages[0].containsText(daysAfter(firstDay, 18)))
        << "no average without the settings";
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"receipt-print.png"_s)));
    closePreview();
    messages.clear();

    // ---- The next receipt with Ctrl+Shift+P: the settings page of the shared input dialog, the letterhead
    // unticked and the average kept. 1000 now, 3000 in 10 days, 2000 in 40: 110000 / 6000 = 18.33, so 18
    // days.
    closeForm(receipt);
    // The same amounts under new cheque numbers, which lets the picker stage tell the two
    // receipts' cheques apart. `receipt` pointed to the closed form until this call sets it anew.
    const QString secondDay = receiptWithTwoCheques(*main, messages, u"8103"_s, u"8104"_s, receipt);
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    int settingsShown = 0;
    // pressOn() would install its own handler and answer the settings dialog with MrClose, so this
    // stage sets a handler and sends the key itself.
    runner->handler = [&messages, &settingsShown](QDialog& d) -> int {
        if (auto* share = qobject_cast<TFShareForm*>(&d)) {
            ++settingsShown;
            auto& page = *share->page<Tb_ResidPrintFactor>();
            // The test never ticks the average; it relies on the page opening with it ticked.
            EXPECT_TRUE(page.Ch_RChapRaas->isChecked());
            page.Ch_RChapHeader->setChecked(false);
            return MrShareAccept;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    QKeyEvent settingsKey(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, u"p"_s);
    QApplication::sendEvent(receipt->EdDesc, &settingsKey);
    EXPECT_EQ(settingsShown, 1);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = 2\r"_s))
        << messages[0].toStdString();
    ASSERT_TRUE(FDM1->Reports->lastPreview);
    EXPECT_EQ(printed().variable(u"NuVajh"_s).toLongLong(), 2);
    // Here Raas is a switch and not the number of days: it is 1 although the average lies 18 days
    // ahead, and 0 in the plain print.
    EXPECT_EQ(printed().variable(u"Raas"_s).toInt(), 1);
    printed().prepare();
    ASSERT_GE(printed().prepared().pageCount(), 1);
    EXPECT_TRUE(printed().prepared().pages[0].containsText(daysAfter(secondDay, 18)))
        << "the average due date, " << daysAfter(secondDay, 18).toStdString();
    EXPECT_TRUE(printed().prepared().pages[0].containsText(u"8104"_s));
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"receipt-print-average.png"_s)));
    closePreview();
    closeForm(receipt);
    messages.clear();

    // ---- A payment to the other party takes the first receipt's two cheques in the picker.
    int assigned = 0;
    // Set before the action is triggered, since the party picker opens without a further step; the
    // same handler later answers the cheque picker.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            const int row = picker->MsGuys->findRow(u"Guy_Code"_s, u"1001"_s);
            EXPECT_GE(row, 0);
            if (row < 0)
                return CPR_Cancel;
            // The row found in MsGuys is used as the row of the grid's model, so it is looked up
            // after the filter is set.
            picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
            picker->GuyGridDblClick();
            return picker->result();
        }
        if (auto* picker = qobject_cast<TFVajhVosoli*>(&d)) {
            // Two receipts with two cheques each; 8103 and 8104 are offered as well and must stay
            // behind.
            EXPECT_EQ(picker->rows()->rowCount(), 4) << "every cheque in hand";
            for (int r = 0; r < picker->rows()->rowCount(); ++r) {
                const QString number = picker->rows()->value(r, u"Ch_No"_s).toString();
                // Every row is set to ticked or unticked, so the result does not depend on any
                // ticks the picker opens with.
                picker->rows()->setTicked(r, number == u"8101"_s || number == u"8102"_s);
            }
            // The assignment is done by this call, which returns the number of cheques taken. The
            // Rejected below merely ends the dialog, and the payment still has its two lines.
            assigned = picker->AssignClick();
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"NewPardakhteVajh"_s)->trigger();
    auto* payment = qobject_cast<TFResidVajh*>(main->FindMdiForm(u"FResidVajh"_s));
    ASSERT_NE(payment, nullptr);
    // The account stays empty until the party has been taken in the picker, which may happen only
    // once events run. Lines are added after that.
    ASSERT_TRUE(roadtest::eventsUntil([&] { return !payment->AccCodeTarafResidVajh.isEmpty(); }));
    payment->AddLineOfKind(u'3');
    EXPECT_EQ(assigned, 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(payment->lineCount(TFResidVajh::LVosoli), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"payment-assigned.png"_s)));
    roadtest::pressCtrlS(payment->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد"_s)) << messages[0].toStdString();
    const auto moved = year.query(uR"sql(SELECT Ch_No FROM Cheqe WHERE Ch_Type = 0 AND Ch_Status = 6
                                         AND Ch_IsLastStatus = 1 ORDER BY Ch_No)sql"_s);
    // Exactly two rows also shows that 8103 and 8104 were not moved, and the ORDER BY makes the
    // checks by position below valid.
    ASSERT_EQ(moved.rowCount(), 2);
    EXPECT_EQ(moved.rows[0][0].toString(), u"8101"_s);
    EXPECT_EQ(moved.rows[1][0].toString(), u"8102"_s);
    closeForm(payment);
    messages.clear();

    // ---- Two sale invoices of the payer (the fixture's rows), then the first receipt linked to both.
    const QString payer =
        year.scalar(uR"sql(SELECT Acc_TarafHesab FROM H_Vajh WHERE Nu_Vajh = 1)sql"_s).toString();
    // The invoices are charged to this account, the one receipt 1 was issued for, so the test
    // stops here if it is empty.
    ASSERT_FALSE(payer.isEmpty());
    // Amounts are stored as 10000 times the figure a clerk types: 4000 becomes 40000000 in
    // SumPrice.
    for (const auto& [nuFo, amount] : {std::pair{501LL, 4000LL}, std::pair{502LL, 3000LL}}) {
        year.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice, Note)
                         VALUES (:Fo, :Fo, :D, :Acc, :P, 'فروش جاده'))sql"_s,
                  {{u"Fo"_s, nuFo}, {u"D"_s, firstDay}, {u"Acc"_s, payer}, {u"P"_s, amount * 10000}});
        engine::Transaction tx(year);
        server::payments::openSaleSettlement(year, nuFo, amount * 10000, QString());
        tx.commit();
    }
    auto* list =
        qobject_cast<TFResidListWithFactors*>(CreateRegisteredForm(u"TFResidListWithFactors"_s, main));
    ASSERT_NE(list, nullptr);
    list->show();
    list->SelectReceipt(1);
    ASSERT_EQ(list->currentReceiptNumber(), 1);
    // 3500 and 2500 use up the receipt's 6000 exactly (1000 + 3000 + 2000), while each stays 500
    // below its invoice's total of 4000 or 3000.
    for (const auto& [nuFo, amount] : {std::pair{501LL, u"3500"_s}, std::pair{502LL, u"2500"_s}}) {
        ASSERT_TRUE(list->AddLinkClick()) << messages.join(u" | "_s).toStdString();
        // The row is searched afresh for each link, by invoice number, so no order of the panel is
        // assumed; -1 remains when the invoice is not listed.
        int row = -1;
        for (int r = 0; r < list->panelInvoices()->rowCount(); ++r)
            if (list->panelInvoices()->value(r, u"NuFO"_s).toLongLong() == nuFo)
                row = r;
        ASSERT_GE(row, 0) << nuFo;
        list->PickInvoice(row);
        list->EdAmount->setText(amount);
        ASSERT_TRUE(list->LinkOkClick()) << messages.join(u" | "_s).toStdString();
    }
    EXPECT_EQ(list->receiptLinks()->rowCount(), 2);
    // The typed amounts come back in stored units, so 3500 is expected as 35000000.
    for (const auto& [nuFo, settled] : {std::pair{501LL, 3500LL}, std::pair{502LL, 2500LL}})
        EXPECT_EQ(year.scalar(uR"sql(SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = :F)sql"_s, {{u"F"_s, nuFo}})
                      .toLongLong(),
                  settled * 10000);
    // The handler left by pressCtrlS still records every dialog it answers, so an empty list means
    // that linking raised none.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"receipt-links.png"_s)));
    list->close();
}

} // namespace

// The road of a cheque book in the running program, on a company made from the seed chart alone: the
// bank list's F8 opens the bank's cheque books, where a book of 25 leaves is made in its dialog; F7 opens
// the bank's print layouts, where one is made in its editor; a payment to a supplier writes a cheque whose
// number is the book's first leaf, prints it on that layout (kept as a PDF) and is issued; the book's
// leaf list then shows that leaf as written, to the supplier.

#include "MoneyRoad.h"

#include "base/PersianWords.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/report/UReportPrint.h"
#include "core/ui/UShareFormPrint.h"
#include "server/treasury/ChequeBooks.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"
#include "treasury/ChequeLayoutRules.h"
#include "treasury/UBank.h"
#include "treasury/UDCheqeList.h"
#include "treasury/UDasteCheqe_NE.h"
#include "treasury/UDastecheqe.h"
#include "treasury/U_PrintCheqeList.h"
#include "treasury/U_PrintCheqeList_NE.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace
{

// Where each box of the layout goes: length, top and left in millimetres, by ChequeBox.
constexpr int kPlaces[5][3] = {{90, 30, 20}, {40, 8, 130}, {45, 50, 120}, {120, 40, 30}, {100, 18, 60}};

// Holds no state of its own, only lookups over the main form's MDI children. The test walks those
// again after a round of closing instead of keeping form pointers across it.
class ChequeBookRoad : public roadtest::ProgramRoad
{
protected:
    // The name goes to the shared base, which the other road fixtures also derive from with a name
    // of their own.
    ChequeBookRoad() : ProgramRoad(u"cheque-book-road"_s) {}

    // Gives the first open form whose real type is TFBank. qobject_cast yields null for forms of
    // other types, so they are passed over, and with no bank list open the result is null, which
    // callers must check before use.
    static treasury::TFBank* bankList(TMainForm& main)
    {
        for (QWidget* w : main.MdiForms())
            if (auto* list = qobject_cast<treasury::TFBank*>(w))
                return list;
        return nullptr;
    }
    // Asks each open form to close and then runs the pending events, so that work queued by the
    // closing is done before the next step opens or looks up a form.
    static void closeEveryForm(TMainForm& main)
    {
        for (QWidget* w : main.MdiForms())
            w->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(ChequeBookRoad, BookMadeItsFirstLeafWrittenOnAPaymentPrintedOnALayoutAndShownUsed)
{
    // Collects the text of dialogs that a step's handler does not deal with itself. Steps that
    // expect a message check the list and clear it; a text left behind would be counted by the
    // next step's check and fail there.
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه دسته چک"_s, u"DCheq"_s, u"Daste_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    closeEveryForm(*main); // the getting-started guide
    engine::Connection& year = roadtest::yearConnection();
    // The bank is made by calling the procedure directly, not through a form. Its code 1000 is the
    // key that locateCode and chosenBank use below.
    ASSERT_EQ(year.call(u"New_Bank;1"_s, {{u"B_CODE"_s, u"1000"_s},
                                          {u"B_NAME"_s, u"ملت"_s},
                                          {u"B_SHOBE"_s, u"مرکزي"_s},
                                          {u"B_JARY"_s, u"4455"_s},
                                          {u"B_BYMOJODY"_s, 0}})
                  .returnValue,
              1);
    // The account code is not among the values passed in, so it is read back from the new row. The
    // layout query and the payment's bank combo are keyed by this account, not by the bank code.
    const QString bankAccount =
        year.scalar(uR"sql(SELECT B_Acc_Code FROM Bank WHERE B_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(bankAccount.isEmpty());
    // The supplier must exist before the payment is opened, because the party picker searches for
    // code 2001. An empty QVariant passes null for the codes that are not given.
    ASSERT_EQ(year.call(u"New_Guy;1"_s, {{u"G_Code"_s, u"2001"_s},
                                         {u"D_SH_Code"_s, QVariant()},
                                         {u"D_P_Code"_s, QVariant()},
                                         {u"G_Name"_s, u"پخش لبنيات"_s},
                                         {u"G_Kind"_s, 1},
                                         {u"BuyerKind"_s, u"M"_s},
                                         {u"G_Credit"_s, 0},
                                         {u"BYPrice"_s, 0},
                                         {u"BYKind"_s, 0},
                                         {u"Tax_PreTelCode"_s, QString()},
                                         {u"GG_MemList"_s, QVariant()}})
                  .returnValue,
              1);
    CoOptions.PrintOutputKind = POK_Screen; // each print goes to a preview

    // ---- The bank list, the bank's cheque books (F8) and a book of 25 leaves from 500100.
    runner->handler = [&](QDialog& d) -> int {
        // Serves the dialog that NewClick opens further down, so the handler has to be in place
        // before that call. The three fields are filled first, then the leaves are generated, then
        // the book is saved.
        if (auto* book = qobject_cast<treasury::TFDasteCheqe_NE*>(&d)) {
            book->EdDCheqeNo->setText(u"ب-1"_s);
            book->EdPageNum->setText(u"25"_s);
            book->EdSerial->setText(u"500100"_s);
            EXPECT_TRUE(book->GenerateClick());
            EXPECT_TRUE(book->OkClick());
            // The dialog's own result is handed back, so a save that did not go through is not
            // reported to the caller as accepted.
            return book->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"NewBank"_s)->trigger();
    treasury::TFBank* banks = bankList(*main);
    ASSERT_NE(banks, nullptr) << messages.join(u" | "_s).toStdString();
    // F8 works on the bank that is current in the list, so the row is chosen before the key is
    // sent.
    ASSERT_TRUE(banks->locateCode(u"1000"_s));
    // sendEvent delivers the key straight to the form and returns when it has been handled, so
    // keyboard focus plays no part and the book list can be looked up at once. The same event
    // object is sent again near the end.
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(banks, &f8);
    auto* books = qobject_cast<treasury::TFDastecheqe*>(main->FindMdiForm(u"FDastecheqe"_s));
    ASSERT_NE(books, nullptr) << messages.join(u" | "_s).toStdString();
    books->NewClick();
    // Exactly one message is allowed, and its wording is taken from the form's own SavedText, so a
    // changed text needs no edit here.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], treasury::TFDastecheqe::SavedText(0));
    messages.clear();
    ASSERT_EQ(books->List->rowCount(), 1);
    // No filter on the book is needed: the company is new and this is its only book, so the
    // table's blank leaves, UseStatuse 0, are its 25.
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM D_DCheqe WHERE UseStatuse = 0)sql"_s).toInt(), 25);

    // ---- The bank's print layouts (F7) and one made in the editor.
    runner->handler = [&](QDialog& d) -> int {
        // F7 opens this list, and its NewClick opens the editor while the list is still being
        // served. The same handler is therefore entered a second time, which is why it knows both
        // dialogs. The list is closed with Rejected only after the saved layout shows in it as one
        // row.
        if (auto* layouts = qobject_cast<treasury::TF_PrintCheqeList*>(&d)) {
            layouts->NewClick();
            EXPECT_EQ(layouts->List->rowCount(), 1);
            return QDialog::Rejected;
        }
        if (auto* editor = qobject_cast<treasury::TF_PrintCheqeList_NE*>(&d)) {
            EXPECT_EQ(editor->T_BankName->text(), u"ملت"_s);
            editor->entryBox(treasury::LayoutEntry::ChequeName)->setText(u"برگ ملت"_s);
            editor->entryBox(treasury::LayoutEntry::ChequeLength)->setText(u"175"_s);
            editor->entryBox(treasury::LayoutEntry::ChequeWidth)->setText(u"80"_s);
            // The box's enum value picks the row of kPlaces, so the values must stay within 0 to
            // 4. The columns are length, top and left here, and the check of the printed page
            // reads them back in that same meaning.
            for (st::ChequeBox b : st::chequeBoxes()) {
                const treasury::BoxEntries e = treasury::boxEntries(b);
                editor->entryBox(e.length)->setText(QString::number(kPlaces[int(b)][0]));
                editor->entryBox(e.top)->setText(QString::number(kPlaces[int(b)][1]));
                editor->entryBox(e.left)->setText(QString::number(kPlaces[int(b)][2]));
            }
            EXPECT_TRUE(editor->SaveClick());
            return editor->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    ASSERT_TRUE(banks->locateCode(u"1000"_s));
    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(banks, &f7);
    // Comparing the whole list also proves that no other dialog appeared while the layout was
    // made.
    EXPECT_EQ(messages, QStringList{u"مقدار مورد نظر به درستي ذخيره شد"_s});
    messages.clear();
    // With one layout stored for this account, entry 0 of the print dialog's combo can later be
    // taken without searching for a name.
    ASSERT_EQ(st::chequeLayoutsOfBankAccount(year, bankAccount).rowCount(), 1);
    closeEveryForm(*main);

    // ---- A payment to the supplier: the cheque's number is the first leaf, 25 offered.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            // The list is switched to all parties before the search, so the supplier's row does
            // not depend on which kind the picker starts with.
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            const int row = picker->MsGuys->findRow(u"Guy_Code"_s, u"2001"_s);
            // A fatal gtest assertion returns nothing and cannot be used in a handler that returns
            // int. The failure is recorded with EXPECT and the handler leaves by hand, before a
            // row of -1 could be used.
            EXPECT_GE(row, 0);
            if (row < 0)
                return CPR_Cancel;
            // The row number comes from MsGuys but the index from the grid's own model, so this
            // relies on both having the same row order.
            picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
            picker->GuyGridDblClick();
            return picker->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"NewPardakhteVajh"_s)->trigger();
    auto* payment = qobject_cast<TFResidVajh*>(main->FindMdiForm(u"FResidVajh"_s));
    ASSERT_NE(payment, nullptr) << messages.join(u" | "_s).toStdString();
    // The party's account may be filled in only after the action has returned, so events are run
    // until it is there. The following steps need a payment that has its party.
    ASSERT_TRUE(roadtest::eventsUntil([&] { return !payment->AccCodeTarafResidVajh.isEmpty(); }));
    // The due date is counted in real days and turned back into Solar text, so month ends come out
    // right: 1405/06/20 plus 30 days is 1405/07/19, since the sixth month has 31 days.
    const QString due = DateToSolarStr(SolarStrToDate(payment->EdTarikh->text().trimmed()).addDays(30));
    // Both values are filled inside the handler and checked after it. If the cheque dialog never
    // opens they stay 0 and empty, and the checks fail.
    int offered = 0;
    QString number;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* cheque = qobject_cast<TFVajhModati*>(&d)) {
            cheque->SelectHeading();
            // The combo is searched by the account code stored with each entry, not by the text
            // shown.
            const int bank = cheque->cxExtLookupComboBox1->findData(bankAccount);
            EXPECT_GE(bank, 0);
            cheque->BankAccountChosen(bank);
            // Count and number are read right after the bank account is chosen and before anything
            // is typed, so they are what the dialog itself offers.
            offered = cheque->Co_Cheqe->count();
            number = cheque->CxCheqeNo->text();
            cheque->CxPrice->setText(u"4000"_s);
            cheque->EdTarikh->setText(due);
            cheque->DescriptionEnter();
            EXPECT_TRUE(cheque->SaveClick());
            // SaveClick has already put the line on the payment, so ending the dialog with
            // Rejected does not take it back; the line count below confirms one.
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    payment->AddLineOfKind(u'1');
    EXPECT_EQ(offered, 25);
    EXPECT_EQ(number, u"500100"_s) << "the book's first leaf";
    ASSERT_EQ(payment->lineCount(TFResidVajh::LModati), 1) << messages.join(u" | "_s).toStdString();

    // ---- The cheque printed on the layout chosen on the shared input dialog: every text at its
    // millimetres, kept as a PDF.
    QStringList layouts;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* share = qobject_cast<TFShareForm*>(&d)) {
            // The shared dialog carries a page for the job at hand, here the one with the layout
            // combo. Its entries are copied out so that their number can be checked once the
            // dialog is gone.
            auto& page = *share->page<TB_ChapCheqe>();
            for (int i = 0; i < page.L_Cheqe->count(); ++i)
                layouts << page.L_Cheqe->itemText(i);
            page.L_Cheqe->setCurrentIndex(0);
            return MrShareAccept;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    // Printing is done while the payment is not yet issued; Ctrl+S comes only after the preview
    // has been removed.
    payment->ActPrintCheque->trigger();
    EXPECT_EQ(layouts.size(), 1) << "the bank's layout is offered";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(FDM1->Reports->lastPreview) << "the cheque is previewed";
    report::Report& rep = FDM1->Reports->frxReport1;
    // The report is prepared again here, so that the objects can be measured on the prepared page
    // instead of in the preview window.
    rep.prepare();
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    const report::PreparedPage& page = rep.prepared().pages[0];
    // The length of 175 entered in the layout becomes the page width. Millimetres are converted to
    // report units, and half a unit is allowed for rounding.
    EXPECT_NEAR(page.size.width(), report::unitsFromMm(175), 0.5);
    // Ties each report object's name to its layout box and the text expected in it. The typed 4000
    // must come out once grouped as 4,000 and once in words, and the due date once in figures and
    // once in words.
    const struct {
        const char* name;
        st::ChequeBox box;
        QString text;
    } printed[] = {
        {"Vajh", st::ChequeBox::InVajh, u"پخش لبنيات"_s},
        {"Date", st::ChequeBox::Date, due},
        {"Price", st::ChequeBox::Price, u"4,000"_s},
        {"DPrice", st::ChequeBox::DPrice, AmountToPersianWords(Currency::fromUnits(4000))},
        {"DDate", st::ChequeBox::DDate, DateToPersianWords(due)},
    };
    for (const auto& p : printed) {
        // The trace names the object in any failure inside the loop, since the same checks run for
        // each entry.
        SCOPED_TRACE(p.name);
        const report::PreparedObject* found = nullptr;
        for (const auto& o : page.objects)
            if (o.name == QLatin1String(p.name))
                found = &o;
        ASSERT_NE(found, nullptr);
        // For a box with the places 90, 30, 20 the object must start 20 mm from the left and 30 mm
        // from the top and be 90 mm wide.
        EXPECT_NEAR(found->rect.left(), report::unitsFromMm(kPlaces[int(p.box)][2]), 0.5);
        EXPECT_NEAR(found->rect.top(), report::unitsFromMm(kPlaces[int(p.box)][1]), 0.5);
        EXPECT_NEAR(found->rect.width(), report::unitsFromMm(kPlaces[int(p.box)][0]), 0.5);
        // Only containment is asked for, so the layout may print other characters around the
        // value.
        EXPECT_TRUE(found->text.contains(p.text)) << found->text.toStdString();
    }
    const QString pdf = QDir(artefacts).filePath(u"cheque-on-layout.pdf"_s);
    report::exportPdf(rep.prepared(), pdf);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file begins with these characters, so this shows that a PDF was written, not merely
    // that a file exists.
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    // The preview is destroyed here, so no window from the printing is left when the payment is
    // issued.
    delete FDM1->Reports->lastPreview.data();
    QCoreApplication::processEvents();

    // ---- Issued with Ctrl+S: the leaf is written.
    roadtest::pressCtrlS(payment->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد"_s)) << messages[0].toStdString();
    messages.clear();
    // The join proves that the leaf points to the cheque row with its own number, not just that
    // both exist. A count of exactly 1 also rules out a second cheque row behind the same leaf.
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT COUNT(*) FROM D_DCheqe D JOIN Cheqe C ON C.Ch_AutoId = D.CheqeLastAutoId
                                 WHERE D.SerialForm = '500100' AND D.UseStatuse = 1 AND D.LastStatuse = :S
                                   AND C.Ch_No = '500100')sql"_s,
                    {{u"S"_s, int(st::LeafIssued)}})
            .toInt(),
        1);
    payment->close();
    QCoreApplication::processEvents();

    // ---- The book's leaf list (F7 of the book list): the leaf written to the supplier, 24 blank.
    main->action(u"NewBank"_s)->trigger();
    // The bank list was closed together with the other forms, so the old pointer must not be used;
    // the list and the book form are both looked up anew.
    banks = bankList(*main);
    ASSERT_NE(banks, nullptr);
    ASSERT_TRUE(banks->locateCode(u"1000"_s));
    QApplication::sendEvent(banks, &f8);
    books = qobject_cast<treasury::TFDastecheqe*>(main->FindMdiForm(u"FDastecheqe"_s));
    ASSERT_NE(books, nullptr);
    // F7 in the book list opens the leaves of the current book, so its only row is made current
    // first.
    books->Grid->setCurrentIndex(books->List->index(0, 0));
    QKeyEvent bookF7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(books, &bookF7);
    auto* leaves = qobject_cast<treasury::TFDCheqeList*>(main->FindMdiForm(u"FDCheqeList"_s));
    ASSERT_NE(leaves, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(leaves->chosenBank(), u"1000"_s);
    EXPECT_EQ(leaves->List->rowCount(), 25);
    // Each choice refills the list. One issued and 24 blank leaves add up to the book's 25, so no
    // leaf is in a third state.
    leaves->setChoice(st::LeafChoice::Issued);
    ASSERT_EQ(leaves->List->rowCount(), 1);
    EXPECT_EQ(leaves->List->value(0, u"SerialForm"_s).toString(), u"500100"_s);
    EXPECT_EQ(leaves->List->value(0, u"TypeStatus"_s).toString(), u"خرج شده"_s);
    EXPECT_TRUE(leaves->List->value(0, u"T_Na"_s).toString().contains(u"پخش لبنيات"_s))
        << leaves->List->value(0, u"T_Na"_s).toString().toStdString();
    leaves->setChoice(st::LeafChoice::Blank);
    EXPECT_EQ(leaves->List->rowCount(), 24);
    // The condition never holds, so events simply run until the limit of 50 is used up, which
    // gives the forms time to paint before the picture is taken.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"cheque-leaves.png"_s)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
}

} // namespace

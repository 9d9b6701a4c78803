// The road of received cheques in the running program, on a company made from the seed chart alone: two
// cheques come in on a receipt from the head-office party; the main form's received-cheques action opens
// the cheque form with both in hand; the first is cashed into the shop's cash box in its status dialog and
// issued with Ctrl+S, and the voucher the message names opens in the voucher editor with the cash box
// debited; the second is endorsed to a supplier picked on the dialog's party page.

#include "MoneyRoad.h"

#include "base/SolarDate.h"
#include "shell/UMain.h"
#include "shell/UVoucherActions.h"
#include "treasury/UCheqeDaryaftee.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include "core/ui/PickerRows.h"
#include "server/treasury/ChequeChain.h"
#include "tests/support/Pictures.h"

#include <QComboBox>
#include <QDir>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class ChequeRoad : public roadtest::ProgramRoad
{
protected:
    ChequeRoad() : ProgramRoad(u"cheque-road"_s) {}
};

// Both cheques are handled in one test because the steps build on each other: they come from one
// receipt, and the second status change expects receipt number 2, which needs the first to have
// been issued before it.
TEST_F(ChequeRoad, ReceivedChequesAreCashedIntoTheBoxAndEndorsedToASupplier)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه چک"_s, u"Cheq"_s, u"Chek_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    // The box's name matters as much as its code: the cashing dialog below is searched for this
    // text.
    ASSERT_EQ(roadtest::newCashBox(u"2000"_s, u"صندوق فروشگاه"_s), 1);
    // The endorsing step finds this party by its code 2001 and later recognises its account by the
    // name, so both must stay as they are used below.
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

    // ---- Two cheques received from the head-office party.
    int pickers = 0;
    // Opens a receipt with party 1000 already chosen. The result is null when the form did not
    // open, and the collected messages then tell why.
    auto* receipt = roadtest::openReceiptFor(*main, *runner, messages, u"1000"_s, pickers);
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    // Each cheque is given as number, amount and due date, all as text: the first is number 8001
    // for 4000, due 1405/10/20. The empty list before them adds no other lines.
    roadtest::addReceiptLines(
        *receipt, *runner, messages, {},
        {{u"8001"_s, u"4000"_s, u"1405/10/20"_s}, {u"8002"_s, u"3000"_s, u"1405/11/05"_s}});
    ASSERT_EQ(receipt->lineCount(TFResidVajh::LModati), 2) << messages.join(u" | "_s).toStdString();
    // The receipt has to be issued before the cheque form is opened, because only then are the
    // cheques in hand and listed there.
    roadtest::pressCtrlS(receipt->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد"_s)) << messages[0].toStdString();
    messages.clear();
    receipt->close();
    QCoreApplication::processEvents();

    // ---- The received-cheques action: both cheques in hand.
    main->action(u"D_Cheqe"_s)->trigger();
    auto* cheques = qobject_cast<treasury::TFCheqeDaryaftee*>(main->FindMdiForm(u"FCheqeDaryaftee"_s));
    ASSERT_NE(cheques, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    // findRow gives -1 for a number that is not listed. The row numbers hold only until the list
    // changes, so only the first is used for an action and 8002 is searched again later.
    const int first = cheques->List->findRow(u"Ch_No"_s, u"8001"_s);
    const int second = cheques->List->findRow(u"Ch_No"_s, u"8002"_s);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);

    // ---- The first cashed into the shop's cash box, issued with Ctrl+S.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* dialog = qobject_cast<treasury::TFCheqeDaryaftee_CSC*>(&d)) {
            // The box is matched by part of the text, so an entry that shows more than the plain
            // name is found too.
            const int box = dialog->CbBox->findText(u"صندوق فروشگاه"_s, Qt::MatchContains);
            EXPECT_GE(box, 0);
            dialog->CbBox->setCurrentIndex(box);
            // The choice is passed on by an explicit call after the index is set, and only then
            // confirmed, so that the confirmation works with the chosen box.
            dialog->ChooseBankOrBox();
            dialog->ConfirmClick();
            return dialog->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    // The value 6 asks for cashing, as the status read back below shows. The dialog is served
    // within this call, so the handler must be set beforehand.
    cheques->ActionChanged(first, 6);
    // The change is now one item of the form's document; the stored cheque is examined only after
    // Ctrl+S.
    ASSERT_EQ(cheques->document().items(), 1) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"cheque-cashing.png"_s)));
    roadtest::pressCtrlS(cheques->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    // The company is new, so its first status change gets number 1.
    EXPECT_TRUE(messages[0].contains(u"شماره رسيد تغيير وضعيت چکهاي دريافتي  = 1"_s))
        << messages[0].toStdString();
    // The voucher number exists only in the message text, so it is read from there; it must be
    // above 0 before it is used in the query and the editor.
    const int voucher = roadtest::voucherNamedIn(messages[0]);
    ASSERT_GT(voucher, 0) << messages[0].toStdString();
    messages.clear();
    EXPECT_EQ(cheques->List->findRow(u"Ch_No"_s, u"8001"_s), -1) << "the cashed cheque left the list";
    // A cheque has a row in Cheqe for each status it has passed through. Ch_IsLastStatus picks the
    // current one, whose debit account is the cash box after cashing.
    const QString boxAccount =
        year.scalar(uR"sql(SELECT Ch_DtAcc FROM Cheqe WHERE Ch_No = '8001' AND Ch_IsLastStatus = 1)sql"_s)
            .toString();
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT Ch_Status FROM Cheqe WHERE Ch_No = '8001' AND Ch_IsLastStatus = 1)sql"_s)
            .toInt(),
        server::treasury::ChequeCashed);
    // The message names the voucher by M_Num, while the lines hang on the header's A_Num, hence
    // the join. Amounts are stored times 10000, so the cheque of 4000 must show a debit of
    // 40,000,000 on the box's account.
    EXPECT_EQ(year.scalar(uR"sql(
        SELECT SUM(S.BEDEH) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
        WHERE H.M_Num = :V AND S.Acc_Code = :A)sql"_s,
                          {{u"V"_s, voucher}, {u"A"_s, boxAccount}})
                  .toLongLong(),
              4000LL * 10000);

    // ---- Its voucher in the voucher editor.
    ShowVoucherInEditor(*main, voucher);
    // The editor may open only after further events have run, so the test waits for the form
    // instead of looking once.
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FSanad"_s) != nullptr; }))
        << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"cheque-voucher.png"_s)));
    main->FindMdiForm(u"FSanad"_s)->close();
    QCoreApplication::processEvents();

    // ---- The second endorsed to the supplier on the dialog's party page.
    const int again = cheques->List->findRow(u"Ch_No"_s, u"8002"_s);
    // The row is looked up anew because 8001 has left the list: if it stood above 8002, the latter
    // moved from row 1 to row 0.
    ASSERT_GE(again, 0);
    runner->handler = [&](QDialog& d) -> int {
        if (auto* dialog = qobject_cast<treasury::TFCheqeDaryaftee_CSC*>(&d)) {
            const int row = dialog->Parties->findRow(u"Guy_Code"_s, u"2001"_s);
            EXPECT_GE(row, 0);
            // The handler must return a dialog result, so a missing supplier is recorded by the
            // EXPECT and the dialog cancelled instead of selecting row -1.
            if (row < 0)
                return MrCancel;
            // The index is taken from the Parties model itself, the model in which the row was
            // found.
            dialog->PartyGrid->setCurrentIndex(dialog->Parties->index(row, 0));
            dialog->EdNote->setText(u"بابت خريد لبنيات"_s);
            dialog->ConfirmClick();
            return dialog->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    // The value 1 asks for endorsing, which opens the same dialog class, but this time the handler
    // fills the party grid and the note.
    cheques->ActionChanged(again, 1);
    // One item, not two: the document was emptied when the first change was issued.
    ASSERT_EQ(cheques->document().items(), 1) << messages.join(u" | "_s).toStdString();
    roadtest::pressCtrlS(cheques->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].contains(u"= 2"_s)) << messages[0].toStdString();
    // The current row's debit account is joined to its name, so the check proves that the cheque
    // now stands against the supplier. The size is asserted before the first row is read.
    const auto endorsed = year.query(uR"sql(
        SELECT C.Ch_Status, A.Acc_Name FROM Cheqe C JOIN Accounting_Code A ON A.Acc_Code = C.Ch_DtAcc
        WHERE C.Ch_No = '8002' AND C.Ch_IsLastStatus = 1)sql"_s);
    ASSERT_EQ(endorsed.rows.size(), 1);
    EXPECT_EQ(endorsed.rows[0][0].toInt(), server::treasury::ChequeEndorsed);
    EXPECT_TRUE(endorsed.rows[0][1].toString().contains(u"پخش لبنيات"_s))
        << endorsed.rows[0][1].toString().toStdString();
    EXPECT_EQ(cheques->List->rowCount(), 0) << "nothing is left in hand";
}

} // namespace

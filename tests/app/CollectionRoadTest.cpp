// The road of cheques given to a bank in the running program, on a company made from the seed chart alone:
// two cheques come in from a buyer; the main form's collection action gives both to the shop's
// bank; the settling action clears the first with a bank charge and the bank bounces the second; each
// voucher opens in the voucher editor; the bounced cheques action lists the second as returned to its owner,
// and its money is taken on a receipt of the money-receipt form, which marks the return settled.

#include "MoneyRoad.h"

#include "base/SolarDate.h"
#include "shell/UMain.h"
#include "shell/UVoucherActions.h"
#include "treasury/UInFlowCheqe.h"
#include "treasury/UInFlow_CSC.h"
#include "treasury/UReturnCheqe.h"

#include "server/parties/PartyAccounts.h"
#include "server/treasury/ChequeChain.h"
#include "tests/support/Pictures.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Runs one long scenario in which the year database is prepared through stored procedures, the
// forms are worked through their own members, and the outcome is read back by SQL. Modal dialogs
// are answered by whatever lambda runner->handler holds at that moment, so each stage sets its
// handler before the step that raises them. The handlers gather dialog texts in one messages list,
// which is emptied between stages because the checks count its entries. The stages build on each
// other: a cheque has to reach the bank before it is settled, and bounce before its money is taken
// back.
class CollectionRoad : public roadtest::ProgramRoad
{
protected:
    CollectionRoad() : ProgramRoad(u"collection-road"_s) {}

    // A received cheque on a receipt issued on the server.
    static void receivedCheque(engine::Connection& year, const QString& party, const QString& number,
                               int rials)
    {
        // The return value is the id of the temporary receipt. The line, the party and the issuing
        // call all refer to it, so the four calls have to stay in this order.
        const qint64 tmp = year.call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        ASSERT_EQ(year.call(u"N_TmpVajh_Record;1"_s,
                            {{u"V_Id"_s, tmp},
                             {u"V_kind"_s, u"1"_s},
                             {u"V_No"_s, number},
                             {u"V_Price"_s, QVariant::fromValue(Currency::fromUnits(rials))},
                             {u"V_Date"_s, QDateTime(QDate::currentDate(), QTime(0, 0))},
                             {u"V_Desc"_s, u"فروش"_s},
                             {u"Se_Acc"_s, party},
                             {u"Dt_Acc"_s, u"1002000200001"_s},
                             {u"Ch_Jary"_s, u"55/1"_s},
                             {u"Ch_Place"_s, u"ملي"_s}})
                      .returnValue,
                  1);
        // The same party account goes on the temporary receipt as well as on its cheque line
        // (Se_Acc above).
        ASSERT_EQ(
            year.call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, party}}).returnValue,
            1);
        ASSERT_EQ(year.call(u"Sodore_vajh_Daryaftee;1"_s,
                            {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}})
                      .returnValue,
                  1);
    }
    // One cheque number can have several rows in Cheqe, one for each state it went through; the
    // Ch_IsLastStatus filter picks the current one.
    int statusOf(engine::Connection& year, const QString& number)
    {
        return year
            .scalar(uR"sql(SELECT Ch_Status FROM Cheqe WHERE Ch_No = :N AND Ch_IsLastStatus = 1)sql"_s,
                    {{u"N"_s, number}})
            .toInt();
    }
    // The voucher a success message names, opened in the voucher editor and closed again.
    void showVoucher(TMainForm& main, const QString& message, const QString& picture)
    {
        const int voucher = roadtest::voucherNamedIn(message);
        // Without a voucher number in the message there is nothing to open, so the helper stops
        // here and prints the text it was given.
        ASSERT_GT(voucher, 0) << message.toStdString();
        ShowVoucherInEditor(main, voucher);
        EXPECT_TRUE(roadtest::eventsUntil([&] { return main.FindMdiForm(u"FSanad"_s) != nullptr; }));
        // The condition is never true, so this only keeps events running for the whole time limit
        // and lets the editor paint before the picture is taken.
        roadtest::eventsUntil([] { return false; }, 50);
        EXPECT_TRUE(testsupport::savePicture(main, QDir(artefacts).filePath(picture)));
        // The wait above is an EXPECT and does not stop the helper, hence the null check. Closing
        // the editor matters for the second call: a leftover FSanad would satisfy its wait at
        // once.
        if (QWidget* editor = main.FindMdiForm(u"FSanad"_s))
            editor->close();
        QCoreApplication::processEvents();
    }
};

// ASSERT is used where a later step needs the result, such as a form pointer or a message index;
// EXPECT lets the road go on and report more.
TEST_F(CollectionRoad, ChequesGivenToTheBankAreClearedWithAChargeOrBouncedAndPaidBack)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه وصول"_s, u"Vosol"_s, u"Vosol_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    ASSERT_EQ(roadtest::newCashBox(u"2000"_s, u"صندوق فروشگاه"_s), 1);
    // The dialog handler later chooses the bank by index 0, so another bank listed ahead of this
    // one would change where the cheques go.
    ASSERT_EQ(year.call(u"New_Bank;1"_s, {{u"B_CODE"_s, u"1000"_s},
                                          {u"B_NAME"_s, u"ملت"_s},
                                          {u"B_SHOBE"_s, u"مرکزي"_s},
                                          {u"B_JARY"_s, u"100/1"_s},
                                          {u"B_NOTE"_s, QVariant()},
                                          {u"B_TEL"_s, QVariant()},
                                          {u"B_FAX"_s, QVariant()},
                                          {u"B_ADD"_s, QVariant()},
                                          {u"B_BYMOJODY"_s, QVariant()},
                                          {u"B_L_BALANCE"_s, QVariant()},
                                          {u"B_NuCard"_s, QVariant()},
                                          {u"B_NuIBAN"_s, QVariant()},
                                          {u"B_Active"_s, 1}})
                  .returnValue,
              1);
    ASSERT_EQ(year.call(u"New_Guy;1"_s, {{u"G_Code"_s, u"2001"_s},
                                         {u"D_SH_Code"_s, QVariant()},
                                         {u"D_P_Code"_s, QVariant()},
                                         {u"G_Name"_s, u"مشتري عمده"_s},
                                         {u"G_Kind"_s, 0},
                                         {u"BuyerKind"_s, u"M"_s},
                                         {u"G_Credit"_s, 0},
                                         {u"BYPrice"_s, 0},
                                         {u"BYKind"_s, 0},
                                         {u"Tax_PreTelCode"_s, QString()},
                                         {u"GG_MemList"_s, QVariant()}})
                  .returnValue,
              1);
    // The cheques are booked on the buyer's account, not on the code 2001, so the account is
    // looked up once the buyer exists.
    const QString party = server::parties::partyAccount(year, u"2001"_s, 0);
    ASSERT_FALSE(party.isEmpty());
    // The two amounts differ on purpose of the later steps: 5000 is cleared, and the 3000 of
    // cheque 8102 is what the last receipt has to take.
    receivedCheque(year, party, u"8101"_s, 5000);
    receivedCheque(year, party, u"8102"_s, 3000);
    // A failed ASSERT inside receivedCheque only leaves that helper, so the test has to ask for it
    // here before going on without its cheques.
    if (HasFatalFailure())
        return;

    // ---- Both given to the bank from the collection action.
    main->action(u"SetInFlow"_s)->trigger();
    auto* toBank = qobject_cast<treasury::TFSetInFlowCheqe*>(main->FindMdiForm(u"FSetInFlowCheqe"_s));
    ASSERT_NE(toBank, nullptr) << messages.join(u" | "_s).toStdString();
    // The known dialog is filled in and confirmed, and its own result is returned as if a user had
    // closed it. Any other dialog leaves its text in messages, where the later size checks will
    // notice it.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* dialog = qobject_cast<treasury::TFInFlow_CSC*>(&d)) {
            dialog->ChooseBank(0);
            dialog->ConfirmClick();
            return dialog->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    // Rows are found by cheque number, so the order of the list does not matter. Action 1 gives a
    // cheque to the bank in this form; in the settling form 2 clears it and 3 bounces it.
    for (const QString& number : {u"8101"_s, u"8102"_s})
        toBank->ActionChanged(toBank->List->findRow(u"Ch_No"_s, number), 1);
    ASSERT_EQ(toBank->document().items(), 2) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"collection-to-bank.png"_s)));
    // Both cheques are saved as one document, so a single success message is expected.
    roadtest::pressCtrlS(toBank->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    // Only 8101 is read back here; that 8102 went along shows in the two rows of the settling
    // list.
    EXPECT_EQ(statusOf(year, u"8101"_s), server::treasury::ChequeInCollection);
    messages.clear();
    toBank->close();
    QCoreApplication::processEvents();

    // ---- The first cleared with a charge of 20, the second bounced by the bank.
    main->action(u"CSC_InFlow"_s)->trigger();
    auto* settle = qobject_cast<treasury::TFInFlowAction*>(main->FindMdiForm(u"FInFlowAction"_s));
    ASSERT_NE(settle, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(settle->List->rowCount(), 2);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"collection-settling.png"_s)));
    // This replaces the bank-choosing handler: the same dialog class now gets a charge of 20.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* dialog = qobject_cast<treasury::TFInFlow_CSC*>(&d)) {
            dialog->SetCharge(true);
            dialog->EdCharge->setText(u"20"_s);
            dialog->ConfirmClick();
            return dialog->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    settle->ActionChanged(settle->List->findRow(u"Ch_No"_s, u"8101"_s), 2);
    // One item, because 8102 is left alone until the first save is done; each cheque thus gets its
    // own message and voucher.
    ASSERT_EQ(settle->document().items(), 1) << messages.join(u" | "_s).toStdString();
    roadtest::pressCtrlS(settle->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(statusOf(year, u"8101"_s), server::treasury::ChequeCollected);
    // Copied before messages is emptied, since the voucher number in this text is needed again
    // after the form is closed.
    const QString cleared = messages[0];
    messages.clear();
    // A handler without the charge is needed here, otherwise the bounced cheque would be given the
    // 20 as well.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* dialog = qobject_cast<treasury::TFInFlow_CSC*>(&d)) {
            dialog->ConfirmClick();
            return dialog->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    // The row is looked up afresh because the save of 8101 may have changed the list.
    settle->ActionChanged(settle->List->findRow(u"Ch_No"_s, u"8102"_s), 3);
    roadtest::pressCtrlS(settle->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(statusOf(year, u"8102"_s), server::treasury::ChequeBounced);
    const QString bounced = messages[0];
    messages.clear();
    settle->close();
    QCoreApplication::processEvents();
    showVoucher(*main, cleared, u"collection-cleared-voucher.png"_s);
    showVoucher(*main, bounced, u"collection-bounced-voucher.png"_s);

    // ---- The bounced cheque returned to its owner: its money taken on a receipt.
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"ReturnCheqe"_s)->trigger();
    auto* returns = qobject_cast<treasury::TFReturnCheqe*>(main->FindMdiForm(u"FReturnCheqe"_s));
    ASSERT_NE(returns, nullptr) << messages.join(u" | "_s).toStdString();
    // Row numbers belong to the list being shown, so the switch has to come before findRow and
    // TakeMoney.
    returns->SwitchList(1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"collection-returned.png"_s)));
    const int row = returns->List->findRow(u"Ch_No"_s, u"8102"_s);
    // findRow answers -1 for a number it does not find, and TakeMoney must not be given that.
    ASSERT_GE(row, 0) << messages.join(u" | "_s).toStdString();
    messages.clear();
    returns->TakeMoney(row);
    auto* receipt = qobject_cast<TFResidVajh*>(main->FindMdiForm(u"FResidVajh"_s));
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    // The list form stays disabled while its receipt is open and is expected back once the receipt
    // is issued, which the wait further down checks.
    EXPECT_FALSE(returns->isEnabled());
    roadtest::eventsUntil([] { return false; }, 50);
    // The sum equals the whole amount of cheque 8102.
    roadtest::addReceiptLines(*receipt, *runner, messages, u"3000"_s, {});
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"collection-returned-receipt.png"_s)));
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        // The text is added before the size is tested, so the first dialog sees 1 and gets Yes,
        // and the second sees 2 and is just closed.
        return messages.size() == 1 ? MrYes : MrClose;
    };
    receipt->ConfirmClick();
    // Two texts are expected, the question and then the result; the size has to be sure before
    // messages[1] is read.
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[1].startsWith(u"رسيد وجه مورد نظر صادر شد"_s)) << messages[1].toStdString();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return returns->isEnabled(); }));
    // The count covers the whole table and still has to be 1, because only one cheque bounced in
    // this new company.
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM CheqeReturns WHERE ChR_Status = 1)sql"_s).toInt(), 1);
    EXPECT_EQ(returns->List->findRow(u"Ch_No"_s, u"8102"_s), -1) << "the settled return left the list";
}

} // namespace

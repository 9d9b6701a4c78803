// The road of an issued cheque in the running program, on a company made from the seed chart alone: a
// payment to a supplier by a cheque drawn on the shop's bank; the main form's issued-cheques action lists it
// open; it is cleared from its bank in its dialog and issued with Ctrl+S; the browser of status changes,
// opened from its action, shows the issued document, which is cancelled, and the cheque is open again.

#include "MoneyRoad.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "shell/UMain.h"
#include "treasury/UCheqeDaryaftee.h"
#include "treasury/UCheqePardakhty.h"
#include "treasury/UViewCheqe.h"

#include "server/parties/PartyAccounts.h"
#include "server/treasury/ChequeChain.h"
#include "tests/support/Pictures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The fixture adds nothing but its name, which it hands to the base. The test below takes
// startWithNewCompany, runner and artefacts from that base.
class IssuedChequeRoad : public roadtest::ProgramRoad
{
protected:
    IssuedChequeRoad() : ProgramRoad(u"issued-cheque-road"_s) {}
};

// The steps build on one another, so what later steps depend on is checked with ASSERT, which ends
// the test, while pictures and cheque statuses use EXPECT and let the road go on.
TEST_F(IssuedChequeRoad, IssuedChequeIsClearedThenTheDocumentIsCancelledInTheBrowser)
{
    // Collects the texts of dialogs met on the way. The handlers below append to it by reference,
    // and the checks print it, so a failure shows what the program said.
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه پرداخت"_s, u"Pard"_s, u"Pard_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    // The account number 100/1 given here is repeated as Ch_Jary when the cheque is drawn, so the
    // two must be changed together. A return value of 1 is taken as success, here and in the later
    // calls.
    ASSERT_EQ(year.call(u"New_Bank;1"_s, {{u"B_CODE"_s, u"1000"_s},
                                          {u"B_NAME"_s, u"ملت"_s},
                                          {u"B_SHOBE"_s, u"مرکزي"_s},
                                          {u"B_JARY"_s, u"100/1"_s},
                                          {u"B_NOTE"_s, QVariant()},
                                          {u"B_TEL"_s, QVariant()},
                                          {u"B_FAX"_s, QVariant()},
                                          {u"B_ADD"_s, QVariant()},
                                          {u"B_BYMOJODY"_s, QVariant::fromValue(Currency::fromUnits(50'000))},
                                          {u"B_L_BALANCE"_s, QVariant()},
                                          {u"B_NuCard"_s, QVariant()},
                                          {u"B_NuIBAN"_s, QVariant()},
                                          {u"B_Active"_s, 1}})
                  .returnValue,
              1);
    // The bank's account code is not among the parameters above, so it is read back from the new
    // row. A missing row or a NULL would come out as an empty string, hence the check before it is
    // used as Ch_P_AccBank.
    const QString bank =
        year.scalar(uR"sql(SELECT B_Acc_Code FROM Bank WHERE B_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(bank.isEmpty());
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
    // This account is used twice, as Dt_Acc of the cheque record and as Acc_TarafHesab of its
    // header, so both name the same party.
    const QString supplier = server::parties::partyAccount(year, u"2001"_s, 1);
    ASSERT_FALSE(supplier.isEmpty());

    // ---- A payment to the supplier by a cheque drawn on the bank.
    const qint64 tmp = year.call(u"New_TmpH_Pardakhte_Vajh;1"_s).returnValue;
    // A null that still carries the string type, unlike the plain QVariant() passed for the AutoId
    // parameters, which has no type.
    const auto null = QVariant(QMetaType::fromType<QString>());
    // One record under the temporary header tmp: cheque 9301 for 4000, dated today at midnight.
    // The number 9301 is the key by which the list and the status query find the cheque later.
    ASSERT_EQ(
        year.call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, tmp},
                                            {u"V_kind"_s, u"1"_s},
                                            {u"V_No"_s, u"9301"_s},
                                            {u"V_Price"_s, QVariant::fromValue(Currency::fromUnits(4000))},
                                            {u"V_Date"_s, QDateTime(QDate::currentDate(), QTime(0, 0))},
                                            {u"V_Desc"_s, u"خريد لبنيات"_s},
                                            {u"Se_Acc"_s, u"2001000200001"_s},
                                            {u"Dt_Acc"_s, supplier},
                                            {u"Ch_Jary"_s, u"100/1"_s},
                                            {u"Ch_Place"_s, null},
                                            {u"Ch_UserCode"_s, null},
                                            {u"Ch_P_AccBank"_s, bank},
                                            {u"Ch_Sayad"_s, null},
                                            {u"Ch_City"_s, null},
                                            {u"Ch_OzName"_s, null},
                                            {u"Ch_OzCode"_s, null},
                                            {u"AutoId_SelectedExistsCheqe"_s, QVariant()},
                                            {u"Bank_Cost"_s, QVariant()},
                                            {u"T_PS_AutoId"_s, QVariant()},
                                            {u"T_FS_AutoId"_s, QVariant()}})
            .returnValue,
        1);
    // The header gets its party before the issuing call, which receives just the temporary id and
    // two zeros.
    ASSERT_EQ(
        year.call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, supplier}}).returnValue,
        1);
    ASSERT_EQ(year.call(u"Sodore_vajh_Pardakhtee;1"_s,
                        {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}})
                  .returnValue,
              1);

    // ---- The issued-cheques action lists it open.
    main->action(u"P_Cheqe"_s)->trigger();
    auto* cheques = qobject_cast<treasury::TFCheqePardakhty*>(main->FindMdiForm(u"FCheqePardakhty"_s));
    ASSERT_NE(cheques, nullptr) << messages.join(u" | "_s).toStdString();
    // findRow gives -1 when nothing matches and row 0 is a valid hit, so the test is for 0 or
    // more.
    const int row = cheques->List->findRow(u"Ch_No"_s, u"9301"_s);
    ASSERT_GE(row, 0);

    // ---- Cleared from its bank in the dialog, issued with Ctrl+S.
    runner->handler = [&](QDialog& d) -> int {
        // The clearing dialog is confirmed with the values it opens with, and its own result is
        // passed back, not a fixed success code. Other dialogs are recorded and closed, so an
        // unexpected message appears in the next failed check.
        if (auto* dialog = qobject_cast<treasury::TFCheqePardakhty_CSC*>(&d)) {
            dialog->ConfirmClick();
            return dialog->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    // The handler has to be in place by now, because this change of the row's action brings up the
    // clearing dialog. Afterwards the form's document holds one item, waiting for Ctrl+S.
    cheques->ActionChanged(row, 1);
    ASSERT_EQ(cheques->document().items(), 1) << messages.join(u" | "_s).toStdString();
    // The condition is never true, so events run until the time limit of 50 is used up, which lets
    // the window paint before the picture is taken.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"issued-cheque-clearing.png"_s)));
    roadtest::pressCtrlS(cheques->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].contains(u"= 1"_s)) << messages[0].toStdString();
    // Emptied because the cancelling handler further down picks its answer by the number of
    // messages.
    messages.clear();
    // Queries the database afresh at each call. Ch_IsLastStatus = 1 restricts it to the cheque's
    // current status, so the same lambda serves after clearing and after cancelling.
    const auto status = [&] {
        return year
            .scalar(uR"sql(SELECT Ch_Status FROM Cheqe WHERE Ch_No = '9301' AND Ch_IsLastStatus = 1)sql"_s)
            .toInt();
    };
    EXPECT_EQ(status(), server::treasury::ChequeIssuedCleared);
    EXPECT_EQ(cheques->List->findRow(u"Ch_No"_s, u"9301"_s), -1) << "the cleared cheque left the list";

    // ---- The browser of status changes: the issued document seen and cancelled.
    CurrentAccess.F_ViewCheqe.insert(TypeAmaliat::FA_Del);
    main->action(u"Edit_ChangeInCheqe"_s)->trigger();
    auto* browser = qobject_cast<treasury::TFViewCheqe*>(main->FindMdiForm(u"FViewCheqe"_s));
    ASSERT_NE(browser, nullptr) << messages.join(u" | "_s).toStdString();
    browser->SetOperation(1);
    ASSERT_EQ(browser->shownNumber(), 1);
    EXPECT_EQ(browser->LbCount->text(), u"1"_s);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"issued-cheque-browser.png"_s)));
    // The text is appended before the count is tested: the first dialog makes the size 1 and is
    // answered Yes, the second makes it 2 and is answered OK. Starting with a leftover message
    // would answer the question with OK.
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return messages.size() == 1 ? MrYes : MrOk;
    };
    browser->CancelClick();
    // Exactly two dialogs are expected, the question and then the report of success, so
    // messages[1] below is the report.
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[1].contains(u"ابطال تغيير وضعيت با موفقيت انجام شد"_s)) << messages[1].toStdString();
    EXPECT_EQ(status(), server::treasury::ChequeIssuedOpen) << "the cheque is open again";
    messages.clear();
    // Replaces the handler that answers Yes to a first message, so a dialog raised while the list
    // is run again is recorded and closed.
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    // The list form has stayed open since the clearing, when the cheque left it, so its query is
    // run again before looking for the row.
    cheques->RunRange();
    EXPECT_GE(cheques->List->findRow(u"Ch_No"_s, u"9301"_s), 0) << "listed again";
}

} // namespace

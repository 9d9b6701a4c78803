// The collection forms, their dialog and the bounced cheques form on a connected year: the settling values,
// the note's date, the dialog refusing OK without a bank or a heading, a cheque given to a bank and cleared
// with a charge through the forms, the filters, closing without a question, list 1 without the
// bounced-cheques account, the owner filter, and a returned cheque's money taken on a receipt.

#include "IssuedChequesFixture.h"

#include "treasury/ChequeStatusDocument.h"
#include "treasury/UInFlowCheqe.h"
#include "treasury/UInFlow_CSC.h"
#include "treasury/UReturnCheqe.h"

#include "core/ui/Dialogs.h"
#include "server/payments/ReturnedChequeReceipt.h"
#include "server/treasury/ChequeCollection.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;
namespace st = server::treasury;

namespace
{

TEST(CollectionDialogRules, EachSettlingValueGivesItsStateAndActionType)
{
    struct Case {
        int value;
        int status;
        QChar action;
    };
    // The action types do not follow the order of the values: 2 gives type 3, 3 gives type 2, and
    // 4 keeps 4. A mix-up of the first two would record a cleared cheque as bounced.
    const Case cases[] = {
        {2, st::ChequeCollected, u'3'}, {3, st::ChequeBounced, u'2'}, {4, st::ChequeInHand, u'4'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TFInFlow_CSC::NewStatusOf(c.value), c.status);
        EXPECT_EQ(st::collectionActionOf(TFInFlow_CSC::NewStatusOf(c.value)), c.action);
    }
    // Value 1 gives a cheque to the bank and settles nothing, so it stands outside the table.
    EXPECT_EQ(TFInFlow_CSC::NewStatusOf(1), st::ChequeInCollection);
}

// The mark is the word before the bracket together with the bracket itself. The ten characters
// after it, such as 1404/01/05, are overwritten and the rest stays, whether a closing bracket or
// more text. A note without the mark comes back unchanged.
TEST(CollectionDialogRules, ATypedDateReplacesTenCharactersAfterTheFirstMark)
{
    struct Case {
        const char* name;
        QString note;
        QString expected;
    };
    const Case cases[] = {
        {"one mark", u"وصول چک برات [ 5 ] به بانک در (1404/01/05)"_s,
         u"وصول چک برات [ 5 ] به بانک در (1404/02/09)"_s},
        {"two marks, the first", u"الف در (1404/01/05) ب در (1404/01/05)"_s,
         u"الف در (1404/02/09) ب در (1404/01/05)"_s},
        {"a longer text after the mark", u"يادداشت در (1404/01/05 ساعت)"_s,
         u"يادداشت در (1404/02/09 ساعت)"_s},
        {"no mark", u"يادداشت بدون تاريخ"_s, u"يادداشت بدون تاريخ"_s},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TFInFlow_CSC::ReplaceNoteDate(c.note, u"1404/02/09"_s), c.expected);
    }
}

// Adds the accounts and access flags the collection forms need, and helpers that drive a cheque
// through the forms. The dialog answers are queued first and are used up in the order the form
// opens its dialogs.
class CollectionFormsTest : public IssuedChequesFixture
{
protected:
    // The first eight digits are the P_Code under which SetUp links this account to bank 1.
    static inline const QString kCharge = u"6001000500001"_s;
    static inline const QString kBounced = u"1002000200002"_s;

    void SetUp() override
    {
        IssuedChequesFixture::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it is checked
        // here before building on a half-made year.
        if (HasFatalFailure())
            return;
        for (const QString& code : {kCharge, kBounced})
            ASSERT_EQ(newAccount(code), server::accounts::AccountCreated);
        // Ties the charge account to bank 1, the bank the cheques are given to, so a charge has an
        // account to go to.
        year->exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '60010005'))sql"_s,
                   {{u"A"_s, kCharge}});
        // The flags are raised before any test opens one of the forms.
        CurrentAccess.F_SetInFlowCheqe = true;
        CurrentAccess.F_InFlowCsc = true;
    }
    static QString today() { return DateToSolarStr(QDate::currentDate()); }

    // Chooses the first bank and confirms.
    static testsupport::ScriptedModalRunner::Answer toTheBank()
    {
        // The answer runs when the dialog opens. Casting to a reference throws if some other
        // dialog appears, so a wrong dialog cannot pass unnoticed.
        return [](QDialog& d) {
            auto& dialog = dynamic_cast<TFInFlow_CSC&>(d);
            dialog.ChooseBank(0);
            // Tests look for this number again, in the stored collection row and on the settling
            // dialog.
            dialog.EdFormNo->setText(u"88"_s);
            dialog.ConfirmClick();
            // Returns what the dialog decided itself, so a refused confirmation is not reported as
            // OK.
            return dialog.result();
        };
    }
    static testsupport::ScriptedModalRunner::Answer settled(const QString& charge)
    {
        // The charge is copied into the answer, because the dialog opens after this function has
        // returned.
        return [charge](QDialog& d) {
            auto& dialog = dynamic_cast<TFInFlow_CSC&>(d);
            // An empty text means no charge: the option stays unticked and the page is confirmed
            // as it was prepared.
            if (!charge.isEmpty()) {
                dialog.SetCharge(true);
                dialog.EdCharge->setText(charge);
            }
            dialog.ConfirmClick();
            return dialog.result();
        };
    }
    // The cheque given to the bank through the form; its row in collection.
    qint64 givenToBank(const QString& number, qint64 rials)
    {
        const qint64 row = receivedCheque(rials, number);
        ScriptedDialogs dialogs;
        TFSetInFlowCheqe form;
        dialogs.answer(toTheBank());
        // Action 1 gives the cheque to the bank and opens the dialog, which uses up the answer
        // queued just above. Nothing is final until IssueClick.
        form.ActionChanged(form.List->findRow(u"Ch_AutoId"_s, row), 1);
        dialogs.answer(MrOk); // the issue's message
        form.IssueClick();
        // The cheque is looked up again by its number, since the row marked as its last status
        // need not be the one first received.
        return count(uR"sql(SELECT Ch_AutoId FROM Cheqe WHERE Ch_IsLastStatus = 1 AND Ch_No = :N)sql"_s,
                     {{u"N"_s, number}});
    }
    // Sums the automatic lines of the newest document by account, the BEDEH total first and the
    // BESTAN total second, in whole rials. Lines of the same account are merged, so a bank with 70
    // on one side and 4 on the other appears as one pair.
    std::map<QString, std::pair<qint64, qint64>> linesOfLastDocument()
    {
        std::map<QString, std::pair<qint64, qint64>> out;
        const auto rows = year->query(uR"sql(
            SELECT S.Acc_Code, SUM(S.BEDEH), SUM(S.BESTAN) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
            WHERE L.NuCsc = (SELECT MAX(Nu_Csc) FROM H_Csc) AND S.Auto_Create = 1 GROUP BY S.Acc_Code)sql"_s);
        for (const auto& r : rows.rows)
            out[r[0].toString()] = {r[1].toLongLong() / 10000, r[2].toLongLong() / 10000};
        return out;
    }
};

TEST_P(CollectionFormsTest, ABankListWithoutBanksOrHeadingKeepsOkDisabled)
{
    const qint64 row = receivedCheque(20, u"300"_s);
    struct Case {
        const char* name;
        QString statement;
        QString message;
    };
    // The cases build on each other: the bank accounts are still deleted when the heading is
    // cleared. Only the heading's message is expected then, so the heading is checked before the
    // banks.
    const std::vector<Case> cases{
        {"no bank with an in-collection account",
         uR"sql(DELETE FROM Bank_Acc WHERE P_Code = '10020003')sql"_s,
         u"براي هيچيک از بانکهاي شما حساب در جريان وصول ايجاد نشده است"_s},
        {"the heading unset", uR"sql(UPDATE AutoCode SET Acc_Bank_InFlow = NULL)sql"_s,
         u"سرفصل درجريان وصول در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات برنامه سرفصل در جريان وصول را به برنامه معرفي نماييد"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        year->exec(c.statement);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        TFInFlow_CSC dialog;
        dialog.Prepare(1, double(row), u"300"_s, SetToInFlow);
        EXPECT_EQ(messages(dialogs), QStringList{c.message});
        EXPECT_FALSE(dialog.BtOk->isEnabled());
        // Called directly, past the disabled button, to show that the confirmation itself refuses
        // as well.
        dialog.ConfirmClick();
        EXPECT_NE(dialog.result(), MrOk);
    }
}

TEST_P(CollectionFormsTest, AChequeGivenToTheBankAndClearedWithACharge)
{
    const qint64 atBank = givenToBank(u"401"_s, 70);
    EXPECT_EQ(currentStatusOf(u"401"_s), st::ChequeInCollection);
    // Proves that the bank and the form number entered in the dialog reached the stored row.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM InFlow WHERE Ch_AutoId = :R AND ActionType = '1' AND BankCode = '1'
                              AND IF_NuResid = '88')sql"_s,
              {{u"R"_s, atBank}}),
        1);
    // Giving the cheque moves its 70 from the account of cheques held to the in-collection
    // account.
    EXPECT_EQ(linesOfLastDocument(),
              (std::map<QString, std::pair<qint64, qint64>>{{kInFlow, {70, 0}}, {kChequesIn, {0, 70}}}));

    ScriptedDialogs dialogs;
    TFInFlowAction form;
    EXPECT_EQ(form.LbInCount->text(), u"1"_s);
    ASSERT_EQ(form.List->rowCount(), 1);
    EXPECT_EQ(form.List->value(0, u"Shdate"_s).toString(), today());
    dialogs.answer(settled(u"4"_s));
    // Action 2 clears the cheque. The choice waits as one item in the form's document until it is
    // issued.
    form.ActionChanged(0, 2);
    EXPECT_EQ(form.document().items(), 1);
    // No registration date is asked for or checked: the settlement goes at once into a new voucher.
    EXPECT_EQ(form.EdSabtDate, nullptr);
    dialogs.answer(MrOk); // the issue's message
    form.IssueClick();
    EXPECT_EQ(currentStatusOf(u"401"_s), st::ChequeCollected);
    // The bank takes in 70 and pays 4, the in-collection account gives up its 70 and the charge
    // account takes the 4. Both sides add up to 74.
    EXPECT_EQ(linesOfLastDocument(), (std::map<QString, std::pair<qint64, qint64>>{
                                         {kBank, {70, 4}}, {kInFlow, {0, 70}}, {kCharge, {4, 0}}}));
    EXPECT_EQ(count(uR"sql(SELECT CscKind FROM H_Csc WHERE Nu_Csc = (SELECT MAX(Nu_Csc) FROM H_Csc))sql"_s),
              st::CscKindOnCollection);
    // A settled cheque is no longer in collection, so both the list and its counter drop to zero.
    EXPECT_EQ(form.List->rowCount(), 0);
    EXPECT_EQ(form.LbInCount->text(), u"0"_s);
}

TEST_P(CollectionFormsTest, AClearingWithoutAChargeSendsNone)
{
    givenToBank(u"402"_s, 30);
    ScriptedDialogs dialogs;
    TFInFlowAction form;
    // The charge ticked, typed and unticked again: nothing of it is sent.
    dialogs.answer([](QDialog& d) {
        auto& dialog = dynamic_cast<TFInFlow_CSC&>(d);
        dialog.SetCharge(true);
        dialog.EdCharge->setText(u"9"_s);
        // Unticked after typing, so the typed 9 must not be taken from the box on confirmation.
        dialog.SetCharge(false);
        dialog.ConfirmClick();
        return dialog.result();
    });
    // The choice is stored in the temporary detail table at once, so the test can read it without
    // issuing the document.
    form.ActionChanged(0, 2);
    const auto details =
        year->query(uR"sql(SELECT ActionType, ActionExpense, ExpenseDesc FROM TmpDInFlow)sql"_s);
    ASSERT_EQ(details.rowCount(), 1);
    EXPECT_EQ(details.rows[0][0].toString(), u"3"_s);
    // No charge means an amount of 0 and a null description, not an empty text.
    EXPECT_EQ(details.rows[0][1].toLongLong(), 0);
    EXPECT_TRUE(details.rows[0][2].isNull());
    // Closing with the line asks nothing and drops the document.
    const std::size_t shown = dialogs.shown().size();
    EXPECT_TRUE(form.close());
    EXPECT_EQ(dialogs.shown().size(), shown);
    // Header and details must both go; a row left in either table would remain after the form is
    // gone.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHCsc)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDInFlow)sql"_s), 0);
}

TEST_P(CollectionFormsTest, BouncedByTheBankGoesToItsOwner)
{
    givenToBank(u"403"_s, 50);
    ScriptedDialogs dialogs;
    TFInFlow_CSC dialog;
    const qint64 row =
        count(uR"sql(SELECT Ch_AutoId FROM Cheqe WHERE Ch_IsLastStatus = 1 AND Ch_No = '403')sql"_s);
    // The dialog is prepared without being run, so its values can be read before anything is
    // confirmed.
    dialog.Prepare(3, double(row), u"403"_s, ActionOnInFlow);
    EXPECT_EQ(dialog.LbOwnerCode->text(), buyer);
    EXPECT_EQ(dialog.LbFish->text(), u"88"_s);
    const TCSCFormValue v = dialog.GetCSC_Value();
    // For a bounce the destination is the cheque's owner, so the buyer's code appears both on the
    // label and in the value handed to the form.
    EXPECT_EQ(v.DestAccCode, buyer);
    EXPECT_EQ(v.NewCheqeStatus, st::ChequeBounced);
    // A date typed into the page goes into the note.
    dialog.EdActionDate->setText(u"1404/02/09"_s);
    // Leaving the box checks the date and, if it is valid, writes it into the note. The check is
    // fatal because the note is examined next.
    ASSERT_TRUE(dialog.DateLeft(dialog.EdActionDate));
    EXPECT_TRUE(dialog.EdNote->text().endsWith(u" در (1404/02/09)"_s));
    // Month 13 and day 40 do not exist, so leaving the box is refused with a message.
    dialog.EdActionDate->setText(u"1404/13/40"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(dialog.DateLeft(dialog.EdActionDate));
    EXPECT_EQ(messages(dialogs).back(), u"تاريخ را صحيح وارد نماييد!"_s);
}

TEST_P(CollectionFormsTest, TheGiverFilterListsOnlyThatPayersChequesInHand)
{
    receivedCheque(10, u"501"_s);
    const qint64 other = chequeOfVoucher(true, 12, u"502"_s, colleague);
    ScriptedDialogs dialogs;
    TFSetInFlowCheqe form;
    EXPECT_EQ(form.List->rowCount(), 2);
    struct Case {
        const char* name;
        QString giver;
        QString amount;
        int compare;
        int rows;
    };
    // Here comparison 0 is smaller, 1 equal and 2 greater, an order different from the report
    // forms. With cheques of 10 and 12, smaller than 12 leaves the 10, equal leaves the 12 and
    // greater leaves none. The comparison does nothing while the amount is empty.
    const std::vector<Case> cases{
        {"the colleague", colleague, {}, 1, 1},
        {"the buyer", buyer, {}, 1, 1},
        {"a quote is a value", u"x' OR '1'='1"_s, {}, 1, 0},
        {"smaller than 12", {}, u"12"_s, 0, 1},
        {"equal to 12", {}, u"12"_s, 1, 1},
        {"greater than 12", {}, u"12"_s, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter is read from the label's text, and each case sets it anew, so an empty giver
        // lifts the previous one.
        form.LbGiverCode->setText(c.giver);
        form.EdAmount->setText(c.amount);
        form.CbCompare->setCurrentIndex(c.compare);
        form.RunRange();
        EXPECT_EQ(form.List->rowCount(), c.rows);
    }
    form.LbGiverCode->setText(colleague);
    form.EdAmount->clear();
    form.RunRange();
    ASSERT_EQ(form.List->rowCount(), 1);
    EXPECT_EQ(form.List->value(0, u"Ch_AutoId"_s).toLongLong(), other);
}

// Adds a replacement for the money-receipt form and helpers that bring a cheque back to its owner
// and build the receipt that settles it.
class ReturnChequeFormTest : public CollectionFormsTest
{
protected:
    void SetUp() override
    {
        CollectionFormsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The money-receipt form stands in as an empty window: the test hands back the receipt itself.
        RegisterFormClass(u"TFResidVajh"_s, [this](QWidget*) {
            moneyForms.push_back(std::make_unique<QWidget>());
            // The factory hands out a plain pointer while the list keeps ownership, so the window
            // lives until TearDown.
            return moneyForms.back().get();
        });
    }
    void TearDown() override
    {
        // Unregistered before the windows are destroyed, since the factory refers to this fixture
        // and its list.
        UnregisterForm(u"TFResidVajh"_s);
        moneyForms.clear();
        CollectionFormsTest::TearDown();
    }
    std::vector<std::unique_ptr<QWidget>> moneyForms;

    // A cash receipt from the owner built on the server, as the money-receipt form would leave it.
    qint64 receiptFromOwner(qint64 rials)
    {
        // The temporary receipt's id ties the following calls together: one adds the cash line
        // from the buyer to the cash box, the other names the buyer as the party. Both must return
        // 1.
        const qint64 tmp = year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        EXPECT_EQ(year->call(u"N_TmpVajh_Record;1"_s,
                             {{u"V_Id"_s, tmp},
                              {u"V_kind"_s, u"0"_s},
                              {u"V_Price"_s, QVariant::fromValue(Currency::fromUnits(rials))},
                              {u"V_Date"_s, QDateTime::currentDateTime()},
                              {u"Se_Acc"_s, buyer},
                              {u"Dt_Acc"_s, kBox}})
                      .returnValue,
                  1);
        EXPECT_EQ(
            year->call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, buyer}}).returnValue,
            1);
        return tmp;
    }
    // A cheque bounced by the bank to its first payer.
    void bouncedToOwner(const QString& number, qint64 rials)
    {
        // The cheque is given to the bank before the form below is built, so the form's list
        // already contains it.
        givenToBank(number, rials);
        ScriptedDialogs dialogs;
        TFInFlowAction form;
        dialogs.answer(settled({}));
        // Action 3 records the bounce. The first queued answer serves the dialog, without a
        // charge, and the second the message of the issue.
        form.ActionChanged(form.List->findRow(u"Ch_No"_s, number), 3);
        dialogs.answer(MrOk);
        form.IssueClick();
    }
};

TEST_P(ReturnChequeFormTest, HeldListNeedsTheBouncedChequesAccount)
{
    const qint64 row = receivedCheque(15, u"601"_s);
    moveOnServer(row, st::ChequeBounced, kBounced, true);
    // A new company's chart names the account; a company whose settings name none is refused.
    EXPECT_FALSE(year->scalar(uR"sql(SELECT Acc_Cheqe_Bargashty FROM AutoHesab)sql"_s).toString().isEmpty());
    year->exec(uR"sql(UPDATE AutoHesab SET Acc_Cheqe_Bargashty = NULL)sql"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // The refusal comes from the constructor, so the answer is queued before the form is made.
        TFReturnCheqe form;
        EXPECT_EQ(
            messages(dialogs),
            QStringList{
                u"حساب چکهاي برگشتي براي سيستم تعيين نشده است.\r\nشما نمي توانيد از اين قسمت استفاده نماييد"_s});
        // A bounced cheque does exist in the year; the list is empty because of the missing
        // account.
        EXPECT_EQ(form.List->rowCount(), 0);
    }
    // The account is set before another form is built, as the check takes place during
    // construction.
    year->exec(uR"sql(UPDATE AutoHesab SET Acc_Cheqe_Bargashty = :B)sql"_s, {{u"B"_s, kBounced}});
    ScriptedDialogs dialogs;
    TFReturnCheqe form;
    ASSERT_EQ(form.List->rowCount(), 1);
    EXPECT_EQ(form.List->value(0, u"TName"_s).toString(), u"خريدار اول"_s);
    EXPECT_EQ(form.List->actions().size(), 6);
}

TEST_P(ReturnChequeFormTest, TheOwnerFilterComparesTheFirstPayer)
{
    year->exec(uR"sql(UPDATE AutoHesab SET Acc_Cheqe_Bargashty = :B)sql"_s, {{u"B"_s, kBounced}});
    // The buyer's cheque went through the colleague's hands before it bounced: its owner is still the buyer.
    const qint64 endorsed = moveOnServer(receivedCheque(15, u"611"_s), st::ChequeEndorsed, colleague, true);
    Q_UNUSED(endorsed);
    // After the endorsement the current row is looked up by number, and the next move starts from
    // that row.
    const qint64 back =
        count(uR"sql(SELECT Ch_AutoId FROM Cheqe WHERE Ch_IsLastStatus = 1 AND Ch_No = '611')sql"_s);
    // The last argument names the list the move starts from: this cheque is with a colleague and
    // no longer in hand.
    moveOnServer(back, st::ChequeBounced, kBounced, true, st::ListEndorsed);
    // This cheque was first paid by the colleague. A filter on the last holder before the bounce
    // would confuse it with 611, a filter on the first payer does not.
    moveOnServer(chequeOfVoucher(true, 16, u"612"_s, colleague), st::ChequeBounced, kBounced, true);
    ScriptedDialogs dialogs;
    TFReturnCheqe form;
    ASSERT_EQ(form.List->rowCount(), 2);
    form.CodeHesab = buyer;
    form.LbOwner->setText(u"خريدار اول"_s);
    form.RunRange();
    ASSERT_EQ(form.List->rowCount(), 1);
    EXPECT_EQ(form.List->value(0, u"Ch_No"_s).toString(), u"611"_s);
}

TEST_P(ReturnChequeFormTest, AReturnedChequesMoneyIsTakenOnAReceipt)
{
    bouncedToOwner(u"621"_s, 60);
    bouncedToOwner(u"622"_s, 40);
    ScriptedDialogs dialogs;
    TFReturnCheqe form;
    // The lists are counted from zero, so 1 selects list 2, the cheques returned to their owners.
    form.SwitchList(1);
    ASSERT_EQ(form.List->rowCount(), 2);
    const int row = form.List->findRow(u"Ch_No"_s, u"621"_s);
    // Opens the replacement window and disables the form, which is remembered as the one awaiting
    // the money until the receipt is handed back.
    form.TakeMoney(row);
    EXPECT_FALSE(form.isEnabled()) << "waiting for the money-receipt form";
    ASSERT_EQ(TFReturnCheqe::awaitingMoney(), &form);
    const qint64 tmp = receiptFromOwner(60);
    dialogs.answer(MrYes); // keep the receipt?
    dialogs.answer(MrOk);  // its number
    // Hands the temporary receipt back through the operation. It returns true when the receipt is
    // kept, and the form is usable again.
    ASSERT_TRUE(CallFormOperation(u"SodorRCheqeVajh"_s, {tmp}).toBool());
    EXPECT_TRUE(form.isEnabled());
    // The newest number belongs to the receipt just issued; the message, the return's description
    // and the note are all checked against it.
    const qint64 nu = count(uR"sql(SELECT MAX(Nu_Vajh) FROM H_Vajh)sql"_s);
    EXPECT_TRUE(messages(dialogs).back().startsWith(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = "_s +
                                                    QString::number(nu)));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM CheqeReturns WHERE ChR_Status = 1 AND ChR_Desc = :D)sql"_s,
                    {{u"D"_s, u"نقد شدن چک به شماره وجه"_s + QString::number(nu)}}),
              1);
    EXPECT_EQ(year->scalar(uR"sql(SELECT Note_Vajh FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, nu}})
                  .toString(),
              u"وجه مربوط به چک برگشتي شماره 621 - از خريدار اول"_s);
    // The settled row leaves list 2.
    ASSERT_EQ(form.List->rowCount(), 1);
    EXPECT_EQ(form.List->value(0, u"Ch_No"_s).toString(), u"622"_s);

    // Answering No keeps the return open and leaves no temporary receipt behind.
    form.TakeMoney(0);
    const qint64 second = receiptFromOwner(40);
    // A single answer is queued, since refusing the receipt brings no message with a number.
    dialogs.answer(MrNo);
    EXPECT_FALSE(CallFormOperation(u"SodorRCheqeVajh"_s, {second}).toBool());
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :T)sql"_s, {{u"T"_s, second}}), 0);
    // Cheque 622 is the one return still open; 621 was given status 1 above.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM CheqeReturns WHERE ChR_Status = 0)sql"_s), 1);
}

OUTLET_ON_FORM_ENGINES(CollectionFormsTest);
// The derived fixture needs its own instantiation, since the one for the base class does not cover
// its tests.
OUTLET_ON_FORM_ENGINES(ReturnChequeFormTest);

} // namespace

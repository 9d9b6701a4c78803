// The bank reconciliation forms: the working form's lines and new states through the line dialog, marking
// all, the finalising checks and their messages, the temporary rows gone with the form, and the
// operations' form showing and cancelling an operation.
#include "accounts/AccountsFormFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"
#include "finreports/UBankVerify.h"
#include "finreports/UVerifyBank_NE.h"
#include "finreports/UViewBankVerify.h"
#include "server/finreports/BookFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace bank_verify_form_test
{

// These first eight digits also open the bank account below, which SetUp adds one level under this
// heading.
const QString kHeading = u"10010002"_s;
const QString kBankAccount = u"1001000200001"_s;
const QString kNothingText = u"هيچ تغييري براي اعمال ايجاد نشده است"_s;
const QString kFutureText =
    u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;

class BankVerifyFormTest : public AccountsFormFixture
{
protected:
    // The base SetUp has to run first because everything after it writes through db(). The rest
    // builds one user, an active year around today, and one bank with three unreconciled lines.
    // All dates are counted from the current day, so the tests hold whenever they run.
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        CurrentAccess = TAccess();
        CurrentUserCode = u"5001"_s;
        // The user updated here has to be the one put into CurrentUserCode above.
        db().exec(uR"sql(UPDATE Users SET Vi_Bank = 'ALL' WHERE User_code = 5001)sql"_s);
        dm0 = std::make_unique<TFDM0>();
        dm0->ThisYearIsActive = true;
        // The year opens exactly 100 days back; the finalising test relies on this when it tries
        // 101 days back as the first refused day.
        dm0->BeginYearDate = QDateTime(QDate::currentDate().addDays(-100), QTime());
        dm0->EndYearDate = QDateTime(QDate::currentDate().addDays(100), QTime());
        FDM0 = dm0.get();
        // A result of 0 means that the update touched no row, so the row is inserted instead. The
        // setting ends up in place whether or not the base data already held one.
        if (db().exec(uR"sql(UPDATE AutoCode SET Acc_Bank_Jary = :H)sql"_s, {{u"H"_s, kHeading}}) == 0)
            db().exec(uR"sql(INSERT INTO AutoCode (Acc_Bank_Jary) VALUES (:H))sql"_s, {{u"H"_s, kHeading}});
        // The heading may already be in the base data, so it is added only when missing; the bank
        // account below is added unconditionally.
        if (scalar(u"SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = '10010002'"_s) == 0)
            addBookAccount(db(), kHeading, u"بانکها"_s, 3, u"1001"_s);
        // The account's name starts with a space while the Bank row's B_Name does not. The
        // operations test compares with the name without the space, so it can tell the two sources
        // apart.
        addBookAccount(db(), kBankAccount, u" بانک ملت"_s, 4, kHeading);
        db().exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'بانک ملت', :A))sql"_s,
                  {{u"A"_s, kBankAccount}});
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        const QString solar = DateToSolarStr(QDate::currentDate());
        // Each voucher has one line on the bank account and a counter line that balances it. The
        // bank lines are a debit of 100 and credits of 40 and 3, and their notes serve as the keys
        // by which the tests find rows.
        addBookVoucher(db(), 1, 1, day, solar,
                       {{"1001000200001", "100", nullptr, "واريز نقدي"}, {"30010001", nullptr, "100"}});
        addBookVoucher(db(), 2, 2, day, solar,
                       {{"1001000200001", nullptr, "40", "چک 12"}, {"30010001", "40", nullptr}});
        addBookVoucher(db(), 3, 3, day, solar,
                       {{"1001000200001", nullptr, "3", "کارمزد بانک"}, {"60010001", "3", nullptr}});
    }
    // The global pointer is cleared before the object it points to is destroyed, so it never
    // dangles. Rights and user code are globals as well and would otherwise leak into the next
    // test.
    void TearDown() override
    {
        CurrentAccess = TAccess();
        CurrentUserCode.clear();
        FDM0 = nullptr;
        dm0.reset();
        AccountsFormFixture::TearDown();
    }

    // Choosing the bank is part of opening: callers expect the form to have its three lines and
    // its temporary number on return.
    std::unique_ptr<TFBankVerify> openForm()
    {
        auto form = std::make_unique<TFBankVerify>(&conn);
        form->chooseBank(kBankAccount);
        return form;
    }
    // The line dialog confirmed with a bank number, or cancelled.
    void answerLine(const QString& number, bool confirm = true)
    {
        // The answer is queued and runs later, when a dialog opens, so it must be scripted before
        // the call that opens one. The number is captured by value because the caller's string is
        // gone by then. A dialog of another type is rejected, which makes the test's later checks
        // fail instead of crashing on the cast.
        dialogs.answer([=](QDialog& d) {
            auto* e = qobject_cast<TFVerifyBank_NE*>(&d);
            if (!e)
                return int(QDialog::Rejected);
            // The number is typed even when the dialog is then cancelled, so a cancel is tried
            // with a filled box.
            e->EdBankNumber->setText(number);
            return confirm ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    // Finds a row by its note, or gives -1 when none matches. The index holds only until the list
    // is loaded again, so tests look it up afresh after a filter or a finalised operation.
    static int rowOf(const TFBankVerify& f, const QString& note)
    {
        for (int r = 0; r < f.rows().rowCount(); ++r)
            if (f.rows().value(r, u"Note_Sanad"_s).toString() == note)
                return r;
        return -1;
    }
    // Totals are compared in ten-thousandths: the voucher amount "40" is 400000 in
    // priceSelected().
    static qint64 rials(qint64 n) { return n * 10000; }

    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<TFDM0> dm0;
};

TEST_P(BankVerifyFormTest, TheLineDialogRecordsAndItsCancelRemoves)
{
    auto form = openForm();
    ASSERT_EQ(form->rows().rowCount(), 3);
    EXPECT_GT(form->ID_TmsVB(), 0);
    EXPECT_EQ(form->EdAccCode->text(), kBankAccount);
    // Both indexes stay usable through this test because marking a row does not reload the list.
    const int cheque = rowOf(*form, u"چک 12"_s), fee = rowOf(*form, u"کارمزد بانک"_s);
    answerLine(u" 55 "_s);
    form->setNewState(cheque, BankLineState::Reconcile);
    // An empty queue proves that the line dialog really opened and took the answer.
    ASSERT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(form->rows().state(cheque), BankLineState::Reconcile);
    EXPECT_EQ(form->itemsSelected(), 1);
    EXPECT_EQ(form->priceSelected(), rials(40));
    const auto line = db().query(uR"sql(SELECT Bank_Sanad_Nu, Verify_Desc FROM TmpD_VB)sql"_s);
    ASSERT_EQ(line.rowCount(), 1);
    // The number was typed as " 55 " and is stored without its spaces.
    EXPECT_EQ(line.rows[0][0].toString(), u"55"_s);
    // The default description carries the temporary operation's number, so it is built from
    // ID_TmsVB() here and not written out.
    EXPECT_TRUE(
        line.rows[0][1].toString().startsWith(u"رفع مغايرت شماره "_s + QString::number(form->ID_TmsVB())));

    // A second record replaces the first; a cancelled dialog removes the row's line.
    answerLine(u"56"_s);
    form->setNewState(fee, BankLineState::Reconcile);
    // Marked amounts add up regardless of side: 40 + 3 = 43, both from credits.
    EXPECT_EQ(form->priceSelected(), rials(43));
    // The fee is already marked when its dialog is cancelled, so the cancel has to take back the
    // existing mark and line, not just skip a new one: 43 - 3 = 40.
    answerLine(u"57"_s, false);
    form->setNewState(fee, BankLineState::Reconcile);
    EXPECT_EQ(form->rows().state(fee), BankLineState::NoChange);
    EXPECT_EQ(form->priceSelected(), rials(40));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpD_VB"_s), 1);
    // Going back to no change needs no scripted answer, since no line dialog is involved.
    form->setNewState(cheque, BankLineState::NoChange);
    EXPECT_EQ(form->itemsSelected(), 0);

    // Closing the form removes its temporary header and lines.
    answerLine(u"58"_s);
    // One line is marked again so that closing the form has a header and a line to remove.
    form->setNewState(fee, BankLineState::Reconcile);
    form.reset();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpH_VB"_s), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpD_VB"_s), 0);
}

TEST_P(BankVerifyFormTest, FinalisingChecksItsDateAndThenVerifiesTheMarkedLines)
{
    auto form = openForm();
    // Nothing is marked yet, so the one answer is for the message that there is nothing to apply.
    dialogs.answer(MrOk);
    form->Finalise();
    EXPECT_EQ(texts(dialogs), QStringList{kNothingText});
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_VB"_s), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpH_VB WHERE Date_BankVerify IS NOT NULL"_s), 0)
        << "nothing is called";

    answerLine(u"55"_s);
    form->setNewState(rowOf(*form, u"چک 12"_s), BankLineState::Reconcile);
    // The line dialog was recorded too. Clearing the record here lets the next texts() start with
    // the message of Finalise().
    dialogs.runner().clearShown();
    // Three days ahead asks; Yes stops there.
    form->cxMaskEdit3->setText(DateToSolarStr(QDate::currentDate().addDays(3)));
    // Yes means that the user wants to correct the date, so the operation is not written. The mark
    // made above survives this and the two refusals below, and the last attempt verifies it
    // without marking again.
    dialogs.answer(MrYes);
    form->Finalise();
    // The first 20 characters lie before the line break in the message. value(0) gives an empty
    // text if nothing was shown, which fails the comparison without an index error.
    EXPECT_EQ(texts(dialogs).value(0).left(20), kFutureText.left(20));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_VB"_s), 0);
    dialogs.runner().clearShown();
    // One day before BeginYearDate, the nearest date that has to be refused.
    form->cxMaskEdit3->setText(DateToSolarStr(QDate::currentDate().addDays(-101)));
    dialogs.answer(MrOk);
    form->Finalise();
    EXPECT_EQ(texts(dialogs),
              QStringList{u"تاريخ ثبت تغييرات اسناد نميتوان قبل از تاريخ شروع سال مالي باشد"_s});
    dialogs.runner().clearShown();
    // There is no thirteenth month, so the text fits the mask but is not a date.
    form->cxMaskEdit3->setText(u"1404/13/01"_s);
    dialogs.answer(MrOk);
    form->Finalise();
    EXPECT_EQ(texts(dialogs), QStringList{u"لطفاً يک تاريخ صحيح وارد نماييد"_s});

    // Two days ahead passes without a question.
    dialogs.runner().clearShown();
    const int before = form->ID_TmsVB();
    // Two days is the last distance accepted without asking, against the three days tried above.
    // The only answer queued is for the closing message.
    form->cxMaskEdit3->setText(DateToSolarStr(QDate::currentDate().addDays(2)));
    form->EdDesc->setText(u"ماه اول"_s);
    dialogs.answer(MrOk);
    form->Finalise();
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_TRUE(texts(dialogs)[0].endsWith(u"= 1"_s)) << texts(dialogs)[0].toStdString();
    // The form stays usable after finalising, so it must move on to a fresh temporary header.
    EXPECT_NE(form->ID_TmsVB(), before) << "a new temporary number";
    EXPECT_EQ(form->rows().rowCount(), 2) << "the verified line left the unreconciled list";
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM D_VB WHERE Verified = 1 AND Bank_Sanad_Nu = '55'"_s), 1);
    EXPECT_EQ(db().scalar(uR"sql(SELECT Desc_VB FROM H_VB)sql"_s).toString(), u"ماه اول"_s);
}

TEST_P(BankVerifyFormTest, MarkingAllAndUnmarkingAllKeepTheTotals)
{
    auto form = openForm();
    // No must leave every row unmarked; the same call is then repeated with Yes.
    dialogs.answer(MrNo);
    form->MarkAll();
    EXPECT_EQ(form->itemsSelected(), 0);
    dialogs.answer(MrYes);
    form->MarkAll();
    EXPECT_EQ(form->itemsSelected(), 3);
    // The total is the sum of the amounts, not their net: 100 + 40 + 3 = 143, although the first
    // is a debit and the others are credits.
    EXPECT_EQ(form->priceSelected(), rials(143));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(form->rows().state(r), BankLineState::Reconcile);
    // Marking all opens no line dialog, so each line takes its bank date from the form's date box.
    EXPECT_EQ(
        scalar(u"SELECT COUNT(*) FROM TmpD_VB WHERE Bank_ShDate = '"_s + form->cxMaskEdit3->text() + u"'"_s),
        3);
    form->UnmarkAll();
    EXPECT_EQ(form->itemsSelected(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpD_VB"_s), 0);

    // A verified row is refused in the list of all lines and stays "no change".
    dialogs.answer(MrYes);
    form->MarkAll();
    form->cxMaskEdit3->setText(DateToSolarStr(QDate::currentDate()));
    dialogs.answer(MrOk);
    form->Finalise();
    ASSERT_EQ(scalar(u"SELECT COUNT(*) FROM D_VB WHERE Verified = 1"_s), 3);
    // The default list would be empty now that all three lines are verified, so the refusal can be
    // tried only in this mode. The switch asks nothing because finalising left no marks.
    ASSERT_TRUE(form->setDisplayMode(TFBankVerify::AllLines));
    EXPECT_FALSE(form->BtnMarkAll->isEnabled());
    dialogs.runner().clearShown();
    dialogs.answer(MrOk);
    form->setNewState(0, BankLineState::Reconcile);
    // A single text means that the refusal came in place of the line dialog, not after it. Any row
    // would do here, as all three are verified.
    EXPECT_EQ(texts(dialogs).size(), 1);
    EXPECT_EQ(form->rows().state(0), BankLineState::NoChange);
    EXPECT_EQ(form->itemsSelected(), 0);
}

TEST_P(BankVerifyFormTest, TheOperationsFormCancelsAnOperation)
{
    {
        auto form = openForm();
        answerLine(u"55"_s);
        form->setNewState(rowOf(*form, u"چک 12"_s), BankLineState::Reconcile);
        dialogs.answer(MrOk);
        form->Finalise();
    }
    TFViewBankVerify view(&conn);
    ASSERT_EQ(view.operations().rowCount(), 1);
    EXPECT_EQ(view.operations().value(0, u"Nu_VB"_s).toInt(), 1);
    ASSERT_EQ(view.lines().rowCount(), 1);
    EXPECT_EQ(view.lines().value(0, u"Bank_Sanad_Nu"_s).toString(), u"55"_s);
    EXPECT_EQ(view.lines().value(0, u"B_Name"_s).toString(), u"بانک ملت"_s);

    dialogs.runner().clearShown();
    // Without the delete right the message comes at once, before any question, so one answer is
    // enough.
    dialogs.answer(MrOk);
    view.CancelOperation();
    EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
    CurrentAccess.F_BankVerification.insert(TypeAmaliat::FA_Del);
    // With the right granted, an inactive year is refused only after the question: Yes takes the
    // first answer and OK the message, which makes two texts and leaves the operation in H_VB.
    dm0->ThisYearIsActive = false;
    dialogs.runner().clearShown();
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    view.CancelOperation();
    EXPECT_EQ(texts(dialogs).size(), 2);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_VB"_s), 1);
    dm0->ThisYearIsActive = true;
    dialogs.answer(MrYes);
    view.CancelOperation();
    EXPECT_EQ(view.operations().rowCount(), 0);
    EXPECT_EQ(view.lines().rowCount(), 0);
    // Cancelling keeps the D_VB rows and releases them, with the flag, the operation's id and the
    // bank number cleared. The count is 3 because the two lines that were never verified look the
    // same.
    EXPECT_EQ(
        scalar(u"SELECT COUNT(*) FROM D_VB WHERE Verified = 0 AND H_ID IS NULL AND Bank_Sanad_Nu IS NULL"_s),
        3);
}

TEST_P(BankVerifyFormTest, TheFilterTheSearchAndTheDisplayModesQuestion)
{
    auto form = openForm();
    // Without withdrawals the two credits, 40 and 3, drop out and the deposit of 100 is left.
    form->R_TYPE_Withdrawal->setChecked(false);
    form->RunFilter();
    ASSERT_EQ(form->rows().rowCount(), 1);
    EXPECT_EQ(form->rows().value(0, u"Note_Sanad"_s).toString(), u"واريز نقدي"_s);
    form->cxMaskEdit1->setText(u"1404/13/01"_s);
    dialogs.answer(MrOk);
    form->RunFilter();
    EXPECT_EQ(texts(dialogs), QStringList{u"لطفاً يک تاريخ صحيح وارد نماييد"_s});
    EXPECT_EQ(form->rows().rowCount(), 1) << "the list stays as it was";
    // The wrong date is still in its box at this point, so clearing has to reset the boxes as well
    // as load the list again.
    form->ClearFilter();
    ASSERT_EQ(form->rows().rowCount(), 3);
    EXPECT_TRUE(form->R_TYPE_Withdrawal->isChecked());

    // The search goes from the current row on, and says when nothing follows.
    form->EdSearch->setText(u"بانک"_s);
    form->SearchNext();
    EXPECT_EQ(form->TvVirifyBank->currentIndex().row(), rowOf(*form, u"کارمزد بانک"_s));
    dialogs.runner().clearShown();
    dialogs.answer(MrOk);
    form->SearchNext();
    EXPECT_EQ(texts(dialogs), QStringList{u"شماره مورد نظر يافت نشد"_s});

    // Leaving the mode with marked lines asks first; No keeps the mode and the marks.
    answerLine(u"55"_s);
    form->setNewState(rowOf(*form, u"چک 12"_s), BankLineState::Reconcile);
    // The switch returns false on No, and the button for marking all stays enabled because the
    // mode has not changed.
    dialogs.answer(MrNo);
    EXPECT_FALSE(form->setDisplayMode(TFBankVerify::Reconciled));
    EXPECT_EQ(form->itemsSelected(), 1);
    EXPECT_TRUE(form->BtnMarkAll->isEnabled());
    // Yes gives up the marks: the count drops to 0 and their temporary lines are deleted before
    // the other list is shown.
    dialogs.answer(MrYes);
    EXPECT_TRUE(form->setDisplayMode(TFBankVerify::Reconciled));
    EXPECT_EQ(form->itemsSelected(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpD_VB"_s), 0);
    EXPECT_FALSE(form->BtnMarkAll->isEnabled());
    EXPECT_EQ(form->rows().rowCount(), 0) << "nothing reconciled yet";
}

// The line dialog's keys: Enter moves on and confirms in the description, Insert on an empty or
// non-numeric description opens the defined values of bank documents and takes the chosen text.
TEST(VerifyBankDialogTest, EnterMovesOnAndInsertPicksADefinedDescription)
{
    QVariantList asked;
    // Stands in for the picker: it keeps the arguments it was called with and returns the text a
    // user would have chosen.
    RegisterFormOperation(kPickDefinedValueOperation, [&asked](const QVariantList& args) -> QVariant {
        asked = args;
        return u"واريز نقدي شعبه"_s;
    });
    TFVerifyBank_NE d;
    d.show();
    // sendEvent delivers the key before it returns, so focus and result can be checked on the next
    // line.
    const auto press = [](QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    EXPECT_EQ(d.EdBankDate->text(), DateToSolarStr(QDate::currentDate()));
    d.EdBankDate->setFocus();
    press(d.EdBankDate, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.EdBankNumber);
    // Enter in the note goes round to the date box.
    press(d.EdNote, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.EdBankDate);
    d.EdBankDesc->setText(u"وار"_s);
    press(d.EdBankDesc, Qt::Key_Insert);
    // The size is asserted before the elements are read. The picker receives its kind and the text
    // typed so far, and its answer replaces that text.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].toInt(), kBankSanadPickerKind);
    EXPECT_EQ(asked[1].toString(), u"وار"_s);
    EXPECT_EQ(d.bankDescription(), u"واريز نقدي شعبه"_s);
    d.EdBankNumber->setText(u" 12 "_s);
    EXPECT_EQ(d.bankNumber(), u"12"_s);
    press(d.EdBankDesc, Qt::Key_Return);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The handler refers to a local variable of this test, so it must not stay registered
    // afterwards.
    UnregisterForm(kPickDefinedValueOperation);
}

// TEST_P cases run only once their suite is given parameters; the plain TEST of the dialog above
// needs none.
OUTLET_ON_FORM_ENGINES(BankVerifyFormTest);

} // namespace bank_verify_form_test

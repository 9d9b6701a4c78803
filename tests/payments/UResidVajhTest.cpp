// The money voucher form on both engines: what each direction shows and creates, the opener's
// counter-party, the checks before an issue, the issue's refusals as the user sees them, a receipt and a
// payment typed through the line dialogs and issued with their accounting lines, closing, resuming an
// unfinished voucher and the counter-party's cheque lists.

#include "MoneyFormsFixture.h"
#include "core/ui/StatusPanel.h"

#include "base/SolarDate.h"
#include "core/data/ServerErrors.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/UnfinishedDocuments.h"
#include "payments/MoneyLineLookups.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "payments/UResidVajh.h"
#include "payments/UVajhModati.h"
#include "payments/UVajhNaghd.h"
#include "server/treasury/ChequeBooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// The date is worked out from the clock at each call, so cases built on it stay relative to the
// day of the run: today(3) is three days ahead and today(-40) forty days back, both as solar text
// in the form the date fields take.
QString today(int days = 0)
{
    return DateToSolarStr(QDateTime::currentDateTime().addDays(days));
}

// Each test drives one form held in the member below, calling its methods directly in place of a
// user. Dialogs are answered from a queue filled beforehand, and results are read back from the
// database, so a test covers both the screen and the stored rows.
class UResidVajhTest : public MoneyFormsFixture
{
protected:
    // The form goes first, while the data modules and the database that the base fixture takes
    // down are still there. The hook and the fiscal year bounds live outside the fixture, so they
    // are cleared here; otherwise a later test would inherit a callback into dead locals or a year
    // that refuses its dates.
    void TearDown() override
    {
        form.reset();
        UnfinishedDocumentsHook.withdraw();
        if (FDM0) {
            FDM0->BeginYearDate = QDateTime();
            FDM0->EndYearDate = QDateTime();
        }
        MoneyFormsFixture::TearDown();
    }

    // The direction is passed through FDM1 and not through the constructor, so it has to be set
    // before the form is built. Any earlier form is destroyed first, which means a reference
    // returned by a previous call dangles after the next one.
    TFResidVajh& open(Type_ResidVajh kind)
    {
        form.reset();
        FDM1->Selected_ResidVajh_Kind = kind;
        form = std::make_unique<TFResidVajh>();
        return *form;
    }
    // A receipt from the buyer (or a payment to the seller) with the counter-party taken from the picker.
    TFResidVajh& openWithParty(Type_ResidVajh kind)
    {
        // The picker's answer is set up before SelectCounterParty asks for it. The party depends
        // on the direction because a receipt credits the buyer while a payment debits the seller.
        TFResidVajh& f = open(kind);
        if (kind == R_DV)
            pickParty(u"00001"_s, u"خريدار"_s, buyer);
        else
            pickParty(u"00002"_s, u"فروشنده"_s, seller);
        f.SelectCounterParty();
        return f;
    }
    // Saves a cash line without opening the dialog, and returns whether the form accepted it. The
    // amount goes through rials(), so 100 here is the same sum as a typed 100.
    bool addCash(TFResidVajh& f, qint64 amount, const QString& number = {}, Currency fee = {})
    {
        payments::CashLineValues v;
        // The condition reads as (receipt or no fee) ? box : bank. Only a payment with a fee goes
        // through the bank; a receipt stays on the box even when a fee is given.
        v.account = f.kind() == R_DV || fee.isZero() ? kBox : kBank;
        v.bank = v.account == kBank;
        v.date = today();
        v.amount = rials(amount);
        v.fee = fee;
        v.depositNumber = number;
        v.desc = u"نقد"_s;
        return f.SaveCashLine(v);
    }
    // Tells whether the unfinished voucher still has its header: 1 while it is pending, 0 once it
    // was issued or dropped.
    qint64 tmpExists(qint64 id)
    {
        return count(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, id}});
    }

    std::unique_ptr<TFResidVajh> form;
};

TEST_P(UResidVajhTest, DirectionShowsItsTextsKindsAndCreatesItsVoucher)
{
    struct Case {
        const char* what;
        Type_ResidVajh kind;
        QString caption, button;
        QStringList items;
        bool assignmentLevel, cardLevel;
    } cases[] = {
        {"receipt",
         R_DV,
         u"ثبت دريافت وجه"_s,
         u"پرداخت کننده  Ctrl+F3"_s,
         {u"وجــــه نـــــقد"_s, u"وجه مدتي (چک) "_s, u"عودت اسناد پرداختي"_s, u"کسر از کارت"_s},
         false,
         true},
        {"payment",
         R_PV,
         u"ثبت پرداخت وجه"_s,
         u"دريافت کننده  Ctrl+F3"_s,
         {u"وجــــه نـــــقد"_s, u"وجه مدتي (چک) "_s, u"عودت اسناد دريافتي"_s, u"واگذاري اسناد دريافتي"_s},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFResidVajh& f = open(c.kind);
        EXPECT_EQ(f.windowTitle(), c.caption);
        EXPECT_EQ(f.BtnTaraf->text(), c.button);
        QStringList items;
        for (int i = 0; i < f.C_V_Kind->count(); ++i)
            items << f.C_V_Kind->itemText(i);
        EXPECT_EQ(items, c.items);
        // Both tabs exist in either direction and only their visibility differs: assignments
        // belong to payments and card deductions to receipts.
        EXPECT_EQ(f.Grid->isTabVisible(TFResidVajh::LVosoli), c.assignmentLevel);
        EXPECT_EQ(f.Grid->isTabVisible(TFResidVajh::LCredit), c.cardLevel);
        ASSERT_GT(f.TmpVajhID, 0);
        // Opening the form has already written a header row, which is why the id is asserted to be
        // positive first. Its Type_Vajh keeps the direction, 0 for a receipt and 1 for a payment.
        EXPECT_EQ(
            count(uR"sql(SELECT Type_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, f.TmpVajhID}}),
            c.kind == R_DV ? 0 : 1);
        EXPECT_EQ(f.LSerry->text(), QString::number(f.TmpVajhID));
        // No voucher has been issued yet, so the number proposed is 1 for either direction. The
        // number is separate from the temporary id shown in LSerry.
        EXPECT_EQ(f.EdNumber->text(), u"1"_s);
    }
}

TEST_P(UResidVajhTest, OpenerCounterPartyCases)
{
    // This party gets no accounting account, which is what makes the third case below end in a
    // message and an unselected party.
    exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('00009', 'بي حساب', 0))sql"_s);
    exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_Tel) VALUES ('000001', 'کارمند', '0912'))sql"_s);
    // A receipt demands the counter-party's account under the creditors heading.
    const QString heading =
        text(uR"sql(SELECT Acc_Bestan FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s).trimmed();
    exec(
        uR"sql(INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('000001', :H, '2001000100077'))sql"_s,
        {{u"H"_s, heading}});
    struct Case {
        const char* what;
        CalledResidVajhTarafKind by;
        QString code;
        TFResidVajh::CTR_Type kind;
        QString account, name, message;
    } cases[] = {
        {"an account", CRT_AccCode, kBox, TFResidVajh::Ct_AccCode, kBox, u"حساب "_s + kBox, {}},
        {"a party with an account", CRT_GuyCode, u"00001"_s, TFResidVajh::Ct_GuyCode, buyer, u"خريدار"_s, {}},
        {"a party without an account",
         CRT_GuyCode,
         u"00009"_s,
         TFResidVajh::Ct_NonSelected,
         {},
         {},
         u"براي شخص يا شرکت انتخاب شده کد حسابداري مناسب ايجاد نشده است. لطفا\" شخص ديگري را انتخاب نماييد"_s},
        {"an employee",
         CRT_PersonnelCode,
         u"000001"_s,
         TFResidVajh::Ct_PersonnelCode,
         u"2001000100077"_s,
         u"کارمند"_s,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // An answer is queued only for the case that expects a message. The comparison of messages
        // further down then also proves that the other openers cause no dialog.
        if (!c.message.isEmpty())
            dialogs.answer(MrClose);
        // The request is a global that outlives the form, so it is rebuilt for every case; a code
        // left from the case before could otherwise select the wrong party. It is filled before
        // the form is opened, and just the code that matches RV_TK is set.
        ResidVajhCall = PropertyResidVajh{};
        ResidVajhCall.RV_CFAF = A_Yes;
        ResidVajhCall.TmpSerry_CallForm = -1;
        ResidVajhCall.RV_CFK = CF_Another;
        ResidVajhCall.RV_TK = c.by;
        ResidVajhCall.TRV_AccCode = c.by == CRT_AccCode ? c.code : QString();
        ResidVajhCall.TRV_GuyCode = c.by == CRT_GuyCode ? c.code : QString();
        ResidVajhCall.TRV_PerCode = c.by == CRT_PersonnelCode ? c.code : QString();
        TFResidVajh& f = open(R_DV);
        f.FormShow();
        EXPECT_EQ(f.CodeTarafHesabResidVajh, c.kind);
        EXPECT_EQ(f.AccCodeTarafResidVajh, c.account);
        EXPECT_EQ(f.LGuyName->text(), c.name);
        // The opener decides the party, so the button stays disabled, even in the case where the
        // party was refused for want of an account.
        EXPECT_FALSE(f.BtnTaraf->isEnabled());
        EXPECT_EQ(f.Pages->currentWidget(), f.Tab_FromMain);
        EXPECT_EQ(messages(dialogs),
                  c.message.isEmpty() ? QStringList() : QStringList{normalized(c.message)});
        // The counter-party is written to the header at once.
        EXPECT_EQ(text(uR"sql(SELECT COALESCE(Acc_TarafHesab, '') FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                       {{u"Id"_s, f.TmpVajhID}}),
                  c.account);
    }
}

// Apart from the year-end case, each row breaks at most one rule, so the text shown names the
// check that stopped it. The year-end row breaks two, which fixes their order: the question about
// a future date comes before the refusal by the fiscal year.
TEST_P(UResidVajhTest, ChecksBeforeIssueInTheirOrder)
{
    const QString future =
        u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s;
    const QString notPositive =
        u"همينطوريش هم دو ميليارد و خرده اي شماره رسيد وجه مثبت براي انتخاب وجود دارد\nميشه بي خيال شماره کوچکتر از صفر بشين"_s;
    const QString notANumber =
        u"لطفا از یک عدد منطقی استفاده نمایید\nاین عدد نمی توان بیش از سی و دو میلیارد باشد"_s;
    struct Case {
        const char* what;
        int days;
        QString number;
        bool line, party;
        std::vector<int> answers;
        bool passes;
        QStringList shown;
    } cases[] = {
        {"two days ahead passes without a question", 2, u"7"_s, true, true, {}, true, {}},
        {"three days ahead asks; Yes goes back to the date", 3, u"7"_s, true, true, {MrYes}, false, {future}},
        {"three days ahead asks; No goes on", 3, u"7"_s, true, true, {MrNo}, true, {future}},
        {"before the fiscal year",
         -40,
         u"7"_s,
         true,
         true,
         {MrClose},
         false,
         {u"تاريخ رسيد وجه نميتوان قبل از تاريخ شروع سال مالي باشد"_s}},
        {"after the fiscal year",
         60,
         u"7"_s,
         true,
         true,
         {MrNo, MrClose},
         false,
         {future, u"تاريخ رسيد وجه نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s}},
        {"nothing to issue",
         0,
         u"7"_s,
         false,
         true,
         {MrClose},
         false,
         {u"هيچ مقداري براي صدور وجود ندارد"_s}},
        {"no counter-party: told, then the picker (the lines make it ask first)",
         0,
         u"7"_s,
         true,
         false,
         {MrClose, MrNo},
         false,
         {u"لطفا\" طرف پرداخت کننده وجه را انتخاب نماييد"_s, TFResidVajh::ChangePartyText()}},
        {"an empty number",
         0,
         u""_s,
         true,
         true,
         {MrClose},
         false,
         {u"لطفا\" شماره رسيد وجه را وارد نماييد"_s}},
        {"letters", 0, u"abc"_s, true, true, {MrClose}, false, {notANumber}},
        {"zero", 0, u"0"_s, true, true, {MrClose}, false, {notPositive}},
        {"a negative number", 0, u"-5"_s, true, true, {MrClose}, false, {notPositive}},
        {"beyond the 32-bit range", 0, u"2147483648"_s, true, true, {MrClose}, false, {notANumber}},
    };
    // The year runs from 30 days back to 30 days ahead. Thus -40 falls before it and 60 after it,
    // while 2 and 3 days ahead are inside and test only the future-date question, which starts at
    // the third day.
    FDM0->BeginYearDate = QDateTime::currentDateTime().addDays(-30);
    FDM0->EndYearDate = QDateTime::currentDateTime().addDays(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFResidVajh& f = c.party ? openWithParty(R_DV) : open(R_DV);
        if (c.line) {
            if (c.party) {
                ASSERT_TRUE(addCash(f, 100));
            } else {
                // A line written before the counter-party is known.
                payments::TmpVajhLine l;
                l.tmpId = f.TmpVajhID;
                l.price = rials(100);
                l.date = QDateTime::currentDateTime();
                l.desc = u"نقد"_s;
                l.seAcc = buyer;
                l.dtAcc = kBox;
                ASSERT_GT(payments::AddTmpVajhLine(l, u"FResidVajh"_s), 0);
                // The line went straight into the temporary table, so the form has to read its
                // lines again; without this it would still count as empty and stop at the
                // nothing-to-issue check.
                f.RefreshLines();
            }
        }
        ScriptedDialogs dialogs;
        // Answers are used up in the order the dialogs appear, so their order in the table
        // matters. For 60 days ahead, MrNo declines to correct the date and MrClose then dismisses
        // the refusal.
        for (int a : c.answers)
            dialogs.answer(a);
        f.EdTarikh->setText(today(c.days));
        f.EdNumber->setText(c.number);
        // The number cases show how text is sorted: 0 and -5 are numbers but not positive, while
        // abc and 2147483648 get the other message. The last is one more than the largest signed
        // 32-bit value, 2147483647.
        EXPECT_EQ(f.CheckBeforeIssue(), c.passes);
        QStringList expected;
        for (const QString& s : c.shown)
            expected << normalized(s);
        // The whole list is compared, so an extra, missing or reordered message fails the case
        // just as a wrong text does.
        EXPECT_EQ(messages(dialogs), expected);
    }
}

TEST_P(UResidVajhTest, ATakenNumberShowsTheFreshProposalAndTheNextIssueTakesIt)
{
    TFResidVajh& f = openWithParty(R_DV);
    ASSERT_TRUE(addCash(f, 100));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        // A first argument of 0 names no accounting voucher to add to; the refusals test passes
        // 999 there to ask for one that does not exist.
        ASSERT_TRUE(f.IssueVoucher(0, false));
    }
    // Despite its name, count() returns the number in the first column, so this reads the issued
    // voucher number itself and not how many rows there are.
    EXPECT_EQ(count(uR"sql(SELECT Nu_Vajh FROM H_Vajh)sql"_s), 1);
    // The form started the next voucher; the user types the number just used.
    EXPECT_EQ(f.EdNumber->text(), u"2"_s);
    // After an issue the form starts a voucher without a counter-party, so the buyer has to be
    // picked again before a line can be saved.
    pickParty(u"00001"_s, u"خريدار"_s, buyer);
    f.SelectCounterParty();
    ASSERT_TRUE(addCash(f, 50));
    f.EdNumber->setText(u"1"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(f.IssueVoucher(0, false));
        ASSERT_EQ(messages(dialogs).size(), 1u);
        EXPECT_EQ(
            messages(dialogs)[0],
            normalized(
                u"شماره پيشنهادي براي رسيد وجه تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم :  2"_s));
    }
    // The refusal has put the free number into the field and left the voucher with its line in
    // place. The second attempt below therefore needs no typing: it goes out as number 2.
    EXPECT_EQ(f.EdNumber->text(), u"2"_s);
    // The id is kept in a local because a successful issue moves TmpVajhID on to the next voucher,
    // and the last check is about the one just issued.
    const qint64 tmp = f.TmpVajhID;
    EXPECT_EQ(tmpExists(tmp), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_TRUE(f.IssueVoucher(0, false));
    }
    EXPECT_EQ(count(uR"sql(SELECT MAX(Nu_Vajh) FROM H_Vajh)sql"_s), 2);
    EXPECT_EQ(tmpExists(tmp), 0);
}

// Each refusal must leave everything as it was: the temporary voucher is still there and H_Vajh is
// still empty. A half-done issue would show up in one of these two counts.
TEST_P(UResidVajhTest, IssueRefusalsShowTheirTextsAndKeepTheVoucher)
{
    const QString missingDiscount =
        u"در دريافت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام دريافت وجه را به سيستم معرفي نکرده ايد"_s;
    struct Case {
        const char* what;
        qint64 voucher;
        bool discount;
        QString text;
        bool closeYear = false;
    } cases[] = {
        {"the chosen accounting voucher is missing", 999, false,
         u"سند مورد نظر شما هماكنون به صورت قطعي در آمده است  ."_s},
        {"a discount without the receipt's discount account", 0, true, missingDiscount},
        {"a closed year", 0, false, ClosedYearText(), true}, // last: the year stays closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFResidVajh& f = openWithParty(R_DV);
        ASSERT_TRUE(addCash(f, 100));
        if (c.discount) {
            // The discount account is taken away only for this case. The update at the end of the
            // loop body puts it back, so the next case is refused for its own reason and not for
            // this one.
            exec(uR"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = NULL)sql"_s);
            f.cxTakhfif->setText(u"5"_s);
            f.DiscountChanged();
            // The lines hold 100 and the discount is 5, so the total is 105 and the net sum stays
            // 100: the discount is added on top of the money received, not taken from it.
            EXPECT_EQ(f.LTotal->text(), rials(105).formatGrouped());
            EXPECT_EQ(f.Ed_VajhKhales->text(), rials(100).formatGrouped());
        }
        // Registering the following year with its creation and transfer flags set is what makes
        // the current year count as closed. The row goes into the master database and is not
        // removed in the loop, hence the need to run this case last.
        if (c.closeYear)
            y->master->exec(uR"sql(
                INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
                VALUES (1, '1403', 'Shop_1403', 1, 1))sql"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(f.IssueVoucher(c.voucher, false));
        EXPECT_EQ(messages(dialogs), QStringList{normalized(c.text)});
        EXPECT_EQ(tmpExists(f.TmpVajhID), 1);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 0);
        exec(uR"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = :A)sql"_s, {{u"A"_s, kDiscountIn}});
    }
}

TEST_P(UResidVajhTest, ADiscountIsAskedAboutWhileInvoicesAreReported)
{
    TFResidVajh& f = openWithParty(R_DV);
    ASSERT_TRUE(addCash(f, 100));
    // This is a global switch, so the test turns it off again before its last check. That check
    // keeps the discount of 5 and shows that the question depends on reporting as well as on the
    // discount.
    TaxReportingActive = true;
    {
        // No discount: nothing to ask.
        ScriptedDialogs dialogs;
        EXPECT_TRUE(f.CheckBeforeIssue()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    f.cxTakhfif->setText(u"5"_s);
    f.DiscountChanged();
    // The same voucher is checked twice, as a No must leave it fit for another attempt. No stops
    // the issue and Yes lets it go on.
    for (const int answer : {MrNo, MrYes}) {
        ScriptedDialogs dialogs;
        dialogs.answer(answer);
        EXPECT_EQ(f.CheckBeforeIssue(), answer == MrYes);
        EXPECT_EQ(messages(dialogs), QStringList{normalized(TFResidVajh::TaxDiscountQuestion())});
    }
    TaxReportingActive = false;
    ScriptedDialogs dialogs;
    EXPECT_TRUE(f.CheckBeforeIssue());
}

TEST_P(UResidVajhTest, ReceiptTypedThroughTheDialogsIsIssuedWithItsLines)
{
    TFResidVajh& f = openWithParty(R_DV);
    f.EdDesc->setText(u"دريافت نمونه"_s);
    ScriptedDialogs dialogs;
    // The function is only queued here and runs when AddLineOfKind opens the dialog. The cast to a
    // reference throws if some other dialog turns up, so the script cannot type into the wrong
    // one.
    dialogs.answer([](QDialog& d) {
        auto& cash = dynamic_cast<TFVajhNaghd&>(d);
        cash.ChooseKind(false); // the one cash box is taken at once
        cash.CxPrice->setText(u"500"_s);
        cash.CxFishNumber->setText(u"F-1"_s);
        cash.FishNumberExit();
        EXPECT_TRUE(cash.SaveClick());
        // Saving keeps the dialog open for a further line, so the script closes it by hand.
        // Rejected does not undo the saved line, as the line counts below show.
        return int(QDialog::Rejected);
    });
    f.ShowLevel(TFResidVajh::LNaghdi);
    f.AddLineOfKind(u'0');
    dialogs.answer([](QDialog& d) {
        auto& cheque = dynamic_cast<TFVajhModati&>(d);
        cheque.SelectHeading();
        cheque.CxBankName->setText(u"ملت"_s);
        cheque.CxJary->setText(u"4455"_s);
        cheque.CxCheqeNo->setText(u"A0099"_s);
        cheque.Cx_SayadNu->setText(u"123456789012"_s);
        cheque.CxPrice->setText(u"700"_s);
        cheque.EdTarikh->setText(u"1405/01/15"_s);
        cheque.DescriptionEnter();
        EXPECT_TRUE(cheque.SaveClick());
        // The next cheque of the book is prepared.
        EXPECT_EQ(cheque.CxCheqeNo->text(), u"A0100"_s);
        EXPECT_EQ(cheque.EdTarikh->text(), u"1405/02/15"_s);
        return int(QDialog::Rejected);
    });
    f.AddLineOfKind(u'1');
    EXPECT_EQ(f.lineCount(TFResidVajh::LNaghdi), 1);
    EXPECT_EQ(f.lineCount(TFResidVajh::LModati), 1);
    // The cash of 500 and the cheque of 700 add up to 1200 before anything is issued.
    EXPECT_EQ(f.LTotal->text(), rials(1200).formatGrouped());
#ifdef OUTLET_TEST_ARTEFACTS
    // The picture is taken only in builds that name a folder for it. The engine is part of the
    // file name, so the run on one engine does not overwrite the picture of the other.
    f.resize(1000, 700);
    QDir().mkpath(QStringLiteral(OUTLET_TEST_ARTEFACTS));
    EXPECT_TRUE(
        f.grab().save(QStringLiteral(OUTLET_TEST_ARTEFACTS "/money-receipt-%1.png")
                          .arg(GetParam() == engine::EngineKind::Sqlite ? u"sqlite"_s : u"postgres"_s)));
#endif
    dialogs.answer(MrClose); // the success message
    EXPECT_TRUE(f.handleKey(Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 1);
    EXPECT_TRUE(messages(dialogs).back().startsWith(u"رسيد وجه مورد نظر صادر شد\nشماره رسيد وجه = 1"_s));
    // Money comes back from the database as a whole number with four implied decimals, so 1200 is
    // read as 12000000. The same factor of 10000 appears in every check of an amount below.
    EXPECT_EQ(count(uR"sql(SELECT Tot_Vajh FROM H_Vajh)sql"_s), 1200 * 10000);
    EXPECT_EQ(text(uR"sql(SELECT Note_Vajh FROM H_Vajh)sql"_s), u"دريافت نمونه"_s);
    EXPECT_EQ(text(uR"sql(SELECT Ch_No FROM D_Vajh WHERE V_kind = '0')sql"_s), u"F-1"_s);
    EXPECT_EQ(text(uR"sql(SELECT V_Desc FROM D_Vajh WHERE V_kind = '0')sql"_s),
              u"دريافت از خريدار طي فيش {F-1} در تاريخ ("_s + today() + u") به حساب "_s + kBox);
    // The accounting lines: the box and the received cheques debited, the party credited.
    struct Posting {
        QString account;
        qint64 debit, credit;
    } postings[] = {{kBox, 500, 0}, {kChequesIn, 700, 0}, {buyer, 0, 1200}};
    // The debits of 500 and 700 balance the credit of 1200. The box already carries an opening
    // debit of 1000000 in the test data, so that is subtracted to leave just what this receipt
    // posted.
    for (const Posting& p : postings) {
        SCOPED_TRACE(p.account.toStdString());
        EXPECT_EQ(count(uR"sql(SELECT COALESCE(SUM(Bedeh), 0) FROM Sanad WHERE Acc_Code = :A)sql"_s,
                        {{u"A"_s, p.account}}) -
                      (p.account == kBox ? 1000000LL * 10000 : 0),
                  p.debit * 10000);
        EXPECT_EQ(count(uR"sql(SELECT COALESCE(SUM(Bestan), 0) FROM Sanad WHERE Acc_Code = :A)sql"_s,
                        {{u"A"_s, p.account}}),
                  p.credit * 10000);
    }
    // The details typed in the dialog must reach the cheque's own row as well as the voucher line.
    // A received cheque is stored with type 0 and status 0, where the payment test below finds 1
    // and 7 for an issued one.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Type = 0 AND Ch_Status = 0 AND Ch_No = 'A0099'
                             AND Ch_Sayad = '123456789012' AND Ch_Jary = '4455' AND Ch_Place = 'ملت')sql"_s),
              1);
    // The next voucher is started.
    EXPECT_EQ(f.EdNumber->text(), u"2"_s);
    EXPECT_EQ(f.lineCount(TFResidVajh::LNaghdi), 0);
    EXPECT_EQ(f.CodeTarafHesabResidVajh, TFResidVajh::Ct_NonSelected);
}

TEST_P(UResidVajhTest, PaymentFromABankWithAFeeAndAnIssuedCheque)
{
    TFResidVajh& f = openWithParty(R_PV);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& cash = dynamic_cast<TFVajhNaghd&>(d);
        // Choosing the bank brings up the fee panel, which the receipt's cash line never needs.
        // isVisibleTo is asked instead of isVisible so that the answer does not depend on the
        // dialog really being on screen.
        cash.ChooseKind(true);
        EXPECT_TRUE(cash.PBCost->isVisibleTo(&cash));
        cash.CxPrice->setText(u"300"_s);
        cash.Cx_BCost->setText(u"10"_s);
        cash.cxVajhDesk->setText(u"پرداخت بانکي"_s);
        EXPECT_TRUE(cash.SaveClick());
        return int(QDialog::Rejected);
    });
    f.AddLineOfKind(u'0');
    dialogs.answer([](QDialog& d) {
        auto& cheque = dynamic_cast<TFVajhModati&>(d);
        cheque.SelectHeading();
        EXPECT_EQ(cheque.Label13->text(), MoneyFormsFixture::kBank); // the one bank is chosen
        cheque.CxCheqeNo->setText(u"12"_s);
        cheque.CxPrice->setText(u"400"_s);
        cheque.EdTarikh->setText(u"1405/06/31"_s);
        cheque.DescriptionEnter();
        EXPECT_TRUE(cheque.SaveClick());
        EXPECT_EQ(cheque.CxCheqeNo->text(), u"13"_s);
        // One month after 31 of month six would be 31 of month seven, which does not exist: the
        // first six solar months have 31 days and the seventh has 30. The day is cut to the last
        // one of the month, giving 1405/07/30.
        EXPECT_EQ(cheque.EdTarikh->text(), u"1405/07/30"_s);
        // The same number on the same bank is refused.
        cheque.CxCheqeNo->setText(u"12"_s);
        // The other fields are filled in again so that the repeated number 12 is the one thing
        // left to refuse.
        cheque.CxPrice->setText(u"400"_s);
        cheque.DescriptionEnter();
        EXPECT_FALSE(cheque.SaveClick());
        return int(QDialog::Rejected);
    });
    // This answer is for the message raised inside the dialog script above, so it must be queued
    // before AddLineOfKind runs that script.
    dialogs.answer(MrClose); // the duplicate number
    f.AddLineOfKind(u'1');
    EXPECT_TRUE(messages(dialogs).contains(normalized(TFVajhModati::IssuedDuplicateText())));
    // The total is 300 plus 400. The bank fee of 10 is not part of what the party receives; it is
    // kept in Bank_Cost and posted to the charge account, so the seller is debited with 700 and
    // not 710.
    EXPECT_EQ(f.LTotal->text(), rials(700).formatGrouped());
    dialogs.answer(MrClose);
    EXPECT_TRUE(f.IssueVoucher(0, false));
    EXPECT_EQ(count(uR"sql(SELECT Bank_Cost FROM D_Vajh WHERE V_kind = '0')sql"_s), 10 * 10000);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_Type = 1 AND Ch_Status = 7 AND Ch_No = '12'
                             AND Ch_P_AccBank = :B)sql"_s,
                    {{u"B"_s, kBank}}),
              1);
    EXPECT_EQ(count(uR"sql(SELECT COALESCE(SUM(Bedeh), 0) FROM Sanad WHERE Acc_Code = :A)sql"_s,
                    {{u"A"_s, seller}}),
              700 * 10000);
    EXPECT_EQ(count(uR"sql(SELECT COALESCE(SUM(Bedeh), 0) FROM Sanad WHERE Acc_Code = :A)sql"_s,
                    {{u"A"_s, kCharge}}),
              10 * 10000);
    EXPECT_EQ(count(uR"sql(SELECT COALESCE(SUM(Bestan), 0) FROM Sanad WHERE Acc_Code = :A)sql"_s,
                    {{u"A"_s, kChequesOut}}),
              400 * 10000);
}

TEST_P(UResidVajhTest, ClosingDropsAnEmptyVoucherKeepsOneForTheLockAndAsksOtherwise)
{
    struct Case {
        const char* what;
        QChar line; // ' ' none
        bool autoLock;
        std::vector<int> answers;
        bool closes, kept;
    } cases[] = {
        {"an empty voucher is dropped without a question", u' ', false, {}, true, false},
        {"the automatic lock keeps an unfinished voucher", u'0', true, {}, true, true},
        {"card lines only: the user is asked, No stays", u'4', false, {MrNo}, false, true},
        {"a cash line: Yes drops it", u'0', false, {MrYes}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFResidVajh& f = openWithParty(R_DV);
        if (c.line == u'0') {
            ASSERT_TRUE(addCash(f, 100));
        } else if (c.line == u'4') {
            // The card line is written through the store instead of the dialog, and RefreshLines
            // then makes the form see it. This gives a voucher whose only line is a card
            // deduction, which must still cause the question on closing.
            payments::TmpVajhLine l;
            l.tmpId = f.TmpVajhID;
            l.kind = u'4';
            l.price = rials(30);
            l.date = QDateTime::currentDateTime();
            l.number = u"CARD-1"_s;
            l.seAcc = text(uR"sql(SELECT Acc_Bestan FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s).trimmed();
            l.dtAcc = kDiscountIn;
            ASSERT_GT(payments::AddTmpVajhLine(l, u"FResidVajh"_s), 0);
            f.RefreshLines();
            EXPECT_EQ(f.lineCount(TFResidVajh::LCredit), 1);
        }
        FDM2->AutoLock = c.autoLock;
        // The flag is set to true first so that the check below can see it change: when the user
        // chooses to stay, FormClose has to clear it.
        FDM2->CanBeLock = true;
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        // The id is read before closing because the check that follows asks about this very
        // voucher, whether it was dropped or kept.
        const qint64 tmp = f.TmpVajhID;
        EXPECT_EQ(f.FormClose(), c.closes);
        EXPECT_EQ(tmpExists(tmp), c.kept ? 1 : 0);
        // The number of messages must equal the number of scripted answers, so the first two cases
        // also prove that closing was silent.
        EXPECT_EQ(messages(dialogs).size(), c.answers.size());
        if (!c.closes) {
            EXPECT_FALSE(FDM2->CanBeLock);
        }
        FDM2->AutoLock = false;
    }
}

TEST_P(UResidVajhTest, ResumingReplacesTheIdEverywhere)
{
    // An unfinished receipt of the buyer: two cash lines and a note.
    const qint64 other = payments::NewTmpMoneyVoucher(R_DV, u"FResidVajh"_s);
    // These two lines come to 100, which differs from the 5 on the open voucher, so the sum
    // checked after resuming shows whose lines are on the form.
    for (qint64 amount : {40, 60}) {
        payments::TmpVajhLine l;
        l.tmpId = other;
        l.price = rials(amount);
        l.date = QDateTime::currentDateTime();
        l.desc = u"نقد"_s;
        l.seAcc = buyer;
        l.dtAcc = kBox;
        ASSERT_GT(payments::AddTmpVajhLine(l, u"FResidVajh"_s), 0);
    }
    ASSERT_TRUE(
        payments::SetTmpVajhHeader(other, {.counterParty = buyer, .note = u"ناتمام"_s}, u"FResidVajh"_s));
    TFResidVajh& f = openWithParty(R_DV);
    // The open voucher gets a line of its own so that resuming has something to lose and must ask
    // before dropping it.
    ASSERT_TRUE(addCash(f, 5));
    const qint64 own = f.TmpVajhID;
    UnfinishedRequest asked;
    // The callback stands in for the window that lists unfinished vouchers: it records what the
    // form asked for and answers with the voucher made above. It holds references to locals, and
    // TearDown withdraws it.
    UnfinishedDocumentsHook.publish([&](const UnfinishedRequest& r, UnfinishedAnswer& a) {
        asked = r;
        a.chosen = true;
        a.actionId = other;
    });
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);   // drop the lines of the open voucher
    dialogs.answer(MrClose); // the moved message
    f.ResumeUnfinished();
    EXPECT_EQ(asked.tarafAccCode, buyer);
    EXPECT_EQ(asked.tVajh, 0);
    EXPECT_EQ(asked.kind, UnfinishedKind::NCA_Resid);
    // The form's first voucher is deleted and not merely left behind, so no orphan remains once
    // the id has been replaced.
    EXPECT_EQ(tmpExists(own), 0);
    EXPECT_EQ(f.TmpVajhID, other);
    EXPECT_EQ(f.LSerry->text(), QString::number(other));
    EXPECT_EQ(f.lineCount(TFResidVajh::LNaghdi), 2);
    EXPECT_EQ(f.Sums[TFResidVajh::LNaghdi]->text(), rials(100).formatGrouped());
    EXPECT_EQ(f.LItems->text(), u"2"_s);
    EXPECT_EQ(f.EdDesc->text(), u"ناتمام"_s);
    EXPECT_EQ(messages(dialogs).back(), normalized(TFResidVajh::ResumedText()));
    // Lines added now go to the resumed voucher.
    ASSERT_TRUE(addCash(f, 7));
    // The three lines are the 40 and 60 it had and the 7 added now. Had the form kept the old id
    // anywhere in its line saving, the 7 would be missing here.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, other}}), 3);
}

TEST_P(UResidVajhTest, ReturnableChequesOfTheCounterPartyLeaveTheListOnceOnTheVoucher)
{
    // A payment to the colleague's creditor account with one issued cheque.
    const qint64 pay = payments::NewTmpMoneyVoucher(R_PV, u"FResidVajh"_s);
    // The cheque is paid to the creditor account while the receipt later picks the same party by
    // its debtor account. The list can find it only by looking under both, which is what the two
    // ChequeAccounts values stand for.
    payments::TmpVajhLine l;
    l.tmpId = pay;
    l.kind = u'1';
    l.number = u"501"_s;
    l.price = rials(250);
    l.date = QDateTime::currentDateTime().addDays(20);
    l.desc = u"چک"_s;
    l.seAcc = kChequesOut;
    l.dtAcc = colleagueCreditor;
    l.bankAccount = kBank;
    ASSERT_GT(payments::AddTmpVajhLine(l, u"FResidVajh"_s), 0);
    ASSERT_TRUE(payments::SetTmpVajhHeader(pay, {.counterParty = colleagueCreditor}, u"FResidVajh"_s));
    {
        ScriptedDialogs dialogs;
        ASSERT_TRUE(payments::IssueTmpMoneyVoucher(R_PV, pay, 0, 0, u"FResidVajh"_s).issued);
    }
    // A receipt from the colleague lists it through the party's debtor account and its creditor twin.
    TFResidVajh& f = open(R_DV);
    pickParty(u"00003"_s, u"همکار"_s, colleagueDebtor);
    f.SelectCounterParty();
    EXPECT_EQ(f.ChequeAccounts.own, colleagueDebtor);
    EXPECT_EQ(f.ChequeAccounts.other, colleagueCreditor);
    // This is an assertion that ends the test because the next lines read row 0, which must exist.
    ASSERT_EQ(f.MsExistsOdat.rowCount(), 1);
    EXPECT_EQ(f.MsExistsOdat.value(0, u"Ch_No"_s).toString(), u"501"_s);
    const qint64 chequeRow = f.MsExistsOdat.value(0, u"Ch_AutoId"_s).toLongLong();
    // The return line points at the cheque through chequeRow, not through its number. That link is
    // what takes the cheque off the list.
    payments::TmpVajhLine back;
    back.tmpId = f.TmpVajhID;
    back.kind = u'2';
    back.chequeRow = chequeRow;
    back.price = rials(250);
    back.seAcc = colleagueDebtor;
    ASSERT_GT(payments::AddTmpVajhLine(back, u"FResidVajh"_s), 0);
    // The lists are read again after the line was added. The receipt has not been issued, so being
    // on a temporary voucher is already enough to keep the cheque from being offered twice.
    f.PrepareChequeLists();
    EXPECT_EQ(f.MsExistsOdat.rowCount(), 0);
    // The receipt's own cheques never stand in the assignable list of a payment.
    EXPECT_TRUE(payments::AssignableCheques(*y->year, colleagueDebtor, f.TmpVajhID).isEmpty());
}

TEST_P(UResidVajhTest, ConfirmationPageTestsTheReceiptsOwnDiscountAccountAndHandsTheVoucherBack)
{
    ResidVajhCall = PropertyResidVajh{};
    ResidVajhCall.RV_CFAF = A_Yes;
    ResidVajhCall.RV_CFK = CF_ReturnCheqe;
    ResidVajhCall.TmpSerry_CallForm = 1;
    ResidVajhCall.RV_TK = CRT_AccCode;
    ResidVajhCall.TRV_AccCode = buyer;
    ResidVajhCall.TRV_Price = rials(100);
    TFResidVajh& f = open(R_DV);
    f.FormShow();
    // An opener that hands over a price to be covered gets the confirmation page, unlike the
    // openers tested earlier, which land on Tab_FromMain.
    EXPECT_EQ(f.Pages->currentWidget(), f.Tab_FromFactor);
    ASSERT_TRUE(addCash(f, 100));
    f.cxTakhfif->setText(u"4"_s);
    f.DiscountChanged();
    // The price asked for is 100 and the cash line covers it, so nothing remains. The discount of
    // 4 leaves that figure at 0.
    EXPECT_EQ(f.LRemainder->text(), rials(0).formatGrouped());
    // A receipt's discount posts to Acc_Takh_DVajh: the payment's account does not stand in for it.
    exec(uR"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = NULL)sql"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        f.ConfirmClick();
        EXPECT_EQ(
            messages(dialogs),
            QStringList{normalized(
                u"در دريافت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام دريافت وجه را به سيستم معرفي نکرده ايد"_s)});
        // The refusal must not mark the form as confirmed. CloseFromType turns to 1 only after the
        // voucher has been handed back, as checked at the end.
        EXPECT_EQ(f.CloseFromType, 0);
    }
    exec(uR"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = :A)sql"_s, {{u"A"_s, kDiscountIn}});
    qint64 handedBack = 0;
    // This stands in for the opener's operation, which receives the temporary id as its first
    // argument. It writes to a local by reference, so it is unregistered straight after the click.
    RegisterFormOperation(u"SodorRCheqeVajh"_s, [&](const QVariantList& args) {
        handedBack = args.value(0).toLongLong();
        return QVariant();
    });
    ScriptedDialogs dialogs;
    f.ConfirmClick();
    UnregisterForm(u"SodorRCheqeVajh"_s);
    EXPECT_EQ(handedBack, f.TmpVajhID);
    EXPECT_EQ(ResidVajhCall.TRV_TmpVajhId, f.TmpVajhID);
    EXPECT_EQ(f.CloseFromType, 1);
    // The handed-back voucher is the opener's now: closing keeps it.
    EXPECT_TRUE(f.FormClose());
    EXPECT_EQ(tmpExists(f.TmpVajhID), 1);
}

TEST_P(UResidVajhTest, KeysReachTheFormBeforeItsControls)
{
    struct Case {
        const char* what;
        Type_ResidVajh kind;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int level;
    } cases[] = {
        {"Ctrl+2 shows the term cheques", R_DV, Qt::Key_2, Qt::ControlModifier, TFResidVajh::LModati},
        {"Ctrl+3 with the numeric pad shows the returns", R_DV, Qt::Key_3,
         Qt::ControlModifier | Qt::KeypadModifier, TFResidVajh::LOdati},
        {"Ctrl+4 of a receipt shows the card deductions", R_DV, Qt::Key_4, Qt::ControlModifier,
         TFResidVajh::LCredit},
        {"Ctrl+4 of a payment shows the assignments", R_PV, Qt::Key_4, Qt::ControlModifier,
         TFResidVajh::LVosoli},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFResidVajh& f = open(c.kind);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // The key is sent to the description box, as when the user is typing there, and not to the
        // form. The tab can change only if the form catches the key ahead of the box.
        QApplication::sendEvent(f.EdDesc, &press);
        EXPECT_EQ(f.Grid->currentIndex(), c.level);
        // The grid has separate tabs for assignments and card deductions, but the list of kinds
        // has four entries and its last one is whichever of the two the direction allows. Both
        // tabs therefore map to index 3, while the lower levels match one to one.
        EXPECT_EQ(f.C_V_Kind->currentIndex(), c.level >= TFResidVajh::LVosoli ? 3 : c.level);
    }
    // A capital letter in a text box is text: Shift+S there opens no voucher choice.
    TFResidVajh& f = open(R_DV);
    ScriptedDialogs dialogs;
    QKeyEvent shiftS(QEvent::KeyPress, Qt::Key_S, Qt::ShiftModifier, u"S"_s);
    QApplication::sendEvent(f.EdRefNu, &shiftS);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The line keys are on screen over the lines, and a click on one does what its key does: with no
// counter-party chosen, F2 and "ثبت وجه جديد = F2" both say so and offer the party picker.
TEST_P(UResidVajhTest, TheNewLineSectionNamesF2AndDoesWhatF2Does)
{
    TFResidVajh& f = open(R_DV);
    EXPECT_TRUE(f.BtnNewLine->isVisibleTo(&f));
    EXPECT_TRUE(f.BtnNewLine->text().contains(u"F2"_s)) << f.BtnNewLine->text().toStdString();
    // Each run has its own dialog script, so the two results start empty and can be compared. The
    // first answer closes the message and the second cancels the party picker, which leaves the
    // form as it was for the next run.
    const auto run = [&](const std::function<void()>& press) {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(QDialog::Rejected);
        press();
        QStringList seen;
        for (const testsupport::ShownDialog& d : dialogs.shown())
            seen << d.className + u": "_s + d.labels.join(u" "_s);
        return seen;
    };
    const QStringList byKey = run([&] {
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(f.EdDesc, &f2);
    });
    const QStringList byClick = run([&] { f.BtnNewLine->click(); });
    // Without this a form that ignored both the key and the click would give two empty lists,
    // which are equal, and the comparison at the end would pass.
    ASSERT_FALSE(byKey.isEmpty());
    EXPECT_TRUE(byKey.first().contains(TFResidVajh::ChooseCounterPartyText(R_DV).left(20)))
        << byKey.join(u" | "_s).toStdString();
    EXPECT_EQ(byClick, byKey);
}

TEST_P(UResidVajhTest, PartyKeysOpenTheStatusPanelAndTheStatementOfTheChosenParty)
{
    std::vector<StatusPanelRequest> requests;
    StatusPanelHook.publish([&](const StatusPanelRequest& r) {
        requests.push_back(r);
        return StatusPanelAnswer{};
    });
    TFResidVajh& f = openWithParty(R_DV);
    EXPECT_TRUE(f.handleKey(Qt::Key_F11, Qt::ControlModifier));
    // The panel's hook is withdrawn before the next key is tried, so the single request counted
    // below can come only from Ctrl+F11.
    StatusPanelHook.withdraw();
    // Ctrl+F12 opens the party's statement on its code and name.
    QVariantList statementArgs;
    RegisterFormOperation(u"ViewGuysBill"_s, [&](const QVariantList& a) {
        statementArgs = a;
        return QVariant();
    });
    EXPECT_TRUE(f.handleKey(Qt::Key_F12, Qt::ControlModifier));
    UnregisterForm(u"ViewGuysBill"_s);
    EXPECT_EQ(statementArgs, (QVariantList{u"00001"_s, f.LGuyName->text()}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].page, StatusPanelPage::Party);
    EXPECT_EQ(requests[0].party.code, u"00001"_s);
    EXPECT_EQ(requests[0].party.accountCode, f.AccCodeTarafResidVajh);
    // The comparison above would also hold if both accounts were empty, so the account is checked
    // for content as well.
    EXPECT_FALSE(requests[0].party.accountCode.isEmpty());
}

TEST_P(UResidVajhTest, IssuedChequeTakesTheBanksFirstBlankLeaf)
{
    // A book of 25 leaves for the bank; a payment's cheque is offered its leaves in order.
    engine::ResultSet serials;
    serials.columns = {u"SerialForm"_s};
    // The leaves are numbered 7001 to 7025, one row for each of the 25 pages announced in PageNum.
    for (int i = 0; i < 25; ++i)
        serials.rows.push_back({QString::number(7001 + i)});
    ASSERT_EQ(y->year
                  ->call(u"New_DasteCheqe;1"_s, {{u"Bank_ID"_s, u"1"_s},
                                                 {u"DCheqeSerial_ID"_s, u"D1"_s},
                                                 {u"PageNum"_s, 25},
                                                 {u"Serials"_s, QVariant::fromValue(serials)}})
                  .returnValue,
              server::treasury::ChequeBookCreated);
    TFResidVajh& f = openWithParty(R_PV);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& cheque = dynamic_cast<TFVajhModati&>(d);
        cheque.SelectHeading();
        EXPECT_EQ(cheque.Co_Cheqe->count(), 25);
        EXPECT_EQ(cheque.CxCheqeNo->text(), u"7001"_s) << "the first blank leaf is the number";
        cheque.CxPrice->setText(u"400"_s);
        cheque.EdTarikh->setText(u"1405/06/31"_s);
        cheque.DescriptionEnter();
        EXPECT_TRUE(cheque.SaveClick());
        // The leaf on the voucher is offered no more.
        EXPECT_EQ(cheque.Co_Cheqe->count(), 24);
        // Here the next number comes from the book, not from adding one to the last: leaf 7001 is
        // on the voucher, so 24 leaves remain and 7002 is now the first of them.
        EXPECT_EQ(cheque.CxCheqeNo->text(), u"7002"_s);
        return int(QDialog::Rejected);
    });
    f.AddLineOfKind(u'1');
    dialogs.answer(MrClose);
    EXPECT_TRUE(f.IssueVoucher(0, false));
    // The join goes through CheqeLastAutoId, so the leaf must point at the very cheque row the
    // issue created, and not just carry the same number.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_DCheqe D JOIN Cheqe C ON C.Ch_AutoId = D.CheqeLastAutoId
                             WHERE D.SerialForm = '7001' AND D.UseStatuse = 1 AND D.LastStatuse = :Issued
                               AND C.Ch_No = '7001')sql"_s,
                    {{u"Issued"_s, int(server::treasury::LeafIssued)}}),
              1)
        << "the issued cheque used its leaf";
    // Only the issued leaf may change: 25 less the one used leaves 24 blank.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_DCheqe WHERE UseStatuse = 0)sql"_s), 24);
}

// The tests above are parameterised and have no engine of their own; this line gives them one,
// which GetParam() returns.
OUTLET_ON_FORM_ENGINES(UResidVajhTest);

} // namespace

// The automatic accounting operations form: opening its pages, the lists of the choosers, validation,
// the three posting commands and what a posting leaves on the page.
#include "DirectSabteInSanadFixture.h"

#include "accounts/DirectPostingCommon.h"
#include "accounts/DirectPostingTexts.h"
#include "accounts/DirectQuickCreate.h"
#include "base/SolarDate.h"
#include "core/report/UReportPrint.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/DirectPostings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace accounts;

namespace directform
{

const QString kNoRight = u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s;

class UDirectSabteInSanadTest : public DirectFormFixture
{
protected:
    // The expense page ready to post: rent paid from the chosen money side.
    void fillExpense(TFDirectSabteInSanad& f, int moneyItem, const QString& money, qint64 rials)
    {
        DirectExpensePage& p = *f.Tb_HD;
        // This and the other ASSERTs leave the helper only. A code missing from a chooser is
        // recorded as a failure while the test continues with a half-filled page.
        ASSERT_TRUE(p.LU_MoeinCode->chooseCode(kRent));
        p.applyListItem(moneyItem);
        // With an empty money the side is left to applyListItem, which takes the account by itself
        // when the list has just one.
        if (!money.isEmpty()) {
            ASSERT_TRUE(p.L_AccSelected->chooseCode(money));
        }
        // A raw Currency counts ten-thousandths: 100 rials become 1,000,000 raw. The comparisons
        // with raw amounts below use the same factor.
        p.amountBox()->setValue(Currency::fromRaw(rials * 10000));
        p.noteBox()->setText(u"پرداخت اجاره"_s);
    }
    // The note of the newest posting, taken by the highest DS_ID. The text is read from the table
    // because a successful posting clears the page.
    QString lastNote()
    {
        return db().scalar(u"SELECT D_Note FROM DirectInSanad ORDER BY DS_ID DESC LIMIT 1"_s).toString();
    }
    // Goes from the newest posting to its voucher head by A_Num and returns M_Num, the number that
    // the voucher chooser takes and the success message shows. It fits into both without
    // conversion.
    qint64 lastVoucherNumber()
    {
        return scalar(uR"sql(SELECT H.M_Num FROM DirectInSanad D JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
                             ORDER BY D.DS_ID DESC LIMIT 1)sql"_s);
    }
};

TEST_P(UDirectSabteInSanadTest, OpeningPagesTestsRightsAndHeadings)
{
    // The pointer to member names the one right to cut down, null for none. pageAfter is the
    // object name of the page expected in front, whether newly opened or kept.
    struct Case {
        const char* what;
        std::optional<KindOfFormDirectSabtInSanad> before; // a page opened first, with everything in place
        AccessToAmaliat TAccess::*withoutRight;
        QStringList blank;
        KindOfFormDirectSabtInSanad kind;
        QString message; // empty: none
        QString pageAfter;
        bool otherAccountsEnabled;
    };
    const Case cases[] = {
        {"no right keeps the title page",
         {},
         &TAccess::FR_Direct_Hazineh,
         {},
         Fs_Hazineh,
         kNoRight,
         u"Tb_Main"_s,
         true},
        {"no right keeps the page open before",
         Fs_VarizS2B,
         &TAccess::F_SabtB2B,
         {},
         Fs_VarizB2B,
         kNoRight,
         u"Tb_S2B"_s,
         true},
        {"an empty expense heading, the income page open",
         Fs_Daramad,
         nullptr,
         {u"Acc_Hazine"_s},
         Fs_Hazineh,
         missingHeadingText(u"هزينه "_s),
         u"Tb_HD"_s,
         false},
        {"an empty bank heading on cash box to bank",
         {},
         nullptr,
         {u"Acc_Bank_Jary"_s},
         Fs_VarizS2B,
         missingHeadingText(u"حساب بانک"_s),
         u"Tb_Main"_s,
         true},
        {"an empty cash-box heading on bank to cash box",
         {},
         nullptr,
         {u"Acc_Sandogh"_s},
         Fs_VarizB2S,
         missingHeadingText(u"صندوق"_s),
         u"Tb_Main"_s,
         true},
        {"both missing",
         {},
         nullptr,
         {u"Acc_Sandogh"_s, u"Acc_Bank_Jary"_s},
         Fs_VarizS2B,
         missingHeadingText(u"صندوق و حساب بانک"_s),
         u"Tb_Main"_s,
         true},
        {"bank to bank shows its page with its lists closed",
         {},
         nullptr,
         {u"Acc_Bank_Jary"_s},
         Fs_VarizB2B,
         missingHeadingText(u"حساب بانک"_s),
         u"Tb_B2B"_s,
         true},
        {"account to account needs no heading",
         {},
         nullptr,
         {u"Acc_Sandogh"_s, u"Acc_Bank_Jary"_s},
         FS_Hesab,
         QString(),
         u"Tb_H2H"_s,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from complete headings, since the one before may have blanked some in
        // the database. The data module keeps its own copy, which the refresh below brings into
        // line.
        db().exec(uR"sql(UPDATE AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002',
                         Acc_Hazine = '60010001', Acc_Daramad = '40020001')sql"_s);
        FDM2->RefReshSarfaslCode();
        // CurrentAccess is global and the cases cut rights out of it, so all seven are granted
        // again before each form is made.
        for (AccessToAmaliat TAccess::*right :
             {&TAccess::FR_Direct_Hazineh, &TAccess::FR_Direct_Daramad, &TAccess::F_SabtS2B,
              &TAccess::F_SabtB2B, &TAccess::F_SabtB2S, &TAccess::F_SabtS2S, &TAccess::F_SabtH2H})
            CurrentAccess.*right = kDirectAllOperations;
        auto f = form();
        if (c.before) {
            // No answer is queued: the page opened beforehand has to come up without a message,
            // otherwise the case would start from a wrong state.
            testsupport::ScriptedDialogs none;
            f->OpenPage(*c.before);
            ASSERT_TRUE(none.shown().empty());
        }
        const QWidget* pageBefore = f->Pages->currentWidget();
        if (c.withoutRight)
            CurrentAccess.*(c.withoutRight) = {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit};
        // Blanked only after the earlier page has been opened, so the missing heading affects just
        // the page under test.
        blankHeadings(c.blank);
        testsupport::ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        f->OpenPage(c.kind);
        EXPECT_EQ(texts(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(f->Pages->currentWidget()->objectName(), c.pageAfter);
        EXPECT_EQ(f->Tb_HD->BtnTarafHesab->isEnabled(), c.otherAccountsEnabled);
        // Expense and income share Tb_HD, so the page in front does not show which kind is active.
        // When the expense heading is missing, FormKind has to stay at income.
        if (c.pageAfter == pageBefore->objectName() && c.before)
            EXPECT_EQ(f->FormKind, *c.before);
        // Bank to bank is the exception: the page and its kind change in spite of the message, and
        // the source list stays empty.
        if (c.kind == Fs_VarizB2B && !c.blank.isEmpty()) {
            EXPECT_EQ(f->FormKind, Fs_VarizB2B);
            EXPECT_EQ(f->Tb_B2B->sourceList->count(), 0);
        }
    }
}

// The name of a heading message is made afresh by each command.
TEST_P(UDirectSabteInSanadTest, AnEmptyBankHeadingNamesOnlyTheBankAfterEarlierRefusals)
{
    auto f = form();
    blankHeadings({u"Acc_Sandogh"_s, u"Acc_Bank_Jary"_s});
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    f->OpenPage(Fs_VarizS2B);
    // Only the cash box gets its heading back. A name kept from the first refusal would still
    // speak of both.
    db().exec(u"UPDATE AutoCode SET Acc_Sandogh = '10010001'"_s);
    FDM2->RefReshSarfaslCode();
    f->OpenPage(Fs_VarizS2B);
    EXPECT_EQ(texts(dialogs),
              (QStringList{missingHeadingText(u"صندوق و حساب بانک"_s), missingHeadingText(u"حساب بانک"_s)}));
    EXPECT_FALSE(f->kindChosen());
}

TEST_P(UDirectSabteInSanadTest, PostingCommandsDoNothingOnTheTitlePage)
{
    // form() opens no page, so no kind is chosen. The script has no answers, as the commands must
    // return false without telling anything.
    auto f = form();
    testsupport::ScriptedDialogs none;
    EXPECT_FALSE(f->Post());
    EXPECT_FALSE(f->PostIntoChosenVoucher());
    EXPECT_FALSE(f->PostAndPrint());
    EXPECT_TRUE(none.shown().empty());
    EXPECT_EQ(postings(), 0);
}

// The lists behind the choosers: the user's lists, active banks only, the destination never the source.
TEST_P(UDirectSabteInSanadTest, DestinationListsNeverHoldTheSource)
{
    // The account codes in the chooser's order, so the comparisons cover order as well as content.
    const auto codes = [](const DirectChooser* c) {
        QStringList out;
        for (const auto& a : c->accounts())
            out << a.code;
        return out;
    };
    auto f = form();
    f->OpenPage(Fs_VarizB2B);
    DirectTransferPage& b2b = *f->Tb_B2B;
    EXPECT_EQ(codes(b2b.sourceList), (QStringList{kBank1, kBank2})) << "the dormant bank is not offered";
    EXPECT_EQ(b2b.destinationList->count(), 0) << "empty until a source is chosen";
    ASSERT_TRUE(b2b.sourceList->chooseCode(kBank1));
    EXPECT_EQ(b2b.sourceCode->text(), kBank1);
    EXPECT_EQ(codes(b2b.destinationList), QStringList{kBank2});
    // Changing the source rebuilds the destination list: bank 1, left out a moment ago, returns
    // and bank 2 goes.
    ASSERT_TRUE(b2b.sourceList->chooseCode(kBank2));
    EXPECT_EQ(codes(b2b.destinationList), QStringList{kBank1});
    b2b.reset();
    EXPECT_TRUE(b2b.sourceCode->text().isEmpty());
    EXPECT_EQ(codes(b2b.destinationList), QStringList{kBank1}) << "the reset leaves the destination list";

    f->OpenPage(Fs_VarizS2S);
    DirectTransferPage& s2s = *f->Tb_S2S;
    EXPECT_EQ(codes(s2s.sourceList), (QStringList{kBox1, kBox2}));
    ASSERT_TRUE(s2s.sourceList->chooseCode(kBox2));
    EXPECT_EQ(codes(s2s.destinationList), QStringList{kBox1});

    // The user's cash-box list narrows the cash boxes.
    auto limited = form(u"5003"_s);
    limited->OpenPage(Fs_VarizS2B);
    // User 5003 sees one of the two cash boxes. The banks opposite stay complete, as that
    // restriction is on cash boxes.
    EXPECT_EQ(codes(limited->Tb_S2B->sourceList), QStringList{kBox1});
    EXPECT_EQ(codes(limited->Tb_S2B->destinationList), (QStringList{kBank1, kBank2}));
}

// Each page tests its boxes in its order; the first failure is told and nothing is written.
TEST_P(UDirectSabteInSanadTest, EachPageValidatesInItsOrder)
{
    using Fill = std::function<void(DirectPage&)>;
    // Steps build on each other: a fill adds to what the earlier ones entered, so each message
    // stands for the first box still wrong.
    struct Step {
        Fill fill; // applied before the check
        QString message;
    };
    // The returned function outlives this call, so it holds its side and code by value. The
    // static_cast relies on the table below listing transfer kinds only.
    const auto choose = [](bool source, const QString& code) {
        return [source, code](DirectPage& p) {
            auto& t = static_cast<DirectTransferPage&>(p);
            ASSERT_TRUE((source ? t.sourceList : t.destinationList)->chooseCode(code));
        };
    };
    const Fill describe = [](DirectPage& p) { p.noteBox()->setText(u"  شرح  "_s); };
    // Also spoils the date, with month 13, so that the check after the amount is reached. Raw
    // 50000 is an amount of 5.
    const Fill amount = [](DirectPage& p) {
        p.amountBox()->setValue(Currency::fromRaw(50000));
        p.dateBox()->setText(u"1403/13/40"_s);
    };
    const Fill none = [](DirectPage&) {};
    const QString noDescription = u"لطفا ابتدا شرح را وارد نماييد"_s;
    const QString noAmount = u"مبلغي که ميخواهيد با آن سند ثبت نماييد نمي توان کوچکتر يا برابر صفر باشد"_s;
    const QString depositDate = u"لطفاً يک تاريخ معتبر براي تاريخ ثبت واريز نقدي وارد نماييد"_s;
    const QString moveDate = u"لطفاً يک تاريخ معتبر براي تاريخ ثبت انتقال وجه وارد نماييد"_s;
    const struct {
        KindOfFormDirectSabtInSanad kind;
        std::vector<Step> steps;
    } pages[] = {
        {Fs_VarizS2B,
         {{none, u"لطفا ابتدا صندوق را انتخاب نماييد"_s},
          {choose(true, kBox1), u"لطفا ابتدا بانک را انتخاب نماييد"_s},
          {choose(false, kBank1), noDescription},
          {describe, noAmount},
          {amount, depositDate}}},
        {Fs_VarizB2S,
         {{none, u"لطفا ابتدا صندوق را انتخاب نماييد"_s},
          {choose(false, kBox1), u"لطفا ابتدا بانک را انتخاب نماييد"_s},
          {choose(true, kBank1), noDescription},
          {describe, noAmount},
          {amount, depositDate}}},
        {Fs_VarizB2B,
         {{none, u"لطفا ابتدا بانک مبدا را انتخاب نماييد"_s},
          {choose(true, kBank1), u"لطفا ابتدا بانک مقصد را انتخاب نماييد"_s},
          {choose(false, kBank2), noDescription},
          {describe, noAmount},
          {amount, moveDate}}},
        {Fs_VarizS2S,
         {{none, u"لطفا ابتدا صندوق مبدا را انتخاب نماييد"_s},
          {choose(true, kBox1), u"لطفا ابتدا صندوق مقصد را انتخاب نماييد"_s},
          {choose(false, kBox2), noDescription},
          {describe, noAmount},
          {amount, moveDate}}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(int(page.kind));
        // A fresh form for each kind, so no box is filled from the page before.
        auto f = form();
        f->OpenPage(page.kind);
        for (const Step& s : page.steps) {
            SCOPED_TRACE(s.message.toStdString());
            s.fill(*f->activePage());
            testsupport::ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            EXPECT_FALSE(f->Post());
            EXPECT_EQ(texts(dialogs), QStringList{s.message});
        }
    }
    EXPECT_EQ(postings(), 0);
}

TEST_P(UDirectSabteInSanadTest, ExpensePageValidatesSidesNoteDateThenAmount)
{
    auto f = form();
    f->OpenPage(Fs_Hazineh);
    DirectExpensePage& p = *f->Tb_HD;
    // Unlike the transfer pages, this one looks at the date before the amount: the bad date is
    // reported while the amount is still zero.
    const struct {
        std::function<void()> fill;
        QString message;
    } steps[] = {
        {[] {}, u"لطفا ابتدا طرفين حساب را انتخاب نماييد"_s},
        {[&] { ASSERT_TRUE(p.LU_MoeinCode->chooseCode(kRent)); },
         u"لطفا ابتدا طرفين حساب را انتخاب نماييد"_s},
        {[&] {
             p.applyListItem(0);
             ASSERT_TRUE(p.L_AccSelected->chooseCode(kBox1));
         },
         u"لطفا ابتدا شرح حساب را وارد نماييد"_s},
        {[&] {
             p.noteBox()->setText(u"اجاره"_s);
             // Month 12 exists but day 33 does not, so the day is checked as well as the month.
             p.dateBox()->setText(u"1403/12/33"_s);
         },
         u"لطفاً يک تاريخ معتبر براي تاريخ ثبت وارد نماييد"_s},
        {[&] { p.dateBox()->setText(DateToSolarStr(QDate::currentDate())); },
         u"مبلغي که ميخواهيد با آن سند ثبت نماييد نمي توان کوچکتر يا برابر صفر باشد"_s},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message.toStdString());
        s.fill();
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->Post());
        EXPECT_EQ(texts(dialogs), QStringList{s.message});
    }
    EXPECT_EQ(postings(), 0);
}

// Ctrl+S asks about a date other than today unless the company posts each operation in its own voucher.
TEST_P(UDirectSabteInSanadTest, DateQuestionChoosesBetweenANewAndAChosenVoucher)
{
    const QString question =
        u"تاريخ وجه با تاريخ روز يکسان نمي باشد\r. آيا مايل به انتخاب سند با تاريخ فاکتور هستيد؟"_s;
    // One day back is enough to differ from today and raise the question.
    const QString yesterday = DateToSolarStr(QDate::currentDate().addDays(-1));
    // Run at once to make a voucher with today's date. Its number is later typed into the voucher
    // chooser, and it tells whether a posting went into that voucher or opened a new one.
    const qint64 firstVoucher = [&] {
        auto f = form();
        f->OpenPage(Fs_Hazineh);
        fillExpense(*f, 0, kBox1, 100);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_TRUE(f->Post()) << "today: no question";
        EXPECT_EQ(dialogs.shown().size(), 1u);
        return lastVoucherNumber();
    }();
    ASSERT_GT(firstVoucher, 0);
    struct Case {
        const char* what;
        bool ownVoucher;
        std::vector<testsupport::ScriptedModalRunner::Answer> answers;
        bool asked;
        bool intoFirst; // posted into the first voucher, else a new one
    };
    const auto yes = [](QDialog&) { return MrYes; };
    const auto no = [](QDialog&) { return MrNo; };
    const auto ok = [](QDialog&) { return MrOk; };
    // Finds the number box by object name and fills it before accepting. The EXPECT does not stop
    // the function, so the null test keeps a missing box from crashing the run.
    const auto voucher = [firstVoucher](QDialog& d) {
        auto* box = d.findChild<VoucherNumberEdit*>(u"CxNuSanad"_s);
        EXPECT_NE(box, nullptr);
        if (box)
            box->setNumber(firstVoucher);
        return MrShareAccept;
    };
    const auto cancel = [](QDialog&) { return MrShareEscape; };
    // Answers are in the order the dialogs appear: the date question, the voucher choice after
    // Yes, the success message. A cancelled choice ends the command, so nothing follows it.
    const Case cases[] = {
        {"No posts into a new voucher", false, {no, ok}, true, false},
        {"Yes posts into the voucher given", false, {yes, voucher, ok}, true, true},
        {"Yes, then a cancelled voucher choice posts nothing", false, {yes, cancel}, true, false},
        {"the option on asks nothing", true, {ok}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A global option, set for each case so that none takes it over from the one before.
        CoOptions.SaveEachActionAtSelfSanad = c.ownVoucher;
        auto f = form();
        f->OpenPage(Fs_Hazineh);
        fillExpense(*f, 0, kBox1, 10);
        // Set after fillExpense, which leaves the date alone. With today's date the question would
        // not come up.
        f->Tb_HD->dateBox()->setText(yesterday);
        const qint64 before = postings();
        testsupport::ScriptedDialogs dialogs;
        for (const auto& a : c.answers)
            dialogs.answer(a);
        const bool posted = f->Post();
        const QStringList shown = texts(dialogs);
        EXPECT_EQ(!shown.isEmpty() && shown.front() == question, c.asked);
        // The cancelled case is recognised by the word in its description. Rewording that text
        // would turn its expectation into a successful posting.
        const bool cancelled = std::string(c.what).find("cancelled") != std::string::npos;
        EXPECT_EQ(posted, !cancelled);
        EXPECT_EQ(postings(), before + (cancelled ? 0 : 1));
        // Both outcomes are covered: No and the own-voucher option must give a number other than
        // the first voucher's, Yes must give that same number.
        if (!cancelled)
            EXPECT_EQ(lastVoucherNumber() == firstVoucher, c.intoFirst);
        else
            EXPECT_EQ(f->Tb_HD->amount(), Currency::fromRaw(100000)) << "nothing posted, the input kept";
    }
}

TEST_P(UDirectSabteInSanadTest, ChosenVoucherAndPrintingCommands)
{
    auto f = form();
    f->OpenPage(Fs_VarizS2B);
    DirectTransferPage& p = *f->Tb_S2B;
    // Used before each posting because a success clears the page. buildDescription comes last, as
    // the note is made from the two accounts, the date and the number 77.
    const auto fill = [&] {
        ASSERT_TRUE(p.sourceList->chooseCode(kBox1));
        ASSERT_TRUE(p.destinationList->chooseCode(kBank1));
        p.amountBox()->setValue(Currency::fromRaw(30 * 10000));
        p.numberBox()->setText(u"77"_s);
        p.buildDescription();
    };
    fill();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->Post());
    }
    const qint64 voucher = lastVoucherNumber();
    // Into a chosen voucher: a cancelled choice posts nothing and keeps the page.
    fill();
    {
        testsupport::ScriptedDialogs dialogs;
        // Escape stands for leaving the voucher choice. No success message follows, so one answer
        // is enough.
        dialogs.answer([](QDialog&) { return MrShareEscape; });
        EXPECT_FALSE(f->PostIntoChosenVoucher());
        EXPECT_EQ(p.sourceCode->text(), kBox1);
    }
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([voucher](QDialog& d) {
            d.findChild<VoucherNumberEdit*>(u"CxNuSanad"_s)->setNumber(voucher);
            return MrShareAccept;
        });
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->PostIntoChosenVoucher());
        EXPECT_EQ(dialogs.shown().front().title, u"انتخاب شماره سند"_s);
        EXPECT_EQ(texts(dialogs).back(), directPostingSuccessText(u"SB"_s, voucher, 2));
    }
    EXPECT_EQ(lastVoucherNumber(), voucher);
    // Compared whole, with the doubled blanks around the names. The number 77 appears in braces at
    // the end.
    EXPECT_EQ(lastNote(), u"انتقال وجه از صندوق  مرکزی به بانک   الف در تاريخ (%1) ش.حواله { 77 }"_s.arg(
                              DateToSolarStr(QDate::currentDate())));
    EXPECT_TRUE(p.sourceCode->text().isEmpty()) << "a successful posting clears the page";

    // Post and print: a new voucher, no date question, the missing template told after the posting.
    QTemporaryDir folder;
    // An empty folder, so the report template cannot be found and no printing starts.
    FDM1->Reports->ReportFolder = folder.path();
    fill();
    // Three days back would raise the date question in Post. PostAndPrint skips it, so the two
    // answers below go to the success message and the missing template.
    p.dateBox()->setText(DateToSolarStr(QDate::currentDate().addDays(-3)));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->PostAndPrint());
        const QStringList shown = texts(dialogs);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[0].startsWith(u"ثبت مورد نظر به درستي انجام شد"_s));
        EXPECT_TRUE(shown[1].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s));
    }
    EXPECT_NE(lastVoucherNumber(), voucher);
    // The plain posting, the one into the chosen voucher and the printed one; the cancelled choice
    // adds nothing. A missing template does not take its posting back.
    EXPECT_EQ(postings(), 3);
    // The description is matched exactly, with its leading blank, and filtered by the user and the
    // activity kind.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = 1 AND Db_UserID = 5001
                            AND Ac_Desc = ' ثبت انتقال از صندوق به بانک')sql"_s),
              3)
        << "one activity row each, with the kind's title";
}

// A refused posting keeps what was typed; a successful one keeps the money side, date and charge.
TEST_P(UDirectSabteInSanadTest, RefusedPostingKeepsTheInputSuccessfulKeepsTheMoneySide)
{
    auto f = form();
    f->OpenPage(Fs_Hazineh);
    DirectExpensePage& p = *f->Tb_HD;
    // List item 1 is the banks, item 0 the cash boxes. A bank is needed here because only then
    // does the expense page show the charge.
    fillExpense(*f, 1, kBank2, 40);
    ASSERT_TRUE(p.chargeShown());
    p.chargeBox()->setValue(Currency::fromRaw(2 * 10000));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->Post()) << "bank 2 has no charge account";
        EXPECT_EQ(texts(dialogs), QStringList{u"براي بانک پرداخت کننده حساب کارمزد بانکي تعريف نشده است"_s});
    }
    EXPECT_EQ(postings(), 0);
    EXPECT_EQ(p.LbMoeinCode->text(), kRent);
    EXPECT_EQ(p.amount(), Currency::fromRaw(40 * 10000));
    EXPECT_EQ(p.noteText(), u"پرداخت اجاره"_s);

    // Only the bank is changed. That the posting now succeeds shows that the refusal left the rest
    // of the page usable.
    ASSERT_TRUE(p.L_AccSelected->chooseCode(kBank1));
    const QString date = DateToSolarStr(QDate::currentDate());
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->Post());
    }
    // The charge is stored raw: 2 rials are 20,000. For an expense the paying bank stands on the
    // credit side, Acc_Bestan.
    EXPECT_EQ(scalar(u"SELECT Bank_Cost FROM DirectInSanad"_s), 2 * 10000);
    EXPECT_EQ(db().scalar(u"SELECT Acc_Bestan FROM DirectInSanad"_s).toString(), kBank1);
    EXPECT_TRUE(p.LU_MoeinCode->code().isEmpty());
    EXPECT_TRUE(p.noteText().isEmpty());
    EXPECT_EQ(p.amount(), Currency());
    EXPECT_EQ(p.LbCodeTarafHesab->text(), kBank1) << "the money side stays";
    EXPECT_EQ(p.charge(), Currency::fromRaw(2 * 10000));
    EXPECT_EQ(p.dateText(), date);
    // The next posting needs only the expense, the amount and the note.
    ASSERT_TRUE(p.LU_MoeinCode->chooseCode(kPower));
    p.amountBox()->setValue(Currency::fromRaw(5 * 10000));
    // Entering the note box writes the note from the expense, the bank and the date. The bank and
    // the date are those left from the posting before.
    p.EdNoteEnter();
    EXPECT_EQ(p.noteText(), u" هزينه آب و برق پرداخت شده از بانک الف در تاريخ (%1)"_s.arg(date));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(f->Post());
    EXPECT_EQ(postings(), 2);
}

TEST_P(UDirectSabteInSanadTest, MoneySideListTakesALoneAccountAtOnce)
{
    // The user decides how many cash boxes are visible: 5001 sees two and has to choose, 5003 sees
    // one, which is taken without a click. The charge panel follows the list, before any bank is
    // chosen.
    const struct {
        const char* what;
        QString user;
        int item;
        QString taken;
        bool chargeShown;
    } cases[] = {
        {"two cash boxes: a choice is needed", u"5001"_s, 0, QString(), false},
        {"one visible cash box is taken", u"5003"_s, 0, kBox1, false},
        {"banks show the charge panel", u"5001"_s, 1, QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = form(c.user);
        f->OpenPage(Fs_Hazineh);
        f->Tb_HD->applyListItem(c.item);
        EXPECT_EQ(f->Tb_HD->LbCodeTarafHesab->text(), c.taken);
        EXPECT_EQ(f->Tb_HD->chargeShown(), c.chargeShown);
    }
    // A heading without accounts is told.
    db().exec(u"DELETE FROM Sandogh"_s);
    // The form is made after the deletion, so its cash-box list has nothing to offer. The income
    // page uses the same chooser as the expense page.
    auto f = form();
    f->OpenPage(Fs_Daramad);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->Tb_HD->applyListItem(0);
    EXPECT_EQ(texts(dialogs),
              QStringList{u"هيچ حسابي در سرفصل انتخاب شده وجود ندارد\r\rدر ابتدا بايد حسابهاي اين "
                          "سرفصل را در قسمت تعريف کدهاي حسابداري تعريف نماييد."_s});
}

// The account picker's choice is the money side; a bank's account shows the charge panel on the expense page.
TEST_P(UDirectSabteInSanadTest, PickedBankShowsTheChargePanelOnTheExpensePageOnly)
{
    const struct {
        const char* what;
        KindOfFormDirectSabtInSanad kind;
        QString picked;
        bool chargeShown;
    } cases[] = {
        {"a bank for an expense", Fs_Hazineh, kBank1, true},
        {"another account for an expense", Fs_Hazineh, kDebtor1, false},
        {"a bank for an income", Fs_Daramad, kBank1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = form();
        f->OpenPage(c.kind);
        AccountPickAnswer answer;
        answer.chosen = true;
        answer.accCode = c.picked;
        // Padded on purpose: the label must show the name without its outer blanks.
        answer.accName = u"  نام  "_s;
        answer.accDesc = u"شرح استاندارد"_s;
        // The fixture's queue stands in for the account picker; the button click below takes the
        // next answer from it.
        accountAnswers.push_back(answer);
        f->Tb_HD->BtnTarafHesabClick();
        EXPECT_EQ(f->Tb_HD->LbCodeTarafHesab->text(), c.picked);
        EXPECT_EQ(f->Tb_HD->LbNameTarafHesab->text(), u"نام"_s);
        EXPECT_EQ(f->Tb_HD->noteText(), u"شرح استاندارد"_s);
        EXPECT_EQ(f->Tb_HD->chargeShown(), c.chargeShown);
    }
    // A cancelled picker leaves the money side empty.
    auto f = form();
    f->OpenPage(Fs_Hazineh);
    // Gives the page a chosen bank and a visible charge panel first, so that the cancelled picker
    // has something to clear.
    f->Tb_HD->applyListItem(1);
    ASSERT_TRUE(f->Tb_HD->L_AccSelected->chooseCode(kBank1));
    accountAnswers.push_back(AccountPickAnswer{});
    f->Tb_HD->BtnTarafHesabClick();
    EXPECT_TRUE(f->Tb_HD->LbCodeTarafHesab->text().isEmpty());
    EXPECT_FALSE(f->Tb_HD->chargeShown());
}

// Under an expense account that has children the detail chooser offers its postable children the user sees.
TEST_P(UDirectSabteInSanadTest, DetailChooserOffersThePostableChildrenTheUserSees)
{
    // With the heading one level higher, 60010001 becomes an expense that can be chosen itself and
    // has children below it. The inserted row defines it as such, and the refresh makes the forms
    // see the new heading.
    db().exec(u"UPDATE AutoCode SET Acc_Hazine = '6001'"_s);
    db().exec(u"INSERT INTO Hazineh (H_Code, H_Name, H_Acc_Code) VALUES ('9', 'عمومي', '60010001')"_s);
    FDM2->RefReshSarfaslCode();
    // The same account gives a different detail list per user: three children for 5001, just the
    // rent for 5003.
    for (const auto& [user, expected] : {std::pair{u"5001"_s, QStringList{kRent, kPower, kCharge1}},
                                         std::pair{u"5003"_s, QStringList{kRent}}}) {
        SCOPED_TRACE(user.toStdString());
        auto f = form(user);
        f->OpenPage(Fs_Hazineh);
        DirectExpensePage& p = *f->Tb_HD;
        ASSERT_TRUE(p.LU_MoeinCode->chooseCode(u"60010001"_s));
        EXPECT_TRUE(p.detailShown());
        EXPECT_EQ(p.LbHesabKind->text(), u"انتخاب معين :"_s);
        QStringList listed;
        for (const auto& a : p.LU_TafzilCode->accounts())
            listed << a.code;
        EXPECT_EQ(listed, expected);
        ASSERT_TRUE(p.LU_TafzilCode->chooseCode(kRent));
        // Stands for the focus leaving the detail chooser.
        p.tafzilLeft();
        p.applyListItem(0);
        // Needed for user 5001, who sees two cash boxes. For 5003 the lone one has already been
        // taken and this chooses it again.
        ASSERT_TRUE(p.L_AccSelected->chooseCode(kBox1));
        QString debit, credit;
        p.noteBox()->setText(u"x"_s);
        p.amountBox()->setValue(Currency::fromRaw(10000));
        // validate hands the two accounts back through its arguments and writes nothing, so the
        // sides can be checked without a posting.
        ASSERT_TRUE(p.validate(debit, credit));
        EXPECT_EQ(debit, kRent) << "the detail, not its parent, is the expense";
        EXPECT_EQ(credit, kBox1);
    }
}

TEST_P(UDirectSabteInSanadTest, AccountToAccountRefusesTheSameAccountOnBothSides)
{
    // Builds an accepted answer of the party picker that carries an account code, the kind of
    // choice this page works with.
    const auto pick = [](const QString& code, const QString& name) {
        CounterPartyPickAnswer a;
        a.modalResult = CPR_OK;
        a.Selected_TH.TH_SelectedKind = SK_AccCode;
        a.Selected_TH.TH_Dem_AccCode = code;
        a.Selected_TH.TH_Name = name;
        return a;
    };
    auto f = form();
    f->OpenPage(FS_Hesab);
    DirectTransferPage& p = *f->Tb_H2H;
    partyAnswers = {pick(kDebtor1, u"حساب علي"_s)};
    p.pickAccount(false);
    EXPECT_EQ(p.destinationCode->text(), kDebtor1);
    // Two answers for one call: the first repeats the destination and is refused, after which the
    // picker opens again and takes the second.
    partyAnswers = {pick(kDebtor1, u"حساب علي"_s), pick(kDebtor2, u"حساب رضا"_s)};
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        p.pickAccount(true);
        EXPECT_EQ(texts(dialogs), QStringList{u"اين حساب به عنوان حساب مقصد انتخاب شده است."_s});
    }
    EXPECT_EQ(p.sourceCode->text(), kDebtor2);
    EXPECT_EQ(p.sourceAccount->text(), u"حساب رضا"_s);
    // One request for the destination and two for the source, the refused one included. Each side
    // passes its own heading to the picker.
    ASSERT_EQ(partyRequests.size(), 3u);
    EXPECT_EQ(partyRequests[0].TH_ViewKind, THVK_AccCode);
    EXPECT_EQ(partyRequests[0].Demand_Code_On, u"10020001"_s) << "the destination under the debtors";
    EXPECT_EQ(partyRequests[1].Demand_Code_On, u"20010001"_s) << "the source under the creditors";
    p.buildDescription();
    EXPECT_EQ(p.noteText(), u"انتقال وجه از حساب رضا به حساب  علي در تاريخ (%1)"_s.arg(
                                DateToSolarStr(QDate::currentDate())));
    p.amountBox()->setValue(Currency::fromRaw(7 * 10000));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(f->Post());
    // The destination is debited and the source credited, so the pair reads destination first.
    EXPECT_EQ(db().scalar(u"SELECT Acc_Bedeh || '/' || Acc_Bestan FROM DirectInSanad"_s).toString(),
              kDebtor1 + u"/"_s + kDebtor2);
    // An empty choice clears the side.
    CounterPartyPickAnswer empty;
    // Accepted, but with nothing selected, which is not the same as cancelling: the page tells the
    // user and empties the side.
    empty.modalResult = CPR_OK;
    partyAnswers = {empty};
    testsupport::ScriptedDialogs told;
    told.answer(MrOk);
    p.pickAccount(false);
    EXPECT_EQ(texts(told),
              QStringList{u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s});
    EXPECT_TRUE(p.destinationCode->text().isEmpty());
}

// The descriptions are written only when their page's condition holds.
TEST_P(UDirectSabteInSanadTest, DescriptionsAreBuiltOnlyWhenThePageSaysSo)
{
    auto f = form();
    const QString today = DateToSolarStr(QDate::currentDate());
    f->OpenPage(Fs_VarizS2B);
    // A typed text serves as a marker: if it is still there after buildDescription, nothing was
    // written over it.
    f->Tb_S2B->noteBox()->setText(u"دستي"_s);
    f->Tb_S2B->buildDescription();
    EXPECT_EQ(f->Tb_S2B->noteText(), u"دستي"_s) << "no bank chosen yet";
    f->OpenPage(Fs_VarizB2S);
    f->Tb_B2S->noteBox()->setText(u"دستي"_s);
    f->Tb_B2S->buildDescription();
    // Neither side is chosen, so the names are empty and only the blanks around them remain in the
    // sentence.
    EXPECT_EQ(f->Tb_B2S->noteText(), u"انتقال وجه از بانک  به صندوق   در تاريخ (%1)"_s.arg(today))
        << "bank to cash box always";
    f->OpenPage(FS_Hesab);
    f->Tb_H2H->noteBox()->setText(u"دستي"_s);
    f->Tb_H2H->buildDescription();
    EXPECT_EQ(f->Tb_H2H->noteText(), u"دستي"_s) << "no destination code";
}

// The close question tests the expense chooser on the expense page and the page's own choosers on bank to
// cash box.
TEST_P(UDirectSabteInSanadTest, CloseQuestionTestsThePagesOwnChoosers)
{
    const QString question = u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s;
    struct Case {
        const char* what;
        KindOfFormDirectSabtInSanad kind;
        std::function<void(TFDirectSabteInSanad&)> fill;
        bool asked;
    };
    const Case cases[] = {
        {"an empty expense page", Fs_Hazineh, [](TFDirectSabteInSanad&) {}, false},
        {"an expense chosen", Fs_Hazineh,
         [](TFDirectSabteInSanad& f) { ASSERT_TRUE(f.Tb_HD->LU_MoeinCode->chooseCode(kRent)); }, true},
        {"bank to cash box with a bank", Fs_VarizB2S,
         [](TFDirectSabteInSanad& f) { ASSERT_TRUE(f.Tb_B2S->sourceList->chooseCode(kBank1)); }, true},
        {"bank to cash box, another page's cash box does not count", Fs_VarizB2S,
         [](TFDirectSabteInSanad& f) {
             // The cash box is chosen on the other page and the form then returns to bank to cash
             // box. A test that looked at any page's choosers would ask here.
             f.OpenPage(Fs_VarizS2B);
             ASSERT_TRUE(f.Tb_S2B->sourceList->chooseCode(kBox1));
             f.OpenPage(Fs_VarizB2S);
         },
         false},
        {"cash box to bank asks nothing", Fs_VarizS2B,
         [](TFDirectSabteInSanad& f) { ASSERT_TRUE(f.Tb_S2B->sourceList->chooseCode(kBox1)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = form();
        f->OpenPage(c.kind);
        c.fill(*f);
        testsupport::ScriptedDialogs dialogs;
        // No keeps the form open. Where no question is expected nothing is queued.
        if (c.asked)
            dialogs.answer(MrNo);
        // The event is sent by hand, so the form need not be visible. A close event starts out
        // accepted, and the form has to ignore it to stay open.
        QCloseEvent event;
        QCoreApplication::sendEvent(f.get(), &event);
        EXPECT_EQ(texts(dialogs), c.asked ? QStringList{question} : QStringList{});
        EXPECT_EQ(event.isAccepted(), !c.asked);
    }
}

// Without the quick-creation operation registered the commands say that it is not available.
TEST_P(UDirectSabteInSanadTest, QuickCreationSaysNotAvailableWithoutItsOperation)
{
    UnregisterForm(kDirectQuickCreateOperation);
    auto f = form();
    f->OpenPage(Fs_VarizB2B);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    // Two ways into quick creation are tried, F2 in a bank chooser and the New button of the
    // expense page. Each has to give its own message.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(f->Tb_B2B->sourceList, &f2);
    f->OpenPage(Fs_Hazineh);
    f->Tb_HD->SB_New->click();
    EXPECT_EQ(texts(dialogs), (QStringList{FunctionNotAvailableText(), FunctionNotAvailableText()}));
}

// The same pages in the posting editor's mode: dormant banks listed, nothing cleared, the note and the
// picker's description left alone, '+' acting in the amount only.
TEST_P(UDirectSabteInSanadTest, EditorModePagesDifferAsTheModeSays)
{
    const struct {
        const char* what;
        DirectPageMode mode;
        bool dormantListed, keptAfterReset, noteRebuilt, pickerNote, chargeMultiplied;
    } cases[] = {
        {"entry", DirectPageMode::entry(), false, false, true, true, true},
        {"editor", DirectPageMode::editor(), true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pages are built straight from a context, without the form around them, so the mode
        // is the one thing that differs between the two runs.
        DirectPageContext context;
        context.connection = FDM1->MSConnection1;
        context.userCode = u"5001"_s;
        context.mode = c.mode;
        context.headings.banks = u"10010002"_s;
        context.headings.cashBoxes = u"10010001"_s;
        context.headings.expenses = u"60010001"_s;
        DirectTransferPage b2b(Fs_VarizB2B, context, nullptr);
        // The choosers are empty until their lists are opened, and chooseCode below needs them
        // filled.
        b2b.openLists();
        EXPECT_EQ(b2b.sourceList->findData(kBank3) >= 0, c.dormantListed);
        ASSERT_TRUE(b2b.sourceList->chooseCode(kBank1));
        b2b.reset();
        EXPECT_EQ(b2b.sourceCode->text() == kBank1, c.keptAfterReset);
        // Raw 30000 is 3. In entry mode '+' multiplies by a thousand, giving 3,000 or raw
        // 30,000,000; in editor mode the charge does not become that.
        b2b.chargeBox()->setValue(Currency::fromRaw(30000));
        QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, u"+"_s);
        QCoreApplication::sendEvent(b2b.chargeBox(), &plus);
        EXPECT_EQ(b2b.charge() == Currency::fromRaw(30000000), c.chargeMultiplied);

        DirectExpensePage hd(context, nullptr);
        hd.setKind(Fs_Hazineh);
        hd.openLists();
        ASSERT_TRUE(hd.LU_MoeinCode->chooseCode(kRent));
        AccountPickAnswer answer;
        answer.chosen = true;
        answer.accCode = kBox1;
        answer.accName = u"صندوق مرکزی"_s;
        answer.accDesc = u"شرح استاندارد"_s;
        accountAnswers = {answer};
        hd.noteBox()->setText(u"دستي"_s);
        hd.BtnTarafHesabClick();
        EXPECT_EQ(hd.noteText() == u"شرح استاندارد"_s, c.pickerNote);
        // Set again because in entry mode the picker has just replaced the marker. EdNoteEnter
        // must be tested from the same text in both modes.
        hd.noteBox()->setText(u"دستي"_s);
        hd.EdNoteEnter();
        EXPECT_EQ(hd.noteText() != u"دستي"_s, c.noteRebuilt);
    }
}

// The note completes from the defined descriptions of its kind (2 expenses, 3 incomes); Insert takes one
// by number or opens the defined-values picker on the kind.
TEST_P(UDirectSabteInSanadTest, NoteCompletesFromTheDefinedDescriptionsOfItsKind)
{
    // Numbers start again in each kind: 1 exists among the expenses and among the incomes, which
    // shows below that Insert looks within the page's kind.
    for (const auto& [num, note, kind] :
         {std::tuple{1, "پرداخت اجاره", 2}, std::tuple{2, "پرداخت قبض", 2}, std::tuple{1, "دريافت سود", 3}})
        db().exec(uR"sql(INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (:N, :T, :K, 0))sql"_s,
                  {{u"N"_s, num}, {u"T"_s, QString::fromUtf8(note)}, {u"K"_s, kind}});
    dm2->MsDefinedValue->setConnection(FDM1->MSConnection1);
    QVariantList asked;
    RegisterFormOperation(kPickDefinedValueOperation, [&](const QVariantList& args) {
        asked = args;
        return QVariant(u"از فهرست"_s);
    });
    // Sends one key press per character, because completion answers typing. setText puts the text
    // in without it.
    const auto typeText = [](QLineEdit* box, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(box, &typed);
        }
    };
    const auto press = [](QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    auto f = form();
    f->OpenPage(Fs_Hazineh);
    QLineEdit* note = f->Tb_HD->noteBox();
    typeText(note, u"پرداخت ق"_s);
    // Two expense notes start with the same word, and the last letter typed leaves one of them.
    // The added part is selected, so further typing replaces it.
    EXPECT_EQ(note->text(), u"پرداخت قبض"_s);
    EXPECT_EQ(note->selectedText(), u"بض"_s);
    // Removes just the selected completion and leaves the typed text.
    press(note, Qt::Key_Backspace);
    EXPECT_EQ(note->text(), u"پرداخت ق"_s) << "the deletion is not completed again";
    note->setText(u"1"_s);
    press(note, Qt::Key_Insert);
    EXPECT_EQ(note->text(), u"پرداخت اجاره"_s);
    note->clear();
    press(note, Qt::Key_Insert);
    EXPECT_EQ(note->text(), u"از فهرست"_s);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.value(0).toInt(), 2);

    f->OpenPage(Fs_Daramad);
    // The box is the same for both kinds, as they share the page. Number 1 now has to bring the
    // income's text instead of the rent.
    note->setText(u"1"_s);
    press(note, Qt::Key_Insert);
    EXPECT_EQ(note->text(), u"دريافت سود"_s) << "an income takes kind 3";
    note->setText(u"9"_s);
    press(note, Qt::Key_Insert);
    EXPECT_TRUE(note->text().isEmpty()) << "no description of that number";
    // Text that is not a number goes to the picker as its search, with the kind in front of it.
    note->setText(u"متن"_s);
    press(note, Qt::Key_Insert);
    EXPECT_EQ(asked.value(0).toInt(), 3);
    EXPECT_EQ(asked.value(1).toString(), u"متن"_s);
    UnregisterForm(kPickDefinedValueOperation);
}

OUTLET_ON_FORM_ENGINES(UDirectSabteInSanadTest);

} // namespace directform

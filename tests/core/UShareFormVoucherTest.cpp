// The voucher number pages of the shared input dialog over a year database's voucher headers.

#include "core/ui/UShareFormVoucher.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/accounts/AccountsServer.h"
#include "server/accounts/MissingVoucherNumbers.h"

#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The upper limit lies a little below 2147483647, the largest signed 32-bit number. Tests use
// 2147483601 as the first value that is too large.
const QString kRange =
    u"شماره سند خود را با دقت وارد نماييد.\r\nاين عدد مي توان بين بازه 1 الي 2147483600 باشد."_s;
const QString kEnter = u"شماره سند مورد نظر را وارد نماييد."_s;
// The first line of kRange on its own. It answers text that is not a number, while kRange answers
// a number outside the limits.
const QString kCarefully = u"شماره سند خود را با دقت وارد نماييد."_s;
// The two spaces before the full stop belong to the expected text.
const QString kFinal = u"سند مورد نظر شما هماكنون به صورت قطعي در آمده است  ."_s;
const QString kMissing = u"سندي با اين شماره وجود ندارد."_s;
const QString kSure = u"آيا از شماره سند وارد شده اطمينان كامل داريد ؟"_s;
const QString kSureOfOperation = u"آيا از انجام اين عمليات مطمئن هستيد؟"_s;
const QString kSureOfNew = u"آيا واقعاً ميخواهيد سند جديدي با شماره مورد نظرتان ايجاد گردد؟"_s;

// Each test runs once per engine kind, on a new installation with an empty year database.
class VoucherPages : public testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // The pages call server routines through the connection, so these have to be registered
        // before a page is used.
        server::accounts::registerAccountsServer();
        server::accounts::registerFindMissSanad();
        m_previous = installMessageSoundPlayer([](MessageSound) {});
        inst.engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        conn.setEngine(&inst.engine());
        conn.setDatabase(u"Shop_1403"_s);
        conn.connect();
        // Global access rights go back to their defaults, because one test switches
        // FGM_SelectSanad on.
        CurrentAccess = TAccess{};
    }
    void TearDown() override
    {
        installMessageSoundPlayer(std::move(m_previous));
        // The registered callbacks can refer to locals of the test that set them, so they must not
        // outlive it. PickingWithoutTheVoucherFinderSaysItIsNotAvailable also depends on nothing
        // being registered.
        UnregisterForm(kPickOpenVoucherOperation);
        CurrentAccess = TAccess{};
    }

    void header(int number, bool fixed, const QString& table = u"HeadS"_s)
    {
        // A_Num is shifted by 1000, so a page that read it in place of M_Num would show a visibly
        // wrong number. The table name is joined into the text because SQL parameters can stand
        // only for values.
        conn.engineConnection().exec(uR"sql(INSERT INTO )sql"_s + table +
                                         u" (A_Num, M_Num, Fiexd) VALUES (:A, :M, :F)"_s,
                                     {{u"A"_s, number + 1000}, {u"M"_s, number}, {u"F"_s, fixed}});
    }

    // The texts of the dialogs shown, answering each from `answers` in turn.
    template <class Accept> QStringList run(Accept accept, std::initializer_list<int> answers)
    {
        testsupport::ScriptedDialogs dialogs;
        // Queued before `accept` runs, since that call does not return until its dialogs are
        // answered. The form itself is not shown here, so the first dialog recorded is already a
        // message.
        for (int a : answers)
            dialogs.answer(a);
        accept();
        QStringList texts;
        for (const auto& shown : dialogs.runner().shown())
            texts << shown.labels.join(u' ');
        return texts;
    }

    // Declared before `conn`, which holds a pointer to its engine. Members are destroyed in
    // reverse order, so the connection goes first.
    testsupport::TempInstallation inst{GetParam()};
    TMSConnection conn;

private:
    MessageSoundPlayer m_previous;
};

struct ExistingCase {
    const char* typed;
    bool selectRight;
    int series;
    std::vector<int> answers;
    const QString* message; // the first dialog's text
    int result;             // the form's result afterwards
};

TEST_P(VoucherPages, ExistingVoucherAcceptStepsStopAtTheFirstFault)
{
    header(3, false);
    header(5, true);
    header(7, false);
    header(7, true, u"HeadS2"_s); // final in the second series only
    // With the select right, 0 passes the range check and fails only because no such voucher
    // exists. Number 7 is accepted in series 1 and refused as final in series 2, which shows that
    // the series picks the table.
    const ExistingCase cases[] = {
        {"", false, 1, {1}, &kEnter, 0},
        {"12a", false, 1, {1}, &kCarefully, 0},
        {"0", false, 1, {1}, &kRange, 0},
        {"0", true, 1, {1}, &kMissing, 0},
        {"-1", false, 1, {1}, &kRange, 0},
        {"2147483601", false, 1, {1}, &kRange, 0},
        {"5", false, 1, {1}, &kFinal, 0},
        {"9", false, 1, {1}, &kMissing, 0},
        {"3", false, 1, {MrNo}, &kSure, 0},
        {"3", false, 1, {MrYes}, &kSure, MrShareAccept},
        {"7", false, 1, {MrYes}, &kSure, MrShareAccept},
        {"7", false, 2, {1}, &kFinal, 0},
        {"3", false, 2, {1}, &kMissing, 0},
    };
    for (const ExistingCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " series " + std::to_string(c.series));
        CurrentAccess.FGM_SelectSanad = c.selectRight;
        TFShareForm form(&conn);
        // Set before the page is used, because the lookup goes to the table of this series.
        form.SanadKind = c.series;
        auto& page = form.selectPage<Tb_GetSanadNumber>();
        page.CxNuSanad->setText(QString::fromUtf8(c.typed));
        testsupport::ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        page.acceptClick();
        // Stops the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(dialogs.runner().shown().empty());
        EXPECT_EQ(dialogs.runner().shown().front().labels.join(u' '), *c.message);
        EXPECT_EQ(form.result(), c.result);
    }
}

TEST_P(VoucherPages, EnterOnAnEmptyExistingNumberOpensTheVoucherList)
{
    QVariantList asked;
    // Stands in for the voucher list: it records what the page asked for and answers 42 as the
    // user's pick.
    RegisterFormOperation(kPickOpenVoucherOperation, [&](const QVariantList& args) {
        asked = args;
        return QVariant(u"42"_s);
    });
    TFShareForm form(&conn);
    form.SanadKind = 2;
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    testsupport::ScriptedDialogs dialogs;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter on the empty box opens the list instead of complaining about a missing number, which
    // is what the accept button does.
    QCoreApplication::sendEvent(page.CxNuSanad, &enter);
    EXPECT_EQ(page.CxNuSanad->text(), u"42"_s);
    EXPECT_EQ(asked, QVariantList{1}); // the list button always picks from the ordinary series
    EXPECT_TRUE(dialogs.runner().shown().empty());
}

TEST_P(VoucherPages, NewNumberPageProposesTheNextNumberAndListsTheMissingOnes)
{
    {
        // With no vouchers the last number is 0, the proposal is 1 and nothing is missing. The
        // block ends this form before any headers are added.
        TFShareForm form(&conn);
        auto& page = form.selectPage<Tb_NewSanadNU>();
        page.FormShow();
        EXPECT_EQ(page.Label28->text(), u"0"_s);
        EXPECT_EQ(page.CxNewSanadNumber->text(), u"1"_s);
        EXPECT_EQ(page.cxExtLookupComboBox1->count(), 0);
    }
    // The highest number is 9, so 10 is proposed. The gaps are 1, 4, 5, 7 and 8, and the one
    // before the first voucher counts too.
    for (int n : {2, 3, 6, 9})
        header(n, false);
    TFShareForm form(&conn);
    auto& page = form.selectPage<Tb_NewSanadNU>();
    page.FormShow();
    EXPECT_EQ(page.Label28->text(), u"9"_s);
    EXPECT_EQ(page.CxNewSanadNumber->text(), u"10"_s);
    QStringList missing;
    for (int i = 0; i < page.cxExtLookupComboBox1->count(); ++i)
        missing << page.cxExtLookupComboBox1->itemText(i);
    EXPECT_EQ(missing, (QStringList{"1", "4", "5", "7", "8"}));
    // The index counts from 0 in the list above, so 2 picks the third gap, 5, and puts it in place
    // of the proposed 10.
    page.missingNumberChosen(2);
    EXPECT_EQ(page.CxNewSanadNumber->text(), u"5"_s);

    EXPECT_EQ(run([&] { page.acceptClick(); }, {MrYes}), QStringList{kSureOfNew});
    EXPECT_EQ(form.result(), MrShareAccept);
}

TEST_P(VoucherPages, MissingNumbersComeFromTheGapsAndStopAtTheLimit)
{
    EXPECT_TRUE(server::accounts::missingVoucherNumbers(conn.engineConnection()).isEmpty());
    for (int n : {1, 2, 3})
        header(n, false);
    EXPECT_TRUE(server::accounts::missingVoucherNumbers(conn.engineConnection()).isEmpty());
    // Leaves 4 to 99999 missing. With a limit of 50 the result is the lowest 50 of them, 4 to 53.
    header(100000, false);
    const QVector<qint64> capped = server::accounts::missingVoucherNumbers(conn.engineConnection(), 50);
    ASSERT_EQ(capped.size(), 50);
    EXPECT_EQ(capped.front(), 4);
    EXPECT_EQ(capped.back(), 53);
}

TEST_P(VoucherPages, TargetPageAsksAboutTheChoiceMadeAndValidatesOnlyTheNewNumber)
{
    // Only the second series has a voucher. A page that looked at the first one would propose 1
    // and not 5.
    header(4, false, u"HeadS2"_s);
    RegisterFormOperation(kPickOpenVoucherOperation, [](const QVariantList&) { return QVariant(u"12"_s); });
    TFShareForm form(&conn);
    form.SanadKind = 2;
    auto& page = form.selectPage<Tb_NewSanadNuForGhate>();
    page.FormShow();
    EXPECT_EQ(page.CX_NewSanadForGhate->text(), u"5"_s); // next of the second series

    // The box stays empty from here on, so the later accept with the other choice proves that the
    // new number is then not checked.
    page.CX_NewSanadForGhate->clear();
    EXPECT_EQ(run([&] { page.acceptClick(); }, {1}), QStringList{kEnter});

    page.Rz_GheireGhate->setChecked(true);
    EXPECT_FALSE(page.CX_NewSanadForGhate->isEnabled());
    EXPECT_TRUE(page.Btn_SelectSanadGGhate->isEnabled());
    // Nothing picked: the message, then the list at once (the empty new number is not checked).
    EXPECT_EQ(run([&] { page.acceptClick(); }, {1}),
              QStringList{u"لطفا شماره مورد نظر خود را انتخاب كنيد"_s});
    EXPECT_EQ(page.CXNUGGhate->text(), u"12"_s);
    // The picked number is filled in but not yet accepted. A second accept is needed, and it asks
    // the general question and not the one about a new voucher.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(run([&] { page.acceptClick(); }, {MrYes}), QStringList{kSureOfOperation});
    EXPECT_EQ(form.result(), MrShareAccept);

    // A new form is needed because the first one already carries the accept result, which would
    // hide the effect of answering no.
    TFShareForm again(&conn);
    auto& fresh = again.selectPage<Tb_NewSanadNuForGhate>();
    fresh.FormShow();
    EXPECT_EQ(run([&] { fresh.acceptClick(); }, {MrNo}), QStringList{kSureOfNew});
    EXPECT_EQ(again.result(), 0);
}

TEST_P(VoucherPages, CopyPageChecksSourceThenTarget)
{
    struct Case {
        const char* source;
        const char* target;
        QString message;
    };
    // No headers exist in this test, yet 3 gets as far as the question, so the page checks only
    // the form of the numbers and not whether the source voucher exists.
    const Case cases[] = {
        {"", "2", u"شماره سند مبدا مورد نظر را وارد نماييد."_s},
        {"0", "2", kRange},
        {"3", "", u"شماره سند مقصد مورد نظر را وارد نماييد."_s},
        {"3", "2147483601", kRange},
        {"3", "3", kSureOfOperation}, // equal numbers pass: the server decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + "->" + c.target);
        TFShareForm form(&conn);
        auto& page = form.selectPage<Tb_CopySanad>();
        page.Cx_SSanad->setText(QString::fromUtf8(c.source));
        page.Cx_DSanad->setText(QString::fromUtf8(c.target));
        // Each row expects exactly one dialog, so a faulty source stops the check before the
        // target is looked at.
        EXPECT_EQ(run([&] { page.acceptClick(); }, {MrYes}), QStringList{c.message});
    }
    TFShareForm form(&conn);
    auto& page = form.selectPage<Tb_CopySanad>();
    EXPECT_EQ(page.Rz_SelectData->currentIndex(), 0);
    EXPECT_TRUE(page.Rz_CreateSanad->isChecked());
}

TEST_P(VoucherPages, PickingWithoutTheVoucherFinderSaysItIsNotAvailable)
{
    TFShareForm form(&conn);
    auto& page = form.selectPage<Tb_CopySanad>();
    EXPECT_EQ(run([&] { page.cxButton1->click(); }, {1}), QStringList{FunctionNotAvailableText()});
    EXPECT_TRUE(page.Cx_SSanad->text().isEmpty());
}

// A TEST_P suite runs only when it is instantiated with parameters, and GetParam() passes each
// engine kind on to the installation.
OUTLET_ON_FORM_ENGINES(VoucherPages);

} // namespace

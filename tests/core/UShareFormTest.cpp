// The shared input dialog: its contract (results, Esc close check, Ctrl+S, key preview) and the checks of
// its data-entry pages, driven through the modal seam.

#include "core/ui/UShareForm.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareFormDevices.h"
#include "core/ui/UShareFormEntry.h"

#include "base/SolarDate.h"
#include "support/ScriptedModalRunner.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;

// The tests compare message texts code point by code point, so the CRLF and the mix of Arabic and
// Persian letter forms in these literals are part of the expected value. Retyping one with another
// keyboard layout makes the comparison fail although it looks the same.
const QString kCloseQuestion = u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s;
const QString kNextYearExists = u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه "
                                "ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
                                "ايجاد حساب در اين سال غير ممکن مي باشد"_s;

class ShareFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installing a player returns the one it replaces, which is kept so TearDown can put it
        // back. The empty lambda keeps message boxes silent during the run.
        m_previous = installMessageSoundPlayer([](MessageSound) {});
        // This is global state that the account pages read on accept. A Create_Next_Year flag left
        // over from another test would turn the "cash box named" case from accept into cancel, so
        // it is cleared both before and after each test.
        ActiveYearCloseFlags = {};
    }
    void TearDown() override
    {
        installMessageSoundPlayer(std::move(m_previous));
        ActiveYearCloseFlags = {};
    }

    // Collects only the labels of message boxes. The input form is itself recorded in shown(), so
    // without the class name filter its own labels would end up among the messages.
    static QStringList messages(const ScriptedDialogs& dialogs)
    {
        QStringList texts;
        for (const testsupport::ShownDialog& shown : dialogs.shown())
            if (shown.className == QLatin1String("TMsgDlgForm"))
                texts += shown.labels;
        return texts;
    }

    // Shows the form; while it is up, `act` works on it as the user would. Answers the form's result.
    static int showAndDo(TFShareForm& form, ScriptedDialogs& dialogs, std::function<void()> act)
    {
        // The callback runs while the form is up and hands back whatever result the user action
        // left on it, which is 0 if the form was not closed. Since `act` runs inside it, `act` can
        // queue answers for dialogs that the form opens in turn.
        dialogs.answer([act = std::move(act)](QDialog& d) {
            act();
            return d.result();
        });
        return form.showModal();
    }

    // sendEvent delivers the key before it returns, so a test can check the effect on the next
    // line. The event lives on the stack because sendEvent does not take ownership. The target
    // does not need the focus.
    static void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
    }

private:
    MessageSoundPlayer m_previous;
};

// ---- Checks of every data-entry page --------------------------------------------------------------

struct AcceptCase {
    // Goes into SCOPED_TRACE, so a failure inside the shared loop names its row.
    const char* label;
    // Makes the page the form's active one and returns it as the base type, which lets pages of
    // different classes share one table.
    std::function<ShareFormPage&(TFShareForm&)> select;
    std::function<void(ShareFormPage&)> fill; // runs after the page's initialisation
    int result;                               // 0: the form stays open
    QString message;                          // empty: no message
};

// The lambda spells out its return type because deduction would drop the reference and try to
// return a page by value. P has to derive from ShareFormPage for the conversion to work.
template <class P> std::function<ShareFormPage&(TFShareForm&)> pageOf()
{
    return [](TFShareForm& f) -> ShareFormPage& { return f.selectPage<P>(); };
}

// Adapts a filler written for one page class to the table's common signature. The static_cast is
// unchecked, so a row must name the same page class in pageOf and in with; a mismatch still
// compiles but has undefined behaviour.
template <class P> std::function<void(ShareFormPage&)> with(std::function<void(P&)> fill)
{
    return [fill = std::move(fill)](ShareFormPage& p) { fill(static_cast<P&>(p)); };
}

// Fills in everything the stock-taking page needs except the date, which the page sets to today
// when it is shown. Cases that expect a refusal call this first and then spoil one field, so the
// message can only come from that field.
void validStockTaking(Tb_StockTacking& p)
{
    p.Cx_StockNum->setText("7");
    p.LookupAnbar->addItem("Main", "001");
    // The warehouse is looked up by its code and not by position, because the box already has an
    // entry at index 0 that stands for no choice.
    p.LookupAnbar->setCurrentIndex(p.LookupAnbar->findData("001"));
}

// Decodes the literal as UTF-8, so this source file has to stay saved in that encoding.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

const std::vector<AcceptCase>& acceptCases()
{
    // Built once, on the first call, and then shared by reference. The rows hold only functions
    // and texts and no form, so each pass of the loop can apply them to a fresh one.
    static const std::vector<AcceptCase> cases = {
        {"cash box blank name", pageOf<Tb_Sandogh>(),
         with<Tb_Sandogh>([](auto& p) { p.NAME->setText("   "); }), 0, S("نام صندوق جديد را وارد کنيد؟")},
        {"cash box named",
         pageOf<Tb_Sandogh>(),
         with<Tb_Sandogh>([](auto& p) { p.NAME->setText("Main"); }),
         1,
         {}},
        {"expense blank name", pageOf<Tb_Hazineh>(), with<Tb_Hazineh>([](auto&) {}), 0,
         S("نام هزينه جديد را وارد کنيد؟")},
        {"expense named",
         pageOf<Tb_Hazineh>(),
         with<Tb_Hazineh>([](auto& p) { p.NAME->setText("Rent"); }),
         1,
         {}},
        {"income blank name", pageOf<Tb_Daramad>(), with<Tb_Daramad>([](auto&) {}), 0,
         S("نام درآمد جديد را وارد کنيد؟")},
        {"unit blank name", pageOf<Tb_Unit>(), with<Tb_Unit>([](auto& p) { p.NAME_UNIT->setText(" "); }), 0,
         S("نام واحد جديد را وارد کنيد؟")},
        {"unit named", pageOf<Tb_Unit>(), with<Tb_Unit>([](auto& p) { p.NAME_UNIT->setText("kg"); }), 1, {}},
        {"service group blank", pageOf<Tb_GroupS>(), with<Tb_GroupS>([](auto&) {}), 0,
         S("نام گروه كالاي خدماتي را وارد کنيد؟")},
        {"proforma bad date", pageOf<Tb_PreFactor>(),
         with<Tb_PreFactor>([](auto& p) { p.PreFactor_Date->setText("1402/13/01"); }), 0,
         S("لطفاً يک تاريخ صحيح وارد نماييد")},
        {"proforma proposed date", pageOf<Tb_PreFactor>(), with<Tb_PreFactor>([](auto&) {}), 1, {}},
        {"invoice without number", pageOf<TB_SelectFactor>(), with<TB_SelectFactor>([](auto&) {}), 0,
         S("لطفا شماره فاكتور مورد نظر خود را وارد كنيد ")},
        {"invoice numbered",
         pageOf<TB_SelectFactor>(),
         with<TB_SelectFactor>([](auto& p) { p.NuFactor->setText("120"); }),
         1,
         {}},
        {"region blank name", pageOf<Tb_GuyRegion_NE>(), with<Tb_GuyRegion_NE>([](auto&) {}), 0,
         S("نام ناحيه را وارد نمائيد.")},
        {"region named",
         pageOf<Tb_GuyRegion_NE>(),
         with<Tb_GuyRegion_NE>([](auto& p) { p.Cx_RName->setText("North"); }),
         1,
         {}},
        {"stock-taking bad date", pageOf<Tb_StockTacking>(), with<Tb_StockTacking>([](auto& p) {
             validStockTaking(p);
             // No month of the solar calendar has 32 days: the first six have 31 and the seventh
             // has 30. The text is well formed as a date and is refused for its day alone.
             p.CX_StockDate->setText("1403/07/32");
         }),
         0, S("تاريخ شروع انبارگرداني را صحيح وارد نمائيد.")},
        {"stock-taking number 0", pageOf<Tb_StockTacking>(), with<Tb_StockTacking>([](auto& p) {
             validStockTaking(p);
             // Zero counts as no number at all. A negative number is caught earlier, while typing,
             // with a message of its own; see NegativeStockTakingNumberIsRefusedAndUndone.
             p.Cx_StockNum->setText("0");
         }),
         0, S("شماره انبارگرداني را وارد نمائيد.")},
        {"stock-taking no warehouse", pageOf<Tb_StockTacking>(), with<Tb_StockTacking>([](auto& p) {
             validStockTaking(p);
             // Index 0 is the entry without a warehouse, so this undoes the choice made by
             // validStockTaking while "Main" stays in the list.
             p.LookupAnbar->setCurrentIndex(0);
         }),
         0, S("انبار مورد نظر را جهت انبارگرداني انتخاب نمائيد.")},
        {"stock-taking complete", pageOf<Tb_StockTacking>(), with<Tb_StockTacking>(validStockTaking), 1, {}},
        {"payroll zero", pageOf<Tb_EditPayrollAgent>(), with<Tb_EditPayrollAgent>([](auto&) {}), 0,
         S("مقدار عامل نمي توان برابر يا کوچکتر از صفر باشد")},
        {"payroll negative", pageOf<Tb_EditPayrollAgent>(),
         with<Tb_EditPayrollAgent>([](auto& p) { p.Ed_AgentValue->setValue(Currency::fromUnits(-5)); }), 0,
         S("مقدار عامل نمي توان برابر يا کوچکتر از صفر باشد")},
        {"payroll positive",
         pageOf<Tb_EditPayrollAgent>(),
         with<Tb_EditPayrollAgent>([](auto& p) { p.Ed_AgentValue->setValue(Currency::fromRaw(1)); }),
         1,
         {}},
        {"formula line", pageOf<Tb_DataOfFormula>(), with<Tb_DataOfFormula>([](auto&) {}), 1, {}},
        {"commitment", pageOf<Tb_FutureCommiment>(), with<Tb_FutureCommiment>([](auto&) {}), 1, {}},
        {"store cash box blank alias", pageOf<Tb_PosCash>(), with<Tb_PosCash>([](auto&) {}), 0,
         S("نام مستعار حساب مورد نظر را وارد نمائيد.")},
        {"store cash box terminal without port", pageOf<Tb_PosCash>(), with<Tb_PosCash>([](auto& p) {
             p.Cx_Name->setText("Till 1");
             // The port becomes mandatory only with this check set. The name is filled in first
             // because a blank alias is refused with a different message.
             p.Rz_Pos2PCActive->setChecked(true);
         }),
         0, S("پورت مربوط به دستگاه کارت خوان را مشخص نمائيد.")},
        {"store cash box with terminal",
         pageOf<Tb_PosCash>(),
         with<Tb_PosCash>([](auto& p) {
             p.Cx_Name->setText("Till 1");
             p.Rz_Pos2PCActive->setChecked(true);
             p.Cx_PcPort->setText("10.0.0.5");
         }),
         1,
         {}},
        {"terminal without number", pageOf<Tb_Terminal>(), with<Tb_Terminal>([](auto&) {}), 0, {}},
        {"terminal numbered",
         pageOf<Tb_Terminal>(),
         with<Tb_Terminal>([](auto& p) { p.Cx_TID->setText("T1"); }),
         1,
         {}},
    };
    return cases;
}

// Runs each row against its own form and its own dialog script, so neither a result nor an unused
// answer carries over from one row to the next.
TEST_F(ShareFormTest, EachPageAcceptsValidInputAndRefusesInvalidWithItsMessage)
{
    for (const AcceptCase& c : acceptCases()) {
        SCOPED_TRACE(c.label);
        ScriptedDialogs dialogs;
        TFShareForm form;
        ShareFormPage& page = c.select(form);
        // The form is the dialog shown first, the message (if any) comes from inside it.
        dialogs.runner().answer([&](QDialog& d) {
            // Filling waits until the form is up because showing a page sets its starting values.
            // The bad proforma date, for example, would be replaced by the proposed one if it were
            // typed before.
            c.fill(page);
            page.acceptClick();
            return d.result();
        });
        // Answers are used in the order in which dialogs appear: the form takes the callback
        // above, and the message box opened by acceptClick takes this one. A row may also expect a
        // refusal without any message, as "terminal without number" does, and then nothing is
        // queued.
        if (!c.message.isEmpty())
            dialogs.answer(MrClose);
        EXPECT_EQ(form.showModal(), c.result);
        // Comparing whole lists also proves that no second message followed the first.
        EXPECT_EQ(messages(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

struct GatewayCase {
    const char* label;
    const char *code, *name, *user, *password;
    // Whether the page is told that a password is already on record, in which case an empty
    // password box is acceptable.
    bool passwordStored;
    int result;
    QString message;
};

TEST_F(ShareFormTest, GatewayChecksCodeNameUserAndPasswordInThatOrder)
{
    // Each of the first four rows fills one more field than the row before. "all empty" has four
    // faults at once but expects only the message about the code, which is what proves the order.
    // The single space in "no user" shows that a blank name counts as empty.
    const GatewayCase cases[] = {
        {"all empty", "", "", "", "", false, 0, S("لطفا کد درگاه را وارد نمایید.")},
        {"no name", "G1", "", "", "", false, 0, S("لطفا نام درگاه را وارد نمایید.")},
        {"no user", "G1", "Siz", " ", "", false, 0, S("لطفا نام کاربری را وارد نمایید")},
        {"no password", "G1", "Siz", "shop", "", false, 0, S("لطفا رمز عبور را وارد نمایید")},
        {"typed password", "G1", "Siz", "shop", "s3cret", false, 1, {}},
        {"stored password kept", "G1", "Siz", "shop", "", true, 1, {}},
    };
    for (const GatewayCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedDialogs dialogs;
        TFShareForm form;
        auto& page = form.selectPage<Tb_EPayment>();
        // Set before the form is shown, as a caller would do. The last row passes with an empty
        // box only if the flag outlives the page's initialisation.
        page.Cx_EpPass->setPasswordStored(c.passwordStored);
        const int result = showAndDo(form, dialogs, [&] {
            page.Cx_EPCode->setText(c.code);
            page.Cx_EPName->setText(c.name);
            page.Cx_EPUser->setText(c.user);
            page.Cx_EpPass->setText(c.password);
            // Queued from inside the form's own callback, so it is the next answer in line when
            // acceptClick opens the message.
            if (!c.message.isEmpty())
                dialogs.answer(MrClose);
            page.acceptClick();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(messages(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

TEST_F(ShareFormTest, StoredPasswordIsNeverShownAndOnlyATypedOneIsHandedBack)
{
    TFShareForm form;
    auto& page = form.selectPage<Tb_Terminal>();
    page.Cx_TPass->setPasswordStored(true);
    // The box stays empty and only the placeholder hints that a password exists, so the stored
    // text cannot be read back from the widget.
    EXPECT_TRUE(page.Cx_TPass->text().isEmpty());
    EXPECT_EQ(page.Cx_TPass->placeholderText(), SharePasswordEdit::storedHint());
    EXPECT_EQ(page.Cx_TPass->echoMode(), QLineEdit::Password);
    // An empty optional means that nothing was typed. That keeps "leave the stored password alone"
    // apart from "replace it with this text".
    EXPECT_FALSE(page.Cx_TPass->newPassword().has_value());
    page.Cx_TPass->setText("new-one");
    EXPECT_EQ(page.Cx_TPass->newPassword(), std::optional<QString>(u"new-one"_s));
}

// This refusal differs from the others: a missing name leaves the form open with result 0, while
// an existing next year shows the message and then closes the form with the cancel result.
TEST_F(ShareFormTest, AccountPagesCloseWithCancelWhenTheNextYearExists)
{
    ActiveYearCloseFlags = YearCloseFlag::Create_Next_Year;
    for (auto select : {pageOf<Tb_Sandogh>(), pageOf<Tb_Hazineh>(), pageOf<Tb_Daramad>()}) {
        ScriptedDialogs dialogs;
        TFShareForm form;
        // The cast relies on the three pages in the loop deriving from ShareAccountPage, which
        // holds the NAME box they share. Another page added to the list has to do the same.
        auto& page = static_cast<ShareAccountPage&>(select(form));
        dialogs.runner().answer([&](QDialog& d) {
            // A valid name is needed so that the message seen is the one about the next year and
            // not the one about a blank name.
            page.NAME->setText("New");
            dialogs.answer(MrClose);
            page.acceptClick();
            return d.result();
        });
        EXPECT_EQ(form.showModal(), MrShareCancel);
        EXPECT_EQ(messages(dialogs), QStringList{kNextYearExists});
    }
}

// ---- The form's contract ------------------------------------------------------------------------

TEST_F(ShareFormTest, EscWithATypedNameAsksAndNoKeepsTheForm)
{
    ScriptedDialogs dialogs;
    TFShareForm form;
    auto& page = form.selectPage<Tb_Sandogh>();
    const int result = showAndDo(form, dialogs, [&] {
        page.NAME->setText("Main");
        // The answers are queued one at a time, just before the key that opens each question, so
        // it stays clear which Esc gets the no and which the yes.
        dialogs.answer(MrNo);
        press(page.NAME, Qt::Key_Escape);
        EXPECT_EQ(form.result(), MrNone) << "no keeps the form open";
        dialogs.answer(MrYes);
        press(page.NAME, Qt::Key_Escape);
    });
    EXPECT_EQ(result, MrShareEscape);
    // Entry 0 is the form itself and entries 1 and 2 are the two questions. This is an ASSERT
    // because the lines below index into the list.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[1].labels, QStringList{kCloseQuestion});
    EXPECT_EQ(dialogs.shown()[1].buttons.size(), 2);
}

TEST_F(ShareFormTest, EscAsksOnlyOnNamedEntryPagesWithTheirKeyText)
{
    struct Case {
        const char* label;
        // Selects the page and types into it before the form is shown. The rows that expect a
        // question depend on this text surviving the page's initialisation.
        std::function<void(TFShareForm&)> select;
        bool asks;
    };
    // The rows that expect false mark the limits of the rule: an empty key box, text in a box
    // other than the key one, and two pages that close without asking although they have a name.
    const Case cases[] = {
        {"empty cash box", [](TFShareForm& f) { f.selectPage<Tb_Sandogh>(); }, false},
        {"named expense", [](TFShareForm& f) { f.selectPage<Tb_Hazineh>().NAME->setText("x"); }, true},
        {"named income", [](TFShareForm& f) { f.selectPage<Tb_Daramad>().NAME->setText("x"); }, true},
        {"named unit", [](TFShareForm& f) { f.selectPage<Tb_Unit>().NAME_UNIT->setText("x"); }, true},
        {"named group", [](TFShareForm& f) { f.selectPage<Tb_GroupS>().Name_GroupS->setText("x"); }, true},
        {"proforma title", [](TFShareForm& f) { f.selectPage<Tb_PreFactor>().cxTextEdit1->setText("x"); },
         true},
        {"proforma address only",
         [](TFShareForm& f) { f.selectPage<Tb_PreFactor>().cxTextEdit2->setText("x"); }, false},
        {"named region", [](TFShareForm& f) { f.selectPage<Tb_GuyRegion_NE>().Cx_RName->setText("x"); },
         false},
        {"named store cash box", [](TFShareForm& f) { f.selectPage<Tb_PosCash>().Cx_Name->setText("x"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedDialogs dialogs;
        TFShareForm form;
        c.select(form);
        const int result = showAndDo(form, dialogs, [&] {
            // An answer is queued only where a question is expected, so the script matches the
            // dialogs one to one.
            if (c.asks)
                dialogs.answer(MrYes);
            // Calls the key handler directly. True means that the form has dealt with the key, and
            // that holds whether or not it asked first.
            EXPECT_TRUE(form.FormKeyDown(Qt::Key_Escape));
        });
        EXPECT_EQ(result, MrShareEscape);
        EXPECT_EQ(messages(dialogs), c.asks ? QStringList{kCloseQuestion} : QStringList{});
    }
}

// Every page: its cancel button closes with 2 even with text typed, Esc on an untouched page with 3.
TEST_F(ShareFormTest, EveryPageCancelsWithTwoAndEscapesWithThree)
{
    // A new data-entry page has to be added here by hand, since nothing collects the pages
    // automatically.
    const std::function<ShareFormPage&(TFShareForm&)> pages[] = {
        pageOf<Tb_Sandogh>(),       pageOf<Tb_Hazineh>(),
        pageOf<Tb_Daramad>(),       pageOf<Tb_Unit>(),
        pageOf<Tb_GroupS>(),        pageOf<Tb_PreFactor>(),
        pageOf<TB_SelectFactor>(),  pageOf<Tb_GuyRegion_NE>(),
        pageOf<Tb_StockTacking>(),  pageOf<Tb_EditPayrollAgent>(),
        pageOf<Tb_DataOfFormula>(), pageOf<Tb_FutureCommiment>(),
        pageOf<Tb_PosCash>(),       pageOf<Tb_EPayment>(),
        pageOf<Tb_Terminal>(),
    };
    for (const auto& select : pages) {
        for (const bool escape : {false, true}) {
            ScriptedDialogs dialogs;
            TFShareForm form;
            ShareFormPage& page = select(form);
            SCOPED_TRACE(page.objectName().toStdString() + (escape ? " Esc" : " cancel"));
            const int result = showAndDo(form, dialogs, [&] {
                if (escape) {
                    form.FormKeyDown(Qt::Key_Escape);
                    return;
                }
                // findChildren searches the whole page, so line edits nested inside other widgets
                // are filled too. Date boxes are left out and keep the date they have. On the cash
                // box page this text would make Esc ask, which shows that the cancel button skips
                // that check.
                for (QLineEdit* box : page.findChildren<QLineEdit*>())
                    if (!qobject_cast<ShareDateEdit*>(box))
                        box->setText("typed");
                page.cancelButton()->click();
            });
            EXPECT_EQ(result, escape ? MrShareEscape : MrShareCancel);
            // The one dialog on record is the form itself.
            EXPECT_EQ(dialogs.shown().size(), 1u) << "no question";
        }
    }
}

TEST_F(ShareFormTest, InvoiceChoiceAnswersTheChosenKind)
{
    TFShareForm form;
    auto& page = form.selectPage<TB_SelectFactor>();
    // Kh is the choice a fresh page starts with, so it comes last. Tested first, it would pass
    // even if checking the button did nothing.
    const std::pair<QRadioButton*, SelectedFactorKind> cases[] = {
        {page.Rz_Fo, SelectedFactorKind::Fo},
        {page.Rz_BFo, SelectedFactorKind::BFo},
        {page.Rz_BKh, SelectedFactorKind::BKh},
        {page.Rz_Kh, SelectedFactorKind::Kh},
    };
    for (const auto& [button, kind] : cases) {
        // Checking one radio button clears the others of its group, so no reset is needed between
        // the rows.
        button->setChecked(true);
        EXPECT_EQ(page.kind(), kind) << button->objectName().toStdString();
    }
}

TEST_F(ShareFormTest, CtrlSPressesAcceptOnlyOnTheListedPages)
{
    struct Case {
        const char* label;
        std::function<void(TFShareForm&)> fillValid;
        int result;
    };
    // Each row holds input that the accept button would take. MrNone therefore means that the page
    // does not react to Ctrl+S, and not that a check refused the input.
    const Case cases[] = {
        {"unit", [](TFShareForm& f) { f.selectPage<Tb_Unit>().NAME_UNIT->setText("kg"); }, MrShareAccept},
        {"region", [](TFShareForm& f) { f.selectPage<Tb_GuyRegion_NE>().Cx_RName->setText("N"); },
         MrShareAccept},
        {"commitment", [](TFShareForm& f) { f.selectPage<Tb_FutureCommiment>(); }, MrShareAccept},
        {"stock-taking", [](TFShareForm& f) { validStockTaking(f.selectPage<Tb_StockTacking>()); }, MrNone},
        {"payroll",
         [](TFShareForm& f) {
             f.selectPage<Tb_EditPayrollAgent>().Ed_AgentValue->setValue(Currency::fromUnits(3));
         },
         MrNone},
        {"store cash box", [](TFShareForm& f) { f.selectPage<Tb_PosCash>().Cx_Name->setText("T"); }, MrNone},
        {"gateway",
         [](TFShareForm& f) {
             auto& p = f.selectPage<Tb_EPayment>();
             p.Cx_EPCode->setText("1");
             p.Cx_EPName->setText("n");
             p.Cx_EPUser->setText("u");
             // The password is needed as well: without it the gateway page would refuse, and the
             // row could not tell a refusal from an ignored key.
             p.Cx_EpPass->setText("p");
         },
         MrNone},
        {"terminal", [](TFShareForm& f) { f.selectPage<Tb_Terminal>().Cx_TID->setText("T"); }, MrNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedDialogs dialogs;
        TFShareForm form;
        const int result = showAndDo(form, dialogs, [&] {
            // The page is selected and filled only once the form is up, so this also covers
            // choosing a page on a form that is already showing.
            c.fillValid(form);
            // Sent to a box of the page: the form's key preview sees it first.
            QWidget* box = form.activePage()->findChild<QLineEdit*>();
            // Falls back to the page itself when it has no line edit, so there is a target for the
            // key in either case.
            press(box ? box : form.activePage(), Qt::Key_S, Qt::ControlModifier);
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(ShareFormTest, EnterWalksThePageAndPressesAcceptFromTheLastBox)
{
    ScriptedDialogs dialogs;
    TFShareForm form;
    auto& page = form.selectPage<Tb_GroupS>();
    const int result = showAndDo(form, dialogs, [&] {
        page.Name_GroupS->setText("Repairs");
        // This page has a single name box to fill, so the first Enter already comes from the last
        // box and goes on to accept. The moves between boxes are checked in
        // EnterMovesThroughTheBoxesOfThePageInOrder.
        press(page.Name_GroupS, Qt::Key_Return);
    });
    EXPECT_EQ(result, MrShareAccept);
}

// ---- Page behaviour -----------------------------------------------------------------------------

TEST_F(ShareFormTest, ProformaStartsCashWithTheDaysDisabledAndValidForThreeDays)
{
    ScriptedDialogs dialogs;
    TFShareForm form;
    auto& page = form.selectPage<Tb_PreFactor>();
    // Deliberately set to the other choice before the form is shown, so the check for 0 below
    // proves that showing the page resets it.
    page.setPaymentChoice(1);
    showAndDo(form, dialogs, [&] {
        EXPECT_EQ(page.paymentChoice(), 0);
        EXPECT_FALSE(page.cxSpinEdit1->isEnabled());
        EXPECT_EQ(page.PreFactor_Date->dateText(), DateToSolarStr(QDate::currentDate().addDays(3)));
        // The number of days matters only for credit. Checking this button has to enable the spin
        // box at once, without showing the form again.
        page.RzCredit->setChecked(true);
        EXPECT_TRUE(page.cxSpinEdit1->isEnabled());
        EXPECT_EQ(page.cxSpinEdit1->minimum(), 1);
        EXPECT_EQ(page.cxSpinEdit1->maximum(), 300);
        page.cancelClick();
    });
}

TEST_F(ShareFormTest, OpeningBalanceOnlyInTheFirstYearIgnoresMinusAndPlusMultipliesByThousand)
{
    TFDM0 module;
    TFDM0* previous = FDM0;
    // The global data module is pointed at a local object, so it must be set back before the test
    // returns. Use EXPECT and not ASSERT up to that point: an early return would leave FDM0
    // pointing at a destroyed module.
    FDM0 = &module;
    for (const bool firstYear : {true, false}) {
        ScriptedDialogs dialogs;
        // Set before the form is created and shown, because the page decides on showing whether
        // the opening balance can be edited.
        module.ThisYearIsFirst = firstYear;
        TFShareForm form;
        auto& page = form.selectPage<Tb_Sandogh>();
        showAndDo(form, dialogs, [&] {
            EXPECT_EQ(page.BYMOJODY->isEnabled(), firstYear);
            page.cancelClick();
        });
    }
    FDM0 = previous;

    TFShareForm form;
    auto& page = form.selectPage<Tb_Sandogh>();
    page.BYMOJODY->setValue(Currency::fromUnits(25));
    // The minus key leaves 25 as it is; it neither changes the sign nor clears the box.
    press(page.BYMOJODY, Qt::Key_Minus, Qt::NoModifier, "-");
    EXPECT_EQ(page.BYMOJODY->value(), Currency::fromUnits(25));
    // Plus stands for three zeros: 25 becomes 25 x 1000 = 25000.
    press(page.BYMOJODY, Qt::Key_Plus, Qt::NoModifier, "+");
    EXPECT_EQ(page.BYMOJODY->value(), Currency::fromUnits(25000));
    // A tenth of the largest amount times 1000 would be about a hundred times the largest amount.
    // The key then has to leave the value alone instead of wrapping or clamping it.
    page.BYMOJODY->setValue(Currency::fromRaw(Currency::max().raw() / 10));
    press(page.BYMOJODY, Qt::Key_Plus, Qt::NoModifier, "+");
    EXPECT_EQ(page.BYMOJODY->value(), Currency::fromRaw(Currency::max().raw() / 10)) << "overflow keeps it";
}

TEST_F(ShareFormTest, NegativeStockTakingNumberIsRefusedAndUndone)
{
    ScriptedDialogs dialogs;
    TFShareForm form;
    auto& page = form.selectPage<Tb_StockTacking>();
    page.Cx_StockNum->setText("12");
    showAndDo(form, dialogs, [&] {
        EXPECT_EQ(page.CX_StockDate->dateText(), DateToSolarStr(QDate::currentDate()));
        dialogs.answer(MrClose);
        // Calls the change handler with the text as it would read after the edit. The handler
        // reports the negative number and leaves the last good one, 12, in the box.
        page.Cx_StockNumChange("-3");
        EXPECT_EQ(page.Cx_StockNum->text(), "12");
        page.cancelClick();
    });
    EXPECT_EQ(messages(dialogs), QStringList{S("شماره انبارگرداني نمي تواند کوچکتر از صفر باشد.")});
}

TEST_F(ShareFormTest, StoreCashBoxTerminalBoxesFollowTheConnectedCheck)
{
    TFShareForm form;
    auto& page = form.selectPage<Tb_PosCash>();
    EXPECT_FALSE(page.Cx_PcPort->isEnabled());
    // The terminal boxes start out disabled, so this check has to come before the kind, connection
    // type and port are set.
    page.Rz_Pos2PCActive->setChecked(true);
    page.setTerminalKind("SP");
    page.setConnectionType("C");
    page.Cx_PcPort->setText("COM3");
    EXPECT_TRUE(page.Cx_PcPort->isEnabled());
    EXPECT_EQ(page.terminalKind(), "SP");
    // The same box takes a port or an address, and its label follows the connection type: "C" asks
    // for the port and "L" for the device's IP.
    EXPECT_EQ(page.L_PcPort->text(), S("پورت ارتباط :"));
    page.setConnectionType("L");
    EXPECT_EQ(page.L_PcPort->text(), S("IP دستگاه:"));
    // Unchecking does more than disable the boxes. It also empties the port, the terminal kind and
    // the connection type, so no leftover setting remains on a cash box without a terminal.
    page.Rz_Pos2PCActive->setChecked(false);
    EXPECT_FALSE(page.Cx_PcPort->isEnabled());
    EXPECT_TRUE(page.Cx_PcPort->text().isEmpty());
    EXPECT_TRUE(page.terminalKind().isEmpty());
    EXPECT_TRUE(page.connectionType().isEmpty());
}

TEST_F(ShareFormTest, InvoiceNumberTakesDigitsOnly)
{
    TFShareForm form;
    auto& page = form.selectPage<TB_SelectFactor>();
    EXPECT_EQ(page.kind(), SelectedFactorKind::Kh);
    page.NuFactor->setFocus();
    // The key code is 0 because a line edit inserts the event's text and not its key. Of 1, a, 2,
    // -, 3 the letter and the minus are dropped and the digits around them join up to 123.
    for (const char* typed : {"1", "a", "2", "-", "3"})
        press(page.NuFactor, 0, Qt::NoModifier, typed);
    EXPECT_EQ(page.NuFactor->text(), "123");
}

TEST_F(ShareFormTest, DateBoxSelectsMonthAndDayOnEntry)
{
    ShareDateEdit edit;
    edit.setText("1403/05/10");
    // Selects from the sixth character to the end and leaves "1403/" outside the selection, so
    // typing replaces the month and day but keeps the year.
    edit.selectMonthAndDay();
    EXPECT_EQ(edit.selectedText(), "05/10");
    EXPECT_EQ(edit.dateText(), "1403/05/10");
}

// Enter moves, on a form shown offscreen so that the focus is real.
TEST_F(ShareFormTest, EnterMovesThroughTheBoxesOfThePageInOrder)
{
    // The steps need not form a chain, since each one sets the focus to its own starting box. The
    // first two stock-taking steps, for instance, both lead to the warehouse list.
    struct Step {
        const char* from;
        const char* to; // objectName of the box that has the focus afterwards
    };
    struct Case {
        const char* label;
        std::function<ShareFormPage&(TFShareForm&)> select;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"stock-taking",
         [](TFShareForm& f) -> ShareFormPage& {
             auto& p = f.selectPage<Tb_StockTacking>();
             p.LookupAnbar->addItem("Main", "001");
             p.LookupAnbar->setCurrentIndex(p.LookupAnbar->findData("001"));
             return p;
         },
         {{"CX_StockDate", "LookupAnbar"},
          {"Cx_StockNum", "LookupAnbar"},
          {"LookupAnbar", "Cx_WareHouseman1"},
          {"Cx_WareHouseman1", "Cx_WareHouseman2"}}},
        {"edited formula line",
         [](TFShareForm& f) -> ShareFormPage& {
             // An edited and a new formula line use the same page but walk different boxes, so
             // each mode has a case of its own.
             auto& p = f.selectPage<Tb_DataOfFormula>();
             p.showEditLine();
             return p;
         },
         {{"Cx_HPrice", "Cx_FDesc"}}},
        {"new formula line",
         [](TFShareForm& f) -> ShareFormPage& {
             auto& p = f.selectPage<Tb_DataOfFormula>();
             p.showNewLine();
             return p;
         },
         {{"Cx_FHazine", "Rz_FHazine"}, {"Rz_FHazine", "Cx_FDesc"}}},
        {"cash box",
         pageOf<Tb_Sandogh>(),
         {{"NAME_SANDOGH", "NOTE_SANDOGH"},
          {"NOTE_SANDOGH", "BYMOJODY_SANDOGH"},
          {"BYMOJODY_SANDOGH", "B_Ok"}}},
        {"payroll", pageOf<Tb_EditPayrollAgent>(), {{"Ed_AgentValue", "RzCheckBox1"}}},
        {"terminal password", pageOf<Tb_Terminal>(), {{"Cx_TUserName", "Cx_TPass"}, {"Cx_TPass", "B_Ok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TFShareForm form;
        ShareFormPage& page = c.select(form);
        form.show();
        form.activateWindow();
        // focusWidget() answers a widget only for the active window, so the form has to be shown
        // and activated before any focus is checked.
        QApplication::setActiveWindow(&form);
        for (const Step& step : c.steps) {
            // Looks the box up by objectName, which can differ from the member's name: the cash
            // box page's NAME is called NAME_SANDOGH. Searching inside the page matters because
            // names such as B_Ok occur on more than one page.
            auto* from = page.findChild<QWidget*>(step.from);
            ASSERT_NE(from, nullptr) << step.from;
            from->setFocus();
            press(from, Qt::Key_Return);
            // An opened list takes the focus into its popup; its combo box is where the focus went.
            for (QComboBox* box : page.findChildren<QComboBox*>())
                if (box->view()->isVisible())
                    box->hidePopup();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), step.to)
                << "Enter in " << step.from;
        }
        // Arriving at B_Ok by Enter only gives it the focus. The form must still be open after the
        // last step.
        EXPECT_EQ(form.result(), MrNone);
        form.hide();
    }
}

} // namespace

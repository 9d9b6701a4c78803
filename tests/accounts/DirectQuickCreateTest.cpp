// The quick creation of cash boxes, banks, expenses and incomes from the automatic posting pages: the right,
// the proposed code, the dialogs, each answer's message, the database errors, what the pages show after.
#include "DirectSabteInSanadFixture.h"

#include "accounts/AccountsForms.h"
#include "accounts/DirectQuickCreate.h"
#include "accounts/UDirectSabteInSanad_NE.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureRegistry.h"
#include "treasury/TreasuryForms.h"
#include "treasury/UBank_NE.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace accounts;

namespace directform
{

// What the user types into a creation dialog.
struct Typed {
    QString name;
    // Office and number have ready values, so a test that is about the name alone can give just
    // the name. They count for banks, whose duplicates are judged by name, office and number
    // together.
    QString office = QStringLiteral("مرکزي");
    QString number = QStringLiteral("100");
    // Fax and address left empty here are expected in the bank's row as NULL, not as empty text.
    QString fax;
    QString address;
    QString iban;
    QString card;
    bool dormant = false;
};

class DirectQuickCreateTest : public DirectFormFixture
{
protected:
    void SetUp() override
    {
        DirectFormFixture::SetUp();
        // Registering the accounts forms can set these two hooks, so the base fixture's pickers
        // are saved first and put back afterwards.
        auto picker = AccountPickerHook;
        auto parties = CounterPartyPickerHook;
        accounts::registerAccountsForms();
        AccountPickerHook = picker;
        CounterPartyPickerHook = parties;
        treasury::registerTreasuryForms();
        const AccessToTaarif all{TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete,
                                 TypeItem::TI_View};
        // Every right is granted on all four things through pointers to the members of TAccess.
        // All four therefore hold the same value, which the test of the missing right relies on
        // when it restores one.
        for (AccessToTaarif TAccess::*right :
             {&TAccess::F_Bank, &TAccess::F_Sandogh, &TAccess::F_Hazineh, &TAccess::F_Daramad})
            CurrentAccess.*right = all;
    }
    void TearDown() override
    {
        // The registrations outlast the fixture object, so the names are taken out again before
        // the base class tears down.
        for (const char* name : {"TFDirectSabteInSanad_NE", "DirectQuickCreate", "TFBank_NE",
                                 "CreateTreasuryAccount", "TFBank", "TFSandogh", "TFDaramad", "TFHazineh"})
            UnregisterForm(QLatin1String(name));
        DirectFormFixture::TearDown();
    }

    // The bank has a dialog class of its own. The other three things share a form without fixed
    // members for this, so the label is found by the start of its object name. Without a match the
    // result is empty and the caller's comparison fails.
    static QString dialogCode(QDialog& d)
    {
        if (auto* bank = dynamic_cast<TFBank_NE*>(&d))
            return bank->Label4->text();
        for (QLabel* label : d.findChildren<QLabel*>())
            if (label->objectName().startsWith(u"CODE_"_s))
                return label->text();
        return {};
    }
    // Fills the open dialog and returns the code that stands for its accept button, which differs
    // between the two kinds of dialog: MrOk for the bank, MrShareAccept for the shared form.
    static int accept(QDialog& d, const Typed& t)
    {
        if (auto* bank = dynamic_cast<TFBank_NE*>(&d)) {
            bank->cxTextEdit3->setText(t.name);
            bank->cxTextEdit2->setText(t.office);
            bank->cxTextEdit1->setText(t.number);
            bank->cxTextEdit5->setText(t.fax);
            bank->cxTextEdit6->setText(t.address);
            bank->cx_NuIBAN->setText(t.iban);
            bank->cx_NuCard->setText(t.card);
            (t.dormant ? bank->RbDormant : bank->RbActive)->setChecked(true);
            return MrOk;
        }
        // The shared form uses only the name; the other fields of Typed have no effect here.
        for (QLineEdit* box : d.findChildren<QLineEdit*>())
            if (box->objectName().startsWith(u"NAME_"_s))
                box->setText(t.name);
        return MrShareAccept;
    }
    // The messages shown, without the creation dialog itself.
    static QStringList messages(const testsupport::ScriptedDialogs& dialogs)
    {
        // The creation dialog is also among the shown windows, so the list is filtered by the
        // class of the message box; the empty label removed below belongs to the icon.
        QStringList out;
        for (const auto& d : dialogs.shown())
            if (d.className == u"TMsgDlgForm"_s) {
                QStringList shown = d.labels;
                shown.removeAll(QString());
                out << shown.join(u" | "_s);
            }
        return out;
    }
    qint64 rows(const QString& table) { return scalar(u"SELECT COUNT(*) FROM "_s + table); }

    // What the tests need to handle the four things alike. The first letter of the table also
    // gives the name column: Bank has B_Name, Sandogh S_Name.
    struct Thing {
        QuickThing thing;
        const char* table;
        const char* codeField;
        const char* heading;
        const char* caption;
        const char* word;
    };
    // Tests index this table with int(thing), so the rows must stay in the order of the QuickThing
    // values.
    static constexpr Thing kThings[] = {
        {QuickThing::Bank, "Bank", "B_Code", "Acc_Bank_Jary", "ايجاد بانک", "بانک"},
        {QuickThing::Sandogh, "Sandogh", "S_Code", "Acc_Sandogh", "ايجاد صندوق", "صندوق"},
        {QuickThing::Hazineh, "Hazineh", "H_Code", "Acc_Hazine", "ايجاد هزينه", "هزينه"},
        {QuickThing::Daramad, "Daramad", "D_Code", "Acc_Daramad", "ايجاد درآمد", "درآمد"},
    };
};

// The code proposed in the dialog: the thing's first code for an empty table, otherwise the whole table's
// largest code plus one, also when the user may see none of its rows. A cancelled dialog makes nothing.
TEST_P(DirectQuickCreateTest, ProposedCodeInTheDialogAndACancelMakesNothing)
{
    const struct {
        const char* what;
        QuickThing thing;
        bool emptyTable;
        const char* userList; // the column and the user's list
        const char* list;
        const char* code;
    } cases[] = {
        {"banks the user cannot see", QuickThing::Bank, false, "Vi_Bank", "999", "4"},
        {"one cash box of two seen", QuickThing::Sandogh, false, "Vi_sandogh", "1", "3"},
        {"expenses the user cannot see", QuickThing::Hazineh, false, "Vi_Hazineh", "999", "3"},
        {"incomes the user cannot see", QuickThing::Daramad, false, "Vi_Daramad", "999", "2"},
        {"no bank yet", QuickThing::Bank, true, "Vi_Bank", "ALL", "1000"},
        {"no cash box yet", QuickThing::Sandogh, true, "Vi_sandogh", "ALL", "2000"},
        {"no expense yet", QuickThing::Hazineh, true, "Vi_Hazineh", "ALL", "25000"},
        {"no income yet", QuickThing::Daramad, true, "Vi_Daramad", "ALL", "30000"},
    };
    // The changes of one row stay for the next. Rows that need existing data therefore come before
    // the ones that empty the same table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Thing& t = kThings[int(c.thing)];
        const QString table = QString::fromLatin1(t.table);
        if (c.emptyTable) {
            db().exec(u"DELETE FROM "_s + table);
            if (c.thing == QuickThing::Bank)
                db().exec(u"DELETE FROM Bank_Acc"_s);
        }
        // There is no WHERE, so the list applies to every user, whoever the form takes as logged
        // in.
        db().exec(u"UPDATE Users SET %1 = :L"_s.arg(QLatin1String(c.userList)),
                  {{u"L"_s, QString::fromLatin1(c.list)}});
        const qint64 before = rows(table);
        testsupport::ScriptedDialogs dialogs;
        QString shownCode;
        // The code is read while the dialog is open, since the dialog is gone once the call below
        // returns. Capturing by reference is fine because the answer runs inside that call.
        dialogs.answer([&shownCode](QDialog& d) {
            shownCode = dialogCode(d);
            return dynamic_cast<TFBank_NE*>(&d) ? MrCancel : MrShareCancel;
        });
        const QuickCreated out = quickCreateTreasuryAccount(c.thing, nullptr, u"FDirectSabteInSanad"_s);
        EXPECT_EQ(shownCode, QString::fromLatin1(c.code));
        EXPECT_EQ(dialogs.shown().at(0).title, QString::fromUtf8(t.caption));
        // "ran" tells that the dialog was reached, "created" that a row was made. A cancel sets
        // the first alone, and a missing right neither.
        EXPECT_TRUE(out.ran);
        EXPECT_FALSE(out.created);
        EXPECT_EQ(rows(table), before);
        EXPECT_TRUE(messages(dialogs).isEmpty());
    }
}

// Without the create right of the thing nothing is shown but the refusal.
TEST_P(DirectQuickCreateTest, WithoutTheCreateRightNoDialogOpens)
{
    for (const Thing& t : kThings) {
        SCOPED_TRACE(t.table);
        // One copy serves all four rounds, because SetUp gave every one of these rights the same
        // value.
        const AccessToTaarif kept = CurrentAccess.F_Bank;
        AccessToTaarif TAccess::*right = t.thing == QuickThing::Bank      ? &TAccess::F_Bank
                                         : t.thing == QuickThing::Sandogh ? &TAccess::F_Sandogh
                                         : t.thing == QuickThing::Hazineh ? &TAccess::F_Hazineh
                                                                          : &TAccess::F_Daramad;
        // Viewing and editing stay allowed, so the refusal must come from the create right itself.
        CurrentAccess.*right = AccessToTaarif{TypeItem::TI_View, TypeItem::TI_Edit};
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        const QuickCreated out = quickCreateTreasuryAccount(t.thing, nullptr, u"F"_s);
        EXPECT_FALSE(out.ran);
        EXPECT_EQ(messages(dialogs), QStringList{NoPermissionText()});
        // One window in all, the refusal; a creation dialog opened before or after it would raise
        // the count.
        EXPECT_EQ(dialogs.shown().size(), 1u);
        CurrentAccess.*right = kept;
    }
}

// Each answer of the four creations and the message the user reads.
TEST_P(DirectQuickCreateTest, EachAnswerTellsItsMessage)
{
    // A taken name and a missing heading are arranged before the call. The taken code has to be
    // arranged inside the dialog's answer, because the proposed code is not known until the dialog
    // shows it.
    enum class Arrange { Nothing, CodeTakenMeanwhile, NameTaken, NoHeading };
    const struct {
        const char* what;
        QuickThing thing;
        Arrange arrange;
        const char* message; // null: none
    } cases[] = {
        {"a bank", QuickThing::Bank, Arrange::Nothing, "بانک جديد به درستي ايجاد شد"},
        {"a cash box", QuickThing::Sandogh, Arrange::Nothing, "صندوق جديد به درستي ايجاد شد"},
        {"an expense", QuickThing::Hazineh, Arrange::Nothing, nullptr},
        {"an income", QuickThing::Daramad, Arrange::Nothing, nullptr},
        {"a bank code taken meanwhile", QuickThing::Bank, Arrange::CodeTakenMeanwhile,
         "کد بانک قبلاً استفاده شده است"},
        {"a cash-box code taken meanwhile", QuickThing::Sandogh, Arrange::CodeTakenMeanwhile,
         "کد صندوق قبلاً استفاده شده است"},
        {"an expense code taken meanwhile", QuickThing::Hazineh, Arrange::CodeTakenMeanwhile,
         "کد هزينه قبلاً استفاده شده است"},
        {"an income code taken meanwhile", QuickThing::Daramad, Arrange::CodeTakenMeanwhile,
         "کد درآمد قبلاً استفاده شده است"},
        {"a bank's name, office and number", QuickThing::Bank, Arrange::NameTaken,
         "نام بانک و شعبه و جاري بانک نمي توان تکراري باشد"},
        {"a cash box's name", QuickThing::Sandogh, Arrange::NameTaken, "نام صندوق نمي توان تکراري باشد"},
        {"an expense's name", QuickThing::Hazineh, Arrange::NameTaken, "نام هزينه نمي توان تکراري باشد"},
        {"an income's name", QuickThing::Daramad, Arrange::NameTaken, "نام درآمد نمي توان تکراري باشد"},
        {"no bank heading", QuickThing::Bank, Arrange::NoHeading,
         "ابتدا بايد سرفصل بانکها را به سيستم معرفي نمائيد"},
        {"no cash-box heading", QuickThing::Sandogh, Arrange::NoHeading,
         "ابتدا بايد سرفصل صندوقها را به سيستم معرفي نمائيد"},
        {"no expense heading", QuickThing::Hazineh, Arrange::NoHeading,
         "ابتدا بايد سرفصل هزينه ها را به سيستم معرفي نمائيد"},
        {"no income heading", QuickThing::Daramad, Arrange::NoHeading,
         "ابتدا بايد سرفصل درآمدها را به سيستم معرفي نمائيد"},
    };
    // Gives every case its own name and bank number, so a row left by an earlier case cannot be
    // taken for a duplicate.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Thing& t = kThings[int(c.thing)];
        const QString table = QString::fromLatin1(t.table);
        const QString heading = QString::fromLatin1(t.heading);
        // The heading is remembered here and written back at the end of the round, since the
        // NoHeading cases set it to NULL.
        const QString kept = db().scalar(u"SELECT %1 FROM AutoCode LIMIT 1"_s.arg(heading)).toString();
        Typed typed;
        typed.name = u"تازه %1"_s.arg(++n);
        typed.number = QString::number(n);
        if (c.arrange == Arrange::NameTaken) {
            db().exec(u"INSERT INTO %1 (%2, %3) VALUES ('777', :N)"_s.arg(
                          table, QString::fromLatin1(t.codeField), table.left(1) + u"_Name"_s),
                      {{u"N"_s, typed.name}});
            // A bank counts as a duplicate by name, office and number, so the name alone would not
            // bring the refusal; the other two are copied into the row as well.
            if (c.thing == QuickThing::Bank)
                db().exec(uR"sql(UPDATE Bank SET B_Shobe = :O, B_Jary = :J WHERE B_Code = '777')sql"_s,
                          {{u"O"_s, typed.office}, {u"J"_s, typed.number}});
        }
        if (c.arrange == Arrange::NoHeading)
            db().exec(u"UPDATE AutoCode SET %1 = NULL"_s.arg(heading));
        // Counted after the arrangement, so the row with code 777 is not mistaken for a created
        // one.
        const qint64 before = rows(table);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([&, this](QDialog& d) {
            // Another workstation takes the proposed code while the dialog is open.
            if (c.arrange == Arrange::CodeTakenMeanwhile)
                db().exec(u"INSERT INTO %1 (%2, %3) VALUES (:C, 'ديگري')"_s.arg(
                              table, QString::fromLatin1(t.codeField), table.left(1) + u"_Name"_s),
                          {{u"C"_s, dialogCode(d)}});
            return accept(d, typed);
        });
        // A new expense or income is made without a message, so no answer is queued for it.
        if (c.message)
            dialogs.answer(MrOk);
        const QuickCreated out = quickCreateTreasuryAccount(c.thing, nullptr, u"FDirectSabteInSanad"_s);
        EXPECT_EQ(messages(dialogs), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(out.created, c.arrange == Arrange::Nothing);
        // The condition adds 0 or 1. One more row is right both for a creation and for a code
        // taken meanwhile, where the extra row is the other workstation's.
        EXPECT_EQ(rows(table),
                  before + (c.arrange == Arrange::Nothing || c.arrange == Arrange::CodeTakenMeanwhile));
        db().exec(u"UPDATE AutoCode SET %1 = :H"_s.arg(heading), {{u"H"_s, kept}});
    }
}

// A database error of the creation is told by the constraint it names, the primary key tested first.
TEST_P(DirectQuickCreateTest, DatabaseErrorsAreToldByTheKeyBeforeTheIndex)
{
    const struct {
        const char* what;
        QuickThing thing;
        const char* procedure;
        QString serverMessage;
        const char* message;
    } cases[] = {
        {"a bank, both named", QuickThing::Bank, "New_Bank", u"PK_Bank violated; index IX_Bank"_s,
         "کد بانک نمي توان تکراري باشد"},
        {"a bank's index", QuickThing::Bank, "New_Bank", u"duplicate key in IX_Bank"_s,
         "نميتوان بانکي را که داراي نام و شعبه و جاري يکسان باشد براي سيستم بطور تکراري تعريف کرد"},
        {"a cash box, both named", QuickThing::Sandogh, "New_Sandogh", u"IX_Sandogh and PK_Sandogh"_s,
         "کد صندوق نمي توان تکراري باشد"},
        {"a cash box's index", QuickThing::Sandogh, "New_Sandogh", u"IX_Sandogh"_s,
         "نام صندوق نمي توان تکراري باشد"},
        {"an expense, both named", QuickThing::Hazineh, "New_Hazineh", u"IX_Hazineh PK_Hazineh"_s,
         "کد هزينه نمي توان تکراري باشد"},
        {"an income's index", QuickThing::Daramad, "New_Daramad", u"IX_Daramad"_s,
         "نام درآمد نمي توان تکراري باشد"},
        {"anything else", QuickThing::Daramad, "New_Daramad", u"disk full"_s,
         "خطا در درج مقدار جديد در بانک اطلاعاتي"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromLatin1(c.procedure);
        // A copy of the real procedure, taken before add() puts the failing one under the same
        // name.
        const engine::Procedure real = *engine::procedures().procedure(name);
        const QString serverMessage = c.serverMessage;
        // The error carries nothing but its text, so the message shown must be worked out from the
        // constraint names in it. In the rows that name both, the key has to win whichever comes
        // first in the text.
        engine::procedures().add(name, [serverMessage](engine::ProcedureContext&) -> int {
            throw engine::EngineError(engine::Phase::Execute, serverMessage);
        });
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) { return accept(d, {u"خطادار"_s}); });
        dialogs.answer(MrOk);
        const QuickCreated out = quickCreateTreasuryAccount(c.thing, nullptr, u"FDirectSabteInSanad"_s);
        // Put back before the checks: the ASSERT below leaves the test when it fails, and the
        // failing procedure would stay registered.
        engine::procedures().add(name, real);
        EXPECT_FALSE(out.created);
        ASSERT_EQ(messages(dialogs).size(), 1);
        // Only the start is compared, so the message may go on after the expected words.
        EXPECT_TRUE(messages(dialogs).front().startsWith(QString::fromUtf8(c.message)))
            << messages(dialogs).front().toStdString();
    }
}

// A new expense becomes the page's expense and the focus goes to the money side, when the user may see it.
TEST_P(DirectQuickCreateTest, ANewExpenseBecomesThePagesExpenseWhenTheUserSeesIt)
{
    const struct {
        const char* what;
        const char* list; // the user's expense list
        bool chosen;
    } cases[] = {
        {"the user sees every expense", "ALL", true},
        {"the user's list does not hold it", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(uR"sql(UPDATE Users SET Vi_Hazineh = :L)sql"_s, {{u"L"_s, QString::fromLatin1(c.list)}});
        auto f = form();
        f->OpenPage(Fs_Hazineh);
        DirectExpensePage& p = *f->Tb_HD;
        // An expense is chosen beforehand, so the round in which the new one is not visible can
        // show that the page's label still holds the former account.
        ASSERT_TRUE(p.LU_MoeinCode->chooseCode(kRent));
        const QString before = p.LbMoeinCode->text();
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) { return accept(d, {u"کرايه انبار"_s}); });
        // F2 in the expense chooser: the form's F2 (the cash boxes listed), then the creation.
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // sendEvent delivers the key at once: the creation dialog is opened, answered and closed
        // before it returns, so the results can be read on the next lines.
        QCoreApplication::sendEvent(p.LU_MoeinCode, &f2);
        // The account code is generated during the creation, so it is looked up by the name typed;
        // trimming removes any padding before it is compared.
        const QString account =
            db().scalar(uR"sql(SELECT H_Acc_Code FROM Hazineh WHERE H_Name = 'کرايه انبار')sql"_s)
                .toString()
                .trimmed();
        ASSERT_FALSE(account.isEmpty()) << "the expense was made";
        // The new account must lie under the expense heading 60010001.
        EXPECT_TRUE(account.startsWith(u"60010001"_s));
        if (c.chosen) {
            EXPECT_EQ(p.LU_MoeinCode->code(), account);
            EXPECT_EQ(p.LbMoeinCode->text(), account);
            // With its expense settled, the page moves on to the button of the other side.
            EXPECT_EQ(f->focusWidget(), p.BtnTarafHesab);
        } else {
            // The chooser may be empty or back on the former expense; both are accepted, but the
            // new account must not appear there.
            EXPECT_TRUE(p.LU_MoeinCode->code().isEmpty() || p.LU_MoeinCode->code() == before);
            EXPECT_EQ(p.LbMoeinCode->text(), before);
        }
        // Expense names may not repeat, so the row is removed to let the next round create the
        // same name.
        db().exec(uR"sql(DELETE FROM Hazineh WHERE H_Name = 'کرايه انبار')sql"_s);
    }
}

// Banks from the expense page and a transfer page: a cancel still reads the lists again, everything the
// bank dialog holds is passed (an empty fax as NULL right after one with a fax), and every page of the form
// lists the new bank.
TEST_P(DirectQuickCreateTest, BanksFromThePagesPassTheirDialogAndRefreshEveryPage)
{
    auto f = form();
    f->OpenPage(Fs_Hazineh);
    DirectExpensePage& hd = *f->Tb_HD;
    hd.RzListBox1->setCurrentRow(1);
    // Applies the second list entry, which makes the account list below show banks.
    hd.applyListItem(1);
    ASSERT_EQ(hd.L_AccSelected->count(), 2) << "the two active banks";
    // Another workstation adds a bank while the dialog is open and cancelled.
    const QString other = u"1001000200009"_s;
    // The bank's account is added to the chart first, so that the Bank row written next refers to
    // an existing account.
    newAccount(other, u"بانک تازه"_s);
    exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code, B_Active) VALUES ('9', 'تازه', :A, 1))sql",
         other);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrCancel);
        hd.SB_New->click();
        EXPECT_EQ(dialogs.shown().at(0).title, u"ايجاد بانک"_s);
    }
    EXPECT_GE(hd.L_AccSelected->findData(other), 0) << "a cancelled dialog still reads the list again";
    // Three banks from the fixture and the other workstation's one; the cancelled dialog added
    // none.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM Bank"_s), 4);

    Typed first{u"ملت"_s};
    first.fax = u"021-1"_s;
    first.address = u"تهران"_s;
    first.iban = u"120000"_s;
    first.card = u"6037000011112222"_s;
    first.dormant = true;
    Typed second{u"صادرات"_s};
    second.number = u"200"_s;
    // The order matters: the bank with every field filled goes first, so a value carried over from
    // it would show up in the second bank, which leaves those fields empty.
    for (const Typed& typed : {first, second}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([typed](QDialog& d) { return accept(d, typed); });
        dialogs.answer(MrOk);
        // In the bank list F5 starts the creation, as the new button does; the choosers use F2.
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(hd.L_AccSelected, &f5);
        EXPECT_EQ(messages(dialogs), QStringList{u"بانک جديد به درستي ايجاد شد"_s});
    }
    const auto banks = db().query(uR"sql(
        SELECT B_Code, B_Fax, B_Add, B_NuIBAN, B_NuCard, B_Active, B_Acc_Code FROM Bank
        WHERE B_Name IN ('ملت', 'صادرات') ORDER BY B_Code)sql"_s);
    ASSERT_EQ(banks.rowCount(), 2);
    // The other workstation's bank has code 9, so the first new one gets 10.
    EXPECT_EQ(banks.rows[0][0].toString(), u"10"_s);
    EXPECT_EQ(banks.rows[0][1].toString(), u"021-1"_s);
    EXPECT_EQ(banks.rows[0][2].toString(), u"تهران"_s);
    EXPECT_EQ(banks.rows[0][3].toString(), u"120000"_s);
    EXPECT_EQ(banks.rows[0][4].toString(), u"6037000011112222"_s);
    EXPECT_EQ(banks.rows[0][5].toInt(), 0) << "dormant, as the dialog said";
    // 11 shows that the codes are compared as numbers: as text, "9" would still be the largest and
    // 10 would be proposed again.
    EXPECT_EQ(banks.rows[1][0].toString(), u"11"_s);
    EXPECT_TRUE(banks.rows[1][1].isNull()) << "an empty fax right after one with a fax";
    EXPECT_TRUE(banks.rows[1][2].isNull());
    EXPECT_EQ(banks.rows[1][5].toInt(), 1);
    const QString dormant = banks.rows[0][6].toString().trimmed();
    const QString active = banks.rows[1][6].toString().trimmed();
    // findData gives -1 for a missing entry. The dormant bank was created all the same, as the
    // query above shows.
    EXPECT_LT(hd.L_AccSelected->findData(dormant), 0) << "the entry form lists active banks only";
    EXPECT_GE(hd.L_AccSelected->findData(active), 0);

    // From the bank chooser of bank to cash box: that page and the expense page list it, the focus is back
    // on the bank.
    f->OpenPage(Fs_VarizB2S);
    // The bank is the source on this page, so the key goes to sourceList and the new bank must
    // turn up there.
    DirectTransferPage& b2s = *f->Tb_B2S;
    {
        Typed third{u"پارسيان"_s};
        third.number = u"300"_s;
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer([third](QDialog& d) { return accept(d, third); });
        dialogs.answer(MrOk);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QCoreApplication::sendEvent(b2s.sourceList, &f2);
    }
    // As with the expense, the generated account code is found through the name.
    const QString third =
        db().scalar(uR"sql(SELECT B_Acc_Code FROM Bank WHERE B_Name = 'پارسيان')sql"_s).toString().trimmed();
    ASSERT_FALSE(third.isEmpty());
    EXPECT_GE(b2s.sourceList->findData(third), 0);
    // The expense page is not the open one now, yet its list must hold the new bank too.
    EXPECT_GE(hd.L_AccSelected->findData(third), 0);
    EXPECT_EQ(f->focusWidget(), b2s.sourceList);
}

OUTLET_ON_FORM_ENGINES(DirectQuickCreateTest);

} // namespace directform

// The list form of invoice additions and deductions, on a year database with the seed chart, a few
// incomes and expenses and a logged-in user whose income list is limited.
#include "company/UOU.h"
#include "company/CompanyForms.h"
#include "company/UF_OU.h"

#include "core/TestWorkstation.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "server/company/OuProcedures.h"
#include "server/core/UsageChecks.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalRunner;
using testsupport::TestWorkstation;

namespace
{

// Messages are picked out of the recorded dialogs by this class name, because the runner records
// the definition dialogs in the same list.
const QString kMessageClass = u"TMsgDlgForm"_s;

// The texts expected for one list, filled by position, so the field order must match the rows of
// kTexts. The delete test selects a text through a pointer to member, which needs those fields to
// keep the same type.
struct ListTexts {
    int code;
    const char* created;
    const char* duplicate;
    const char* badAccount;
    const char* deleted;
    const char* usedInIssued;
    const char* usedInTemporary;
    const char* deleteFailed;
};

// The four forward lists as the documents give them; the return lists name the return invoice.
const ListTexts kTexts[] = {
    {100, "درآمد اضافه شده به فاکتور خريد به درستي ايجاد شد", "درآمد اضافه شده به فاکتور خريد تکراري مي باشد",
     "کد حسابداري درآمد اضافه شده به فاکتور خريد صحيح نمي باشد",
     "درآمد اضافه شده به فاکتور خريد به درستي حذف شد", "درآمد اضافه شده به فاکتور خريد داراي کارکرد مي باشد",
     "درآمد اضافه شده به فاکتور خريد در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف درآمد اضافه شده به فاکتور خريد خطايي رخ داده است"},
    {101, "هزينه اضافه شده به فاکتور خريد به درستي ايجاد شد", "هزينه اضافه شده به فاکتور خريد تکراري مي باشد",
     "کد حسابداري هزينه اضافه شده به فاکتور خريد صحيح نمي باشد",
     "هزينه اضافه شده به فاکتور خريد به درستي حذف شد", "هزينه اضافه شده به فاکتور خريد داراي کارکرد مي باشد",
     "هزينه اضافه شده به فاکتور خريد در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف هزينه اضافه شده به فاکتور خريد خطايي رخ داده است"},
    {110, "هزينه اضافه شده به فاکتور فروش به درستي ايجاد شد", "هزينه اضافه شده به فاکتور فروش تکراري مي باشد",
     "کد حسابداري هزينه اضافه شده به فاکتور فروش صحيح نمي باشد",
     "هزينه اضافه شده به فاکتور فروش به درستي حذف شد", "هزينه اضافه شده به فاکتور فروش داراي کارکرد مي باشد",
     "هزينه اضافه شده به فاکتور فروش در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف هزينه اضافه شده به فاکتور فروش خطايي رخ داده است"},
    {111, "درآمد اضافه شده به فاکتور فروش به درستي ايجاد شد", "درآمد اضافه شده به فاکتور فروش تکراري مي باشد",
     "کد حسابداري درآمد اضافه شده به فاکتور فروش صحيح نمي باشد",
     "درآمد اضافه شده به فاکتور فروش به درستي حذف شد", "درآمد اضافه شده به فاکتور فروش داراي کارکرد مي باشد",
     "درآمد اضافه شده به فاکتور فروش در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف درآمد اضافه شده به فاکتور فروش خطايي رخ داده است"},
    {120, "درآمد اضافه شده به فاکتور برگشت از خريد به درستي ايجاد شد",
     "درآمد اضافه شده به فاکتور برگشت از خريد تکراري مي باشد",
     "کد حسابداري درآمد اضافه شده به فاکتور برگشت از خريد صحيح نمي باشد",
     "درآمد اضافه شده به فاکتور برگشت از خريد به درستي حذف شد",
     "درآمد اضافه شده به فاکتور برگشت از خريد داراي کارکرد مي باشد",
     "درآمد اضافه شده به فاکتور برگشت از خريد در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف درآمد اضافه شده به فاکتور برگشت از خريد خطايي رخ داده است"},
    {121, "هزينه اضافه شده به فاکتور برگشت از خريد به درستي ايجاد شد",
     "هزينه اضافه شده به فاکتور برگشت از خريد تکراري مي باشد",
     "کد حسابداري هزينه اضافه شده به فاکتور برگشت از خريد صحيح نمي باشد",
     "هزينه اضافه شده به فاکتور برگشت از خريد به درستي حذف شد",
     "هزينه اضافه شده به فاکتور برگشت از خريد داراي کارکرد مي باشد",
     "هزينه اضافه شده به فاکتور برگشت از خريد در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف هزينه اضافه شده به فاکتور برگشت از خريد خطايي رخ داده است"},
    {130, "هزينه اضافه شده به فاکتور برگشت از فروش به درستي ايجاد شد",
     "هزينه اضافه شده به فاکتور برگشت از فروش تکراري مي باشد",
     "کد حسابداري هزينه اضافه شده به فاکتور برگشت از فروش صحيح نمي باشد",
     "هزينه اضافه شده به فاکتور برگشت از فروش به درستي حذف شد",
     "هزينه اضافه شده به فاکتور برگشت از فروش داراي کارکرد مي باشد",
     "هزينه اضافه شده به فاکتور برگشت از فروش در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف هزينه اضافه شده به فاکتور برگشت از فروش خطايي رخ داده است"},
    {131, "درآمد اضافه شده به فاکتور برگشت از فروش به درستي ايجاد شد",
     "درآمد اضافه شده به فاکتور برگشت از فروش تکراري مي باشد",
     "کد حسابداري درآمد اضافه شده به فاکتور برگشت از فروش صحيح نمي باشد",
     "درآمد اضافه شده به فاکتور برگشت از فروش به درستي حذف شد",
     "درآمد اضافه شده به فاکتور برگشت از فروش داراي کارکرد مي باشد",
     "درآمد اضافه شده به فاکتور برگشت از فروش در يکي از فاکتورهاي موقت وجود دارد",
     "در حذف درآمد اضافه شده به فاکتور برگشت از فروش خطايي رخ داده است"},
};

// How one list is identified in the OU table and in the window. The code is 100 + useType * 10 +
// kind, so use type 3 with kind 0 is list 130.
struct ListDef {
    int code;
    int useType;
    int kind;
    // Decides whether a test gives the definition an income account (40020001) or an expense
    // account (60010001).
    bool income;
    const char* caption;
    const char* addCaption;
    const char* editCaption;
};

// The income flag flips between purchase and sales: a deduction from a purchase (100) is income,
// while a deduction from a sale (110) is an expense. Lists 120 and 121 follow the purchase pair,
// 130 and 131 the sales pair.
const ListDef kLists[] = {
    {100, 0, 0, true, "ليست موارد کسر شونده از فاکتور خريد", "موارد کسر شده از مبلغ فاکتور خريد",
     "اصلاح مشخصات مواردِ کسر شده از فاکتور خريد"},
    {101, 0, 1, false, "ليست موارد اضافه شونده بر فاکتور خريد", "موارد اضافه شده به مبلغ فاکتور خريد",
     "اصلاح مشخصات مواردِ اضافه شده به فاکتور خريد"},
    {110, 1, 0, false, "ليست موارد کسر شونده از فاکتور فروش", "موارد کسر شده از مبلغ فاکتور فروش",
     "اصلاح مشخصات مواردِ کسر شده از فاکتور فروش"},
    {111, 1, 1, true, "ليست موارد اضافه شونده بر فاکتور فروش", "موارد اضافه شده بر مبلغ فاکتور فروش",
     "اصلاح مشخصات مواردِ اضافه شده به فاکتور فروش"},
    {120, 2, 0, true, "برگشت موارد ِکسر شونده از فاکتور خريد در فاکتور برگشت از خريد",
     "برگشتِ موارد کسر شده از فاکتور خريد در فاکتور برگشت از خريد",
     "اصلاح مشخصات موارد کسر شده از فاکتور برگشت از خريد"},
    {121, 2, 1, false, "برگشت ِموارد اضافه شونده بر فاکتور خريد در فاکتور برگشت از خريد",
     "برگشتِ موارد اضافه شده به فاکتور خريد در فاکتور برگشت از خريد",
     "اصلاح مشخصات موارد اضافه شده به فاکتور برگشت از خريد"},
    {130, 3, 0, false, "برگشتِ موارد کسر شونده از فاکتور فروش در فاکتور برگشت از فروش",
     "برگشتِ موارد کسر شده از فاکتور فروش در فاکتور برگشت از فروش",
     "اصلاح مشخصات موارد کسر شده از فاکتور برگشت از فروش"},
    {131, 3, 1, true, "برگشتِ موارد اضافه شونده از فاکتور فروش در فاکتور برگشت از فروش",
     "برگشتِ موارد اضافه شده بر فاکتور فروش در فاکتور برگشت از فروش",
     "اصلاح مشخصات موارد اضافه شده بر فاکتور برگشت از فروش"},
};

// Every test runs against a newly built workstation and year database, so a test may drop tables
// or change users without affecting the next one. The engine comes from the test parameter.
class UOUTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // The order matters: the year connection comes from the workstation, and every exec() below
    // goes through that connection.
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        company::registerCompanyForms();
        // Must equal the User_code inserted next; the limits in that row decide which accounts the
        // add dialog offers.
        CurrentUserCode = u"5001"_s;
        // The income limit names 30001 alone, so of the two incomes below the user sees only the
        // one with account 40020001. Expenses start out unlimited.
        exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Daramad, Vi_Hazineh) VALUES (5001,
            'clerk', '30001', 'ALL'))sql"_s);
        exec(uR"sql(
            INSERT INTO Daramad (D_Code, D_Name, D_Acc_Code) VALUES ('30001', '  سود سپرده',
            '40020001'), ('30002', 'کرايه', '40010004'))sql"_s);
        exec(uR"sql(
            INSERT INTO Hazineh (H_Code, H_Name, H_Acc_Code) VALUES ('25001', 'حمل',
            '60010001'), ('25002', 'بيمه', '60010002'))sql"_s);
        // Stand-ins for the tables of issued and temporary invoices that will name a definition.
        exec(uR"sql(CREATE TABLE FixIssuedOU (OU_Id INT NOT NULL))sql"_s);
        exec(uR"sql(CREATE TABLE FixTmpOU (OU_Id INT NOT NULL))sql"_s);
        using namespace server::company;
        // The query receives the definition's id as :Key, and a row found means the definition is
        // in use. The third value is the result the deletion then reports.
        server::core::registerUsageCheck({QLatin1String(kOuUsageSubject), kOuIssuedOrder + 1, OuUsedInIssued,
                                          uR"sql(SELECT 1 FROM FixIssuedOU WHERE OU_Id = :Key)sql"_s,
                                          u"FixIssuedOU"_s});
        // A separate result from the issued check, so the user is told which kind of document
        // holds the definition. The query fails if FixTmpOU is dropped, which one test uses to
        // provoke a server error.
        server::core::registerUsageCheck(
            {QLatin1String(kOuUsageSubject), kOuTemporaryOrder + 1, OuUsedInTemporary,
             uR"sql(SELECT 1 FROM FixTmpOU WHERE OU_Id = :Key)sql"_s, u"FixTmpOU"_s});
        // Answers the account picker without a window. An empty pickCode means the user chose
        // nothing, so a test that wants an account must set pickCode before the picker is opened.
        AccountPickerHook.publish([this](const AccountPickRequest& request, AccountPickAnswer& answer) {
            answer.chosen = !pickCode.isEmpty();
            answer.accCode = pickCode;
            answer.accName = pickName;
        });
    }

    void TearDown() override
    {
        // The hook captures this fixture, so it is withdrawn before anything it could be called
        // from or refer to is destroyed.
        AccountPickerHook.withdraw();
        // The form goes before the year connection it was opened on, and the connection before the
        // workstation that made it.
        form.reset();
        CurrentUserCode.clear();
        y.reset();
        ws.reset();
    }

    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    QVariant scalar(const QString& sql, const engine::Params& p = {}) { return y->year->scalar(sql, p); }

    static const ListDef& list(int code)
    {
        for (const ListDef& l : kLists)
            if (l.code == code)
                return l;
        // A mistyped code fails the test with an exception instead of returning a reference to
        // nothing.
        throw std::logic_error("no such list");
    }

    // A definition written directly, as another workstation would have made it.
    qint64 define(int code, const QString& desc, const QString& account, int autoCalc = 0, qint64 percent = 0,
                  qint64 price = 0)
    {
        // Only the use type and kind are taken from the list. The account is written unchecked,
        // which lets a test store one that is not in the chart. Percent and price are given in
        // stored units, ten thousand times the shown value: 125000 is 12.5 percent.
        const ListDef& l = list(code);
        exec(uR"sql(
            INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive,
            OU_AutoCalc, OU_DefPercent, OU_DefPrice) VALUES (:U, :K, :A, :D, 1, :Auto, :P, :Pr))sql"_s,
             {{u"U"_s, l.useType},
              {u"K"_s, l.kind},
              {u"A"_s, account},
              {u"D"_s, desc},
              {u"Auto"_s, autoCalc},
              {u"P"_s, percent},
              {u"Pr"_s, price}});
        // The highest id is the new row's, as the tests insert from one place at a time and ids
        // grow.
        return scalar(uR"sql(SELECT MAX(OU_Id) FROM OU)sql"_s).toLongLong();
    }

    // Opens a new form and, for a code other than 0, chooses that list. Each call destroys the
    // form of the call before, so a reference kept from an earlier open() is dangling afterwards.
    TFOU& open(int code = 0)
    {
        // The assignment builds the new form first and only then deletes the old one.
        form = std::make_unique<TFOU>();
        if (code != 0)
            form->ChooseList(code);
        return *form;
    }

    // The message texts in the order shown, leaving out the definition dialogs. A message with
    // several labels becomes one string joined with bars.
    static QStringList messages(const ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown())
            if (d.className == kMessageClass)
                out << d.labels.join(u" | "_s);
        return out;
    }

    // The descriptions as the grid shows them, in grid order. It reads the form and not the table,
    // so it also tells whether the form reloaded after a change.
    static QStringList listed(const TFOU& f)
    {
        QStringList out;
        for (int i = 0; i < f.Grid->topLevelItemCount(); ++i)
            out << f.Grid->topLevelItem(i)->text(0);
        return out;
    }

    // The user's answer to the definition dialog: the first offered account of the temporary tab, the
    // description, and OK.
    static ScriptedModalRunner::Answer chooseFirstAccount(const QString& desc)
    {
        // The description is captured by value because the answer runs later, when AddClick opens
        // the dialog.
        return [desc](QDialog& d) {
            auto& f = dynamic_cast<TF_OU&>(d);
            f.LU_AccName->setCurrentIndex(0);
            // Setting the index in code is not the same as the user closing the drop-down, so the
            // close-up handler is called by hand.
            f.LU_AccNameCloseUp(0);
            // Keeps the return word if the dialog has already put it there and never adds it
            // otherwise. A stored description that begins with it therefore shows that the dialog
            // supplied it.
            f.EdDesc->setText(f.EdDesc->text().startsWith(u"برگشتِ"_s) ? u"برگشتِ "_s + desc : desc);
            f.BtnOKClick();
            return f.result();
        };
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFOU> form;
    QString pickCode;
    QString pickName;
};

TEST_P(UOUTest, KeysDoNothingBeforeAListIsChosen)
{
    ScriptedDialogs dialogs; // any dialog would be unexpected
    // One row exists, so a deletion that went ahead would show in the final count.
    define(111, u"حمل"_s, u"40020001"_s);
    TFOU& f = open();
    EXPECT_EQ(f.N_JADVAL(), 0);
    // The keys are sent to the navigation tree, which has the user's attention before any list is
    // open; the handlers are then called directly to cover the path without keys.
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(f.NavBar, &press);
    }
    f.AddClick();
    f.DeleteClick();
    f.EditClick();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM OU)sql"_s).toInt(), 1);
}

TEST_P(UOUTest, ChoosingAnItemShowsOnlyItsDefinitionsUnderItsCaption)
{
    // One definition in each of the eight lists, so a list that failed to filter by use type or
    // kind would show more than its single row.
    for (const ListDef& l : kLists)
        define(l.code, u"مورد %1"_s.arg(l.code), l.income ? u"40020001"_s : u"60010001"_s);
    // A definition whose account left the chart is not listed.
    define(111, u"بي حساب"_s, u"49999999"_s);
    TFOU& f = open();
    for (const ListDef& l : kLists) {
        QTreeWidgetItem* item = f.ListItem(l.code);
        ASSERT_NE(item, nullptr) << l.code;
        // Emitting the signal stands for the mouse click and needs no visible window.
        emit f.NavBar->itemClicked(item, 0);
        EXPECT_EQ(f.N_JADVAL(), l.code);
        EXPECT_EQ(f.Pages->currentWidget(), f.PageList);
        EXPECT_EQ(f.LbListCaption->text(), QString::fromUtf8(l.caption));
        EXPECT_EQ(listed(f), QStringList{u"مورد %1"_s.arg(l.code)}) << l.code;
    }
    // Every group holds its additions first.
    for (int useType = 0; useType < 4; ++useType) {
        QTreeWidgetItem* group = f.GroupItem(useType);
        ASSERT_EQ(group->childCount(), 2);
        // The last digit of the item's code is the kind: 111 % 10 is 1, an addition, and 110 % 10
        // is 0, a deduction.
        EXPECT_EQ(group->child(0)->data(0, Qt::UserRole).toInt() % 10, 1);
        EXPECT_EQ(group->child(1)->data(0, Qt::UserRole).toInt() % 10, 0);
    }
}

TEST_P(UOUTest, OpeningTheSalesOrPurchaseGroupShowsItsExplanationAndTheKeysWait)
{
    ScriptedDialogs dialogs;
    define(101, u"حمل"_s, u"60010001"_s);
    // A list with a row in it is chosen first, so the delete key below is held back by the page on
    // screen and not by the lack of a list.
    TFOU& f = open(101);
    emit f.NavBar->itemClicked(f.GroupItem(1), 0);
    EXPECT_EQ(f.Pages->currentWidget(), f.PageSalesHelp);
    emit f.NavBar->itemClicked(f.GroupItem(0), 0);
    EXPECT_EQ(f.Pages->currentWidget(), f.PagePurchaseHelp);
    // The delete key does not reach a list that is not on screen.
    f.DeleteClick();
    EXPECT_TRUE(dialogs.shown().empty());
    // A return group has no explanation page of its own: clicking it leaves the page that was
    // there.
    emit f.NavBar->itemClicked(f.GroupItem(2), 0);
    EXPECT_EQ(f.Pages->currentWidget(), f.PagePurchaseHelp);
}

// Each list goes through three additions: one that succeeds, the same again, and one with an
// account that is refused. Rows of earlier lists stay in the table, so the checks also show that
// equal use types or kinds do not mix.
TEST_P(UOUTest, AddShowsTheListsOutcomeForEachAnswerOfTheProcedure)
{
    for (const ListTexts& t : kTexts) {
        const ListDef& l = list(t.code);
        TFOU& f = open(t.code);
        const QString desc = u"حمل %1"_s.arg(t.code);
        // Made anew for each list, so the first recorded dialog is this list's own and its title
        // can be checked below.
        ScriptedDialogs dialogs;
        // Answers are used up in the order dialogs open, so each addition needs two: one for the
        // definition dialog and one for the message after it.
        dialogs.answer(chooseFirstAccount(desc));
        dialogs.answer(MrOk);
        dialogs.answer(chooseFirstAccount(desc)); // the same again
        dialogs.answer(MrOk);
        // A heading picked among the permanent accounts.
        dialogs.answer([](QDialog& d) {
            auto& dlg = dynamic_cast<TF_OU&>(d);
            dlg.cxPageControl2->setCurrentWidget(dlg.cxTabSheet2);
            dlg.BtnTarafHesabClick();
            dlg.BtnOKClick();
            return dlg.result();
        });
        dialogs.answer(MrOk);
        // The picker hook hands out this heading when the third answer presses the account button.
        // The first two answers never open the picker.
        pickCode = u"4001"_s;
        pickName = u"فروش"_s;
        f.AddClick();
        f.AddClick();
        f.AddClick();
        EXPECT_EQ(messages(dialogs),
                  (QStringList{QString::fromUtf8(t.created), QString::fromUtf8(t.duplicate),
                               QString::fromUtf8(t.badAccount)}))
            << t.code;
        EXPECT_EQ(dialogs.shown().front().title, QString::fromUtf8(l.addCaption));
        // Only the first of the three additions may leave a row.
        EXPECT_EQ(listed(f).size(), 1) << t.code;
        EXPECT_TRUE(f.LocateDefinition(scalar(uR"sql(
            SELECT OU_Id FROM OU WHERE OU_Use_Type = :U AND
            OU_Kind = :K)sql"_s,
                                              {{u"U"_s, l.useType}, {u"K"_s, l.kind}})
                                           .toLongLong()));
    }
    // A return definition's description begins with the return word.
    EXPECT_EQ(scalar(uR"sql(
        SELECT COUNT(*) FROM OU WHERE OU_Use_Type >= 2 AND OU_Def_Desc LIKE
        'برگشتِ %')sql"_s)
                  .toInt(),
              4);
}

// One addition with the automatic box and a default typed in, and the three columns it must leave
// behind. Stored values are ten thousand times the typed ones: 12.5 becomes 125000 and 5000
// becomes 50000000.
struct DefaultsCase {
    int code;
    bool tick;    // the automatic box
    bool percent; // the percent option, else the amount
    double value; // typed
    // 0 on lists that do not offer the box, even if it was ticked; both defaults are then 0 as
    // well.
    int autoCalc; // stored
    qint64 storedPercent;
    qint64 storedPrice;
};

TEST_P(UOUTest, AddStoresAutomaticDefaultsOnlyForTheSalesLists)
{
    const DefaultsCase cases[] = {
        {111, true, true, 12.5, 1, 125000, 0},    // a sales addition by percent
        {110, true, false, 5000, 1, 0, 50000000}, // a sales deduction by amount
        {111, false, true, 0, 0, 0, 0},           // not automatic
        {101, true, true, 10, 0, 0, 0},           // a purchase addition: the box is not offered
        {130, true, false, 700, 0, 0, 0},         // nor on a return list
    };
    int n = 0;
    for (const DefaultsCase& c : cases) {
        TFOU& f = open(c.code);
        // The running number makes the description unique, so the query below finds one row
        // although earlier cases remain in the table.
        const QString desc = u"پيش فرض %1"_s.arg(++n);
        ScriptedDialogs dialogs;
        bool offered = false;
        dialogs.answer([&](QDialog& d) {
            auto& dlg = dynamic_cast<TF_OU&>(d);
            // isHidden() reports whether the panel itself was hidden. isVisible() would also
            // depend on the windows around it.
            offered = !dlg.PAuto->isHidden();
            dlg.LU_AccName->setCurrentIndex(0);
            dlg.LU_AccNameCloseUp(0);
            // Appended, not replaced, to keep the return word that a return list puts in front.
            // The query allows for it with a leading wildcard.
            dlg.EdDesc->setText(dlg.EdDesc->text() + desc);
            dlg.Ch_Auto->setChecked(c.tick); // ticked behind the user's back where it is hidden
            (c.percent ? dlg.CXR1 : dlg.CXR2)->setChecked(true);
            if (c.percent)
                dlg.Cx_Percent->setValue(c.value);
            else
                dlg.Cx_Price->setText(QString::number(c.value));
            // Closes the dialog without BtnOKClick, so the zeros expected for the purchase and
            // return lists cannot depend on that handler.
            dlg.done(MrOk);
            return MrOk;
        });
        dialogs.answer(MrOk);
        f.AddClick();
        EXPECT_EQ(offered, c.code == 110 || c.code == 111) << desc.toStdString();
        const engine::ResultSet r = y->year->query(uR"sql(
                SELECT OU_AutoCalc, OU_DefPercent, OU_DefPrice FROM OU
                WHERE OU_Def_Desc LIKE :D)sql"_s,
                                                   {{u"D"_s, u"%"_s + desc}});
        ASSERT_EQ(r.rowCount(), 1) << desc.toStdString();
        EXPECT_EQ(r.rows[0][0].toInt(), c.autoCalc) << desc.toStdString();
        EXPECT_EQ(r.rows[0][1].toLongLong(), c.storedPercent) << desc.toStdString();
        EXPECT_EQ(r.rows[0][2].toLongLong(), c.storedPrice) << desc.toStdString();
    }
}

TEST_P(UOUTest, AddOffersTheVisibleIncomesWhileEditOffersThemAll)
{
    // The account belongs to income 30002, which this user may not see. Editing must still offer
    // it, or the dialog could not show the definition's own account.
    const qint64 id = define(111, u"حمل"_s, u"40010004"_s);
    TFOU& f = open(111);
    QStringList addOffered, editOffered;
    // Builds an answer that notes the offered account codes and cancels, so nothing is saved. It
    // writes into the caller's list by reference, which must outlive the dialog.
    const auto offered = [](QStringList& out) {
        return [&out](QDialog& d) {
            auto& dlg = dynamic_cast<TF_OU&>(d);
            for (int i = 0; i < dlg.LU_AccName->count(); ++i)
                out << dlg.LU_AccName->itemData(i, Qt::UserRole).toString();
            return int(MrCancel);
        };
    };
    ScriptedDialogs dialogs;
    dialogs.answer(offered(addOffered));
    dialogs.answer(offered(editOffered));
    f.AddClick();
    ASSERT_TRUE(f.LocateDefinition(id));
    f.EditClick();
    EXPECT_EQ(addOffered, QStringList{u"40020001"_s});
    EXPECT_EQ(editOffered, (QStringList{u"40020001"_s, u"40010004"_s}));
    // The expense list of a user with "ALL".
    exec(uR"sql(UPDATE Users SET Vi_Hazineh = '25002')sql"_s);
    TFOU& g = open(110);
    QStringList expenses;
    dialogs.answer(offered(expenses));
    g.AddClick();
    EXPECT_EQ(expenses, QStringList{u"60010002"_s});
}

TEST_P(UOUTest, DeleteAsksThenShowsTheOutcomeAndKeepsAUsedDefinition)
{
    // One way a deletion can end. A null setUp changes nothing beforehand, a null text means that
    // no message follows the question, and gone tells whether the row has left the grid.
    struct Case {
        const char* what;
        const char* setUp; // the definition's id bound as :Id
        int answer;
        const char* ListTexts::*text;
        bool gone;
    };
    const Case cases[] = {
        {"not confirmed", nullptr, MrNo, nullptr, false},
        {"used by an issued document", R"sql(INSERT INTO FixIssuedOU (OU_Id) VALUES (:Id))sql", MrYes,
         &ListTexts::usedInIssued, false},
        {"used by a temporary invoice", R"sql(INSERT INTO FixTmpOU (OU_Id) VALUES (:Id))sql", MrYes,
         &ListTexts::usedInTemporary, false},
        {"deleted at another workstation", R"sql(DELETE FROM OU WHERE OU_Id = :Id)sql", MrYes,
         &ListTexts::deleteFailed, true},
        {"unused", nullptr, MrYes, &ListTexts::deleted, true},
    };
    // Lists 100, 111 and 130: two income lists and one expense list, from a purchase, a sale and a
    // return.
    for (const ListTexts& t : {kTexts[0], kTexts[3], kTexts[6]}) {
        for (const Case& c : cases) {
            const ListDef& l = list(t.code);
            const qint64 id =
                define(t.code, QString::fromUtf8(c.what), l.income ? u"40020001"_s : u"60010001"_s);
            TFOU& f = open(t.code);
            ASSERT_TRUE(f.LocateDefinition(id));
            // Runs after the form has loaded its rows, so the form still shows a definition that
            // another workstation has since used or deleted.
            if (c.setUp)
                exec(QString::fromUtf8(c.setUp), {{u"Id"_s, id}});
            ScriptedDialogs dialogs;
            dialogs.answer(c.answer);
            // A refused confirmation brings no second dialog, so no answer is queued for one.
            if (c.text)
                dialogs.answer(MrOk);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
            QCoreApplication::sendEvent(f.Grid, &press);
            QStringList expected{u"مطمئن به حذف اين مورد هستيد؟"_s};
            // The member access binds first, so this reads the field of t that c.text points to.
            if (c.text)
                expected << QString::fromUtf8(t.*c.text);
            EXPECT_EQ(messages(dialogs), expected) << t.code << " " << c.what;
            // The row must also go when it was already deleted elsewhere: the deletion reports a
            // failure, yet the list no longer shows it.
            EXPECT_EQ(f.LocateDefinition(id), !c.gone) << t.code << " " << c.what;
            // Clears all three tables so that the next case starts without rows or usages left by
            // this one.
            exec(uR"sql(DELETE FROM FixIssuedOU)sql"_s);
            exec(uR"sql(DELETE FROM FixTmpOU)sql"_s);
            exec(uR"sql(DELETE FROM OU)sql"_s);
        }
    }
}

TEST_P(UOUTest, AServerErrorOfTheDeletionIsLoggedAndTheListKeepsItsRows)
{
    const qint64 id = define(110, u"حمل"_s, u"60010001"_s);
    TFOU& f = open(110);
    ASSERT_TRUE(f.LocateDefinition(id));
    exec(uR"sql(DROP TABLE FixTmpOU)sql"_s); // the usage test cannot run
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.DeleteClick();
    // value(1) gives an empty string if the second message is missing, so the test fails here
    // without reading past the end. Entry 0 is the confirmation question.
    EXPECT_EQ(messages(dialogs).value(1), u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s);
    EXPECT_EQ(messages(dialogs).size(), 2);
    EXPECT_TRUE(f.LocateDefinition(id));
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM OU)sql"_s).toInt(), 1);
    QFile log(ws->inst->filePath(u"outlet.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"(FOU)"_s));
}

TEST_P(UOUTest, AServerErrorOfTheCreationShowsTheInsertErrorAndNoOutcome)
{
    define(111, u"حمل"_s, u"40020001"_s);
    TFOU& f = open(111);
    ScriptedDialogs dialogs;
    dialogs.answer([this](QDialog& d) {
        auto& dlg = dynamic_cast<TF_OU&>(d);
        dlg.LU_AccName->setCurrentIndex(0);
        dlg.LU_AccNameCloseUp(0);
        // Dropped while the dialog is open: the form has loaded its list and the account is
        // chosen, so only the creation that follows can fail.
        exec(uR"sql(DROP TABLE OU)sql"_s); // the procedure cannot run
        dlg.done(MrOk);
        return MrOk;
    });
    dialogs.answer(MrOk);
    f.AddClick();
    EXPECT_EQ(messages(dialogs), QStringList{u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s});
    // The row loaded before the failure stays on screen although its table no longer exists.
    EXPECT_EQ(listed(f), QStringList{u"حمل"_s});
}

TEST_P(UOUTest, EditWritesTheTextsAndDefaultsButNeverTheKindOrAccount)
{
    // Stored as automatic with 125000, which the dialog must show as 12.5 percent, on an account
    // this user may not choose when adding.
    const qint64 id = define(111, u"حمل"_s, u"40010004"_s, 1, 125000, 0);
    TFOU& f = open(111);
    ASSERT_TRUE(f.LocateDefinition(id));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& dlg = dynamic_cast<TF_OU&>(d);
        // Shown as stored: the income tab alone with the account locked, the percent default.
        EXPECT_TRUE(dlg.TemporaryTabActive());
        EXPECT_FALSE(dlg.cxPageControl2->isTabVisible(dlg.cxPageControl2->indexOf(dlg.cxTabSheet2)));
        EXPECT_FALSE(dlg.LU_AccName->isEnabled());
        EXPECT_EQ(dlg.LbAccCode->text(), u"40010004"_s);
        EXPECT_EQ(dlg.EdDesc->text(), u"حمل"_s);
        EXPECT_TRUE(dlg.Ch_Auto->isChecked());
        EXPECT_TRUE(dlg.CXR1->isChecked());
        EXPECT_DOUBLE_EQ(dlg.Cx_Percent->value(), 12.5);
        // The user changes what may change, and the account text is tampered with.
        dlg.LbAccCode->setText(u"40020001"_s);
        // The blanks at both ends must be trimmed: the stored text is checked without them.
        dlg.EdDesc->setText(u"  کرايه حمل "_s);
        dlg.cxRadioButton2->setChecked(true);
        dlg.CXR2->setChecked(true);
        dlg.Cx_Price->setText(u"2500"_s);
        dlg.BtnOKClick();
        return dlg.result();
    });
    dialogs.answer(MrOk);
    f.EditClick();
    EXPECT_EQ(dialogs.shown().front().title, QString::fromUtf8(list(111).editCaption));
    EXPECT_EQ(messages(dialogs), QStringList{u"اطلاعات مورد نظر شما اصلاح  گرديد"_s});
    const engine::ResultSet r = y->year->query(uR"sql(
            SELECT OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive, OU_AutoCalc,
            OU_DefPercent, OU_DefPrice FROM OU WHERE OU_Id = :Id)sql"_s,
                                               {{u"Id"_s, id}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toInt(), 1);
    EXPECT_EQ(r.rows[0][2].toString(), u"40010004"_s);
    EXPECT_EQ(r.rows[0][3].toString(), u"کرايه حمل"_s);
    EXPECT_EQ(r.rows[0][4].toInt(), 0);
    EXPECT_EQ(r.rows[0][5].toInt(), 1);
    // Choosing the amount clears the old percent, so only one default is left: 125000 becomes 0
    // and the typed 2500 is stored as 25000000.
    EXPECT_EQ(r.rows[0][6].toLongLong(), 0);
    EXPECT_EQ(r.rows[0][7].toLongLong(), 25000000);
    EXPECT_EQ(listed(f), QStringList{u"کرايه حمل"_s});
}

TEST_P(UOUTest, EditOfAPermanentAccountShowsItLockedOnItsOwnTab)
{
    // 10010001 (cash) is no income of the list: the definition was made from the permanent accounts.
    const qint64 id = define(100, u"تخفيف نقدي"_s, u"10010001"_s);
    TFOU& f = open(100);
    ASSERT_TRUE(f.LocateDefinition(id));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& dlg = dynamic_cast<TF_OU&>(d);
        EXPECT_FALSE(dlg.TemporaryTabActive());
        // Only the tab that matches the account is left visible, the reverse of editing an income
        // definition.
        EXPECT_FALSE(dlg.cxPageControl2->isTabVisible(dlg.cxPageControl2->indexOf(dlg.cxTabSheet1)));
        EXPECT_FALSE(dlg.BtnTarafHesab->isEnabled());
        EXPECT_EQ(dlg.LbCodeTarafHesab->text(), u"10010001"_s);
        EXPECT_FALSE(dlg.LbNameTarafHesab->text().isEmpty());
        // List 100 belongs to purchases, so the automatic defaults are not offered when editing
        // either.
        EXPECT_TRUE(dlg.PAuto->isHidden());
        dlg.EdDesc->setText(u"تخفيف خريد"_s);
        dlg.BtnOKClick();
        return dlg.result();
    });
    dialogs.answer(MrOk);
    f.EditClick();
    EXPECT_EQ(scalar(uR"sql(SELECT OU_AccCode || '/' || OU_Def_Desc FROM OU)sql"_s).toString(),
              u"10010001/تخفيف خريد"_s);
}

TEST_P(UOUTest, EditOfARowDeletedMeanwhileOrToAUsedNameChangesNothing)
{
    // Two names on the same list, so renaming the second to the first one's name is a duplicate.
    const qint64 first = define(110, u"حمل"_s, u"60010001"_s);
    const qint64 second = define(110, u"بيمه"_s, u"60010002"_s);
    TFOU& f = open(110);

    ASSERT_TRUE(f.LocateDefinition(second));
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& dlg = dynamic_cast<TF_OU&>(d);
        dlg.EdDesc->setText(u"حمل"_s);
        dlg.BtnOKClick();
        return dlg.result();
    });
    dialogs.answer(MrOk);
    f.EditClick();
    const QStringList shown = messages(dialogs);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(u"نام تکراري مي باشد\n"_s)) << shown[0].toStdString();
    EXPECT_GT(shown[0].size(), u"نام تکراري مي باشد\n"_s.size()); // the error number follows
    EXPECT_EQ(
        scalar(uR"sql(SELECT OU_Def_Desc FROM OU WHERE OU_Id = :Id)sql"_s, {{u"Id"_s, second}}).toString(),
        u"بيمه"_s);

    ASSERT_TRUE(f.LocateDefinition(first));
    // Forgets the dialogs of the first edit; otherwise its message would be counted with those of
    // the second.
    dialogs.runner().clearShown();
    dialogs.answer([this, first](QDialog& d) {
        auto& dlg = dynamic_cast<TF_OU&>(d);
        // Deleted after the dialog has opened, so the update finds no row. The form must say so
        // and reload, leaving only the other definition.
        exec(uR"sql(DELETE FROM OU WHERE OU_Id = :Id)sql"_s, {{u"Id"_s, first}});
        dlg.EdDesc->setText(u"حمل و نقل"_s);
        dlg.BtnOKClick();
        return dlg.result();
    });
    dialogs.answer(MrOk);
    f.EditClick();
    EXPECT_EQ(messages(dialogs), QStringList{u"گزينه مورد اصلاح در شبکه حذف شده است"_s});
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM OU)sql"_s).toInt(), 1);
    EXPECT_EQ(listed(f), QStringList{u"بيمه"_s});
}

TEST_P(UOUTest, TheFormIsRegisteredUnderItsClassNameAndTheAddStepAsAnOperation)
{
    std::unique_ptr<QWidget> w(CreateRegisteredForm(u"TFOU"_s));
    ASSERT_NE(qobject_cast<TFOU*>(w.get()), nullptr);
    // The global pointer is set by creating the form and cleared by destroying it, so code that
    // uses it has to expect null.
    EXPECT_EQ(FOU, w.get());
    w.reset();
    EXPECT_EQ(FOU, nullptr);
    ScriptedDialogs dialogs;
    dialogs.answer(chooseFirstAccount(u"حمل"_s));
    dialogs.answer(MrOk);
    // Runs the add step with no list form open. It takes the list code first and returns the
    // procedure's result, after showing the same message as the form.
    const QVariant answer = CallFormOperation(company::kNewOuDefinitionOperation, {110, u"FSearchOu"_s});
    EXPECT_EQ(answer.toInt(), server::company::OuCreated);
    EXPECT_EQ(messages(dialogs), QStringList{QString::fromUtf8(kTexts[2].created)});
    // List 110 has use type 1 and kind 0, and 1 * 10 + 0 gives 10.
    EXPECT_EQ(scalar(uR"sql(SELECT OU_Use_Type * 10 + OU_Kind FROM OU)sql"_s).toInt(), 10);
}

OUTLET_ON_FORM_ENGINES(UOUTest);

} // namespace

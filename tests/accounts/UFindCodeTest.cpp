// The account picker on the seed chart: the tree's choose rule and name search, the tree's rows for each
// user, the list view's exclusions by accounting kind, its word filters, and the registry operation.
#include "AccountPickersFixture.h"

#include "accounts/AccountTreeModel.h"
#include "accounts/AccountsForms.h"
#include "accounts/UFindCode.h"
#include "core/access/LoginState.h"
#include "core/data/UDM1.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Exercises the account picker through its tree, its list and the PickAccount registry call.
// OpenMsFind fills the tree for one user, narrowed by parent digits or a heading, while tests of
// the list also call FormShow first. Both views end in a choose call that sets AccCode and the
// dialog result. What the list leaves out depends on settings held in two places, the company's
// accounting kind and the headings in AutoCode, so the helpers must write them before the picker
// opens.
class UFindCodeTest : public AccountPickersFixture
{
protected:
    // Loads the tree without running the dialog, so a test can call the handlers directly and read
    // the state between steps.
    std::unique_ptr<TFFindCode> picker(const QString& user = u"5001"_s, const QStringList& digits = {})
    {
        auto p = std::make_unique<TFFindCode>(&conn, user);
        p->OpenMsFind(digits);
        return p;
    }
    // Every code of the tree in display order.
    static QStringList treeCodes(const TFFindCode& p)
    {
        // Walks the flattened display order, so children appear right after their parent at any
        // depth; rootCodes() reads only the top level.
        QStringList out;
        for (int i = 0; i < p.treeModel().displayCount(); ++i)
            out << p.treeModel().code(p.treeModel().indexAtDisplay(i));
        return out;
    }
    static QStringList rootCodes(const TFFindCode& p) { return column(p.treeModel()); }
    static QStringList listCodes(const TFFindCode& p)
    {
        QStringList out;
        for (int i = 0; i < p.listRowCount(); ++i)
            out << p.listCode(i);
        return out;
    }
    // The active company owns the fixture's year with this accounting kind (a null QVariant: NULL).
    void setAccountingKind(const QVariant& kind)
    {
        // Company data is written through a separate connection from inst and not through db(),
        // which holds the accounts of the year.
        auto master = inst->connect();
        master->exec(uR"sql(INSERT INTO Company (Co_Name, Co_DbName) VALUES ('فروشگاه', 'Shop'))sql"_s);
        // The new company's key is taken as the highest one, which holds as long as keys grow and
        // nothing else inserts companies meanwhile.
        const int co = master->scalar(uR"sql(SELECT MAX(Co_Id) FROM Company)sql"_s).toInt();
        // The year's database name is the link between the company and the accounts: it has to
        // match the database the picker is connected to, or the kind would not be found.
        master->exec(uR"sql(INSERT INTO Years (Co_Id, Year_DbNAme) VALUES (:Co, 'Shop_1403'))sql"_s,
                     {{u"Co"_s, co}});
        master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, Accountingkind) VALUES (:Co, :K))sql"_s,
                     {{u"Co"_s, co}, {u"K"_s, kind}});
    }
    void setHeadings(const QVariant& purchases, const QVariant& sales)
    {
        // AutoCode is treated as a table with one row. The update has no WHERE clause and would
        // change nothing in an empty table, so a blank row is added first.
        if (scalar(uR"sql(SELECT COUNT(*) FROM AutoCode)sql"_s) == 0)
            db().exec(uR"sql(INSERT INTO AutoCode (Acc_KH) VALUES (NULL))sql"_s);
        db().exec(uR"sql(UPDATE AutoCode SET Acc_KH = :KH, Acc_FO = :FO)sql"_s,
                  {{u"KH"_s, purchases}, {u"FO"_s, sales}});
    }
};

TEST_P(UFindCodeTest, TreeClosesOnlyOnAPostableAccount)
{
    // This detail turns 10010001 into an account with children, which is why choosing 10010001 is
    // refused below while 40010001, with none, is accepted.
    account(u"1001000100001"_s, u"صندوق مرکزي"_s, u"10010001"_s, 4, u"شرح صندوق"_s);
    struct Case {
        const char* code;
        bool closes;
    } cases[] = {
        {"1", false},            // a group
        {"1001", false},         // a general account, even without a postable child chosen
        {"10010001", false},     // a subsidiary with details
        {"40010001", true},      // a subsidiary without details
        {"1001000100001", true}, // a detail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto p = picker();
        // If the code were not in the tree, the choice would be tried on some other row, so the
        // case stops here.
        ASSERT_TRUE(p->setTreeCurrentCode(QString::fromLatin1(c.code)));
        EXPECT_EQ(p->chooseTreeCurrent(), c.closes);
        // A refused choice leaves the picker open: the result stays 0 and AccCode stays empty, so
        // a caller cannot pick up a half-made choice.
        EXPECT_EQ(p->result(), c.closes ? MrOk : 0);
        EXPECT_EQ(p->AccCode, c.closes ? QString::fromLatin1(c.code) : QString());
    }
    auto p = picker();
    p->setTreeCurrentCode(u"1001000100001"_s);
    p->chooseTreeCurrent();
    EXPECT_EQ(p->AccName, u"صندوق مرکزي"_s);
    EXPECT_EQ(p->AccDesc, u"شرح صندوق"_s);
}

TEST_P(UFindCodeTest, PathLabelsFollowTheCurrentAccount)
{
    account(u"1001000100001"_s, u"صندوق مرکزي"_s, u"10010001"_s, 4);
    auto p = picker();
    // Each label takes one level of the path: 1, 1001, 10010001 and finally the detail itself.
    p->setTreeCurrentCode(u"1001000100001"_s);
    EXPECT_EQ(p->PathLabel[0]->text(), u"دارايي ها"_s);
    EXPECT_EQ(p->PathLabel[1]->text(), u"موجودي نقد و بانک"_s);
    EXPECT_EQ(p->PathLabel[2]->text(), u"صندوق ها"_s);
    EXPECT_EQ(p->PathLabel[3]->text(), u"صندوق مرکزي"_s);
    // Moving to an account higher up has to clear the deeper labels; 2001 fills only the first
    // two, and the names of the previous account must not linger.
    p->setTreeCurrentCode(u"2001"_s);
    EXPECT_EQ(p->PathLabel[1]->text(), u"حساب ها و اسناد پرداختني"_s);
    EXPECT_EQ(p->PathLabel[2]->text(), QString()) << "a general account has no subsidiary part";
}

TEST_P(UFindCodeTest, NameSearchFindsFirstThenNextThenSaysNoMoreAndStartsAgain)
{
    // Both names contain the search word inside, not at the start, and they stand in this order in
    // the tree, which fixes the first and the next hit.
    account(u"1001000100001"_s, u"صندوق شعبه شمال"_s, u"10010001"_s, 4);
    account(u"1001000200001"_s, u"بانک شعبه مرکز"_s, u"10010002"_s, 4);
    testsupport::ScriptedDialogs dialogs;
    // Two answers are queued, one for running out of matches and one for a name with no match at
    // all; the successful searches show no message.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    auto p = picker();
    p->RH_SEdit1->setText(u"شعبه"_s);
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), u"1001000100001"_s);
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), u"1001000200001"_s);
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), u"1001000200001"_s) << "not found: the tree stays";
    EXPECT_EQ(texts(dialogs), QStringList{u"آيتم مورد نظر ديگر يافت نشد"_s});
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), u"1001000100001"_s) << "after a failure the search starts again";
    // New text begins a new search. The message therefore says that nothing was found, not that
    // there are no more, although the last click had a hit.
    p->RH_SEdit1->setText(u"ناموجود"_s);
    p->SpeedButton1Click();
    EXPECT_EQ(texts(dialogs).value(1), u"آيتم مورد نظر يافت نشد"_s);

    // An empty tree has nothing to search.
    testsupport::ScriptedDialogs more;
    more.answer(MrOk);
    // User 7777 has no Users row, so the tree is empty whatever accounts exist, and the search
    // must answer before looking for a current row.
    auto empty = picker(u"7777"_s);
    empty->SpeedButton1Click();
    EXPECT_EQ(texts(more), QStringList{u"هيچ موردي براي جستجو وجود ندارد"_s});
}

TEST_P(UFindCodeTest, IncrementalSearchMovesToTheFirstCodeOrNameThatBeginsWithTheText)
{
    auto p = picker();
    p->SEdit1->setText(u"2002"_s);
    // setText() sends no key events, so the handler is called by hand.
    p->SEdit1KeyUp();
    EXPECT_EQ(p->treeCurrentCode(), u"2002"_s);
    // The search goes from the top and not from the current row: the hit 10020002 lies under group
    // 1, before the current account 2002.
    p->RH_SEdit1->setText(u"اسناد"_s);
    p->RH_SEdit1KeyUp();
    EXPECT_EQ(p->treeCurrentCode(), u"10020002"_s);
    // Group 3 exists in this user's tree, so the position would change if the code search were
    // still active.
    p->FindType = u"FindName"_s;
    p->SEdit1->setText(u"3"_s);
    p->SEdit1KeyUp();
    EXPECT_EQ(p->treeCurrentCode(), u"10020002"_s) << "the code search is off for FindName";
}

TEST_P(UFindCodeTest, TreeRowsFollowTheUsersVisibility)
{
    // The child is listed before its parent on purpose: the nesting must not depend on the order
    // of codes in the user's list.
    addUser(5004, u"10010001,1001"_s);
    addUser(5005, u"10020001"_s);
    struct Case {
        const char* user;
        QStringList roots;
        int count; // -1: every account
    } cases[] = {
        {"5001", list({"1", "2", "3", "4", "5", "6", "9"}), -1},
        {"5003", list({"1", "2"}), 2},   // a listed group does not open its children
        {"5004", list({"1001"}), 2},     // the general account holds its listed child
        {"5005", list({"10020001"}), 1}, // its parent hidden: the account hangs at the root
        {"7777", {}, 0},                 // no Users row: nothing
    };
    // Counted from the table instead of written as a number, so that changes in the seed chart do
    // not break the case that expects every account.
    const int all = int(scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        auto p = picker(QString::fromLatin1(c.user));
        EXPECT_EQ(rootCodes(*p), c.roots);
        // This counts accounts at all levels, while rootCodes() sees only the top one: user 5004
        // has one root but two accounts.
        EXPECT_EQ(p->treeModel().accountCount(), c.count < 0 ? all : c.count);
    }
}

TEST_P(UFindCodeTest, TreeKeepsEveryGroupAndLeavesOutTheInvoiceAccountsOfEntity101)
{
    // A detail the invoice procedures would file under the purchases heading, and one under the cash heading.
    account(u"5001000100001"_s, u"خريد از تامين کننده"_s, u"50010001"_s, 4);
    account(u"1001000100001"_s, u"صندوق"_s, u"10010001"_s, 4);
    // Entity 101 marks the purchases heading whose children are left out. The row is added only
    // when the seed lacks it, so no duplicate arises.
    if (scalar(uR"sql(SELECT COUNT(*) FROM Jary WHERE E_Code = 101 AND J_Code = '50010001')sql"_s) == 0)
        db().exec(uR"sql(INSERT INTO Jary (E_Code, J_Code) VALUES (101, '50010001'))sql"_s);
    auto p = picker();
    EXPECT_EQ(rootCodes(*p), list({"1", "2", "3", "4", "5", "6", "9"}));
    const QStringList codes = treeCodes(*p);
    EXPECT_FALSE(codes.contains(u"5001000100001"_s));
    EXPECT_TRUE(codes.contains(u"50010001"_s)) << "the heading itself stays";
    EXPECT_TRUE(codes.contains(u"1001000100001"_s));
    // The detail must come directly after its heading in display order, not merely somewhere below
    // it.
    EXPECT_EQ(codes.indexOf(u"1001000100001"_s), codes.indexOf(u"10010001"_s) + 1)
        << "a child follows its parent";
}

TEST_P(UFindCodeTest, ParentDigitsLimitTheTreeToAccountsUnderThem)
{
    // The digits are compared with the start of the parent's code, not of the account's own. Group
    // 1 has no parent and drops out, while 1001, whose parent is 1, stays and moves up to the
    // root.
    auto p = picker(u"5001"_s, list({"1", "2"}));
    const QStringList codes = treeCodes(*p);
    // Without this, an empty tree would pass the loop below without checking a single code.
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes)
        EXPECT_TRUE(code.startsWith(u'1') || code.startsWith(u'2')) << code.toStdString();
    EXPECT_FALSE(codes.contains(u"1"_s)) << "a group has no parent code";
    EXPECT_TRUE(rootCodes(*p).contains(u"1001"_s)) << "with its group left out it is a root";
    // Only digits become values: anything else is ignored rather than sent.
    auto q = picker(u"5001"_s, list({"1) OR (1=1", "3"}));
    // Of the two values only 3 is usable. If the bad one cancelled the whole limit instead of
    // being skipped, codes from other groups would turn up here.
    for (const QString& code : treeCodes(*q))
        EXPECT_TRUE(code.startsWith(u'3')) << code.toStdString();
}

TEST_P(UFindCodeTest, AHeadingLimitsTheTreeToItsChildrenOrToParentsBeginningWithIt)
{
    TFFindCode children(&conn, u"5001"_s);
    // The second argument names one exact parent. The blanks around it are deliberate and must be
    // trimmed, or no account would match.
    children.OpenMsFind({}, u" 1001 "_s);
    const QStringList under = treeCodes(children);
    ASSERT_FALSE(under.isEmpty());
    // Longer than four digits means that the heading 1001 itself is not among its own children.
    for (const QString& code : under)
        EXPECT_TRUE(code.startsWith(u"1001"_s) && code.size() > 4) << code.toStdString();
    TFFindCode prefixed(&conn, u"5001"_s);
    // The third argument is a beginning of the parent's code: 10 takes in the children of 1001, of
    // 1002 and of others, hence more rows than the exact heading above.
    prefixed.OpenMsFind({}, {}, u"10"_s);
    const QStringList begun = treeCodes(prefixed);
    EXPECT_GT(begun.size(), under.size());
    for (const QString& code : begun)
        EXPECT_TRUE(code.startsWith(u"10"_s) && code.size() > 2) << code.toStdString();
    // Bound, not pasted: a quote in the heading finds nothing rather than changing the statement.
    TFFindCode quoted(&conn, u"5001"_s);
    quoted.OpenMsFind({}, u"1001' OR '1'='1"_s);
    EXPECT_TRUE(treeCodes(quoted).isEmpty());
}

TEST_P(UFindCodeTest, ListViewLeavesOutPurchaseAndSalesAccountsByAccountingKind)
{
    // Beside the seed: a second purchases general account and an account of the sales group's other general.
    account(u"5002"_s, u"خريد ديگر"_s, u"5"_s, 2);
    account(u"50020001"_s, u"خريد امانی"_s, u"5002"_s, 3);
    // With headings 50010001 and 40010001, kind 0 drops the accounts under the same general
    // accounts, such as 50010002 under 5001, but keeps 50020001 under 5002. Kind 1 drops the whole
    // groups, so 50020001 goes as well. An empty heading drops nothing on its side.
    struct Case {
        const char* name;
        QVariant kind; // invalid: no Co_Options row
        QVariant purchases, sales;
        QStringList kept, dropped;
    } cases[] = {
        {"perpetual", 0, "50010001", "40010001", list({"50020001", "40020001", "10030001"}),
         list({"50010002", "40010002"})},
        {"periodic", 1, "50010001", "40010001", list({"10030001", "60010002"}),
         list({"50020001", "40020001", "50010001"})},
        {"null counts as periodic", QVariant(QMetaType::fromType<int>()), "50010001", "40010001",
         list({"60010002"}), list({"50020001", "40020001"})},
        {"no row counts as periodic", QVariant(), "50010001", "40010001", list({"60010002"}),
         list({"50020001", "40020001"})},
        {"headings empty",
         1,
         QVariant(QMetaType::fromType<QString>()),
         QVariant(QMetaType::fromType<QString>()),
         list({"50010001", "40010001", "50020001"}),
         {}},
        {"purchases only", 0, "50010001", QVariant(QMetaType::fromType<QString>()), list({"40010001"}),
         list({"50010001"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto master = inst->connect();
        // Clears what the previous case wrote, with the tables that refer to a company before
        // Company itself. Table names cannot be bound as parameters, so they are joined in from
        // this fixed list.
        for (const char* table : {"Co_Options", "Years", "Company"})
            master->exec(uR"sql(DELETE FROM )sql"_s + QLatin1String(table));
        // A QVariant made from a type alone is valid but null, so it does write a row, holding
        // NULL; only a default QVariant skips the row altogether. These are two separate cases
        // with the same outcome.
        if (c.kind.isValid())
            setAccountingKind(c.kind);
        setHeadings(c.purchases, c.sales);
        auto p = picker();
        // The settings have to be in place by now, because the list is filled from them.
        p->FormShow();
        const QStringList codes = listCodes(*p);
        for (const QString& k : c.kept)
            EXPECT_TRUE(codes.contains(k)) << "kept " << k.toStdString();
        for (const QString& d : c.dropped)
            EXPECT_FALSE(codes.contains(d)) << "dropped " << d.toStdString();
        // An account that is the parent of another cannot be posted to, so no code in the list may
        // occur as a P_Code.
        for (const QString& code : codes)
            EXPECT_EQ(db().scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = :C)sql"_s,
                                  {{u"C"_s, code}})
                          .toInt(),
                      0)
                << "only postable accounts: " << code.toStdString();
    }
}

TEST_P(UFindCodeTest, ListWordFilterKeepsNamesWithEveryWordInAnyOrderAndCase)
{
    account(u"1001000100001"_s, u"Cash Box North"_s, u"10010001"_s, 4);
    account(u"1001000100002"_s, u"north cash"_s, u"10010001"_s, 4);
    account(u"1001000100003"_s, u"Cash South"_s, u"10010001"_s, 4);
    auto p = picker();
    p->FormShow();
    // Both words must occur, whatever their order or case: the first two names pass, while Cash
    // South lacks one of them.
    p->cxTextEdit2->setText(u"NORTH cash"_s);
    EXPECT_EQ(listCodes(*p), list({"1001000100001", "1001000100002"}));
    // The text is found inside the code and not only at its start: in 1001000100001 it begins at
    // the fourth digit. All three details contain it, even the one the name filter had hidden.
    p->cxTextEdit3->setText(u"100010000"_s);
    EXPECT_EQ(listCodes(*p), list({"1001000100001", "1001000100002", "1001000100003"}))
        << "the code box changed last: its filter replaces the name filter";
    p->cxTextEdit3->clear();
    // The name box still holds its text, which matches only two accounts, so more than three rows
    // means that clearing the code box does not bring the name filter back.
    EXPECT_GT(p->listRowCount(), 3) << "an empty box removes the filter";
    p->setListCurrentRow(0);
    EXPECT_TRUE(p->chooseListCurrent());
    EXPECT_EQ(p->AccCode, p->listCode(0));
}

TEST_P(UFindCodeTest, CtrlTAndCtrlASwitchViewsUnlessTheViewIsLocked)
{
    // Looks the action up by its shortcut and triggers it, so the test needs neither keyboard
    // focus nor a visible window. When no action has the shortcut, nothing happens.
    auto trigger = [](TFFindCode& p, QKeyCombination keys) {
        for (QAction* a : p.actions())
            if (a->shortcut() == QKeySequence(keys))
                a->trigger();
    };
    auto p = picker();
    p->FormShow();
    trigger(*p, Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(p->activeView(), AccountPickView::List);
    trigger(*p, Qt::CTRL | Qt::Key_T);
    EXPECT_EQ(p->activeView(), AccountPickView::Tree);
    // Hiding the choice of view must also stop the shortcuts, or the user could leave a view the
    // caller has locked.
    p->setViewChoiceVisible(false);
    trigger(*p, Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(p->activeView(), AccountPickView::Tree);
}

TEST_P(UFindCodeTest, PickAccountOpensThePickerForTheLoggedInUserWithTheRequest)
{
    // PickAccount reaches the picker through the form registry, so the forms have to be registered
    // first.
    accounts::registerAccountsForms();
    TFDM1 dm;
    dm.MSConnection1->setEngine(&inst->engine());
    dm.MSConnection1->setDatabase(u"Shop_1403"_s);
    dm.MSConnection1->connect();
    // No connection or user is passed to PickAccount; they come from these globals, which
    // therefore have to be set before the call.
    FDM1 = &dm;
    UserAccVisibility = u"5001"_s;
    testsupport::ScriptedDialogs dialogs;
    // Runs while the picker is open and plays the user's part. The cast to a reference throws if a
    // different dialog turns up, so a wrong form cannot go unnoticed.
    dialogs.answer([](QDialog& shown) {
        auto& p = dynamic_cast<TFFindCode&>(shown);
        EXPECT_EQ(p.activeView(), AccountPickView::List);
        EXPECT_TRUE(p.Panel4->isHidden());
        // The requested search text arrives in the code box and already filters the list before
        // the user types.
        EXPECT_EQ(p.cxTextEdit3->text(), u"4001"_s);
        EXPECT_EQ(p.listRowCount(), 0) << "sales accounts are left out of the list";
        p.cxTextEdit3->setText(u"6001000"_s);
        // Rows count from zero, so this is the second match for 6001000, the account 60010002
        // expected in the answer.
        p.setListCurrentRow(1);
        return p.chooseListCurrent() ? MrOk : MrCancel;
    });
    AccountPickRequest request;
    request.view = AccountPickView::List;
    request.lockView = true;
    request.SeedSearch(u"4001"_s);
    const AccountPickAnswer answer = PickAccount(request);
    // dm is a local object; the global pointer has to be cleared before it is destroyed, or later
    // tests would be left with a dangling pointer.
    FDM1 = nullptr;
    UserAccVisibility.clear();
    EXPECT_TRUE(answer.available);
    EXPECT_TRUE(answer.chosen);
    EXPECT_EQ(answer.accCode, u"60010002"_s);
    EXPECT_EQ(answer.accName, u"هزينه مصرف داخلي کالا"_s);
}

} // namespace

OUTLET_ON_FORM_ENGINES(UFindCodeTest);

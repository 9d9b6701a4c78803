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

namespace
{

class UFindCodeTest : public AccountPickersFixture
{
protected:
    std::unique_ptr<TFFindCode> picker(const QString& user = QStringLiteral("5001"),
                                       const QStringList& digits = {})
    {
        auto p = std::make_unique<TFFindCode>(&conn, user);
        p->OpenMsFind(digits);
        return p;
    }
    // Every code of the tree in display order.
    static QStringList treeCodes(const TFFindCode& p)
    {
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
        auto master = inst->connect();
        master->exec(QStringLiteral("INSERT INTO Company (Co_Name, Co_DbName) VALUES ('فروشگاه', 'Shop')"));
        const int co = master->scalar(QStringLiteral("SELECT MAX(Co_Id) FROM Company")).toInt();
        master->exec(QStringLiteral("INSERT INTO Years (Co_Id, Year_DbNAme) VALUES (:Co, 'Shop_1403')"),
                     {{QStringLiteral("Co"), co}});
        master->exec(QStringLiteral("INSERT INTO Co_Options (Co_Id, Accountingkind) VALUES (:Co, :K)"),
                     {{QStringLiteral("Co"), co}, {QStringLiteral("K"), kind}});
    }
    void setHeadings(const QVariant& purchases, const QVariant& sales)
    {
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM AutoCode")) == 0)
            db().exec(QStringLiteral("INSERT INTO AutoCode (Acc_KH) VALUES (NULL)"));
        db().exec(QStringLiteral("UPDATE AutoCode SET Acc_KH = :KH, Acc_FO = :FO"),
                  {{QStringLiteral("KH"), purchases}, {QStringLiteral("FO"), sales}});
    }
};

TEST_P(UFindCodeTest, TreeClosesOnlyOnAPostableAccount)
{
    account(QStringLiteral("1001000100001"), QStringLiteral("صندوق مرکزي"), QStringLiteral("10010001"), 4,
            QStringLiteral("شرح صندوق"));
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
        ASSERT_TRUE(p->setTreeCurrentCode(QString::fromLatin1(c.code)));
        EXPECT_EQ(p->chooseTreeCurrent(), c.closes);
        EXPECT_EQ(p->result(), c.closes ? MrOk : 0);
        EXPECT_EQ(p->AccCode, c.closes ? QString::fromLatin1(c.code) : QString());
    }
    auto p = picker();
    p->setTreeCurrentCode(QStringLiteral("1001000100001"));
    p->chooseTreeCurrent();
    EXPECT_EQ(p->AccName, QStringLiteral("صندوق مرکزي"));
    EXPECT_EQ(p->AccDesc, QStringLiteral("شرح صندوق"));
}

TEST_P(UFindCodeTest, PathLabelsFollowTheCurrentAccount)
{
    account(QStringLiteral("1001000100001"), QStringLiteral("صندوق مرکزي"), QStringLiteral("10010001"), 4);
    auto p = picker();
    p->setTreeCurrentCode(QStringLiteral("1001000100001"));
    EXPECT_EQ(p->PathLabel[0]->text(), QStringLiteral("دارايي ها"));
    EXPECT_EQ(p->PathLabel[1]->text(), QStringLiteral("موجودي نقد و بانک"));
    EXPECT_EQ(p->PathLabel[2]->text(), QStringLiteral("صندوق ها"));
    EXPECT_EQ(p->PathLabel[3]->text(), QStringLiteral("صندوق مرکزي"));
    p->setTreeCurrentCode(QStringLiteral("2001"));
    EXPECT_EQ(p->PathLabel[1]->text(), QStringLiteral("حساب ها و اسناد پرداختني"));
    EXPECT_EQ(p->PathLabel[2]->text(), QString()) << "a general account has no subsidiary part";
}

TEST_P(UFindCodeTest, NameSearchFindsFirstThenNextThenSaysNoMoreAndStartsAgain)
{
    account(QStringLiteral("1001000100001"), QStringLiteral("صندوق شعبه شمال"), QStringLiteral("10010001"),
            4);
    account(QStringLiteral("1001000200001"), QStringLiteral("بانک شعبه مرکز"), QStringLiteral("10010002"), 4);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    auto p = picker();
    p->RH_SEdit1->setText(QStringLiteral("شعبه"));
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), QStringLiteral("1001000100001"));
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), QStringLiteral("1001000200001"));
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), QStringLiteral("1001000200001")) << "not found: the tree stays";
    EXPECT_EQ(texts(dialogs), QStringList{QStringLiteral("آيتم مورد نظر ديگر يافت نشد")});
    p->SpeedButton1Click();
    EXPECT_EQ(p->treeCurrentCode(), QStringLiteral("1001000100001"))
        << "after a failure the search starts again";
    p->RH_SEdit1->setText(QStringLiteral("ناموجود"));
    p->SpeedButton1Click();
    EXPECT_EQ(texts(dialogs).value(1), QStringLiteral("آيتم مورد نظر يافت نشد"));

    // An empty tree has nothing to search.
    testsupport::ScriptedDialogs more;
    more.answer(MrOk);
    auto empty = picker(QStringLiteral("7777"));
    empty->SpeedButton1Click();
    EXPECT_EQ(texts(more), QStringList{QStringLiteral("هيچ موردي براي جستجو وجود ندارد")});
}

TEST_P(UFindCodeTest, IncrementalSearchMovesToTheFirstCodeOrNameThatBeginsWithTheText)
{
    auto p = picker();
    p->SEdit1->setText(QStringLiteral("2002"));
    p->SEdit1KeyUp();
    EXPECT_EQ(p->treeCurrentCode(), QStringLiteral("2002"));
    p->RH_SEdit1->setText(QStringLiteral("اسناد"));
    p->RH_SEdit1KeyUp();
    EXPECT_EQ(p->treeCurrentCode(), QStringLiteral("10020002"));
    p->FindType = QStringLiteral("FindName");
    p->SEdit1->setText(QStringLiteral("3"));
    p->SEdit1KeyUp();
    EXPECT_EQ(p->treeCurrentCode(), QStringLiteral("10020002")) << "the code search is off for FindName";
}

TEST_P(UFindCodeTest, TreeRowsFollowTheUsersVisibility)
{
    addUser(5004, QStringLiteral("10010001,1001"));
    addUser(5005, QStringLiteral("10020001"));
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
    const int all = int(scalar(QStringLiteral("SELECT COUNT(*) FROM Accounting_Code")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        auto p = picker(QString::fromLatin1(c.user));
        EXPECT_EQ(rootCodes(*p), c.roots);
        EXPECT_EQ(p->treeModel().accountCount(), c.count < 0 ? all : c.count);
    }
}

TEST_P(UFindCodeTest, TreeKeepsEveryGroupAndLeavesOutTheInvoiceAccountsOfEntity101)
{
    // A detail the invoice procedures would file under the purchases heading, and one under the cash heading.
    account(QStringLiteral("5001000100001"), QStringLiteral("خريد از تامين کننده"),
            QStringLiteral("50010001"), 4);
    account(QStringLiteral("1001000100001"), QStringLiteral("صندوق"), QStringLiteral("10010001"), 4);
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM Jary WHERE E_Code = 101 AND J_Code = '50010001'")) == 0)
        db().exec(QStringLiteral("INSERT INTO Jary (E_Code, J_Code) VALUES (101, '50010001')"));
    auto p = picker();
    EXPECT_EQ(rootCodes(*p), list({"1", "2", "3", "4", "5", "6", "9"}));
    const QStringList codes = treeCodes(*p);
    EXPECT_FALSE(codes.contains(QStringLiteral("5001000100001")));
    EXPECT_TRUE(codes.contains(QStringLiteral("50010001"))) << "the heading itself stays";
    EXPECT_TRUE(codes.contains(QStringLiteral("1001000100001")));
    EXPECT_EQ(codes.indexOf(QStringLiteral("1001000100001")), codes.indexOf(QStringLiteral("10010001")) + 1)
        << "a child follows its parent";
}

TEST_P(UFindCodeTest, ParentDigitsLimitTheTreeToAccountsUnderThem)
{
    auto p = picker(QStringLiteral("5001"), list({"1", "2"}));
    const QStringList codes = treeCodes(*p);
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes)
        EXPECT_TRUE(code.startsWith(u'1') || code.startsWith(u'2')) << code.toStdString();
    EXPECT_FALSE(codes.contains(QStringLiteral("1"))) << "a group has no parent code";
    EXPECT_TRUE(rootCodes(*p).contains(QStringLiteral("1001"))) << "with its group left out it is a root";
    // Only digits become values: anything else is ignored rather than sent.
    auto q = picker(QStringLiteral("5001"), list({"1) OR (1=1", "3"}));
    for (const QString& code : treeCodes(*q))
        EXPECT_TRUE(code.startsWith(u'3')) << code.toStdString();
}

TEST_P(UFindCodeTest, ListViewLeavesOutPurchaseAndSalesAccountsByAccountingKind)
{
    // Beside the seed: a second purchases general account and an account of the sales group's other general.
    account(QStringLiteral("5002"), QStringLiteral("خريد ديگر"), QStringLiteral("5"), 2);
    account(QStringLiteral("50020001"), QStringLiteral("خريد امانی"), QStringLiteral("5002"), 3);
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
        for (const char* table : {"Co_Options", "Years", "Company"})
            master->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        if (c.kind.isValid())
            setAccountingKind(c.kind);
        setHeadings(c.purchases, c.sales);
        auto p = picker();
        p->FormShow();
        const QStringList codes = listCodes(*p);
        for (const QString& k : c.kept)
            EXPECT_TRUE(codes.contains(k)) << "kept " << k.toStdString();
        for (const QString& d : c.dropped)
            EXPECT_FALSE(codes.contains(d)) << "dropped " << d.toStdString();
        for (const QString& code : codes)
            EXPECT_EQ(code.size(), 8) << "only postable accounts: " << code.toStdString();
    }
}

TEST_P(UFindCodeTest, ListWordFilterKeepsNamesWithEveryWordInAnyOrderAndCase)
{
    account(QStringLiteral("1001000100001"), QStringLiteral("Cash Box North"), QStringLiteral("10010001"), 4);
    account(QStringLiteral("1001000100002"), QStringLiteral("north cash"), QStringLiteral("10010001"), 4);
    account(QStringLiteral("1001000100003"), QStringLiteral("Cash South"), QStringLiteral("10010001"), 4);
    auto p = picker();
    p->FormShow();
    p->cxTextEdit2->setText(QStringLiteral("NORTH cash"));
    EXPECT_EQ(listCodes(*p), list({"1001000100001", "1001000100002"}));
    p->cxTextEdit3->setText(QStringLiteral("100010000"));
    EXPECT_EQ(listCodes(*p), list({"1001000100001", "1001000100002", "1001000100003"}))
        << "the code box changed last: its filter replaces the name filter";
    p->cxTextEdit3->clear();
    EXPECT_GT(p->listRowCount(), 3) << "an empty box removes the filter";
    p->setListCurrentRow(0);
    EXPECT_TRUE(p->chooseListCurrent());
    EXPECT_EQ(p->AccCode, p->listCode(0));
}

TEST_P(UFindCodeTest, CtrlTAndCtrlASwitchViewsUnlessTheViewIsLocked)
{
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
    p->setViewChoiceVisible(false);
    trigger(*p, Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(p->activeView(), AccountPickView::Tree);
}

TEST_P(UFindCodeTest, PickAccountOpensThePickerForTheLoggedInUserWithTheRequest)
{
    accounts::registerAccountsForms();
    TFDM1 dm;
    dm.MSConnection1->setEngine(&inst->engine());
    dm.MSConnection1->setDatabase(QStringLiteral("Shop_1403"));
    dm.MSConnection1->connect();
    FDM1 = &dm;
    UserAccVisibility = QStringLiteral("5001");
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& p = dynamic_cast<TFFindCode&>(shown);
        EXPECT_EQ(p.activeView(), AccountPickView::List);
        EXPECT_TRUE(p.Panel4->isHidden());
        EXPECT_EQ(p.cxTextEdit3->text(), QStringLiteral("4001"));
        EXPECT_EQ(p.listRowCount(), 0) << "sales accounts are left out of the list";
        p.cxTextEdit3->setText(QStringLiteral("6001000"));
        p.setListCurrentRow(1);
        return p.chooseListCurrent() ? MrOk : MrCancel;
    });
    AccountPickRequest request;
    request.view = AccountPickView::List;
    request.lockView = true;
    request.SeedSearch(QStringLiteral("4001"));
    const AccountPickAnswer answer = PickAccount(request);
    FDM1 = nullptr;
    UserAccVisibility.clear();
    EXPECT_TRUE(answer.available);
    EXPECT_TRUE(answer.chosen);
    EXPECT_EQ(answer.accCode, QStringLiteral("60010002"));
    EXPECT_EQ(answer.accName, QStringLiteral("هزينه مصرف داخلي کالا"));
}

} // namespace

OUTLET_ON_ALL_ENGINES(UFindCodeTest);

// The two detail-account pickers: expense centres and their accounts, parties (by Vi_Guys) and theirs.
#include "AccountPickersFixture.h"

#include "accounts/USearchFreeTafzil.h"
#include "accounts/USearchGuyTafzil.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace
{

class USearchTafzilTest : public AccountPickersFixture
{
protected:
    void SetUp() override
    {
        AccountPickersFixture::SetUp();
        account(QStringLiteral("6001000100001"), QStringLiteral("آب و برق"), QStringLiteral("60010001"), 4);
        account(QStringLiteral("6001000100002"), QStringLiteral("تلفن"), QStringLiteral("60010001"), 4);
        account(QStringLiteral("1002000100001"), QStringLiteral("علي رضايي"), QStringLiteral("10020001"), 4);
        account(QStringLiteral("2001000100001"), QStringLiteral("علي رضايي"), QStringLiteral("20010001"), 4);
        centre(QStringLiteral("01"), QStringLiteral("اداري"));
        centre(QStringLiteral("02"), QStringLiteral("فروشگاه"));
        centre(QStringLiteral("03"), QStringLiteral("انبار"));
        attach(QStringLiteral("01"), QStringLiteral("6001000100001"), QStringLiteral("F1"),
               QStringLiteral("قبض اداري"));
        attach(QStringLiteral("02"), QStringLiteral("6001000100002"), QStringLiteral("F2"),
               QStringLiteral("تلفن فروشگاه"));
        party(QStringLiteral("00001"), QStringLiteral("علي رضايي"),
              {QStringLiteral("1002000100001"), QStringLiteral("2001000100001")});
        party(QStringLiteral("00002"), QStringLiteral("مريم احمدي"), {});
    }
    void centre(const QString& code, const QString& name)
    {
        db().exec(
            QStringLiteral(
                "INSERT INTO ExpenseCenter (ExC_Code, ExC_Name, ExC_AccCode) VALUES (:C, :N, '60010001')"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
    }
    void attach(const QString& centre, const QString& acc, const QString& ft, const QString& ftName)
    {
        db().exec(QStringLiteral("INSERT INTO FreeTafzil (FT_Code, FT_Name) VALUES (:F, :N)"),
                  {{QStringLiteral("F"), ft}, {QStringLiteral("N"), ftName}});
        db().exec(
            QStringLiteral("INSERT INTO Expense_AccCode (ExC_Code, Acc_Code, FT_Code) VALUES (:C, :A, :F)"),
            {{QStringLiteral("C"), centre}, {QStringLiteral("A"), acc}, {QStringLiteral("F"), ft}});
    }
    void party(const QString& code, const QString& name, const QStringList& accounts)
    {
        db().exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name) VALUES (:C, :N)"),
                  {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
        for (const QString& a : accounts)
            db().exec(QStringLiteral("INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A)"),
                      {{QStringLiteral("C"), code}, {QStringLiteral("A"), a}});
    }
    static QStringList shown(const DetailAccountPicker& p, int col)
    {
        return column(*(p.onSecondPage() ? p.SecondGrid : p.FirstGrid)->model(), col);
    }
    std::unique_ptr<TFSearchFreeTafzil> centres(const QString& user = QStringLiteral("5001"))
    {
        auto p = std::make_unique<TFSearchFreeTafzil>(&conn);
        p->UserCode = user;
        p->FormShow();
        return p;
    }
};

TEST_P(USearchTafzilTest, ACentreShowsOnlyItsAccountsAndGoingBackClearsTheFilters)
{
    auto p = centres();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("انتخاب تفضيل يگانه از مراکز هزينه"));
    EXPECT_EQ(shown(*p, 0), list({"اداري", "فروشگاه", "انبار"}));
    p->setCurrentRow(0);
    p->chooseOwner();
    ASSERT_TRUE(p->onSecondPage());
    EXPECT_EQ(p->Label2->text(), QStringLiteral("اداري"));
    EXPECT_EQ(shown(*p, 0), list({"قبض اداري"}));
    p->Edit2->setText(QStringLiteral("آب"));
    EXPECT_EQ(p->visibleRowCount(), 1) << "the name box filters the account's name on this page";
    p->backToFirst();
    EXPECT_FALSE(p->onSecondPage());
    EXPECT_EQ(p->Edit2->text(), QString());
    EXPECT_EQ(p->visibleRowCount(), 3);
    p->setCurrentRow(1);
    p->chooseOwner();
    EXPECT_EQ(shown(*p, 1), list({"6001000100002"}));
    EXPECT_TRUE(p->chooseAccount());
    EXPECT_EQ(p->result(), MrOk);
    EXPECT_EQ(p->Acc_Code(), QStringLiteral("6001000100002"));
    EXPECT_EQ(p->Acc_Name(), QStringLiteral("تلفن"));
}

TEST_P(USearchTafzilTest, ACentreWithoutAccountsRefusesTheChoiceAndStays)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    auto p = centres();
    p->setCurrentRow(2);
    p->chooseOwner();
    EXPECT_TRUE(p->onSecondPage());
    EXPECT_EQ(p->visibleRowCount(), 0);
    EXPECT_FALSE(p->chooseAccount());
    EXPECT_EQ(p->result(), 0);
    EXPECT_EQ(texts(dialogs), QStringList{QStringLiteral("هيچ تفصيل يگانه اي براي انتخاب وجود ندارد.")});
}

TEST_P(USearchTafzilTest, CentreAccountsFollowTheUsersAccountVisibility)
{
    setVisibility(5003, QStringLiteral("Vi_Acc"), QStringLiteral("1,2"));
    auto p = centres(QStringLiteral("5003"));
    p->setCurrentRow(0);
    p->chooseOwner();
    EXPECT_EQ(p->visibleRowCount(), 0);
}

TEST_P(USearchTafzilTest, PartiesFollowViGuys)
{
    addUser(5004, QStringLiteral("ALL"));
    addUser(5005, QStringLiteral("ALL"));
    setVisibility(5001, QStringLiteral("Vi_Guys"), QStringLiteral("ALL"));
    setVisibility(5003, QStringLiteral("Vi_Guys"), QStringLiteral("00002"));
    setVisibility(5005, QStringLiteral("Vi_Guys"), QStringLiteral(""));
    struct Case {
        const char* user;
        QStringList codes;
    } cases[] = {
        {"5001", list({"00001", "00002"})},
        {"5003", list({"00002"})},          // the party left out of the list is not seen
        {"5004", list({"00001", "00002"})}, // no list at all: every party
        {"5005", {}},                       // an empty list: none
        {"7777", {}},                       // no Users row: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        TFSearchGuyTafzil p(&conn, QString::fromLatin1(c.user));
        p.FormShow();
        EXPECT_EQ(shown(p, 1), c.codes);
    }
}

TEST_P(USearchTafzilTest, APartysAccountsShowTheirParentAndTheNameBoxFiltersIt)
{
    TFSearchGuyTafzil p(&conn, QStringLiteral("5001"));
    p.FormShow();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("انتخاب تفضيل يگانه از اشخاص"));
    p.setCurrentRow(0);
    p.chooseOwner();
    EXPECT_EQ(shown(p, 2), list({"1002000100001", "2001000100001"}));
    EXPECT_EQ(shown(p, 0), list({"حساب هاي دريافتني (بدهکاران)", "حساب هاي پرداختني (بستانکاران)"}));
    p.Edit2->setText(QStringLiteral("پرداختني"));
    EXPECT_EQ(shown(p, 2), list({"2001000100001"}));
    p.Edit2->setText(QStringLiteral("رضايي"));
    EXPECT_EQ(p.visibleRowCount(), 0) << "the account's own name is not what the box searches";
    p.Edit1->setText(QStringLiteral("1002"));
    EXPECT_EQ(shown(p, 2), list({"1002000100001"}));
}

TEST_P(USearchTafzilTest, AnEmptyFirstListHasNothingToChoose)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    TFSearchGuyTafzil p(&conn, QStringLiteral("7777"));
    p.FormShow();
    p.chooseOwner();
    EXPECT_FALSE(p.onSecondPage());
    EXPECT_EQ(texts(dialogs), QStringList{QStringLiteral("هيچ داده اي براي انتخاب وجود ندارد.")});
}

} // namespace

OUTLET_ON_ALL_ENGINES(USearchTafzilTest);

// The two detail-account pickers: expense centres and their accounts, parties (by Vi_Guys) and theirs.
#include "AccountPickersFixture.h"

#include "accounts/USearchFreeTafzil.h"
#include "accounts/USearchGuyTafzil.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

class USearchTafzilTest : public AccountPickersFixture
{
protected:
    void SetUp() override
    {
        AccountPickersFixture::SetUp();
        account(u"6001000100001"_s, u"آب و برق"_s, u"60010001"_s, 4);
        account(u"6001000100002"_s, u"تلفن"_s, u"60010001"_s, 4);
        account(u"1002000100001"_s, u"علي رضايي"_s, u"10020001"_s, 4);
        account(u"2001000100001"_s, u"علي رضايي"_s, u"20010001"_s, 4);
        centre(u"01"_s, u"اداري"_s);
        centre(u"02"_s, u"فروشگاه"_s);
        centre(u"03"_s, u"انبار"_s);
        attach(u"01"_s, u"6001000100001"_s, u"F1"_s, u"قبض اداري"_s);
        attach(u"02"_s, u"6001000100002"_s, u"F2"_s, u"تلفن فروشگاه"_s);
        party(u"00001"_s, u"علي رضايي"_s, {u"1002000100001"_s, u"2001000100001"_s});
        party(u"00002"_s, u"مريم احمدي"_s, {});
    }
    void centre(const QString& code, const QString& name)
    {
        db().exec(uR"sql(
                INSERT INTO ExpenseCenter (ExC_Code, ExC_Name, ExC_AccCode)
                VALUES (:C, :N, '60010001'))sql"_s,
                  {{u"C"_s, code}, {u"N"_s, name}});
    }
    void attach(const QString& centre, const QString& acc, const QString& ft, const QString& ftName)
    {
        db().exec(uR"sql(INSERT INTO FreeTafzil (FT_Code, FT_Name) VALUES (:F, :N))sql"_s,
                  {{u"F"_s, ft}, {u"N"_s, ftName}});
        db().exec(uR"sql(
            INSERT INTO Expense_AccCode (ExC_Code, Acc_Code, FT_Code)
            VALUES (:C, :A, :F))sql"_s,
                  {{u"C"_s, centre}, {u"A"_s, acc}, {u"F"_s, ft}});
    }
    void party(const QString& code, const QString& name, const QStringList& accounts)
    {
        db().exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES (:C, :N))sql"_s,
                  {{u"C"_s, code}, {u"N"_s, name}});
        for (const QString& a : accounts)
            db().exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
                      {{u"C"_s, code}, {u"A"_s, a}});
    }
    static QStringList shown(const DetailAccountPicker& p, int col)
    {
        return column(*(p.onSecondPage() ? p.SecondGrid : p.FirstGrid)->model(), col);
    }
    std::unique_ptr<TFSearchFreeTafzil> centres(const QString& user = u"5001"_s)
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
    EXPECT_EQ(p->windowTitle(), u"انتخاب تفضيل يگانه از مراکز هزينه"_s);
    EXPECT_EQ(shown(*p, 0), list({"اداري", "فروشگاه", "انبار"}));
    p->setCurrentRow(0);
    p->chooseOwner();
    ASSERT_TRUE(p->onSecondPage());
    EXPECT_EQ(p->Label2->text(), u"اداري"_s);
    EXPECT_EQ(shown(*p, 0), list({"قبض اداري"}));
    p->Edit2->setText(u"آب"_s);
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
    EXPECT_EQ(p->Acc_Code(), u"6001000100002"_s);
    EXPECT_EQ(p->Acc_Name(), u"تلفن"_s);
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
    EXPECT_EQ(texts(dialogs), QStringList{u"هيچ تفصيل يگانه اي براي انتخاب وجود ندارد."_s});
}

TEST_P(USearchTafzilTest, CentreAccountsFollowTheUsersAccountVisibility)
{
    setVisibility(5003, u"Vi_Acc"_s, u"1,2"_s);
    auto p = centres(u"5003"_s);
    p->setCurrentRow(0);
    p->chooseOwner();
    EXPECT_EQ(p->visibleRowCount(), 0);
}

TEST_P(USearchTafzilTest, PartiesFollowViGuys)
{
    addUser(5004, u"ALL"_s);
    addUser(5005, u"ALL"_s);
    setVisibility(5001, u"Vi_Guys"_s, u"ALL"_s);
    setVisibility(5003, u"Vi_Guys"_s, u"00002"_s);
    setVisibility(5005, u"Vi_Guys"_s, u""_s);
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
    TFSearchGuyTafzil p(&conn, u"5001"_s);
    p.FormShow();
    EXPECT_EQ(p.windowTitle(), u"انتخاب تفضيل يگانه از اشخاص"_s);
    p.setCurrentRow(0);
    p.chooseOwner();
    EXPECT_EQ(shown(p, 2), list({"1002000100001", "2001000100001"}));
    EXPECT_EQ(shown(p, 0), list({"حساب هاي دريافتني (بدهکاران)", "حساب هاي پرداختني (بستانکاران)"}));
    p.Edit2->setText(u"پرداختني"_s);
    EXPECT_EQ(shown(p, 2), list({"2001000100001"}));
    p.Edit2->setText(u"رضايي"_s);
    EXPECT_EQ(p.visibleRowCount(), 0) << "the account's own name is not what the box searches";
    p.Edit1->setText(u"1002"_s);
    EXPECT_EQ(shown(p, 2), list({"1002000100001"}));
}

TEST_P(USearchTafzilTest, AnEmptyFirstListHasNothingToChoose)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    TFSearchGuyTafzil p(&conn, u"7777"_s);
    p.FormShow();
    p.chooseOwner();
    EXPECT_FALSE(p.onSecondPage());
    EXPECT_EQ(texts(dialogs), QStringList{u"هيچ داده اي براي انتخاب وجود ندارد."_s});
}

} // namespace

OUTLET_ON_FORM_ENGINES(USearchTafzilTest);

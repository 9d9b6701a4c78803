// A party's extra accounts through the dialog, and proposed customers: the headings offered, a creation,
// a detach with and without deleting the account, the proposal's checks and its storing.

#include "PartiesFormFixture.h"

#include "parties/UDraftGuys.h"
#include "parties/UGuyTafzil.h"

#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

class UGuyTafzilTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        year->exec(uR"sql(UPDATE Users SET Vi_Acc = 'ALL' WHERE User_code = 1)sql"_s);
        // Headings: loans (offered), a posted one, one without children, one the party already holds.
        year->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Can_Child) VALUES
            ('20010003', ' وام ها', 3, '2001', 1), ('20010004', 'بسته', 3, '2001', 0))sql"_s);
        year->exec(uR"sql(
            INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2', '1002000100002', '10020001'))sql"_s);
    }
    QStringList offered(parties::TFGuyTafzil& d)
    {
        QStringList codes;
        for (int r = 0; r < d.MsAvailableCode->rowCount(); ++r)
            codes << d.MsAvailableCode->value(r, u"Acc_Code"_s).toString();
        return codes;
    }
};

TEST_P(UGuyTafzilTest, HeadingsOfferedCreationAndDetach)
{
    parties::TFGuyTafzil d;
    d.setParty(u"2"_s, u"موجود"_s);
    d.loadLists();
    const QStringList first = offered(d);
    EXPECT_TRUE(first.contains(u"20010003"_s));
    EXPECT_FALSE(first.contains(u"20010004"_s)); // no children allowed
    EXPECT_FALSE(first.contains(u"10020001"_s)); // already held by the party
    // A user who may not see the heading is not offered it.
    year->exec(uR"sql(UPDATE Users SET Vi_Acc = '1,1002' WHERE User_code = 1)sql"_s);
    d.loadLists();
    EXPECT_FALSE(offered(d).contains(u"20010003"_s));
    year->exec(uR"sql(UPDATE Users SET Vi_Acc = 'ALL' WHERE User_code = 1)sql"_s);
    d.loadLists();

    d.EdSearch->setText(u"وام"_s);
    ASSERT_EQ(offered(d), QStringList{u"20010003"_s});
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(d.createClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{u"براي شخص مورد نظر در سرفصل انتخاب شده کد حسابداري ايجاد شد"_s});
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '2' AND P_Code = '20010003')sql"_s), 1);
    EXPECT_FALSE(offered(d).contains(u"20010003"_s));
    ASSERT_EQ(d.MsGuyAcc->rowCount(), 2);

    // Detach without deleting: only the link goes, and the heading is offered again.
    const int row = d.MsGuyAcc->findRow(u"P_Code"_s, u"20010003"_s);
    d.GridGuyAcc->selectionModel()->setCurrentIndex(d.MsGuyAcc->index(row, 0), QItemSelectionModel::ClearAndSelect);
    const QString account = d.MsGuyAcc->value(row, u"Acc_Code"_s).toString();
    dialogs.answer(MrYes);
    dialogs.answer(MrNo);
    d.detachClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guys_Acc WHERE Acc_Code = :A)sql"_s, {{u"A"_s, account}}), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, account}}), 1);
    d.EdSearch->clear();
    EXPECT_TRUE(offered(d).contains(u"20010003"_s));

    // Detach with deleting.
    dialogs.answer(MrOk);
    EXPECT_TRUE(d.createClick());
    const int again = d.MsGuyAcc->findRow(u"P_Code"_s, u"20010003"_s);
    d.GridGuyAcc->selectionModel()->setCurrentIndex(d.MsGuyAcc->index(again, 0), QItemSelectionModel::ClearAndSelect);
    const QString second = d.MsGuyAcc->value(again, u"Acc_Code"_s).toString();
    dialogs.answer(MrYes);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    d.detachClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, second}}), 0);
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"کد مورد نظر به درستي پاک شد"_s);
}

TEST_P(UGuyTafzilTest, ProposalChecksInOrder)
{
    year->exec(uR"sql(UPDATE Guys SET mobile = '09121111111' WHERE Guy_Code = '2')sql"_s);
    const QString dup = u"اطلاعات مشترک وارد شده تکراری میباشد\r\nکد مشترک عبارت است از : 2 "_s;
    const struct {
        const char* what;
        QString name, mobile;
        bool nextYear;
        QString message;
    } cases[] = {
        {"no name", u" "_s, u"09120000000"_s, false, u"نام مشتری را مشخص نماييد"_s},
        {"no mobile", u"تازه"_s, u""_s, false, u"تلفن همراه مشتری را مشخص نماييد"_s},
        {"ten digits", u"تازه"_s, u"0912000000"_s, false, u"شماره تلفن همراه مشترک را با دقت وارد نمایید"_s},
        {"eleven digits from 08", u"تازه"_s, u"08120000000"_s, false,
         u"شماره تلفن همراه مشترک را با دقت وارد نمایید"_s},
        {"a party's name", u"موجود"_s, u"09120000000"_s, false, dup},
        {"a party's mobile", u"تازه"_s, u"09121111111"_s, false, dup},
        {"the next year created", u"تازه"_s, u"09120000000"_s, true,
         u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال "
         "مالي آتي\r\nايجاد حساب در اين سال غير ممکن مي باشد"_s},
        {"eleven digits from 09", u"تازه"_s, u"09120000000"_s, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ActiveYearCloseFlags = c.nextYear ? YearCloseFlags(YearCloseFlag::Create_Next_Year) : YearCloseFlags{};
        parties::TFDraftGuys_NE d;
        d.EdGName->setText(c.name);
        d.EdMobile->setText(c.mobile);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d.CheckEntries(), c.message.isEmpty());
        EXPECT_EQ(TestWorkstation::texts(dialogs), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    ActiveYearCloseFlags = {};
}

TEST_P(UGuyTafzilTest, ANewProposalIsStoredWithTheOutletsCodeAndItsRightIsTested)
{
    year->exec(uR"sql(INSERT INTO Oz_Option (OzCode) VALUES ('12'))sql"_s);
    ResetAccess();
    parties::TFDraftGuys list;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(list.newClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{NoAccessText()});
    }
    CurrentAccess.F_OZDraftGuy = {TypeItem::TI_Create};
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TFDraftGuys_NE&>(shown);
        d.EdGName->setText(u"پيشنهادي"_s);
        d.EdMobile->setText(u"09123334444"_s);
        d.confirmClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    EXPECT_TRUE(list.newClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"شخص يا شرکت مورد نظر به درستي ايجاد شد"_s);
    EXPECT_EQ(year->scalar(uR"sql(SELECT Ref_OzCode FROM Guy_Draft WHERE G_Name = 'پيشنهادي')sql"_s).toString(),
              u"12"_s);
    EXPECT_EQ(list.MsDraft->rowCount(), 1);
    // The same mobile again is refused by the server.
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<parties::TFDraftGuys_NE&>(shown);
        d.EdGName->setText(u"ديگري"_s);
        d.EdMobile->setText(u"09123334444"_s);
        d.confirmClick();
        return d.result();
    });
    dialogs.answer(MrOk);
    EXPECT_FALSE(list.newClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs).last(), u"شماره موبایل مورد نظر قبلا ثبت شده است"_s);
    // The code search filters the proposal's number.
    list.searchCode(u"1"_s);
    EXPECT_EQ(list.MsDraft->rowCount(), 1);
    list.searchCode(u"7"_s);
    EXPECT_EQ(list.MsDraft->rowCount(), 0);
    ResetAccess();
}

OUTLET_ON_FORM_ENGINES(UGuyTafzilTest);

} // namespace

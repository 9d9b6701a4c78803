#include "CompanyFixture.h"

#include "company/UDbMainTenance.h"
#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "server/engine/Numbering.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kSound = u"اطلاعات شما هيچ اشکالي ندارد"_s;
const QString kDeleteGroup = u"حذف اطلاعات"_s;
const QString kSpecialGroup = u"امکانات ويژه"_s;

class DbMaintenanceFormTest : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        co = addCompany(u"الف"_s, u"A"_s, {1402});
        makeActive(co, yearIds[u"الف"_s][0]);
        startProgram();
        ASSERT_EQ(connectedYear(), u"A_1402"_s);
        savedAdmin = IsAdminGroup;
        IsAdminGroup = 1;
        form = std::make_unique<TFDbMaintenance>();
    }
    void TearDown() override
    {
        form.reset();
        IsAdminGroup = savedAdmin;
        CompanyFixture::TearDown();
    }
    // Another workstation's session on the year.
    std::unique_ptr<engine::Connection> otherSession() { return ws->inst->connect(u"A_1402"_s); }
    bool ended(engine::Connection& c)
    {
        try {
            c.scalar(u"SELECT 1"_s);
            return false;
        } catch (const engine::EngineError&) {
            return true;
        }
    }

    int co = 0;
    std::uint8_t savedAdmin = 0;
    std::unique_ptr<TFDbMaintenance> form;
};

TEST_P(DbMaintenanceFormTest, DeleteAndSpecialGroupsFollowTheAdministratorsGroup)
{
    EXPECT_EQ(form->currentPage(), TFDbMaintenance::BlankPage);
    EXPECT_FALSE(form->group(kDeleteGroup)->isHidden());
    EXPECT_FALSE(form->group(kSpecialGroup)->isHidden());
    IsAdminGroup = 0;
    TFDbMaintenance other;
    EXPECT_TRUE(other.group(kDeleteGroup)->isHidden());
    EXPECT_TRUE(other.group(kSpecialGroup)->isHidden());
    EXPECT_FALSE(other.group(u"چک صحت داده ها"_s)->isHidden());
    EXPECT_FALSE(other.group(u"اصلاح حروف تایپی"_s)->isHidden());

    form->NavItemClick(TFDbMaintenance::Item::EarlierYear);
    EXPECT_EQ(form->currentPage(), TFDbMaintenance::EarlierYearPage);
    EXPECT_EQ(form->L_CoName->text(), u"الف"_s);
}

// The check alone ends nobody and still ends the program; a repair asks before it ends the others.
TEST_P(DbMaintenanceFormTest, CheckTellsTheDatabaseIsSoundAndEndsTheProgram)
{
    auto other = otherSession();
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        form->B_TestClick();
        EXPECT_FALSE(dm0->terminating());
    }
    {
        ScriptedDialogs dialogs;
        form->RB_RepairFast->setChecked(true);
        dialogs.answer(MrYes);
        dialogs.answer(MrNo); // the other sessions are not to be ended
        form->B_TestClick();
        EXPECT_FALSE(dm0->terminating());
        EXPECT_FALSE(ended(*other));
    }
    form->RB_NoRepair->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form->B_TestClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), kSound);
    EXPECT_TRUE(dm0->terminating());
    EXPECT_FALSE(ended(*other));
}

TEST_P(DbMaintenanceFormTest, RepairEndsTheOtherSessionsAfterTheQuestion)
{
    auto other = otherSession();
    form->RB_RepairRebuild->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form->B_TestClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(2), kSound);
    EXPECT_TRUE(ended(*other));
    EXPECT_TRUE(dm0->terminating());
}

TEST_P(DbMaintenanceFormTest, IndexAndShrinkButtonsTellTheirSuccess)
{
    struct Case {
        const char* what;
        void (TFDbMaintenance::*click)();
        QString text;
    } const cases[] = {
        {"shrink", &TFDbMaintenance::B_ShrinkClick, u"فشرده سازي اطلاعات به درستي انجام شد"_s},
        {"rebuild", &TFDbMaintenance::B_RebuildClick,
         u"عمليات بازسازي شاخص هاي بانک اطلاعاتي به درستي انجام شد"_s},
        {"defragment", &TFDbMaintenance::B_DefragClick,
         u"عمليات رفع پراکندگي شاخص هاي بانک اطلاعاتي به درستي انجام شد"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        (form.get()->*c.click)();
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{c.text});
        EXPECT_TRUE(form->isEnabled());
    }
    EXPECT_FALSE(dm0->terminating());
}

TEST_P(DbMaintenanceFormTest, TriggersLettersAndReseedRunOnTheActiveYear)
{
    auto year = ws->inst->connect(u"A_1402"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->B_TriggersClick(false);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"غير فعال سازي بدرستي انجام شد"_s});
        EXPECT_EQ(year->scalar(u"SELECT AccTotalsOn FROM Options"_s).toInt(), 0);
        dialogs.answer(MrClose);
        form->B_TriggersClick(true);
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"فعال سازي بدرستي انجام شد."_s);
        EXPECT_EQ(year->scalar(u"SELECT AccTotalsOn FROM Options"_s).toInt(), 1);
    }
    {
        year->exec(u"UPDATE Accounting_Code SET Acc_Name = :N WHERE Acc_Code = '1'"_s,
                   {{u"N"_s, u"A\u064AB\u0643"_s}});
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->B_ConvertClick(true);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"تبدیل حروف با موفقیت انجام شد"_s});
        EXPECT_EQ(year->scalar(u"SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = '1'"_s).toString(),
                  u"A\u06CCB\u06A9"_s);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->NavItemClick(TFDbMaintenance::Item::Reseed);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"رفع خطاي مورد نظر به درستي انجام شد."_s});
        engine::Transaction tx(*year);
        EXPECT_EQ(engine::allocateNumber(*year, u"InvoiceLine.RowID"_s), 2);
    }
}

TEST_P(DbMaintenanceFormTest, DeletingTheCompanyRemovesItsDatabaseAndEndsTheProgram)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        form->B_DelDbClick();
        EXPECT_TRUE(ws->inst->engine().databaseExists(u"A_1402"_s));
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form->B_DelDbClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"اطلاعات شما به درستي حذف شد"_s)
        << TestWorkstation::texts(dialogs).join(u'|').toStdString();
    // The program's own engine: another engine object keeps the database names it read until it is told.
    EXPECT_FALSE(dm0->server()->databaseExists(u"A_1402"_s));
    EXPECT_EQ(masterInt(u"SELECT COUNT(*) FROM Company WHERE Co_Id = :Co"_s, {{u"Co"_s, co}}), 0);
    EXPECT_TRUE(dm0->terminating());
}

TEST_P(DbMaintenanceFormTest, DeletingTheOperationsAsksAndEmptiesTheVouchers)
{
    auto year = ws->inst->connect(u"A_1402"_s);
    const qint64 aNum = year->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
    ASSERT_GT(aNum, 0);
    const auto vouchers = [&] { return year->scalar(u"SELECT COUNT(*) FROM HeadS"_s).toInt(); };
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        form->B_DelAmalkardClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs).value(0),
                  u"آيا مطمئن هستيد كه تمامي عملكرد مربوط به پايگاه  A_1402  پاك شود"_s);
        EXPECT_EQ(vouchers(), 1);
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form->B_DelAmalkardClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs).value(1), u"اطلاعات شما به درستي حذف شد"_s);
    EXPECT_EQ(vouchers(), 0);
    EXPECT_FALSE(dm0->terminating());
}

OUTLET_ON_ALL_ENGINES(DbMaintenanceFormTest);

} // namespace

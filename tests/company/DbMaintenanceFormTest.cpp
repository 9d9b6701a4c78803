#include "CompanyFixture.h"

#include "company/BackupArchive.h"
#include "company/BackupSets.h"
#include "company/UDbMainTenance.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/engine/Backup.h"
#include "server/engine/Numbering.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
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

// ---- update scripts ----

// The texts of the messages shown, the file dialogs left out.
QStringList messageTexts(const ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const testsupport::ShownDialog& d : dialogs.shown())
        if (d.className != u"QFileDialog"_s)
            out << d.labels.join(u" | "_s);
    return out;
}

TEST_P(DbMaintenanceFormTest, ALoadedScriptRunsOnceOnTheYearAndIsThenRefused)
{
    const QString file = ws->inst->filePath(u"0315_AddTables.sql"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CREATE TABLE Upd_Form (A INT);\nINSERT INTO Upd_Form (A) VALUES (1);\n");
    }
    auto year = ws->inst->connect(u"A_1402"_s);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose); // the code
        form->LoadScriptFile(file);
        EXPECT_EQ(form->PatchCode, u"0315"_s);
        EXPECT_TRUE(form->EdScriptFile->text().endsWith(u"0315_AddTables.sql"_s));
        dialogs.answer(MrClose);
        dialogs.answer(QDialog::Rejected); // the file dialog opens again
        form->B_ExecuteClick();
        EXPECT_EQ(messageTexts(dialogs).value(1),
                  attempt == 0 ? u"درخواست شما به درستي اجرا شد"_s
                               : u"اسکريپت مورد نظر قبلاً بر روي بانک اطلاعاتي اجرا شده است"_s);
        EXPECT_TRUE(form->MemoScript->toPlainText().isEmpty());
        EXPECT_TRUE(form->EdScriptFile->text().isEmpty());
    }
    // A script typed after the file dialog was cancelled still carries the last file's code.
    form->MemoScript->setPlainText(u"INSERT INTO Upd_Form (A) VALUES (2)"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    dialogs.answer(QDialog::Rejected);
    form->B_ExecuteClick();
    EXPECT_EQ(messageTexts(dialogs),
              QStringList{u"اسکريپت مورد نظر قبلاً بر روي بانک اطلاعاتي اجرا شده است"_s});
    EXPECT_EQ(year->scalar(u"SELECT COUNT(*) FROM Upd_Form"_s).toInt(), 1);
    EXPECT_EQ(form->ScriptVerID, 4046);
    EXPECT_EQ(masterInt(u"SELECT COUNT(*) FROM DB_Script WHERE Co_ID = :Co AND Sc_Code = '0315'"_s,
                        {{u"Co"_s, co}}),
              1);
}

TEST_P(DbMaintenanceFormTest, AFailedScriptClearsTheTargetAndBadInputIsRefused)
{
    struct Case {
        const char* what;
        QString script;
        std::uint8_t admin;
        QString text;
    } const cases[] = {
        {"empty", u"  \n"_s, 1, u"متن درخواست شما صحيح نيست"_s},
        {"no administrator", u"CREATE TABLE Upd_NoRight (A INT)"_s, 0, NoPermissionText()},
        {"failing", u"CREATE TABLE Upd_Half (A INT); INSERT INTO No_Such_Table VALUES (1)"_s, 1,
         u"وقوع خطا در اجراي درخواست"_s},
        {"no target", u"CREATE TABLE Upd_After (A INT)"_s, 1, u"نوع پايگاه داده را انتخاب نماييد."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IsAdminGroup = c.admin;
        form->MemoScript->setPlainText(c.script);
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->B_ExecuteClick();
        EXPECT_EQ(messageTexts(dialogs), QStringList{c.text});
    }
    EXPECT_FALSE(form->RB_ActiveYear->isChecked());
    EXPECT_FALSE(form->RB_VX->isChecked());
    const QStringList tables = ws->inst->engine().tableNames(u"A_1402"_s);
    for (const QString& table : {u"Upd_NoRight"_s, u"Upd_Half"_s, u"Upd_After"_s})
        EXPECT_FALSE(tables.contains(table, Qt::CaseInsensitive)) << table.toStdString();
}

TEST_P(DbMaintenanceFormTest, TheSystemUsersRunOnlyScriptsFromFiles)
{
    const QString saved = CurrentUserCode;
    CurrentUserCode = u"5000"_s;
    TFDbMaintenance system;
    EXPECT_TRUE(system.MemoScript->isReadOnly());
    CurrentUserCode = u"1001"_s;
    TFDbMaintenance other;
    EXPECT_FALSE(other.MemoScript->isReadOnly());
    CurrentUserCode = saved;
}

// ---- an earlier fiscal year ----

class EarlierYearFormTest : public DbMaintenanceFormTest
{
protected:
    void SetUp() override
    {
        DbMaintenanceFormTest::SetUp();
        ws->master()->exec(u"UPDATE Company SET Co_DbName = 'A' WHERE Co_Id = :Co"_s, {{u"Co"_s, co}});
        savedVersion = CoOptions.DB_Ver;
        CoOptions.DB_Ver = engine::kProgramVersion;
        // Archives unpack into the installation's own folder, never a folder other tests share.
        savedTemp = TempFolder;
        TempFolder = ws->inst->filePath(u"Tmp"_s);
    }
    void TearDown() override
    {
        TempFolder = savedTemp;
        CoOptions.DB_Ver = savedVersion;
        DbMaintenanceFormTest::TearDown();
    }
    // A set of the year database, the database gone again.
    QString setOf(const QString& db, const QString& version = engine::kProgramVersion)
    {
        engine::Engine& server = ws->inst->engine();
        server.createDatabase(db, engine::DatabaseKind::Year);
        const QString file = ws->inst->filePath(db + u".Bak"_s);
        engine::backupfile::write(server, db, file, {{}, backupsets::SetName(version), {}});
        server.dropDatabase(db);
        return file;
    }
    QString savedVersion;
    QString savedTemp;
};

TEST_P(EarlierYearFormTest, TheYearBoxIsCheckedAgainstTheOpenYear)
{
    const struct {
        const char* year;
        QString text;
    } cases[] = {
        {"140", u"سال مالي مورد نظر را به درستي تعيين نماييد."_s},
        {"1402", u"سال مالي مورد نظر بايد از سال مالي فعلي کوچکتر باشد"_s},
        {"1403", u"سال مالي مورد نظر بايد از سال مالي فعلي کوچکتر باشد"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        form->EdOldYear->setText(QString::fromUtf8(c.year));
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->ChooseOldBackupClick();
        EXPECT_EQ(messageTexts(dialogs), QStringList{c.text});
    }
    form->EdOldYear->setText(u"1401"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(QDialog::Rejected); // the year passes: the file dialog opens
    form->ChooseOldBackupClick();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(form->Co_DBName, u"A"_s);
}

TEST_P(EarlierYearFormTest, LastYearsSetIsListedAttachedAndClosed)
{
    const QString file = setOf(u"A_1401"_s);
    form->EdOldYear->setText(u"1401"_s);
    {
        ScriptedDialogs dialogs;
        form->UseOldBackupFile(file);
        EXPECT_EQ(form->OldBkpGrid->rowCount(), 1);
        EXPECT_EQ(form->OldBkpGrid->item(0, 1)->text(), u"A_1401"_s);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->B_AttachClick();
        EXPECT_EQ(messageTexts(dialogs),
                  QStringList{u"اتصال پايگاه داده سال مالي قبل با موفقيت انجام شد."_s});
    }
    EXPECT_EQ(masterInt(uR"sql(
        SELECT COUNT(*) FROM Years
        WHERE Co_Id = :Co AND Year_Sall = 1401 AND Year_DbNAme = 'A_1401' AND Trans_Hesab = 1)sql"_s,
                        {{u"Co"_s, co}}),
              1);
    auto attached = ws->inst->connect(u"A_1401"_s);
    EXPECT_EQ(attached->call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue,
              server::accounts::VoucherYearClosed);
    // The same year a second time: its own message, not the success.
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form->B_AttachClick();
    EXPECT_EQ(messageTexts(dialogs).value(0),
              u"سال مالي را که شما خواهان اتصال آن هستيد از قبل در ليست سالهاي مالي ثبت شده است"_s);
}

TEST_P(EarlierYearFormTest, ArchivesOtherSetsAndOtherVersions)
{
    form->EdOldYear->setText(u"1401"_s);
    const QString set = setOf(u"A_1401"_s);
    {
        // ".zip" is unpacked, the member named like the archive.
        const QString zip = ws->inst->filePath(u"A_1401.zip"_s);
        backuparchive::Pack(zip, {{set, u"A_1401.Bak"_s}}, QString());
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->UseOldBackupFile(zip);
        EXPECT_EQ(messageTexts(dialogs), QStringList{u"عمليات بازيابي فايل فشرده به درستي انجام شد"_s});
        EXPECT_EQ(form->OldBkpGrid->rowCount(), 1);
        EXPECT_NE(form->SelectedBackUpFile, zip);
    }
    {
        // Another spelling is read as a set, and fails.
        const QString upper = ws->inst->filePath(u"A_1401.ZIP"_s);
        backuparchive::Pack(upper, {{set, u"A_1401.Bak"_s}}, QString());
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        form->UseOldBackupFile(upper);
        EXPECT_EQ(messageTexts(dialogs), QStringList{u"خطا در خواندن اطلاعات فايل پشتيباني"_s});
        EXPECT_EQ(form->OldBkpGrid->rowCount(), 0);
    }
    {
        // A set of the open year lists nothing.
        ScriptedDialogs dialogs;
        const QString open = ws->inst->filePath(u"Open.Bak"_s);
        engine::backupfile::write(ws->inst->engine(), u"A_1402"_s, open, {});
        form->UseOldBackupFile(open);
        dialogs.answer(MrClose);
        form->B_AttachClick();
        EXPECT_EQ(messageTexts(dialogs),
                  QStringList{u"فايل پشتيباني حاوي اطلاعات مربوط به سال مالي قبل نمي باشد."_s});
    }
    {
        form->EdOldYear->setText(u"1400"_s);
        ScriptedDialogs dialogs;
        form->UseOldBackupFile(setOf(u"A_1400"_s, u"4.0.4.5"_s));
        dialogs.answer(MrClose);
        form->B_AttachClick();
        EXPECT_TRUE(messageTexts(dialogs).value(0).startsWith(
            u"ورژن بانک اطلاعاتي موجود در فايل پشتيبان با ورژن نرم افزار شما هماهنگي ندارد"_s));
    }
    EXPECT_FALSE(ws->inst->engine().databaseExists(u"A_1400"_s));
    EXPECT_FALSE(ws->inst->engine().databaseExists(u"A_1401"_s));
}

OUTLET_ON_ALL_ENGINES(EarlierYearFormTest);

} // namespace

// The template manager's rules and the report folder's synchronisation on a master database.
#include "core/report/ReportFolderSync.h"
#include "core/report/UReportPrint.h"
#include "core/report/UReporter.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace report;

namespace reportertest
{

// A template that prepares without data.
QByteArray plainTemplate(const QString& title)
{
    return uR"xml(<report name="Plain">
  <page name="Page1" width="210" height="297">
    <band kind="ReportTitle" name="Title" height="40">
      <text name="TitleText" left="0" top="0" width="700" height="40">%1</text>
    </band>
  </page>
</report>)xml"_s.arg(title)
        .toUtf8();
}

class Reporter : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_install = new testsupport::TempInstallation(engine::EngineKind::Sqlite);
    }
    static void TearDownTestSuite()
    {
        s_master.reset();
        delete s_install;
        s_install = nullptr;
    }
    void SetUp() override
    {
        if (!s_master)
            s_master = s_install->connect();
        m_company = ++s_company;
        m_folder = s_install->filePath(u"rep%1"_s.arg(m_company)) + u"/"_s;
        QDir().mkpath(m_folder);
        m_desk.ReportFolder = m_folder;
    }
    engine::Connection& master() { return *s_master; }

    int addGroup(const QString& name, bool system)
    {
        master().exec(
            u"INSERT INTO RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup) VALUES (:Co, :N, NULL, :S)"_s,
            {{u"Co"_s, m_company}, {u"N"_s, name}, {u"S"_s, system ? 1 : 0}});
        return master()
            .scalar(u"SELECT MAX(RG_RowID) FROM RepGroup WHERE Co_Id = :Co"_s, {{u"Co"_s, m_company}})
            .toInt();
    }
    int addTemplate(int group, const QString& name, const QByteArray& data, int baseId = 0, bool file = true)
    {
        master().exec(
            uR"sql(INSERT INTO RepItem (Co_ID, GroupID, RepFileName, RepUserName, BaseOnName, BaseOnID,
                                                  RepFileSize, RepFileData, IsReadOnly)
                             VALUES (:Co, :G, :N, :N, NULL, :B, :S, :D, 0))sql"_s,
            {{u"Co"_s, m_company},
             {u"G"_s, group},
             {u"N"_s, name},
             {u"B"_s, baseId ? QVariant(baseId) : QVariant()},
             {u"S"_s, int(data.size())},
             {u"D"_s, data}});
        if (file) {
            QFile f(m_folder + name + u".fr3"_s);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(data);
        }
        return master()
            .scalar(u"SELECT RepId FROM RepItem WHERE Co_ID = :Co AND RepFileName = :N"_s,
                    {{u"Co"_s, m_company}, {u"N"_s, name}})
            .toInt();
    }
    int count(const QString& table)
    {
        const QString co = table == u"RepGroup"_s ? u"Co_Id"_s : u"Co_ID"_s;
        return master()
            .scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Co"_s.arg(table, co), {{u"Co"_s, m_company}})
            .toInt();
    }
    static QString lastMessage(const testsupport::ScriptedDialogs& d)
    {
        return d.shown().empty() ? QString() : d.shown().back().labels.join(u' ');
    }

    static inline testsupport::TempInstallation* s_install = nullptr;
    static inline std::unique_ptr<engine::Connection> s_master;
    static inline int s_company = 500;
    int m_company = 0;
    QString m_folder;
    TReportService m_desk;
};

TEST_F(Reporter, GroupCommandsKeepTheLastUserGroupSystemGroupsAndGroupsWithTemplates)
{
    const int system = addGroup(u"سيستم"_s, true);
    const int user = addGroup(u"کاربر"_s, false);
    TFReporter form(m_desk, master(), m_company);

    const struct {
        const char* what;
        QString key;
        void (TFReporter::*command)();
        QString message;
    } refusals[] = {
        {"rename the last user group", u"G%1"_s.arg(user), &TFReporter::RenameGroup,
         u"شما فقط داراي يک گروه کاربر هستيد . امکان اصلاح وجود ندارد."_s},
        {"delete the last user group", u"G%1"_s.arg(user), &TFReporter::DeleteGroup,
         u"شما فقط داراي يک گروه کاربر هستيد . امکان حذف وجود ندارد."_s},
        {"rename a system group", u"G%1"_s.arg(system), &TFReporter::RenameGroup,
         u"شما قادر به اصلاح گروه گزارشات کاربري سيستمي نمي باشيد."_s},
        {"delete a system group", u"G%1"_s.arg(system), &TFReporter::DeleteGroup,
         u"شما قادر به حذف گروه گزارشات کاربري سيستمي نمي باشيد."_s},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(form.selectKey(r.key));
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        (form.*r.command)();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastMessage(dialogs), r.message);
    }
    EXPECT_EQ(count(u"RepGroup"_s), 2);

    // A second user group holding a template is kept; the emptied first one may go now.
    const int second = addGroup(u"دوم"_s, false);
    addTemplate(second, u"Mine"_s, plainTemplate(u"x"_s));
    form.Refresh();
    {
        ASSERT_TRUE(form.selectKey(u"G%1"_s.arg(second)));
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(6); // yes
        dialogs.answer(1);
        form.DeleteGroup();
        EXPECT_EQ(lastMessage(dialogs), u"گروه مورد نظر داراي گزارش مي باشد . امکان حذف وجود ندارد"_s);
        EXPECT_EQ(count(u"RepGroup"_s), 3);
    }
    {
        ASSERT_TRUE(form.selectKey(u"G%1"_s.arg(user)));
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(6);
        dialogs.answer(1);
        form.DeleteGroup();
        EXPECT_EQ(lastMessage(dialogs), u"گروه مورد نظر بدرستي حذف شد"_s);
        EXPECT_EQ(count(u"RepGroup"_s), 2);
        EXPECT_FALSE(form.selectKey(u"G%1"_s.arg(user)));
    }
}

TEST_F(Reporter, CtrlF2OnAGroupOnlyCreatesAGroupWithTheTypedName)
{
    const int user = addGroup(u"کاربر"_s, false);
    TFReporter form(m_desk, master(), m_company);
    ASSERT_TRUE(form.selectKey(u"G%1"_s.arg(user)));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        d.findChild<QLineEdit*>(u"Edit"_s)->setText(u"x'); DROP TABLE RepItem; --"_s);
        return 1;
    });
    int shortcuts = 0;
    for (QShortcut* s : form.findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_F2)) {
            ++shortcuts;
            emit s->activated();
        }
    EXPECT_EQ(shortcuts, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u); // the name box only: no designer
    EXPECT_EQ(dialogs.shown().front().title, u"ورود نام  "_s);
    EXPECT_EQ(
        master()
            .scalar(
                u"SELECT COUNT(*) FROM RepGroup WHERE Co_Id = :Co AND RG_Name = :N AND IsSystemGroup = 0"_s,
                {{u"Co"_s, m_company}, {u"N"_s, u"x'); DROP TABLE RepItem; --"_s}})
            .toInt(),
        1);
}

TEST_F(Reporter, RunningACopyIsRefusedAndAPlainTemplatePreviews)
{
    const int user = addGroup(u"کاربر"_s, false);
    const int base = addTemplate(user, u"Plain"_s, plainTemplate(u"عنوان"_s));
    const int copy = addTemplate(user, u"Plain0001"_s, plainTemplate(u"نسخه"_s), base);
    TFReporter form(m_desk, master(), m_company);
    {
        ASSERT_TRUE(form.selectKey(u"R%1"_s.arg(copy)));
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        form.RunTemplate();
        EXPECT_EQ(lastMessage(dialogs), u"اين گزارش در اين فرم قابل اجرا نمي باشد."_s);
    }
    {
        ASSERT_TRUE(form.selectKey(u"R%1"_s.arg(base)));
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(0);
        form.RunTemplate();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown().front().objectName, u"FDesignPreview"_s);
        EXPECT_TRUE(m_desk.frxReport1.prepared().pages.value(0).containsText(u"عنوان"_s));
    }
}

TEST_F(Reporter, DeletingATemplateRemovesFileAndRowAndAMissingFileStopsSilently)
{
    const int user = addGroup(u"کاربر"_s, false);
    const int kept = addTemplate(user, u"NoFile"_s, plainTemplate(u"a"_s), 0, false);
    const int gone = addTemplate(user, u"Gone"_s, plainTemplate(u"b"_s));
    TFReporter form(m_desk, master(), m_company);
    {
        ASSERT_TRUE(form.selectKey(u"R%1"_s.arg(kept)));
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(6);
        form.DeleteTemplate();
        EXPECT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(count(u"RepItem"_s), 2);
    }
    ASSERT_TRUE(form.selectKey(u"R%1"_s.arg(gone)));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(6);
    dialogs.answer(1);
    form.DeleteTemplate();
    EXPECT_EQ(lastMessage(dialogs), u"گزارش مورد نظر حذف شد"_s);
    EXPECT_EQ(count(u"RepItem"_s), 1);
    EXPECT_FALSE(QFile::exists(m_folder + u"Gone.fr3"_s));
    EXPECT_FALSE(form.selectKey(u"R%1"_s.arg(gone)));
}

TEST_F(Reporter, SynchronisationWritesStoredTemplatesAndLeavesTheRest)
{
    const int user = addGroup(u"کاربر"_s, false);
    addTemplate(user, u"One"_s, plainTemplate(u"one"_s), 0, false);
    addTemplate(user, u"Two.fr3"_s, plainTemplate(u"two"_s), 0, false);
    addTemplate(user, u"../Evil"_s, plainTemplate(u"evil"_s), 0, false);

    // An empty folder: nothing asked.
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1); // the skipped name's message
        const ReportFolderSyncResult r = SynchroniseReportFolder(master(), m_company, m_folder);
        EXPECT_FALSE(r.asked);
        EXPECT_EQ(r.written, 2);
        EXPECT_EQ(r.skipped, QStringList{u"../Evil"_s});
        EXPECT_TRUE(lastMessage(dialogs).contains(u"../Evil"_s));
    }
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), (QStringList{u"One.fr3"_s, u"Two.fr3"_s}));
    EXPECT_FALSE(QFile::exists(s_install->filePath(u"Evil.fr3"_s)));

    // A file changed here and one without a row.
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(m_folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    write(u"One.fr3"_s, "local");
    write(u"Own.fr3"_s, "own");
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(7); // no
        const ReportFolderSyncResult r = SynchroniseReportFolder(master(), m_company, m_folder);
        EXPECT_TRUE(r.asked && r.cancelled);
        EXPECT_EQ(r.written, 0);
    }
    QFile one(m_folder + u"One.fr3"_s);
    ASSERT_TRUE(one.open(QIODevice::ReadOnly));
    EXPECT_EQ(one.readAll(), "local");
    one.close();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(6); // yes
        dialogs.answer(1);
        const ReportFolderSyncResult r = SynchroniseReportFolder(master(), m_company, m_folder);
        EXPECT_EQ(r.written, 2);
    }
    ASSERT_TRUE(one.open(QIODevice::ReadOnly));
    EXPECT_EQ(one.readAll(), plainTemplate(u"one"_s));
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), (QStringList{u"One.fr3"_s, u"Own.fr3"_s, u"Two.fr3"_s}));
}

} // namespace reportertest

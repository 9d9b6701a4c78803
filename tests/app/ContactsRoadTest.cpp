// The road of the contacts and settings forms in the running program: after the first start and the
// administrator's login, the main form's actions open the phone book, the SMS settings, the web-shop
// settings and the reminders; a reminder stored through its list comes back through the main form's
// ViewReminder, whose "remind me again" stores its repeat copy for today.

#include "ProgramParts.h"

#include "company/UCo_NE.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/base/ErrorLog.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "parties/UOption_Sms.h"
#include "parties/UOption_WebStore.h"
#include "parties/UTelPhone.h"
#include "parties/U_TaskReminder.h"
#include "shell/ULogin.h"
#include "shell/UMain.h"
#include "shell/UMainStartup.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kContactsRoadPassword = u"Sevvom-1404"_s;

class ContactsRoadRunner : public ModalRunner
{
public:
    std::function<int(QDialog&)> handler;

protected:
    int run(QDialog& dialog) override
    {
        const int result = handler ? handler(dialog) : int(QDialog::Rejected);
        dialog.setResult(result);
        return result;
    }
};

bool runUntil(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

QString shownText(const QDialog& d)
{
    const auto* m = qobject_cast<const TMsgDlgForm*>(&d);
    return m ? m->message() : QString::fromLatin1(d.metaObject()->className());
}

class ContactsRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerProgramParts();
        ASSERT_TRUE(scratch.isValid());
        program = scratch.filePath(u"program"_s);
        for (const char* folder : {"program", "etc", "run"})
            ASSERT_TRUE(QDir().mkpath(scratch.filePath(QLatin1String(folder))));
        QFile::setPermissions(scratch.filePath(u"run"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("OUTLET_SYSTEM_FOLDER", scratch.filePath(u"etc"_s).toUtf8());
        platform::UserSettings::setFilePath(scratch.filePath(u"user-settings.ini"_s));
        SetErrorLogFileName(scratch.filePath(u"outlet.log"_s));
        previousSound = installMessageSoundPlayer([](MessageSound) {});
        previousFolder = QDir::currentPath();
        QDir::setCurrent(program);
        auto owned = std::make_unique<ContactsRoadRunner>();
        runner = owned.get();
        scope = std::make_unique<ScopedModalRunner>(std::move(owned));
    }
    void TearDown() override
    {
        startup.reset();
        scope.reset();
        QDir::setCurrent(previousFolder);
        installMessageSoundPlayer(std::move(previousSound));
        qunsetenv("OUTLET_SYSTEM_FOLDER");
        ClearLoginState();
        CurrentAccess = TAccess{};
        IsAdminGroup = 0;
        GroupWorkFlags = 0;
    }
    TMainForm* start()
    {
        startup = std::make_unique<OutletStartup>(ProgramStartupModules());
        startup->lockFolder = scratch.filePath(u"run"_s);
        startup->executablePath = QDir(program).filePath(u"outlet"_s);
        EXPECT_EQ(startup->start(), -1);
        return qobject_cast<TMainForm*>(startup->mainForm());
    }

    QTemporaryDir scratch;
    QString program, previousFolder;
    MessageSoundPlayer previousSound;
    ContactsRoadRunner* runner = nullptr;
    std::unique_ptr<ScopedModalRunner> scope;
    std::unique_ptr<OutletStartup> startup;
};

TEST_F(ContactsRoad, MainActionsOpenTheFormsAndAReminderComesBackAsARepeatCopy)
{
    QStringList messages;
    QStringList opened;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* page = qobject_cast<TFCo_NE*>(&d)) {
            page->E_CoName->setText(u"فروشگاه دفترچه"_s);
            page->E_DbName->setText(u"Daftar"_s);
            page->E_Pass->setText(kContactsRoadPassword);
            page->E_PassRepeat->setText(kContactsRoadPassword);
            page->B_CreateClick();
            return page->result();
        }
        if (auto* login = qobject_cast<TFLogin*>(&d)) {
            login->E_UserName->setText(u"Manager"_s);
            login->E_Password->setText(kContactsRoadPassword);
            login->B_VorodClick();
            return login->result();
        }
        if (qobject_cast<parties::TFOption_Sms*>(&d) || qobject_cast<parties::TFOption_WebStore*>(&d)) {
            opened << QString::fromLatin1(d.metaObject()->className());
            return QDialog::Rejected;
        }
        if (auto* list = qobject_cast<parties::TF_TaskReminder*>(&d)) {
            opened << QString::fromLatin1(d.metaObject()->className());
            list->NewClick();
            return QDialog::Rejected;
        }
        if (auto* editor = qobject_cast<parties::TF_TaskReminder_NE*>(&d)) {
            editor->T_Des->setText(u"تماس با بانک"_s);
            editor->ChooseRepeat(0);
            editor->B_SaveClick();
            return editor->result();
        }
        if (auto* due = qobject_cast<parties::TF_ViewReminder*>(&d)) {
            opened << QString::fromLatin1(d.metaObject()->className()) + u":"_s + due->E_Desc->text();
            due->RbAgain->setChecked(true);
            due->E_Count->setText(u"10"_s);
            due->B_OkClick();
            return due->result();
        }
        messages << shownText(d);
        return messages.last().contains(u"آيا مايل به خروج"_s) ? MrYes : MrClose;
    };
    TMainForm* main = start();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(runUntil([&] { return FDM0 && !FDM0->AcitveDbName.isEmpty() && !messages.isEmpty(); }));
    ASSERT_TRUE(runUntil([&] { return messages.size() >= 3; }));
    startup.reset();
    messages.clear();
    main = start();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(runUntil([&] { return !main->firstActivationPending(); }));
    ASSERT_EQ(CurrentUserCode, u"5000"_s);

    main->action(u"Tele"_s)->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(qobject_cast<parties::TFTelPhone*>(main->FindMdiForm(u"FTelPhone"_s)), nullptr);
    main->action(u"Option_SendSMS"_s)->trigger();
    main->action(u"Option_WebStore"_s)->trigger();
    main->action(u"TaskReminder"_s)->trigger();
    EXPECT_EQ(opened, (QStringList{u"parties::TFOption_Sms"_s, u"parties::TFOption_WebStore"_s,
                                   u"parties::TF_TaskReminder"_s}));
    EXPECT_TRUE(messages.contains(u"عمل درج يادآوري بدرستي انجام شد."_s))
        << messages.join(u" | "_s).toStdString();

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const qint64 id = year.scalar(uR"sql(SELECT MAX(RowId) FROM TaskRemider)sql"_s).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM Task_Recu WHERE TR_ID = :Id AND Rc_IsActive = 0)sql"_s,
                          {{u"Id"_s, id}})
                  .toInt(),
              1)
        << "a one-time reminder keeps an inactive repetition row";
    CallFormOperation(u"ViewReminder"_s, {int(id)});
    EXPECT_TRUE(opened.contains(u"parties::TF_ViewReminder:تماس با بانک"_s));
    const auto copies = year.query(uR"sql(
        SELECT R.TR_Status, C.TR_ID FROM TaskRemider R LEFT JOIN Task_Recu C ON C.TR_ID = R.RowId
        WHERE R.RowId > :Id)sql"_s,
                                   {{u"Id"_s, id}});
    ASSERT_EQ(copies.rows.size(), 1);
    EXPECT_EQ(copies.rows[0][0].toString(), u"N"_s) << "the copy keeps the state letter";
    EXPECT_TRUE(copies.rows[0][1].isNull()) << "a repeat copy has no repetition row";
}

} // namespace

#pragma once

// What every road through the running program needs: a scratch installation folder, the program's parts
// registered, the dialogs answered by the test's handler, the program started as `outlet` starts it, and
// everything it changed put back afterwards.

#include "ProgramParts.h"

#include "base/ErrorLog.h"
#include "company/UCo_NE.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "shell/ULogin.h"
#include "shell/UMain.h"
#include "shell/UMainStartup.h"
#include "tests/support/EventWaits.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/TestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace roadtest
{

// Every modal dialog goes to the test's handler; its answer is the dialog's result.
class RoadRunner : public ModalRunner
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

inline bool eventsUntil(const std::function<bool()>& done, int ms = 3000)
{
    return testsupport::eventsUntil(done, ms);
}

// A message's text, or the class name of any other dialog.
inline QString dialogMessage(const QDialog& d)
{
    const auto* m = qobject_cast<const TMsgDlgForm*>(&d);
    return m ? m->message() : QString::fromLatin1(d.metaObject()->className());
}

// A postable account of the chart, made through the procedure the chart form calls; its answer's message (0
// when made).
inline int newPostableAccount(engine::Connection& year, const QString& code, const QString& name)
{
    return year
        .call(QStringLiteral("New_Acc_Code;1"), {{QStringLiteral("L_Bedeh"), 0},
                                                 {QStringLiteral("L_Bestan"), 0},
                                                 {QStringLiteral("Can_Child"), false},
                                                 {QStringLiteral("ReadOnly"), false},
                                                 {QStringLiteral("Acc_Code"), code},
                                                 {QStringLiteral("Acc_Name"), name},
                                                 {QStringLiteral("Status"), QVariant()},
                                                 {QStringLiteral("Acc_Type"), QVariant()}})
        .output(QStringLiteral("Message"))
        .toInt();
}

// A new company is an outlet without its settings, so every start asks for them; the roads that are not
// about the outlet close the form and leave them for later.
inline bool isOutletSettings(const QDialog& d)
{
    return QLatin1String(d.metaObject()->className()) == QLatin1String("outlet::TFOutletOption");
}

class ProgramRoad : public ::testing::Test
{
protected:
    // `artefactsFolder`: where the road keeps its pictures, emptied first; empty: none.
    explicit ProgramRoad(QString artefactsFolder = {}) : m_artefactsFolder(std::move(artefactsFolder)) {}

    void SetUp() override
    {
        registerProgramParts();
        ASSERT_TRUE(scratch.isValid());
        program = scratch.filePath(QStringLiteral("program"));
        for (const char* folder : {"program", "etc", "run"})
            ASSERT_TRUE(QDir().mkpath(scratch.filePath(QLatin1String(folder))));
        QFile::setPermissions(scratch.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("OUTLET_SYSTEM_FOLDER", scratch.filePath(QStringLiteral("etc")).toUtf8());
        platform::UserSettings::setFilePath(scratch.filePath(QStringLiteral("user-settings.ini")));
        SetErrorLogFileName(scratch.filePath(QStringLiteral("outlet.log")));
        previousSound = installMessageSoundPlayer([](MessageSound) {});
        previousFolder = QDir::currentPath();
        QDir::setCurrent(program);
        if (!m_artefactsFolder.isEmpty()) {
            artefacts = QDir(QStringLiteral(OUTLET_TEST_ARTEFACTS)).filePath(m_artefactsFolder);
            QDir(artefacts).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(artefacts));
        }
        auto owned = std::make_unique<RoadRunner>();
        runner = owned.get();
        scope = std::make_unique<ScopedModalRunner>(std::move(owned));
    }
    void TearDown() override
    {
        startup.reset();
        scope.reset();
        postgres.reset();
        QDir::setCurrent(previousFolder);
        installMessageSoundPlayer(std::move(previousSound));
        qunsetenv("OUTLET_SYSTEM_FOLDER");
        ClearLoginState();
        CurrentAccess = TAccess{};
        IsAdminGroup = 0;
        GroupWorkFlags = 0;
    }
    // Before start(): the program runs on PostgreSQL, in a fresh database of the test server, named in the
    // system-wide settings file as an outlet with several workstations has it. False when no test server is
    // configured (the road is then skipped).
    bool usePostgres()
    {
        if (!testsupport::postgresConfigured())
            return false;
        postgres = std::make_unique<testsupport::TempInstallation>(engine::EngineKind::Postgres, false);
        const engine::EngineConfig& c = postgres->config();
        QSettings ini(scratch.filePath(QStringLiteral("etc/wini.ini")), QSettings::IniFormat);
        ini.beginGroup(wini::Server);
        ini.setValue(wini::Engine, wini::EnginePostgres);
        ini.setValue(wini::ServerName, c.host);
        ini.setValue(wini::ServerPort, QString::number(c.port));
        ini.setValue(wini::Authentication, wini::AuServer);
        ini.setValue(wini::UserName, c.user);
        ini.setValue(wini::Database, c.database);
        ini.endGroup();
        if (!c.password.isEmpty())
            WriteProtectedIniSetting(ini, wini::Server, wini::Password, c.password);
        ini.sync();
        return ini.status() == QSettings::NoError;
    }

    TMainForm* start()
    {
        startup = std::make_unique<OutletStartup>(ProgramStartupModules());
        startup->lockFolder = scratch.filePath(QStringLiteral("run"));
        startup->executablePath = QDir(program).filePath(QStringLiteral("outlet"));
        EXPECT_EQ(startup->start(), -1);
        return qobject_cast<TMainForm*>(startup->mainForm());
    }

    // A company made from the seed chart alone on the new-company page, then the restart and the
    // administrator's login with `password`: the main form after its first activation, or null. `other`
    // answers the dialogs it knows (then and later); every other dialog's text goes into `messages` and is
    // closed, "آيا مايل به خروج" with yes. `messages` holds what the restart said.
    TMainForm* startWithNewCompany(const QString& name, const QString& dbName, const QString& password,
                                   QStringList& messages,
                                   std::function<std::optional<int>(QDialog&)> other = {})
    {
        runner->handler = [&messages, name, dbName, password, other](QDialog& d) -> int {
            if (auto* page = qobject_cast<TFCo_NE*>(&d)) {
                page->E_CoName->setText(name);
                page->E_DbName->setText(dbName);
                testsupport::typeKeys(page->E_Pass, password);
                testsupport::typeKeys(page->E_PassRepeat, password);
                page->B_CreateClick();
                return page->result();
            }
            if (auto* login = qobject_cast<TFLogin*>(&d)) {
                testsupport::typeKeys(login->E_UserName, QStringLiteral("Manager"));
                testsupport::typeKeys(login->E_Password, password);
                testsupport::pressKey(login->E_Password, Qt::Key_Return);
                return login->result();
            }
            if (other)
                if (const std::optional<int> answer = other(d))
                    return *answer;
            if (isOutletSettings(d))
                return int(QDialog::Rejected);
            messages << dialogMessage(d);
            return messages.last().contains(QStringLiteral("آيا مايل به خروج")) ? MrYes : MrClose;
        };
        TMainForm* main = start();
        if (!main)
            return nullptr;
        EXPECT_TRUE(
            eventsUntil([&] { return FDM0 && !FDM0->AcitveDbName.isEmpty() && !messages.isEmpty(); }));
        EXPECT_TRUE(eventsUntil([&] { return messages.size() >= 3; }));
        // The company's creation restarts the program, which asks the application to quit; the program's
        // main runs its loop again, which clears the request. The road does the same, or every local event
        // loop of this thread (a head-office call waits in one) would return at once.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        startup.reset();
        messages.clear();
        main = start();
        if (!main)
            return nullptr;
        EXPECT_TRUE(eventsUntil([&] { return !main->firstActivationPending(); }));
        return main;
    }

    QTemporaryDir scratch;
    QString program, artefacts, previousFolder;
    MessageSoundPlayer previousSound;
    RoadRunner* runner = nullptr;
    std::unique_ptr<ScopedModalRunner> scope;
    std::unique_ptr<OutletStartup> startup;
    std::unique_ptr<testsupport::TempInstallation> postgres;

private:
    QString m_artefactsFolder;
};

} // namespace roadtest

#pragma once

// A workstation of a temporary installation: a program folder whose settings file names the
// installation's server, the current folder moved into it, and the per-user settings and the error log
// kept in the scratch folder. Header-only: the core and shell suites share it.

#include "base/ErrorLog.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "server/company/Companies.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace testsupport
{

// The data modules of a connected year: FDM0 on the master database for a company, FDM1 connected to
// the company's year database (without DataModuleCreate, so no version check or start-up work runs),
// and plain engine connections to both databases for the test's own statements. The globals FDM0 and
// FDM1 point at the modules while it lives.
struct ConnectedYear {
    ConnectedYear() = default;
    ConnectedYear(const ConnectedYear&) = delete;
    ConnectedYear& operator=(const ConnectedYear&) = delete;
    ~ConnectedYear()
    {
        year.reset();
        master.reset();
        if (FDM1 == dm1.get())
            FDM1 = nullptr;
        dm1.reset();
        if (FDM0 == dm0.get())
            FDM0 = nullptr;
        dm0.reset();
    }

    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<engine::Connection> master;
    std::unique_ptr<engine::Connection> year;
};

class TestWorkstation
{
public:
    explicit TestWorkstation(engine::EngineKind kind, bool withMaster = true)
    {
        server::company::registerCompanyServer();
        inst = std::make_unique<TempInstallation>(kind, withMaster);
        appFolder = inst->filePath(QStringLiteral("Program"));
        QDir().mkpath(appFolder);
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(appFolder);
        platform::UserSettings::setFilePath(inst->filePath(QStringLiteral("user-settings.ini")));
        SetErrorLogFileName(inst->filePath(QStringLiteral("outlet.log")));
        m_previousSound = installMessageSoundPlayer([](MessageSound) {});
        qputenv("OUTLET_SYSTEM_FOLDER", inst->filePath(QStringLiteral("etc")).toUtf8());
        writeServerSettings();
    }

    ~TestWorkstation()
    {
        qunsetenv("OUTLET_SYSTEM_FOLDER");
        installMessageSoundPlayer(std::move(m_previousSound));
        SetErrorLogFileName({});
        platform::UserSettings::setFilePath({});
        QDir::setCurrent(m_previousFolder);
        AppFolder.clear();
        EditionName.clear();
    }

    TestWorkstation(const TestWorkstation&) = delete;
    TestWorkstation& operator=(const TestWorkstation&) = delete;

    QString settingsPath(const QString& edition = QStringLiteral("outlet")) const
    {
        return QDir(appFolder).filePath(edition + QStringLiteral(".ini"));
    }

    // The Server section naming the installation; the password is stored protected.
    void writeServerSettings(const QString& edition = QStringLiteral("outlet"))
    {
        QFile::remove(settingsPath(edition));
        QSettings ini(settingsPath(edition), QSettings::IniFormat);
        const engine::EngineConfig& c = inst->config();
        if (c.kind == engine::EngineKind::Sqlite) {
            ini.setValue(QStringLiteral("Server/Engine"), QStringLiteral("SQLite"));
            ini.setValue(QStringLiteral("Server/DataFolder"), c.dataFolder);
        } else {
            ini.setValue(QStringLiteral("Server/Engine"), QStringLiteral("PostgreSQL"));
            ini.setValue(QStringLiteral("Server/ServerName"), c.host);
            ini.setValue(QStringLiteral("Server/ServerPort"), QString::number(c.port));
            ini.setValue(QStringLiteral("Server/Database"), c.database);
            ini.setValue(QStringLiteral("Server/UserName"), c.user);
            WriteProtectedIniSetting(ini, QStringLiteral("Server"), QStringLiteral("Password"), c.password);
        }
    }

    // A TFDM0 of this workstation, created (DataModuleCreate run) for the edition named.
    std::unique_ptr<TFDM0> createFDM0(const QString& edition = QStringLiteral("outlet"))
    {
        auto dm = prepareFDM0(edition);
        dm->DataModuleCreate();
        return dm;
    }

    std::unique_ptr<TFDM0> prepareFDM0(const QString& edition = QStringLiteral("outlet"))
    {
        auto dm = std::make_unique<TFDM0>();
        dm->ExecutablePath = QDir(appFolder).filePath(edition);
        dm->ScreenSize = QSize(1366, 768);
        return dm;
    }

    std::unique_ptr<engine::Connection> master() { return inst->connect(engine::kMasterDb); }

    // A year database `dbName` (created unless told otherwise) with FDM0 and FDM1 connected to it for
    // company `coId`.
    std::unique_ptr<ConnectedYear> connectYear(int coId, const QString& dbName, bool createDatabase = true)
    {
        if (createDatabase)
            inst->engine().createDatabase(dbName, engine::DatabaseKind::Year);
        auto y = std::make_unique<ConnectedYear>();
        y->dm0 = std::make_unique<TFDM0>();
        y->dm0->MDB_Connection->setEngine(&inst->engine());
        y->dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        y->dm0->MDB_Connection->connect();
        y->dm0->Active_Co_Id = coId;
        FDM0 = y->dm0.get();
        y->dm1 = std::make_unique<TFDM1>();
        y->dm1->MSConnection1->setEngine(&inst->engine());
        y->dm1->MSConnection1->setDatabase(dbName);
        y->dm1->MSConnection1->connect();
        FDM1 = y->dm1.get();
        y->master = master();
        y->year = inst->connect(dbName);
        return y;
    }

    int addCompany(const QString& name, bool outlet = false, const QByteArray& logo = {})
    {
        auto c = master();
        c->exec(QStringLiteral(R"sql(
            INSERT INTO Company (Co_Name, Co_DbName, Co_Tel1, Co_Logo, IsOutletInApp)
            VALUES (:Name, 'Shop', :Tel, :Logo, :Outlet))sql"),
                {{QStringLiteral("Name"), name},
                 {QStringLiteral("Tel"), QStringLiteral("021-5555")},
                 {QStringLiteral("Logo"), logo.isEmpty() ? QVariant() : QVariant(logo)},
                 {QStringLiteral("Outlet"), outlet ? 1 : 0}});
        return c
            ->scalar(QStringLiteral(R"sql(SELECT Co_Id FROM Company WHERE Co_Name = :Name)sql"),
                     {{QStringLiteral("Name"), name}})
            .toInt();
    }

    // A fiscal year and, unless told otherwise, its database.
    int addYear(int coId, int sall, const QString& dbName, bool createDatabase = true)
    {
        if (createDatabase)
            inst->engine().createDatabase(dbName, engine::DatabaseKind::Year);
        auto c = master();
        c->exec(QStringLiteral(
                    R"sql(
                    INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate, Year_DbNAme)
                    VALUES (:Co, :Name, :Sall, :Begin, :End, :Db))sql"),
                {{QStringLiteral("Co"), coId},
                 {QStringLiteral("Name"), QStringLiteral("سال مالي %1").arg(sall)},
                 {QStringLiteral("Sall"), sall},
                 {QStringLiteral("Begin"), QStringLiteral("%1-03-21 00:00:00").arg(sall + 621)},
                 {QStringLiteral("End"), QStringLiteral("%1-03-20 00:00:00").arg(sall + 622)},
                 {QStringLiteral("Db"), dbName}});
        return c
            ->scalar(QStringLiteral(R"sql(SELECT Year_Id FROM Years WHERE Year_DbNAme = :Db)sql"),
                     {{QStringLiteral("Db"), dbName}})
            .toInt();
    }

    void setActive(int coId, int activeYear, int firstYear, int lastYear)
    {
        auto c = master();
        c->exec(QStringLiteral(R"sql(DELETE FROM Active_Co)sql"));
        c->exec(QStringLiteral(R"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"),
                {{QStringLiteral("Co"), coId}});
        c->exec(QStringLiteral(R"sql(DELETE FROM Active_Year WHERE Co_Id = :Co)sql"),
                {{QStringLiteral("Co"), coId}});
        c->exec(QStringLiteral(
                    R"sql(
                        INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year)
                        VALUES (:Co, :A, :F, :L))sql"),
                {{QStringLiteral("Co"), coId},
                 {QStringLiteral("A"), activeYear},
                 {QStringLiteral("F"), firstYear},
                 {QStringLiteral("L"), lastYear}});
    }

    // The message texts of the dialogs shown, in order.
    static QStringList texts(const ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const ShownDialog& d : dialogs.shown())
            out << d.labels.join(QStringLiteral(" | "));
        return out;
    }

    std::unique_ptr<TempInstallation> inst;
    QString appFolder;

private:
    QString m_previousFolder;
    MessageSoundPlayer m_previousSound;
};

} // namespace testsupport

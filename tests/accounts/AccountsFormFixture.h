/*
 * Gives each test a temporary installation with a new year database and opens the application's
 * connection on it. SetUp registers the server modules before the database is created, then
 * connects, fixes the clock and adds the users. Tests reach the data through db() and scalar(),
 * and compare the messages of a dialog script through texts(). TearDown puts back the clock and
 * the sound player, which outlive a single test.
 */
#pragma once

// A year database with the seed chart, reached through the application's connection, and a few users
// with their account visibility; forms are built offscreen on it and their dialogs answered by script.

#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "server/accounts/AccountsServer.h"
#include "server/core/ServerClock.h"
#include "server/shell/ShellServer.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

class AccountsFormFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Message sounds are silenced; the former player is kept for TearDown.
        m_previous = installMessageSoundPlayer([](MessageSound) {});
        server::shell::registerShellServer();
        server::accounts::registerAccountsServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        conn.setEngine(&inst->engine());
        conn.setDatabase(QStringLiteral("Shop_1403"));
        conn.connect();
        setToday(QDate(2025, 3, 21));
        addUser(5001, QStringLiteral("ALL"));
        addUser(5003, QStringLiteral("1,2"));
    }
    void TearDown() override
    {
        // An empty function removes the fixed time set by setToday.
        server::core::setServerClock({});
        installMessageSoundPlayer(std::move(m_previous));
    }

    engine::Connection& db() { return conn.engineConnection(); }
    static void setToday(QDate day)
    {
        server::core::setServerClock([day] { return QDateTime(day, QTime(10, 0)); });
    }
    void addUser(int code, const QString& viAcc)
    {
        db().exec(
            QStringLiteral(R"sql(INSERT INTO Users (User_code, User_Name, Vi_Acc) VALUES (:C, :N, :V))sql"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), QStringLiteral("u%1").arg(code)},
             {QStringLiteral("V"), viAcc}});
    }
    qint64 scalar(const QString& sql) { return db().scalar(sql).toLongLong(); }

    // The texts of the messages shown, in order.
    static QStringList texts(const testsupport::ScriptedDialogs& dialogs)
    {
        QStringList out;
        // Other dialogs in the script, such as the editors under test, are left out.
        for (const auto& d : dialogs.shown())
            if (d.className == QLatin1String("TMsgDlgForm")) {
                QStringList shown = d.labels;
                shown.removeAll(QString()); // the icon
                out << shown.join(QStringLiteral(" | "));
            }
        return out;
    }

    // Declared before conn, so the connection is destroyed while its engine still exists.
    std::unique_ptr<testsupport::TempInstallation> inst;
    TMSConnection conn;

private:
    MessageSoundPlayer m_previous;
};

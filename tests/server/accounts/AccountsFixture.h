#pragma once

#include "support/TestInstallation.h"

#include "server/accounts/AccountsServer.h"
#include "server/core/ServerClock.h"
#include "server/shell/ShellServer.h"

// A year database with the accounts module, on the engine of the test's parameter.
class AccountsFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::shell::registerShellServer(); // Users: the visibility lists
        server::accounts::registerAccountsServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        // Procedure tests build the accounts they need on an empty chart; the seed chart has its own tests.
        if (blankChart)
            db->exec(QStringLiteral(R"sql(DELETE FROM Accounting_Code)sql"));
        setToday(QDate(2025, 3, 21));
    }
    // The server's clock reads this day (at 09:05:07) from now on.
    static void setToday(QDate day)
    {
        server::core::setServerClock([day] { return QDateTime(day, QTime(9, 5, 7)); });
    }
    void TearDown() override { server::core::setServerClock({}); }

    // New_Acc_Code's Message; groups get a type and a balance nature.
    int newAccount(const QString& code, bool canChild = true, const QString& name = QStringLiteral("حساب"))
    {
        const bool group = code.size() == 1;
        const auto r =
            db->call(QStringLiteral("New_Acc_Code;1"),
                     {{QStringLiteral("L_Bedeh"), 0},
                      {QStringLiteral("L_Bestan"), 0},
                      {QStringLiteral("Can_Child"), canChild},
                      {QStringLiteral("ReadOnly"), false},
                      {QStringLiteral("Acc_Code"), code},
                      {QStringLiteral("Acc_Name"), name},
                      {QStringLiteral("Status"), group ? QVariant(QStringLiteral("0")) : QVariant()},
                      {QStringLiteral("Acc_Type"), group ? QVariant(1) : QVariant()}});
        EXPECT_EQ(r.returnValue, r.output(QStringLiteral("Message")).toInt()) << code.toStdString();
        return r.output(QStringLiteral("Message")).toInt();
    }

    qint64 count(const QString& table)
    {
        return db->scalar(QStringLiteral(R"sql(SELECT COUNT(*) FROM )sql") + table).toLongLong();
    }

    bool blankChart = true; // set false in a derived constructor to keep the seed chart
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

/*
 * Gives each test a temporary installation with one year database, and short calls into the party
 * and voucher procedures. SetUp registers the server parts, creates the database on the engine of
 * the test parameter and leaves an open connection in db, through which the helpers reach the
 * data. guy() and edit() build a parameter set, with() lays changes over it, and newGuy and
 * editGuy send it and give back the return code. Failures that come as an EngineError are read
 * through violated(). The server clock stands still from SetUp to TearDown.
 */
#pragma once

#include "support/TestInstallation.h"

#include "server/accounts/AccountsServer.h"
#include "server/company/YearOptionTables.h"
#include "server/core/ServerClock.h"
#include "server/engine/EngineError.h"
#include "server/parties/PartiesServer.h"
#include "server/payroll/PayrollServer.h"
#include "server/shell/ShellServer.h"

#include <functional>

// A year database with the seed chart (debtors heading 10020001, creditors heading 20010001, capital
// 30010001), the personnel and the party tables, on the engine of the test's parameter.
class PartiesFixture : public ::testing::TestWithParam<engine::EngineKind>
{
public:
    static inline const QString kDebtors = QStringLiteral("10020001");
    static inline const QString kCreditors = QStringLiteral("20010001");
    static inline const QString kCapital = QStringLiteral("30010001");

    void SetUp() override
    {
        server::shell::registerShellServer();
        server::payroll::registerPayrollServer();
        server::company::registerYearOptionTables();
        server::accounts::registerAccountsServer();
        server::parties::registerPartiesServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(QStringLiteral("Shop_1403"), engine::DatabaseKind::Year);
        db = inst->connect(QStringLiteral("Shop_1403"));
        server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 21), QTime(9, 5, 7)); });
    }
    // The clock is set through a free function and not kept in the fixture, so it would outlive
    // the test if it were not cleared here.
    void TearDown() override { server::core::setServerClock({}); }

    // New_Guy's parameters as the party dialog sends them for a plain buyer.
    static engine::Params guy(const QString& code, const QString& name, int kind = 0)
    {
        // A BYPrice of 0 means no opening balance, so a plain buyer needs neither the capital
        // account nor an open opening voucher. Fields such as Tel or mobile are absent and come in
        // through with().
        engine::Params p{{QStringLiteral("G_Code"), code},
                         {QStringLiteral("D_SH_Code"), QVariant()},
                         {QStringLiteral("D_P_Code"), QVariant()},
                         {QStringLiteral("G_Name"), name},
                         {QStringLiteral("G_Kind"), kind},
                         {QStringLiteral("BuyerKind"), QStringLiteral("M")},
                         {QStringLiteral("G_Credit"), 0},
                         {QStringLiteral("BYPrice"), 0},
                         {QStringLiteral("BYKind"), 0},
                         {QStringLiteral("Tax_PreTelCode"), QString()},
                         {QStringLiteral("GG_MemList"), QVariant()}};
        return p;
    }
    static engine::Params with(engine::Params p, const engine::Params& more)
    {
        // A key that is already there takes the new value: guy() sends BYPrice 0, and with() turns
        // it into the amount a test asks for. p is a copy, so the base set stays as it was.
        for (auto it = more.begin(); it != more.end(); ++it)
            p.insert(it.key(), it.value());
        return p;
    }
    // Edit_Guys's parameters that keep the party as guy() made it.
    static engine::Params edit(const QString& code, const QString& name, int kind = 0)
    {
        // Zero and NULL count as new values here: sent as they are, they remove an opening
        // balance, clear the credit limit and end all memberships. A test that wants to keep one
        // of these must send it again.
        return {{QStringLiteral("O_G_Code"), code},
                {QStringLiteral("N_G_Name"), name},
                {QStringLiteral("N_BYPrice"), 0},
                {QStringLiteral("N_BYKind"), 0},
                {QStringLiteral("BuyerKind"), QStringLiteral("M")},
                {QStringLiteral("G_Kind"), kind},
                {QStringLiteral("G_Credit"), QVariant()},
                {QStringLiteral("G_Active"), 1},
                {QStringLiteral("Tax_PreTelCode"), QString()},
                {QStringLiteral("GG_MemList"), QVariant()}};
    }

    int call(const QString& proc, const engine::Params& p) { return db->call(proc, p).returnValue; }
    int newGuy(const engine::Params& p) { return call(QStringLiteral("New_Guy;1"), p); }
    int editGuy(const engine::Params& p) { return call(QStringLiteral("Edit_Guys;1"), p); }
    int delGuy(const QString& code)
    {
        return call(QStringLiteral("Del_Guy;1"), {{QStringLiteral("G_Code"), code}});
    }

    // A NULL reads as 0 here, so a missing value and a real zero look the same.
    qint64 count(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    QStringList column(const QString& sql, const engine::Params& p = {})
    {
        QStringList out;
        for (const auto& row : db->query(sql, p).rows)
            out << row[0].toString();
        return out;
    }
    QStringList accountsOf(const QString& code)
    {
        return column(
            QStringLiteral(R"sql(SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G ORDER BY Acc_Code)sql"),
            {{QStringLiteral("G"), code}});
    }
    // A two-line voucher (debit on `debit`, credit on `credit`) through the voucher procedures.
    void post(const QString& debit, const QString& credit, qint64 amount)
    {
        // As at connect, the opening voucher takes the year's first number before any other.
        ASSERT_GE(call(QStringLiteral("CR_Heads_BeginYear;1"), {}), 0);
        // New_Heads answers the number of the new voucher, which the two line calls below need.
        const auto head = db->call(QStringLiteral("New_Heads;1"), {{QStringLiteral("Sg_NuSanad"), 0}});
        ASSERT_GT(head.returnValue, 0);
        // Side 0 is debit and 1 is credit; both lines carry the same amount, so the voucher
        // balances. A failing ASSERT ends this helper only, and the calling test goes on.
        for (const auto& [acc, side] : {std::pair{debit, 0}, std::pair{credit, 1}})
            ASSERT_GT(call(QStringLiteral("N_Sanad_Record;1"), {{QStringLiteral("Num"), head.returnValue},
                                                                {QStringLiteral("Acc_Code"), acc},
                                                                {QStringLiteral("Type"), side},
                                                                {QStringLiteral("price"), amount},
                                                                {QStringLiteral("NOTE"), QString()},
                                                                {QStringLiteral("message"), 0}}),
                      0);
    }
    void finaliseOpeningVoucher()
    {
        // The opening voucher, number -1, has to exist first, or the UPDATE below would match no
        // row and leave nothing final.
        ASSERT_GE(call(QStringLiteral("CR_Heads_BeginYear;1"), {}), 0);
        db->exec(QStringLiteral(R"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1)sql"));
    }
    // The constraint a failing call reports; empty when it succeeds.
    QString violated(const std::function<void()>& f)
    {
        // Exceptions of other types pass through to the test.
        try {
            f();
        } catch (const engine::EngineError& e) {
            return e.constraint();
        }
        return {};
    }

    // Declared before db, so it is destroyed after it: the connection closes while its
    // installation still exists.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

/*
 * Builds a workstation with one company and one connected year, fills the year's tables, and
 * points the process-wide state (FDM2, CurrentAccess, CurrentUserCode, CoOptions, the clock, the
 * sound player and both picker hooks) at test values. A test queues picker answers, opens the form
 * through form(), drives it, and then reads accountPicks, partyRequests and postings(). The form
 * and the helpers work on the same FDM1 connection, so rows written by one are visible to the
 * other. SetUp goes from workstation to year to data module, and TearDown must release them in the
 * reverse order.
 */
#pragma once

// The automatic accounting operations form on a connected year: FDM0, FDM1 and FDM2 on a company's year
// database with the seed chart, two cash boxes, three banks (one dormant), two expenses and an income,
// users with their lists, the rights of every page, and fake pickers that answer from queues.

#include "core/TestWorkstation.h"

#include "accounts/UDirectSabteInSanad.h"
#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/accounts/AccountsServer.h"
#include "server/core/ServerClock.h"
#include "server/shell/ShellServer.h"

#include <QApplication>
#include <deque>

namespace directform
{

// Each code is an eight-digit heading followed by five digits: 1001000200001 lies under 10010002,
// and 6001000100009 under 60010001. The Bank_Acc rows and the second user's account list depend on
// these prefixes.
inline const QString kBox1 = QStringLiteral("1001000100001");
inline const QString kBox2 = QStringLiteral("1001000100002");
inline const QString kBank1 = QStringLiteral("1001000200001"); // has a charge account
inline const QString kBank2 = QStringLiteral("1001000200002"); // has none
inline const QString kBank3 = QStringLiteral("1001000200003"); // dormant
inline const QString kCharge1 = QStringLiteral("6001000100009");
inline const QString kRent = QStringLiteral("6001000100001");
inline const QString kPower = QStringLiteral("6001000100002");
inline const QString kInterest = QStringLiteral("4002000100001");
inline const QString kDebtor1 = QStringLiteral("1002000100001");
inline const QString kDebtor2 = QStringLiteral("1002000100002");
inline const QString kYearDb = QStringLiteral("Shop_1403");

// The four operations are granted together, so a test that needs a narrower right has to overwrite
// it in CurrentAccess before acting.
inline const AccessToAmaliat kDirectAllOperations{TypeAmaliat::FA_New, TypeAmaliat::FA_View,
                                                  TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del};

// The engine kind is the test parameter and reaches the workstation through GetParam(), so the
// same seed has to be valid SQL on every engine a suite is instantiated for.
class DirectFormFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // A silent player replaces the current one, which is kept so that TearDown can put it
        // back.
        m_previousSound = installMessageSoundPlayer([](MessageSound) {});
        server::shell::registerShellServer();
        server::accounts::registerAccountsServer();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        const int co = ws->addCompany(QStringLiteral("فروشگاه"));
        ws->addYear(co, 1403, kYearDb, false);
        year = ws->connectYear(co, kYearDb);
        // The clock stands still at 10 March 2025, 10:00, which is 1403/12/20 in the Solar
        // calendar and therefore falls inside year 1403 of the connected database.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 3, 10), QTime(10, 0)); });
        const std::pair<QString, const char*> accounts[] = {
            {kBox1, "صندوق مرکزی"}, {kBox2, "صندوق شعبه"},  {kBank1, "بانک الف"},
            {kBank2, "بانک ب"},     {kBank3, "بانک خواب"},  {kCharge1, "کارمزد بانک الف"},
            {kRent, "هزينه اجاره"}, {kPower, "آب و برق"},   {kInterest, "سود سپرده"},
            {kDebtor1, "حساب علي"}, {kDebtor2, "حساب رضا"},
        };
        // The accounts come first because the cash box, bank, expense and income rows below refer
        // to them by code.
        for (const auto& [code, name] : accounts)
            newAccount(code, QString::fromUtf8(name));
        exec(uR"sql(INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'صندوق مرکزی', :A))sql",
             kBox1);
        exec(uR"sql(INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('2', 'صندوق شعبه', :A))sql",
             kBox2);
        exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code, B_Active) VALUES ('1', 'الف', :A, 1))sql",
             kBank1);
        exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code, B_Active) VALUES ('2', 'ب', :A, 1))sql",
             kBank2);
        // B_Active 0 is what makes this bank dormant. It also gets no Bank_Acc row, unlike the two
        // active banks.
        exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code, B_Active) VALUES ('3', 'خواب', :A, 0))sql",
             kBank3);
        // P_Code repeats the first eight digits of the account. Bank 1 gets two rows, its own
        // account under 10010002 and its charge account under 60010001, while bank 2 gets only the
        // first kind.
        exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '10010002'))sql",
             kBank1);
        exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '60010001'))sql",
             kCharge1);
        exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '2', '10010002'))sql",
             kBank2);
        // This heading equals the P_Code of the charge row of bank 1, which ties the two together.
        // It has to be written before RefReshSarfaslCode below, or FDM2 would load the codes
        // without it.
        db().exec(QStringLiteral(R"sql(UPDATE AutoCode SET Acc_Bank_Hazineh = '60010001')sql"));
        exec(uR"sql(INSERT INTO Hazineh (H_Code, H_Name, H_Acc_Code) VALUES ('1', 'اجاره', :A))sql", kRent);
        exec(uR"sql(INSERT INTO Hazineh (H_Code, H_Name, H_Acc_Code) VALUES ('2', 'آب و برق', :A))sql",
             kPower);
        exec(uR"sql(INSERT INTO Daramad (D_Code, D_Name, D_Acc_Code) VALUES ('1', 'سود', :A))sql", kInterest);
        addUser(5001, QStringLiteral("ALL"), QStringLiteral("ALL"));
        // The restricted user: cash box 1 only, and an account list that mixes a whole heading
        // (60010001) with one full account code (kRent).
        addUser(5003, QStringLiteral("1"), QStringLiteral("60010001,6001000100001"));
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        FDM2->RefReshSarfaslCode();
        ResetAccess();
        // Walks the seven rights by pointer to member. Rights not listed here stay as ResetAccess
        // leaves them.
        for (AccessToAmaliat TAccess::*right :
             {&TAccess::FR_Direct_Hazineh, &TAccess::FR_Direct_Daramad, &TAccess::F_SabtS2B,
              &TAccess::F_SabtB2B, &TAccess::F_SabtB2S, &TAccess::F_SabtS2S, &TAccess::F_SabtH2H})
            CurrentAccess.*right = kDirectAllOperations;
        // Matches the default user of form(); a test that opens the form for 5003 passes that code
        // itself, and this global stays at 5001.
        CurrentUserCode = QStringLiteral("5001");
        CoOptions = CompanyOptions{};
        AccountPickerHook.publish([this](const AccountPickRequest& request, AccountPickAnswer& answer) {
            // Counted before the queue is looked at, so a pick is counted even when no answer is
            // waiting. With an empty queue the answer stays as the caller passed it in.
            ++accountPicks;
            (void)request;
            if (!accountAnswers.empty()) {
                answer = accountAnswers.front();
                accountAnswers.pop_front();
            }
        });
        CounterPartyPickerHook.publish(
            [this](const CounterPartyPickRequest& request, CounterPartyPickAnswer& answer) {
                // The request is copied before it is answered, so a test can check what the form
                // asked for even if it queued no answer.
                partyRequests.push_back(request);
                if (!partyAnswers.empty()) {
                    answer = partyAnswers.front();
                    partyAnswers.pop_front();
                }
            });
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they are withdrawn before anything they use goes
        // away.
        AccountPickerHook.withdraw();
        CounterPartyPickerHook.withdraw();
        ResetAccess();
        CurrentUserCode.clear();
        CoOptions = CompanyOptions{};
        // The global is cleared before its object is freed, so FDM2 never points at a destroyed
        // module; the year and the workstation follow, since the module was built on top of them.
        FDM2 = nullptr;
        dm2.reset();
        server::core::setServerClock({});
        year.reset();
        ws.reset();
        installMessageSoundPlayer(std::move(m_previousSound));
    }

    engine::Connection& db() { return FDM1->MSConnection1->engineConnection(); }
    // Binds one parameter, :A, and so suits only statements with that single placeholder.
    void exec(const char16_t* sql, const QString& account)
    {
        db().exec(QString::fromUtf16(sql), {{QStringLiteral("A"), account}});
    }
    // A result that is null or not a number becomes 0, so a test cannot tell it from a real zero.
    qint64 scalar(const QString& sql, const engine::Params& p = {})
    {
        return db().scalar(sql, p).toLongLong();
    }
    // Creation counts as successful when the procedure's return value equals its Message output.
    // ASSERT_EQ needs a void function and leaves only this helper, so the caller's loop still goes
    // on to the next account.
    void newAccount(const QString& code, const QString& name)
    {
        const auto r =
            db().call(QStringLiteral("New_Acc_Code;1"), {{QStringLiteral("L_Bedeh"), 0},
                                                         {QStringLiteral("L_Bestan"), 0},
                                                         {QStringLiteral("Can_Child"), false},
                                                         {QStringLiteral("ReadOnly"), false},
                                                         {QStringLiteral("Acc_Code"), code},
                                                         {QStringLiteral("Acc_Name"), name},
                                                         {QStringLiteral("Status"), QVariant()},
                                                         {QStringLiteral("Acc_Type"), QVariant()}});
        ASSERT_EQ(r.returnValue, r.output(QStringLiteral("Message")).toInt()) << code.toStdString();
    }
    // Only the cash box and account lists vary; banks, expenses and incomes are 'ALL' for each
    // user added here. The name is derived from the code, for example u5003.
    void addUser(int code, const QString& cashBoxes, const QString& accounts)
    {
        db().exec(QStringLiteral(R"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Acc, Vi_Bank, Vi_Hazineh, Vi_sandogh, Vi_Daramad)
            VALUES (:C, :N, :Acc, 'ALL', 'ALL', :Box, 'ALL'))sql"),
                  {{QStringLiteral("C"), code},
                   {QStringLiteral("N"), QStringLiteral("u%1").arg(code)},
                   {QStringLiteral("Acc"), accounts},
                   {QStringLiteral("Box"), cashBoxes}});
    }
    // Empties heading columns of AutoCode and reloads the shared heading codes.
    void blankHeadings(const QStringList& columns)
    {
        // A column name cannot be a bound parameter, so it is pasted into the statement: pass
        // plain AutoCode column names. There is no WHERE, so every row of the table is emptied.
        for (const QString& c : columns)
            db().exec(QStringLiteral("UPDATE AutoCode SET %1 = NULL").arg(c));
        FDM2->RefReshSarfaslCode();
    }
    std::unique_ptr<TFDirectSabteInSanad> form(const QString& user = QStringLiteral("5001"))
    {
        auto f = std::make_unique<TFDirectSabteInSanad>(FDM1->MSConnection1, user);
        // The unique_ptr owns the form. If closing it also deleted it, the pointer would free it a
        // second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }
    // Gives one string per dialog, in the order shown. Empty labels are dropped before joining, so
    // labels "A", "" and "B" give "A | B".
    static QStringList texts(const testsupport::ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown()) {
            QStringList shown = d.labels;
            shown.removeAll(QString());
            out << shown.join(QStringLiteral(" | "));
        }
        return out;
    }
    // Counts rows of the whole table, so compare it before and after an action if the test has
    // already posted something.
    qint64 postings() { return scalar(QStringLiteral("SELECT COUNT(*) FROM DirectInSanad")); }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> year;
    std::unique_ptr<TFDM2> dm2;
    int accountPicks = 0;
    // Answers are used first in, first out, one per pick; queue them in the order the form will
    // ask.
    std::deque<AccountPickAnswer> accountAnswers;
    std::vector<CounterPartyPickRequest> partyRequests;
    std::deque<CounterPartyPickAnswer> partyAnswers;

private:
    MessageSoundPlayer m_previousSound;
};

} // namespace directform

/*
 * Gives each parameterized test a workstation on the requested engine, a company and a year
 * database with accounts, parties and one bank, against which the treasury forms can run. SetUp
 * connects the data modules, publishes them through the global pointers and finishes with books(),
 * which leaves the party account codes in members that the cheque helpers read. Those helpers open
 * a temporary document, add a line, issue it through a second procedure and read the resulting row
 * or number back. They work over the shared year connection, so they can run only after SetUp has
 * opened it.
 */
#pragma once

// A connected year for the issued-cheques form, the document browser and the status panel: the seed chart,
// a cash box, a bank with its in-collection account, a buyer and a colleague (debtor and creditor
// accounts), the data modules pointed at the year, and helpers that write cheques through the money
// vouchers and move them through issued status-change documents.

#include "core/TestWorkstation.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/parties/PartyAccounts.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeDocuments.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"
#include "treasury/TreasuryForms.h"

// The test parameter is the engine kind, which SetUp hands to the workstation. GoogleTest builds a
// new object for each test and parameter, so the members start empty, but the globals written in
// SetUp outlive the object and have to be cleared in TearDown.
class IssuedChequesFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // books() creates kBox, kBank and kInFlow. The other three codes are posted to without being
    // created here, so the chart of a new year must already hold them.
    static inline const QString kBox = QStringLiteral("1001000100001");
    static inline const QString kBank = QStringLiteral("1001000200001");
    static inline const QString kInFlow = QStringLiteral("1002000300001");
    static inline const QString kChequesIn = QStringLiteral("1002000200001");
    static inline const QString kChequesOut = QStringLiteral("2001000200001");
    static inline const QString kCapital = QStringLiteral("30010001");

    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = QStringLiteral("outlet");
        const int coId = ws->addCompany(QStringLiteral("فروشگاه نمونه"));
        ws->inst->engine().createDatabase(testsupport::kYearDb, engine::DatabaseKind::Year);
        // dm0 works on the master database and dm1 on the year database, both through the engine
        // owned by the workstation.
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsFirst = true;
        dm0->ThisYearIsActive = true;
        // The year runs from 100 days ago to 10 days ahead, so vouchers and documents dated today
        // fall inside it whenever the tests run.
        dm0->BeginYearDate = QDateTime(QDate::currentDate().addDays(-100), QTime(0, 0));
        dm0->EndYearDate = QDateTime(QDate::currentDate().addDays(10), QTime(0, 0));
        // The global pointers only borrow the modules; the unique_ptr members keep ownership.
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(testsupport::kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        // This connection belongs to the tests and is separate from the one dm1 holds, so the
        // helpers read what the forms have written to the database and not a form's own state.
        year = ws->inst->connect(testsupport::kYearDb);
        year->exec(QStringLiteral(R"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Bank, Vi_sandogh, Vi_Daramad, Vi_Hazineh, Vi_Guys, Vi_Acc)
            VALUES (1, 'a', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL'))sql"));
        // Matches the User_code of the row inserted just above, whose Vi_ columns are set to ALL.
        CurrentUserCode = QStringLiteral("1");
        // The record is reset first, so the one right switched on next does not depend on what an
        // earlier test left in the global.
        CurrentAccess = ResetAccessRecord();
        CurrentAccess.F_P_Cheqe = true;
        treasury::registerTreasuryForms();
        // Has to come last, since it calls procedures over the year connection. A failed ASSERT in
        // books() returns from books() alone, but GoogleTest then skips the test body because a
        // fatal failure was recorded during SetUp.
        books();
    }
    void TearDown() override
    {
        UnregisterForm(QStringLiteral("CreateTreasuryAccount"));
        ResetAccess();
        CurrentUserCode.clear();
        // The globals are emptied before their modules are destroyed, so they never point at a
        // deleted object.
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        // The connection and the modules go before the workstation, because they use the engine
        // that it owns.
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }

    // The outcome is read from the Message output parameter, not from the return value as in
    // newGuy(). Callers compare it with server::accounts::AccountCreated.
    int newAccount(const QString& code)
    {
        return year
            ->call(QStringLiteral("New_Acc_Code;1"),
                   {{QStringLiteral("L_Bedeh"), 0},
                    {QStringLiteral("L_Bestan"), 0},
                    {QStringLiteral("Can_Child"), false},
                    {QStringLiteral("ReadOnly"), false},
                    {QStringLiteral("Acc_Code"), code},
                    {QStringLiteral("Acc_Name"), QStringLiteral("حساب ") + code},
                    {QStringLiteral("Status"), QVariant()},
                    {QStringLiteral("Acc_Type"), QVariant()}})
            .output(QStringLiteral("Message"))
            .toInt();
    }
    // Returns the procedure's return value, which books() expects to be 1. The kind is 0 for the
    // buyer and 2 for the colleague.
    int newGuy(const QString& code, const QString& name, int kind)
    {
        return year
            ->call(QStringLiteral("New_Guy;1"), {{QStringLiteral("G_Code"), code},
                                                 {QStringLiteral("D_SH_Code"), QVariant()},
                                                 {QStringLiteral("D_P_Code"), QVariant()},
                                                 {QStringLiteral("G_Name"), name},
                                                 {QStringLiteral("G_Kind"), kind},
                                                 {QStringLiteral("BuyerKind"), QStringLiteral("M")},
                                                 {QStringLiteral("G_Credit"), 0},
                                                 {QStringLiteral("BYPrice"), 0},
                                                 {QStringLiteral("BYKind"), 0},
                                                 {QStringLiteral("Tax_PreTelCode"), QString()},
                                                 {QStringLiteral("GG_MemList"), QVariant()}})
            .returnValue;
    }
    // Returns void because the ASSERT macros leave the function with a plain return. The accounts
    // are created first, since the cash box and bank rows written afterwards refer to them by
    // code.
    void books()
    {
        for (const QString& code : {kBox, kBank, kInFlow})
            ASSERT_EQ(newAccount(code), server::accounts::AccountCreated) << code.toStdString();
        year->exec(
            QStringLiteral(
                R"sql(INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'صندوق مرکزي', :A))sql"),
            {{QStringLiteral("A"), kBox}});
        year->exec(QStringLiteral(R"sql(
            INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code) VALUES ('1', 'ملت', 'مرکزي', '77', :A))sql"),
                   {{QStringLiteral("A"), kBank}});
        // Ties both accounts to bank '1'. P_Code is the first eight digits of the account code:
        // 1001000200001 gives 10010002 and 1002000300001 gives 10020003.
        year->exec(QStringLiteral(R"sql(
            INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '10010002'), (:F, '1', '10020003'))sql"),
                   {{QStringLiteral("A"), kBank}, {QStringLiteral("F"), kInFlow}});
        ASSERT_EQ(newGuy(QStringLiteral("00001"), QStringLiteral("خريدار اول"), 0), 1);
        ASSERT_EQ(newGuy(QStringLiteral("00002"), QStringLiteral("همکار"), 2), 1);
        buyer = server::parties::partyAccount(*year, QStringLiteral("00001"), 0);
        // The same party is asked for twice: 2 gives the debtor account that cheques are written
        // to, 1 the creditor account that a return goes to.
        colleague = server::parties::partyAccount(*year, QStringLiteral("00002"), 2);
        colleagueCreditor = server::parties::partyAccount(*year, QStringLiteral("00002"), 1);
        ASSERT_FALSE(buyer.isEmpty());
        ASSERT_FALSE(colleagueCreditor.isEmpty());
        // If the two accounts were equal, a test could not tell whether a returned cheque went to
        // the right one.
        ASSERT_NE(colleague, colleagueCreditor);
    }
    // A hand voucher giving the account a debit balance against capital.
    void fund(const QString& acc, qint64 rials)
    {
        // Voucher amounts are integers in ten-thousandths of a rial, so fund(kBank, 100) posts
        // 1000000 on each side and the voucher balances. The flag is false on the debit line and
        // true on the credit line.
        ASSERT_GT(
            server::accounts::postVoucher(*year, {{acc, false, rials * 10000, QStringLiteral("موجودي")},
                                                  {kCapital, true, rials * 10000, QStringLiteral("سرمايه")}}),
            0);
    }
    // A cheque line of a money voucher issued on the server; the cheque row it wrote.
    qint64 chequeOfVoucher(bool receipt, qint64 rials, const QString& number, const QString& party,
                           const QString& bank = {})
    {
        // The return value identifies the temporary voucher, and the line, the counterparty and
        // the issue below all refer to it.
        const qint64 tmp = year->call(receipt ? QStringLiteral("New_TmpH_Daryaft_Vajh;1")
                                              : QStringLiteral("New_TmpH_Pardakhte_Vajh;1"))
                               .returnValue;
        // A null that still carries the string type, unlike the untyped QVariant() given to the
        // last parameters.
        const auto null = QVariant(QMetaType::fromType<QString>());
        // The direction decides the two accounts: a receipt goes from the party to kChequesIn, a
        // payment from kChequesOut to the party. Thus issuedCheque(30, "900") has kChequesOut in
        // Se_Acc and the colleague in Dt_Acc, and the bank account itself is not posted to. EXPECT
        // is used because ASSERT cannot leave a function that returns a value.
        EXPECT_EQ(year->call(QStringLiteral("N_TmpVajh_Record;1"),
                             {{QStringLiteral("V_Id"), tmp},
                              {QStringLiteral("V_kind"), QStringLiteral("1")},
                              {QStringLiteral("V_No"), number},
                              {QStringLiteral("V_Price"), QVariant::fromValue(Currency::fromUnits(rials))},
                              {QStringLiteral("V_Date"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                              {QStringLiteral("V_Desc"), QStringLiteral("شرح")},
                              {QStringLiteral("Se_Acc"), receipt ? party : kChequesOut},
                              {QStringLiteral("Dt_Acc"), receipt ? kChequesIn : party},
                              {QStringLiteral("Ch_Jary"), QStringLiteral("77/1")},
                              {QStringLiteral("Ch_Place"), QStringLiteral("ملي")},
                              {QStringLiteral("Ch_UserCode"), null},
                              {QStringLiteral("Ch_P_AccBank"), bank.isEmpty() ? null : QVariant(bank)},
                              {QStringLiteral("Ch_Sayad"), QStringLiteral("S-") + number},
                              {QStringLiteral("Ch_City"), null},
                              {QStringLiteral("Ch_OzName"), null},
                              {QStringLiteral("Ch_OzCode"), null},
                              {QStringLiteral("AutoId_SelectedExistsCheqe"), QVariant()},
                              {QStringLiteral("Bank_Cost"), QVariant()},
                              {QStringLiteral("T_PS_AutoId"), QVariant()},
                              {QStringLiteral("T_FS_AutoId"), QVariant()}})
                      .returnValue,
                  1);
        EXPECT_EQ(year->call(QStringLiteral("Set_TmpHVajh;1"),
                             {{QStringLiteral("Id_Vajh"), tmp}, {QStringLiteral("Acc_TarafHesab"), party}})
                      .returnValue,
                  1);
        const auto r = year->call(receipt ? QStringLiteral("Sodore_vajh_Daryaftee;1")
                                          : QStringLiteral("Sodore_vajh_Pardakhtee;1"),
                                  {{QStringLiteral("TmpId"), tmp},
                                   {QStringLiteral("Nu_Vajh"), 0},
                                   {QStringLiteral("Sg_Nu_Sanad"), 0}});
        EXPECT_EQ(r.returnValue, 1);
        // The row is found by cheque number, and the highest id is the newest row with that
        // number. Each cheque in a test therefore needs a number of its own.
        return year
            ->scalar(QStringLiteral(R"sql(SELECT MAX(Ch_AutoId) FROM Cheqe WHERE Ch_No = :N)sql"),
                     {{QStringLiteral("N"), number}})
            .toLongLong();
    }
    // Paid to the colleague's debtor account and drawn on kBank, the account whose balance fund()
    // raises.
    qint64 issuedCheque(qint64 rials, const QString& number)
    {
        return chequeOfVoucher(false, rials, number, colleague, kBank);
    }
    // No bank is passed, so Ch_P_AccBank goes in as the typed null.
    qint64 receivedCheque(qint64 rials, const QString& number)
    {
        return chequeOfVoucher(true, rials, number, buyer);
    }
    // One cheque moved by a document of its own; the document's number.
    qint64 moveOnServer(qint64 row, int status, const QString& dest, bool received, int list = 0)
    {
        const qint64 doc =
            year->call(QStringLiteral("NewHeadTemp;1"),
                       {{QStringLiteral("KindofTmp"), 4}, {QStringLiteral("TypeTemp"), received ? 1 : 2}})
                .returnValue;
        // The row id is passed as a double, which holds whole numbers exactly up to 2^53.
        EXPECT_EQ(year->call(QStringLiteral("N_TmpCsc_Record;1"),
                             {{QStringLiteral("CscID"), doc},
                              {QStringLiteral("ch_AutoId"), double(row)},
                              {QStringLiteral("New_Status"), status},
                              {QStringLiteral("Ch_DtAccCode"), dest},
                              {QStringLiteral("ch_CSC_Note"), QStringLiteral("n")}})
                      .returnValue,
                  1);
        engine::Params p{{QStringLiteral("TmpCscID"), doc},
                         {QStringLiteral("Nu_Csc"), 0},
                         {QStringLiteral("Sg_Nu_Sanad"), 0}};
        // Only the procedure for received cheques gets CscD_Kind, so the list argument has no
        // effect on an issued cheque.
        if (received)
            p.insert(QStringLiteral("CscD_Kind"), list);
        const auto r = year->call(received ? QStringLiteral("Sodore_Csc_Daryaftee;1")
                                           : QStringLiteral("Sodore_Csc_Pardakhty;1"),
                                  p);
        EXPECT_EQ(r.returnValue, server::treasury::ChequeDocumentIssued);
        // Nu_Csc goes in as 0 and comes back as the number of the issued document.
        return r.output(QStringLiteral("Nu_Csc")).toLongLong();
    }
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
    // The Ch_IsLastStatus filter picks the current row of the cheque, so the number must belong to
    // one cheque only.
    int currentStatusOf(const QString& number)
    {
        return int(count(
            QStringLiteral(R"sql(SELECT Ch_Status FROM Cheqe WHERE Ch_IsLastStatus = 1 AND Ch_No = :N)sql"),
            {{QStringLiteral("N"), number}}));
    }
    // One string per dialog in the order shown, with its labels joined by spaces. The last entry
    // is therefore the latest message.
    static QStringList messages(const testsupport::ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown())
            out << d.labels.join(QStringLiteral(" "));
        return out;
    }

    // Declared first so that it is destroyed last: members die in reverse order, and those below
    // use its engine.
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
    QString buyer, colleague, colleagueCreditor;
};

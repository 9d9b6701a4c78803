/*
 * Prepares a set of books in a fresh year database and drives the money voucher procedures over
 * them. SetUp() has buildBooks() write accounts, box, banks and parties through db, the connection
 * the helpers share. A voucher goes through newTmp(), whose id the later calls need, then
 * addLine(), setHeader() and issue(); cashReceipt() and cashPayment() do the steps before issue().
 * Amounts come in as rials and pass through units(), and balanceOf() gives its result in those
 * stored units.
 */
#pragma once

// A year database with the seed chart, a cash box, two banks (the first with a charge account), the
// received- and issued-cheques accounts, a card account, two parties and the discount accounts, on the
// engine of the test's parameter; helpers that build and issue temporary money vouchers.

#include "server/parties/PartiesFixture.h"

#include "base/Currency.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/parties/PartyAccounts.h"
#include "server/payments/MoneyVoucherIssue.h"
#include "server/payments/PaymentsServer.h"
#include "server/treasury/TreasuryServer.h"

using server::payments::MoneyDirection;

// Amounts are stored as whole numbers of 1/10000 rial: 400 rials become 4,000,000. A qint64 holds
// this up to roughly 922 trillion rials.
inline qint64 units(qint64 rials)
{
    return rials * 10000;
}

// A suite that overrides SetUp() calls this one first and then checks HasFatalFailure(), since a
// failed assertion in buildBooks() does not stop its callers.
class PaymentsFixture : public PartiesFixture
{
public:
    static inline const QString kBox = QStringLiteral("1001000100001");
    static inline const QString kBank = QStringLiteral("1001000200001");  // with a charge account
    static inline const QString kBank2 = QStringLiteral("1001000200002"); // without one
    static inline const QString kCharge = QStringLiteral("6001000500001");
    static inline const QString kChequesIn = QStringLiteral("1002000200001");
    static inline const QString kChequesOut = QStringLiteral("2001000200001");
    static inline const QString kCard = QStringLiteral("6001000100001");
    static inline const QString kDiscountIn = QStringLiteral("40010003");  // discount granted on a receipt
    static inline const QString kDiscountOut = QStringLiteral("50010003"); // discount obtained on a payment

    void SetUp() override
    {
        server::treasury::registerTreasuryServer();
        server::payments::registerPaymentsServer();
        PartiesFixture::SetUp();
        buildBooks();
    }

    // A second year database of the same installation, with its books.
    void freshYear()
    {
        const QString name = QStringLiteral("Case_%1").arg(++m_years);
        inst->engine().createDatabase(name, engine::DatabaseKind::Year);
        db = inst->connect(name);
        buildBooks();
    }
    // Each case of a table that changes the settings gets a year database of its own, in an installation
    // of its own: a copy of the test template takes its spare year, where a second year in the same
    // installation built every table.
    void freshInstallation()
    {
        const QString name = QStringLiteral("Case_%1").arg(++m_years);
        // The connection is released before the assignment to inst destroys the installation it
        // was opened from.
        db.reset();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(name, engine::DatabaseKind::Year);
        db = inst->connect(name);
        buildBooks();
    }

    // Accounts come first because the box and bank rows name them, and the parties are created
    // before their accounts are looked up. The assertions need a void function and leave it at the
    // first failure, with the remaining books unwritten.
    void buildBooks()
    {
        // The cheques' accounts are the seed chart's: a new company takes cheques as it stands.
        for (const QString& code : {kBox, kBank, kBank2, kCharge, kCard})
            ASSERT_EQ(newAccount(code), server::accounts::AccountCreated) << code.toStdString();
        db->exec(QStringLiteral(
                     R"sql(INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'صندوق', :A))sql"),
                 {{QStringLiteral("A"), kBox}});
        for (const auto& [code, acc] :
             {std::pair{QStringLiteral("1"), kBank}, std::pair{QStringLiteral("2"), kBank2}})
            db->exec(
                QStringLiteral(R"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES (:C, :N, :A))sql"),
                {{QStringLiteral("C"), code},
                 {QStringLiteral("N"), QStringLiteral("بانک ") + code},
                 {QStringLiteral("A"), acc}});
        // P_Code is the first eight digits of the account: 6001000500001 lies under 60010005. Bank
        // 1 gets two rows, its account and its charge account, while bank 2 gets one, which is
        // what leaves kBank2 without a charge account.
        for (const auto& [acc, bank, heading] :
             {std::tuple{kBank, QStringLiteral("1"), QStringLiteral("10010002")},
              std::tuple{kCharge, QStringLiteral("1"), QStringLiteral("60010005")},
              std::tuple{kBank2, QStringLiteral("2"), QStringLiteral("10010002")}})
            db->exec(
                QStringLiteral(
                    R"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, :B, :P))sql"),
                {{QStringLiteral("A"), acc}, {QStringLiteral("B"), bank}, {QStringLiteral("P"), heading}});
        db->exec(QStringLiteral(R"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = :In, Acc_Takh_PVajh = :Out)sql"),
                 {{QStringLiteral("In"), kDiscountIn}, {QStringLiteral("Out"), kDiscountOut}});
        ASSERT_EQ(newGuy(guy(QStringLiteral("00001"), QStringLiteral("خريدار"))), 1);
        ASSERT_EQ(newGuy(guy(QStringLiteral("00002"), QStringLiteral("همکار"), 2)), 1);
        // The party accounts are looked up, not written as constants like the others, so they are
        // read again for each new database. Party 00002 is asked for twice, with 2 and with 1 as
        // the last argument.
        buyer = server::parties::partyAccount(*db, QStringLiteral("00001"), 0);
        colleague = server::parties::partyAccount(*db, QStringLiteral("00002"), 2);
        colleagueCreditor = server::parties::partyAccount(*db, QStringLiteral("00002"), 1);
        ASSERT_FALSE(buyer.isEmpty());
        ASSERT_FALSE(colleagueCreditor.isEmpty());
    }

    // Returns the procedure's Message output, not its return value; AccountCreated means success.
    // The opening debit and credit are 0.
    int newAccount(const QString& code)
    {
        return db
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

    // A hand voucher giving the account a debit balance against capital.
    void fund(const QString& acc, qint64 rials)
    {
        // Two lines of equal amount keep the voucher balanced; false marks the debit line and true
        // the credit line. On a new account, fund(kBox, 1000) makes balanceOf(kBox) 10,000,000.
        ASSERT_GT(
            server::accounts::postVoucher(*db, {{acc, false, units(rials), QStringLiteral("موجودي")},
                                                {kCapital, true, units(rials), QStringLiteral("سرمايه")}}),
            0);
    }

    // The id is the procedure's return value. A connection passed in the last argument takes the
    // call, and null means db; the helpers below hand it on the same way.
    qint64 newTmp(MoneyDirection d, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(d == server::payments::Receipt ? QStringLiteral("New_TmpH_Daryaft_Vajh;1")
                                                 : QStringLiteral("New_TmpH_Pardakhte_Vajh;1"))
            .returnValue;
    }

    // Callers fill this by position, as in {kind, rials, from, to, {}, fee}, so a field added or
    // moved before the end shifts their values.
    struct Line {
        QString kind;
        qint64 rials = 0;
        // The money leaves seAcc and enters dtAcc: a cash receipt has the party here and the box
        // in dtAcc, while a cash payment has the party in dtAcc.
        QString seAcc;
        QString dtAcc;
        QString no;
        qint64 feeRials = 0;
        qint64 cheque = 0; // AutoId_SelectedExistsCheqe
        QString bankAccount;
        QString desc = QStringLiteral("شرح");
    };
    // The return value is 1 on success. A fee or cheque id of 0 goes out as null, meaning none,
    // and a cheque id fills three parameters at once. Kind 1 alone gets a Ch_Jary value.
    engine::ProcResult addLine(qint64 tmpId, const Line& l, engine::Connection* on = nullptr)
    {
        // A null that still carries the string type, for the text parameters left out; the numeric
        // ones use a plain QVariant().
        const auto null = QVariant(QMetaType::fromType<QString>());
        return (on ? *on : *db)
            .call(QStringLiteral("N_TmpVajh_Record;1"),
                  {{QStringLiteral("V_Id"), tmpId},
                   {QStringLiteral("V_kind"), l.kind},
                   {QStringLiteral("V_No"), l.no},
                   {QStringLiteral("V_Price"), QVariant::fromValue(Currency::fromRaw(units(l.rials)))},
                   {QStringLiteral("V_Date"), QDateTime(QDate(2025, 4, 21), QTime(0, 0))},
                   {QStringLiteral("V_Desc"), l.desc},
                   {QStringLiteral("Se_Acc"), l.seAcc},
                   {QStringLiteral("Dt_Acc"), l.dtAcc},
                   {QStringLiteral("Ch_Jary"),
                    l.kind == QStringLiteral("1") ? QVariant(QStringLiteral("77/1")) : null},
                   {QStringLiteral("Ch_Place"), null},
                   {QStringLiteral("Ch_UserCode"), null},
                   {QStringLiteral("Ch_P_AccBank"), l.bankAccount},
                   {QStringLiteral("Ch_Sayad"), null},
                   {QStringLiteral("Ch_City"), null},
                   {QStringLiteral("Ch_OzName"), null},
                   {QStringLiteral("Ch_OzCode"), null},
                   {QStringLiteral("AutoId_SelectedExistsCheqe"),
                    l.cheque > 0 ? QVariant(l.cheque) : QVariant()},
                   {QStringLiteral("Bank_Cost"),
                    l.feeRials > 0 ? QVariant::fromValue(Currency::fromRaw(units(l.feeRials))) : QVariant()},
                   {QStringLiteral("T_PS_AutoId"), l.cheque > 0 ? QVariant(l.cheque) : QVariant()},
                   {QStringLiteral("T_FS_AutoId"), l.cheque > 0 ? QVariant(l.cheque) : QVariant()}});
    }
    void setHeader(qint64 tmpId, const engine::Params& values, engine::Connection* on = nullptr)
    {
        engine::Params p = values;
        p.insert(QStringLiteral("Id_Vajh"), tmpId);
        ASSERT_EQ((on ? *on : *db).call(QStringLiteral("Set_TmpHVajh;1"), p).returnValue, 1);
    }
    // Needs a temporary voucher whose lines and header are already in place. A number of 0 leaves
    // the numbering to the procedure, and callers read the result from the Nu_Vajh output.
    engine::ProcResult issue(MoneyDirection d, qint64 tmpId, qint64 number = 0, qint64 voucher = 0,
                             engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(d == server::payments::Receipt ? QStringLiteral("Sodore_vajh_Daryaftee;1")
                                                 : QStringLiteral("Sodore_vajh_Pardakhtee;1"),
                  {{QStringLiteral("TmpId"), tmpId},
                   {QStringLiteral("Nu_Vajh"), number},
                   {QStringLiteral("Sg_Nu_Sanad"), voucher}});
    }

    // A receipt from `party` of one cash line into the box; its temporary id.
    qint64 cashReceipt(const QString& party, qint64 rials, engine::Connection* on = nullptr)
    {
        const qint64 tmp = newTmp(server::payments::Receipt, on);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(addLine(tmp, {QStringLiteral("0"), rials, party, kBox}, on).returnValue, 1);
        setHeader(tmp, {{QStringLiteral("Acc_TarafHesab"), party}}, on);
        return tmp;
    }
    // A payment to `party` of one cash line out of `from`.
    qint64 cashPayment(const QString& party, const QString& from, qint64 rials, qint64 fee = 0,
                       engine::Connection* on = nullptr)
    {
        const qint64 tmp = newTmp(server::payments::Payment, on);
        EXPECT_EQ(addLine(tmp, {QStringLiteral("0"), rials, from, party, {}, fee}, on).returnValue, 1);
        setHeader(tmp, {{QStringLiteral("Acc_TarafHesab"), party}}, on);
        return tmp;
    }

    qint64 balanceOf(const QString& acc)
    {
        return count(
            QStringLiteral(R"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"),
            {{QStringLiteral("A"), acc}});
    }

    // What an issue writes, so that a refusal can be shown to leave all of it as it was.
    QList<qint64> written()
    {
        QList<qint64> out;
        // The counts come in a fixed order, so two lists compare item by item; the temporary
        // tables are included because a refusal must keep the draft.
        for (const char* table : {"H_Vajh", "D_Vajh", "Cheqe", "Sanad", "HeadS", "LinkNumber", "D_Fo_Liqui",
                                  "TmpHVajh", "TmpDVajh", "TmpFo_Vajh"})
            out << count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        // Debit and credit are added, not subtracted: a posting of 10 on both sides would cancel
        // out to 0 in a difference but raises this sum by 20.
        out << count(QStringLiteral(R"sql(SELECT COALESCE(SUM(Bedeh + Bestan), 0) FROM Accounting_Code)sql"));
        // Row counts miss a settled amount raised in an existing row, so the highest one is
        // included. COALESCE turns the NULL of an empty table into 0.
        out << count(QStringLiteral(R"sql(SELECT COALESCE(MAX(Fo_Vajh), 0) FROM H_Fo_Liqui)sql"));
        return out;
    }

    QString buyer, colleague, colleagueCreditor;

private:
    int m_years = 0;
};

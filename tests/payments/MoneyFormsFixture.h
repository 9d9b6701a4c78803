/*
 * Builds a complete small business in a test database and takes it down again, so that the payment
 * forms can run against real procedures and rows. Preparing goes from the workstation to the year,
 * then the global form state, the user, the accounts and the parties, and ends with opening money;
 * each stage uses rows of the stages before it. Tests then reach the database through the short
 * query helpers and script the counter-party picker through a global hook. Because globals such as
 * FDM2 and CurrentUserCode are set here, one prepared year can be alive at a time, and releasing
 * it is required. The year is kept apart from the googletest fixture so that a suite can manage
 * its lifetime itself.
 */
#pragma once

// The money forms on a connected year of every module and the seed chart: a cash box, a bank with money
// in it, a buyer and a seller with their accounts, an employee, the discount accounts, a user who sees
// every bank, cash box and account, and a counter-party picker that answers what the test chose.

#include "base/Currency.h"
#include "core/TestWorkstation.h"
#include "core/data/DocumentKinds.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/CounterPartyPicker.h"
#include "server/Modules.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/parties/PartyAccounts.h"
#include "support/ScriptedModalRunner.h"

#include <QDialog>

// A message as the tests compare it: every line break a LF.
inline QString normalized(QString s)
{
    // The pairs go first. Replacing single CRs first would turn a CR LF into two line breaks.
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The texts of the dialogs shown, in the order they were recorded.
inline QStringList messages(const testsupport::ScriptedDialogs& d)
{
    // One entry per dialog, with its labels joined by a line break, so the size of the list is the
    // number of dialogs shown.
    QStringList out;
    for (const auto& s : d.shown())
        out << normalized(s.labels.join(u'\n'));
    return out;
}

// The year and its rows, made once per case (MoneyFormsFixture) or once per suite (a suite's own fixture).
class MoneyFormsYear
{
public:
    // An account's first eight digits are its heading: kBank lies under 10010002 and kCharge under
    // 60010005, as the Bank_Acc rows below repeat. Box, bank and charges are created in
    // prepareMoneyYear; the other accounts have to be there already.
    static inline const QString kBox = QStringLiteral("1001000100001");
    static inline const QString kBank = QStringLiteral("1001000200001");
    static inline const QString kChequesIn = QStringLiteral("1002000200001");
    static inline const QString kChequesOut = QStringLiteral("2001000200001");
    static inline const QString kDiscountIn = QStringLiteral("40010003");
    static inline const QString kDiscountOut = QStringLiteral("50010003");
    static inline const QString kCapital = QStringLiteral("30010001");
    static inline const QString kCharge = QStringLiteral("6001000500001"); // the bank's charges

    // Returns void because the ASSERT checks need it. A failed one leaves this function early;
    // when called from SetUp, googletest then skips the test body.
    void prepareMoneyYear(engine::EngineKind kind)
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(kind);
        y = ws->connectYear(1, QStringLiteral("Shop_1403"));
        dm2 = std::make_unique<TFDM2>();
        // The global is a plain pointer to the object dm2 owns, so it must not outlive it.
        FDM2 = dm2.get();
        // Starts from default values, so a call prepared by an earlier test cannot leak into this
        // one.
        ResidVajhCall = PropertyResidVajh{};
        ResidVajhCall.RV_CFAF = A_No;
        FDM1->Selected_ResidVajh_Kind = R_DV;
        exec(QStringLiteral(R"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Bank, Vi_sandogh, Vi_Acc)
            VALUES (1, 'a', 'ALL', 'ALL', 'ALL'))sql"));
        // Must match the User_code inserted above, whose 'ALL' values open every bank, cash box
        // and account.
        CurrentUserCode = QStringLiteral("1");
        for (const QString& code : {kBox, kBank, kCharge})
            ASSERT_EQ(newAccount(code), 0) << code.toStdString();
        exec(QStringLiteral(
                 R"sql(INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'صندوق', :A))sql"),
             {{QStringLiteral("A"), kBox}});
        exec(QStringLiteral(
                 R"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'بانک ملت', :A))sql"),
             {{QStringLiteral("A"), kBank}});
        exec(QStringLiteral(
                 R"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '10010002'))sql"),
             {{QStringLiteral("A"), kBank}});
        exec(QStringLiteral(
                 R"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '60010005'))sql"),
             {{QStringLiteral("A"), kCharge}});
        exec(QStringLiteral(R"sql(UPDATE AutoHesab SET Acc_Takh_DVajh = :In, Acc_Takh_PVajh = :Out)sql"),
             {{QStringLiteral("In"), kDiscountIn}, {QStringLiteral("Out"), kDiscountOut}});
        // The procedures report success differently: New_Guy returns 1, while New_Acc_Code gives 0
        // in its message.
        ASSERT_EQ(newGuy(QStringLiteral("00001"), QStringLiteral("خريدار"), 0), 1);
        ASSERT_EQ(newGuy(QStringLiteral("00002"), QStringLiteral("فروشنده"), 1), 1);
        ASSERT_EQ(newGuy(QStringLiteral("00003"), QStringLiteral("همکار"), 2), 1);
        buyer = server::parties::partyAccount(*y->year, QStringLiteral("00001"), 0);
        seller = server::parties::partyAccount(*y->year, QStringLiteral("00002"), 1);
        // The colleague, kind 2, has two accounts, one on the debtor side (0) and one on the
        // creditor side (1). The buyer and the seller are looked up on one side each.
        colleagueDebtor = server::parties::partyAccount(*y->year, QStringLiteral("00003"), 0);
        colleagueCreditor = server::parties::partyAccount(*y->year, QStringLiteral("00003"), 1);
        ASSERT_FALSE(buyer.isEmpty());
        ASSERT_FALSE(colleagueCreditor.isEmpty());
        ASSERT_FALSE(seller.isEmpty());
        // Money in the bank and the box, so that payments do not overdraw them.
        for (const QString& acc : {kBank, kBox})
            ASSERT_GT(server::accounts::postVoucher(
                          *y->year, {{acc, false, 1000000LL * 10000, QStringLiteral("موجودي")},
                                     {kCapital, true, 1000000LL * 10000, QStringLiteral("سرمايه")}}),
                      0);
    }
    void releaseMoneyYear()
    {
        // The published answer sits in a global hook and would otherwise go on answering in later
        // tests.
        CounterPartyPickerHook.withdraw();
        CurrentUserCode.clear();
        ResidVajhCall = PropertyResidVajh{};
        // Cleared before the object is destroyed, so nothing can follow the pointer in between.
        // The connected year then goes before the workstation that made it.
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
    }

    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return y->year->scalar(sql, p).toLongLong();
    }
    QString text(const QString& sql, const engine::Params& p = {})
    {
        return y->year->scalar(sql, p).toString();
    }
    // Currency keeps four decimals as an integer: rials(300) holds 3,000,000 raw. The money
    // columns use the same scale, so a query result is compared with rials times 10000.
    static Currency rials(qint64 r) { return Currency::fromRaw(r * 10000); }

    int newAccount(const QString& code)
    {
        // Hands back the procedure's Message output and not its return value; 0 means the account
        // was made.
        return y->year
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
    // The kind is 0 for a buyer, 1 for a seller and 2 for a party that is both.
    int newGuy(const QString& code, const QString& name, int kind)
    {
        return y->year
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

    // The picker answers a party (or an account) with its account under the demanded heading.
    void pickParty(const QString& code, const QString& name, const QString& account,
                   TSelectedKind kind = SK_GuyCode)
    {
        // Captures by value, because the hook is called long after this function has returned. The
        // request is ignored: whatever heading a form demands, it gets this account until another
        // pick is published or the hook is withdrawn.
        CounterPartyPickerHook.publish([=](const CounterPartyPickRequest&, CounterPartyPickAnswer& answer) {
            answer.modalResult = CPR_OK;
            answer.Selected_TH.TH_SelectedKind = kind;
            answer.Selected_TH.TH_Code = code;
            answer.Selected_TH.TH_Name = name;
            answer.Selected_TH.TH_Dem_AccCode = account;
        });
    }

    // The order matters: members are destroyed from the last to the first, so even without
    // releaseMoneyYear the data module goes before the year and the year before the workstation.
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFDM2> dm2;
    QString buyer, seller, colleagueDebtor, colleagueCreditor;
};

class MoneyFormsFixture : public ::testing::TestWithParam<engine::EngineKind>, public MoneyFormsYear
{
protected:
    // The test parameter is the database engine, so each case gets a fresh year on the engine it
    // runs for.
    void SetUp() override { prepareMoneyYear(GetParam()); }
    void TearDown() override { releaseMoneyYear(); }
};

// Whether a party's credit allows a new debt (G_HaveCredit) on fixtures of vouchers and received cheques
// with the company's cheque options, and the representative's commission row of a temporary invoice
// (N_TmpBill_Karmozd), on both engines.
#include "InvoicesFixture.h"

#include "server/engine/EngineError.h"
#include "server/invoices/InvoiceCommission.h"
#include "server/invoices/PartyCredit.h"
#include "server/treasury/ChequeChain.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::invoices;
using namespace server::treasury;

namespace
{

const QString kCreditParty = u"101"_s;
const QString kCreditPartyAccount = u"1002000100101"_s;
const QString kCreditOtherParty = u"102"_s;
const QString kCreditOtherAccount = u"1002000100102"_s;

class PartyCreditCommissionTest : public InvoicesFixture
{
protected:
    void SetUp() override
    {
        InvoicesFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [code, account, name] :
             {std::tuple{kCreditParty, kCreditPartyAccount, u"خريدار اعتباري"_s},
              std::tuple{kCreditOtherParty, kCreditOtherAccount, u"خريدار ديگر"_s}}) {
            db->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Credit) VALUES (:C, :N, :Credit))sql"_s,
                     {{u"C"_s, code}, {u"N"_s, name}, {u"Credit"_s, money(1000)}});
            db->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
                     {{u"C"_s, code}, {u"A"_s, account}});
        }
        setOptions(false, false, 0);
    }

    int haveCredit(const QVariant& guy, const QVariant& today, double newDebt)
    {
        const engine::ResultSet r = db->selectFunction(
            u"G_HaveCredit"_s, {{u"G_Code"_s, guy}, {u"Today"_s, today}, {u"NewBedeh"_s, money(newDebt)}});
        EXPECT_EQ(r.rowCount(), 1);
        return r.isEmpty() ? -99 : r.value(0, u"HaveCredit"_s).toInt();
    }
    // A voucher line on `account` dated `day`.
    void article(const QString& account, const QString& day, double debit, double credit)
    {
        static int next = 500;
        ++next;
        db->exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_FDate) VALUES (:N, :N, :D))sql"_s,
                 {{u"N"_s, next}, {u"D"_s, day}});
        db->exec(
            uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :A, :T, :Dr, :Cr))sql"_s,
            {{u"N"_s, next},
             {u"A"_s, account},
             {u"T"_s, debit > 0 ? 0 : 1},
             {u"Dr"_s, money(debit)},
             {u"Cr"_s, money(credit)}});
    }
    // A received (or issued) cheque standing in `status`, drawn by `account`, due `due`.
    void cheque(const QString& account, int status, const QString& due, double amount,
                int type = ReceivedCheque)
    {
        static int chain = 0;
        ++chain;
        db->exec(uR"sql(
            INSERT INTO Cheqe (Ch_Chain, Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_ShDate, Ch_Price, Ch_SeAcc)
            VALUES (:Chain, :T, :S, 1, :No, :Due, :P, :A))sql"_s,
                 {{u"Chain"_s, 9000 + chain},
                  {u"T"_s, type},
                  {u"S"_s, status},
                  {u"No"_s, QString::number(7000 + chain)},
                  {u"Due"_s, due},
                  {u"P"_s, money(amount)},
                  {u"A"_s, account}});
    }
    void setOptions(bool uncleared, bool passed, int days)
    {
        auto master = inst->connect();
        master->exec(u"DELETE FROM Years"_s);
        master->exec(u"DELETE FROM Co_Options"_s);
        master->exec(u"INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403')"_s);
        master->exec(
            uR"sql(INSERT INTO Co_Options (Co_Id, CheqeInEtebar, PassCheqeInEtebar, PassCheqeInEtebarDay)
                            VALUES (1, :U, :P, :D))sql"_s,
            {{u"U"_s, int(uncleared)}, {u"P"_s, int(passed)}, {u"D"_s, days}});
    }
    engine::ProcResult karmozd(qint64 header, const QVariant& visitor, double price, const QString& desc)
    {
        return db->call(u"N_TmpBill_Karmozd;1"_s, {{u"Tmp_Id"_s, header},
                                                   {u"V_Code"_s, visitor},
                                                   {u"V_AgreeID"_s, 12},
                                                   {u"K_Price"_s, money(price)},
                                                   {u"K_SanadDesc"_s, desc},
                                                   {u"ShapeOfSabt"_s, u"F"_s}});
    }
};

TEST_P(PartyCreditCommissionTest, BalanceToTheDayPlusTheNewDebtAgainstTheLimit)
{
    article(kCreditPartyAccount, u"1403/02/01"_s, 700, 0);
    article(kCreditPartyAccount, u"1403/03/01"_s, 0, 100);
    article(kCreditPartyAccount, u"1403/09/01"_s, 5000, 0); // after the day asked about
    article(kCreditOtherAccount, u"1403/02/01"_s, 5000, 0); // another party's
    const struct {
        const char* what;
        double newDebt;
        int expected;
    } cases[] = {
        {"well inside", 300, CreditAllows},
        {"exactly the limit", 400, CreditAllows},
        {"one rial over", 401, CreditExceeded},
        {"far over", 5000, CreditExceeded},
    };
    for (const auto& c : cases)
        EXPECT_EQ(haveCredit(kCreditParty, u"1403/06/01"_s, c.newDebt), c.expected) << c.what;
    // The later voucher counts on its day.
    EXPECT_EQ(haveCredit(kCreditParty, u"1403/09/01"_s, 300), CreditExceeded);
    // A party owed by the outlet has room beyond its limit.
    article(kCreditOtherAccount, u"1403/02/02"_s, 0, 5500);
    EXPECT_EQ(haveCredit(kCreditOtherParty, u"1403/06/01"_s, 1400), CreditAllows);
    EXPECT_EQ(haveCredit(kCreditOtherParty, u"1403/06/01"_s, 1501), CreditExceeded);
}

TEST_P(PartyCreditCommissionTest, AnswersTwoOnlyWhenTheCreditCannotBeComputed)
{
    article(kCreditPartyAccount, u"1403/02/01"_s, 700, 0);
    const struct {
        const char* what;
        QVariant guy, today;
        int expected;
    } cases[] = {
        {"no such party", u"999"_s, u"1403/06/01"_s, CreditNotComputable},
        {"no party code", QVariant(), u"1403/06/01"_s, CreditNotComputable},
        {"a day in the workstation's format", kCreditParty, u"2024-08-22"_s, CreditNotComputable},
        {"no day", kCreditParty, QVariant(), CreditNotComputable},
        {"an impossible day", kCreditParty, u"1403/13/01"_s, CreditNotComputable},
        {"a party and a Solar day", kCreditParty, u"1403/06/01"_s, CreditAllows},
    };
    for (const auto& c : cases)
        EXPECT_EQ(haveCredit(c.guy, c.today, 100), c.expected) << c.what;
    // A party without a limit takes any debt.
    db->exec(uR"sql(UPDATE Guys SET G_Credit = NULL WHERE Guy_Code = :C)sql"_s, {{u"C"_s, kCreditParty}});
    EXPECT_EQ(haveCredit(kCreditParty, u"1403/06/01"_s, 1e9), CreditAllows);
}

TEST_P(PartyCreditCommissionTest, ReceivedChequesCountAsTheOptionsSay)
{
    article(kCreditPartyAccount, u"1403/02/01"_s, 600, 0);
    cheque(kCreditPartyAccount, ChequeInHand, u"1403/07/01"_s, 300);
    cheque(kCreditPartyAccount, ChequeEndorsed, u"1403/05/20"_s, 150);
    cheque(kCreditPartyAccount, ChequeInCollection, u"1403/05/28"_s, 50);
    cheque(kCreditPartyAccount, ChequeCollected, u"1403/05/01"_s, 900);                // cleared
    cheque(kCreditOtherAccount, ChequeInHand, u"1403/07/01"_s, 900);                   // another party's
    cheque(kCreditPartyAccount, ChequeIssuedOpen, u"1403/07/01"_s, 900, IssuedCheque); // the outlet's own
    // Today 1403/06/01; balance 600 and a new debt of 50: what counts decides against the limit of 1,000.
    const struct {
        const char* what;
        bool uncleared, passed;
        int days;
        double counted; // the cheques' part of the debt
    } cases[] = {
        {"cheques left out", false, false, 0, 0},
        {"in hand only", true, false, 0, 300},
        {"passed ones within their days", true, true, 15, 500}, // 05/20 + 15 and 05/28 + 15 reach 06/01
        {"one passed one past its days", true, true, 5, 350},   // 05/20 + 5 is over, 05/28 + 5 is 06/02
        {"the last day still counts", true, true, 4, 350},      // 05/28 + 4 is 06/01
        {"passed ones past their days", true, true, 3, 300},    // both over
        {"passed days without the main option", false, true, 10, 0},
    };
    for (const auto& c : cases) {
        setOptions(c.uncleared, c.passed, c.days);
        const double room = 1000 - 600 - c.counted;
        EXPECT_EQ(haveCredit(kCreditParty, u"1403/06/01"_s, room), CreditAllows) << c.what;
        EXPECT_EQ(haveCredit(kCreditParty, u"1403/06/01"_s, room + 1), CreditExceeded) << c.what;
    }
}

TEST_P(PartyCreditCommissionTest, OneCommissionRowPerRepresentativeAndInvoice)
{
    const qint64 h = newHeader();
    const engine::ProcResult first = karmozd(h, u" V1 "_s, 250, u"کارمزد ويزيتور"_s);
    ASSERT_EQ(first.returnValue, TmpKarmozdAdded);
    const engine::ResultSet row = db->query(uR"sql(
        SELECT V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt FROM TmpFKarmozd WHERE H_Id = :H)sql"_s,
                                            {{u"H"_s, h}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"V_Code"_s).toString(), u"V1"_s);
    EXPECT_EQ(row.value(0, u"V_AgreeID"_s).toLongLong(), 12);
    EXPECT_EQ(row.value(0, u"K_Price"_s).toLongLong(), 2500000);
    EXPECT_EQ(row.value(0, u"K_SanadDesc"_s).toString(), u"کارمزد ويزيتور"_s);
    EXPECT_EQ(row.value(0, u"ShapeOfSabt"_s).toString(), u"F"_s);
    EXPECT_EQ(count(uR"sql(SELECT Sum_Karmozd FROM TmpHFactor WHERE Id = :H)sql"_s, {{u"H"_s, h}}), 2500000);
    // A second row of the same representative is the unique index's error; another one is welcome.
    try {
        karmozd(h, u"V1"_s, 100, u"دوباره"_s);
        ADD_FAILURE() << "a second row of V1 was written";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.constraint(), u"IX_TmpFKarmozd_Unique"_s);
    }
    EXPECT_EQ(karmozd(h, u"V2"_s, 100, QString()).returnValue, TmpKarmozdAdded);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpFKarmozd WHERE H_Id = :H)sql"_s, {{u"H"_s, h}}), 2);
    // Refusals write nothing.
    const struct {
        const char* what;
        qint64 header;
        QVariant visitor;
        double price;
    } refused[] = {
        {"no such invoice", h + 1000, u"V3"_s, 10},
        {"no representative", h, u"  "_s, 10},
        {"no representative at all", h, QVariant(), 10},
        {"a negative wage", h, u"V3"_s, -1},
    };
    for (const auto& r : refused)
        EXPECT_EQ(karmozd(r.header, r.visitor, r.price, u"x"_s).returnValue, TmpKarmozdRefused) << r.what;
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpFKarmozd)sql"_s), 2);
}

OUTLET_ON_ALL_ENGINES(PartyCreditCommissionTest);

} // namespace

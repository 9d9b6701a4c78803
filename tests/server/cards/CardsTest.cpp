// The customer cards on the server, on both engines: registering, the action's checks under the card's
// lock (each refusal writing nothing), charging with its posting or receipt and link in one call, a
// deduction with its voucher line in one call, the links written and cleared by the money voucher's issue,
// correction and deletion and by a counter sale, and eight stations on the same cards at once.

#include "server/payments/PaymentsFixture.h"

#include "base/SolarDate.h"
#include "server/Modules.h"
#include "server/accounts/DirectPostings.h"
#include "server/cards/CardsServer.h"
#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/payments/IssuedMoneyVoucherEdit.h"

#include <random>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::cards;

namespace
{

// Fixture for the card tests. Its helpers each wrap one stored procedure with fixed dates and
// users, so a test names just the card, the amount and what it varies. Those that return the whole
// result let a test read both the answer code and outputs such as TA_NU. The reading helpers
// (lastValue, realBalance, pending, state) look at the books through the fixture's own connection,
// also after calls made on another one.
class CardsTest : public PaymentsFixture
{
protected:
    // The party's card accounts: postable accounts of the chart, under headings named in AutoCode.
    static inline const QString kCreditAcc =
        u"1001000100011"_s;                                     // Acc_GCreditCard: what a purchase card holds
    static inline const QString kDebitAcc = u"1001000100012"_s; // Acc_GDebitCard: what a credit card spends
    static inline const QString kControl = u"1001000100013"_s;  // Acc_ControlCreditCard
    static inline const QString kTControl = u"1001000100014"_s; // Acc_TControlCreditCard
    // Unlike the four accounts above, this one is named in AutoHesab and gets no row in Guys_Acc:
    // it belongs to the shop's settings, not to the party.
    static inline const QString kGiftExpense = u"1001000100015"_s; // Acc_GiftCardHazineh

    // cardBooks() comes last because it works through db on books that must be open by then. Tests
    // that call freshYear() call cardBooks() again for the same reason: the new books lack the
    // accounts and headings.
    void SetUp() override
    {
        server::registerServerModules();
        PaymentsFixture::SetUp();
        cardBooks();
    }

    // Sets up the chain a card's account is found by: AutoCode names a heading, and Guys_Acc says
    // which account party 00001 has under it. With withControl false the heading HC3 stays set but
    // the party has no account there, the situation ChargeNoAccount is tested with. The ASSERT
    // inside ends this helper alone, not the test that called it.
    void cardBooks(bool withControl = true)
    {
        for (const QString& code : {kCreditAcc, kDebitAcc, kControl, kTControl, kGiftExpense})
            ASSERT_EQ(newAccount(code), server::accounts::AccountCreated) << code.toStdString();
        // HC1 to HC4 are markers that need to match just between AutoCode and Guys_Acc.P_Code
        // below; no account is created under these codes.
        db->exec(uR"sql(UPDATE AutoCode SET Acc_GCreditCard = 'HC1', Acc_GDebitCard = 'HC2',
                        Acc_ControlCreditCard = 'HC3', Acc_TControlCreditCard = 'HC4')sql"_s);
        db->exec(uR"sql(UPDATE AutoHesab SET Acc_GiftCardHazineh = :A)sql"_s, {{u"A"_s, kGiftExpense}});
        // Rows are made for party 00001 alone. Party 00002 stays without card accounts, which the
        // listed charge's ChargeNoAccount case and the holder account test depend on.
        for (const auto& [acc, heading] : {std::pair{kCreditAcc, u"HC1"_s}, std::pair{kDebitAcc, u"HC2"_s},
                                           std::pair{kControl, u"HC3"_s}, std::pair{kTControl, u"HC4"_s}}) {
            if (!withControl && heading == u"HC3"_s)
                continue;
            db->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, :P))sql"_s,
                     {{u"A"_s, acc}, {u"P"_s, heading}});
        }
    }

    // The same day as the TA_Date the helpers send. It is the first day of solar year 1404, so
    // yesterday() falls on the last day of 1403 and the expiry checks also cross a year's end.
    static QString today() { return DateToSolarStr(QDate(2025, 3, 21)); }
    static QString yesterday() { return DateToSolarStr(QDate(2025, 3, 20)); }

    // The defaults give a purchase card (kind C, type N) of party 00001 without a PIN, good until
    // 1405/01/01. Type M makes it a credit card and kind G a gift card. An empty pin is sent as
    // NULL, so the card has no PIN rather than an empty one.
    int newCard(const QString& sn, const QString& kind = u"C"_s, const QString& type = u"N"_s,
                const QString& pin = {}, const QString& expiry = u"1405/01/01"_s,
                const QString& guy = u"00001"_s)
    {
        return db
            ->call(u"New_GCard;1"_s, {{u"GuyCode"_s, guy},
                                      {u"CardSN"_s, sn},
                                      {u"CardPin2"_s, u"xY12ab"_s},
                                      {u"CardPin1"_s, pin.isEmpty() ? QVariant() : QVariant(pin)},
                                      {u"ExpShDate"_s, expiry},
                                      {u"CardKind"_s, kind},
                                      {u"CardType"_s, type},
                                      {u"ChSUser"_s, u"مدير"_s}})
            .returnValue;
    }

    // An action committed at once (a link given that no document holds), as the tests' way to put value on
    // a card.
    engine::ProcResult action(const QString& sn, const QString& kind, qint64 rials,
                              engine::Connection* on = nullptr, QVariant link = qint64(999999),
                              const QString& type = u"C"_s, QVariant parent = {})
    {
        // A kind C action adds value and a kind F action spends it; type R with a parent number
        // reverses that parent. The default link makes the action count as settled. Passing a null
        // QVariant leaves it uncommitted, which blocks the card with ActionPending until it is
        // settled or reversed. TA_NU goes in as 0 and comes back as the new action's number.
        // Threads pass their own connection in `on`.
        return (on ? *on : *db)
            .call(u"GCard_NewAction;1"_s,
                  {{u"CardSN"_s, sn},
                   {u"TA_NU"_s, 0},
                   {u"TA_ActionKind"_s, kind},
                   {u"TA_ActionType"_s, type},
                   {u"TA_User"_s, u"مدير"_s},
                   {u"TA_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(10, 0))},
                   {u"TA_Value"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))},
                   {u"TA_Desc"_s, u"شرح"_s},
                   {u"TA_ParentNU"_s, parent},
                   {u"LinkID"_s, link}});
    }

    // Pays by card into the temporary voucher tmp: the action and the voucher line come from one
    // call. Dt_Acc is sent as NULL, so the server has to find the card account itself, and the
    // action stays uncommitted until the voucher is issued.
    engine::ProcResult deduct(qint64 tmp, const QString& sn, qint64 rials, const QString& pin = {},
                              engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(u"GCard_Deduction;1"_s,
                  {{u"V_Id"_s, tmp},
                   {u"CardSN"_s, sn},
                   {u"TA_Value"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))},
                   {u"TA_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(10, 0))},
                   {u"TA_User"_s, u"صندوقدار"_s},
                   {u"PIN"_s, pin},
                   {u"Se_Acc"_s, buyer},
                   {u"Dt_Acc"_s, QVariant()}});
    }

    // payKind "R" settles the charge with the receipt prepared in tmp, "D" with a direct posting
    // against the party's account. Credit and gift cards send it empty, since their card type
    // decides the posting.
    engine::ProcResult charge(const QString& sn, qint64 rials, const QString& payKind, qint64 tmp = 0,
                              const QString& pin = {}, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(u"GCard_Charge;1"_s, {{u"CardSN"_s, sn},
                                        {u"TA_Value"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))},
                                        {u"TA_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(10, 0))},
                                        {u"TA_User"_s, u"مدير"_s},
                                        {u"PIN"_s, pin},
                                        {u"PayKind"_s, payKind},
                                        {u"TmpVajhID"_s, tmp},
                                        {u"NuSanad"_s, 0}});
    }

    // ReaderCardSN is the card presented at the reader, and the server holds it against the card
    // of the action. The time is an hour after the 10:00 the other helpers use, so a cancellation
    // is dated later than what it cancels.
    engine::ProcResult cancel(qint64 taNu, const QString& presented, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(u"GCard_Cancel;1"_s, {{u"TA_NU"_s, taNu},
                                        {u"ReaderCardSN"_s, presented},
                                        {u"TA_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(11, 0))},
                                        {u"TA_User"_s, u"مدير"_s}});
    }

    // Takes no PIN, as cards charged from a list are not presented. nuSanad 0 opens a new voucher,
    // whose number comes back in Sg_Nu_Sanad; passing that number on puts the next card's posting
    // into the same voucher.
    engine::ProcResult chargeListed(const QString& sn, qint64 rials, qint64 nuSanad = 0)
    {
        return db->call(u"GCard_ChargeListed;1"_s,
                        {{u"CardSN"_s, sn},
                         {u"TA_Value"_s, QVariant::fromValue(Currency::fromRaw(units(rials)))},
                         {u"TA_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(10, 0))},
                         {u"TA_User"_s, u"مدير"_s},
                         {u"NuSanad"_s, nuSanad}});
    }

    // Sends no amount: the server must read the balance itself at the time of the call, which is
    // what the race with a deduction below tests.
    engine::ProcResult removeBalance(const QString& sn, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(u"GCard_RemoveBalance;1"_s, {{u"CardSN"_s, sn},
                                               {u"TA_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(10, 0))},
                                               {u"TA_User"_s, u"مدير"_s},
                                               {u"NuSanad"_s, 0}});
    }

    // The balance stored on the card, in rials. Money is kept as an integer of 1/10000 rial, so
    // 100 rials are stored as 1000000 and the division gives 100 again.
    qint64 lastValue(const QString& sn)
    {
        return count(u"SELECT LastValue FROM GCard WHERE CardSN = :S"_s, {{u"S"_s, sn}}) / 10000;
    }
    // The balance as the server's own function answers it. Tests compare it with lastValue()
    // because the stored column and this answer must stay equal after charges, deductions and
    // cancellations.
    qint64 realBalance(const QString& sn)
    {
        const auto r = db->selectFunction(u"GCardReaLMandeh"_s, {{u"CardID"_s, sn}});
        return r.rows[0][0].toLongLong() / 10000;
    }
    // Counts the card's uncommitted actions, with no date limits. A result above 0 means that the
    // next deduction is refused with ActionPending.
    int pending(const QString& sn)
    {
        return int(db->selectFunction(u"GCardNotCommitRec"_s,
                                      {{u"CardID"_s, sn}, {u"AzDate"_s, {}}, {u"TaDate"_s, {}}})
                       .rowCount());
    }
    // What a refused call must leave as it found: the actions, balances, voucher lines, postings, receipts.
    QString state()
    {
        // Five row counts and the sum of the balances, joined into one string, so a single
        // comparison covers added or removed rows and moved value. COALESCE keeps the sum at 0
        // when a case has deleted the cards. Changes to other columns, such as a status or a PIN,
        // do not show here and need their own check.
        const engine::Row r =
            db->query(
                  uR"sql(SELECT (SELECT COUNT(*) FROM GCard_TAction), (SELECT COALESCE(SUM(LastValue), 0) FROM GCard),
                       (SELECT COUNT(*) FROM TmpDVajh), (SELECT COUNT(*) FROM H_Vajh), (SELECT COUNT(*) FROM Sanad),
                       (SELECT COUNT(*) FROM GCard))sql"_s)
                .rows[0];
        QStringList parts;
        for (const QVariant& v : r)
            parts << v.toString();
        return parts.join(u',');
    }
};

TEST_P(CardsTest, RegisteringKeepsThePinOnlyAsAHashAndRefusesAUsedNumber)
{
    ASSERT_EQ(newCard(u"1234560"_s, u"C"_s, u"N"_s, u"4321"_s), CardRegistered);
    // The column is read directly, since the server answers no PIN. The hash must not contain the
    // PIN's text, yet pwdCompare must still accept the PIN against it.
    const QString stored = db->scalar(u"SELECT CardPin1 FROM GCard WHERE CardSN = '1234560'"_s).toString();
    EXPECT_FALSE(stored.contains(u"4321"_s));
    EXPECT_TRUE(engine::pwdCompare(u"4321"_s, stored));
    // CardPin2 is kept as it was sent, unlike the hashed PIN above.
    EXPECT_EQ(db->scalar(u"SELECT CardPin2 FROM GCard WHERE CardSN = '1234560'"_s).toString(), u"xY12ab"_s);
    EXPECT_EQ(newCard(u"1234560"_s), CardNumberExists);
    // Month 13 makes the expiry date invalid. Number 7770 is refused here and again below for its
    // unknown owner, so each answer comes from its own cause and not from a used number.
    EXPECT_EQ(newCard(u"7770"_s, u"C"_s, u"N"_s, {}, u"1404/13/01"_s), CardBadInput);
    EXPECT_EQ(newCard(u"7770"_s, u"C"_s, u"N"_s, {}, u"1405/01/01"_s, u"99999"_s), CardOwnerUnknown);
    EXPECT_TRUE(db->scalar(u"SELECT CardPin1 FROM GCard WHERE CardSN = '1234560'"_s).isValid());
    // A registration whose chip could not be written goes; one with an action stays.
    ASSERT_EQ(newCard(u"5550"_s), CardRegistered);
    EXPECT_EQ(db->call(u"GCard_Unregister;1"_s, {{u"CardSN"_s, u"5550"_s}}).returnValue, CardUnregistered);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard WHERE CardSN = '5550'"_s), 0);
    // One action is enough to keep the card: removing it would leave a GCard_TAction row naming a
    // card that no longer exists.
    ASSERT_EQ(action(u"1234560"_s, u"C"_s, 10).returnValue, ActionRecorded);
    EXPECT_EQ(db->call(u"GCard_Unregister;1"_s, {{u"CardSN"_s, u"1234560"_s}}).returnValue,
              CardNotUnregistered);
}

// Deactivation (D) can be undone, revocation (B) cannot. The test walks A, D, A, B, then tries
// both ways out of B.
TEST_P(CardsTest, ARevokedCardIsNeverMadeActiveAgain)
{
    ASSERT_EQ(newCard(u"100"_s), CardRegistered);
    auto status = [&](const char* s) {
        return db
            ->call(u"GCard_SetStatus;1"_s, {{u"CardSN"_s, u"100"_s}, {u"LastStatus"_s, QLatin1String(s)}})
            .returnValue;
    };
    EXPECT_EQ(status("D"), StatusChanged);
    // The charge of 10 shows that the status takes effect on actions: it is refused while the card
    // is D and accepted once the card is A again.
    EXPECT_EQ(action(u"100"_s, u"C"_s, 10).returnValue, ActionCardInactive);
    EXPECT_EQ(status("A"), StatusChanged);
    EXPECT_EQ(action(u"100"_s, u"C"_s, 10).returnValue, ActionRecorded);
    EXPECT_EQ(status("B"), StatusChanged);
    EXPECT_EQ(status("A"), StatusRevoked);
    EXPECT_EQ(status("D"), StatusRevoked);
    // The two refused changes must also have left the column alone, so the stored status is read
    // and not just the answers. A new expiry date is refused too, as it would be another way to
    // revive the card.
    EXPECT_EQ(db->scalar(u"SELECT LastStatus FROM GCard WHERE CardSN = '100'"_s).toString(), u"B"_s);
    EXPECT_EQ(db->call(u"GCard_SetExpiry;1"_s, {{u"CardSN"_s, u"100"_s}, {u"ExpShDate"_s, u"1406/01/01"_s}})
                  .returnValue,
              StatusNotActive);
}

// Each check of a payment by card, each refusal leaving everything as it was.
TEST_P(CardsTest, DeductionChecksEachWriteNothing)
{
    // Each case starts from a card holding 100 rials. arrange then brings about the one condition
    // under test, pin and rials go into the deduction, and code is the expected answer. A rials of
    // -1 is not an amount but asks for a deduction into a voucher that does not exist.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString pin;
        qint64 rials;
        int code;
    };
    const QString sn = u"4000"_s;
    const std::vector<Case> cases = {
        {"an uncommitted action", [&] { action(sn, u"C"_s, 5, nullptr, QVariant()); }, {}, 10, ActionPending},
        {"amount 0", [] {}, {}, 0, ActionBadCard},
        {"wrong PIN",
         [&] {
             // No WHERE is needed: the books hold this one card when arrange runs.
             db->exec(u"UPDATE GCard SET CardPin1 = :P"_s, {{u"P"_s, engine::pwdEncrypt(u"11"_s)}});
         },
         u"12"_s, 10, DeductionWrongPin},
        {"PIN left out",
         [&] {
             db->exec(u"UPDATE GCard SET CardPin1 = :P"_s, {{u"P"_s, engine::pwdEncrypt(u"11"_s)}});
         },
         {},
         10,
         DeductionWrongPin},
        {"balance + 1", [] {}, {}, 101, ActionBalanceShort},
        {"expired yesterday",
         [&] {
             // One day before the action's date. The good card after the loop expires on today(),
             // so the two together fix the limit: the expiry day itself still counts as valid.
             db->exec(u"UPDATE GCard SET ExpShDate = :E"_s, {{u"E"_s, yesterday()}});
         },
         {},
         10,
         ActionCardInactive},
        {"deactivated",
         [&] { db->exec(u"UPDATE GCard SET LastStatus = 'D'"_s); },
         {},
         10,
         ActionCardInactive},
        {"no such card",
         [&] {
             // The actions go before the card they name, so no action is left without its card
             // even for a moment.
             db->exec(u"DELETE FROM GCard_TAction"_s);
             db->exec(u"DELETE FROM GCard"_s);
         },
         {},
         10,
         ActionBadCard},
        {"no card account",
         [&] { db->exec(u"DELETE FROM Guys_Acc WHERE P_Code = 'HC1'"_s); },
         {},
         10,
         DeductionLineRefused},
        {"a line the voucher refuses", [] {}, {}, -1, DeductionLineRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh books for each case let the same card number register again and keep one case's
        // damage, such as a deleted account, out of the next.
        freshYear();
        cardBooks();
        ASSERT_EQ(newCard(sn), CardRegistered);
        ASSERT_EQ(action(sn, u"C"_s, 100).returnValue, ActionRecorded);
        c.arrange();
        // For the -1 case the call sends voucher 0 and 10 rials. The card itself passes its checks
        // with 100 on it, so the refusal comes from the voucher line, and the unchanged state
        // shows that the action was not left behind without its line.
        const qint64 tmp = c.rials < 0 ? 0 : newTmp(server::payments::Receipt);
        // Taken after arrange and newTmp, so their own writes are part of the starting state and
        // only the deduction's effect is compared.
        const QString before = state();
        EXPECT_EQ(deduct(tmp, sn, c.rials < 0 ? 10 : c.rials, c.pin).returnValue, c.code);
        EXPECT_EQ(state(), before);
    }
    // Expiring today is still good; the right PIN passes; the balance to the last unit.
    freshYear();
    cardBooks();
    ASSERT_EQ(newCard(sn, u"C"_s, u"N"_s, u"p@ss.1"_s, today()), CardRegistered);
    ASSERT_EQ(action(sn, u"C"_s, 100).returnValue, ActionRecorded);
    const qint64 tmp = newTmp(server::payments::Receipt);
    const auto r = deduct(tmp, sn, 100, u"p@ss.1"_s);
    ASSERT_EQ(r.returnValue, ActionRecorded);
    EXPECT_EQ(lastValue(sn), 0);
    // The voucher line must lead back to the card: its kind is 4, its debit account is the party's
    // card account found by the server, Ch_UserCode holds the action's number and V_No the card's.
    // TRIM removes padding, so the text compares alike on both engines.
    EXPECT_EQ(db->scalar(uR"sql(SELECT V_kind || ':' || TRIM(Dt_Acc) || ':' || Ch_UserCode || ':' || V_No
                                FROM TmpDVajh WHERE V_Id = :V)sql"_s,
                         {{u"V"_s, tmp}})
                  .toString(),
              u"4:"_s + kCreditAcc + u":"_s + r.output(u"TA_NU"_s).toString() + u":"_s + sn);
    // The value has left the card, but the voucher is still temporary, so the action counts as
    // uncommitted.
    EXPECT_EQ(pending(sn), 1);
}

// Follows one deduction of 120 from a card of 500 through its life: uncommitted, settled by the
// issued receipt, linked again by a correction, unsettled by the receipt's deletion and finally
// reversed. The order matters, as each step works on what the one before left.
TEST_P(CardsTest, IssuingTheReceiptCommitsTheDeductionAndTakingItBackFreesIt)
{
    const QString sn = u"4100"_s;
    ASSERT_EQ(newCard(sn), CardRegistered);
    ASSERT_EQ(action(sn, u"C"_s, 500).returnValue, ActionRecorded);
    const qint64 tmp = newTmp(server::payments::Receipt);
    setHeader(tmp, {{u"Acc_TarafHesab"_s, buyer}});
    const auto d = deduct(tmp, sn, 120);
    ASSERT_EQ(d.returnValue, ActionRecorded);
    EXPECT_EQ(pending(sn), 1);
    // The card is refused while its deduction is not settled.
    EXPECT_EQ(deduct(newTmp(server::payments::Receipt), sn, 1).returnValue, ActionPending);
    const auto issued = issue(server::payments::Receipt, tmp);
    ASSERT_EQ(issued.returnValue, server::payments::MoneyVoucherIssued);
    const qint64 nu = issued.output(u"Nu_Vajh"_s).toLongLong();
    const qint64 link = count(u"SELECT IdLinkNumber FROM H_Vajh WHERE Nu_Vajh = :N"_s, {{u"N"_s, nu}});
    // A lambda, because the action's link is read again after the issue, the correction and the
    // deletion, and it changes on the way.
    auto linkOf = [&] {
        return db->scalar(u"SELECT DVajh_LinkID FROM GCard_TAction WHERE TA_NU = :N"_s,
                          {{u"N"_s, d.output(u"TA_NU"_s)}});
    };
    EXPECT_EQ(linkOf().toLongLong(), link);
    EXPECT_EQ(pending(sn), 0);
    // 500 less 120. Issuing the receipt changes the link and not the balance: the value was taken
    // when the deduction was made.
    EXPECT_EQ(lastValue(sn), 380);
    EXPECT_EQ(realBalance(sn), 380);

    // A correction that keeps the card line links it again in the same transaction.
    const qint64 copy = db->call(u"Create_View_DVajh;1"_s, {{u"Nu_DVajh"_s, nu}}).returnValue;
    // The copy's temporary voucher number comes back as the return value. The correction reads its
    // lines from that copy, so it must exist before the next call.
    ASSERT_GT(copy, 0);
    ASSERT_EQ(
        db->call(u"Correction_vajh_Daryaftee;1"_s, {{u"TmpId"_s, copy}, {u"Nu_Vajh"_s, nu}}).returnValue,
        server::payments::VajhCorrected);
    // Asks for a link, not for the same number as before the correction.
    EXPECT_FALSE(linkOf().isNull());
    EXPECT_EQ(pending(sn), 0);

    // Deleting the receipt leaves the deduction unsettled: the card waits for its cancellation.
    ASSERT_EQ(db->call(u"Del_D_Vajh;1"_s, {{u"Nu_Vajh"_s, nu}}).returnValue, 1);
    EXPECT_TRUE(linkOf().isNull());
    EXPECT_EQ(pending(sn), 1);
    // Its cancellation gives the value back and unblocks the card.
    ASSERT_EQ(
        action(sn, u"F"_s, 120, nullptr, QVariant(), u"R"_s, d.output(u"TA_NU"_s).toLongLong()).returnValue,
        ActionRecorded);
    EXPECT_EQ(pending(sn), 0);
    // 380 plus the 120 given back. Deleting the receipt did not return the value by itself; it
    // took the reversing action to do so.
    EXPECT_EQ(lastValue(sn), 500);
    EXPECT_EQ(realBalance(sn), 500);
    // Nor can it be cancelled twice.
    EXPECT_EQ(
        action(sn, u"F"_s, 120, nullptr, QVariant(), u"R"_s, d.output(u"TA_NU"_s).toLongLong()).returnValue,
        ActionBadCard);
}

// Each way of charging: the action, what was posted or received, its link, the balance.
TEST_P(CardsTest, ChargingEachKindPostsAndLinksInOneCall)
{
    // An empty debit on a case that posts stands for the party's own account, which is looked up
    // when the balances are checked. The gift card has neither account because it posts nothing.
    struct Case {
        const char* what;
        QString kind, type, payKind;
        bool receipt;
        QString debit,
            credit; // the posting's accounts ("" for a receipt: the cash box against the card account)
    };
    const std::vector<Case> cases = {
        {"purchase card by receipt", u"C"_s, u"N"_s, u"R"_s, true, kBox, kCreditAcc},
        {"purchase card by debit", u"C"_s, u"N"_s, u"D"_s, false, {}, kCreditAcc},
        {"credit card by control accounts", u"C"_s, u"M"_s, {}, false, kControl, kTControl},
        {"gift card", u"G"_s, u"N"_s, {}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshYear();
        cardBooks();
        const QString sn = u"5000"_s;
        ASSERT_EQ(newCard(sn, c.kind, c.type, u"77"_s), CardRegistered);
        qint64 tmp = 0;
        if (c.receipt) {
            tmp = newTmp(server::payments::Receipt);
            // The receipt must carry exactly the charge's amount, 250, from the card account into
            // the cash box; otherwise the charge is refused with ChargeReceiptMismatch.
            ASSERT_EQ(addLine(tmp, {u"0"_s, 250, kCreditAcc, kBox}).returnValue, 1);
            setHeader(tmp, {{u"Acc_TarafHesab"_s, kCreditAcc}});
        }
        const QString before = state();
        // The wrong PIN comes first and with the same tmp as the good call, so it also shows that
        // a refusal leaves the prepared receipt usable.
        EXPECT_EQ(charge(sn, 250, c.payKind, tmp, u"78"_s).returnValue, DeductionWrongPin);
        EXPECT_EQ(state(), before);
        const auto r = charge(sn, 250, c.payKind, tmp, u"77"_s);
        ASSERT_EQ(r.returnValue, ActionRecorded);
        EXPECT_EQ(lastValue(sn), 250);
        EXPECT_EQ(realBalance(sn), 250);
        EXPECT_EQ(pending(sn), 0);
        // There is no WHERE because one action is expected in these books; a second row would mean
        // that the refused charge had left something. The columns are, in order: link, parent,
        // balance before and balance after.
        const auto a =
            db->query(u"SELECT DVajh_LinkID, TA_ParentNU, BfoCardvalue, AftCardValue FROM GCard_TAction"_s);
        ASSERT_EQ(a.rowCount(), 1);
        EXPECT_EQ(a.rows[0][2].toLongLong(), 0);
        EXPECT_EQ(a.rows[0][3].toLongLong(), units(250));
        // A gift card's charge has no document to link to, and it still counted as settled in the
        // pending check above. It is marked by a parent number of 0. toLongLong() gives 0 for NULL
        // as well, so isNull() is needed to tell the two apart.
        if (c.kind == u"G"_s) {
            EXPECT_EQ(a.rows[0][1].toLongLong(), 0);
            EXPECT_FALSE(a.rows[0][1].isNull());
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad"_s), 0);
            // One charge in a gift card's life.
            EXPECT_EQ(charge(sn, 10, {}, 0, u"77"_s).returnValue, ActionGiftCharged);
            continue;
        }
        const qint64 link = a.rows[0][0].toLongLong();
        ASSERT_GT(link, 0);
        // Both ways must end in the same link number. A receipt holds it in its own header, while
        // a direct posting is found through its LinkNumber row by DS_ID.
        if (c.receipt)
            EXPECT_EQ(count(u"SELECT IdLinkNumber FROM H_Vajh WHERE Nu_Vajh = :N"_s,
                            {{u"N"_s, r.output(u"Nu_Vajh"_s)}}),
                      link);
        else
            EXPECT_EQ(
                count(u"SELECT LinkId FROM LinkNumber WHERE DS_ID = :D"_s, {{u"D"_s, r.output(u"DS_ID"_s)}}),
                link);
        const QString debit = c.debit.isEmpty() ? server::parties::partyAccount(*db, u"00001"_s, 0) : c.debit;
        // Debits count as positive and credits as negative, so one charge of 250 gives +250 on one
        // side and -250 on the other.
        EXPECT_EQ(balanceOf(debit), units(250));
        EXPECT_EQ(balanceOf(c.credit), -units(250));
        // The posting that settles the charge is not deleted from under it.
        if (!c.receipt) {
            // The deletion takes the posting's kind and number and not its DS_ID, so they are
            // looked up first.
            const auto dk = db->query(u"SELECT D_Kind, D_Nu FROM DirectInSanad WHERE DS_ID = :D"_s,
                                      {{u"D"_s, r.output(u"DS_ID"_s)}});
            ASSERT_EQ(dk.rowCount(), 1);
            EXPECT_EQ(
                db->call(u"Del_DirectSanad;1"_s, {{u"D_Kind"_s, dk.rows[0][0]}, {u"D_Nu"_s, dk.rows[0][1]}})
                    .returnValue,
                server::accounts::DirectUsedByCards);
        }
    }
}

TEST_P(CardsTest, AChargeThatCannotBePostedLeavesNoAction)
{
    freshYear();
    cardBooks(false); // the party has no account under the control heading
    // Type M, because a credit card's charge is the one posted through the control accounts, and
    // the heading HC3 has no account for this party here.
    ASSERT_EQ(newCard(u"6000"_s, u"C"_s, u"M"_s), CardRegistered);
    const QString before = state();
    EXPECT_EQ(charge(u"6000"_s, 100, {}).returnValue, ChargeNoAccount);
    EXPECT_EQ(state(), before);
    // A receipt that does not carry the charge's amount is refused the same way.
    ASSERT_EQ(newCard(u"6001"_s), CardRegistered);
    const qint64 tmp = newTmp(server::payments::Receipt);
    // The line holds 90 while the charge asks for 100, so the receipt cannot settle it.
    ASSERT_EQ(addLine(tmp, {u"0"_s, 90, kCreditAcc, kBox}).returnValue, 1);
    setHeader(tmp, {{u"Acc_TarafHesab"_s, kCreditAcc}});
    // A new snapshot, since the card and the receipt's line were added after the first one.
    const QString before2 = state();
    EXPECT_EQ(charge(u"6001"_s, 100, u"R"_s, tmp).returnValue, ChargeReceiptMismatch);
    EXPECT_EQ(state(), before2);
}

// Eight stations charging and deducting the same cards at once.
TEST_P(CardsTest, EightStationsNeverSpendABalanceTwice)
{
    // Each card starts with 40. The stations make 120 calls over three cards, about 40 per card,
    // and spend more often than they charge, so the balances run out repeatedly and the refusal is
    // really exercised.
    const QStringList cards{u"9001"_s, u"9002"_s, u"9003"_s};
    for (const QString& sn : cards) {
        ASSERT_EQ(newCard(sn), CardRegistered);
        ASSERT_EQ(action(sn, u"C"_s, 40).returnValue, ActionRecorded);
    }
    ASSERT_EQ(newCard(u"9100"_s, u"G"_s), CardRegistered);
    constexpr int kStations = 8, kCalls = 15;
    // Guards errors and giftCharges, which the stations share. The server calls are made outside
    // it, so they do run against each other.
    std::mutex m;
    std::vector<std::string> errors;
    int giftCharges = 0;
    // One station with its own connection, as the calls have to compete at the server. Exceptions
    // are caught here because one that left a thread's function would end the whole test program.
    auto station = [&](int s) {
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            // Seeded with the station's number: each station draws the same calls on every run,
            // though the order in which the stations meet at the server differs.
            std::mt19937 rnd(s);
            for (int i = 0; i < kCalls; ++i) {
                const QString sn = cards[int(rnd() % cards.size())];
                // Two calls in three spend, with amounts from 1 to 15. The actions carry
                // action()'s default link, so they are settled at once; otherwise the first of
                // them would block the card for the rest with ActionPending.
                const bool spend = rnd() % 3 != 0;
                const int r = action(sn, spend ? u"F"_s : u"C"_s, 1 + int(rnd() % 15), c.get()).returnValue;
                if (r != ActionRecorded && r != ActionBalanceShort)
                    throw std::runtime_error("answer " + std::to_string(r));
            }
            // All stations try to charge the one gift card. A single success is allowed, so one
            // giftCharges and one action row for card 9100 are expected at the end.
            if (charge(u"9100"_s, 30, {}, 0, {}, c.get()).returnValue == ActionRecorded) {
                std::lock_guard lock(m);
                ++giftCharges;
            }
        } catch (const std::exception& e) {
            std::lock_guard lock(m);
            errors.push_back(e.what());
        }
    };
    std::vector<std::thread> threads;
    for (int s = 0; s < kStations; ++s)
        threads.emplace_back(station, s);
    // After the joins no station is running, so the shared results can be read without the lock.
    for (auto& t : threads)
        t.join();
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(giftCharges, 1);
    for (const QString& sn : cards) {
        SCOPED_TRACE(sn.toStdString());
        EXPECT_GE(lastValue(sn), 0);
        EXPECT_EQ(lastValue(sn), realBalance(sn));
        // Each action's before and after chain: no two stations read the same balance.
        const auto rows = db->query(
            u"SELECT BfoCardvalue, AftCardValue FROM GCard_TAction WHERE CardSN = :S ORDER BY TA_NU"_s,
            {{u"S"_s, sn}});
        // Each action must start from the balance the previous one left. For example, the first
        // charge of 40 goes from 0 to 400000, and a spend of 15 then goes from 400000 to 250000.
        // Had two stations read the same balance, both rows would show the same value before and
        // the chain would break. The order by TA_NU relies on numbers being given in the order the
        // card was changed.
        qint64 running = 0;
        for (const engine::Row& r : rows.rows) {
            EXPECT_EQ(r[0].toLongLong(), running);
            running = r[1].toLongLong();
            EXPECT_GE(running, 0);
        }
        EXPECT_EQ(running / 10000, lastValue(sn));
    }
    // Counted over all cards: the action number must be unique across the whole table, not just
    // within a card.
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT TA_NU) FROM GCard_TAction"_s),
              count(u"SELECT COUNT(*) FROM GCard_TAction"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction WHERE CardSN = '9100'"_s), 1);
}

// Each refusal of a cancellation, in the order the register tests them, writing nothing.
TEST_P(CardsTest, CancellationChecksEachWriteNothing)
{
    const QString sn = u"7000"_s;
    struct Case {
        const char* what;
        // Arranges the card and answers the action to cancel.
        std::function<qint64()> arrange;
        QString presented;
        int code;
    };
    auto nu = [](const engine::ProcResult& r) { return r.output(u"TA_NU"_s).toLongLong(); };
    const std::vector<Case> cases = {
        {"a cancellation row",
         [&] {
             // The deduction is left uncommitted so that it can be reversed, and the number
             // answered is that of the reversing row, which cannot be cancelled in turn.
             const qint64 d = nu(action(sn, u"F"_s, 30, nullptr, QVariant()));
             return nu(action(sn, u"F"_s, 30, nullptr, QVariant(), u"R"_s, d));
         },
         sn, CancelIsCancellation},
        {"an action cancelled already",
         [&] {
             // The same steps as the case above, but the original's number is answered, which now
             // has a reversing row.
             const qint64 d = nu(action(sn, u"F"_s, 30, nullptr, QVariant()));
             action(sn, u"F"_s, 30, nullptr, QVariant(), u"R"_s, d);
             return d;
         },
         sn, CancelDoneBefore},
        {"committed by a voucher", [&] { return nu(action(sn, u"F"_s, 30)); }, sn, CancelCommitted},
        {"committed by a counter sale",
         [&] {
             const qint64 d = nu(action(sn, u"F"_s, 30, nullptr, QVariant()));
             // The action has no voucher link; a counter sale's number in Pos_RID is enough to
             // make it committed.
             db->exec(u"UPDATE GCard_TAction SET Pos_RID = 5 WHERE TA_NU = :N"_s, {{u"N"_s, d}});
             return d;
         },
         sn, CancelCommitted},
        {"another card presented", [&] { return nu(action(sn, u"F"_s, 30, nullptr, QVariant())); }, u"7001"_s,
         CancelOtherCard},
        {"no card presented",
         [&] { return nu(action(sn, u"F"_s, 30, nullptr, QVariant())); },
         {},
         CancelOtherCard},
        {"no such action", [] { return qint64(424242); }, sn, ActionBadCard},
        {"a charge already spent",
         [&] {
             // A charge received, all of the card spent, and then the charge's receipt taken away.
             const qint64 c = nu(action(sn, u"C"_s, 50));
             action(sn, u"F"_s, 150);
             db->exec(u"UPDATE GCard_TAction SET DVajh_LinkID = NULL WHERE TA_NU = :N"_s, {{u"N"_s, c}});
             return c;
         },
         sn, ActionBalanceShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshYear();
        cardBooks();
        ASSERT_EQ(newCard(sn), CardRegistered);
        // Card 7001 really exists, so the refusal comes from its not being the action's card and
        // not from an unknown number.
        ASSERT_EQ(newCard(u"7001"_s), CardRegistered);
        ASSERT_EQ(action(sn, u"C"_s, 100).returnValue, ActionRecorded);
        const qint64 target = c.arrange();
        const QString before = state();
        EXPECT_EQ(cancel(target, c.presented).returnValue, c.code);
        EXPECT_EQ(state(), before);
    }
    // An uncommitted deduction cancelled gives its value back; an unspent charge is taken back.
    freshYear();
    cardBooks();
    ASSERT_EQ(newCard(sn), CardRegistered);
    ASSERT_EQ(action(sn, u"C"_s, 100).returnValue, ActionRecorded);
    // 100 less 40 leaves 60, and the cancellation brings the card back to 100.
    const qint64 d = nu(deduct(newTmp(server::payments::Receipt), sn, 40));
    EXPECT_EQ(lastValue(sn), 60);
    ASSERT_EQ(cancel(d, sn).returnValue, ActionRecorded);
    EXPECT_EQ(lastValue(sn), 100);
    EXPECT_EQ(realBalance(sn), 100);
    EXPECT_EQ(pending(sn), 0);
    const auto r = db->query(uR"sql(SELECT TA_ActionKind, TA_ActionType, TA_ParentNU, TA_Desc, TA_Value
                                    FROM GCard_TAction WHERE TA_ParentNU = :N)sql"_s,
                             {{u"N"_s, d}});
    ASSERT_EQ(r.rowCount(), 1);
    // The reversing row keeps the kind of the action it takes back, here F, and is told apart by
    // type R. Its value stays positive at 40; the type gives the direction.
    EXPECT_EQ(r.rows[0][0].toString(), u"F"_s);
    EXPECT_EQ(r.rows[0][1].toString(), u"R"_s);
    EXPECT_EQ(r.rows[0][3].toString(), u"لغو تراکنش شماره "_s + QString::number(d));
    EXPECT_EQ(r.rows[0][4].toLongLong(), units(40));
    // The same call in the other direction: a charge lifts the card to 125 and cancelling it takes
    // the 25 off again. The null link is needed, since a settled charge would be refused as
    // CancelCommitted.
    const qint64 c = nu(action(sn, u"C"_s, 25, nullptr, QVariant()));
    EXPECT_EQ(lastValue(sn), 125);
    ASSERT_EQ(cancel(c, sn).returnValue, ActionRecorded);
    EXPECT_EQ(lastValue(sn), 100);
    EXPECT_EQ(realBalance(sn), 100);
}

// Two stations cancelling the same action at once: one reverse row, the other refused.
TEST_P(CardsTest, TwoStationsCancelAnActionOnce)
{
    const QString sn = u"7100"_s;
    ASSERT_EQ(newCard(sn), CardRegistered);
    ASSERT_EQ(action(sn, u"C"_s, 100).returnValue, ActionRecorded);
    // Whether the calls really overlap depends on timing, so the race is run three times. A round
    // spends 10 and gets it back, so the next one starts from 100 again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const qint64 d = action(sn, u"F"_s, 10, nullptr, QVariant()).output(u"TA_NU"_s).toLongLong();
        std::mutex m;
        std::vector<int> answers;
        std::vector<std::string> errors;
        std::vector<std::thread> threads;
        for (int s = 0; s < 4; ++s)
            threads.emplace_back([&] {
                try {
                    auto c = inst->connect(u"Shop_1403"_s);
                    // The cancellation runs before the mutex is taken; locking first would line
                    // the stations up and leave nothing to race.
                    const int r = cancel(d, sn, c.get()).returnValue;
                    std::lock_guard lock(m);
                    answers.push_back(r);
                } catch (const std::exception& e) {
                    std::lock_guard lock(m);
                    errors.push_back(e.what());
                }
            });
        for (auto& t : threads)
            t.join();
        ASSERT_TRUE(errors.empty()) << errors.front();
        // Four answers in all: one reversal and three told that it was done before. Neither a
        // failure nor a second success fits these counts.
        EXPECT_EQ(std::count(answers.begin(), answers.end(), int(ActionRecorded)), 1);
        EXPECT_EQ(std::count(answers.begin(), answers.end(), int(CancelDoneBefore)), 3);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM GCard_TAction WHERE TA_ParentNU = :N"_s, {{u"N"_s, d}}), 1);
        EXPECT_EQ(lastValue(sn), 100);
    }
}

// The removal takes what the card holds at the call, even while a deduction on it runs at once.
TEST_P(CardsTest, BalanceRemovalTakesWhatTheCardHoldsUnderItsLock)
{
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QString sn = u"720"_s + QString::number(round);
        ASSERT_EQ(newCard(sn, u"C"_s, u"M"_s), CardRegistered);
        ASSERT_EQ(action(sn, u"C"_s, 100).returnValue, ActionRecorded);
        // Each of the two is written by one thread and read after the joins, so they need no lock;
        // errors can be written by both threads and does.
        int removed = 0, deducted = 0;
        std::vector<std::string> errors;
        std::mutex m;
        // Gives the call its own connection and keeps exceptions inside the thread, where they are
        // recorded instead of ending the program.
        auto guard = [&](auto&& f) {
            try {
                auto c = inst->connect(u"Shop_1403"_s);
                f(*c);
            } catch (const std::exception& e) {
                std::lock_guard lock(m);
                errors.push_back(e.what());
            }
        };
        std::thread spend([&] {
            guard([&](engine::Connection& c) { deducted = action(sn, u"F"_s, 30, &c).returnValue; });
        });
        std::thread remove(
            [&] { guard([&](engine::Connection& c) { removed = removeBalance(sn, &c).returnValue; }); });
        spend.join();
        remove.join();
        ASSERT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(removed, ActionRecorded);
        // Both orders are right. If the deduction comes first, it takes 30 and the removal takes
        // 70. If the removal comes first, it takes 100 and the deduction finds too little.
        EXPECT_TRUE(deducted == ActionRecorded || deducted == ActionBalanceShort) << deducted;
        EXPECT_EQ(lastValue(sn), 0);
        EXPECT_EQ(realBalance(sn), 0);
        // The removal's row is found by the start of its description, since the charge and perhaps
        // the deduction are on the same card. The text after it varies, hence the LIKE.
        const auto r = db->query(uR"sql(SELECT BfoCardvalue, TA_Value, AftCardValue, DVajh_LinkID, TA_Desc
                                        FROM GCard_TAction WHERE CardSN = :S AND TA_Desc LIKE :D)sql"_s,
                                 {{u"S"_s, sn}, {u"D"_s, u"حذف مانده کارت در تاريخ%"_s}});
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.rows[0][1].toLongLong(), units(deducted == ActionRecorded ? 70 : 100));
        // The amount removed equals the balance before it, read under the same lock, so the
        // balance after is exactly 0.
        EXPECT_EQ(r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong());
        EXPECT_EQ(r.rows[0][2].toLongLong(), 0);
        EXPECT_FALSE(r.rows[0][3].isNull());
    }
    // The posting: the party's temporary control account debited, its control account credited.
    EXPECT_EQ(balanceOf(kTControl), -balanceOf(kControl));
    // The sum of the four rounds' removals. Without this check the line above would also pass if
    // nothing had been posted.
    EXPECT_GT(balanceOf(kTControl), 0);
    // A card emptied meanwhile is refused and nothing is written.
    const QString before = state();
    EXPECT_EQ(removeBalance(u"7200"_s).returnValue, RemovalNothingLeft);
    // A purchase card has no balance to remove this way.
    ASSERT_EQ(newCard(u"7300"_s), CardRegistered);
    ASSERT_EQ(action(u"7300"_s, u"C"_s, 10).returnValue, ActionRecorded);
    const QString before2 = state();
    EXPECT_EQ(removeBalance(u"7300"_s).returnValue, ActionBadCard);
    EXPECT_EQ(state(), before2);
    // A new card and its charge of 10 lie between the two snapshots, so they have to differ; this
    // shows that state() does notice such changes.
    EXPECT_NE(before, before2);
}

// Charging marked cards: each refused card writes nothing, the others are charged with voucher and link.
TEST_P(CardsTest, ListedChargeRefusesCardByCardAndChargesTheOthers)
{
    ASSERT_EQ(newCard(u"8001"_s), CardRegistered);                                  // purchase, good
    ASSERT_EQ(newCard(u"8002"_s, u"C"_s, u"M"_s), CardRegistered);                  // credit, good
    ASSERT_EQ(newCard(u"8003"_s), CardRegistered);                                  // deactivated
    ASSERT_EQ(newCard(u"8004"_s, u"C"_s, u"N"_s, {}, yesterday()), CardRegistered); // expired
    ASSERT_EQ(newCard(u"8005"_s), CardRegistered);                                  // uncommitted action
    // Party 00002 has no account under the card headings, so this card is refused with
    // ChargeNoAccount.
    ASSERT_EQ(newCard(u"8006"_s, u"C"_s, u"N"_s, {}, u"1405/01/01"_s, u"00002"_s), CardRegistered);
    ASSERT_EQ(newCard(u"8007"_s, u"G"_s), CardRegistered);                  // not a purchase card
    ASSERT_EQ(newCard(u"8008"_s, u"C"_s, u"N"_s, u"55"_s), CardRegistered); // a PIN is not asked
    ASSERT_EQ(
        db->call(u"GCard_SetStatus;1"_s, {{u"CardSN"_s, u"8003"_s}, {u"LastStatus"_s, u"D"_s}}).returnValue,
        StatusChanged);
    // The null link leaves this charge uncommitted, which blocks the card for the listed charge.
    ASSERT_EQ(action(u"8005"_s, u"C"_s, 5, nullptr, QVariant()).returnValue, ActionRecorded);
    struct Case {
        QString sn;
        int code;
    };
    const std::vector<Case> refused = {{u"8003"_s, ActionCardInactive}, {u"8004"_s, ChargeCardExpired},
                                       {u"8005"_s, ActionPending},      {u"8006"_s, ChargeNoAccount},
                                       {u"8007"_s, ActionBadCard},      {u"9999"_s, ActionBadCard}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sn.toStdString());
        const QString before = state();
        EXPECT_EQ(chargeListed(c.sn, 70).returnValue, c.code);
        EXPECT_EQ(state(), before);
    }
    // The limits of the amount, tried on a card that is otherwise good: 0 is too little and one
    // rial above kMaxChargeRials too much.
    EXPECT_EQ(chargeListed(u"8001"_s, 0).returnValue, ActionBadCard);
    EXPECT_EQ(chargeListed(u"8001"_s, qint64(kMaxChargeRials) + 1).returnValue, ActionBadCard);
    // The first card opens a voucher; the run's others go into it.
    const auto first = chargeListed(u"8001"_s, 70);
    ASSERT_EQ(first.returnValue, ActionRecorded);
    const qint64 voucher = first.output(u"Sg_Nu_Sanad"_s).toLongLong();
    ASSERT_GT(voucher, 0);
    for (const QString sn : {u"8002"_s, u"8008"_s}) {
        SCOPED_TRACE(sn.toStdString());
        const auto r = chargeListed(sn, 70, voucher);
        ASSERT_EQ(r.returnValue, ActionRecorded);
        EXPECT_EQ(r.output(u"Sg_Nu_Sanad"_s).toLongLong(), voucher);
    }
    for (const QString sn : {u"8001"_s, u"8002"_s, u"8008"_s}) {
        SCOPED_TRACE(sn.toStdString());
        EXPECT_EQ(lastValue(sn), 70);
        EXPECT_EQ(pending(sn), 0);
        // Follows the link from the action to its posting. Exactly one row means that the card has
        // one charge with one posting behind it, even though the three share a voucher.
        EXPECT_EQ(
            count(uR"sql(SELECT COUNT(*) FROM GCard_TAction A JOIN LinkNumber L ON L.LinkId = A.DVajh_LinkID
                               JOIN DirectInSanad D ON D.DS_ID = L.DS_ID WHERE A.CardSN = :S)sql"_s,
                  {{u"S"_s, sn}}),
            1);
    }
    // The two purchase cards credit the card account with 70 each, 140 together. The credit card's
    // 70 is a debit on the control account and a credit on the temporary one, the reverse of what
    // a balance removal posts.
    EXPECT_EQ(balanceOf(kCreditAcc), -units(140));
    EXPECT_EQ(balanceOf(kControl), units(70));
    EXPECT_EQ(balanceOf(kTControl), -units(70));
}

// A purchase or credit card's holder gets its card account under the heading of its card type before the
// card is issued; without the heading nothing is made, and a second call makes no second account.
TEST_P(CardsTest, TheHolderAccountIsMadeUnderItsHeadingOnce)
{
    const auto holder = [&](const char* type) {
        return db
            ->call(u"GCard_HolderAccount;1"_s,
                   {{u"GuyCode"_s, u"00002"_s}, {u"CardType"_s, QString::fromLatin1(type)}})
            .returnValue;
    };
    const auto accountsOf = [&](const QString& heading) {
        return db
            ->scalar(u"SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '00002' AND P_Code = :H"_s,
                     {{u"H"_s, heading}})
            .toInt();
    };
    const auto all = [&] {
        return db->scalar(u"SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = '00002'"_s).toInt();
    };
    const int before = all();
    // Takes away the headings cardBooks() had set, so that both card types can be tried without
    // one. The count for party 00002 must then stay as it was.
    db->exec(u"UPDATE AutoCode SET Acc_GCreditCard = NULL, Acc_GDebitCard = NULL"_s);
    EXPECT_EQ(holder("N"), HolderHeadingUnset);
    EXPECT_EQ(holder("M"), HolderHeadingUnset);
    EXPECT_EQ(all(), before);
    for (const auto& [code, column] :
         {std::pair{u"20010050"_s, "Acc_GCreditCard"}, std::pair{u"20010051"_s, "Acc_GDebitCard"}}) {
        // The headings are created as accounts that may have children, because the holder's
        // accounts are to be opened beneath them. A Message of 0 means that the account was made.
        ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                 {u"L_Bestan"_s, 0},
                                                 {u"Can_Child"_s, true},
                                                 {u"ReadOnly"_s, false},
                                                 {u"Acc_Code"_s, code},
                                                 {u"Acc_Name"_s, u"کارت هاي خريد"_s},
                                                 {u"Status"_s, QVariant()},
                                                 {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
        // A column name cannot be bound as a parameter, so it is put into the text; the two names
        // come from the list above.
        db->exec(u"UPDATE AutoCode SET %1 = :H"_s.arg(QLatin1String(column)), {{u"H"_s, code}});
    }
    // Both calls answer ready, whether the account was made or found, so the count below is what
    // shows that the second made none.
    EXPECT_EQ(holder("N"), HolderAccountReady);
    EXPECT_EQ(holder("N"), HolderAccountReady);
    EXPECT_EQ(accountsOf(u"20010050"_s), 1);
    EXPECT_EQ(accountsOf(u"20010051"_s), 0);
    // The charge's lookup finds it through the party's own account.
    const QString own = server::parties::partyAccount(*db, u"00002"_s, 2);
    // Goes the way a charge does, from the party's own account to its card account, to show that
    // the new account can be used and not merely exists.
    const engine::ResultSet found = db->selectFunction(u"AccGCreditOneHesab"_s, {{u"AccCode"_s, own}});
    ASSERT_EQ(found.rowCount(), 1);
    // The account's first eight characters are the heading's code; what follows is its own part.
    EXPECT_EQ(found.rows[0][0].toString().left(8), u"20010050"_s);
    EXPECT_EQ(holder("M"), HolderAccountReady);
    EXPECT_EQ(accountsOf(u"20010051"_s), 1);
    // Both headings are set by now, so the failure comes from the party, which does not exist.
    EXPECT_EQ(db->call(u"GCard_HolderAccount;1"_s, {{u"GuyCode"_s, u"99999"_s}, {u"CardType"_s, u"N"_s}})
                  .returnValue,
              HolderAccountFailed);
}

// TEST_P cases run only once their suite is instantiated, which this line does for the engines. A
// new test in this suite needs nothing further.
OUTLET_ON_ALL_ENGINES(CardsTest);

} // namespace

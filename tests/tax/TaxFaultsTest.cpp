// A faulty middleware, counted at the peer: each send the program decides is one request on the wire
// whatever the middleware does with the connection, a sale is never recorded twice, a refusal of a repeat
// never writes over an acceptance, and a claim left by a killed workstation keeps no one waiting. On both
// engines: the ledger's clock is the database's.
#include "TaxFixture.h"

#include "server/tax/TaxServer.h"

#include <cstdlib>

namespace taxtest
{
namespace
{

using tax::SendDocumentToTaxService;
using tax::TaxSendOutcome;
namespace st = server::tax;

class TaxFaultsTest : public TaxFixture, public ::testing::WithParamInterface<engine::EngineKind>
{
protected:
    engine::EngineKind engineKind() const override { return GetParam(); }
    void SetUp() override
    {
        TaxFixture::SetUp();
        // As the middleware does: a document it already took is refused, never taken twice.
        peer->refuseRepeats = true;
        service.timeoutMs = 400;
    }
    qsizetype postsOf(qint64 number) const
    {
        qsizetype n = 0;
        for (const taxpeer::Request& r : peer->posts())
            n += r.value(u"NuFo"_s) == QString::number(number);
        return n;
    }
    // A claim of the sale as the ledger's procedure answers it, without anything sent.
    int claimAs(qint64 number, const QString& station)
    {
        return db
            ->call(u"TaxSend_Claim;1"_s, {{u"DocKind"_s, u"FO"_s},
                                          {u"DocNumber"_s, number},
                                          {u"Operation"_s, u"P"_s},
                                          {u"CopyId"_s, 0},
                                          {u"Workstation"_s, station},
                                          {u"Retry"_s, 0}})
            .returnValue;
    }
    int linksOf(qint64 number)
    {
        return db
            ->scalar(uR"sql(
                SELECT COUNT(*) FROM LinkNumberTax T JOIN LinkNumber L ON L.LinkId = T.LinkId
                WHERE L.NuFO = :N)sql"_s,
                     {{u"N"_s, number}})
            .toInt();
    }
};

TEST_P(TaxFaultsTest, EachSendIsOneRequestAndNoSaleIsRecordedTwice)
{
    struct Case {
        const char* what;
        taxpeer::Answer first;
        TaxSendOutcome outcome; // of the first send
        QString ledger;         // after it
        int linksAfterFirst;    // the middleware's records of the sale after it
        bool asked;             // whether the next send asks "send again?" (the user agrees)
        TaxSendOutcome secondSend;
        qsizetype postsInAll;
    };
    const QByteArray refusal = R"({"resultKind":3,"resultDesc":"کد کالا معتبر نیست"})";
    const Case cases[] = {
        {"cut after reading, having recorded",
         {200, std::nullopt, false, true, true},
         TaxSendOutcome::Unknown,
         st::kUnknown,
         1,
         false,
         TaxSendOutcome::AlreadySent,
         1},
        {"cut after reading, not having recorded",
         {200, std::nullopt, false, true, false},
         TaxSendOutcome::Unknown,
         st::kUnknown,
         0,
         true,
         TaxSendOutcome::Accepted,
         2},
        {"no answer in time, having recorded",
         {200, std::nullopt, true, false, true},
         TaxSendOutcome::Unknown,
         st::kUnknown,
         1,
         false,
         TaxSendOutcome::AlreadySent,
         1},
        {"status 500",
         {500, QByteArray("busy"), false, false, true},
         TaxSendOutcome::Unknown,
         st::kUnknown,
         0,
         true,
         TaxSendOutcome::Accepted,
         2},
        {"a refusal",
         {200, refusal, false, false, false},
         TaxSendOutcome::Refused,
         st::kRefused,
         0,
         false,
         TaxSendOutcome::Accepted,
         2},
        {"cut after reading, recording late",
         {200, std::nullopt, false, true, true, true},
         TaxSendOutcome::Unknown,
         st::kUnknown,
         0,
         true,
         TaxSendOutcome::AlreadySent,
         2},
    };
    qint64 number = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++number;
        sale(number);
        ScriptedDialogs dialogs;
        peer->answers[kSendFo] = c.first;
        dialogs.answer(MrOk); // what the first send tells
        EXPECT_EQ(SendDocumentToTaxService(saleDocument(number), service), c.outcome);
        EXPECT_EQ(postsOf(number), 1) << "one send, one request, whatever became of the connection";
        EXPECT_EQ(ledgerState(number), c.ledger);
        EXPECT_EQ(linksOf(number), c.linksAfterFirst);

        peer->answers.remove(kSendFo);
        if (c.asked)
            dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_EQ(SendDocumentToTaxService(saleDocument(number), service), c.secondSend);
        EXPECT_EQ(messages(dialogs).contains(tax::TaxUnknownQuestion()), c.asked);
        EXPECT_EQ(postsOf(number), c.postsInAll);
        EXPECT_EQ(ledgerState(number), st::kAccepted);
        EXPECT_EQ(linksOf(number), 1) << "the middleware holds the sale once";

        // Accepted: nothing goes again, from any workstation.
        tax::SetTaxWorkstation(u"till-2"_s);
        dialogs.answer(MrOk);
        EXPECT_EQ(SendDocumentToTaxService(saleDocument(number), service), TaxSendOutcome::AlreadySent);
        tax::SetTaxWorkstation(u"till-1"_s);
        EXPECT_EQ(postsOf(number), c.postsInAll);
        EXPECT_EQ(linksOf(number), 1);
    }
}

TEST_P(TaxFaultsTest, ARefusalOfARepeatNeverWritesOverTheAcceptance)
{
    sale(601);
    ScriptedDialogs dialogs;
    // The middleware took the sale, dropped the line and wrote its record only when the next send came.
    peer->answers[kSendFo] = {200, std::nullopt, false, true, true, true};
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(601), service), TaxSendOutcome::Unknown);
    EXPECT_EQ(linksOf(601), 0);

    peer->answers.remove(kSendFo);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(601), service), TaxSendOutcome::AlreadySent);
    EXPECT_EQ(messages(dialogs).last(), tax::TaxAlreadySentText());
    const engine::ResultSet row = db->query(u"SELECT State, ResultKind FROM TaxSend WHERE DocNumber = 601"_s);
    EXPECT_EQ(row.value(0, u"State"_s).toString(), st::kAccepted);
    EXPECT_EQ(row.value(0, u"ResultKind"_s).toInt(), 1);

    // No third request: the ledger holds the acceptance.
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(601), service), TaxSendOutcome::AlreadySent);
    EXPECT_EQ(postsOf(601), 2);
    EXPECT_EQ(linksOf(601), 1);
}

TEST_P(TaxFaultsTest, WithTheMiddlewareSilentAnUnknownOutcomeAsksNothingAndSendsNothing)
{
    sale(611);
    ScriptedDialogs dialogs;
    peer->answers[kSendFo] = {200, std::nullopt, false, true, false};
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(611), service), TaxSendOutcome::Unknown);

    const quint16 port = peer->port();
    peer->close();
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(611), service), TaxSendOutcome::Unknown);
    EXPECT_EQ(messages(dialogs).last(), tax::TaxUnknownNoAnswerText());
    EXPECT_FALSE(messages(dialogs).contains(tax::TaxUnknownQuestion()));
    EXPECT_EQ(ledgerState(611), st::kUnknown);

    ASSERT_TRUE(peer->listen(port));
    peer->answers.remove(kSendFo);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(611), service), TaxSendOutcome::Accepted);
    EXPECT_EQ(messages(dialogs).at(messages(dialogs).size() - 2), tax::TaxUnknownQuestion());
    EXPECT_EQ(postsOf(611), 2);
}

TEST_P(TaxFaultsTest, AKilledClaimantWhoseUserDeclinesLeavesTheSaleSendableAtOnceElsewhere)
{
    sale(621);
    // till-1 claimed the sale and was killed before anything went out.
    ASSERT_EQ(claimAs(621, u"till-1"_s), st::TaxSendClaimed);
    ScriptedDialogs dialogs;
    // Meanwhile another workstation is told it is being sent.
    tax::SetTaxWorkstation(u"till-2"_s);
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(621), service), TaxSendOutcome::Busy);
    // Restarted, till-1's user sends it and declines "send again?".
    tax::SetTaxWorkstation(u"till-1"_s);
    dialogs.answer(MrNo);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(621), service), TaxSendOutcome::Declined);
    EXPECT_EQ(ledgerState(621), st::kUnknown) << "declining settles the claim";
    EXPECT_EQ(posts(), 0);

    // At once, not ten minutes later, till-2 may send it.
    tax::SetTaxWorkstation(u"till-2"_s);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(621), service), TaxSendOutcome::Accepted);
    EXPECT_EQ(postsOf(621), 1);
    EXPECT_EQ(linksOf(621), 1);
}

TEST_P(TaxFaultsTest, AClaimsAgeIsTheDatabasesClockNotTheWorkstations)
{
    sale(631);
    const auto claim = [&](const QString& station) { return claimAs(631, station); };
    ASSERT_EQ(claim(u"till-1"_s), st::TaxSendClaimed);
    // The claim's time is the database's own.
    const QDateTime dbNow = QDateTime::fromString(
        db->scalar(u"SELECT "_s + db->dialect().nowText()).toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    const QDateTime claimed =
        QDateTime::fromString(db->scalar(u"SELECT ClaimedAt FROM TaxSend WHERE DocNumber = 631"_s)
                                  .toString()
                                  .left(19)
                                  .replace(u'T', u' '),
                              u"yyyy-MM-dd HH:mm:ss"_s);
    ASSERT_TRUE(claimed.isValid());
    EXPECT_LE(std::abs(claimed.secsTo(dbNow)), 5);

    // Just inside the limit by the database's clock: still in progress.
    db->exec(u"UPDATE TaxSend SET ClaimedAt = :T WHERE DocNumber = 631"_s,
             {{u"T"_s, dbNow.addSecs(-st::kAbandonedSendSeconds + 60).toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    EXPECT_EQ(claim(u"till-2"_s), st::TaxSendBusy);
    EXPECT_EQ(ledgerState(631), st::kSending);
    // Past it: left by a crash, settled unknown by the claim that found it.
    db->exec(u"UPDATE TaxSend SET ClaimedAt = :T WHERE DocNumber = 631"_s,
             {{u"T"_s, dbNow.addSecs(-st::kAbandonedSendSeconds - 60).toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    EXPECT_EQ(claim(u"till-2"_s), st::TaxSendOutcomeUnknown);
    EXPECT_EQ(ledgerState(631), st::kUnknown);
}

OUTLET_ON_ALL_ENGINES(TaxFaultsTest);

} // namespace
} // namespace taxtest

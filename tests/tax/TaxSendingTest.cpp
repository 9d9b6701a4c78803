// A document goes to the middleware at most once: what each outcome writes in the ledger, what a second
// send does after each, and two workstations sending the same invoice at once.
#include "TaxFixture.h"

#include "server/tax/TaxServer.h"

namespace taxtest
{
namespace
{

using tax::SendDocumentToTaxService;
using tax::TaxSendOutcome;
namespace st = server::tax;

// Sends documents through the real client to a peer on loopback and compares four things after
// each step: the outcome returned, the messages shown, the requests that arrived and the ledger's
// state. A scripted peer answer creates the fault; removing it brings back the peer's normal,
// accepting behaviour for the next send. Dialog answers are queued before the send that uses them,
// so their number also states how many dialogs that send may show.
class TaxSendingTest : public TaxFixture
{
};

TEST_F(TaxSendingTest, AnAcceptedInvoiceIsPostedOnceAndNotAgain)
{
    sale(123);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(123), service), TaxSendOutcome::Accepted);
    // Compares the whole list, so a second message would fail as well as a wrong one.
    EXPECT_EQ(messages(dialogs), QStringList{tax::TaxSentText()});
    ASSERT_EQ(posts(), 1);
    EXPECT_EQ(peer->posts()[0].value(u"NuFo"_s), u"123"_s);
    EXPECT_EQ(ledgerState(123), st::kAccepted);
    EXPECT_EQ(links(), 1);

    dialogs.answer(MrOk);
    // The ledger already says accepted, so the client tells the user and makes no request.
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(123), service), TaxSendOutcome::AlreadySent);
    EXPECT_EQ(messages(dialogs).last(), tax::TaxAlreadySentText());
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(links(), 1);
}

TEST_F(TaxSendingTest, AfterATimeOutASecondSendAsksAndNoPostsNothing)
{
    sale(124);
    // The middleware read the request, wrote nothing and never answered.
    peer->answers[kSendFo] = {200, std::nullopt, true, false, false};
    // The peer never answers, so this is how long the test waits; the fixture's 3000 ms would only
    // slow it.
    service.timeoutMs = 300;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the client's failure text
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(124), service), TaxSendOutcome::Unknown);
    EXPECT_EQ(ledgerState(124), st::kUnknown);
    EXPECT_EQ(posts(), 1);

    peer->answers.remove(kSendFo);
    // Declining ends the send: the question is the last message and no second answer is needed.
    dialogs.answer(MrNo);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(124), service), TaxSendOutcome::Declined);
    EXPECT_EQ(messages(dialogs).last(), tax::TaxUnknownQuestion());
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(ledgerState(124), st::kUnknown);

    // Yes to the question, then OK to the success message.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(124), service), TaxSendOutcome::Accepted);
    EXPECT_EQ(posts(), 2);
    EXPECT_EQ(ledgerState(124), st::kAccepted);
}

TEST_F(TaxSendingTest, ARecordWrittenBeforeSilenceSettlesTheSendWithoutAPost)
{
    sale(125);
    // Silent again, but this time with the record written, so the year database knows what the
    // client was not told.
    peer->answers[kSendFo] = {200, std::nullopt, true, false, true};
    service.timeoutMs = 300;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(125), service), TaxSendOutcome::Unknown);
    EXPECT_EQ(links(), 1);

    peer->answers.remove(kSendFo);
    // A single OK and no Yes: the record found in the database settles the unknown outcome, so the
    // question is not asked.
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(125), service), TaxSendOutcome::AlreadySent);
    EXPECT_EQ(messages(dialogs).last(), tax::TaxAlreadySentText());
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(ledgerState(125), st::kAccepted);
}

TEST_F(TaxSendingTest, TwoWorkstationsAtOncePostOnce)
{
    sale(126);
    ScriptedDialogs dialogs;
    // Holds the nested send's outcome and also marks that it has run.
    std::optional<TaxSendOutcome> second;
    // While the first workstation's request is with the middleware, the second sends the same invoice.
    peer->onRequest = [&](const taxpeer::Request& r) {
        // Requests other than a POST come before the claim matters here and are passed over; once
        // the nested send has returned, later posts are passed over too.
        if (r.method != "POST" || second)
            return;
        // The name has to differ: a claim held by another workstation gives Busy, while a
        // workstation meeting its own claim is asked whether to send again.
        tax::SetTaxWorkstation(u"till-2"_s);
        second = SendDocumentToTaxService(saleDocument(126), service);
        // Restored before the handler returns, so the first send finishes under the name it
        // claimed with.
        tax::SetTaxWorkstation(u"till-1"_s);
    };
    dialogs.answer(MrOk); // the second's refusal
    dialogs.answer(MrOk); // the first's success
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(126), service), TaxSendOutcome::Accepted);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, TaxSendOutcome::Busy);
    // The nested send ends first, so its refusal comes before the first send's success.
    EXPECT_EQ(messages(dialogs), (QStringList{tax::TaxBusyText(), tax::TaxSentText()}));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(links(), 1);
}

TEST_F(TaxSendingTest, AMiddlewareThatDoesNotAnswerStopsTheSendAndItGoesLater)
{
    sale(127);
    // Kept so that the peer can come back on the port the service address already names.
    const quint16 port = peer->port();
    peer->close();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // Undelivered, not Unknown: nothing reached the middleware, so the later send goes out without
    // a question.
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(127), service), TaxSendOutcome::Undelivered);
    EXPECT_EQ(messages(dialogs), QStringList{tax::TaxNoAnswerText()});
    EXPECT_EQ(ledgerState(127), st::kUndelivered);

    ASSERT_TRUE(peer->listen(port));
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(127), service), TaxSendOutcome::Accepted);
    // The attempt against the closed port never became a request, so only the later one counts.
    EXPECT_EQ(posts(), 1);
}

TEST_F(TaxSendingTest, EmptyAndRefusingAnswersAreToldAndRecorded)
{
    sale(128);
    sale(129);
    ScriptedDialogs dialogs;
    // An empty reply leaves the description as it was: the user hears that the outcome is unknown.
    peer->answers[kSendFo] = {200, QByteArray(), false, false, false};
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(128), service), TaxSendOutcome::Unknown);
    EXPECT_EQ(messages(dialogs).last(), tax::TaxEmptyAnswerText());
    EXPECT_EQ(ledgerState(128), st::kUnknown);

    peer->answers[kSendFo] = {200, QByteArray(R"({"resultKind":3,"resultDesc":"کد کالا معتبر نیست"})"), false,
                              false, false};
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(129), service), TaxSendOutcome::Refused);
    EXPECT_EQ(messages(dialogs).last(), u"کد کالا معتبر نیست"_s);
    // The refusal's kind and text must be stored as received, not only shown.
    const engine::ResultSet row =
        db->query(u"SELECT State, ResultKind, ResultDesc FROM TaxSend WHERE DocNumber = 129"_s);
    EXPECT_EQ(row.value(0, u"State"_s).toString(), st::kRefused);
    EXPECT_EQ(row.value(0, u"ResultKind"_s).toInt(), 3);
    EXPECT_EQ(row.value(0, u"ResultDesc"_s).toString(), u"کد کالا معتبر نیست"_s);

    // A refused invoice is sent again once mended.
    peer->answers.remove(kSendFo);
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(saleDocument(129), service), TaxSendOutcome::Accepted);
    // One for sale 128, and two for 129: the refused send and the accepted one.
    EXPECT_EQ(posts(), 3);
}

TEST_F(TaxSendingTest, AReturnACorrectionAndACancellationNameWhatTheyReferTo)
{
    // A return has a link row of its own, found by NuBFO; the correction and the cancellation of
    // 32 need none here.
    db->exec(u"INSERT INTO LinkNumber (NuBFO) VALUES (31)"_s);
    ScriptedDialogs dialogs;
    tax::TaxDocument back;
    back.kind = u"BFO"_s;
    back.number = 31;
    back.operation = u'P';
    back.refUid = u"SALEUID"_s;
    tax::TaxDocument edited = saleDocument(32);
    edited.operation = u'E';
    edited.copyId = 5;
    edited.refUid = u"UID32"_s;
    tax::TaxDocument cancelled = saleDocument(32);
    cancelled.operation = u'D';
    cancelled.copyId = 9;
    cancelled.refUid = u"UID32E"_s;
    // The order fixes the indexes used below: 0 the return, 1 the correction, 2 the cancellation.
    for (const tax::TaxDocument& d : {back, edited, cancelled}) {
        dialogs.answer(MrOk);
        EXPECT_EQ(SendDocumentToTaxService(d, service), TaxSendOutcome::Accepted);
    }
    const QList<taxpeer::Request> sent = peer->posts();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].value(u"NuBFo"_s), u"31"_s);
    EXPECT_EQ(sent[0].value(u"refrenceTaxIDForThisInVoice"_s), u"SALEUID"_s);
    EXPECT_EQ(sent[1].value(u"NuEditedFO"_s), u"32"_s);
    EXPECT_EQ(sent[1].value(u"refrenceTaxIDForThisInVoice"_s), u"UID32"_s);
    // A cancellation is named by its copy, 9, where the correction above is named by the sale's
    // number, 32.
    EXPECT_EQ(sent[2].value(u"DraftID_DeletedFo"_s), u"9"_s);
    EXPECT_EQ(sent[2].value(u"refrenceTaxIDForThisInVoice"_s), u"UID32E"_s);
    // A second correction keeps another copy: it is a send of its own.
    edited.copyId = 6;
    dialogs.answer(MrOk);
    EXPECT_EQ(SendDocumentToTaxService(edited, service), TaxSendOutcome::Accepted);
    EXPECT_EQ(posts(), 4);
    // The middleware's records settle an unknown outcome of each kind by what they refer to.
    EXPECT_TRUE(tax::TaxLinkRecorded(*db, back));
    EXPECT_TRUE(tax::TaxLinkRecorded(*db, cancelled));
    // Copy 9 was just found with its real reference; with another reference it is not, so the
    // match rests on the reference and not on the copy.
    cancelled.refUid = u"NOSUCH"_s;
    EXPECT_FALSE(tax::TaxLinkRecorded(*db, cancelled));
}

} // namespace
} // namespace taxtest

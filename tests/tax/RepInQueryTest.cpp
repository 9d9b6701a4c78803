// The tax status inquiry: its list and colours, one inquiry for every waiting reference in batches under
// the query limit, the error list of a row, and deleting a failed record under the sale's correction right.
#include "TaxFixture.h"

#include "tax/URepInQuery.h"

#include "core/data/UDM0.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

namespace taxtest
{
namespace
{

using tax::TFRepInQuery;

// The list's statement is the form's own: on both engines (PostgreSQL with OUTLET_TEST_FORMS_PG).
class RepInQueryTest : public TaxFixture, public ::testing::WithParamInterface<engine::EngineKind>
{
protected:
    // The test parameter picks the engine, so one test body serves each of them.
    engine::EngineKind engineKind() const override { return GetParam(); }
    void SetUp() override
    {
        // The base goes first, since the statements below already work through its db.
        TaxFixture::SetUp();
        // CurrentAccess is global and outlives the test, so the old rights are kept here for
        // TearDown to put back.
        saved = CurrentAccess.F_FO_Access;
        CurrentAccess.F_FO_Access = AccessToAmaliat{TypeAmaliat::FA_View, TypeAmaliat::FA_Edit};
        db->exec(u"INSERT INTO LinkNumber (NuFO) VALUES (700)"_s);
        // The id of sale 700 is read back because record() hangs its rows on it.
        link = db->scalar(u"SELECT LinkId FROM LinkNumber WHERE NuFO = 700"_s).toLongLong();
    }
    void TearDown() override
    {
        CurrentAccess.F_FO_Access = saved;
        // m_dm dies with the fixture. A failed ASSERT leaves a test before its own reset of FDM0,
        // and the pointer would then dangle into the next test.
        if (FDM0 == &m_dm)
            FDM0 = nullptr;
        TaxFixture::TearDown();
    }
    // Writes one tax record for sale 700 and returns its id, read as the highest rID in the table.
    // A null status or error list is bound as a null of string type, because an empty QVariant
    // carries no type for the parameter.
    qint64 record(const QString& uid, const QVariant& status, const QString& ref, const QVariant& errors = {},
                  const QString& kind = u"P"_s)
    {
        db->exec(uR"sql(
            INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid, SendDate, SR_RefNum, IQ_Status, IQ_ErrorList)
            VALUES (:L, :K, :U, '2024-07-22 10:00:00', :R, :S, :E))sql"_s,
                 {{u"L"_s, link},
                  {u"K"_s, kind},
                  {u"U"_s, uid},
                  {u"R"_s, ref},
                  {u"S"_s, status.isNull() ? QVariant(QMetaType::fromType<QString>()) : status},
                  {u"E"_s, errors.isNull() ? QVariant(QMetaType::fromType<QString>()) : errors}});
        return db->scalar(u"SELECT MAX(rID) FROM LinkNumberTax"_s).toLongLong();
    }
    // The settings module pointing at the peer, for the sends the form makes itself.
    void settingsAtPeer()
    {
        // FDM0 stays on m_dm after this returns; the test resets it at its end, and TearDown does
        // if the test stops early.
        m_dm.VexaTaxServiceURL = peer->host();
        m_dm.VexaTaxServicePort = QString::number(peer->port());
        m_dm.AcitveDbName = kYear;
        FDM0 = &m_dm;
    }
    QString shown(const TFRepInQuery& f, int row, const QString& field)
    {
        return f.MSInQuery->value(row, field).toString();
    }

    AccessToAmaliat saved;
    qint64 link = 0;
    TFDM0 m_dm;
};

TEST_P(RepInQueryTest, TheListNamesKindsAndStatesAndColoursTheSettledRows)
{
    record(u"U1"_s, u"SUCCESS"_s, u"R1"_s);
    record(u"U2"_s, u"FAILED"_s, u"R2"_s, {}, u"E"_s);
    record(u"U3"_s, u"PENDING"_s, u"R3"_s, {}, u"D"_s);
    record(u"U4"_s, {}, u"R4"_s);
    TFRepInQuery f;
    ASSERT_EQ(f.MSInQuery->rowCount(), 4);
    EXPECT_EQ(f.windowTitle(), TFRepInQuery::Caption());
    // Both lists are indexed by row, so they also pin that the records are listed in the order
    // they were written. The fourth record has a null status and must read as unknown rather than
    // as pending.
    const QStringList kinds{u"اصلی"_s, u"ویرایش شده"_s, u"ابطال شده"_s, u"اصلی"_s};
    const QStringList states{u"موفق"_s, u"ناموفق"_s, u"در حال بررسی"_s, u"نامشخص"_s};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(shown(f, r, u"Kind"_s), kinds[r]);
        EXPECT_EQ(shown(f, r, u"Status"_s), states[r]);
        EXPECT_EQ(shown(f, r, u"NuFO"_s), u"700"_s);
        // The stored 2024-07-22 is shown in the Persian calendar: 1 Mordad 1403.
        EXPECT_EQ(shown(f, r, u"ErsalShDate"_s), u"1403/05/01"_s);
    }
    // An invalid variant means that the model sets no colour, which is what the pending and
    // unknown rows must give.
    const auto background = [&](int row) { return f.MSInQuery->index(row, 3).data(Qt::BackgroundRole); };
    EXPECT_EQ(background(0).value<QColor>(), QColor(217, 253, 230));
    EXPECT_EQ(background(1).value<QColor>(), QColor(255, 217, 217));
    EXPECT_FALSE(background(2).isValid());
    EXPECT_FALSE(background(3).isValid());

    f.RbFailed->click();
    ASSERT_EQ(f.MSInQuery->rowCount(), 1);
    EXPECT_EQ(shown(f, 0, u"InvoiceUid"_s), u"U2"_s);
    // Back to the full list first: U3 is filtered out under the failed view, and stands at row 2
    // in the full one.
    f.RbAll->click();
    EXPECT_TRUE(f.Locate(u"U3"_s));
    EXPECT_EQ(f.currentRow(), 2);
    EXPECT_FALSE(f.Locate(u"NOSUCH"_s));
}

TEST_P(RepInQueryTest, ThreePendingReferencesGoInOneInquiryAndTheListTurnsGreen)
{
    TFDM0 dm;
    // dm is local, so FDM0 points at it around the clicks and is set back to null before dm goes
    // out of scope.
    FDM0 = &dm;
    dm.VexaTaxServiceURL = peer->host();
    dm.VexaTaxServicePort = QString::number(peer->port());
    dm.AcitveDbName = kYear;
    // R0 is already settled and must stay out of the inquiry. The two null states and the pending
    // one count as waiting, which gives R1,R2,R3 in a single request.
    record(u"U1"_s, u"SUCCESS"_s, u"R0"_s);
    record(u"U2"_s, {}, u"R1"_s);
    record(u"U3"_s, u"PENDING"_s, u"R2"_s);
    record(u"U4"_s, {}, u"R3"_s);
    TFRepInQuery f;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.InquiryClick();
    FDM0 = nullptr;
    EXPECT_EQ(messages(dialogs), QStringList{u"استعلام از سامانه مودیان بدرستی انجام شد "_s});
    QStringList asked;
    // The other requests the peer may have received are passed over, so asked holds one entry for
    // each inquiry.
    for (const taxpeer::Request& r : peer->received)
        if (r.path == u"api/InQuery/InQueryByRefNum"_s)
            asked << r.value(u"refNum"_s);
    EXPECT_EQ(asked, QStringList{u"R1,R2,R3"_s});
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(f.MSInQuery->index(r, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(217, 253, 230));

    // Nothing waits any more: the button does nothing visible and asks nothing.
    const qsizetype before = peer->received.size();
    // The settings are in place again, so a missing request can come only from the empty waiting
    // list and not from a missing service address.
    FDM0 = &dm;
    f.InquiryClick();
    FDM0 = nullptr;
    EXPECT_EQ(peer->received.size(), before);
}

TEST_P(RepInQueryTest, ReferencesAreBatchedUnderTheQueryLimit)
{
    QStringList refs;
    // Padded to ten digits, 5 becomes REF0000000005, so each reference is 13 characters long. A
    // thousand of them cannot fit in 8000, which is why more than one batch is required below.
    for (int i = 0; i < 1000; ++i)
        refs << u"REF%1"_s.arg(i, 10, 10, QLatin1Char('0'));
    const QStringList batches = tax::BatchReferences(refs, 8000);
    ASSERT_GT(batches.size(), 1);
    QStringList again;
    for (const QString& b : batches) {
        // The limit applies to the encoded text, where a comma becomes %2C and counts three. 500
        // references take 500 * 13 + 499 * 3 = 7997 and still fit; one more would not.
        EXPECT_LT(QUrl::toPercentEncoding(b).size(), 8000);
        again += b.split(u',');
    }
    // Joined again, the batches must give the input exactly: no reference lost, doubled, reordered
    // or cut in two.
    EXPECT_EQ(again, refs);
    // A blank reference is dropped without leaving an empty place between commas, and an empty
    // list gives no batch at all instead of one empty batch.
    EXPECT_EQ(tax::BatchReferences({u"A"_s, u" "_s, u"B"_s}, 8000), QStringList{u"A,B"_s});
    EXPECT_TRUE(tax::BatchReferences({}, 8000).isEmpty());
}

TEST_P(RepInQueryTest, AnErrorListOfTwoObjectsFillsTwoRows)
{
    // One code is a JSON string and the other a number; both have to arrive in the table as text.
    record(u"U1"_s, u"FAILED"_s, u"R1"_s,
           uR"([{"code":"E101","message":"شناسه کالا معتبر نیست"},{"code":42,"message":"مبلغ"}])"_s);
    record(u"U2"_s, u"FAILED"_s, u"R2"_s);
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << u"{\"code\":\"C%1\",\"message\":\"m\"}"_s.arg(i);
    record(u"U3"_s, u"FAILED"_s, u"R3"_s, u"["_s + many.join(u',') + u"]"_s);
    TFRepInQuery f;
    // The row without a list is tried first, while the panel has not been opened yet. The form
    // itself is not shown here, so isVisibleTo asks whether the panel would appear with it;
    // isVisible would be false in either case.
    f.ShowErrorList(1);
    EXPECT_FALSE(f.PnlErrors->isVisibleTo(&f)); // no list: nothing happens
    f.ShowErrorList(0);
    EXPECT_TRUE(f.PnlErrors->isVisibleTo(&f));
    ASSERT_EQ(f.TbErrors->rowCount(), 2);
    EXPECT_EQ(f.TbErrors->item(0, 0)->text(), u"E101"_s);
    EXPECT_EQ(f.TbErrors->item(0, 1)->text(), u"شناسه کالا معتبر نیست"_s);
    EXPECT_EQ(f.TbErrors->item(1, 0)->text(), u"42"_s);
    f.ShowErrorList(2);
    // A new list replaces the old one: if the rows were appended to the two from before, there
    // would be 302.
    EXPECT_EQ(f.TbErrors->rowCount(), 300);
    f.BtnErrorsBack->click();
    EXPECT_FALSE(f.PnlErrors->isVisibleTo(&f));
}

TEST_P(RepInQueryTest, DeletingDoesNothingOnSuccessAsksOnFailureAndNeedsTheRight)
{
    record(u"U1"_s, u"SUCCESS"_s, u"R1"_s);
    record(u"U2"_s, u"FAILED"_s, u"R2"_s);
    TFRepInQuery f;
    ScriptedDialogs dialogs;
    f.setCurrentRow(0);
    f.BtnDelete->click();
    // A registered invoice is left alone without even a question, so no answer is queued for this
    // click.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(links(), 2);

    f.setCurrentRow(1);
    dialogs.answer(MrNo);
    f.BtnDelete->click();
    EXPECT_EQ(messages(dialogs), QStringList{u"آیا مطمئن به حذف تراکنش هستید ؟"_s});
    EXPECT_EQ(links(), 2);

    // The form was opened with both rights and stays open, so this also shows that the right is
    // looked up at the click and not remembered from the opening.
    CurrentAccess.F_FO_Access = AccessToAmaliat{TypeAmaliat::FA_View};
    dialogs.answer(MrOk);
    f.BtnDelete->click();
    EXPECT_EQ(messages(dialogs).last(), NoPermissionText());
    EXPECT_EQ(links(), 2);

    CurrentAccess.F_FO_Access = AccessToAmaliat{TypeAmaliat::FA_Edit};
    // Two answers for two dialogs in turn: yes to the question, then OK to the success message.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.BtnDelete->click();
    EXPECT_EQ(messages(dialogs).last(), u"تراکنش با موفقیت حذف شد ."_s);
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(f.MSInQuery->rowCount(), 1);
}

TEST_P(RepInQueryTest, ResendingAFailedInvoiceDropsItsRecordAndSendsItOnceAgain)
{
    settingsAtPeer();
    // Sent and accepted by the middleware once; the authority then refused it.
    {
        // The block ends this script before the one for the form's own dialogs is set up.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // The first send is a real one, so the ledger row comes from the send itself and the peer
        // has counted one post when the form opens.
        ASSERT_EQ(tax::SendDocumentToTaxService(saleDocument(700), service), tax::TaxSendOutcome::Accepted);
    }
    // No WHERE is needed: the single send above is the one record in the table.
    db->exec(u"UPDATE LinkNumberTax SET IQ_Status = 'FAILED'"_s);
    TFRepInQuery f;
    ASSERT_EQ(f.MSInQuery->rowCount(), 1);
    f.setCurrentRow(0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    f.BtnResend->click();
    EXPECT_EQ(messages(dialogs), QStringList{TFRepInQuery::ResendFailedQuestion()});
    // Declining must change nothing on either side: still one post at the peer and one record in
    // the ledger.
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(links(), 1);

    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.BtnResend->click();
    EXPECT_EQ(messages(dialogs).last(), tax::TaxSentText());
    // The second post proves that the failed record no longer blocks the sale. The list still has
    // one row, and its null state shows it is the new record and not the old one marked FAILED.
    EXPECT_EQ(posts(), 2);
    ASSERT_EQ(f.MSInQuery->rowCount(), 1);
    EXPECT_TRUE(f.MSInQuery->value(0, u"IQ_Status"_s).isNull());
    // Accepted again: a second resend posts nothing.
    f.setCurrentRow(0);
    // One answer is enough this time: the row is no longer failed, so the outcome message is all
    // that needs closing.
    dialogs.answer(MrOk);
    f.BtnResend->click();
    EXPECT_EQ(messages(dialogs).last(), tax::TaxAlreadySentText());
    EXPECT_EQ(posts(), 2);
    FDM0 = nullptr;
}

TEST_P(RepInQueryTest, AnInvoiceIssuedWhileTheMiddlewareWasDownIsListedAndSentFromTheList)
{
    settingsAtPeer();
    db->exec(u"INSERT INTO LinkNumber (NuBFO) VALUES (41)"_s);
    tax::TaxDocument back;
    back.kind = u"BFO"_s;
    back.number = 41;
    back.operation = u'P';
    back.refUid = u"SALEUID9"_s;
    record(u"U1"_s, u"SUCCESS"_s, u"R1"_s); // sale 700, sent long ago
    db->exec(u"INSERT INTO LinkNumber (NuFO) VALUES (690)"_s);
    // Kept before closing, because the settings hold this port and the peer has to come back on
    // the same one for the later resends.
    const quint16 port = peer->port();
    peer->close();
    {
        ScriptedDialogs dialogs;
        // The sale and the return both fail to go out. Each attempt shows one message, hence one
        // queued answer a turn.
        for (const tax::TaxDocument& d : {saleDocument(690), back}) {
            dialogs.answer(MrOk);
            EXPECT_EQ(tax::SendDocumentToTaxService(d, service), tax::TaxSendOutcome::Undelivered);
        }
        EXPECT_EQ(messages(dialogs), (QStringList{tax::TaxNoAnswerText(), tax::TaxNoAnswerText()}));
    }

    TFRepInQuery f;
    // Three rows: the record of sale 700 and the two documents without any record.
    ASSERT_EQ(f.MSInQuery->rowCount(), 3);
    // The rows are looked up by number, so the test does not depend on where unsent documents
    // stand. A row that is missing stays at -1 and stops the test before it is used as an index.
    int sale = -1, ret = -1;
    for (int r = 0; r < 3; ++r) {
        if (shown(f, r, u"NuFO"_s) == u"690"_s)
            sale = r;
        if (shown(f, r, u"NuFO"_s) == u"41"_s)
            ret = r;
    }
    ASSERT_GE(sale, 0);
    ASSERT_GE(ret, 0);
    EXPECT_EQ(shown(f, sale, u"Status"_s), u"ارسال نشده"_s);
    EXPECT_EQ(shown(f, sale, u"Kind"_s), u"اصلی"_s);
    EXPECT_EQ(shown(f, ret, u"InVoice_RefUID"_s), u"SALEUID9"_s);
    // The invoice editor, with no tax id to show, opens the list on the invoice's own row.
    EXPECT_TRUE(f.LocateNotSent(u"BFO"_s, 41));
    EXPECT_EQ(f.currentRow(), ret);
    EXPECT_TRUE(f.LocateNotSent(u"FO"_s, 690));
    EXPECT_EQ(f.currentRow(), sale);
    EXPECT_FALSE(f.LocateNotSent(u"FO"_s, 700)) << "sent: its row is the middleware's";
    EXPECT_FALSE(f.LocateNotSent(u"FO"_s, 41)) << "a return's number is not a sale's";
    // Only the view of every invoice lists them: none was registered, with any state.
    f.RbSuccess->click();
    EXPECT_EQ(f.MSInQuery->rowCount(), 1);
    f.RbAll->click();
    ASSERT_EQ(f.MSInQuery->rowCount(), 3);

    ASSERT_TRUE(peer->listen(port));
    ScriptedDialogs dialogs;
    for (const QString& number : {u"690"_s, u"41"_s}) {
        SCOPED_TRACE(number.toStdString());
        int row = -1;
        // The row is searched anew for each document, since a resend changes the list. The state
        // is compared as well, so that a row already sent is not picked.
        for (int r = 0; r < f.MSInQuery->rowCount(); ++r)
            if (shown(f, r, u"NuFO"_s) == number && shown(f, r, u"Status"_s) == u"ارسال نشده"_s)
                row = r;
        ASSERT_GE(row, 0);
        f.setCurrentRow(row);
        dialogs.answer(MrOk);
        f.BtnResend->click();
        EXPECT_EQ(messages(dialogs).last(), tax::TaxSentText());
    }
    const QList<taxpeer::Request> sent = peer->posts();
    // Just the two resends count: the attempts made while the peer was closed never reached it.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value(u"NuFo"_s), u"690"_s);
    EXPECT_EQ(sent[1].value(u"NuBFo"_s), u"41"_s);
    EXPECT_EQ(sent[1].value(u"refrenceTaxIDForThisInVoice"_s), u"SALEUID9"_s);
    // Sent: the middleware's records stand in the list, and nothing of ours is left as not sent.
    ASSERT_EQ(f.MSInQuery->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_NE(shown(f, r, u"Status"_s), u"ارسال نشده"_s) << r;
    FDM0 = nullptr;
}

OUTLET_ON_FORM_ENGINES(RepInQueryTest);

} // namespace
} // namespace taxtest

// The send ledger of the tax middleware on both engines: a document is claimed before it goes out, an
// accepted one never again, an unknown outcome only on purpose, another workstation's send in progress
// refuses, and deleting a failed middleware record releases ours with it.
#include "support/TestInstallation.h"

#include "server/Modules.h"
#include "server/tax/TaxServer.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::tax;

namespace
{

// Runs TaxSend_Claim, TaxSend_Settle and TaxLink_DeleteFailed through a connection and checks
// their return codes against the rows they leave in TaxSend and LinkNumberTax. A test usually
// claims a document, takes SendID from the output, settles that id and claims again to see what
// the settled state allows. Every test starts on a year database of its own, which is why
// documents can have fixed numbers and rows can be counted over the whole table.
class TaxProceduresTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        // The database has to exist before connect can name it, and both calls need the
        // installation made for the engine under test.
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
    }

    // The defaults are the plain case, a first send from till-1, so a test names only what it
    // varies. The whole result is returned because callers need the SendID output as well as the
    // return code.
    engine::ProcResult claim(qint64 number, const QString& station = u"till-1"_s, bool retry = false,
                             const QString& op = u"P"_s, qint64 copy = 0, const QString& kind = u"FO"_s)
    {
        return db->call(u"TaxSend_Claim;1"_s, {{u"DocKind"_s, kind},
                                               {u"DocNumber"_s, number},
                                               {u"Operation"_s, op},
                                               {u"CopyId"_s, copy},
                                               {u"Workstation"_s, station},
                                               {u"Retry"_s, retry ? 1 : 0}});
    }
    // Left out, kind and desc go as invalid QVariants, so a state can be settled without any
    // answer text.
    int settle(qint64 id, const QString& state, const QVariant& kind = {}, const QVariant& desc = {})
    {
        return db
            ->call(u"TaxSend_Settle;1"_s,
                   {{u"SendID"_s, id}, {u"State"_s, state}, {u"ResultKind"_s, kind}, {u"ResultDesc"_s, desc}})
            .returnValue;
    }
    // Looks the row up by document number alone, so it is meaningful only while that number has a
    // single row in TaxSend. Once a number is claimed under a second operation or kind, this can
    // no longer tell the rows apart.
    QString state(qint64 number)
    {
        return db->scalar(u"SELECT State FROM TaxSend WHERE DocNumber = :N"_s, {{u"N"_s, number}}).toString();
    }

    // Declared before db on purpose to keep: members are destroyed in reverse order, so the
    // connection goes before the installation it belongs to.
    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
};

TEST_P(TaxProceduresTest, AnAcceptedDocumentIsNeverClaimedAgain)
{
    const engine::ProcResult first = claim(101);
    // Fatal on failure, because the SendID read next would mean nothing without a successful
    // claim.
    ASSERT_EQ(first.returnValue, TaxSendClaimed);
    const qint64 id = first.output(u"SendID"_s).toLongLong();
    // The claim itself already writes the row as sending, before any answer exists.
    EXPECT_EQ(state(101), kSending);
    EXPECT_EQ(settle(id, kAccepted, 1, u"OK"_s), TaxSendSettled);
    EXPECT_EQ(claim(101).returnValue, TaxSendAlreadyAccepted);
    // Neither another workstation nor the retry flag opens an accepted document.
    EXPECT_EQ(claim(101, u"till-2"_s, true).returnValue, TaxSendAlreadyAccepted);
    // Its outcome is written once: a second answer finds nothing open.
    EXPECT_EQ(settle(id, kRefused, 5, u"late"_s), TaxSendNotOpen);
    // No WHERE clause: a single row here also proves that the two refused claims of 101 added
    // nothing.
    const engine::ResultSet row = db->query(u"SELECT State, ResultKind, ResultDesc FROM TaxSend"_s);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"State"_s).toString(), kAccepted);
    // Still "OK" and not "late", so a settle that returns TaxSendNotOpen leaves the stored answer
    // alone.
    EXPECT_EQ(row.value(0, u"ResultDesc"_s).toString(), u"OK"_s);

    // Another operation or copy of the same invoice is a send of its own.
    EXPECT_EQ(claim(101, u"till-1"_s, false, u"E"_s, 7).returnValue, TaxSendClaimed);
    // Only the kind differs from the accepted FO, P, 0, and that is enough for a separate claim.
    EXPECT_EQ(claim(101, u"till-1"_s, false, u"P"_s, 0, u"BFO"_s).returnValue, TaxSendClaimed);
}

TEST_P(TaxProceduresTest, EachStateDecidesWhetherTheDocumentGoesAgain)
{
    // The expected codes of a second claim after the first was settled: without the retry flag,
    // and with it.
    struct Case {
        const char* what;
        QString settled;
        int without, withRetry;
    };
    const Case cases[] = {
        {"refused", kRefused, TaxSendClaimed, TaxSendClaimed},
        {"not delivered", kUndelivered, TaxSendClaimed, TaxSendClaimed},
        {"unknown", kUnknown, TaxSendOutcomeUnknown, TaxSendClaimed},
    };
    qint64 number = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own document, 201 to 203, so no state carries over from the case
        // before.
        ++number;
        const qint64 id = claim(number).output(u"SendID"_s).toLongLong();
        ASSERT_EQ(settle(id, c.settled, 0, u"x"_s), TaxSendSettled);
        EXPECT_EQ(claim(number).returnValue, c.without);
        // A claim that goes through puts the row back to sending, while a refused one must leave
        // the settled state. For 203 the row therefore still reads kUnknown here.
        EXPECT_EQ(state(number), c.without == TaxSendClaimed ? kSending : c.settled);
        // After a successful plain claim the row is already sending again, and a further retry
        // would test the rule for a workstation's own open send instead. So the retry is tried
        // only where the plain claim was refused.
        if (c.without != TaxSendClaimed) {
            EXPECT_EQ(claim(number, u"till-1"_s, true).returnValue, c.withRetry);
            EXPECT_EQ(state(number), kSending);
        }
        // A claimed row starts clean: no answer of the earlier request is left on it.
        EXPECT_TRUE(db->scalar(u"SELECT ResultDesc FROM TaxSend WHERE DocNumber = :N"_s, {{u"N"_s, number}})
                        .isNull());
    }
    // An unknown outcome may be settled from the middleware's record.
    const qint64 id = claim(300).output(u"SendID"_s).toLongLong();
    ASSERT_EQ(settle(id, kUnknown), TaxSendSettled);
    EXPECT_EQ(settle(id, kAccepted, 1, u"LinkNumberTax"_s), TaxSendSettled);
    // The row is accepted by now, yet the code is TaxSendBadState and not TaxSendNotOpen: an
    // unknown state word is reported ahead of the closed row.
    EXPECT_EQ(settle(id, u"sent"_s), TaxSendBadState);
}

TEST_P(TaxProceduresTest, ASendInProgressElsewhereRefusesAndOneLeftByACrashIsUnknown)
{
    // Never settled, so the row stays in the sending state for the claims that follow.
    ASSERT_EQ(claim(401, u"till-1"_s).returnValue, TaxSendClaimed);
    EXPECT_EQ(claim(401, u"till-2"_s).returnValue, TaxSendBusy);
    EXPECT_EQ(claim(401, u"till-2"_s, true).returnValue, TaxSendBusy);
    // The refused claims from till-2 must not have taken over the row.
    EXPECT_EQ(db->scalar(u"SELECT Workstation FROM TaxSend WHERE DocNumber = 401"_s).toString(), u"till-1"_s);
    // This workstation's own row still sending: it stopped before the answer was written.
    EXPECT_EQ(claim(401, u"till-1"_s).returnValue, TaxSendOutcomeUnknown);
    // Besides checking the retry, this leaves a row held by till-1 that the update below can age.
    EXPECT_EQ(claim(401, u"till-1"_s, true).returnValue, TaxSendClaimed);
    // Another's, older than any wait: left by a crash too.
    db->exec(u"UPDATE TaxSend SET ClaimedAt = :T WHERE DocNumber = 401"_s,
             {{u"T"_s, QDateTime::currentDateTime()
                           .addSecs(-kAbandonedSendSeconds - 60)
                           .toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    // ClaimedAt now lies 60 seconds beyond kAbandonedSendSeconds, so till-2 no longer gets
    // TaxSendBusy but the same answer till-1 got for its own open row.
    EXPECT_EQ(claim(401, u"till-2"_s).returnValue, TaxSendOutcomeUnknown);
    EXPECT_EQ(claim(401, u"till-2"_s, true).returnValue, TaxSendClaimed);
    // Every claim of 401 reused the one row, whichever workstation made it.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM TaxSend"_s).toInt(), 1);
}

TEST_P(TaxProceduresTest, AClaimWithoutADocumentIsRefusedAndWritesNothing)
{
    // The fields are QVariants so that a case can hold a missing number or a text such as "12a".
    struct Case {
        const char* what;
        QVariant kind, number, op, copy, station;
    };
    // Each case spoils one field and keeps the others valid, so the refusal can come only from the
    // field it names. The last one shows that a workstation of blanks counts as none.
    const Case cases[] = {
        {"a purchase", u"KH"_s, 5, u"P"_s, 0, u"t"_s},
        {"no number", u"FO"_s, QVariant(), u"P"_s, 0, u"t"_s},
        {"a number that is not one", u"FO"_s, u"12a"_s, u"P"_s, 0, u"t"_s},
        {"number zero", u"FO"_s, 0, u"P"_s, 0, u"t"_s},
        {"an unknown operation", u"FO"_s, 5, u"X"_s, 0, u"t"_s},
        {"a negative copy", u"FO"_s, 5, u"E"_s, -1, u"t"_s},
        {"no workstation", u"FO"_s, 5, u"P"_s, 0, u"  "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called directly because claim() takes a qint64 number and could not pass the null or the
        // text.
        EXPECT_EQ(db->call(u"TaxSend_Claim;1"_s, {{u"DocKind"_s, c.kind},
                                                  {u"DocNumber"_s, c.number},
                                                  {u"Operation"_s, c.op},
                                                  {u"CopyId"_s, c.copy},
                                                  {u"Workstation"_s, c.station}})
                      .returnValue,
                  TaxSendBadInput);
    }
    // Checked once after the loop, which covers all the cases, since none of them may insert a
    // row.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM TaxSend"_s).toInt(), 0);
}

TEST_P(TaxProceduresTest, DeletingAFailedRecordReleasesOursAndAnyOtherIsKept)
{
    db->exec(u"INSERT INTO LinkNumber (NuFO) VALUES (501)"_s);
    // The database assigns LinkId, so it is read back to attach the two tax records to invoice
    // 501.
    const qint64 link = db->scalar(u"SELECT LinkId FROM LinkNumber WHERE NuFO = 501"_s).toLongLong();
    for (const QString& status : {u"SUCCESS"_s, u"FAILED"_s})
        db->exec(uR"sql(INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid, SR_RefNum, IQ_Status)
                        VALUES (:L, 'P', :U, :U, :S))sql"_s,
                 {{u"L"_s, link}, {u"U"_s, u"UID-"_s + status}, {u"S"_s, status}});
    const qint64 id = claim(501).output(u"SendID"_s).toLongLong();
    // Our row is put in the one state that no claim gets past, so a later successful claim can
    // only mean that it was released.
    ASSERT_EQ(settle(id, kAccepted, 1, u"OK"_s), TaxSendSettled);
    // Finds a record by its status at the time of the call, so it has to run before that record is
    // deleted.
    const auto rid = [&](const QString& status) {
        return db->scalar(u"SELECT rID FROM LinkNumberTax WHERE IQ_Status = :S"_s, {{u"S"_s, status}})
            .toLongLong();
    };

    EXPECT_EQ(db->call(u"TaxLink_DeleteFailed;1"_s, {{u"rID"_s, rid(u"SUCCESS"_s)}}).returnValue,
              TaxLinkNotFailed);
    // An rID that does not exist gives the same code as a record that has not failed.
    EXPECT_EQ(db->call(u"TaxLink_DeleteFailed;1"_s, {{u"rID"_s, 999999}}).returnValue, TaxLinkNotFailed);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM LinkNumberTax"_s).toInt(), 2);
    // The two refused deletes must leave our ledger row closed as well as both middleware records
    // in place.
    EXPECT_EQ(claim(501).returnValue, TaxSendAlreadyAccepted);

    EXPECT_EQ(db->call(u"TaxLink_DeleteFailed;1"_s, {{u"rID"_s, rid(u"FAILED"_s)}}).returnValue,
              TaxLinkDeleted);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM LinkNumberTax"_s).toInt(), 1);
    // The same call returned TaxSendAlreadyAccepted before the delete, so the change shows that
    // our row was released along with the FAILED record.
    EXPECT_EQ(claim(501).returnValue, TaxSendClaimed);
}

// The TEST_P bodies run only through an instantiation of the suite, which supplies the engine kind
// that SetUp reads with GetParam.
OUTLET_ON_ALL_ENGINES(TaxProceduresTest);

} // namespace

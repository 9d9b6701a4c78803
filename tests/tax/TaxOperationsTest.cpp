// What the tax client publishes to the other forms: every number of an issue sent once, a cancellation
// sent under the draft it is kept as and only when the sale had been reported, the taxpayer lookup and
// the switch.
#include "TaxFixture.h"

#include "tax/TaxForms.h"

#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"

namespace taxtest
{
namespace
{

// Calls the tax client by operation name, the way other forms reach it, and checks the answer
// against the peer's requests and the ledger. Set-up registers the operations and puts the peer's
// address and the year database into a data module that the operations find through the global
// FDM0. A send therefore takes its address from that module here, not from the fixture's service
// value.
class TaxOperationsTest : public TaxFixture
{
protected:
    void SetUp() override
    {
        TaxFixture::SetUp();
        tax::registerTaxForms();
        dm.VexaTaxServiceURL = peer->host();
        dm.VexaTaxServicePort = QString::number(peer->port());
        dm.AcitveDbName = kYear;
        // The global points into this fixture, so tear-down clears it before dm is destroyed.
        FDM0 = &dm;
    }
    void TearDown() override
    {
        FDM0 = nullptr;
        TaxFixture::TearDown();
    }
    TFDM0 dm;
};

TEST_F(TaxOperationsTest, EachNumberOfAnIssueGoesOnce)
{
    sale(40);
    sale(41);
    ScriptedDialogs dialogs;
    // One answer per document: each of the two sends ends in a message of its own.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    const QVariantList outcomes =
        CallFormOperation(u"SendInvoiceToTaxService"_s, {u"FO"_s, u"40,41"_s, 2, QString()}).toList();
    EXPECT_EQ(outcomes,
              (QVariantList{int(tax::TaxSendOutcome::Accepted), int(tax::TaxSendOutcome::Accepted)}));
    const QList<taxpeer::Request> sent = peer->posts();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value(u"NuFo"_s), u"40"_s);
    EXPECT_EQ(sent[1].value(u"NuFo"_s), u"41"_s);
    EXPECT_EQ(sent[1].value(u"InVoiceType"_s), u"2"_s);
    // The same issue told again posts nothing.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    // A space parts the numbers as well as the comma above. Both sales are accepted in the ledger
    // by now, so each send ends in a message and the count stays at 2.
    CallFormOperation(u"SendInvoiceToTaxService"_s, {u"FO"_s, u"40 41"_s, 2, QString()});
    EXPECT_EQ(posts(), 2);
}

TEST_F(TaxOperationsTest, ACancellationGoesUnderItsDraftOnlyWhenTheSaleWasReported)
{
    sale(50);
    db->exec(uR"sql(INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid, IQ_Status)
                    SELECT LinkId, 'P', 'UID-50', 'SUCCESS' FROM LinkNumber WHERE NuFO = 50)sql"_s);
    // The table holds a single row at this point, so the unfiltered query can only give the record
    // of sale 50.
    const qint64 link = db->scalar(u"SELECT rID FROM LinkNumberTax"_s).toLongLong();
    db->exec(u"INSERT INTO H_Draft (Id, D_Kind, D_Type, Id_LinkNumberTax) VALUES (77, '6', '2', :L)"_s,
             {{u"L"_s, link}});
    db->exec(u"INSERT INTO H_Draft (Id, D_Kind, D_Type) VALUES (78, '6', '2')"_s);
    ScriptedDialogs dialogs;
    // A draft without a tax link: the sale was never reported, nothing is sent or said.
    EXPECT_TRUE(CallFormOperation(u"SendDeletedFoToTaxService"_s, {50, 78}).isNull());
    EXPECT_EQ(posts(), 0);
    // Queued only now: the call for draft 78 above had no answer waiting, since it must show
    // nothing.
    dialogs.answer(MrOk);
    EXPECT_EQ(CallFormOperation(u"SendDeletedFoToTaxService"_s, {50, 77}).toInt(),
              int(tax::TaxSendOutcome::Accepted));
    ASSERT_EQ(posts(), 1);
    EXPECT_EQ(peer->posts()[0].path, u"SendInVoice/SendOneDeletedFoInvoiceToServer"_s);
    // The cancellation carries the draft's id, 77, not the sale's number, 50; the reference below
    // it comes from the tax record the draft links to.
    EXPECT_EQ(peer->posts()[0].value(u"DraftID_DeletedFo"_s), u"77"_s);
    EXPECT_EQ(peer->posts()[0].value(u"refrenceTaxIDForThisInVoice"_s), u"UID-50"_s);
    // The ledger keys the cancellation by its operation and the draft's id as the copy.
    EXPECT_EQ(db->scalar(u"SELECT State FROM TaxSend WHERE Operation = 'D' AND CopyId = 77"_s).toString(),
              u"accepted"_s);
}

TEST_F(TaxOperationsTest, TheLookupAndTheSwitchAnswerThePartyAndInvoiceForms)
{
    ScriptedDialogs dialogs;
    const QString text = CallFormOperation(u"GetEconomicinformation"_s, {u" 411111111111 "_s}).toString();
    EXPECT_TRUE(text.startsWith(u" نام :بازرگانی نمونه\r نوع :حقوقی\r وضعیت :فعال"_s)) << text.toStdString();
    // The spaces round the code are trimmed before the request goes out.
    EXPECT_EQ(peer->received.last().value(u"economicCode"_s), u"411111111111"_s);
    TaxReportingActive = true;
    EXPECT_TRUE(CallFormOperation(u"TaxSystemActive"_s).toBool());
    // Also leaves the global switch off for the tests that follow.
    TaxReportingActive = false;
    EXPECT_FALSE(CallFormOperation(u"TaxSystemActive"_s).toBool());
}

} // namespace
} // namespace taxtest

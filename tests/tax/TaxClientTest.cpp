// The middleware's client on the wire: each operation's method, path and query names in order with its
// values encoded, and how replies and failures become results and texts.
#include "TaxFixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

namespace taxtest
{
namespace
{

using tax::TTaxMmemory;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TaxClientTest : public TaxFixture
{
};

TEST_F(TaxClientTest, EveryOperationAsksItsPathWithItsValuesInOrder)
{
    ScriptedDialogs dialogs;
    // A global option that GetFisicalinformation, which takes no argument, sends as its fisicalID.
    // The blank in it has to survive encoding too.
    CoOptions.TaxSys_ActiveMemID = u"MEM 7"_s;
    TTaxMmemory client(service);
    // The base ends in a slash, so the paths in the table are written without a leading one.
    EXPECT_EQ(client.BaseURL().toString(), u"http://127.0.0.1:%1/"_s.arg(peer->port()));
    QString desc;
    // A value that the encoding has to carry: a blank, an ampersand, Persian letters.
    const QString odd = u"12 3&x=ب"_s;
    // The query is a list of pairs and not a map, so comparing it checks the order of the names as
    // well. That order differs between operations: yearDBName comes last for a sale and first for
    // an edited one.
    struct Case {
        std::function<void()> call;
        QByteArray method;
        QString path;
        QList<QPair<QString, QString>> query;
    };
    // The order of the rows matters: each call makes one request, and the checks after the loop
    // pick requests by their place in this table.
    const Case cases[] = {
        {[&] { client.SendOneFoInvoiceToServer(u"123"_s, 1, desc); },
         "POST",
         kSendFo,
         {{u"NuFo"_s, u"123"_s}, {u"InVoiceType"_s, u"1"_s}, {u"yearDBName"_s, kYear}}},
        {[&] { client.SendOneBFoInvoiceToServer(u"9"_s, odd, desc); },
         "POST",
         u"SendInVoice/SendOneBFoInvoiceToServer"_s,
         {{u"NuBFo"_s, u"9"_s}, {u"refrenceTaxIDForThisInVoice"_s, odd}, {u"yearDBName"_s, kYear}}},
        {[&] { client.SendOneEditedFoToServer(u"44"_s, u"UID1"_s, desc); },
         "POST",
         u"SendInVoice/SendOneEditedFoInvoiceToServer"_s,
         {{u"yearDBName"_s, kYear},
          {u"NuEditedFO"_s, u"44"_s},
          {u"refrenceTaxIDForThisInVoice"_s, u"UID1"_s}}},
        {[&] { client.SendOneDeletedFoToServer(u"17"_s, u"UID2"_s, desc); },
         "POST",
         u"SendInVoice/SendOneDeletedFoInvoiceToServer"_s,
         {{u"yearDBName"_s, kYear},
          {u"DraftID_DeletedFo"_s, u"17"_s},
          {u"refrenceTaxIDForThisInVoice"_s, u"UID2"_s}}},
        {[&] { client.SendSomeFoInvoiceToServer(u"1,2,3"_s, 2, desc); },
         "POST",
         u"SendInVoice/SendSomeFoInvoiceToServer"_s,
         {{u"NuFoList"_s, u"1,2,3"_s}, {u"InVoiceType"_s, u"2"_s}, {u"yearDBName"_s, kYear}}},
        {[&] { client.InQueryByRefNum(u"R1,R2"_s, desc); },
         "GET",
         u"api/InQuery/InQueryByRefNum"_s,
         {{u"yearDBName"_s, kYear}, {u"refNum"_s, u"R1,R2"_s}}},
        {[&] { client.GetServerDate(u"Time"_s); },
         "GET",
         u"api/Tools/GetServerDate"_s,
         {{u"DateKind"_s, u"date"_s}}},
        {[&] { client.GetEconomicinformation(odd); },
         "GET",
         u"api/Tools/get-Economic-information"_s,
         {{u"yearDBName"_s, kYear}, {u"economicCode"_s, odd}}},
        {[&] { client.GetFisicalinformation(); },
         "GET",
         u"api/Tools/get-fisical-information"_s,
         {{u"yearDBName"_s, kYear}, {u"fisicalID"_s, u"MEM 7"_s}}},
        {[&] { client.GetGenerateCSR(u"001"_s, u"نمونه"_s, u"Sample"_s, 2); },
         "POST",
         u"api/Tools/GetGenerateCSR"_s,
         {}},
        {[&] { client.GetDBServerDate(); }, "GET", u"api/Tools/GetDBServerDate"_s, {}},
    };
    // Ties the table to the client's own list of operations: one added there without a row here
    // fails the test.
    ASSERT_EQ(std::size(cases), tax::TaxOperations().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const qsizetype before = peer->received.size();
        c.call();
        // Exactly one request for each call. This is asserted before last() is read, which would
        // otherwise give the previous operation's request or fail on an empty list.
        ASSERT_EQ(peer->received.size(), before + 1);
        const taxpeer::Request& r = peer->received.last();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(r.query, c.query);
        EXPECT_EQ(r.headers.value("accept"), "application/json");
        // The CSR request is the one in the table that carries a body; its bytes are compared
        // after the loop.
        if (c.path != u"api/Tools/GetGenerateCSR"_s) {
            EXPECT_TRUE(r.body.isEmpty());
        }
    }
    // The odd value travelled encoded, not as separators of the query.
    const taxpeer::Request& eco = peer->received[7];
    EXPECT_TRUE(eco.rawQuery.contains("economicCode=12%203%26x%3D%D8%A8")) << eco.rawQuery.constData();
    // The CSR body keeps the middleware's key order.
    EXPECT_EQ(peer->received[9].body,
              QByteArray(R"({"organeName_Per":"نمونه","organName_En":"Sample","nationalCode":"001",)"
                         R"("orgenDesc1":"","orgenDesc2":"","organKind":2})"));
    // The option is global, so it is emptied again for the tests that follow.
    CoOptions.TaxSys_ActiveMemID.clear();
}

TEST_F(TaxClientTest, ASaleIsOnePostOfItsNumberTypeAndYearWithNoBody)
{
    // Set before the client is built from service, and unlike the year the other requests carry,
    // so the query shows that the year is taken from the settings.
    service.yearDb = u"Y1402"_s;
    TTaxMmemory client(service);
    QString desc;
    EXPECT_EQ(client.SendOneFoInvoiceToServer(u"123"_s, 1, desc), 1);
    ASSERT_EQ(peer->received.size(), 1);
    const taxpeer::Request& r = peer->received[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path + u"?"_s + QString::fromLatin1(r.rawQuery),
              u"SendInVoice/SendOneFoInvoiceToServer?NuFo=123&InVoiceType=1&yearDBName=Y1402"_s);
    EXPECT_TRUE(r.body.isEmpty());
    // The default of "0" accepts both a request without this header and one that states a length
    // of zero.
    EXPECT_EQ(r.headers.value("content-length", "0"), "0");
    EXPECT_EQ(desc, u"OK"_s);
}

TEST_F(TaxClientTest, RepliesBecomeResultsAndFailuresAreShown)
{
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        int result;
        QString desc;  // ResualtDesc afterwards ("before" untouched)
        QString shown; // the failure text shown, empty for none
    };
    // The kind is read before the description. Without a description the result is already 4
    // although a failure is shown; without a kind the result is 0 and desc stays untouched even
    // though the reply has a description. An empty reply gives -1 and no message, which sets it
    // apart from the 0 of a failure.
    const Case cases[] = {
        {"an empty reply", 200, "", -1, u"before"_s, {}},
        {"\"1\" as text", 200, R"({"resultKind":"1","resultDesc":"ثبت شد"})", 1, u"ثبت شد"_s, {}},
        {"1 as a number", 200, R"({"resultKind":1,"resultDesc":"ok"})", 1, u"ok"_s, {}},
        {"another code", 200, R"({"resultKind":-7,"resultDesc":"rejected"})", -7, u"rejected"_s, {}},
        {"an array", 200, "[1,2]", 0, u"before"_s, u"Error:  Error: Error parsing JSON"_s},
        {"no description", 200, R"({"resultKind":4})", 4, u"before"_s, u"no resultDesc"_s},
        {"no kind", 200, R"({"resultDesc":"x"})", 0, u"before"_s, u"no resultKind"_s},
        {"a kind that is no number", 200, R"({"resultKind":"ok","resultDesc":"x"})", 0, u"before"_s,
         u"not a whole number"_s},
        {"a server error", 500, R"({"resultKind":1,"resultDesc":"ok"})", 0, u"before"_s,
         u"HTTP status 500"_s},
        // Below 500 the reply is read as it came.
        {"a 404 with a reply", 404, R"({"resultKind":0,"resultDesc":"missing"})", 0, u"missing"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer->answers[kSendFo] = {c.status, c.body, false, false, false};
        ScriptedDialogs dialogs;
        // An answer is queued just for the cases that show a failure.
        if (!c.shown.isEmpty())
            dialogs.answer(MrOk);
        TTaxMmemory client(service);
        // A marker text, because an empty start value could not tell "left alone" from "set to
        // empty".
        QString desc = u"before"_s;
        EXPECT_EQ(client.SendOneFoInvoiceToServer(u"123"_s, 1, desc), c.result);
        EXPECT_EQ(desc, c.desc);
        const QStringList shown = messages(dialogs);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(u"Error: "_s));
            // Matching a part is enough here: the start is checked above, and the rest of the
            // message may carry more detail.
            EXPECT_TRUE(shown[0].contains(c.shown)) << shown[0].toStdString();
        }
    }
}

TEST_F(TaxClientTest, TheServerDateIsTheReplyOrAFailureTextThatIsNotEmpty)
{
    ScriptedDialogs dialogs;
    {
        TTaxMmemory client(service);
        EXPECT_EQ(client.GetServerDate(u"Date"_s), u"1403/05/01"_s);
        // An empty body is a valid answer: the text is empty and the exchange does not count as
        // failed. So an empty text alone does not mean trouble; LastExchange tells.
        peer->answers[u"api/Tools/GetServerDate"_s] = {200, QByteArray(), false, false, true};
        EXPECT_EQ(client.GetServerDate(u"Date"_s), QString());
        EXPECT_FALSE(client.LastExchange().failed);
    }
    peer->close();
    // The first client is gone with its scope, so this one has to connect afresh and finds nobody
    // listening.
    TTaxMmemory client(service);
    const QString stopped = client.GetServerDate(u"Date"_s);
    EXPECT_TRUE(stopped.startsWith(u"Error: "_s)) << stopped.toStdString();
    EXPECT_TRUE(client.LastExchange().failed);
    // Nothing was delivered in this case. The time-out and the dropped connection below also fail,
    // but with reachedPeer true.
    EXPECT_FALSE(client.LastExchange().reachedPeer);
    EXPECT_TRUE(messages(dialogs).isEmpty()); // the text operations show nothing themselves
}

TEST_F(TaxClientTest, ATimeOutIsAFailureAfterTheRequestWentOut)
{
    // The reply has no body at all, so the client waits until its own limit ends the exchange.
    peer->answers[kSendFo] = {200, std::nullopt, true, false, false};
    // Shortened before the client is built, to keep the wait at 300 ms.
    service.timeoutMs = 300;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    TTaxMmemory client(service);
    QString desc;
    EXPECT_EQ(client.SendOneFoInvoiceToServer(u"5"_s, 1, desc), 0);
    EXPECT_TRUE(client.LastExchange().failed);
    // The request did go out, so the invoice may have been handled although the result is 0.
    // Failed together with reachedPeer means an unknown outcome, not an unsent invoice.
    EXPECT_TRUE(client.LastExchange().reachedPeer);
    ASSERT_EQ(messages(dialogs).size(), 1);
    EXPECT_TRUE(messages(dialogs)[0].startsWith(u"Error: "_s));
}

TEST_F(TaxClientTest, AConnectionDroppedAfterReadingIsOneRequestWithTheOutcomeUnknown)
{
    // The middleware read the send and closed the line: it may have sent the invoice, so the client
    // does not write it again on a new connection; the ledger decides.
    peer->answers[kSendFo] = {200, std::nullopt, false, true, true};
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    TTaxMmemory client(service);
    QString desc = u"before"_s;
    EXPECT_EQ(client.SendOneFoInvoiceToServer(u"6"_s, 1, desc), 0);
    EXPECT_TRUE(client.LastExchange().failed);
    EXPECT_TRUE(client.LastExchange().reachedPeer);
    EXPECT_EQ(desc, u"before"_s);
    QElapsedTimer settle;
    settle.start();
    // Keeps the event loop turning for 300 ms, so that a repeated request would still arrive and
    // be counted. Checking at once could pass before the repeat came in.
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(peer->posts().size(), 1);
}

TEST_F(TaxClientTest, TheTaxpayerLookupTellsNameTypeStatusPostalCodeAndAddress)
{
    // The model is a string that itself holds JSON, not a nested object, so the client has to
    // parse twice: the reply first, then the text in model.
    const auto reply = [](const QString& type, const QString& status) {
        const QJsonObject model{{u"taxpayerType"_s, type},
                                {u"taxpayerStatus"_s, status},
                                {u"nameTrade"_s, u"نمونه"_s},
                                {u"postalcodeTaxpayer"_s, u"1234567890"_s},
                                {u"addressTaxpayer"_s, u"تهران"_s}};
        const QJsonObject o{
            {u"resultKind"_s, u"1"_s},
            {u"resultDesc"_s, u""_s},
            {u"model"_s, QString::fromUtf8(QJsonDocument(model).toJson(QJsonDocument::Compact))}};
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    };
    struct Case {
        const char* what;
        QByteArray body;
        QString text;
    };
    // A type or status without a Persian word leaves its label with nothing after it, as DISABLED
    // and OTHER show; the other parts stay in place. The parts are separated by a carriage return
    // alone. With resultKind 0 the description decides: an invalid id and an unknown error each
    // get a text, and another refusal gives an empty one.
    const Case cases[] = {
        {"a legal, enabled taxpayer", reply(u"LEGAL"_s, u"ENABLED"_s),
         u" نام :نمونه\r نوع :حقوقی\r وضعیت :فعال\r کد پستی :1234567890\r آدرس :تهران"_s},
        {"REAL with DISABLED", reply(u"REAL"_s, u"DISABLED"_s),
         u" نام :نمونه\r نوع :حقیقی\r وضعیت :\r کد پستی :1234567890\r آدرس :تهران"_s},
        {"an unknown type", reply(u"OTHER"_s, u"ENABLED"_s),
         u" نام :نمونه\r نوع :\r وضعیت :فعال\r کد پستی :1234567890\r آدرس :تهران"_s},
        {"a wrong code", R"({"resultKind":0,"resultDesc":"This Fisical ID  is not valid"})",
         u"کد اقتصادی وارد شده صحیح نمی باشد"_s},
        {"no connection", R"({"resultKind":0,"resultDesc":"unKown Error: timeout"})",
         u"خطای عدم ارتباطunKown Error: timeout"_s},
        {"another refusal", R"({"resultKind":0,"resultDesc":"busy"})", QString()},
        {"an empty reply", "", QString()},
    };
    ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer->economicReply = c.body;
        TTaxMmemory client(service);
        EXPECT_EQ(client.GetEconomicinformation(u"10101010"_s), c.text);
    }
    peer->economicReply = "not json";
    TTaxMmemory client(service);
    // A body that is not JSON comes back as failure text in the return value, unlike the empty
    // reply above, which gives an empty text.
    EXPECT_TRUE(client.GetEconomicinformation(u"1"_s).startsWith(u"Error: "_s));
}

} // namespace
} // namespace taxtest

// The client against the stand-in head office on loopback: the description and its namespace, every
// failure kind the stand-in can play, the parameter text of the log, every operation with every field, and
// the stand-in's own checks and memory.
#include "outlet/soap/Service.h"

#include "HeadOfficePeer.h"

#include "base/ErrorLog.h"
#include "core/data/SettingsFile.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;
using soap::FailureKind;
using soap::Record;

namespace head_office_test
{

constexpr int kTimeoutMs = 400; // the silent case waits this long; every other call may take 10 s

soap::ServiceOptions optionsOf(headoffice::PeerThread& ho, int timeoutMs = 10000)
{
    const soap::Namespaces ns = headoffice::defaultNamespaces();
    return {ho->descriptionUrl(), ns.target, ns.data, timeoutMs};
}

// Reads and parses the scenario file anew on each call. A file that can't be opened throws,
// because an empty state would let the tests fail later with results that don't point to the
// cause.
headoffice::State demoState()
{
    // HEAD_OFFICE_SCENARIOS must expand to a plain string literal, since the file name is joined
    // to it by literal concatenation at compile time.
    QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no demo scenario");
    headoffice::State s;
    s.load(QJsonDocument::fromJson(f.readAll()).object());
    return s;
}

// One stand-in for the suite, loaded with the demo scenario; each test starts from it afresh.
class HeadOfficeServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_ho = new headoffice::PeerThread; }
    static void TearDownTestSuite()
    {
        delete s_ho;
        s_ho = nullptr;
    }
    void SetUp() override
    {
        ho().clearScript();
        ho().clearReceived();
        ho().setDescriptionNamespace({});
        ho().setDescriptionEndpoint({});
        // Loaded before withState, so that a missing file throws here and not inside the callback,
        // which is left with a plain assignment.
        const headoffice::State demo = demoState();
        ho().withState([&](headoffice::State& s) { s = demo; });
    }
    headoffice::Peer& ho() { return s_ho->peer(); }
    // Reads the description again on each call, so changes made with setDescriptionNamespace or
    // setDescriptionEndpoint take effect in the next service. It throws CallFailure when the
    // description is refused. The identity given here fills OZCode, OzUser and OzPass in each
    // request() of the service.
    soap::Service service(int timeoutMs = 10000)
    {
        return soap::Service::fromDescription(optionsOf(*s_ho, timeoutMs), {1, u"outlet1"_s, u"demo-pass"_s});
    }
    // Static because SetUpTestSuite runs before there is any fixture object. optionsOf() takes the
    // thread, while the tests mostly reach its peer through ho().
    static headoffice::PeerThread* s_ho;
};

headoffice::PeerThread* HeadOfficeServiceTest::s_ho = nullptr;

// The kind of the failure; nullopt when the call succeeded.
std::optional<FailureKind> kindOf(const std::function<void()>& call)
{
    // Catches CallFailure and nothing else; another exception passes on to the test framework and
    // fails the test instead of being taken for a kind.
    try {
        call();
    } catch (const soap::CallFailure& f) {
        return f.kind();
    }
    return std::nullopt;
}

// A status of 0 means that no HTTP status came at all, as when the connection fails: the reply's
// attribute is then invalid and converts to 0.
struct RawAnswer {
    int status = 0;
    QByteArray body;
};

// Posts a body as it stands, past the soap client, so that a test can send requests the client
// would not build itself. It returns after the reply has finished.
RawAnswer postRaw(const QString& url, const QByteArray& action, const QByteArray& body)
{
    QNetworkAccessManager m;
    QNetworkRequest rq{QUrl(url)};
    rq.setHeader(QNetworkRequest::ContentTypeHeader, u"text/xml; charset=utf-8"_s);
    rq.setRawHeader("SOAPAction", action);
    QNetworkReply* reply = m.post(rq, body);
    // The reply finishes through the event loop and not inside post(), so connecting after the
    // post misses nothing. Without the local loop the request would make no progress.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The status and the body are taken before the reply is deleted. Deleting it directly is
    // possible because exec() has returned and no signal of the reply is being handled any more.
    RawAnswer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    delete reply;
    return a;
}

} // namespace head_office_test

using namespace head_office_test;

// Each service() call below makes a new proxy from the description as it stands at that moment.
// The address ending in /bound is compared and never called.
TEST_F(HeadOfficeServiceTest, TheProxyTakesTheEndpointFromTheDescriptionAndChecksItsNamespace)
{
    // The endpoint is the description's, not the description's own address.
    ho().setDescriptionEndpoint(ho().endpointUrl() + u"/bound"_s);
    EXPECT_EQ(service().endpoint().toString(), ho().endpointUrl() + u"/bound"_s);
    ho().setDescriptionEndpoint({});

    const soap::Service s = service();
    EXPECT_EQ(s.endpoint().toString(), ho().endpointUrl());
    EXPECT_EQ(s.call(s.request(u"ChkServer"_s)).integer(u"ChkServerResult"_s), 1);

    ho().setDescriptionNamespace(u"http://other.example/"_s);
    try {
        // The constructor path must throw by itself, before any operation is called. FAIL()
        // returns from the test and does not throw, so the catch below can't swallow it.
        service();
        FAIL() << "a description of another namespace was taken";
    } catch (const soap::CallFailure& f) {
        EXPECT_EQ(f.kind(), FailureKind::WrongService);
        EXPECT_TRUE(f.message().contains(u"فضاي نام"_s)) << f.what();
        EXPECT_TRUE(f.message().contains(u"http://other.example/"_s)) << f.what();
    }
    // The right namespace goes back first. Otherwise WrongService could still come from the
    // namespace and would prove nothing about the unusable endpoint.
    ho().setDescriptionNamespace({});
    ho().setDescriptionEndpoint(u"not a url"_s);
    EXPECT_EQ(kindOf([&] { service(); }), FailureKind::WrongService);
}

// Plays one fault per case on the same operation and checks both sides: the kind the caller sees
// and whether the head office kept the posting. The two can differ, as with malformed XML, where
// the caller gets a failure although the posting was applied.
TEST_F(HeadOfficeServiceTest, EachFailureKind)
{
    struct Case {
        const char* what;
        FaultKind fault;
        FailureKind kind;
        bool applied;
    };
    const Case cases[] = {
        {"HTTP 500 without a fault", FaultKind::Http500, FailureKind::HttpError, false},
        {"a SOAP fault", FaultKind::SoapFault, FailureKind::SoapFault, false},
        {"cut before applying", FaultKind::CutBeforeApplying, FailureKind::OutcomeUnknown, false},
        {"applied, then cut", FaultKind::ApplyThenCut, FailureKind::OutcomeUnknown, true},
        {"silence", FaultKind::Silence, FailureKind::OutcomeUnknown, false},
        {"malformed XML", FaultKind::MalformedXml, FailureKind::MalformedAnswer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Silence ends by the timeout, so this case gets 400 ms and not the 10 s of the others.
        // The service is made before the clearing below, which leaves just the posting to be
        // counted.
        const soap::Service s = service(c.fault == FaultKind::Silence ? kTimeoutMs : 10000);
        ho().clearScript();
        ho().clearReceived();
        // The 1 stands for the first call of the operation. The clearing above must come before it
        // in each round, or a request of an earlier case would still count.
        ho().script({u"OzSetDsInSanad"_s, 1, c.fault});
        Record rq = s.request(u"OzSetDsInSanad"_s);
        rq.setInteger(u"OzDs_Nu"_s, 5).setDecimal(u"Ds_Price"_s, Currency::fromUnits(10));
        EXPECT_EQ(kindOf([&] { s.call(rq); }), c.kind);
        // Delivered once: the client never sends a request again by itself.
        const QList<headoffice::Received> got = ho().received();
        // ASSERT and not EXPECT, because the next line reads got[0].
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].applied, c.applied);
        const bool kept = ho().withState([](headoffice::State& st) {
            // The key starts with outlet 1, taken from the service's identity, and number 5, set
            // as OzDs_Nu above.
            return st.postings.contains(std::make_tuple(qint16(1), qint64(5), QString()));
        });
        EXPECT_EQ(kept, c.applied);
        // The cases share one key, so a kept posting has to go before the next round. Left in
        // place, the posting of "applied, then cut" would make the silent case look applied.
        ho().withState([](headoffice::State& st) { st.postings.clear(); });
    }
}

TEST_F(HeadOfficeServiceTest, NothingWrittenIsNotDelivered)
{
    // Listening on a port chosen by the system and closing it again gives a port number on which
    // nothing listens, so the connection is refused at once instead of timing out.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closed = probe.serverPort();
    probe.close();
    const soap::Namespaces ns = headoffice::defaultNamespaces();
    const soap::ServiceOptions o{u"http://127.0.0.1:%1/Service.svc?wsdl"_s.arg(closed), ns.target, ns.data,
                                 kTimeoutMs};
    EXPECT_EQ(kindOf([&] { soap::Service::fromDescription(o); }), FailureKind::NotDelivered);
    // This constructor takes the endpoint directly and reads no description. It is needed here to
    // get as far as an operation, since fromDescription has just failed on the same port.
    const soap::Service s(QUrl(u"http://127.0.0.1:%1/Service.svc"_s.arg(closed)), o);
    try {
        s.call(s.request(u"ChkServer"_s));
        FAIL();
    } catch (const soap::CallFailure& f) {
        EXPECT_EQ(f.kind(), FailureKind::NotDelivered);
        // The failure carries the operation's name apart from the message, so a caller can tell
        // which call failed without reading the text.
        EXPECT_EQ(f.operation(), u"ChkServer"_s);
        EXPECT_TRUE(f.message().contains(u"ChkServer"_s));
    }
}

TEST_F(HeadOfficeServiceTest, AKilledProcessAfterTheApplyIsAnUnknownOutcomeForTheCaller)
{
    QProcess victim;
    victim.start(u"sleep"_s, {u"30"_s});
    ASSERT_TRUE(victim.waitForStarted());
    // The fault takes effect on the first call, and the last value is the process to be killed
    // once the notice has been applied.
    ho().script({u"OzNoticetoPayVajh"_s, 1, FaultKind::ApplyThenKill, 0, victim.processId()});
    const soap::Service s = service();
    Record rq = s.request(u"OzNoticetoPayVajh"_s);
    rq.setInteger(u"Oz_NuVajh"_s, 3);
    EXPECT_EQ(kindOf([&] { s.call(rq); }), FailureKind::OutcomeUnknown);
    // The client's loop may already have seen it end.
    if (victim.state() != QProcess::NotRunning)
        victim.waitForFinished(5000);
    EXPECT_EQ(victim.state(), QProcess::NotRunning);
    // Qt reports an end by a signal as CrashExit. A sleep that had run its full time would give
    // NormalExit, so this shows that the process was killed.
    EXPECT_EQ(victim.exitStatus(), QProcess::CrashExit);
    // The resend answers as the first would have, and is kept once.
    EXPECT_EQ(s.call(rq).integer(u"OzNoticetoPayVajhResult"_s), 1);
    // The notice is kept under outlet 1 and number 3. The first call stored it and the second
    // raised resends from 0 to 1. A failing ASSERT leaves just this lambda, which is enough to
    // keep find() from being dereferenced without an entry.
    ho().withState([](headoffice::State& st) {
        ASSERT_TRUE(st.notices.contains({1, 3}));
        EXPECT_EQ(st.notices.find({1, 3})->resends, 1);
    });
}

TEST_F(HeadOfficeServiceTest, ScriptedCodesAndRowCounts)
{
    // The number after the operation selects the call: with 2 the three logins below answer 1, -7
    // and 1, so a scripted code replaces one answer and the normal one comes back.
    ho().script({u"ChkOzLogin"_s, 2, FaultKind::Code, -7});
    // Here the number is 0, and the first call is hit all the same, so 0 is not a position in the
    // way 1 and 2 are.
    ho().script({u"GetOzList"_s, 0, FaultKind::WrongRowCount});
    const soap::Service s = service();
    EXPECT_EQ(s.call(s.request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s), 1);
    EXPECT_EQ(s.call(s.request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s), -7);
    EXPECT_EQ(s.call(s.request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s), 1);
    EXPECT_EQ(s.call(s.request(u"GetOzList"_s)).rows(u"GetOzListResult"_s).size(), 3u); // two outlets + 1
}

TEST_F(HeadOfficeServiceTest, ThePasswordIsWrittenAsStarsInTheLogText)
{
    const soap::Service s = service();
    // Nothing is sent in this test; the text is made from the record alone. A field set to nil is
    // written as nil, which keeps it apart from an empty text.
    Record rq = s.request(u"Sabte_OzDraft"_s);
    rq.setInteger(u"Tmp_Id"_s, 4).setText(u"D_Kind"_s, u"1"_s).setNil(u"DNote"_s);
    const QString text = soap::parameterText(rq);
    EXPECT_EQ(text, u"OZCode=1, OzUser=outlet1, OzPass=***, Tmp_Id=4, D_Kind=1, DNote=nil"_s);
    EXPECT_FALSE(text.contains(u"demo-pass"_s));
}

// Driven by the client's own table of operations, so an operation added there is tested without a
// change here. A field type without a case of its own is filled as text.
TEST_F(HeadOfficeServiceTest, EveryOperationWithEveryFieldSetArrivesAsSent)
{
    const soap::Service s = service();
    for (const soap::Operation* op : soap::operations()) {
        SCOPED_TRACE(op->name.toStdString());
        Record rq = s.request(op->name);
        for (const soap::FieldDef& f : op->request->fields) {
            if (rq.isSet(f.name)) // the common three, from the identity
                continue;
            switch (f.type) {
            case soap::FieldType::Short:
                rq.setInteger(f.name, 321);
                break;
            case soap::FieldType::Int:
                // Fits a signed 32-bit integer, whose limit is 2147483647, but not a 16-bit one,
                // so a field narrowed on the way would arrive changed.
                rq.setInteger(f.name, 2000000001);
                break;
            case soap::FieldType::Long:
                // Too large for 32 bits, for the same reason.
                rq.setInteger(f.name, 9000000000123LL);
                break;
            case soap::FieldType::Boolean:
                rq.setFlag(f.name, true);
                break;
            case soap::FieldType::Double:
                // 1250.25 has an exact binary form, so the comparison of the texts does not depend
                // on rounding.
                rq.setNumber(f.name, 1250.25);
                break;
            case soap::FieldType::Decimal:
                rq.setDecimal(f.name, Currency::fromRaw(-12505));
                break;
            default:
                // The Persian word checks that text outside ASCII survives the encoding, and the
                // field's name makes each value different, so two swapped fields would be noticed.
                rq.setText(f.name, u"متن "_s + f.name);
                break;
            }
        }
        ho().clearReceived();
        ASSERT_NO_THROW(s.call(rq));
        const QList<headoffice::Received> got = ho().received();
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].operation, op->name);
        EXPECT_TRUE(got[0].refusal.isEmpty()) << got[0].refusal.toStdString();
        ASSERT_EQ(got[0].fields.size(), op->request->fields.size());
        // Compared position by position, because the order of the fields is part of the contract.
        // The expected text comes from valueText, the client's own way of writing a value.
        for (int i = 0; i < op->request->fields.size(); ++i) {
            const soap::FieldDef& f = op->request->fields[i];
            EXPECT_EQ(got[0].fields[i].name, f.name);
            EXPECT_EQ(got[0].fields[i].text, soap::valueText(f, rq.valueAt(i)));
        }
        // The header's value includes the quotation marks.
        EXPECT_EQ(got[0].soapAction, "\"http://tempuri.org/IService/" + op->name.toUtf8() + '"');
    }
}

TEST_F(HeadOfficeServiceTest, TheStandInRefusesARequestThatBreaksTheContract)
{
    const QString url = ho().endpointUrl();
    const QByteArray action = "\"http://tempuri.org/IService/ChkOzLogin\"";
    const QByteArray head = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)";
    const QByteArray tail = "</s:Body></s:Envelope>";
    struct Case {
        const char* what;
        QByteArray action, body;
        // Text the fault must contain, so that a request refused for some other reason does not
        // pass the case.
        const char* named;
    };
    // Each entry breaks the contract in a single point. In the first, OzUser stands before OZCode
    // while the values are fine; in the fifth, the body is a good ChkOzLogin and just the header
    // names ChkServer.
    const Case cases[] = {
        {"a field out of order", action,
         head +
             R"(<ChkOzLogin xmlns="http://tempuri.org/"><OzUser>u</OzUser><OZCode>1</OZCode><OzPass>p</OzPass></ChkOzLogin>)" +
             tail,
         "OZCode"},
        {"a field of the wrong type", action,
         head +
             R"(<ChkOzLogin xmlns="http://tempuri.org/"><OZCode>one</OZCode><OzUser>u</OzUser><OzPass>p</OzPass></ChkOzLogin>)" +
             tail,
         "OZCode"},
        {"a field the operation lacks", action,
         head +
             R"(<ChkOzLogin xmlns="http://tempuri.org/"><OZCode>1</OZCode><OzUser>u</OzUser><OzPass>p</OzPass><Extra/></ChkOzLogin>)" +
             tail,
         "Extra"},
        {"a common field missing", action,
         head +
             R"(<ChkOzLogin xmlns="http://tempuri.org/"><OZCode>1</OZCode><OzPass>p</OzPass></ChkOzLogin>)" +
             tail,
         "OzUser"},
        {"another SOAPAction", "\"http://tempuri.org/IService/ChkServer\"",
         head +
             R"(<ChkOzLogin xmlns="http://tempuri.org/"><OZCode>1</OZCode><OzUser>u</OzUser><OzPass>p</OzPass></ChkOzLogin>)" +
             tail,
         "SOAPAction"},
        {"not an envelope", action, "<ChkOzLogin/>", "envelope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RawAnswer a = postRaw(url, c.action, c.body);
        // SOAP 1.1 over HTTP sends a fault with status 500, so the status alone can't tell a
        // refusal from a server error; the body is checked as well.
        EXPECT_EQ(a.status, 500);
        EXPECT_TRUE(a.body.contains("Fault")) << a.body.constData();
        EXPECT_TRUE(a.body.contains(c.named)) << a.body.constData();
    }
    EXPECT_EQ(ho().calls(u"ChkOzLogin"_s), 0); // refused requests are not counted or applied
}

TEST_F(HeadOfficeServiceTest, LoginsConfigurationDateAndVersion)
{
    soap::Service s = service();
    struct Case {
        qint16 code;
        const char* user;
        const char* password;
        int result;
    };
    // The result tells the two errors apart: a wrong password for a known outlet gives -4, an
    // unknown outlet gives -3 even with a good name and password.
    for (const Case& c : {Case{1, "outlet1", "demo-pass", 1}, Case{1, "outlet1", "wrong", -4},
                          Case{9, "outlet1", "demo-pass", -3}}) {
        // The identity belongs to the client object and goes into requests made afterwards, so it
        // has to be set before request(). The description is not read again.
        s.setIdentity({c.code, QString::fromUtf8(c.user), QString::fromUtf8(c.password)});
        EXPECT_EQ(s.call(s.request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s), c.result) << c.password;
    }
    s.setIdentity({1, u"outlet1"_s, u"demo-pass"_s});
    ho().withState([](headoffice::State& st) {
        st.date = u"2026-12-18"_s;
        st.time = u"10:20:30"_s;
        st.version = u" 4.0.4.6 "_s;
    });
    const soap::Rows date = s.call(s.request(u"GetServerDate"_s)).rows(u"GetServerDateResult"_s);
    ASSERT_EQ(date.size(), 1u);
    EXPECT_EQ(date[0].text(u"SDate"_s), u"2026-12-18"_s);
    EXPECT_EQ(date[0].text(u"STime"_s), u"10:20:30"_s);
    EXPECT_EQ(s.call(s.request(u"SrvVer"_s)).text(u"SrvVerResult"_s), u" 4.0.4.6 "_s);
    const soap::Rows config = s.call(s.request(u"GetOzConfig"_s)).rows(u"GetOzConfigResult"_s);
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].text(u"OzActState"_s), u"N"_s);
    EXPECT_EQ(config[0].integer(u"OzAutoSyncMinute"_s), 30);
    // An unknown outlet gets an answer with no rows here, and not a failure or a code as with
    // ChkOzLogin.
    s.setIdentity({9, u"x"_s, u"y"_s});
    EXPECT_TRUE(s.call(s.request(u"GetOzConfig"_s)).rows(u"GetOzConfigResult"_s).empty());
}

TEST_F(HeadOfficeServiceTest, TheChangeListAnswersTheAnnouncedEntriesOfAKind)
{
    // The acknowledgement of the stand-in's default mode: every entry up to its time is forgotten, announced
    // or not (the demo scenario forgets only what was announced).
    ho().withState([](headoffice::State& st) { st.acknowledgeAnnouncedOnly = false; });
    const soap::Service s = service();
    Record list = s.request(u"ws_CntObjList"_s);
    list.setText(u"ObjKind"_s, u"Kala"_s);
    const soap::Rows entries = s.call(list).rows(u"ws_CntObjListResult"_s);
    EXPECT_EQ(entries.size(), 6u); // unit, group, section, two goods, a discount rule; not the party
    // The announced entries are kept at the head office between calls, so the list is emptied
    // before a new one is built up.
    s.call(s.request(u"ClearExcludeIDs"_s));
    Record append = s.request(u"AppendExcludeIDs"_s);
    // The comma at the end does not make a third entry: "4,5," is counted as 2.
    append.setText(u"excludeIDs"_s, u"4,5,"_s);
    EXPECT_EQ(s.call(append).integer(u"AppendExcludeIDsResult"_s), 2);
    const soap::Rows goods = s.call(s.request(u"ws_GetkalaId"_s)).rows(u"ws_GetkalaIdResult"_s);
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[0].text(u"K_Name1"_s), u"برنج ممتاز"_s);
    EXPECT_EQ(goods[0].decimal(u"TaxRate"_s), Currency::fromUnits(9));
    // A nil field stays distinguishable from one holding a value, so the reader of a row can ask
    // for its presence.
    EXPECT_EQ(goods[0].presence(u"P_Fo2"_s), soap::Presence::Nil);
    EXPECT_TRUE(s.call(s.request(u"ws_GetGuysId"_s)).rows(u"ws_GetGuysIdResult"_s).empty()); // not announced

    Record done = s.request(u"DoUpdateUbject"_s);
    done.setText(u"ToDate"_s, u"2026-12-01"_s).setText(u"ToTime"_s, u"09:00:03"_s);
    s.call(done);
    // No kind is named now, so the rest of the whole list is counted. Of the scenario's seven
    // entries four are gone although just 4 and 5 were announced, which shows that the time alone
    // decided.
    list.setText(u"ObjKind"_s, QString());
    EXPECT_EQ(s.call(list).rows(u"ws_CntObjListResult"_s).size(), 3u); // the entries after 09:00:03
}

// The demo scenario forgets only the announced entries, whatever the acknowledgement's time: the goods
// step acknowledging at the head office's present time leaves the party and the other kinds' entries for
// their own steps.
TEST_F(HeadOfficeServiceTest, TheDemoAcknowledgementForgetsOnlyTheAnnouncedEntries)
{
    const soap::Service s = service();
    s.call(s.request(u"ClearExcludeIDs"_s));
    Record append = s.request(u"AppendExcludeIDs"_s);
    append.setText(u"excludeIDs"_s, u"4,5,"_s);
    s.call(append);
    Record done = s.request(u"DoUpdateUbject"_s);
    done.setText(u"ToDate"_s, u"2099-12-31"_s).setText(u"ToTime"_s, u"23:59:59"_s);
    s.call(done);
    Record list = s.request(u"ws_CntObjList"_s);
    const soap::Rows entries = s.call(list).rows(u"ws_CntObjListResult"_s);
    QList<qint64> left;
    for (const Record& e : entries)
        left << e.integer(u"RowID"_s);
    // All seven entries lie before the acknowledged time, yet only 4 and 5 are missing. The order
    // of the rows is compared too.
    EXPECT_EQ(left, (QList<qint64>{1, 2, 3, 6, 7}));
}

TEST_F(HeadOfficeServiceTest, TemporaryInvoiceBatchesAreChecked)
{
    const soap::Service s = service();
    const int tmp = int(s.call(s.request(u"New_TmpHFactor"_s)).integer(u"New_TmpHFactorResult"_s));
    ASSERT_GT(tmp, 0);
    struct Case {
        const char* what;
        const char* text;
        int result;
    };
    // In the good batch there are 2 lines, 2 + 1 = 3, and 2 x 1250500 + 1 x 1000 = 2502000. In the
    // stock count 0.0005 x 1000 = 0.5 is rounded up to 1. The wrong S2 is off by one from 2 x
    // 1250500 = 2501000.
    const Case cases[] = {
        {"a good batch", "2,3,2502000,0#A1,2,1250500,0#A2,1,1000,0", 1},
        {"a stock count's half-up sum", "1,0.0005,1,3#C1,0.0005,1000,3", 1},
        {"fewer lines than the header says", "2,2,2501000,0#A1,2,1250500,0", -4},
        {"a wrong S1", "1,3,2501000,0#A1,2,1250500,0", -8},
        {"a wrong S2", "1,2,2501001,0#A1,2,1250500,0", -16},
        {"a line of three values", "1,2,2501000,0#A1,2,1250500", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record rq = s.request(u"N_TmpBill_Record"_s);
        rq.setInteger(u"Tmp_Id"_s, tmp).setText(u"streamedParams"_s, QString::fromLatin1(c.text));
        EXPECT_EQ(s.call(rq).integer(u"N_TmpBill_RecordResult"_s), c.result);
    }
    // The cases share one temporary invoice: two lines of the first batch and one of the second
    // are kept, and the four refused batches have added nothing.
    EXPECT_EQ(ho().withState([&](headoffice::State& st) { return st.tmpInvoices.value(tmp).lines.size(); }),
              3);
    // The batch below has correct sums, so its -1 comes from the outlet's switched-off virtual
    // warehouse and from nothing else.
    ho().withState([](headoffice::State& st) { st.outlets[0].virtualWarehouse = false; });
    Record rq = s.request(u"N_TmpBill_Record"_s);
    rq.setInteger(u"Tmp_Id"_s, tmp).setText(u"streamedParams"_s, u"1,1,1,0#A,1,1,0"_s);
    EXPECT_EQ(s.call(rq).integer(u"N_TmpBill_RecordResult"_s), -1);
}

TEST_F(HeadOfficeServiceTest, ShiftSalesAreKeptPerShiftStationAndCashierUntilRemoved)
{
    const soap::Service s = service();
    const int tmp = int(s.call(s.request(u"New_TmpHFactor"_s)).integer(u"New_TmpHFactorResult"_s));
    Record issue = s.request(u"sodore_OzFo"_s);
    issue.setInteger(u"Tmp_Id"_s, tmp).setInteger(u"OzNuShift"_s, 12).setText(u"OzChCode"_s, u"01"_s);
    issue.setText(u"OzChrCode"_s, u"7"_s);
    const Record answer = s.call(issue);
    EXPECT_EQ(answer.integer(u"sodore_OzFoResult"_s), 1);
    // The answer carries a second value beside the result, which is why the whole record is kept
    // and not just its result.
    EXPECT_GT(answer.integer(u"OzActID"_s), 0);
    // Looks into the state anew at each use. A missing key gives an empty list, so 0 is returned
    // once the shift's issues are removed.
    const auto issues = [&] {
        return ho().withState([](headoffice::State& st) {
            return st.shiftIssues.value({12, u"01"_s, u"7"_s}).size();
        });
    };
    EXPECT_EQ(issues(), 1);
    Record del = s.request(u"del_OzPrePosShift"_s);
    // The removal calls the shift PosShiftID where the issue calls it OzNuShift. The three values
    // must match those of the issue, as together they form the key.
    del.setInteger(u"PosShiftID"_s, 12).setText(u"OzChCode"_s, u"01"_s).setText(u"OzChrCode"_s, u"7"_s);
    s.call(del);
    EXPECT_EQ(issues(), 0);
}

TEST_F(HeadOfficeServiceTest, DocumentsAreOfferedUntilAcknowledged)
{
    const soap::Service s = service();
    const soap::Rows sendings = s.call(s.request(u"GetOz_RList"_s)).rows(u"GetOz_RListResult"_s);
    ASSERT_EQ(sendings.size(), 1u);
    EXPECT_EQ(sendings[0].text(u"OZ_RKind"_s), u"KH"_s);
    Record lines = s.request(u"GetOz_DR"_s);
    // A sending has two numbers: its lines are asked for by Oz_IDR, while the acknowledgement
    // below names it by Oz_NuR.
    lines.setInteger(u"OZ_RId"_s, sendings[0].integer(u"Oz_IDR"_s));
    const soap::Rows got = s.call(lines).rows(u"GetOz_DRResult"_s);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].decimal(u"K_Qty"_s), Currency::fromUnits(10));
    Record ack = s.request(u"SetOzRasidProps"_s);
    ack.setInteger(u"Oz_NuR"_s, sendings[0].integer(u"Oz_NuR"_s)).setInteger(u"OzNuKh"_s, 88);
    ack.setInteger(u"OzRefId"_s, 5);
    EXPECT_EQ(s.call(ack).integer(u"SetOzRasidPropsResult"_s), 1);
    EXPECT_TRUE(s.call(s.request(u"GetOz_RList"_s)).rows(u"GetOz_RListResult"_s).empty());

    Record approve = s.request(u"SetOzApproveProps"_s);
    approve.setInteger(u"ApproveID"_s, 51).setInteger(u"TmpId"_s, 1).setInteger(u"OzRefId"_s, 1);
    // This acknowledgement answers 123 on success, not 1 like SetOzRasidProps, so a caller can't
    // test both results in the same way.
    EXPECT_EQ(s.call(approve).integer(u"SetOzApprovePropsResult"_s), 123);
    EXPECT_TRUE(
        s.call(s.request(u"GetOz_ApproveChangePriceH"_s)).rows(u"GetOz_ApproveChangePriceHResult"_s).empty());
}

TEST_F(HeadOfficeServiceTest, StockCountsAreKeptOnceAndAResendAnswersAsTheFirst)
{
    const soap::Service s = service();
    // One record serves for all the attempts; just its TmpId changes. The refusals come in the
    // order the conditions are met: no such invoice, then an invoice without lines.
    Record count = s.request(u"OzSabteStockTacking"_s);
    count.setInteger(u"OzSTNumInOz"_s, 4).setInteger(u"TmpId"_s, 999);
    EXPECT_EQ(s.call(count).integer(u"OzSabteStockTackingResult"_s), -2); // no such temporary invoice

    const int tmp = int(s.call(s.request(u"New_TmpHFactor"_s)).integer(u"New_TmpHFactorResult"_s));
    count.setInteger(u"TmpId"_s, tmp);
    EXPECT_EQ(s.call(count).integer(u"OzSabteStockTackingResult"_s), -3); // no lines
    Record line = s.request(u"N_TmpBill_Record"_s);
    // One line whose sums agree with the header: quantity 2.5 and 2.5 x 1000 = 2500.
    line.setInteger(u"Tmp_Id"_s, tmp).setText(u"streamedParams"_s, u"1,2.5,2500,3#C1,2.5,1000,3"_s);
    ASSERT_EQ(s.call(line).integer(u"N_TmpBill_RecordResult"_s), 1);
    EXPECT_EQ(s.call(count).integer(u"OzSabteStockTackingResult"_s), 123);
    EXPECT_EQ(s.call(count).integer(u"OzSabteStockTackingResult"_s), 123);
    Record status = s.request(u"chkOzStockTackingStatus"_s);
    // The status is asked for by the number that was sent as OzSTNumInOz.
    status.setInteger(u"BtSTK_Num"_s, 4);
    const soap::Rows verdict = s.call(status).rows(u"chkOzStockTackingStatusResult"_s);
    ASSERT_EQ(verdict.size(), 1u);
    EXPECT_EQ(verdict[0].text(u"OzStkState"_s), u"NC"_s);
    // Outlet 1 and count 4 form the key. The two refused attempts are not counted as resends; just
    // the second accepted call is.
    ho().withState([](headoffice::State& st) { EXPECT_EQ(st.stockCounts.find({1, 4})->resends, 1); });
}

TEST_F(HeadOfficeServiceTest, AFailedCallIsLoggedWithItsParametersAndNoPassword)
{
    ho().script({u"ChkOzLogin"_s, 1, FaultKind::SoapFault});
    const soap::Service s = service();
    const Record rq = s.request(u"ChkOzLogin"_s);
    QFile log(ErrorLogFileName());
    // The log may already hold entries, so its size is noted first and reading starts there. A
    // file that does not exist yet counts as empty.
    const qint64 before = log.exists() ? log.size() : 0;
    try {
        s.call(rq);
        FAIL();
    } catch (const soap::CallFailure& f) {
        // The caller writes the log entry, passing its own name and the request, because the
        // parameters are taken from the record.
        soap::LogCallFailure(u"TOutletSyncData"_s, f, rq);
    }
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the size noted earlier is a valid byte
    // position.
    log.seek(before);
    const QString entry = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(entry.contains(u"Occure an error in :(TOutletSyncData)"_s)) << entry.toStdString();
    EXPECT_TRUE(entry.contains(u"ChkOzLogin"_s));
    EXPECT_TRUE(entry.contains(u"scripted fault of ChkOzLogin"_s));
    EXPECT_TRUE(entry.contains(u"OZCode=1, OzUser=outlet1, OzPass=***"_s)) << entry.toStdString();
    EXPECT_FALSE(entry.contains(u"demo-pass"_s));
}

TEST(HeadOfficeSettingsTest, TheSectionAndItsDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wini.ini"_s);
    {
        // The file does not exist yet, so the first reading gives the defaults. The block's end
        // destroys this object, which stores the values before the second one reads them.
        QSettings ini(path, QSettings::IniFormat);
        const HeadOfficeSettings d = ReadHeadOfficeSettings(ini);
        EXPECT_EQ(d.TargetNamespace, headoffice::defaultNamespaces().target);
        EXPECT_EQ(d.DataNamespace, headoffice::defaultNamespaces().data);
        EXPECT_EQ(d.CallTimeoutSeconds, 60);
        ini.setValue(u"HeadOffice/TargetNamespace"_s, u"urn:ho"_s);
        ini.setValue(u"HeadOffice/DataNamespace"_s, u"urn:ho:data"_s);
        ini.setValue(u"HeadOffice/CallTimeoutSeconds"_s, u"5"_s);
    }
    QSettings ini(path, QSettings::IniFormat);
    HeadOfficeSettings h = ReadHeadOfficeSettings(ini);
    EXPECT_EQ(h.TargetNamespace, u"urn:ho"_s);
    EXPECT_EQ(h.DataNamespace, u"urn:ho:data"_s);
    EXPECT_EQ(h.CallTimeoutSeconds, 5);
    // Zero, a negative number and a word all fall back to the default of 60, so a bad entry never
    // yields a timeout of nothing.
    for (const char* bad : {"0", "-3", "soon"}) {
        ini.setValue(u"HeadOffice/CallTimeoutSeconds"_s, QString::fromLatin1(bad));
        EXPECT_EQ(ReadHeadOfficeSettings(ini).CallTimeoutSeconds, 60) << bad;
    }
}

TEST_F(HeadOfficeServiceTest, ARedirectIsNotFollowed)
{
    // A server of the test's own thread: the client's local loop serves it while the call waits.
    QTcpServer redirector;
    ASSERT_TRUE(redirector.listen(QHostAddress::LocalHost));
    const QByteArray to = ho().descriptionUrl().toUtf8();
    QObject::connect(&redirector, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = redirector.nextPendingConnection();
        // The socket is also the context of the connection, so the handler goes away together with
        // it.
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, to] {
            s->readAll();
            s->write("HTTP/1.1 302 Found\r\nLocation: " + to +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    });
    const QString here = u"http://127.0.0.1:%1/Service.svc"_s.arg(redirector.serverPort());
    const soap::Namespaces ns = headoffice::defaultNamespaces();
    const soap::ServiceOptions o{here + u"?wsdl"_s, ns.target, ns.data, 5000};
    try {
        soap::Service::fromDescription(o);
        FAIL() << "the description's redirect was followed";
    } catch (const soap::CallFailure& f) {
        EXPECT_EQ(f.kind(), FailureKind::HttpError);
        EXPECT_EQ(f.httpStatus, 302);
    }
    // The description can't be read from this server, so the endpoint is given directly to test
    // the operation's own POST.
    const soap::Service s{QUrl(here), o};
    try {
        s.call(s.request(u"ChkServer"_s));
        FAIL() << "the operation's redirect was followed";
    } catch (const soap::CallFailure& f) {
        EXPECT_EQ(f.kind(), FailureKind::HttpError);
        EXPECT_EQ(f.httpStatus, 302);
    }
    EXPECT_EQ(ho().calls(u"ChkServer"_s), 0);
}

TEST_F(HeadOfficeServiceTest, AThreadMakesAndUsesAServiceOfItsOwn)
{
    // The options are plain values made before the thread starts. The service itself is built
    // inside the thread, since Qt's network objects belong to the thread that creates them.
    const soap::ServiceOptions o = optionsOf(*s_ho);
    int answers = 0;
    QString error;
    // An exception must not leave the thread's function, as that would end the whole program. Its
    // text is handed over through error and checked after the thread has ended.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            for (int i = 0; i < 2; ++i) {
                const soap::Service s = soap::Service::fromDescription(o, {1, u"outlet1"_s, u"demo-pass"_s});
                answers += int(s.call(s.request(u"ChkOzLogin"_s)).integer(u"ChkOzLoginResult"_s));
            }
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }));
    worker->start();
    // answers and error are ordinary variables shared with the worker; they may be read after
    // wait() has confirmed its end. Two rounds with a login result of 1 each give 2.
    ASSERT_TRUE(worker->wait(20000));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(answers, 2);
}

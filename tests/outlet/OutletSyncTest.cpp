// The synchronisation engine and its background run against the stand-in head office on loopback, on a
// test installation of each engine: the address, the connection check's every answer, the exchange log,
// the daily summary and the stock list, and the run's cases (its check, a resend after an answer that
// never came, a tick during a run, the program's exit while the head office is silent).
#include "OutletYearFixture.h"
#include "SyncFaultHarness.h"

#include "base/DataProtection.h"
#include "base/SolarDate.h"
#include "core/TestWorkstation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM_Outlet.h"
#include "outlet/forms/OutletSyncRunner.h"
#include "outlet/sync/MasterDownload.h"
#include "outlet/sync/OutletSyncData.h"
#include "outlet/sync/OutletThread.h"
#include "server/Modules.h"
#include "server/core/InstallationKeys.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>

#include <cstdio>
#include <iostream>

#include "server/invoices/issuing/InvoiceIssuing.h"

#include <csignal>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using engine::EngineKind;
using headoffice::FaultKind;
using testsupport::TestWorkstation;

namespace
{

TEST(OutletSyncAddress, GroupsLoseTheirZerosAndAnEmptyPortIs80)
{
    const struct {
        const char* what;
        const char* ip;
        const char* port;
        std::optional<QString> url;
    } cases[] = {
        {"zeros dropped", "001.010.000.005", "", u"http://1.10.0.5:80/Service.svc?wsdl"_s},
        {"port kept", " 192.168.001.010 ", " 8191 ", u"http://192.168.1.10:8191/Service.svc?wsdl"_s},
        {"no address", "", "8191", QString()},
        {"not a number", "abc.168.001.010", "", std::nullopt},
        {"not padded", "192.168.1.10", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OutletDescriptionUrl(QString::fromUtf8(c.ip), QString::fromUtf8(c.port)), c.url);
    }
}

using outlettest::Recorder;

// Throws when the scenario cannot be read. An ASSERT is not possible in a function that returns a
// value, and an empty state would make the tests fail for a misleading reason.
headoffice::State demoState()
{
    QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no demo scenario");
    headoffice::State s;
    s.load(QJsonDocument::fromJson(f.readAll()).object());
    return s;
}

class OutletSyncTest : public outlettest::OutletYearFixture
{
protected:
    void SetUp() override
    {
        OutletYearFixture::SetUp();
        const headoffice::State demo = demoState();
        ho().withState([&](headoffice::State& s) { s = demo; });
        writeOptionsForStandIn();
    }

    void setCallTimeoutSeconds(int seconds)
    {
        QSettings ini(ws->settingsPath(), QSettings::IniFormat);
        ini.setValue(u"HeadOffice/CallTimeoutSeconds"_s, seconds);
    }

    // Ordered by LogID, so tests can compare the rows in the order they were written.
    engine::ResultSet logRows()
    {
        return year->query(
            uR"sql(SELECT PrcName, PrcResult, ResultDec, OzUser, LogDesc, ErrParamList FROM OzActLog ORDER BY LogID)sql"_s);
    }

    // Gives an empty text when the log cannot be opened, so a test looking for a text simply does
    // not find it.
    QString errorLog() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Read as text and compared with the time the settings row was written with. An unchanged
    // value means that no run has finished successfully since.
    QString lastSync() { return year->scalar(u"SELECT OzLastAutoSyncTime FROM Oz_Option"_s).toString(); }

    // Takes the day as yyyy-MM-dd and adds a time, so the summary has to find the shift by its day
    // and not by an equal timestamp.
    void addShift(int id, const QString& date)
    {
        year->exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, ShiftDate) VALUES (:Id, :D))sql"_s,
                   {{u"Id"_s, id}, {u"D"_s, date + u" 07:30:00"_s}});
    }
    // A sale of the shift: amounts in rials.
    void addSale(int shift, const QString& station, const QString& cashier, qint64 price, qint64 discount = 0,
                 qint64 tax = 0)
    {
        // The one counter fills the three numbers that identify a sale, so sales of one test never
        // collide, even after earlier ones were deleted.
        const qint64 id = ++m_saleId;
        // The sale's own date is fixed. What puts a sale into a day is its shift: tests with a
        // shift of today are summarised with this same date.
        year->exec(uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, PSh_ID, Cash_Code, Cashier_Code,
                                   Debit_AccCode, SumPrice, SumTakhfif, Sum_Tax)
            VALUES (:Id, :Id, 1, '2026-12-18 10:00:00', '1405/09/27', :Id, :S, :C, :R, '1001', :P, :T, :X))sql"_s,
                   {{u"Id"_s, id},
                    {u"S"_s, shift},
                    {u"C"_s, station},
                    {u"R"_s, cashier},
                    {u"P"_s, Currency::fromUnits(price).raw()},
                    {u"T"_s, Currency::fromUnits(discount).raw()},
                    {u"X"_s, Currency::fromUnits(tax).raw()}});
    }
    // A return stands by itself and needs no sale of the same station or cashier. The summary must
    // therefore cope with returns alone.
    void addReturn(int shift, const QString& station, const QString& cashier, qint64 price)
    {
        year->exec(uR"sql(
            INSERT INTO Pos_BVajh (PSh_ID, HBFO_Id, PBV_Cash_Code, PBV_Cashier_Code, PBV_Price)
            VALUES (:S, 1, :C, :R, :P))sql"_s,
                   {{u"S"_s, shift},
                    {u"C"_s, station},
                    {u"R"_s, cashier},
                    {u"P"_s, Currency::fromUnits(price).raw()}});
    }
    // The group, the unit and the warehouse are added only when missing, so the helper can be
    // called for several goods. The item and its stock are inserted without such a check, so use
    // each code once.
    void addStock(const QString& code, double quantity)
    {
        year->exec(uR"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) SELECT '10', 'گروه', '0', 1
            WHERE NOT EXISTS (SELECT 1 FROM GI_Kala WHERE GI_Code = '10'))sql"_s);
        year->exec(uR"sql(
            INSERT INTO Unit1 (U_Code1, Name) SELECT 1, 'عدد' WHERE NOT EXISTS (SELECT 1 FROM Unit1 WHERE U_Code1 = 1))sql"_s);
        year->exec(uR"sql(
            INSERT INTO AnbarId (A_Code, A_Name) SELECT '1', 'انبار' WHERE NOT EXISTS (SELECT 1 FROM AnbarId WHERE A_Code = '1'))sql"_s);
        // Comes after the group and the unit, whose codes this row carries.
        year->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :K, '10', 1))sql"_s,
                   {{u"K"_s, code}});
        year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('1', :K, :Q))sql"_s,
                   {{u"K"_s, code}, {u"Q"_s, quantity}});
    }

    // One background run to its end, started the way the timer starts it.
    bool runOnce(OutletSyncRunner& runner)
    {
        // The signal is connected before the run is started, so its end cannot be missed. A false
        // result has three causes: the run failed, it was not started, or it did not finish within
        // the limit below.
        QEventLoop loop;
        bool result = false;
        // The loop is the context object, so the connection also ends on the early return, when
        // the locals that the lambda writes to go away.
        const auto c = QObject::connect(&runner, &OutletSyncRunner::runFinished, &loop, [&](bool ok) {
            result = ok;
            loop.quit();
        });
        if (!runner.StartRun())
            return false;
        // Without this limit a run that never reports its end would hang the whole test program.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        // The runner is used again by later calls, whose signals must not write to this call's
        // locals.
        QObject::disconnect(c);
        return result;
    }

    qint64 m_saleId = 0;
};

TEST_P(OutletSyncTest, ConnectionCheckAnswersAsTheHeadOfficeDoes)
{
    const QDate today = QDate::currentDate();
    const QString tomorrow = today.addDays(1).toString(u"yyyy-MM-dd"_s);
    // When messages and messageStart are both empty, the case expects no message at all, not just
    // an unchecked one.
    const struct {
        const char* what;
        std::function<void(headoffice::Peer&)> arrange;
        bool connected;
        QStringList messages; // exactly these, in order
        QString messageStart; // or one message beginning so
        QStringList badLog;   // PrcName of each exchange-log row
    } cases[] = {
        {"all well", [](headoffice::Peer&) {}, true, {}, {}, {}},
        {"description missing",
         [](headoffice::Peer& p) { p.setDescriptionStatus(404); },
         false,
         {synctexts::kNotFound},
         {},
         {}},
        {"401 is reachable",
         [](headoffice::Peer& p) { p.setDescriptionStatus(401); },
         false,
         {},
         synctexts::kServiceCallFailed,
         {}},
        {"server not ready",
         [](headoffice::Peer& p) {
             p.script({u"ChkServer"_s, 1, FaultKind::Code, 0});
         },
         false,
         {},
         {},
         {synctexts::kNoCenter}},
        {"login call fails",
         [](headoffice::Peer& p) {
             p.script({u"ChkOzLogin"_s, 1, FaultKind::SoapFault});
         },
         false,
         {},
         synctexts::kNoConnection,
         {}},
        {"login answers 0 (no text)",
         [](headoffice::Peer& p) {
             // An answer of 0 has no text of its own: the check fails without a message and
             // without a log row.
             p.script({u"ChkOzLogin"_s, 1, FaultKind::Code, 0});
         },
         false,
         {},
         {},
         {}},
        {"version differs, date and configuration still read",
         [](headoffice::Peer& p) { p.withState([](headoffice::State& s) { s.version = u"9.9.9.9"_s; }); },
         false,
         {synctexts::kVersionMismatch},
         {},
         {}},
        {"date a day off",
         [&](headoffice::Peer& p) { p.withState([&](headoffice::State& s) { s.date = tomorrow; }); },
         false,
         {ServerDateMismatchText(today, tomorrow, u"\r\n"_s)},
         {},
         {}},
        {"no configuration row",
         [](headoffice::Peer& p) {
             // Only the configuration is taken away. The outlet itself stays, so the login still
             // succeeds and the fault shows first in GetOzConfig.
             p.withState([](headoffice::State& s) { s.outlets[0].hasConfig = false; });
         },
         false,
         {},
         {},
         {u"Error on : GetOzConfig"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log, the script, the description status and the state all live longer than one case.
        // Each is put back before arrange runs, or a case would inherit the fault of the one
        // before.
        year->exec(u"DELETE FROM OzActLog"_s);
        ho().clearScript();
        ho().clearReceived();
        ho().setDescriptionStatus(0);
        const headoffice::State demo = demoState();
        ho().withState([&](headoffice::State& s) { s = demo; });
        c.arrange(ho());
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_EQ(sync.ConnectToCenter(), c.connected);
        // The return value and the flag must agree, as other code may look at either.
        EXPECT_EQ(sync.OzConnectingIsOK, c.connected);
        if (!c.messageStart.isEmpty()) {
            ASSERT_EQ(r.messages.size(), 1) << r.messages.join(u" | "_s).toStdString();
            EXPECT_TRUE(r.messages[0].startsWith(c.messageStart)) << r.messages[0].toStdString();
        } else {
            EXPECT_EQ(r.messages, c.messages);
        }
        const engine::ResultSet log = logRows();
        QStringList names;
        for (int i = 0; i < log.rowCount(); ++i)
            names << log.value(i, u"PrcName"_s).toString();
        // The whole list is compared, so an extra row or a different order fails as well.
        EXPECT_EQ(names, c.badLog);
        if (c.connected) {
            EXPECT_EQ(r.good, QStringList{synctexts::kConnected});
        }
    }
    // The date message names both days in the Solar calendar.
    const QString dateText = ServerDateMismatchText(today, tomorrow, u"\r\n"_s);
    EXPECT_TRUE(dateText.contains(DateToSolarStr(today)));
    EXPECT_TRUE(dateText.contains(DateToSolarStr(today.addDays(1))));

    // The version case ran the other two checks as well.
    const headoffice::State demo = demoState();
    ho().withState([&](headoffice::State& s) {
        s = demo;
        s.version = u"9.9.9.9"_s;
    });
    // Cleared so that the counts below belong to this one check.
    ho().clearReceived();
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_FALSE(sync.ConnectToCenter());
    EXPECT_EQ(ho().calls(u"GetServerDate"_s), 1);
    EXPECT_EQ(ho().calls(u"GetOzConfig"_s), 1);
    // The configuration is taken over although the check as a whole answers false.
    EXPECT_EQ(sync.SOzAutoSyncMinute, 30);
}

TEST_P(OutletSyncTest, EveryRefusalOfTheLoginHasItsText)
{
    for (int code = -8; code <= -1; ++code) {
        SCOPED_TRACE(code);
        ho().clearScript();
        ho().script({u"ChkOzLogin"_s, 0, FaultKind::Code, code});
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.ConnectToCenter());
        // The false selects the text for a check made by hand. The list is compared whole, so a
        // refusal gives exactly one message.
        EXPECT_EQ(r.messages, QStringList{OzLoginRefusalText(code, false)});
        EXPECT_TRUE(r.messages[0].startsWith(QString::number(code) + u':'));
    }
    // Only the sixth differs for the background run.
    for (int code = -8; code <= -1; ++code)
        EXPECT_EQ(OzLoginRefusalText(code, true) == OzLoginRefusalText(code, false), code != -6) << code;
}

TEST_P(OutletSyncTest, AddressAndSettingsFaultsAnswerFalse)
{
    {
        writeOptions({}, u"8191"_s);
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        // Without an address nothing is built and nothing is sent. The check fails silently here,
        // unlike the faults below, which give the settings message.
        EXPECT_TRUE(sync.WSDL_VexaCnt.isEmpty());
        EXPECT_FALSE(sync.ConnectToCenter());
        EXPECT_TRUE(r.messages.isEmpty());
        EXPECT_EQ(ho().received().size(), 0);
    }
    {
        // Written by hand, not padded: the settings message, not a crash.
        writeOptions(u"127.0.0.1"_s, u"8191"_s);
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.ConnectToCenter());
        EXPECT_EQ(r.messages, QStringList{synctexts::kSettingsMissing});
    }
    {
        writeOptions(u"127.000.000.001"_s, QString::number(ho().port()));
        // A row without a warehouse counts as incomplete settings, even though address and account
        // are right.
        year->exec(u"UPDATE Oz_Option SET Oz_AnbarID = NULL"_s);
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_FALSE(sync.ConnectToCenter());
        EXPECT_EQ(r.messages, QStringList{synctexts::kSettingsMissing});
    }
    {
        // A password not sealed yet is the password itself; one that does not open is no password.
        writeOptions(u"127.000.000.001"_s, QString::number(ho().port()));
        year->exec(u"UPDATE Oz_Option SET OzPass = 'demo-pass'"_s);
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        EXPECT_TRUE(sync.ConnectToCenter());
        // The text is properly sealed, but with a key other than this installation's, so it cannot
        // be opened. It must not be taken for an unsealed password and sent as it stands.
        year->exec(uR"sql(UPDATE Oz_Option SET OzPass = :P)sql"_s,
                   {{u"P"_s,
                     platform::DataProtection::protectForInstallation(QByteArray(32, 'k'), u"demo-pass"_s)}});
        r.messages.clear();
        // The same object is used again. It reports the new password's fault, so the settings are
        // read at each check and not kept from the first.
        EXPECT_FALSE(sync.ConnectToCenter());
        EXPECT_EQ(r.messages, QStringList{synctexts::kSettingsMissing});
    }
}

TEST_P(OutletSyncTest, NoHeadOfficeCallInsideATransaction)
{
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    // The connection works before the transaction starts, so the exception below can only come
    // from the transaction.
    ASSERT_TRUE(sync.ConnectToCenter());
    y->dm1->MSConnection1->startTransaction();
    // A call can wait long for its answer, and an open transaction would keep its locks for that
    // time. Breaking this rule is a programming error, so it throws instead of returning an empty
    // answer.
    EXPECT_THROW(sync.Call(sync.Request(u"ChkServer"_s)), std::logic_error);
    y->dm1->MSConnection1->rollback();
    // The refusal leaves nothing behind: once the transaction is rolled back the same object can
    // call again.
    EXPECT_TRUE(sync.Call(sync.Request(u"ChkServer"_s)).has_value());
}

TEST_P(OutletSyncTest, LogRowJoinsItsTextsWithNothingBetween)
{
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    // The first text goes to PrcName and the second to ResultDec, while the listener gets both as
    // one text with no separator.
    sync.LogBadMessage(u"New_Guys:-4"_s, u"نام شخص يا شرکت تکراري ميباشد"_s, {});
    const engine::ResultSet log = logRows();
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, u"PrcName"_s).toString(), u"New_Guys:-4"_s);
    EXPECT_EQ(log.value(0, u"PrcResult"_s).toString(), u"N"_s);
    EXPECT_EQ(log.value(0, u"ResultDec"_s).toString(), u"نام شخص يا شرکت تکراري ميباشد"_s);
    EXPECT_EQ(log.value(0, u"OzUser"_s).toString(), QString());
    EXPECT_EQ(log.value(0, u"ErrParamList"_s).toString(), QString());
    EXPECT_EQ(r.bad, QStringList{u"New_Guys:-4نام شخص يا شرکت تکراري ميباشد"_s});
}

TEST_P(OutletSyncTest, SummaryGoesPerShiftStationAndCashierOfTheDate)
{
    const QDate day(2026, 12, 18);
    addShift(1, u"2026-12-18"_s);
    addShift(2, u"2026-12-18"_s); // a second shift of the same date is summarised too
    addShift(3, u"2026-12-17"_s);
    // With the next sale this makes one triple: 1000 - 100 + 90 = 990, and 990 + 500 = 1490 from 2
    // sales.
    addSale(1, u"C1"_s, u"K1"_s, 1000, 100, 90);
    addSale(1, u"C1"_s, u"K1"_s, 500);
    addSale(1, u"C2"_s, u"K1"_s, 250);
    addReturn(1, u"C2"_s, u"K1"_s, 40);
    addReturn(2, u"C1"_s, u"K2"_s, 75); // returns without sales
    // Same station and cashier, but a shift of the day before. If it slipped in, the amount would
    // show it.
    addSale(3, u"C1"_s, u"K1"_s, 9999);

    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    ASSERT_TRUE(sync.SendSummaryDataToCenter(day));
    const auto summaries = ho().withState([](headoffice::State& s) { return s.shiftSummary; });
    // Three triples: shift 1 with C1 and K1, shift 1 with C2 and K1, and shift 2 with C1 and K2,
    // which has only a return. Shift 3 belongs to another day.
    ASSERT_EQ(summaries.size(), 3);
    const struct {
        qint64 shift;
        const char *station, *cashier;
        qint64 foQty;
        double foPrice;
        qint64 bfoQty;
        double bfoPrice;
    } expected[] = {
        {1, "C1", "K1", 2, 1490, 0, 0},
        {1, "C2", "K1", 1, 250, 1, 40},
        {2, "C1", "K2", 0, 0, 1, 75},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.station);
        const headoffice::ShiftKey key{e.shift, QString::fromUtf8(e.station), QString::fromUtf8(e.cashier)};
        // Asserted, since the find below is dereferenced without a further check.
        ASSERT_TRUE(summaries.contains(key));
        const soap::Record rq = summaries.find(key).value();
        EXPECT_EQ(rq.integer(u"FoQty"_s), e.foQty);
        EXPECT_EQ(rq.number(u"FoPrice"_s), e.foPrice);
        EXPECT_EQ(rq.integer(u"BfoQty"_s), e.bfoQty);
        EXPECT_EQ(rq.number(u"BfoPrice"_s), e.bfoPrice);
        // The date sent is the day of sending, while the shifts summarised belong to the day
        // passed in.
        EXPECT_EQ(rq.text(u"ShiftDate"_s), QDate::currentDate().toString(u"yyyy/MM/dd"_s));
    }

    // A date without a shift has nothing to send and is done.
    ho().clearReceived();
    // Nothing to send counts as done, so a day without shifts does not make a run fail.
    EXPECT_TRUE(sync.SendSummaryDataToCenter(QDate(2026, 12, 1)));
    EXPECT_EQ(ho().calls(u"OzUpdateSummary"_s), 0);
}

TEST_P(OutletSyncTest, FailedSummaryCallAnswersFalseAndLogsNoPassword)
{
    addShift(1, u"2026-12-18"_s);
    addSale(1, u"C1"_s, u"K1"_s, 1000);
    addSale(1, u"C2"_s, u"K1"_s, 1000);
    // Only the first of the two calls is made to fail. The count of 2 below shows that one failure
    // does not stop the remaining triples.
    ho().script({u"OzUpdateSummary"_s, 1, FaultKind::SoapFault});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    // The second triple's call goes through; the first did not, so the summary is not done.
    EXPECT_FALSE(sync.SendSummaryDataToCenter(QDate(2026, 12, 18)));
    EXPECT_EQ(ho().calls(u"OzUpdateSummary"_s), 2);
    const engine::ResultSet log = logRows();
    // One row for the failed call and none for the one that went through.
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, u"PrcName"_s).toString(), u"OzUpdateSummary"_s);
    const QString params = log.value(0, u"ErrParamList"_s).toString();
    EXPECT_TRUE(params.contains(u"OzPass=***"_s)) << params.toStdString();
    // Covers the places where the parameters of a failed call could end up: the recorded log
    // texts, the messages, the log row and the error log file.
    for (const QString& text : r.bad + r.messages + QStringList{params, errorLog()})
        EXPECT_FALSE(text.contains(u"demo-pass"_s));
}

TEST_P(OutletSyncTest, SummaryThatCouldNotBeReadIsNotDone)
{
    addShift(1, u"2026-12-18"_s);
    addSale(1, u"C1"_s, u"K1"_s, 1000);
    // A failed read must not look like a day without returns. Otherwise a summary lacking them
    // would be sent and the day taken as done.
    year->exec(u"DROP TABLE Pos_BVajh"_s); // the returns cannot be read
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_FALSE(sync.SendSummaryDataToCenter(QDate(2026, 12, 18)));
    const engine::ResultSet log = logRows();
    // At least one row: only the first is pinned down, and later rows are left open.
    ASSERT_GE(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, u"PrcName"_s).toString(), u"Get Pos BVajh Data"_s);
}

TEST_P(OutletSyncTest, StockListIsOneSnapshotAndNeverWaitsForASale)
{
    addStock(u"A1"_s, 5);
    addStock(u"B2"_s, 0.5);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    // Each item is its code, #, the quantity and a closing &, also after the last one. The
    // quantity has no trailing zeros: 5 and 0.5.
    EXPECT_EQ(sync.BuildStockList(), u"A1#5&B2#0.5&"_s);

    // A sale being saved on another workstation holds its write open: the list is read meanwhile and
    // shows the stock before it.
    auto other = ws->inst->connect(testsupport::kYearDb);
    // The write stays uncommitted while the list is built. The list must show 5, the last
    // committed stock, and not the 4 of the open sale.
    other->begin();
    other->exec(u"UPDATE Inventory SET Mojodi = Mojodi - 1 WHERE K_Code = 'A1'"_s);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(sync.BuildStockList(), u"A1#5&B2#0.5&"_s);
    // A generous limit: it only has to tell a read that goes through from one that waits for the
    // other transaction.
    EXPECT_LT(t.elapsed(), 5000);
    other->commit();
    EXPECT_EQ(sync.BuildStockList(), u"A1#4&B2#0.5&"_s);

    // The other way round: while the list's read transaction is open, a sale is saved at once, and the
    // list still reads the stock of its own moment.
    auto reader = ws->inst->connect(testsupport::kYearDb);
    {
        engine::Transaction snapshot(*reader, engine::Transaction::Snapshot);
        // This read comes before the sale, so the snapshot is settled by then, whether the engine
        // takes it at the start of the transaction or at the first read.
        EXPECT_EQ(reader->scalar(u"SELECT Mojodi FROM Inventory WHERE K_Code = 'A1'"_s).toDouble(), 4.0);
        t.restart();
        other->exec(u"UPDATE Inventory SET Mojodi = Mojodi - 1 WHERE K_Code = 'A1'"_s);
        EXPECT_LT(t.elapsed(), 5000);
        // The sale has been saved as 3, but inside the snapshot the stock is still 4. The list
        // built after it shows 3.
        EXPECT_EQ(reader->scalar(u"SELECT Mojodi FROM Inventory WHERE K_Code = 'A1'"_s).toDouble(), 4.0);
        snapshot.commit();
    }
    EXPECT_EQ(sync.BuildStockList(), u"A1#3&B2#0.5&"_s);
}

TEST_P(OutletSyncTest, SummaryAppliedAndThenKilledIsSentAgainAndKeptOnce)
{
    addShift(1, u"2026-12-18"_s);
    addSale(1, u"C1"_s, u"K1"_s, 1000);
    addSale(1, u"C2"_s, u"K1"_s, 700);
    // The child opens the same installation in a process of its own. The operation travels as one
    // text, which the child splits at the blanks.
    syncharness::SyncChild child(ws->inst->config(), ws->appFolder, ErrorLogFileName(),
                                 u"summary 2026-12-18"_s);
    ASSERT_TRUE(child.ready());
    // The head office books the first triple, then the outlet's process dies before the answer.
    ho().script({u"OzUpdateSummary"_s, 1, FaultKind::ApplyThenKill, 0, child.pid()});
    child.go();
    ASSERT_TRUE(child.waitForDeath());
    EXPECT_EQ(ho().calls(u"OzUpdateSummary"_s), 1);
    EXPECT_EQ(logRows().rowCount(), 0); // died before it could log anything

    // The next exchange sends the whole day again; the head office still holds one summary per triple.
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    EXPECT_TRUE(sync.SendSummaryDataToCenter(QDate(2026, 12, 18)));
    // The count runs on from the child: 1 call before it died and 2 from the repeat, as the outlet
    // sends both triples again.
    EXPECT_EQ(ho().calls(u"OzUpdateSummary"_s), 3);
    const auto summaries = ho().withState([](headoffice::State& s) { return s.shiftSummary; });
    ASSERT_EQ(summaries.size(), 2);
    EXPECT_EQ(summaries.find({1, u"C1"_s, u"K1"_s}).value().number(u"FoPrice"_s), 1000.0);
    EXPECT_EQ(summaries.find({1, u"C2"_s, u"K1"_s}).value().number(u"FoPrice"_s), 700.0);
}

// The child's side of the fault harness: a real engine on the parent's installation, one operation.
TEST(OutletSyncChild, Run)
{
    // In an ordinary test run the variable is not set, and the test passes without doing anything.
    const QString operation = qEnvironmentVariable(syncharness::kOperationVariable);
    if (operation.isEmpty())
        return; // not started by a parent
    server::registerServerModules();
    auto server = engine::Engine::open(
        syncharness::configFromText(qEnvironmentVariable(syncharness::kConfigVariable).toUtf8()));
    // Globals do not pass from the parent to a new process, so the folder, the edition and the log
    // file are set again from the environment.
    AppFolder = qEnvironmentVariable(syncharness::kFolderVariable);
    EditionName = u"outlet"_s;
    SetErrorLogFileName(qEnvironmentVariable(syncharness::kLogVariable));
    TMSConnection connection;
    connection.setEngine(server.get());
    connection.setDatabase(testsupport::kYearDb);
    connection.connect();
    Recorder r;
    TOutletSyncData sync(connection, r);
    // The parent waits for this word. endl flushes it, since buffered output would keep both sides
    // waiting.
    std::cout << "ready" << std::endl;
    std::string line;
    // Holds the child until the parent has set its script and sends a line. Everything slow, such
    // as opening the engine, is done by now.
    std::getline(std::cin, line);
    const QStringList words = operation.split(u' ');
    if (words.value(0) == u"summary"_s)
        sync.SendSummaryDataToCenter(QDate::fromString(words.value(1), Qt::ISODate));
    else if (words.value(0) == u"shift"_s)
        sync.SendClosedShiftDataToCenter(words.value(1).toInt(), words.value(2), words.value(3), QString());
    else if (words.value(0) == u"goods"_s)
        OutletMasterDownload(sync).GetKalaListFromCenter();
    else if (words.value(0) == u"sendings"_s)
        sync.GetResidListFromCenter();
    else if (words.value(0) == u"decrees"_s)
        sync.GetListApprovedChangePrice();
    else if (words.value(0) == u"verdict"_s)
        sync.chkOzStockTackingResult(words.value(1).toInt());
    else if (words.value(0) == u"die-in-issue"_s) {
        // The process dies inside the issue of an invoice, its note written and its transaction open.
        server::invoices::setIssueStageHook([](server::invoices::IssueStage stage) {
            // SIGKILL cannot be caught, so no destructor, rollback or log entry runs. The open
            // transaction is left to the engine, as after a real crash.
            if (stage == server::invoices::IssueStage::NoteWritten)
                std::raise(SIGKILL);
        });
        // The second word chooses the way into the issue. For the stock-taking result the number
        // is the third word, not the second as in the verdict operation.
        if (words.value(1) == u"sendings"_s)
            sync.GetResidListFromCenter();
        else
            sync.chkOzStockTackingResult(words.value(2).toInt());
    } else
        FAIL() << "unknown operation " << operation.toStdString();
}

class OutletRunTest : public OutletSyncTest
{
protected:
    void SetUp() override
    {
        OutletSyncTest::SetUp();
        dm = std::make_unique<TFDM_Outlet>();
        runner = new OutletSyncRunner(*dm);
        // Answers that no dialog is open, so a run's message is shown without delay. A test on
        // waiting messages replaces this function.
        runner->DialogOpen = [] { return false; };
    }
    void TearDown() override
    {
        // The module goes before the base fixture takes down the installation it works on. The
        // runner was built on this module and must not be used afterwards.
        dm.reset();
        OutletSyncTest::TearDown();
    }
    std::unique_ptr<TFDM_Outlet> dm;
    OutletSyncRunner* runner = nullptr;
};

TEST_P(OutletRunTest, RunSendsSummaryAndStockAndStampsTheTime)
{
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    addShift(1, today);
    addSale(1, u"C1"_s, u"K1"_s, 1000);
    addStock(u"A1"_s, 5);
    addStock(u"B2"_s, 0.5);
    // A date kept from the program's start is not the run's: it reads the server's date itself.
    runner->BeforeStart = [](TOutletThread& run) { run.ServerDate = QDate(2020, 1, 1); };
    EXPECT_TRUE(runOnce(*runner));
    EXPECT_EQ(ho().calls(u"OzUpdateSummary"_s), 1);
    // The list arrives under outlet code 1, the code of the settings row.
    EXPECT_EQ(ho().withState([](headoffice::State& s) { return s.stockLists.value(1); }), u"A1#5&B2#0.5&"_s);
    // Only the day is compared, as the time of the run is not known in advance.
    EXPECT_TRUE(lastSync().startsWith(today)) << lastSync().toStdString();
    EXPECT_EQ(year->scalar(u"SELECT OzLastState FROM Oz_Option"_s).toString(), u"N"_s);
    EXPECT_TRUE(errorLog().contains(u"ارتباط به مرکز به درستی برقرار است"_s));
}

TEST_P(OutletRunTest, RunCases)
{
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // The time that writeOptions puts into the row. A failed run must leave it as it is, so that
    // the exchange stays due.
    const QString stamp = u"2026-01-01 08:00:00"_s;
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool succeeded;
        int summaries, stockLists;
        QString state;
        QString logged;
    } cases[] = {
        {"restricted by the head office",
         [&] {
             // The head office reports the restriction in its configuration. The run takes the
             // state C over into the settings row and stops before it sends anything.
             ho().withState([](headoffice::State& s) {
                 s.outlets[0].config.setText(u"OzActState"_s, u"C"_s).setText(u"CloseActReason"_s, u"ST"_s);
             });
         },
         false, 0, 0, u"C"_s, u"از سمت مرکز بر روی عملکرد شما محدودیت اعمال شده است"_s},
        {"dates differ",
         [&] {
             ho().withState([](headoffice::State& s) {
                 s.date = QDate::currentDate().addDays(-1).toString(u"yyyy-MM-dd"_s);
             });
         },
         false, 0, 0, u"N"_s, u"تاریخ سیستم شما با تاریخ مرکز یکسان نمی باشد"_s},
        {"description missing", [&] { ho().setDescriptionStatus(404); }, false, 0, 0, u"N"_s,
         synctexts::kNotFound},
        {"no stock rows", [] {}, true, 1, 0, u"N"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the row anew, which also brings back the state and the stamp that the case before
        // may have changed.
        writeOptions(u"127.000.000.001"_s, QString::number(ho().port()));
        // Each case adds shift 1 again, so the one from the last round has to go first, and its
        // sales with it.
        year->exec(u"DELETE FROM Pos_ShiftH"_s);
        year->exec(u"DELETE FROM H_Tillery"_s);
        addShift(1, today);
        addSale(1, u"C1"_s, u"K1"_s, 1000);
        ho().clearReceived();
        ho().setDescriptionStatus(0);
        const headoffice::State demo = demoState();
        ho().withState([&](headoffice::State& s) { s = demo; });
        c.arrange();
        EXPECT_EQ(runOnce(*runner), c.succeeded);
        EXPECT_EQ(ho().calls(u"OzUpdateSummary"_s), c.summaries);
        // The last case has a sale but no stock: the summary is sent, no stock list goes out, and
        // the run still counts as successful.
        EXPECT_EQ(ho().calls(u"OzPutStockInCenter"_s), c.stockLists);
        EXPECT_EQ(year->scalar(u"SELECT OzLastState FROM Oz_Option"_s).toString(), c.state);
        if (c.succeeded) {
            EXPECT_NE(lastSync(), stamp);
        } else {
            EXPECT_EQ(lastSync(), stamp);
        }
        if (!c.logged.isEmpty()) {
            EXPECT_TRUE(errorLog().contains(c.logged));
        }
    }
}

TEST_P(OutletRunTest, SummaryWhoseAnswerWasLostIsSentAgainAndKeptOnce)
{
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    addShift(1, today);
    addSale(1, u"C1"_s, u"K1"_s, 1000);
    // The head office takes the summary and the line drops before the answer: outcome unknown.
    ho().script({u"OzUpdateSummary"_s, 1, FaultKind::ApplyThenCut});
    EXPECT_FALSE(runOnce(*runner));
    // A lost answer is treated as a failure even though the head office has stored the summary.
    // The outlet cannot tell the two apart, so it repeats the call.
    EXPECT_EQ(lastSync(), u"2026-01-01 08:00:00"_s); // the next tick repeats the run
    EXPECT_TRUE(runOnce(*runner));
    EXPECT_EQ(ho().calls(u"OzUpdateSummary"_s), 2);
    const auto summaries = ho().withState([](headoffice::State& s) { return s.shiftSummary; });
    // Two calls but one summary, still of 1000: the repeat overwrote the first and did not add up
    // to 2000.
    EXPECT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries.begin().value().number(u"FoPrice"_s), 1000.0);
}

TEST_P(OutletRunTest, TickDuringARunIsDroppedAndExitEndsASilentCall)
{
    // The head office reads the check and never answers.
    ho().script({u"ChkServer"_s, 0, FaultKind::Silence});
    ASSERT_TRUE(runner->StartRun());
    EXPECT_FALSE(runner->StartRun()); // one run at a time
    // Done by hand what the timer does on a tick: set the flag, then send the signal.
    dm->SynchronisationDue = true;
    emit dm->synchronisationDue();
    EXPECT_TRUE(dm->SynchronisationDue); // the tick found a run going and started none
    QElapsedTimer wait;
    wait.start();
    // Waits until the check has really arrived at the head office. Stopping earlier could end the
    // run before the call and would not show that a silent call is broken off.
    while (ho().calls(u"ChkServer"_s) == 0 && wait.elapsed() < 20000)
        QThread::yieldCurrentThread();
    ASSERT_EQ(ho().calls(u"ChkServer"_s), 1);
    QElapsedTimer t;
    t.start();
    runner->Stop(); // as the program's exit does
    // The head office never answers, so a stop that waited for the call to end by itself would not
    // stay under this limit.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(runner->Running());
    // Still one call: the broken one was not tried again during the stop.
    EXPECT_EQ(ho().calls(u"ChkServer"_s), 1);
    EXPECT_EQ(lastSync(), u"2026-01-01 08:00:00"_s);
}

TEST_P(OutletRunTest, MessageIsShownOnceUntilARunSucceeds)
{
    testsupport::ScriptedDialogs dialogs;
    // Two answers for the two messages of the whole test. Three of the four runs fail, but the
    // second failure is not shown.
    dialogs.answer(MrClose);
    dialogs.answer(MrClose);
    writeOptions(u"127.0.0.1"_s, u"8191"_s); // an address the settings form would not write
    EXPECT_FALSE(runOnce(*runner));
    EXPECT_FALSE(runOnce(*runner));
    // Gives a message that is still queued the chance to appear, so the count below is not taken
    // too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{synctexts::kSettingsMissing});
    EXPECT_TRUE(errorLog().contains(u"(OutletThread)"_s));

    writeOptions(u"127.000.000.001"_s, QString::number(ho().port()));
    // The successful run clears the memory of what was shown, so the same fault is reported again
    // afterwards and the total becomes 2.
    EXPECT_TRUE(runOnce(*runner));
    writeOptions(u"127.0.0.1"_s, u"8191"_s);
    EXPECT_FALSE(runOnce(*runner));
    QCoreApplication::processEvents();
    EXPECT_EQ(TestWorkstation::texts(dialogs).size(), 2);
}

TEST_P(OutletRunTest, MessageWaitsWhileADialogIsOpen)
{
    bool dialogOpen = true;
    // Captures the variable by reference, so changing it below acts on the runner as if the dialog
    // were closed.
    runner->DialogOpen = [&] { return dialogOpen; };
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    writeOptions(u"127.0.0.1"_s, u"8191"_s);
    EXPECT_FALSE(runOnce(*runner));
    QCoreApplication::processEvents();
    // The message is held back, not dropped: it appears later without another run.
    EXPECT_TRUE(dialogs.shown().empty());
    dialogOpen = false;
    QElapsedTimer t; // the runner looks again every second
    t.start();
    // Each pass waits for events for up to 100 ms. The loop ends as soon as the message is shown,
    // and after 5 seconds at the latest.
    while (dialogs.shown().empty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{synctexts::kSettingsMissing});
}

OUTLET_ON_ALL_ENGINES(OutletSyncTest);
// The derived fixture needs its own line: it inherits the helpers of OutletSyncTest but not its
// tests, and it is not covered by that suite's instantiation.
OUTLET_ON_ALL_ENGINES(OutletRunTest);

} // namespace

#include "TestWorkstation.h"

#include "base/DataProtection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "server/outlet/OutletTables.h"
#include "support/TestFiles.h"

#include <QTimer>
#include <limits>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

TEST(OutletRules, ServiceAddressDropsTheGroupsPaddingAndDefaultsThePort)
{
    const struct {
        const char* ip;
        const char* port;
        const char* url;
    } cases[] = {
        {"192.168.001.010", "", "http://192.168.1.10:80/Service.svc?wsdl"},
        {" 010.000.000.001 ", " 8080 ", "http://10.0.0.1:8080/Service.svc?wsdl"},
        {"192.168.100.200", "443", "http://192.168.100.200:443/Service.svc?wsdl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutletServiceUrlFor(QString::fromUtf8(c.ip), QString::fromUtf8(c.port)),
                  QString::fromUtf8(c.url))
            << c.ip;
}

TEST(OutletRules, AddressGroupThatIsNotANumberIsRefused)
{
    // "192.168.1.10" is not padded, so its third group reads "1.1".
    for (const char* ip : {"192.168.1.10", "abc.168.001.010", "", "192.168.001"})
        EXPECT_THROW(OutletServiceUrlFor(QString::fromUtf8(ip), {}), std::invalid_argument)
            << "'" << ip << "'";
}

TEST(OutletRules, IntervalIsTheWholeMinutesAndNoneForZeroNegativeOrNull)
{
    const std::pair<QVariant, int> cases[] = {
        {QVariant(), 0},
        {QVariant(0), 0},
        {QVariant(-1), 0},
        {QVariant(-300), 0},
        {QVariant(1), 60'000},
        {QVariant(300), 18'000'000}, // not 44 minutes: the minutes are not cut to 8 bits
        {QVariant(256), 15'360'000},
        {QVariant(qlonglong(100'000)), std::numeric_limits<int>::max()},
    };
    for (const auto& [minutes, ms] : cases)
        EXPECT_EQ(OutletTimerIntervalFor(minutes), ms) << minutes.toString().toStdString();
}

class OutletModuleTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::outlet::registerOutletTables(); // before the installation's databases are made
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder; // the settings file, and so the key file, belong to AppFolder
        EditionName = u"outlet"_s;
        y = ws->connectYear(0, kYearDb);
        dm0 = y->dm0.get();
        dm0->ThisYearIsFirst = true;
        fdm1 = y->dm1.get();
        year = y->year.get();
        OutletServiceURL.clear();
        OutletAutoSyncMinute = 0;
        OutletCanTransData = false;
        OutletLastState.clear();
        OutletLastStateReason.clear();
        OutletTimerMinutes = 0;
    }
    void TearDown() override
    {
        y.reset();
        ws.reset();
    }

    void insertRow(const QString& ip, const QVariant& minutes, const QVariant& lastSync = {},
                   const QVariant& pass = {})
    {
        year->exec(uR"sql(
            INSERT INTO Oz_Option (OzCode, CrStaticIP, CrPort, OzLastState,
            OzLStateReason, OzAutoSyncMinute, OzCanTransData, OzLastAutoSyncTime, OzPass)
            VALUES ('12', :Ip, NULL, 'A', 'فعال', :Minutes, 0, :Last, :Pass))sql"_s,
                   {{u"Ip"_s, ip}, {u"Minutes"_s, minutes}, {u"Last"_s, lastSync}, {u"Pass"_s, pass}});
    }

    std::unique_ptr<TFDM_Outlet> create()
    {
        auto dm = std::make_unique<TFDM_Outlet>();
        dm->currentTime = [] { return QDateTime::fromString(u"2025-01-10 12:00:00"_s, Qt::ISODate); };
        dm->DataModuleCreate();
        return dm;
    }

    QString errorLog() const
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    TFDM0* dm0 = nullptr;
    TFDM1* fdm1 = nullptr;
    engine::Connection* year = nullptr;
};

TEST_P(OutletModuleTest, SettingsRowSetsTheOutletValuesAndTheTimer)
{
    insertRow(u"192.168.001.010"_s, 300);
    auto dm = create();
    EXPECT_EQ(OutletServiceURL, u"http://192.168.1.10:80/Service.svc?wsdl"_s);
    EXPECT_EQ(OutletAutoSyncMinute, 300);
    EXPECT_FALSE(OutletCanTransData);
    EXPECT_EQ(OutletLastState, u"A"_s);
    EXPECT_EQ(OutletLastStateReason, u"فعال"_s);
    EXPECT_EQ(OutletTimerMinutes, 300);
    EXPECT_EQ(dm->OutletTimer->interval(), 300 * 60'000);
    EXPECT_TRUE(dm->OutletTimer->isActive());
    EXPECT_FALSE(dm0->ThisYearIsFirst);
    EXPECT_EQ(dm->MsOZOption->fieldByName(u"ATrOnStart"_s).asInteger(), 1); // null reads as 1
}

TEST_P(OutletModuleTest, NullOrZeroMinutesStopTheTimer)
{
    for (const QVariant& minutes : {QVariant(), QVariant(0), QVariant(-1)}) {
        year->exec(uR"sql(DELETE FROM Oz_Option)sql"_s);
        insertRow(u"010.000.000.001"_s, minutes);
        auto dm = create();
        EXPECT_FALSE(dm->OutletTimer->isActive()) << minutes.toString().toStdString();
        EXPECT_EQ(OutletTimerMinutes, 0);
        EXPECT_EQ(OutletAutoSyncMinute, minutes.isNull() ? -1 : minutes.toInt());
        dm->OutletTimerTimer();
        EXPECT_FALSE(dm->SynchronisationDue);
    }
}

TEST_P(OutletModuleTest, NoRowOrNoYearConnectionKeepsTheDesignTimer)
{
    {
        auto dm = create();
        EXPECT_TRUE(dm->OutletTimer->isActive());
        EXPECT_EQ(dm->OutletTimer->interval(), 8'000'000);
        EXPECT_TRUE(OutletServiceURL.isEmpty());
        EXPECT_FALSE(dm0->ThisYearIsFirst);
    }
    insertRow(u"192.168.001.010"_s, 5);
    dm0->ThisYearIsFirst = true;
    fdm1->MSConnection1->disconnect();
    auto dm = create();
    EXPECT_EQ(dm->OutletTimer->interval(), 8'000'000);
    EXPECT_TRUE(OutletServiceURL.isEmpty());
    EXPECT_TRUE(dm0->ThisYearIsFirst);
}

TEST_P(OutletModuleTest, BadAddressIsLoggedAndShownAndLeavesTheDesignTimer)
{
    insertRow(u"192.168.1.10"_s, 5);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    auto dm = create();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(TestWorkstation::texts(dialogs).front().contains(u"192.168.1.10"_s));
    EXPECT_TRUE(TestWorkstation::texts(dialogs).front().contains(u"نشاني سرور مرکزي"_s));
    EXPECT_TRUE(errorLog().contains(u"(TFDM_Outlet)"_s));
    EXPECT_EQ(dm->OutletTimer->interval(), 8'000'000);
    EXPECT_EQ(OutletTimerMinutes, 0);
}

TEST_P(OutletModuleTest, AnAddressNotTypedYetSaysNothingAndCallsNoService)
{
    insertRow(QString(), 5);
    ScriptedDialogs dialogs;
    auto dm = create();
    EXPECT_TRUE(dialogs.shown().empty()) << TestWorkstation::texts(dialogs).join(u" | "_s).toStdString();
    EXPECT_TRUE(OutletServiceURL.isEmpty());
    EXPECT_EQ(OutletTimerMinutes, 5);
}

TEST_P(OutletModuleTest, TickRecordsASynchronisationDueOnlyAfterTheInterval)
{
    const struct {
        QVariant lastSync;
        bool due;
    } cases[] = {
        {QVariant(), true}, // never synchronised
        {u"2025-01-10 11:00:00"_s, true},
        {u"2025-01-10 11:29:59"_s, true},
        {u"2025-01-10 11:30:00"_s, false}, // exactly the interval: not later
        {u"2025-01-10 11:45:00"_s, false},
    };
    for (const auto& c : cases) {
        year->exec(uR"sql(DELETE FROM Oz_Option)sql"_s);
        insertRow(u"192.168.001.010"_s, 30, c.lastSync);
        auto dm = create();
        int fired = 0;
        QObject::connect(dm.get(), &TFDM_Outlet::synchronisationDue, [&] { ++fired; });
        dm->OutletTimerTimer();
        EXPECT_EQ(dm->SynchronisationDue, c.due) << c.lastSync.toString().toStdString();
        EXPECT_EQ(fired, c.due ? 1 : 0);
        EXPECT_TRUE(dm->OutletTimer->isActive());
    }
}

TEST_P(OutletModuleTest, PasswordOpensFromItsProtectedFormAndIsNeverLogged)
{
    const QString secret = u"S3cret-Outlet"_s;
    const auto ini = OpenSettingsFile();
    const QString sealed = platform::DataProtection(SettingsKeyFile(*ini)).protect(secret);
    insertRow(u"192.168.1.10"_s, 5, {}, sealed); // the bad address makes the module log
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    auto dm = create();
    EXPECT_EQ(dm->OutletPassword(), secret);
    EXPECT_FALSE(errorLog().isEmpty());
    EXPECT_FALSE(errorLog().contains(secret));
    for (const QString& text : TestWorkstation::texts(dialogs))
        EXPECT_FALSE(text.contains(secret));
}

TEST_P(OutletModuleTest, PasswordStoredUnsealedIsThePasswordAndOneThatDoesNotOpenIsRefused)
{
    const QString secret = u"S3cret-Outlet"_s;
    // Written by an earlier version, before the settings form sealed it.
    year->exec(uR"sql(DELETE FROM Oz_Option)sql"_s);
    insertRow(u"192.168.001.010"_s, 5, {}, secret);
    EXPECT_EQ(create()->OutletPassword(), secret);
    // Sealed under another installation's key.
    const QString foreign = platform::DataProtection(ws->inst->filePath(u"other.key"_s)).protect(secret);
    year->exec(uR"sql(DELETE FROM Oz_Option)sql"_s);
    insertRow(u"192.168.001.010"_s, 5, {}, foreign);
    auto dm = create();
    try {
        dm->OutletPassword();
        ADD_FAILURE() << "a password sealed elsewhere was accepted";
    } catch (const platform::DataProtectionError& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secret));
    }
    year->exec(uR"sql(DELETE FROM Oz_Option)sql"_s);
    insertRow(u"192.168.001.010"_s, 5);
    EXPECT_TRUE(create()->OutletPassword().isEmpty());
}

OUTLET_ON_FORM_ENGINES(OutletModuleTest);

} // namespace

#pragma once

// What the suites of the synchronisation engine share: one stand-in head office for the suite, reset for
// each test, and a test installation of the engine under test with its year connected and the outlet's
// settings row pointing at the stand-in.

#include "HeadOfficePeer.h"
#include "OutletOptionsRow.h"

#include "base/DataProtection.h"
#include "core/TestWorkstation.h"
#include "core/data/UDM_Outlet.h"
#include "outlet/sync/OutletSyncData.h"
#include "server/Modules.h"
#include "server/core/InstallationKeys.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace outlettest
{

// What the engine told its report.
struct Recorder : TOutletSyncReport {
    QStringList messages, good, bad;
    QList<qint16> progress;
    void OnProgress(TOutletSyncData&, qint16 p) override { progress << p; }
    void OnGoodMessage(TOutletSyncData&, const QString& m) override { good << m; }
    void OnBadMessage(TOutletSyncData&, const QString& m) override { bad << m; }
    void Message(TOutletSyncData&, const QString& m) override { messages << m; }
};

// The stand-in's demo scenario.
inline headoffice::State demoScenario()
{
    QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no demo scenario");
    headoffice::State s;
    s.load(QJsonDocument::fromJson(f.readAll()).object());
    return s;
}

class OutletYearFixture : public ::testing::TestWithParam<engine::EngineKind>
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
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = QStringLiteral("outlet");
        y = ws->connectYear(0, testsupport::kYearDb);
        year = y->year.get();
        ho().clearScript();
        ho().clearReceived();
        ho().setDescriptionStatus(0);
    }
    void TearDown() override
    {
        y.reset();
        ws.reset();
    }

    headoffice::Peer& ho() { return s_ho->peer(); }

    // The settings row: outlet 1, user outlet1, warehouse 1, the head office at `ip`:`port`.
    void writeOptions(const QString& ip, const QString& port,
                      const QString& password = QStringLiteral("demo-pass"))
    {
        writeOutletOptions(*year, ip, port, password);
    }
    // The stand-in holds the demo scenario, the settings row points at it, and the year has goods group
    // 10, unit 1 and warehouse 1.
    void useDemoStandInWithGoodsBasics()
    {
        QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        headoffice::State demo;
        demo.load(QJsonDocument::fromJson(f.readAll()).object());
        ho().withState([&](headoffice::State& s) { s = demo; });
        writeOptionsForStandIn();
        year->exec(QStringLiteral(R"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
            SELECT '10', 'گروه', '0', 1 WHERE NOT EXISTS (SELECT 1 FROM GI_Kala WHERE GI_Code = '10'))sql"));
        year->exec(QStringLiteral(R"sql(INSERT INTO Unit1 (U_Code1, Name)
            SELECT 1, 'عدد' WHERE NOT EXISTS (SELECT 1 FROM Unit1 WHERE U_Code1 = 1))sql"));
        year->exec(QStringLiteral(R"sql(INSERT INTO AnbarId (A_Code, A_Name)
            SELECT '1', 'انبار' WHERE NOT EXISTS (SELECT 1 FROM AnbarId WHERE A_Code = '1'))sql"));
    }
    // The settings row pointing at the suite's stand-in.
    void writeOptionsForStandIn()
    {
        writeOptions(QStringLiteral("127.000.000.001"), QString::number(s_ho->peer().port()));
    }

    inline static headoffice::PeerThread* s_ho = nullptr;
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    engine::Connection* year = nullptr;
};

} // namespace outlettest

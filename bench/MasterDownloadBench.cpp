// What an outlet's first download of the head office's master data costs: 10,000 goods and 2,000 parties
// announced, downloaded from the stand-in head office on loopback, applied entry by entry with their marks
// and acknowledged, on a fresh year.
#include "BenchYear.h"

#include "HeadOfficePeer.h"

#include "base/DataProtection.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM_Outlet.h"
#include "outlet/sync/MasterDownload.h"
#include "outlet/sync/OutletSyncData.h"
#include "server/core/InstallationKeys.h"
#include "server/engine/Backup.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Spread over ten sections of 1000, which is as many as the three-digit serial in a goods code can
// number.
constexpr int kGoods = 10000;
constexpr int kParties = 2000;

// Builds one announced change: the entry that names the object, and the row that carries its data.
// The row is taken by value because it is stamped with the entry's id and then moved into the
// change.
headoffice::Change entryOf(int id, const QString& kind, const QString& code, soap::Record row)
{
    headoffice::Change c;
    c.entry.setInteger(u"RowID"_s, id)
        .setText(u"ObjKind"_s, kind)
        .setText(u"ObjCode"_s, code)
        .setText(u"EdtKind"_s, u"New"_s)
        .setText(u"EdtDate"_s, u"2026-12-01"_s)
        .setText(u"EdtTime"_s, u"09:00:00"_s);
    row.setInteger(u"RowID"_s, id);
    c.row = std::move(row);
    return c;
}

// Puts together the head office's whole state: one outlet and 12,012 changes. Ids rise in the
// order of dependence, so what a row refers to is announced before it: the unit is 1, the group 2,
// the sections 3 to 12, the goods 13 to 10012 and the parties 10013 to 12012.
headoffice::State firstDownload()
{
    headoffice::State s;
    s.version = engine::kProgramVersion;
    headoffice::Outlet o;
    // The code, user and password here must match the Oz_Option row that the benchmark writes into
    // the outlet's year.
    o.code = 1;
    o.user = u"outlet1"_s;
    o.password = u"demo-pass"_s;
    o.config.setText(u"OzActState"_s, u"N"_s);
    s.outlets << o;
    int id = 0;
    soap::Record unit = soap::Record::row(u"Units"_s);
    unit.setText(u"RowKind"_s, u"N"_s).setInteger(u"Unit_ID"_s, 1).setText(u"Unit_Name"_s, u"عدد"_s);
    s.changes << entryOf(++id, u"Unit"_s, u"1"_s, unit);
    soap::Record group = soap::Record::row(u"GIKala"_s);
    group.setText(u"RowKind"_s, u"N"_s).setText(u"GI_Code"_s, u"01"_s).setInteger(u"GI_Lvl"_s, 1);
    group.setText(u"GI_Name"_s, u"خواربار"_s).setText(u"GI_PCode"_s, QString());
    s.changes << entryOf(++id, u"GIKala"_s, u"01"_s, group);
    for (int sec = 1; sec <= 10; ++sec) {
        soap::Record section = soap::Record::row(u"GIKala"_s);
        const QString code = u"01%1"_s.arg(sec, 3, 10, QChar(u'0'));
        section.setText(u"RowKind"_s, u"N"_s).setText(u"GI_Code"_s, code).setInteger(u"GI_Lvl"_s, 2);
        section.setText(u"GI_Name"_s, u"بخش %1"_s.arg(sec)).setText(u"GI_PCode"_s, u"01"_s);
        s.changes << entryOf(++id, u"GIKala"_s, code, section);
    }
    for (int i = 0; i < kGoods; ++i) {
        // Must give the same codes as the section loop above, 01001 to 01010. Item 0 becomes
        // 01001000 and item 9999 becomes 01010999, so each code is unique and eight digits long.
        const QString section = u"01%1"_s.arg(i % 10 + 1, 3, 10, QChar(u'0'));
        const QString code = section + u"%1"_s.arg(i / 10, 3, 10, QChar(u'0'));
        soap::Record k = soap::Record::row(u"KalaId2"_s);
        k.setText(u"RowKind"_s, u"N"_s)
            .setText(u"K_Code"_s, code)
            .setText(u"K_Name1"_s, u"کالای نمونه %1"_s.arg(i))
            .setText(u"K_GI"_s, section)
            .setText(u"Barcode"_s, u"626%1"_s.arg(i, 10, 10, QChar(u'0')))
            .setInteger(u"U_Code1"_s, 1)
            .setDecimal(u"TaxRate"_s, Currency::fromUnits(9))
            .setFlag(u"Active"_s, true);
        s.changes << entryOf(++id, u"Kala"_s, code, k);
    }
    for (int i = 0; i < kParties; ++i) {
        const QString code = u"%1"_s.arg(10000 + i);
        soap::Record g = soap::Record::row(u"Guys"_s);
        // The party row names its kind field RKind, where the unit, group and goods rows use
        // RowKind.
        g.setText(u"RKind"_s, u"N"_s)
            .setText(u"Guy_Code"_s, code)
            .setText(u"G_Name"_s, u"مشتری %1"_s.arg(i))
            .setInteger(u"G_Kind"_s, 1)
            .setText(u"mobile"_s, u"0912%1"_s.arg(i, 7, 10, QChar(u'0')));
        s.changes << entryOf(++id, u"Guys"_s, code, g);
    }
    return s;
}

// What went wrong, for the skip's text.
struct Failures : TOutletSyncReport {
    // Both kinds of message land here in order of arrival.
    QStringList texts;
    void OnBadMessage(TOutletSyncData&, const QString& m) override { texts << m; }
    void Message(TOutletSyncData&, const QString& m) override { texts << m; }
};

void BM_FirstDownloadOfGoodsAndParties(benchmark::State& state)
{
    // One peer serves the whole benchmark; only its state is replaced for each iteration.
    headoffice::PeerThread ho;
    // Built once, outside the timing, and copied into the peer for each iteration, so that each
    // starts from the same list.
    const headoffice::State download = firstDownload();
    for (auto _ : state) {
        state.PauseTiming();
        // A new year for each iteration, because rows left by an earlier download would make this
        // one something other than a first download.
        bench::BenchYear year(engine::EngineKind::Sqlite, u"bench_master"_s);
        // These are globals of the program, not settings of the connection, so they are set before
        // any of the outlet's objects are made.
        AppFolder = year.dir.path();
        EditionName = u"outlet"_s;
        // The password is stored protected under the installation's own key, so the key has to be
        // read from this very year.
        const QByteArray key = server::core::installationSecretKey(*year.conn);
        year.conn->exec(uR"sql(
            INSERT INTO Oz_Option (OzCode, OzName, OzUser, OzPass, CrStaticIP, CrPort, Oz_AnbarID, OzLastState)
            VALUES ('1', 'شعبه یک', 'outlet1', :Pass, '127.000.000.001', :Port, '1', 'N'))sql"_s,
                        {{u"Pass"_s, platform::DataProtection::protectForInstallation(key, u"demo-pass"_s)},
                         {u"Port"_s, QString::number(ho.peer().port())}});
        // Warehouse 1 is the one that the outlet's row above names in Oz_AnbarID.
        year.conn->exec(u"INSERT INTO AnbarId (A_Code, A_Name) VALUES ('1', 'انبار')"_s);
        // The flag is set after the copy, since assigning the state replaces all of it.
        ho.peer().withState([&](headoffice::State& s) {
            s = download;
            s.acknowledgeAnnouncedOnly = true;
        });
        // The connection gets a plain pointer to the engine, which the year still owns. The year
        // is declared first and so outlives the connection.
        TMSConnection connection;
        connection.setEngine(year.eng.get());
        connection.setDatabase(u"bench_master"_s);
        connection.connect();
        Failures report;
        TOutletSyncData sync(connection, report);
        OutletMasterDownload master(sync);
        state.ResumeTiming();
        // Goods come first; if they fail, the parties are not asked for and the skip text holds
        // the messages gathered so far.
        const bool ok = master.GetKalaListFromCenter() && master.GetGuysFromCenter();
        state.PauseTiming();
        if (!ok) {
            const std::string why = report.texts.join(u" | "_s).toStdString();
            state.SkipWithError(why.c_str());
            // The benchmark library allows leaving the loop early only after SkipWithError.
            break;
        }
        // Success reported by the two calls is not enough: the tables must hold exactly the
        // announced numbers, so an entry that was passed over also fails the run.
        if (year.conn->scalar(u"SELECT COUNT(*) FROM KalaId"_s).toInt() != kGoods ||
            year.conn->scalar(u"SELECT COUNT(*) FROM Guys"_s).toInt() != kParties) {
            const std::string why = u"records missing: %1 goods, %2 parties, %3 lists asked"_s
                                        .arg(year.conn->scalar(u"SELECT COUNT(*) FROM KalaId"_s).toInt())
                                        .arg(year.conn->scalar(u"SELECT COUNT(*) FROM Guys"_s).toInt())
                                        .arg(ho.peer().calls(u"ws_CntObjList"_s))
                                        .toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        // The library stops the timer itself when the loop ends and expects to find it running.
        state.ResumeTiming();
    }
    // 12,012 entries, counting the unit, the group and the ten sections along with the goods and
    // parties.
    state.counters["entries"] = double(download.changes.size());
}
BENCHMARK(BM_FirstDownloadOfGoodsAndParties)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

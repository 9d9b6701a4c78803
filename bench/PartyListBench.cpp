// What the party list costs over 50,000 parties: the shared list TGuys read for a user who sees every
// party, the list form built over it (model, grid, filter row, lookups), one keystroke of the name search
// over the held rows, and one party brought up to date by key after a change.

#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "parties/PartyRoutines.h"
#include "parties/UGuys.h"
#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kParties = 50000;

struct PartyListBenchSetup {
    PartyListBenchSetup()
    {
        server::registerServerModules();
        eng = engine::Engine::open({engine::EngineKind::Sqlite, dir.filePath(u"Data"_s)});
        server::core::ensureInstallation(*eng);
        eng->createDatabase(u"PartyList_1403"_s, engine::DatabaseKind::Year);
        conn = eng->connect(u"PartyList_1403"_s);
        engine::Transaction tx(*conn);
        conn->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Guys) VALUES (7, 'bench', 'ALL'))sql"_s);
        for (int r = 1; r <= 40; ++r)
            conn->exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, PGR_Id) VALUES (:Id, :N, 0))sql"_s,
                       {{u"Id"_s, r}, {u"N"_s, u"ناحيه %1"_s.arg(r)}});
        for (int i = 1; i <= kParties; ++i)
            conn->exec(uR"sql(
                INSERT INTO Guys (Guy_Code, G_Name, G_Kind, Tel, Addr, G_Region, G_Credit)
                VALUES (:C, :N, :K, :T, :A, :R, :Cr))sql"_s,
                       {{u"C"_s, QString::number(i)},
                        {u"N"_s, u"شخص شماره %1"_s.arg(i)},
                        {u"K"_s, i % 3},
                        {u"T"_s, u"021%1"_s.arg(i, 8, 10, QLatin1Char('0'))},
                        {u"A"_s, u"خيابان %1 پلاک %2"_s.arg(i % 300).arg(i % 97)},
                        {u"R"_s, i % 40 + 1},
                        {u"Cr"_s, qint64(i % 50) * 100000}});
        tx.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Connection> conn;
};

PartyListBenchSetup& setup()
{
    static PartyListBenchSetup s;
    return s;
}

struct YearModule {
    YearModule()
    {
        auto& s = setup();
        dm1.MSConnection1->setEngine(s.eng.get());
        dm1.MSConnection1->setDatabase(u"PartyList_1403"_s);
        dm1.MSConnection1->connect();
        FDM1 = &dm1;
        CurrentUserCode = u"7"_s;
    }
    ~YearModule()
    {
        CurrentUserCode.clear();
        FDM1 = nullptr;
    }
    TFDM1 dm1;
};

// The shared list read as the year connection opens it.
void BM_PartyListSharedRead(benchmark::State& state)
{
    YearModule ym;
    for (auto _ : state) {
        ym.dm1.ConnectFDM1DataSet();
        if (ym.dm1.TGuys->recordCount() != kParties)
            state.SkipWithError("unexpected row count");
    }
}
BENCHMARK(BM_PartyListSharedRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// The form over the held shared list: what the user waits for when opening the list.
void BM_PartyListFormOpen(benchmark::State& state)
{
    YearModule ym;
    ym.dm1.ConnectFDM1DataSet();
    for (auto _ : state) {
        parties::TFGuys form;
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        if (form.shownCount() != kParties)
            state.SkipWithError("unexpected row count");
    }
}
BENCHMARK(BM_PartyListFormOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PartyListNameKeystroke(benchmark::State& state)
{
    YearModule ym;
    ym.dm1.ConnectFDM1DataSet();
    parties::TFGuys form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    int i = 0;
    for (auto _ : state) {
        form.setNameSearch(i++ % 2 ? u"شماره 12"_s : u"شخص 4"_s);
        benchmark::DoNotOptimize(form.shownCount());
    }
}
BENCHMARK(BM_PartyListNameKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

// One changed party brought into the open list by its key (what every create, edit and delete costs).
void BM_PartyListRefreshOneByKey(benchmark::State& state)
{
    YearModule ym;
    ym.dm1.ConnectFDM1DataSet();
    parties::TFGuys form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    int i = 0;
    for (auto _ : state) {
        const QString code = QString::number(1 + (i++ * 7919) % kParties);
        parties::refreshSharedGuy(code);
        benchmark::DoNotOptimize(form.shownCount());
    }
}
BENCHMARK(BM_PartyListRefreshOneByKey)->Unit(benchmark::kMillisecond)->Iterations(10);

// The membership forms' bulk change: 20,000 parties into a marketing section and out again, and into a
// region, each one procedure call (one transaction, statements of 500 bound codes, the visibility
// condition applied).
engine::ResultSet firstParties(int n)
{
    engine::ResultSet list;
    list.columns << u"Guy_Code"_s;
    for (int i = 1; i <= n; ++i)
        list.rows << engine::Row{QString::number(i)};
    return list;
}

void BM_MembershipAddAndRemove20000(benchmark::State& state)
{
    auto& s = setup();
    s.conn->exec(uR"sql(DELETE FROM Guy_Group_Member)sql"_s);
    s.conn->exec(uR"sql(DELETE FROM Guy_Group WHERE GG_Id IN (901, 902))sql"_s);
    s.conn->exec(uR"sql(
        INSERT INTO Guy_Group (GG_Id, GG_Name, GGP_Id, GG_IsPriceGroup) VALUES (901, 'bench', 0, 0),
        (902, 'bench section', 901, 0))sql"_s);
    const QVariant list = QVariant::fromValue(firstParties(20000));
    for (auto _ : state) {
        const auto added = s.conn->call(u"New_GuyGroup_Member;1"_s,
                                        {{u"GG_Id"_s, 902}, {u"Guys"_s, list}, {u"User_Code"_s, 7}});
        if (added.output(u"Added"_s).toLongLong() != 20000)
            state.SkipWithError("not every party was added");
        s.conn->call(u"RemoveGuyGroupMember;1"_s, {{u"GG_Id"_s, 902}, {u"Guys"_s, list}, {u"User_Code"_s, 7}});
    }
}
BENCHMARK(BM_MembershipAddAndRemove20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegionAssignAndClear20000(benchmark::State& state)
{
    auto& s = setup();
    const QVariant list = QVariant::fromValue(firstParties(20000));
    for (auto _ : state) {
        s.conn->call(u"VX_AssignRegion;1"_s, {{u"GR_Id"_s, 1}, {u"Guys"_s, list}, {u"User_Code"_s, 7}});
        s.conn->call(u"VX_ClearRegion;1"_s, {{u"GR_Id"_s, 1}, {u"Guys"_s, list}, {u"User_Code"_s, 7}});
    }
}
BENCHMARK(BM_RegionAssignAndClear20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

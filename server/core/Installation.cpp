#include "Installation.h"

#include "InstallationKeys.h"
#include "SchemaSteps.h"

#include "ActivityProcedures.h"
#include "ReportTree.h"

#include "base/ByteCipher.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kCoreMasterSchema;
extern const char* const kCoreYearSchema;

namespace server::core
{

namespace
{

void seedVersionRows(engine::Connection& c)
{
    c.exec(uR"sql(
        INSERT INTO UpdH (UpdID, DBVer, CurrPatchID, UpdDate)
        VALUES (1, :Ver, 1, :Now))sql"_s,
           {{u"Ver"_s, kProgramVersion},
            {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    c.exec(uR"sql(
        INSERT INTO UpdD (PatchID, UpdHID, PatchNu, PatchDesc)
        VALUES (1, 1, :Patch, :Desc))sql"_s,
           {{u"Patch"_s, QString::number(masterLevel())}, {u"Desc"_s, u"installation"_s}});
    c.exec(uR"sql(INSERT INTO Options (AppVer, CurVerID) VALUES (:Ver, 1))sql"_s,
           {{u"Ver"_s, kProgramVersion}});
    const ByteCipherKey key = *generateCipherSettings().byteKey;
    c.exec(uR"sql(
        INSERT INTO CipherOptions (StartKey, Multiplier, Addend)
        VALUES (:Start, :Mul, :Add))sql"_s,
           {{u"Start"_s, key.startKey}, {u"Mul"_s, key.multiplier}, {u"Add"_s, key.addend}});
    seedInstallationKeys(c);
}

void seedYearVersionRows(engine::Connection& c)
{
    c.exec(uR"sql(
            INSERT INTO VerUpdH (UpdID, AppVer, DBVer, LastPatchID, UpdDate)
            VALUES (1, :Ver, :Ver, 1, :Now))sql"_s,
           {{u"Ver"_s, kProgramVersion},
            {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    c.exec(uR"sql(
        INSERT INTO VerUpdD (UpdHID, PatchNu, PatchDesc)
        VALUES (1, :Patch, :Desc))sql"_s,
           {{u"Patch"_s, QString::number(yearLevel())}, {u"Desc"_s, u"installation"_s}});
}

} // namespace

void registerCoreServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().setLevels(engine::DatabaseKind::Master, masterLevels());
        engine::schemas().setLevels(engine::DatabaseKind::Year, yearLevels());
        engine::schemas().add({u"core"_s, engine::DatabaseKind::Master, 10,
                               QString::fromUtf8(kCoreMasterSchema), seedVersionRows});
        engine::schemas().add({u"core"_s, engine::DatabaseKind::Year, 10, QString::fromUtf8(kCoreYearSchema),
                               seedYearVersionRows});
        engine::schemas().classifyTables(engine::TableClass::Settings, {u"VerUpdH"_s, u"VerUpdD"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents,
                                         {u"UsersActivity"_s, u"Pr_HistoryLog"_s, u"Tmp_Issued"_s});
        registerActivityProcedures();
        registerReportTreeProcedure();
    });
}

bool ensureInstallation(engine::Engine& engine)
{
    registerCoreServer();
    if (engine.databaseExists(engine::kMasterDb))
        return false;
    engine.createDatabase(engine::kMasterDb, engine::DatabaseKind::Master);
    return true;
}

} // namespace server::core

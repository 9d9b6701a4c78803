#include "Installation.h"

#include "ActivityProcedures.h"

#include "core/base/ByteCipher.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

extern const char* const kCoreMasterSchema;
extern const char* const kCoreYearSchema;

namespace server::core {

namespace {

void seedVersionRows(engine::Connection& c)
{
    c.exec(QStringLiteral("INSERT INTO UpdH (UpdID, DBVer, CurrPatchID, UpdDate) VALUES (1, :Ver, 1, :Now)"),
           {{QStringLiteral("Ver"), kProgramVersion},
            {QStringLiteral("Now"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    c.exec(QStringLiteral("INSERT INTO UpdD (PatchID, UpdHID, PatchNu, PatchDesc) VALUES (1, 1, :Patch, :Desc)"),
           {{QStringLiteral("Patch"), QString::number(kMasterPatchNumber)}, {QStringLiteral("Desc"), QStringLiteral("installation")}});
    c.exec(QStringLiteral("INSERT INTO Options (AppVer, CurVerID) VALUES (:Ver, 1)"), {{QStringLiteral("Ver"), kProgramVersion}});
    const ByteCipherKey key = *generateCipherSettings().byteKey;
    c.exec(QStringLiteral("INSERT INTO CipherOptions (StartKey, Multiplier, Addend) VALUES (:Start, :Mul, :Add)"),
           {{QStringLiteral("Start"), key.startKey}, {QStringLiteral("Mul"), key.multiplier}, {QStringLiteral("Add"), key.addend}});
}

void seedYearVersionRows(engine::Connection& c)
{
    c.exec(QStringLiteral("INSERT INTO VerUpdH (UpdID, AppVer, DBVer, LastPatchID, UpdDate) VALUES (1, :Ver, :Ver, 1, :Now)"),
           {{QStringLiteral("Ver"), kProgramVersion},
            {QStringLiteral("Now"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    c.exec(QStringLiteral("INSERT INTO VerUpdD (UpdHID, PatchNu, PatchDesc) VALUES (1, :Patch, :Desc)"),
           {{QStringLiteral("Patch"), QString::number(kYearPatchNumber)}, {QStringLiteral("Desc"), QStringLiteral("installation")}});
}

} // namespace

void registerCoreServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().setPatchNumber(engine::DatabaseKind::Master, kMasterPatchNumber);
        engine::schemas().setPatchNumber(engine::DatabaseKind::Year, kYearPatchNumber);
        engine::schemas().add({QStringLiteral("core"), engine::DatabaseKind::Master, 10,
                               QString::fromUtf8(kCoreMasterSchema), seedVersionRows});
        engine::schemas().add({QStringLiteral("core"), engine::DatabaseKind::Year, 10,
                               QString::fromUtf8(kCoreYearSchema), seedYearVersionRows});
        registerActivityProcedures();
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

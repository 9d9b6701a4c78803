#include "EarlierYears.h"

#include "CompanyCreation.h"

#include "base/SolarDate.h"
#include "server/engine/Backup.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

QString solarDayText(int year, int month, int day)
{
    return EncodeSolarDate(quint16(year), quint16(month), quint16(day)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

QString solarYearLastDay(int year)
{
    return EncodeSolarDate(quint16(year + 1), 1, 1).addDays(-1).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// _AttachOldAccDB: restores the set of an earlier year through staging under its own name and registers
// it as a closed year of the company (every close flag set, its next year the company's following year),
// so the procedures that change documents treat it as read-only.
int attachOldAccDB(engine::ProcedureContext& ctx)
{
    engine::Engine& server = ctx.db.engine();
    const int coId = ctx.param(u"Co_Id"_s).toInt();
    const int sall = ctx.param(u"Year_Sall"_s).toInt();
    const QString file = ctx.param(u"OldY_Db_Path"_s).toString();

    const QVariant coDb =
        ctx.db.scalar(uR"sql(SELECT Co_DbName FROM Company WHERE Co_Id = :Co)sql"_s, {{u"Co"_s, coId}});
    if (!coDb.isValid() || !isValidCompanyDbName(coDb.toString().trimmed()) || sall < 1300 || sall > 1499)
        ctx.fail(kAttachBadYear);
    const QVariant nextYear = ctx.db.scalar(uR"sql(
        SELECT Year_Id FROM Years WHERE Co_Id = :Co AND Year_Sall > :Sall
        ORDER BY Year_Sall, Year_Id LIMIT 1)sql"_s,
                                            {{u"Co"_s, coId}, {u"Sall"_s, sall}});
    if (!nextYear.isValid() || nextYear.isNull())
        ctx.fail(kAttachBadYear);

    engine::BackupHeader header;
    try {
        if (!QFileInfo(file).isFile())
            ctx.fail(kAttachDamagedFile);
        engine::backupfile::verify(file);
        header = engine::backupfile::readHeader(file);
    } catch (const engine::EngineError&) {
        ctx.fail(kAttachDamagedFile);
    }

    const QString yearDb = yearDatabaseName(coDb.toString().trimmed(), sall);
    if (header.kind != engine::DatabaseKind::Year ||
        header.database.compare(yearDb, Qt::CaseInsensitive) != 0)
        ctx.fail(kAttachOtherDatabase);

    if (ctx.db.scalar(uR"sql(
            SELECT COUNT(*) FROM Years
            WHERE (Co_Id = :Co AND Year_Sall = :Sall) OR lower(Year_DbNAme) = lower(:Db))sql"_s,
                      {{u"Co"_s, coId}, {u"Sall"_s, sall}, {u"Db"_s, yearDb}})
                .toInt() > 0 ||
        server.databaseExists(yearDb))
        ctx.fail(kAttachYearTaken);

    if (!enoughSpaceForNewDatabase(server))
        ctx.fail(kAttachNoSpace);

    // SQLite: the call's write transaction holds the master database, which every connection to the
    // restored database reaches too. Nothing is written yet: the transaction is ended for the restore,
    // and the year is registered in one that this procedure commits itself.
    if (ctx.db.transactionDepth() != 1)
        throw engine::EngineError(engine::Phase::Execute,
                                  u"_AttachOldAccDB cannot run inside another transaction."_s);
    ctx.db.rollback();
    const auto dropRestored = [&] {
        try {
            if (server.databaseExists(yearDb))
                server.dropDatabase(yearDb);
        } catch (const engine::EngineError&) {
            // Left for the administrator: the name stays refused as taken.
        }
    };
    try {
        engine::backupfile::restore(server, file, yearDb);
    } catch (const engine::EngineError&) {
        dropRestored();
        ctx.db.begin();
        ctx.fail(kAttachRestoreFailed);
    }

    ctx.db.begin();
    try {
        const QString desc = engine::args::optionalText(ctx, u"Year_Desc"_s).toString();
        const QVariant yearId = ctx.db.scalar(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_Desc, Year_Sall, Year_BeginDate, Year_LastDate,
                Year_DbNAme, Next_Year_Id, Create_Next_Year, Trans_Kala, Trans_Cheqe, Close_TmpAcc,
                Close_PerAcc, Trans_Hesab)
            VALUES (:Co, :Name, :Name, :Sall, :Begin, :End, :Db, :Next, 1, 1, 1, 1, 1, 1)
            RETURNING Year_Id)sql"_s,
                                              {{u"Co"_s, coId},
                                               {u"Name"_s, desc.isEmpty() ? QString::number(sall) : desc},
                                               {u"Sall"_s, sall},
                                               {u"Begin"_s, solarDayText(sall, 1, 1)},
                                               {u"End"_s, solarYearLastDay(sall)},
                                               {u"Db"_s, yearDb},
                                               {u"Next"_s, nextYear}});
        // The company's first year is now the attached one when it comes before.
        ctx.db.exec(uR"sql(
            UPDATE Active_Year SET F_Year = :Year
            WHERE Co_Id = :Co AND (F_Year IS NULL OR F_Year IN (
                SELECT Year_Id FROM Years WHERE Co_Id = :Co AND Year_Sall > :Sall)))sql"_s,
                    {{u"Year"_s, yearId}, {u"Co"_s, coId}, {u"Sall"_s, sall}});
        ctx.db.commit();
    } catch (const engine::EngineError&) {
        ctx.db.rollback();
        dropRestored();
        ctx.db.begin();
        ctx.fail(kAttachRestoreFailed);
    }
    ctx.db.begin(); // the call's own commit ends this empty transaction
    return kOldYearAttached;
}

} // namespace

void registerEarlierYears()
{
    engine::procedures().add(u"_AttachOldAccDB"_s, attachOldAccDB);
}

} // namespace server::company

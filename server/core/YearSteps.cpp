// The year database's schema steps. Every change of a year schema file (year.sql, a subsystem's
// schema.sql, a schema text registered in C++, a seed) adds a step at the end of this list; see
// docs/DESIGN.md, "Schema levels and upgrades". The drift test (tests/server/upgrade) says when one is
// missing and what the digest below must become.
#include "SchemaSteps.h"

#include "Installation.h"

#include "server/engine/SchemaRegistry.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

extern const char* const kYearBaselineSqlite;
extern const char* const kYearBaselinePostgres;
extern const char* const kYearBaselineColumns;

namespace server::core
{

namespace
{

void recordYearLevel(engine::Connection& c, int level, const QString& purpose);

} // namespace

engine::SchemaLevels yearLevels()
{
    engine::SchemaLevels levels;
    // The schema of the year databases as the builds before the step lists made them, which wrote 315.
    levels.first = 316;
    levels.legacy = 315;
    levels.baselineSqlite = QString::fromUtf8(kYearBaselineSqlite);
    levels.baselinePostgres = QString::fromUtf8(kYearBaselinePostgres);
    levels.baselineColumns = QString::fromUtf8(kYearBaselineColumns).split(u'\n', Qt::SkipEmptyParts);
    levels.record = recordYearLevel;
    levels.steps = {
        // {317, u"what the step does, in one line"_s, uR"sql(portable statements)sql"_s,
        //  uR"sql(SQLite only)sql"_s, uR"sql(PostgreSQL only)sql"_s, /* C++ data move */ {},
        //  /* derived tables rebuilt */ {}},
    };
    levels.digest = u"04ce7dccbd99222e"_s;
    return levels;
}

namespace
{

// The update history the connection check reads: a VerUpdD line under the program version's header.
void recordYearLevel(engine::Connection& c, int level, const QString& purpose)
{
    QVariant header = c.scalar(uR"sql(SELECT MAX(UpdID) FROM VerUpdH WHERE AppVer = :Ver)sql"_s,
                               {{u"Ver"_s, engine::kProgramVersion}});
    const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    if (header.isNull()) {
        header = c.scalar(uR"sql(SELECT COALESCE(MAX(UpdID), 0) + 1 FROM VerUpdH)sql"_s).toInt();
        c.exec(uR"sql(
            INSERT INTO VerUpdH (UpdID, AppVer, DBVer, LastPatchID, UpdDate)
            VALUES (:Id, :Ver, :Ver, 1, :Now))sql"_s,
               {{u"Id"_s, header}, {u"Ver"_s, engine::kProgramVersion}, {u"Now"_s, now}});
    }
    c.exec(uR"sql(INSERT INTO VerUpdD (UpdHID, PatchNu, PatchDesc) VALUES (:H, :Patch, :Desc))sql"_s,
           {{u"H"_s, header}, {u"Patch"_s, QString::number(level)}, {u"Desc"_s, purpose.left(200)}});
    c.exec(uR"sql(UPDATE VerUpdH SET UpdDate = :Now WHERE UpdID = :H)sql"_s,
           {{u"H"_s, header}, {u"Now"_s, now}});
}

} // namespace

int yearLevel()
{
    return engine::schemas().patchNumber(engine::DatabaseKind::Year);
}

} // namespace server::core

// The year database's schema steps. Every change of a year schema file (year.sql, a subsystem's
// schema.sql, a schema text registered in C++, a seed) adds a step at the end of this list; see
// docs/DESIGN.md, "Schema levels and upgrades". The drift test (tests/server/upgrade) says when one is
// missing and what the digest below must become.
#include "SchemaSteps.h"

#include "Installation.h"

#include "server/engine/SchemaRegistry.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

extern const char* const kYearBaselineSqlite;
extern const char* const kYearBaselinePostgres;
extern const char* const kYearBaselineColumns;

namespace server::core
{

namespace
{

void recordYearLevel(engine::Connection& c, int level, const QString& purpose);

// SQLite keeps a column's declared type only in the table's statement, and INTEGER and BIGINT store the
// same integers: the statement is rewritten in place, as SQLite describes for changes that leave the
// stored rows as they are, and the schema's version moves on so that every connection reads it again.
void declareColumnsBigint(engine::Connection& c, const QString& table, const QStringList& columns)
{
    QString sql = c.scalar(uR"sql(SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :T)sql"_s,
                           {{u"T"_s, table}})
                      .toString();
    for (const QString& column : columns)
        sql.replace(QRegularExpression(uR"(\b(%1\s+)INTEGER\b)"_s.arg(column)), u"\\1BIGINT"_s);
    const int version = c.scalar(u"PRAGMA schema_version"_s).toInt();
    c.exec(u"PRAGMA writable_schema = ON"_s);
    c.exec(uR"sql(UPDATE sqlite_master SET sql = :Sql WHERE type = 'table' AND name = :T)sql"_s,
           {{u"Sql"_s, sql}, {u"T"_s, table}});
    c.exec(u"PRAGMA schema_version = %1"_s.arg(version + 1));
    c.exec(u"PRAGMA writable_schema = OFF"_s);
}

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
        // {N, u"what the step does, in one line"_s, uR"sql(portable statements)sql"_s,
        //  uR"sql(SQLite only)sql"_s, uR"sql(PostgreSQL only)sql"_s, /* C++ data move */ {},
        //  /* derived tables rebuilt */ {}},
        {317,
         u"widens the document numbers of LinkNumber to BIGINT"_s,
         {},
         {},
         uR"sql(
            ALTER TABLE LinkNumber
                ALTER COLUMN NuKH TYPE BIGINT, ALTER COLUMN NuFO TYPE BIGINT,
                ALTER COLUMN NuBKH TYPE BIGINT, ALTER COLUMN NuBFO TYPE BIGINT,
                ALTER COLUMN NuMoney TYPE BIGINT, ALTER COLUMN NuCsc TYPE BIGINT,
                ALTER COLUMN NuKH_S TYPE BIGINT, ALTER COLUMN NuFO_S TYPE BIGINT,
                ALTER COLUMN NuTillery TYPE BIGINT, ALTER COLUMN NuGhabz TYPE BIGINT)sql"_s,
         [](engine::Connection& c, const auto&) {
             if (c.dialect().kind() == engine::EngineKind::Sqlite)
                 declareColumnsBigint(c, u"LinkNumber"_s,
                                      {u"NuKH"_s, u"NuFO"_s, u"NuBKH"_s, u"NuBFO"_s, u"NuMoney"_s, u"NuCsc"_s,
                                       u"NuKH_S"_s, u"NuFO_S"_s, u"NuTillery"_s, u"NuGhabz"_s});
         },
         {}},
    };
    levels.digest = u"017d0e8e6b4e9ac3"_s;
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

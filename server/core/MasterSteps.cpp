// The master database's schema steps. Every change of a master schema file (master.sql, a master schema
// text registered in C++, a seed of the master database) adds a step at the end of this list; see
// docs/design/core.md, "Schema levels and upgrades".
#include "SchemaSteps.h"

#include "DefaultTemplates.h"
#include "Installation.h"

#include "server/engine/SchemaRegistry.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

extern const char* const kMasterBaselineSqlite;
extern const char* const kMasterBaselinePostgres;
extern const char* const kMasterBaselineColumns;

namespace server::core
{

namespace
{

// The update history the start-up check reads: an UpdD line under the program version's header.
void recordMasterLevel(engine::Connection& c, int level, const QString& purpose)
{
    QVariant header = c.scalar(uR"sql(SELECT CurVerID FROM Options WHERE AppVer = :Ver)sql"_s,
                               {{u"Ver"_s, engine::kProgramVersion}});
    const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    if (header.isNull()) {
        header = c.scalar(uR"sql(SELECT COALESCE(MAX(UpdID), 0) + 1 FROM UpdH)sql"_s).toInt();
        c.exec(
            uR"sql(INSERT INTO UpdH (UpdID, DBVer, CurrPatchID, UpdDate) VALUES (:Id, :Ver, 1, :Now))sql"_s,
            {{u"Id"_s, header}, {u"Ver"_s, engine::kProgramVersion}, {u"Now"_s, now}});
        c.exec(uR"sql(DELETE FROM Options WHERE AppVer = :Ver)sql"_s, {{u"Ver"_s, engine::kProgramVersion}});
        c.exec(uR"sql(
            INSERT INTO Options (AppVer, CurVerID, VexaTaxServiceURL, VexaTaxServicePort)
            SELECT :Ver, :Id, VexaTaxServiceURL, VexaTaxServicePort FROM Options
            WHERE CurVerID = (SELECT MAX(CurVerID) FROM Options)
            UNION ALL SELECT :Ver, :Id, NULL, NULL WHERE NOT EXISTS (SELECT 1 FROM Options))sql"_s,
               {{u"Id"_s, header}, {u"Ver"_s, engine::kProgramVersion}});
    }
    const int patchId = c.scalar(uR"sql(SELECT COALESCE(MAX(PatchID), 0) + 1 FROM UpdD)sql"_s).toInt();
    c.exec(uR"sql(
        INSERT INTO UpdD (PatchID, UpdHID, PatchNu, PatchDesc) VALUES (:Id, :H, :Patch, :Desc))sql"_s,
           {{u"Id"_s, patchId},
            {u"H"_s, header},
            {u"Patch"_s, QString::number(level)},
            {u"Desc"_s, purpose.left(200)}});
    c.exec(uR"sql(UPDATE UpdH SET CurrPatchID = :P, UpdDate = :Now WHERE UpdID = :H)sql"_s,
           {{u"H"_s, header}, {u"P"_s, patchId}, {u"Now"_s, now}});
}

// Each company gets the shipped templates it lacks (one it already has, or edited, is left as it is).
// As these steps stood: RepItem had no digest column yet (the start-up's bringing of the shipped set
// keeps the templates up since).
void storeEveryCompanysTemplates(engine::Connection& c, const std::function<void(int)>& progress)
{
    const engine::ResultSet companies = c.query(uR"sql(SELECT Co_Id FROM Company ORDER BY Co_Id)sql"_s);
    for (int i = 0; i < companies.rowCount(); ++i) {
        storeDefaultTemplates(c, companies.rows[i][0].toInt(), ShippedDigest::NotKept);
        progress((i + 1) * 100 / companies.rowCount());
    }
}

} // namespace

engine::SchemaLevels masterLevels()
{
    engine::SchemaLevels levels;
    // The master schema as the builds before the step lists made it, which wrote 1.
    levels.first = 2;
    levels.legacy = 1;
    levels.baselineSqlite = QString::fromUtf8(kMasterBaselineSqlite);
    levels.baselinePostgres = QString::fromUtf8(kMasterBaselinePostgres);
    levels.baselineColumns = QString::fromUtf8(kMasterBaselineColumns).split(u'\n', Qt::SkipEmptyParts);
    levels.record = recordMasterLevel;
    levels.steps = {
        // {3, u"what the step does, in one line"_s, uR"sql(portable statements)sql"_s,
        //  uR"sql(SQLite only)sql"_s, uR"sql(PostgreSQL only)sql"_s, /* C++ data move */ {},
        //  /* derived tables rebuilt */ {}},
        // A company made before a template shipped prints nothing where a new company prints: each gets
        // the shipped templates it lacks (one it already has, or edited, is left as it is).
        {3,
         u"the shipped report templates for every existing company"_s,
         {},
         {},
         {},
         storeEveryCompanysTemplates,
         {}},
        // The goods lists form's print and chart templates, shipped after step 3: the same for each company.
        {4,
         u"the goods lists form's shipped report templates for every existing company"_s,
         {},
         {},
         {},
         storeEveryCompanysTemplates,
         {}},
        // The shipped templates reach every company whenever the program ships another set (start-up,
        // bringShippedTemplatesToProgram): each stored template keeps the digest it was shipped with,
        // and the installation the digest of the set it holds.
        {5,
         u"the shipped templates' digests, and the shipped set an installation holds"_s,
         uR"sql(
            ALTER TABLE RepItem ADD COLUMN Shipped_Hash VARCHAR(64);
            CREATE TABLE Shipped_Set (
                Set_Name VARCHAR(50) NOT NULL,
                Digest   VARCHAR(64) NOT NULL,
                CONSTRAINT PK_Shipped_Set PRIMARY KEY (Set_Name)
            ))sql"_s,
         {},
         {},
         {},
         {}},
    };
    levels.digest = u"99a7bd24eca745f0"_s;
    return levels;
}

int masterLevel()
{
    return engine::schemas().patchNumber(engine::DatabaseKind::Master);
}

} // namespace server::core

/*
 * Maintains the tree of customer regions, puts parties into regions or takes them out, and builds
 * the SQL that spells out each region's full path. Creating and deleting a region both finish by
 * recomputing the parent's child flag from the rows, so the flag follows the tree. Assigning and
 * clearing share one routine that updates parties in chunks of codes, limited to those the user
 * may see. Registration adds the schema and the four procedures once per process.
 */
#include "RegionProcedures.h"

#include "PartyCodeLists.h"

#include "server/core/Visibility.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

namespace args = engine::args;

// The visitors (field sales representatives) the regions name; the distribution forms maintain them
// (server/parties/DistributionProcedures). V_IsActive 1 active, 0 idle.
const char* const kRegionSchema = R"sql(
CREATE TABLE Visitor (
    V_Code     VARCHAR(6) NOT NULL,
    V_Name     NVARCHAR(100) NOT NULL,
    V_Famil    NVARCHAR(100),
    V_NCode    VARCHAR(20),
    V_Tel      VARCHAR(30),
    V_Mobile   VARCHAR(30),
    V_Address  NVARCHAR(250),
    V_Title    NVARCHAR(100),
    V_IsActive FLAG NOT NULL DEFAULT 1,
    CONSTRAINT PK_Visitor PRIMARY KEY (V_Code)
);
CREATE INDEX IX_Guy_Region_Parent ON Guy_Region (PGR_Id);
CREATE INDEX IX_Guys_Region ON Guys (G_Region);
)sql";

// Callers use this to answer their own result code before they write a reference to the region.
bool regionExists(engine::Connection& db, qint64 id)
{
    return args::countRows(db, uR"sql(SELECT COUNT(*) FROM Guy_Region WHERE GR_Id = :Id)sql"_s,
                           {{u"Id"_s, id}}) > 0;
}

// Gives 0 for a missing or unreadable id. As a parent, 0 means a top region; as the region to act
// on, it goes on to the caller's existence check.
qint64 regionIdOf(const engine::ProcedureContext& ctx, const QString& name)
{
    bool ok = false;
    const qint64 id = ctx.param(name).toString().trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

// A parent has children exactly while a region names it.
void markChildren(engine::Connection& db, qint64 parent)
{
    // Top regions hang under 0, which has no row to mark.
    if (parent == 0)
        return;
    // The flag is worked out afresh and not switched, so this must run after the insert or delete
    // it reflects. If region 5 has children 8 and 9, deleting 9 leaves its flag at 1 and deleting
    // 8 then sets it to 0.
    db.exec(uR"sql(
        UPDATE Guy_Region SET GR_HaveChild = CASE WHEN EXISTS (SELECT 1 FROM Guy_Region C WHERE C.PGR_Id = :P)
                                                  THEN 1 ELSE 0 END
        WHERE GR_Id = :P)sql"_s,
            {{u"P"_s, parent}});
}

int newRegion(engine::ProcedureContext& ctx)
{
    const QString name = args::text(ctx, u"GR_Name"_s);
    const qint64 parent = regionIdOf(ctx, u"PGR_Id"_s);
    // One code covers an empty name, one over 240 characters and an unknown parent. Parent 0 skips
    // the lookup because it stands for the top level.
    if (name.isEmpty() || name.size() > 240 || (parent != 0 && !regionExists(ctx.db, parent)))
        ctx.fail(RegionNotCreated);
    // COALESCE turns the NULL that MAX gives on an empty table into 0.
    const qint64 last =
        ctx.db.scalar(uR"sql(SELECT COALESCE(MAX(GR_Id), 0) FROM Guy_Region)sql"_s).toLongLong();
    const qint64 id = engine::allocateNumber(ctx.db, u"Guy_Region"_s, last);
    // Missing, unreadable and negative values all become 0: -5 is stored as 0 and 14 as 14.
    const qint64 interval = std::max<qint64>(0, regionIdOf(ctx, u"GR_VisitSchID"_s));
    // A new region starts with GR_HaveChild 0 since nothing can name it yet. A top region stores
    // parent 0, not NULL.
    ctx.db.exec(uR"sql(
        INSERT INTO Guy_Region (GR_Id, GR_Name, GR_Desc, PGR_Id, GR_HaveChild, GR_ManageOfVisit, GR_Visitor,
                                GR_VisitSchID)
        VALUES (:Id, :Name, :Desc, :Parent, 0, :Manager, :Visitor, :Interval))sql"_s,
                {{u"Id"_s, id},
                 {u"Name"_s, name},
                 {u"Desc"_s, args::optionalText(ctx, u"GR_Desc"_s)},
                 {u"Parent"_s, parent},
                 {u"Manager"_s, args::optionalText(ctx, u"GR_ManageOfVisit"_s)},
                 {u"Visitor"_s, args::optionalText(ctx, u"GR_Visitor"_s)},
                 {u"Interval"_s, interval}});
    // Runs after the insert so that the EXISTS test sees the new child.
    markChildren(ctx.db, parent);
    ctx.setOutput(u"GR_Id"_s, id);
    return RegionCreated;
}

int delRegion(engine::ProcedureContext& ctx)
{
    const qint64 id = regionIdOf(ctx, u"GR_Id"_s);
    // The parent is read now because the row that names it is gone by the time the flag is
    // recomputed.
    const engine::ResultSet row =
        ctx.db.query(uR"sql(SELECT PGR_Id FROM Guy_Region WHERE GR_Id = :Id)sql"_s, {{u"Id"_s, id}});
    if (row.isEmpty())
        ctx.fail(RegionDeleteFailed);
    // Parties and sub-regions block the deletion, as either would be left pointing at a missing
    // region. When both exist, the parties decide the code.
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Region = :Id)sql"_s,
                        {{u"Id"_s, id}}) > 0)
        ctx.fail(RegionHasParties);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Guy_Region WHERE PGR_Id = :Id)sql"_s,
                        {{u"Id"_s, id}}) > 0)
        ctx.fail(RegionHasChildren);
    ctx.db.exec(uR"sql(DELETE FROM Guy_Region WHERE GR_Id = :Id)sql"_s, {{u"Id"_s, id}});
    markChildren(ctx.db, row.rows[0][0].toLongLong());
    return RegionDeleted;
}

// Sets G_Region of the listed visible parties; `clear` takes the region's own parties out.
int changeRegion(engine::ProcedureContext& ctx, bool clear)
{
    const qint64 id = regionIdOf(ctx, u"GR_Id"_s);
    if (!regionExists(ctx.db, id))
        ctx.fail(RegionMissing);
    const QString user = args::text(ctx, u"User_Code"_s);
    // Both texts end at Guy_Code on purpose: the chunk's list completes the condition, as in
    // "WHERE Guy_Code IN (:C0, :C1) AND ...". Clearing also tests the present region, so a listed
    // party that lies in another region stays there.
    const QString set = clear
                            ? uR"sql(UPDATE Guys SET G_Region = NULL WHERE G_Region = :Id AND Guy_Code)sql"_s
                            : uR"sql(UPDATE Guys SET G_Region = :Id WHERE Guy_Code)sql"_s;
    // Parties outside the user's list are passed over without a refusal. The caller can tell by
    // Changed being lower than the number of codes sent.
    const qint64 changed =
        forPartyCodeChunks(partyCodesOf(ctx), [&](const QString& inList, engine::Params p) {
            // The parameters arrive by value with the chunk's own codes; the region id and the
            // user's visibility values are added for each run.
            p.insert(u"Id"_s, id);
            return ctx.db.exec(set + inList + u" AND "_s +
                                   core::visibleListCondition(u"Vi_Guys"_s, u"Guy_Code"_s, true),
                               core::visibilityParams(user, p));
        });
    ctx.setOutput(u"Changed"_s, changed);
    return RegionAssigned;
}

} // namespace

QString regionFullNamesStatement()
{
    // With North (1, parent 0) and Harbour (4, parent 1), the first half yields "North" and the
    // second "North - Harbour". The casts give the name column one type in both halves. The test
    // on parent 0 keeps a top region from being joined below another one. Depth starts at 0 and
    // stops growing at 100, which bounds the recursion.
    return uR"sql(
        WITH RECURSIVE region_path(GR_Id, FullName, Depth) AS (
            SELECT R.GR_Id, CAST(R.GR_Name AS TEXT), 0 FROM Guy_Region R
            WHERE R.PGR_Id = 0 OR NOT EXISTS (SELECT 1 FROM Guy_Region P WHERE P.GR_Id = R.PGR_Id)
            UNION ALL
            SELECT C.GR_Id, CAST(RP.FullName || ' - ' || C.GR_Name AS TEXT), RP.Depth + 1
            FROM Guy_Region C JOIN region_path RP ON C.PGR_Id = RP.GR_Id
            WHERE C.PGR_Id <> 0 AND RP.Depth < 100)
        SELECT GR_Id, FullName FROM region_path)sql"_s;
}

// May be called repeatedly; call_once keeps the schema and procedures from being added a second
// time.
void registerRegionProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the parties (70), whose Guy_Region it indexes.
        engine::schemas().add({u"party-regions"_s,
                               engine::DatabaseKind::Year,
                               76,
                               QString::fromUtf8(kRegionSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"Visitor"_s});
        engine::procedures().add(u"New_GuyRegion"_s, newRegion);
        engine::procedures().add(u"Del_GuyRegion"_s, delRegion);
        // The two names differ only in the flag the lambda passes on.
        engine::procedures().add(u"VX_AssignRegion"_s,
                                 [](engine::ProcedureContext& ctx) { return changeRegion(ctx, false); });
        engine::procedures().add(u"VX_ClearRegion"_s,
                                 [](engine::ProcedureContext& ctx) { return changeRegion(ctx, true); });
    });
}

} // namespace server::parties

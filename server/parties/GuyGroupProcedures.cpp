#include "GuyGroupProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "base/PriceFormula.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

namespace args = engine::args;

// The formula lines of price groups; GGD_RowID is unique over all groups (one counter), so a line is
// also found by its row id alone. Codes a line's scope does not use are NULL.
const char* const kGuyGroupLinesSchema = R"sql(
CREATE TABLE Guy_Group_Detail (
    GGD_Id            INT NOT NULL REFERENCES Guy_Group (GG_Id),
    GGD_RowID         INT NOT NULL,
    GGD_DecisionBase  VARCHAR(2) NOT NULL,
    GGD_K_Code        VARCHAR(15),
    GGD_K_G           VARCHAR(5),
    GGD_K_I           VARCHAR(5),
    GGD_Formula       VARCHAR(2000) NOT NULL,
    GGD_PFurmula      NVARCHAR(2000),
    RndAfterCalcValue FLAG NOT NULL DEFAULT 0,
    RndKind           VARCHAR(1) DEFAULT 'U',
    RndDigit          INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_Guy_Group_Detail PRIMARY KEY (GGD_Id, GGD_RowID),
    CHECK (GGD_DecisionBase IN ('KC', 'KG', 'KI'))
);
CREATE INDEX IX_Guy_Group_Detail_Kala ON Guy_Group_Detail (GGD_Id, GGD_K_Code);
CREATE INDEX IX_Guy_Group_Detail_Section ON Guy_Group_Detail (GGD_Id, GGD_K_I);
CREATE INDEX IX_Guy_Group_Detail_Group ON Guy_Group_Detail (GGD_Id, GGD_K_G);
-- The parties of a price group, and those without one, are read by group.
CREATE INDEX IX_Guys_Group ON Guys (G_Group);
)sql";

void dropFormulas(qint64 groupId)
{
    priceformula::priceFormulaCache().dropGroup(groupId);
}

qint64 idParam(const engine::ProcedureContext& ctx, const QString& name)
{
    bool ok = false;
    const qint64 id = ctx.param(name).toString().trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

struct GroupRounding {
    int on = 0;
    QString kind;
    int digits = 0;
};

// The dialog's digits are 1 to 10; with `zeroWhenOff` a rounding that is off stores 0.
GroupRounding groupRoundingOf(const engine::ProcedureContext& ctx, bool zeroWhenOff)
{
    GroupRounding r;
    r.on = args::flag(ctx, u"RndAfterCalcValue"_s);
    r.kind = args::text(ctx, u"RndKind"_s).toUpper() == u"D" ? u"D"_s : u"U"_s;
    r.digits = std::clamp(int(idParam(ctx, u"RndDigit"_s)), 0, 10);
    if (zeroWhenOff && !r.on)
        r.digits = 0;
    return r;
}

void bindRounding(engine::Params& p, const GroupRounding& r)
{
    p.insert(u"RndOn"_s, r.on);
    p.insert(u"RndKind"_s, r.kind);
    p.insert(u"RndDigit"_s, r.digits);
}

// The stored form and its display form; the display form is made from the stored one when not sent.
struct FormulaTexts {
    QString stored;
    QVariant display;
    bool accepted = false;
};

FormulaTexts formulaOf(const engine::ProcedureContext& ctx)
{
    FormulaTexts f;
    f.stored = args::text(ctx, u"GG_FOrmula"_s);
    f.accepted = priceformula::IsAcceptedFormula(f.stored);
    f.display = args::optionalText(ctx, u"GG_PFUrmula"_s);
    if (f.accepted && f.display.isNull()) {
        const QString inner = f.stored.startsWith(u'(') && f.stored.endsWith(u')')
                                  ? f.stored.mid(1, f.stored.size() - 2)
                                  : f.stored;
        if (const auto words = priceformula::BuildPFormula(inner))
            f.display = *words;
    }
    return f;
}

bool isPriceGroup(engine::Connection& db, qint64 id)
{
    return args::countRows(db, uR"sql(
               SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = :Id AND GG_IsPriceGroup = 1)sql"_s,
                           {{u"Id"_s, id}}) > 0;
}

int newGuyGroup(engine::ProcedureContext& ctx)
{
    const QString name = args::text(ctx, u"GG_Name"_s);
    const int priceGroup = args::flag(ctx, u"GG_IsPriceGroup"_s);
    const qint64 parent = priceGroup ? 0 : idParam(ctx, u"GGP_Id"_s);
    if (name.isEmpty() || name.size() > 240)
        ctx.fail(GuyGroupNotCreated);
    // Marketing groups have two levels: a section's parent is a top group of the same kind.
    if (parent != 0 && args::countRows(ctx.db, uR"sql(
            SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = :P AND GG_IsPriceGroup = 0 AND GGP_Id = 0)sql"_s,
                                       {{u"P"_s, parent}}) == 0)
        ctx.fail(GuyGroupNotCreated);
    FormulaTexts formula = priceGroup ? formulaOf(ctx) : FormulaTexts{};
    if (!formula.stored.isEmpty() && !formula.accepted)
        ctx.fail(GuyGroupNotCreated);
    const qint64 last =
        ctx.db.scalar(uR"sql(SELECT COALESCE(MAX(GG_Id), 0) FROM Guy_Group)sql"_s).toLongLong();
    const qint64 id = engine::allocateNumber(ctx.db, u"Guy_Group"_s, last);
    engine::Params p{{u"Id"_s, id},
                     {u"Name"_s, name},
                     {u"Desc"_s, args::optionalText(ctx, u"GG_Desc"_s)},
                     {u"Formula"_s, args::textOrNull(formula.stored)},
                     {u"Display"_s, formula.stored.isEmpty() ? QVariant() : formula.display},
                     {u"Parent"_s, parent},
                     {u"Price"_s, priceGroup}};
    bindRounding(p, groupRoundingOf(ctx, false));
    ctx.db.exec(uR"sql(
        INSERT INTO Guy_Group (GG_Id, GG_Name, GG_Desc, GG_Formula, GG_PFurmula, GGP_Id, GG_IsPriceGroup,
                               RndAfterCalcValue, RndKind, RndDigit)
        VALUES (:Id, :Name, :Desc, :Formula, :Display, :Parent, :Price, :RndOn, :RndKind, :RndDigit))sql"_s,
                p);
    dropFormulas(id);
    ctx.setOutput(u"GG_ID"_s, id);
    return GuyGroupCreated;
}

struct LineScope {
    QString base;
    QVariant item, group, section;
};

// The scope and its codes; false when the scope or a code it needs is missing.
bool scopeOf(const engine::ProcedureContext& ctx, LineScope* s)
{
    s->base = args::text(ctx, u"GGD_DecisionBase"_s).toUpper();
    const QVariant item = args::optionalText(ctx, u"GGD_K_Code"_s);
    const QVariant group = args::optionalText(ctx, u"GGD_K_G"_s);
    const QVariant section = args::optionalText(ctx, u"GGD_K_I"_s);
    const QVariant none(QMetaType::fromType<QString>());
    s->item = s->group = s->section = none;
    if (s->base == u"KC" && !item.isNull())
        s->item = item;
    else if (s->base == u"KG" && !group.isNull())
        s->group = group;
    else if (s->base == u"KI" && !group.isNull() && !section.isNull()) {
        s->group = group;
        s->section = section;
    } else
        return false;
    return true;
}

// The item, or the goods group (level 1) and its section (level 2), exist.
bool scopeCodesExist(engine::Connection& db, const LineScope& s)
{
    if (s.base == u"KC")
        return args::countRows(db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s,
                               {{u"K"_s, s.item}}) > 0;
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :G AND GI_Lvl = 1)sql"_s,
                        {{u"G"_s, s.group}}) == 0)
        return false;
    return s.base == u"KG" || args::countRows(db, uR"sql(
                                  SELECT COUNT(*) FROM GI_Kala
                                  WHERE GI_Code = :I AND GI_Lvl = 2 AND GI_PCode = :G)sql"_s,
                                              {{u"I"_s, s.section}, {u"G"_s, s.group}}) > 0;
}

engine::Params lineParams(qint64 group, const LineScope& s, const FormulaTexts& f, const GroupRounding& r)
{
    engine::Params p{{u"Id"_s, group},         {u"Base"_s, s.base}, {u"K"_s, s.item},
                     {u"G"_s, s.group},        {u"I"_s, s.section}, {u"Formula"_s, f.stored},
                     {u"Display"_s, f.display}};
    bindRounding(p, r);
    return p;
}

int assignFormula(engine::ProcedureContext& ctx)
{
    const qint64 group = idParam(ctx, u"GGD_Id"_s);
    if (!isPriceGroup(ctx.db, group))
        ctx.fail(FormulaNoGroup);
    LineScope scope;
    if (!scopeOf(ctx, &scope))
        ctx.fail(FormulaNoScope);
    const FormulaTexts formula = formulaOf(ctx);
    const bool groupWide = args::countRows(ctx.db, uR"sql(
        SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = :Id AND COALESCE(GG_Formula, '') <> '')sql"_s,
                                           {{u"Id"_s, group}}) > 0;
    if (groupWide || !formula.accepted || !scopeCodesExist(ctx.db, scope))
        ctx.fail(FormulaNotAssigned);
    const qint64 last =
        ctx.db.scalar(uR"sql(SELECT COALESCE(MAX(GGD_RowID), 0) FROM Guy_Group_Detail)sql"_s).toLongLong();
    const qint64 row = engine::allocateNumber(ctx.db, u"Guy_Group_Detail"_s, last);
    engine::Params p = lineParams(group, scope, formula, groupRoundingOf(ctx, false));
    p.insert(u"Row"_s, row);
    ctx.db.exec(uR"sql(
        INSERT INTO Guy_Group_Detail (GGD_Id, GGD_RowID, GGD_DecisionBase, GGD_K_Code, GGD_K_G, GGD_K_I,
                                      GGD_Formula, GGD_PFurmula, RndAfterCalcValue, RndKind, RndDigit)
        VALUES (:Id, :Row, :Base, :K, :G, :I, :Formula, :Display, :RndOn, :RndKind, :RndDigit))sql"_s,
                p);
    dropFormulas(group);
    ctx.setOutput(u"GGD_RowID"_s, row);
    return FormulaAssigned;
}

int delGuyGroup(engine::ProcedureContext& ctx)
{
    const qint64 id = idParam(ctx, u"GG_Id"_s);
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM Guy_Group WHERE GG_Id = :Id)sql"_s,
                        {{u"Id"_s, id}}) == 0)
        ctx.fail(GuyGroupDeleteFailed);
    const core::UsageFound used = core::findUsage(ctx.db, QLatin1String(kGuyGroupUsageSubject), id);
    if (used.inUse())
        ctx.fail(used.code);
    ctx.db.exec(uR"sql(DELETE FROM Guy_Group_Detail WHERE GGD_Id = :Id)sql"_s, {{u"Id"_s, id}});
    ctx.db.exec(uR"sql(DELETE FROM Guy_Group WHERE GG_Id = :Id)sql"_s, {{u"Id"_s, id}});
    dropFormulas(id);
    return GuyGroupDeleted;
}

int updateGuyGroup(engine::ProcedureContext& ctx)
{
    const qint64 id = idParam(ctx, u"GG_Id"_s);
    const engine::ResultSet current = ctx.db.query(uR"sql(
        SELECT GG_IsPriceGroup, COALESCE(GG_Formula, '') FROM Guy_Group WHERE GG_Id = :Id)sql"_s,
                                                   {{u"Id"_s, id}});
    if (current.isEmpty())
        ctx.fail(GuyGroupGone);
    const QString name = args::text(ctx, u"GG_Name"_s);
    if (name.isEmpty() || name.size() > 240)
        ctx.fail(GuyGroupNoName);
    // A group whose formulas are lines (or a marketing group) has no formula of its own to change.
    const bool groupWide =
        current.rows[0][0].toInt() == 1 && !current.rows[0][1].toString().trimmed().isEmpty();
    FormulaTexts formula;
    if (groupWide) {
        formula = formulaOf(ctx);
        if (!formula.accepted)
            ctx.fail(GuyGroupBadFormula);
    }
    engine::Params p{{u"Id"_s, id},
                     {u"Name"_s, name},
                     {u"Desc"_s, args::optionalText(ctx, u"GG_Desc"_s)},
                     {u"Formula"_s, args::textOrNull(formula.stored)},
                     {u"Display"_s, groupWide ? formula.display : QVariant()}};
    bindRounding(p, groupRoundingOf(ctx, true));
    ctx.db.exec(uR"sql(
        UPDATE Guy_Group SET GG_Name = :Name, GG_Desc = :Desc, GG_Formula = :Formula, GG_PFurmula = :Display,
               RndAfterCalcValue = :RndOn, RndKind = :RndKind, RndDigit = :RndDigit
        WHERE GG_Id = :Id)sql"_s,
                p);
    dropFormulas(id);
    return GuyGroupUpdated;
}

int updateLine(engine::ProcedureContext& ctx)
{
    const qint64 group = idParam(ctx, u"GGD_Id"_s);
    const qint64 row = idParam(ctx, u"GGD_RowID"_s);
    if (args::countRows(ctx.db, uR"sql(
            SELECT COUNT(*) FROM Guy_Group_Detail WHERE GGD_Id = :Id AND GGD_RowID = :Row)sql"_s,
                        {{u"Id"_s, group}, {u"Row"_s, row}}) == 0)
        ctx.fail(LineGone);
    LineScope scope;
    if (!scopeOf(ctx, &scope))
        ctx.fail(LineNoScope);
    const FormulaTexts formula = formulaOf(ctx);
    if (!formula.accepted || !scopeCodesExist(ctx.db, scope))
        ctx.fail(LineBadFormula);
    engine::Params p = lineParams(group, scope, formula, groupRoundingOf(ctx, true));
    p.insert(u"Row"_s, row);
    ctx.db.exec(uR"sql(
        UPDATE Guy_Group_Detail SET GGD_Formula = :Formula, GGD_PFurmula = :Display, GGD_DecisionBase = :Base,
               GGD_K_Code = :K, GGD_K_G = :G, GGD_K_I = :I, RndAfterCalcValue = :RndOn, RndKind = :RndKind,
               RndDigit = :RndDigit
        WHERE GGD_Id = :Id AND GGD_RowID = :Row)sql"_s,
                p);
    dropFormulas(group);
    return LineUpdated;
}

int deleteLine(engine::ProcedureContext& ctx)
{
    const qint64 group = idParam(ctx, u"GGD_Id"_s);
    if (ctx.db.exec(uR"sql(DELETE FROM Guy_Group_Detail WHERE GGD_Id = :Id AND GGD_RowID = :Row)sql"_s,
                    {{u"Id"_s, group}, {u"Row"_s, idParam(ctx, u"GGD_RowID"_s)}}) != 1)
        ctx.fail(LineDeleteGone);
    dropFormulas(group);
    return LineDeleted;
}

int assignGuy(engine::ProcedureContext& ctx)
{
    const qint64 group = idParam(ctx, u"GG_Id"_s);
    if (!isPriceGroup(ctx.db, group))
        ctx.fail(AssignNoGroup);
    const engine::ResultSet chosen = ctx.table(u"Guys"_s);
    const int column = chosen.columnIndex(u"Guy_Code"_s);
    qint64 assigned = 0;
    for (const auto& row : chosen.rows) {
        if (column < 0)
            break;
        // A party keeps its price group until taken out: one given a group by another workstation
        // meanwhile refuses the whole list, and the call's transaction takes back the rows done.
        if (ctx.db.exec(uR"sql(
                UPDATE Guys SET G_Group = :Id
                WHERE Guy_Code = :G AND G_Active = 1 AND COALESCE(G_Group, 0) = 0)sql"_s,
                        {{u"Id"_s, group}, {u"G"_s, row.value(column).toString().trimmed()}}) != 1)
            ctx.fail(AssignGuyTaken);
        ++assigned;
    }
    ctx.setOutput(u"Assigned"_s, assigned);
    return GuyAssigned;
}

int removeFromGroup(engine::ProcedureContext& ctx)
{
    const qint64 group = idParam(ctx, u"GG_Id"_s);
    if (!isPriceGroup(ctx.db, group))
        ctx.fail(RemoveNoGroup);
    const engine::ResultSet chosen = ctx.table(u"Guys"_s);
    const int column = chosen.columnIndex(u"Guy_Code"_s);
    qint64 removed = 0;
    for (const auto& row : chosen.rows) {
        if (column < 0)
            break;
        removed +=
            ctx.db.exec(uR"sql(UPDATE Guys SET G_Group = NULL WHERE Guy_Code = :G AND G_Group = :Id)sql"_s,
                        {{u"G"_s, row.value(column).toString().trimmed()}, {u"Id"_s, group}});
    }
    ctx.setOutput(u"Removed"_s, removed);
    return MembersRemoved;
}

void registerGuyGroupUsageChecks()
{
    const QString subject = QLatin1String(kGuyGroupUsageSubject);
    core::registerUsageCheck({subject, 100, GuyGroupUsedByParties,
                              uR"sql(SELECT 1 FROM Guys WHERE G_Group = :Key LIMIT 1)sql"_s, u"Guys"_s});
    core::registerUsageCheck({subject, 200, GuyGroupHasSections,
                              uR"sql(SELECT 1 FROM Guy_Group WHERE GGP_Id = :Key LIMIT 1)sql"_s,
                              u"Guy_Group"_s});
    // After the later subsystems' tables (orders 400 to 600).
    core::registerUsageCheck({subject, 900, GuyGroupHasMembers,
                              uR"sql(SELECT 1 FROM Guy_Group_Member WHERE GG_ID = :Key LIMIT 1)sql"_s,
                              u"Guy_Group_Member"_s});
}

} // namespace

void registerGuyGroupProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the parties (70) whose groups the lines belong to.
        engine::schemas().add({u"party-price-lines"_s,
                               engine::DatabaseKind::Year,
                               75,
                               QString::fromUtf8(kGuyGroupLinesSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"Guy_Group_Detail"_s});
        engine::procedures().add(u"New_GuyGroup"_s, newGuyGroup);
        engine::procedures().add(u"AssignFurmulaToGuyGroup"_s, assignFormula);
        engine::procedures().add(u"Del_GuyGroup"_s, delGuyGroup);
        engine::procedures().add(u"VX_Update_GuyGroup"_s, updateGuyGroup);
        engine::procedures().add(u"VX_Update_GuyGroupLine"_s, updateLine);
        engine::procedures().add(u"VX_Del_GuyGroupLine"_s, deleteLine);
        engine::procedures().add(u"VX_AssignGuyGroup"_s, assignGuy);
        engine::procedures().add(u"VX_RemoveFromGuyGroup"_s, removeFromGroup);
        registerGuyGroupUsageChecks();
    });
}

} // namespace server::parties

/*
 * Adds, edits and deletes the two-level tree in GI_Kala, groups at level 1 with two-digit codes
 * and sections at level 2 with five digits that begin with the group's. The procedures that add or
 * delete take the tree lock before they read anything, then test the input, and write last. New
 * nodes of both levels go through insertNode, which also answers the code. ctx.fail has to leave
 * the procedure, since the lines after it read values, such as *next, that the failed test has
 * just found missing.
 */
#include "GroupProcedures.h"

#include "GoodsCodes.h"
#include "GoodsUsage.h"
#include "server/engine/ProcedureArgs.h"

#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::ProcedureContext;

namespace
{

bool allDigits(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// One writer of the tree at a time, so that the next code and the duplicate tests see every committed row.
void lockTree(engine::Connection& db)
{
    // The number is not used; the call is made for its lock, so it has to precede the reads that
    // look for free codes.
    engine::allocateNumber(db, u"GI_Kala.Codes"_s);
}

bool codeExists(engine::Connection& db, const QString& code)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :C)sql"_s, {{u"C"_s, code}})
               .toInt() > 0;
}

void insertNode(ProcedureContext& ctx, const QString& code, const QString& name, int level,
                const QString& parent, bool readOnly, const QVariant& pic, const QVariant& picType)
{
    ctx.db.exec(uR"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly, Tarikh, GI_Pic, GI_PicType)
            VALUES (:Code, :Name, :Parent, :Lvl, :RO, :Now, :Pic, :Type))sql"_s,
                {{u"Code"_s, code},
                 {u"Name"_s, name},
                 {u"Parent"_s, parent},
                 {u"Lvl"_s, level},
                 {u"RO"_s, readOnly ? 1 : 0},
                 {u"Now"_s, core::serverNow().iso},
                 {u"Pic"_s, pic},
                 {u"Type"_s, picType}});
    ctx.setOutput(u"NewCode"_s, code);
}

// New_Kala_Group: a proposed NewCode (two free digits) is taken as given; without one the next group
// code from 10 to 99. A name used by another group fails on IX_GI_Kala.
int newKalaGroup(ProcedureContext& ctx)
{
    lockTree(ctx.db);
    const QString name = args::text(ctx, u"GI_Name"_s);
    QVariant pic, picType;
    if (name.isEmpty() || !args::picture(ctx, u"GI_Pic"_s, u"GI_PicType"_s, &pic, &picType))
        ctx.fail(GroupCreateError);
    QString code = args::text(ctx, u"NewCode"_s);
    if (!code.isEmpty()) {
        // A proposed code may lie below 10, such as 05, which the automatic numbering does not
        // hand out.
        if (code.size() != 2 || !allDigits(code) || codeExists(ctx.db, code))
            ctx.fail(GroupCreateError);
    } else {
        const auto used =
            args::numbers(ctx.db.query(uR"sql(SELECT GI_Code FROM GI_Kala WHERE GI_Lvl = 1)sql"_s));
        // With 10, 11 and 95 used the answer is 96; the gap from 12 is filled only once 99 is
        // taken.
        const auto next = nextFreeNumber(used, kFirstGroupCode, kLastGroupCode);
        if (!next)
            ctx.fail(GroupCodesExhausted);
        code = QString::number(*next);
    }
    insertNode(ctx, code, name, 1, u"0"_s, args::flag(ctx, u"Readonly"_s) == 1, pic, picType);
    return GroupCreated;
}

// New_Kala_Item: a section of group KG_Code, its code the group's digits and three more (1000 per group).
int newKalaItem(ProcedureContext& ctx)
{
    lockTree(ctx.db);
    const QString group = args::text(ctx, u"KG_Code"_s);
    // Asking for level 1 keeps a section from becoming the parent of another section.
    if (ctx.db
            .scalar(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :G AND GI_Lvl = 1)sql"_s,
                    {{u"G"_s, group}})
            .toInt() == 0)
        ctx.fail(SectionBadGroup);
    const QString name = args::text(ctx, u"KI_Name"_s);
    QVariant pic, picType;
    if (name.isEmpty() || !args::picture(ctx, u"KI_Pic"_s, u"KI_PicType"_s, &pic, &picType))
        ctx.fail(SectionCreateError);
    // Cuts out the last three digits, so 10023 counts as 23 within group 10.
    const auto suffixes = args::numbers(ctx.db.query(uR"sql(
        SELECT substr(GI_Code, 3, 3) FROM GI_Kala
        WHERE GI_Lvl = 2 AND GI_PCode = :G)sql"_s,
                                                     {{u"G"_s, group}}));
    // Comes before the look at NewCode, so a full group gives this answer even when a code is
    // proposed.
    if (suffixes.size() >= 1000)
        ctx.fail(SectionCodesExhausted);
    QString code = args::text(ctx, u"NewCode"_s);
    if (!code.isEmpty()) {
        if (code.size() != 5 || !allDigits(code) || !code.startsWith(group) || codeExists(ctx.db, code))
            ctx.fail(SectionCreateError);
    } else {
        // Sections count from 001; 000 is the last one handed out.
        auto next = nextFreeNumber(suffixes, 1, 999);
        // nextFreeNumber drops 0 as outside 1 to 999, so whether 000 is free is looked up in the
        // full list, which the call left unchanged because it works on a copy.
        if (!next && std::find(suffixes.begin(), suffixes.end(), 0) == suffixes.end())
            next = 0;
        if (!next)
            ctx.fail(SectionCodesExhausted);
        code = group + u"%1"_s.arg(*next, 3, 10, QLatin1Char('0'));
    }
    insertNode(ctx, code, name, 2, group, false, pic, picType);
    return SectionCreated;
}

// Edit_Kala_Group: renames a group or section and replaces its picture (NULL removes it).
int editKalaGroup(ProcedureContext& ctx)
{
    const QString code = args::text(ctx, u"GI_Code"_s);
    const QVariant readOnly =
        ctx.db.scalar(uR"sql(SELECT ReadOnly FROM GI_Kala WHERE GI_Code = :C)sql"_s, {{u"C"_s, code}});
    if (readOnly.isNull())
        ctx.fail(GroupEditMissing);
    if (readOnly.toInt() == 1)
        ctx.fail(GroupEditReadOnly);
    const QString name = args::text(ctx, u"GI_Name"_s);
    QVariant pic, picType;
    if (name.isEmpty() || !args::picture(ctx, u"GI_Pic"_s, u"GI_PicType"_s, &pic, &picType))
        ctx.fail(GroupEditError);
    // The picture columns are overwritten on each call, so a mere renaming has to send the present
    // picture along or lose it.
    ctx.db.exec(uR"sql(
        UPDATE GI_Kala SET GI_Name = :Name, GI_Pic = :Pic, GI_PicType = :Type
        WHERE GI_Code = :C)sql"_s,
                {{u"Name"_s, name}, {u"Pic"_s, pic}, {u"Type"_s, picType}, {u"C"_s, code}});
    return GroupEdited;
}

// Del_GI_Kala: a group only without sections, a section only while no item names it.
int delGiKala(ProcedureContext& ctx)
{
    lockTree(ctx.db);
    const QString code = args::text(ctx, u"GI_Code"_s);
    const auto row =
        ctx.db.query(uR"sql(SELECT GI_Lvl, ReadOnly FROM GI_Kala WHERE GI_Code = :C)sql"_s, {{u"C"_s, code}});
    // The empty test has to stand first, as rows[0] exists only when the code was found. An
    // unknown code and a read-only node share one answer.
    if (row.isEmpty() || row.rows[0][1].toInt() == 1)
        ctx.fail(GroupDeleteError);
    const bool group = row.rows[0][0].toInt() == 1;
    if (group && ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM GI_Kala WHERE GI_PCode = :C AND GI_Lvl = 2)sql"_s,
                               {{u"C"_s, code}})
                         .toInt() > 0)
        ctx.fail(GroupHasSections);
    // K_GI holds the five-digit section code, so a group is matched by its first two digits: 10
    // finds goods of 10023.
    const QString goods = group ? uR"sql(SELECT COUNT(*) FROM KalaId WHERE substr(K_GI, 1, 2) = :C)sql"_s
                                : uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_GI = :C)sql"_s;
    // The usage queries run only when no item names the node, and get the code as :GI_Code.
    if (ctx.db.scalar(goods, {{u"C"_s, code}}).toInt() > 0 ||
        inUse(ctx.db, Usage::SectionMovement, {{u"GI_Code"_s, code}}))
        ctx.fail(GroupInUse);
    ctx.db.exec(uR"sql(DELETE FROM GI_Kala WHERE GI_Code = :C)sql"_s, {{u"C"_s, code}});
    return GroupDeleted;
}

} // namespace

void registerGroupProcedures()
{
    engine::procedures().add(u"New_Kala_Group"_s, newKalaGroup);
    engine::procedures().add(u"New_Kala_Item"_s, newKalaItem);
    engine::procedures().add(u"Edit_Kala_Group"_s, editKalaGroup);
    engine::procedures().add(u"Del_GI_Kala"_s, delGiKala);
}

} // namespace server::goods

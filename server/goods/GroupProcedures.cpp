#include "GroupProcedures.h"

#include "server/engine/ProcedureArgs.h"
#include "GoodsCodes.h"
#include "GoodsUsage.h"

#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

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
    engine::allocateNumber(db, QStringLiteral("GI_Kala.Codes"));
}

bool codeExists(engine::Connection& db, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

void insertNode(ProcedureContext& ctx, const QString& code, const QString& name, int level,
                const QString& parent, bool readOnly, const QVariant& pic, const QVariant& picType)
{
    ctx.db.exec(
        QStringLiteral(
            "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly, Tarikh, GI_Pic, GI_PicType) "
            "VALUES (:Code, :Name, :Parent, :Lvl, :RO, :Now, :Pic, :Type)"),
        {{QStringLiteral("Code"), code},
         {QStringLiteral("Name"), name},
         {QStringLiteral("Parent"), parent},
         {QStringLiteral("Lvl"), level},
         {QStringLiteral("RO"), readOnly ? 1 : 0},
         {QStringLiteral("Now"), core::serverNow().iso},
         {QStringLiteral("Pic"), pic},
         {QStringLiteral("Type"), picType}});
    ctx.setOutput(QStringLiteral("NewCode"), code);
}

// New_Kala_Group: a proposed NewCode (two free digits) is taken as given; without one the next group
// code from 10 to 99. A name used by another group fails on IX_GI_Kala.
int newKalaGroup(ProcedureContext& ctx)
{
    lockTree(ctx.db);
    const QString name = args::text(ctx, QStringLiteral("GI_Name"));
    QVariant pic, picType;
    if (name.isEmpty() ||
        !args::picture(ctx, QStringLiteral("GI_Pic"), QStringLiteral("GI_PicType"), &pic, &picType))
        ctx.fail(GroupCreateError);
    QString code = args::text(ctx, QStringLiteral("NewCode"));
    if (!code.isEmpty()) {
        if (code.size() != 2 || !allDigits(code) || codeExists(ctx.db, code))
            ctx.fail(GroupCreateError);
    } else {
        const auto used =
            args::numbers(ctx.db.query(QStringLiteral("SELECT GI_Code FROM GI_Kala WHERE GI_Lvl = 1")));
        const auto next = nextFreeNumber(used, kFirstGroupCode, kLastGroupCode);
        if (!next)
            ctx.fail(GroupCodesExhausted);
        code = QString::number(*next);
    }
    insertNode(ctx, code, name, 1, QStringLiteral("0"), args::flag(ctx, QStringLiteral("Readonly")) == 1, pic,
               picType);
    return GroupCreated;
}

// New_Kala_Item: a section of group KG_Code, its code the group's digits and three more (1000 per group).
int newKalaItem(ProcedureContext& ctx)
{
    lockTree(ctx.db);
    const QString group = args::text(ctx, QStringLiteral("KG_Code"));
    if (ctx.db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = :G AND GI_Lvl = 1"),
                    {{QStringLiteral("G"), group}})
            .toInt() == 0)
        ctx.fail(SectionBadGroup);
    const QString name = args::text(ctx, QStringLiteral("KI_Name"));
    QVariant pic, picType;
    if (name.isEmpty() ||
        !args::picture(ctx, QStringLiteral("KI_Pic"), QStringLiteral("KI_PicType"), &pic, &picType))
        ctx.fail(SectionCreateError);
    const auto suffixes =
        args::numbers(ctx.db.query(QStringLiteral("SELECT substr(GI_Code, 3, 3) FROM GI_Kala "
                                                  "WHERE GI_Lvl = 2 AND GI_PCode = :G"),
                                   {{QStringLiteral("G"), group}}));
    if (suffixes.size() >= 1000)
        ctx.fail(SectionCodesExhausted);
    QString code = args::text(ctx, QStringLiteral("NewCode"));
    if (!code.isEmpty()) {
        if (code.size() != 5 || !allDigits(code) || !code.startsWith(group) || codeExists(ctx.db, code))
            ctx.fail(SectionCreateError);
    } else {
        // Sections count from 001; 000 is the last one handed out.
        auto next = nextFreeNumber(suffixes, 1, 999);
        if (!next && std::find(suffixes.begin(), suffixes.end(), 0) == suffixes.end())
            next = 0;
        if (!next)
            ctx.fail(SectionCodesExhausted);
        code = group + QStringLiteral("%1").arg(*next, 3, 10, QLatin1Char('0'));
    }
    insertNode(ctx, code, name, 2, group, false, pic, picType);
    return SectionCreated;
}

// Edit_Kala_Group: renames a group or section and replaces its picture (NULL removes it).
int editKalaGroup(ProcedureContext& ctx)
{
    const QString code = args::text(ctx, QStringLiteral("GI_Code"));
    const QVariant readOnly = ctx.db.scalar(QStringLiteral("SELECT ReadOnly FROM GI_Kala WHERE GI_Code = :C"),
                                            {{QStringLiteral("C"), code}});
    if (readOnly.isNull())
        ctx.fail(GroupEditMissing);
    if (readOnly.toInt() == 1)
        ctx.fail(GroupEditReadOnly);
    const QString name = args::text(ctx, QStringLiteral("GI_Name"));
    QVariant pic, picType;
    if (name.isEmpty() ||
        !args::picture(ctx, QStringLiteral("GI_Pic"), QStringLiteral("GI_PicType"), &pic, &picType))
        ctx.fail(GroupEditError);
    ctx.db.exec(
        QStringLiteral(
            "UPDATE GI_Kala SET GI_Name = :Name, GI_Pic = :Pic, GI_PicType = :Type WHERE GI_Code = :C"),
        {{QStringLiteral("Name"), name},
         {QStringLiteral("Pic"), pic},
         {QStringLiteral("Type"), picType},
         {QStringLiteral("C"), code}});
    return GroupEdited;
}

// Del_GI_Kala: a group only without sections, a section only while no item names it.
int delGiKala(ProcedureContext& ctx)
{
    lockTree(ctx.db);
    const QString code = args::text(ctx, QStringLiteral("GI_Code"));
    const auto row = ctx.db.query(QStringLiteral("SELECT GI_Lvl, ReadOnly FROM GI_Kala WHERE GI_Code = :C"),
                                  {{QStringLiteral("C"), code}});
    if (row.isEmpty() || row.rows[0][1].toInt() == 1)
        ctx.fail(GroupDeleteError);
    const bool group = row.rows[0][0].toInt() == 1;
    if (group &&
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM GI_Kala WHERE GI_PCode = :C AND GI_Lvl = 2"),
                      {{QStringLiteral("C"), code}})
                .toInt() > 0)
        ctx.fail(GroupHasSections);
    const QString goods = group ? QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE substr(K_GI, 1, 2) = :C")
                                : QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE K_GI = :C");
    if (ctx.db.scalar(goods, {{QStringLiteral("C"), code}}).toInt() > 0 ||
        inUse(ctx.db, Usage::SectionMovement, {{QStringLiteral("GI_Code"), code}}))
        ctx.fail(GroupInUse);
    ctx.db.exec(QStringLiteral("DELETE FROM GI_Kala WHERE GI_Code = :C"), {{QStringLiteral("C"), code}});
    return GroupDeleted;
}

} // namespace

void registerGroupProcedures()
{
    engine::procedures().add(QStringLiteral("New_Kala_Group"), newKalaGroup);
    engine::procedures().add(QStringLiteral("New_Kala_Item"), newKalaItem);
    engine::procedures().add(QStringLiteral("Edit_Kala_Group"), editKalaGroup);
    engine::procedures().add(QStringLiteral("Del_GI_Kala"), delGiKala);
}

} // namespace server::goods

#include "DefinedValues.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

QString counterName(int kind, int typ)
{
    return u"Defined_Value:%1:%2"_s.arg(kind).arg(typ);
}

int New_Defined_Value(engine::ProcedureContext& ctx)
{
    const int kind = ctx.param(u"Kind"_s).toInt();
    const int typ = ctx.param(u"Typ"_s).toInt();
    const engine::Params pair{{u"Kind"_s, kind}, {u"Typ"_s, typ}};
    // A list that existed before its counter (rows brought in by a restore or an import) continues after
    // its greatest number.
    const qint64 last = ctx.db
                            .scalar(uR"sql(
                SELECT COALESCE(MAX(Num), 0) FROM Defined_Value WHERE Kind = :Kind
                AND Typ = :Typ)sql"_s,
                                    pair)
                            .toLongLong();
    const qint64 num = engine::allocateNumber(ctx.db, counterName(kind, typ), last);
    auto number = [&ctx](const char* name) {
        const QVariant v = ctx.param(QLatin1String(name));
        return v.isNull() ? QVariant(0) : v;
    };
    engine::Params p = pair;
    p.insert(u"Num"_s, num);
    p.insert(u"Note"_s, ctx.param(u"Note"_s).toString().trimmed());
    p.insert(u"GreaterThan"_s, number("GreaterThan").toDouble());
    p.insert(u"LessThan"_s, number("LessThan").toDouble());
    p.insert(u"Def"_s, number("Def").toInt());
    p.insert(u"ReadOnly"_s, ctx.param(u"ReadOnly"_s).toBool() ? 1 : 0);
    ctx.db.exec(uR"sql(
        INSERT INTO Defined_Value (Num, Note, Kind, Typ, GreaterThan, LessThan, Def, ReadOnly)
        VALUES (:Num, :Note, :Kind, :Typ, :GreaterThan, :LessThan, :Def, :ReadOnly))sql"_s,
                p);
    const QVariant id = ctx.db.scalar(uR"sql(
            SELECT ID FROM Defined_Value WHERE Kind = :Kind AND Typ = :Typ
            AND Num = :Num)sql"_s,
                                      {{u"Kind"_s, kind}, {u"Typ"_s, typ}, {u"Num"_s, num}});
    ctx.setOutput(u"Num"_s, num);
    ctx.setOutput(u"ID"_s, id);
    return int(num);
}

// The row's read-only flag, or -1 when there is no such row.
int readOnlyOf(engine::Connection& db, const QVariant& id)
{
    const engine::ResultSet r =
        db.query(uR"sql(SELECT ReadOnly FROM Defined_Value WHERE ID = :ID)sql"_s, {{u"ID"_s, id}});
    return r.isEmpty() ? -1 : r.rows[0][0].toInt();
}

// Whether the value `id` stands; one that is read-only refuses the call.
bool editable(engine::ProcedureContext& ctx, const QVariant& id)
{
    const int readOnly = readOnlyOf(ctx.db, id);
    if (readOnly < 0)
        return false;
    if (readOnly != 0)
        ctx.fail(DefinedValueReadOnly);
    return true;
}

int renameDefinedValue(engine::ProcedureContext& ctx)
{
    const QVariant id = ctx.param(u"ID"_s);
    if (!editable(ctx, id))
        return DefinedValueMissing;
    ctx.db.exec(uR"sql(UPDATE Defined_Value SET Note = :Note WHERE ID = :ID AND ReadOnly = 0)sql"_s,
                {{u"ID"_s, id}, {u"Note"_s, ctx.param(u"Note"_s).toString().trimmed()}});
    return DefinedValueDone;
}

int deleteDefinedValue(engine::ProcedureContext& ctx)
{
    const QVariant id = ctx.param(u"ID"_s);
    if (!editable(ctx, id))
        return DefinedValueMissing;
    ctx.db.exec(uR"sql(DELETE FROM Defined_Value WHERE ID = :ID AND ReadOnly = 0)sql"_s, {{u"ID"_s, id}});
    return DefinedValueDone;
}

} // namespace

void registerDefinedValueProcedures()
{
    engine::procedures().add(u"New_Defined_Value"_s, New_Defined_Value);
    engine::procedures().add(u"VX_Rename_Defined_Value"_s, renameDefinedValue);
    engine::procedures().add(u"VX_Del_Defined_Value"_s, deleteDefinedValue);
}

} // namespace server::accounts

#include "DefinedValues.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::accounts
{

namespace
{

QString counterName(int kind, int typ)
{
    return QStringLiteral("Defined_Value:%1:%2").arg(kind).arg(typ);
}

int New_Defined_Value(engine::ProcedureContext& ctx)
{
    const int kind = ctx.param(QStringLiteral("Kind")).toInt();
    const int typ = ctx.param(QStringLiteral("Typ")).toInt();
    const engine::Params pair{{QStringLiteral("Kind"), kind}, {QStringLiteral("Typ"), typ}};
    // A list that existed before its counter (rows brought in by a restore or an import) continues after
    // its greatest number.
    const qint64 last =
        ctx.db
            .scalar(QStringLiteral(
                        "SELECT COALESCE(MAX(Num), 0) FROM Defined_Value WHERE Kind = :Kind AND Typ = :Typ"),
                    pair)
            .toLongLong();
    const qint64 num = engine::allocateNumber(ctx.db, counterName(kind, typ), last);
    auto number = [&ctx](const char* name) {
        const QVariant v = ctx.param(QLatin1String(name));
        return v.isNull() ? QVariant(0) : v;
    };
    engine::Params p = pair;
    p.insert(QStringLiteral("Num"), num);
    p.insert(QStringLiteral("Note"), ctx.param(QStringLiteral("Note")).toString().trimmed());
    p.insert(QStringLiteral("GreaterThan"), number("GreaterThan").toDouble());
    p.insert(QStringLiteral("LessThan"), number("LessThan").toDouble());
    p.insert(QStringLiteral("Def"), number("Def").toInt());
    p.insert(QStringLiteral("ReadOnly"), ctx.param(QStringLiteral("ReadOnly")).toBool() ? 1 : 0);
    ctx.db.exec(QStringLiteral(
                    "INSERT INTO Defined_Value (Num, Note, Kind, Typ, GreaterThan, LessThan, Def, ReadOnly) "
                    "VALUES (:Num, :Note, :Kind, :Typ, :GreaterThan, :LessThan, :Def, :ReadOnly)"),
                p);
    const QVariant id = ctx.db.scalar(
        QStringLiteral("SELECT ID FROM Defined_Value WHERE Kind = :Kind AND Typ = :Typ AND Num = :Num"),
        {{QStringLiteral("Kind"), kind}, {QStringLiteral("Typ"), typ}, {QStringLiteral("Num"), num}});
    ctx.setOutput(QStringLiteral("Num"), num);
    ctx.setOutput(QStringLiteral("ID"), id);
    return int(num);
}

// The row's read-only flag, or -1 when there is no such row.
int readOnlyOf(engine::Connection& db, const QVariant& id)
{
    const engine::ResultSet r = db.query(QStringLiteral("SELECT ReadOnly FROM Defined_Value WHERE ID = :ID"),
                                         {{QStringLiteral("ID"), id}});
    return r.isEmpty() ? -1 : r.rows[0][0].toInt();
}

int renameDefinedValue(engine::ProcedureContext& ctx)
{
    const QVariant id = ctx.param(QStringLiteral("ID"));
    const int readOnly = readOnlyOf(ctx.db, id);
    if (readOnly < 0)
        return DefinedValueMissing;
    if (readOnly != 0)
        ctx.fail(DefinedValueReadOnly);
    ctx.db.exec(QStringLiteral("UPDATE Defined_Value SET Note = :Note WHERE ID = :ID AND ReadOnly = 0"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("Note"), ctx.param(QStringLiteral("Note")).toString().trimmed()}});
    return DefinedValueDone;
}

int deleteDefinedValue(engine::ProcedureContext& ctx)
{
    const QVariant id = ctx.param(QStringLiteral("ID"));
    const int readOnly = readOnlyOf(ctx.db, id);
    if (readOnly < 0)
        return DefinedValueMissing;
    if (readOnly != 0)
        ctx.fail(DefinedValueReadOnly);
    ctx.db.exec(QStringLiteral("DELETE FROM Defined_Value WHERE ID = :ID AND ReadOnly = 0"),
                {{QStringLiteral("ID"), id}});
    return DefinedValueDone;
}

} // namespace

void registerDefinedValueProcedures()
{
    engine::procedures().add(QStringLiteral("New_Defined_Value"), New_Defined_Value);
    engine::procedures().add(QStringLiteral("VX_Rename_Defined_Value"), renameDefinedValue);
    engine::procedures().add(QStringLiteral("VX_Del_Defined_Value"), deleteDefinedValue);
}

} // namespace server::accounts

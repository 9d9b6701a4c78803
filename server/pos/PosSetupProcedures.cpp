/*
 * Stores the set-up records of the counter: terminal bindings, shift assignments, baskets and
 * touch keys. Each procedure reads its named parameters from the context, checks them against the
 * database, then writes and returns a result code; the lines after a ctx.fail rely on the refusal
 * having left the procedure. Those that insert or delete rows take a named lock before their
 * checks, and creating and deleting share the name, so a check still holds when the write follows.
 * A basket needs prepareTmpSabad and its filled lines on the same connection before New_PosKey
 * runs. registerPosSetup makes the tables and procedures known to the engine.
 */
#include "PosSetupProcedures.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

// Defined in PosSetupTables.cpp and left out of the header. It has to be declared here, outside
// the unnamed namespace, to name that same function.
void registerPosSetupTables();

namespace
{

using engine::args::text;

// The SQL has to be a SELECT COUNT(*): the answer is the count compared with 0, not whether a row
// came back.
bool exists(engine::Connection& db, const QString& sql, const engine::Params& p)
{
    return engine::args::countRows(db, sql, p) > 0;
}

// ---- Card terminals -----------------------------------------------------------------------------------

int New_CashP2P(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Two workstations binding one account to one station meet here; the second sees the first's row.
    engine::lockNumber(db, u"Cash_P2P.Write"_s);
    const QString station = text(ctx, u"Ch_Code"_s);
    const QString account = text(ctx, u"Bank_Acc"_s);
    // Kind and link are stored in upper case, so "pa" passes the case-sensitive lookup below as
    // "PA".
    const QString kind = text(ctx, u"P2P_Kind"_s).toUpper();
    const QString link = text(ctx, u"P2P_PortKind"_s).toUpper();
    const QString port = text(ctx, u"P2P_PortID"_s);
    // An empty number box is no number: NULL.
    const QString baudText = ctx.param(u"P2P_BaudRate"_s).isNull() ? QString() : text(ctx, u"P2P_BaudRate"_s);
    // Stays true for an empty box, since toLongLong is then not called; otherwise it tells a typed
    // 0 from text that is no number.
    bool baudOk = true;
    // Read as 64 bits so that a number too large for the INT column can be refused below:
    // 2147483648 parses, then fails the range check.
    const qint64 baudValue = baudText.isEmpty() ? 0 : baudText.toLongLong(&baudOk);
    // An empty account (the free-bank list was empty) names no bank and is refused like an unknown one.
    if (station.isEmpty() || account.isEmpty() || port.isEmpty() || port.size() > 50 ||
        !cardTerminalKinds().contains(kind) ||
        (link != QLatin1String(kNetworkLink) && link != QLatin1String(kSerialLink)) || !baudOk ||
        baudValue < 0 || baudValue > 2147483647)
        ctx.fail(CashP2PFailed);
    // Cash_P2P has no foreign keys to Cash or Bank, so these two lookups alone keep a binding from
    // naming an unknown station or account.
    if (!exists(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Code = :C)sql"_s, {{u"C"_s, station}}) ||
        !exists(db, uR"sql(SELECT COUNT(*) FROM Bank WHERE B_Acc_Code = :A)sql"_s, {{u"A"_s, account}}))
        ctx.fail(CashP2PFailed);
    // The unique index on the same pair would stop the insert too, but only this check gives the
    // caller CashP2PBound.
    if (exists(db, uR"sql(SELECT COUNT(*) FROM Cash_P2P WHERE Ch_Code = :C AND B_AccCode = :A)sql"_s,
               {{u"C"_s, station}, {u"A"_s, account}}))
        ctx.fail(CashP2PBound);
    // A missing baud rate is bound as a typed null, so the column holds NULL and not 0.
    db.exec(uR"sql(
        INSERT INTO Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind, P2P_PortID, P2P_BaudRate, P2P_IsActive)
        VALUES (:C, :A, :K, :L, :P, :B, :On))sql"_s,
            {{u"C"_s, station},
             {u"A"_s, account},
             {u"K"_s, kind},
             {u"L"_s, link},
             {u"P"_s, port},
             {u"B"_s, baudText.isEmpty() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(baudValue)},
             {u"On"_s, engine::args::flag(ctx, u"P2P_IsActive"_s)}});
    return CashP2PStored;
}

// Existence is judged by the delete itself: no row removed means that the binding was not there,
// for instance because another workstation deleted it first.
int Del_CashP2P(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"Cash_P2P.Write"_s);
    if (db.exec(uR"sql(DELETE FROM Cash_P2P WHERE Chp2p_rID = :R)sql"_s,
                {{u"R"_s, ctx.param(u"Row"_s).toLongLong()}}) == 0)
        ctx.fail(DelCashP2PMissing);
    return CashP2PDeleted;
}

// ---- Work shifts --------------------------------------------------------------------------------------

int New_Pos_WorkShift(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"Pos_WorkShift.Write"_s);
    // One parameter set serves the three existence checks and the duplicate check; each statement
    // names the ones it needs.
    const engine::Params p{{u"Ch"_s, ctx.param(u"Ch_Id"_s).toLongLong()},
                           {u"Chr"_s, ctx.param(u"Chr_Id"_s).toLongLong()},
                           {u"Turn"_s, ctx.param(u"PS_DRowID"_s).toLongLong()}};
    // The cashier must be active and of kind 'P'. A cashier who exists but fails either condition
    // is refused with the same code as an unknown one.
    if (!exists(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Id = :Ch)sql"_s, p) ||
        !exists(db, uR"sql(
            SELECT COUNT(*) FROM Cashier WHERE Chr_Id = :Chr AND Chr_Kind = 'P' AND Chr_IsActive = 1)sql"_s,
                p) ||
        !exists(db, uR"sql(SELECT COUNT(*) FROM D_Pos_Schedule WHERE Row_Id = :Turn)sql"_s, p))
        ctx.fail(WorkShiftFailed);
    // PS_IsActive plays no part here: an inactive assignment of the same three also blocks a new
    // one.
    if (exists(db, uR"sql(
            SELECT COUNT(*) FROM Pos_WorkShift WHERE Ch_Id = :Ch AND Chr_Id = :Chr AND PS_DRowID = :Turn)sql"_s,
               p))
        ctx.fail(WorkShiftTaken);
    engine::Params row = p;
    // An assignment given without the flag is active, as the column's default has it; the insert
    // names the column, so that default would not apply by itself.
    row.insert(u"On"_s, ctx.param(u"PS_IsActive"_s).isNull() ? 1 : engine::args::flag(ctx, u"PS_IsActive"_s));
    db.exec(uR"sql(
        INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id, PS_IsActive) VALUES (:Turn, :Chr, :Ch, :On))sql"_s,
            row);
    return WorkShiftStored;
}

// Takes the same lock as New_Pos_WorkShift, so a delete and a store of one assignment run one
// after the other.
int Del_PWorkShift(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"Pos_WorkShift.Write"_s);
    if (db.exec(uR"sql(DELETE FROM Pos_WorkShift WHERE Row_Id = :R)sql"_s,
                {{u"R"_s, ctx.param(u"Row"_s).toLongLong()}}) == 0)
        ctx.fail(DelWorkShiftFailed);
    return WorkShiftDeleted;
}

// ---- Baskets ------------------------------------------------------------------------------------------

int New_PosKey(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"Pos_Basket.Write"_s);
    const QString name = text(ctx, u"B_Name"_s);
    const qint64 key = ctx.param(u"Row"_s).toLongLong();
    // Edit only lifts the refusal for a key that already carries a basket. With Edit set on an
    // empty key the call stores a first basket as usual.
    const bool edit = engine::args::flag(ctx, u"Edit"_s) == 1;
    if (name.isEmpty() || name.size() > 50 ||
        !exists(
            db,
            uR"sql(SELECT COUNT(*) FROM Pos_Key_Redifinition WHERE Row_Id = :K AND Pos_IsBasket = 1)sql"_s,
            {{u"K"_s, key}}))
        ctx.fail(PosKeyFailed);
    // A key counts as carrying a basket when it has lines in Pos_Basket; the name and flags on the
    // key itself are not looked at.
    const bool carries =
        exists(db, uR"sql(SELECT COUNT(*) FROM Pos_Basket WHERE Pr_Row_Id = :K)sql"_s, {{u"K"_s, key}});
    if (carries && !edit)
        ctx.fail(PosKeyTaken);
    // Every line names an active item with a quantity and a price above 0.
    const auto lines = db.query(uR"sql(
        SELECT T.K_Code, T.K_Qty, T.K_Price, K.K_Code AS Known FROM TmpSabad T
        LEFT JOIN KalaId K ON K.K_Code = T.K_Code)sql"_s);
    // Checked before the old lines are deleted, so an empty TmpSabad cannot turn an edit into an
    // emptied basket.
    if (lines.isEmpty())
        ctx.fail(PosKeyFailed);
    // Column 3 is the code found in KalaId, NULL from the LEFT JOIN when the item is unknown. A
    // NULL quantity or price converts to 0 and is refused with the rest.
    for (const auto& line : lines.rows)
        if (line[3].isNull() || line[1].toDouble() <= 0 || line[2].toLongLong() <= 0)
            ctx.fail(PosKeyFailed);
    // The old lines go and the new come in this one transaction: a failure keeps the old basket.
    db.exec(uR"sql(DELETE FROM Pos_Basket WHERE Pr_Row_Id = :K)sql"_s, {{u"K"_s, key}});
    // The lines are copied inside the database from the temporary table, which exists only on this
    // connection.
    db.exec(uR"sql(
        INSERT INTO Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price)
        SELECT :K, K_Code, K_Qty, K_Price FROM TmpSabad)sql"_s,
            {{u"K"_s, key}});
    // Name and flags live on the key's row and not on the lines, so they are set for a new basket
    // and an edit alike.
    db.exec(uR"sql(
        UPDATE Pos_Key_Redifinition SET P_BasketName = :N, B_Takhfifable = :T, B_FormaulAble = :F
        WHERE Row_Id = :K)sql"_s,
            {{u"K"_s, key},
             {u"N"_s, name},
             {u"T"_s, engine::args::flag(ctx, u"B_Takhfifable"_s)},
             {u"F"_s, engine::args::flag(ctx, u"B_FormaulAble"_s)}});
    return PosKeyStored;
}

// Only the lines decide whether there is a basket to delete: a key without lines is refused before
// its name and flags are touched.
int Del_PosBasket(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"Pos_Basket.Write"_s);
    const qint64 key = ctx.param(u"Row"_s).toLongLong();
    if (db.exec(uR"sql(DELETE FROM Pos_Basket WHERE Pr_Row_Id = :K)sql"_s, {{u"K"_s, key}}) == 0)
        ctx.fail(DelPosBasketFailed);
    // The key stays for the next basket.
    db.exec(uR"sql(
        UPDATE Pos_Key_Redifinition SET P_BasketName = NULL, B_Takhfifable = 0, B_FormaulAble = 0
        WHERE Row_Id = :K)sql"_s,
            {{u"K"_s, key}});
    return PosBasketDeleted;
}

// ---- Touch keys ---------------------------------------------------------------------------------------

int New_TouchGroup(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QVariant given = ctx.param(u"Group_ID"_s);
    // The counter row is taken first by every creator, so the limit below is counted after any
    // concurrent creation has committed: two workstations cannot make a seventh group.
    const qint64 id = given.isNull() ? engine::allocateNumber(db, u"TouchKeyGroup.Code"_s)
                                     : (engine::lockNumber(db, u"TouchKeyGroup.Code"_s), given.toLongLong());
    const QString name = text(ctx, u"Group_Name"_s);
    if (name.isEmpty() || name.size() > 50)
        ctx.fail(TouchGroupNoName);
    // With five groups a sixth is made; with six the call is refused. This comes before the check
    // of the number, so a taken number at the limit still answers TouchGroupsAtLimit.
    if (engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM TouchKeyGroup)sql"_s, {}) >= kTouchGroupLimit)
        ctx.fail(TouchGroupsAtLimit);
    if (exists(db, uR"sql(SELECT COUNT(*) FROM TouchKeyGroup WHERE tkg_GID = :G)sql"_s, {{u"G"_s, id}}))
        ctx.fail(TouchGroupIdTaken);
    db.exec(uR"sql(INSERT INTO TouchKeyGroup (tkg_GID, tkg_GName) VALUES (:G, :N))sql"_s,
            {{u"G"_s, id}, {u"N"_s, name}});
    // The keys of a group are made here, once, and Set_TouchKey only fills or empties them. Many
    // can share a NULL item because the unique index on group and item treats NULLs as distinct.
    for (int i = 0; i < kTouchKeysPerGroup; ++i)
        db.exec(uR"sql(INSERT INTO TouchKeyKala (Group_ID, K_Code, K_Qty) VALUES (:G, NULL, 0))sql"_s,
                {{u"G"_s, id}});
    // The caller may have sent no number, so it learns the allocated one from here.
    ctx.setOutput(u"Group_ID"_s, id);
    return TouchGroupCreated;
}

// One UPDATE both looks for the group and renames it, so a count of 0 changed rows means that
// there is no such group. Equal names on two groups are accepted.
int Edit_TouchGroup(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString name = text(ctx, u"Group_Name"_s);
    if (name.isEmpty() || name.size() > 50)
        ctx.fail(TouchGroupRenameNoName);
    if (db.exec(uR"sql(UPDATE TouchKeyGroup SET tkg_GName = :N WHERE tkg_GID = :G)sql"_s,
                {{u"G"_s, ctx.param(u"Group_ID"_s).toLongLong()}, {u"N"_s, name}}) == 0)
        ctx.fail(TouchGroupMissing);
    return TouchGroupRenamed;
}

int Del_TouchGroup(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"TouchKeyGroup.Code"_s);
    const engine::Params g{{u"G"_s, ctx.param(u"Group_ID"_s).toLongLong()}};
    // The keys refer to the group and go first, so the result does not hang on the cascade, which
    // SQLite applies only with foreign keys switched on. For an unknown group this removes nothing
    // and the next delete reports it.
    db.exec(uR"sql(DELETE FROM TouchKeyKala WHERE Group_ID = :G)sql"_s, g);
    if (db.exec(uR"sql(DELETE FROM TouchKeyGroup WHERE tkg_GID = :G)sql"_s, g) == 0)
        ctx.fail(DelTouchGroupMissing);
    return TouchGroupDeleted;
}

int Set_TouchKey(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 keyId = ctx.param(u"tkk_RID"_s).toLongLong();
    // Read before the lock because the lock's name is built from the group.
    const auto key =
        db.query(uR"sql(SELECT Group_ID FROM TouchKeyKala WHERE tkk_RID = :R)sql"_s, {{u"R"_s, keyId}});
    if (key.isEmpty())
        ctx.fail(TouchKeyFailed);
    // Writers of one group meet on the group's row.
    const QVariant group = key.rows[0][0];
    // The lock is per group: changes to keys of group 3 wait on "TouchKeyKala.3" and do not hold
    // up group 4. It must come before the duplicate check below, which looks at the whole group.
    engine::lockNumber(db, u"TouchKeyKala.%1"_s.arg(group.toLongLong()));
    const QString item = text(ctx, u"K_Code"_s);
    // An empty code clears the key and is a success, whatever quantity came with it.
    if (item.isEmpty()) {
        db.exec(uR"sql(UPDATE TouchKeyKala SET K_Code = NULL, K_Qty = 0 WHERE tkk_RID = :R)sql"_s,
                {{u"R"_s, keyId}});
        return TouchKeySet;
    }
    // An item whose Active is NULL counts as active.
    const auto kala = db.query(uR"sql(
        SELECT Point_Flag FROM KalaId WHERE K_Code = :K AND COALESCE(Active, 1) = 1)sql"_s,
                               {{u"K"_s, item}});
    // A quantity of 0 is accepted. With Point_Flag 1 a quantity of 1.5 is stored; without it floor
    // gives 1, which differs from 1.5, and the call fails, while 2 passes.
    const double qty = ctx.param(u"K_Qty"_s).toDouble();
    if (kala.isEmpty() || qty < 0 || qty > 2147483647.0 ||
        (kala.rows[0][0].toInt() != 1 && qty != std::floor(qty)))
        ctx.fail(TouchKeyFailed);
    // The key itself is left out of the search, so its own item can be stored again with another
    // quantity.
    if (exists(db, uR"sql(
            SELECT COUNT(*) FROM TouchKeyKala WHERE Group_ID = :G AND K_Code = :K AND tkk_RID <> :R)sql"_s,
               {{u"G"_s, group}, {u"K"_s, item}, {u"R"_s, keyId}}))
        ctx.fail(TouchKeyItemInGroup);
    db.exec(uR"sql(UPDATE TouchKeyKala SET K_Code = :K, K_Qty = :Q WHERE tkk_RID = :R)sql"_s,
            {{u"R"_s, keyId}, {u"K"_s, item}, {u"Q"_s, qty}});
    return TouchKeySet;
}

} // namespace

// New_CashP2P tests codes against this list after turning them to upper case. A new code must be
// upper case and fit the two characters of the P2P_Kind column.
QStringList cardTerminalKinds()
{
    return {u"PA"_s, u"CT"_s, u"AP"_s, u"MT"_s, u"MI"_s, u"SA"_s, u"SP"_s, u"SM"_s};
}

void prepareTmpSabad(engine::Connection& db)
{
    // The temporary schema is named in the DROP so that it cannot reach a permanent table called
    // TmpSabad.
    db.exec(db.dialect().kind() == engine::EngineKind::Sqlite
                ? uR"sql(DROP TABLE IF EXISTS temp.TmpSabad)sql"_s
                : uR"sql(DROP TABLE IF EXISTS pg_temp.TmpSabad)sql"_s);
    // Price and quantity may be NULL here and no item is looked up; New_PosKey makes those checks
    // when it reads the lines.
    db.exec(db.dialect().expandTypes(uR"sql(
        CREATE TEMPORARY TABLE TmpSabad (
            K_Code VARCHAR(15) NOT NULL, K_UserCode VARCHAR(30), K_Name NVARCHAR(250) NOT NULL,
            K_Price MONEY, K_Qty REAL))sql"_s));
}

// Must run before a client calls one of these procedures by name. The strings are the names
// callers use, so renaming a C++ function must leave its string alone.
void registerPosSetup()
{
    registerPosSetupTables();
    auto& reg = engine::procedures();
    reg.add(u"New_CashP2P"_s, New_CashP2P);
    reg.add(u"Del_CashP2P"_s, Del_CashP2P);
    reg.add(u"New_Pos_WorkShift"_s, New_Pos_WorkShift);
    reg.add(u"Del_PWorkShift"_s, Del_PWorkShift);
    reg.add(u"New_PosKey"_s, New_PosKey);
    reg.add(u"Del_PosBasket"_s, Del_PosBasket);
    reg.add(u"New_TouchGroup"_s, New_TouchGroup);
    reg.add(u"Edit_TouchGroup"_s, Edit_TouchGroup);
    reg.add(u"Del_TouchGroup"_s, Del_TouchGroup);
    reg.add(u"Set_TouchKey"_s, Set_TouchKey);
}

} // namespace server::pos

/*
 * Creates and deletes warehouses (AnbarId), their sections and shelves (AnbarPart) and the
 * Inventory rows that place goods in them. Each procedure runs its checks first and writes to
 * these tables only when all have passed. A refusal goes through ctx.fail, and the code after it
 * relies on control not coming back. The order of the checks decides which answer the caller gets
 * when several refusals apply. AnbarPart.AP_HasChild is a stored summary of the shelves below a
 * section, so newAnbarPart and delAnbarPart both have to keep it up to date.
 */
#include "WarehouseProcedures.h"

#include "GoodsCodes.h"
#include "GoodsUsage.h"
#include "server/engine/ProcedureArgs.h"

#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/payroll/PersonnelProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;

namespace
{

bool anbarExists(engine::Connection& db, const QString& code)
{
    return args::countRows(db, uR"sql(SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A)sql"_s,
                           {{u"A"_s, code}}) > 0;
}

// Create_Anbar: A_Code NULL asks for the next code, answered in A_Code; a given code is taken as it is
// (the new company's first warehouse is "100"). A name in use fails on IX_AnbarId.
int createAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    // One creator at a time, so that the next code is never handed to two workstations.
    engine::allocateNumber(db, u"AnbarId.Codes"_s);
    const QString name = args::text(ctx, u"A_Name"_s);
    const QVariant keeper = args::optionalText(ctx, u"PCode_IM"_s);
    if (name.isEmpty())
        ctx.fail(AnbarCreateError);
    // A warehouse may have no keeper, but a keeper that is given must exist in Personnel.
    if (!keeper.isNull() &&
        args::countRows(db, uR"sql(SELECT COUNT(*) FROM Personnel WHERE P_Code = :P)sql"_s,
                        {{u"P"_s, keeper}}) == 0)
        ctx.fail(AnbarCreateError);
    QString code = args::text(ctx, u"A_Code"_s);
    // A given code need not be a number or lie in the range used for automatic codes. One longer
    // than five characters gets the same answer as one in use.
    if (!code.isEmpty()) {
        if (code.size() > 5 || anbarExists(db, code))
            ctx.fail(AnbarCodeTaken);
    } else {
        // The codes are read after allocateNumber above, so that another creator cannot take the
        // same free code between this read and the insert.
        const auto next = nextFreeNumber(args::numbers(db.query(uR"sql(SELECT A_Code FROM AnbarId)sql"_s)),
                                         kFirstAnbarCode, kLastAnbarCode);
        if (!next)
            ctx.fail(AnbarCodesExhausted);
        code = QString::number(*next);
    }
    db.exec(uR"sql(
        INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi, M_PCode)
        VALUES (:A, :N, :C, :P))sql"_s,
            {{u"A"_s, code}, {u"N"_s, name}, {u"C"_s, args::flag(ctx, u"Ctrl"_s)}, {u"P"_s, keeper}});
    // Answered for a given code as well, so the caller can read A_Code in both cases.
    ctx.setOutput(u"A_Code"_s, code);
    return AnbarCreated;
}

// Fills a warehouse that has no Inventory rows yet with one row for every item of KalaId, inactive
// goods included. Because a warehouse with even one row is refused, the insert cannot meet a pair
// that is already there.
int createAllKalaInAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString code = args::text(ctx, u"A_Code"_s);
    if (!anbarExists(db, code))
        ctx.fail(AllKalaNoAnbar);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM KalaId)sql"_s, {}) == 0)
        ctx.fail(AllKalaNoGoods);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = :A)sql"_s,
                        {{u"A"_s, code}}) > 0)
        ctx.fail(AllKalaAnbarHasGoods);
    // Only the two keys are written; the other columns, stock among them, are left to the table's
    // defaults.
    db.exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) SELECT :A, K_Code FROM KalaId)sql"_s,
            {{u"A"_s, code}});
    return AllKalaCreated;
}

// Del_AnberID: the refusals that no answer of the user can lift come first; a warehouse whose goods have
// neither movements nor stock answers -2 until it is called again with Del_Kala.
int delAnberId(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString code = args::text(ctx, u"A_Code"_s);
    const Params p{{u"A_Code"_s, code}};
    if (!anbarExists(db, code))
        ctx.fail(AnbarDeleteMissing);
    // Counts the other warehouses, so that the last one cannot be deleted.
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM AnbarId WHERE A_Code <> :A_Code)sql"_s, p) == 0)
        ctx.fail(AnbarIsTheOnlyOne);
    if (inUse(db, Usage::AnbarInUse, p))
        ctx.fail(AnbarInUse);
    if (inUse(db, Usage::AnbarDefault, p))
        ctx.fail(AnbarIsDefault);
    if (inUse(db, Usage::AnbarMovement, p))
        ctx.fail(AnbarGoodsHaveMovements);
    // Both the current and the opening stock must be zero in every row: goods with an opening
    // stock of 5 and nothing left now still block the deletion. A negative quantity blocks it too.
    if (args::countRows(db, uR"sql(
                            SELECT COUNT(*) FROM Inventory WHERE A_Code = :A_Code AND (Mojodi <> 0 OR
                            BYearMojodi <> 0))sql"_s,
                        p) > 0)
        ctx.fail(AnbarGoodsHaveStock);
    if (inUse(db, Usage::AnbarDraft, p))
        ctx.fail(AnbarNamedByDrafts);
    // By now the rows are known to carry no stock, so Del_Kala confirms only the loss of the
    // goods' assignment to this warehouse. A warehouse without Inventory rows needs no
    // confirmation.
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM Inventory WHERE A_Code = :A_Code)sql"_s, p) > 0 &&
        !ctx.param(u"Del_Kala"_s).toBool())
        ctx.fail(AnbarHasGoods);
    // Goods go before the parts, because an Inventory row can name its part in AP_ID.
    db.exec(uR"sql(DELETE FROM Inventory WHERE A_Code = :A_Code)sql"_s, p);
    // Shelves before their sections: a shelf names its section.
    db.exec(uR"sql(DELETE FROM AnbarPart WHERE A_Code = :A_Code AND AP_Under IS NOT NULL)sql"_s, p);
    // Only sections are left at this point. The warehouse itself goes last, as the rows of the
    // other tables carry its code.
    db.exec(uR"sql(DELETE FROM AnbarPart WHERE A_Code = :A_Code)sql"_s, p);
    db.exec(uR"sql(DELETE FROM AnbarId WHERE A_Code = :A_Code)sql"_s, p);
    return AnbarDeleted;
}

// New_AnbarPart: a section (AP_Parent NULL) or a shelf of a section of the same warehouse. The name is kept
// as typed; names are unique among the parts of a warehouse (IX_AnbarPart).
int newAnbarPart(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    // The returned number is not used. The call is made, as in createAnbar, to let one creator
    // through at a time, so that the name check and the insert below belong together.
    engine::allocateNumber(db, u"AnbarPart.Names"_s);
    const QString anbar = args::text(ctx, u"A_Code"_s);
    const QString name = ctx.param(u"AP_Name"_s).toString();
    const QVariant parent = args::optionalInt(ctx, u"AP_Parent"_s);
    if (name.trimmed().isEmpty() || !anbarExists(db, anbar))
        ctx.fail(AnbarPartError);
    // The parent must itself have no parent, which keeps the tree at two levels: a shelf cannot
    // hold another shelf. Requiring the same A_Code keeps a shelf in the warehouse of its section.
    if (!parent.isNull() && args::countRows(db, uR"sql(
                SELECT COUNT(*) FROM AnbarPart WHERE AP_ID = :P AND A_Code = :A
                AND AP_Under IS NULL)sql"_s,
                                            {{u"P"_s, parent}, {u"A"_s, anbar}}) == 0)
        ctx.fail(AnbarPartError);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM AnbarPart WHERE A_Code = :A AND AP_Name = :N)sql"_s,
                        {{u"A"_s, anbar}, {u"N"_s, name}}) > 0)
        ctx.fail(AnbarPartNameTaken);
    // A new part starts without children; RETURNING gives its key for the AP_ID output.
    const QVariant id = db.scalar(uR"sql(
        INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under, AP_HasChild)
        VALUES (:A, :N, :P, 0) RETURNING AP_ID)sql"_s,
                                  {{u"A"_s, anbar}, {u"N"_s, name}, {u"P"_s, parent}});
    // The section now has at least one shelf, so its flag can be set without counting.
    if (!parent.isNull())
        db.exec(uR"sql(UPDATE AnbarPart SET AP_HasChild = 1 WHERE AP_ID = :P)sql"_s, {{u"P"_s, parent}});
    ctx.setOutput(u"AP_ID"_s, id);
    return AnbarPartCreated;
}

int delAnbarPart(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const qint64 id = ctx.param(u"AP_ID"_s).toLongLong();
    // AP_Under is read before the delete, since the section's flag has to be worked out again once
    // this row is gone.
    const auto part =
        db.query(uR"sql(SELECT AP_Under FROM AnbarPart WHERE AP_ID = :ID)sql"_s, {{u"ID"_s, id}});
    if (part.isEmpty())
        ctx.fail(AnbarPartDeleteMissing);
    // Goods and shelves are never removed along with the part; the caller must move or delete them
    // first.
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM Inventory WHERE AP_ID = :ID)sql"_s, {{u"ID"_s, id}}) >
        0)
        ctx.fail(AnbarPartHoldsGoods);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM AnbarPart WHERE AP_Under = :ID)sql"_s,
                        {{u"ID"_s, id}}) > 0)
        ctx.fail(AnbarPartHasShelves);
    db.exec(uR"sql(DELETE FROM AnbarPart WHERE AP_ID = :ID)sql"_s, {{u"ID"_s, id}});
    const QVariant section = part.rows[0][0];
    // Runs after the delete, or the shelf being removed would count itself. If section 7 has
    // shelves 8 and 9, deleting 9 leaves its flag at 1 and deleting 8 then sets it to 0. A deleted
    // section has no parent and skips this.
    if (!section.isNull())
        db.exec(uR"sql(
            UPDATE AnbarPart SET AP_HasChild = CASE WHEN EXISTS
            (SELECT 1 FROM AnbarPart S WHERE S.AP_Under = :P) THEN 1 ELSE 0 END WHERE AP_ID = :P)sql"_s,
                {{u"P"_s, section.toLongLong()}});
    return AnbarPartDeleted;
}

// Places one item in one warehouse. Both must exist, and a pair already in Inventory is refused,
// so that the item has a single stock row there.
int assignKalaToAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{u"A_Code"_s, args::text(ctx, u"A_Code"_s)}, {u"K_Code"_s, args::text(ctx, u"K_Code"_s)}};
    if (!anbarExists(db, p.value(u"A_Code"_s).toString()))
        ctx.fail(AssignNoAnbar);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K_Code)sql"_s, p) == 0)
        ctx.fail(AssignNoKala);
    if (args::countRows(db, uR"sql(
        SELECT COUNT(*) FROM Inventory WHERE A_Code = :A_Code
        AND K_Code = :K_Code)sql"_s,
                        p) > 0)
        ctx.fail(AssignAlready);
    db.exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code) VALUES (:A_Code, :K_Code))sql"_s, p);
    return KalaAssigned;
}

int removeKalaFromAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{u"A_Code"_s, args::text(ctx, u"A_Code"_s)}, {u"K_Code"_s, args::text(ctx, u"K_Code"_s)}};
    // This read is also the existence test: a null stock is taken to mean that the warehouse does
    // not keep the item.
    const QVariant stock =
        db.scalar(uR"sql(SELECT Mojodi FROM Inventory WHERE A_Code = :A_Code AND K_Code = :K_Code)sql"_s, p);
    if (stock.isNull())
        ctx.fail(RemoveError);
    // Movements in this warehouse are tested first, as the more exact answer. The second check
    // passes the item's code alone, so movements of the item in another warehouse refuse the
    // removal too.
    if (inUse(db, Usage::KalaInAnbarMovement, p))
        ctx.fail(RemoveMovementsInAnbar);
    if (inUse(db, Usage::KalaMovement, {{u"K_Code"_s, p.value(u"K_Code"_s)}}))
        ctx.fail(RemoveKalaHasMovements);
    // Negative stock is refused like positive stock.
    if (stock.toDouble() != 0)
        ctx.fail(RemoveKalaHasStock);
    db.exec(uR"sql(DELETE FROM Inventory WHERE A_Code = :A_Code AND K_Code = :K_Code)sql"_s, p);
    return KalaRemoved;
}

} // namespace

// The names given here are what callers use, so a spelling such as Del_AnberID must stay the same
// on both sides.
void registerWarehouseProcedures()
{
    engine::procedures().add(u"Create_Anbar"_s, createAnbar);
    engine::procedures().add(u"Create_All_Kala_in_Anbar"_s, createAllKalaInAnbar);
    engine::procedures().add(u"Del_AnberID"_s, delAnberId);
    engine::procedures().add(u"New_AnbarPart"_s, newAnbarPart);
    engine::procedures().add(u"Del_AnbarPart"_s, delAnbarPart);
    engine::procedures().add(u"AssignKalaToAnbar"_s, assignKalaToAnbar);
    engine::procedures().add(u"RemoveKalaFromAnbar"_s, removeKalaFromAnbar);
    // An employee who keeps a warehouse is not deleted.
    core::registerUsageCheck({QLatin1String(payroll::kPersonnelUsageSubject), payroll::kPersonnelKeeperOrder,
                              payroll::PersonnelIsKeeper,
                              uR"sql(SELECT 1 FROM AnbarId WHERE M_PCode = :Key)sql"_s, u"AnbarId"_s});
}

} // namespace server::goods

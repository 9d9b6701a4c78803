#include "WarehouseProcedures.h"

#include "server/engine/ProcedureArgs.h"
#include "GoodsCodes.h"
#include "GoodsUsage.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::goods
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;

namespace
{

bool anbarExists(engine::Connection& db, const QString& code)
{
    return args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A"),
                           {{QStringLiteral("A"), code}}) > 0;
}

// Create_Anbar: A_Code NULL asks for the next code, answered in A_Code; a given code is taken as it is
// (the new company's first warehouse is "100"). A name in use fails on IX_AnbarId.
int createAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    // One creator at a time, so that the next code is never handed to two workstations.
    engine::allocateNumber(db, QStringLiteral("AnbarId.Codes"));
    const QString name = args::text(ctx, QStringLiteral("A_Name"));
    const QVariant keeper = args::optionalText(ctx, QStringLiteral("PCode_IM"));
    if (name.isEmpty())
        ctx.fail(AnbarCreateError);
    if (!keeper.isNull() &&
        args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM Personnel WHERE P_Code = :P"),
                        {{QStringLiteral("P"), keeper}}) == 0)
        ctx.fail(AnbarCreateError);
    QString code = args::text(ctx, QStringLiteral("A_Code"));
    if (!code.isEmpty()) {
        if (code.size() > 5 || anbarExists(db, code))
            ctx.fail(AnbarCodeTaken);
    } else {
        const auto next =
            nextFreeNumber(args::numbers(db.query(QStringLiteral("SELECT A_Code FROM AnbarId"))),
                           kFirstAnbarCode, kLastAnbarCode);
        if (!next)
            ctx.fail(AnbarCodesExhausted);
        code = QString::number(*next);
    }
    db.exec(
        QStringLiteral("INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi, M_PCode) VALUES (:A, :N, :C, :P)"),
        {{QStringLiteral("A"), code},
         {QStringLiteral("N"), name},
         {QStringLiteral("C"), args::flag(ctx, QStringLiteral("Ctrl"))},
         {QStringLiteral("P"), keeper}});
    ctx.setOutput(QStringLiteral("A_Code"), code);
    return AnbarCreated;
}

int createAllKalaInAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString code = args::text(ctx, QStringLiteral("A_Code"));
    if (!anbarExists(db, code))
        ctx.fail(AllKalaNoAnbar);
    if (args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM KalaId"), {}) == 0)
        ctx.fail(AllKalaNoGoods);
    if (args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = :A"),
                        {{QStringLiteral("A"), code}}) > 0)
        ctx.fail(AllKalaAnbarHasGoods);
    db.exec(QStringLiteral("INSERT INTO Inventory (A_Code, K_Code) SELECT :A, K_Code FROM KalaId"),
            {{QStringLiteral("A"), code}});
    return AllKalaCreated;
}

// Del_AnberID: the refusals that no answer of the user can lift come first; a warehouse whose goods have
// neither movements nor stock answers -2 until it is called again with Del_Kala.
int delAnberId(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const QString code = args::text(ctx, QStringLiteral("A_Code"));
    const Params p{{QStringLiteral("A_Code"), code}};
    if (!anbarExists(db, code))
        ctx.fail(AnbarDeleteMissing);
    if (args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM AnbarId WHERE A_Code <> :A_Code"), p) == 0)
        ctx.fail(AnbarIsTheOnlyOne);
    if (inUse(db, Usage::AnbarInUse, p))
        ctx.fail(AnbarInUse);
    if (inUse(db, Usage::AnbarDefault, p))
        ctx.fail(AnbarIsDefault);
    if (inUse(db, Usage::AnbarMovement, p))
        ctx.fail(AnbarGoodsHaveMovements);
    if (args::countRows(
            db,
            QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = :A_Code AND (Mojodi <> 0 OR "
                           "BYearMojodi <> 0)"),
            p) > 0)
        ctx.fail(AnbarGoodsHaveStock);
    if (inUse(db, Usage::AnbarDraft, p))
        ctx.fail(AnbarNamedByDrafts);
    if (args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = :A_Code"), p) > 0 &&
        !ctx.param(QStringLiteral("Del_Kala")).toBool())
        ctx.fail(AnbarHasGoods);
    db.exec(QStringLiteral("DELETE FROM Inventory WHERE A_Code = :A_Code"), p);
    // Shelves before their sections: a shelf names its section.
    db.exec(QStringLiteral("DELETE FROM AnbarPart WHERE A_Code = :A_Code AND AP_Under IS NOT NULL"), p);
    db.exec(QStringLiteral("DELETE FROM AnbarPart WHERE A_Code = :A_Code"), p);
    db.exec(QStringLiteral("DELETE FROM AnbarId WHERE A_Code = :A_Code"), p);
    return AnbarDeleted;
}

// New_AnbarPart: a section (AP_Parent NULL) or a shelf of a section of the same warehouse. The name is kept
// as typed; names are unique among the parts of a warehouse (IX_AnbarPart).
int newAnbarPart(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    engine::allocateNumber(db, QStringLiteral("AnbarPart.Names"));
    const QString anbar = args::text(ctx, QStringLiteral("A_Code"));
    const QString name = ctx.param(QStringLiteral("AP_Name")).toString();
    const QVariant parent = args::optionalInt(ctx, QStringLiteral("AP_Parent"));
    if (name.trimmed().isEmpty() || !anbarExists(db, anbar))
        ctx.fail(AnbarPartError);
    if (!parent.isNull() &&
        args::countRows(
            db,
            QStringLiteral(
                "SELECT COUNT(*) FROM AnbarPart WHERE AP_ID = :P AND A_Code = :A AND AP_Under IS NULL"),
            {{QStringLiteral("P"), parent}, {QStringLiteral("A"), anbar}}) == 0)
        ctx.fail(AnbarPartError);
    if (args::countRows(db,
                        QStringLiteral("SELECT COUNT(*) FROM AnbarPart WHERE A_Code = :A AND AP_Name = :N"),
                        {{QStringLiteral("A"), anbar}, {QStringLiteral("N"), name}}) > 0)
        ctx.fail(AnbarPartNameTaken);
    const QVariant id =
        db.scalar(QStringLiteral("INSERT INTO AnbarPart (A_Code, AP_Name, AP_Under, AP_HasChild) "
                                 "VALUES (:A, :N, :P, 0) RETURNING AP_ID"),
                  {{QStringLiteral("A"), anbar}, {QStringLiteral("N"), name}, {QStringLiteral("P"), parent}});
    if (!parent.isNull())
        db.exec(QStringLiteral("UPDATE AnbarPart SET AP_HasChild = 1 WHERE AP_ID = :P"),
                {{QStringLiteral("P"), parent}});
    ctx.setOutput(QStringLiteral("AP_ID"), id);
    return AnbarPartCreated;
}

int delAnbarPart(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const qint64 id = ctx.param(QStringLiteral("AP_ID")).toLongLong();
    const auto part = db.query(QStringLiteral("SELECT AP_Under FROM AnbarPart WHERE AP_ID = :ID"),
                               {{QStringLiteral("ID"), id}});
    if (part.isEmpty())
        ctx.fail(AnbarPartDeleteMissing);
    if (args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE AP_ID = :ID"),
                        {{QStringLiteral("ID"), id}}) > 0)
        ctx.fail(AnbarPartHoldsGoods);
    if (args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM AnbarPart WHERE AP_Under = :ID"),
                        {{QStringLiteral("ID"), id}}) > 0)
        ctx.fail(AnbarPartHasShelves);
    db.exec(QStringLiteral("DELETE FROM AnbarPart WHERE AP_ID = :ID"), {{QStringLiteral("ID"), id}});
    const QVariant section = part.rows[0][0];
    if (!section.isNull())
        db.exec(QStringLiteral(
                    "UPDATE AnbarPart SET AP_HasChild = CASE WHEN EXISTS "
                    "(SELECT 1 FROM AnbarPart S WHERE S.AP_Under = :P) THEN 1 ELSE 0 END WHERE AP_ID = :P"),
                {{QStringLiteral("P"), section.toLongLong()}});
    return AnbarPartDeleted;
}

int assignKalaToAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{QStringLiteral("A_Code"), args::text(ctx, QStringLiteral("A_Code"))},
                   {QStringLiteral("K_Code"), args::text(ctx, QStringLiteral("K_Code"))}};
    if (!anbarExists(db, p.value(QStringLiteral("A_Code")).toString()))
        ctx.fail(AssignNoAnbar);
    if (args::countRows(db, QStringLiteral("SELECT COUNT(*) FROM KalaId WHERE K_Code = :K_Code"), p) == 0)
        ctx.fail(AssignNoKala);
    if (args::countRows(
            db, QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE A_Code = :A_Code AND K_Code = :K_Code"),
            p) > 0)
        ctx.fail(AssignAlready);
    db.exec(QStringLiteral("INSERT INTO Inventory (A_Code, K_Code) VALUES (:A_Code, :K_Code)"), p);
    return KalaAssigned;
}

int removeKalaFromAnbar(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{QStringLiteral("A_Code"), args::text(ctx, QStringLiteral("A_Code"))},
                   {QStringLiteral("K_Code"), args::text(ctx, QStringLiteral("K_Code"))}};
    const QVariant stock = db.scalar(
        QStringLiteral("SELECT Mojodi FROM Inventory WHERE A_Code = :A_Code AND K_Code = :K_Code"), p);
    if (stock.isNull())
        ctx.fail(RemoveError);
    if (inUse(db, Usage::KalaInAnbarMovement, p))
        ctx.fail(RemoveMovementsInAnbar);
    if (inUse(db, Usage::KalaMovement, {{QStringLiteral("K_Code"), p.value(QStringLiteral("K_Code"))}}))
        ctx.fail(RemoveKalaHasMovements);
    if (stock.toDouble() != 0)
        ctx.fail(RemoveKalaHasStock);
    db.exec(QStringLiteral("DELETE FROM Inventory WHERE A_Code = :A_Code AND K_Code = :K_Code"), p);
    return KalaRemoved;
}

} // namespace

void registerWarehouseProcedures()
{
    engine::procedures().add(QStringLiteral("Create_Anbar"), createAnbar);
    engine::procedures().add(QStringLiteral("Create_All_Kala_in_Anbar"), createAllKalaInAnbar);
    engine::procedures().add(QStringLiteral("Del_AnberID"), delAnberId);
    engine::procedures().add(QStringLiteral("New_AnbarPart"), newAnbarPart);
    engine::procedures().add(QStringLiteral("Del_AnbarPart"), delAnbarPart);
    engine::procedures().add(QStringLiteral("AssignKalaToAnbar"), assignKalaToAnbar);
    engine::procedures().add(QStringLiteral("RemoveKalaFromAnbar"), removeKalaFromAnbar);
}

} // namespace server::goods

/*
 * Stores and links the model and colour rows chosen for a temporary document, working as named
 * procedures on the connection of the call. A colour may arrive before its model: it is stored
 * with Model_RowId 0 and waits until a model row of the same header, warehouse, item and model
 * claims it through attachColors. Whatever still waits can then be deleted, so that deletion
 * belongs after the models have been entered. Input is checked before a row id is taken and
 * written.
 */
#include "ModelLineProcedures.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;
using invoices::SubRow;

namespace
{

Params modelKey(const ProcedureContext& ctx)
{
    // The bind names H, A, K and M are shared by the statements below; callers add their own names
    // to a copy, so a new one must not reuse these.
    return {{u"H"_s, ctx.param(u"TmpHeader_id"_s).toLongLong()},
            {u"A"_s, args::text(ctx, u"A_Code"_s)},
            {u"K"_s, args::text(ctx, u"K_Code"_s)},
            {u"M"_s, args::text(ctx, u"M_Code"_s)}};
}

// The colours entered before their model row existed belong to it from now on.
qint64 attachColors(engine::Connection& db, Params key, qint64 modelRow)
{
    // The key is a copy, so the caller's stays without P. The key holds no document line: with two
    // colours waiting, model row 57 takes both, and a later row 58 of the same model finds none
    // left.
    key.insert(u"P"_s, modelRow);
    return db.exec(uR"sql(
        UPDATE Tmp_Color SET Model_RowId = :P
        WHERE TmpHeader_Id = :H AND A_Code = :A AND K_Code = :K AND M_Code = :M AND Model_RowId = 0)sql"_s,
                   key);
}

int nTmpFactorModel(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    Params key = modelKey(ctx);
    const double line = ctx.param(u"TmpDetail_RowId"_s).toDouble();
    const double qty = ctx.param(u"Qty"_s).toDouble();
    // Written as !(qty > 0) so that a NaN is refused too. The line id is tested as a double,
    // before it is cast to qint64 for storing.
    if (!(qty > 0) || line < 0 || invoices::lineRowIdBeyondLimit(line) ||
        args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM Model_Inventory WHERE A_Code = :A AND K_Code = :K AND M_Code = :M)sql"_s,
                        key) == 0)
        ctx.fail(TmpModelRefused);
    const qint64 id = invoices::newSubRowId(db, SubRow::Model);
    Params row = key;
    row.insert(u"Id"_s, id);
    row.insert(u"R"_s, qint64(line));
    row.insert(u"Q"_s, qty);
    db.exec(uR"sql(
        INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
        VALUES (:Id, :H, :R, :A, :K, :M, :Q))sql"_s,
            row);
    // In this call's transaction: a failure between storing the model and attaching its colours would
    // leave the colours unattached, to be discarded later as not chosen.
    attachColors(db, key, id);
    ctx.setOutput(u"Id_NIR"_s, double(id));
    return TmpModelAdded;
}

int nTmpFactorColor(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    Params key = modelKey(ctx);
    key.insert(u"C"_s, args::text(ctx, u"C_Code"_s));
    // 0 means that the model row does not exist yet; a greater value must name a row that agrees
    // with the whole key, so a colour cannot hang on another header's or another model's row.
    const qint64 modelRow = qint64(ctx.param(u"Model_RowId"_s).toDouble());
    key.insert(u"MR"_s, modelRow);
    const double qty = ctx.param(u"Qty"_s).toDouble();
    if (!(qty > 0) || modelRow < 0 ||
        args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM Color_Model_Inventory
            WHERE A_Code = :A AND K_Code = :K AND M_Code = :M AND C_Code = :C)sql"_s,
                        key) == 0 ||
        (modelRow > 0 && args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM Tmp_Model
            WHERE AutoId = :MR AND TmpHeader_id = :H AND A_Code = :A AND K_Code = :K AND M_Code = :M)sql"_s,
                                         key) == 0))
        ctx.fail(TmpColorRefused);
    const qint64 id = invoices::newSubRowId(db, SubRow::Color);
    key.insert(u"Id"_s, id);
    key.insert(u"Q"_s, qty);
    db.exec(uR"sql(
        INSERT INTO Tmp_Color (RowId, Model_RowId, TmpHeader_Id, A_Code, K_Code, M_Code, C_Code, Qty)
        VALUES (:Id, :MR, :H, :A, :K, :M, :C, :Q))sql"_s,
            key);
    ctx.setOutput(u"Id_NIR"_s, double(id));
    return TmpColorAdded;
}

int setTmpColorRowIdToModel(ProcedureContext& ctx)
{
    const Params key = modelKey(ctx);
    const double parent = ctx.param(u"Parent_RowId"_s).toDouble();
    Params withParent = key;
    withParent.insert(u"P"_s, qint64(parent));
    // A parent of 0 must be refused here: it is the mark of a waiting colour, and attaching to it
    // would change nothing.
    if (!(parent > 0) || args::countRows(ctx.db, uR"sql(
            SELECT COUNT(*) FROM Tmp_Model
            WHERE AutoId = :P AND TmpHeader_id = :H AND A_Code = :A AND K_Code = :K AND M_Code = :M)sql"_s,
                                         withParent) == 0)
        ctx.fail(ColorParentNotFound);
    // Rows may be 0 with the call still succeeding, when no colour was waiting.
    ctx.setOutput(u"Rows"_s, attachColors(ctx.db, key, qint64(parent)));
    return ColorsAttached;
}

int delNonSelectedColor(ProcedureContext& ctx)
{
    // Colours already attached have a Model_RowId other than 0 and stay.
    ctx.setOutput(u"Rows"_s, ctx.db.exec(uR"sql(
        DELETE FROM Tmp_Color
        WHERE TmpHeader_Id = :H AND A_Code = :A AND K_Code = :K AND M_Code = :M AND Model_RowId = 0)sql"_s,
                                         modelKey(ctx)));
    return 1;
}

} // namespace

void registerModelLineProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"N_Tmp_FactorModel"_s, nTmpFactorModel);
    reg.add(u"N_Tmp_FactorColor"_s, nTmpFactorColor);
    reg.add(u"Set_TmpColorRowId_ToModel"_s, setTmpColorRowIdToModel);
    reg.add(u"Del_Non_Selected_Color"_s, delNonSelectedColor);
}

} // namespace server::stock

/*
 * Stores production formulas and the production editor's temporary cost lines, through procedures
 * that callers reach by name. Saving a formula checks the whole request before the first write,
 * then keeps or creates its header and replaces its material and cost rows under that header's id.
 * Deleting takes those rows away with the header, unless a production document refers to it. The
 * temporary cost lines hang on a temporary invoice header and are summed together with the
 * material lines to give the document's cost. Refusals go through ctx.fail, and the code after
 * each one relies on it not returning.
 */
#include "ProductionFormulas.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// The tables are read twice, once to check every row and once to insert, so a refusal comes before
// anything is written. A new check belongs above the lookup of the id.
int Save_ManfFormula(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString product = engine::args::text(ctx, u"K_Code"_s).trimmed();
    if (product.isEmpty() ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, product}})
                .toLongLong() == 0)
        ctx.fail(FormulaNoProduct);
    const double batch = ctx.param(u"MasterRate"_s).toDouble();
    const qint64 wage = engine::args::moneyOf(ctx.param(u"UnitWage"_s));
    const qint64 overload = engine::args::moneyOf(ctx.param(u"UnitOverload"_s));
    // Written as !(batch > 0) and not batch <= 0 because every comparison with NaN is false, so
    // this form refuses NaN too; isfinite then catches infinity. A wage or overhead of 0 is
    // accepted.
    if (!(batch > 0) || !std::isfinite(batch) || wage < 0 || overload < 0)
        ctx.fail(FormulaBadBatch);
    const QString costAccount = engine::args::text(ctx, u"AccHazineh"_s).trimmed();
    if (!costAccount.isEmpty() && !accounts::isPostable(db, costAccount))
        ctx.fail(FormulaBadCost);

    const engine::ResultSet materials = ctx.table(u"Materials"_s);
    if (materials.isEmpty())
        ctx.fail(FormulaNoMaterials);
    // Codes are compared after trimming, so "12" and "12 " count as the same material and the
    // second is refused.
    QSet<QString> seen;
    for (int i = 0; i < materials.rowCount(); ++i) {
        const QString k = materials.value(i, u"K_Code"_s).toString().trimmed();
        const QString a = materials.value(i, u"A_Code"_s).toString().trimmed();
        const double rate = materials.value(i, u"SectorRate"_s).toDouble();
        // The cheap tests stand first, so the two lookups run only for a row that is sound in
        // itself.
        if (k.isEmpty() || k == product || seen.contains(k) || !(rate > 0) || !std::isfinite(rate) ||
            db.scalar(uR"sql(SELECT COUNT(*) FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, k}})
                    .toLongLong() == 0 ||
            db.scalar(uR"sql(SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A)sql"_s, {{u"A"_s, a}})
                    .toLongLong() == 0)
            ctx.fail(FormulaBadMaterial);
        // KalaSector also holds rows of other kinds under the same product. An item already tied
        // to the product by such a row cannot become a formula material as well.
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM KalaSector WHERE MasterCode = :M AND SectorCode = :K
                             AND ChangeKind <> 'TO')sql"_s,
                      {{u"M"_s, product}, {u"K"_s, k}})
                .toLongLong() > 0)
            ctx.fail(FormulaPartItemRow);
        seen.insert(k);
    }
    // An empty cost table passes, and so does a ratio of 0. The account must be postable even on a
    // line that is not marked active.
    const engine::ResultSet costs = ctx.table(u"Costs"_s);
    for (int i = 0; i < costs.rowCount(); ++i) {
        const QString kind = costs.value(i, u"Kind"_s).toString().trimmed().toUpper();
        const double ratio = costs.value(i, u"Ratio"_s).toDouble();
        const QString acc = costs.value(i, u"Acc_Code"_s).toString().trimmed();
        if ((kind != u"W" && kind != u"O") || !(ratio >= 0) || !std::isfinite(ratio) ||
            !accounts::isPostable(db, acc))
            ctx.fail(FormulaBadCost);
    }

    // One formula a product: saving again keeps its id, so the documents made from it still name it.
    qint64 id = db.scalar(uR"sql(SELECT MIN(MFFormula_ID) FROM ManfFormula WHERE MFF_MasterCode = :K)sql"_s,
                          {{u"K"_s, product}})
                    .toLongLong();
    // Shared by the insert and the update below; each adds the id to its own copy.
    const engine::Params values{{u"K"_s, product},
                                {u"Acc"_s, engine::args::textOrNull(costAccount)},
                                {u"W"_s, wage},
                                {u"O"_s, overload}};
    // MIN over no rows gives null, which reads as 0, so 0 means the product has no formula yet.
    if (id == 0) {
        id = engine::allocateNumber(
            db, u"ManfFormula.MFFormula_ID"_s,
            db.scalar(uR"sql(SELECT COALESCE(MAX(MFFormula_ID), 0) FROM ManfFormula)sql"_s).toLongLong());
        engine::Params p = values;
        p.insert(u"Id"_s, id);
        db.exec(uR"sql(INSERT INTO ManfFormula (MFFormula_ID, MFF_MasterCode, MFF_AccHazineh, MFF_Kind,
                           MFF_UnitWage, MFF_UnitOverload) VALUES (:Id, :K, :Acc, 'TO', :W, :O))sql"_s,
                p);
    } else {
        engine::Params p = values;
        p.insert(u"Id"_s, id);
        db.exec(uR"sql(UPDATE ManfFormula SET MFF_AccHazineh = :Acc, MFF_Kind = 'TO', MFF_UnitWage = :W,
                           MFF_UnitOverload = :O WHERE MFFormula_ID = :Id AND MFF_MasterCode = :K)sql"_s,
                p);
    }
    // Materials missing from the new table vanish because the old rows go before the new ones are
    // inserted. The ChangeKind filter spares the product's rows of other kinds, which do not
    // belong to the formula.
    db.exec(uR"sql(DELETE FROM KalaSector WHERE MasterCode = :K AND ChangeKind = 'TO')sql"_s,
            {{u"K"_s, product}});
    db.exec(uR"sql(DELETE FROM ManfFormulaHazine WHERE ManfFormula_ID = :Id)sql"_s, {{u"Id"_s, id}});
    // The batch quantity has no column in the header statements above; it is repeated as
    // MasterRate on each material row. A batch of 10 with three materials gives three rows that
    // all carry 10, which is why a formula needs at least one material.
    for (int i = 0; i < materials.rowCount(); ++i)
        db.exec(uR"sql(INSERT INTO KalaSector (MasterCode, SectorCode, SectorRate, ChangeKind, SectorACode,
                           MasterRate, MFFormulaID) VALUES (:M, :K, :R, 'TO', :A, :B, :Id))sql"_s,
                {{u"M"_s, product},
                 {u"K"_s, materials.value(i, u"K_Code"_s).toString().trimmed()},
                 {u"R"_s, materials.value(i, u"SectorRate"_s).toDouble()},
                 {u"A"_s, materials.value(i, u"A_Code"_s).toString().trimmed()},
                 {u"B"_s, batch},
                 {u"Id"_s, id}});
    // Trimmed and upper-cased exactly as in the check, so the stored kind and account are the
    // values that passed it.
    for (int i = 0; i < costs.rowCount(); ++i)
        db.exec(
            uR"sql(INSERT INTO ManfFormulaHazine (ManfFormula_ID, ManfF_HAccCode, ManfF_HDesc, ManfF_HRatio,
                           ManfF_HazinehKind, ManfF_AccCodeIsActive) VALUES (:Id, :A, :D, :R, :Kind, :Act))sql"_s,
            {{u"Id"_s, id},
             {u"A"_s, costs.value(i, u"Acc_Code"_s).toString().trimmed()},
             {u"D"_s, engine::args::textOrNull(costs.value(i, u"Desc"_s))},
             {u"R"_s, costs.value(i, u"Ratio"_s).toDouble()},
             {u"Kind"_s, costs.value(i, u"Kind"_s).toString().trimmed().toUpper()},
             {u"Act"_s, costs.value(i, u"Active"_s).toBool() ? 1 : 0}});
    ctx.setOutput(u"MFFormula_ID"_s, id);
    return FormulaSaved;
}

// The product code is read from the header first, because the material rows are found by product
// and not by formula id alone.
int Del_ManfFormula(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 id = ctx.param(u"MFFormula_ID"_s).toLongLong();
    const engine::ResultSet f = db.query(
        uR"sql(SELECT MFF_MasterCode FROM ManfFormula WHERE MFFormula_ID = :Id)sql"_s, {{u"Id"_s, id}});
    if (f.isEmpty())
        ctx.fail(FormulaDeleteMissing);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM ManFKala WHERE Formula_ID = :Id)sql"_s, {{u"Id"_s, id}})
            .toLongLong() > 0)
        ctx.fail(FormulaDeleteInUse);
    // A material row without a formula id counts as this formula's, while one carrying another id
    // stays. When deleting formula 7, null becomes 7 and the row goes, but a row with 9 is kept.
    db.exec(uR"sql(DELETE FROM KalaSector WHERE MasterCode = :K AND ChangeKind = 'TO'
                   AND COALESCE(MFFormulaID, :Id) = :Id)sql"_s,
            {{u"K"_s, f.rows[0][0]}, {u"Id"_s, id}});
    db.exec(uR"sql(DELETE FROM ManfFormulaHazine WHERE ManfFormula_ID = :Id)sql"_s, {{u"Id"_s, id}});
    db.exec(uR"sql(DELETE FROM ManfFormula WHERE MFFormula_ID = :Id)sql"_s, {{u"Id"_s, id}});
    return FormulaDeleted;
}

// Takes kind A besides the W and O a formula may hold. The header must already exist in
// TmpHFactor, so a line cannot be left hanging on an unknown id; an amount of 0 is accepted.
int N_TmpManf_LinkAcc(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tmp = ctx.param(u"TmpManfR_Id"_s).toLongLong();
    const QString kind = engine::args::text(ctx, u"L_Kind"_s).trimmed().toUpper();
    const QString acc = engine::args::text(ctx, u"L_TAccCode"_s).trimmed();
    const qint64 price = engine::args::moneyOf(ctx.param(u"L_Price"_s));
    if ((kind != u"W" && kind != u"O" && kind != u"A") || acc.isEmpty() || price < 0 ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, tmp}})
                .toLongLong() == 0)
        ctx.fail(TmpCostLineRefused);
    db.exec(uR"sql(INSERT INTO TmpManfLinkAcc (ManfR_H_ID, L_TAccCode, L_Price, L_Desc, L_Kind)
                   VALUES (:T, :A, :P, :D, :K))sql"_s,
            {{u"T"_s, tmp},
             {u"A"_s, acc},
             {u"P"_s, price},
             {u"D"_s, engine::args::textOrNull(ctx.param(u"L_Desc"_s))},
             {u"K"_s, kind}});
    return TmpCostLineDone;
}

// Only the amount and the description change; to move a line to another account or kind it has to
// be deleted and added again.
int Up_TmpManf_LinkAcc(engine::ProcedureContext& ctx)
{
    const qint64 price = engine::args::moneyOf(ctx.param(u"L_Price"_s));
    if (price < 0)
        ctx.fail(TmpCostLineRefused);
    const qint64 n =
        ctx.db.exec(uR"sql(UPDATE TmpManfLinkAcc SET L_Price = :P, L_Desc = :D WHERE RowID = :R)sql"_s,
                    {{u"P"_s, price},
                     {u"D"_s, engine::args::textOrNull(ctx.param(u"L_Desc"_s))},
                     {u"R"_s, ctx.param(u"RowID"_s).toLongLong()}});
    // No row touched means the RowID is unknown, which is answered with the same refusal as a
    // negative amount.
    if (n == 0)
        ctx.fail(TmpCostLineRefused);
    return TmpCostLineDone;
}

// The delete itself tells whether the row existed, so no lookup is needed before it.
int Del_TmpManf_LinkAcc(engine::ProcedureContext& ctx)
{
    if (ctx.db.exec(uR"sql(DELETE FROM TmpManfLinkAcc WHERE RowID = :R)sql"_s,
                    {{u"R"_s, ctx.param(u"RowID"_s).toLongLong()}}) == 0)
        ctx.fail(TmpCostLineRefused);
    return TmpCostLineDone;
}

} // namespace

// One id selects both parts: the lines of kind F in TmpDFactor and the cost lines whose ManfR_H_ID
// equals it. A material line of 1000 with discount 100, tax 60 and duty 30 counts 990; with cost
// lines of 200 and 50 the total is 1240. Either part counts 0 when it has no rows.
qint64 productionTmpTotal(engine::Connection& db, qint64 materialsTmpId)
{
    return engine::args::moneyOf(db.scalar(uR"sql(
        SELECT (SELECT COALESCE(SUM(Sum_Price - Takhfif + K_Tax + K_Duty), 0) FROM TmpDFactor
                WHERE Id = :T AND K_Kind = 'F')
             + (SELECT COALESCE(SUM(L_Price), 0) FROM TmpManfLinkAcc WHERE ManfR_H_ID = :T))sql"_s,
                                           {{u"T"_s, materialsTmpId}}));
}

void registerProductionFormulas()
{
    auto& reg = engine::procedures();
    reg.add(u"Save_ManfFormula"_s, Save_ManfFormula);
    reg.add(u"Del_ManfFormula"_s, Del_ManfFormula);
    reg.add(u"N_TmpManf_LinkAcc"_s, N_TmpManf_LinkAcc);
    reg.add(u"Up_TmpManf_LinkAcc"_s, Up_TmpManf_LinkAcc);
    reg.add(u"Del_TmpManf_LinkAcc"_s, Del_TmpManf_LinkAcc);
}

} // namespace server::stock

/*
 * Keeps the master rows of models and colours and the zero-stock rows that say which item carries
 * which model, and which model carries which colour, in each warehouse. The procedures check their
 * input in a fixed order, each refusal with its own code, and write only after the checks. Some
 * procedures registered elsewhere are replaced by wrappers that add or remove variant rows around
 * the original call, in its transaction. That works only if the originals are in the registry
 * before registerModelProcedures runs.
 */
#include "ModelProcedures.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/GoodsCodes.h"
#include "server/goods/GoodsUsage.h"
#include "server/goods/KalaEditProcedures.h"
#include "server/goods/WarehouseProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace args = engine::args;

using engine::Params;
using engine::ProcedureContext;

namespace
{

// The next code of a master table, under the table's counter lock so that two workstations never make
// one code.
std::optional<qint64> nextVariantCode(engine::Connection& db, const QString& lock, const QString& codesSql,
                                      qint64 last)
{
    // Called for its lock alone; the number it allocates is not used. The codes have to be read
    // after it, or two calls could read the same list and choose the same code.
    engine::allocateNumber(db, lock);
    return goods::nextFreeNumber(args::numbers(db.query(codesSql)), 1, last);
}

int newModel(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const auto code =
        nextVariantCode(db, u"Model.Codes"_s, uR"sql(SELECT M_Code FROM Model)sql"_s, kLastModelCode);
    const QString name = args::text(ctx, u"M_Name"_s);
    const QString maker = args::text(ctx, u"Maker_code"_s);
    // M_Code of Sazandeh is a maker's code, while M_Code of Model is a model's. This test comes
    // before the one for a free code, so a missing name answers ModelCreateError even when the
    // codes have run out.
    if (name.isEmpty() || args::countRows(db, uR"sql(SELECT COUNT(*) FROM Sazandeh WHERE M_Code = :M)sql"_s,
                                          {{u"M"_s, maker}}) == 0)
        ctx.fail(ModelCreateError);
    if (!code)
        ctx.fail(ModelCodesExhausted);
    // Reached only with a code present: this and the other procedures count on ctx.fail not
    // returning to them.
    const QString mCode = QString::number(*code);
    db.exec(uR"sql(
        INSERT INTO Model (M_Code, M_Name, M_Desc, Maker_Code, Has_Color) VALUES (:C, :N, :D, :M, :H))sql"_s,
            {{u"C"_s, mCode},
             {u"N"_s, name},
             {u"D"_s, args::optionalText(ctx, u"M_Desc"_s)},
             {u"M"_s, maker},
             {u"H"_s, args::flag(ctx, u"Has_Color"_s)}});
    ctx.setOutput(u"M_Code"_s, mCode);
    return ModelCreated;
}

int newColor(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const auto code =
        nextVariantCode(db, u"Color.Codes"_s, uR"sql(SELECT C_Code FROM Color)sql"_s, kLastColorCode);
    const QString name = args::text(ctx, u"C_Name"_s);
    if (name.isEmpty())
        ctx.fail(ColorCreateError);
    if (!code)
        ctx.fail(ColorCodesExhausted);
    const QString cCode = QString::number(*code);
    db.exec(uR"sql(INSERT INTO Color (C_Code, C_Name, C_Desc) VALUES (:C, :N, :D))sql"_s,
            {{u"C"_s, cCode}, {u"N"_s, name}, {u"D"_s, args::optionalText(ctx, u"C_Desc"_s)}});
    ctx.setOutput(u"C_Code"_s, cCode);
    return ColorCreated;
}

int createKalaModel(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{u"K"_s, args::text(ctx, u"K_Code"_s)}, {u"M"_s, args::text(ctx, u"M_Code"_s)}};
    // KalaId.M_Code is the maker of the item, not a model; it is compared with Model.Maker_Code
    // further down.
    const engine::ResultSet kala = db.query(
        uR"sql(SELECT M_Code, Model_Flag FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, p[u"K"_s]}});
    // The test for an empty result must stay first, since rows[0] exists only when the item was
    // found.
    if (kala.isEmpty() || kala.rows[0][1].toInt() != 1)
        ctx.fail(KalaModelNoKala);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM Inventory WHERE K_Code = :K)sql"_s,
                        {{u"K"_s, p[u"K"_s]}}) == 0)
        ctx.fail(KalaModelNoAnbar);
    // Only the item's own maker's models are offered for it; a code of another maker's model is refused.
    const QVariant maker =
        db.scalar(uR"sql(SELECT Maker_Code FROM Model WHERE M_Code = :M)sql"_s, {{u"M"_s, p[u"M"_s]}});
    // A null maker covers a model code that does not exist, so both cases share one answer.
    if (maker.isNull() || maker.toString() != kala.rows[0][0].toString())
        ctx.fail(KalaModelNoModel);
    if (args::countRows(
            db, uR"sql(SELECT COUNT(*) FROM Model_Inventory WHERE K_Code = :K AND M_Code = :M)sql"_s, p) > 0)
        ctx.fail(KalaModelAlready);
    // One row per warehouse the item is defined in, each starting with no stock: an item in three
    // warehouses gets three rows. The check on Inventory above keeps this from inserting nothing
    // and still reporting success.
    db.exec(uR"sql(
        INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi)
        SELECT A_Code, K_Code, :M, 0 FROM Inventory WHERE K_Code = :K)sql"_s,
            p);
    return KalaModelAssigned;
}

// A model of an item is in use while it has stock anywhere or a row of a note, a temporary document or
// a count names it.
bool kalaModelInUse(engine::Connection& db, const Params& p)
{
    // Adds up eight counts in one statement, so any single hit makes the sum positive. Mojodi <> 0
    // also catches negative stock. A new table that names models by item needs its own count here,
    // or a model could be removed while that table still refers to it.
    return args::countRows(db, uR"sql(
        SELECT (SELECT COUNT(*) FROM Model_Inventory WHERE K_Code = :K AND M_Code = :M AND Mojodi <> 0)
             + (SELECT COUNT(*) FROM Color_Model_Inventory WHERE K_Code = :K AND M_Code = :M AND Mojodi <> 0)
             + (SELECT COUNT(*) FROM M_Resid WHERE K_Code = :K AND M_Code = :M)
             + (SELECT COUNT(*) FROM M_Havaleh WHERE K_Code = :K AND M_Code = :M)
             + (SELECT COUNT(*) FROM Tmp_Model WHERE K_Code = :K AND M_Code = :M)
             + (SELECT COUNT(*) FROM Tmp_Color WHERE K_Code = :K AND M_Code = :M)
             + (SELECT COUNT(*) FROM M_StockTaking WHERE K_Code = :K AND M_Code = :M)
             + (SELECT COUNT(*) FROM C_StockTaking WHERE K_Code = :K AND M_Code = :M))sql"_s,
                           p) > 0;
}

int removeAssignModel(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{u"K"_s, args::text(ctx, u"K_Code"_s)}, {u"M"_s, args::text(ctx, u"M_Code"_s)}};
    if (kalaModelInUse(db, p))
        ctx.fail(KalaModelInUse);
    // The item's colours of the model go with it.
    db.exec(uR"sql(DELETE FROM Color_Model_Inventory WHERE K_Code = :K AND M_Code = :M)sql"_s, p);
    // No warehouse in the key: the model leaves the item everywhere at once. A model the item
    // never carried also answers KalaModelRemoved, as the number of deleted rows is not looked at.
    db.exec(uR"sql(DELETE FROM Model_Inventory WHERE K_Code = :K AND M_Code = :M)sql"_s, p);
    return KalaModelRemoved;
}

int createModelColor(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{u"M"_s, args::text(ctx, u"M_Code"_s)}, {u"C"_s, args::text(ctx, u"C_Code"_s)}};
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM Color WHERE C_Code = :C)sql"_s,
                        {{u"C"_s, p[u"C"_s]}}) == 0)
        ctx.fail(ModelColorNoColor);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM Model WHERE M_Code = :M AND Has_Color = 1)sql"_s,
                        {{u"M"_s, p[u"M"_s]}}) == 0)
        ctx.fail(ModelColorNoModel);
    // Has to come before the insert: with no item carrying the model, the insert would add 0 rows
    // and the call would wrongly answer that the colour is there already.
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM Model_Inventory WHERE M_Code = :M)sql"_s,
                        {{u"M"_s, p[u"M"_s]}}) == 0)
        ctx.fail(ModelColorNoKala);
    // Every (warehouse, item) row of the model gets the colour; rows it has already stay.
    const int added = db.exec(uR"sql(
        INSERT INTO Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi)
        SELECT MI.A_Code, MI.K_Code, MI.M_Code, :C, 0 FROM Model_Inventory MI
        WHERE MI.M_Code = :M AND NOT EXISTS (SELECT 1 FROM Color_Model_Inventory CM
            WHERE CM.A_Code = MI.A_Code AND CM.K_Code = MI.K_Code AND CM.M_Code = MI.M_Code AND CM.C_Code = :C))sql"_s,
                              p);
    // Refused only when no row was missing. If the model has three rows and two already carry the
    // colour, one is added and the call succeeds; the same call again adds 0 and is refused.
    if (added == 0)
        ctx.fail(ModelColorAlready);
    return ModelColorAssigned;
}

int removeAssignColorFromModel(ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const Params p{{u"M"_s, args::text(ctx, u"M_Code"_s)}, {u"C"_s, args::text(ctx, u"C_Code"_s)}};
    // Counts over all items that carry the model, because the colour is assigned to the model as a
    // whole and is removed from every item and warehouse together.
    if (args::countRows(db, uR"sql(
        SELECT (SELECT COUNT(*) FROM Color_Model_Inventory WHERE M_Code = :M AND C_Code = :C AND Mojodi <> 0)
             + (SELECT COUNT(*) FROM C_Resid WHERE M_Code = :M AND C_Code = :C)
             + (SELECT COUNT(*) FROM C_Havaleh WHERE M_Code = :M AND C_Code = :C)
             + (SELECT COUNT(*) FROM Tmp_Color WHERE M_Code = :M AND C_Code = :C)
             + (SELECT COUNT(*) FROM C_StockTaking WHERE M_Code = :M AND C_Code = :C))sql"_s,
                        p) > 0)
        ctx.fail(ModelColorInUse);
    db.exec(uR"sql(DELETE FROM Color_Model_Inventory WHERE M_Code = :M AND C_Code = :C)sql"_s, p);
    return ModelColorRemoved;
}

// Gives every Inventory row the condition selects the models and colours its item carries elsewhere.
// `condition` is program text over the alias I.
void completeVariantRows(engine::Connection& db, const QString& condition, const Params& p)
{
    // DISTINCT is needed because the join meets one Model_Inventory row per warehouse: an item
    // with a model in three warehouses would otherwise offer the new warehouse the same row three
    // times. What an item carries is read from these rows themselves, so an item with none left
    // gets none. The condition is followed by AND, so an OR inside it needs its own brackets.
    db.exec(uR"sql(
        INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi)
        SELECT DISTINCT I.A_Code, I.K_Code, MI.M_Code, 0 FROM Inventory I
        JOIN Model_Inventory MI ON MI.K_Code = I.K_Code
        WHERE )sql"_s +
                condition + uR"sql( AND NOT EXISTS (SELECT 1 FROM Model_Inventory X
            WHERE X.A_Code = I.A_Code AND X.K_Code = I.K_Code AND X.M_Code = MI.M_Code))sql"_s,
            p);
    // The same for colours, again with zero stock and leaving rows that are already there
    // untouched.
    db.exec(uR"sql(
        INSERT INTO Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi)
        SELECT DISTINCT I.A_Code, I.K_Code, CM.M_Code, CM.C_Code, 0 FROM Inventory I
        JOIN Color_Model_Inventory CM ON CM.K_Code = I.K_Code
        WHERE )sql"_s +
                condition + uR"sql( AND NOT EXISTS (SELECT 1 FROM Color_Model_Inventory X
            WHERE X.A_Code = I.A_Code AND X.K_Code = I.K_Code AND X.M_Code = CM.M_Code AND X.C_Code = CM.C_Code))sql"_s,
            p);
}

// Wraps a procedure registered before: `before` runs first and `after` once it succeeded, all in the
// call's one transaction. A refusal the procedure answers without failing is turned into a failure, so
// what `before` did is rolled back with it.
void wrapProcedure(const QString& name, int success, std::function<void(ProcedureContext&)> before,
                   std::function<void(ProcedureContext&)> after)
{
    // An unknown name is passed over silently, leaving that procedure without its variant step.
    const engine::Procedure* registered = engine::procedures().procedure(name);
    if (!registered)
        return;
    // Copied before add puts the wrapper under the same name; the wrapper must call the original
    // through this copy and not look the name up again, which would find itself.
    engine::Procedure inner = *registered;
    engine::procedures().add(name, [inner, success, before, after](ProcedureContext& ctx) {
        if (before)
            before(ctx);
        const int result = inner(ctx);
        // Exactly one code counts as success. Any other is passed on unchanged as the failure
        // code, so callers see the refusal they would have seen without the wrapper, and `after`
        // does not run.
        if (result != success)
            ctx.fail(result);
        if (after)
            after(ctx);
        return result;
    });
}

void deleteVariantRows(engine::Connection& db, const QString& condition, const Params& p)
{
    // The condition goes into both statements, so it may use only columns that both tables have,
    // such as A_Code, K_Code and Mojodi.
    db.exec(uR"sql(DELETE FROM Color_Model_Inventory WHERE )sql"_s + condition, p);
    db.exec(uR"sql(DELETE FROM Model_Inventory WHERE )sql"_s + condition, p);
}

void wrapWarehouseProcedures()
{
    // Completes the rows afterwards, because completeVariantRows starts from the Inventory row
    // that exists only once the item has been assigned.
    wrapProcedure(u"AssignKalaToAnbar"_s, goods::KalaAssigned, {}, [](ProcedureContext& ctx) {
        completeVariantRows(ctx.db, u"I.A_Code = :A AND I.K_Code = :K"_s,
                            {{u"A"_s, args::text(ctx, u"A_Code"_s)}, {u"K"_s, args::text(ctx, u"K_Code"_s)}});
    });
    // Without an item in the condition, every item of the warehouse is completed, including those
    // that were there before the call.
    wrapProcedure(u"Create_All_Kala_in_Anbar"_s, goods::AllKalaCreated, {}, [](ProcedureContext& ctx) {
        completeVariantRows(ctx.db, u"I.A_Code = :A"_s, {{u"A"_s, args::text(ctx, u"A_Code"_s)}});
    });
    // The rows without stock go before the item leaves; a refusal rolls the removal back.
    wrapProcedure(u"RemoveKalaFromAnbar"_s, goods::KalaRemoved,
                  [](ProcedureContext& ctx) {
                      deleteVariantRows(
                          ctx.db, u"A_Code = :A AND K_Code = :K AND Mojodi = 0"_s,
                          {{u"A"_s, args::text(ctx, u"A_Code"_s)}, {u"K"_s, args::text(ctx, u"K_Code"_s)}});
                  },
                  {});
    // Takes the variant rows of all items in the warehouse. Rows that still have stock do not
    // match Mojodi = 0 and are left in place.
    wrapProcedure(u"Del_AnberID"_s, goods::AnbarDeleted,
                  [](ProcedureContext& ctx) {
                      deleteVariantRows(ctx.db, u"A_Code = :A AND Mojodi = 0"_s,
                                        {{u"A"_s, args::text(ctx, u"A_Code"_s)}});
                  },
                  {});
    // Here the key is the item alone, so its rows go in all warehouses.
    wrapProcedure(u"Del_Kala"_s, goods::KalaDeleted,
                  [](ProcedureContext& ctx) {
                      deleteVariantRows(ctx.db, u"K_Code = :K AND Mojodi = 0"_s,
                                        {{u"K"_s, args::text(ctx, u"K_Code"_s)}});
                  },
                  {});
}

} // namespace

void registerModelProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"New_Model"_s, newModel);
    reg.add(u"New_Color"_s, newColor);
    reg.add(u"Create_Kala_Model"_s, createKalaModel);
    reg.add(u"RemoveAssignModel"_s, removeAssignModel);
    reg.add(u"Create_Model_Color"_s, createModelColor);
    reg.add(u"RemoveAssignColorFromModel"_s, removeAssignColorFromModel);
    // Wraps what the registry holds at this moment; a procedure registered again later under one
    // of those names would replace its wrapper.
    wrapWarehouseProcedures();
    // The parameter M_Code is the maker's code here, which is why it is compared with Maker_Code.
    // The check counts the models that still name the maker.
    goods::addUsageCheck(goods::Usage::SazandehModel,
                         uR"sql(SELECT COUNT(*) FROM Model WHERE Maker_Code = :M_Code)sql"_s);
}

} // namespace server::stock

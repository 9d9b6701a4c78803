/*
 * Registers the read-only stock queries behind the item cards and stock reports, each a function
 * that takes its codes from the call and returns one result set. Codes and the user are bound as
 * parameters, while optional restrictions are fixed pieces of SQL switched on by flags or by the
 * presence of a parameter. Lists that depend on what a user may see add a visibility condition to
 * the text and its parameters to the bindings, and the two must go together. The three detail
 * lists differ only in their text, so one loop registers them with a shared handler.
 */
#include "ItemStockLists.h"

#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/ItemListViews.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

// A missing argument reads as empty text, so a query bound with it looks for an empty code rather
// than dropping the condition.
QString textOf(engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::optionalText(ctx, name).toString().trimmed();
}

// Just the value 1 switches a flag on; a missing argument converts to 0 and leaves it off.
bool flagOf(engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::optionalInt(ctx, name).toInt() == 1;
}

// A detail list of the item (KCode) or of the warehouse (ACode): the condition over the alias V.
QString detailCondition(engine::ProcedureContext& ctx, engine::Params& p)
{
    // Presence decides, not content: a KCode passed as empty text still filters. With both codes
    // given the two conditions are combined, and with neither the result is empty and the list
    // runs over all stock its statement allows.
    QString where;
    for (const auto& [column, name] :
         {std::pair{u"K_Code"_s, u"KCode"_s}, std::pair{u"A_Code"_s, u"ACode"_s}})
        if (ctx.hasParam(name)) {
            where += u" AND V.%1 = :%2"_s.arg(column, name);
            // Bound in the same step as its placeholder is written, so the text and the parameters
            // cannot drift apart.
            p.insert(name, textOf(ctx, name));
        }
    return where;
}

} // namespace

void registerItemStockLists()
{
    // The inner join means that a stock row without a matching shelf gives no row here, whereas
    // TradeItemStock keeps such a row with an empty AP_Name.
    engine::procedures().addFunction(u"TradeItemShelf"_s, [](engine::ProcedureContext& ctx) {
        return ctx.db.query(uR"sql(
            SELECT AP.AP_Name FROM Inventory I JOIN AnbarPart AP ON AP.AP_ID = I.AP_ID
            WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                            {{u"A"_s, textOf(ctx, u"ACode"_s)}, {u"K"_s, textOf(ctx, u"KCode"_s)}});
    });
    // The limit on A_Code is a comparison of text, so '101' is listed and '901' is not.
    engine::procedures().addFunction(u"TradeWarehouses"_s, [](engine::ProcedureContext& ctx) {
        return ctx.db.query(uR"sql(
            SELECT A.A_Code, A.A_Name FROM AnbarId A WHERE A.A_Code < '900' AND )sql"_s +
                                core::visibleListCondition(u"Vi_Anbar"_s, u"A.A_Code"_s) +
                                u" ORDER BY A.A_Code"_s,
                            core::visibilityParams(textOf(ctx, u"User"_s)));
    });
    // Takes no user, so visibility plays no part here, unlike in the picker below.
    engine::procedures().addFunction(u"TradeItemWarehouses"_s, [](engine::ProcedureContext& ctx) {
        return ctx.db.query(uR"sql(
            SELECT I.Mojodi, A.A_Name, I.A_Code FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code
            WHERE I.K_Code = :K AND I.A_Code < '900' ORDER BY I.A_Code)sql"_s,
                            {{u"K"_s, textOf(ctx, u"KCode"_s)}});
    });
    // The warehouse picker of one item: every warehouse with a stock row of the item, as far as the user's
    // warehouse list shows.
    engine::procedures().addFunction(u"TradeItemWarehousePicker"_s, [](engine::ProcedureContext& ctx) {
        // The statement's own :K is handed to visibilityParams, which returns it together with
        // what the visibility condition needs; binding either part alone would leave a placeholder
        // without a value.
        return ctx.db.query(
            uR"sql(
            SELECT A.A_Name, I.A_Code FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code
            WHERE I.K_Code = :K AND )sql"_s +
                core::visibleListCondition(u"Vi_Anbar"_s, u"I.A_Code"_s) + u" ORDER BY I.A_Code"_s,
            core::visibilityParams(textOf(ctx, u"User"_s), {{u"K"_s, textOf(ctx, u"KCode"_s)}}));
    });
    engine::procedures().addFunction(u"TradeItemStock"_s, [](engine::ProcedureContext& ctx) {
        // The shelf is joined with LEFT JOIN so that stock without a shelf still counts. Positive
        // drops zero and negative stock alike.
        return ctx.db.query(uR"sql(
            SELECT I.A_Code, A.A_Name, AP.AP_Name, I.Mojodi, I.Kala_Min, I.Kala_Max, I.L_P_Kharid, I.L_P_Forosh,
                K.K_NuInBox
            FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code
            LEFT JOIN AnbarPart AP ON AP.AP_ID = I.AP_ID
            WHERE I.K_Code = :K AND I.A_Code < '900')sql"_s +
                                (flagOf(ctx, u"Positive"_s) ? u" AND I.Mojodi > 0"_s : QString()) +
                                u" ORDER BY I.A_Code"_s,
                            {{u"K"_s, textOf(ctx, u"KCode"_s)}});
    });
    // NonZero keeps negative stock, which Positive in TradeItemStock would drop: a row with Mojodi
    // -2 stays and one with 0 goes.
    engine::procedures().addFunction(u"TradeWarehouseStock"_s, [](engine::ProcedureContext& ctx) {
        const QString codeKind = textOf(ctx, u"CodeKind"_s), nameKind = textOf(ctx, u"NameKind"_s);
        const engine::Params p = core::visibilityParams(
            textOf(ctx, u"User"_s), {{u"A"_s, textOf(ctx, u"ACode"_s)},
                                     {u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind},
                                     {u"NameKind"_s, nameKind.isEmpty() ? u"KN"_s : nameKind}});
        // ORDER BY 3 means the third selected column, the display name, so the order follows
        // NameKind: full names sort when it is FN, K_Name1 otherwise. A column put in front of it
        // would silently change the sort. K_Code settles equal names. An item whose Active is null
        // counts as active.
        return ctx.db.query(uR"sql(
            SELECT K.K_Code,
                CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                    ELSE K.K_Code END AS K_UserCode,
                CASE :NameKind WHEN 'FN' THEN )sql"_s +
                                goods::kalaFullNameSql(5) + uR"sql( ELSE K.K_Name1 END AS K_Name1,
                I.Mojodi, I.Kala_Min, I.Kala_Max, I.L_P_Kharid, I.L_P_Forosh, I.BYearMojodi, K.K_NuInBox
            FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code)sql"_s +
                                goods::kalaPropertyJoins(5) + uR"sql(
            WHERE I.A_Code = :A AND COALESCE(K.Active, 1) = 1 AND )sql"_s +
                                core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) +
                                (flagOf(ctx, u"NonZero"_s) ? u" AND I.Mojodi <> 0"_s : QString()) +
                                u" ORDER BY 3, K.K_Code"_s,
                            p);
    });
    // The serials issued with one trade line: its note (by the note's unique number) and the note line, which
    // keeps the invoice line's RowID. Matching the note and the item instead gave each of two lines of one
    // item on a note both lines' serials.
    engine::procedures().addFunction(u"TradeLineSerials"_s, [](engine::ProcedureContext& ctx) {
        // The note's number and the line's RowID must both match. They are read as 64-bit numbers,
        // and a missing one becomes 0.
        return ctx.db.query(uR"sql(
            SELECT S.RowID, S.A_Code, S.K_Code, S.SerialNu, S.BWar, S.EWar, H.NuGhabz, S.Havaleh_RowID AS LineRow
            FROM H_Ghabz H JOIN S_Havaleh S ON S.ID_Havaleh = H.Id_Ghabz AND S.Havaleh_RowID = :Row
            WHERE H.NuGhabz = :Nu ORDER BY S.RowID)sql"_s,
                            {{u"Nu"_s, engine::args::optionalInt(ctx, u"NuGhabz"_s).toLongLong()},
                             {u"Row"_s, engine::args::optionalInt(ctx, u"LineRow"_s).toLongLong()}});
    });
    // The detail lists: a statement over the alias V each, ended by the item or warehouse and its order.
    const struct {
        const char* name;
        // Must end inside a WHERE that already has a condition, since detailCondition adds text
        // beginning with AND; that is why the serial list carries 1 = 1. In the model list
        // M_Mojodi repeats on each colour row, so totals belong on T_Qty: a model with stock 10 in
        // colours of 4 and 6 gives 10 twice in M_Mojodi, but 4 and 6 in T_Qty.
        const char* select;
        const char* order;
    } details[] = {
        // A model without colour rows still gives its one row.
        {"TradeStockModels", R"sql(
            SELECT V.A_Code, V.K_Code, M.M_Name, C.C_Name, V.Mojodi AS M_Mojodi, COALESCE(CV.Mojodi, 0) AS C_Mojodi,
                CASE WHEN CV.C_Code IS NULL THEN V.Mojodi ELSE CV.Mojodi END AS T_Qty
            FROM Model_Inventory V JOIN Model M ON M.M_Code = V.M_Code
            LEFT JOIN Color_Model_Inventory CV ON CV.A_Code = V.A_Code AND CV.K_Code = V.K_Code
                AND CV.M_Code = V.M_Code
            LEFT JOIN Color C ON C.C_Code = CV.C_Code
            WHERE V.A_Code < '900')sql",
         " ORDER BY V.A_Code, V.K_Code, M.M_Name, C.C_Name"},
        {"TradeStockBatches", R"sql(
            SELECT V.A_Code, V.K_Code, V.BatchNo, V.Exp_Date, V.Exp_ShDate, V.Mojodi FROM Exp_Inventory V
            WHERE V.A_Code < '900')sql",
         " ORDER BY V.A_Code, V.K_Code, V.Exp_Date, V.BatchNo"},
        // Serials in every warehouse.
        {"TradeStockSerials", R"sql(
            SELECT V.A_Code, V.K_Code, V.SerialNu, V.BWar, V.EWar, V.Mojodi FROM S_Inventory V WHERE 1 = 1)sql",
         " ORDER BY V.A_Code, V.K_Code, V.SerialNu"},
    };
    for (const auto& d : details) {
        // Copied into strings that the lambda captures by value, because the handler runs after
        // this function has returned and the details array is gone.
        const QString select = QString::fromUtf8(d.select), order = QLatin1String(d.order);
        engine::procedures().addFunction(QLatin1String(d.name),
                                         [select, order](engine::ProcedureContext& ctx) {
                                             engine::Params p;
                                             // Fills p as it builds the text, so it has to run
                                             // before the query is put together. The condition
                                             // goes between the two pieces because SQL wants WHERE
                                             // before ORDER BY.
                                             const QString where = detailCondition(ctx, p);
                                             return ctx.db.query(select + where + order, p);
                                         });
    }
}

} // namespace server::tradereports

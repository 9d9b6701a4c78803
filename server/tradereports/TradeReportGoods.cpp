/*
 * Builds one SELECT over KalaId from the caller's optional arguments and runs it on the caller's
 * database. The name and code choices go in as bound parameters, while List decides which further
 * condition is appended. The text must grow in this order, base conditions, list condition, ORDER
 * BY, because each piece continues the statement before it.
 */
#include "TradeReportGoods.h"

#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/ItemListViews.h"

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

void registerTradeReportGoods()
{
    engine::procedures().addFunction(u"TradeReportGoods"_s, [](engine::ProcedureContext& ctx) {
        const QString list = engine::args::optionalText(ctx, u"List"_s).toString();
        const QString codeKind = engine::args::optionalText(ctx, u"CodeKind"_s).toString();
        const QString nameKind = engine::args::optionalText(ctx, u"NameKind"_s).toString();
        // The display name the company chose: "FN" the stored name with its property values.
        QString sql = uR"sql(
            SELECT CASE :NameKind WHEN 'FN' THEN )sql"_s +
                      goods::kalaFullNameSql(5) + uR"sql( ELSE K.K_Name1 END AS K_Name1,
                CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                    ELSE K.K_Code END AS K_UserCode,
                K.K_Code AS K_Code
            FROM KalaId K)sql"_s +
                      goods::kalaPropertyJoins(5) + uR"sql(
            WHERE COALESCE(K.Active, 1) = 1 AND )sql"_s +
                      core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s);
        // Neither default matches a WHEN branch above, so an empty CodeKind shows K_Code and an
        // empty NameKind shows K_Name1.
        engine::Params params =
            core::visibilityParams(engine::args::optionalText(ctx, u"User"_s).toString(),
                                   {{u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind},
                                    {u"NameKind"_s, nameKind.isEmpty() ? u"KN"_s : nameKind}});
        // Another List, or an empty one, adds no condition. EXISTS keeps an item to one row even
        // when Inventory holds several for it.
        if (list == u"W") {
            sql +=
                uR"sql( AND EXISTS (SELECT 1 FROM Inventory I WHERE I.K_Code = K.K_Code AND I.A_Code = :A_Code))sql"_s;
            params.insert(u"A_Code"_s, engine::args::optionalText(ctx, u"A_Code"_s));
        } else if (list == u"E") {
            sql += uR"sql( AND K.Exp_Flag = 1)sql"_s;
        }
        // Column 1 is the name as displayed, so the order follows NameKind.
        sql += uR"sql( ORDER BY 1, K.K_Code)sql"_s;
        return ctx.db.query(sql, params);
    });
}

} // namespace server::tradereports

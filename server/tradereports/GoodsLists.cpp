/*
 * Answers every goods list of the form through one registered function, GoodsListRows, which picks
 * a row of a fixed table by name and builds a SELECT from it. The row gives the list's condition,
 * its shape gives the joins and columns, and all shapes share the display code and name. The
 * handler binds only those list parameters that the finished text mentions, so the statement has
 * to be built before its parameters. Shapes other than Expiry also carry the user's goods
 * visibility, in the text and in the parameters alike.
 */
#include "GoodsLists.h"

#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/ItemListViews.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

// What a list reads beside its own condition.
enum class Shape { Expiry, Goods, GoodsByWarehouse, Models };

// The condition is joined to its neighbours by a plain AND on both sides, so one with an OR at its
// top level would need parentheses of its own.
struct GoodsListStatement {
    const char* name;
    Shape shape;
    // The list's own condition; its parameters are the names the caller gives.
    const char* where;
    // Appended as it stands, hence the leading space. Expiry rows leave it empty because
    // statementOf writes their order itself.
    const char* order;
};

// Dates compare as text once slashes become dashes and ten characters are kept: '2025/03/09 14:00'
// reads as '2025-03-09', which is on or before an Until of '2025-03-10'. Group lists test the
// first two characters of K_GI and section lists the whole, so an item with '0103' is in group
// '01' and in section '0103'.
const GoodsListStatement kLists[] = {
    {"ExpOnDate", Shape::Expiry, "substr(replace(E.Exp_Date, '/', '-'), 1, 10) = :ExpDay", ""},
    {"ExpPast", Shape::Expiry, "substr(replace(E.Exp_Date, '/', '-'), 1, 10) <= :Until", ""},
    {"ExpNear", Shape::Expiry, "substr(replace(E.Exp_Date, '/', '-'), 1, 10) <= :Until", ""},
    {"ExpInStock", Shape::Expiry, "E.Mojodi > 0 AND E.K_Code = :KCode", ""},
    {"MakerGoods", Shape::Goods, "K.M_Code = :MCode", " ORDER BY K.K_Code"},
    {"MakerStock", Shape::Goods, "K.M_Code = :MCode", " ORDER BY K.K_Code"},
    {"MakerByWarehouse", Shape::GoodsByWarehouse, "K.M_Code = :MCode AND I.A_Code < '900'",
     " ORDER BY K.K_Code, I.A_Code"},
    {"MakerInWarehouse", Shape::GoodsByWarehouse, "K.M_Code = :MCode AND I.A_Code = :ACode",
     " ORDER BY K.K_Code"},
    {"GroupGoods", Shape::Goods, "substr(K.K_GI, 1, 2) = :GICode", " ORDER BY K.K_Code"},
    {"GroupStock", Shape::Goods, "substr(K.K_GI, 1, 2) = :GICode", " ORDER BY K.K_Code"},
    {"SectionGoods", Shape::Goods, "K.K_GI = :GICode", " ORDER BY K.K_Code"},
    {"SectionStock", Shape::Goods, "K.K_GI = :GICode", " ORDER BY K.K_Code"},
    {"MakerModels", Shape::Models, "K.M_Code = :MCode", " ORDER BY K.K_Code, S.M_Code"},
};

QString listArg(engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::optionalText(ctx, name).toString().trimmed();
}

// Needs KalaId under the alias K and the kalaPropertyJoins(5) that each shape adds, whose number
// goes with the one given to kalaFullNameSql. A kind that no WHEN names falls to ELSE, which is
// how the defaults AC and KN give K_Code and K_Name1.
const QString& displayColumns()
{
    static const QString s = uR"sql(
        CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
            ELSE K.K_Code END AS K_UserCode,
        CASE :NameKind WHEN 'FN' THEN )sql"_s +
                             goods::kalaFullNameSql(5) + u" ELSE K.K_Name1 END AS K_Name1"_s;
    return s;
}

QString statementOf(const GoodsListStatement& l, bool oneWarehouse)
{
    const QString where = QString::fromUtf8(l.where);
    // Tied to K.K_Code and used by every shape but Expiry; the handler must then bind the
    // visibility parameters too.
    const QString visible = u" AND "_s + core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s);
    switch (l.shape) {
    case Shape::Expiry:
        return uR"sql(
            SELECT E.A_Code, E.K_Code, )sql"_s +
               displayColumns() + uR"sql(, E.BatchNo, E.Manu_Date, E.Manu_ShDate, E.Exp_Date, E.Exp_ShDate,
                E.Mojodi, A.A_Name
            FROM Exp_Inventory E JOIN KalaId K ON K.K_Code = E.K_Code JOIN AnbarId A ON A.A_Code = E.A_Code)sql"_s +
               goods::kalaPropertyJoins(5) + u"\nWHERE K.Active = 1 AND "_s + where +
               (oneWarehouse ? u" AND E.A_Code = :ACode"_s : QString()) +
               u" ORDER BY substr(replace(E.Exp_Date, '/', '-'), 1, 10), E.A_Code, E.K_Code, E.BatchNo"_s;
    case Shape::Goods:
        return u"SELECT K.K_Code, "_s + displayColumns() +
               u", K.Barcode, K.M_Code, K.All_Inventory, K.K_NuInBox\nFROM KalaId K"_s +
               goods::kalaPropertyJoins(5) + u"\nWHERE K.Active = 1 AND "_s + where + visible +
               QLatin1String(l.order);
    case Shape::GoodsByWarehouse:
        return u"SELECT K.K_Code, "_s + displayColumns() + uR"sql(, K.Barcode, K.M_Code, K.All_Inventory,
                I.Mojodi, I.A_Code, A.A_Name
            FROM KalaId K JOIN Inventory I ON I.K_Code = K.K_Code JOIN AnbarId A ON A.A_Code = I.A_Code)sql"_s +
               goods::kalaPropertyJoins(5) + u"\nWHERE K.Active = 1 AND "_s + where + visible +
               QLatin1String(l.order);
    // Two different M_Code columns meet here: the list's condition tests K.M_Code, the maker,
    // while S.M_Code is the model that is returned and ordered by.
    case Shape::Models:
        // Summed per item and model first, so the display columns need no grouping.
        return u"SELECT K.K_Code, "_s + displayColumns() + uR"sql(, S.M_Code, S.All_Mojodi, M.M_Name
            FROM (SELECT MI.K_Code, MI.M_Code, SUM(MI.Mojodi) AS All_Mojodi FROM Model_Inventory MI
                GROUP BY MI.K_Code, MI.M_Code) S
            JOIN KalaId K ON K.K_Code = S.K_Code JOIN Model M ON M.M_Code = S.M_Code)sql"_s +
               goods::kalaPropertyJoins(5) + u"\nWHERE K.Active = 1 AND "_s + where + visible +
               QLatin1String(l.order);
    }
    return {};
}

} // namespace

void registerGoodsLists()
{
    engine::procedures().addFunction(u"GoodsListRows"_s, [](engine::ProcedureContext& ctx) {
        const QString list = listArg(ctx, u"List"_s);
        const GoodsListStatement* found = nullptr;
        for (const GoodsListStatement& l : kLists)
            if (list == QLatin1String(l.name))
                found = &l;
        // Refused before any SQL is built; the name only selects a table row and does not enter
        // the statement.
        if (!found)
            throw std::invalid_argument("GoodsListRows: unknown list");
        const QString codeKind = listArg(ctx, u"CodeKind"_s), nameKind = listArg(ctx, u"NameKind"_s);
        engine::Params p{{u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind},
                         {u"NameKind"_s, nameKind.isEmpty() ? u"KN"_s : nameKind}};
        // Only the Expiry shape looks at this flag. MakerInWarehouse has :ACode in its own
        // condition, with or without a value.
        const QString sql = statementOf(*found, !listArg(ctx, u"ACode"_s).isEmpty());
        // The search looks for the colon and the name together. ExpOnDate without a warehouse thus
        // binds ExpDay alone, and an ACode sent to MakerGoods is ignored.
        for (const char* name : {"ExpDay", "Until", "KCode", "ACode", "MCode", "GICode"})
            if (sql.contains(u':' + QLatin1String(name)))
                p.insert(QLatin1String(name), listArg(ctx, QLatin1String(name)));
        if (found->shape != Shape::Expiry)
            p = core::visibilityParams(listArg(ctx, u"User"_s), p);
        return ctx.db.query(sql, p);
    });
}

} // namespace server::tradereports

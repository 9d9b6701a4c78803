/*
 * Lists items with their model and colour, batch or serial stock as a flat tree, built as one SQL
 * statement. variantTree picks the variant and takes the item rows from Inventory; childRows adds
 * the levels below them by UNION ALL, and the reader links rows through Child_Code and
 * Parent_Code. Both parts get their warehouse condition from the same function, so an item and its
 * children are summed over the same warehouses. The item filters sit outside the union and
 * therefore cover roots and children alike.
 */
#include "VariantTree.h"

#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/InventoryProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

enum class Variant { Model, Expiry, Serial };

// The warehouses a node's stock is summed over, for the table alias `t`.
QString warehouses(const QString& t, bool one)
{
    // The code is compared as text, so '100' passes and '900' does not. The :A_Code placeholder
    // appears only when `one` is set, and variantTree binds its value under the same condition;
    // the two must change together.
    return u"%1.A_Code < '900' AND "_s.arg(t) + core::visibleListCondition(u"Vi_Anbar"_s, t + u".A_Code"_s) +
           (one ? u" AND %1.A_Code = :A_Code"_s.arg(t) : QString());
}

// A child level: its rows per item with the columns of the tree, over the alias V of its stock table.
QString childRows(Variant v, bool one)
{
    const QString where = u" WHERE "_s + warehouses(u"V"_s, one);
    switch (v) {
    case Variant::Model:
        // UNION ALL matches columns by position, so each SELECT needs the same 14 in the order of
        // the item rows, with typed nulls where a level has no value. For item 12, model 3 and
        // colour 7 the codes are "M:12:3" under "K:12", and "C:12:3:7" under "M:12:3".
        return uR"sql(
        SELECT V.K_Code, 1 AS Lvl, M.M_Name AS Name, SUM(V.Mojodi) AS Mojodi,
            'M:' || V.K_Code || ':' || V.M_Code AS Child_Code, 'K:' || V.K_Code AS Parent_Code,
            V.M_Code, CAST(NULL AS TEXT) AS C_Code, CAST(NULL AS TEXT) AS BatchNo,
            CAST(NULL AS TEXT) AS Manu_Date, CAST(NULL AS TEXT) AS Exp_Date, CAST(NULL AS TEXT) AS SerialNu,
            CAST(NULL AS TEXT) AS BWar, CAST(NULL AS TEXT) AS EWar
        FROM Model_Inventory V JOIN Model M ON M.M_Code = V.M_Code)sql"_s +
               where + uR"sql( GROUP BY V.K_Code, V.M_Code, M.M_Name
        UNION ALL
        SELECT V.K_Code, 2 AS Lvl, C.C_Name AS Name, SUM(V.Mojodi) AS Mojodi,
            'C:' || V.K_Code || ':' || V.M_Code || ':' || V.C_Code AS Child_Code,
            'M:' || V.K_Code || ':' || V.M_Code AS Parent_Code,
            V.M_Code, V.C_Code, NULL, NULL, NULL, NULL, NULL, NULL
        FROM Color_Model_Inventory V JOIN Color C ON C.C_Code = V.C_Code)sql"_s +
               where + u" GROUP BY V.K_Code, V.M_Code, V.C_Code, C.C_Name"_s;
    case Variant::Expiry:
        // A batch held in several warehouses becomes one row, so its dates need an aggregate. The
        // Gregorian date is preferred and the Solar text fills in where it is null; if a batch has
        // both, MAX takes the Gregorian one, as "2024-03-05" sorts after "1402/12/15".
        return uR"sql(
        SELECT V.K_Code, 1 AS Lvl, V.BatchNo AS Name, SUM(V.Mojodi) AS Mojodi,
            'E:' || V.K_Code || ':' || V.BatchNo AS Child_Code, 'K:' || V.K_Code AS Parent_Code,
            CAST(NULL AS TEXT) AS M_Code, CAST(NULL AS TEXT) AS C_Code, V.BatchNo,
            MAX(COALESCE(V.Manu_Date, V.Manu_Shdate)) AS Manu_Date, MAX(COALESCE(V.Exp_Date, V.Exp_ShDate)) AS Exp_Date,
            CAST(NULL AS TEXT) AS SerialNu, CAST(NULL AS TEXT) AS BWar, CAST(NULL AS TEXT) AS EWar
        FROM Exp_Inventory V)sql"_s +
               where + u" GROUP BY V.K_Code, V.BatchNo"_s;
    case Variant::Serial:
        return uR"sql(
        SELECT V.K_Code, 1 AS Lvl, V.SerialNu AS Name, SUM(V.Mojodi) AS Mojodi,
            'S:' || V.K_Code || ':' || V.SerialNu AS Child_Code, 'K:' || V.K_Code AS Parent_Code,
            CAST(NULL AS TEXT) AS M_Code, CAST(NULL AS TEXT) AS C_Code, CAST(NULL AS TEXT) AS BatchNo,
            CAST(NULL AS TEXT) AS Manu_Date, CAST(NULL AS TEXT) AS Exp_Date, V.SerialNu, MAX(V.BWar) AS BWar,
            MAX(V.EWar) AS EWar
        FROM S_Inventory V)sql"_s +
               where + u" GROUP BY V.K_Code, V.SerialNu"_s;
    }
    // None of the three variants gets here. A new one without a case would, and the empty text
    // would leave the caller's UNION ALL without a second SELECT.
    return {};
}

int variantTree(engine::ProcedureContext& ctx)
{
    namespace args = engine::args;
    // Any other kind, an empty one included, falls through to the serial tree instead of failing.
    const QString kind = args::text(ctx, u"List_Kind"_s);
    const Variant v = kind.compare(u"Kala_Model"_s, Qt::CaseInsensitive) == 0 ? Variant::Model
                      : kind.compare(u"Kala_Exp"_s, Qt::CaseInsensitive) == 0 ? Variant::Expiry
                                                                              : Variant::Serial;
    const QString anbar = args::text(ctx, u"A_Code"_s);
    const bool one = !anbar.isEmpty();
    const QString codeKind = args::text(ctx, u"CodeKind"_s);
    engine::Params p = core::visibilityParams(ctx.param(u"UserCode"_s).toString(),
                                              {{u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind}});
    if (one)
        p.insert(u"A_Code"_s, anbar);
    const QString flag = v == Variant::Model    ? u"K.Model_Flag"_s
                         : v == Variant::Expiry ? u"K.Exp_Flag"_s
                                                : u"K.Serial_flag"_s;
    QString goods =
        u" WHERE "_s + flag + u" = 1 AND "_s + core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true);
    // A missing argument reads as 0 and so lists active items only; just the value 2 brings in the
    // inactive ones.
    if (ctx.param(u"Active_Kala"_s).toInt() != 2)
        goods += u" AND K.Active = 1"_s;
    // Roots and children in one list, each child after its item; the item's own stock summed first.
    const QString sql = uR"sql(
        SELECT T.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            CASE WHEN T.Lvl = 0 THEN K.K_Name1 ELSE T.Name END AS Name, T.Mojodi, T.Child_Code, T.Parent_Code, T.M_Code, T.C_Code, T.BatchNo, T.Manu_Date,
            T.Exp_Date, T.SerialNu, T.BWar, T.EWar
        FROM (
        SELECT I.K_Code, 0 AS Lvl, CAST(NULL AS TEXT) AS Name, SUM(I.Mojodi) AS Mojodi,
            'K:' || I.K_Code AS Child_Code, '-1' AS Parent_Code, CAST(NULL AS TEXT) AS M_Code,
            CAST(NULL AS TEXT) AS C_Code, CAST(NULL AS TEXT) AS BatchNo, CAST(NULL AS TEXT) AS Manu_Date,
            CAST(NULL AS TEXT) AS Exp_Date, CAST(NULL AS TEXT) AS SerialNu, CAST(NULL AS TEXT) AS BWar,
            CAST(NULL AS TEXT) AS EWar
        FROM Inventory I WHERE )sql"_s +
                        warehouses(u"I"_s, one) + u" GROUP BY I.K_Code UNION ALL"_s + childRows(v, one) +
                        uR"sql(
        ) T JOIN KalaId K ON K.K_Code = T.K_Code)sql"_s +
                        goods + u" ORDER BY K.K_Name1, T.K_Code, T.Lvl, T.Name"_s;
    // The item code in the ORDER BY keeps two items of the same name apart. Within an item the
    // level sorts before the name, so all its models precede all its colours: a colour need not
    // follow its own model, and only Parent_Code tells where it belongs.
    ctx.addResultSet(ctx.db.query(sql, p));
    return goods::TreeListListed;
}

} // namespace

void registerVariantTree()
{
    engine::procedures().add(QString::fromLatin1(goods::kTreeListOfKalaVariants), variantTree);
}

} // namespace server::stock

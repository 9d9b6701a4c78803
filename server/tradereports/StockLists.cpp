/*
 * Builds the stock lists' SQL from named call arguments, runs it and returns the rows. Most lists
 * first fill a parameter map with the user's visibility and the display kinds, then append
 * conditions and add the values they bind to the same map, so text and map grow together before
 * the query runs. Shared fragments expect the goods row under the alias K and, for full names, the
 * property joins in the same statement. The ratio ranking, the warehouse cross table and the lines
 * behind a negative stock are finished in memory.
 */
#include "StockLists.h"

#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/ItemListViews.h"
#include "server/goods/PriceProcedures.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

double saleRatio(double out, double in)
{
    // Scaling before rounding keeps three decimals: 1 out of 16 gives 62.5, then 63, then 0.063.
    // The divisor is not checked here; saleRatioRows has its query keep only rows where it is
    // above 0.
    return std::round(out * 1000.0 / in) / 1000.0;
}

// Named, not anonymous: the folder builds as one unit.
namespace stocklists
{

QString textOf(engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::optionalText(ctx, name).toString().trimmed();
}

bool flagOf(engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::optionalInt(ctx, name).toInt() == 1;
}

// The user's visibility, the display kinds (defaults "AC", "KN") and `more`.
engine::Params listParams(engine::ProcedureContext& ctx, engine::Params more = {})
{
    // Only an empty kind is replaced. An unknown one is bound as it is and ends in the ELSE branch
    // of displayColumns, which shows the same field as the default.
    const QString codeKind = textOf(ctx, u"CodeKind"_s), nameKind = textOf(ctx, u"NameKind"_s);
    more.insert(u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind);
    more.insert(u"NameKind"_s, nameKind.isEmpty() ? u"KN"_s : nameKind);
    return core::visibilityParams(textOf(ctx, u"User"_s), more);
}

// The display code and name of the goods row K, over the property joins of kalaPropertyJoins(5).
QString displayColumns()
{
    // Gives the code first and the name second; crossWarehouseStock reads them by position. The
    // statement has to bind :CodeKind and :NameKind. An ORDER BY K_Name1 without a prefix sorts by
    // the name shown, while K.K_Name1 is the plain field.
    return uR"sql(
        CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
            ELSE K.K_Code END AS K_UserCode,
        CASE :NameKind WHEN 'FN' THEN )sql"_s +
           goods::kalaFullNameSql(5) + u" ELSE K.K_Name1 END AS K_Name1"_s;
}

// The warehouse codes of a call: a list or a comma text, trimmed, each once.
QStringList codeList(engine::ProcedureContext& ctx, const QString& name)
{
    // A missing argument becomes one empty piece, which the loop drops, leaving an empty list. The
    // text "101, 102,,101" gives 101 and 102.
    const QVariant v = ctx.param(name);
    const QStringList raw = v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList
                                ? v.toStringList()
                                : v.toString().split(u',');
    QStringList codes;
    for (const QString& c : raw)
        if (const QString t = c.trimmed(); !t.isEmpty() && !codes.contains(t))
            codes << t;
    return codes;
}

// "column IN (:P0, :P1 ...)" with each value bound; no value matches nothing.
QString inList(const QString& column, const QString& prefix, const QStringList& values, engine::Params& p)
{
    // IN () is not valid SQL, and leaving the condition out would let all rows through, so an
    // empty list becomes a condition that is never true.
    if (values.isEmpty())
        return u"1 = 0"_s;
    QStringList names;
    // Prefix W with the codes 101 and 102 gives IN (:W0, :W1). The prefix must keep these names
    // apart from the others in p.
    for (int i = 0; i < values.size(); ++i) {
        names << u":%1%2"_s.arg(prefix).arg(i);
        p.insert(u"%1%2"_s.arg(prefix).arg(i), values[i]);
    }
    return u"%1 IN (%2)"_s.arg(column, names.join(u", "_s));
}

engine::ResultSet saleRatioRows(engine::ProcedureContext& ctx)
{
    const int n = std::max(1, engine::args::optionalInt(ctx, u"N"_s).toInt());
    // The columns are read by index below: Vorodi is 2, Khorojo 3 and the appended Nesbat 5.
    // Requiring Vorodi above 0 also keeps the division defined.
    engine::ResultSet r = ctx.db.query(uR"sql(
        SELECT T.K_Code, T.K_Name1, T.Vorodi, T.Khorojo, T.FixInventory FROM (
            SELECT K.K_Code, K.K_Name1, COALESCE(K.FixInventory, 0) AS FixInventory,
                COALESCE(K.Q_KH, 0) + COALESCE(K.Q_BFO, 0) + COALESCE(K.Q_BYM, 0) + COALESCE(K.Q_ManF_R, 0)
                    AS Vorodi,
                COALESCE(K.Q_FO, 0) + COALESCE(K.Q_BKH, 0) + COALESCE(K.Q_ManF_H, 0) AS Khorojo
            FROM KalaId K) T
        WHERE T.Khorojo > 0 AND T.Vorodi > 0)sql"_s);
    // Rounded here, not by the engine, so both engines rank the same figures.
    r.columns << u"Nesbat"_s;
    for (engine::Row& row : r.rows)
        row << saleRatio(row[3].toDouble(), row[2].toDouble());
    // Compares the rounded ratios, so 0.6667 and 0.6671 both count as 0.667 and the goods code
    // decides between them.
    std::stable_sort(r.rows.begin(), r.rows.end(), [](const engine::Row& a, const engine::Row& b) {
        const double x = a[5].toDouble(), y = b[5].toDouble();
        return x != y ? x > y : a[0].toString() < b[0].toString();
    });
    // Cut only after sorting: the query sets no order, so a limit there would keep arbitrary goods
    // instead of the highest ratios.
    if (r.rows.size() > n)
        r.rows.resize(n);
    return r;
}

// The chosen warehouses the user may see, each bound: the condition over `column`.
QString chosenWarehouses(engine::ProcedureContext& ctx, const QString& column, engine::Params& p)
{
    // The call can only narrow the user's view: a chosen code outside Vi_Anbar drops out without
    // an error, and choosing none gives no rows.
    return inList(column, u"W"_s, codeList(ctx, u"Codes"_s), p) + u" AND "_s +
           core::visibleListCondition(u"Vi_Anbar"_s, column);
}

engine::ResultSet chosenStock(engine::ProcedureContext& ctx)
{
    engine::Params p = listParams(ctx);
    // A statement of its own, because it also adds the W values to p. Within the query's argument
    // list C++ would not fix whether p is read before or after that.
    const QString warehouses = chosenWarehouses(ctx, u"I.A_Code"_s, p);
    // Summing in a subquery spares the goods columns a GROUP BY. Positive tests the sum, not
    // single rows: 5 in one warehouse and -2 in another stay as 3, while 2 and -2 drop out.
    return ctx.db.query(
        u"SELECT K.K_Code, K.K_NuInBox, "_s + displayColumns() + uR"sql(, S.mojodi
        FROM (SELECT I.K_Code, SUM(I.Mojodi) AS mojodi FROM Inventory I WHERE )sql"_s +
            warehouses + u" GROUP BY I.K_Code"_s +
            (flagOf(ctx, u"Positive"_s) ? u" HAVING SUM(I.Mojodi) > 0"_s : QString()) + uR"sql() S
        JOIN KalaId K ON K.K_Code = S.K_Code)sql"_s +
            goods::kalaPropertyJoins(5) + u" WHERE K.Active = 1 AND "_s +
            core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) + u" ORDER BY K_Name1, K.K_Code"_s,
        p);
}

engine::ResultSet chosenModelStock(engine::ProcedureContext& ctx)
{
    engine::Params p = listParams(ctx);
    QString sql = uR"sql(
        SELECT MI.A_Code, A.A_Name, MI.K_Code, K.K_Name1, M.M_Name, MI.Mojodi
        FROM Model_Inventory MI JOIN Model M ON M.M_Code = MI.M_Code JOIN KalaId K ON K.K_Code = MI.K_Code
        JOIN AnbarId A ON A.A_Code = MI.A_Code
        WHERE K.Active = 1 AND )sql"_s +
                  chosenWarehouses(ctx, u"MI.A_Code"_s, p) + u" AND "_s +
                  core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s);
    if (const QString name = textOf(ctx, u"Name"_s); !name.isEmpty()) {
        sql += u" AND strpos(K.K_Name1, :Name) > 0"_s;
        p.insert(u"Name"_s, name);
    }
    return ctx.db.query(sql + u" ORDER BY MI.A_Code, K.K_Name1, MI.K_Code, M.M_Name"_s, p);
}

int crossWarehouseStock(engine::ProcedureContext& ctx)
{
    engine::Params p = listParams(ctx);
    const engine::ResultSet warehouses =
        ctx.db.query(u"SELECT A.A_Code, A.A_Name FROM AnbarId A WHERE A.A_Code < '900' AND "_s +
                         core::visibleListCondition(u"Vi_Anbar"_s, u"A.A_Code"_s) + u" ORDER BY A.A_Code"_s,
                     p);
    QString goodsFilter;
    if (const QString group = textOf(ctx, u"K_Group"_s); !group.isEmpty()) {
        goodsFilter +=
            u" AND EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :Group)"_s;
        p.insert(u"Group"_s, group);
    }
    if (const QString section = textOf(ctx, u"K_Item"_s); !section.isEmpty()) {
        goodsFilter += u" AND K.K_GI = :Section"_s;
        p.insert(u"Section"_s, section);
    }
    // One pass over the stock rows, in goods order, laid out into the warehouses' columns.
    const engine::ResultSet stock = ctx.db.query(
        u"SELECT I.K_Code, I.A_Code, I.Mojodi, "_s + displayColumns() + uR"sql(
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code)sql"_s +
            goods::kalaPropertyJoins(5) + u" WHERE I.A_Code < '900' AND COALESCE(K.Active, 1) = 1 AND "_s +
            core::visibleListCondition(u"Vi_Anbar"_s, u"I.A_Code"_s) + goodsFilter + u" ORDER BY I.K_Code"_s,
        p);
    QHash<QString, int> columnOf;
    engine::ResultSet cross;
    cross.columns = QStringList{u"K_Code"_s, u"K_UserCode"_s, u"K_Name1"_s};
    for (const engine::Row& w : warehouses.rows) {
        // The size is read before the name is appended, so the first warehouse gets column 3,
        // right after the item's columns. Keying by code keeps warehouses with equal names apart.
        columnOf.insert(w[0].toString(), cross.columns.size());
        cross.columns << w[1].toString();
    }
    for (const engine::Row& s : stock.rows) {
        // The stock query does not join AnbarId, so a stock row may carry a warehouse code without
        // a column; it is skipped before a row is opened for its item.
        const int column = columnOf.value(s[1].toString(), -1);
        if (column < 0)
            continue;
        // A new row starts when the item code changes, which works only because the stock is
        // ordered by I.K_Code. In another order an item could be split over several rows.
        if (cross.rows.isEmpty() || cross.rows.last()[0].toString() != s[0].toString()) {
            engine::Row row(cross.columns.size(), QVariant(0.0));
            row[0] = s[0];
            row[1] = s[3];
            row[2] = s[4];
            cross.rows << row;
        }
        cross.rows.last()[column] = s[2].toDouble();
    }
    // The order of the two sets matters: counting from 0, column 3 + n of the first belongs to row
    // n of the second.
    ctx.addResultSet(std::move(cross));
    ctx.addResultSet(warehouses);
    return 1;
}

engine::ResultSet minMaxStock(engine::ProcedureContext& ctx)
{
    engine::Params p = listParams(ctx);
    const bool withPrice = flagOf(ctx, u"WithPrice"_s);
    // Without prices L_P_Kharid stays as a typed NULL, so the columns are the same either way. The
    // alias LP exists only with the join below, so both places have to test the same flag.
    QString sql = u"SELECT I.A_Code, K.K_Code, "_s + displayColumns() + uR"sql(, K.Barcode, A.A_Name,
            K.K_CodeUser, I.kala_Min, I.Kala_Max, I.Saghf_Forosh, I.Mojodi, I.L_P_Omdeh, K.Point_Flag, )sql"_s +
                  (withPrice ? u"LP.Price_KH"_s : u"CAST(NULL AS BIGINT)"_s) + uR"sql( AS L_P_Kharid
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code AND K.Active = 1
        JOIN AnbarId A ON A.A_Code = I.A_Code)sql"_s +
                  goods::kalaPropertyJoins(5);
    // The last prices of all goods in the list's own statement.
    if (withPrice)
        sql += u"\n LEFT JOIN "_s + goods::lastPurchasePricesSql() + u" LP ON LP.K_Code = I.K_Code"_s;
    sql += u" WHERE "_s + core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s);
    if (const QString a = textOf(ctx, u"ACode"_s); !a.isEmpty()) {
        sql += u" AND I.A_Code = :A"_s;
        p.insert(u"A"_s, a);
    }
    // Both comparisons are strict: with a maximum of 100 a stock of 100 is not listed and 101 is.
    // A Kind other than 1, or none, gives the list below the minimum.
    sql += engine::args::optionalInt(ctx, u"Kind"_s).toInt() == 1
               ? u" AND I.Kala_Max < I.Mojodi AND I.Kala_Max <> 0"_s
               : u" AND I.Kala_Min > I.Mojodi"_s;
    return ctx.db.query(sql + u" ORDER BY I.A_Code, K_Name1, K.K_Code"_s, p);
}

int stockByProperties(engine::ProcedureContext& ctx)
{
    engine::Params p{
        {u"CodeKind"_s, textOf(ctx, u"CodeKind"_s).isEmpty() ? u"AC"_s : textOf(ctx, u"CodeKind"_s)},
        {u"NameKind"_s, textOf(ctx, u"NameKind"_s).isEmpty() ? u"KN"_s : textOf(ctx, u"NameKind"_s)}};
    QString where = u" WHERE COALESCE(K.Active, 1) = 1"_s;
    if (const QString a = textOf(ctx, u"A_Code"_s); !a.isEmpty()) {
        where += u" AND I.A_Code = :A"_s;
        p.insert(u"A"_s, a);
    }
    const QString group = textOf(ctx, u"KalaGroup"_s);
    if (!group.isEmpty()) {
        where += u" AND EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :G)"_s;
        p.insert(u"G"_s, group);
    }
    // Sections of different groups can share an ending: 01005 and 02005 would both match 005
    // unless a group is given. When no section matches, inList yields 1 = 0 and the result is
    // empty, not unfiltered.
    if (const QString item = textOf(ctx, u"KalaItem"_s); !item.isEmpty()) {
        // The sections whose code ends in the three characters, under the group when one is given.
        const engine::ResultSet sections =
            ctx.db.query(u"SELECT GI_Code FROM GI_Kala WHERE GI_Lvl = 2"_s +
                             (group.isEmpty() ? QString() : u" AND GI_PCode = :G"_s),
                         group.isEmpty() ? engine::Params{} : engine::Params{{u"G"_s, group}});
        QStringList codes;
        for (const engine::Row& s : sections.rows)
            if (s[0].toString().right(3) == item)
                codes << s[0].toString();
        where += u" AND "_s + inList(u"K.K_GI"_s, u"S"_s, codes, p);
    }
    if (const QString maker = textOf(ctx, u"KalaMaker"_s); !maker.isEmpty()) {
        where += u" AND K.M_Code = :M"_s;
        p.insert(u"M"_s, maker);
    }
    for (int i = 1; i <= 4; ++i)
        if (const QVariant v = engine::args::optionalInt(ctx, u"K_Prop%1"_s.arg(i)); !v.isNull()) {
            where += u" AND K.K_PropID%1 = :P%1"_s.arg(i);
            p.insert(u"P%1"_s.arg(i), v.toInt());
        }
    if (const QString kind = textOf(ctx, u"MeghdarKind"_s).toUpper(); !kind.isEmpty()) {
        // An operator cannot be bound as a value, so it comes from this table and the caller's
        // letter never enters the SQL. An unknown letter returns before a result set is added.
        static const QHash<QString, QString> compare{{u"M"_s, u">"_s}, {u"E"_s, u"="_s}, {u"L"_s, u"<"_s}};
        if (!compare.contains(kind))
            return -1;
        where += u" AND I.Mojodi %1 :Amount"_s.arg(compare.value(kind));
        p.insert(u"Amount"_s, double(engine::args::optionalInt(ctx, u"Meghdar"_s).toLongLong()));
    }
    ctx.addResultSet(ctx.db.query(u"SELECT I.A_Code, K.K_Code, "_s + displayColumns() + uR"sql(,
            I.Mojodi, I.L_P_Omdeh, I.L_P_Forosh, I.L_P_Kharid, KPrp1.KPr_Name AS KP1_Name,
            KPrp2.KPr_Name AS KP2_Name, KPrp3.KPr_Name AS KP3_Name, KPrp4.KPr_Name AS KP4_Name
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code)sql"_s +
                                      goods::kalaPropertyJoins(5) + where +
                                      u" ORDER BY I.A_Code, K_Name1, K.K_Code"_s,
                                  p));
    return 1;
}

engine::ResultSet negativeBalanceSource(engine::ProcedureContext& ctx)
{
    // The sign is dropped, so -10 and 10 ask for the same cover. A missing request counts as 0,
    // and the loop below then stops before its first line.
    const double shortage = std::abs(ctx.param(u"K_Request"_s).toDouble());
    engine::ResultSet lines =
        ctx.db.query(uR"sql(
        SELECT X.Credit_AccCode, G.G_Name, X.K_Qty1, X.Fo_ShDate, X.NuFo, X.F_Kind FROM (
            SELECT H.Debit_AccCode AS Credit_AccCode, D.K_Qty1, H.FO_Date AS Fo_ShDate, H.NuFO AS NuFo,
                'F' AS F_Kind, D.RowID AS LineId
            FROM D_FO D JOIN H_FO H ON H.Id_FO = D.Id_FO WHERE D.A_Code = :A AND D.K_Code = :K
            UNION ALL
            SELECT H.Debit_AccCode, D.K_Qty1, H.R_FDate, H.R_Nu, 'T', D.RowID
            FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R WHERE D.A_Code = :A AND D.K_Code = :K) X
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = X.Credit_AccCode LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        ORDER BY X.Fo_ShDate DESC, X.NuFo DESC, X.LineId DESC)sql"_s,
                     {{u"A"_s, textOf(ctx, u"A_Code"_s)}, {u"K"_s, textOf(ctx, u"K_Code"_s)}});
    engine::ResultSet out;
    out.columns = QStringList{u"Credit_AccCode"_s, u"G_Name"_s, u"K_Qty1"_s, u"Fo_ShDate"_s,
                              u"_Sum"_s,           u"NuFo"_s,   u"F_Kind"_s};
    double sum = 0;
    for (const engine::Row& l : lines.rows) {
        // Tested before adding, so the line that reaches the shortage is still listed. With a
        // shortage of 10 and lines of 4, 5, 3 and 6 the sums run 4, 9, 12 and the fourth line is
        // left out.
        if (sum >= shortage)
            break;
        sum += l[2].toDouble();
        out.rows << engine::Row{l[0], l[1], l[2], l[3], sum, l[4], l[5]};
    }
    return out;
}

// The total stock list's goods: the condition over K and its values.
QString allInventoryGoods(engine::ProcedureContext& ctx, engine::Params& p)
{
    // The name filter searches the name as displayed, so it needs :NameKind from listParams in p
    // and the property joins in the caller's statement.
    QString where =
        u" WHERE COALESCE(K.Active, 1) = 1 AND "_s + core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s);
    if (const QString name = textOf(ctx, u"Name"_s); !name.isEmpty()) {
        where += u" AND strpos(CASE :NameKind WHEN 'FN' THEN "_s + goods::kalaFullNameSql(5) +
                 u" ELSE K.K_Name1 END, :Name) > 0"_s;
        p.insert(u"Name"_s, name);
    }
    return where;
}

engine::ResultSet allInventory(engine::ProcedureContext& ctx)
{
    engine::Params p = listParams(ctx);
    const QString where = allInventoryGoods(ctx, p);
    // The figure is the goods row's own total, not a sum over Inventory, so an item without stock
    // rows is listed too.
    return ctx.db.query(u"SELECT K.K_Code, "_s + displayColumns() +
                            u", COALESCE(K.All_Inventory, 0) AS All_Inventory, K.K_NuInBox FROM KalaId K"_s +
                            goods::kalaPropertyJoins(5) + where + u" ORDER BY K_Name1, K.K_Code"_s,
                        p);
}

engine::ResultSet allInventoryStock(engine::ProcedureContext& ctx)
{
    engine::Params p = listParams(ctx);
    const QString where = allInventoryGoods(ctx, p);
    // No display column is selected here, yet the property joins have to stay, because the Name
    // filter may use the full name expression.
    return ctx.db.query(uR"sql(SELECT I.K_Code, I.A_Code, A.A_Name, I.Mojodi
        FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code)sql"_s +
                            goods::kalaPropertyJoins(5) + where + u" ORDER BY I.K_Code, I.A_Code"_s,
                        p);
}

engine::ResultSet partStock(engine::ProcedureContext& ctx)
{
    engine::Params p = listParams(ctx, {{u"P"_s, engine::args::optionalInt(ctx, u"ApId"_s)}});
    // AP_Under is followed one level only. Active is not tested, so inactive goods appear too, and
    // a stock row without a matching AnbarPart row is dropped by the join.
    return ctx.db.query(
        u"SELECT I.Mojodi, "_s + displayColumns() + uR"sql(, AP.AP_Name, A.A_Name, I.A_Code,
            I.K_Code
        FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code
        JOIN AnbarPart AP ON AP.AP_ID = I.AP_ID)sql"_s +
            goods::kalaPropertyJoins(5) +
            u" WHERE (I.AP_ID = :P OR AP.AP_Under = :P) ORDER BY AP.AP_Name, K_Name1, I.K_Code"_s,
        p);
}

} // namespace stocklists

void registerStockLists()
{
    using namespace stocklists;
    // addFunction takes handlers that return one result set; add takes those that put their result
    // sets into the context and return a number. Callers use these texts as names, so renaming one
    // breaks its calls.
    engine::procedures().addFunction(u"TradeSaleRatio"_s, saleRatioRows);
    engine::procedures().addFunction(u"TradeChosenStock"_s, chosenStock);
    engine::procedures().addFunction(u"TradeChosenModelStock"_s, chosenModelStock);
    engine::procedures().add(u"CrossAnbarMojodi"_s, crossWarehouseStock);
    engine::procedures().addFunction(u"TradeMinMaxStock"_s, minMaxStock);
    engine::procedures().add(u"RPT_Mojodi"_s, stockByProperties);
    engine::procedures().addFunction(u"fn_NegativebalanceSource"_s, negativeBalanceSource);
    engine::procedures().addFunction(u"TradeAllInventory"_s, allInventory);
    engine::procedures().addFunction(u"TradeAllInventoryStock"_s, allInventoryStock);
    engine::procedures().addFunction(u"TradePartStock"_s, partStock);
}

} // namespace server::tradereports

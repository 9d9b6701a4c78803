#include "StockReports.h"

#include "TradeBook.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/RowReader.h"
#include "server/stock/MovementCost.h"
#include "server/stock/StockValuation.h"
#include "server/stock/TradeLines.h"

#include <QHash>
#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

GoodsConditions goodsConditionsOf(engine::ProcedureContext& ctx)
{
    GoodsConditions c;
    // Each added condition starts with AND, so the collected text has to follow an existing
    // condition, which is why the statements using it say WHERE 1 = 1.
    if (const QVariant v = engine::args::optionalText(ctx, u"K_Group"_s); !v.isNull())
        c.add(
            uR"sql(EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :K_Group))sql"_s,
            u"K_Group"_s, v.toString());
    if (const QVariant v = engine::args::optionalText(ctx, u"K_GroupItem"_s); !v.isNull())
        c.add(uR"sql(K.K_GI = :K_GroupItem)sql"_s, u"K_GroupItem"_s, v.toString());
    if (const QVariant v = engine::args::optionalText(ctx, u"K_Sazandeh"_s); !v.isNull())
        c.add(uR"sql(K.M_Code = :K_Sazandeh)sql"_s, u"K_Sazandeh"_s, v.toString());
    // A K_Prop2 of 7 adds K.K_PropID2 = :K_Prop2. Only null means no condition; 0 filters like
    // other numbers.
    for (int i = 1; i <= 4; ++i) {
        const QString name = u"K_Prop%1"_s.arg(i);
        if (const QVariant v = engine::args::optionalInt(ctx, name); !v.isNull())
            c.add(uR"sql(K.K_PropID%1 = :%2)sql"_s.arg(i).arg(name), name, v.toInt());
    }
    return c;
}

void addSupplierConditions(engine::ProcedureContext& ctx, GoodsConditions& c)
{
    if (const QVariant kind = engine::args::optionalText(ctx, u"ProKind"_s); !kind.isNull())
        c.add(uR"sql(K.K_ProviderKind = :ProKind)sql"_s, u"ProKind"_s, kind.toString().trimmed().toUpper());
    // An ExhRID that matches no exhibitor makes the subquery null, so no goods pass.
    if (const QVariant id = engine::args::optionalInt(ctx, u"ExhRID"_s); !id.isNull())
        c.add(
            uR"sql(K.K_ProviderCode = (SELECT E.ExhCode FROM BoExhibitors E WHERE E.ExhRID = :ExhRID))sql"_s,
            u"ExhRID"_s, id.toLongLong());
}

namespace
{

// A date past every Solar date of a year: the stock as it stands.
constexpr const char* kStockNow = "9999/99/99";

std::optional<QString> stockTextArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

QString stockDateArg(engine::ProcedureContext& ctx, const QString& name)
{
    // A missing date, or one that yields no Solar date, becomes kStockNow. Dates are compared as
    // year-first text, so every note then counts.
    return stock::tradeSolarDateOf(ctx.param(name)).value_or(QLatin1String(kStockNow));
}

// The stock of each warehouse and item at the end of a date, from the note lines: one grouped statement
// whose rows the caller joins (alias M: A_Code, K_Code, Q).
QString stockAtDateSql(const QString& lineConditions)
{
    // Receipts count up and issues down: receipts of 10 and 5 and an issue of 4 give 11. The
    // conditions go into both halves and must start with a space, or they would run into the name
    // :D.
    return uR"sql(
        SELECT A_Code, K_Code, SUM(Q) AS Q FROM (
            SELECT L.A_Code, L.K_Code, L.K_Qty1 AS Q FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
            WHERE H.GH_Date <= :D%1
            UNION ALL
            SELECT L.A_Code, L.K_Code, -L.K_Qty1 FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
            WHERE H.GH_Date <= :D%1) X
        GROUP BY A_Code, K_Code)sql"_s.arg(lineConditions);
}

} // namespace

engine::ResultSet stockOnDateInMemory(engine::Connection& db, const QString& lineConditions,
                                      const QString& stockConditions, const engine::Params& params)
{
    // Each stock row's movements summed as the lines are read: where the engine reads rows itself this is
    // far cheaper than the server's grouping of every line of the year.
    QHash<QByteArray, double> moved;
    QByteArray key, heldA, heldK;
    {
        // The block ends the reader before the next query uses the same connection.
        const std::unique_ptr<engine::RowReader> reader = engine::readRows(db, uR"sql(
            SELECT L.A_Code, L.K_Code, L.K_Qty1 FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
            WHERE H.GH_Date <= :D%1
            UNION ALL
            SELECT L.A_Code, L.K_Code, -L.K_Qty1 FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
            WHERE H.GH_Date <= :D%1)sql"_s.arg(lineConditions),
                                                                           params);
        while (reader->next()) {
            key = engine::textBytesOf(*reader, 0, heldA).toByteArray();
            // The zero byte separates warehouse from item; without it 1 with 23 and 12 with 3
            // would share a key.
            key.append('\0').append(engine::textBytesOf(*reader, 1, heldK));
            moved[key] += reader->take(2).toDouble();
        }
    }
    // The stock rows decide what is returned: one without movements keeps 0, and movements without
    // a stock row are left out. This agrees with the LEFT JOIN in stockOnDate.
    engine::ResultSet out = db.query(uR"sql(
        SELECT I.A_Code, I.K_Code, 0 AS Mojodi_Qty
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE 1 = 1%1
        ORDER BY I.A_Code, I.K_Code)sql"_s.arg(stockConditions),
                                     params);
    for (engine::Row& r : out.rows) {
        // Has to match the key built from the reader byte for byte, or the row would wrongly keep
        // its 0.
        key = r[0].toString().toUtf8();
        key.append('\0').append(r[1].toString().toUtf8());
        if (const auto found = moved.constFind(key); found != moved.cend())
            r[2] = *found;
    }
    return out;
}

namespace
{

engine::ResultSet stockOnDate(engine::ProcedureContext& ctx)
{
    GoodsConditions c = goodsConditionsOf(ctx);
    QString lines;
    c.params.insert(u"D"_s, stockDateArg(ctx, u"Requested_Date"_s));
    if (const auto a = stockTextArg(ctx, u"A_Code"_s)) {
        c.add(uR"sql(I.A_Code = :A)sql"_s, u"A"_s, *a);
        lines += u" AND L.A_Code = :A"_s;
    }
    if (const auto k = stockTextArg(ctx, u"K_Code"_s)) {
        c.add(uR"sql(I.K_Code = :K)sql"_s, u"K"_s, *k);
        lines += u" AND L.K_Code = :K"_s;
    }
    addSupplierConditions(ctx, c);
    if (!stock::groupTradeLinesInMemory(ctx.db))
        return ctx.db.query(uR"sql(
        SELECT I.A_Code, I.K_Code, COALESCE(M.Q, 0) AS Mojodi_Qty
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code
        LEFT JOIN (%1) M ON M.A_Code = I.A_Code AND M.K_Code = I.K_Code
        WHERE 1 = 1%2
        ORDER BY I.A_Code, I.K_Code)sql"_s.arg(stockAtDateSql(lines), c.sql),
                            c.params);
    return stockOnDateInMemory(ctx.db, lines, c.sql, c.params);
}

// The goods that pass the filters; none when no filter is given (every item passes).
std::optional<QSet<QString>> passingGoods(engine::Connection& db, const GoodsConditions& c)
{
    // No value means that nothing was filtered, while an empty set means that no goods passed;
    // callers must keep the two apart.
    if (!c.any())
        return std::nullopt;
    QSet<QString> codes;
    for (const engine::Row& r :
         db.query(uR"sql(SELECT K.K_Code FROM KalaId K WHERE 1 = 1%1)sql"_s.arg(c.sql), c.params).rows)
        codes.insert(r[0].toString());
    return codes;
}

engine::ResultSet valueOnDate(engine::ProcedureContext& ctx)
{
    const QString date = stockDateArg(ctx, u"InDate"_s);
    const QString kind = ctx.param(u"Arzesh_Kind"_s).toString().trimmed();
    // Only the first letter counts, in either case, so "fifo" selects F.
    const QChar method = kind.isEmpty() ? stock::companyValuationMethod(ctx.db) : kind.at(0).toUpper();
    const QString item = stockTextArg(ctx, u"K_Code"_s).value_or(QString());
    const std::optional<QSet<QString>> goods = passingGoods(ctx.db, goodsConditionsOf(ctx));
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"Mojodi"_s, u"Arzesh"_s};
    const QVector<stock::ItemValuation> values = stock::stockValuationsAt(ctx.db, date, item);
    const auto warehouse = stockTextArg(ctx, u"A_Code"_s);
    if (!warehouse) {
        // An item is left out only when quantity and value are both 0, so a value remaining on a
        // zero quantity still shows.
        for (const stock::ItemValuation& v : values)
            if (!goods || goods->contains(v.kCode))
                if (const qint64 value = v.by(method); v.qty != 0 || value != 0)
                    out.rows << engine::Row{v.kCode, v.qty, value};
        return out;
    }
    // A warehouse's share of an item's value: its quantity at the item's unit value over all warehouses.
    QHash<QString, const stock::ItemValuation*> byItem;
    // The map points into values, which therefore must stay alive and unchanged while the map is
    // used.
    for (const stock::ItemValuation& v : values)
        byItem.insert(v.kCode, &v);
    engine::Params p{{u"D"_s, date}, {u"A"_s, *warehouse}};
    QString lines = u" AND L.A_Code = :A"_s;
    if (!item.isEmpty()) {
        p.insert(u"K"_s, item);
        lines += u" AND L.K_Code = :K"_s;
    }
    for (const engine::Row& r : ctx.db.query(stockAtDateSql(lines) + u" ORDER BY K_Code"_s, p).rows) {
        const QString k = r[1].toString();
        const double qty = r[2].toDouble();
        // Sums of fractions can leave a tiny remainder instead of 0, hence the tolerance. Negative
        // stock beyond it is kept.
        if (std::fabs(qty) < 0.0005 || (goods && !goods->contains(k)))
            continue;
        // Null when the item has no valuation; its value is then 0, as it is when the total
        // quantity is not above 0.0005, which also guards the division. An item worth 900000 for
        // 30 pieces gives a warehouse holding 10 of them 300000.
        const stock::ItemValuation* v = byItem.value(k);
        // A warehouse's share of the item's value, a whole rial as every value shown.
        const qint64 value =
            v && v->qty > 0.0005 ? stock::wholeRial(double(v->by(method)) * qty / v->qty) : 0;
        out.rows << engine::Row{k, qty, value};
    }
    return out;
}

engine::ResultSet valueList(engine::ProcedureContext& ctx)
{
    // The kind is the company's valuation kind; every method is answered whatever it is.
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"Mojodi"_s, u"Ave"_s, u"Fifo"_s, u"Lifo"_s};
    for (const stock::ItemValuation& v : stock::stockValuationsAt(ctx.db, QLatin1String(kStockNow)))
        out.rows << engine::Row{v.kCode, v.qty, v.average, v.fifo, v.lifo};
    return out;
}

int costList(engine::ProcedureContext& ctx)
{
    // The filter drops null totals as well as 0 but keeps negative ones. Goods without a
    // Kala_Arzesh row stay, with a unit price of 0.
    engine::ResultSet r = ctx.db.query(uR"sql(
        SELECT K.K_Code, K.K_Name1, K.FixInventory, COALESCE(A.Avg_Price, 0) AS Unit
        FROM KalaId K LEFT JOIN Kala_Arzesh A ON A.K_Code = K.K_Code
        WHERE K.FixInventory <> 0 ORDER BY K.K_Code)sql"_s);
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"K_Name1"_s, u"FixInventory"_s, u"arzesh"_s};
    // A unit price of 1500 and a quantity of 2.5 give 3750; fractions are rounded to the nearest
    // whole number.
    for (const engine::Row& row : r.rows)
        out.rows << engine::Row{row[0], row[1], row[2],
                                qint64(std::llround(double(row[3].toLongLong()) * row[2].toDouble()))};
    ctx.addResultSet(std::move(out));
    return 0;
}

} // namespace

void registerStockReports()
{
    engine::procedures().addFunction(u"D_Mojodi_OnDate"_s, stockOnDate);
    engine::procedures().addFunction(u"Arzesh_Kala"_s, valueOnDate);
    engine::procedures().addFunction(u"Arzesh_List"_s, valueList);
    engine::procedures().add(u"usp_KalaCostList"_s, costList);
    // The trade book's procedures are registered through this call too, so callers need only
    // registerStockReports.
    registerTradeBook();
}

} // namespace server::tradereports

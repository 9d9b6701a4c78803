#include "TradeBook.h"

#include "StockReports.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/TradeLines.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

std::optional<QString> bookTextArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// The goods filters of the book and the order suggestion over the goods row K.
QString bookGoodsConditions(engine::ProcedureContext& ctx, engine::Params& p)
{
    QString sql;
    if (const auto v = bookTextArg(ctx, u"K_Group"_s)) {
        sql +=
            uR"sql( AND EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :K_Group))sql"_s;
        p.insert(u"K_Group"_s, *v);
    }
    if (const auto v = bookTextArg(ctx, u"K_GroupItem"_s)) {
        sql += u" AND K.K_GI = :K_GroupItem"_s;
        p.insert(u"K_GroupItem"_s, *v);
    }
    if (const auto v = bookTextArg(ctx, u"K_Sazandeh"_s)) {
        sql += u" AND K.M_Code = :K_Sazandeh"_s;
        p.insert(u"K_Sazandeh"_s, *v);
    }
    return sql;
}

int guessOrder(engine::ProcedureContext& ctx)
{
    const double factor = engine::args::real(ctx, u"RequestParam"_s, GuessOrderBadFactor);
    if (factor < 0)
        ctx.fail(GuessOrderBadFactor);
    engine::Params p;
    QString sales, returns;
    const auto condition = [&](const QString& name, const std::optional<QString>& value, const QString& sale,
                               const QString& ret) {
        if (!value)
            return;
        p.insert(name, *value);
        sales += sale;
        returns += ret;
    };
    const auto party = bookTextArg(ctx, u"G_Code"_s);
    condition(u"G"_s, party, u" AND H.%1 = :G"_s, u" AND H.Credit_AccCode = :G"_s);
    condition(u"K"_s, bookTextArg(ctx, u"K_Code"_s), u" AND D.K_Code = :K"_s, u" AND D.K_Code = :K"_s);
    condition(u"Az"_s, stock::tradeSolarDateOf(ctx.param(u"AzDate"_s)), u" AND H.%2 >= :Az"_s,
              u" AND H.BFO_Date >= :Az"_s);
    condition(u"Ta"_s, stock::tradeSolarDateOf(ctx.param(u"TaDate"_s)), u" AND H.%2 <= :Ta"_s,
              u" AND H.BFO_Date <= :Ta"_s);
    const QString goods = bookGoodsConditions(ctx, p);
    const QString wholesale =
        QString(sales).replace(u"%1"_s, u"Debit_AccCode"_s).replace(u"%2"_s, u"FO_Date"_s);
    const QString counter =
        QString(sales).replace(u"%1"_s, u"Debit_AccCode"_s).replace(u"%2"_s, u"R_FDate"_s);
    const engine::ResultSet sold = ctx.db.query(uR"sql(
        SELECT S.K_Code, K.K_Name1, S.Q, K.All_Inventory
        FROM (SELECT K_Code, SUM(Q) AS Q FROM (
                SELECT D.K_Code, D.K_Qty1 AS Q FROM D_FO D JOIN H_FO H ON H.Id_FO = D.Id_FO WHERE 1 = 1%1
                UNION ALL
                SELECT D.K_Code, D.K_Qty1 FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R WHERE 1 = 1%2
                UNION ALL
                SELECT D.K_Code, -D.K_Qty1 FROM D_BFO D JOIN H_BFO H ON H.Id_BFO = D.Id_BFO WHERE 1 = 1%3) X
              GROUP BY K_Code) S
        JOIN KalaId K ON K.K_Code = S.K_Code
        WHERE 1 = 1%4
        ORDER BY S.K_Code)sql"_s.arg(wholesale, counter, returns, goods),
                                                p);
    QVariant partyName;
    if (party)
        partyName = ctx.db.scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :G)sql"_s,
                                  {{u"G"_s, *party}});
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"K_Name"_s};
    if (party)
        out.columns << u"T_Name"_s;
    out.columns << u"_Sum"_s << u"All_Inventory"_s << u"Request"_s;
    for (const engine::Row& r : sold.rows) {
        const double sum = r[2].toDouble(), stock = r[3].toDouble();
        engine::Row row{r[0], r[1]};
        if (party)
            row << partyName;
        row << sum << stock << std::max(0.0, sum * factor - stock);
        out.rows << row;
    }
    ctx.addResultSet(std::move(out));
    return GuessOrderComputed;
}

// One sum of the book: the lines of the range of a direction and of some note kinds (none: the kinds no
// other column of the direction takes).
QString bookSum(int dir, const char* kinds, const char* what, const char* column)
{
    const QString kindTest = QLatin1String(kinds).startsWith(u'!')
                                 ? u"Kind NOT IN (%1)"_s.arg(QLatin1String(kinds + 1))
                                 : u"Kind IN (%1)"_s.arg(QLatin1String(kinds));
    return u"SUM(CASE WHEN InRange = 1 AND Dir = %1 AND %2 THEN %3 ELSE 0 END) AS %4"_s.arg(dir).arg(
        kindTest, QLatin1String(what), QLatin1String(column));
}

int tradeBook(engine::ProcedureContext& ctx)
{
    // The first argument and the view are accepted: the view chooses the columns the form shows.
    engine::Params p{{u"Az"_s, stock::tradeSolarDateOf(ctx.param(u"AzDate"_s)).value_or(u"0000/00/00"_s)},
                     {u"Ta"_s, stock::tradeSolarDateOf(ctx.param(u"TaDate"_s)).value_or(u"9999/99/99"_s)}};
    QString lines, rows;
    if (const auto a = bookTextArg(ctx, u"A_Code"_s)) {
        p.insert(u"A"_s, *a);
        lines += u" AND L.A_Code = :A"_s;
        rows += u" AND I.A_Code = :A"_s;
    }
    if (const auto k = bookTextArg(ctx, u"K_Code"_s)) {
        p.insert(u"K"_s, *k);
        lines += u" AND L.K_Code = :K"_s;
        rows += u" AND I.K_Code = :K"_s;
    }
    rows += bookGoodsConditions(ctx, p);
    const QStringList sums{
        bookSum(1, "2", "Q", "KhQty"),
        bookSum(1, "2", "Amt", "KhPrice"),
        bookSum(-1, "1", "Q", "FoQty"),
        bookSum(-1, "1", "Amt", "FoPrice"),
        bookSum(-1, "4", "Q", "BKhQty"),
        bookSum(-1, "4", "Amt", "BKhPrice"),
        bookSum(1, "3", "Q", "BFoQty"),
        bookSum(1, "3", "Amt", "BFoPrice"),
        bookSum(-1, "5", "Q", "ReQty"),
        bookSum(-1, "5", "V", "RePrice"),
        bookSum(-1, "12", "Q", "MasrafQty"),
        bookSum(-1, "12", "V", "MasrafPrice"),
        bookSum(1, "!2, 3, 10", "Q", "ResidQty"),
        bookSum(-1, "!1, 4, 5, 10, 12", "Q", "HavalehQty"),
        bookSum(-1, "10", "Q", "ErsalToProQty"),
        bookSum(-1, "10", "V", "ErsalToProPrice"),
        bookSum(1, "10", "Q", "DaryaftAzProQty"),
        bookSum(1, "10", "V", "DaryaftAzProPrice"),
    };
    // The invoice kinds' amounts are their lines' (the note line keeps the invoice line's RowID).
    const QString sql = uR"sql(
        SELECT AN.A_Name, I.K_Code, K.K_Name1,
            COALESCE(M.AzQ, 0) AS AzDateMojodi, COALESCE(M.AzV, 0) AS AzDateArzesh,
            %1,
            COALESCE(M.TaQ, 0) AS TaDateMojodi, COALESCE(M.TaV, 0) AS TaDateArzesh, I.A_Code
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code JOIN AnbarId AN ON AN.A_Code = I.A_Code
        LEFT JOIN (
            SELECT A_Code, K_Code,
                SUM(CASE WHEN InRange = 0 THEN Dir * Q ELSE 0 END) AS AzQ,
                SUM(CASE WHEN InRange = 0 THEN Dir * V ELSE 0 END) AS AzV,
                %2,
                SUM(Dir * Q) AS TaQ, SUM(Dir * V) AS TaV
            FROM (
                SELECT L.A_Code, L.K_Code, H.GH_Kind AS Kind, 1 AS Dir, L.K_Qty1 AS Q, L.Arzesh AS V,
                    CASE WHEN H.GH_Date >= :Az THEN 1 ELSE 0 END AS InRange,
                    COALESCE(P.Sum_KH - P.Price_Takhfif, R.Sum_BFO - R.Price_Takhfif, 0) AS Amt
                FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
                LEFT JOIN D_KH P ON P.RowID = L.RowID AND H.GH_Kind = 2
                LEFT JOIN D_BFO R ON R.RowID = L.RowID AND H.GH_Kind = 3
                WHERE H.GH_Date <= :Ta%3
                UNION ALL
                SELECT L.A_Code, L.K_Code, H.GH_Kind, -1, L.K_Qty1, L.Arzesh,
                    CASE WHEN H.GH_Date >= :Az THEN 1 ELSE 0 END,
                    COALESCE(S.Sum_FO - S.Price_Takhfif, B.Sum_BKH - B.Price_Takhfif, 0)
                FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
                LEFT JOIN D_FO S ON S.RowID = L.RowID AND H.GH_Kind = 1
                LEFT JOIN D_BKH B ON B.RowID = L.RowID AND H.GH_Kind = 4
                WHERE H.GH_Date <= :Ta%3) X
            GROUP BY A_Code, K_Code) M ON M.A_Code = I.A_Code AND M.K_Code = I.K_Code
        WHERE 1 = 1%4
        ORDER BY I.A_Code, I.K_Code)sql"_s;
    QStringList outer;
    for (const QString& s : sums) {
        const QString column = s.section(u" AS "_s, -1);
        outer << u"COALESCE(M.%1, 0) AS %1"_s.arg(column);
    }
    ctx.addResultSet(
        ctx.db.query(sql.arg(outer.join(u", "_s), sums.join(u",\n                "_s), lines, rows), p));
    return 0;
}

} // namespace

void registerTradeBook()
{
    engine::procedures().add(u"Guess_Order"_s, guessOrder);
    engine::procedures().add(u"usp_RepDaftar_KhFo"_s, tradeBook);
}

} // namespace server::tradereports

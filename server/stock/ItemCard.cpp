#include "ItemCard.h"

#include "TradeLines.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// The note lines of one side (receipts or issues) of the item that pass the warehouse and variant filter,
// with their note's date; `dateCondition` bounds the note date (L.ShDate). Over the aliases D (line), V
// (the saved variant row, when a variant is asked for), L (the side's rows).
QString itemCardSide(bool receipt, const ItemCardFilter& f, const QString& dateCondition)
{
    const QString s = receipt ? u"Resid"_s : u"Havaleh"_s;
    QString variant, qty = u"D.K_Qty1"_s, value = u"D.Arzesh"_s;
    if (f.model || f.batch) {
        if (f.batch)
            variant =
                u"JOIN Exp_%1 V ON V.ID_%1 = D.Id_%1 AND V.%1_RowID = D.RowID AND V.BatchNo = :BatchNo"_s;
        else if (f.color)
            variant = u"JOIN C_%1 V ON V.ID_%1 = D.Id_%1 AND V.%1_RowID = D.RowID AND V.M_Code = :MCode "
                      "AND V.C_Code = :CCode"_s;
        else
            variant = u"JOIN M_%1 V ON V.ID_%1 = D.Id_%1 AND V.%1_RowID = D.RowID AND V.M_Code = :MCode"_s;
        variant = variant.arg(s);
        qty = u"V.Qty"_s;
        // The variant row's share of the line's value, a whole rial as every value shown.
        value =
            u"COALESCE(CAST(ROUND(D.Arzesh * V.Qty / NULLIF(D.K_Qty1, 0) / 10000.0) AS BIGINT) * 10000, 0)"_s;
    }
    // The note's columns are read by its key for each line, as scalar subqueries: joined, PostgreSQL's cached
    // plan for the statement guesses that a date range holds a few notes and hashes every note of the year
    // for an item's few hundred lines (five times the card's time); a subquery is always one key read.
    const QString note = u"(SELECT H.%1 FROM H_Ghabz H WHERE H.Id_Ghabz = D.Id_%2)"_s.arg(u"%1"_s, s);
    return uR"sql(
        SELECT L.* FROM (
        SELECT %8 AS ShDate, %9 AS NuGhabz, D.Id_%6 AS Id_Ghabz, %10 AS GH_Kind,
            D.RowID AS LineRow, D.A_Code AS A_Code, %1 AS Vorodi, %2 AS Khoroji, %3 AS P_Vorodi, %4 AS P_Khoroji,
            %5 AS Type, %11 AS NOTE, %12 AS Taraf_AccCode
        FROM D_%6 D %7
        WHERE D.K_Code = :KCode)sql"_s
               .arg(receipt ? qty : u"0"_s, receipt ? u"0"_s : qty, receipt ? value : u"0"_s,
                    receipt ? u"0"_s : value, receipt ? u"1"_s : u"0"_s, s, variant, note.arg(u"GH_Date"_s),
                    note.arg(u"NuGhabz"_s))
               .arg(note.arg(u"GH_Kind"_s), note.arg(u"Note"_s), note.arg(u"Taraf_AccCode"_s)) +
           (f.warehouse ? u" AND D.A_Code = :ACode"_s : QString()) +
           u") L\n        WHERE L.ShDate IS NOT NULL"_s + dateCondition;
}

engine::Params itemCardParams(const ItemCardFilter& f)
{
    engine::Params p{{u"KCode"_s, f.item}};
    if (f.warehouse)
        p.insert(u"ACode"_s, *f.warehouse);
    if (f.fromDate)
        p.insert(u"AzDate"_s, *f.fromDate);
    if (f.toDate)
        p.insert(u"TaDate"_s, *f.toDate);
    if (f.batch)
        p.insert(u"BatchNo"_s, *f.batch);
    else if (f.model) {
        p.insert(u"MCode"_s, *f.model);
        if (f.color)
            p.insert(u"CCode"_s, *f.color);
    }
    return p;
}

std::optional<QString> textArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() || v.toString().trimmed().isEmpty() ? std::nullopt
                                                          : std::optional<QString>(v.toString().trimmed());
}

ItemCardFilter itemCardFilterOf(engine::ProcedureContext& ctx, bool variants)
{
    ItemCardFilter f;
    f.warehouse = textArg(ctx, u"ACode"_s);
    f.item = engine::args::optionalText(ctx, u"KCode"_s).toString().trimmed();
    // MandehKala names its dates AzDAte / TaDAte; parameter names are compared without case.
    f.fromDate = tradeSolarDateOf(ctx.param(u"AzDate"_s));
    f.toDate = tradeSolarDateOf(ctx.param(u"TaDate"_s));
    if (variants) {
        f.model = textArg(ctx, u"MCode"_s);
        f.color = f.model ? textArg(ctx, u"CCode"_s) : std::nullopt;
        f.batch = textArg(ctx, u"BatchNo"_s);
    }
    return f;
}

} // namespace

engine::ResultSet itemCardRows(engine::Connection& db, const ItemCardFilter& f)
{
    QString dates;
    if (f.fromDate)
        dates += u" AND L.ShDate >= :AzDate"_s;
    if (f.toDate)
        dates += u" AND L.ShDate <= :TaDate"_s;
    // The invoice of a note is found through its lines, which keep the invoice lines' RowID: one primary-key
    // read per row, for the note's kind only (a subquery per row, so no engine hashes a whole line table).
    const auto number = [](int kind, const char* lines, const char* header, const char* key,
                           const char* lineKey, const char* column) {
        return u"COALESCE(CASE WHEN M.GH_Kind = %1 THEN (SELECT I.%2 FROM %3 L JOIN %4 I ON I.%5 = L.%6 "
               "WHERE L.RowID = M.LineRow) END, 0)"_s.arg(kind)
                   .arg(QLatin1String(column), QLatin1String(lines), QLatin1String(header),
                        QLatin1String(key), QLatin1String(lineKey));
    };
    engine::ResultSet rows = db.query(
        u"\n        SELECT 0 AS RowID, M.Vorodi, M.Khoroji, M.P_Vorodi, M.P_Khoroji, M.NOTE, M.ShDate, "_s +
            number(1, "D_FO", "H_FO", "Id_FO", "Id_FO", "NuFO") + u" AS NuFO, "_s +
            number(2, "D_KH", "H_KH", "Id_KH", "Id_KH", "NuKH") + u" AS NuKH, "_s +
            number(3, "D_BFO", "H_BFO", "Id_BFO", "Id_BFO", "NuBFO") + u" AS NubFO, "_s +
            number(4, "D_BKH", "H_BKH", "Id_BKH", "Id_BKH", "NuBKH") + u" AS NuBKH, "_s +
            number(5, "D_Tillery", "H_Tillery", "R_ID", "Id_R", "R_Nu") + uR"sql( AS NuTillery, M.NuGhabz,
            COALESCE(CASE WHEN M.GH_Kind = 10 THEN (SELECT K.Nu_ManF FROM H_MF_H P JOIN ManFKala K
                ON K.Id_ManF = P.Id_ManF WHERE P.Nu_Havaleh = M.NuGhabz) END, 0) AS NuManF_H,
            COALESCE(CASE WHEN M.GH_Kind = 10 THEN (SELECT K.Nu_ManF FROM H_MF_R P JOIN ManFKala K
                ON K.Id_ManF = P.Id_ManF WHERE P.Nu_Resid = M.NuGhabz) END, 0) AS NuManF_R, M.Type, M.Taraf_AccCode, TRIM(AC.Acc_Name) AS Taraf_AccName,
            M.A_Code, A.A_Name, M.GH_Kind, M.Id_Ghabz
        FROM ()sql"_s +
            itemCardSide(true, f, dates) + u"\n        UNION ALL"_s + itemCardSide(false, f, dates) + uR"sql(
        ) M
        LEFT JOIN AnbarId A ON A.A_Code = M.A_Code
        LEFT JOIN Accounting_Code AC ON AC.Acc_Code = M.Taraf_AccCode
        ORDER BY M.ShDate, M.NuGhabz, M.LineRow)sql"_s,
        itemCardParams(f));
    for (int i = 0; i < rows.rowCount(); ++i)
        rows.rows[i][0] = qint64(i + 1);
    return rows;
}

ItemCardTotals itemCardTotals(engine::Connection& db, const ItemCardFilter& f)
{
    // The rows of the card and those before it, through the card's own reader of each side: only the
    // to-date bounds the lines read.
    const QString upTo = f.toDate ? u" AND L.ShDate <= :TaDate"_s : QString();
    const QString before = f.fromDate ? u"M.ShDate < :AzDate"_s : u"1 = 0"_s;
    const engine::Row r = db.query(uR"sql(
        SELECT COALESCE(SUM(CASE WHEN %1 THEN M.Vorodi - M.Khoroji ELSE 0 END), 0),
            COALESCE(SUM(CASE WHEN %1 THEN 0 ELSE M.Vorodi END), 0),
            COALESCE(SUM(CASE WHEN %1 THEN 0 ELSE M.Khoroji END), 0)
        FROM ()sql"_s.arg(before) + itemCardSide(true, f, upTo) +
                                       u"\n        UNION ALL"_s + itemCardSide(false, f, upTo) + u") M"_s,
                                   itemCardParams(f))
                              .rows.value(0);
    ItemCardTotals t;
    if (r.size() == 3) {
        t.opening = r[0].toDouble();
        t.in = r[1].toDouble();
        t.out = r[2].toDouble();
    }
    return t;
}

void registerItemCardFunctions()
{
    engine::procedures().addFunction(u"Kardex_Kala"_s, [](engine::ProcedureContext& ctx) {
        return itemCardRows(ctx.db, itemCardFilterOf(ctx, false));
    });
    // The model and colour rows, and the batch rows, for the goods lists' cards.
    engine::procedures().addFunction(u"Kardex_Model_Color"_s, [](engine::ProcedureContext& ctx) {
        ItemCardFilter f = itemCardFilterOf(ctx, true);
        f.batch.reset();
        if (!f.model)
            return engine::ResultSet{};
        return itemCardRows(ctx.db, f);
    });
    engine::procedures().addFunction(u"Kardex_Exp"_s, [](engine::ProcedureContext& ctx) {
        ItemCardFilter f = itemCardFilterOf(ctx, true);
        f.model.reset();
        f.color.reset();
        if (!f.batch)
            return engine::ResultSet{};
        return itemCardRows(ctx.db, f);
    });
    engine::procedures().add(u"MandehKala"_s, [](engine::ProcedureContext& ctx) {
        const ItemCardTotals t = itemCardTotals(ctx.db, itemCardFilterOf(ctx, true));
        ctx.setOutput(u"MandehAzGhabl"_s, t.opening);
        ctx.setOutput(u"Sum_Enter"_s, t.in);
        ctx.setOutput(u"Sum_Exit"_s, t.out);
        return 0;
    });
}

} // namespace server::stock

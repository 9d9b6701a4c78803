/*
 * Answers an invoice search by building one SELECT from a fixed description of each header table
 * and running it with bound values. usp_RepFactor first checks the kind and both dates, then
 * collects conditions in which {date} and {party} stand for columns, and selectOf fills those in
 * for the table at hand. A sales search puts two such selects together with UNION ALL, so both
 * halves share the same conditions and the same parameters.
 */
#include "InvoiceSearch.h"

#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDate>
#include <QDateTime>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

// The columns of one kind's header table; each a program-made name, never input.
struct HeaderTable {
    const char* table;
    const char* number;
    const char* date;
    const char* party;
    const char* note;
    const char* costs; // the invoice's own costs, "0" where the kind has none
    const char* noteNumber;
    const char* kindText;
};

// The party is the credited account for purchases and sales returns, and the debited one for sales
// and purchase returns. The note number follows the same split: Nu_Resid where the party is
// credited, Nu_Havaleh where it is debited.
constexpr HeaderTable kPurchases{"H_KH", "NuKH",           "KH_Date",  "Credit_AccCode",
                                 "Note", "Pr_Haz_Haml_KH", "Nu_Resid", "ف.خريد"};
constexpr HeaderTable kSales{"H_FO", "NuFO",           "FO_Date",    "Debit_AccCode",
                             "Note", "Pr_Haz_Haml_FO", "Nu_Havaleh", "ف.عمده"};
constexpr HeaderTable kPurchaseReturns{"H_BKH", "NuBKH", "BKH_Date",   "Debit_AccCode",
                                       "Note",  "0",     "Nu_Havaleh", "ب.خريد"};
constexpr HeaderTable kSalesReturns{"H_BFO", "NuBFO", "BFO_Date", "Credit_AccCode",
                                    "Note",  "0",     "Nu_Resid", "ب.فروش"};
constexpr HeaderTable kCounterSales{"H_Tillery", "R_Nu", "R_FDate",    "Debit_AccCode",
                                    "R_Note",    "0",    "Nu_Havaleh", "ف.خرده"};

// A date argument as the headers' Solar text; nullopt for DEFAULT, an empty text for no valid date.
std::optional<QString> solarBound(const engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = ctx.param(name);
    if (v.isNull())
        return std::nullopt;
    // An invalid QDate or QDateTime becomes the empty text, which the caller refuses, so it is not
    // mistaken for an open bound.
    if (v.metaType() == QMetaType::fromType<QDate>() || v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDate().isValid() ? DateToSolarStr(v.toDate()) : QString();
    const QString text = v.toString().trimmed();
    // A blank text counts as DEFAULT and lifts the bound, while a wrong one such as "1403/13/01"
    // gives the empty text and ends in SearchBadDate.
    if (text.isEmpty())
        return std::nullopt;
    return IsValidSolarDate(text) ? text : QString();
}

// Table and column names are spliced into the text, while the searched values stay named
// parameters. The LEFT JOINs keep an invoice that has no party, voucher or linked number, with
// NULLs in those columns. WHERE 1 = 1 lets each condition begin with AND and keeps the statement
// valid when there is none.
QString selectOf(const HeaderTable& t, const QString& conditions)
{
    const QString party = QString::fromLatin1(t.party);
    // The party's name: its party, else the account; a counter sale's buyer name before the account.
    const QString name = QLatin1String(t.table) == QLatin1String("H_Tillery")
                             ? uR"sql(COALESCE(G.G_Name, NULLIF(H.B_Name, ''), A.Acc_Name))sql"_s
                             : uR"sql(COALESCE(G.G_Name, A.Acc_Name))sql"_s;
    // A counter sale that joins no voucher row falls back to the number kept in its own header.
    const QString voucher = QLatin1String(t.table) == QLatin1String("H_Tillery")
                                ? uR"sql(COALESCE(V.M_Num, H.NuSanad))sql"_s
                                : uR"sql(V.M_Num)sql"_s;
    return uR"sql(SELECT '%1' AS kind, H.%2 AS NuGhabz, )sql"_s.arg(QString::fromUtf8(t.kindText),
                                                                    QLatin1String(t.noteNumber)) +
           voucher +
           uR"sql( AS NuSanad, H.%1 AS NuFactor, H.%2 AS ShDate, )sql"_s.arg(QLatin1String(t.number),
                                                                             QLatin1String(t.date)) +
           name +
           uR"sql( AS TarafFactor, G.National_Code, G.Tax_Code, H.%1 AS Note,
               H.Tot_Af AS Ezafat, H.Tot_Ka AS Kosorat, %2 AS Pr_Haz_Haml_FO, H.Sum_Tax, H.SumTakhfif,
               H.SumPrice, L.RefNu, L.RefShDate, L.RefNote, H.%3 AS AccCode
        FROM %4 H
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.%3
        LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.%3
        LEFT JOIN HeadS V ON V.A_Num = H.S_A_Num
        LEFT JOIN LinkNumber L ON L.LinkId = H.IdLinkNumber
        WHERE 1 = 1)sql"_s.arg(
               QLatin1String(t.note),
               QLatin1String(t.costs) == QLatin1String("0") ? u"0"_s : u"H."_s + QLatin1String(t.costs),
               party, QLatin1String(t.table)) +
           QString(conditions).replace(u"{date}"_s, QLatin1String(t.date)).replace(u"{party}"_s, party);
}

int usp_RepFactor(engine::ProcedureContext& ctx)
{
    const QVariant kindArg = ctx.param(u"F_Kind"_s);
    bool numeric = false;
    const int kind = kindArg.toInt(&numeric);
    // A missing F_Kind does not convert to a number, so it is refused too instead of being read as
    // 0, a purchase search. The range check also leaves sales returns as the one kind that reaches
    // the default branch of the switch below.
    if (!numeric || kind < SearchPurchases || kind > SearchSalesReturns)
        ctx.fail(SearchBadKind);
    const std::optional<QString> from = solarBound(ctx, u"AzDate"_s);
    const std::optional<QString> to = solarBound(ctx, u"TaDate"_s);
    if ((from && from->isEmpty()) || (to && to->isEmpty()))
        ctx.fail(SearchBadDate);
    const QVariant party = engine::args::optionalText(ctx, u"AccCode_Taraf"_s);

    // {date} the date column, {party} the party column of each table.
    QString conditions;
    engine::Params params;
    if (from) {
        // Dates are compared as text, which works because the Solar form puts the year first. Both
        // bounds are inclusive, so the same day given twice lists that one day.
        conditions += uR"sql( AND H.{date} >= :AzDate)sql"_s;
        params.insert(u"AzDate"_s, *from);
    }
    if (to) {
        conditions += uR"sql( AND H.{date} <= :TaDate)sql"_s;
        params.insert(u"TaDate"_s, *to);
    }
    if (!party.isNull()) {
        conditions += uR"sql( AND H.{party} = :AccCode)sql"_s;
        params.insert(u"AccCode"_s, party);
    }

    QString sql;
    switch (kind) {
    case SearchPurchases:
        sql = selectOf(kPurchases, conditions);
        break;
    case SearchSales:
        sql = selectOf(kSales, conditions) + uR"sql( UNION ALL )sql"_s + selectOf(kCounterSales, conditions);
        break;
    case SearchPurchaseReturns:
        sql = selectOf(kPurchaseReturns, conditions);
        break;
    default:
        sql = selectOf(kSalesReturns, conditions);
        break;
    }
    // The sort applies to the whole union and so uses the output names. The kind comes last
    // because a wholesale invoice and a counter sale are numbered in different tables and can
    // share a date and number.
    sql += uR"sql( ORDER BY ShDate, NuFactor, kind)sql"_s;
    engine::ResultSet rows = ctx.db.query(sql, params);
    // Counted before the rows are moved into the result.
    const int count = int(rows.rows.size());
    ctx.addResultSet(std::move(rows));
    return count;
}

} // namespace

void registerInvoiceSearch()
{
    engine::procedures().add(u"usp_RepFactor"_s, usp_RepFactor);
}

} // namespace server::pos

/*
 * Reads cheque chains without changing them: a list and a total for received and for issued
 * cheques, and a search for one received cheque number through the databases of a company's years.
 * The lists and totals read the current row of a chain as C and its first row as F, and take their
 * filters from the same condition builder, so a total covers the cheques its list shows for the
 * same arguments. The code that runs the queries is local to this source and is reached through
 * the names registered at the end.
 */
#include "ChequeReports.h"

#include "ChequeChain.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"

#include <QRegularExpression>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// A report date as the due date's day: a date value, ISO text or a Solar text; invalid when none.
QDate reportDay(const QVariant& v)
{
    // An invalid date means "no bound" to the caller, so null, blank or unreadable text widens the
    // report instead of failing it.
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDateTime>() || v.metaType() == QMetaType::fromType<QDate>())
        return v.toDateTime().date();
    const QString text = v.toString().trimmed();
    if (IsValidSolarDate(text))
        return SolarStrToDate(text).date();
    // Cutting to ten characters drops a time part: "2024-03-20 14:30:00" is read as 2024-03-20.
    return QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
}

// The argument names that differ between the received and issued reports; AzDate, TaDate and
// Ch_Price_Status are common to both and are read by name in reportConditions.
struct ReportArguments {
    QString statusArg, giverArg, priceArg, holderArg;
};

// The conditions of the arguments given, each a bound value; the columns are the program's own.
QString reportConditions(engine::ProcedureContext& ctx, const ReportArguments& a, const QString& giverColumn,
                         const QString& holderColumn, engine::Params& params)
{
    // Each fragment starts with " AND", so the result may be empty and must follow an existing
    // WHERE clause. A value is bound only together with its placeholder, which keeps params in
    // step with the text.
    QString where;
    const QVariant status = ctx.param(a.statusArg);
    if (!status.isNull() && !status.toString().trimmed().isEmpty()) {
        where += u" AND C.Ch_Status = :Status"_s;
        params.insert(u"Status"_s, status.toInt());
    }
    const QDate from = reportDay(ctx.param(u"AzDate"_s));
    if (from.isValid()) {
        where += u" AND C.Ch_Date >= :FromDay"_s;
        params.insert(u"FromDay"_s, QDateTime(from, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s));
    }
    const QDate to = reportDay(ctx.param(u"TaDate"_s));
    if (to.isValid()) {
        where += u" AND C.Ch_Date <= :ToDay"_s;
        // The upper bound runs to the end of the day: with TaDate 2024-03-20, a due date stored as
        // 2024-03-20 10:00 is still included.
        params.insert(u"ToDay"_s, QDateTime(to, QTime(23, 59, 59)).toString(u"yyyy-MM-dd HH:mm:ss"_s));
    }
    // The giver and holder columns are joined into the SQL as text, so callers must pass fixed
    // column names, never an argument's value.
    const QString giver = engine::args::text(ctx, a.giverArg);
    if (!giver.isEmpty()) {
        where += u" AND "_s + giverColumn + u" = :Giver"_s;
        params.insert(u"Giver"_s, giver);
    }
    // Only null leaves the price out; a price of 0 is a real filter.
    if (!ctx.param(a.priceArg).isNull()) {
        // Indexed by the comparison minus PriceSmaller, so the order here must follow that of the
        // enum: smaller, equal, greater.
        static const QString comparisons[] = {u" AND C.Ch_Price < :Price"_s, u" AND C.Ch_Price = :Price"_s,
                                              u" AND C.Ch_Price > :Price"_s};
        // A missing comparison means equal. One outside the range is clamped to the nearest end,
        // which keeps the index inside the array.
        const int comparison =
            ctx.param(u"Ch_Price_Status"_s).isNull() ? PriceEqual : ctx.param(u"Ch_Price_Status"_s).toInt();
        where += comparisons[qBound(int(PriceSmaller), comparison, int(PriceGreater)) - PriceSmaller];
        params.insert(u"Price"_s, engine::args::money(ctx, a.priceArg));
    }
    const QString holder = engine::args::text(ctx, a.holderArg);
    if (!holder.isEmpty()) {
        where += u" AND "_s + holderColumn + u" = :Holder"_s;
        params.insert(u"Holder"_s, holder);
    }
    return where;
}

const ReportArguments kReceivedArguments{u"Ch_Status"_s, u"DahandehAcc"_s, u"Ch_Price"_s, u"GirandehAcc"_s};
const ReportArguments kIssuedArguments{u"Ch_Status"_s, u"BankCode"_s, u"Ch_Price_Money"_s, u"AccCodeTaraf"_s};

// The chain's first row, whose giver is a received cheque's payer and whose holder an issued one's payee.
const QString kFirstRowJoin = uR"sql(
    LEFT JOIN Cheqe F ON F.Ch_AutoId = CASE WHEN C.FS_AutoId > 0 THEN C.FS_AutoId ELSE C.Ch_AutoId END)sql"_s;

// Fills F_status, which the list queries select as an empty column, from the numeric Ch_Status. A
// query passed here must select both columns under these names.
engine::ResultSet withStateTexts(engine::ResultSet rows)
{
    const int status = rows.columnIndex(u"Ch_Status"_s);
    const int text = rows.columnIndex(u"F_status"_s);
    for (engine::Row& r : rows.rows)
        r[text] = chequeStateLabel(r[status].toInt());
    return rows;
}

// The payer comes from F because each move writes the credited holder into the new row's Ch_SeAcc:
// once a cheque has moved, C no longer names who gave it. The holder filter uses C, the current
// row. The mobile is a MIN subquery, not a join, so an account linked to several persons still
// gives one row per cheque.
engine::ResultSet Rep_DCHeqe(engine::ProcedureContext& ctx)
{
    engine::Params params;
    const QString where = reportConditions(ctx, kReceivedArguments, u"F.Ch_SeAcc"_s, u"C.Ch_DtAcc"_s, params);
    return withStateTexts(ctx.db.query(uR"sql(
        SELECT C.Ch_AutoId, C.Ch_Status, C.Ch_UserCode,
               CASE WHEN C.Ch_Status = 6 THEN LTRIM(D.Acc_Name) ELSE '' END AS Pardakht_Be, '' AS F_status,
               C.Ch_ShDate AS shdate, C.Ch_OzName AS OzName, C.Ch_OzCode AS OzCode, C.Ch_City AS BCity,
               C.Ch_Place, C.Ch_Jary, C.Ch_Price, C.Ch_Sayad, C.Ch_Desc, LTRIM(G.Acc_Name) AS Daryaft_Az, C.Ch_No,
               (SELECT MIN(P.mobile) FROM Guys_Acc GA JOIN Guys P ON P.Guy_Code = GA.G_Code
                WHERE GA.Acc_Code = F.Ch_SeAcc) AS TarafMob,
               V.ShDate_Vajh AS HV_Date
        FROM Cheqe C)sql"_s + kFirstRowJoin +
                                           uR"sql(
        LEFT JOIN Accounting_Code G ON G.Acc_Code = F.Ch_SeAcc
        LEFT JOIN Accounting_Code D ON D.Acc_Code = C.Ch_DtAcc
        LEFT JOIN H_Vajh V ON V.Id_Vajh = F.Vajh_Id
        WHERE C.Ch_Type = 0 AND C.Ch_IsLastStatus = 1)sql"_s +
                                           where + uR"sql( ORDER BY C.Ch_Date, C.Ch_AutoId)sql"_s,
                                       params));
}

// The payee comes from F.Ch_DtAcc, since a later row of an issued cheque holds the debited
// issued-cheques account there. The "giver" filter is the bank drawn on, taken from the current
// row.
engine::ResultSet Rep_PCHeqe(engine::ProcedureContext& ctx)
{
    engine::Params params;
    const QString where =
        reportConditions(ctx, kIssuedArguments, u"C.Ch_P_AccBank"_s, u"F.Ch_DtAcc"_s, params);
    return withStateTexts(ctx.db.query(uR"sql(
        SELECT C.Ch_AutoId, C.Ch_Status, C.Ch_UserCode, '' AS F_status, C.Ch_ShDate AS shdate, C.Ch_Price,
               C.Ch_Desc, C.Ch_Sayad, LTRIM(B.Acc_Name) AS B_Name, LTRIM(T.Acc_Name) AS Taraf_Na,
               V.ShDate_Vajh AS HV_Date, C.Ch_No
        FROM Cheqe C)sql"_s + kFirstRowJoin +
                                           uR"sql(
        LEFT JOIN Accounting_Code B ON B.Acc_Code = C.Ch_P_AccBank
        LEFT JOIN Accounting_Code T ON T.Acc_Code = F.Ch_DtAcc
        LEFT JOIN H_Vajh V ON V.Id_Vajh = F.Vajh_Id
        WHERE C.Ch_Type = 1 AND C.Ch_IsLastStatus = 1)sql"_s +
                                           where + uR"sql( ORDER BY C.Ch_Date, C.Ch_AutoId)sql"_s,
                                       params));
}

// The columns passed here must stay the same as those in Rep_DCHeqe and Rep_PCHeqe, or total and
// list would filter differently. With no matching cheque the sum is 0, not null.
engine::ResultSet reportSum(engine::ProcedureContext& ctx, bool received)
{
    engine::Params params;
    const QString where =
        received ? reportConditions(ctx, kReceivedArguments, u"F.Ch_SeAcc"_s, u"C.Ch_DtAcc"_s, params)
                 : reportConditions(ctx, kIssuedArguments, u"C.Ch_P_AccBank"_s, u"F.Ch_DtAcc"_s, params);
    params.insert(u"Type"_s, received ? ReceivedCheque : IssuedCheque);
    return ctx.db.query(uR"sql(
        SELECT COALESCE(SUM(C.Ch_Price), 0) AS S_Price, COUNT(*) AS S_Count
        FROM Cheqe C)sql"_s +
                            kFirstRowJoin + uR"sql(
        WHERE C.Ch_Type = :Type AND C.Ch_IsLastStatus = 1)sql"_s +
                            where,
                        params);
}

// Names no database, so the same text runs on any year's connection. Its column order must match
// the headings set in GetDataOfCheqeInOderYears, which puts the year's name in front.
const QString kYearChequesStatement = uR"sql(
    SELECT C.Ch_ShDate AS ChDate, C.Ch_Price AS ChPrice, C.Ch_Jary AS ChJary, C.Ch_Place AS ChPlace,
           C.Ch_Status AS Chstatus, C.Ch_Desc AS ChDesc, P.Guy_Code AS GCode, P.G_Name AS GName, P.Tel AS GTel,
           P.mobile AS GMobile, P.Addr AS Gaddr
    FROM Cheqe C
    LEFT JOIN Cheqe F ON F.Ch_AutoId = CASE WHEN C.FS_AutoId > 0 THEN C.FS_AutoId ELSE C.Ch_AutoId END
    LEFT JOIN Guys_Acc GA ON GA.Acc_Code = F.Ch_SeAcc
    LEFT JOIN Guys P ON P.Guy_Code = GA.G_Code
    WHERE C.Ch_Type = 0 AND C.Ch_IsLastStatus = 1 AND C.Ch_No = :No
    ORDER BY C.Ch_Date, C.Ch_AutoId)sql"_s;

int GetDataOfCheqeInOderYears(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString number = engine::args::text(ctx, u"ChNO"_s);
    // The company is found from the current database's own entry in Years; its years then come
    // newest first. If the current database is not listed there, no year is searched.
    const auto years = db.query(uR"sql(
        SELECT Y.Year_Name, Y.Year_DbNAme FROM %1.Years Y
        WHERE Y.Co_Id = (SELECT O.Co_Id FROM %1.Years O WHERE LOWER(O.Year_DbNAme) = LOWER(:Db))
        ORDER BY Y.Year_Sall DESC, Y.Year_Id DESC)sql"_s.arg(engine::kMasterDb),
                                {{u"Db"_s, db.database()}});
    // Headings are set before the search, so an empty number or no match still returns a complete,
    // empty result set.
    engine::ResultSet out;
    out.columns =
        QStringList{u"dbyear"_s} + QStringList{u"ChDate"_s,   u"ChPrice"_s, u"ChJary"_s, u"ChPlace"_s,
                                               u"Chstatus"_s, u"ChDesc"_s,  u"GCode"_s,  u"GName"_s,
                                               u"GTel"_s,     u"GMobile"_s, u"Gaddr"_s};
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]{0,62}$"_s);
    for (const engine::Row& year : years.rows) {
        const QString name = year[1].toString().trimmed();
        // The name comes from a table: only a plain database name that exists is read.
        if (number.isEmpty() || !plainName.match(name).hasMatch())
            continue;
        const bool own = name.compare(db.database(), Qt::CaseInsensitive) == 0;
        // A year may be listed while its database is gone; it is skipped so the remaining years
        // are still searched.
        if (!own && !db.engine().databaseExists(name))
            continue;
        // Lives for one pass of the loop, so at most one extra connection is open at a time. The
        // current year is read through the caller's own connection and leaves this null.
        std::unique_ptr<engine::Connection> other;
        if (!own)
            other = db.engine().connectWithoutSession(name);
        const auto rows = (own ? db : *other).query(kYearChequesStatement, {{u"No"_s, number}});
        for (const engine::Row& r : rows.rows)
            out.rows << (engine::Row{year[0]} + r);
    }
    ctx.addResultSet(std::move(out));
    return 1;
}

} // namespace

// addFunction takes handlers that return their rows; add takes the one that attaches its result
// set to the context and returns a code.
void registerChequeReportFunctions()
{
    engine::ProcedureRegistry& reg = engine::procedures();
    reg.addFunction(u"Rep_DCHeqe"_s, Rep_DCHeqe);
    reg.add(u"GetDataOfCheqeInOderYears"_s, GetDataOfCheqeInOderYears);
    reg.addFunction(u"Rep_PCHeqe"_s, Rep_PCHeqe);
    reg.addFunction(u"Rep_DCHeqe_Sum"_s, [](engine::ProcedureContext& ctx) { return reportSum(ctx, true); });
    reg.addFunction(u"Rep_PCHeqe_Sum"_s, [](engine::ProcedureContext& ctx) { return reportSum(ctx, false); });
}

} // namespace server::treasury

#include "ReturnedCheques.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/parties/PartyBalances.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// Received (Ch_Type 0) current rows bounced (2), or given back to the payer (4) after a bounce; the chain's
// first row names the payer and the money voucher. The return records are summed per chain once (a
// correlated test per cheque scanned the chains for every row).
const QString kReturnedChequesStatement = uR"sql(
    SELECT C.Ch_AutoId, V.Nu_Vajh, C.Ch_No, C.Ch_UserCode, C.Ch_ShDate, C.Ch_Desc, C.Ch_Price, F.Ch_SeAcc,
           LTRIM(RTRIM(A.Acc_Name)) AS T_Name, COALESCE(RR.Settled, 0) AS RCheqeState,
           CASE WHEN RR.WithOwner = 1 THEN 'U' ELSE '' END AS Chr_Place
    FROM Cheqe C
    JOIN Cheqe F ON F.Ch_AutoId = C.Ch_Chain
    LEFT JOIN (SELECT RC.Ch_Chain AS Chain, MAX(CASE WHEN R.ChR_Status = 1 THEN 1 ELSE 0 END) AS Settled,
                      MAX(CASE WHEN R.ChR_Place = 'C' THEN 1 ELSE 0 END) AS WithOwner
               FROM CheqeReturns R JOIN Cheqe RC ON RC.Ch_AutoId = R.Ch_AutoID
               GROUP BY RC.Ch_Chain) RR ON RR.Chain = C.Ch_Chain
    LEFT JOIN H_Vajh V ON V.Id_Vajh = F.Vajh_Id
    LEFT JOIN Accounting_Code A ON A.Acc_Code = F.Ch_SeAcc
    WHERE C.Ch_Type = 0 AND C.Ch_IsLastStatus = 1
      AND (C.Ch_Status = 2 OR (C.Ch_Status = 4 AND RR.Chain IS NOT NULL))%1
    ORDER BY C.Ch_Date, C.Ch_AutoId)sql"_s;

engine::ResultSet Rep_ReturnCheqe(engine::ProcedureContext& ctx)
{
    QString where;
    engine::Params p;
    const QString party = engine::args::text(ctx, u"G_Code"_s);
    if (!party.isEmpty()) {
        where +=
            u" AND (F.Ch_SeAcc = :Party OR F.Ch_SeAcc IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :Party))"_s;
        p.insert(u"Party"_s, party);
    }
    const QDate from = parties::balanceDateArgument(ctx.param(u"AzDate"_s));
    if (from.isValid()) {
        where += u" AND C.Ch_Date >= :FromDay"_s;
        p.insert(u"FromDay"_s, from.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s);
    }
    const QDate to = parties::balanceDateArgument(ctx.param(u"TaDate"_s));
    if (to.isValid()) {
        where += u" AND C.Ch_Date <= :ToDay"_s;
        p.insert(u"ToDay"_s, to.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s);
    }
    // The number and the back number are compared as typed: blanks are part of what was written.
    for (const auto& [arg, column] :
         {std::pair{u"Ch_No"_s, u"C.Ch_No"_s}, std::pair{u"Ch_UserCode"_s, u"C.Ch_UserCode"_s}}) {
        const QVariant v = ctx.param(arg);
        if (v.isNull() || v.toString().isEmpty())
            continue;
        where += u" AND "_s + column + u" = :"_s + arg;
        p.insert(arg, v.toString());
    }
    const qint64 price = engine::args::money(ctx, u"Ch_Price"_s);
    if (price > 0) {
        where += u" AND C.Ch_Price = :Price"_s;
        p.insert(u"Price"_s, price);
    }
    return ctx.db.query(kReturnedChequesStatement.arg(where), p);
}

} // namespace

void registerReturnedCheques()
{
    static std::once_flag once;
    std::call_once(once, [] { engine::procedures().addFunction(u"Rep_ReturnCheqe"_s, Rep_ReturnCheqe); });
}

} // namespace server::finreports

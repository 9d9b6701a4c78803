/*
 * Answers one query over money voucher lines joined to their headers, filtered by whichever
 * arguments the caller supplies. The procedure grows a WHERE suffix and a parameter map side by
 * side, so a condition and its bound value are added together or not at all. The finished suffix
 * then goes into a fixed statement along with the SQL expressions for the two account sides.
 * Registration makes the function reachable by name through the engine's procedure registry.
 */
#include "MoneyVoucherReport.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/parties/PartyBalances.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// A receipt's line debits the business's account (Dt_Acc), a payment's credits it (Se_Acc); the other side
// is the voucher's counter-party (a card line keeps a heading there, not the party).
const QString kOwnSide = u"CASE WHEN H.Type_Vajh = 0 THEN D.Dt_Acc ELSE D.Se_Acc END"_s;
const QString kCounterSide = u"H.Acc_TarafHesab"_s;

// Both account joins are LEFT, so a line whose code has no row in Accounting_Code still appears,
// with null names. %3 touches :Type, so each added condition must begin with a space.
const QString kMoneyReportStatement = uR"sql(
    SELECT D.Ch_No, D.V_Price, D.V_Desc, D.V_ShDate, H.ShDate_Vajh, D.Ch_Place,
           LTRIM(RTRIM(A.Acc_Name)) AS Acc_Name, A.Acc_Code, LTRIM(RTRIM(T.Acc_Name)) AS AccTName,
           T.Acc_Code AS AccTCode, D.V_kind AS Vajh_kind, H.Note_Vajh AS Note_VAjh, D.Ch_OzName, D.Ch_OzCode,
           D.Ch_City, D.Ch_UserCode, D.Ch_Jary
    FROM D_Vajh D
    JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
    LEFT JOIN Accounting_Code A ON A.Acc_Code = %1
    LEFT JOIN Accounting_Code T ON T.Acc_Code = %2
    WHERE H.Type_Vajh = :Type%3
    ORDER BY H.Nu_Vajh, D.V_SysNo)sql"_s;

engine::ResultSet Rep_Vajh(engine::ProcedureContext& ctx)
{
    // Any value other than 1, null included, selects type 0.
    engine::Params p{{u"Type"_s, ctx.param(u"Type_Vajh"_s).toInt() == 1 ? 1 : 0}};
    QString where;
    const QString day = ctx.param(u"DateType"_s).toInt() == 1
                            ? u"H.Tarikh_Vajh"_s
                            : u"CASE WHEN D.V_kind IN ('0', '4') THEN H.Tarikh_Vajh ELSE D.V_Date END"_s;
    const QDate from = parties::balanceDateArgument(ctx.param(u"AzDAte"_s));
    if (from.isValid()) {
        where += u" AND "_s + day + u" >= :FromDay"_s;
        p.insert(u"FromDay"_s, from.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s);
    }
    const QDate to = parties::balanceDateArgument(ctx.param(u"TaDate"_s));
    if (to.isValid()) {
        where += u" AND "_s + day + u" <= :ToDay"_s;
        // The end bound reaches the day's last second: with TaDate 2024-03-05, a voucher stamped
        // 14:30 that day is kept.
        p.insert(u"ToDay"_s, to.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s);
    }
    const QString party = engine::args::text(ctx, u"TCode"_s);
    // The direct comparison still matches an account that has no Guys_Acc row, where the subquery
    // finds nothing.
    if (!party.isEmpty()) {
        where += u" AND ("_s + kCounterSide + u" = :Party OR "_s + kCounterSide +
                 uR"sql( IN (SELECT O.Acc_Code FROM Guys_Acc O
                             WHERE O.G_Code IN (SELECT P.G_Code FROM Guys_Acc P WHERE P.Acc_Code = :Party))))sql"_s;
        p.insert(u"Party"_s, party);
    }
    const QVariant kind = ctx.param(u"V_kind"_s);
    // Null must be tested first, because toInt() would turn it into 0, a real kind.
    if (!kind.isNull() && kind.toInt() >= 0) {
        where += u" AND D.V_kind = :Kind"_s;
        p.insert(u"Kind"_s, QString::number(kind.toInt()));
    }
    const qint64 price = engine::args::money(ctx, u"V_Price"_s);
    if (price > 0) {
        const int comparison = ctx.param(u"V_Price_Status"_s).toInt();
        where += comparison == MoneyAtMost    ? u" AND D.V_Price <= :Price"_s
                 : comparison == MoneyAtLeast ? u" AND D.V_Price >= :Price"_s
                                              : u" AND D.V_Price = :Price"_s;
        p.insert(u"Price"_s, price);
    }
    // The three-argument arg() substitutes in one pass, so inserted text is not scanned again for
    // placeholders.
    return ctx.db.query(kMoneyReportStatement.arg(kOwnSide, kCounterSide, where), p);
}

} // namespace

void registerMoneyVoucherReport()
{
    // Repeated calls register the function only once.
    static std::once_flag once;
    std::call_once(once, [] { engine::procedures().addFunction(u"Rep_Vajh"_s, Rep_Vajh); });
}

} // namespace server::finreports

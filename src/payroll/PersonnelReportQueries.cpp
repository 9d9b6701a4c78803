/*
 * Reads the rows of three personnel reports straight from the invoice tables, one statement per
 * call on the connection the caller passes. The functions share no state and change no data. The
 * date limits are compared as stored Solar texts, so they must have the same fixed-width form as
 * the columns. Where a report covers both sales and returns, a flag picks the statement, and both
 * statements give the same column names so that one grid can show either.
 */
#include "PersonnelReportQueries.h"

#include "server/pos/PosProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

// The total is the price less both discounts, plus Tot_Af, less Tot_Ka, plus tax: 1000 with
// discounts of 50 and 50, Tot_Af 30, Tot_Ka 10 and tax 90 gives 1010. In the sales statement the
// column names come from the first SELECT, and its ORDER BY counts positions: 7 is the kind's
// text, 1 the number. Since the kind's text differs between the branches, UNION can merge rows of
// one kind but not of two.
engine::ResultSet commissionRows(engine::Connection& db, const QString& employee, const QString& from,
                                 const QString& to, bool returns)
{
    const engine::Params p{{u"PCode"_s, employee}, {u"AzDate"_s, from}, {u"TaDate"_s, to}};
    if (returns)
        return db.query(uR"sql(
            SELECT NuBFO AS FNu, MarketManPrice, MarketManDesc, PCode_MarketMan,
                SumPrice - (SumTakhfif + UnTakhfif) + Tot_Af - Tot_Ka + Sum_Tax AS TotPrice, BFO_Date AS FDate,
                'برگشت از فروش' AS FactorType
            FROM H_BFO WHERE PCode_MarketMan = :PCode AND BFO_Date >= :AzDate AND BFO_Date <= :TaDate
            ORDER BY FactorType, FNu)sql"_s,
                        p);
    // UNION, not UNION ALL: identical rows appear once.
    return db.query(uR"sql(
        SELECT NuFO AS FNu, MarketManPrice, MarketManDesc, PCode_MarketMan,
            SumPrice - (SumTakhfif + UnTakhfif) + Tot_Af - Tot_Ka + Sum_Tax AS TotPrice, FO_Date AS FDate,
            'فروش کالا' AS FactorType
        FROM H_FO WHERE PCode_MarketMan = :PCode AND FO_Date >= :AzDate AND FO_Date <= :TaDate
        UNION
        SELECT R_Nu, MarketManPrice, MarketManDesc, PCode_MarketMan,
            SumPrice - (SumTakhfif + UnTakhfif) + Tot_Af - Tot_Ka + Sum_Tax, R_FDate, 'فروش خرده'
        FROM H_Tillery WHERE PCode_MarketMan = :PCode AND R_FDate >= :AzDate AND R_FDate <= :TaDate
        UNION
        SELECT H_FS_Nu, MarketManPrice, MarketManDesc, PCode_MarketMan,
            H_FS_SumPrice - (H_FS_KTakhfif + H_FS_Takhfif) + H_FS_Tot_Af - H_FS_Tot_Ka + H_FS_Sum_Tax, H_FS_ShDate,
            'خدمات'
        FROM H_FS WHERE PCode_MarketMan = :PCode AND H_FS_ShDate >= :AzDate AND H_FS_ShDate <= :TaDate
        ORDER BY 7, 1)sql"_s,
                    p);
}

// A sale counts as settled when its voucher's total equals price less discounts plus tax: 1000
// with discounts of 100 and tax 90 needs exactly 990. The LEFT JOIN keeps a sale without a
// voucher; its Tot_Vajh is null, the comparison is not true, and the ELSE branch marks it
// unsettled.
engine::ResultSet courierRows(engine::Connection& db, const QString& courier, const QString& from,
                              const QString& to)
{
    // The Solar date of the sale, not its date-time: a sale made during the last day is on or before it.
    return db.query(uR"sql(
        SELECT T.R_Nu, T.R_FDate, T.R_NuOnDAte, T.SumPrice + T.Sum_Tax - (T.UnTakhfif + T.SumTakhfif) AS Tot_Price,
            T.Nu_Havaleh, V.Nu_Vajh AS V_Nu, T.UnTakhfif + T.SumTakhfif AS UnTakhfif, V.Tot_Vajh,
            CASE WHEN V.Tot_Vajh = T.SumPrice - (T.UnTakhfif + T.SumTakhfif) + T.Sum_Tax THEN 'تسويه شده'
                ELSE 'عدم تسويه' END AS Tasvie,
            T.B_Name, T.B_Addr, T.B_Tel1, T.B_Tel2
        FROM H_Tillery T LEFT JOIN H_Vajh V ON V.Nu_Vajh = T.V_Nu
        WHERE T.PCode_Messenger = :PMessanger AND T.R_FDate >= :AzDate AND T.R_FDate <= :TaDate
            AND T.Cash_Code = :Main
        ORDER BY T.R_Nu DESC)sql"_s,
                    {{u"PMessanger"_s, courier},
                     {u"AzDate"_s, from},
                     {u"TaDate"_s, to},
                     {u"Main"_s, QString::fromLatin1(server::pos::kMainCashCode)}});
}

// The employee is found through the invoice's account: the account leads to a party, and the
// party's PersonelCode to the employee. The account's name is joined with LEFT JOIN, so an account
// without a name row still gives its invoice.
engine::ResultSet employeeSalesRows(engine::Connection& db, const QString& employee, const QString& from,
                                    const QString& to, bool returns)
{
    const engine::Params p{{u"PCode"_s, employee}, {u"AzDate"_s, from}, {u"TaDate"_s, to}};
    // A return is matched by its credited account, whereas a sale is matched by its debited one.
    if (returns)
        return db.query(uR"sql(
            SELECT H.SumPrice, H.SumTakhfif + H.UnTakhfif AS tot_Takhfif, LTRIM(A.Acc_Name) AS Taraf,
                H.BFO_Date AS FDate, H.NuBFO AS FNu
            FROM H_BFO H JOIN Guys_Acc GA ON GA.Acc_Code = H.Credit_AccCode
            JOIN Guys G ON G.Guy_Code = GA.G_Code LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Credit_AccCode
            WHERE G.PersonelCode = :PCode AND H.BFO_Date >= :AzDate AND H.BFO_Date <= :TaDate
            ORDER BY H.BFO_Date)sql"_s,
                        p);
    return db.query(uR"sql(
        SELECT H.SumPrice, H.SumTakhfif + H.UnTakhfif AS tot_Takhfif, LTRIM(A.Acc_Name) AS Taraf,
            H.FO_Date AS FDate, H.NuFO AS FNu
        FROM H_FO H JOIN Guys_Acc GA ON GA.Acc_Code = H.Debit_AccCode
        JOIN Guys G ON G.Guy_Code = GA.G_Code LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Debit_AccCode
        WHERE G.PersonelCode = :PCode AND H.FO_Date >= :AzDate AND H.FO_Date <= :TaDate
        ORDER BY H.FO_Date)sql"_s,
                    p);
}

} // namespace payroll

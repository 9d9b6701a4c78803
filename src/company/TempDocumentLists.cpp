/*
 * Builds the SQL and bound values for the document lists and their detail views; nothing here runs
 * a query. Where a list has optional conditions, they are appended to a fixed SELECT and ORDER BY
 * goes on last, so a new condition must be added before it. The page's option numbers are turned
 * into column codes through small tables or range checks. A caller's value reaches the SQL text
 * only as a named parameter.
 */
#include "TempDocumentLists.h"

#include "base/SolarDate.h"

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

// The issued filter of the status option on a NuLastStatus column.
QString statusCondition(int status)
{
    // Each text opens with a space and AND, so it can only follow a statement that already has a
    // WHERE. Status 0, or any other number, adds nothing.
    switch (status) {
    case 1:
        return u" AND H.NuLastStatus IS NOT NULL"_s;
    case 2:
        return u" AND H.NuLastStatus IS NULL"_s;
    default:
        return {};
    }
}

} // namespace

std::optional<TempListStatement> tempListStatement(int kind, const TempListFilter& f)
{
    TempListStatement s;
    switch (kind) {
    case 1: {
        // Option position to D_Type: 0 (sale) gives '1', 1 (purchase) gives '0'. The index is
        // clamped below, so a type of 7 reads the last entry, '3'.
        static const char* const kTypes[] = {"1", "0", "2", "3"};
        s.sql =
            uR"sql(SELECT H.Id, H.NuDraft, H.Items, H.Sum_Price, H.Sum_Takhfif, H.Tot_Price, H.Draft_ShDate AS sh_date,
    H.Note, H.D_Type, H.NuLastStatus
FROM H_Draft H WHERE H.D_Kind = '0' AND H.D_Type = :T)sql"_s +
            statusCondition(f.status) + u" ORDER BY H.Id"_s;
        s.params.insert(u"T"_s, QString::fromLatin1(kTypes[qBound(0, f.type, 3)]));
        return s;
    }
    case 2:
        s.sql =
            uR"sql(SELECT H.Id_Ghabz, H.NuGhabz, H.Items, H.HG_ShDate AS sh_Date, H.Note, TRIM(A.Acc_Name) AS Taraf
FROM H_Ghabz H JOIN Accounting_Code A ON A.Acc_Code = H.Taraf_AccCode
WHERE H.GH_Kind = :K ORDER BY H.NuGhabz)sql"_s;
        s.params.insert(u"K"_s, f.type == 1 ? 7 : 8);
        return s;
    case 3:
        s.sql =
            uR"sql(SELECT H.Id, H.D_Type, H.NuDraft, TRIM(A.Acc_Name) AS Taraf, H.Draft_ShDate AS sh_date, H.Tot_Price,
    CASE H.D_Type WHEN '0' THEN 'خريد' WHEN '1' THEN 'فروش' ELSE '' END AS P_Type, H.NuLastStatus
FROM H_Draft H JOIN Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode
LEFT OUTER JOIN H_PreFactor P ON P.D_Id = H.Id
WHERE H.D_Kind = '1')sql"_s;
        // Type 2, both, falls outside the test and leaves the list without a type condition.
        if (f.type == 0 || f.type == 1) {
            s.sql += u" AND H.D_Type = :T"_s;
            s.params.insert(u"T"_s, QString::number(f.type));
        }
        s.sql += statusCondition(f.status) + u" ORDER BY H.Id"_s;
        return s;
    case 4:
        // Outer joins keep a transfer in the list when either warehouse code has no row in
        // AnbarId; that name is then null.
        s.sql = uR"sql(SELECT T.T_Id, T.Ha_Nu, T.Re_Nu, T.T_SabtDate, T.T_Note, S.A_Name AS Source, D.A_Name AS Dest,
    T.Re_Id
FROM TransAnbar T LEFT OUTER JOIN AnbarId D ON D.A_Code = T.D_ACode
LEFT OUTER JOIN AnbarId S ON S.A_Code = T.S_ACode
ORDER BY T.T_Id)sql"_s;
        return s;
    case 5: {
        // The last two differ from kind 1's order: here option 2 is the purchase return, '3', and
        // option 3 the sales return, '2'. Option 4 adds no condition.
        static const char* const kTypes[] = {"0", "1", "3", "2"};
        s.sql =
            uR"sql(SELECT H.Id, H.D_Type, H.NuDraft, TRIM(A.Acc_Name) AS Taraf, H.Draft_ShDate AS sh_date, H.Tot_Price,
    CASE H.D_Type WHEN '0' THEN 'خريد' WHEN '1' THEN 'فروش' WHEN '2' THEN 'ب فروش' WHEN '3' THEN 'ب خريد' ELSE ''
    END AS P_Type, H.NuDelFactor
FROM H_Draft H JOIN Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode
WHERE H.D_Kind = '4')sql"_s;
        if (f.type >= 0 && f.type <= 3) {
            s.sql += u" AND H.D_Type = :T"_s;
            s.params.insert(u"T"_s, QString::fromLatin1(kTypes[f.type]));
        }
        s.sql += u" ORDER BY H.Id"_s;
        return s;
    }
    case 6: {
        // Origin counts from 1 because 0 means every order, hence the minus one below: 2 binds
        // WEB.
        static const char* const kOrigins[] = {"APP", "WEB", "APK"};
        s.sql =
            uR"sql(SELECT H.Id, H.D_Type, H.NuDraft, TRIM(A.Acc_Name) AS Taraf, H.Draft_ShDate AS sh_date, H.Tot_Price,
    H.NuLastStatus
FROM H_Draft H JOIN Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode
WHERE H.D_Kind = '2')sql"_s +
            statusCondition(f.status);
        if (f.origin >= 1 && f.origin <= 3) {
            s.sql += u" AND H.Exporter = :E"_s;
            s.params.insert(u"E"_s, QString::fromLatin1(kOrigins[f.origin - 1]));
        }
        // BETWEEN takes in both end days. One invalid date drops the whole range instead of
        // leaving it open at one end.
        if (IsValidSolarDate(f.fromDate) && IsValidSolarDate(f.toDate)) {
            s.sql += u" AND H.Draft_ShDate BETWEEN :F AND :L"_s;
            s.params.insert(u"F"_s, f.fromDate);
            s.params.insert(u"L"_s, f.toDate);
        }
        s.sql += u" ORDER BY H.Id"_s;
        return s;
    }
    default:
        return std::nullopt;
    }
}

TempListStatement draftDetailsStatement(int dKind, qint64 number)
{
    // The kind is bound as text, as the D_Kind literals above are quoted, while the number stays
    // an integer.
    return {
        uR"sql(SELECT H.Sum_Price, H.Sum_Takhfif, P.Customer_Title, P.Customer_Addr, P.Customer_Tel, P.KindOfBalance,
    P.GarantySharayet, P.DescRiption, P.Exp_PreFactor_ShDate
FROM H_Draft H JOIN Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode
LEFT OUTER JOIN H_PreFactor P ON P.D_Id = H.Id
WHERE H.D_Kind = :K AND H.NuDraft = :Nu)sql"_s,
        {{u"K"_s, QString::number(dKind)}, {u"Nu"_s, number}}};
}

TempListStatement draftLinesStatement(qint64 id)
{
    return {uR"sql(SELECT L.*, K.K_Name1, W.A_Name
FROM D_Draft L JOIN KalaId K ON K.K_Code = L.K_Code JOIN AnbarId W ON W.A_Code = L.A_Code
WHERE L.D_Id = :DId ORDER BY L.RowID)sql"_s,
            {{u"DId"_s, id}}};
}

TempListStatement noteLinesStatement(qint64 id, QChar ghabzKind)
{
    // Table and column names cannot be bound, so they are put in with arg from two fixed pairs;
    // the id is a parameter.
    const bool issue = ghabzKind == u'H';
    return {uR"sql(SELECT L.K_Code, L.K_Qty1, K.K_Name1, W.A_Name
FROM %1 L JOIN KalaId K ON K.K_Code = L.K_Code JOIN AnbarId W ON W.A_Code = L.A_Code
WHERE L.%2 = :ID ORDER BY L.RowID)sql"_s.arg(issue ? u"D_Havaleh"_s : u"D_Resid"_s,
                                             issue ? u"Id_Havaleh"_s : u"Id_Resid"_s),
            {{u"ID"_s, id}}};
}

} // namespace company

/*
 * Turns a stored draft or a stock transfer into a template job: the rows are queried here,
 * collected with the variables in a TemplatePrintJob and handed to PrintWithTemplate, whose result
 * goes back to the caller unchanged. Both draft functions run the same two queries and differ in
 * the base report and in the kind and type values the template is shown. No state is kept between
 * calls, so a second print reads the rows again.
 */
#include "DraftPrints.h"

#include "TemplatePrint.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

bool PrintDraftDocument(engine::Connection& db, int dKind, int dType, qint64 number, bool sendFax)
{
    // The pair goes in twice: first to find the draft, then as the values the template sees.
    return PrintDraftDocumentAs(db, u"PreFactor_S"_s, dKind, dType, number, dKind, dType, sendFax);
}

bool PrintDraftDocumentAs(engine::Connection& db, const QString& baseReport, int dKind, int dType,
                          qint64 number, const QVariant& draftKindVar, const QVariant& draftTypeVar,
                          bool sendFax)
{
    // One key serves both queries, so header and lines come from the same draft. Kind and type are
    // part of it because the statements do not select by number alone.
    const engine::Params key{
        {u"K"_s, QString::number(dKind)}, {u"T"_s, QString::number(dType)}, {u"N"_s, number}};
    TemplatePrintJob job;
    job.baseReport = baseReport;
    job.sendFax = sendFax;
    // The LEFT JOINs keep the header row when the account or the H_PreFactor row is absent; the
    // columns taken from there are then NULL.
    job.dataSets.append({u"Header"_s,
                         db.query(uR"sql(
        SELECT H.NuDraft, H.Draft_ShDate, A.Acc_Name, H.Items, H.Sum_Price, H.Sum_Takhfif, H.Sum_Tax,
            H.Sum_Afzayandeh, H.Sum_Kahandeh, H.Tot_Price, H.Note, P.Customer_Title, P.Customer_Addr,
            P.Customer_Tel, P.Exp_PreFactor_ShDate, P.KindOfBalance, P.GarantySharayet, P.DescRiption
        FROM H_Draft H LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Draftt_AccCode
            LEFT JOIN H_PreFactor P ON P.D_Id = H.Id
        WHERE H.D_Kind = :K AND H.D_Type = :T AND H.NuDraft = :N)sql"_s,
                                  key),
                         {u"Sum_Price"_s, u"Sum_Takhfif"_s, u"Sum_Tax"_s, u"Sum_Afzayandeh"_s,
                          u"Sum_Kahandeh"_s, u"Tot_Price"_s}});
    // Tax and duty reach the template as one column: a Tax of 30 and a Duty of 10 arrive as 40.
    job.dataSets.append({u"Lines"_s,
                         db.query(uR"sql(
        SELECT K.K_Name1, U.Name, D.K_Qty1, D.Price, D.Takhfif, D.Sum_Price, D.Tax + D.Duty AS Tax
        FROM D_Draft D JOIN H_Draft H ON H.Id = D.D_Id JOIN KalaId K ON K.K_Code = D.K_Code
            LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE H.D_Kind = :K AND H.D_Type = :T AND H.NuDraft = :N ORDER BY D.RowID)sql"_s,
                                  key),
                         {u"Price"_s, u"Takhfif"_s, u"Sum_Price"_s, u"Tax"_s}});
    // Shown values only: they may differ from dKind and dType, which alone select the rows.
    job.variables.insert(u"Draft_Type"_s, draftTypeVar);
    job.variables.insert(u"Draft_Kind"_s, draftKindVar);
    job.variables.insert(u"NuPreFactor"_s, QString::number(number));
    return PrintWithTemplate(job);
}

// receiptNumber and receiptId must name the same note, since Kala is selected by the number and
// MS_Detail by the id. A serial row counts as quantity 1, so three serials of one item give three
// rows.
bool PrintStockTransfer(engine::Connection& db, const StockTransferPrint& t)
{
    TemplatePrintJob job;
    job.baseReport = u"Rep_Trans_Kala"_s;
    job.dataSets.append({u"Kala"_s,
                         db.query(uR"sql(
        SELECT L.K_Code, K.K_Name1, U.Name AS U_Name, L.K_Qty1, W.A_Name
        FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid JOIN KalaId K ON K.K_Code = L.K_Code
            JOIN AnbarId W ON W.A_Code = L.A_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE H.Type_ghabz = 0 AND H.NuGhabz = :NuGhabz ORDER BY L.RowID)sql"_s,
                                  {{u"NuGhabz"_s, t.receiptNumber}}),
                         {}});
    // Models, batches and serials of the lines, one row each.
    job.dataSets.append({u"MS_Detail"_s,
                         db.query(uR"sql(
        SELECT M.K_Code, M.M_Code AS Detail, M.Qty FROM M_Resid M WHERE M.ID_Resid = :Id_Resid
        UNION ALL SELECT E.K_Code, E.BatchNo, E.Qty FROM Exp_Resid E WHERE E.ID_Resid = :Id_Resid
        UNION ALL SELECT S.K_Code, S.SerialNu, 1 FROM S_Resid S WHERE S.ID_Resid = :Id_Resid
        ORDER BY 1, 2)sql"_s,
                                  {{u"Id_Resid"_s, t.receiptId}}),
                         {}});
    job.variables.insert(u"SH_Resid"_s, QString::number(t.receiptNumber));
    job.variables.insert(u"SH_Havaleh"_s, QString::number(t.issueNumber));
    job.objectTexts.insert(u"Mab"_s, t.source);
    job.objectTexts.insert(u"Magh"_s, t.dest);
    return PrintWithTemplate(job);
}

} // namespace report

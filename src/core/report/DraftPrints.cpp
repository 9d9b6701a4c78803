#include "DraftPrints.h"

#include "TemplatePrint.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

bool PrintDraftDocument(engine::Connection& db, int dKind, int dType, qint64 number, bool sendFax)
{
    const engine::Params key{
        {u"K"_s, QString::number(dKind)}, {u"T"_s, QString::number(dType)}, {u"N"_s, number}};
    TemplatePrintJob job;
    job.baseReport = u"PreFactor_S"_s;
    job.sendFax = sendFax;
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
    job.dataSets.append({u"Lines"_s,
                         db.query(uR"sql(
        SELECT K.K_Name1, U.Name, D.K_Qty1, D.Price, D.Takhfif, D.Sum_Price, D.Tax + D.Duty AS Tax
        FROM D_Draft D JOIN H_Draft H ON H.Id = D.D_Id JOIN KalaId K ON K.K_Code = D.K_Code
            LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE H.D_Kind = :K AND H.D_Type = :T AND H.NuDraft = :N ORDER BY D.RowID)sql"_s,
                                  key),
                         {u"Price"_s, u"Takhfif"_s, u"Sum_Price"_s, u"Tax"_s}});
    job.variables.insert(u"Draft_Type"_s, dType);
    job.variables.insert(u"Draft_Kind"_s, dKind);
    job.variables.insert(u"NuPreFactor"_s, QString::number(number));
    return PrintWithTemplate(job);
}

} // namespace report

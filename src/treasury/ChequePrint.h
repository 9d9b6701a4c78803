#pragma once

// A term cheque of a money voucher printed on one of its bank's layouts: "cheqechap.fr3" from the company's
// report folder, its objects placed and sized by the layout's millimetres from the cheque's top-left corner
// and given the layout's fonts, the voucher line bound. The money-voucher forms call PrintChequeOnLayout
// through the operation "PrintChequeOnLayout" (CId, V_SysNo, the line still temporary, payee, party name)
// → true when the cheque went to its output.

#include "server/engine/Connection.h"
#include "server/treasury/ChequeBooks.h"

#include <QString>

namespace report
{
class Report;
struct ReportTemplate;
} // namespace report

namespace treasury
{

struct ChequePrintRequest {
    qint64 layoutId = 0;   // CId
    qint64 lineId = 0;     // V_SysNo of the voucher line
    bool temporary = true; // TmpDVajh while the voucher is built, D_Vajh once issued
    QString payee;         // typed on the cheque-print page; the party's name when empty
    QString partyName;
};

// The template's file name.
QString ChequeTemplateFile();
// "فايل گزارش در مسير گزارشات يافت نشد\r\n" + the file's path.
QString ChequeTemplateMissingText(const QString& folder);

// Places the objects "Vajh", "Date", "Price", "DPrice" and "DDate" by the layout: the page is the cheque,
// without margins; a description box stored as zeros is not printed.
void ApplyChequeLayout(report::ReportTemplate& design, const server::treasury::ChequeLayout& layout);

// Loads the template from `folder` into `rep`, applies the layout and binds the line ("SDACCheqe") and the
// layout ("SDACQuery1"). False, with the message shown, when the template is missing or the layout or the
// line is not found.
bool PrepareChequeReport(report::Report& rep, const QString& folder, engine::Connection& db,
                         const ChequePrintRequest& request);

// On the year's printing desk: prepared as above, then shown or printed without the letterhead.
bool PrintChequeOnLayout(const ChequePrintRequest& request);

// Registers "PrintChequeOnLayout".
void registerChequePrintOperations();

} // namespace treasury

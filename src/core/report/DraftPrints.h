#pragma once

// The prints of the documents that never became final.
//
// The print of a saved draft document ("PreFactor_S"), shared by the draft entry form and the draft
// editor: the header and lines are read here with bound statements and given to the template as the
// datasets "Header" and "Lines", with the variables Draft_Kind, Draft_Type and NuPreFactor.

#include "server/engine/Connection.h"

namespace report
{

// Prints the draft of the pair and number; with sendFax the output goes to the fax form. True when the
// print went out.
bool PrintDraftDocument(engine::Connection& db, int dKind, int dType, qint64 number, bool sendFax = false);
// The same print under another base report, with the variables Draft_Kind and Draft_Type as given (the
// outlet's requests print through "OZPreFactor" with their own values).
bool PrintDraftDocumentAs(engine::Connection& db, const QString& baseReport, int dKind, int dType,
                          qint64 number, const QVariant& draftKindVar, const QVariant& draftTypeVar,
                          bool sendFax);

// The print of a stock transfer ("Rep_Trans_Kala"): its receipt note's lines as the dataset "Kala" (bound by
// NuGhabz), their variant rows as "MS_Detail" (by Id_Resid), the variables SH_Resid and SH_Havaleh, and the
// warehouses' names in the text objects "Mab" (source) and "Magh" (destination).
struct StockTransferPrint {
    qint64 receiptNumber = 0, receiptId = 0, issueNumber = 0;
    QString source, dest;
};
bool PrintStockTransfer(engine::Connection& db, const StockTransferPrint& transfer);

} // namespace report

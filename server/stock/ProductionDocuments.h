#pragma once

// Production and conversion documents (ManFKala with its issue side H_MF_H / D_MF_H, its receipt side
// H_MF_R / D_MF_R and its cost lines ManFLinkAcc). One issuing procedure serves the conversion form, the
// item-details dialog and the till's line dialog: the materials leave through the stock service at the
// moving average, the products enter as a priced receipt whose value the server computes (materials plus
// cost lines), and the voucher passes through work in process, all in the call's transaction.
//
//   Sabte_TabdilKala (TmpId_Manf_H materials, TmpId_Manf_R products, Sg_Nu_ManF 0 for the next number,
//     ManF_ID the formula or 0, Manf_Kind, Manf_ShDate or Manf_Date, ManF_Desc, Order_Num, Order_Client,
//     Order_FDate, Order_Note, Sg_NuSanad the voucher or 0): outputs Sg_Nu_ManF, Sg_NuManf_H (issue note),
//     Sg_NuManf_R (receipt note), Sg_NuSanad (M_Num); RETURN_VALUE ProductionIssued or a refusal.
//   Sabte_ConvertUnit (ours): the conversion form's one call. K_Code, A_Code and K_Qty of the converted
//     item, the table "Parts" (K_Code, A_Code, K_Qty, Price), Sg_Nu_ManF, Manf_ShDate, ManF_Desc,
//     Order_Note: the parts' stock rows, both temporary invoices and the issue, or nothing on a refusal.
//   Create_View_Tabdil (Nu_ManF): the document copied into the temporary tables for the editor (both
//     headers, their lines at the values the notes carried, the variant rows, the cost lines); outputs
//     ID_TmpManfH, ID_TmpManfR; -1 for an unknown number or a document without notes.
//   Correction_TabdileKala (Sg_NuSanad, Manf_Date, TmpId_Manf_H, TmpId_Manf_R, Nu_ManF, ManF_Desc,
//     Order_Num, Order_Client, Order_FDate, Order_Note): both notes replaced under their numbers, the
//     product valued again from the materials' new values and the cost lines, the voucher lines posted
//     again under the same link into the chosen voucher; ProductionCorrectionResult.
//   del_TabdilKala (Nu_ManF, CHK_Ctrl): both notes voided, the voucher lines taken back, the document gone.

#include "server/engine/Connection.h"

#include <functional>

namespace server::stock
{

// Added under -7, -8 and -9 by every form that issues production: a company made before the seed chart
// carried the production headings has to choose them itself, and this names where.
inline QString productionHeadingsHint()
{
    return QStringLiteral(
        "\rسرفصل را در «تنظيمات حسابداري»، صفحه «حسابهاي مرتبط با توليد كالا» تعيين نماييد.");
}

// Where the formula's wage or overhead has no active cost account: not a setting of the program but a cost
// line of the product's own formula.
inline QString productionCostLinesHint()
{
    return QStringLiteral("\rدستمزد يا سربار فرمول اين کالا حساب هزينه فعال ندارد: در «فرمول توليد محصول»، "
                          "بخش «حساب هاي هزينه»، براي هر نوع (W دستمزد / O سربار) که مبلغ دارد حساب فعالي تعيين "
                          "نماييد.");
}

// The answers of Sabte_TabdilKala, in the numbering the sale-line production reads; each form maps these
// names to its own texts (the conversion form's differ from -14 on).
enum ProductionResult {
    ProductionIssued = 1,
    ProductionNoTmpHeader = -1,
    ProductionNothingToIssue = -2,
    ProductionGoodsShort = -3,
    ProductionIssueNoteTaken = -4,
    ProductionReceiptNoteTaken = -5,
    ProductionNumberTaken = -6,
    ProductionNoWipAccount = -7,       // Acc_InManuf_Mojodi unset, or no account can be made under it
    ProductionNoMaterialsAccount = -8, // the account the materials leave from
    ProductionNoProductAccount = -9,   // the account the products enter on
    ProductionFailed = -10,
    ProductionModelShort = -11,
    ProductionModelMismatch = -12,
    ProductionColorShort = -13,
    ProductionProductModelMismatch = -14,
    ProductionExpiryMismatch = -15,
    ProductionExpiryShort = -16,
    ProductionProductExpiryMismatch = -17,
    ProductionSerialMismatch = -18,
    ProductionSerialShort = -19,
    ProductionProductSerialMismatch = -20,
    ProductionMaterialUnvalued = -21, // a material no movement has valued yet
    ProductionNoCostAccount = -22,    // the formula carries a wage or overhead but no active account of it
    // Ours, after the listed ones.
    ProductionBadDate = -23,        // not a date of the year
    ProductionBadLine = -24,        // a line without a positive quantity, an item not in its warehouse
    ProductionBadCostLine = -25,    // a cost line with a negative amount or an account not postable
    ProductionBadConversion = -26,  // a part that is not a finer part item of the converted one
    ProductionVoucherRefused = -27, // the chosen voucher missing or finalised, or the year closed
};

// The answers of del_TabdilKala.
enum ProductionDeleteResult {
    ProductionDeleted = 1,
    ProductionDeleteVoucherLocked = -2, // its voucher is finalised, or a reconciliation ticked a line
    ProductionDeleteGoodsShort = -3,
    ProductionDeleteFailed = -5, // no such document
    ProductionDeleteModelShort = -6,
    ProductionDeleteColorShort = -7,
    ProductionDeleteExpiryShort = -8,
};

// The answers of Correction_TabdileKala (the editor's texts follow these numbers); ours after -31.
enum ProductionCorrectionResult {
    ProdCorrectionApplied = 1,
    ProdCorrectionNoTmpHeader = -1,
    ProdCorrectionVoucherFinal = -2, // the document's voucher, or the chosen one, is finalised
    ProdCorrectionNothing = -3,
    ProdCorrectionNoFormula = -5, // not a conversion, and written by an older build without its formula
    ProdCorrectionModelMismatch = -7,
    ProdCorrectionModelShort = -13,
    ProdCorrectionColorShort = -14,
    ProdCorrectionNoAmount = -15, // a material no movement has valued
    ProdCorrectionNoQuantity = -16,
    ProdCorrectionExpiryShort = -17,
    ProdCorrectionExpiryMismatch = -18,
    ProdCorrectionSerialShort = -21,
    ProdCorrectionSerialMismatch = -22,
    ProdCorrectionMaterialsShort = -30,
    ProdCorrectionProductShort = -31,
    ProdCorrectionNoDocument = -32,     // no document has the number
    ProdCorrectionBadDate = -33,        // the date, or the order date, is not a date of the year
    ProdCorrectionBadOrder = -34,       // an ordering party that is no account
    ProdCorrectionBadCostLine = -35,    // a negative amount, an account not postable
    ProdCorrectionNoAccounts = -36,     // the work-in-process or item accounts cannot be had
    ProdCorrectionVoucherMissing = -37, // the chosen voucher does not exist, or the year is closed
    ProdCorrectionFailed = -38,
    ProdCorrectionBadConversion = -39, // a conversion's parts no longer come to the converted item
};

// Where the issue stands, for tests that stop it between its steps.
enum class ProductionStage { MaterialsIssued, ProductsReceived, Posted };
void setProductionStageHook(std::function<void(ProductionStage)> hook);

// The document list: every document, newest first, with its kind's name (F_Kind), the ordering party's name
// and the product's name (the formula's product, else the first product received). Outer joins: a
// conversion has neither formula nor party and is listed all the same.
engine::ResultSet productionDocuments(engine::Connection& db);
// One document's products (K_Qty1, K_Name1, A_Name, Nu_Resid, M_Num, Unit_Price, Sum_Price) and materials
// (K_Qty1, K_Name1, A_Name, Nu_Havaleh, M_Num), by Id_ManF.
engine::ResultSet productionProducts(engine::Connection& db, qint64 idManF);
engine::ResultSet productionMaterials(engine::Connection& db, qint64 idManF);

void registerProductionDocuments();

} // namespace server::stock

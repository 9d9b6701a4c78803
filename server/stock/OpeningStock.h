#pragma once

// The opening stock of goods in the company's first fiscal year (each one transaction, registered by name):
//   Sodore_BY_Mojodi;1  (TmpId, SBYM_Kind)   SodoreByMojodiResult
//       posts the temporary document's lines as opening stock: one receipt note numbered -1 or below
//       (GH_Kind 9) through the stock service, with its models, colours, batches and serials; the opening
//       quantity and unit value of each stock row (Inventory.BYearMojodi, BYearArzesh) and the item's
//       KalaId.Q_BYM; and the opening voucher's lines, linked to the note (LinkNumber.NuGhabz): the
//       opening-stock account debited with each line's value, capital credited with their total.
//   Del_BY_M;1          (A_Code, K_Code)     DelByMojodiResult
//       takes back the opening stock of one item in one warehouse: the note, what it moved, its stock-row
//       figures and exactly the voucher lines linked to it.
//   Del_BY_TmpLine;1    (TmpHeader_id, RowID) 1, or -1 when the header has no such line
//       takes the line of a refused posting back off its temporary document, its models, batches and
//       serials going back to row 0 (where the entry dialog's pickers keep them), so the next attempt
//       posts one line.
//
// Accounts (AutoCode, AutoHesab): capital AccCode_Sarmayeh (-1 when not a postable account); when the
// company has more than one shareholder the credit goes on the opening-balance account TarazeEftetahi
// instead (-2 when not postable) for the user to divide among the shareholders' capital in the opening
// voucher, and the answer is 2; the opening-stock account (-3): under periodic inventory
// Acc_Mojodi_begin_year, under perpetual inventory the inventory account the issuing credits with the cost
// of sales (Acc_Kh_Kolly in summary posting, the item's account under Acc_KH line by line).

#include "server/engine/Connection.h"

#include <functional>

namespace server::stock
{

void registerOpeningStockProcedures();

enum SodoreByMojodiResult {
    BymPosted = 1,
    BymPostedCapitalLeft = 2, // several shareholders: the credit stands on the opening-balance account
    // Checked first: a later year's opening stock is what the year closing brought over.
    BymNotFirstYear = -8,
    BymNoCapitalAccount = -1,
    BymNoOpeningBalanceAccount = -2,
    BymNoStockAccount = -3,
    BymNoTmpHeader = -4,
    BymNothingToPost = -5, // no line, a line without a positive quantity and value, or not in the warehouse
    BymOpeningVoucherFinal = -6,
    BymAlreadyPosted = -7,  // the item has opening stock in the warehouse (or twice in the document)
    BymPostingFailed = -10, // the stock service refused the note (variants that do not add up, a serial
                            // number in stock already) or the voucher refused its lines
    BymHeldElsewhere = -52, // another live workstation holds the temporary document (Host, UserCode out)
};

enum DelByMojodiResult {
    BymDeleted = 1,
    BymNoOpeningStock = -1,
    BymDelOpeningVoucherFinal = -2,
    BymBroughtOver = -3, // brought over from the previous year by its closing
    BymGoodsWouldGoNegative = -4,
    BymDeleteFailed = -5, // the note holds other goods too (a head-office sending): it goes whole elsewhere
    BymModelIssued = -7,
    BymColorIssued = -8,
    BymBatchIssued = -9,
    BymSerialIssued = -10,
};

enum DelByTmpLineResult {
    BymTmpLineRemoved = 1,
    BymTmpLineMissing = -1,
};

// Tests stop a posting between its steps to show that the transaction leaves nothing behind.
enum class OpeningStage { NoteWritten, VoucherPosted };
void setOpeningStageHook(std::function<void(OpeningStage)> hook);

} // namespace server::stock

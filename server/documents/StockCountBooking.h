#pragma once

// Booking the head office's verdict on a closed stock count. An accepted count ("AC") issues its
// shortage lines (RealMojodi - Count1 at K_Arzesh) as a missing-goods expense invoice (Sodore_Fz_Mafghod)
// charged to the goods-missing account (AutoHesab.Acc_Hesabe_Mafghod), and its surplus lines as a
// purchase (Sodore_F_KH) credited to the same account; the numbers are taken here. A tracked item's line
// carries the variant rows (models and their colours, batches, serials) whose counts differ from the
// variant stock, so the stock service accepts it. Any other verdict ("NA") records the verdict with -1
// numbers. Then the tag's result columns: GetResultDateAzCnt and FinishDate now, the verdict and remark,
// the amounts the head office accepted and the two numbers.
//
// bookStockCount runs inside the caller's transaction (a savepoint of it) under the tag row's lock; a tag
// already settled is never booked again: the answer is its stored numbers (BookSettledBefore). A refusal
// leaves nothing of either invoice.
//
// Procedure (registered by registerStockCountBooking): Book_StockTaking;1 (ST_Num, CntResultKind,
// CntResultDesc, CntAmountOfAdd, CntAmountOfKas; NuFactorMiss, NuFactorAdd, Fz_Result out) answers the
// codes below.

#include "server/engine/Connection.h"

namespace server::documents
{

enum StockCountBookingResult {
    BookDone = 1,
    BookSettledBefore = 2, // the verdict was recorded already: the stored numbers are answered
    BookNoTag = -1,
    BookNotClosed = -2,       // the outlet has not closed the count
    BookNoAccount = -3,       // AutoHesab.Acc_Hesabe_Mafghod is not set
    BookVariantsDiffer = -4,  // a tracked item's variant differences do not make one quantity (K_Code)
    BookShortageRefused = -5, // the missing-goods invoice was refused (Fz_Result its code)
    BookSurplusRefused = -6,  // the purchase was refused (Fz_Result its code)
    BookBadVerdict = -7,      // a verdict other than "AC" or "NA"
};

struct StockCountVerdict {
    qint64 tagNumber = 0; // ST_Num
    QString kind;         // "AC" or "NA"
    QString remark;
    qint64 amountOfAdd = 0, amountOfKas = 0; // ten-thousandths
};

struct StockCountBooked {
    int code = 0;
    qint64 shortageNumber = -1; // NuFactorMiss
    qint64 surplusNumber = -1;  // NuFactorAdd
    int refusal = 0;            // the refusing procedure's own code
    qint64 proposal = 0;        // NewNum: the number proposed instead when the refusal is a number taken
    QString item;               // the item a BookVariantsDiffer is about
};

StockCountBooked bookStockCount(engine::Connection& db, const StockCountVerdict& verdict);

void registerStockCountBooking();

} // namespace server::documents

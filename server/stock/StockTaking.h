#pragma once

// Stock-taking tags and their counts (each procedure one transaction, registered by name):
//   New_StockTacking;1 (ST_Num, BeginDate, Stock_ACode, WareHouseman1, WareHouseman2, VisibilityUSer)
//       NewStockTagResult; a new tag gets one line per active item with a stock row in the warehouse,
//       its system stock the row's Mojodi (one statement).
//   Del_StockTaking;1 (ST_Num)   DelStockTagResult; the lines and every variant count of the tag go.
//   Set_StockTakingCount;1 (ST_ID, K_Code, Count1, AddToCount)   StockCountResult, output Count1: the
//       count of the item's line replaced, or added to (an empty count counting as 0).
//   Set_StockTakingCounts;1 (ST_ID, AddToCount, Counts: a table of Code and Qty in the order taken)
//       StockCountSaved, output Rows (lines written); result sets: the codes no item of the warehouse has,
//       the rows (Code, Qty) of items tracked by model, batch or serial (left to the caller, which splits
//       them row by row), and the codes of rows whose quantity is negative or no number.
//   Refresh_StockTaking;1 (ST_ID)   StockCountResult: lines for the warehouse's active items the tag lacks,
//       then every line's system stock set to the present stock.
//   Fill_StockTakingUncounted;1 (ST_ID, FillKind 0 zero / 1 system stock, K_Name, GI_Group, GI_Section,
//       M_Code)   StockCountResult, output Rows: the empty counts of the lines the page shows under the
//       same filters, in one statement.
//   CalcArzesh_DStocking;1 (StID, inDate)   StockValueResult: each line's difference, its kind, the
//       item's moving average and the difference's value rounded to the rial.
//   Close_StockTaking;1 (ST_Num)   CloseStockTagResult (K_Code out naming the item a refusal is about).
// Every writer of counts refuses a tag that is closed (Finished): the closing promises the counts no
// longer change.

#include "server/engine/Connection.h"

namespace server::stock
{

enum NewStockTagResult {
    StockTagCreated = 1,
    StockTagNumberUsed = -1,
    StockTagOpenExists = -2,  // a tag without a recorded verdict (FinishDate null) exists
    StockTagOpenShift = -3,   // a counter sale of a shift not yet closed (unpaid, no sales voucher)
    StockTagUnsentShift = -4, // a closed shift not yet sent to the head office
    StockTagBadInput = -1525, // no such warehouse, a number of 0 or less, a date that is none
};

enum DelStockTagResult {
    StockTagDeleted = 1,
    StockTagNotFound = -1,
    StockTagSettled = -2,       // the head office's verdict is recorded
    StockTagSurplusIssued = -3, // a surplus invoice was issued for it
    StockTagSentToCentre = -4,  // sent to the head office
};

enum StockCountResult {
    StockCountSaved = 1,
    StockCountNoLine = -1,   // the tag has no line of the item
    StockCountClosed = -2,   // the tag is closed (Finished)
    StockCountBadValue = -3, // a negative count, or one that is no finite number
    StockCountNoTag = -4,
};

enum StockValueResult {
    StockValued = 1,
    StockValueNoTag = -1,
    StockValueClosed = -2,
};

enum CloseStockTagResult {
    StockTagClosed = 1,
    StockCloseNoTag = -1,
    StockCloseAlready = -2,
    StockCloseNoLines = -3,
    StockCloseUncounted = -4,      // a line without a count
    StockCloseUnvalued = -5,       // a difference without a value (K_Code out)
    StockCloseVariantsDiffer = -6, // a tracked item's counted models, batches or serials do not add up
                                   // to its count, or a model's colours to the model (K_Code out)
};

// The tag's lines as the count page shows them: active items with a stock row in the tag's warehouse.
// `extra` is a program-made condition on K (KalaId) and D (D_StockTaking).
QString shownStockTakingLines(const QString& columns, const QString& extra);

// Whether the tag is closed; nullopt when there is no such tag. Locks the tag's row (FOR UPDATE on
// PostgreSQL) so that a count and the closing meet in order.
std::optional<bool> lockStockTag(engine::Connection& db, qint64 stId);

void registerStockTakingProcedures();

} // namespace server::stock

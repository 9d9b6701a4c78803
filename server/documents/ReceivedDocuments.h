#pragma once

// The documents the head office sends the outlet, booked once (registered by registerDocumentsServer). Each
// call is one transaction; what it books and its journal row in OzInbox commit together or not at all.
//
// - Oz_BookReceived (Source "R" a sending / "H" a taking-back, Doc_Kind "KH", "BYM", "BKH" or "EYM", Oz_Id,
//   Oz_Nu, Items, SumPrice, DraftNu, ServerDate, ContentKey, table Lines: KCode, K_Qty, K_Price, K_Takh,
//   K_Arzesh, K_Tax, K_Hazine; outputs LocalNu, LinkNu, NuSanad, NuGhabz, IssueResult, LineCode):
//   the temporary invoice and its lines (New_TmpHFactor, N_TmpBill_Record), the count and sum check on
//   exact amounts, the next number, the issue (Sodore_F_KH crediting the head office's account,
//   Sodore_BY_Mojodi, Sodore_F_BKH debiting it), for a taking-back the return request it answers closed
//   (outlet requests only), and the journal row, State "B". A document the journal holds already is not
//   booked again: the answer is ReceivedBefore with its stored numbers.
// - Oz_UnbookReceived (Source, Oz_Id): the head office refused the acknowledgement for certain: the
//   booked invoice is cancelled (Del_F_KH / Del_F_BKH), the return request reopened and the journal row
//   removed. A refused cancellation (goods sold from it meanwhile) leaves everything as it was.
// - Oz_InboxAcknowledged (Source, Oz_Id): the head office accepted the acknowledgement (State "A").
// - Oz_InboxAcknowledgedExcept (Source, table Offered: Oz_Id): booked rows of the source the head office no
//   longer offers count as acknowledged.
// - Outlet.Sodore_OzRecipeChangePrice (TmpId, OzApproveID, AppDesc; OzActID out): the decree's new prices
//   (the temporary invoice's lines: K_Code, Price the new retail price, K_Num the head office's line id)
//   through the goods price writer, OzRecipeChangePr_H and _R, the temporary invoice removed. A decree
//   applied before answers its stored OzActID and changes nothing.
// - Outlet.Del_OzRecipeChangePrice (RecipeID): the old prices back through the price writer and the
//   decree's rows removed; 123, or -123 with nothing changed. A decree not applied answers 123.
// - Oz_SettleStockCount (ST_Num, CntResultKind, CntResultDesc, CntAmountOfAdd, CntAmountOfKas; outputs as
//   Book_StockTaking): the stock-taking booking of the verdict, the outlet state back to "N" and the
//   verdict's journal row (Source "S", the two invoice numbers), in one transaction; a tag settled before
//   answers its stored numbers.
// - Oz_StockCountSent (ST_Num, TmpId, Outcome "U" the answer was lost / "C" recorded): "U" remembers the
//   send; "C" sets the outlet state "C" with the reason "ST" and forgets it.

#include "server/engine/Connection.h"

namespace server::documents
{

enum ReceivedBookingResult {
    ReceivedBooked = 1,
    ReceivedBefore = 2,        // in the journal already: its stored numbers are answered
    ReceivedLineRefused = -1,  // N_TmpBill_Record refused a line (LineCode, IssueResult its code)
    ReceivedNoLines = -2,      // the document has no line
    ReceivedTotalsDiffer = -3, // the line count or the sum of the lines differs from the header's
    ReceivedIssueRefused = -4, // the issuing procedure refused (IssueResult its code)
    ReceivedNoAccount = -5,    // the head office's party (Oz_CntCode) has no account
    ReceivedBadKind = -6,      // a kind other than the four, or a kind of the other source
    ReceivedOtherContent = -7, // the journal holds this id with other content
};

enum ReceivedUnbookResult {
    UnbookDone = 1,
    UnbookCancelRefused = -1, // the cancelling procedure refused (DelResult its code)
    UnbookOpeningStock = -2,  // opening stock is not taken back by the exchange
    UnbookNotBooked = -3,     // no journal row, or one acknowledged already
};

enum DecreeResult {
    DecreeNothingInTmp = -1, // the temporary invoice has no line
    DecreeNoTmp = -2,        // no temporary invoice of that id
    DecreeFailed = -123,     // a price the price writer refused, a decree id not positive
    DecreeUndone = 123,
};

void registerReceivedDocuments();

} // namespace server::documents

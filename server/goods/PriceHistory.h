#pragma once

// The price-change history of the year database (PHistory_H, PHistory_D).
//
// Every writer of list prices records, in its own transaction and before it writes, one header per call and
// one line per item and price kind whose price the call changes (old and new price), when the company keeps
// price history (Co_Options.LogPriceHistory). A call that changes no price leaves no header.
//
// ApprovePriceChange;1 (PrH_ID, UserCode): a manager's approval of one change, stamped with the server's date
//   and the user; it is never taken back. RETURN_VALUE 1 approved; -1 no such change; -2 already approved
//   (nothing written).

#include "server/engine/Connection.h"

#include <QList>
#include <QString>

namespace server::goods
{

enum ApprovePriceChangeResult {
    PriceChangeApproved = 1,
    PriceChangeNotFound = -1,
    PriceChangeAlreadyApproved = -2,
};

// One price kind a call changes: the history's kind ("KH", "FO", "RE", "F2".."F5"), the KalaId column and
// the name of the bound parameter that holds the new price.
struct PriceLevelChange {
    QString kind;
    QString column;
    QString param;
};

// The history's kind of a KalaId price column (K_PrKH → "KH"); empty for another column.
QString priceKindOfColumn(const QString& column);

// Whether the company of `db`'s fiscal year keeps price history.
bool keepsPriceHistory(engine::Connection& db);

// Records the change about to be written: the goods of KalaId matching `where` (a program-made condition
// over KalaId, its values in `p`, which also holds each change's new price) whose price of a changing kind
// differs from the new one. Answers the new header's id, or 0 when nothing changes (no header is left).
// With `intoEvent` (a header of this transaction) the lines join that event instead, and it is answered:
// a change made of several calls (a decree's items, each at its own price) is one event to approve.
qint64 recordPriceChange(engine::Connection& db, const QString& user, const QList<PriceLevelChange>& changes,
                         const QString& where, const engine::Params& p, qint64 intoEvent = 0);

void registerPriceHistoryProcedures();

// The statements of the history's list, every value bound. Dates are Solar texts "yyyy/mm/dd".
// Headers (PrH_ID, PrH_User, UserName, PrH_Date, Chk_Staus, AStaus, Chk_Date, UserChk), newest first;
// `ranged` binds :AzDate and :TaDate.
QString priceHistoryHeadersSql(bool ranged);
// The lines of header :H (phd_rID, K_Code, K_UserCode by :CodeKind, K_Name1, PrKind, KindText, OldPr, NewPr,
// L_PKH: the last purchase price issued on or before the change's date), of the kinds listed (all when
// none); the kinds are bound as :Kind0, :Kind1 ... (see priceKindParams).
QString priceHistoryLinesSql(int kindCount);
engine::Params priceKindParams(const QStringList& kinds, engine::Params p = {});
// The goods without a history line in a header dated from :AzDate to :TaDate (K_Code, K_UserCode by
// :CodeKind, K_Name1, All_Inventory): one statement over the goods.
QString unchangedGoodsSql();
// The text a kind shows ("KH" is "قیمت خرید"); empty for another text.
QString priceKindText(const QString& kind);

} // namespace server::goods

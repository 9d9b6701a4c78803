#pragma once

// The counter-sale discount rules (TilleryDiscount_H, TilleryDiscount_D, made by the line-entry module)
// and the discount a counter-sale line gets from them. A rule of kind "A" discounts the whole invoice by an
// amount or a percent; a rule of kind "L" gives its listed goods their own discounts. Every writer first
// takes the counter row of the rule ids, so two workstations meet in order and the date-overlap check of
// the second sees the rule the first stored.

#include "base/Currency.h"
#include "server/engine/Connection.h"

namespace server::pos
{

void registerTilleryDiscount();

// The connection-local goods of the rule being edited (#TmpKalaTillery_Discount: K_RowId, K_Code, K_Name,
// K_Price, Kind 0 amount 1 percent), dropped when present and made again; New_TilleryDiscount and
// Edit_TilleryDiscount read it on the same connection.
void prepareTmpKalaTilleryDiscount(engine::Connection& db);
void dropTmpKalaTilleryDiscount(engine::Connection& db);

inline constexpr const char* kWholeInvoiceRule = "A";
inline constexpr const char* kListedGoodsRule = "L";
inline constexpr const char* kDefaultFromTime = "00:01:00";
inline constexpr const char* kDefaultToTime = "23:59:00";
// Dis_FreeKind / RD_FreeKind / Kind.
enum TilleryDiscountKind { DiscountAmount = 0, DiscountPercent = 1, DiscountPerItem = 2 };

// New_TilleryDiscount: SugRD_ID (0: the next of the counter; another id is taken when free), Dis_FromDate,
// Dis_ToDate (Solar text or a date), Dis_FromTime, Dis_ToTime ("hh:mm:ss"; empty: 00:01:00 and
// 23:59:00), Dis_Note, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty; the goods of an "L" rule from
// #TmpKalaTillery_Discount. A new rule is active and its Dis_Priority is above every other rule's.
// Output RD_ID.
// Edit_TilleryDiscount: RD_ID and the same fields; the goods are replaced in the same transaction, the
// priority and the active flag kept.
enum SaveTilleryDiscountResult {
    TilleryDiscountSaved = 1,
    // No note, a date or time that is none, the first day after the last, an unknown kind, an "A" rule
    // without a discount above 0 (a percent above 100), an "L" rule without goods or with an unknown or
    // repeated item or a discount below 0, a suggested id taken, no such rule to edit.
    TilleryDiscountFailed = -1,
    // Ours: the dates meet another rule's as the editor's check counts them (an "A" rule meets every
    // rule, an "L" rule the "A" rules).
    TilleryDiscountOverlap = -2,
};

// Del_TilleryDiscount: RD_ID; its goods go with it.
enum DelTilleryDiscountResult { TilleryDiscountDeleted = 1, DelTilleryDiscountFailed = -1 };

// Move_TilleryDiscount (ours): RD_ID, Up (1: towards the higher priorities, 0: down). The "L" rule changes
// places with its neighbour in the list's order (Dis_Priority descending, then the newest first); the
// first rule moved up or the last moved down stays where it is.
enum MoveTilleryDiscountResult {
    TilleryDiscountMoved = 1,
    TilleryDiscountNotMoved = 0,
    MoveTilleryDiscountFailed = -1, // no such "L" rule
};

// The rule in force at a Solar date and a time "hh:mm:ss": active, Dis_FromDate + Dis_FromTime at or before
// and Dis_ToDate + Dis_ToTime at or after it (bounds inclusive).
struct TilleryRuleInForce {
    qint64 id = 0; // 0: none
    QString kindOfKala;
    int freeKind = 0;
    Currency freeQty;
};
// The counter-sale form's rule: the "A" rule in force, else the "L" rule in force of the highest priority,
// then the newest. The table function TilleryDiscountInForce answers it at the server's clock (columns
// RD_ID, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty; no row when none).
TilleryRuleInForce tilleryRuleInForce(engine::Connection& db, const QString& solarDate, const QString& time);

// The discount of a counter-sale line: among the "L" rules in force that list the item, the highest
// priority, then the newest; an amount per unit times the quantity, or a percent of quantity times unit
// price brought to whole rials with halves to even; never more than the line's gross. 0 without a rule.
// The table function CalcTilleryTakhfif (K_Code, K_UPrice, K_Qty; column KalaTakhfif) answers it at the
// server's clock.
Currency tilleryLineDiscount(engine::Connection& db, const QString& kCode, Currency unitPrice,
                             double quantity, const QString& solarDate, const QString& time);
// The arithmetic alone, for a rule's kind and value.
Currency tilleryDiscountOf(int freeKind, Currency freeQty, Currency unitPrice, double quantity);

} // namespace server::pos

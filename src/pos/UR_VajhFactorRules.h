#pragma once

// The arithmetic of the counter-sale payment form, apart from its widgets: what the customer owes, what
// is left to settle, a discount's move of the default cash row, the "+" fill of a cash row and the
// settlement check's verdict.

#include "base/Currency.h"

#include <optional>

namespace vajhfactor
{

struct PaymentAmounts {
    Currency goods;      // Ed_TotKalaPrice
    Currency additions;  // SumOfEzafatFactor
    Currency deductions; // SumOfKosoratFactor
    Currency discount;   // Ed_Takhfif
    Currency cheques;    // Ed_SumCheqe
    Currency cash;       // SumOfAllPrice
    Currency card;       // Cx_SumCredit
    Currency points;     // edtSumOfPointDiscount
};

// Cx_Koll: goods plus additions less deductions and the discount.
Currency Receivable(const PaymentAmounts& a);
// Ed_Mandeh: the receivable less every kind of money taken (positive: still owed; negative: overpaid).
Currency Remaining(const PaymentAmounts& a);

// percent × amount / 100 to whole rials, halves to the even neighbour.
Currency PercentOf(Currency amount, double percent);

// A changed discount and the default cash row. With all the cash in the default row it takes what is left
// of the receivable after the other money; otherwise it gives up (or takes back) only the change of the
// discount, when it holds that much. nullopt: the default row cannot take the change.
std::optional<Currency> DefaultRowAfterDiscount(const PaymentAmounts& before, Currency newDiscount,
                                                Currency defaultRow);

// "+" on a cash row holding `value`: the row's new amount, or nullopt when it stays.
std::optional<Currency> FillRow(Currency value, Currency remaining);

// The settlement check of a counter sale sold without credit.
enum class Settlement {
    Settled,     // nothing left
    Underpaid,   // money is missing
    OfferChange, // overpaid, and the default row can give the change back
    ChangeTooBig // overpaid beyond what the default row holds
};
Settlement SettlementOf(Currency remaining, Currency defaultRow);

// Loyalty points turned into a discount by a plan of `step` points to `perStep` rials.
// The discount offered for the points: whole steps only.
Currency PointsDiscount(int points, int step, Currency perStep);
// The largest multiple of the step not above the points (0 below 0).
int PointsOnStep(int points, int step);
// The arrow keys of the points: up one step when that stays within what is available (brought down to a
// multiple of the step), down one step when that lands on one; never below 0.
int PointsUp(int points, int step, int available);
int PointsDown(int points, int step);

} // namespace vajhfactor

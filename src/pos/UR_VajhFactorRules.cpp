#include "UR_VajhFactorRules.h"

namespace vajhfactor
{

Currency Receivable(const PaymentAmounts& a)
{
    return a.goods + a.additions - (a.deductions + a.discount);
}

Currency Remaining(const PaymentAmounts& a)
{
    return Receivable(a) - (a.cheques + a.cash + a.card + a.points);
}

Currency PercentOf(Currency amount, double percent)
{
    return amount.multiplied(percent / 100.0, Rounding::HalfEven).round(0, Rounding::HalfEven);
}

std::optional<Currency> DefaultRowAfterDiscount(const PaymentAmounts& before, Currency newDiscount,
                                                Currency defaultRow)
{
    PaymentAmounts after = before;
    after.discount = newDiscount;
    if (before.cash == defaultRow)
        // The cheques, cards and points already taken stay; the row takes only what remains.
        return Receivable(after) - (after.cheques + after.card + after.points);
    // Only the change: a second raise must not take the first one again.
    const Currency change = newDiscount - before.discount;
    if (defaultRow >= change)
        return defaultRow - change;
    return std::nullopt;
}

std::optional<Currency> FillRow(Currency value, Currency remaining)
{
    if (remaining > Currency())
        return value + remaining;
    if (value > Currency() && value >= -remaining)
        return value + remaining;
    return std::nullopt;
}

Settlement SettlementOf(Currency remaining, Currency defaultRow)
{
    if (remaining.isZero())
        return Settlement::Settled;
    if (remaining > Currency())
        return Settlement::Underpaid;
    return defaultRow >= -remaining ? Settlement::OfferChange : Settlement::ChangeTooBig;
}

Currency PointsDiscount(int points, int step, Currency perStep)
{
    if (step <= 0 || points <= 0)
        return Currency();
    return perStep * (points / step);
}

int PointsOnStep(int points, int step)
{
    if (points <= 0 || step <= 0)
        return 0;
    return points / step * step;
}

int PointsUp(int points, int step, int available)
{
    int next = points;
    if (points + step <= available)
        next = PointsOnStep(points + step, step);
    return next < 0 ? 0 : next;
}

int PointsDown(int points, int step)
{
    int next = points;
    if (step > 0 && (points - step) % step == 0)
        next = points - step;
    return next < 0 ? 0 : next;
}

} // namespace vajhfactor

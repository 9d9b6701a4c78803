#pragma once

// The totals of a temporary invoice are the database's: triggers on both engines keep them after every
// write, whatever wrote it (the store's procedures, a form's direct line edit, a tax or profit
// recalculation, an addition edited in the picker).
//
// - A line's Sum_Price (gross) = K_Qty1 x Price truncated to whole rials, the quantity first rounded to
//   three decimals (half away from zero) from its 15-digit decimal form, then integer arithmetic only:
//   2.3 x 100 is 230, never 229.99.
// - Over item lines (K_Kind 'F'): Items (count), Sum_Price, Sum_Takhfif, Sum_Profit, and
//   Sum_Tax = sum(K_Tax + K_Duty). Award lines are outside the payable and count nowhere.
// - Sum_Afzayandeh / Sum_Kahandeh: TmpFOU rows of the header whose definition (OU) is an addition /
//   a deduction; Sum_Karmozd: the TmpFKarmozd rows.
// - Tot_Takhfif = Sum_Takhfif + Un_Takhfif;
//   Tot_Price = Sum_Price - Tot_Takhfif + Sum_Tax + Sum_Afzayandeh - Sum_Kahandeh.
// A header's totals are recomputed from its rows on every change of the header row too, so a total
// written directly does not stick.

#include <QtGlobal>

#include <functional>
#include <optional>

namespace engine
{
class Connection;
}

namespace server::invoices
{

// The quantity in thousandths, rounded half away from zero from its 15-significant-digit decimal text
// (PostgreSQL's own conversion of a double to numeric), so both engines agree.
qint64 milliQuantity(double quantity);
// The quantity a line keeps: its thousandths, the precision its value, its note and the stock are
// computed on, so the four agree.
double keptQuantity(double quantity);
// Gross of a line in ten-thousandths: whole rials of quantity x price (price in ten-thousandths),
// truncated toward zero.
qint64 lineGross(double quantity, qint64 price);
// The same gross computed in 128 bits; nothing when the quantity is not a finite number or the gross is
// past what 64 bits hold (lineGross and the database's LineGross would refuse it). Writers of a line test it
// first.
std::optional<qint64> checkedLineGross(double quantity, qint64 price);

// Runs `write`, which inserts many lines under the header `headerId`, with the header's totals computed once
// after it instead of once per line (a per-line recompute over all lines grows with the square of their
// count); the totals come out exactly as the per-line triggers would leave them. For use inside the
// caller's transaction or alone: a failing write leaves neither its lines nor the mark behind it.
void insertLinesWithTotalsOnce(engine::Connection& db, qint64 headerId, const std::function<void()>& write);

// Removes a temporary invoice whole: the header first, its lines by their reference to it, so that no
// removed line recomputes a header that is going (which, line by line, grows with the square of their count).
void removeTmpInvoice(engine::Connection& db, qint64 headerId);

void registerInvoiceTotals();

} // namespace server::invoices

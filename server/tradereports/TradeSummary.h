#pragma once

// Summary_Rep_Factor (Kind: 1 sales with the counter sales, 2 purchases, 3 sales returns, 4 purchase
// returns; then the line functions' named filters TCode, KCode, AzDate, TaDate, AzTime, TaTime,
// K_Sazandeh, ...; a filter not given or null is no condition): one row with the invoice-level amounts of
// the invoices holding a line that passes the filters, each invoice once: S_FactorTaKhfif (invoice
// discounts), S_Tax, S_Af (additions), S_Ka (deductions), S_Hazine (expenses; 0 on the returns).

#include "server/stock/TradeLines.h"

#include <optional>

namespace server::tradereports
{

// Refusals, in the order they are checked.
enum SummaryRepFactorResult { SummaryComputed = 0, SummaryUnknownKind = -1 };

// The trade kind of a summary kind number; none for a number outside 1 to 4.
std::optional<stock::TradeKind> summaryTradeKind(int kind);

void registerTradeSummary();

} // namespace server::tradereports

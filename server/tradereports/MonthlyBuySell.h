#pragma once

// MonthLy_BuySell (S_Kind 0 purchases, 1 sales with the counter sales, 2 purchase returns, 3 sales returns;
// G_Code party account, K_Code item, AzDate, TaDate, G_Kind 0 quantity, 1 unit price, 2 amount; K_Group,
// K_GroupItem, K_Sazandeh): one row per party and item with lines of the kind in the range, T_Name, K_Code,
// K_Name, then one column per Solar month of the range in order, named "yyyy/mm" (with no dates, the
// months the lines fall in). A cell is the month's quantity, its amount (the lines less their discounts)
// or the amount over the quantity; a month without lines, or unit price with no quantity, is empty.

#include "server/stock/TradeLines.h"

#include <QStringList>

namespace server::tradereports
{

// Refusals, in the order they are checked.
enum MonthlyBuySellResult { MonthlyComputed = 0, MonthlyUnknownKind = -1, MonthlyUnknownMeasure = -2 };

// The month columns "yyyy/mm" from the month of the first Solar date to that of the second, in order.
QStringList solarMonthsBetween(const QString& from, const QString& to);

// The procedure's rows of a range with both dates, grouped in memory (where the engine reads rows itself the
// server's grouping of every line costs far more); the same rows as the statement's, in its order.
engine::ResultSet monthlyInMemory(engine::Connection& db, stock::TradeKind kind,
                                  const stock::TradeFilter& filter, int measure);

void registerMonthlyBuySell();

} // namespace server::tradereports

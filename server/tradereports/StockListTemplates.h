#pragma once

// The default templates of the stock lists of the moment, each over the rows its form binds:
// "RepRelation" (the ratio, as "Relation"), "RepAllInventory" and "RepDAllInventory" (the total stock as
// "Kala"; by warehouse the goods' stock rows as "Stock"), "RepPartKala", "RepMojodiInAnbars",
// "RepKala_Min_Max" and "RepMojodiKala" (as "Kala") and "Mojodi" (the stock by model, as "Mojodi").

namespace server::tradereports
{

void registerStockListTemplates();

} // namespace server::tradereports

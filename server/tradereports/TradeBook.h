#pragma once

// Guess_Order and usp_RepDaftar_KhFo (see StockReports.h for their arguments and columns).

namespace server::tradereports
{

void registerTradeBook();

} // namespace server::tradereports

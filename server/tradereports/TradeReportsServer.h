#pragma once

namespace server::tradereports
{

// The trade reports' procedures and their default templates, once.
void registerTradeReportsServer();

} // namespace server::tradereports

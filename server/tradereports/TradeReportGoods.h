#pragma once

// TradeReportGoods (ours): the goods list of the trade reports' item panel, one row per item: K_Name1,
// K_UserCode (the company's display code by CodeKind "AC"/"UC"/"FC"/"BC") and K_Code, ordered by name,
// only the items the user's Vi_Kala list shows (User: the user code; a user without a row sees none).
// List: "A" the active goods (Active 1 or null), "W" the active goods of warehouse A_Code, "E" the active
// goods with expiry tracking.

namespace server::tradereports
{

void registerTradeReportGoods();

} // namespace server::tradereports

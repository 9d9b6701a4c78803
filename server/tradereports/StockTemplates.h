#pragma once

// The default templates of the item ledger cards ("RepKardex_Kala", "RepKardexRiali_Kala", over the
// card's rows as "Kardex", the running balance among them) and of the stock lists of one item and of one
// warehouse ("RepKala_AllAnbar_Kol" / "_Moj", "RepAllKala_Anbar_Kol" / "_Moj", over the rows as "Kala").

#include "TradeTemplates.h"

namespace server::tradereports
{

// The columns of the item cards' templates (date, note, document numbers, in, out, balance).
QVector<TradeTemplateColumn> itemCardTemplateColumns();

void registerStockTemplates();

} // namespace server::tradereports

#pragma once

// The parties the bulk SMS form lists and the price-group form assigns, read in the year database.
//
// GuysList (GGroup, PGroup, Region, AzDate, TaDate, Sazandeh, KGroup, KGroupItem, KCode; ours: Vi_User,
//   the user whose party visibility applies, NoPriceGroup 1 for parties without a price group only,
//   AnyParty 1 for every party of the filters whether it bought or not, BuyersOnly 1 to leave the sellers
//   out): active parties with a mobile,
//   member of the advertising group, of the price group and of the region, that bought in the period
//   items of the maker, goods group, section and item. Buyers are the parties (through Guys_Acc) of the
//   debit accounts of sale invoices and counter sales, as every sales figure of the trade reports. -1 or
//   null is no condition; dates are Solar texts or dates. Columns Guy_Code, G_Name, Print_Title, mobile,
//   by party code.
// GuysCode (Acc_Code): the party of an account, null when none.

#include "server/engine/Connection.h"

namespace server::parties
{

// The sales every buyer list reads: sale invoices and counter sales, each with its header key, lines, the
// lines' header key and its Solar date column (program-made names, never input).
struct SalesTables {
    const char* header;
    const char* key;
    const char* lines;
    const char* lineKey;
    const char* date;
};
inline constexpr SalesTables kSalesTables[] = {{"H_FO", "Id_FO", "D_FO", "Id_FO", "FO_Date"},
                                               {"H_Tillery", "R_ID", "D_Tillery", "Id_R", "R_FDate"}};

// GuysCode as a call of the program's own code.
QVariant guyOfAccount(engine::Connection& db, const QString& accCode);

void registerBuyerLists();

} // namespace server::parties

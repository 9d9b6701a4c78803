#pragma once

// The active goods the user may see with their stock, prices and stock value, as the price forms list them:
// the selected-goods price change, the consumer prices and the price list of all warehouses.
//
// Columns: K_Code, K_UserCode (by :CodeKind), K_Name1 (by :NameKind), StoredName, K_GI, M_Code, K_PropId1..4,
// All_Inventory, Barcode, K_NuInBox, L_P_Forosh and L_P_Kharid (the prices of the mode), K_PrKH, K_PrFo,
// K_PrRe, P_Fo2..P_Fo5, Name (the unit), GName, IName, KArzesh (stock × L_P_Kharid, money), and K_Pic with
// pictures. Last prices are the unit prices of each item's newest issued sales and purchase lines (by
// invoice, then line), read for the whole list in one pass per table; 0 where none, and 0 throughout while
// the year holds no invoice lines.
#include "server/engine/Connection.h"

#include <QString>

namespace server::goods
{

struct PriceGoodsQuery {
    bool lastPrices = false;
    bool pictures = false;   // every item is listed, with its picture or none
    bool tradeLines = false; // the issued invoice lines exist in the year
};

struct PriceGoodsFilter {
    QString group, section, maker;
    int properties[4] = {0, 0, 0, 0}; // a property value's key, 0 none
    bool nonZeroStock = false;
    // Every word of each text (blanks, '+' and '-' separate them), anywhere in the stored name and in the
    // shown code, in any case (the print condition).
    QString nameWords, codeWords;
};

// "SELECT ... FROM (...) T WHERE 1 = 1": conditions on T's columns may follow.
QString priceGoodsSql(const PriceGoodsQuery& query);
// The condition of the filters (" AND ..."), its values bound into `params`.
QString priceGoodsCondition(const PriceGoodsFilter& filter, engine::Params& params);
// The parameters of the statement: the user's visibility and the company's code and name kinds.
engine::Params priceGoodsParams(const QString& userCode, const QString& codeKind, const QString& nameKind);

} // namespace server::goods

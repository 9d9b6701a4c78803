#pragma once

// The pricing procedures of the year database that the line-value routines of the documents call.
//
// Usp_KalaRate;1 (K_Code, AccHesab, F_Kind "fo" "kh" "bfo" "bkh" "foR"; out SK_Price): the item's rate for
//   the party and document kind: the unit price of the item's latest issued line of that kind (sale,
//   purchase, the two returns, the counter sale), of the party's account AccHesab when it is given (NULL
//   or empty: any party). SK_Price is 0 ("no rate") when there is none; the callers then fall back to
//   the warehouse's last prices. RETURN_VALUE 1; -1 for an unknown document kind.
// CalcPriceForGuy;1 (GuyCode, KalaCode; out RetValue): the price the party's price group gives, 0 for
//   none (PartyPrices.h). RETURN_VALUE 1.
// LastPr_KhAtDate;1 (K_Code, T_Code, AtDate): the item's last purchase price at that date (NULL: any
//   date), from the supplier's account T_Code (NULL: any supplier), in the output LastPrice (money;
//   RETURN_VALUE cannot carry ten-thousandths): the unit price of its latest purchase invoice line on or
//   before the day. RETURN_VALUE 1 when a price is found, 0 (LastPrice 0) when the item was never bought.
// usp_SK_Arzesh;1 (K_Code, K_Qty, Fo_Date; out K_Arzesh): the cost of that quantity of the item. With no
//   purchase documents the item's cost is the average unit value of its opening stock over the
//   warehouses (Inventory.BYearMojodi, BYearArzesh); K_Arzesh is the quantity at that value, 0 when the
//   item has no opening stock. RETURN_VALUE 1.
// UpdateKPriceByOne;1 and UpdateKPriceByGroup;1, the list prices of one or many goods: BulkPriceProcedures.h.
// The counter-sale discount of a line (CalcTilleryTakhfif) is the counter-sale rules' own
//   (server/pos/TilleryDiscountProcedures.h).
namespace server::goods
{

// The last purchase price of every item the condition leaves, as a derived table (K_Code, Price_KH): the unit
// price of its latest purchase invoice line (by the invoice's day, then its number, then the line; awards
// carry no price of their own). `condition` is written by the program over the line D and the header H
// ("AND D.K_Code = :K", "AND H.KH_Date <= :D"); its values are bound by the caller. One statement serves
// one item (LastPr_KhAtDate) and a whole list (the minimum and maximum stock list).
QString lastPurchasePricesSql(const QString& condition = {});

enum PriceReturn {
    PriceDone = 1,
    PriceNone = 0,
    PriceNoSuchItem = -1,
    PriceNegative = -2,
    RateUnknownKind = -1,
};

void registerPriceProcedures();

} // namespace server::goods

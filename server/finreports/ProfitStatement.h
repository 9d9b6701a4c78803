#pragma once

// The trading figures of the profit-and-loss statement over a period, per call.
//
// usp_Calc_Profit;1 (AzDate, TaDate, K_Code, K_Group, K_Item, K_Sazandeh; outputs _Fo … _ReturnAzOz as
// money): the issued invoices dated in the period (Solar dates, both ends included), narrowed to the goods
// of the item, the goods group (its sections' goods), the goods section and the maker given:
// - _Fo, _Kh: the gross of the sales' and the purchases' item lines;
// - _T_Fo, _T_Kh: their line discounts, and the invoice discounts when no goods filter is given;
// - _Bfo, _Bkh: the returns' gross less their line discounts (and invoice discounts unfiltered);
// - _H_Fo, _H_Kh: the freight of the sales and of the purchases, unfiltered only (an invoice's freight
//   belongs to no item);
// - _BY_Mojodi, _EY_Mojodi: the goods' value at the end of the day before the period and at its last day
//   by the company's valuation method; _H_Masraf: the value of the consumption and waste notes;
// - _ErsalToOz, _ReturnAzOz: 0 (an outlet sends no goods to outlets).
// The result set: the profit-and-loss layout's lines (Item_PCode 6 income, 7 expenses) with their balances
// over the same period (Acc_Code, Item_Name, Item_PCode, Calc_Mandeh), as usp_Calc_Rpt_Bill gives them.
// RETURN_VALUE 0, or -1 when the end is before the start.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QDate>
#include <optional>

namespace server::finreports
{

enum ProfitStatementResult { ProfitComputed = 0, ProfitEndBeforeStart = -1 };

struct ProfitFilter {
    std::optional<QString> item, group, section, maker;
    bool goodsNarrowed() const { return group || section || maker || item; }
};

struct ProfitFigures {
    Currency sales, salesReturns, salesDiscounts, salesFreight, purchases, purchaseFreight, purchaseReturns,
        purchaseDiscounts, openingStock, closingStock, consumption, sentToOutlets, returnsFromOutlets;
};

ProfitFigures profitFigures(engine::Connection& db, const QDate& from, const QDate& to,
                            const ProfitFilter& filter);

void registerProfitStatement();

} // namespace server::finreports

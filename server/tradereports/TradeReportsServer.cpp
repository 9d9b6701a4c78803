/*
 * Gathers the registrations of the trade report modules behind one entry point that can be called
 * repeatedly.
 */
#include "TradeReportsServer.h"

#include "DocumentReportTemplates.h"
#include "DocumentReports.h"
#include "GoodsLists.h"
#include "ItemStockLists.h"
#include "MonthlyBuySell.h"
#include "StockListTemplates.h"
#include "StockLists.h"
#include "StockReports.h"
#include "StockTemplates.h"
#include "StockValueTemplates.h"
#include "TradeComparisons.h"
#include "TradeReportGoods.h"
#include "TradeSummary.h"
#include "TradeSummaryTemplates.h"
#include "TradeTemplates.h"

#include <mutex>

namespace server::tradereports
{

void registerTradeReportsServer()
{
    static std::once_flag once;
    // Concurrent first callers wait here until the whole list has run, so none returns with half
    // of it registered. If a registration throws, the flag stays unset and the next call starts
    // again from the first line.
    std::call_once(once, [] {
        registerTradeSummary();
        registerTradeReportGoods();
        registerTradeTemplates();
        registerTradeComparisons();
        registerMonthlyBuySell();
        registerTradeSummaryTemplates();
        registerItemStockLists();
        registerStockReports();
        registerStockLists();
        registerStockListTemplates();
        registerStockTemplates();
        registerStockValueTemplates();
        registerDocumentReports();
        registerDocumentReportTemplates();
        registerGoodsLists();
        registerGoodsListTemplates();
    });
}

} // namespace server::tradereports

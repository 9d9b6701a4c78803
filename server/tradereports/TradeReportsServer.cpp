#include "TradeReportsServer.h"

#include "TradeReportGoods.h"
#include "TradeSummary.h"
#include "TradeTemplates.h"

#include <mutex>

namespace server::tradereports
{

void registerTradeReportsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerTradeSummary();
        registerTradeReportGoods();
        registerTradeTemplates();
    });
}

} // namespace server::tradereports

#include "TradeReportsForms.h"

#include "URepBuySale.h"

namespace tradereports
{

void registerTradeReportsForms()
{
    registerBuySaleForms();
}

} // namespace tradereports

#include "TradeReportsForms.h"

#include "UMonthLy_BuySell.h"
#include "URepBuySale.h"
#include "URepCompare.h"
#include "URepMarker.h"
#include "URepSaleKala.h"
#include "URepVariousFactor.h"

namespace tradereports
{

void registerTradeReportsForms()
{
    registerBuySaleForms();
    registerCompareForms();
    registerMakerForms();
    registerSaleKalaForms();
    registerMonthlyForms();
    registerVariousFactorForms();
}

} // namespace tradereports

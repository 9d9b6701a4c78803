#include "TradeReportsForms.h"

#include "UMonthLy_BuySell.h"
#include "URepBuySale.h"
#include "URepCompare.h"
#include "URepKardexKala.h"
#include "URepMarker.h"
#include "URepSaleKala.h"
#include "URepStockLists.h"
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
    registerKardexForms();
    registerStockListForms();
}

} // namespace tradereports

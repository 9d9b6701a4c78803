#include "TradeReportsForms.h"

#include "UMonthLy_BuySell.h"
#include "URepArzeshKala.h"
#include "URepBuySale.h"
#include "URepCompare.h"
#include "URepDaftar_KH_FO.h"
#include "URepKalaVarious.h"
#include "URepKardexKala.h"
#include "URepMarker.h"
#include "URepRequest.h"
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
    registerDaftarForm();
    registerRequestForm();
    registerArzeshKalaForm();
    registerKalaVariousForm();
}

} // namespace tradereports

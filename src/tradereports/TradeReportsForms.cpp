#include "TradeReportsForms.h"

#include "UMonthLy_BuySell.h"
#include "URepArzeshKala.h"
#include "URepBuySale.h"
#include "URepCompare.h"
#include "URepDaftar_KH_FO.h"
#include "URepKardexKala.h"
#include "URepMarker.h"
#include "URepRequest.h"
#include "URepSaleKala.h"
#include "URepStockLists.h"
#include "URepVariousFactor.h"
#include "USelectAnbar.h"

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
    registerSelectAnbarForm();
    registerStockListForms();
    registerDaftarForm();
    registerRequestForm();
    registerArzeshKalaForm();
}

} // namespace tradereports

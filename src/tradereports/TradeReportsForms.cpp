/*
 * Gathers the registration calls of the report units in one function, so that the program can
 * offer the whole group through a single call. A new report unit needs both its include here and
 * its call below, or its form classes stay unknown to the registry.
 */
#include "TradeReportsForms.h"

#include "UMinMaxMojodi.h"
#include "UMonthLy_BuySell.h"
#include "URepArzeshKala.h"
#include "URepBuySale.h"
#include "URepCompare.h"
#include "URepDaftar_KH_FO.h"
#include "URepDraft.h"
#include "URepKalaVarious.h"
#include "URepKardexKala.h"
#include "URepMarker.h"
#include "URepPassingFactor.h"
#include "URepProfitFactor.h"
#include "URepRequest.h"
#include "URepSaleKala.h"
#include "URepStockFigures.h"
#include "URepStockLists.h"
#include "URepUseKala.h"
#include "URepVariousFactor.h"
#include "USelectAnbar.h"
#include "USummeryFactor.h"

namespace tradereports
{

void registerTradeReportsForms()
{
    // The min/max and monthly units hand over factories here and build no form; their factories
    // look up the connection and the user code at the moment they run.
    registerBuySaleForms();
    registerCompareForms();
    registerMakerForms();
    registerSaleKalaForms();
    registerMonthlyForms();
    registerVariousFactorForms();
    registerKardexForms();
    registerSelectAnbarForm();
    registerStockListForms();
    registerStockFigureForms();
    registerMinMaxForms();
    registerDaftarForm();
    registerRequestForm();
    registerArzeshKalaForm();
    registerPassingFactorForm();
    registerProfitFactorForm();
    registerSummeryFactorForm();
    registerUseKalaForm();
    registerDraftForm();
    registerKalaVariousForm();
}

} // namespace tradereports

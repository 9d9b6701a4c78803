#include "Modules.h"

#include "server/accounts/AccountsServer.h"
#include "server/cards/CardsServer.h"
#include "server/company/Companies.h"
#include "server/company/CompanyOptionTables.h"
#include "server/company/YearOptionTables.h"
#include "server/company/closing/NextYearCreation.h"
#include "server/core/ConnectionProcedures.h"
#include "server/core/Installation.h"
#include "server/core/SolarFunctions.h"
#include "server/core/Visibility.h"
#include "server/devices/ScaleServer.h"
#include "server/documents/DocumentsServer.h"
#include "server/finreports/FinreportsServer.h"
#include "server/goods/GoodsServer.h"
#include "server/invoices/InvoicesServer.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/invoices/services/ServicesServer.h"
#include "server/loyalty/LoyaltyServer.h"
#include "server/outlet/OutletTables.h"
#include "server/parties/PartiesServer.h"
#include "server/payments/PaymentsServer.h"
#include "server/payroll/PayrollServer.h"
#include "server/pos/PosServer.h"
#include "server/shell/ShellServer.h"
#include "server/sms/SmsServer.h"
#include "server/stock/StockServer.h"
#include "server/tax/TaxServer.h"
#include "server/tradereports/TradeReportsServer.h"
#include "server/treasury/TreasuryServer.h"

namespace server
{

void registerServerModules()
{
    core::registerCoreServer();
    company::registerCompanyServer();
    company::registerCompanyOptionTables();
    company::registerYearOptionTables();
    outlet::registerOutletTables();
    shell::registerShellServer();
    payroll::registerPayrollServer();
    accounts::registerAccountsServer();
    goods::registerGoodsServer();
    parties::registerPartiesServer();
    treasury::registerTreasuryServer();
    finreports::registerFinreportsServer();
    core::registerConnectionProcedures();
    core::registerSolarFunctions();
    core::registerVisibilityFunctions();
    invoices::registerInvoicesServer();
    stock::registerStockServer();
    payments::registerPaymentsServer();
    invoices::registerInvoiceIssuing();
    invoices::registerServiceInvoicesServer();
    documents::registerDocumentsServer();
    pos::registerPosServer();
    cards::registerCardsServer();
    loyalty::registerLoyaltyServer();
    devices::registerDevicesServer();
    tradereports::registerTradeReportsServer();
    sms::registerSmsServer();
    tax::registerTaxServer();
    company::registerYearClosing();
}

} // namespace server

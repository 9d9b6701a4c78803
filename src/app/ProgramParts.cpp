#include "ProgramParts.h"

#include "accounts/AccountsForms.h"
#include "cards/CardsForms.h"
#include "company/CompanyForms.h"
#include "core/data/ItemLists.h"
#include "core/data/UDM1.h"
#include "core/report/ReportForms.h"
#include "core/report/UFast.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "devices/DevicesForms.h"
#include "documents/DocumentsForms.h"
#include "finreports/FinreportsForms.h"
#include "goods/GoodsCreation.h"
#include "goods/GoodsForms.h"
#include "imports/UImportExcel.h"
#include "invoices/InvoicesForms.h"
#include "loyalty/LoyaltyForms.h"
#include "outlet/forms/OutletForms.h"
#include "parties/PartiesForms.h"
#include "payments/PaymentsForms.h"
#include "payroll/PayrollForms.h"
#include "pos/PosForms.h"
#include "server/Modules.h"
#include "shell/ULogin.h"
#include "shell/UserForms.h"
#include "sms/SmsService.h"
#include "sms/USendSms.h"
#include "stock/StockForms.h"
#include "tax/TaxForms.h"
#include "tradereports/TradeReportsForms.h"
#include "treasury/TreasuryForms.h"

void registerProgramParts()
{
    // Every subsystem's schema and procedures, before anything opens a database.
    server::registerServerModules();
    // Every subsystem's forms and operations, reached by name through the form registry.
    registerLoginForm();
    shell::registerUserForms();
    company::registerCompanyForms();
    goods::registerGoodsForms();
    accounts::registerAccountsForms();
    parties::registerPartiesForms();
    payroll::registerPayrollForms();
    finreports::registerFinreportsForms();
    invoices::registerInvoicesForms();
    treasury::registerTreasuryForms();
    stock::registerStockForms();
    payments::registerPaymentsForms();
    documents::registerDocumentsForms();
    pos::registerPosForms();
    cards::registerCardsForms();
    loyalty::registerLoyaltyForms();
    tradereports::registerTradeReportsForms();
    devices::registerDevicesForms();
    outlet::registerOutletForms();
    sms::registerSmsOperations();
    sms::registerSendSmsForm();
    tax::registerTaxForms();
    report::registerReportScriptFunctions();
    report::registerReportForms();
    registerWorkbookImport();
    // The grid style sheets must be known before the desktop options name one.
    gridkit::registerGridStyles();
    gridkit::registerGridOperations();
    // A goods item created or changed by a form refreshes only its own rows of the shared item lists.
    goods::setItemListRefresher([](const QString& code) {
        if (FDM1 && FDM1->ItemLists)
            FDM1->ItemLists->RefreshItem(code);
    });
}

/*
 * Sets up the payments module on the engine: its year tables and their classes, its procedures and
 * the default print templates of its receipts. The modules whose tables it builds on are
 * registered first, and the whole sequence runs once per process however often it is called.
 */
#include "PaymentsServer.h"

#include "IssuedMoneyVoucherEdit.h"
#include "MoneyVoucherIssue.h"
#include "OpeningCheques.h"
#include "OutletPayment.h"
#include "Receivables.h"
#include "ReturnedChequeReceipt.h"
#include "Settlement.h"
#include "TmpInvoiceLinks.h"
#include "TmpMoneyVoucher.h"
#include "TmpVoucherLinks.h"

#include "server/accounts/AccountsServer.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaRegistry.h"
#include "server/outlet/OutletTables.h"
#include "server/treasury/TreasuryServer.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

// Declared outside the namespace, so the definitions must be at global scope too. A const pointer
// there has internal linkage unless it is declared extern, and without that these names would not
// link.
extern const char* const kPaymentsYearSchema;
extern const char* const kDVajhTemplate;
extern const char* const kTilleryDVajhTemplate;
extern const char* const kPVajhTemplate;

namespace server::payments
{

void registerPaymentsServer()
{
    static std::once_flag once;
    // Later calls do nothing. Should a step throw, the flag stays unset and the next call starts
    // again from the first registration.
    std::call_once(once, [] {
        accounts::registerAccountsServer();
        treasury::registerTreasuryServer();
        // After the vouchers, the settings' AutoCode and AutoHesab and the treasury's banks and cheques.
        engine::schemas().add(
            {u"payments"_s, engine::DatabaseKind::Year, 95, QString::fromUtf8(kPaymentsYearSchema), {}});
        // The temporary vouchers are scratch data, while the issued vouchers and the settlement
        // rows below are documents; a new table of this schema needs its class here as well.
        engine::schemas().classifyTables(engine::TableClass::Scratch,
                                         {u"TmpHVajh"_s, u"TmpDVajh"_s, u"TmpFo_Vajh"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents,
                                         {u"H_Vajh"_s, u"D_Vajh"_s, u"H_Fo_Liqui"_s, u"D_Fo_Liqui"_s});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"CheqeBlackListJary"_s});
        registerTmpMoneyVoucherProcedures();
        registerMoneyVoucherIssue();
        registerSettlementProcedures();
        registerTmpVoucherLinkProcedures();
        registerTmpInvoiceLinkProcedures();
        registerIssuedMoneyVoucherEdit();
        registerReturnedChequeReceipt();
        // The payment to the head office reads the outlet's settings row.
        outlet::registerOutletTables();
        registerOpeningChequeProcedures();
        registerOutletPaymentProcedures();
        // Adds a schema of its own with order 96, behind the 95 given above.
        registerReceivables();
        core::registerDefaultTemplate(
            {u"D_Vajh"_s, u"رسيد دريافت وجه"_s, u"دريافت و پرداخت"_s, QByteArray(kDVajhTemplate)});
        core::registerDefaultTemplate({u"Tillery_D_Vajh"_s, u"رسيد دريافت وجه فروشگاه"_s,
                                       u"دريافت و پرداخت"_s, QByteArray(kTilleryDVajhTemplate)});
        core::registerDefaultTemplate(
            {u"P_Vajh"_s, u"رسيد پرداخت وجه"_s, u"دريافت و پرداخت"_s, QByteArray(kPVajhTemplate)});
    });
}

} // namespace server::payments

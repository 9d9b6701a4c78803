#include "PaymentsServer.h"

#include "MoneyVoucherIssue.h"
#include "Settlement.h"
#include "TmpMoneyVoucher.h"
#include "TmpVoucherLinks.h"

#include "server/accounts/AccountsServer.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/engine/SchemaRegistry.h"
#include "server/treasury/TreasuryServer.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPaymentsYearSchema;

namespace server::payments
{

void registerPaymentsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        accounts::registerAccountsServer();
        treasury::registerTreasuryServer();
        // After the vouchers, the settings' AutoCode and AutoHesab and the treasury's banks and cheques.
        engine::schemas().add(
            {u"payments"_s, engine::DatabaseKind::Year, 95, QString::fromUtf8(kPaymentsYearSchema), {}});
        registerTmpMoneyVoucherProcedures();
        registerMoneyVoucherIssue();
        registerSettlementProcedures();
        registerTmpVoucherLinkProcedures();
    });
}

} // namespace server::payments

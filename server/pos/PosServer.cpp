/*
 * Ties the counter tables to the shared schema registry and sets off the registrations of the rest
 * of the module. The single entry point adds the year schema with a column hook, classifies and
 * protects tables, then registers procedures, usage checks and the remaining services, all in one
 * guarded pass.
 */
#include "PosServer.h"

#include "CashierShifts.h"
#include "CashierSignIn.h"
#include "CounterSalePayment.h"
#include "CounterSales.h"
#include "InvoiceSearch.h"
#include "PosProcedures.h"
#include "PosSetupProcedures.h"
#include "PosWorkReports.h"
#include "ShiftClosing.h"
#include "TillSale.h"
#include "TilleryDiscountProcedures.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/core/UsageChecks.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPosYearSchema;

namespace server::pos
{

namespace
{

// The two cashier headings of AutoCode, added where the accounting settings' table lacks them (the
// store settings may already declare them).
void addCashierHeadings(engine::Connection& db)
{
    // LIMIT 0 returns no rows but still yields the column names, so an empty AutoCode can be
    // inspected too.
    const QStringList columns = db.query(uR"sql(SELECT * FROM AutoCode LIMIT 0)sql"_s).columns;
    // Adding a column that exists is an SQL error, so the test lets this hook run again. Unquoted
    // SQL names ignore case, hence the case-insensitive comparison.
    for (const char* column : {"Acc_Cashier", "Acc_CashierSubAdd"})
        if (!columns.contains(QLatin1String(column), Qt::CaseInsensitive))
            db.exec(uR"sql(ALTER TABLE AutoCode ADD COLUMN %1 VARCHAR(20))sql"_s.arg(QLatin1String(column)));
}

void registerPosUsageChecks()
{
    // One cashier row in the group is enough to refuse its deletion with CashierGroupHasCashiers.
    core::registerUsageCheck({QLatin1String(kCashierGroupUsageSubject), 100, CashierGroupHasCashiers,
                              uR"sql(SELECT 1 FROM Cashier WHERE Chr_GroupId = :Key)sql"_s, u"Cashier"_s});
    // The chart editor may not delete an account a cashier still carries.
    core::registerUsageCheck({QLatin1String(accounts::kAccountUsageSubject), 500,
                              accounts::AccountHeldByPerson, uR"sql(
        SELECT 1 FROM Cashier WHERE Chr_AccCode = :Key OR Chr_SubAddAccCode = :Key)sql"_s,
                              u"Cashier"_s});
}

} // namespace

void registerPosServer()
{
    // Repeated or concurrent calls register nothing twice: later callers wait for the first to
    // finish. If the pass throws, the flag stays unset and the next call starts again from the
    // top.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({u"pos"_s, engine::DatabaseKind::Year, 90, QString::fromUtf8(kPosYearSchema),
                               addCashierHeadings});
        engine::schemas().classifyTables(
            engine::TableClass::Definitions,
            {u"Cash"_s, u"CashierGroup"_s, u"Cashier"_s, u"H_Pos_Schedule"_s, u"D_Pos_Schedule"_s});
        // The enciphered sign-in name and the password hash are no language text.
        engine::schemas().protectColumns(u"Cashier"_s, {u"Chr_Username"_s, u"Chr_Pass"_s});
        registerPosProcedures();
        registerPosUsageChecks();
        registerPosSetup();
        registerTilleryDiscount();

        registerCounterSales();
        registerCashierShifts();
        registerInvoiceSearch();
        registerCashierSignIn();
        registerTillSale();
        registerShiftClosing();
        registerCounterSalePayment();
        registerPosWorkReports();
    });
}

} // namespace server::pos

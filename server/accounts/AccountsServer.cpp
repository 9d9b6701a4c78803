#include "AccountsServer.h"

#include "AccountTotals.h"
#include "ChartOfAccounts.h"
#include "DefinedValues.h"
#include "DirectPostingReplace.h"
#include "DirectPostings.h"
#include "MissingVoucherNumbers.h"
#include "OpeningGrade2Procedures.h"
#include "OperationVoucher.h"
#include "SeedChart.h"
#include "StandardVoucherLayout.h"
#include "StatementLayouts.h"
#include "VoucherLineEdit.h"
#include "VoucherProcedures.h"
#include "VoucherRenumbering.h"
#include "VoucherTools.h"
#include "YearVouchers.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kAccountsYearSchema;

namespace server::accounts
{

namespace
{

// A new year database starts with the standard level lengths and the seed chart of accounts.
void seedAccounts(engine::Connection& c)
{
    const char* names[4] = {"گروه", "کل", "معين", "تفصيل"};
    for (int i = 0; i < 4; ++i)
        c.exec(uR"sql(
            INSERT INTO Accounting_Lvl (Acc_Lvl, Lvl_Name, Lvl_Len, Parent_len)
            VALUES (:Level, :Name, :Len, :ParentLen))sql"_s,
               {{u"Level"_s, i + 1},
                {u"Name"_s, QString::fromUtf8(names[i])},
                {u"Len"_s, kStandardLevelLengths[i]},
                {u"ParentLen"_s, i == 0 ? 0 : kStandardLevelLengths[i - 1]}});
    writeSeedChart(c);
}

} // namespace

void registerAccountsServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"accounts"_s, engine::DatabaseKind::Year, 50,
             QString::fromUtf8(kAccountsYearSchema) + u"\n"_s + standardLayoutViewStatement() + u";\n"_s,
             seedAccounts});
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"Accounting_Lvl"_s, u"Accounting_Code"_s, u"ExpenseCenter"_s,
                                          u"FreeTafzil"_s, u"Expense_AccCode"_s, u"Defined_Value"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents,
                                         {u"HeadS"_s, u"Sanad"_s, u"LinkNumber"_s, u"Special_Voucher"_s,
                                          u"D_VB"_s, u"HeadS2"_s, u"Sanad2"_s});
        engine::schemas().classifyTables(engine::TableClass::Scratch,
                                         {u"VoucherHold"_s, u"VoucherRenumber"_s});
        // With the vouchers gone no account has a turnover; emptied, the chart comes back from the seed.
        engine::schemas().addResetStep([](engine::Connection& c) {
            c.exec(u"UPDATE Accounting_Code SET Bedeh = 0, Bestan = 0, L_Bedeh = 0, L_Bestan = 0"_s);
        });
        engine::schemas().refillWithSeed(u"accounts"_s);
        registerChartProcedures();
        registerVoucherProcedures();
        registerYearVoucherProcedures();
        registerFindMissSanad();
        registerDefinedValueProcedures();
        registerVoucherLineEdit();
        registerStandardVoucherLayout();
        registerVoucherRenumbering();
        registerOpeningGrade2Procedures();
        registerVoucherTools();
        registerDirectPostings();
        registerOperationVoucher();
        registerDirectPostingReplace();
        registerStatementLayouts();
        registerAccountTotalsSwitch();
    });
}

} // namespace server::accounts

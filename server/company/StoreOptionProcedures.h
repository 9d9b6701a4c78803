#pragma once

namespace server::company
{

// The store settings' procedure over the cash boxes and bank accounts offered to cashiers (CashSandogh,
// whose table and New_CashSandogh;1 the treasury declares):
//   Del_CashSandogh;1 (Cs_RowID)
// It asks the usage checks of subject kCashSandoghUsageSubject (server/core/UsageChecks.h) whether a
// document still names the row's account; the :Key bound to a check is the row's Cs_AccCode.
void registerStoreOptionProcedures();

inline constexpr const char* kCashSandoghUsageSubject = "CashSandogh";

enum DelCashSandoghResult {
    CashSandoghDeleted = 1,
    CashSandoghInUse = -2,        // a check of kCashSandoghUsageSubject found a use
    CashSandoghDeleteFailed = -3, // there was no such row
};

} // namespace server::company

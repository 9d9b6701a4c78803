#pragma once

namespace server::company
{

// Invoice additions and deductions: the year table OU (one row per definition, for one invoice kind and
// one direction, posted to one account of the chart) and its procedures
//   New_OU;1  (Use_Type, Kind, AccCode, Def_Desc, IsActive, OU_DefPercent, OU_DefPrice, OU_AutoCalc)
//   Del_OU;1  (OU_ID)
//
// Del_OU asks the usage checks of subject kOuUsageSubject (server/core/UsageChecks.h) whether anything
// still names the definition; the :Key bound to a check is the OU_Id. Subsystems whose tables refer to
// OU_Id register their checks there: documents already issued with code OuUsedInIssued, temporary
// invoices (TmpFOU) with code OuUsedInTemporary, at orders from kOuIssuedOrder and kOuTemporaryOrder
// so the issued test decides first.
void registerOuProcedures();

inline constexpr const char* kOuUsageSubject = "OU";

enum NewOuResult {
    OuCreated = 1,
    OuDuplicate = -1,      // a definition of the same invoice kind, direction and description exists
    OuAccountInvalid = -2, // the account is not a postable account of the chart
};

enum DelOuResult {
    OuDeleted = 1,
    OuUsedInIssued = -1,    // an issued document uses it
    OuUsedInTemporary = -2, // a temporary invoice uses it
    OuDeleteFailed = -5,    // there was no such definition to delete
};

inline constexpr int kOuIssuedOrder = 100;
inline constexpr int kOuTemporaryOrder = 200;

} // namespace server::company

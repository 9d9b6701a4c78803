#pragma once

namespace server::core
{

// N_UserActivity and Pr_HistoryLog: the audit rows of the year database.
void registerActivityProcedures();

// RETURN_VALUE codes of the two procedures, in the order they are checked. N_UserActivity answers the
// new row's key.
enum ActivityResult {
    ActivityNoUser = -2,     // no user given
    ActivityBadKind = -1,    // Ac_Kind is not 1 create, 2 change, 3 delete or 4 view
    PriceHistoryNoItem = -1, // no item code given
    PriceHistoryLogged = 1,
};

} // namespace server::core

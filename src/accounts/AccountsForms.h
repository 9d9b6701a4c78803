#pragma once

namespace accounts
{

// Registers the chart-of-accounts and voucher forms with the form registry by class name, and the
// operations other subsystems call:
// - "TFAccCode_NE", "TFFindSanad": the dialogs on the year connection of FDM1, for the logged-in user
//   (their account visibility, the right to see special vouchers); null while no year connection exists.
// - "CreateLevelAccount" (page 0 group .. 3 detail [, owner QWidget* as QObject*]): the account-creation
//   routine; answers the new account's code, empty when none was created.
void registerAccountsForms();

} // namespace accounts

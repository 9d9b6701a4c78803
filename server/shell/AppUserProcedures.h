#pragma once

namespace server::shell
{

// New_APKAppUser;1 and Edit_APKAppUser;1: a user's access to the mobile order-taking app.
void registerAppUserProcedures();

// Return codes of both procedures, the refusals in the order they are checked.
enum AppUserResult {
    AppUserDone = 1,
    AppUserFailed = -10,    // bad values, an unknown user, or no row to change (checked last there)
    AppUserUserUsed = -2,   // the user already has a row (creation)
    AppUserDeviceUsed = -3, // another user's row has this device identity
    AppUserMobileUsed = -4, // another user's row has this mobile number
};

} // namespace server::shell

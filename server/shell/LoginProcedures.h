#pragma once

// The server side of the login: the user is identified by the stored (enciphered) name and the password
// is compared here, by the engine, before anything is opened or granted for the user.

namespace server::shell
{

// RETURN_VALUE of VX_CheckUserLogin;1.
enum LoginCheck : int {
    LoginAccepted = 1,
    LoginUnknownName = -1, // no user, not deleted, has that stored name
    LoginWrongPassword = -2,
    LoginUserInactive = -3, // the states below are told only to someone who knew the password
    LoginGroupNotFound = -4,
    LoginGroupOutOfDates = -5, // today outside GW_STARTDATE..GW_ENDDATE (the administrators pass)
};

// VX_CheckUserLogin;1 (year database): User_Name (stored form), EnteredPass. On LoginAccepted the
// outputs User_code, User_famil, Gw_Code and CU_MaxValueToConfirm (ten-thousandths) describe the user.
//
// VX_DeactivateUser;1 (year database): User_Name (stored form); sets User_Active = 0 on the user that is
// not deleted. RETURN_VALUE: the rows changed; output ActiveAdministrators: the active, not deleted users
// of the administrators' group left after it (0: nobody can manage the company's users any more).
//
// VX_DefaultLoginApplies;1 (year database): User_Name (stored form of the installation's default name),
// EnteredPass (its default password). DefaultLoginApplies when no user but the reserved ones exists and
// that user, not deleted, still has that password.
void registerLoginProcedures();

// RETURN_VALUE of VX_DefaultLoginApplies;1.
enum DefaultLoginAnswer : int {
    DefaultLoginDoesNotApply = 0, // a user beside the reserved ones, or not the default password
    DefaultLoginApplies = 1,
};

} // namespace server::shell

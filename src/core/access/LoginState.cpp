/*
 * Empties the login values in one place, so no identity, limit or visibility list of the previous
 * user outlives a new login attempt.
 */
#include "LoginState.h"

void ClearLoginState()
{
    CurrentUserCode.clear();
    CurrentUserSpid = 0;
    CurrentUserFullName.clear();
    UserMaxValueToConfirm = 0;
    UserKalaVisibility.clear();
    UserGuysVisibility.clear();
    UserAccVisibility.clear();
    UserAnbarVisibility.clear();
    UserBankVisibility.clear();
    UserSandoghVisibility.clear();
    UserHazinehVisibility.clear();
    UserDaramadVisibility.clear();
}

#pragma once

namespace server::shell
{

// New_User;1, Del_User;1 and Edit_User (the change of a user, with the password hashed on the server).
void registerUserProcedures();

// Return codes of New_User;1, the refusals in the order they are checked.
enum NewUserResult {
    NewUserCreated = 1,
    NewUserFailed = -10, // no code, a code not above zero, or no password
    NewUserInvalidName = -3,
    NewUserDuplicateCode = -1,
    NewUserDuplicateName = -2,
};

// Return codes of Del_User;1 (a reserved, unknown or deleted user fails) and Edit_User.
enum DelUserResult { DelUserDone = 0, DelUserFailed = -1 };
enum EditUserResult {
    EditUserDone = 0,
    EditUserInvalid = -3, // no name, a name too long, or no password
    EditUserDuplicateName = -2,
    EditUserNotFound = -1,
};

} // namespace server::shell

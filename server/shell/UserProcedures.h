#pragma once

namespace server::shell
{

// New_User;1, Del_User;1 and Edit_User (the change of a user, with the password hashed on the server).
void registerUserProcedures();

// Return codes of New_User;1.
enum NewUserResult {
    NewUserCreated = 1,
    NewUserDuplicateCode = -1,
    NewUserDuplicateName = -2,
    NewUserInvalidName = -3,
    NewUserFailed = -10,
};

// Return codes of Del_User;1 and Edit_User.
enum DelUserResult { DelUserDone = 0, DelUserFailed = -1 };
enum EditUserResult {
    EditUserDone = 0,
    EditUserNotFound = -1,
    EditUserDuplicateName = -2,
    EditUserInvalid = -3
};

} // namespace server::shell

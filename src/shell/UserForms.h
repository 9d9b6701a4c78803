#pragma once

namespace shell
{

// Registers the users and rights forms with the form registry by class name: TFUsers, TFGroup_User,
// TFUser_Access (the visibility lists) and TFUserActivity. They work on the year connection of FDM1 and
// are owned by the form that opens them (the main form).
void registerUserForms();

} // namespace shell

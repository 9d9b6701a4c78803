#pragma once

namespace server::shell
{

// The year-database tables of users, user groups and group rights, and their procedures.
void registerShellServer();

} // namespace server::shell

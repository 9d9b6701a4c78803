#pragma once

namespace server::company
{

// Registers the master tables of companies and fiscal years and the procedures usp_KillUsers and
// _CreateOfficeAccDB.
void registerCompanyServer();

// Return values of usp_KillUsers.
enum KillUsersResult {
    kKillDone = 1,
    kKillUnknownDatabase = -1, // dbname names no database of the installation
    kKillOwnSession = -2,      // the session to end is the caller's own
    kKillNoSuchSession = -3,   // SelectedSpId is no live session of that database
};

} // namespace server::company

#pragma once

namespace server::company
{

// Registers the master tables of companies and fiscal years and the procedures usp_KillUsers and
// _CreateOfficeAccDB.
void registerCompanyServer();

// Return values of usp_KillUsers besides 1 (done).
constexpr int kKillUnknownDatabase = -1; // dbname names no database of the installation
constexpr int kKillOwnSession = -2;      // the session to end is the caller's own
constexpr int kKillNoSuchSession = -3;   // SelectedSpId is no live session of that database

} // namespace server::company

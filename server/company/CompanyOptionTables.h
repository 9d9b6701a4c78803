#pragma once

namespace server::company
{

// Registers the company option tables: Co_Options and Co_POptions in the master database, and the
// SMS and web-store option tables of every year database.
void registerCompanyOptionTables();

} // namespace server::company

#pragma once

namespace server::core
{

// usp_DBConnectedUserCount: RETURN_VALUE is the number of program processes (workstations) with a
// live session on database `dbname`; 0 for a database nobody uses or that does not exist.
void registerConnectionProcedures();

} // namespace server::core

#pragma once

namespace server::pos
{

// The year-database tables of the counter back office (stations, cashiers, cashier groups, work
// schedules and turns), their writers and their usage checks.
void registerPosServer();

} // namespace server::pos

#pragma once

namespace server::parties
{

// The year-database tables of parties (with the phone book, the tax-service places and the shareholder
// tables other subsystems read) and their procedures and functions.
void registerPartiesServer();

} // namespace server::parties

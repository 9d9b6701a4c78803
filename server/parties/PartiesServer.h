#pragma once

namespace server::parties {

// The year-database tables of parties and their procedures.
void registerPartiesServer();

} // namespace server::parties

#pragma once

namespace server::treasury
{

// The year-database tables of banks, cash boxes, incomes, expenses and payment gateways, and their
// procedures.
void registerTreasuryServer();

} // namespace server::treasury

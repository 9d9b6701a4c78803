#pragma once

namespace server::goods
{

// The year-database tables of goods and warehouses, and their procedures.
void registerGoodsServer();

} // namespace server::goods

#pragma once

// Suppliers of consigned goods, their booths and their agreements, as the goods entry dialog reads them.
namespace server::goods
{

// Adds the year-database schema module "goods-consignment" (once).
void registerConsignmentSchema();

} // namespace server::goods

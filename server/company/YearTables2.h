#pragma once

namespace server::company
{

// Registers the counter-sale option tables of every year database: Options_Tillery and the scale
// barcode layout Options_BAB.
void registerYearTables2();

} // namespace server::company

#pragma once

namespace server::company
{

// Registers the counter-sale option tables of every year database (Options_Tillery and the scale
// barcode layout Options_BAB) and the accounting option tables: the one-row AutoCode, AutoHesab,
// Options and Options_Store (each made with its row) and ShortCut; and the entity headings Entity and Jary,
// seeded from the AutoCode headings the accounts seed chose; and the assistant's settings row Xman.
void registerYearOptionTables();

} // namespace server::company

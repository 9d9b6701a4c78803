#pragma once

#include "server/engine/Connection.h"

namespace server::goods
{

// What the deletion procedures of goods master data must not delete while something else uses it. The
// documents that use goods, warehouses, makers and units belong to later subsystems (invoices, stock
// notes, proformas, models, service invoices): each registers a query that counts its rows naming the
// thing, and the procedures here refuse with their own return code while any count is above 0.
enum class Usage {
    KalaMovement,        // :K_Code has movements (any document line)
    KalaInAnbarMovement, // :K_Code has movements in warehouse :A_Code
    AnbarMovement,       // goods of warehouse :A_Code have movements
    AnbarDraft,          // warehouse :A_Code is named by a proforma or a temporary invoice
    AnbarInUse,          // warehouse :A_Code is in use now (open documents, stations, shifts)
    AnbarDefault,        // warehouse :A_Code is a default of the store or counter-sale system
    SazandehModel,       // maker :M_Code is named by a model of goods
    UnitService,         // unit :U_Code1 is the unit of a service item
    SectionMovement,     // goods of section or group :GI_Code have movements
};

// Adds a counting query (one row, one number) with the parameters named above.
void addUsageCheck(Usage usage, const QString& countSql);
// True when any registered query of the kind counts a row.
bool inUse(engine::Connection& db, Usage usage, const engine::Params& params);

} // namespace server::goods

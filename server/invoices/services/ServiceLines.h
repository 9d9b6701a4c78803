#pragma once

// The lines of the issued service invoices by period: Rep_ForoshS (sale invoices, H_FS_Kind '1') and
// Rep_KharidS (H_FS_Kind '0'), table functions taking by name TCode (the party account), KsCode (the
// service), AzDate and TaDate (Solar, both ends included; a date or an ISO text is read as its Solar day);
// an argument not given (or null) is no condition.
//
// Columns: NuFactor, shdate, T_Code, T_Name, K_Code, K_Name, Qty, Price, Takhfif, PriceKoll (the
// line's gross less its discount), Tax, and ours Id (the invoice), RowID (the line); by day, number, line.

#include "server/engine/Connection.h"

#include <optional>

namespace server::invoices
{

struct ServiceLineFilter {
    bool sales = true; // H_FS_Kind '1'; false: '0'
    std::optional<QString> party, service;
    std::optional<QString> fromDate, toDate; // Solar
};

engine::ResultSet serviceLines(engine::Connection& db, const ServiceLineFilter& filter);

void registerServiceLineFunctions();

} // namespace server::invoices

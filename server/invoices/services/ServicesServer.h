#pragma once

namespace server::invoices
{

// The service items and invoices module: tables, totals, procedures and the unit usage check.
void registerServiceInvoicesServer();

} // namespace server::invoices

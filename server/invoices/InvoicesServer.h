#pragma once

namespace server::invoices
{

// The year module "invoices" (the temporary invoice store), its totals triggers, procedures and the
// in-use check of invoice additions and deductions (Del_OU's −2).
void registerInvoicesServer();

} // namespace server::invoices

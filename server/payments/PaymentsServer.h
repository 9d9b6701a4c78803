#pragma once

namespace server::payments
{

// The money vouchers of the year database (temporary and issued), their issuing and the settlement of
// sales invoices.
void registerPaymentsServer();

} // namespace server::payments

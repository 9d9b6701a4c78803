#pragma once

// The invoice link a money form writes on its temporary voucher when it takes money for one sale:
//   Set_TmpFo_Vajh;1 (Id_Vajh, Nu_Fo, HowMoney)   TmpVajhRecordResult
// replaces the voucher's links by the one given, in one transaction, so a repeated issue attempt leaves no
// duplicate and a failure leaves the links as they were.

namespace server::payments
{

void registerTmpVoucherLinkProcedures();

} // namespace server::payments

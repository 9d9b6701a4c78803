#pragma once

// The outlet's payment to its head office (each procedure one transaction):
//   SabtePVajh_OzToCnt;1  (TmpId, Nu_Vajh in/out, Sg_Nu_Sanad in/out)   the payment's issue
//       (MoneyVoucherIssue.h, its codes and order) with the head office as the required counter-party,
//       the issued voucher marked IsForCnt 1, SdToCnt 0: a notice still to send.
//   SabteVajhAfterSendToCnt;1  (Nu_Vajh, CtnActId)   the head office's registration number of a sent
//       payment notice, stored when the head office accepted it.
// The head office is the party Oz_Option.Oz_CntCode names; its account is that party's in Guys_Acc, the one
// under the debtors heading first, as the payment form demands of a counter-party.

#include "server/engine/Connection.h"

#include <QString>

namespace server::payments
{

void registerOutletPaymentProcedures();

enum OutletPaymentResult {
    OutletPaymentIssued = 1,
    OutletNotHeadOffice = -6, // no head office (or no account of it), or the header names another party
};

enum OutletNoticeResult {
    OutletNoticeAccepted = 1,
    OutletNoticeRefused =
        -10, // no issued, sent payment to the head office of that number, or no number above 0
};

// The head office's account, empty when the outlet names none or it has no account in the chart.
QString headOfficeAccount(engine::Connection& db);

} // namespace server::payments

#pragma once

// Seams for the routines that settle their own rows through an issued money voucher (the customer cards
// link the action that each card line names), called inside the issuing or taking-back transaction: after
// a voucher's lines and link row are written, and before a voucher's lines go (a correction takes the
// voucher back and issues it again, so a line it keeps is linked anew in the same transaction). Several
// routines may register; an exception from one rolls the whole call back.

#include "server/engine/Connection.h"

#include <functional>

namespace server::payments
{

struct IssuedVoucherRef {
    qint64 idVajh = 0; // H_Vajh.Id_Vajh: its lines are D_Vajh rows of V_Id = idVajh
    qint64 number = 0; // Nu_Vajh
    qint64 linkId = 0; // LinkNumber.LinkId of its posting (0 none)
};

struct MoneyVoucherHooks {
    std::function<void(engine::Connection&, const IssuedVoucherRef&)> voucherIssued;
    std::function<void(engine::Connection&, const IssuedVoucherRef&)> voucherTakenBack;
};

void addMoneyVoucherHooks(MoneyVoucherHooks hooks);

// Called by the issue and the take-back.
void voucherIssued(engine::Connection& db, const IssuedVoucherRef& v);
void voucherTakenBack(engine::Connection& db, const IssuedVoucherRef& v);

} // namespace server::payments

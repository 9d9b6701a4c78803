#pragma once

#include "server/engine/Connection.h"

namespace server::accounts
{

// SortSanad (renumbering) and Hold_Voucher (what a form holds open for its connection).
void registerVoucherRenumbering();

// Hold_Voucher: Form (the form's name), M_Num (the voucher shown; 0 or absent: the form shows the year's
// numbers, as a list does) and Hold (1 registers, 0 releases every row of that form on this connection).
enum HoldVoucherResult {
    VoucherHeld = 1,
    VoucherReleased = 0,
    HoldNoForm = -1,
    HoldNoVoucher = -2,
};

// SortSanad refusals, in the order they are checked (the closed year, -50, comes first). On
// RenumberVoucherHeld the outputs Host and UserCode name the workstation and user that hold one.
enum SortSanadResult {
    Renumbered = 1,
    RenumberVoucherHeld = -7,
};

} // namespace server::accounts

#pragma once

#include "server/engine/Connection.h"

namespace server::accounts
{

// The standard-layout rows of one finalised voucher (A_Num), in the order they are numbered: Num, RADIF,
// Acc_Code, Acc_Name, Acc_Level, NOTE, BEDEH, BESTAN, Moein, Tafzil. An unfinalised or unknown voucher has
// none.
engine::ResultSet standardVoucherRows(engine::Connection& db, int aNum);

// Registers Rep_Standard_Sanad: the table parameter S_Num (columns idsanad = A_Num, Nusanad = M_Num) names
// the vouchers; the one result set holds their standard rows, voucher by voucher in the order first chosen.
// A voucher chosen twice yields its rows once; an unfinalised one yields none. Always answers 0.
void registerStandardVoucherLayout();

} // namespace server::accounts

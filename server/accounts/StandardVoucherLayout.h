#pragma once

#include "server/engine/Connection.h"

namespace server::accounts
{

// The statement that makes the view EsSanad, the standard-layout rows of every finalised voucher; the year
// schema of the accounts runs it.
QString standardLayoutViewStatement();

// The standard-layout rows of one finalised voucher (A_Num), in the order they are numbered: Num, RADIF,
// Acc_Code, Acc_Name, Acc_Level, NOTE, BEDEH, BESTAN, Moein, Tafzil. An unfinalised or unknown voucher has
// none.
engine::ResultSet standardVoucherRows(engine::Connection& db, int aNum);

// The rows of the "Repsanad_s" template's dataset "heads": the standard rows of voucher aNum with the
// header's M_Num, User_FDate, T_BEDEH and T_BESTAN on each; the money fields of it.
engine::ResultSet standardVoucherPrintRows(engine::Connection& db, int aNum);
QStringList standardVoucherPrintMoneyFields();

// Registers Rep_Standard_Sanad: the table parameter S_Num (columns idsanad = A_Num, Nusanad = M_Num) names
// the vouchers; the one result set holds their standard rows, voucher by voucher in the order first chosen.
// A voucher chosen twice yields its rows once; an unfinalised one yields none. Always answers 0.
// Also registers the default "Repsanad_s" template new companies get.
void registerStandardVoucherLayout();

} // namespace server::accounts

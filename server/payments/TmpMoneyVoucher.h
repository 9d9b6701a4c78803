#pragma once

// The temporary money voucher a form builds before it issues it (each procedure one transaction):
//   New_TmpH_Daryaft_Vajh;1, New_TmpH_Pardakhte_Vajh;1  ()           RETURN_VALUE: the new Id_Vajh
//   N_TmpVajh_Record;1   (V_Id, V_kind, V_No, V_Price, V_Date, V_Desc, Se_Acc, Dt_Acc, Ch_Jary, Ch_Place,
//                         Ch_UserCode, Ch_P_AccBank, Ch_Sayad, Ch_City, Ch_OzName, Ch_OzCode,
//                         AutoId_SelectedExistsCheqe, Bank_Cost, T_PS_AutoId, T_FS_AutoId)
//                                                                    TmpVajhRecordResult, output V_SysNo
//   Edit_TmpVajh_Record;1 (V_SysNo, V_Date, V_Price, V_No, V_Desc, Bank_Cost, Ch_UserCode, Ch_Sayad,
//                          Ch_Jary, Ch_Place, Ch_P_AccBank)            TmpVajhRecordResult
//   Del_TmpVajh_Record;1  (V_SysNo)                                    TmpVajhRecordResult
//   Set_TmpHVajh;1        (Id_Vajh, Acc_TarafHesab, Takhfif, Tarikh_Vajh, Note_Vajh, RefNu, RefNote,
//                          RefShDate; a parameter left out keeps the stored value)   TmpVajhRecordResult
//   Del_TmpHVajh;1        (Id_Vajh)                                    TmpVajhRecordResult
// and the table functions AccBedehOneHesab(AccCode), AccBestanOneHesab(AccCode) (columns AccCode, AccName)
// and LessPVajhMojodi(TmpId, Kind) (Acc_Code, Acc_Name, Mojodi, PPrice: the paying accounts a temporary
// payment would leave below zero).
//
// Kinds 2 and 3 name a cheque row: it must be current, of the type and state the kind needs in the
// voucher's direction (a receipt takes back an issued cheque that is open; a payment gives back or endorses
// a received cheque in hand) and not yet on the voucher. The line takes the cheque's own data from that row
// and the cheque side's account; the caller gives only the counter-party side.

#include "server/engine/Connection.h"

#include <QString>

namespace server::payments
{

void registerTmpMoneyVoucherProcedures();

enum MoneyDirection { Receipt = 0, Payment = 1 };

enum TmpVajhRecordResult {
    TmpVajhRecorded = 1,
    TmpVajhRefused = -1, // no such voucher or line, a kind the direction does not take, no positive amount,
                         // a cheque that is not current, not in the state the kind needs or already on it,
                         // a fee other than on a payment's cash line, a payment's own cheque without
                         // the bank account it is drawn on, a negative discount
};

// Writes the five sums, Items_Vajh and Tot_Vajh of the header from its lines and discount; every writer of
// a temporary voucher calls it inside its transaction.
void refreshTmpVoucherSums(engine::Connection& db, qint64 tmpId);

// The counter-party's account under the debtors (Acc_Bedeh) or creditors (Acc_Bestan) heading: for a
// party's, an employee's or a shareholder's account the same owner's account under that heading, else the
// account itself; empty when the owner has none there.
QString counterPartyAccount(engine::Connection& db, const QString& account, bool creditorSide);

// Account, name, balance and the amount a temporary payment takes from each cash box or bank it pays from
// (cash lines and their fees), for those it would leave below zero.
engine::ResultSet shortPayingAccounts(engine::Connection& db, qint64 tmpId);

} // namespace server::payments

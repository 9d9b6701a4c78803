#pragma once

#include "server/engine/Connection.h"

#include <QString>
#include <QStringList>

namespace server::accounts
{

// The voucher lines one document produced (every line whose Act_Code is the document's link id), debit
// lines first and then by account code: ID, Num (the voucher's A_Num), Acc_Code, Acc_Name, BEDEH, BESTAN,
// NOTE, Comment, Edit_FLag, ExpenseCenter, Auto_Create, Type, Act_Code, the line's Solar date "tarikh" and
// time of day "Time", and of its voucher M_Num and Fiexd. A link id without lines gives no rows.
engine::ResultSet operationVoucherLines(engine::Connection& db, qint64 linkId);
// The money columns of those rows.
QStringList operationVoucherMoneyFields();

// The Solar date text of a voucher's User_Date ("yyyy/mm/dd"); empty when the voucher or its date is
// missing.
QString voucherSolarDate(engine::Connection& db, qint64 aNum);

// The default "FactorSanad" template: the lines of one operation (dataset "FactorSanad", the rows above)
// with the variables LinkId, ActionNu, ActionKind and Num.
void registerOperationVoucher();

} // namespace server::accounts

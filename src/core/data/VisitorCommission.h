#pragma once

// The visitor (field representative) commission of a temporary invoice: its one TmpFKarmozd row, written
// through N_TmpBill_Karmozd;1 as the issuing and the correction of an invoice both write it.

#include "base/Currency.h"

#include <QString>

namespace engine
{
class Connection;
}

// "براي هر پرسنل فقط يکبار ميتوان کارمزد ايجاد نمود\n" and the server's error code.
QString CommissionTwiceText(const QString& errorCode);
// "خطا در اضافه کردن کارمزد مورد نظر به فاکتور": the procedure refused the row.
QString CommissionRefusedText();

// Deletes the commission rows of the temporary invoice; false on a server error (logged under `form` and
// shown).
bool ClearVisitorCommission(const QString& form, engine::Connection& db, qint64 tmpId);

// The commission rows cleared, then the visitor's row of the agreement, wage and voucher description
// written; `shape` is ShapeOfSabt ("F" the invoice's wage). False when refused or failed (shown).
bool AddVisitorCommission(const QString& form, engine::Connection& db, qint64 tmpId,
                          const QString& visitorCode, qint64 agreeId, const QString& shape,
                          const QString& desc, Currency amount);

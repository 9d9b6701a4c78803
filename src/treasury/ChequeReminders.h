#pragma once

// The SMS reminder of a received cheque in hand, sent to its giver from the received-cheques report: the
// template's braced tokens replaced by the row's values.

#include "base/Currency.h"

#include <QString>

namespace treasury
{

struct ChequeReminderRow {
    QString giver;   // Daryaft_Az
    QString dueDate; // shdate
    QString number;  // Ch_No
    QString bank;    // Ch_Place, the drawee bank's name
    Currency price;
};

// "{GName}" the giver, "{Tarikh}" the due date, "{NuCheqe}" the number, "{Price}" the amount to the whole
// rial (halves to the even one) as plain digits, "{Bank}" the bank's name, "{CoName}" and "{CoTel}" a
// carriage return and the company's name or telephone; any other braced token is dropped, and an opening
// brace without its closing one drops the rest. Every other character is copied.
QString ChequeReminderText(const QString& pattern, const ChequeReminderRow& row, const QString& coName,
                           const QString& coTel);

} // namespace treasury

#pragma once

// The sums of a statement of one party or employee (TFRepSoratHesabGugs, TFRepSoratHesabPersonnel,
// TFBillGuy_Detail): the balance brought forward with its side and the totals up to the range's end, in
// whole amounts.

#include "core/base/Currency.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace finreports
{

// "بس" when the opening credit is the greater, "بد" when the debit is, empty when they are equal.
QString openingMarker(Currency debit, Currency credit);

struct StatementSumBoxes {
    QLineEdit* openingDebit = nullptr;
    QLineEdit* openingCredit = nullptr;
    QLineEdit* openingBalance = nullptr;
    QLabel* openingSide = nullptr;
    QLineEdit* debit = nullptr;
    QLineEdit* credit = nullptr;
    QLineEdit* balance = nullptr;
};

// The boxes filled: each balance the absolute difference of its sides.
void showStatementSums(const StatementSumBoxes& boxes, Currency openingDebit, Currency openingCredit,
                       Currency totalDebit, Currency totalCredit);
void clearStatementSums(const StatementSumBoxes& boxes);

} // namespace finreports

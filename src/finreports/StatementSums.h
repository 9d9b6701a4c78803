#pragma once

// The sums of a statement of one party or employee (TFRepSoratHesabGugs, TFRepSoratHesabPersonnel,
// TFBillGuy_Detail): the balance brought forward with its side and the totals up to the range's end, in
// whole amounts; and the rows above the grid that show whose statement it is and what it brings forward.

#include "base/Currency.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QVBoxLayout;
class QWidget;

struct CallOutcome;

namespace report
{
struct TemplatePrintJob;
}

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

// A money output of a statement's call.
Currency statementOutputMoney(const CallOutcome& outcome, const char* name);

// The opening before the range and the totals up to its end, as every statement's call returns them
// (M_Bedeh, M_Bestan, S_Bedeh, S_Bestan).
struct StatementTotals {
    Currency openingDebit, openingCredit, totalDebit, totalCredit;
};
StatementTotals statementTotalsOf(const CallOutcome& outcome);
void showStatementSums(const StatementSumBoxes& boxes, const StatementTotals& totals);

// The templates' variables of those sums: BedehAzGHabl, BestanAzGHabl, SumBedeh, SumBestan.
void bindStatementTotals(report::TemplatePrintJob& job, const StatementTotals& totals);
// The opening's sides as the one-row sets BedehAzGHabl (S_Bedeh) and BestanAZGHabl (S_Bestan).
void bindOpeningSets(report::TemplatePrintJob& job, const StatementTotals& totals);

// The period's totals ("جمع کل :") over the selected rows' ("جمع رديف هاي انتخابي "), each debit, credit
// and balance, laid out in the form's `root` (of `body`) right after `above`.
void addStatementTotalsGrid(QWidget* body, QVBoxLayout* root, QWidget* above,
                            const std::array<QLineEdit*, 3>& period,
                            const std::array<QLineEdit*, 3>& selected);

// A read-only box of a statement's amounts.
QLineEdit* statementAmountBox(QWidget* body, bool leftToRight = false);

// The balance brought forward as `row` of `grid`: "نقل حساب از قبل :", the debit, credit and balance boxes
// made into `boxes` and the side's label into `side`.
void addOpeningRow(QGridLayout* grid, int row, QWidget* body, QLineEdit* (&boxes)[3], QLabel*& side,
                   bool leftToRight = false);

// Whose statement it is, on the first row of `grid`: each label after its caption, a double click on any
// of them handled by `filter`.
void addPartyLabelRow(QGridLayout* grid, QWidget* body, QObject* filter,
                      std::initializer_list<std::pair<const char*, QLabel*>> labels);

} // namespace finreports

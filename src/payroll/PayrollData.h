#pragma once

// What the payroll forms share: reads of the open year with bound values, typed amounts, Solar texts and
// the number boxes of their pages.

#include "base/Currency.h"
#include "base/PayrollArithmetic.h"
#include "server/engine/ResultSet.h"

#include <QVariantMap>

class QComboBox;
class QHBoxLayout;
class QSpinBox;
class QTableView;
class QWidget;

namespace gridkit
{
class PickerRows;
}

namespace payroll
{

// The statement's rows on the active year's connection; none when there is no connection.
engine::ResultSet fetchRows(const QString& sql, const QVariantMap& params = {});

// A typed whole amount of rials, thousands separators allowed; 0 for anything else.
Currency typedRials(const QString& text);

// "yyyy/mm/dd".
QString solarDateText(int year, int month, int day);
// Today's Solar month.
SolarMonth currentSolarMonth();

// An account's balance as the insurance payment shows it: the amount and its side, "بس" (credit above
// debit), "بد" (debit above credit) or "ندارد" (none).
struct AccountBalance {
    Currency amount;
    QString side;
};
AccountBalance balanceOf(Currency debit, Currency credit);

// A box of whole numbers 0..max.
QSpinBox* numberBox(QWidget* parent, const QString& name, int max, int value = 0);
// An hours and minutes pair in one row, "hours : minutes".
QHBoxLayout* timePair(QSpinBox* hours, QSpinBox* minutes);

// A read-only list of the rows, one whole row selected at a time; its columns share the width, or (fitted)
// take their contents' width with the last one filling the rest.
QTableView* rowsView(QWidget* parent, gridkit::PickerRows* rows, const QString& name, bool fitted = false);

// The list's current row; -1 for none.
int selectedRow(const QTableView* view);

// Minutes as hours and minutes, "8:05".
QString clockText(int minutes);

// A contract's kind (BaseSalaryKind) in words: "D" daily, "H" hourly, anything else monthly.
QString contractKindText(const QString& kind);

// The employee's contracts into `box`, the newest first, each "number   start - end" with its AgreeID as
// data; `preferred` current when the box holds it, else the first. The box's signals are held meanwhile.
void loadContractChoices(QComboBox* box, const QString& employeeCode, const QVariant& preferred = {});

} // namespace payroll

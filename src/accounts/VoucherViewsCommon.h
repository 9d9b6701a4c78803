#pragma once

// What the voucher views share: their grids (built, with their context menu), their button rows, their
// tables' money cells, the printing of one voucher through a template of the base report "Repsanad" and the
// print button with its export menu.

#include "base/Currency.h"
#include "core/ui/GridExport.h"
#include "server/engine/Connection.h"

#include <QSignalBlocker>
#include <QString>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QTableView;
class QTableWidget;
class QToolButton;
class QWidget;

namespace gridkit
{
class ListRows;
}

namespace accounts
{

// Fills a view's grid with `rows` rows: while it lives the cells are set with the model's signals held back
// (a signal per cell made a list of 50,000 vouchers take seconds); at its end the view, its footer and its
// filter are told once that every cell changed.
class ViewGridFill
{
public:
    ViewGridFill(QTableWidget& grid, int rows);
    ~ViewGridFill();
    ViewGridFill(const ViewGridFill&) = delete;
    ViewGridFill& operator=(const ViewGridFill&) = delete;

private:
    QTableWidget& m_grid;
    QSignalBlocker m_block;
};

// A read-only grid of a voucher view: the captions, the keys its stored layout and exports know the
// columns by (one per caption), whole rows selected, no row numbers.
QTableWidget* makeViewGrid(QWidget* parent, const QStringList& captions, const QStringList& keys);
// The same over a long list's rows model (the keys follow the model's columns).
QTableView* makeViewTable(QWidget* parent, gridkit::ListRows& rows, const QStringList& keys);

// The grid's context menu (the layout store and the four exports) under the form's component name and the
// grid's layout suffix; `proposedName` is asked at each export.
void installViewGridMenu(QTableView& grid, const QString& formName, const QString& gridSuffix,
                         std::function<QString()> proposedName);

// The view's buttons in one row at the foot of `root`, pushed to the far side when `flush`; `closeButton`
// (one of them) and Esc close the form.
void addViewButtonRow(QBoxLayout& root, QWidget& form, const QList<QAbstractButton*>& buttons,
                      QAbstractButton* closeButton, bool flush = true);

// Closes a view: a dialog is rejected, an MDI child closes its frame (which frees both), any other form
// closes itself.
void closeViewForm(QWidget& form);

// A money cell: the grouped amount shown, the exact value at gridkit::MoneyRole.
void setMoneyCell(QTableWidget& table, int row, int column, Currency amount);
void setTextCell(QTableWidget& table, int row, int column, const QString& text);

// The amount a query gave for a MONEY column (ten-thousandths; PostgreSQL's sums come as numeric text).
Currency moneyOf(const QVariant& value);

// A QDateTime-or-text value of a DATETIME column as the Solar "yyyy/mm/dd"; empty when there is none.
QString solarTextOf(const QVariant& value);

// Prints voucher `aNum` (it must have lines: the caller says when it has none) with the template the user
// chooses of `baseReport`, its dataset "heads" bound to the voucher's lines and the memo "Name" given
// `nameText` when not empty; the messages of a missing template are shown here.
void printVoucherWithTemplate(engine::Connection& db, qint64 aNum, const QString& baseReport,
                              const QString& nameText);

// The same with the template chooser's base report "Repsanad_s", its dataset "heads" bound to the voucher's
// standard rows.
void printStandardVoucher(engine::Connection& db, qint64 aNum);

} // namespace accounts

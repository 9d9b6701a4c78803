#pragma once

// The list pieces the counter back-office forms share: a read-only grid over a row model, a list read on
// the year connection, a reload that keeps the current row, and the goods lists' inputs of the user and
// the company.

#include "server/engine/ResultSet.h"

#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QTableView;
class QWidget;
class ShareDateEdit;

namespace gridkit
{
class PickerRows;
}

namespace posgrid
{

// The till's default cash box, as the edition's options name it (TILLERY: Options_Tillery.S_DefCode;
// otherwise Options_Store.D_Sandogh): name and account; nullopt when they name none.
std::optional<std::pair<QString, QString>> tillDefaultCashBox(bool tillery);
// The till's cash boxes as the counter's payment offers them: the default one first, then, with `others`,
// the other active boxes by account code. Each row: name, account.
engine::ResultSet tillCashBoxes(bool tillery, bool others);

QTableView* makeGrid(QWidget* parent, const QString& name, gridkit::PickerRows* rows);
engine::ResultSet openList(const QString& sql, const QVariantMap& params = {});
// New rows in the list, the current row kept by its key when it is still there (else the first).
void reload(QTableView* grid, gridkit::PickerRows* rows, const QString& key, engine::ResultSet fresh);
// The current row's value of a grid over a PickerRows; null without a row.
QVariant currentValue(const QTableView* grid, const QString& field);
// The logged-in user's code for the visibility lists (:Vi_User).
QVariantMap visibilityInputs();
// :Vi_User with the company's display-code and display-name kinds (:CodeKind, :NameKind).
QVariantMap itemInputs();
// The goods properties of the run's business kind, for the "FN" names.
int itemPropertyCount();

// A list form's button bar: a button per action in order, then "بازگشت   Esc" closing the form.
struct BarAction {
    const char* caption;
    std::function<void()> run;
};
QHBoxLayout* makeButtonBar(QWidget* form, const std::vector<BarAction>& actions);

// The filter strip under it: " نوع نمايش " with the form's kind box, then the two date boxes (made here,
// named E_AzDate and E_TaDate); Enter in the first goes to the second, in the second runs `filter`.
QHBoxLayout* makeFilterStrip(QWidget* form, QComboBox* kind, ShareDateEdit*& from, ShareDateEdit*& to,
                             std::function<void()> filter);

// The grid of a dated list form (the shifts, the cashiers' payments): the list grid with no word wrap and
// the last column stretched, its menu under `formName` with `title`, the form's current grid style.
QTableView* makeDatedListGrid(QWidget* form, const QString& formName, gridkit::PickerRows* rows,
                              const QString& title);
// The filter strip's two dates taken: false, told and with the cursor in the first, when either is no date.
bool filterDatesValid(ShareDateEdit* from, ShareDateEdit* to);
// A dated list form's keys: F2 new, F3 delete, F6 the date filter, F5 without it, Escape closes the form.
// False for any other key.
struct DatedListKeys {
    std::function<void()> create, remove, filter, unfilter;
};
bool runDatedListKey(QWidget* form, int key, const DatedListKeys& keys);

} // namespace posgrid

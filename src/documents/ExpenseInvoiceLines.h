#pragma once

// What the expense invoice's entry form (TF_FZ) and its editor (TFEditFz) lay out alike: the lines'
// columns, the grid over them with the columns the company shows, and the six section buttons above it
// (serials, batches, models; change, delete and add a line).

#include "core/ui/ListRows.h"

#include <functional>
#include <initializer_list>
#include <vector>

class QHBoxLayout;
class QObject;
class QPushButton;
class QTableView;
class QWidget;

namespace documents
{

// The lines' columns; the money captions are each form's own, and the editor adds the stock check's column.
std::vector<gridkit::ListRows::Column> expenseLineColumns(const QString& sumCaption,
                                                          const QString& priceCaption, bool stockCheckColumn);

// The grid over `lines`: one row selected, nothing edited in place, each column as wide as its caption
// and the goods' name taking what is left; the `keys` columns hidden, the carton column by the desktop
// option and the dimensions for the business kinds that measure goods.
QTableView* newExpenseLinesGrid(QWidget* owner, gridkit::ListRows* lines, std::initializer_list<int> keys);

// The six section buttons in a row; `takeFocus` false keeps them out of the tab order.
QHBoxLayout* newExpenseSections(QWidget* owner, QPushButton* (&sections)[6], bool takeFocus);

// The sections' clicks: the variant lists by kind (2 serials, 1 batches, 0 models), then the line's change,
// delete and add, run in `context`.
void connectExpenseSections(QPushButton* const (&sections)[6], QObject* context,
                            const std::function<void(int)>& variants, const std::function<void()>& change,
                            const std::function<void()>& remove, const std::function<void()>& add);

} // namespace documents

#pragma once

// A list the user reads and picks one row of: whole rows selected, one at a time, nothing edited in place,
// the last column taking what is left. The goods, parties and cheque book lists build theirs with it.

class QAbstractItemModel;
class QKeyEvent;
class QLineEdit;
class QString;
class QTableView;
class QWidget;

namespace gridkit
{

QTableView* newReadOnlyList(QWidget* parent, const QString& name, QAbstractItemModel* model);
// The same reading and picking set on a view made elsewhere (a QTableWidget, a view with a filter row).
void setUpReadOnlyList(QTableView& view);

// A search box over a list: Enter (and Down where `downMoves`) goes to the list, Delete empties the box.
// True when the key was taken.
bool takeSearchBoxKey(const QKeyEvent* key, QLineEdit* box, QWidget* list, bool downMoves = false);

} // namespace gridkit

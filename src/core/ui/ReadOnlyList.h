#pragma once

// A list the user reads and picks one row of: whole rows selected, one at a time, nothing edited in place,
// the last column taking what is left. The goods, parties and cheque book lists build theirs with it.

class QAbstractItemModel;
class QString;
class QTableView;
class QWidget;

namespace gridkit
{

QTableView* newReadOnlyList(QWidget* parent, const QString& name, QAbstractItemModel* model);

} // namespace gridkit

#pragma once

// Shared pieces of the program's read-only grids: the stored column layout (visibility and width of each
// column, per user and grid) and columns that rights lock hidden, which no restored layout can show.
//
// A layout is stored in an INI file named by layoutName() below the repository folder, one group per
// user code, one key per column (its stable key, not its position).

#include <QSet>
#include <QString>
#include <QStringList>

class QTableView;

namespace gridkit
{

// "<form>[R]<grid>": the "R" marks the two counter-sale editions, whose layouts are kept apart.
QString layoutName(const QString& formName, const QString& edition, const QString& gridName);
bool isCounterSaleEdition(const QString& edition);

// The columns of a view, by key (the field each shows); set once when the view is built.
void setColumnKeys(QTableView& view, const QStringList& keys);
QStringList columnKeys(const QTableView& view);
int columnOfKey(const QTableView& view, const QString& key); // -1 when absent

// Hides a column for good: a right the user lacks. It stays hidden through restoreLayout.
void lockHidden(QTableView& view, const QString& key);
void unlockAll(QTableView& view);
bool isLockedHidden(const QTableView& view, const QString& key);
// Shows or hides a column unless it is locked hidden.
void setColumnShown(QTableView& view, const QString& key, bool shown);

// Writes every column's visibility and width for the user to the file.
void saveLayout(const QTableView& view, const QString& file, const QString& userCode);
// Applies a stored layout; columns without a stored value keep the design layout; locked columns stay
// hidden. False when nothing was stored for the user.
bool restoreLayout(QTableView& view, const QString& file, const QString& userCode);

} // namespace gridkit

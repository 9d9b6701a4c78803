/*
 * Swaps a list's rows while carrying the current row across by its key value, not its number.
 */
#include "GridReload.h"

#include "PickerRows.h"

#include <QTableView>

namespace gridkit
{

QVariant currentRowValue(const QTableView* grid, const QString& field)
{
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid() || at.row() >= grid->model()->rowCount())
        return {};
    // The cast is unchecked: the grid's model must be the PickerRows itself, not a proxy.
    return static_cast<const PickerRows*>(grid->model())->value(at.row(), field);
}

void reloadKeepingRow(QTableView* grid, PickerRows* rows, const QString& key, engine::ResultSet fresh)
{
    // Read before setRows replaces the rows it comes from.
    const QVariant keep = currentRowValue(grid, key);
    rows->setRows(std::move(fresh));
    const int row = keep.isNull() ? -1 : rows->findRow(key, keep);
    if (row >= 0)
        grid->setCurrentIndex(rows->index(row, 0));
    else if (rows->rowCount() > 0)
        grid->setCurrentIndex(rows->index(0, 0));
}

} // namespace gridkit

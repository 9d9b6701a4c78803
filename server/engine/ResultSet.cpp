/*
 * Finds values of a fetched result by column name, ignoring case; of two columns with the same
 * name the first is found.
 */
#include "ResultSet.h"

#include <stdexcept>

namespace engine
{

int ResultSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The reference points into rows, so it holds only while they stay unchanged.
const QVariant& ResultSet::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw std::out_of_range("unknown column " + column.toStdString());
    if (row < 0 || row >= rows.size())
        throw std::out_of_range("row out of range");
    return rows[row][c];
}

} // namespace engine

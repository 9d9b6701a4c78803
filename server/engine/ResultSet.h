#pragma once

#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace engine
{

using Row = QVector<QVariant>;

// A fetched result: column names and rows of values. Column lookup is case-insensitive, as the
// server's was.
struct ResultSet {
    QStringList columns;
    QVector<Row> rows;

    int columnIndex(const QString& name) const; // -1 when absent
    int rowCount() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }
    // The value of a column in a row; throws std::out_of_range for an unknown column or row.
    const QVariant& value(int row, const QString& column) const;
};

} // namespace engine

Q_DECLARE_METATYPE(engine::ResultSet)

#pragma once

// The rows a picker fetched, shown in a grid and narrowed on the client: the pickers filter what they
// loaded instead of asking the server again for every keystroke.

#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QVector>

#include <utility>
#include <vector>

class TMSQuery;

namespace accounts
{

// Whether a value matches a wildcard pattern where "*" stands for any run of characters; letters are
// compared without case.
bool wildcardMatches(const QString& value, const QString& pattern);

// Opens the picker's query on the statement with its values bound and answers the fetched rows.
engine::ResultSet openPickerStatement(TMSQuery& q, const QString& sql, const QVariantMap& params);

class PickerRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Columns as shown: caption and field.
    PickerRowsModel(std::vector<std::pair<QString, QString>> columns, QObject* parent = nullptr);

    // New rows; the filter is removed.
    void setRows(engine::ResultSet rows);
    const engine::ResultSet& rows() const { return m_rows; }

    // Every word of the text (separated by blanks, "+" or "-") occurs in the field, in any case.
    void setWordFilter(const QString& field, const QString& text);
    // The field matches "*" + MakeFilterPattern(trimmed text) + "*".
    void setPatternFilter(const QString& field, const QString& text);
    // The field contains the text, in any case.
    void setContainsFilter(const QString& field, const QString& text);
    void clearFilter();

    // The value of a field in a shown row (0-based); null outside the rows shown.
    QVariant value(int row, const QString& field) const;
    // The shown row of the first fetched row whose field equals the value; -1 when none is shown.
    int findRow(const QString& field, const QVariant& value) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    template <typename Keep> void filterBy(const QString& field, Keep keep);

    std::vector<std::pair<QString, QString>> m_columns;
    QVector<int> m_columnIndex; // of each shown column in m_rows, -1 when absent
    engine::ResultSet m_rows;
    QVector<int> m_kept; // fetched rows shown, in order
};

} // namespace accounts

#pragma once

// The rows of a long read-only list, held once as the server gave them and formatted only when a cell is
// drawn or read: a list of 100,000 vouchers opens without making a widget item per cell. An optional first
// column holds a tick per row (checkable, kept apart from the rows).

#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QVector>

#include <functional>
#include <vector>

namespace gridkit
{

// An amount as a result column holds it: a Currency, an integer of ten-thousandths, or numeric text
// ("650000.0000", its fraction dropped).
Currency moneyValueOf(const QVariant& value);

class ListRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind : quint8 { Text, Money };
    struct Column {
        QString caption;
        QString field;
        Kind kind = Kind::Text;
        // The text of a Text column's value; the value's own text when empty.
        std::function<QString(const QVariant&)> text = {};
    };

    // With `tickCaption` non-empty column 0 is the tick column and the fields' columns follow it.
    explicit ListRows(std::vector<Column> columns, const QString& tickCaption = {},
                      QObject* parent = nullptr);

    // New rows, every tick cleared.
    void setRows(engine::ResultSet rows);
    void clear();
    const engine::ResultSet& rows() const { return m_rows; }

    // A field of a row; null for an unknown field or row.
    QVariant value(int row, const QString& field) const;
    // The first row whose field's text equals `text`; -1 when none.
    int findRow(const QString& field, const QString& text) const;

    bool hasTicks() const { return m_tickColumn; }
    bool ticked(int row) const;
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);
    void setTickCaption(const QString& caption);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Column> m_columns;
    QVector<int> m_index; // result column of each field column, -1 when the result lacks it
    bool m_tickColumn = false;
    QString m_tickCaption;
    engine::ResultSet m_rows;
    QVector<bool> m_ticks;
};

} // namespace gridkit

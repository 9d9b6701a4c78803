#include "ListRows.h"

#include "GridFooter.h"

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

Currency moneyValueOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    bool ok = false;
    const qint64 raw = value.toLongLong(&ok);
    if (ok)
        return Currency::fromRaw(raw);
    return Currency::fromRaw(value.toString().section(QLatin1Char('.'), 0, 0).toLongLong());
}

ListRows::ListRows(std::vector<Column> columns, const QString& tickCaption, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_tickColumn(!tickCaption.isEmpty()),
      m_tickCaption(tickCaption)
{
}

void ListRows::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_index.clear();
    for (const Column& c : m_columns)
        m_index << (c.field.isEmpty() ? -1 : m_rows.columnIndex(c.field));
    m_ticks = QVector<bool>(m_rows.rowCount(), false);
    endResetModel();
}

void ListRows::clear()
{
    setRows({});
}

QVariant ListRows::value(int row, const QString& field) const
{
    const int col = m_rows.columnIndex(field);
    if (row < 0 || row >= m_rows.rowCount() || col < 0)
        return {};
    return m_rows.rows[row][col];
}

int ListRows::findRow(const QString& field, const QString& text) const
{
    const int col = m_rows.columnIndex(field);
    if (col < 0)
        return -1;
    for (int r = 0; r < m_rows.rowCount(); ++r)
        if (m_rows.rows[r][col].toString() == text)
            return r;
    return -1;
}

bool ListRows::ticked(int row) const
{
    return row >= 0 && row < m_ticks.size() && m_ticks[row];
}

void ListRows::setTicked(int row, bool ticked)
{
    if (!m_tickColumn || row < 0 || row >= m_ticks.size() || m_ticks[row] == ticked)
        return;
    m_ticks[row] = ticked;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {Qt::CheckStateRole});
}

void ListRows::setAllTicked(bool ticked)
{
    if (!m_tickColumn || m_ticks.isEmpty())
        return;
    m_ticks.fill(ticked);
    emit dataChanged(index(0, 0), index(int(m_ticks.size()) - 1, 0), {Qt::CheckStateRole});
}

void ListRows::setTickCaption(const QString& caption)
{
    m_tickCaption = caption;
    if (m_tickColumn)
        emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int ListRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ListRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + (m_tickColumn ? 1 : 0);
}

QVariant ListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rowCount())
        return {};
    int column = index.column();
    if (m_tickColumn) {
        if (column == 0)
            return role == Qt::CheckStateRole ? QVariant(m_ticks[index.row()] ? Qt::Checked : Qt::Unchecked)
                                              : QVariant();
        --column;
    }
    if (column < 0 || column >= int(m_columns.size()))
        return {};
    const Column& c = m_columns[size_t(column)];
    const int col = m_index.value(column, -1);
    const QVariant v = col < 0 ? QVariant() : m_rows.rows[index.row()][col];
    switch (role) {
    case Qt::DisplayRole:
        if (c.kind == Kind::Money)
            return moneyValueOf(v).formatGrouped();
        return c.text ? c.text(v) : v.toString();
    case MoneyRole:
        return c.kind == Kind::Money ? QVariant::fromValue(moneyValueOf(v)) : QVariant();
    case Qt::TextAlignmentRole:
        return c.kind == Kind::Money ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

bool ListRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_tickColumn || !index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListRows::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_tickColumn && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    if (m_tickColumn) {
        if (section == 0)
            return m_tickCaption;
        --section;
    }
    return m_columns[size_t(section)].caption;
}

} // namespace gridkit

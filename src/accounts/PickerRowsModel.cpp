/*
 * Keeps the rows a picker fetched together with a list of the row numbers to show, so that
 * narrowing the grid changes just that list. setRows takes a result set and finds its columns, the
 * filters rebuild m_kept from the whole set, and the view reads through m_kept. Because a filter
 * starts from the fetched rows again, a new one replaces the earlier one and does not narrow it
 * further. Row numbers passed in and out are places in m_kept, not in m_rows.
 */
#include "PickerRowsModel.h"

#include "core/data/GeneralUnit.h"
#include "core/data/ItemListFilter.h"
#include "core/data/TMSQuery.h"

namespace accounts
{

bool wildcardMatches(const QString& value, const QString& pattern)
{
    // The pattern is cut at each star: "ab*c*" gives "ab", "c" and an empty piece, and an empty
    // first or last piece leaves that end of the value free.
    const QStringList pieces = pattern.split(u'*');
    // pieces.first() must open the value and pieces.last() close it; the ones between follow in order.
    if (pieces.size() == 1)
        return value.compare(pattern, Qt::CaseInsensitive) == 0;
    const QString& head = pieces.first();
    const QString& tail = pieces.last();
    if (!value.startsWith(head, Qt::CaseInsensitive))
        return false;
    // pos is where the free part begins and end is where the tail must start. For "ab*bc" against
    // "abc", pos is 2 and end is 1: head and tail would share the b, so the value is refused.
    qsizetype pos = head.size();
    const qsizetype end = value.size() - tail.size();
    if (end < pos)
        return false;
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece.isEmpty())
            continue;
        // Taking the earliest place for a piece leaves the most room for those after it.
        const qsizetype at = value.indexOf(piece, pos, Qt::CaseInsensitive);
        if (at < 0 || at + piece.size() > end)
            return false;
        pos = at + piece.size();
    }
    return value.mid(end).compare(tail, Qt::CaseInsensitive) == 0;
}

engine::ResultSet openPickerStatement(TMSQuery& q, const QString& sql, const QVariantMap& params)
{
    // The old statement is closed and its parameters dropped first, so a second use of the query
    // carries nothing over.
    q.close();
    q.setSqlText(sql);
    q.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

PickerRowsModel::PickerRowsModel(std::vector<std::pair<QString, QString>> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void PickerRowsModel::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_columnIndex.clear();
    // Looked up once per result set, since data() runs for every cell drawn.
    for (const auto& c : m_columns)
        m_columnIndex << m_rows.columnIndex(c.second);
    m_kept.resize(m_rows.rowCount());
    for (int i = 0; i < m_kept.size(); ++i)
        m_kept[i] = i;
    endResetModel();
}

template <typename Keep> void PickerRowsModel::filterBy(const QString& field, Keep keep)
{
    beginResetModel();
    m_kept.clear();
    // A field the rows do not have gives -1, and then no row is kept.
    const int col = m_rows.columnIndex(field);
    for (int r = 0; r < m_rows.rowCount(); ++r)
        if (col >= 0 && keep(m_rows.rows[r][col].toString()))
            m_kept << r;
    endResetModel();
}

void PickerRowsModel::setWordFilter(const QString& field, const QString& text)
{
    beginResetModel();
    m_kept = wordFilterRows(m_rows, field, text.trimmed());
    endResetModel();
}

void PickerRowsModel::setPatternFilter(const QString& field, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return clearFilter();
    const QString pattern = u'*' + MakeFilterPattern(trimmed) + u'*';
    filterBy(field, [&pattern](const QString& v) { return wildcardMatches(v, pattern); });
}

void PickerRowsModel::setContainsFilter(const QString& field, const QString& text)
{
    if (text.isEmpty())
        return clearFilter();
    filterBy(field, [&text](const QString& v) { return v.contains(text, Qt::CaseInsensitive); });
}

void PickerRowsModel::clearFilter()
{
    beginResetModel();
    m_kept.resize(m_rows.rowCount());
    for (int i = 0; i < m_kept.size(); ++i)
        m_kept[i] = i;
    endResetModel();
}

QVariant PickerRowsModel::value(int row, const QString& field) const
{
    const int col = m_rows.columnIndex(field);
    if (row < 0 || row >= m_kept.size() || col < 0)
        return {};
    // Turns a shown row into a fetched one: with m_kept holding 4 and 7, row 1 reads fetched row
    // 7.
    return m_rows.rows[m_kept[row]][col];
}

int PickerRowsModel::findRow(const QString& field, const QVariant& value) const
{
    const int col = m_rows.columnIndex(field);
    if (col < 0)
        return -1;
    for (int i = 0; i < m_kept.size(); ++i)
        if (m_rows.rows[m_kept[i]][col] == value)
            return i;
    return -1;
}

int PickerRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_kept.size());
}

int PickerRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PickerRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_kept.size())
        return {};
    const int col = m_columnIndex.value(index.column(), -1);
    return col < 0 ? QVariant() : m_rows.rows[m_kept[index.row()]][col];
}

QVariant PickerRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= int(m_columns.size()))
        return {};
    return m_columns[size_t(section)].first;
}

} // namespace accounts

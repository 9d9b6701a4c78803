/*
 * Presents a server result set as a read-only table whose columns are fixed by the report,
 * whatever order the server returns its fields in. setRows takes over the result and maps each
 * report column to its position there; data then reads cells through that map, while value looks a
 * field up by name and so also reaches fields that have no column. rowsWithNameLike works on
 * result sets before they reach the model.
 */
#include "ReportRows.h"

#include "core/base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/ui/GridFooter.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// The size comes from m_columns because the parameter has already been moved from; this relies on
// m_columns being declared before m_index.
ReportRows::ReportRows(QVector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_index(m_columns.size(), -1)
{
}

QStringList ReportRows::fields() const
{
    QStringList out;
    for (const Column& c : m_columns)
        out << c.field;
    return out;
}

void ReportRows::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The positions belong to one result set, so they are rebuilt inside the reset, before a view
    // can read the new rows through old positions.
    for (int i = 0; i < m_columns.size(); ++i)
        m_index[i] = m_rows.columnIndex(m_columns[i].field);
    endResetModel();
}

void ReportRows::clear()
{
    setRows({});
}

QVariant ReportRows::value(int row, const QString& field) const
{
    const int col = m_rows.columnIndex(field);
    if (row < 0 || row >= m_rows.rowCount() || col < 0)
        return {};
    return m_rows.rows[row][col];
}

int ReportRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int ReportRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString ReportRows::wholeAmountText(const QVariant& tenThousandths)
{
    // The raw value counts ten-thousandths: 12500000 stands for 1250. A null variant converts to
    // 0, so a missing amount reads as zero.
    return Currency::fromRaw(tenThousandths.toLongLong()).toString(0, true);
}

QVariant ReportRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rowCount() || index.column() >= m_columns.size())
        return {};
    const Column& c = m_columns[index.column()];
    // Leading is the right edge in the right-to-left grid: texts there, figures and codes at the other.
    if (role == Qt::TextAlignmentRole)
        return int((c.kind == Kind::Text ? Qt::AlignLeading : Qt::AlignTrailing) | Qt::AlignVCenter);
    const int col = m_index[index.column()];
    // A column the result lacks stays blank but keeps its header and alignment.
    if (col < 0)
        return {};
    const QVariant& v = m_rows.rows[index.row()][col];
    // Hands out the unformatted ten-thousandths, so a reader of this role need not parse the
    // rounded display text.
    if (role == gridkit::MoneyRole && c.kind == Kind::Money)
        return QVariant::fromValue(v.toLongLong());
    if (role != Qt::DisplayRole)
        return {};
    switch (c.kind) {
    case Kind::Money:
        return wholeAmountText(v);
    case Kind::Integer:
        // Unlike money, a null integer is shown empty, not as 0.
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    case Kind::Text:
    case Kind::Code:
        break;
    }
    return v.toString();
}

QVariant ReportRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns[section].caption;
}

engine::ResultSet rowsWithNameLike(const engine::ResultSet& all, const QString& field, const QString& text)
{
    if (text.isEmpty())
        return all;
    const QRegularExpression match(
        QRegularExpression::wildcardToRegularExpression(u'*' + MakeFilterPattern(text) + u'*',
                                                        QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
    engine::ResultSet shown;
    shown.columns = all.columns;
    // An unknown field leaves no rows, but the columns are kept so the result still fits the
    // model.
    const int column = all.columnIndex(field);
    for (const auto& row : all.rows)
        if (column >= 0 && match.match(row[column].toString()).hasMatch())
            shown.rows << row;
    return shown;
}

} // namespace finreports

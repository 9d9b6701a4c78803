/*
 * Serves a fetched report result to a grid and turns raw values into texts, alignments and colours
 * by each column's kind. setRows and setColumns take the result and store in m_index where each
 * column's field lies in it, negative when it is missing. Ticks the user sets stay in m_ticks,
 * keyed by row and apart from the result's values; checked reads them over the server's value, and
 * a new result drops them. rowsWithNameLike works without the model and copies matching rows into
 * a new result.
 */
#include "ReportRows.h"

#include "GridFooter.h"
#include "base/Currency.h"
#include "core/data/GeneralUnit.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

// The index is sized from m_columns because columns has already been moved from; -1 means no place
// known until rows arrive.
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
    const bool hadTicks = !m_ticks.isEmpty();
    // Ticks are kept by row number and would otherwise land on whatever row now has that number.
    m_ticks.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        m_index[i] = m_rows.columnIndex(m_columns[i].field);
    endResetModel();
    // Sent after the reset, so that a listener that reads the model gets the new rows and no
    // ticks.
    if (hadTicks)
        emit ticksChanged();
}

void ReportRows::setColumns(QVector<Column> columns, engine::ResultSet rows)
{
    beginResetModel();
    m_columns = std::move(columns);
    // The old index has the previous column count, so it is built anew before the fields are
    // looked up.
    m_index = QVector<int>(m_columns.size(), -1);
    m_rows = std::move(rows);
    const bool hadTicks = !m_ticks.isEmpty();
    m_ticks.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        m_index[i] = m_rows.columnIndex(m_columns[i].field);
    endResetModel();
    if (hadTicks)
        emit ticksChanged();
}

void ReportRows::setColumnKind(const QString& field, Kind kind)
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field && m_columns[i].kind != kind) {
            // The field keeps its place in the result, so m_index stands and only this column is
            // announced as changed.
            m_columns[i].kind = kind;
            if (rowCount() > 0)
                emit dataChanged(index(0, i), index(rowCount() - 1, i));
        }
}

bool ReportRows::checked(int row, const QString& field) const
{
    // A stored tick may be false and then hides a true server value, so its presence is tested
    // first, not its value.
    const auto tick = m_ticks.constFind(row);
    if (tick != m_ticks.cend())
        return *tick;
    return value(row, field).toBool();
}

void ReportRows::dropTicks()
{
    if (m_ticks.isEmpty())
        return;
    m_ticks.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit ticksChanged();
}

Qt::ItemFlags ReportRows::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only a result that carries the flag can be ticked.
    if (index.isValid() && index.column() < m_columns.size() &&
        m_columns[index.column()].kind == Kind::Check && m_checksEditable && m_index[index.column()] >= 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ReportRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The conditions of flags are tested again, since code can call setData directly without
    // asking for the flags.
    if (role != Qt::CheckStateRole || !m_checksEditable || !index.isValid() ||
        index.row() >= m_rows.rowCount() || index.column() >= m_columns.size() ||
        m_columns[index.column()].kind != Kind::Check || m_index[index.column()] < 0)
        return false;
    const bool on = value.toInt() == Qt::Checked;
    // Only a difference from the server's value is kept: where the server says true, unticking
    // stores false and ticking again removes the entry, so an undone change leaves nothing behind.
    const bool server = this->value(index.row(), m_columns[index.column()].field).toBool();
    if (on == server)
        m_ticks.remove(index.row());
    else
        m_ticks.insert(index.row(), on);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit ticksChanged();
    return true;
}

void ReportRows::clear()
{
    setRows({});
}

// Looks the field up in the result, not among the grid's columns, so a field that no column shows
// can be read too, such as the note field behind the code colours.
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
    // The raw amount counts ten-thousandths: 12500000 stands for 1250. A null converts to 0.
    return Currency::fromRaw(tenThousandths.toLongLong()).toString(0, true);
}

void ReportRows::setNotedCodeColours(const QString& codeField, const QString& noteField, const QColor& text,
                                     const QColor& background)
{
    m_notedCode = codeField;
    m_noteField = noteField;
    m_notedText = text;
    m_notedBackground = background;
}

void ReportRows::setRowBackgrounds(const QString& field, QHash<QString, QColor> byValue,
                                   const QColor& otherwise)
{
    beginResetModel();
    m_rowColourField = field;
    m_rowColours = std::move(byValue);
    m_otherRowColour = otherwise;
    endResetModel();
}

QVariant ReportRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.rowCount() || index.column() >= m_columns.size())
        return {};
    const Column& c = m_columns[index.column()];
    // Leading is the right edge in the right-to-left grid: texts there, figures and codes at the other.
    if (role == Qt::TextAlignmentRole)
        return int((c.kind == Kind::Text ? Qt::AlignLeading : Qt::AlignTrailing) | Qt::AlignVCenter);
    // A whole row's colour reaches the columns the result lacks too (a button column).
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && !m_rowColourField.isEmpty()) {
        // With row colours set every cell gets black text here, and the noted-code colours below
        // are not reached.
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return m_rowColours.value(value(index.row(), m_rowColourField).toString(), m_otherRowColour);
    }
    const int col = m_index[index.column()];
    if (col < 0)
        return {};
    const QVariant& v = m_rows.rows[index.row()][col];
    if (c.kind == Kind::Check) {
        if (role == Qt::CheckStateRole)
            return checked(index.row(), c.field) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && !m_notedCode.isEmpty() &&
        c.field == m_notedCode) {
        const bool noted = !value(index.row(), m_noteField).isNull();
        if (role == Qt::ForegroundRole)
            return noted ? QVariant(m_notedText) : QVariant();
        // Once a noted background is set, codes without a note get white instead of the view's own
        // background.
        if (m_notedBackground.isValid())
            return noted ? m_notedBackground : QColor(Qt::white);
        return {};
    }
    if (role == MoneyRole && c.kind == Kind::Money)
        return QVariant::fromValue(v.toLongLong());
    // The footer sums a quantity from its value, not its three-decimal text.
    if (role == Qt::EditRole && c.kind == Kind::Quantity)
        return v;
    if (role != Qt::DisplayRole)
        return {};
    switch (c.kind) {
    case Kind::Money:
        return wholeAmountText(v);
    case Kind::Integer:
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    case Kind::Quantity:
        return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 3);
    case Kind::GregorianDate: {
        if (v.isNull())
            return QString();
        // Dates held as text skip toDate and are parsed below: "2024/03/05 10:20" is cut to ten
        // characters, becomes "2024-03-05" and shows as "2024/03/05". What cannot be parsed is
        // shown as it came.
        QDate day = v.metaType().id() == QMetaType::QString ? QDate() : v.toDate();
        if (!day.isValid())
            day = QDate::fromString(v.toString().trimmed().left(10).replace(u'/', u'-'), Qt::ISODate);
        return day.isValid() ? day.toString(u"yyyy/MM/dd"_s) : v.toString();
    }
    case Kind::Text:
    case Kind::Code:
    case Kind::Check:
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

// An empty text returns the whole result. With any other text a field the result lacks gives no
// rows, but the columns are kept, so a model can still look its fields up.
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
    const int column = all.columnIndex(field);
    for (const auto& row : all.rows)
        if (column >= 0 && match.match(row[column].toString()).hasMatch())
            shown.rows << row;
    return shown;
}

} // namespace gridkit

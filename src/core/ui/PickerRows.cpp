/*
 * Runs a picker's statement and narrows the fetched rows in memory. setRows keeps the result whole
 * and looks up where each grid column lies in it; a filter with something to match goes through
 * filterBy, which rebuilds m_shown, the map from a shown row to its fetched row. value, data,
 * replaceRow and findRow speak of shown positions and reach the result through that map. A new
 * filter starts from all fetched rows, not from what the last one left.
 */
#include "PickerRows.h"

#include "base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemListFilter.h"
#include "core/data/TMSQuery.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace gridkit
{

engine::ResultSet openPickerStatement(TMSQuery& q, const QString& sql, const QVariantMap& params)
{
    q.close();
    q.setSqlText(sql);
    // Values bound for an earlier statement are dropped first, so the query carries only this
    // call's.
    q.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

bool wildcardMatches(const QString& value, const QString& pattern)
{
    // A text without "?" is only runs of literal pieces between stars: matched piece by piece, which is
    // what every keystroke of a long list needs to be fast.
    if (!pattern.contains(u'?')) {
        // A star at either end of the pattern leaves an empty piece there, and skipping empty
        // pieces is what leaves that end open: "*ab*" gives "", "ab", "" and only looks for "ab"
        // anywhere.
        const QStringList pieces = pattern.split(u'*');
        qsizetype at = 0;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const QString& piece = pieces[i];
            if (piece.isEmpty())
                continue;
            if (i == 0) {
                if (!value.startsWith(piece, Qt::CaseInsensitive))
                    return false;
                at = piece.size();
                continue;
            }
            if (i == pieces.size() - 1) {
                // The last piece must fit in what the earlier ones left: for "ab*b" the value "ab"
                // has at = 2 and no characters left, so it fails although it ends with "b".
                return value.size() - at >= piece.size() && value.endsWith(piece, Qt::CaseInsensitive);
            }
            const qsizetype found = value.indexOf(piece, at, Qt::CaseInsensitive);
            if (found < 0)
                return false;
            at = found + piece.size();
        }
        // One piece means no star at all; the loop then checked only the start, so the whole value
        // has to equal the pattern.
        return pieces.size() > 1 || value.compare(pattern, Qt::CaseInsensitive) == 0;
    }
    // Other characters are escaped so that a "." or "(" stands for itself, and anchoring makes the
    // pattern cover the whole value.
    QString rx;
    for (const QChar c : pattern)
        rx += c == u'*' ? u".*"_s : c == u'?' ? u"."_s : QRegularExpression::escape(c);
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    return re.match(value).hasMatch();
}

// ---- PickerRows -------------------------------------------------------------------------------------

PickerRows::PickerRows(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void PickerRows::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The cached texts belong to the previous rows and would filter the new ones by old values.
    m_texts.clear();
    m_columnIndex.clear();
    for (const Column& c : m_columns)
        m_columnIndex << m_rows.columnIndex(c.field);
    m_shown.resize(m_rows.rowCount());
    for (int r = 0; r < m_rows.rowCount(); ++r)
        m_shown[r] = r;
    m_filtered = false;
    endResetModel();
}

// The fresh row is taken only with as many values as the result has columns, since later reads
// index it by column. The filter is not run again, so the row stays shown even when its new values
// no longer match.
void PickerRows::replaceRow(int row, engine::Row fresh)
{
    if (row < 0 || row >= m_shown.size() || fresh.size() != m_rows.columns.size())
        return;
    m_rows.rows[m_shown[row]] = std::move(fresh);
    m_texts.clear();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void PickerRows::clear()
{
    setRows({});
}

const QVector<QString>& PickerRows::texts(const QString& field)
{
    auto it = m_texts.find(field);
    if (it != m_texts.end())
        return *it;
    // A field the result lacks yields an empty text per row, so a filter on it still runs over the
    // right number of rows.
    QVector<QString> out(m_rows.rowCount());
    const int col = m_rows.columnIndex(field);
    if (col >= 0)
        for (int r = 0; r < m_rows.rowCount(); ++r)
            out[r] = m_rows.rows[r][col].toString();
    return *m_texts.insert(field, std::move(out));
}

// Rebuilds m_shown from the fetched rows that keep accepts: of five rows with 1 and 3 kept it
// becomes {1, 3}, and shown row 1 is fetched row 3. The result itself stays untouched, so
// clearFilter needs no new query.
template <typename Keep> void PickerRows::filterBy(const QString& field, Keep keep)
{
    const QVector<QString>& values = texts(field);
    beginResetModel();
    m_shown.clear();
    m_shown.reserve(values.size());
    for (int r = 0; r < values.size(); ++r)
        if (keep(values[r]))
            m_shown << r;
    m_filtered = true;
    endResetModel();
}

void PickerRows::setWordFilter(const QString& field, const QString& text)
{
    const QStringList words = wordFilterWords(text);
    if (words.isEmpty()) {
        clearFilter();
        return;
    }
    filterBy(field, [&words](const QString& v) { return wordFilterMatches(v, words); });
}

void PickerRows::setPatternFilter(const QString& field, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        clearFilter();
        return;
    }
    const QString pattern = u'*' + MakeFilterPattern(trimmed) + u'*';
    filterBy(field, [&pattern](const QString& v) { return wildcardMatches(v, pattern); });
}

void PickerRows::clearFilter()
{
    beginResetModel();
    m_shown.resize(m_rows.rowCount());
    for (int r = 0; r < m_rows.rowCount(); ++r)
        m_shown[r] = r;
    m_filtered = false;
    endResetModel();
}

QVariant PickerRows::value(int row, const QString& field) const
{
    if (row < 0 || row >= m_shown.size())
        return {};
    const int col = m_rows.columnIndex(field);
    return col < 0 ? QVariant() : m_rows.rows[m_shown[row]][col];
}

// The text is not trimmed here: a single blank is a filter of its own, unlike in setPatternFilter.
void PickerRows::setContainsFilter(const QString& field, const QString& text)
{
    if (text.isEmpty()) {
        clearFilter();
        return;
    }
    filterBy(field, [&text](const QString& v) { return v.contains(text, Qt::CaseInsensitive); });
}

// Rows hidden by the filter are not found. Comparing trimmed texts lets the number 5 find "5 ",
// and a null value finds the first blank field.
int PickerRows::findRow(const QString& field, const QVariant& value) const
{
    const int col = m_rows.columnIndex(field);
    if (col < 0)
        return -1;
    const QString text = value.toString().trimmed();
    for (int r = 0; r < m_shown.size(); ++r)
        if (m_rows.rows[m_shown[r]][col].toString().trimmed() == text)
            return r;
    return -1;
}

int PickerRows::columnOfField(const QString& field) const
{
    for (int c = 0; c < int(m_columns.size()); ++c)
        if (m_columns[size_t(c)].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int PickerRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int PickerRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PickerRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size() || index.column() >= int(m_columns.size()))
        return {};
    const Column& c = m_columns[size_t(index.column())];
    if (role == Qt::TextAlignmentRole && c.kind == Kind::Money)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::TextAlignmentRole && c.kind == Kind::Flag)
        return int(Qt::AlignCenter);
    const bool checkRole = role == Qt::CheckStateRole && c.kind == Kind::Flag;
    if (role != Qt::DisplayRole && !checkRole)
        return {};
    // Uses the places setRows looked up, so that painting a cell needs no search by field name.
    const int col = m_columnIndex.value(index.column(), -1);
    if (col < 0)
        return {};
    const QVariant& v = m_rows.rows[m_shown[index.row()]][col];
    if (c.kind == Kind::Flag)
        return checkRole ? QVariant(v.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (c.kind == Kind::Money)
        return v.isNull() ? QString() : Currency::fromRaw(v.toLongLong()).formatGrouped();
    return v.toString();
}

QVariant PickerRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(m_columns.size()))
        return {};
    return m_columns[size_t(section)].caption;
}

} // namespace gridkit

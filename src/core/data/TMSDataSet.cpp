/*
 * Keeps fetched rows in memory with a cursor, a 0-based row number and two end flags, and searches
 * or updates that copy without going to the database. Derived classes hand results in through
 * setRows() or replaceRows(); navigation then moves only the cursor. locate() and
 * refreshRowByKey() share rowMatches(), so both compare values by the same rules. Signals follow
 * the change they announce: rowsReset for a whole exchange, the row signals for single rows.
 */
#include "TMSDataSet.h"

#include "TMSConnection.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

TMSDataSet::TMSDataSet(QObject* parent) : QObject(parent) {}

TMSDataSet::~TMSDataSet() = default;

void TMSDataSet::setConnection(TMSConnection* connection)
{
    if (connection != m_connection)
        close();
    m_connection = connection;
}

TMSConnection& TMSDataSet::requireConnection() const
{
    if (!m_connection)
        throw std::logic_error((describe() + u" has no connection"_s).toStdString());
    return *m_connection;
}

QString TMSDataSet::describe() const
{
    const QString cls = QString::fromLatin1(metaObject()->className());
    return objectName().isEmpty() ? cls : cls + QLatin1Char(' ') + objectName();
}

void TMSDataSet::close()
{
    // The columns go with the rows, so afterwards fieldByName() throws for whatever name is asked.
    // rowsReset is sent even if the dataset was closed already.
    m_rows = {};
    m_active = false;
    m_row = 0;
    m_bof = m_eof = true;
    emit rowsReset();
}

void TMSDataSet::setRows(engine::ResultSet rows)
{
    m_rows = std::move(rows);
    m_active = true;
    first();
    emit rowsReset();
}

void TMSDataSet::replaceRows(engine::ResultSet rows)
{
    // Taken before the exchange, as recNo() depends on the old rows. With the cursor on row 5 and
    // only 3 new rows, setRecNo(5) settles on row 3.
    const int at = recNo();
    m_rows = std::move(rows);
    m_active = true;
    setRecNo(at);
    emit rowsReset();
}

bool TMSDataSet::refreshRowByKey(const QString& keyField, const QVariant& key, const engine::ResultSet& fresh)
{
    const int keyColumn = m_rows.columnIndex(keyField);
    if (!m_active || keyColumn < 0)
        return false;
    // Filled in rising order, which the removal from the end and the insertion point below rely
    // on.
    QVector<int> found;
    for (int row = 0; row < m_rows.rowCount(); ++row)
        if (rowMatches(row, {keyColumn}, {key}, {}))
            found << row;

    // from[c] is the position in `fresh` of the list's column c, negative when `fresh` lacks it;
    // mapped() then leaves that cell unset.
    QVector<int> from(m_rows.columns.size());
    for (int c = 0; c < m_rows.columns.size(); ++c)
        from[c] = fresh.columnIndex(m_rows.columns[c]);
    const auto mapped = [&](int i) {
        engine::Row row(m_rows.columns.size());
        for (int c = 0; c < row.size(); ++c)
            if (from[c] >= 0)
                row[c] = fresh.rows[i][from[c]];
        return row;
    };

    // With rows 2, 5 and 6 found and two fresh rows, kept is 2: rows 2 and 5 are overwritten and 6
    // is removed. With only row 2 found and three fresh rows, kept is 1 and the other two go in at
    // 3 and 4.
    const int kept = int(qMin(found.size(), fresh.rows.size()));
    for (int i = 0; i < kept; ++i) {
        m_rows.rows[found[i]] = mapped(i);
        emit rowChanged(found[i]);
    }
    // Runs backwards so that the smaller numbers still waiting in `found` stay right. A cursor
    // below the removed row moves up with its record; a cursor on it comes to stand on the row
    // that followed.
    for (int i = int(found.size()) - 1; i >= kept; --i) {
        m_rows.rows.removeAt(found[i]);
        if (m_row > found[i])
            --m_row;
        emit rowRemoved(found[i]);
    }
    // New rows follow the record's last kept row, or take its place, or go at the end.
    int at = m_rows.rowCount();
    // The removals were all behind this row, so its number still holds.
    if (kept > 0)
        at = found[kept - 1] + 1;
    else if (!found.isEmpty())
        at = qMin(found.first(), m_rows.rowCount());
    for (int i = kept; i < fresh.rows.size(); ++i, ++at) {
        m_rows.rows.insert(at, mapped(i));
        // An insertion at or above the cursor pushes its record down, and the cursor follows. The
        // count already includes the new row, so the first row put into an empty dataset leaves
        // the cursor at 0.
        if (m_rows.rowCount() > 1 && m_row >= at)
            ++m_row;
        emit rowInserted(at);
    }
    // Removing the last rows can leave the cursor past the end, so it is clamped. The flags are
    // then set afresh: an eof() reached earlier is cleared unless no rows are left.
    m_row = qBound(0, m_row, qMax(0, m_rows.rowCount() - 1));
    m_bof = m_row == 0;
    m_eof = m_rows.isEmpty();
    return true;
}

void TMSDataSet::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void TMSDataSet::last()
{
    m_row = qMax(0, m_rows.rowCount() - 1);
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

void TMSDataSet::next()
{
    // On the last row only the flag changes and the cursor stays, so that row can still be read:
    // with 3 rows, the third next() after first() sets eof() with m_row still 2.
    if (m_row + 1 < m_rows.rowCount()) {
        ++m_row;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void TMSDataSet::prior()
{
    // Arriving on the first row does not set bof(); that takes one more prior().
    if (m_row > 0 && !m_rows.isEmpty()) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

int TMSDataSet::recNo() const
{
    return m_rows.isEmpty() ? 0 : m_row + 1;
}

void TMSDataSet::setRecNo(int recNo)
{
    // Handled apart because the upper bound below would be -1, less than the lower one.
    if (m_rows.isEmpty()) {
        first();
        return;
    }
    m_row = qBound(0, recNo - 1, m_rows.rowCount() - 1);
    m_bof = m_row == 0;
    m_eof = false;
}

bool TMSDataSet::hasField(const QString& name) const
{
    return m_rows.columnIndex(name) >= 0;
}

FieldValue TMSDataSet::fieldByName(const QString& name) const
{
    // Looked up before the test for rows, so an unknown name throws on an empty dataset too. The
    // value carries the column's name as the result set spells it.
    const int column = m_rows.columnIndex(name);
    if (column < 0)
        throw std::out_of_range(u"%1: field '%2' not found"_s.arg(describe(), name).toStdString());
    if (m_rows.isEmpty())
        return FieldValue(m_rows.columns[column], QVariant());
    return FieldValue(m_rows.columns[column], m_rows.rows[m_row][column]);
}

bool TMSDataSet::locate(const QString& fields, const QVariant& values, LocateOptions options)
{
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // One field takes the value as it is, while several need a list: "A;B" with a list of two
    // passes, and with a single plain value it throws before the search starts.
    const QVariantList wanted = names.size() == 1 ? QVariantList{values} : values.toList();
    if (names.isEmpty() || wanted.size() != names.size())
        throw std::invalid_argument(
            u"%1: locate needs one value for each of '%2'"_s.arg(describe(), fields).toStdString());
    QVector<int> columns;
    for (const QString& n : names) {
        const int c = m_rows.columnIndex(n.trimmed());
        if (c < 0)
            throw std::out_of_range(u"%1: field '%2' not found"_s.arg(describe(), n.trimmed()).toStdString());
        columns.append(c);
    }
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        if (rowMatches(row, columns, wanted, options)) {
            setRecNo(row + 1);
            return true;
        }
    }
    return false;
}

namespace
{

// The stored type decides, not the content: the text "12" is no number here.
bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isWhole(const QVariant& v)
{
    return isNumber(v) && v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float;
}

} // namespace

bool TMSDataSet::rowMatches(int row, const QVector<int>& columns, const QVariantList& values,
                            LocateOptions options) const
{
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant& have = m_rows.rows[row][columns[i]];
        const QVariant& want = values[i];
        // Settled before any conversion, which would turn a null into 0 or an empty text and let
        // it equal a real one.
        if (have.isNull() || want.isNull()) {
            if (have.isNull() != want.isNull())
                return false;
            continue;
        }
        if (isNumber(want)) {
            // Whole numbers compare exactly (codes beyond 2^53 stay distinct); a real on either side
            // compares as a real. A text that is no number never equals a number.
            bool ok = false;
            // A wanted 12 matches the text " 12 " but not "12a". Against a real 12.5 it takes the
            // other branch and differs.
            if (isWhole(want) && (isWhole(have) || !isNumber(have))) {
                const qint64 h = have.toString().trimmed().toLongLong(&ok);
                if (!ok || h != want.toLongLong())
                    return false;
            } else {
                const double h = have.toDouble(&ok);
                if (!ok || h != want.toDouble())
                    return false;
            }
            continue;
        }
        // Reached when the wanted value is no number, and the only place where the options count.
        // A stored number is compared by its text, so "12" finds 12 and, with partialKey, 120 as
        // well.
        const QString h = have.toString();
        const QString w = want.toString();
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options.partialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
            return false;
    }
    return true;
}

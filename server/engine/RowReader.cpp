/*
 * Reads a query's rows one at a time, through the engine's own reader when the connection offers
 * one and otherwise from a full result of Connection::query. The choice is made at run time by a
 * dynamic_cast to an interface that an engine may implement beside Connection. Either way the
 * caller works with the same RowReader interface.
 */
#include "RowReader.h"

namespace engine
{

RowReader::~RowReader() = default;

DirectRowSource::~DirectRowSource() = default;

ParallelRowSource::~ParallelRowSource() = default;

bool RowReader::textBytes(int, QByteArrayView&)
{
    return false;
}

// The fallback uses up the column's one take, and the view it returns points into held, so held
// must outlive the view and stay unchanged meanwhile.
QByteArrayView textBytesOf(RowReader& reader, int column, QByteArray& held)
{
    QByteArrayView bytes;
    if (reader.textBytes(column, bytes))
        return bytes;
    held = reader.take(column).toString().toUtf8();
    return held;
}

int RowReader::columnIndex(const QString& name) const
{
    const QStringList& names = columns();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace
{

// The ordinary reading: the rows of Connection::query, handed out one at a time.
class ResultSetRowReader final : public RowReader
{
public:
    explicit ResultSetRowReader(ResultSet rows) : m_rows(std::move(rows)) {}

    const QStringList& columns() const override { return m_rows.columns; }
    bool next() override
    {
        if (m_at >= 0 && m_at < m_rows.rows.size())
            m_rows.rows[m_at] = Row(); // each row is read once: free it as the reading goes on
        // Starts from -1: with two rows the calls answer true, true, false, and further calls stay
        // false.
        return ++m_at < m_rows.rows.size();
    }
    bool isNull(int column) const override { return m_rows.rows[m_at][column].isNull(); }
    qint64 integer(int column) const override
    {
        const QVariant& v = m_rows.rows[m_at][column];
        return v.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong*>(v.constData())
                                                 : v.toLongLong();
    }
    // Moves the value out of the row, so isNull and integer must be asked before it.
    QVariant take(int column) override { return std::move(m_rows.rows[m_at][column]); }

private:
    ResultSet m_rows;
    qsizetype m_at = -1;
};

} // namespace

std::unique_ptr<RowReader> readRows(Connection& db, const QString& sql, const Params& params, RowFetch fetch)
{
    if (auto* direct = dynamic_cast<DirectRowSource*>(&db))
        if (std::unique_ptr<RowReader> reader = direct->openRowReader(sql, params, fetch)) {
            // A direct reading does not pass through Connection::query, so the connection is told
            // of the statement here.
            db.noteStatementSent();
            return reader;
        }
    return std::make_unique<ResultSetRowReader>(db.query(sql, params));
}

std::vector<std::unique_ptr<RowReader>> readRowsInParallel(Connection& db, const QString& sql,
                                                           const QVector<Params>& parts)
{
    if (auto* parallel = dynamic_cast<ParallelRowSource*>(&db))
        return parallel->openParallelReaders(sql, parts);
    return {};
}

} // namespace engine

#pragma once

// Rows of a query read one at a time, without a Row of values per row: for reports that make their own
// answer from a large list (a year's lines), where building and freeing the list's rows costs more than
// the statement. Values taken from a reader are the ones Connection::query gives.

#include "Connection.h"

#include <QByteArrayView>

#include <memory>
#include <vector>

namespace engine
{

class RowReader
{
public:
    virtual ~RowReader();

    // The statement's column names, known before the first row.
    virtual const QStringList& columns() const = 0;
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    // Moves to the next row; false after the last.
    virtual bool next() = 0;
    // The current row's values.
    virtual bool isNull(int column) const = 0;
    // An integer column's value (0 for null) without making a QVariant.
    virtual qint64 integer(int column) const = 0;
    // The value as Connection::query gives it; each column of a row is taken at most once.
    virtual QVariant take(int column) = 0;
    // A text column's UTF-8 bytes without making a QString, valid until the reader moves or another column
    // is read; false (and the value left to take) where the reader cannot, or the value is not a text.
    virtual bool textBytes(int column, QByteArrayView& bytes);
};

// A text column's UTF-8 bytes on the reader's current row: lent by the reader where it can (valid as
// textBytes' are), else the value taken and its bytes kept in `held`.
QByteArrayView textBytesOf(RowReader& reader, int column, QByteArray& held);

// How a direct reading takes a long answer from the server. Whole: all of it before the first row is
// handed out. Streamed: in batches, the next one asked for before the caller places the one it has, so the
// server's work and the caller's overlap; where the engine cannot (outside a transaction), whole.
enum class RowFetch { Whole, Streamed };

// An engine that reads a query's rows itself implements this; the reader it gives must not outlive the
// connection, and no other statement may run on the connection while it reads.
class DirectRowSource
{
public:
    virtual ~DirectRowSource();
    // Null when the statement is left to the ordinary reading (Connection::query).
    virtual std::unique_ptr<RowReader> openRowReader(const QString& sql, const Params& params,
                                                     RowFetch fetch) = 0;
};

// An engine that can read parts of one statement on connections of their own implements this.
class ParallelRowSource
{
public:
    virtual ~ParallelRowSource();
    // One reader per entry of `parts` (the statement bound with it), each on a connection of its own and
    // usable from another thread, one thread at a time; each must be dropped before this connection's
    // transaction ends. Empty when the engine cannot promise that they see exactly what this connection
    // sees at this moment.
    virtual std::vector<std::unique_ptr<RowReader>> openParallelReaders(const QString& sql,
                                                                        const QVector<Params>& parts) = 0;
};

// Readers of `sql`'s parts that see what `db` sees (see ParallelRowSource); empty where the engine cannot
// give them, and the caller then reads on `db` itself.
std::vector<std::unique_ptr<RowReader>> readRowsInParallel(Connection& db, const QString& sql,
                                                           const QVector<Params>& parts);

// The rows of `sql` bound with `params`: read directly where the engine can, through Connection::query
// otherwise. Read the reader to its end (or drop it) before the next statement on the connection.
std::unique_ptr<RowReader> readRows(Connection& db, const QString& sql, const Params& params = {},
                                    RowFetch fetch = RowFetch::Whole);

namespace detail
{
// The values of a statement's markers in order (names compare case-insensitively), ready to bind.
QVector<QVariant> markerValues(const QStringList& names, const Params& params);
} // namespace detail

} // namespace engine

#pragma once

// A query's rows read straight from libpq: the Qt driver reads a forward-only query a row at a time (a
// result object per row) and turns every value into a QVariant through its own row record, which on a
// year's lines costs more than the server's work. Here the statement runs once through libpq's extended
// protocol and each value is made from the result's text only when the caller takes it.

#include "RowReader.h"

#include <QByteArray>
#include <QVector>

#include <functional>
#include <optional>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace engine
{

// The values of a positional statement as libpq's text parameters, exactly as the Qt driver sends them
// to the server (untyped, so the server infers each from its place as it does for the driver's prepared
// statements); nothing when a value is of a kind this reading does not send (the driver's path then runs).
struct PostgresParams {
    QVector<QByteArray> texts;
    QVector<bool> nulls;
};
std::optional<PostgresParams> postgresParams(const QVector<QVariant>& values);

// Runs `sql` (markers numbered $1...) on `pg` and reads its rows; null when the answer holds a column of a
// type whose value this reading does not make as the Qt driver does (the caller then reads it through the
// driver). `failure` turns a failed result into the error to throw.
std::unique_ptr<RowReader> readPostgresRows(PGconn* pg, const QByteArray& sql, const PostgresParams& params,
                                            const std::function<EngineError(const PGresult*)>& failure);

// The same reading through a cursor declared in the connection's open transaction, fetched in batches: each
// batch is asked for before the caller is given the one before it, so that the server makes the next
// batch while the caller places this one. The cursor is closed when the last batch is read or the reader
// is dropped. `failure` is kept for the batches' faults.
std::unique_ptr<RowReader> streamPostgresRows(PGconn* pg, const QByteArray& sql, const PostgresParams& params,
                                              std::function<EngineError(const PGresult*)> failure);

// Where a part of a statement is read: a server session of its own, opened with `connection` (libpq's
// keywords and values), on `schema`, inside a read-only transaction that takes the exported `snapshot`, so
// that it sees exactly what the exporting transaction saw when it exported it.
struct PostgresPart {
    QVector<QByteArray> keywords;
    QVector<QByteArray> values;
    QByteArray schema;
    QByteArray snapshot;
};

// A reader of one part, opened (the session, the snapshot, the statement) at its first use on the thread
// that reads it, closed with it. An answer with a column the reading cannot make fails.
std::unique_ptr<RowReader> postgresPartReader(PostgresPart where, QByteArray sql, PostgresParams params);

} // namespace engine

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

} // namespace engine

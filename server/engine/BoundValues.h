#pragma once

// Rows of values bound as one VALUES list, for a statement that joins or updates from many rows at once
// instead of a statement a row: "(CAST(:V0_0 AS type), …), (…)" with its parameters. Each value is cast
// to its column's type, since an unknown parameter in a VALUES list reads as text on a server.

#include "Connection.h"

#include <QStringList>
#include <QVector>
#include <algorithm>

namespace engine
{

struct BoundValues {
    QString sql; // the rows, without the word VALUES
    Params params;
};

// Rows `from` to `to` (exclusive) of `rows`, each with one value per type of `types`.
inline BoundValues boundValues(const QVector<Row>& rows, qsizetype from, qsizetype to,
                               const QStringList& types)
{
    BoundValues out;
    QStringList tuples;
    for (qsizetype r = from; r < to; ++r) {
        QStringList values;
        for (qsizetype c = 0; c < types.size(); ++c) {
            const QString name = QStringLiteral("V%1_%2").arg(r - from).arg(c);
            values << QStringLiteral("CAST(:%1 AS %2)").arg(name, types[c]);
            out.params.insert(name, rows[r][c]);
        }
        tuples << u'(' + values.join(QStringLiteral(", ")) + u')';
    }
    out.sql = tuples.join(QStringLiteral(", "));
    return out;
}

// How many rows of `columns` values go in one statement: within every engine's parameter limit.
inline qsizetype boundRowsPerStatement(qsizetype columns)
{
    return std::max<qsizetype>(1, 900 / std::max<qsizetype>(1, columns));
}

// Runs `sql`, whose %1 stands for the rows of a VALUES list (columns column1, column2, ...), once per block
// of `rows` within the parameter limit, with `extra` bound beside each block's values; the rows changed.
inline qint64 execOverValues(Connection& db, const QVector<Row>& rows, const QStringList& types,
                             const QString& sql, const Params& extra = {})
{
    qint64 changed = 0;
    const qsizetype step = boundRowsPerStatement(types.size());
    for (qsizetype first = 0; first < rows.size(); first += step) {
        BoundValues v = boundValues(rows, first, std::min(first + step, rows.size()), types);
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.params.insert(it.key(), it.value());
        changed += db.exec(sql.arg(v.sql), v.params);
    }
    return changed;
}

} // namespace engine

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

} // namespace engine

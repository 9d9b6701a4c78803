#pragma once

// The XML persistence format of ADO recordsets, the format of the invoice transfer files: a root "xml"
// declaring the namespaces s, dt, rs and z; an s:Schema "RowsetSchema" with one s:ElementType "row" whose
// s:AttributeType children name each column with its s:datatype; then rs:data with one z:row per row, the
// values as attributes (a null value has none). One writer and one reader for every form that writes or
// reads such files.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace persisted
{

// A column's type as the file names it: string, an integer (i8), a number (float), currency (i8 with
// rs:dbtype currency), dateTime, boolean.
enum class FieldType { String, Integer, Number, Currency, DateTime, Boolean };

struct Field {
    QString name;
    FieldType type = FieldType::String;
    int maxLength = 0; // strings: 0 leaves it out

    bool operator==(const Field&) const = default;
};

// Values by type: QString, qint64, double, qint64 ten-thousandths (Currency::raw), QDateTime, bool; a null
// QVariant is a null value.
struct Recordset {
    QVector<Field> fields;
    QVector<QVector<QVariant>> rows;

    int fieldIndex(const QString& name) const;
    bool operator==(const Recordset&) const = default;
};

QByteArray writeRecordset(const Recordset& recordset);

// The recordset of a file's text; nullopt for a text that is not such a file (`error` says why).
std::optional<Recordset> readRecordset(const QByteArray& xml, QString* error = nullptr);

// Writes the file (replacing it); false with `error` when it cannot be written.
bool saveRecordset(const QString& path, const Recordset& recordset, QString* error = nullptr);

} // namespace persisted

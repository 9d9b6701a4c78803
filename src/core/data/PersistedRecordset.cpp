/*
 * Turns typed columns and rows into ADO's XML rowset text and back. In both directions the columns
 * come first: the writer emits them ahead of the rows, and the reader needs their types to parse
 * the row attributes. typeName and typeOf translate the types, valueText and valueOf the values;
 * each pair must stay in step, or files written here would no longer load. Reading gives up at the
 * first problem and returns no partial recordset.
 */
#include "PersistedRecordset.h"

#include "base/Currency.h"

#include <QDateTime>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace persisted
{

namespace
{

// The reader compares these URIs exactly but ignores prefixes, so a file that binds other prefixes
// to the same URIs still loads.
const QString kS = u"uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"_s;
const QString kDt = u"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"_s;
const QString kRs = u"urn:schemas-microsoft-com:rowset"_s;
const QString kZ = u"#RowsetSchema"_s;

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return u"string"_s;
    case FieldType::Integer:
    // Currency shares i8 with Integer; the dbtype attribute added by writeRecordset is what lets
    // typeOf tell them apart. Without it an amount such as 12.5 would be parsed as an integer and
    // refused.
    case FieldType::Currency:
        return u"i8"_s;
    case FieldType::Number:
        return u"float"_s;
    case FieldType::DateTime:
        return u"dateTime"_s;
    case FieldType::Boolean:
        break;
    }
    return u"boolean"_s;
}

QString valueText(FieldType type, const QVariant& v)
{
    switch (type) {
    case FieldType::String:
        return v.toString();
    case FieldType::Integer:
        return QString::number(v.toLongLong());
    case FieldType::Number:
        // Fifteen significant digits keep 0.1 as "0.1", while a value needing more comes back
        // rounded: one third is written as 0.333333333333333.
        return QString::number(v.toDouble(), 'g', 15);
    case FieldType::Currency:
        // The variant holds ten-thousandths, so a raw 125000 is written as the amount 12.5;
        // valueOf reverses this through Currency::parse and raw().
        return Currency::fromRaw(v.toLongLong()).toString();
    case FieldType::DateTime:
        // This format carries whole seconds, so milliseconds are not kept.
        return v.toDateTime().toString(Qt::ISODate);
    case FieldType::Boolean:
        break;
    }
    return v.toBool() ? u"True"_s : u"False"_s;
}

std::optional<QVariant> valueOf(FieldType type, const QString& text)
{
    bool ok = true;
    switch (type) {
    case FieldType::String:
        return QVariant(text);
    case FieldType::Integer: {
        const qint64 n = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case FieldType::Number: {
        const double d = text.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case FieldType::Currency: {
        const std::optional<Currency> c = Currency::parse(text);
        return c ? std::optional<QVariant>(QVariant(c->raw())) : std::nullopt;
    }
    case FieldType::DateTime: {
        const QDateTime d = QDateTime::fromString(text, Qt::ISODate);
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case FieldType::Boolean:
        break;
    }
    // valueText writes True and False; 1 and 0 are accepted as well, and other text is refused
    // rather than taken as false.
    if (text.compare(u"true"_s, Qt::CaseInsensitive) == 0 || text == u"1"_s)
        return QVariant(true);
    if (text.compare(u"false"_s, Qt::CaseInsensitive) == 0 || text == u"0"_s)
        return QVariant(false);
    return std::nullopt;
}

std::optional<FieldType> typeOf(const QString& dtType, const QString& dbType)
{
    if (dtType == u"string"_s)
        return FieldType::String;
    // Narrower integers are widened to Integer, so a column read as i4 is written again as i8.
    if (dtType == u"i8"_s || dtType == u"i4"_s || dtType == u"int"_s || dtType == u"i2"_s)
        return dbType == u"currency"_s ? FieldType::Currency : FieldType::Integer;
    if (dtType == u"float"_s || dtType == u"number"_s || dtType == u"r8"_s || dtType == u"r4"_s)
        return FieldType::Number;
    if (dtType == u"dateTime"_s)
        return FieldType::DateTime;
    if (dtType == u"boolean"_s)
        return FieldType::Boolean;
    return std::nullopt;
}

} // namespace

int Recordset::fieldIndex(const QString& name) const
{
    // With names that differ just in case, the first column wins; -1 becomes an error in
    // readRecordset.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QByteArray writeRecordset(const Recordset& recordset)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    // Declared before any element is open, the namespaces are attached to the next start element,
    // the root, and hold for the whole document.
    w.writeNamespace(kS, u"s"_s);
    w.writeNamespace(kDt, u"dt"_s);
    w.writeNamespace(kRs, u"rs"_s);
    w.writeNamespace(kZ, u"z"_s);
    w.writeStartElement(u"xml"_s);
    w.writeStartElement(kS, u"Schema"_s);
    w.writeAttribute(u"id"_s, u"RowsetSchema"_s);
    w.writeStartElement(kS, u"ElementType"_s);
    w.writeAttribute(u"name"_s, u"row"_s);
    w.writeAttribute(u"content"_s, u"eltOnly"_s);
    for (int i = 0; i < recordset.fields.size(); ++i) {
        const Field& f = recordset.fields[i];
        w.writeStartElement(kS, u"AttributeType"_s);
        w.writeAttribute(u"name"_s, f.name);
        // Column numbers in the file start at 1, the index at 0.
        w.writeAttribute(kRs, u"number"_s, QString::number(i + 1));
        w.writeAttribute(kRs, u"nullable"_s, u"true"_s);
        w.writeStartElement(kS, u"datatype"_s);
        w.writeAttribute(kDt, u"type"_s, typeName(f.type));
        if (f.type == FieldType::Currency) {
            w.writeAttribute(kRs, u"dbtype"_s, u"currency"_s);
            w.writeAttribute(kRs, u"precision"_s, u"19"_s);
        }
        if (f.type == FieldType::String && f.maxLength > 0)
            w.writeAttribute(kDt, u"maxLength"_s, QString::number(f.maxLength));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEmptyElement(kS, u"extends"_s);
    // The empty element still takes attributes until the next element is written.
    w.writeAttribute(u"type"_s, u"rs:rowbase"_s);
    w.writeEndElement(); // ElementType
    w.writeEndElement(); // Schema
    w.writeStartElement(kRs, u"data"_s);
    for (const QVector<QVariant>& row : recordset.rows) {
        w.writeEmptyElement(kZ, u"row"_s);
        // A row shorter than the column list leaves its last columns null, and surplus values are
        // ignored. A null gets no attribute, which is how the reader tells it from an empty
        // string.
        for (int i = 0; i < recordset.fields.size() && i < row.size(); ++i)
            if (!row[i].isNull())
                w.writeAttribute(recordset.fields[i].name, valueText(recordset.fields[i].type, row[i]));
    }
    w.writeEndElement(); // data
    w.writeEndElement(); // xml
    w.writeEndDocument();
    return out;
}

std::optional<Recordset> readRecordset(const QByteArray& xml, QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<Recordset> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QXmlStreamReader r(xml);
    Recordset out;
    bool root = false, schema = false;
    // A flat walk over start elements: nesting is not checked, and elements not handled below,
    // such as ElementType or rs:data, are simply passed over.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!root) {
            if (r.name() != u"xml"_s)
                return fail(u"not a recordset file"_s);
            root = true;
            continue;
        }
        if (r.namespaceUri() == kS && r.name() == u"Schema"_s) {
            schema = true;
        } else if (r.namespaceUri() == kS && r.name() == u"AttributeType"_s) {
            Field f;
            f.name = r.attributes().value(u"name"_s).toString();
            if (f.name.isEmpty())
                return fail(u"a column without a name"_s);
            QString dtType, dbType;
            // Visits the direct children and stops at the end of AttributeType. Each child must be
            // skipped whole, or the loop would descend into it and end at the child's closing tag.
            while (r.readNextStartElement()) {
                if (r.namespaceUri() == kS && r.name() == u"datatype"_s) {
                    dtType = r.attributes().value(kDt, u"type"_s).toString();
                    dbType = r.attributes().value(kRs, u"dbtype"_s).toString();
                    f.maxLength = r.attributes().value(kDt, u"maxLength"_s).toInt();
                }
                r.skipCurrentElement();
            }
            const std::optional<FieldType> type = typeOf(dtType, dbType);
            if (!type)
                return fail(u"column %1 has an unknown type"_s.arg(f.name));
            f.type = *type;
            // A length given for another type is dropped, because the writer would not write it
            // and the field would then differ after a round trip.
            if (f.type != FieldType::String)
                f.maxLength = 0;
            out.fields << f;
        } else if (r.namespaceUri() == kZ && r.name() == u"row"_s) {
            // Rows are sized and parsed by the columns, so the schema has to come first.
            if (!schema)
                return fail(u"rows before the schema"_s);
            // Starts with all values null; columns without an attribute stay that way.
            QVector<QVariant> row(out.fields.size());
            for (const QXmlStreamAttribute& a : r.attributes()) {
                const int i = out.fieldIndex(a.name().toString());
                if (i < 0)
                    return fail(u"a value of no column: %1"_s.arg(a.name()));
                const std::optional<QVariant> v = valueOf(out.fields[i].type, a.value().toString());
                if (!v)
                    return fail(u"a bad value of column %1"_s.arg(out.fields[i].name));
                row[i] = *v;
            }
            out.rows << row;
        }
    }
    // Malformed or truncated XML also ends the loop, so the error must be looked at before the
    // collected rows are returned.
    if (r.hasError())
        return fail(r.errorString());
    if (!root || !schema)
        return fail(u"not a recordset file"_s);
    return out;
}

bool saveRecordset(const QString& path, const Recordset& recordset, QString* error)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure at
    // any of these steps leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeRecordset(recordset)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace persisted

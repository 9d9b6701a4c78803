#pragma once

// Databases at the first level of the step lists, as that level's build made them: its statements
// (server/core/baseline) and its seed rows (baseline/*-seeds.*.json beside this file, written by
// FirstLevelWriterTest).

#include "server/engine/Catalogue.h"
#include "server/engine/Engine.h"
#include "server/engine/SchemaUpgrade.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace testsupport::levels
{

inline QString sourcePath(const QString& relative)
{
    return QStringLiteral(OUTLET_SOURCE_DIR "/") + relative;
}

inline QString engineWord(engine::EngineKind kind)
{
    return kind == engine::EngineKind::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
}

// A backup set of a first-level year with documents (FirstLevelYearWriter).
inline const QString kDocumentsYear = QStringLiteral("tests/server/upgrade/baseline/year-documents.Bak");

// The seed rows are the same on both engines; the file holds SQLite's.
inline QString seedFile(engine::DatabaseKind kind)
{
    return sourcePath(
        QStringLiteral("tests/server/upgrade/baseline/%1-seeds.json").arg(engine::kindName(kind)));
}

// Tables whose rows are of the moment or of chance (creation times, update history, random keys): not
// compared between two databases.
inline bool volatileTable(const QString& table)
{
    static const QStringList names{QStringLiteral("vx_dbinfo"),
                                   QStringLiteral("verupdh"),
                                   QStringLiteral("verupdd"),
                                   QStringLiteral("updh"),
                                   QStringLiteral("updd"),
                                   QStringLiteral("cipheroptions"),
                                   QStringLiteral("installationkeys"),
                                   QStringLiteral("vx_session")};
    return names.contains(table.toLower());
}

inline QJsonValue jsonOf(const QVariant& v)
{
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return QJsonArray{QStringLiteral("i"), QString::number(v.toLongLong())};
    case QMetaType::Double:
    case QMetaType::Float:
        return QJsonArray{QStringLiteral("r"), QString::number(v.toDouble(), 'g', 17)};
    case QMetaType::QByteArray:
        return QJsonArray{QStringLiteral("b"), QString::fromLatin1(v.toByteArray().toBase64())};
    default:
        return QJsonArray{QStringLiteral("t"), v.toString()};
    }
}

inline QVariant variantOf(const QJsonValue& j)
{
    if (j.isNull())
        return {};
    const QJsonArray a = j.toArray();
    const QString kind = a[0].toString();
    const QString text = a[1].toString();
    if (kind == QStringLiteral("i"))
        return text.toLongLong();
    if (kind == QStringLiteral("r"))
        return text.toDouble();
    if (kind == QStringLiteral("b"))
        return QByteArray::fromBase64(text.toLatin1());
    return text;
}

// Every row of every table but VX_DbInfo, in rowid or key order.
inline QJsonDocument dumpRows(engine::Engine& e, engine::Connection& c)
{
    QJsonArray tables;
    for (const QString& table : e.tableNames(c.database())) {
        if (table.compare(QStringLiteral("VX_DbInfo"), Qt::CaseInsensitive) == 0)
            continue;
        const engine::ResultSet r = c.query(QStringLiteral("SELECT * FROM %1").arg(table));
        if (r.isEmpty())
            continue;
        QJsonArray rows;
        for (const engine::Row& row : r.rows) {
            QJsonArray values;
            for (const QVariant& v : row)
                values << jsonOf(v);
            rows << values;
        }
        tables << QJsonObject{{QStringLiteral("table"), table},
                              {QStringLiteral("columns"), QJsonArray::fromStringList(r.columns)},
                              {QStringLiteral("rows"), rows}};
    }
    return QJsonDocument(tables);
}

inline void loadRows(engine::Connection& c, const QJsonDocument& doc)
{
    for (const QJsonValue& t : doc.array()) {
        const QJsonObject o = t.toObject();
        QStringList columns;
        for (const QJsonValue& col : o.value(QStringLiteral("columns")).toArray())
            columns << col.toString();
        QVector<engine::Row> rows;
        for (const QJsonValue& r : o.value(QStringLiteral("rows")).toArray()) {
            engine::Row row;
            for (const QJsonValue& v : r.toArray())
                row << variantOf(v);
            rows << row;
        }
        c.insertRows(o.value(QStringLiteral("table")).toString(), columns, rows);
    }
    c.engine().resetIdentities(c);
}

inline QJsonDocument readJson(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return QJsonDocument::fromJson(f.readAll());
}

// The seed rows of the first level's build, put in after its statements.
inline std::function<void(engine::Connection&)> firstLevelSeeds(engine::DatabaseKind kind)
{
    const QJsonDocument doc = readJson(seedFile(kind));
    return [doc](engine::Connection& c) { loadRows(c, doc); };
}

// The rows of every table but the volatile ones, one line a row, sorted: equal lists, equal contents.
inline QStringList rowLines(engine::Engine& e, engine::Connection& c)
{
    QStringList out;
    for (const QString& table : e.tableNames(c.database())) {
        if (volatileTable(table))
            continue;
        const engine::ResultSet r = c.query(QStringLiteral("SELECT * FROM %1").arg(table));
        for (const engine::Row& row : r.rows) {
            QStringList values;
            for (int i = 0; i < row.size(); ++i)
                values << r.columns[i].toLower() + u'=' +
                              (row[i].isNull() ? QStringLiteral("null") : row[i].toString());
            values.sort();
            out << table.toLower() + u' ' + values.join(u'|');
        }
    }
    out.sort();
    return out;
}

// The lines of `a` that `b` lacks, and the reverse, for a failure message that says what differs.
inline QString difference(const QStringList& a, const QStringList& b, const QString& aName,
                          const QString& bName)
{
    QStringList lines;
    for (const QString& l : a)
        if (!b.contains(l))
            lines << QStringLiteral("only in %1: %2").arg(aName, l);
    for (const QString& l : b)
        if (!a.contains(l))
            lines << QStringLiteral("only in %1: %2").arg(bName, l);
    return lines.mid(0, 40).join(u'\n');
}

} // namespace testsupport::levels

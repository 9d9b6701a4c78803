#pragma once

#include "FieldValue.h"

#include "server/engine/ResultSet.h"

#include <QObject>
#include <QStringList>

class TMSConnection;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // a text matches when it starts with the key
};

// The fetched rows of a query or procedure call and the cursor over them, with the navigation forms use:
// `first(); while (!eof()) { ...; next(); }`. bof() is true on the first row after first() or prior()
// past it, eof() after last() or next() past the last row; both are true on an empty or closed dataset.
class TMSDataSet : public QObject
{
    Q_OBJECT
public:
    ~TMSDataSet() override;

    void setConnection(TMSConnection* connection);
    TMSConnection* connection() const { return m_connection; }

    bool active() const { return m_active; }
    void close();

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // 1-based number of the current row; 0 when there is none.
    int recNo() const;
    // Moves to row `recNo` (1-based), clamped to the rows there are.
    void setRecNo(int recNo);
    int recordCount() const { return m_rows.rowCount(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // Moves to the first row whose fields match the values and returns true; otherwise the cursor stays
    // and the result is false. Several fields are named "A;B" with a QVariantList of values. Null
    // matches only null; numbers compare as numbers, anything else as text.
    bool locate(const QString& fields, const QVariant& values, LocateOptions options = {});

    // The named field of the current row (case-insensitive); null on an empty dataset. An unknown name
    // (or a closed dataset) throws std::out_of_range.
    FieldValue fieldByName(const QString& name) const;
    bool hasField(const QString& name) const;
    QStringList fields() const { return m_rows.columns; }
    // Every fetched row, for models and grids.
    const engine::ResultSet& rows() const { return m_rows; }

    // Brings the rows of one record up to date after it changed, without fetching the whole list again:
    // `fresh` holds the record's rows as the list's statement would now give them (matched by column
    // name; a list over several warehouses has one row per warehouse), or none when the record is gone
    // or no longer visible. The rows whose `keyField` equals `key` (compared as locate compares) are
    // replaced in place, the surplus removed and the rest appended after them. The cursor stays on its
    // row number where it can. False when the dataset is closed or has no such field.
    bool refreshRowByKey(const QString& keyField, const QVariant& key, const engine::ResultSet& fresh);

signals:
    // The rows were replaced, opened or closed: views reset.
    void rowsReset();
    // One row (0-based) changed in place, was inserted, or was removed.
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);

protected:
    explicit TMSDataSet(QObject* parent);
    // The connection statements run on; throws std::logic_error when none is set.
    TMSConnection& requireConnection() const;
    // Makes the rows the dataset's contents, on the first row.
    void setRows(engine::ResultSet rows);
    // Replaces the rows of an open dataset, keeping the cursor on the same row number where it exists.
    void replaceRows(engine::ResultSet rows);
    QString describe() const; // "TMSQuery Name" for messages

private:
    bool rowMatches(int row, const QVector<int>& columns, const QVariantList& values,
                    LocateOptions options) const;

    TMSConnection* m_connection = nullptr;
    engine::ResultSet m_rows;
    bool m_active = false;
    int m_row = 0;
    bool m_bof = true;
    bool m_eof = true;
};

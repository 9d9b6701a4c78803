#pragma once

// How SQLite's values become the values of a list's rows; SqliteEngine.cpp's readers alone use it.

#include "ResultSet.h"
#include "SharedColumnTexts.h"

#include <QByteArrayView>

#include <cstring>
#include <sqlite3.h>

namespace engine
{

// SQLite's values as the lists carry them, its texts shared down a column.
class SqliteColumnValues : public SharedColumnTexts
{
private:
    // Hands `put` what the column's value object holds. The object is asked once for its type and its
    // contents; each of the column calls would look the column up and check the connection again. The
    // object is SQLite's unprotected one, read here without the connection's mutex: a connection is used
    // by one thread at a time.
    template <typename Put> decltype(auto) visit(sqlite3_value* v, int type, int column, Put&& put)
    {
        switch (type) {
        case SQLITE_INTEGER:
            return put(qlonglong(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return put(sqlite3_value_double(v));
        case SQLITE_NULL:
            return put(nullText());
        case SQLITE_BLOB: {
            const void* blob = sqlite3_value_blob(v);
            return put(QByteArray(static_cast<const char*>(blob), sqlite3_value_bytes(v)));
        }
        default: {
            const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return put(string(column, bytes, sqlite3_value_bytes(v)));
        }
        }
    }

public:
    using SharedColumnTexts::SharedColumnTexts;

    // A column's value of the current row of `st`.
    QVariant value(sqlite3_stmt* st, int column)
    {
        sqlite3_value* v = sqlite3_column_value(st, column);
        return visit(v, sqlite3_value_type(v), column,
                     [](auto&& value) { return QVariant(std::forward<decltype(value)>(value)); });
    }

    // The current row of `st`, each value made in its place: a list's row costs one allocation and the
    // texts it does not share. The row is made of empty variants first, and each value is constructed
    // over its empty one: an empty variant holds nothing to release, so nothing is moved or destroyed,
    // and the list's own append (its room checked per value) is not run for every column. A text equal to
    // an earlier column's of the same row shares that column's string (see twinOf).
    Row row(sqlite3_stmt* st, int columns)
    {
        if (m_twins.size() != columns) {
            m_twins = QVector<Twin>(columns);
            m_rowTexts = QVector<QByteArrayView>(columns);
        }
        QByteArrayView* texts = m_rowTexts.data();
        Twin* twins = m_twins.data();
        Row row(columns);
        QVariant* cell = row.data();
        for (int c = 0; c < columns; ++c) {
            sqlite3_value* v = sqlite3_column_value(st, c);
            const int type = sqlite3_value_type(v);
            if (type != SQLITE_TEXT) {
                texts[c] = {};
                visit(v, type, c,
                      [&](auto&& value) { new (cell + c) QVariant(std::forward<decltype(value)>(value)); });
                continue;
            }
            // The bytes stay valid while the row is read: SQLite converts none of them.
            const QByteArrayView bytes(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                       sqlite3_value_bytes(v));
            texts[c] = bytes;
            if (twins[c].of != kNone)
                if (const int same = twinOf(twins[c], c, bytes); same >= 0) {
                    new (cell + c) QVariant(cell[same]);
                    continue;
                }
            new (cell + c) QVariant(string(c, bytes.data(), int(bytes.size())));
        }
        return row;
    }

private:
    // NULL as the driver gives it, a null string: copied, not made through its type each time.
    static const QVariant& nullText()
    {
        static const QVariant null{QMetaType::fromType<QString>()};
        return null;
    }

    // A list's display code is one of the item's own codes, read beside it: the same text twice in every
    // row. A column looks for an earlier text column of equal bytes over its first few texts and then
    // compares with that one only; one that seldom matches it after a trial stops comparing.
    static constexpr int kLook = 4;        // texts a column looks for its twin over
    static constexpr int kTwinTrial = 256; // texts a twin is judged on
    static constexpr int kNone = -2, kUnknown = -1;
    struct Twin {
        int of = kUnknown;
        int tries = 0;
        int hits = 0;
    };
    // The earlier column of this row whose text equals `bytes`, taken for column `c` (whose twin is not
    // given up), or -1.
    int twinOf(Twin& t, int c, QByteArrayView bytes)
    {
        if (t.of >= 0) {
            const int of = t.of;
            const bool same = equalText(of, bytes);
            if (t.tries < kTwinTrial) {
                ++t.tries;
                t.hits += same ? 1 : 0;
                if (t.tries == kTwinTrial && t.hits * 4 < kTwinTrial)
                    t.of = kNone;
            }
            return same ? of : -1;
        }
        for (int d = 0; d < c; ++d)
            if (equalText(d, bytes)) {
                t.of = d;
                t.tries = 0;
                return d;
            }
        if (++t.tries >= kLook)
            t.of = kNone;
        return -1;
    }
    // Whether column `d` of this row holds a text of exactly these bytes.
    bool equalText(int d, QByteArrayView bytes) const
    {
        const QByteArrayView other = m_rowTexts[d];
        return other.data() && other.size() == bytes.size() &&
               std::memcmp(other.data(), bytes.data(), size_t(bytes.size())) == 0;
    }

    QVector<Twin> m_twins;
    QVector<QByteArrayView> m_rowTexts; // the present row's texts, by column; empty where none
};

} // namespace engine

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <cstring>

namespace engine
{

// Lists repeat the same texts down a column (units, groups, warehouses, codes, a year's dates): equal bytes
// share one string. A column keeps a small table of its texts by hash once it has given a few rows, and stops
// when its texts rarely repeat (names, descriptions). The readers of both engines make their texts here.
class SharedColumnTexts
{
public:
    explicit SharedColumnTexts(int columns) : m_columns(columns) {}

    // The text of `size` UTF-8 bytes at `text` read from `column`.
    QVariant text(int column, const char* text, int size) { return QVariant(string(column, text, size)); }

    // The same text as a string, for readers that place it in a row themselves.
    QString string(int column, const char* text, int size)
    {
        Column& r = m_columns[column];
        if (r.off || ++r.seen <= kFirst)
            return QString::fromUtf8(text, size);
        if (r.table.isEmpty())
            r.table.resize(kSlots);
        Slot& slot = r.table[int(qHash(QByteArrayView(text, size)) & (kSlots - 1))];
        if (slot.used && slot.bytes.size() == size &&
            std::memcmp(slot.bytes.constData(), text, size_t(size)) == 0) {
            ++r.hits;
        } else {
            slot.bytes = QByteArray(text, size);
            slot.value = QString::fromUtf8(text, size);
            slot.used = true;
        }
        QString value = slot.value;
        // A column of distinct texts gains nothing from sharing.
        if (r.seen == kFirst + kTrial && r.hits * 4 < kTrial) {
            r.off = true;
            r.table = {};
        }
        return value;
    }

private:
    static constexpr int kFirst = 8;   // texts read before a column keeps a table
    static constexpr int kSlots = 512; // a power of two
    static constexpr int kTrial = 256; // texts the table is judged on
    struct Slot {
        QByteArray bytes;
        QString value;
        bool used = false;
    };
    struct Column {
        QVector<Slot> table;
        int seen = 0;
        int hits = 0;
        bool off = false;
    };
    QVector<Column> m_columns;
};

} // namespace engine

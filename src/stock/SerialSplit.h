#pragma once

// The serial numbers of one line, shared by the document line form (Tmp_Serial, through
// N_Tmp_FactorSerial) and the stock-count form (S_StockTaking, by bound statements), and the serial
// generator.

#include "core/data/DocumentKinds.h"
#include "server/engine/ResultSet.h"

#include <QDate>
#include <QString>

#include <optional>

namespace stock
{

struct SerialSplitPolicy {
    bool counting = false;
    QString formName;
    QString table, idColumn, headerColumn, lineColumn; // program text
    QString deleteQuestion;
    bool refuseUnequalCount = false; // counts refuse to close; documents ask
    QString unequalCount;
    bool gridStyle = true;
};

const SerialSplitPolicy& documentSerialPolicy();
const SerialSplitPolicy& countSerialPolicy();

// Which serial numbers the choice page offers.
enum class SerialChoice {
    InStock, // in stock in the line's warehouse, not yet in the document (sales, purchase returns)
    Sold,    // of the item in no warehouse's stock (sales returns)
};

class SerialSplitStore
{
public:
    SerialSplitStore(const SerialSplitPolicy& policy, qint64 header, double line, QString anbar,
                     QString kala);

    // The line's rows: RowId, SerialNu, BWar, EWar.
    engine::ResultSet rows() const;
    int count() const;
    // The line's row of a serial number (another than `except`); 0 when none.
    qint64 rowOf(const QString& serial, qint64 except = 0) const;
    // The serial numbers offered for choice: SerialNu, BWar, EWar.
    engine::ResultSet offered(SerialChoice choice) const;
    // A serial number in stock in the line's warehouse for its item and not yet in the document.
    bool choosable(const QString& serial) const;

    // A new row; false after the failure was shown.
    bool add(const QString& serial, const QString& start, const QString& end);
    void replace(qint64 row, const QString& serial, const QString& start, const QString& end);
    void remove(qint64 row);

    // An issue note holds the serial number (in the warehouse when given).
    static bool inIssueNotes(const QString& serial, const QString& anbar = {});

private:
    const SerialSplitPolicy& m_policy;
    qint64 m_header;
    double m_line;
    QString m_anbar, m_kala;
};

// Why a serial number cannot be entered on a new-serial page, or nothing.
std::optional<QString> refusedNewSerial(const QString& serial, const QString& kala, SF_kind kind);

// The generator's prefix for an item on a day: the item part (characters 1-2, 4-6 and 12-15 of its code
// as a number in hexadecimal, at least 7 digits), the year letter (2019 "A", one letter a year), the month
// letter ("A" to "L") and the day code ("0A" to "0Z", "1A" to "1E"). Nothing when the characters are not
// digits.
std::optional<QString> serialPrefix(const QString& kalaCode, const QDate& day);
// The batch letter after the largest serial number of the prefix in stock rows; "A" when none.
QChar nextSerialBatch(const QString& prefix);
// `count` serial numbers from the prefix and batch letter: prefix + letter + 0001, 0002, ...
QStringList generatedSerials(const QString& prefix, QChar batch, int count);

} // namespace stock

#pragma once

// Every statement-like report (ledger books, account book, party, personnel and cashier statements,
// treasury turnovers) reads its lines in reading order with the running balance beside each line. One
// routine runs a report's lines query and adds that balance from the opening totals of the same call,
// summing the exact ten-thousandths. It orders the lines itself: over a year of lines the engines' window
// sums and sorts cost several times the query.

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

namespace engine
{
class RowReader;
}

namespace server::finreports
{

// "بد" for a debit balance, "بس" for a credit one, "-" for zero: the marker follows the sign only, so a
// balance of 0.0001 is a debit.
QString balanceMarker(Currency signedBalance);
// Under a closing balance: "بدهکار", "بستانکار", "صفر".
QString closingBalanceText(Currency signedBalance);
// Beside an opening balance: "بدهکار", "بستانکار", "ندارد" when there is none.
QString openingBalanceText(Currency signedBalance);

struct OpeningTotals {
    Currency debit;
    Currency credit;
    // Signed: debit positive, credit negative.
    Currency balance() const { return debit - credit; }
};

// How a lines query is read. Every name is the program's own text, never the user's.
struct StatementShape {
    QString debit = QStringLiteral("S_Bedeh");
    QString credit = QStringLiteral("S_Bestan");
    // The reading order: the query's column names, comma-separated, each ascending (nulls first). It must
    // order every row (end with a unique column), since the keys and the balance follow it.
    QString order;
    QString key = QStringLiteral("RID");       // 1, 2, ... in reading order
    QString balance = QStringLiteral("Mandeh"); // the absolute running balance after the line
    QString marker = QStringLiteral("Tash");    // balanceMarker of it
    // The signed running balance, for reports that go on computing with it.
    QString signedBalance = QStringLiteral("SignedBalance");
    // The columns of the answer, by name (the query's and the four above); empty for the key, the query's
    // columns, then the signed balance, the balance and the marker.
    QStringList output;
};

// The rows of `linesSql` (bound with `params`) in reading order, with the columns of `shape.output`. Money
// columns come as ten-thousandths (qint64). An empty result is an empty set: the opening stands alone.
engine::ResultSet statementRows(engine::Connection& db, const QString& linesSql, const engine::Params& params,
                                const StatementShape& shape, const OpeningTotals& opening);
// The same over lines already read (in any order).
engine::ResultSet walkStatement(engine::ResultSet lines, const StatementShape& shape,
                                const OpeningTotals& opening);

// Integers that order as `values` do, nulls first: integers and dates are their own key, reals and texts
// their rank among the distinct values.
QVector<qint64> orderKeys(const QVector<QVariant>& values);

// Distinct texts numbered in the order they are first seen, found by their bytes: a report reading a year's
// lines meets each code or moment thousands of times and makes no QString for it.
class TextIndex
{
public:
    int indexOf(QByteArrayView bytes); // a new text gets the next number
    int size() const { return int(m_starts.size()) - 1; }
    // Valid until the next new text.
    QByteArrayView text(int index) const
    {
        const size_t from = m_starts[size_t(index)];
        return QByteArrayView(m_bytes.data() + from, qsizetype(m_starts[size_t(index) + 1] - from));
    }

private:
    // Open addressing over the texts' hashes: a lookup is one multiply per eight bytes and, for the texts
    // met again, one compare. Codes and moments are short, and a node-based map's chasing was most of it.
    struct Slot {
        quint64 hash = 0;
        int index = -1;
    };
    void grow();
    std::vector<Slot> m_slots = std::vector<Slot>(64);
    std::string m_bytes;                     // the texts one after the other
    std::vector<size_t> m_starts{size_t(0)}; // text i is m_bytes[m_starts[i], m_starts[i + 1])
};

// One column of the reading order read from a reader a line at a time, for orderKeys' keys at the end:
// texts are ranked through their bytes (in their byte order, which is the code points' order), other
// values as orderKeys ranks them.
class ReadOrderColumn
{
public:
    void add(engine::RowReader& reader, int column); // the current row's value; nothing else takes it
    QVector<qint64> keys() const;

private:
    TextIndex m_texts;
    std::vector<int> m_textOf; // per line its text's number, -1 for null
    QVector<QVariant> m_values; // once a value is no text, every line's value
    bool m_variants = false;
};

// Lines whose rows are already made at the answer's width, for a report that reads its lines itself.
struct StatementLines {
    QVector<engine::Row> rows; // in any order
    int keyCount = 0;
    std::vector<qint64> keys;    // keyCount order keys a row, row after row; together unique
    std::vector<qint64> amounts; // a row's debit minus its credit, ten-thousandths
};
// Where the walk writes its columns in a row; -1 for a column the answer lacks.
struct StatementCells {
    int key = -1;           // 1, 2, ... in reading order
    int signedBalance = -1; // the signed running balance after the line
    int balance = -1;       // its absolute value
    int marker = -1;        // balanceMarker of it
};
// The rows in reading order (ascending keys), each with the running balance from the opening.
QVector<engine::Row> placeStatement(StatementLines lines, const StatementCells& cells,
                                    const OpeningTotals& opening);

} // namespace server::finreports

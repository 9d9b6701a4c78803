/*
 * Values each item's stock at the end of a date and checks the stored stock figures against the
 * note lines behind them. stockValuationsAt reads receipts and issues in one statement, gathers
 * them per item in memory, sorts them and lets historyValueAt replay them by method; stockValueAt
 * then picks one method's figure through ItemValuation::by. companyValuationMethod reads the
 * letter that can be handed in as that method. checkStockConsistency runs apart from this path:
 * compare and two loops of its own add a StockDifference wherever a stored and a recomputed amount
 * part. The functions only read the database and keep nothing between calls.
 */
#include "StockValuation.h"

#include "ItemFigures.h"
#include "MovementCost.h"

#include "server/engine/Engine.h"
#include "server/engine/RowReader.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// Amounts closer than this count as equal, so that doubles summed in another order are not
// reported: 12.3004 against 12.3 passes, 12.301 against 12.3 is a difference.
constexpr double kEps = 0.0005;

} // namespace

qint64 ItemValuation::by(QChar method) const
{
    // Upper-casing first lets "f" and "F" choose the same figure.
    switch (method.toUpper().unicode()) {
    case u'F':
        return fifo;
    case u'L':
        return lifo;
    case u'P':
        return last;
    default:
        return average;
    }
}

// Dates are compared as text, by the server and in the sort below, so solarDate must have the same
// fixed-width, year-first form as GH_Date. An empty kCode binds All as 1, which switches the item
// condition off.
QVector<ItemValuation> stockValuationsAt(engine::Connection& db, const QString& solarDate,
                                         const QString& kCode)
{
    // Read in the tables' order and put in order here: the server's sort of every line of the year cost
    // more than the valuation itself. Transfers move no value.
    const std::unique_ptr<engine::RowReader> reader =
        engine::readRows(db, uR"sql(
        SELECT L.K_Code, 1, L.K_Qty1, L.Arzesh, H.GH_Date, L.Cost_Basis, H.Id_Ghabz, L.RowID
        FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
        WHERE H.GH_Date <= :D AND L.Cost_Basis <> 'T' AND (:All = 1 OR L.K_Code = :K)
        UNION ALL
        SELECT L.K_Code, -1, L.K_Qty1, L.Arzesh, H.GH_Date, L.Cost_Basis, H.Id_Ghabz, L.RowID
        FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
        WHERE H.GH_Date <= :D AND L.Cost_Basis <> 'T' AND (:All = 1 OR L.K_Code = :K))sql"_s,
                         {{u"D"_s, solarDate}, {u"All"_s, kCode.isEmpty() ? 1 : 0}, {u"K"_s, kCode}});
    struct Item {
        QByteArray code;
        ItemHistory moves;
    };
    // Holds positions in items, not pointers, because push_back may move the elements.
    QHash<QByteArray, int> itemIndex;
    std::vector<Item> items;
    // One buffer per column, so that views of two columns of the same row do not share storage.
    QByteArray held, basisHeld, dateHeld;
    while (reader->next()) {
        const QByteArrayView codeBytes = engine::textBytesOf(*reader, 0, held);
        // The lookup key borrows the row's bytes without a copy. Only the owned copy in items is
        // inserted as a key; a borrowed one would point at bytes that the next row replaces.
        auto found = itemIndex.constFind(QByteArray::fromRawData(codeBytes.data(), codeBytes.size()));
        if (found == itemIndex.cend()) {
            items.push_back(Item{codeBytes.toByteArray(), {}});
            found = itemIndex.insert(items.back().code, int(items.size() - 1));
        }
        // A null or empty basis leaves the movement unpriced; otherwise only the first byte is
        // looked at.
        bool priced = false;
        if (!reader->isNull(5))
            if (const QByteArrayView b = engine::textBytesOf(*reader, 5, basisHeld); !b.isEmpty())
                priced = b[0] == 'P';
        const QByteArrayView date = engine::textBytesOf(*reader, 4, dateHeld);
        // The columns go in by the order of CostMovement's fields, not of the statement: date (4),
        // note (6), row (7), direction (1), quantity (2), booked value (3). The direction is the 1
        // or -1 that the two halves of the UNION write.
        items[*found].moves << CostMovement{QString::fromLatin1(date.data(), date.size()),
                                            reader->integer(6),
                                            reader->integer(7),
                                            int(reader->integer(1)),
                                            reader->take(2).toDouble(),
                                            reader->integer(3),
                                            priced};
    }
    // By item, then by date and the order the notes were written.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.code < b.code; });
    QVector<ItemValuation> out;
    for (Item& item : items) {
        // The replay depends on this order. Of two lines on one date, note 7 row 40 comes before
        // note 9 row 3: the row number decides only within a note.
        std::sort(item.moves.begin(), item.moves.end(), [](const CostMovement& a, const CostMovement& b) {
            if (a.date != b.date)
                return a.date < b.date;
            return a.note != b.note ? a.note < b.note : a.row < b.row;
        });
        const QString code = QString::fromUtf8(item.code);
        ItemValuation v{code};
        // The average is the value the books carry: the sum of what the movements up to the date booked,
        // each at the cost of its own date (the replayed average, when the documents came in date order).
        const HistoryValue replayed = historyValueAt(item.moves, solarDate, u'A');
        // Only the quantity is taken from this replay; the average is the booked sum below.
        v.qty = replayed.qty;
        qint64 booked = 0;
        for (const CostMovement& m : item.moves)
            booked += m.dir * m.value;
        // Receipts of 30000 and 20004 less an issue of 10000 give 40004 ten-thousandths, which is
        // 4.0004 rial before the rounding.
        v.average = wholeRial(booked);
        v.fifo = historyValueAt(item.moves, solarDate, u'F').value;
        v.lifo = historyValueAt(item.moves, solarDate, u'L').value;
        v.last = historyValueAt(item.moves, solarDate, u'P').value;
        // An item whose stock is gone stays in the list while its booked value is not zero.
        if (v.qty != 0 || v.average != 0)
            out << v;
    }
    return out;
}

QVector<StockValue> stockValueAt(engine::Connection& db, const QString& solarDate, QChar method,
                                 const QString& kCode)
{
    // All four methods are computed for the item whichever letter is asked, so one method costs as
    // much as all of them.
    QVector<StockValue> out;
    for (const ItemValuation& v : stockValuationsAt(db, solarDate, kCode)) {
        const StockValue s{v.kCode, v.qty, v.by(method)};
        // Tested again for the chosen method: an item with quantity 0 and a booked remainder of
        // 300 passes the first test, but is left out here under "F" when its FIFO value is 0.
        if (s.qty != 0 || s.value != 0)
            out << s;
    }
    return out;
}

QChar companyValuationMethod(engine::Connection& db)
{
    // The company is found through the year whose database name equals this connection's, in any
    // case of letters.
    const QString letter = db.scalar(uR"sql(
            SELECT O.Arzesh_Kind FROM %1.Co_Options O JOIN %1.Years Y ON Y.Co_Id = O.Co_Id
            WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName))sql"_s.arg(engine::kMasterDb),
                                     {{u"DbName"_s, db.database()}})
                               .toString()
                               .trimmed()
                               .toUpper();
    // A missing row, a null and a blank text all end up empty here and give "A". Of a longer text
    // only the first letter counts.
    return letter.isEmpty() ? QChar(u'A') : letter.at(0);
}

namespace
{

// Stored against computed, per key; the statement yields the key columns, then the two amounts.
void compare(engine::Connection& db, const QString& table, int keyColumns, const QString& sql,
             QVector<StockDifference>& out)
{
    for (const engine::Row& r : db.query(sql).rows) {
        // The two amounts follow the key columns: with keyColumns 3 the key is r[0] to r[2],
        // stored is r[3] and computed r[4]. The number passed must therefore match the GROUP BY
        // list.
        const double stored = r[keyColumns].toDouble(), computed = r[keyColumns + 1].toDouble();
        if (std::fabs(stored - computed) < kEps)
            continue;
        QStringList key;
        for (int i = 0; i < keyColumns; ++i)
            key << r[i].toString();
        out << StockDifference{table, key.join(u'/'), stored, computed};
    }
}

} // namespace

// In the statements given to compare, a stored row adds to S and 0 to C, and a movement the
// reverse. Grouping the union thus keeps keys found on one side only, which an inner join would
// lose. A stored 8 with receipts of 10 and issues of 3 gives S 8 and C 7 and is reported.
QVector<StockDifference> checkStockConsistency(engine::Connection& db)
{
    QVector<StockDifference> out;
    compare(db, u"Inventory"_s, 2, uR"sql(
        SELECT A_Code, K_Code, SUM(S), SUM(C) FROM (
            SELECT A_Code, K_Code, Mojodi AS S, 0 AS C FROM Inventory
            UNION ALL SELECT A_Code, K_Code, 0, K_Qty1 FROM D_Resid
            UNION ALL SELECT A_Code, K_Code, 0, -K_Qty1 FROM D_Havaleh) X
        GROUP BY A_Code, K_Code ORDER BY A_Code, K_Code)sql"_s,
            out);
    compare(db, u"Model_Inventory"_s, 3, uR"sql(
        SELECT A_Code, K_Code, M_Code, SUM(S), SUM(C) FROM (
            SELECT A_Code, K_Code, M_Code, Mojodi AS S, 0 AS C FROM Model_Inventory
            UNION ALL SELECT A_Code, K_Code, M_Code, 0, Qty FROM M_Resid
            UNION ALL SELECT A_Code, K_Code, M_Code, 0, -Qty FROM M_Havaleh) X
        GROUP BY A_Code, K_Code, M_Code ORDER BY A_Code, K_Code, M_Code)sql"_s,
            out);
    compare(db, u"Color_Model_Inventory"_s, 4, uR"sql(
        SELECT A_Code, K_Code, M_Code, C_Code, SUM(S), SUM(C) FROM (
            SELECT A_Code, K_Code, M_Code, C_Code, Mojodi AS S, 0 AS C FROM Color_Model_Inventory
            UNION ALL SELECT A_Code, K_Code, M_Code, C_Code, 0, Qty FROM C_Resid
            UNION ALL SELECT A_Code, K_Code, M_Code, C_Code, 0, -Qty FROM C_Havaleh) X
        GROUP BY A_Code, K_Code, M_Code, C_Code ORDER BY A_Code, K_Code, M_Code, C_Code)sql"_s,
            out);
    compare(db, u"Exp_Inventory"_s, 3, uR"sql(
        SELECT A_Code, K_Code, BatchNo, SUM(S), SUM(C) FROM (
            SELECT A_Code, K_Code, BatchNo, Mojodi AS S, 0 AS C FROM Exp_Inventory
            UNION ALL SELECT A_Code, K_Code, BatchNo, 0, Qty FROM Exp_Resid
            UNION ALL SELECT A_Code, K_Code, BatchNo, 0, -Qty FROM Exp_Havaleh) X
        GROUP BY A_Code, K_Code, BatchNo ORDER BY A_Code, K_Code, BatchNo)sql"_s,
            out);
    // Serial lines are counted, not summed: a serial received and issued again computes to 1 - 1 =
    // 0.
    compare(db, u"S_Inventory"_s, 3, uR"sql(
        SELECT A_Code, K_Code, SerialNu, SUM(S), SUM(C) FROM (
            SELECT A_Code, K_Code, SerialNu, Mojodi AS S, 0 AS C FROM S_Inventory
            UNION ALL SELECT A_Code, K_Code, SerialNu, 0, 1 FROM S_Resid
            UNION ALL SELECT A_Code, K_Code, SerialNu, 0, -1 FROM S_Havaleh) X
        GROUP BY A_Code, K_Code, SerialNu ORDER BY A_Code, K_Code, SerialNu)sql"_s,
            out);
    compare(db, u"Kala_Arzesh.Qty"_s, 1, uR"sql(
        SELECT K_Code, SUM(S), SUM(C) FROM (
            SELECT K_Code, Qty AS S, 0 AS C FROM Kala_Arzesh
            UNION ALL SELECT K_Code, 0, K_Qty1 FROM D_Resid WHERE Cost_Basis <> 'T'
            UNION ALL SELECT K_Code, 0, -K_Qty1 FROM D_Havaleh WHERE Cost_Basis <> 'T') X
        GROUP BY K_Code ORDER BY K_Code)sql"_s,
            out);
    compare(db, u"Kala_Arzesh.Arzesh"_s, 1, uR"sql(
        SELECT K_Code, SUM(S), SUM(C) FROM (
            SELECT K_Code, Arzesh AS S, 0 AS C FROM Kala_Arzesh
            UNION ALL SELECT K_Code, 0, Arzesh FROM D_Resid WHERE Cost_Basis <> 'T'
            UNION ALL SELECT K_Code, 0, -Arzesh FROM D_Havaleh WHERE Cost_Basis <> 'T') X
        GROUP BY K_Code ORDER BY K_Code)sql"_s,
            out);
    // The goods rows' figures, each the sum its movements carried.
    const QStringList& figures = itemFigureColumns();
    // Two columns per figure, stored then computed, after K_Code in r[0]: figure i stands at 1 +
    // 2i and 2 + 2i, so the third (i = 2) at 5 and 6. COALESCE makes an item without movements
    // compare as 0, since the LEFT JOIN gives null there.
    QStringList pairs;
    for (const QString& column : figures)
        pairs << u"K.%1, COALESCE(C.%1, 0)"_s.arg(column);
    for (const engine::Row& r : db.query(uR"sql(
            SELECT K.K_Code, %1 FROM KalaId K LEFT JOIN (%2) C ON C.K_Code = K.K_Code ORDER BY K.K_Code)sql"_s
                                             .arg(pairs.join(u", "_s), itemFiguresSql()))
                                    .rows)
        for (int i = 0; i < figures.size(); ++i) {
            const double stored = r[1 + 2 * i].toDouble(), computed = r[2 + 2 * i].toDouble();
            if (std::fabs(stored - computed) >= kEps)
                out << StockDifference{u"KalaId."_s + figures[i], r[0].toString(), stored, computed};
        }
    // The unit value is the value over the stock while there is stock.
    for (
        const engine::Row& r :
        db.query(
              uR"sql(SELECT K_Code, Qty, Arzesh, Avg_Price FROM Kala_Arzesh WHERE Qty > 0 ORDER BY K_Code)sql"_s)
            .rows) {
        // Qty > 0 in the statement keeps this division from meeting zero. Both sides are whole
        // numbers and are compared exactly: 100000 over 3 is 33333, so a stored 33334 is reported.
        const qint64 unit = std::llround(r[2].toDouble() / r[1].toDouble());
        if (unit != r[3].toLongLong())
            out << StockDifference{u"Kala_Arzesh.Avg_Price"_s, r[0].toString(), r[3].toDouble(),
                                   double(unit)};
    }
    return out;
}

} // namespace server::stock

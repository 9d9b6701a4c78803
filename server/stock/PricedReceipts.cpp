/*
 * Writes a batch of receipt notes from lines that already carry their values, using bulk inserts
 * and set-wide updates in place of one call per note. writePricedReceipts needs the caller's open
 * transaction and runs writeInside in a savepoint, committed only on success, because one refusal
 * is found after rows have gone in. Under the stock writers' lock, writeInside checks the lines,
 * saves heads, lines and variant rows, then moves stocks, averages and item figures. Consecutive
 * ids tie the steps together: line i is row firstRow + i of note firstId + i / perNote, and the
 * later SQL finds the notes' rows by that id range.
 */
#include "PricedReceipts.h"

#include "ItemFigures.h"

#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/invoices/InvoiceIds.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

using invoices::SubRow;

constexpr double kPricedQtyEps = 0.0005; // the stock service's tolerance on quantities

// Quantities are sums of doubles, so equality is tested within a tolerance: 2.9996 matches 3,
// while 2.999 does not.
bool pricedSameQty(double a, double b)
{
    return std::fabs(a - b) < kPricedQtyEps;
}

// A bulk load takes integers, reals and texts: a date read from PostgreSQL goes in as its text.
QVariant loadable(const QVariant& v)
{
    // The milliseconds are kept in the text; a value of any other type, an empty one included,
    // passes through unchanged.
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
    case QMetaType::QDate:
        return v.toDate().toString(u"yyyy-MM-dd"_s);
    default:
        return v;
    }
}

// Null and empty text come out alike, which matches the COALESCE in the batch query: a batch saved
// without dates agrees with a line that gives none.
QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The moving average as Kala_Arzesh keeps it, moved exactly as the stock service moves it note by note.
struct PricedAverage {
    // Stock over all warehouses as the average counts it; it can be negative, and the unit then
    // stays at its last figure.
    double qty = 0;
    qint64 value = 0;
    qint64 unit = 0;
};

// The checks writeNote makes of a receipt's variants, over all the lines: the splits add up, a batch
// number keeps one pair of dates per item, a serial number arrives once and is in stock nowhere.
PricedReceiptsResult checkPricedVariants(engine::Connection& db, const QVector<PricedReceiptLine>& lines,
                                         const QHash<QString, VariantFlags>& flags)
{
    // A first pass finds which kinds of variant occur at all, so that a load of plain items runs
    // none of the three lookup queries below.
    bool anyModel = false, anyExp = false, anySerial = false;
    for (const PricedReceiptLine& l : lines) {
        const VariantFlags f = flags.value(l.kCode);
        anyModel = anyModel || f.model;
        anyExp = anyExp || f.exp;
        anySerial = anySerial || f.serial;
    }
    QSet<QString> colouredModels;
    if (anyModel)
        for (const engine::Row& r : db.query(uR"sql(SELECT M_Code FROM Model WHERE Has_Color = 1)sql"_s).rows)
            colouredModels.insert(r[0].toString());
    // Dates of the batches the year holds already, by item and batch number.
    QHash<std::pair<QString, QString>, std::pair<QString, QString>> batchDates;
    // Batches whose existing stock rows already disagree on their dates. No arriving dates could
    // agree with all of those rows, so any line bringing such a batch is refused.
    QHash<std::pair<QString, QString>, bool> batchConflict;
    if (anyExp)
        for (const engine::Row& r : db.query(uR"sql(
                 SELECT E.K_Code, E.BatchNo, COALESCE(E.Manu_Shdate, ''), COALESCE(E.Exp_ShDate, '')
                 FROM Exp_Inventory E JOIN KalaId K ON K.K_Code = E.K_Code AND K.Exp_Flag = 1)sql"_s)
                                        .rows) {
            const std::pair<QString, QString> key{r[0].toString(), r[1].toString()};
            const std::pair<QString, QString> dates{r[2].toString(), r[3].toString()};
            const auto seen = batchDates.constFind(key);
            if (seen == batchDates.cend())
                batchDates.insert(key, dates);
            else if (*seen != dates)
                batchConflict.insert(key, true);
        }
    // Only serials with stock above zero block an arrival; one that has gone out may come in
    // again, and its old stock row is then raised instead of a new one being made.
    QSet<QString> inStock;
    if (anySerial)
        for (const engine::Row& r :
             db.query(uR"sql(SELECT DISTINCT SerialNu FROM S_Inventory WHERE Mojodi > 0)sql"_s).rows)
            inStock.insert(r[0].toString());

    // Holds bare serial numbers without the item, as inStock does, so the same number under two
    // different items is refused too.
    QSet<QString> arriving;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PricedReceiptLine& l = lines[i];
        const VariantFlags f = flags.value(l.kCode);
        // Parts given for an item whose flag is off are neither checked here nor saved later.
        if (f.model) {
            double sum = 0;
            for (const ModelPart& m : l.models) {
                sum += m.qty;
                double colours = 0;
                for (const auto& c : m.colours)
                    colours += c.second;
                // A model traded in colours needs colours that add up to it.
                const bool coloured = !m.colours.isEmpty() || colouredModels.contains(m.mCode);
                // Colours must add up as soon as one is given, even for a model not marked as
                // coloured. A marked model of quantity 4 with no colours fails, as 0 is not 4.
                if (coloured && !pricedSameQty(colours, m.qty))
                    return {StockRefusal::ModelMismatch, i};
            }
            if (!pricedSameQty(sum, l.qty))
                return {StockRefusal::ModelMismatch, i};
        }
        if (f.exp) {
            double sum = 0;
            for (const BatchPart& b : l.batches)
                sum += b.qty;
            // Only the sum over the line is compared with its quantity: 10 may come as batches of
            // 6 and 4, but 6 and 3 refuse the line.
            if (!pricedSameQty(sum, l.qty))
                return {StockRefusal::ExpiryMismatch, i};
            for (const BatchPart& b : l.batches) {
                const std::pair<QString, QString> key{l.kCode, b.batchNo};
                const std::pair<QString, QString> dates{textOf(b.manuShDate), textOf(b.expShDate)};
                const auto seen = batchDates.constFind(key);
                if (batchConflict.contains(key) || (seen != batchDates.cend() && *seen != dates))
                    return {StockRefusal::ExpiryMismatch, i};
                // Remembering the dates makes later lines of this load agree with earlier ones,
                // also for a batch the database has never held.
                batchDates.insert(key, dates);
            }
        }
        if (f.serial) {
            // Each serial stands for one unit, so a quantity of 3 needs exactly three serials and
            // a quantity of 2.5 can never match.
            if (!pricedSameQty(double(l.serials.size()), l.qty))
                return {StockRefusal::SerialMismatch, i};
            for (const SerialPart& s : l.serials) {
                if (arriving.contains(s.serialNu) || inStock.contains(s.serialNu))
                    return {StockRefusal::SerialExists, i};
                arriving.insert(s.serialNu);
            }
        }
    }
    return {};
}

// The moving average after every note in turn: each note reads the average the one before it left,
// moves it line by line and stores it, as writeNote does. Answers the items' last state.
QHash<QString, PricedAverage> pricedAverages(engine::Connection& db, const QVector<PricedReceiptLine>& lines,
                                             qsizetype perNote)
{
    // The whole table is read once. An item without a row in it starts from zero quantity, value
    // and unit.
    QHash<QString, PricedAverage> state;
    for (const engine::Row& r :
         db.query(uR"sql(SELECT K_Code, Qty, Arzesh, Avg_Price FROM Kala_Arzesh)sql"_s).rows)
        state.insert(r[0].toString(), {r[1].toDouble(), r[2].toLongLong(), r[3].toLongLong()});
    QHash<QString, PricedAverage> touched;
    // The notes are cut from the lines just as writeInside cuts them; another perNote here would
    // round the averages at different points from the saved notes.
    for (qsizetype from = 0; from < lines.size(); from += perNote) {
        QHash<QString, PricedAverage> note;
        const qsizetype to = std::min(lines.size(), from + perNote);
        for (qsizetype i = from; i < to; ++i) {
            const PricedReceiptLine& l = lines[i];
            // Repeated lines of an item within a note build on one working copy, which reaches the
            // shared state only when the note ends.
            auto it = note.find(l.kCode);
            if (it == note.end())
                it = note.insert(l.kCode, state.value(l.kCode));
            PricedAverage& a = *it;
            a.qty += l.qty;
            a.value += l.value;
            // With 10 in stock worth 1000000, a line of 5 worth 800000 gives 15 worth 1800000 and
            // a unit of 120000. While the quantity is zero or below there is nothing to divide by,
            // and the previous unit stays: -4 plus 4 leaves it alone.
            if (a.qty > kPricedQtyEps)
                a.unit = std::llround(double(a.value) / a.qty);
        }
        for (auto it = note.begin(); it != note.end(); ++it) {
            PricedAverage a = it.value();
            // A remainder within the tolerance becomes exactly zero before the next note reads it,
            // so rounding dust does not build up or act as a divisor. The value is not reset along
            // with it.
            if (std::fabs(a.qty) < kPricedQtyEps)
                a.qty = 0;
            if (a.qty > 0)
                a.unit = std::llround(double(a.value) / a.qty);
            state.insert(it.key(), a);
            // A later note's state replaces an earlier one's, so each item ends with a single
            // final figure, and items the load does not touch are left out of the update.
            touched.insert(it.key(), a);
        }
    }
    return touched;
}

// Stores the figures as absolute values, not as differences. They must therefore come from a read
// of Kala_Arzesh made under the same stock lock, or another writer's movement in between would be
// overwritten.
void writePricedAverages(engine::Connection& db, const QHash<QString, PricedAverage>& averages)
{
    db.exec(db.dialect().expandTypes(uR"sql(
        CREATE TEMPORARY TABLE IF NOT EXISTS PricedAverages (K_Code VARCHAR(15) NOT NULL PRIMARY KEY,
            Qty REAL NOT NULL, Arzesh MONEY NOT NULL, Avg_Price MONEY NOT NULL))sql"_s));
    // The temporary table outlives a call on the same connection, so it is emptied before use;
    // leftover rows would clash on the key or write old averages back.
    db.exec(uR"sql(DELETE FROM PricedAverages)sql"_s);
    QVector<engine::Row> rows;
    rows.reserve(averages.size());
    for (auto it = averages.cbegin(); it != averages.cend(); ++it)
        rows << engine::Row{it.key(), it->qty, it->value, it->unit};
    if (!rows.isEmpty())
        db.insertRows(u"PricedAverages"_s, {u"K_Code"_s, u"Qty"_s, u"Arzesh"_s, u"Avg_Price"_s}, rows);
    db.exec(uR"sql(
        UPDATE Kala_Arzesh SET Qty = T.Qty, Arzesh = T.Arzesh, Avg_Price = T.Avg_Price
        FROM PricedAverages T WHERE T.K_Code = Kala_Arzesh.K_Code)sql"_s);
    // Items that had no average yet get their first row here; the update above could not reach
    // them.
    db.exec(uR"sql(
        INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price)
        SELECT T.K_Code, T.Qty, T.Arzesh, T.Avg_Price FROM PricedAverages T
        WHERE NOT EXISTS (SELECT 1 FROM Kala_Arzesh A WHERE A.K_Code = T.K_Code))sql"_s);
    db.exec(uR"sql(DELETE FROM PricedAverages)sql"_s);
}

// The stock rows the notes' saved rows move, each by the sum of its rows: the existing ones first, then
// those the notes make.
void movePricedStocks(engine::Connection& db, const engine::Params& range, bool variants, bool opening)
{
    // On a server every pass over the stock rows rewrites each of them: the opening columns go in the same
    // pass as the stock.
    db.exec(opening ? uR"sql(
        UPDATE Inventory SET Mojodi = Inventory.Mojodi + T.Q, BYearMojodi = T.Q, BYearArzesh = T.U, Arzesh_FIFO = T.V
        FROM (SELECT A_Code, K_Code, SUM(K_Qty1) AS Q, MAX(Unit_Cost) AS U, SUM(Arzesh) AS V FROM D_Resid
              WHERE Id_Resid BETWEEN :First AND :Last GROUP BY A_Code, K_Code) T
        WHERE T.A_Code = Inventory.A_Code AND T.K_Code = Inventory.K_Code)sql"_s
                    : uR"sql(
        UPDATE Inventory SET Mojodi = Inventory.Mojodi + T.Q
        FROM (SELECT A_Code, K_Code, SUM(K_Qty1) AS Q FROM D_Resid WHERE Id_Resid BETWEEN :First AND :Last
              GROUP BY A_Code, K_Code) T
        WHERE T.A_Code = Inventory.A_Code AND T.K_Code = Inventory.K_Code)sql"_s,
            range);
    // Without variant rows the statements below would find nothing to move. Inventory itself needs
    // no insert, as a line whose item has no row in its warehouse was refused before this point.
    if (!variants)
        return;
    // Here and for the other variants the update must run before the insert. A new model arriving
    // with 4 is missed by the update and inserted with 4; the other way round, the fresh row would
    // be raised again to 8.
    db.exec(uR"sql(
        UPDATE Model_Inventory SET Mojodi = Model_Inventory.Mojodi + T.Q
        FROM (SELECT A_Code, K_Code, M_Code, SUM(Qty) AS Q FROM M_Resid WHERE ID_Resid BETWEEN :First AND :Last
              GROUP BY A_Code, K_Code, M_Code) T
        WHERE T.A_Code = Model_Inventory.A_Code AND T.K_Code = Model_Inventory.K_Code
            AND T.M_Code = Model_Inventory.M_Code)sql"_s,
            range);
    db.exec(uR"sql(
        INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi)
        SELECT R.A_Code, R.K_Code, R.M_Code, SUM(R.Qty) FROM M_Resid R
        WHERE R.ID_Resid BETWEEN :First AND :Last AND NOT EXISTS (SELECT 1 FROM Model_Inventory I
            WHERE I.A_Code = R.A_Code AND I.K_Code = R.K_Code AND I.M_Code = R.M_Code)
        GROUP BY R.A_Code, R.K_Code, R.M_Code)sql"_s,
            range);
    // Colours follow the same pattern with one more key column, so a colour's stock is kept per
    // warehouse, item and model.
    db.exec(uR"sql(
        UPDATE Color_Model_Inventory SET Mojodi = Color_Model_Inventory.Mojodi + T.Q
        FROM (SELECT A_Code, K_Code, M_Code, C_Code, SUM(Qty) AS Q FROM C_Resid
              WHERE ID_Resid BETWEEN :First AND :Last GROUP BY A_Code, K_Code, M_Code, C_Code) T
        WHERE T.A_Code = Color_Model_Inventory.A_Code AND T.K_Code = Color_Model_Inventory.K_Code
            AND T.M_Code = Color_Model_Inventory.M_Code AND T.C_Code = Color_Model_Inventory.C_Code)sql"_s,
            range);
    db.exec(uR"sql(
        INSERT INTO Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi)
        SELECT R.A_Code, R.K_Code, R.M_Code, R.C_Code, SUM(R.Qty) FROM C_Resid R
        WHERE R.ID_Resid BETWEEN :First AND :Last AND NOT EXISTS (SELECT 1 FROM Color_Model_Inventory I
            WHERE I.A_Code = R.A_Code AND I.K_Code = R.K_Code AND I.M_Code = R.M_Code AND I.C_Code = R.C_Code)
        GROUP BY R.A_Code, R.K_Code, R.M_Code, R.C_Code)sql"_s,
            range);
    // Only the quantity moves on an existing batch row. Its dates need no update, since the check
    // already refused a line whose Solar dates differ from them.
    db.exec(uR"sql(
        UPDATE Exp_Inventory SET Mojodi = Exp_Inventory.Mojodi + T.Q
        FROM (SELECT A_Code, K_Code, BatchNo, SUM(Qty) AS Q FROM Exp_Resid WHERE ID_Resid BETWEEN :First AND :Last
              GROUP BY A_Code, K_Code, BatchNo) T
        WHERE T.A_Code = Exp_Inventory.A_Code AND T.K_Code = Exp_Inventory.K_Code
            AND T.BatchNo = Exp_Inventory.BatchNo)sql"_s,
            range);
    // A new batch row takes the dates of its first saved row.
    db.exec(uR"sql(
        INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi)
        SELECT R.A_Code, R.K_Code, R.BatchNo, R.Manu_Date, R.Manu_ShDate, R.Exp_Date, R.Exp_ShDate,
            (SELECT SUM(S.Qty) FROM Exp_Resid S WHERE S.ID_Resid BETWEEN :First AND :Last
             AND S.A_Code = R.A_Code AND S.K_Code = R.K_Code AND S.BatchNo = R.BatchNo)
        FROM Exp_Resid R
        WHERE R.ID_Resid BETWEEN :First AND :Last
            AND R.RowID = (SELECT MIN(F.RowID) FROM Exp_Resid F WHERE F.ID_Resid BETWEEN :First AND :Last
                           AND F.A_Code = R.A_Code AND F.K_Code = R.K_Code AND F.BatchNo = R.BatchNo)
            AND NOT EXISTS (SELECT 1 FROM Exp_Inventory I
                WHERE I.A_Code = R.A_Code AND I.K_Code = R.K_Code AND I.BatchNo = R.BatchNo))sql"_s,
            range);
    // A serial that comes back raises its old row, which keeps the warranty values it had; BWar
    // and EWar are taken from the note only when the row is new.
    db.exec(uR"sql(
        UPDATE S_Inventory SET Mojodi = S_Inventory.Mojodi + T.Q
        FROM (SELECT A_Code, K_Code, SerialNu, COUNT(*) AS Q FROM S_Resid WHERE ID_Resid BETWEEN :First AND :Last
              GROUP BY A_Code, K_Code, SerialNu) T
        WHERE T.A_Code = S_Inventory.A_Code AND T.K_Code = S_Inventory.K_Code
            AND T.SerialNu = S_Inventory.SerialNu)sql"_s,
            range);
    // The fixed stock of 1 and the missing GROUP BY rely on the earlier check that no serial
    // arrives twice in the load.
    db.exec(uR"sql(
        INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar)
        SELECT R.A_Code, R.K_Code, R.SerialNu, 1, R.BWar, R.EWar FROM S_Resid R
        WHERE R.ID_Resid BETWEEN :First AND :Last AND NOT EXISTS (SELECT 1 FROM S_Inventory I
            WHERE I.A_Code = R.A_Code AND I.K_Code = R.K_Code AND I.SerialNu = R.SerialNu))sql"_s,
            range);
}

// Answers a refusal with the index of the offending line where there is one. The item-in-warehouse
// test comes after the heads and lines are inserted, so this must run inside a savepoint the
// caller can abandon.
PricedReceiptsResult writeInside(engine::Connection& db, const PricedReceipts& req,
                                 const QVector<PricedReceiptLine>& lines)
{
    // The stock writers' lock, as writeNote takes it.
    engine::allocateNumber(db, u"Stock.Write"_s);
    if (lines.isEmpty())
        return {StockRefusal::NoLines};
    // A zero or negative setting counts as one line per note.
    const qsizetype perNote = std::max<qsizetype>(1, req.linesPerNote);
    // Rounds up, so the last note may be short: 7 lines at 3 per note make 3 notes.
    const qsizetype notes = (lines.size() + perNote - 1) / perNote;
    // Too few numbers is a mistake in the calling code, not in the user's data, hence an exception
    // and not a refusal. Surplus numbers are ignored.
    if (req.numbers.size() < notes)
        throw std::invalid_argument("writePricedReceipts: a number for every note");
    // The negated test also catches a quantity that is not a number, which a plain comparison with
    // <= 0 would let through. Later divisions by the quantity depend on this.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!(lines[i].qty > 0))
            return {StockRefusal::BadLine, i};
    {
        // The range limits what the query reads, and the set then picks exact matches: with 5 and
        // 9 wanted, a note numbered 7 is read but does not refuse the load. The lines are not
        // empty here, so there is at least one number to point to.
        const auto [lo, hi] = std::minmax_element(req.numbers.cbegin(), req.numbers.cbegin() + notes);
        const QSet<qint64> wanted(req.numbers.cbegin(), req.numbers.cbegin() + notes);
        for (const engine::Row& r : db.query(uR"sql(
                 SELECT NuGhabz FROM H_Ghabz WHERE NuGhabz BETWEEN :Lo AND :Hi)sql"_s,
                                             {{u"Lo"_s, *lo}, {u"Hi"_s, *hi}})
                                        .rows)
            if (wanted.contains(r[0].toLongLong()))
                return {StockRefusal::NumberTaken};
    }
    const QHash<QString, VariantFlags> flags = variantFlags(db);
    if (const PricedReceiptsResult r = checkPricedVariants(db, lines, flags); !r.ok())
        return r;

    // Both blocks are consecutive, which lets every id be computed from a line's position without
    // reading anything back.
    const qint64 firstId = invoices::newIdBlock(db, QLatin1String(kNoteIdCounter), notes);
    const qint64 firstRow =
        invoices::newIdBlock(db, QLatin1String(invoices::kLineRowIdCounter), lines.size());
    // Read once, so all the notes carry the same time and, when no date is given, the same day
    // even across midnight.
    const core::ServerNow now = core::serverNow();
    const QString day = req.date.isEmpty() ? now.solarDate : req.date;
    const QVariant note = req.note.isEmpty() ? QVariant() : QVariant(req.note.left(150));
    const QVariant user = req.user.isEmpty() ? QVariant() : QVariant(req.user);

    QVector<engine::Row> heads;
    heads.reserve(notes);
    for (qsizetype n = 0; n < notes; ++n) {
        // The last note takes what is left: with 7 lines at 3 per note, note 2 gets min(3, 7 - 6)
        // = 1.
        const qsizetype items = std::min(perNote, lines.size() - n * perNote);
        heads << engine::Row{
            firstId + n, req.numbers[n], int(NoteType::Receipt), req.ghKind, day, day, qint64(items), note,
            user,        now.iso};
    }
    db.insertRows(u"H_Ghabz"_s,
                  {u"Id_Ghabz"_s, u"NuGhabz"_s, u"Type_ghabz"_s, u"GH_Kind"_s, u"GH_Date"_s, u"HG_ShDate"_s,
                   u"Items"_s, u"Note"_s, u"Creator_User"_s, u"GH_Time"_s},
                  heads);

    QVector<engine::Row> rows;
    rows.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PricedReceiptLine& l = lines[i];
        // The unit cost is rounded while the line keeps its full value: 1000000 over 3 gives a
        // unit of 333333, and three of those make only 999999. Sums should therefore use Arzesh,
        // not unit times quantity.
        rows << engine::Row{firstRow + i,
                            firstId + i / perNote,
                            u"F"_s,
                            l.aCode,
                            l.kCode,
                            l.qty,
                            qint64(std::llround(double(l.value) / l.qty)),
                            l.value,
                            u"P"_s};
    }
    db.insertRows(u"D_Resid"_s,
                  {u"RowID"_s, u"Id_Resid"_s, u"K_Kind"_s, u"A_Code"_s, u"K_Code"_s, u"K_Qty1"_s,
                   u"Unit_Cost"_s, u"Arzesh"_s, u"Cost_Basis"_s},
                  rows);
    rows.clear();
    // Both ends are inclusive. The block belongs to this call, so the range covers these notes and
    // no others.
    const engine::Params range{{u"First"_s, firstId}, {u"Last"_s, firstId + notes - 1}};
    // An item not defined in its warehouse.
    const QVariant stray = db.scalar(uR"sql(
        SELECT MIN(D.RowID) FROM D_Resid D WHERE D.Id_Resid BETWEEN :First AND :Last
        AND NOT EXISTS (SELECT 1 FROM Inventory I WHERE I.A_Code = D.A_Code AND I.K_Code = D.K_Code))sql"_s,
                                     range);
    // Row ids follow the lines' order, so the smallest stray id less firstRow is the index of the
    // first bad line.
    if (!stray.isNull())
        return {StockRefusal::BadLine, qsizetype(stray.toLongLong() - firstRow)};

    // The saved variant rows, numbered from their counters in the lines' order.
    QVector<engine::Row> models, colours, batches, serials;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PricedReceiptLine& l = lines[i];
        const VariantFlags f = flags.value(l.kCode);
        const qint64 noteId = firstId + i / perNote;
        if (f.model)
            for (const ModelPart& m : l.models) {
                // The first column is only the row's position for now; the real number is added
                // once the total is known and a block of that size can be taken.
                models << engine::Row{
                    qint64(models.size()), noteId, firstRow + i, l.aCode, l.kCode, m.mCode, m.qty};
                // A colour's second column points at the model row just added, again as a
                // position, and is turned into that row's number further down.
                for (const auto& [c, q] : m.colours)
                    colours << engine::Row{qint64(colours.size()),
                                           qint64(models.size() - 1),
                                           noteId,
                                           firstRow + i,
                                           l.aCode,
                                           l.kCode,
                                           m.mCode,
                                           c,
                                           q};
            }
        if (f.exp)
            for (const BatchPart& b : l.batches)
                batches << engine::Row{qint64(batches.size()),
                                       noteId,
                                       firstRow + i,
                                       l.aCode,
                                       l.kCode,
                                       b.batchNo,
                                       loadable(b.manuDate),
                                       loadable(b.manuShDate),
                                       loadable(b.expDate),
                                       loadable(b.expShDate),
                                       b.qty};
        if (f.serial)
            for (const SerialPart& s : l.serials)
                serials << engine::Row{
                    qint64(serials.size()), noteId,          firstRow + i, l.aCode, l.kCode, s.serialNu,
                    loadable(s.bWar),       loadable(s.eWar)};
    }
    // The rows' keys come as offsets into their blocks.
    auto numbered = [&db](QVector<engine::Row>& set, SubRow kind, int keys) {
        // An empty set takes no numbers from its counter.
        if (set.isEmpty())
            return;
        const qint64 first = invoices::newIdBlock(db, invoices::subRowCounter(kind), set.size());
        for (engine::Row& r : set)
            for (int k = 0; k < keys; ++k)
                r[k] = first + r[k].toLongLong();
    };
    // Models must be numbered before the colours' links are resolved, because the first model's
    // final number is the base for those links.
    numbered(models, SubRow::Model, 1);
    if (!colours.isEmpty()) {
        // If the models start at 700, a colour holding position 2 is linked to 702. Colours are
        // only ever added under a model, so the list of models is not empty here.
        const qint64 firstModel = models.isEmpty() ? 0 : models.front()[0].toLongLong();
        for (engine::Row& r : colours)
            r[1] = firstModel + r[1].toLongLong();
    }
    numbered(colours, SubRow::Color, 1);
    numbered(batches, SubRow::Exp, 1);
    numbered(serials, SubRow::Serial, 1);
    if (!models.isEmpty())
        db.insertRows(
            u"M_Resid"_s,
            {u"RowID"_s, u"ID_Resid"_s, u"Resid_RowID"_s, u"A_Code"_s, u"K_Code"_s, u"M_Code"_s, u"Qty"_s},
            models);
    if (!colours.isEmpty())
        db.insertRows(u"C_Resid"_s,
                      {u"RowID"_s, u"MResid_RowID"_s, u"ID_Resid"_s, u"Resid_RowID"_s, u"A_Code"_s,
                       u"K_Code"_s, u"M_Code"_s, u"C_Code"_s, u"Qty"_s},
                      colours);
    if (!batches.isEmpty())
        db.insertRows(u"Exp_Resid"_s,
                      {u"RowID"_s, u"ID_Resid"_s, u"Resid_RowID"_s, u"A_Code"_s, u"K_Code"_s, u"BatchNo"_s,
                       u"Manu_Date"_s, u"Manu_ShDate"_s, u"Exp_Date"_s, u"Exp_ShDate"_s, u"Qty"_s},
                      batches);
    if (!serials.isEmpty())
        db.insertRows(u"S_Resid"_s,
                      {u"RowID"_s, u"ID_Resid"_s, u"Resid_RowID"_s, u"A_Code"_s, u"K_Code"_s, u"SerialNu"_s,
                       u"BWar"_s, u"EWar"_s},
                      serials);

    // Colours need no test of their own, since a colour row cannot exist without its model row.
    // The variant rows must be saved by now, as the stock updates sum them from the tables.
    movePricedStocks(db, range, !(models.isEmpty() && batches.isEmpty() && serials.isEmpty()), req.opening);
    writePricedAverages(db, pricedAverages(db, lines, perNote));
    // The sign +1 adds the notes' rows to the items' figures, over the same inclusive id range as
    // the stocks.
    moveItemFigures(db, NoteType::Receipt, range.value(u"First"_s).toLongLong(),
                    range.value(u"Last"_s).toLongLong(), +1);
    // There is no offending line, so the index is -1. The first note's id is enough for the
    // caller: note n has firstId + n.
    return {StockRefusal::None, -1, firstId};
}

} // namespace

// Returns only items with at least one flag set. Callers look items up with value(), so an absent
// item yields a default VariantFlags and counts as plain.
QHash<QString, VariantFlags> variantFlags(engine::Connection& db)
{
    QHash<QString, VariantFlags> out;
    for (const engine::Row& r : db.query(uR"sql(
             SELECT K_Code, Model_Flag, Exp_Flag, Serial_flag FROM KalaId
             WHERE Model_Flag = 1 OR Exp_Flag = 1 OR Serial_flag = 1)sql"_s)
                                    .rows)
        out.insert(r[0].toString(), {r[1].toInt() == 1, r[2].toInt() == 1, r[3].toInt() == 1});
    return out;
}

PricedReceiptsResult writePricedReceipts(engine::Connection& db, const PricedReceipts& notes,
                                         const QVector<PricedReceiptLine>& lines)
{
    // The notes are one part of a larger posting, and only a transaction owned by the caller can
    // undo them together with the rest.
    if (!db.inTransaction())
        throw std::logic_error("the stock service runs inside the caller's transaction");
    engine::Transaction savepoint(db);
    PricedReceiptsResult r = writeInside(db, notes, lines);
    // A refusal leaves the savepoint uncommitted, so heads and lines already inserted do not stay,
    // while the caller's own transaction remains open for it to decide on.
    if (r.ok())
        savepoint.commit();
    return r;
}

} // namespace server::stock

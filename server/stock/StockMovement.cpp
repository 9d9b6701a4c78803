#include "StockMovement.h"

#include "ItemFigures.h"
#include "MovementCost.h"
#include "StockShortage.h"
#include "StockValuation.h"
#include "VariantLineProcedures.h"

#include "server/core/ServerClock.h"
#include "server/engine/BoundValues.h"
#include "server/engine/EngineError.h"
#include "server/engine/Numbering.h"
#include "server/invoices/InvoiceIds.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

using invoices::SubRow;

constexpr double kQtyEps = 0.0005;

bool sameQty(double a, double b)
{
    return std::fabs(a - b) < kQtyEps;
}

// Every writer of stock takes this counter row's lock first, so movements of one item meet in order and
// the stock each one reads is the stock the one before it left.
void lockMovements(engine::Connection& db)
{
    engine::allocateNumber(db, u"Stock.Write"_s);
}

struct TmpLine {
    qint64 rowId = 0;
    QString kind, a, k;
    double qty = 0, qty2 = 0, width = 0, height = 0, num = 0;
    qint64 price = 0, takhfif = 0, gross = 0, hazineh = 0;
    QVariant desc;
};

QVector<TmpLine> readLines(engine::Connection& db, qint64 tmpId)
{
    const engine::ResultSet rows = db.query(uR"sql(
        SELECT RowID, K_Kind, A_Code, K_Code, K_Qty1, K_Qty2, K_Width, K_Height, K_Num, Price, Takhfif,
            Sum_Price, Hazineh, K_Desc
        FROM TmpDFactor WHERE Id = :T ORDER BY RowID)sql"_s,
                                            {{u"T"_s, tmpId}});
    QVector<TmpLine> lines;
    for (const engine::Row& r : rows.rows)
        lines << TmpLine{r[0].toLongLong(),  r[1].toString(),
                         r[2].toString(),    r[3].toString(),
                         r[4].toDouble(),    r[5].toDouble(),
                         r[6].toDouble(),    r[7].toDouble(),
                         r[8].toDouble(),    r[9].toLongLong(),
                         r[10].toLongLong(), r[11].toLongLong(),
                         r[12].toLongLong(), r[13]};
    return lines;
}

struct ItemFlags {
    bool model = false, exp = false, serial = false;
};

// The variant flags of the items of a temporary document's lines, in one read.
QHash<QString, ItemFlags> lineItemFlags(engine::Connection& db, qint64 tmpId)
{
    QHash<QString, ItemFlags> out;
    for (const engine::Row& r : db.query(uR"sql(
             SELECT K_Code, Model_Flag, Exp_Flag, Serial_flag FROM KalaId
             WHERE K_Code IN (SELECT K_Code FROM TmpDFactor WHERE Id = :T))sql"_s,
                                         {{u"T"_s, tmpId}})
                                    .rows)
        out.insert(r[0].toString(), {r[1].toInt() == 1, r[2].toInt() == 1, r[3].toInt() == 1});
    return out;
}

// The item's moving average, as Kala_Arzesh keeps it.
struct Average {
    double qty = 0;
    qint64 value = 0;
    qint64 unit = 0;
};

// The stock rows a note moves and their items' averages, each set locked by one statement in the order of
// its key, the stock rows first. Every writer of notes takes them so: two writers of different goods never
// wait on each other, two of one stock row or item meet in order, and none waits for a row while holding
// one the other waits for. `pairs` selects the (A_Code, K_Code) of the lines. An item without an average
// row gets an empty one first, so that two first movements of an item meet on its row instead of both
// inserting it. Answers the averages and the pairs that have a stock row (one row a pair: the key).
struct LockedStock {
    QSet<std::pair<QString, QString>> stockPairs; // the (A_Code, K_Code) of the stock rows
    QHash<QString, Average> averages;
};

LockedStock lockStock(engine::Connection& db, const QString& pairs, const engine::Params& p)
{
    LockedStock out;
    const engine::ResultSet stock = db.query(uR"sql(
        SELECT I.A_Code, I.K_Code FROM Inventory I
        WHERE EXISTS (SELECT 1 FROM (%1) S WHERE S.A_Code = I.A_Code AND S.K_Code = I.K_Code)
        ORDER BY I.A_Code, I.K_Code)sql"_s.arg(pairs) +
                                                 db.dialect().forUpdate(),
                                             p);
    for (const engine::Row& r : stock.rows)
        out.stockPairs.insert({r[0].toString(), r[1].toString()});
    db.exec(uR"sql(
        INSERT INTO Kala_Arzesh (K_Code, Qty, Arzesh, Avg_Price)
        SELECT DISTINCT S.K_Code, 0, 0, 0 FROM (%1) S
        WHERE EXISTS (SELECT 1 FROM KalaId K WHERE K.K_Code = S.K_Code)
            AND NOT EXISTS (SELECT 1 FROM Kala_Arzesh A WHERE A.K_Code = S.K_Code)
        ON CONFLICT (K_Code) DO NOTHING)sql"_s.arg(pairs),
            p);
    for (const engine::Row& r : db.query(uR"sql(
             SELECT K_Code, Qty, Arzesh, Avg_Price FROM Kala_Arzesh
             WHERE K_Code IN (SELECT S.K_Code FROM (%1) S) ORDER BY K_Code)sql"_s.arg(pairs) +
                                             db.dialect().forUpdate(),
                                         p)
                                    .rows)
        out.averages.insert(r[0].toString(), {r[1].toDouble(), r[2].toLongLong(), r[3].toLongLong()});
    return out;
}

// The temporary document's lines as `lockStock` reads them; `tag` names the parameter (:T<tag>) when
// several are read at once.
QString tmpPairs(const QString& tag = {})
{
    return uR"sql(SELECT A_Code, K_Code FROM TmpDFactor WHERE Id = :T%1)sql"_s.arg(tag);
}

// A saved note's lines, by its type and number (:NoteType<tag>, :NoteNu<tag>), as `lockStock` reads them.
QString notePairs(NoteType type, const QString& tag = {})
{
    return uR"sql(SELECT L.A_Code, L.K_Code FROM D_%1 L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_%1
        WHERE H.Type_ghabz = :NoteType%2 AND H.NuGhabz = :NoteNu%2)sql"_s.arg(side(type), tag);
}

// Writes the averages back, every item in one statement; `averages` is left as the rows now hold them.
void writeAverages(engine::Connection& db, QHash<QString, Average>& averages)
{
    QStringList keys = averages.keys();
    std::sort(keys.begin(), keys.end());
    QVector<engine::Row> rows;
    rows.reserve(keys.size());
    for (const QString& k : keys) {
        Average& a = averages[k];
        if (std::fabs(a.qty) < kQtyEps)
            a.qty = 0;
        if (a.qty > 0)
            a.unit = std::llround(double(a.value) / a.qty);
        rows << engine::Row{k, a.qty, a.value, a.unit};
    }
    const QStringList types{u"VARCHAR(15)"_s, u"DOUBLE PRECISION"_s, u"BIGINT"_s, u"BIGINT"_s};
    const qsizetype step = engine::boundRowsPerStatement(types.size());
    for (qsizetype first = 0; first < rows.size(); first += step) {
        const engine::BoundValues v =
            engine::boundValues(rows, first, std::min(first + step, rows.size()), types);
        db.exec(uR"sql(
            UPDATE Kala_Arzesh SET Qty = T.column2, Arzesh = T.column3, Avg_Price = T.column4
            FROM (VALUES %1) AS T WHERE T.column1 = Kala_Arzesh.K_Code)sql"_s.arg(v.sql),
                v.params);
    }
}

qint64 atAverage(const Average& a, double qty)
{
    return std::llround(double(a.unit) * qty);
}

// Moves the average by one movement and answers the value the movement carried: a priced movement its
// own, any other the cost its method and date give (MovementCost.h).
qint64 moveAverage(Average& a, int dir, double qty, CostBasis basis, qint64 value, bool lastOfItem)
{
    if (basis == CostBasis::Transfer)
        return wholeRial(atAverage(a, qty));
    if (dir > 0) {
        a.qty += qty;
        a.value += value;
    } else {
        const double left = a.qty - qty;
        // The last movement of an item emptying its stock takes its whole value, so no remainder of
        // rounding stays behind.
        if (lastOfItem && sameQty(left, 0) && a.qty > kQtyEps && a.value >= 0)
            value = a.value;
        a.qty = left;
        a.value -= value;
    }
    if (a.qty > kQtyEps)
        a.unit = std::llround(double(a.value) / a.qty);
    return value;
}

char basisLetter(CostBasis basis)
{
    switch (basis) {
    case CostBasis::Priced:
        return 'P';
    case CostBasis::Transfer:
        return 'T';
    case CostBasis::Average:
        break;
    }
    return 'A';
}

// Adds qty to a stock row, making it when it does not exist yet.
void addStock(engine::Connection& db, const QString& updateSql, const QString& insertSql,
              const engine::Params& p)
{
    if (db.exec(updateSql, p) == 0)
        db.exec(insertSql, p);
}

void moveModel(engine::Connection& db, const engine::Params& p)
{
    addStock(
        db, uR"sql(UPDATE Model_Inventory SET Mojodi = Mojodi + :Q
        WHERE A_Code = :A AND K_Code = :K AND M_Code = :M)sql"_s,
        uR"sql(INSERT INTO Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES (:A, :K, :M, :Q))sql"_s,
        p);
}

void moveColor(engine::Connection& db, const engine::Params& p)
{
    addStock(db, uR"sql(UPDATE Color_Model_Inventory SET Mojodi = Mojodi + :Q
        WHERE A_Code = :A AND K_Code = :K AND M_Code = :M AND C_Code = :C)sql"_s,
             uR"sql(INSERT INTO Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi)
        VALUES (:A, :K, :M, :C, :Q))sql"_s,
             p);
}

void moveExpiry(engine::Connection& db, const engine::Params& p)
{
    addStock(
        db, uR"sql(UPDATE Exp_Inventory SET Mojodi = Mojodi + :Q
        WHERE A_Code = :A AND K_Code = :K AND BatchNo = :B)sql"_s,
        uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate,
            Mojodi) VALUES (:A, :K, :B, :MD, :MS, :ED, :ES, :Q))sql"_s,
        p);
}

void moveSerial(engine::Connection& db, const engine::Params& p)
{
    addStock(db, uR"sql(UPDATE S_Inventory SET Mojodi = Mojodi + :Q
        WHERE A_Code = :A AND K_Code = :K AND SerialNu = :S)sql"_s,
             uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar)
        VALUES (:A, :K, :S, :Q, :BW, :EW))sql"_s,
             p);
}

StockRefusal shortageOf(StockLevel level)
{
    switch (level) {
    case StockLevel::Goods:
        return StockRefusal::GoodsShort;
    case StockLevel::Model:
        return StockRefusal::ModelShort;
    case StockLevel::Color:
        return StockRefusal::ColorShort;
    case StockLevel::Expiry:
        return StockRefusal::ExpiryShort;
    case StockLevel::Serial:
        return StockRefusal::SerialShort;
    }
    return StockRefusal::GoodsShort;
}

constexpr StockLevel kLevels[] = {StockLevel::Goods, StockLevel::Model, StockLevel::Color, StockLevel::Expiry,
                                  StockLevel::Serial};

// The first level short after `change`; `levels` the levels to judge (every level by default).
StockRefusal firstShortage(engine::Connection& db, const StockChange& change,
                           const QVector<StockLevel>& levels = {std::begin(kLevels), std::end(kLevels)})
{
    for (const StockLevel level : levels)
        if (!stockAfterChange(db, level, change).isEmpty())
            return shortageOf(level);
    return StockRefusal::None;
}

// The sub-row checks of the lines: splits that add up, serial numbers that can arrive.
// A serial number a receipt may bring: nowhere in stock; for a purchase, in no saved note row (known
// already); for a sales return, issued before from the same item. The rows of a note being replaced are
// gone by the time its replacement is judged, so an unchanged replacement passes.
bool serialMayArrive(engine::Connection& db, int ghKind, const QString& k, const QString& serial)
{
    const engine::Params p{{u"S"_s, serial}, {u"K"_s, k}};
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM S_Inventory WHERE SerialNu = :S AND Mojodi > 0)sql"_s, p)
            .toLongLong() > 0)
        return false;
    if (ghKind == GhPurchase)
        return db.scalar(uR"sql(
            SELECT (SELECT COUNT(*) FROM S_Resid WHERE SerialNu = :S) +
                   (SELECT COUNT(*) FROM S_Havaleh WHERE SerialNu = :S))sql"_s,
                         p)
                   .toLongLong() == 0;
    if (ghKind == GhSalesReturn)
        return db.scalar(uR"sql(SELECT COUNT(*) FROM S_Havaleh WHERE SerialNu = :S AND K_Code = :K)sql"_s, p)
                   .toLongLong() > 0;
    return true;
}

// An issue takes only serial numbers in stock in the line's warehouse, whatever the item's stock control.
StockRefusal checkIssuedSerials(engine::Connection& db, qint64 tmpId)
{
    const QVariant missing = db.scalar(uR"sql(
        SELECT COUNT(*) FROM Tmp_Serial S
        JOIN TmpDFactor D ON D.RowID = S.TmpDetail_RowId AND D.Id = S.TmpHeader_id
        JOIN KalaId K ON K.K_Code = S.K_Code AND K.Serial_flag = 1
        WHERE S.TmpHeader_id = :T AND NOT EXISTS (SELECT 1 FROM S_Inventory I
            WHERE I.A_Code = S.A_Code AND I.K_Code = S.K_Code AND I.SerialNu = S.SerialNu AND I.Mojodi > 0))sql"_s,
                                       {{u"T"_s, tmpId}});
    return missing.toLongLong() > 0 ? StockRefusal::SerialShort : StockRefusal::None;
}

StockRefusal checkVariants(engine::Connection& db, const NoteRequest& req, const QVector<TmpLine>& lines,
                           const QHash<QString, ItemFlags>& flags)
{
    const NoteType type = req.type;
    const qint64 tmpId = req.tmpId;
    QSet<QString> arriving;
    for (const TmpLine& l : lines) {
        const ItemFlags f = flags.value(l.k);
        const engine::Params p{{u"T"_s, tmpId}, {u"A"_s, l.a}, {u"K"_s, l.k}, {u"R"_s, l.rowId}};
        if (f.model) {
            const engine::ResultSet models = db.query(uR"sql(
                SELECT M.Qty, (SELECT SUM(C.Qty) FROM Tmp_Color C WHERE C.Model_RowId = M.AutoId
                    AND C.TmpHeader_Id = M.TmpHeader_id),
                    (SELECT MD.Has_Color FROM Model MD WHERE MD.M_Code = M.M_Code)
                FROM Tmp_Model M WHERE M.TmpHeader_id = :T AND M.A_Code = :A AND M.K_Code = :K
                AND M.TmpDetail_RowId = :R)sql"_s,
                                                      p);
            double sum = 0;
            for (const engine::Row& m : models.rows) {
                sum += m[0].toDouble();
                // A model traded in colours needs colours that add up to it, whatever a form let through.
                const bool coloured = !m[1].isNull() || m[2].toInt() == 1;
                if (coloured && !sameQty(m[1].toDouble(), m[0].toDouble()))
                    return StockRefusal::ModelMismatch;
            }
            if (!sameQty(sum, l.qty))
                return StockRefusal::ModelMismatch;
        }
        if (f.exp) {
            const double sum = db.scalar(uR"sql(
                SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Exp WHERE TmpHeader_id = :T AND A_Code = :A AND K_Code = :K
                AND TmpDetail_RowId = :R)sql"_s,
                                         p)
                                   .toDouble();
            if (!sameQty(sum, l.qty))
                return StockRefusal::ExpiryMismatch;
            // A batch number of an item has one manufacture and one expiry date in every warehouse.
            if (type == NoteType::Receipt)
                for (const engine::Row& b : db.query(uR"sql(
                         SELECT BatchNo, Manu_Shdate, Exp_ShDate FROM Tmp_Exp WHERE TmpHeader_id = :T
                         AND A_Code = :A AND K_Code = :K AND TmpDetail_RowId = :R)sql"_s,
                                                     p)
                                                .rows)
                    if (batchDatesDiffer(db, tmpId, l.k, b[0].toString(), b[1].toString(), b[2].toString()))
                        return StockRefusal::ExpiryMismatch;
        }
        if (f.serial) {
            const engine::ResultSet serials = db.query(uR"sql(
                SELECT SerialNu FROM Tmp_Serial WHERE TmpHeader_id = :T AND A_Code = :A AND K_Code = :K
                AND TmpDetail_RowId = :R)sql"_s,
                                                       p);
            if (!sameQty(double(serials.rowCount()), l.qty))
                return StockRefusal::SerialMismatch;
            if (type == NoteType::Receipt)
                for (const engine::Row& s : serials.rows) {
                    const QString serial = s[0].toString();
                    if (arriving.contains(serial) || !serialMayArrive(db, req.ghKind, l.k, serial))
                        return StockRefusal::SerialExists;
                    arriving.insert(serial);
                }
        }
    }
    return StockRefusal::None;
}

// Writes the saved variant rows of one note line and moves their stocks.
void writeVariants(engine::Connection& db, NoteType type, qint64 noteId, qint64 tmpId, const TmpLine& l,
                   ItemFlags f)
{
    const QString s = side(type);
    const double dir = type == NoteType::Receipt ? 1 : -1;
    const engine::Params line{{u"T"_s, tmpId}, {u"A"_s, l.a}, {u"K"_s, l.k}, {u"R"_s, l.rowId}};
    if (f.model) {
        const engine::ResultSet models = db.query(uR"sql(
            SELECT AutoId, M_Code, Qty FROM Tmp_Model WHERE TmpHeader_id = :T AND A_Code = :A AND K_Code = :K
            AND TmpDetail_RowId = :R ORDER BY AutoId)sql"_s,
                                                  line);
        for (const engine::Row& m : models.rows) {
            const qint64 id = invoices::newSubRowId(db, SubRow::Model);
            const engine::Params p{
                {u"Id"_s, id}, {u"G"_s, noteId}, {u"R"_s, l.rowId}, {u"A"_s, l.a},
                {u"K"_s, l.k}, {u"M"_s, m[1]},   {u"Qty"_s, m[2]},  {u"Q"_s, dir * m[2].toDouble()}};
            db.exec(uR"sql(INSERT INTO M_%1 (RowID, ID_%1, %1_RowID, A_Code, K_Code, M_Code, Qty)
                VALUES (:Id, :G, :R, :A, :K, :M, :Qty))sql"_s.arg(s),
                    p);
            moveModel(db, p);
            const engine::ResultSet colors = db.query(uR"sql(
                SELECT C_Code, Qty FROM Tmp_Color WHERE TmpHeader_Id = :T AND Model_RowId = :MR ORDER BY RowId)sql"_s,
                                                      {{u"T"_s, tmpId}, {u"MR"_s, m[0]}});
            for (const engine::Row& c : colors.rows) {
                const engine::Params cp{{u"Id"_s, invoices::newSubRowId(db, SubRow::Color)},
                                        {u"MR"_s, id},
                                        {u"G"_s, noteId},
                                        {u"R"_s, l.rowId},
                                        {u"A"_s, l.a},
                                        {u"K"_s, l.k},
                                        {u"M"_s, m[1]},
                                        {u"C"_s, c[0]},
                                        {u"Qty"_s, c[1]},
                                        {u"Q"_s, dir * c[1].toDouble()}};
                db.exec(
                    uR"sql(INSERT INTO C_%1 (RowID, M%1_RowID, ID_%1, %1_RowID, A_Code, K_Code, M_Code, C_Code, Qty)
                    VALUES (:Id, :MR, :G, :R, :A, :K, :M, :C, :Qty))sql"_s.arg(s),
                    cp);
                moveColor(db, cp);
            }
        }
    }
    if (f.exp) {
        const engine::ResultSet batches = db.query(uR"sql(
            SELECT BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note FROM Tmp_Exp
            WHERE TmpHeader_id = :T AND A_Code = :A AND K_Code = :K AND TmpDetail_RowId = :R ORDER BY AutoId)sql"_s,
                                                   line);
        for (const engine::Row& e : batches.rows) {
            const engine::Params p{{u"Id"_s, invoices::newSubRowId(db, SubRow::Exp)},
                                   {u"G"_s, noteId},
                                   {u"R"_s, l.rowId},
                                   {u"A"_s, l.a},
                                   {u"K"_s, l.k},
                                   {u"B"_s, e[0]},
                                   {u"MD"_s, e[1]},
                                   {u"MS"_s, e[2]},
                                   {u"ED"_s, e[3]},
                                   {u"ES"_s, e[4]},
                                   {u"Qty"_s, e[5]},
                                   {u"N"_s, e[6]},
                                   {u"Q"_s, dir * e[5].toDouble()}};
            db.exec(
                uR"sql(INSERT INTO Exp_%1 (RowID, ID_%1, %1_RowID, A_Code, K_Code, BatchNo, Manu_Date, Manu_ShDate,
                Exp_Date, Exp_ShDate, Qty, Exp_Note) VALUES (:Id, :G, :R, :A, :K, :B, :MD, :MS, :ED, :ES, :Qty, :N))sql"_s
                    .arg(s),
                p);
            moveExpiry(db, p);
        }
    }
    if (f.serial) {
        const engine::ResultSet serials = db.query(uR"sql(
            SELECT SerialNu, BWar, EWar FROM Tmp_Serial
            WHERE TmpHeader_id = :T AND A_Code = :A AND K_Code = :K AND TmpDetail_RowId = :R ORDER BY AutoID)sql"_s,
                                                   line);
        for (const engine::Row& r : serials.rows) {
            const engine::Params p{{u"Id"_s, invoices::newSubRowId(db, SubRow::Serial)},
                                   {u"G"_s, noteId},
                                   {u"R"_s, l.rowId},
                                   {u"A"_s, l.a},
                                   {u"K"_s, l.k},
                                   {u"S"_s, r[0]},
                                   {u"BW"_s, r[1]},
                                   {u"EW"_s, r[2]},
                                   {u"Q"_s, dir}};
            db.exec(uR"sql(INSERT INTO S_%1 (RowID, ID_%1, %1_RowID, A_Code, K_Code, SerialNu, BWar, EWar)
                VALUES (:Id, :G, :R, :A, :K, :S, :BW, :EW))sql"_s.arg(s),
                    p);
            moveSerial(db, p);
        }
    }
}

// Moves the stock rows of a set of lines by their sums at once; `lines` selects A_Code, K_Code, Qty (and,
// for `lastPrice`, K_Kind, Price and RowID) of each line.
void moveStockRows(engine::Connection& db, const QString& lines, const engine::Params& p, int dir,
                   LastPrice lastPrice = LastPrice::None)
{
    // Award lines carry no price of their own; the last priced line of a stock row gives its last price.
    // It is found in the same pass as the sums (the lines numbered from the last within each stock row and
    // kind), not by a look-up of the lines for each stock row.
    const char* priceColumn = lastPrice == LastPrice::Purchase ? "L_P_Kharid"
                              : lastPrice == LastPrice::Sale   ? "L_P_Forosh"
                                                               : nullptr;
    engine::Params q = p;
    q.insert(u"Dir"_s, dir);
    if (!priceColumn) {
        db.exec(uR"sql(
            UPDATE Inventory SET Mojodi = Inventory.Mojodi + :Dir * T.Q
            FROM (SELECT L.A_Code, L.K_Code, SUM(L.Qty) AS Q FROM (%1) L GROUP BY L.A_Code, L.K_Code) T
            WHERE T.A_Code = Inventory.A_Code AND T.K_Code = Inventory.K_Code)sql"_s.arg(lines),
                q);
        return;
    }
    db.exec(uR"sql(
        UPDATE Inventory SET Mojodi = Inventory.Mojodi + :Dir * T.Q, %1 = COALESCE(T.P, Inventory.%1)
        FROM (SELECT L.A_Code, L.K_Code, SUM(L.Qty) AS Q,
                  MAX(CASE WHEN L.K_Kind = 'F' AND L.Latest = 1 THEN L.Price END) AS P
              FROM (SELECT A_Code, K_Code, Qty, K_Kind, Price,
                        ROW_NUMBER() OVER (PARTITION BY A_Code, K_Code, K_Kind ORDER BY RowID DESC) AS Latest
                    FROM (%2) X) L
              GROUP BY L.A_Code, L.K_Code) T
        WHERE T.A_Code = Inventory.A_Code AND T.K_Code = Inventory.K_Code)sql"_s.arg(
                QLatin1String(priceColumn), lines),
            q);
}

bool hasVariants(const QHash<QString, ItemFlags>& flags)
{
    for (const ItemFlags& f : flags)
        if (f.model || f.exp || f.serial)
            return true;
    return false;
}

// Writes a note's lines, each from its temporary line (`lines`, in RowID order) with the value it moved at
// (`values`). On PostgreSQL one statement copies the temporary lines joined to the values passed as three
// arrays: bound a row at a time in blocks of 71 rows, the 500 lines of a sale cost seven statements of a
// thousand values each, which the server read and planned for each block (22-30 ms against 3-4 ms).
// SQLite, which reads bound values in its own process, keeps the rows as they are bound.
void writeNoteLines(engine::Connection& db, const QString& s, qint64 noteId, qint64 tmpId,
                    const QVector<TmpLine>& lines, const QVector<qint64>& values, char basisLetter)
{
    const QString basis = QString(QChar::fromLatin1(basisLetter));
    const auto unitOf = [&](int i) { return qint64(std::llround(double(values[i]) / lines[i].qty)); };
    if (db.dialect().kind() == engine::EngineKind::Postgres) {
        QString rowIds, units, amounts;
        for (int i = 0; i < lines.size(); ++i) {
            const QChar sep = i == 0 ? u'{' : u',';
            rowIds += sep + QString::number(lines[i].rowId);
            units += sep + QString::number(unitOf(i));
            amounts += sep + QString::number(values[i]);
        }
        rowIds += u'}';
        units += u'}';
        amounts += u'}';
        const qint64 written = db.exec(uR"sql(
            INSERT INTO D_%1 (RowID, Id_%1, K_Kind, A_Code, K_Code, K_Qty1, K_Qty2, K_Width, K_Height, K_Num,
                K_Desc, Unit_Cost, Arzesh, Cost_Basis)
            SELECT D.RowID, :G, D.K_Kind, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.K_Width, D.K_Height, D.K_Num,
                D.K_Desc, V.Unit, V.Amount, :B
            FROM unnest(CAST(:R AS BIGINT[]), CAST(:U AS BIGINT[]), CAST(:V AS BIGINT[])) AS V(RowID, Unit, Amount)
            JOIN TmpDFactor D ON D.RowID = V.RowID AND D.Id = :T
            ORDER BY D.RowID)sql"_s.arg(s),
                                       {{u"G"_s, noteId},
                                        {u"B"_s, basis},
                                        {u"R"_s, rowIds},
                                        {u"U"_s, units},
                                        {u"V"_s, amounts},
                                        {u"T"_s, tmpId}});
        if (written != lines.size())
            throw engine::EngineError(
                engine::Phase::Execute,
                u"%1 of the note's %2 lines were written"_s.arg(written).arg(lines.size()));
        return;
    }
    QVector<engine::Row> rows;
    rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const TmpLine& l = lines[i];
        rows << engine::Row{l.rowId, noteId,   l.kind, l.a,    l.k,       l.qty,     l.qty2,
                            l.width, l.height, l.num,  l.desc, unitOf(i), values[i], basis};
    }
    db.insertRows(u"D_"_s + s,
                  {u"RowID"_s, u"Id_"_s + s, u"K_Kind"_s, u"A_Code"_s, u"K_Code"_s, u"K_Qty1"_s, u"K_Qty2"_s,
                   u"K_Width"_s, u"K_Height"_s, u"K_Num"_s, u"K_Desc"_s, u"Unit_Cost"_s, u"Arzesh"_s,
                   u"Cost_Basis"_s},
                  rows);
}

// `held`: the stock rows and averages of the lines, already locked by the caller in this transaction and
// as they stand now; read and locked here when not given.
NoteResult writeNoteInside(engine::Connection& db, const NoteRequest& req, const LockedStock* held = nullptr)
{
    // Goods kept by model, batch or serial number, and a number typed for the note, are checked against
    // rows beyond the stock rows of the lines (a serial number anywhere in stock, the note numbers): such
    // a note waits for every other writer of stock. Plain goods meet only on their own rows.
    const QHash<QString, ItemFlags> flags = lineItemFlags(db, req.tmpId);
    if (req.number || hasVariants(flags))
        lockMovements(db);
    const QVector<TmpLine> lines = readLines(db, req.tmpId);
    if (lines.isEmpty())
        return {StockRefusal::NoLines};
    QSet<std::pair<QString, QString>> pairs;
    for (const TmpLine& l : lines) {
        if (!(l.qty > 0))
            return {StockRefusal::BadLine};
        pairs.insert({l.a, l.k});
    }
    const engine::Params t{{u"T"_s, req.tmpId}};
    LockedStock locked;
    qsizetype stockRows = 0;
    if (held) {
        // What the lock of these lines would read: the lines' own stock rows and their items' averages.
        for (const auto& pair : pairs)
            if (held->stockPairs.contains(pair))
                ++stockRows;
        for (const TmpLine& l : lines)
            if (const auto a = held->averages.constFind(l.k); a != held->averages.constEnd())
                locked.averages.insert(l.k, *a);
    } else {
        locked = lockStock(db, tmpPairs(), t);
        stockRows = locked.stockPairs.size();
    }
    if (stockRows != pairs.size())
        return {StockRefusal::BadLine};
    if (req.number &&
        db.scalar(uR"sql(SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz = :N)sql"_s, {{u"N"_s, *req.number}})
                .toLongLong() > 0)
        return {StockRefusal::NumberTaken};
    if (const StockRefusal r = checkVariants(db, req, lines, flags); r != StockRefusal::None)
        return {r};
    if (req.type == NoteType::Issue) {
        // A level below the goods counts only the sub-rows of lines whose item is kept at that level
        // (StockShortage.cpp): with no such item among the lines, and no old note taken back, it has
        // nothing to count, so it is not read.
        QVector<StockLevel> levels{StockLevel::Goods};
        for (const ItemFlags& f : flags) {
            if (f.model && !levels.contains(StockLevel::Model))
                levels << StockLevel::Model << StockLevel::Color;
            if (f.exp && !levels.contains(StockLevel::Expiry))
                levels << StockLevel::Expiry;
            if (f.serial && !levels.contains(StockLevel::Serial))
                levels << StockLevel::Serial;
        }
        // In the order of kLevels, which is the levels' own.
        std::sort(levels.begin(), levels.end());
        if (const StockRefusal r = firstShortage(db, StockChange{req.tmpId, -1}, levels);
            r != StockRefusal::None)
            return {r};
        if (const StockRefusal r = checkIssuedSerials(db, req.tmpId); r != StockRefusal::None)
            return {r};
    }

    // The stock rows and averages first, under their own locks; the note's numbers last, so a number's
    // counter is held for the few statements that write the note.
    const QString s = side(req.type);
    const int dir = req.type == NoteType::Receipt ? 1 : -1;
    moveStockRows(db, uR"sql(SELECT A_Code, K_Code, K_Qty1 AS Qty, K_Kind, Price, RowID FROM TmpDFactor
                      WHERE Id = :T)sql"_s,
                  t, dir, req.lastPrice);
    const core::ServerNow now = core::serverNow();
    const QString day = req.date.isEmpty() ? now.solarDate : req.date;
    // What is not priced moves at the cost its item's method gives on the note's day; each line of an
    // item sees the ones before it.
    QHash<QString, ItemHistory> histories;
    QChar method(u'A');
    if (req.cost == CostBasis::Average) {
        histories = itemHistories(db, uR"sql(SELECT K_Code FROM TmpDFactor WHERE Id = :T)sql"_s, t);
        method = companyValuationMethod(db);
    }
    QVector<qint64> values;
    values.reserve(lines.size());
    for (const TmpLine& l : lines) {
        qint64 value = l.gross - l.takhfif + l.hazineh;
        bool lastOfItem = true;
        if (req.cost == CostBasis::Average) {
            ItemHistory& history = histories[l.k];
            lastOfItem = !movedAfter(history, day);
            value = movementCost(history, day, l.qty, dir, method, locked.averages[l.k].unit);
        }
        value = moveAverage(locked.averages[l.k], dir, l.qty, req.cost, value, lastOfItem);
        if (req.cost == CostBasis::Average)
            addToHistory(histories[l.k], CostMovement{day, 0, l.rowId, dir, l.qty, value, false});
        values << value;
    }
    writeAverages(db, locked.averages);
    moveItemFiguresOfTmp(db, req.type, req.ghKind, req.tmpId);

    const qint64 id = engine::allocateNumber(db, QLatin1String(kNoteIdCounter));
    const qint64 number = req.number ? *req.number : req.numberAtEnd ? -id : allocateNoteNumber(db);
    db.exec(uR"sql(
        INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Items, SenderName,
            ReceiverName, Note, Taraf_AccCode, Creator_User, GH_Time)
        VALUES (:Id, :N, :Type, :Kind, :D, :D, :Items, :S, :R, :Note, :Taraf, :U, :Time))sql"_s,
            {{u"Id"_s, id},
             {u"N"_s, number},
             {u"Type"_s, int(req.type)},
             {u"Kind"_s, req.ghKind},
             {u"D"_s, day},
             {u"Items"_s, int(lines.size())},
             {u"S"_s, req.sender.isEmpty() ? QVariant() : QVariant(req.sender.left(35))},
             {u"R"_s, req.receiver.isEmpty() ? QVariant() : QVariant(req.receiver.left(35))},
             {u"Note"_s, req.note.isEmpty() ? QVariant() : QVariant(req.note.left(150))},
             {u"Taraf"_s, req.tarafAcc.isEmpty() ? QVariant() : QVariant(req.tarafAcc)},
             {u"U"_s, req.user.isEmpty() ? QVariant() : QVariant(req.user)},
             {u"Time"_s, now.iso}});
    writeNoteLines(db, s, id, req.tmpId, lines, values, basisLetter(req.cost));
    if (hasVariants(flags))
        for (const TmpLine& l : lines) {
            const ItemFlags f = flags.value(l.k);
            if (f.model || f.exp || f.serial)
                writeVariants(db, req.type, id, req.tmpId, l, f);
        }
    qint64 value = 0;
    for (const qint64 v : values)
        value += v;
    return {StockRefusal::None, id, number, value};
}

// Takes back the stock of one saved-row table of a note: side rows of the kind, and the stock they moved.
void reverseVariants(engine::Connection& db, NoteType type, qint64 noteId)
{
    const QString s = side(type);
    const double undo = type == NoteType::Receipt ? -1 : 1;
    const engine::Params g{{u"G"_s, noteId}};
    // Each sub-row table's rows of the note are all read here, under the writers' lock: a table that has
    // none is left alone instead of being asked to delete nothing (goods not kept by model, batch or serial
    // number have no sub-rows, and each statement is a round trip to a server).
    const engine::ResultSet colors = db.query(
        uR"sql(SELECT A_Code, K_Code, M_Code, C_Code, Qty FROM C_%1 WHERE ID_%1 = :G)sql"_s.arg(s), g);
    const engine::ResultSet models =
        db.query(uR"sql(SELECT A_Code, K_Code, M_Code, Qty FROM M_%1 WHERE ID_%1 = :G)sql"_s.arg(s), g);
    const engine::ResultSet batches =
        db.query(uR"sql(SELECT A_Code, K_Code, BatchNo, Qty FROM Exp_%1 WHERE ID_%1 = :G)sql"_s.arg(s), g);
    const engine::ResultSet serials =
        db.query(uR"sql(SELECT A_Code, K_Code, SerialNu FROM S_%1 WHERE ID_%1 = :G)sql"_s.arg(s), g);
    for (const engine::Row& r : colors.rows)
        moveColor(db, {{u"A"_s, r[0]},
                       {u"K"_s, r[1]},
                       {u"M"_s, r[2]},
                       {u"C"_s, r[3]},
                       {u"Q"_s, undo * r[4].toDouble()}});
    for (const engine::Row& r : models.rows)
        moveModel(db, {{u"A"_s, r[0]}, {u"K"_s, r[1]}, {u"M"_s, r[2]}, {u"Q"_s, undo * r[3].toDouble()}});
    for (const engine::Row& r : batches.rows)
        moveExpiry(db, {{u"A"_s, r[0]},
                        {u"K"_s, r[1]},
                        {u"B"_s, r[2]},
                        {u"MD"_s, QVariant()},
                        {u"MS"_s, QVariant()},
                        {u"ED"_s, QVariant()},
                        {u"ES"_s, QVariant()},
                        {u"Q"_s, undo * r[3].toDouble()}});
    for (const engine::Row& r : serials.rows)
        moveSerial(db, {{u"A"_s, r[0]},
                        {u"K"_s, r[1]},
                        {u"S"_s, r[2]},
                        {u"BW"_s, QVariant()},
                        {u"EW"_s, QVariant()},
                        {u"Q"_s, undo}});
    // Colours before models: a colour row names its model row.
    const std::pair<const char*, const engine::ResultSet*> read[] = {
        {"C_", &colors}, {"M_", &models}, {"Exp_", &batches}, {"S_", &serials}};
    for (const auto& [table, rows] : read)
        if (!rows->isEmpty())
            db.exec(uR"sql(DELETE FROM %1%2 WHERE ID_%2 = :G)sql"_s.arg(QLatin1String(table), s), g);
}

// `held`: as for writeNoteInside, the note's stock rows and averages already locked; given, it is left
// with the averages this writes back.
NoteResult voidNoteInside(engine::Connection& db, NoteType type, qint64 number, bool checkShortage = true,
                          LockedStock* held = nullptr)
{
    lockMovements(db);
    const QVariant id =
        db.scalar(uR"sql(SELECT Id_Ghabz FROM H_Ghabz WHERE Type_ghabz = :T AND NuGhabz = :N)sql"_s,
                  {{u"T"_s, int(type)}, {u"N"_s, number}});
    if (id.isNull())
        return {StockRefusal::NoSuchNote};
    const QString s = side(type);
    const engine::ResultSet lines = db.query(
        uR"sql(SELECT A_Code, K_Code, K_Qty1, Arzesh, Cost_Basis FROM D_%1 WHERE Id_%1 = :G ORDER BY RowID)sql"_s
            .arg(s),
        {{u"G"_s, id}});
    const LockedStock locked =
        held ? LockedStock{}
             : lockStock(db, notePairs(type), {{u"NoteType"_s, int(type)}, {u"NoteNu"_s, number}});
    const QHash<QString, Average>& before = held ? held->averages : locked.averages;
    if (type == NoteType::Receipt && checkShortage)
        if (const StockRefusal r = firstShortage(db, StockChange{0, 0, NoteType::Receipt, number});
            r != StockRefusal::None)
            return {r};

    const double undo = type == NoteType::Receipt ? -1 : 1;
    reverseVariants(db, type, id.toLongLong());
    moveStockRows(db, uR"sql(SELECT A_Code, K_Code, K_Qty1 AS Qty FROM D_%1 WHERE Id_%1 = :G)sql"_s.arg(s),
                  {{u"G"_s, id}}, int(undo));
    QHash<QString, Average> averages;
    for (const engine::Row& l : lines.rows) {
        const QString k = l[1].toString();
        if (!averages.contains(k))
            averages.insert(k, before.value(k));
        if (l[4].toString() == u"T")
            continue;
        // Each line goes back at the value it carried, so the item's value stays the sum of its movements.
        Average& a = averages[k];
        a.qty += undo * l[2].toDouble();
        a.value += qint64(undo) * l[3].toLongLong();
        if (a.qty > kQtyEps)
            a.unit = std::llround(double(a.value) / a.qty);
    }
    writeAverages(db, averages);
    if (held)
        for (auto a = averages.cbegin(); a != averages.cend(); ++a)
            held->averages.insert(a.key(), a.value());
    // Before the lines go: the figures take back what these lines added.
    moveItemFigures(db, type, id.toLongLong(), id.toLongLong(), -1);
    db.exec(uR"sql(DELETE FROM GhabzErsal WHERE Id_Ghabz = :G)sql"_s, {{u"G"_s, id}});
    db.exec(uR"sql(DELETE FROM D_%1 WHERE Id_%1 = :G)sql"_s.arg(s), {{u"G"_s, id}});
    db.exec(uR"sql(DELETE FROM H_Ghabz WHERE Id_Ghabz = :G)sql"_s, {{u"G"_s, id}});
    return {StockRefusal::None, id.toLongLong(), number};
}

// The stock rows and averages of the lines of temporary documents and saved notes together, locked as one
// set (see lockStockOf).
LockedStock lockedStockOf(engine::Connection& db, const QVector<qint64>& tmpIds,
                          const QVector<NoteKey>& notes)
{
    QStringList pairs;
    engine::Params p;
    for (qsizetype i = 0; i < tmpIds.size(); ++i) {
        const QString tag = i == 0 ? QString() : QString::number(i);
        pairs << tmpPairs(tag);
        p.insert(u"T"_s + tag, tmpIds[i]);
    }
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const QString tag = i == 0 ? QString() : QString::number(i);
        pairs << notePairs(notes[i].type, tag);
        p.insert(u"NoteType"_s + tag, int(notes[i].type));
        p.insert(u"NoteNu"_s + tag, notes[i].number);
    }
    if (pairs.isEmpty())
        return {};
    return lockStock(db, pairs.join(u" UNION "_s), p);
}

// Runs a writer in a savepoint: a refusal takes back everything it did, the counters included.
template <typename F> NoteResult inSavepoint(engine::Connection& db, F&& writer)
{
    if (!db.inTransaction())
        throw std::logic_error("the stock service runs inside the caller's transaction");
    engine::Transaction savepoint(db);
    NoteResult r = writer();
    if (r.ok())
        savepoint.commit();
    return r;
}

} // namespace

NoteResult writeNote(engine::Connection& db, const NoteRequest& request)
{
    return inSavepoint(db, [&] { return writeNoteInside(db, request); });
}

NoteResult voidNote(engine::Connection& db, NoteType type, qint64 number)
{
    return inSavepoint(db, [&] { return voidNoteInside(db, type, number); });
}

NoteResult replaceNote(engine::Connection& db, const NoteRequest& request, qint64 number)
{
    return inSavepoint(db, [&] {
        lockMovements(db);
        // The stock rows of the old note and of the new lines at once, in the writers' order: taken
        // note by note, the second set would be locked while the first is held. What this reads is what
        // taking the old note back and writing the new one would each read again under the locks held,
        // the averages the old note leaves behind included, so neither asks the server again.
        LockedStock held = lockedStockOf(db, {request.tmpId}, {{request.type, number}});
        // A receipt's stock is judged as after the replacement before the old one leaves: taking it back
        // alone could show a shortage the new lines cover. An issue's own check below already reads the
        // stock with the old note back in.
        if (request.type == NoteType::Receipt)
            if (const StockRefusal r =
                    firstShortage(db, StockChange{request.tmpId, +1, NoteType::Receipt, number});
                r != StockRefusal::None)
                return NoteResult{r};
        const NoteResult old = voidNoteInside(db, request.type, number, false, &held);
        if (!old.ok())
            return old;
        NoteRequest again = request;
        again.number = number;
        return writeNoteInside(db, again, &held);
    });
}

void lockStockOfLines(engine::Connection& db, qint64 tmpId)
{
    if (hasVariants(lineItemFlags(db, tmpId)))
        lockMovements(db);
    lockStockOf(db, {tmpId});
}

void lockStockOf(engine::Connection& db, const QVector<qint64>& tmpIds, const QVector<NoteKey>& notes)
{
    lockedStockOf(db, tmpIds, notes);
}

void lockStockOfNote(engine::Connection& db, NoteType type, qint64 number)
{
    lockMovements(db);
    lockStockOf(db, {}, {{type, number}});
}

bool kalaCtrl(engine::Connection& db, const QString& aCode, const QString& kCode)
{
    const engine::ResultSet r = db.query(uR"sql(
        SELECT K.K_ProviderKind, A.CtrlMojodi, K.CtrMojodi FROM Inventory I
        JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                                         {{u"A"_s, aCode}, {u"K"_s, kCode}});
    if (r.isEmpty())
        return false;
    const engine::Row& row = r.rows[0];
    return row[0].toString() == u"I" && (row[1].toInt() == 1 || row[2].toInt() == 1);
}

qint64 allocateNoteNumber(engine::Connection& db)
{
    return engine::allocateNumber(db, QLatin1String(kNoteNumberCounter));
}

QHash<QString, qint64> averageUnitValues(engine::Connection& db, const QStringList& kCodes)
{
    QHash<QString, qint64> out;
    engine::queryInBatches(
        db,
        uR"sql(SELECT K_Code, Avg_Price FROM Kala_Arzesh WHERE K_Code IN (%1) AND Avg_Price IS NOT NULL)sql"_s,
        kCodes, [&](const engine::Row& r) { out.insert(r[0].toString(), r[1].toLongLong()); });
    return out;
}

std::optional<qint64> averageUnitValue(engine::Connection& db, const QString& kCode)
{
    const QVariant v =
        db.scalar(uR"sql(SELECT Avg_Price FROM Kala_Arzesh WHERE K_Code = :K)sql"_s, {{u"K"_s, kCode}});
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace server::stock

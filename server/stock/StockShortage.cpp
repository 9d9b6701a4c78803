/*
 * Works out what stock would remain after a temporary document is issued, a note is corrected or a
 * receipt is voided, and turns the rows that fall below zero into shortage lists. Every list
 * except the one about supplier agreements goes through stockAfterChange, which merges the
 * document's quantities and the old note's into one map by key, reads the present stock in batches
 * and then applies the signs. The select texts, keyWidth, keyOf and the variant helpers must agree
 * on a level's columns, since rows are read by position. Nothing here writes to the database, so
 * the figures hold for the moment of the read.
 */
#include "StockShortage.h"

#include "server/core/ServerClock.h"
#include "server/engine/BoundValues.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

// Quantities are compared at three decimals, as the forms show them.
constexpr double kQtyEpsilon = 0.0005;

// One stock row at any level: the warehouse and item codes, then the parts that the level uses.
// Unused parts stay empty and so compare equal, which lets one type serve all five levels.
struct Key {
    QString a, k, m, c, batch, serial;
    // QMap needs this strict order, and it also fixes the order of the lists: warehouse code, item
    // code, then variant, compared as text, so item 10 comes before item 9.
    bool operator<(const Key& o) const
    {
        return std::tie(a, k, m, c, batch, serial) < std::tie(o.a, o.k, o.m, o.c, o.batch, o.serial);
    }
};

// What one key gathers from both sides of a change: tmp from the temporary document, old from the
// note taken back. The four texts are only carried to the lists and play no part in the sums.
struct Amounts {
    double tmp = 0, old = 0;
    QString expShDate, expDate, bWar, eWar;
};

// The pieces of a level's statements: the stock table and its key columns, and the saved-row table of
// each note type.
struct LevelSql {
    QString stockTable;
    QString keyColumns; // as the temporary and saved rows name them, without a table prefix
    QString tmpSelect;  // over the temporary document :T, grouped by the key
};

// Each select yields the level's key columns, then the quantity, then four detail columns that are
// NULL where the level has none. addAmounts reads them by position, so a new level must keep this
// shape. Below Goods, the joins to TmpDFactor and KalaId keep only items flagged for that kind of
// tracking, so a variant row of an unflagged item counts for nothing.
LevelSql levelSql(StockLevel level)
{
    switch (level) {
    case StockLevel::Goods:
        return {u"Inventory"_s, u"A_Code, K_Code"_s, uR"sql(
            SELECT D.A_Code, D.K_Code, SUM(D.K_Qty1), NULL, NULL, NULL, NULL FROM TmpDFactor D
            WHERE D.Id = :T GROUP BY D.A_Code, D.K_Code)sql"_s};
    case StockLevel::Model:
        return {u"Model_Inventory"_s, u"A_Code, K_Code, M_Code"_s, uR"sql(
            SELECT M.A_Code, M.K_Code, M.M_Code, SUM(M.Qty), NULL, NULL, NULL, NULL FROM Tmp_Model M
            JOIN TmpDFactor D ON D.RowID = M.TmpDetail_RowId AND D.Id = M.TmpHeader_id
            JOIN KalaId K ON K.K_Code = D.K_Code AND K.Model_Flag = 1
            WHERE M.TmpHeader_id = :T GROUP BY M.A_Code, M.K_Code, M.M_Code)sql"_s};
    case StockLevel::Color:
        return {u"Color_Model_Inventory"_s, u"A_Code, K_Code, M_Code, C_Code"_s, uR"sql(
            SELECT C.A_Code, C.K_Code, C.M_Code, C.C_Code, SUM(C.Qty), NULL, NULL, NULL, NULL FROM Tmp_Color C
            JOIN Tmp_Model M ON M.AutoId = C.Model_RowId
            JOIN TmpDFactor D ON D.RowID = M.TmpDetail_RowId AND D.Id = C.TmpHeader_Id
            JOIN KalaId K ON K.K_Code = D.K_Code AND K.Model_Flag = 1
            WHERE C.TmpHeader_Id = :T GROUP BY C.A_Code, C.K_Code, C.M_Code, C.C_Code)sql"_s};
    case StockLevel::Expiry:
        return {u"Exp_Inventory"_s, u"A_Code, K_Code, BatchNo"_s, uR"sql(
            SELECT E.A_Code, E.K_Code, E.BatchNo, SUM(E.Qty), MAX(E.Exp_ShDate), MAX(E.Exp_Date), NULL, NULL
            FROM Tmp_Exp E
            JOIN TmpDFactor D ON D.RowID = E.TmpDetail_RowId AND D.Id = E.TmpHeader_id
            JOIN KalaId K ON K.K_Code = D.K_Code AND K.Exp_Flag = 1
            WHERE E.TmpHeader_id = :T GROUP BY E.A_Code, E.K_Code, E.BatchNo)sql"_s};
    case StockLevel::Serial:
        // A serial number has a row of its own, so the quantity is a count of rows and not a sum.
        return {u"S_Inventory"_s, u"A_Code, K_Code, SerialNu"_s, uR"sql(
            SELECT S.A_Code, S.K_Code, S.SerialNu, COUNT(*), NULL, NULL, MAX(S.BWar), MAX(S.EWar)
            FROM Tmp_Serial S
            JOIN TmpDFactor D ON D.RowID = S.TmpDetail_RowId AND D.Id = S.TmpHeader_id
            JOIN KalaId K ON K.K_Code = D.K_Code AND K.Serial_flag = 1
            WHERE S.TmpHeader_id = :T GROUP BY S.A_Code, S.K_Code, S.SerialNu)sql"_s};
    }
    return {};
}

// What an issued note moved, grouped by the level's key; the tables are program-made names.
QString oldNoteSelect(StockLevel level, NoteType type)
{
    // Table and column names are built from the note's side: a receipt at serial level reads
    // S_Resid joined by ID_Resid, an issue at goods level reads D_Havaleh joined by Id_Havaleh.
    // The columns come in the same layout as in the temporary selects, so that addAmounts can read
    // both.
    const bool receipt = type == NoteType::Receipt;
    const QString side = receipt ? u"Resid"_s : u"Havaleh"_s;
    QString table, noteColumn, keys, amount, extra;
    switch (level) {
    case StockLevel::Goods:
        table = u"D_"_s + side;
        noteColumn = u"Id_"_s + side;
        keys = u"L.A_Code, L.K_Code"_s;
        amount = u"SUM(L.K_Qty1), NULL, NULL, NULL, NULL"_s;
        break;
    case StockLevel::Model:
        table = u"M_"_s + side;
        noteColumn = u"ID_"_s + side;
        keys = u"L.A_Code, L.K_Code, L.M_Code"_s;
        amount = u"SUM(L.Qty), NULL, NULL, NULL, NULL"_s;
        break;
    case StockLevel::Color:
        table = u"C_"_s + side;
        noteColumn = u"ID_"_s + side;
        keys = u"L.A_Code, L.K_Code, L.M_Code, L.C_Code"_s;
        amount = u"SUM(L.Qty), NULL, NULL, NULL, NULL"_s;
        break;
    case StockLevel::Expiry:
        table = u"Exp_"_s + side;
        noteColumn = u"ID_"_s + side;
        keys = u"L.A_Code, L.K_Code, L.BatchNo"_s;
        amount = u"SUM(L.Qty), MAX(L.Exp_ShDate), MAX(L.Exp_Date), NULL, NULL"_s;
        break;
    case StockLevel::Serial:
        table = u"S_"_s + side;
        noteColumn = u"ID_"_s + side;
        keys = u"L.A_Code, L.K_Code, L.SerialNu"_s;
        amount = u"COUNT(*), NULL, NULL, MAX(L.BWar), MAX(L.EWar)"_s;
        break;
    }
    // The names go into the text because a table or column cannot be a bound parameter; the note's
    // type and number are bound. The number is matched together with the type, so an issue and a
    // receipt with the same number are kept apart. %1 serves both the column list and the
    // grouping.
    return uR"sql(
        SELECT %1, %2 FROM %3 L JOIN H_Ghabz H ON H.Id_Ghabz = L.%4
        WHERE H.Type_ghabz = :Type AND H.NuGhabz = :N GROUP BY %1)sql"_s.arg(keys, amount, table, noteColumn);
}

// The count of key columns, which is also the position of the first column after them: 2 for
// goods, 4 for colour, 3 for model, batch and serial.
int keyWidth(StockLevel level)
{
    switch (level) {
    case StockLevel::Goods:
        return 2;
    case StockLevel::Color:
        return 4;
    default:
        return 3;
    }
}

Key keyOf(StockLevel level, const engine::Row& r)
{
    // The first two columns are the same at every level, but the third is a model, a batch or a
    // serial number, so the switch puts it into the part that belongs to the level.
    Key key{r[0].toString(), r[1].toString(), {}, {}, {}, {}};
    switch (level) {
    case StockLevel::Model:
        key.m = r[2].toString();
        break;
    case StockLevel::Color:
        key.m = r[2].toString();
        key.c = r[3].toString();
        break;
    case StockLevel::Expiry:
        key.batch = r[2].toString();
        break;
    case StockLevel::Serial:
        key.serial = r[2].toString();
        break;
    case StockLevel::Goods:
        break;
    }
    return key;
}

// A level's stock rows as keyOf reads them, then their stock.
QString levelStockSql(StockLevel level)
{
    // The alias T is the one that readStockNow's pair filter refers to for these selects.
    switch (level) {
    case StockLevel::Goods:
        return u"SELECT T.A_Code, T.K_Code, T.Mojodi FROM Inventory T"_s;
    case StockLevel::Model:
        return u"SELECT T.A_Code, T.K_Code, T.M_Code, T.Mojodi FROM Model_Inventory T"_s;
    case StockLevel::Color:
        return u"SELECT T.A_Code, T.K_Code, T.M_Code, T.C_Code, T.Mojodi FROM Color_Model_Inventory T"_s;
    case StockLevel::Expiry:
        return u"SELECT T.A_Code, T.K_Code, T.BatchNo, T.Mojodi FROM Exp_Inventory T"_s;
    case StockLevel::Serial:
        return u"SELECT T.A_Code, T.K_Code, T.SerialNu, T.Mojodi FROM S_Inventory T"_s;
    }
    return {};
}

// The stock now of every key, and whether each key's (warehouse, item) is controlled, a statement per
// few hundred pairs instead of two a key.
struct StockNow {
    // A key without a stock row has no entry here and is read as 0.
    QMap<Key, double> now;
    QHash<QString, bool> controlled; // by pairKey
};

QString pairKey(const QString& a, const QString& k)
{
    // The separator keeps the two codes apart: without it, warehouse 1 with item 23 and warehouse
    // 12 with item 3 would both give 123.
    return a + QChar(u'\x1f') + k;
}

StockNow readStockNow(engine::Connection& db, StockLevel level, const QMap<Key, Amounts>& all)
{
    StockNow out;
    QVector<engine::Row> pairs;
    // Keys that differ only in their variant share one pair: three models of an item in one
    // warehouse are asked for once.
    QSet<QString> seen;
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (!seen.contains(pairKey(it.key().a, it.key().k))) {
            seen.insert(pairKey(it.key().a, it.key().k));
            pairs << engine::Row{it.key().a, it.key().k};
        }
    const QStringList types{u"VARCHAR(30)"_s, u"VARCHAR(30)"_s};
    // The step is the number of two-value rows that one statement may bind, so a long document is
    // spread over several statements that fill the same maps.
    const qsizetype step = engine::boundRowsPerStatement(types.size());
    const int width = keyWidth(level);
    for (qsizetype first = 0; first < pairs.size(); first += step) {
        const engine::BoundValues v =
            engine::boundValues(pairs, first, std::min(first + step, pairs.size()), types);
        // The pairs are matched through EXISTS and not a join, so a stock row cannot come back
        // twice. %2 is the alias of the table being filtered; column1 and column2 are the names
        // that a VALUES list gives its columns.
        const QString chosen =
            uR"sql(EXISTS (SELECT 1 FROM (VALUES %1) AS P WHERE P.column1 = %2.A_Code AND P.column2 = %2.K_Code))sql"_s;
        // Controlled as kalaCtrl tells it: an item kept in stock, in a controlling warehouse or itself
        // controlled.
        const auto control = [&](const engine::Row& r, int at) {
            out.controlled.insert(pairKey(r[0].toString(), r[1].toString()),
                                  r[at].toString() == u"I" &&
                                      (r[at + 1].toInt() == 1 || r[at + 2].toInt() == 1));
        };
        // Its %1 is filled before the text is joined to the pair filter, because the filter has a
        // %1 of its own. With I.Mojodi in that place the kind stands at position 3; with nothing
        // there it stands at 2.
        const QString controlSql = uR"sql(
            SELECT I.A_Code, I.K_Code, %1K.K_ProviderKind, A.CtrlMojodi, K.CtrMojodi FROM Inventory I
            JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code WHERE )sql"_s;
        if (level == StockLevel::Goods) {
            // The goods' stock rows are the pairs' own: their stock and their control in one read (every
            // stock row names its warehouse and item, which its references keep).
            for (const engine::Row& r :
                 db.query(controlSql.arg(u"I.Mojodi, "_s) + chosen.arg(v.sql, u"I"_s), v.params).rows) {
                out.now.insert(keyOf(level, r), r[width].toDouble());
                control(r, width + 1);
            }
            continue;
        }
        // This reads all variant rows of the pairs, also those the change does not touch; the
        // caller looks up by key, so the extra entries do no harm. Control takes a second
        // statement because it depends on the warehouse and item, not on the variant.
        for (const engine::Row& r :
             db.query(levelStockSql(level) + u" WHERE "_s + chosen.arg(v.sql, u"T"_s), v.params).rows)
            out.now.insert(keyOf(level, r), r[width].toDouble());
        for (const engine::Row& r :
             db.query(controlSql.arg(QString()) + chosen.arg(v.sql, u"I"_s), v.params).rows)
            control(r, 2);
    }
    return out;
}

void addAmounts(QMap<Key, Amounts>& all, StockLevel level, const engine::ResultSet& rows, bool old)
{
    const int n = keyWidth(level);
    for (const engine::Row& r : rows.rows) {
        // The entry is created on first sight, so a key found on one side only has 0 on the other.
        // That is how an item dropped by a correction still gets a row.
        Amounts& a = all[keyOf(level, r)];
        (old ? a.old : a.tmp) += r[n].toDouble();
        // A NULL leaves the earlier text in place. Since stockAfterChange adds the old note last,
        // the note's texts win over the document's where both have one.
        if (!r[n + 1].isNull())
            a.expShDate = r[n + 1].toString();
        if (!r[n + 2].isNull())
            a.expDate = r[n + 2].toString();
        if (!r[n + 3].isNull())
            a.bWar = r[n + 3].toString();
        if (!r[n + 4].isNull())
            a.eWar = r[n + 4].toString();
    }
}

} // namespace

bool StockAfterRow::isShort() const
{
    // The margin absorbs traces of binary arithmetic: -0.0004 is not short, while -0.001, the
    // smallest shortage at three decimals, is. A row that is not controlled is never short,
    // however far below zero it falls.
    return controlled && after < -kQtyEpsilon;
}

QVector<StockAfterRow> stockAfterChange(engine::Connection& db, StockLevel level, const StockChange& change,
                                        bool shortOnly)
{
    QMap<Key, Amounts> all;
    if (change.tmpId != 0)
        addAmounts(all, level, db.query(levelSql(level).tmpSelect, {{u"T"_s, change.tmpId}}), false);
    if (change.oldType)
        addAmounts(all, level,
                   db.query(oldNoteSelect(level, *change.oldType),
                            {{u"Type"_s, int(*change.oldType)}, {u"N"_s, change.oldNumber}}),
                   true);
    // Taking back a receipt removes what it brought; taking back an issue returns what it took.
    const double oldSign = change.oldType == NoteType::Receipt ? -1 : 1;
    // Read after both sides are merged, so that keys found only in the old note get their stock
    // and control too.
    const StockNow stock = readStockNow(db, level, all);
    QVector<StockAfterRow> rows;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const Key& k = it.key();
        StockAfterRow row{k.a,      k.k,           k.m,         k.c,      k.batch,
                          k.serial, it->expShDate, it->expDate, it->bWar, it->eWar};
        // A key without a stock row counts as 0 here; further down, a pair that was not found
        // counts as not controlled.
        row.now = stock.now.value(k);
        row.oldQty = it->old;
        row.tmpQty = it->tmp;
        // With 5 in stock, an issue of 3 corrected to 10 gives 5 + 3 - 10 = -2, short by 2. A
        // receipt of 8 corrected to 2 gives 5 - 8 + 2 = -1. Without an old note its quantity is 0,
        // so the value of oldSign does not matter.
        row.after = row.now + oldSign * it->old + change.tmpSign * it->tmp;
        row.controlled = stock.controlled.value(pairKey(k.a, k.k));
        if (!shortOnly || row.isShort())
            rows << row;
    }
    return rows;
}

namespace
{

// Looks up each warehouse and item name once for a list, however many rows repeat the code.
struct Names {
    QHash<QString, QString> anbar, kala;
    QString a(engine::Connection& db, const QString& code)
    {
        // The test is for the code and not for its name, so a code whose name came back empty is
        // not queried again.
        if (!anbar.contains(code))
            anbar.insert(
                code, db.scalar(uR"sql(SELECT A_Name FROM AnbarId WHERE A_Code = :A)sql"_s, {{u"A"_s, code}})
                          .toString());
        return anbar.value(code);
    }
    QString k(engine::Connection& db, const QString& code)
    {
        if (!kala.contains(code))
            kala.insert(
                code, db.scalar(uR"sql(SELECT K_Name1 FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, code}})
                          .toString());
        return kala.value(code);
    }
};

// The variant columns of a level, shared by every list.
QStringList variantColumns(StockLevel level)
{
    // The order and number of these columns must match variantValues, because both are appended by
    // position between the item's name and its stock.
    switch (level) {
    case StockLevel::Model:
        return {u"M_Code"_s, u"M_Name"_s};
    case StockLevel::Color:
        return {u"M_Code"_s, u"M_Name"_s, u"C_Code"_s, u"C_Name"_s};
    case StockLevel::Expiry:
        return {u"BatchNo"_s, u"Exp_ShDate"_s, u"Exp_Date"_s};
    case StockLevel::Serial:
        return {u"SerialNu"_s, u"BWar"_s, u"EWar"_s};
    case StockLevel::Goods:
        return {};
    }
    return {};
}

// The model and colour masters come with the variants; until then a code stands for its name.
engine::Row variantValues(StockLevel level, const StockAfterRow& r)
{
    switch (level) {
    case StockLevel::Model:
        return {r.mCode, r.mCode};
    case StockLevel::Color:
        return {r.mCode, r.mCode, r.cCode, r.cCode};
    case StockLevel::Expiry:
        return {r.batch, r.expShDate, r.expDate};
    case StockLevel::Serial:
        return {r.serial, r.bWar, r.eWar};
    case StockLevel::Goods:
        return {};
    }
    return {};
}

// The goods list names the item KName1 and its shortage Less, the serial list K_Name1, the other lists
// K_Name; the variant lists' shortage is Kasry.
engine::ResultSet issueList(engine::Connection& db, StockLevel level, qint64 tmpId, bool deletion)
{
    // For a voiding, tmpId carries the receipt note's number: the change has no temporary document
    // and only takes that note back. For an issue the defaults of StockChange apply, so the
    // document takes goods out.
    const StockChange change = deletion ? StockChange{0, 0, NoteType::Receipt, tmpId} : StockChange{tmpId};
    const bool goods = level == StockLevel::Goods;
    const QString request = deletion ? u"requestToDel"_s : u"request"_s;
    engine::ResultSet r;
    const QString name = goods ? u"KName1"_s : (level == StockLevel::Serial ? u"K_Name1"_s : u"K_Name"_s);
    r.columns << u"A_Code"_s << u"A_Name"_s << u"K_Code"_s << name << variantColumns(level) << u"Mojodi"_s
              << request << ((goods || deletion) ? u"Less"_s : u"Kasry"_s);
    Names names;
    for (const StockAfterRow& row : stockAfterChange(db, level, change)) {
        // With 4 in stock and 6 asked for, the stock after is -2 and the last column shows 2. Only
        // short rows reach this loop, so that column is positive.
        const double asked = deletion ? row.oldQty : row.tmpQty;
        engine::Row out{row.aCode, names.a(db, row.aCode), row.kCode, names.k(db, row.kCode)};
        out << variantValues(level, row) << row.now << asked << -row.after;
        r.rows << out;
    }
    return r;
}

qint64 intParam(engine::ProcedureContext& ctx, const QString& name)
{
    return ctx.param(name).toLongLong();
}

engine::ResultSet withoutAgreement(engine::ProcedureContext& ctx)
{
    // Goods of an outside supplier sell only under an agreement in force today.
    const engine::ResultSet lines =
        ctx.db.query(uR"sql(
        SELECT D.A_Code, A.A_Name, D.K_Code, K.K_Name1, COALESCE(I.Mojodi, 0), SUM(D.K_Qty1)
        FROM TmpDFactor D JOIN KalaId K ON K.K_Code = D.K_Code JOIN AnbarId A ON A.A_Code = D.A_Code
        LEFT JOIN Inventory I ON I.A_Code = D.A_Code AND I.K_Code = D.K_Code
        WHERE D.Id = :T AND K.K_ProviderKind = 'E' AND NOT EXISTS (
            SELECT 1 FROM BoKala B JOIN BoAgree G ON G.BoAg_Id = B.BoAg_Id
            WHERE B.K_Code = D.K_Code AND substr(G.AgAzDate, 1, 10) <= :Today
            AND substr(G.AgTaDate, 1, 10) >= :Today)
        GROUP BY D.A_Code, A.A_Name, D.K_Code, K.K_Name1, I.Mojodi ORDER BY D.A_Code, D.K_Code)sql"_s,
                     {{u"T"_s, intParam(ctx, u"TempId"_s)}, {u"Today"_s, core::serverNow().iso.left(10)}});
    // Each line found is listed whether or not the stock covers it, so Less can be negative: 5
    // asked for with 8 in stock gives -3. An item without a stock row counts as 0 in stock. An
    // agreement's first and last day both count as in force.
    engine::ResultSet r;
    r.columns =
        QStringList{u"A_Code"_s, u"A_Name"_s, u"K_Code"_s, u"KName1"_s, u"Mojodi"_s, u"request"_s, u"Less"_s};
    for (const engine::Row& l : lines.rows)
        r.rows << engine::Row{l[0], l[1], l[2], l[3], l[4], l[5], l[5].toDouble() - l[4].toDouble()};
    return r;
}

} // namespace

engine::ResultSet correctionList(engine::Connection& db, StockLevel level, NoteType type, qint64 tmpId,
                                 qint64 number)
{
    // A corrected receipt brings the temporary document's goods in; a corrected issue takes them out.
    const StockChange change{tmpId, type == NoteType::Receipt ? 1 : -1, type, number};
    // Del_Factor is what the old note held, New_Factor what the document holds and Koll_Mojodi the
    // stock after both. An item dropped from a corrected receipt shows New_Factor 0 when the stock
    // can no longer give it back.
    engine::ResultSet r;
    r.columns << u"A_Code"_s << u"A_Name"_s << u"K_Code"_s << u"K_Name"_s << variantColumns(level)
              << u"Mojodi"_s << u"Del_Factor"_s << u"New_Factor"_s << u"Koll_Mojodi"_s << u"Kasry"_s;
    Names names;
    for (const StockAfterRow& row : stockAfterChange(db, level, change)) {
        engine::Row out{row.aCode, names.a(db, row.aCode), row.kCode, names.k(db, row.kCode)};
        out << variantValues(level, row) << row.now << row.oldQty << row.tmpQty << row.after << -row.after;
        r.rows << out;
    }
    return r;
}

engine::ResultSet voidingList(engine::Connection& db, StockLevel level, qint64 noteNumber)
{
    return issueList(db, level, noteNumber, true);
}

void registerShortageFunctions()
{
    auto& reg = engine::procedures();
    // issueNames runs parallel to this list and is walked by i, so both must keep the same order;
    // otherwise a function would answer for another level than its name says.
    const std::pair<StockLevel, const char*> levels[] = {{StockLevel::Goods, "K"},
                                                         {StockLevel::Model, "M"},
                                                         {StockLevel::Color, "C"},
                                                         {StockLevel::Expiry, "E"},
                                                         {StockLevel::Serial, "S"}};
    const char* const issueNames[] = {"Less_Mojodi", "Less_ModelMojodi", "Less_ColorMojodi", "Less_ExpMojodi",
                                      "Less_SerialMojodi"};
    int i = 0;
    for (const auto& [level, letter] : levels) {
        // The lambdas are called after this loop has ended, so they hold their own copy of the
        // level.
        const StockLevel lv = level;
        reg.addFunction(QLatin1String(issueNames[i++]), [lv](engine::ProcedureContext& ctx) {
            return issueList(ctx.db, lv, intParam(ctx, u"TempId"_s), false);
        });
        reg.addFunction(u"Less%1_OD_ResidAnbar"_s.arg(QLatin1String(letter)),
                        [lv](engine::ProcedureContext& ctx) {
                            return voidingList(ctx.db, lv, intParam(ctx, u"NuGhabz"_s));
                        });
        for (const NoteType type : {NoteType::Issue, NoteType::Receipt})
            reg.addFunction(
                u"Less%1_OC_%2"_s.arg(QLatin1String(letter), type == NoteType::Issue ? u"H"_s : u"R"_s),
                [lv, type](engine::ProcedureContext& ctx) {
                    return correctionList(ctx.db, lv, type, intParam(ctx, u"TempId"_s),
                                          intParam(ctx, u"NuGhabz"_s));
                });
    }
    reg.addFunction(u"NotExitsRequestedKalaInBoAgree"_s, withoutAgreement);
}

} // namespace server::stock

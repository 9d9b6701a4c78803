/*
 * Takes a stock count from its tag to its closing: a tag is created with lines for one warehouse's
 * active items, counts are entered, filled in or refreshed, the differences are valued, and the
 * closing checks the lines and stores the totals. Apart from creation, each procedure goes through
 * lockStockTag before it changes anything, so that work on one tag is done in turn. Valuation has
 * to follow the last count, because the closing compares the stored differences with the counts
 * again. shownStockTakingLines decides which lines the closing and the bulk count look at.
 */
#include "StockTaking.h"
#include "MovementCost.h"
#include "StockValuation.h"

#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/BoundValues.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

// Declared outside the namespace so that it names a global symbol; extern is needed because a
// const pointer at this scope would otherwise be local to the file.
extern const char* const kKalasForStockTakingTemplate;

namespace server::stock
{

namespace
{

// Tags are made one at a time: the open-tag and number tests are read under this counter row's lock,
// which also numbers ST_ID.
constexpr const char* kStockTagCounter = "H_StockTaking.ST_ID";

// A LIKE pattern matching texts that contain `text`, its wildcards taken literally (ESCAPE '!').
QString stockNamePattern(const QString& text)
{
    // The exclamation mark is doubled first, since the next two steps add such marks themselves
    // and these must stay single. The text 5%_a! becomes 5!%!_a!! and is then put between two open
    // wildcards.
    QString escaped = text;
    escaped.replace(u'!', u"!!"_s).replace(u'%', u"!%"_s).replace(u'_', u"!_"_s);
    return u'%' + escaped + u'%';
}

// Gives the internal ST_ID for the number users know a tag by, or nothing when no tag has it. It
// takes no lock, so callers lock the tag afterwards, before they read its state.
std::optional<qint64> tagIdByNumber(engine::Connection& db, const QVariant& number)
{
    const QVariant id = db.scalar(u"SELECT ST_ID FROM H_StockTaking WHERE ST_Num = :N"_s, {{u"N"_s, number}});
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

// The line filter of the count page: the name search and the group, section and maker boxes.
QString stockLineFilter(engine::ProcedureContext& ctx, engine::Params& p)
{
    // Each box that is filled adds one condition and binds its value in p; an empty box adds
    // nothing, so with all of them empty the result is an empty text. The text starts with AND and
    // speaks of alias K, so it fits only behind an existing WHERE in a query that names KalaId K.
    QString where;
    const QString name = engine::args::text(ctx, u"K_Name"_s);
    if (!name.isEmpty()) {
        where += u" AND lower(K.K_Name1) LIKE lower(:NamePattern) ESCAPE '!'"_s;
        p.insert(u"NamePattern"_s, stockNamePattern(name));
    }
    // A group is the first two characters of K_GI, a section the whole of it: group 12 takes in an
    // item with 1203, while section 12 does not.
    const QString group = engine::args::text(ctx, u"GI_Group"_s);
    if (!group.isEmpty()) {
        where += u" AND substr(K.K_GI, 1, 2) = :GroupCode"_s;
        p.insert(u"GroupCode"_s, group);
    }
    const QString section = engine::args::text(ctx, u"GI_Section"_s);
    if (!section.isEmpty()) {
        where += u" AND K.K_GI = :SectionCode"_s;
        p.insert(u"SectionCode"_s, section);
    }
    const QString maker = engine::args::text(ctx, u"M_Code"_s);
    if (!maker.isEmpty()) {
        where += u" AND K.M_Code = :MakerCode"_s;
        p.insert(u"MakerCode"_s, maker);
    }
    return where;
}

// The tag named by ST_ID, locked; refuses a missing or closed tag with the count codes.
qint64 openTagForCounts(engine::ProcedureContext& ctx)
{
    // The lock is held from here on, so the tag cannot be closed between this test and the
    // caller's writes. The second test relies on ctx.fail leaving the procedure, as the optional
    // would be empty there.
    const qint64 stId = ctx.param(u"ST_ID"_s).toLongLong();
    const std::optional<bool> closed = lockStockTag(ctx.db, stId);
    if (!closed)
        ctx.fail(StockCountNoTag);
    if (*closed)
        ctx.fail(StockCountClosed);
    return stId;
}

// Lines for the active items of the warehouse's stock rows that the tag lacks, at their present stock.
void addMissingStockLines(engine::Connection& db, qint64 stId, const QString& aCode)
{
    // Safe to repeat: NOT EXISTS skips items that already have a line, so their counts are
    // untouched. Count1 is not given a value, and later steps take a NULL there to mean that the
    // item has not been counted.
    db.exec(uR"sql(
        INSERT INTO D_StockTaking (ST_ID, A_Code, K_Code, RealMojodi)
        SELECT :St, I.A_Code, I.K_Code, I.Mojodi FROM Inventory I
        JOIN KalaId K ON K.K_Code = I.K_Code AND K.Active = 1
        WHERE I.A_Code = :A
          AND NOT EXISTS (SELECT 1 FROM D_StockTaking D WHERE D.ST_ID = :St AND D.K_Code = I.K_Code))sql"_s,
            {{u"St"_s, stId}, {u"A"_s, aCode}});
}

// Checks the input, the tag number, other open tags and the shifts in that order, so the first
// obstacle decides the code returned. The header is written before the lines that refer to its
// ST_ID.
int newStockTag(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 number = ctx.param(u"ST_Num"_s).toLongLong();
    const QString aCode = engine::args::text(ctx, u"Stock_ACode"_s);
    const QVariant begin = engine::args::dateTime(ctx, u"BeginDate"_s, StockTagBadInput);
    // This must come before the tests below: two callers at once could otherwise both find no open
    // tag and both go on to insert one.
    const qint64 id = engine::allocateNumber(db, QLatin1String(kStockTagCounter));
    // The number must fit a positive 32-bit integer: 2147483647 passes, 2147483648 is refused. A
    // missing begin date or an unknown warehouse gets the same code.
    if (number <= 0 || number > std::numeric_limits<int>::max() || begin.isNull() ||
        engine::args::countRows(db, u"SELECT COUNT(*) FROM AnbarId WHERE A_Code = :A"_s, {{u"A"_s, aCode}}) ==
            0)
        ctx.fail(StockTagBadInput);
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM H_StockTaking WHERE ST_Num = :N"_s,
                                {{u"N"_s, number}}) > 0)
        ctx.fail(StockTagNumberUsed);
    // Open means without a FinishDate here, not without the Finished flag. closeStockTag sets only
    // the flag, so a tag it has closed still blocks a new one until its FinishDate is filled.
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM H_StockTaking WHERE FinishDate IS NULL"_s, {}) > 0)
        ctx.fail(StockTagOpenExists);
    // The count starts from a stock no till is still moving: every shift closed, and sent.
    if (engine::args::countRows(
            db, u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 0 AND WithSaveSanadForosh = 0"_s, {}) > 0)
        ctx.fail(StockTagOpenShift);
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM Pos_ShiftD WHERE SToCnt = 0"_s, {}) > 0)
        ctx.fail(StockTagUnsentShift);
    // A blank user is stored as a NULL of integer type, so that it is not mistaken for user 0.
    const QVariant user = ctx.param(u"VisibilityUSer"_s).toString().trimmed().isEmpty()
                              ? QVariant(QMetaType::fromType<int>())
                              : QVariant(ctx.param(u"VisibilityUSer"_s).toInt());
    db.exec(uR"sql(
        INSERT INTO H_StockTaking (ST_ID, ST_Num, BeginDate, Stock_ACode, WareHouseman1, WareHouseman2,
            Finished, SndToOz, Creator_User)
        VALUES (:Id, :N, :B, :A, :W1, :W2, 0, 0, :U))sql"_s,
            {{u"Id"_s, id},
             {u"N"_s, number},
             {u"B"_s, begin},
             {u"A"_s, aCode},
             {u"W1"_s, engine::args::optionalText(ctx, u"WareHouseman1"_s)},
             {u"W2"_s, engine::args::optionalText(ctx, u"WareHouseman2"_s)},
             {u"U"_s, user}});
    addMissingStockLines(db, id, aCode);
    ctx.setOutput(u"ST_ID"_s, id);
    return StockTagCreated;
}

// Removes a tag with all its lines, as long as nothing has been built on it: no result date,
// finish date, surplus invoice number or sending mark. Being closed is no obstacle in itself.
int deleteStockTag(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<qint64> id = tagIdByNumber(db, ctx.param(u"ST_Num"_s).toLongLong());
    if (!id)
        ctx.fail(StockTagNotFound);
    // Locked before the state is read, so that the answers below still hold when the rows are
    // deleted.
    lockStockTag(db, *id);
    const engine::Row tag = db.query(uR"sql(
        SELECT GetResultDateAzCnt, FinishDate, NuFactorAdd, SndToOz FROM H_StockTaking WHERE ST_ID = :I)sql"_s,
                                     {{u"I"_s, *id}})
                                .rows.value(0);
    if (!tag.value(0).isNull() || !tag.value(1).isNull())
        ctx.fail(StockTagSettled);
    if (tag.value(2).toLongLong() > 0)
        ctx.fail(StockTagSurplusIssued);
    if (tag.value(3).toInt() != 0)
        ctx.fail(StockTagSentToCentre);
    // The variant rows go first, then the item lines, then the header, so that no row is left
    // pointing at one already gone.
    for (const char* table : {"C_StockTaking", "M_StockTaking", "Exp_StockTaking", "S_StockTaking"})
        db.exec(u"DELETE FROM %1 WHERE ST_Id = :I"_s.arg(QLatin1String(table)), {{u"I"_s, *id}});
    db.exec(u"DELETE FROM D_StockTaking WHERE ST_ID = :I"_s, {{u"I"_s, *id}});
    db.exec(u"DELETE FROM H_StockTaking WHERE ST_ID = :I"_s, {{u"I"_s, *id}});
    return StockTagDeleted;
}

// Saves the count of one item, replacing the earlier count or adding to it. The value is checked
// before the tag is locked; 0 is a valid count, while NULL and negative values are refused.
int setStockCount(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const double count = engine::args::real(ctx, u"Count1"_s, StockCountBadValue);
    if (count < 0 || ctx.param(u"Count1"_s).isNull())
        ctx.fail(StockCountBadValue);
    const qint64 stId = openTagForCounts(ctx);
    const engine::Params p{{u"St"_s, stId}, {u"K"_s, engine::args::text(ctx, u"K_Code"_s)}, {u"C"_s, count}};
    // COALESCE lets the first addition start from 0: adding 3 to an uncounted line gives 3, where
    // NULL + 3 would stay NULL.
    const qint64 changed =
        engine::args::flag(ctx, u"AddToCount"_s)
            ? db.exec(
                  u"UPDATE D_StockTaking SET Count1 = COALESCE(Count1, 0) + :C WHERE ST_ID = :St AND K_Code = :K"_s,
                  p)
            : db.exec(u"UPDATE D_StockTaking SET Count1 = :C WHERE ST_ID = :St AND K_Code = :K"_s, p);
    // No row changed means that the tag has no line for this item, since the tag itself was found
    // above.
    if (changed == 0)
        ctx.fail(StockCountNoLine);
    // Read back and not taken from the input, because with AddToCount the total is worked out in
    // the database.
    ctx.setOutput(u"Count1"_s,
                  db.scalar(u"SELECT Count1 FROM D_StockTaking WHERE ST_ID = :St AND K_Code = :K"_s,
                            {{u"St"_s, stId}, {u"K"_s, p.value(u"K"_s)}}));
    return StockCountSaved;
}

// Counts of many rows at once (a workbook): the codes resolved as the item lookup resolves them (an active
// item of the warehouse, its own code first, then the user code, the barcode, the technical code), the
// rows taken in the order given, each adding to or replacing the count so far, and the counts written in
// a few statements. Rows of items tracked by model, batch or serial are left to the caller, which splits
// them row by row.
int setStockCounts(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 stId = openTagForCounts(ctx);
    const bool add = engine::args::flag(ctx, u"AddToCount"_s) != 0;
    const engine::ResultSet rows = ctx.table(u"Counts"_s);
    const int codeAt = rows.columnIndex(u"Code"_s), qtyAt = rows.columnIndex(u"Qty"_s);
    const QString aCode =
        db.scalar(u"SELECT Stock_ACode FROM H_StockTaking WHERE ST_ID = :I"_s, {{u"I"_s, stId}}).toString();
    // Maps each code text to the rank of its role and the item it stands for. The whole warehouse
    // is loaded at once, so that the rows of the workbook need no query each.
    QHash<QString, std::pair<int, QString>> items;
    for (const engine::Row& r : db.query(uR"sql(
             SELECT C.Code, C.K_Code, CASE C.Role WHEN 'AC' THEN 1 WHEN 'UC' THEN 2 WHEN 'BC' THEN 3
                 WHEN 'FC' THEN 4 ELSE 5 END
             FROM KalaCodes C JOIN KalaId K ON K.K_Code = C.K_Code AND K.Active = 1
             JOIN Inventory I ON I.K_Code = C.K_Code AND I.A_Code = :A)sql"_s,
                                         {{u"A"_s, aCode}})
                                    .rows) {
        const QString code = r[0].toString().trimmed();
        const std::pair<int, QString> found{r[2].toInt(), r[1].toString()};
        const auto at = items.find(code);
        // Pairs compare by rank first and item code second, so the lower rank wins. If 100 is the
        // barcode of one item (3) and the own code of another (1), it stands for the second; at
        // equal rank the smaller item code is taken.
        if (at == items.end() || found < *at)
            items.insert(code, found);
    }
    // The working copy of one line: the count so far, whether the item is tracked by variant, and
    // whether a row of the workbook touched it. Only touched lines are written back.
    struct LineCount {
        QVariant count;
        bool tracked = false, changed = false;
    };
    QHash<QString, LineCount> lines;
    // The three flags are added up, so any sum above 0 marks the item as tracked.
    for (const engine::Row& r :
         db.query(
               shownStockTakingLines(u"D.K_Code, D.Count1, K.Model_Flag + K.Exp_Flag + K.Serial_flag"_s, {}),
               {{u"St"_s, stId}})
             .rows)
        lines.insert(r[0].toString(), {r[1], r[2].toInt() > 0, false});
    // Three lists tell the caller what was not applied: codes that match no item, rows of tracked
    // items with their quantity, and codes whose quantity cannot be a count.
    engine::ResultSet notFound{{u"Code"_s}, {}}, tracked{{u"Code"_s, u"Qty"_s}, {}}, refused{{u"Code"_s}, {}};
    for (const engine::Row& r : rows.rows) {
        const QString code = r.value(codeAt).toString().trimmed();
        const double qty = r.value(qtyAt).toDouble();
        const auto item = items.constFind(code);
        if (item == items.constEnd()) {
            notFound.rows.push_back({code});
            continue;
        }
        const auto line = lines.find(item->second);
        if (line == lines.end())
            continue; // an item the tag has no line of
        if (line->tracked) {
            tracked.rows.push_back({code, qty});
            continue;
        }
        // The finite test is needed beside the comparison, because NaN < 0 is false and would let
        // NaN through.
        if (!std::isfinite(qty) || qty < 0) {
            refused.rows.push_back({code});
            continue;
        }
        // Rows for the same item build on each other: 2 and then 3 on an uncounted line give 5
        // when adding, and 3 when replacing, as the last row wins.
        line->count = add ? (line->count.isNull() ? 0.0 : line->count.toDouble()) + qty : qty;
        line->changed = true;
    }
    QVector<QVariant> values;
    qint64 written = 0;
    // Writes n lines with one UPDATE, whose CASE picks the count by item code. The IN list holds
    // the same codes as the CASE, so a line without a matching branch, which would get NULL, is
    // not touched.
    const auto flush = [&](int n) {
        if (n == 0)
            return;
        QString cases, keys;
        // Each marker once, in the order the values come.
        for (int i = 0; i < n; ++i) {
            const QString at = QString::number(i);
            cases += u" WHEN :K"_s + at + u" THEN CAST(:C"_s + at + u" AS DOUBLE PRECISION)"_s;
            keys += (i ? u", :In"_s : u":In"_s) + at;
        }
        // The values must follow the order of the markers in the statement. For two lines that is
        // K0, C0, K1, C1, then the tag, then In0, In1, so each item code is bound twice.
        QVector<QVariant> ordered;
        for (int i = 0; i < n; ++i)
            ordered << values[2 * i] << values[2 * i + 1];
        ordered << stId;
        for (int i = 0; i < n; ++i)
            ordered << values[2 * i];
        written += db.execInOrder(
            u"UPDATE D_StockTaking SET Count1 = CASE K_Code%1 END WHERE ST_ID = :St AND K_Code IN (%2)"_s.arg(
                cases, keys),
            ordered);
        values.clear();
    };
    int pending = 0;
    // A QHash has no fixed order, but by now each item has one final count, so the order of
    // writing does not matter.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (!it->changed)
            continue;
        values << it.key() << it->count;
        // A full batch binds 3 values a line and the tag once: 400 lines make 1201 parameters.
        if (++pending == 400) {
            flush(pending);
            pending = 0;
        }
    }
    // Writes the remainder; with nothing pending, flush returns at once and no empty IN list is
    // sent.
    flush(pending);
    ctx.setOutput(u"Rows"_s, written);
    ctx.addResultSet(std::move(notFound));
    ctx.addResultSet(std::move(tracked));
    ctx.addResultSet(std::move(refused));
    return StockCountSaved;
}

// Brings an open tag up to the present stock: new items get their lines, and all lines take the
// stock of now, or 0 when their stock row is gone. Counts are kept. Stored differences are not
// worked out again here, so the lines need a new valuation before closing.
int refreshStockLines(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 stId = openTagForCounts(ctx);
    const QString aCode =
        db.scalar(u"SELECT Stock_ACode FROM H_StockTaking WHERE ST_ID = :I"_s, {{u"I"_s, stId}}).toString();
    addMissingStockLines(db, stId, aCode);
    db.exec(uR"sql(
        UPDATE D_StockTaking SET RealMojodi = COALESCE(
            (SELECT I.Mojodi FROM Inventory I WHERE I.A_Code = D_StockTaking.A_Code
             AND I.K_Code = D_StockTaking.K_Code), 0)
        WHERE ST_ID = :St)sql"_s,
            {{u"St"_s, stId}});
    return StockCountSaved;
}

// Gives a count to the lines that have none and pass the page's filter; lines already counted are
// left as they are. The EXISTS holds to active items with a stock row in the tag's warehouse, the
// same lines that the closing checks.
int fillUncounted(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 stId = openTagForCounts(ctx);
    engine::Params p{{u"St"_s, stId}};
    const QString filter = stockLineFilter(ctx, p);
    // Kind 1 takes the recorded stock as the count, so the line has no difference; any other kind
    // writes 0, which makes the whole stock a shortage. Both texts are fixed here, so they can go
    // straight into the statement.
    const QString value = ctx.param(u"FillKind"_s).toInt() == 1 ? u"RealMojodi"_s : u"0"_s;
    const qint64 rows = db.exec(uR"sql(
        UPDATE D_StockTaking SET Count1 = %1
        WHERE ST_ID = :St AND Count1 IS NULL AND EXISTS (
            SELECT 1 FROM KalaId K JOIN Inventory I ON I.K_Code = K.K_Code
            JOIN H_StockTaking H ON H.ST_ID = D_StockTaking.ST_ID AND I.A_Code = H.Stock_ACode
            WHERE K.K_Code = D_StockTaking.K_Code AND K.Active = 1 %2))sql"_s.arg(value, filter),
                                p);
    ctx.setOutput(u"Rows"_s, rows);
    return StockCountSaved;
}

// Works in two steps: one statement stores the size and direction of each difference, then every
// line is priced from its item's history and written back in bulk. It may be run again after more
// counting, as it overwrites the earlier results.
int valueStockLines(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 stId = ctx.param(u"StID"_s).toLongLong();
    const std::optional<bool> closed = lockStockTag(db, stId);
    if (!closed)
        ctx.fail(StockValueNoTag);
    if (*closed)
        ctx.fail(StockValueClosed);
    // The difference to three decimals (a count's precision), so that 2.3 - 2.1 is 0.2 and not a trace
    // of binary arithmetic. One statement for the differences; the values after it, a line each.
    const QString difference = u"ROUND(CAST(ABS(RealMojodi - Count1) AS NUMERIC), 3)"_s;
    // Stock 2.3 with count 2.1 gives 0.2 and K, a shortage; count 2.5 gives 0.2 and E, a surplus.
    // Equal figures give 0 without a kind, and an uncounted line gets NULL for both, which also
    // wipes an earlier valuation.
    db.exec(uR"sql(
        UPDATE D_StockTaking SET
            Difrrence = CASE WHEN Count1 IS NULL THEN NULL ELSE %1 END,
            DifKind = CASE WHEN Count1 IS NULL OR %1 = 0 THEN NULL WHEN Count1 < RealMojodi THEN 'K' ELSE 'E' END
        WHERE ST_ID = :St)sql"_s.arg(difference),
            {{u"St"_s, stId}});
    // A shortage is valued as the goods would leave on the valuation day, a surplus as they would come
    // back, by the company's method; the unit value is the difference's value over it (one unit's cost
    // without a difference), each a whole rial.
    QString day = ctx.hasParam(u"inDate"_s) ? solarDayOfParam(ctx.param(u"inDate"_s)) : QString();
    // A missing or unusable day falls back to the server's present solar day.
    if (day.isEmpty())
        day = core::serverNow().solarDate;
    const QChar method = companyValuationMethod(db);
    const engine::Params st{{u"St"_s, stId}};
    // The histories of all the tag's items are loaded together, so the loop below prices lines
    // without a query for each.
    const QHash<QString, ItemHistory> histories =
        itemHistories(db, uR"sql(SELECT K_Code FROM D_StockTaking WHERE ST_ID = :St)sql"_s, st);
    QVector<engine::Row> values;
    for (const engine::Row& r : db.query(uR"sql(
             SELECT D.RowID, D.K_Code, D.Difrrence, D.DifKind, COALESCE(A.Avg_Price, 0) FROM D_StockTaking D
             LEFT JOIN Kala_Arzesh A ON A.K_Code = D.K_Code WHERE D.ST_ID = :St ORDER BY D.RowID)sql"_s,
                                         st)
                                    .rows) {
        const ItemHistory history = histories.value(r[1].toString());
        const double diff = r[2].isNull() ? 0 : r[2].toDouble();
        // A line without a kind is priced as goods leaving, which matters only for its unit value.
        const int dir = r[3].toString() == u"E" ? 1 : -1;
        const qint64 booked = r[4].toLongLong();
        const qint64 one = movementCost(history, day, 1, dir, method, booked);
        const qint64 total = diff > 0 ? movementCost(history, day, diff, dir, method, booked) : 0;
        // The unit value is derived from the total and not the other way round: a difference of
        // 0.5 worth 6000 gives 12000 a unit. The test for a positive difference also keeps the
        // division from meeting 0.
        const qint64 unit = diff > 0 ? wholeRial(double(total) / diff) : one;
        // An uncounted line keeps a NULL total, so it can be told from a counted line without a
        // difference, whose total is 0.
        values << engine::Row{r[0].toLongLong(), unit,
                              r[2].isNull() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(total)};
    }
    engine::execOverValues(db, values, {u"BIGINT"_s, u"BIGINT"_s, u"BIGINT"_s}, uR"sql(
        UPDATE D_StockTaking SET K_Arzesh = V.column2, DiffPrice = V.column3
        FROM (VALUES %1) AS V WHERE D_StockTaking.ST_ID = :St AND D_StockTaking.RowID = V.column1)sql"_s,
                           st);
    return StockValued;
}

// Goes through its refusals from the general to the particular: no tag, already closed, no lines,
// uncounted lines, lines without a valid value, variants that do not add up. Only then is the tag
// marked as closed.
int closeStockTag(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<qint64> id = tagIdByNumber(db, ctx.param(u"ST_Num"_s).toLongLong());
    if (!id)
        ctx.fail(StockCloseNoTag);
    if (*lockStockTag(db, *id))
        ctx.fail(StockCloseAlready);
    const engine::Params p{{u"St"_s, *id}};
    // The text ends inside its WHERE clause, so the uncounted test can simply append another AND
    // to it.
    const QString shown = shownStockTakingLines(u"D.K_Code"_s, {});
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM (%1) L"_s.arg(shown), p) == 0)
        ctx.fail(StockCloseNoLines);
    if (engine::args::countRows(db, u"SELECT COUNT(*) FROM (%1 AND D.Count1 IS NULL) L"_s.arg(shown), p) > 0)
        ctx.fail(StockCloseUncounted);
    // Looks for a line with a shortage or surplus but no value. scalar reads one value, and the
    // ordering makes that the lowest item code, so repeated attempts name the same item until it
    // is put right.
    const QVariant unvalued =
        db.scalar(shownStockTakingLines(u"D.K_Code"_s,
                                        u" AND D.DifKind IN ('K', 'E') AND COALESCE(D.DiffPrice, 0) = 0"_s) +
                      u" ORDER BY D.K_Code"_s,
                  p);
    // A line counted after the last valuation has no difference of its own yet: the closing refuses
    // what it cannot book either way.
    const QVariant stale =
        db.scalar(shownStockTakingLines(
                      u"D.K_Code"_s,
                      u" AND (D.Difrrence IS NULL OR ABS(ABS(D.RealMojodi - D.Count1) - D.Difrrence) > 0.0005"
                      u" OR (D.Difrrence > 0 AND COALESCE(D.DiffPrice, 0) = 0))"_s) +
                      u" ORDER BY D.K_Code"_s,
                  p);
    // A line valued at stock 2.3 and count 2.1 holds 0.2; if the count then becomes 2.0, the real
    // difference is 0.3 and the line is refused until it is valued again. The margin of 0.0005 is
    // half the last decimal that the stored difference keeps.
    if (!unvalued.isNull() || !stale.isNull()) {
        ctx.setOutput(u"K_Code"_s, unvalued.isNull() ? stale : unvalued);
        ctx.fail(StockCloseUnvalued);
    }
    // A tracked item's counted models, batches or serial numbers must make up its count, else its
    // difference could not be issued later.
    const QVariant uneven = db.scalar(shownStockTakingLines(u"D.K_Code"_s, uR"sql(
        AND ((K.Model_Flag = 1 AND ABS(D.Count1 - COALESCE((SELECT SUM(M.Qty) FROM M_StockTaking M
                  WHERE M.ST_Id = D.ST_ID AND M.D_ST_RowID = D.RowID), 0)) > 0.0005)
          OR (K.Exp_Flag = 1 AND ABS(D.Count1 - COALESCE((SELECT SUM(E.Qty) FROM Exp_StockTaking E
                  WHERE E.ST_Id = D.ST_ID AND E.D_ST_RowID = D.RowID), 0)) > 0.0005)
          OR (K.Serial_flag = 1 AND ABS(D.Count1 - (SELECT COUNT(*) FROM S_StockTaking S
                  WHERE S.ST_Id = D.ST_ID AND S.D_ST_RowID = D.RowID)) > 0.0005)
          OR (K.Model_Flag = 1 AND EXISTS (SELECT 1 FROM M_StockTaking M JOIN Model MD ON MD.M_Code = M.M_Code
                  WHERE M.ST_Id = D.ST_ID AND M.D_ST_RowID = D.RowID AND MD.Has_Color = 1
                    AND ABS(M.Qty - COALESCE((SELECT SUM(C.Qty) FROM C_StockTaking C WHERE C.ST_Id = D.ST_ID
                        AND C.A_Code = D.A_Code AND C.K_Code = D.K_Code AND C.M_Code = M.M_Code), 0)) > 0.0005))
          OR (K.Model_Flag = 1 AND EXISTS (SELECT 1 FROM C_StockTaking C WHERE C.ST_Id = D.ST_ID
                  AND C.A_Code = D.A_Code AND C.K_Code = D.K_Code AND C.Qty <> 0
                  AND NOT EXISTS (SELECT 1 FROM M_StockTaking M WHERE M.ST_Id = D.ST_ID AND M.D_ST_RowID = D.RowID
                      AND M.M_Code = C.M_Code)))))sql"_s) +
                                          u" ORDER BY D.K_Code"_s,
                                      p);
    // An item counted as 5 with models of 3 and 1 is refused here. The same goes for batches and
    // serial numbers, for the colours of a model that has them, and for colours counted under a
    // model that the line does not list. The caller gets the item's code.
    if (!uneven.isNull()) {
        ctx.setOutput(u"K_Code"_s, uneven);
        ctx.fail(StockCloseVariantsDiffer);
    }
    // Surpluses and shortages are summed apart and not set off against each other; COALESCE stores
    // 0 where a tag has none of a kind.
    db.exec(uR"sql(
        UPDATE H_StockTaking SET Finished = 1,
            SumOfAdd = (SELECT COALESCE(SUM(DiffPrice), 0) FROM D_StockTaking WHERE ST_ID = :St AND DifKind = 'E'),
            SumOfMissing = (SELECT COALESCE(SUM(DiffPrice), 0) FROM D_StockTaking WHERE ST_ID = :St AND DifKind = 'K')
        WHERE ST_ID = :St)sql"_s,
            p);
    return StockTagClosed;
}

} // namespace

// Builds the select for a tag's lines whose item is active and has a stock row in the tag's
// warehouse; other lines stay in the table but are passed over. The extra text must start with
// AND, may use the aliases D, H, K and I, and the caller has to bind :St.
QString shownStockTakingLines(const QString& columns, const QString& extra)
{
    return uR"sql(SELECT %1 FROM D_StockTaking D
        JOIN H_StockTaking H ON H.ST_ID = D.ST_ID
        JOIN KalaId K ON K.K_Code = D.K_Code AND K.Active = 1
        JOIN Inventory I ON I.A_Code = H.Stock_ACode AND I.K_Code = D.K_Code
        WHERE D.ST_ID = :St %2)sql"_s.arg(columns, extra);
}

// Three answers: nothing when the tag does not exist, false while it is open, true once it is
// closed. Callers must test for the empty case before they read the flag.
std::optional<bool> lockStockTag(engine::Connection& db, qint64 stId)
{
    // The locking clause comes from the dialect, as databases differ in it. The flag is read by
    // the same statement that takes the lock, so it cannot be out of date.
    const engine::ResultSet r =
        db.query(u"SELECT Finished FROM H_StockTaking WHERE ST_ID = :I"_s + db.dialect().forUpdate(),
                 {{u"I"_s, stId}});
    if (r.rows.isEmpty())
        return std::nullopt;
    return r.rows.first().value(0).toInt() != 0;
}

// The procedures that enter, refresh and fill counts answer with the same StockCount codes, so a
// caller can treat them alike; valuing and closing refuse with sets of their own.
void registerStockTakingProcedures()
{
    engine::procedures().add(u"New_StockTacking"_s, newStockTag);
    engine::procedures().add(u"Del_StockTaking"_s, deleteStockTag);
    engine::procedures().add(u"Set_StockTakingCount"_s, setStockCount);
    engine::procedures().add(u"Set_StockTakingCounts"_s, setStockCounts);
    engine::procedures().add(u"Refresh_StockTaking"_s, refreshStockLines);
    engine::procedures().add(u"Fill_StockTakingUncounted"_s, fillUncounted);
    engine::procedures().add(u"CalcArzesh_DStocking"_s, valueStockLines);
    engine::procedures().add(u"Close_StockTaking"_s, closeStockTag);
    // The list of goods to be counted, fed "Kala" and the memo "AName".
    core::registerDefaultTemplate({u"Rep_KalasForStockTaking"_s, u"ليست کالاهاي انبارگرداني"_s,
                                   u"کالا و انبار"_s, QByteArray(kKalasForStockTakingTemplate)});
}

} // namespace server::stock

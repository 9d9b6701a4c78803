/*
 * Computes two trade reports, an order suggestion from past sales and the book of goods movements
 * per warehouse and item. The suggestion is one grouped query whose rows are then finished in
 * code. The book has two paths that must give the same columns in the same order, a single SQL
 * statement and a sum built in memory, and groupTradeLinesInMemory chooses between them. Both
 * paths take their movement columns from kBookColumns, so that table decides what is summed and
 * where it appears. Filters are gathered as SQL text next to their bound parameters, and the two
 * have to be extended together.
 */
#include "TradeBook.h"

#include "StockReports.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/TradeLines.h"

#include "server/engine/RowReader.h"

#include <QHash>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

// Turns a null argument into nullopt, so callers can test for a filter and bind its value in one
// if statement.
std::optional<QString> bookTextArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// The goods filters of the book and the order suggestion over the goods row K.
QString bookGoodsConditions(engine::ProcedureContext& ctx, engine::Params& p)
{
    // Each filter adds its text and its parameter together, and an absent one adds neither. The
    // result starts with " AND", so the caller's statement needs a WHERE with something before it
    // (hence the WHERE 1 = 1) and a KalaId row named K.
    QString sql;
    if (const auto v = bookTextArg(ctx, u"K_Group"_s)) {
        // A good stores its section, not its group, so the group is matched through the section's
        // parent code. EXISTS keeps the goods row single, where a join could multiply it.
        sql +=
            uR"sql( AND EXISTS (SELECT 1 FROM GI_Kala G WHERE G.GI_Code = K.K_GI AND G.GI_PCode = :K_Group))sql"_s;
        p.insert(u"K_Group"_s, *v);
    }
    if (const auto v = bookTextArg(ctx, u"K_GroupItem"_s)) {
        sql += u" AND K.K_GI = :K_GroupItem"_s;
        p.insert(u"K_GroupItem"_s, *v);
    }
    if (const auto v = bookTextArg(ctx, u"K_Sazandeh"_s)) {
        sql += u" AND K.M_Code = :K_Sazandeh"_s;
        p.insert(u"K_Sazandeh"_s, *v);
    }
    return sql;
}

// Suggests how much of each sold item to order: net sales times a factor, less the stock on hand,
// and not below zero. Items with no sale or return line passing the filters do not appear.
int guessOrder(engine::ProcedureContext& ctx)
{
    // The error code doubles as the default, so a request without a factor reaches the check below
    // carrying that value.
    const double factor = engine::args::real(ctx, u"RequestParam"_s, GuessOrderBadFactor);
    if (factor < 0)
        ctx.fail(GuessOrderBadFactor);
    engine::Params p;
    QString sales, returns;
    // Adds one optional filter to the sales and the returns text at once and binds its value a
    // single time. The sales text keeps %1 for the party column and %2 for the date column, since
    // the two kinds of sale name their dates differently.
    const auto condition = [&](const QString& name, const std::optional<QString>& value, const QString& sale,
                               const QString& ret) {
        if (!value)
            return;
        p.insert(name, *value);
        sales += sale;
        returns += ret;
    };
    const auto party = bookTextArg(ctx, u"G_Code"_s);
    condition(u"G"_s, party, u" AND H.%1 = :G"_s, u" AND H.Credit_AccCode = :G"_s);
    condition(u"K"_s, bookTextArg(ctx, u"K_Code"_s), u" AND D.K_Code = :K"_s, u" AND D.K_Code = :K"_s);
    // Solar dates are compared as text, which gives date order as long as year, month and day have
    // fixed widths, as in 0000/00/00.
    condition(u"Az"_s, stock::tradeSolarDateOf(ctx.param(u"AzDate"_s)), u" AND H.%2 >= :Az"_s,
              u" AND H.BFO_Date >= :Az"_s);
    condition(u"Ta"_s, stock::tradeSolarDateOf(ctx.param(u"TaDate"_s)), u" AND H.%2 <= :Ta"_s,
              u" AND H.BFO_Date <= :Ta"_s);
    const QString goods = bookGoodsConditions(ctx, p);
    // The replacement works on a copy because sales is needed again for the counter sales. " AND
    // H.%2 >= :Az" becomes " AND H.FO_Date >= :Az" here and " AND H.R_FDate >= :Az" below.
    const QString wholesale =
        QString(sales).replace(u"%1"_s, u"Debit_AccCode"_s).replace(u"%2"_s, u"FO_Date"_s);
    const QString counter =
        QString(sales).replace(u"%1"_s, u"Debit_AccCode"_s).replace(u"%2"_s, u"R_FDate"_s);
    // Returns enter with a minus sign, so 50 sold and 8 returned give 42, and an item with returns
    // alone gets a negative sum. Lines are grouped before KalaId is joined, and the goods filters
    // apply to the joined row.
    const engine::ResultSet sold = ctx.db.query(uR"sql(
        SELECT S.K_Code, K.K_Name1, S.Q, K.All_Inventory
        FROM (SELECT K_Code, SUM(Q) AS Q FROM (
                SELECT D.K_Code, D.K_Qty1 AS Q FROM D_FO D JOIN H_FO H ON H.Id_FO = D.Id_FO WHERE 1 = 1%1
                UNION ALL
                SELECT D.K_Code, D.K_Qty1 FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R WHERE 1 = 1%2
                UNION ALL
                SELECT D.K_Code, -D.K_Qty1 FROM D_BFO D JOIN H_BFO H ON H.Id_BFO = D.Id_BFO WHERE 1 = 1%3) X
              GROUP BY K_Code) S
        JOIN KalaId K ON K.K_Code = S.K_Code
        WHERE 1 = 1%4
        ORDER BY S.K_Code)sql"_s.arg(wholesale, counter, returns, goods),
                                                p);
    QVariant partyName;
    if (party)
        partyName = ctx.db.scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :G)sql"_s,
                                  {{u"G"_s, *party}});
    // T_Name exists just when a party was asked for, so the header here and the rows in the loop
    // must test the same condition or the values shift by one column.
    engine::ResultSet out;
    out.columns = {u"K_Code"_s, u"K_Name"_s};
    if (party)
        out.columns << u"T_Name"_s;
    out.columns << u"_Sum"_s << u"All_Inventory"_s << u"Request"_s;
    for (const engine::Row& r : sold.rows) {
        const double sum = r[2].toDouble(), stock = r[3].toDouble();
        engine::Row row{r[0], r[1]};
        if (party)
            row << partyName;
        // With a sum of 40, a factor of 1.5 and a stock of 25 the request is 35; with a stock of
        // 80 it would be -20 and is raised to 0.
        row << sum << stock << std::max(0.0, sum * factor - stock);
        out.rows << row;
    }
    ctx.addResultSet(std::move(out));
    return GuessOrderComputed;
}

// One sum of the book: the lines of the range of a direction and of some note kinds (none: the kinds no
// other column of the direction takes).
QString bookSum(int dir, const char* kinds, const char* what, const char* column)
{
    // A leading "!" turns the list into an exclusion, and kinds + 1 steps over that sign before
    // the rest goes into the SQL as it stands.
    const QString kindTest = QLatin1String(kinds).startsWith(u'!')
                                 ? u"Kind NOT IN (%1)"_s.arg(QLatin1String(kinds + 1))
                                 : u"Kind IN (%1)"_s.arg(QLatin1String(kinds));
    // For {-1, "12", "V", "MasrafPrice"} the finished text is CAST(SUM(CASE WHEN InRange = 1 AND
    // Dir = -1 AND Kind IN (12) THEN V ELSE 0 END) AS BIGINT) AS MasrafPrice. The names InRange,
    // Dir, Kind, Q, Amt and V are columns of the inner union in tradeBook.
    const QString sum = u"SUM(CASE WHEN InRange = 1 AND Dir = %1 AND %2 THEN %3 ELSE 0 END)"_s.arg(dir).arg(
        kindTest, QLatin1String(what));
    // A sum of money is a whole number on both engines (PostgreSQL's SUM of integers is a numeric).
    return (what[0] == 'Q' ? sum : u"CAST(%1 AS BIGINT)"_s.arg(sum)) + u" AS "_s + QLatin1String(column);
}

// The book's sums of the range, in the columns' order: direction, note kinds ("!" the kinds no other
// column of the direction takes), the amount summed (Q quantity, Amt the invoice line's amount, V the value
// moved).
struct BookColumn {
    int dir;
    const char* kinds;
    const char* what;
    const char* column;
};
// The "!" lists must name the kinds that have a column of their own in that direction: 2, 3 and 10
// for receipts, and 1, 4, 5, 10 and 12 for issues. A kind given its own column but not added there
// would be counted twice, and the opening quantity plus receipts less issues would no longer reach
// the closing quantity.
const BookColumn kBookColumns[] = {
    {1, "2", "Q", "KhQty"},
    {1, "2", "Amt", "KhPrice"},
    {-1, "1", "Q", "FoQty"},
    {-1, "1", "Amt", "FoPrice"},
    {-1, "4", "Q", "BKhQty"},
    {-1, "4", "Amt", "BKhPrice"},
    {1, "3", "Q", "BFoQty"},
    {1, "3", "Amt", "BFoPrice"},
    {-1, "5", "Q", "ReQty"},
    {-1, "5", "V", "RePrice"},
    {-1, "12", "Q", "MasrafQty"},
    {-1, "12", "V", "MasrafPrice"},
    {1, "!2, 3, 10", "Q", "ResidQty"},
    {-1, "!1, 4, 5, 10, 12", "Q", "HavalehQty"},
    {-1, "10", "Q", "ErsalToProQty"},
    {-1, "10", "V", "ErsalToProPrice"},
    {1, "10", "Q", "DaryaftAzProQty"},
    {1, "10", "V", "DaryaftAzProPrice"},
};

// The book summed in memory (where the engine reads rows itself): the notes, the invoice lines' amounts and
// the note lines read once each, without the server's join of every line to its note and invoice line.
engine::ResultSet bookInMemory(engine::Connection& db, const QString& lineConditions,
                               const QString& rowConditions, const engine::Params& p)
{
    constexpr int kColumns = int(std::size(kBookColumns));
    struct Kinds {
        bool negate = false;
        QList<int> kinds;
        // For "!2, 3, 10" kind 3 is contained and negated, so it fails, while kind 7 is not
        // contained and passes.
        bool holds(int kind) const { return kinds.contains(kind) != negate; }
    };
    std::array<Kinds, kColumns> kinds;
    for (int i = 0; i < kColumns; ++i) {
        // The "!" has to be noted before remove strips it from spec. Trimming allows for the
        // blanks after the commas.
        QString spec = QLatin1String(kBookColumns[i].kinds);
        kinds[i].negate = spec.startsWith(u'!');
        for (const QString& k : spec.remove(u'!').split(u',', Qt::SkipEmptyParts))
            kinds[i].kinds << k.trimmed().toInt();
    }
    struct Note {
        int kind;
        bool inRange;
    };
    // Holds notes up to the end date, each marked by whether it falls on or after the start. A
    // line whose note is later finds nothing here and is skipped, which does the work of the
    // statement's join and date test.
    QHash<qint64, Note> notes;
    {
        const std::unique_ptr<engine::RowReader> r = engine::readRows(
            db,
            u"SELECT H.Id_Ghabz, H.GH_Kind, CASE WHEN H.GH_Date >= :Az THEN 1 ELSE 0 END FROM H_Ghabz H "
            "WHERE H.GH_Date <= :Ta"_s,
            p);
        while (r->next())
            notes.insert(r->integer(0), Note{int(r->integer(1)), r->integer(2) == 1});
    }
    // The invoice line's amount less its discount, by the line's RowID, for the kinds that carry one.
    const auto amounts = [&](const char* kind) {
        // The kind fills both the table and the column name, so "KH" reads Sum_KH - Price_Takhfif
        // from D_KH. The whole table is read, without the report's filters.
        QHash<qint64, qint64> out;
        const std::unique_ptr<engine::RowReader> r = engine::readRows(
            db, u"SELECT RowID, Sum_%1 - Price_Takhfif FROM D_%1"_s.arg(QLatin1String(kind)));
        while (r->next())
            out.insert(r->integer(0), r->integer(1));
        return out;
    };
    const QHash<qint64, qint64> purchases = amounts("KH"), salesReturns = amounts("BFO"),
                                sales = amounts("FO"), purchaseReturns = amounts("BKH");
    // The az fields sum what lies before the range and the ta fields all up to its end. q and m
    // are indexed like kBookColumns, and a column uses one of the two according to its what.
    struct Sums {
        std::array<double, kColumns> q{};
        std::array<qint64, kColumns> m{};
        std::array<bool, kColumns> any{}; // a line summed (a quantity sum is then a real number)
        double azQ = 0, taQ = 0;
        qint64 azV = 0, taV = 0;
        bool azAny = false, taAny = false;
    };
    QHash<QByteArray, Sums> byRow;
    QByteArray key, heldA, heldK;
    // Receipts and issues lie in twin tables, so one loop reads both and the sign in dir sets them
    // apart.
    for (const bool receipt : {true, false}) {
        const QString side = receipt ? u"Resid"_s : u"Havaleh"_s;
        const std::unique_ptr<engine::RowReader> r = engine::readRows(
            db,
            u"SELECT L.A_Code, L.K_Code, L.Id_%1, L.RowID, L.K_Qty1, L.Arzesh FROM D_%1 L WHERE 1 = 1"_s.arg(
                side) +
                lineConditions,
            p);
        const int dir = receipt ? 1 : -1;
        while (r->next()) {
            const auto note = notes.constFind(r->integer(2));
            if (note == notes.cend())
                continue;
            // The zero byte keeps the pairs ("1", "23") and ("12", "3") from sharing a key. The
            // lookup at the end builds its key in the same order and from UTF-8 bytes, and both
            // places have to change together.
            key = engine::textBytesOf(*r, 0, heldA).toByteArray();
            key.append('\0').append(engine::textBytesOf(*r, 1, heldK));
            Sums& s = byRow[key];
            const qint64 row = r->integer(3);
            const double q = r->take(4).toDouble();
            const qint64 v = r->integer(5);
            // The closing sums come before the range test because they cover earlier lines too. An
            // earlier line then adds to the opening sums and leaves through continue, as the
            // movement columns count the range alone.
            s.taQ += dir * q;
            s.taV += dir * v;
            s.taAny = true;
            if (!note->inRange) {
                s.azQ += dir * q;
                s.azV += dir * v;
                s.azAny = true;
                continue;
            }
            // A RowID does not tell which invoice table it belongs to, so direction and note kind
            // pick the map. Other kinds have no invoice, and a line missing from its map counts as
            // 0, like the statement's COALESCE.
            const QHash<qint64, qint64>* invoice = nullptr;
            if (receipt)
                invoice = note->kind == 2 ? &purchases : note->kind == 3 ? &salesReturns : nullptr;
            else
                invoice = note->kind == 1 ? &sales : note->kind == 4 ? &purchaseReturns : nullptr;
            const qint64 amount = invoice ? invoice->value(row, 0) : 0;
            for (int i = 0; i < kColumns; ++i) {
                if (kBookColumns[i].dir != dir || !kinds[i].holds(note->kind))
                    continue;
                s.any[i] = true;
                // The first letter is enough to tell Q, Amt and V apart. A new sort of amount
                // starting with another letter would fall into the default and be summed as V.
                switch (kBookColumns[i].what[0]) {
                case 'Q':
                    s.q[i] += q;
                    break;
                case 'A':
                    s.m[i] += amount;
                    break;
                default:
                    s.m[i] += v;
                }
            }
        }
    }
    // Inventory decides which rows exist: a pair without movements still gets a row of zeros, and
    // movements of a pair absent from Inventory are dropped. The statement's LEFT JOIN from
    // Inventory has the same effect.
    engine::ResultSet out = db.query(uR"sql(
        SELECT AN.A_Name, I.K_Code, K.K_Name1, I.A_Code
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code JOIN AnbarId AN ON AN.A_Code = I.A_Code
        WHERE 1 = 1%1
        ORDER BY I.A_Code, I.K_Code)sql"_s.arg(rowConditions),
                                     p);
    engine::ResultSet book;
    book.columns = {u"A_Name"_s, u"K_Code"_s, u"K_Name1"_s, u"AzDateMojodi"_s, u"AzDateArzesh"_s};
    for (const BookColumn& c : kBookColumns)
        book.columns << QLatin1String(c.column);
    book.columns << u"TaDateMojodi"_s << u"TaDateArzesh"_s << u"A_Code"_s;
    // A sum of no line is the whole number 0, as the statement's.
    const auto quantity = [](bool any, double q) { return any ? QVariant(q) : QVariant(qint64(0)); };
    for (const engine::Row& r : out.rows) {
        key = r[3].toString().toUtf8();
        key.append('\0').append(r[1].toString().toUtf8());
        // A key that was not found yields a default Sums, with zero amounts and the any flags
        // false.
        const Sums s = byRow.value(key);
        engine::Row row{r[0], r[1], r[2], quantity(s.azAny, s.azQ), s.azV};
        for (int i = 0; i < kColumns; ++i)
            row << (kBookColumns[i].what[0] == 'Q' ? quantity(s.any[i], s.q[i]) : QVariant(s.m[i]));
        row << quantity(s.taAny, s.taQ) << s.taV << r[3];
        book.rows.push_back(std::move(row));
    }
    return book;
}

// Gives, per warehouse and item, the opening stock, the movements of the range by kind and the
// closing stock, as quantities and values. A missing start or end date is replaced by a text that
// sorts before or after real dates, so that side stays open.
int tradeBook(engine::ProcedureContext& ctx)
{
    // The first argument and the view are accepted: the view chooses the columns the form shows.
    engine::Params p{{u"Az"_s, stock::tradeSolarDateOf(ctx.param(u"AzDate"_s)).value_or(u"0000/00/00"_s)},
                     {u"Ta"_s, stock::tradeSolarDateOf(ctx.param(u"TaDate"_s)).value_or(u"9999/99/99"_s)}};
    // The same filter is written twice, for the note lines as L and for the inventory rows as I.
    // The goods filters go to rows alone because they need the goods row K, which the line queries
    // do not join; sums of other items are then simply not picked up.
    QString lines, rows;
    if (const auto a = bookTextArg(ctx, u"A_Code"_s)) {
        p.insert(u"A"_s, *a);
        lines += u" AND L.A_Code = :A"_s;
        rows += u" AND I.A_Code = :A"_s;
    }
    if (const auto k = bookTextArg(ctx, u"K_Code"_s)) {
        p.insert(u"K"_s, *k);
        lines += u" AND L.K_Code = :K"_s;
        rows += u" AND I.K_Code = :K"_s;
    }
    rows += bookGoodsConditions(ctx, p);
    QStringList sums;
    for (const BookColumn& c : kBookColumns)
        sums << bookSum(c.dir, c.kinds, c.what, c.column);
    if (stock::groupTradeLinesInMemory(ctx.db)) {
        ctx.addResultSet(bookInMemory(ctx.db, lines, rows, p));
        return 0;
    }
    // The invoice kinds' amounts are their lines' (the note line keeps the invoice line's RowID).
    const QString sql = uR"sql(
        SELECT AN.A_Name, I.K_Code, K.K_Name1,
            COALESCE(M.AzQ, 0) AS AzDateMojodi, COALESCE(M.AzV, 0) AS AzDateArzesh,
            %1,
            COALESCE(M.TaQ, 0) AS TaDateMojodi, COALESCE(M.TaV, 0) AS TaDateArzesh, I.A_Code
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code JOIN AnbarId AN ON AN.A_Code = I.A_Code
        LEFT JOIN (
            SELECT A_Code, K_Code,
                SUM(CASE WHEN InRange = 0 THEN Dir * Q ELSE 0 END) AS AzQ,
                CAST(SUM(CASE WHEN InRange = 0 THEN Dir * V ELSE 0 END) AS BIGINT) AS AzV,
                %2,
                SUM(Dir * Q) AS TaQ, CAST(SUM(Dir * V) AS BIGINT) AS TaV
            FROM (
                SELECT L.A_Code, L.K_Code, H.GH_Kind AS Kind, 1 AS Dir, L.K_Qty1 AS Q, L.Arzesh AS V,
                    CASE WHEN H.GH_Date >= :Az THEN 1 ELSE 0 END AS InRange,
                    COALESCE(P.Sum_KH - P.Price_Takhfif, R.Sum_BFO - R.Price_Takhfif, 0) AS Amt
                FROM D_Resid L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Resid
                LEFT JOIN D_KH P ON P.RowID = L.RowID AND H.GH_Kind = 2
                LEFT JOIN D_BFO R ON R.RowID = L.RowID AND H.GH_Kind = 3
                WHERE H.GH_Date <= :Ta%3
                UNION ALL
                SELECT L.A_Code, L.K_Code, H.GH_Kind, -1, L.K_Qty1, L.Arzesh,
                    CASE WHEN H.GH_Date >= :Az THEN 1 ELSE 0 END,
                    COALESCE(S.Sum_FO - S.Price_Takhfif, B.Sum_BKH - B.Price_Takhfif, 0)
                FROM D_Havaleh L JOIN H_Ghabz H ON H.Id_Ghabz = L.Id_Havaleh
                LEFT JOIN D_FO S ON S.RowID = L.RowID AND H.GH_Kind = 1
                LEFT JOIN D_BKH B ON B.RowID = L.RowID AND H.GH_Kind = 4
                WHERE H.GH_Date <= :Ta%3) X
            GROUP BY A_Code, K_Code) M ON M.A_Code = I.A_Code AND M.K_Code = I.K_Code
        WHERE 1 = 1%4
        ORDER BY I.A_Code, I.K_Code)sql"_s;
    QStringList outer;
    for (const QString& s : sums) {
        // The name is taken after the last " AS ", since a money sum has an earlier one inside its
        // cast: "CAST(SUM(...) AS BIGINT) AS KhPrice" gives KhPrice. COALESCE then turns the
        // missing sums of a pair without movements into 0.
        const QString column = s.section(u" AS "_s, -1);
        outer << u"COALESCE(M.%1, 0) AS %1"_s.arg(column);
    }
    // %3 stands in both halves of the union, so the line filters reach receipts and issues alike.
    // The four texts are put in by one arg call, so their order has to follow the numbers.
    ctx.addResultSet(
        ctx.db.query(sql.arg(outer.join(u", "_s), sums.join(u",\n                "_s), lines, rows), p));
    return 0;
}

} // namespace

void registerTradeBook()
{
    engine::procedures().add(u"Guess_Order"_s, guessOrder);
    engine::procedures().add(u"usp_RepDaftar_KhFo"_s, tradeBook);
}

} // namespace server::tradereports

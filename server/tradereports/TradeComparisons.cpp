/*
 * Compares trade totals by group, section or maker, sums sales and returns per maker, and ranks
 * the best or least sold items. Each report collects its arguments in a TradeFilter and then takes
 * one of two paths, chosen by groupTradeLinesInMemory. One wraps the statement from
 * tradeLineAmountsStatement in a grouping query; the other sums lines per item in itemSumsInMemory
 * and attaches sections, makers and names from lookup tables. The in-memory path must copy what
 * the SQL does through inner joins and ORDER BY, so a change to one path belongs in the other as
 * well.
 */
#include "TradeComparisons.h"

#include "TradeSummary.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/TradeLines.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace server::tradereports
{

namespace
{

using server::stock::TradeFilter;
using server::stock::TradeKind;

std::optional<QString> textArg(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = engine::args::optionalText(ctx, name);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

std::optional<QString> dateArg(engine::ProcedureContext& ctx, const QString& name)
{
    return stock::tradeSolarDateOf(ctx.param(name));
}

// The grouping of each comparison basis over the lean lines L: summed per section or maker first, so the
// names are joined to a few rows rather than to every line.
QString compareStatement(const QString& kind, const QString& lines)
{
    // Lines are summed per section first and the sections then rolled up to their parent. MAX just
    // picks the group's name, which is the same on all rows of one parent code. The inner joins
    // leave out goods without a section and sections without an existing parent.
    if (kind == u"KG")
        return uR"sql(
        SELECT S.GI_PCode AS Code, MAX(G.GI_Name) AS Name, CAST(ROUND(SUM(T.SumPrice)) AS BIGINT) AS SumPrice
        FROM (SELECT L.K_GI AS K_GI, CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT) AS SumPrice FROM ()sql"_s +
               lines + uR"sql() L GROUP BY L.K_GI) T
        JOIN GI_Kala S ON S.GI_Code = T.K_GI JOIN GI_Kala G ON G.GI_Code = S.GI_PCode
        GROUP BY S.GI_PCode ORDER BY S.GI_PCode)sql"_s;
    if (kind == u"KI")
        return uR"sql(
        SELECT T.K_GI AS Code, S.GI_Name AS Name, T.SumPrice AS SumPrice
        FROM (SELECT L.K_GI AS K_GI, CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT) AS SumPrice FROM ()sql"_s +
               lines + uR"sql() L GROUP BY L.K_GI) T
        JOIN GI_Kala S ON S.GI_Code = T.K_GI ORDER BY T.K_GI)sql"_s;
    // Any basis other than KG and KI ends here as a comparison of makers, so the caller has to
    // reject unknown ones beforehand.
    return uR"sql(
        SELECT T.M_Code AS Code, M.SZ_Name AS Name, T.SumPrice AS SumPrice
        FROM (SELECT L.M_Code AS M_Code, CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT) AS SumPrice FROM ()sql"_s +
           lines + uR"sql() L GROUP BY L.M_Code) T
        JOIN Sazandeh M ON M.M_Code = T.M_Code ORDER BY T.M_Code)sql"_s;
}

// Per item, the passing lines' sums, read in memory; the goods with their columns the summaries group by.
struct ItemSums {
    bool seen = false; // a line of the item passed, whatever its sums
    double qty = 0;
    qint64 gross = 0, discount = 0;
};

// Adds up the passing lines by the item's numeric id, which indexes a vector, and turns ids into
// code bytes at the end. The pairs come out in id order, not code order, so callers sort them or
// put them in an ordered map.
std::vector<std::pair<QByteArray, ItemSums>> itemSumsInMemory(engine::Connection& db, TradeKind kind,
                                                              const TradeFilter& f)
{
    stock::TradeTexts texts;
    std::vector<ItemSums> byId;
    stock::readTradeLines(db, kind, f, texts, [&](const stock::TradeLineRow& l) {
        // A negative id cannot index the vector, so such a line joins no item.
        if (l.item < 0)
            return;
        // The vector grows to the highest id met. If ids 0 and 3 occur it has four slots, and 1
        // and 2 stay unseen and are dropped below.
        if (int(byId.size()) <= l.item)
            byId.resize(l.item + 1);
        ItemSums& s = byId[l.item];
        s.seen = true;
        s.qty += l.qty;
        s.gross += l.gross;
        s.discount += l.discount;
    });
    std::vector<std::pair<QByteArray, ItemSums>> out;
    for (int id = 0; id < int(byId.size()); ++id)
        if (byId[id].seen)
            out.emplace_back(texts.bytes(id), byId[id]);
    return out;
}

// Every goods row by its code: (K_Code, K_GI, M_Code, K_Name1, K_CodeUser, K_CodeFani, Barcode).
QHash<QByteArray, engine::Row> goodsRows(engine::Connection& db)
{
    // Callers address the fields by position (1 section, 2 maker, 3 name, 4 to 6 the other codes),
    // so the order of the SELECT must not change without them.
    QHash<QByteArray, engine::Row> goods;
    for (engine::Row& r :
         db.query(u"SELECT K_Code, K_GI, M_Code, K_Name1, K_CodeUser, K_CodeFani, Barcode FROM KalaId"_s)
             .rows)
        goods.insert(r[0].toString().toUtf8(), std::move(r));
    return goods;
}

// Sums per code (the code's bytes), in the code's order; a null code is no row.
using CodeSums = std::map<QByteArray, qint64>;

// Gives the same three columns as compareStatement. Item sums are first gathered by section or
// maker code, and the names are attached afterwards.
engine::ResultSet compareInMemory(engine::Connection& db, TradeKind kind, const TradeFilter& f,
                                  const QString& basis)
{
    const auto items = itemSumsInMemory(db, kind, f);
    const QHash<QByteArray, engine::Row> goods = goodsRows(db);
    CodeSums sums;
    // Items without a goods row are passed over, as the net amount cannot be assigned to a section
    // or maker.
    for (const auto& [code, s] : items) {
        const auto g = goods.constFind(code);
        if (g == goods.cend())
            continue;
        const QVariant& key = (*g)[basis == u"KM" ? 2 : 1];
        if (!key.isNull())
            sums[key.toString().toUtf8()] += s.gross - s.discount;
    }
    engine::ResultSet out;
    out.columns = {u"Code"_s, u"Name"_s, u"SumPrice"_s};
    if (basis == u"KM") {
        QHash<QByteArray, QVariant> names;
        for (const engine::Row& r : db.query(u"SELECT M_Code, SZ_Name FROM Sazandeh"_s).rows)
            names.insert(r[0].toString().toUtf8(), r[1]);
        // The map runs in byte order of the codes, which stands in for the statement's ORDER BY. A
        // code without a named maker gives no row, like the inner join.
        for (const auto& [code, sum] : sums)
            if (const auto n = names.constFind(code); n != names.cend())
                out.rows.push_back({QString::fromUtf8(code), *n, sum});
        return out;
    }
    QHash<QByteArray, engine::Row> sections;
    for (engine::Row& r : db.query(u"SELECT GI_Code, GI_Name, GI_PCode FROM GI_Kala"_s).rows)
        sections.insert(r[0].toString().toUtf8(), std::move(r));
    if (basis == u"KI") {
        for (const auto& [code, sum] : sums)
            if (const auto s = sections.constFind(code); s != sections.cend())
                out.rows.push_back({QString::fromUtf8(code), (*s)[1], sum});
        return out;
    }
    // A group is the parent of its sections; a section whose parent is no row belongs to no group.
    CodeSums groups;
    // Rolls sections up to groups: if sections 11 and 12 have the parent 1 and sums of 300 and
    // 200, group 1 gets 500.
    for (const auto& [code, sum] : sums) {
        const auto s = sections.constFind(code);
        if (s == sections.cend() || (*s)[2].isNull())
            continue;
        const QByteArray parent = (*s)[2].toString().toUtf8();
        if (sections.contains(parent))
            groups[parent] += sum;
    }
    // The lookup by value needs no test, since a parent entered groups only after it was found
    // among the sections.
    for (const auto& [code, sum] : groups)
        out.rows.push_back({QString::fromUtf8(code), sections.value(code)[1], sum});
    return out;
}

// Sums sales, discounts and returns per maker in memory, with the columns and order of the
// statement in makerRows.
engine::ResultSet makersInMemory(engine::Connection& db, const TradeFilter& f)
{
    struct MakerSums {
        qint64 sales = 0, discounts = 0, returns = 0;
    };
    const QHash<QByteArray, engine::Row> goods = goodsRows(db);
    std::map<QByteArray, MakerSums> makers;
    // Sales and returns are read one after the other into the same map. An entry starts at zero,
    // so a maker with returns but no sales still gets a row.
    for (const TradeKind kind : {TradeKind::Sale, TradeKind::SaleReturn})
        for (const auto& [code, s] : itemSumsInMemory(db, kind, f)) {
            const auto g = goods.constFind(code);
            if (g == goods.cend() || (*g)[2].isNull())
                continue;
            MakerSums& m = makers[(*g)[2].toString().toUtf8()];
            // Sales keep gross and discount in separate columns, while returns are netted: a
            // return of 100 gross with a discount of 10 adds 90.
            if (kind == TradeKind::Sale) {
                m.sales += s.gross;
                m.discounts += s.discount;
            } else {
                m.returns += s.gross - s.discount;
            }
        }
    QHash<QByteArray, engine::Row> names;
    for (engine::Row& r : db.query(u"SELECT M_Code, SZ_Name, SZ_B_Name FROM Sazandeh"_s).rows)
        names.insert(r[0].toString().toUtf8(), std::move(r));
    engine::ResultSet out;
    out.columns = {u"S_Code"_s, u"S_Name"_s, u"SB_Code"_s, u"SumFo"_s, u"SumTakh"_s, u"SumBFo"_s};
    for (const auto& [code, m] : makers)
        if (const auto n = names.constFind(code); n != names.cend())
            out.rows.push_back({QString::fromUtf8(code), (*n)[1], (*n)[2], m.sales, m.discounts, m.returns});
    return out;
}

engine::ResultSet compareRows(engine::ProcedureContext& ctx, TradeKind kind)
{
    // Upper case makes the basis independent of how it was typed; a null argument becomes an empty
    // text and fails the test below.
    const QString basis = engine::args::optionalText(ctx, u"Kind"_s).toString().toUpper();
    if (basis != u"KG" && basis != u"KI" && basis != u"KM") {
        // An unknown basis yields an empty result that still has its columns, not an error.
        engine::ResultSet none;
        none.columns = {u"Code"_s, u"Name"_s, u"SumPrice"_s};
        return none;
    }
    TradeFilter f;
    f.party = textArg(ctx, u"TCode"_s);
    f.fromDate = dateArg(ctx, u"AzDate"_s);
    f.toDate = dateArg(ctx, u"TaDate"_s);
    if (stock::groupTradeLinesInMemory(ctx.db))
        return compareInMemory(ctx.db, kind, f, basis);
    // The parameters belong to the names inside lines, so both have to go into the same query.
    const auto [lines, params] = stock::tradeLineAmountsStatement(kind, f);
    return ctx.db.query(compareStatement(basis, lines), params);
}

// Gives per maker the gross sales, their discounts and the net returns, optionally for one maker
// and a range of dates.
engine::ResultSet makerRows(engine::ProcedureContext& ctx)
{
    TradeFilter f;
    f.maker = textArg(ctx, u"M_Code"_s);
    f.fromDate = dateArg(ctx, u"AzDate"_s);
    f.toDate = dateArg(ctx, u"TaDate"_s);
    if (stock::groupTradeLinesInMemory(ctx.db))
        return makersInMemory(ctx.db, f);
    // params is left modifiable because the returns' parameters are merged into it: both
    // statements become parts of one query with one parameter set. They share the filter f, so
    // maker and dates are the same on both sides.
    auto [sales, params] = stock::tradeLineAmountsStatement(TradeKind::Sale, f);
    const auto [returns, returnParams] = stock::tradeLineAmountsStatement(TradeKind::SaleReturn, f);
    params.insert(returnParams);
    // Every line once under its side, summed per maker: a sale's gross and discount, a return's net.
    return ctx.db.query(uR"sql(
        SELECT X.M_Code AS S_Code, MAX(M.SZ_Name) AS S_Name, MAX(M.SZ_B_Name) AS SB_Code,
            CAST(ROUND(SUM(X.Fo)) AS BIGINT) AS SumFo, CAST(ROUND(SUM(X.Takh)) AS BIGINT) AS SumTakh,
            CAST(ROUND(SUM(X.BFo)) AS BIGINT) AS SumBFo
        FROM (
            SELECT S.M_Code AS M_Code, SUM(S.Gross) AS Fo, SUM(S.Takhfif) AS Takh, 0 AS BFo FROM ()sql"_s +
                            sales + uR"sql() S GROUP BY S.M_Code
            UNION ALL
            SELECT R.M_Code, 0, 0, SUM(R.PriceKoll) FROM ()sql"_s +
                            returns + uR"sql() R GROUP BY R.M_Code
        ) X JOIN Sazandeh M ON M.M_Code = X.M_Code
        GROUP BY X.M_Code ORDER BY X.M_Code)sql"_s,
                        params);
}

// Ranks the sold items by quantity or net amount and returns the first count of them, in the
// layout of the statement in minMaxSale.
engine::ResultSet minMaxInMemory(engine::Connection& db, const TradeFilter& f, int count, bool quantities,
                                 bool best, const QString& codeKind)
{
    // The ranked entries keep pointers into this table, so it must live, unchanged, until the rows
    // are written.
    const QHash<QByteArray, engine::Row> goods = goodsRows(db);
    struct Ranked {
        const engine::Row* item;
        QByteArray code;
        double qty;
        qint64 amount;
    };
    std::vector<Ranked> ranked;
    for (const auto& [code, s] : itemSumsInMemory(db, TradeKind::Sale, f))
        if (const auto g = goods.constFind(code); g != goods.cend())
            ranked.push_back(Ranked{&*g, code, s.qty, s.gross - s.discount});
    // By the total, a tie by the item's code.
    std::sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
        // Equal totals skip this branch and fall to the code, always ascending. Items B and A with
        // 10 each are listed as A, B whether the best or the least are wanted.
        if (quantities ? a.qty != b.qty : a.amount != b.amount)
            return quantities ? (best ? a.qty > b.qty : a.qty < b.qty)
                              : (best ? a.amount > b.amount : a.amount < b.amount);
        return a.code < b.code;
    });
    // Picks the position in goodsRows of the code to show: user code, technical code or barcode,
    // and for any other text the item's own code. The CASE in minMaxSale makes the same choice.
    const int shown = codeKind == u"UC" ? 4 : codeKind == u"FC" ? 5 : codeKind == u"BC" ? 6 : 0;
    engine::ResultSet out;
    out.columns = {u"Sum_FO"_s, u"K_Name1"_s, u"K_UserCode"_s, u"K_Code"_s};
    // The smaller of the two counts is the limit, so asking for 10 of 3 sold items returns 3 rows.
    for (int i = 0; i < std::min<int>(count, int(ranked.size())); ++i) {
        const engine::Row& k = *ranked[i].item;
        out.rows.push_back(
            {quantities ? QVariant(ranked[i].qty) : QVariant(ranked[i].amount), k[3], k[shown], k[0]});
    }
    return out;
}

// Checks count, field and sale kind in turn, each with its own error code, before any data is
// read.
int minMaxSale(engine::ProcedureContext& ctx)
{
    // A missing count converts to 0 and so fails like a negative one; 1 is the smallest accepted.
    const int count = engine::args::optionalInt(ctx, u"No"_s).toInt();
    if (count < 1)
        ctx.fail(MinMaxBadCount);
    const QString field = engine::args::optionalText(ctx, u"RepField"_s).toString().toLower();
    if (field != u"q" && field != u"p")
        ctx.fail(MinMaxBadField);
    const QString saleKind = engine::args::optionalText(ctx, u"Fo_Kind"_s).toString().toUpper();
    if (saleKind != u"FO" && saleKind != u"RE")
        ctx.fail(MinMaxBadKind);
    TradeFilter f;
    f.sales = saleKind == u"FO" ? TradeFilter::Sales::Wholesale : TradeFilter::Sales::Counter;
    f.fromDate = dateArg(ctx, u"AzDate"_s);
    f.toDate = dateArg(ctx, u"TADate"_s);
    f.group = textArg(ctx, u"K_Group"_s);
    f.section = textArg(ctx, u"K_GroupItem"_s);
    f.maker = textArg(ctx, u"K_Sazandeh"_s);
    // Just the value 1 asks for the best sellers. Anything else, a missing argument included,
    // lists the least sold first.
    const bool best = engine::args::optionalInt(ctx, u"RepKind"_s).toInt() == 1;
    if (stock::groupTradeLinesInMemory(ctx.db)) {
        ctx.addResultSet(minMaxInMemory(ctx.db, f, count, field == u"q", best,
                                        engine::args::optionalText(ctx, u"CodeKind"_s).toString()));
        return int(MinMaxComputed);
    }
    auto [lines, params] = stock::tradeLineAmountsStatement(TradeKind::Sale, f);
    // Quantities keep their fraction, while amounts are rounded to whole numbers.
    const QString total = field == u"q" ? u"SUM(L.Qty)"_s : u"CAST(ROUND(SUM(L.PriceKoll)) AS BIGINT)"_s;
    const QString codeKind = engine::args::optionalText(ctx, u"CodeKind"_s).toString();
    // "AC" matches no WHEN below, so an empty code kind falls to the ELSE and shows K_Code.
    params.insert(u"CodeKind"_s, codeKind.isEmpty() ? u"AC"_s : codeKind);
    params.insert(u"No"_s, count);
    // The limit applies after the join and the ordering, so items without a goods row take up no
    // place in the list. Ordering by K_Code second makes the cut repeatable when totals are equal
    // at the limit.
    ctx.addResultSet(ctx.db.query(uR"sql(
        SELECT T.Sum_FO AS Sum_FO, K.K_Name1 AS K_Name1,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            K.K_Code AS K_Code
        FROM (SELECT L.K_Code AS K_Code, %1 AS Sum_FO FROM (%2) L GROUP BY L.K_Code) T
        JOIN KalaId K ON K.K_Code = T.K_Code
        ORDER BY T.Sum_FO %3, T.K_Code
        LIMIT :No)sql"_s.arg(total, lines, best ? u"DESC"_s : u"ASC"_s),
                                  params));
    return int(MinMaxComputed);
}

} // namespace

// Kinds count from 1 and the array from 0, so 3 gives Rep_CompareBFO. A kind outside 1 to 4 gives
// an empty name.
QString compareFunctionName(int summaryKind)
{
    static const char* const names[] = {"Rep_CompareFO", "Rep_CompareKH", "Rep_CompareBFO", "Rep_CompareBKH"};
    return summaryKind >= 1 && summaryKind <= 4 ? QLatin1String(names[summaryKind - 1]) : QString();
}

void registerTradeComparisons()
{
    // kind is captured by value because the function runs long after the loop variable is gone.
    // The result of summaryTradeKind is dereferenced without a test, so the loop must stay within
    // kinds it knows.
    for (int kind = 1; kind <= 4; ++kind)
        engine::procedures().addFunction(compareFunctionName(kind), [kind](engine::ProcedureContext& ctx) {
            return compareRows(ctx, *summaryTradeKind(kind));
        });
    // makerRows returns its rows and is added as a function; minMaxSale returns a status and hands
    // its rows to the context, so it is added as a procedure.
    engine::procedures().addFunction(u"Rep_SummerySazandeh"_s, makerRows);
    engine::procedures().add(u"rpt_MinMax_Sale"_s, minMaxSale);
}

} // namespace server::tradereports

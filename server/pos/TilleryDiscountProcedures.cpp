/*
 * Stores, edits, deletes and reorders the till's discount rules, and works out what the rules in
 * force take off a sale line. Each writer first takes the rule counter's lock, so its checks of
 * ids, days and priorities hold until it writes. A rule's listed goods are not parameters:
 * New_TilleryDiscount and Edit_TilleryDiscount read them from the connection's temporary work
 * table, which has to be prepared and filled beforehand. The reading side picks a rule through the
 * one condition kInForce, with the server's Solar date and time, and tilleryDiscountOf turns its
 * terms into money. Code after a ctx.fail relies on that call not returning.
 */
#include "TilleryDiscountProcedures.h"

#include "TilleryDiscountLists.h"

#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/goods/KalaEditProcedures.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

extern const char* const kPosTakhfifTemplate;

namespace server::pos
{

namespace
{

// The rule tables are the line-entry module's; a line's discount looks its item up among the rules' goods.
const char* const kTilleryDiscountIndexes = R"sql(
CREATE INDEX IX_TilleryDiscount_D_Kala ON TilleryDiscount_D (RD_KCode, RD_ID);
CREATE INDEX IX_TilleryDiscount_Kind ON TilleryDiscount_H (Dis_KindOfKala, Dis_IsActive);
)sql";

// Locking, reading, raising and allocating must all use this one key, or the writers would no
// longer wait for each other.
const QString kRuleCounter = u"TilleryDiscount_H.RD_ID"_s;

// Every writer takes the counter row first (created after the highest id, for rules another path stored).
void lockRules(engine::Connection& db)
{
    const qint64 highest =
        db.scalar(uR"sql(SELECT COALESCE(MAX(RD_ID), 0) FROM TilleryDiscount_H)sql"_s).toLongLong();
    engine::lockNumber(db, kRuleCounter, highest);
}

// A Solar text (unpadded accepted) or a date, as the padded "yyyy/mm/dd" the tables keep; empty when none.
QString solarOf(const QVariant& v)
{
    // Date values are handled before the text path, because their own text form is not a Solar
    // date.
    if (v.typeId() == QMetaType::QDate)
        return DateToSolarStr(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateToSolarStr(v.toDateTime());
    const QString t = v.toString().trimmed();
    quint16 y = 0, m = 0, d = 0;
    if (!IsValidSolarDate(t) || !SplitDateText(t, y, m, d))
        return {};
    // The padding is what lets dates be compared as text: '1403/1/5' would sort after
    // '1403/02/01', while '1403/01/05' sorts before it.
    return QString::asprintf("%04u/%02u/%02u", unsigned(y), unsigned(m), unsigned(d));
}

// "hh:mm:ss" (or "hh:mm", seconds 0) of a valid time; the default when empty; null when none.
QString timeOf(const QVariant& v, const char* empty)
{
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t == u"  :  :  "_s || t == u"::"_s)
        return QLatin1String(empty);
    // The seconds group may be absent; its capture is then empty and toInt gives 0, so "9:5"
    // becomes "09:05:00".
    static const QRegularExpression form(uR"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"_s);
    const auto m = form.match(t);
    if (!m.hasMatch())
        return {};
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only the shape: "25:10" matches it but makes an invalid QTime, and comes
    // back null like a text that does not match.
    return time.isValid() ? time.toString(u"hh:mm:ss"_s) : QString();
}

// A rule header after cleaning: padded Solar dates, "hh:mm:ss" times, and freeQty as the raw value
// of a Currency (ten-thousandths), which is a percentage or an amount depending on freeKind.
struct RuleFields {
    QString from, to, fromTime, toTime, note, kind;
    int freeKind = 0;
    qint64 freeQty = 0;
};

// The fields checked as the editor checks them; refuses the call otherwise.
RuleFields readRule(engine::ProcedureContext& ctx)
{
    RuleFields r;
    // solarOf and timeOf report bad input as an empty text, so the check further down covers
    // missing and malformed values alike.
    r.from = solarOf(ctx.param(u"Dis_FromDate"_s));
    r.to = solarOf(ctx.param(u"Dis_ToDate"_s));
    r.fromTime = timeOf(ctx.param(u"Dis_FromTime"_s), kDefaultFromTime);
    r.toTime = timeOf(ctx.param(u"Dis_ToTime"_s), kDefaultToTime);
    r.note = engine::args::text(ctx, u"Dis_Note"_s);
    r.kind = engine::args::text(ctx, u"Dis_KindOfKala"_s).toUpper();
    r.freeKind = ctx.param(u"Dis_FreeKind"_s).toInt();
    r.freeQty = engine::args::money(ctx, u"Dis_FreeQty"_s);
    const bool wholeInvoice = r.kind == QLatin1String(kWholeInvoiceRule);
    // Equal dates pass, giving a one-day rule. The two times are not compared with each other, as
    // they belong to different ends of the range: 22:00 on the first day to 06:00 on the next is a
    // valid rule.
    if (r.note.isEmpty() || r.note.size() > 250 || r.from.isEmpty() || r.to.isEmpty() || r.from > r.to ||
        r.fromTime.isEmpty() || r.toTime.isEmpty() ||
        (!wholeInvoice && r.kind != QLatin1String(kListedGoodsRule)))
        ctx.fail(TilleryDiscountFailed);
    if (wholeInvoice) {
        // A whole-invoice rule needs a discount above zero, and a percentage of at most 100, which
        // is 1,000,000 as a raw value. Exactly 100 percent is accepted.
        if ((r.freeKind != DiscountAmount && r.freeKind != DiscountPercent) || r.freeQty <= 0 ||
            (r.freeKind == DiscountPercent && r.freeQty > Currency::fromUnits(100).raw()))
            ctx.fail(TilleryDiscountFailed);
    } else {
        // The goods of a listed rule carry their own discounts in TilleryDiscount_D, so whatever
        // kind and value the caller sent for the header is dropped.
        r.freeKind = DiscountPerItem;
        r.freeQty = 0;
    }
    return r;
}

// The editor's date check, run again under the counter's lock: an "A" rule meets every rule whose days
// meet its own, an "L" rule only the "A" rules (bounds inclusive).
bool overlaps(engine::Connection& db, const RuleFields& r, qint64 self)
{
    // An edit passes its own id so that the rule's stored days do not count against it; a new rule
    // passes 0.
    return engine::args::countRows(
               db, ruleOverlapSql(),
               {{u"Self"_s, self}, {u"From"_s, r.from}, {u"To"_s, r.to}, {u"Kind"_s, r.kind}}) > 0;
}

// The goods of the work table into the rule; refuses an unknown or repeated item or a bad discount.
void storeGoods(engine::ProcedureContext& ctx, qint64 id)
{
    engine::Connection& db = ctx.db;
    // The LEFT JOIN keeps an item KalaId does not know as a row with a null last column, so it can
    // be refused; an inner join would drop it silently. Inserting in K_RowId order keeps the
    // user's order in the rule.
    const engine::ResultSet goods = db.query(uR"sql(
        SELECT T.K_Code, T.K_Price, T.Kind, K.K_Code FROM TmpKalaTillery_Discount T
        LEFT JOIN KalaId K ON K.K_Code = T.K_Code ORDER BY T.K_RowId)sql"_s);
    // A listed-goods rule without goods is refused.
    if (goods.rows.empty())
        ctx.fail(TilleryDiscountFailed);
    QSet<QString> seen;
    for (const auto& row : goods.rows) {
        const QString code = row[0].toString().trimmed();
        const qint64 value = engine::args::moneyOf(row[1]);
        // The work table holds the kind as a flag: set means percent, clear means an amount per
        // unit.
        const int kind = row[2].toBool() ? DiscountPercent : DiscountAmount;
        // Codes are compared after trimming, so the same code with trailing blanks counts as a
        // repeat. Unlike a whole-invoice rule, an item may have a discount of 0.
        if (row[3].isNull() || seen.contains(code) || value < 0 ||
            (kind == DiscountPercent && value > Currency::fromUnits(100).raw()))
            ctx.fail(TilleryDiscountFailed);
        seen.insert(code);
        db.exec(uR"sql(
            INSERT INTO TilleryDiscount_D (RD_ID, RD_KCode, RD_FreeKind, RD_FreeQty) VALUES (:Id, :C, :K, :Q))sql"_s,
                {{u"Id"_s, id}, {u"C"_s, code}, {u"K"_s, kind}, {u"Q"_s, value}});
    }
}

// One set of values for both the INSERT and the UPDATE of the header; a name added here must
// appear in both statements.
engine::Params ruleParams(const RuleFields& r, qint64 id)
{
    return {{u"Id"_s, id},       {u"Note"_s, r.note},         {u"From"_s, r.from},
            {u"To"_s, r.to},     {u"FromT"_s, r.fromTime},    {u"ToT"_s, r.toTime},
            {u"Kind"_s, r.kind}, {u"FreeKind"_s, r.freeKind}, {u"FreeQty"_s, r.freeQty}};
}

// The header is written before its goods, and the new id goes back in RD_ID.
int New_TilleryDiscount(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The lock comes before the overlap check. Otherwise two calls at once could each find the
    // days free and both store a rule.
    lockRules(db);
    const RuleFields r = readRule(ctx);
    if (overlaps(db, r, 0))
        ctx.fail(TilleryDiscountOverlap);
    const qint64 suggested = ctx.param(u"SugRD_ID"_s).toLongLong();
    qint64 id = 0;
    if (suggested > 0) {
        // A rule sent with its id keeps it; the counter moves past it so later rules do not meet it.
        if (engine::args::countRows(db,
                                    uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H WHERE RD_ID = :Id)sql"_s,
                                    {{u"Id"_s, suggested}}) > 0)
            ctx.fail(TilleryDiscountFailed);
        id = suggested;
        // The counter is only raised here: at 7, a suggested id of 12 moves it to 12, while a
        // suggested 5 leaves it at 7.
        if (engine::currentNumber(db, kRuleCounter) < id)
            engine::setNumber(db, kRuleCounter, id);
    } else {
        id = engine::allocateNumber(db, kRuleCounter);
    }
    // A new rule starts active and one above the highest priority of any rule, so a listed rule
    // begins at the top of its list; the very first rule gets 1.
    db.exec(uR"sql(
        INSERT INTO TilleryDiscount_H (RD_ID, Dis_Note, Dis_IsActive, Dis_FromDate, Dis_ToDate, Dis_FromTime,
            Dis_ToTime, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty, Dis_Priority)
        VALUES (:Id, :Note, 1, :From, :To, :FromT, :ToT, :Kind, :FreeKind, :FreeQty,
            (SELECT COALESCE(MAX(Dis_Priority), 0) + 1 FROM TilleryDiscount_H)))sql"_s,
            ruleParams(r, id));
    if (r.kind == QLatin1String(kListedGoodsRule))
        storeGoods(ctx, id);
    ctx.setOutput(u"RD_ID"_s, id);
    return TilleryDiscountSaved;
}

// Rewrites a rule in place. Dis_IsActive and Dis_Priority are not touched, so the rule keeps its
// state and its position in the list.
int Edit_TilleryDiscount(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockRules(db);
    const qint64 id = ctx.param(u"RD_ID"_s).toLongLong();
    const RuleFields r = readRule(ctx);
    if (engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM TilleryDiscount_H WHERE RD_ID = :Id)sql"_s,
                                {{u"Id"_s, id}}) == 0)
        ctx.fail(TilleryDiscountFailed);
    if (overlaps(db, r, id))
        ctx.fail(TilleryDiscountOverlap);
    db.exec(uR"sql(
        UPDATE TilleryDiscount_H SET Dis_Note = :Note, Dis_FromDate = :From, Dis_ToDate = :To,
            Dis_FromTime = :FromT, Dis_ToTime = :ToT, Dis_KindOfKala = :Kind, Dis_FreeKind = :FreeKind,
            Dis_FreeQty = :FreeQty
        WHERE RD_ID = :Id)sql"_s,
            ruleParams(r, id));
    // The goods are replaced as a whole, so the work table must hold the rule's complete list
    // (loadRuleGoodsSql fills it) and not just the changes. A rule turned into a whole-invoice
    // rule loses its goods here.
    db.exec(uR"sql(DELETE FROM TilleryDiscount_D WHERE RD_ID = :Id)sql"_s, {{u"Id"_s, id}});
    if (r.kind == QLatin1String(kListedGoodsRule))
        storeGoods(ctx, id);
    return TilleryDiscountSaved;
}

int Del_TilleryDiscount(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockRules(db);
    const qint64 id = ctx.param(u"RD_ID"_s).toLongLong();
    db.exec(uR"sql(DELETE FROM TilleryDiscount_D WHERE RD_ID = :Id)sql"_s, {{u"Id"_s, id}});
    // The number of header rows deleted tells whether the rule existed.
    if (db.exec(uR"sql(DELETE FROM TilleryDiscount_H WHERE RD_ID = :Id)sql"_s, {{u"Id"_s, id}}) == 0)
        ctx.fail(DelTilleryDiscountFailed);
    return TilleryDiscountDeleted;
}

// Moves a listed-goods rule one place by exchanging its priority with its neighbour's.
// Whole-invoice rules are not in the list, so their ids are refused.
int Move_TilleryDiscount(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockRules(db);
    const qint64 id = ctx.param(u"RD_ID"_s).toLongLong();
    const bool up = engine::args::flag(ctx, u"Up"_s) == 1;
    const engine::ResultSet rules = db.query(uR"sql(
        SELECT RD_ID, Dis_Priority FROM TilleryDiscount_H WHERE Dis_KindOfKala = 'L'
        ORDER BY Dis_Priority DESC, RD_ID DESC)sql"_s);
    const int n = int(rules.rows.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (rules.rows[size_t(i)][0].toLongLong() == id)
            at = i;
    if (at < 0)
        ctx.fail(MoveTilleryDiscountFailed);
    // The list runs from high to low priority, so up is the previous index.
    const int other = up ? at - 1 : at + 1;
    // The first rule moved up or the last moved down is no failure; nothing is written and the
    // caller gets its own answer.
    if (other < 0 || other >= n)
        return TilleryDiscountNotMoved;
    // Rules of one priority (sent from elsewhere) are numbered apart first, in their order, so that
    // exchanging two values always exchanges two places.
    std::vector<qint64> priority(static_cast<size_t>(n));
    bool distinct = true;
    for (int i = 0; i < n; ++i) {
        priority[size_t(i)] = rules.rows[size_t(i)][1].toLongLong();
        // The rows come sorted downwards, so a value that is not smaller than the one before it is
        // an equal one.
        if (i > 0 && priority[size_t(i)] >= priority[size_t(i - 1)])
            distinct = false;
    }
    // For example, priorities 5, 5, 3 become 3, 2, 1; moving the second rule up then gives 2, 3,
    // 1. Swapping the two fives would have changed nothing.
    if (!distinct)
        for (int i = 0; i < n; ++i)
            priority[size_t(i)] = n - i;
    std::swap(priority[size_t(at)], priority[size_t(other)]);
    // With distinct priorities just the two exchanged rows are written; after renumbering every
    // row has to be.
    for (int i = 0; i < n; ++i)
        if (!distinct || i == at || i == other)
            db.exec(uR"sql(UPDATE TilleryDiscount_H SET Dis_Priority = :P WHERE RD_ID = :Id)sql"_s,
                    {{u"P"_s, priority[size_t(i)]}, {u"Id"_s, rules.rows[size_t(i)][0]}});
    return TilleryDiscountMoved;
}

// In force at :Day and :Now: from its first day's start time to its last day's end time, inclusive. The
// days alone come first so that the dates' index narrows the rules.
const char* const kInForce = R"sql(
    H.Dis_IsActive = 1 AND H.Dis_FromDate <= :Day AND H.Dis_ToDate >= :Day
    AND (H.Dis_FromDate < :Day OR H.Dis_FromTime <= :Now)
    AND (H.Dis_ToDate > :Day OR H.Dis_ToTime >= :Now))sql";

// The clock is read once, so day and time belong to the same moment even around midnight. There is
// one row in every case, holding the raw Currency value, 0 when no rule applies.
engine::ResultSet CalcTilleryTakhfif(engine::ProcedureContext& ctx)
{
    const core::ServerNow now = core::serverNow();
    const Currency price = Currency::fromRaw(engine::args::money(ctx, u"K_UPrice"_s));
    const Currency discount = tilleryLineDiscount(ctx.db, engine::args::text(ctx, u"K_Code"_s), price,
                                                  ctx.param(u"K_Qty"_s).toDouble(), now.solarDate, now.time);
    engine::ResultSet r;
    r.columns << u"KalaTakhfif"_s;
    r.rows << engine::Row{QVariant(discount.raw())};
    return r;
}

// Gives no row when no rule is in force, unlike CalcTilleryTakhfif, which answers 0.
engine::ResultSet TilleryDiscountInForce(engine::ProcedureContext& ctx)
{
    const core::ServerNow now = core::serverNow();
    const TilleryRuleInForce rule = tilleryRuleInForce(ctx.db, now.solarDate, now.time);
    engine::ResultSet r;
    r.columns << u"RD_ID"_s << u"Dis_KindOfKala"_s << u"Dis_FreeKind"_s << u"Dis_FreeQty"_s;
    if (rule.id != 0)
        r.rows << engine::Row{rule.id, rule.kindOfKala, rule.freeKind, QVariant(rule.freeQty.raw())};
    return r;
}

} // namespace

// Dropping first means a reused connection does not bring along the goods of the rule edited
// before. Call it before loadRuleGoodsSql or the dialog's lists.
void prepareTmpKalaTilleryDiscount(engine::Connection& db)
{
    dropTmpKalaTilleryDiscount(db);
    db.exec(db.dialect().expandTypes(uR"sql(
        CREATE TEMPORARY TABLE TmpKalaTillery_Discount (
            K_RowId IDENTITY, K_Code VARCHAR(15) NOT NULL, K_Name NVARCHAR(250) NOT NULL, K_Price MONEY,
            Kind FLAG NOT NULL DEFAULT 0))sql"_s));
}

// Naming the temporary schema keeps the drop away from a permanent table of the same name; IF
// EXISTS lets it run when there is no work table.
void dropTmpKalaTilleryDiscount(engine::Connection& db)
{
    db.exec(db.dialect().kind() == engine::EngineKind::Sqlite
                ? uR"sql(DROP TABLE IF EXISTS temp.TmpKalaTillery_Discount)sql"_s
                : uR"sql(DROP TABLE IF EXISTS pg_temp.TmpKalaTillery_Discount)sql"_s);
}

TilleryRuleInForce tilleryRuleInForce(engine::Connection& db, const QString& solarDate, const QString& time)
{
    // An "A" rule keeps every other rule off its days, so at most one is in force; it decides the invoice.
    const engine::ResultSet rows = db.query(uR"sql(
        SELECT H.RD_ID, H.Dis_KindOfKala, H.Dis_FreeKind, H.Dis_FreeQty FROM TilleryDiscount_H H
        WHERE )sql"_s + QLatin1String(kInForce) +
                                                uR"sql(
        ORDER BY CASE WHEN H.Dis_KindOfKala = 'A' THEN 0 ELSE 1 END, H.Dis_Priority DESC, H.RD_ID DESC
        LIMIT 1)sql"_s,
                                            {{u"Day"_s, solarDate}, {u"Now"_s, time}});
    // The empty result is recognised by its id of 0.
    if (rows.rows.empty())
        return {};
    const auto& row = rows.rows.front();
    // For a listed-goods rule the kind and value are the header's placeholders (DiscountPerItem
    // and 0); the real terms are per item and come from tilleryLineDiscount.
    return {row[0].toLongLong(), row[1].toString(), row[2].toInt(),
            Currency::fromRaw(engine::args::moneyOf(row[3]))};
}

Currency tilleryDiscountOf(int freeKind, Currency freeQty, Currency unitPrice, double quantity)
{
    // A negative quantity passes, since it is a return. A price of zero or less, a negative
    // discount, or a zero or non-finite quantity gives no discount.
    if (!std::isfinite(quantity) || quantity == 0 || unitPrice.isNegative() || unitPrice.isZero() ||
        freeQty.isNegative())
        return {};
    const Currency gross = unitPrice.multiplied(quantity, Rounding::HalfEven);
    Currency discount;
    if (freeKind == DiscountPercent) {
        // gross × percent ÷ 100, exact, then to whole rials with halves to the even rial.
        const __int128 exact = __int128(gross.raw()) * freeQty.raw(); // in 10^-10 rials
        // Both factors are ten-thousandths and the percent adds a further 100, hence 10^10 per
        // rial. 10 percent of 12,345 rials is 1,234.5 and becomes 1,234; of 12,355 it is 1,235.5
        // and becomes 1,236. In 64 bits the product could overflow from about 922 million rials at
        // 100 percent.
        const __int128 unit = __int128(1'000'000) * 10'000;           // one rial
        __int128 rials = exact / unit;
        // Division truncates toward zero and the remainder takes the sign of the product. The half
        // is therefore tested on the absolute value, and the correction steps away from zero in
        // the product's direction.
        const __int128 rest = exact % unit;
        const __int128 twice = (rest < 0 ? -rest : rest) * 2;
        if (twice > unit || (twice == unit && rials % 2 != 0))
            rials += exact < 0 ? -1 : 1;
        discount = Currency::fromRaw(qint64(rials * 10'000));
    } else {
        // Every kind but percent is an amount per unit, so 500 on 3 units gives 1,500. The cap
        // that follows keeps the discount within the line: 500 off a price of 300, for 2 units,
        // gives 600 and not 1,000.
        discount = freeQty.multiplied(quantity, Rounding::HalfEven);
    }
    // A returned line (negative quantity) takes the discount back on the same terms.
    if (discount.abs() > gross.abs())
        discount = gross;
    return discount;
}

// Discounts do not add up: of the listed rules in force that hold the item, the one with the
// highest priority decides alone, and the newer id wins a tie. Whole-invoice rules are not
// considered here.
Currency tilleryLineDiscount(engine::Connection& db, const QString& kCode, Currency unitPrice,
                             double quantity, const QString& solarDate, const QString& time)
{
    const engine::ResultSet rows = db.query(uR"sql(
        SELECT D.RD_FreeKind, D.RD_FreeQty FROM TilleryDiscount_D D
        JOIN TilleryDiscount_H H ON H.RD_ID = D.RD_ID
        WHERE D.RD_KCode = :K AND H.Dis_KindOfKala = 'L' AND )sql"_s +
                                                QLatin1String(kInForce) + uR"sql(
        ORDER BY H.Dis_Priority DESC, H.RD_ID DESC, D.RowID LIMIT 1)sql"_s,
                                            {{u"K"_s, kCode}, {u"Day"_s, solarDate}, {u"Now"_s, time}});
    if (rows.rows.empty())
        return {};
    const auto& row = rows.rows.front();
    return tilleryDiscountOf(row[0].toInt(), Currency::fromRaw(engine::args::moneyOf(row[1])), unitPrice,
                             quantity);
}

void registerTilleryDiscount()
{
    // After the line-entry module's rule tables (75) and the set-up around the stations (91).
    engine::schemas().add({u"pos-discount"_s,
                           engine::DatabaseKind::Year,
                           92,
                           QString::fromUtf8(kTilleryDiscountIndexes),
                           {},
                           std::nullopt});
    core::registerDefaultTemplate({u"POS_Takhfif"_s, u"ليست کالاهاي تخفيف خرده فروشي"_s, u"سيستم فروشگاهي"_s,
                                   QByteArray(kPosTakhfifTemplate)});
    // Handlers that answer a result code go in with add, those that return rows with addFunction.
    auto& reg = engine::procedures();
    reg.add(u"New_TilleryDiscount"_s, New_TilleryDiscount);
    reg.add(u"Edit_TilleryDiscount"_s, Edit_TilleryDiscount);
    reg.add(u"Del_TilleryDiscount"_s, Del_TilleryDiscount);
    reg.add(u"Move_TilleryDiscount"_s, Move_TilleryDiscount);
    reg.addFunction(u"CalcTilleryTakhfif"_s, CalcTilleryTakhfif);
    reg.addFunction(u"TilleryDiscountInForce"_s, TilleryDiscountInForce);
    // An item an "L" rule lists stays until the rule lets it go (after the baskets' check of the code).
    const QString kala = QLatin1String(goods::kKalaUsageSubject);
    // The query looks at neither the dates nor Dis_IsActive, so an expired or inactive rule also
    // holds its goods.
    core::registerUsageCheck({kala, goods::kalaUsageOrder(goods::KalaHasMovements) + 2,
                              goods::KalaHasMovements,
                              uR"sql(SELECT 1 FROM TilleryDiscount_D WHERE RD_KCode = :Key LIMIT 1)sql"_s,
                              u"TilleryDiscount_D"_s});
}

} // namespace server::pos

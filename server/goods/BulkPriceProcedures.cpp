#include "BulkPriceProcedures.h"

#include "PriceHistory.h"
#include "PriceProcedures.h"

#include "server/core/ActivityProcedures.h"
#include "server/core/ServerClock.h"
#include "server/core/Visibility.h"
#include "server/engine/ProcedureArgs.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace args = engine::args;

using engine::ProcedureContext;

namespace
{

// The seven levels in the order the callers send them.
const char* const kLevelParams[7] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                     "NewPrF3", "NewPrF4", "NewPrF5"};
const char* const kLevelColumns[7] = {"K_PrKH", "K_PrFo", "K_PrRe", "P_Fo2", "P_Fo3", "P_Fo4", "P_Fo5"};

// -1 in a level is "keep this price", as every caller sends it.
constexpr qint64 kKeepLevel = -10000;

// Codes go into the temporary table in statements of this many rows, under both engines' bound-parameter
// limits.
constexpr int kCodesPerInsert = 400;

// The codes a call names: the table parameter `Kalas`, else the comma list of `listParam`; trimmed, blanks
// and repeats left out.
QStringList chosenCodes(const ProcedureContext& ctx, const QString& listParam)
{
    QStringList codes;
    QSet<QString> seen;
    const auto take = [&](const QString& raw) {
        const QString code = raw.trimmed();
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    };
    const engine::ResultSet list = ctx.table(u"Kalas"_s);
    const int column = list.columnIndex(u"K_Code"_s);
    if (column >= 0) {
        for (const auto& row : list.rows)
            take(row.value(column).toString());
    } else {
        for (const QString& code : ctx.param(listParam).toString().split(u','))
            take(code);
    }
    return codes;
}

// The codes sit in a temporary table of the connection, so that the change is one statement whatever their
// number. It lives inside the call's transaction: a refused call leaves nothing behind.
void fillPriceKala(engine::Connection& db, const QStringList& codes)
{
    db.exec(
        uR"sql(CREATE TEMPORARY TABLE IF NOT EXISTS PriceKala (K_Code VARCHAR(15) NOT NULL PRIMARY KEY))sql"_s);
    db.exec(uR"sql(DELETE FROM PriceKala)sql"_s);
    for (qsizetype from = 0; from < codes.size(); from += kCodesPerInsert) {
        QStringList values;
        engine::Params p;
        const qsizetype to = std::min<qsizetype>(codes.size(), from + kCodesPerInsert);
        for (qsizetype i = from; i < to; ++i) {
            const QString name = u"C%1"_s.arg(i - from);
            values << u"(:"_s + name + u")"_s;
            p.insert(name, codes[i]);
        }
        db.exec(u"INSERT INTO PriceKala (K_Code) VALUES "_s + values.join(u", "_s), p);
    }
}

const QString kInChosen = u"KalaId.K_Code IN (SELECT K_Code FROM PriceKala)"_s;

int updateOneOrMany(ProcedureContext& ctx)
{
    engine::Params p;
    QStringList sets;
    QList<PriceLevelChange> changes;
    for (int i = 0; i < 7; ++i) {
        const QString name = QLatin1String(kLevelParams[i]);
        const qint64 raw = args::money(ctx, name);
        if (raw == kKeepLevel)
            continue;
        if (raw < 0)
            ctx.fail(PriceNegative);
        p.insert(name, raw);
        const QString column = QLatin1String(kLevelColumns[i]);
        sets << column + u" = :"_s + name;
        changes.append({priceKindOfColumn(column), column, name});
    }
    const QString user = ctx.param(u"UserCode"_s).toString();
    // A caller making one change in several calls names the history event of the first (PriceEvent out).
    const qint64 event = args::optionalInt(ctx, u"PriceEvent"_s).toLongLong();
    const bool many = ctx.table(u"Kalas"_s).columnIndex(u"K_Code"_s) >= 0;
    if (!many) {
        p.insert(u"K"_s, args::text(ctx, u"K_Code"_s));
        const QString where = u" WHERE K_Code = :K"_s;
        if (args::countRows(ctx.db, u"SELECT COUNT(*) FROM KalaId"_s + where, p) != 1)
            ctx.fail(PriceNoSuchItem);
        if (!sets.isEmpty()) {
            // The history is written before the prices, so that it reads the old ones.
            ctx.setOutput(u"PriceEvent"_s,
                          recordPriceChange(ctx.db, user, changes, u"KalaId.K_Code = :K"_s, p, event));
            ctx.db.exec(u"UPDATE KalaId SET "_s + sets.join(u", "_s) + where, p);
        }
        return PriceDone;
    }

    fillPriceKala(ctx.db, chosenCodes(ctx, u"K_Code"_s));
    const qint64 found = args::countRows(ctx.db, u"SELECT COUNT(*) FROM KalaId WHERE "_s + kInChosen, {});
    if (found == 0)
        ctx.fail(PriceNoSuchItem);
    const core::ServerNow now = core::serverNow();
    ctx.db.exec(uR"sql(
        INSERT INTO Pr_HistoryLog (K_Code, UCode, Ch_Date, Ch_Time, OldPrKh, OldPrFo, OldPrRe, OldPrF2, OldPrF3,
        OldPrF4, OldPrF5)
        SELECT K_Code, :User, :Date, :Time, K_PrKH, K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5
        FROM KalaId WHERE )sql"_s +
                    kInChosen,
                {{u"User"_s, user}, {u"Date"_s, now.solarDate}, {u"Time"_s, now.time}});
    if (!sets.isEmpty()) {
        ctx.setOutput(u"PriceEvent"_s, recordPriceChange(ctx.db, user, changes, kInChosen, p, event));
        ctx.db.exec(u"UPDATE KalaId SET "_s + sets.join(u", "_s) + u" WHERE "_s + kInChosen, p);
    }
    bool numeric = false;
    const int userId = user.toInt(&numeric);
    if (numeric)
        core::writeUserActivity(ctx.db, userId, 2,
                                u"جایگزینی قیمت کالاهای انتخابی: "_s + QString::number(found) + u" کالا"_s,
                                QString());
    return int(found);
}

// The new price of one level as SQL over its column: every choice is one of a fixed set, so the text is
// the program's own; the values are bound.
QString newPriceSql(const QString& column, bool percent, bool add, int roundNum, bool up)
{
    const QString delta = percent ? u"((%1 * :Pct + 50) / 100)"_s.arg(column) : u":Amt"_s;
    const QString raw = u"(%1 %2 %3)"_s.arg(column, add ? u"+"_s : u"-"_s, delta);
    const QString clamped = u"(CASE WHEN %1 < 0 THEN 0 ELSE %1 END)"_s.arg(raw);
    if (roundNum == 0)
        return clamped;
    // Prices are not negative here, so integer division is floor.
    return up ? u"(((%1 + :Step - 1) / :Step) * :Step)"_s.arg(clamped)
              : u"((%1 / :Step) * :Step)"_s.arg(clamped);
}

int updateByGroup(ProcedureContext& ctx)
{
    const QString kind = args::text(ctx, u"FilterKid"_s).toUpper();
    const QString value = args::text(ctx, u"FilterValue"_s);
    const QStringList columns = priceKindColumns(ctx.param(u"PriceKind"_s).toString());
    static const QStringList kinds{u"AL"_s, u"KG"_s, u"KI"_s, u"KN"_s, u"KC"_s};
    if (!kinds.contains(kind) || columns.isEmpty() || (kind != u"AL" && kind != u"KC" && value.isEmpty()))
        ctx.fail(BulkPriceMissing);

    const QString op = args::text(ctx, u"OPKind"_s);
    const QString roundKind = args::text(ctx, u"RoundKind"_s).toUpper();
    const int roundNum = ctx.param(u"RoundNum"_s).toInt();
    const qint64 pct = ctx.param(u"RValue_Percent"_s).toLongLong();
    const qint64 amount = args::money(ctx, u"RValue_Price"_s);
    if ((op != u"+" && op != u"-") || roundNum < 0 || roundNum > 4 || pct < 0 || pct > 100 || amount < 0 ||
        (roundNum > 0 && roundKind != u"UP" && roundKind != u"DN"))
        ctx.fail(BulkPriceBadValue);

    engine::Params p = core::visibilityParams(ctx.param(u"UserCode"_s).toString());
    QString where = u" WHERE "_s + core::visibleListCondition(u"Vi_Kala"_s, u"KalaId.K_Code"_s, true);
    if (kind == u"KG")
        where += u" AND SUBSTR(KalaId.K_GI, 1, 2) = :FV"_s;
    else if (kind == u"KI")
        where += u" AND KalaId.K_GI = :FV"_s;
    else if (kind == u"KN")
        where += u" AND strpos(KalaId.K_Name1, :FV) > 0"_s;
    else if (kind == u"KC") {
        fillPriceKala(ctx.db, chosenCodes(ctx, u"FilterValue"_s));
        where += u" AND "_s + kInChosen;
    }
    if (kind != u"AL" && kind != u"KC")
        p.insert(u"FV"_s, value);

    const qint64 found = args::countRows(ctx.db, u"SELECT COUNT(*) FROM KalaId"_s + where, p);
    if (found == 0)
        ctx.fail(BulkPriceNoGoods);

    // A percent, when one is given, wins over an amount, as the screens send one of the two.
    const bool percent = amount == 0;
    if (percent)
        p.insert(u"Pct"_s, pct);
    else
        p.insert(u"Amt"_s, amount);
    if (roundNum > 0) {
        qint64 step = 10000; // one rial in ten-thousandths
        for (int i = 0; i < roundNum; ++i)
            step *= 10;
        p.insert(u"Step"_s, step);
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + u" = "_s + newPriceSql(column, percent, op == u"+", roundNum, roundKind == u"UP");
    ctx.db.exec(u"UPDATE KalaId SET "_s + sets.join(u", "_s) + where, p);
    return int(found);
}

} // namespace

QStringList priceKindColumns(const QString& priceKind)
{
    static const QList<std::pair<QString, QString>> tokens{{u"KH"_s, u"K_PrKH"_s}, {u"FO"_s, u"K_PrFo"_s},
                                                           {u"RE"_s, u"K_PrRe"_s}, {u"F3"_s, u"P_Fo3"_s},
                                                           {u"F4"_s, u"P_Fo4"_s},  {u"F5"_s, u"P_Fo5"_s}};
    static const QRegularExpression separators(u"[\\s,]+"_s);
    QSet<QString> named;
    for (const QString& token : priceKind.split(separators, Qt::SkipEmptyParts)) {
        const QString t = token.toUpper();
        const bool known =
            std::any_of(tokens.cbegin(), tokens.cend(), [&](const auto& k) { return k.first == t; });
        if (!known)
            return {};
        named.insert(t);
    }
    QStringList columns;
    for (const auto& [token, column] : tokens)
        if (named.contains(token))
            columns << column;
    return columns;
}

void registerBulkPriceProcedures()
{
    engine::procedures().add(u"UpdateKPriceByOne"_s, updateOneOrMany);
    engine::procedures().add(u"UpdateKPriceByGroup"_s, updateByGroup);
    registerPriceHistoryProcedures();
}

} // namespace server::goods

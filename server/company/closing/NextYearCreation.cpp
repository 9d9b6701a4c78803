/*
 * Creates the year that follows a company's active one, or refreshes the opening figures of a next
 * year already registered. The old year is checked first and, if asked, closed by one voucher for
 * the temporary accounts and one for the permanent ones. The permanent balances then turn into the
 * opening voucher's lines, beside the closing stock. A new year is built in a staging database and
 * takes its real name once complete, after which the master rows are written. The old year, the
 * next year and the master each have their own transaction, so the order of commits matters
 * throughout.
 */
#include "NextYearCreation.h"

#include "CarriedOver.h"
#include "YearClosingChecks.h"

#include "base/SolarDate.h"
#include "server/company/CompanyCreation.h"
#include "server/company/DbMaintenance.h"
#include "server/engine/Engine.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/stock/StockValuation.h"

#include <QHash>
#include <QMap>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// Fixed key by which the opening voucher is found again when a later run replaces it. Its visible
// number, M_Num, can change, so it cannot serve as the key.
constexpr int kOpeningKey = -1; // the opening voucher's A_Num in every year

// Accepts a date, a date-time or text, since the value may be a caller's parameter or a database
// column. Text counts by its first ten characters: "2024-03-20 00:00:00" gives 20 March 2024. Null
// or unreadable text gives an invalid QDate, which callers must test.
QDate dateOf(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
}

// Midnight text form for the date columns written here. dateOf reads it back, because it cuts the
// text at ten characters.
QString isoDay(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
}

// Reads one account code from the AutoCode row with the lowest R_ID. With no row or a null value
// the result is an empty string, not an error.
QString autoCode(engine::Connection& year, const char* column)
{
    // The column is one of this file's constants.
    return year.scalar(u"SELECT %1 FROM AutoCode ORDER BY R_ID LIMIT 1"_s.arg(QLatin1String(column)))
        .toString()
        .trimmed();
}

struct Balance {
    QString code;
    // Positive means a debit balance, negative a credit balance. permanentBalances drops zero
    // nets, so a balance from there gives a line with a non-zero amount.
    qint64 net = 0; // debit less credit
};

// The balances of the permanent accounts (every group but the temporary ones, Acc_Type 2) before the
// permanent closing, the closing-balance account left out: it only takes the closing's other sides.
QVector<Balance> permanentBalances(engine::Connection& year, const QString& closingAccount)
{
    // An account belongs to the level-1 group whose code its own code starts with: 1101 falls
    // under group 1. An account under no such group drops out through the inner join, and a group
    // with a null type counts as permanent. Leaving out the marked permanent closing voucher lets
    // this query give the same balances before and after the closing; with that voucher counted,
    // the accounts would net to zero and disappear.
    const engine::ResultSet rs = year.query(uR"sql(
        SELECT S.Acc_Code, SUM(S.BEDEH - S.BESTAN) FROM Sanad S
        INNER JOIN HeadS H ON H.A_Num = S.Num
        INNER JOIN Accounting_Code G ON G.Acc_Level = 1 AND G.Acc_Code = SUBSTR(S.Acc_Code, 1, LENGTH(G.Acc_Code))
        WHERE COALESCE(G.Acc_Type, 0) <> 2 AND S.Acc_Code <> :Close
        AND NOT EXISTS (SELECT 1 FROM Special_Voucher V WHERE V.A_Num = H.A_Num
                        AND V.S_Type = 'CloseAcc' AND V.S_Type_Kind = 'per')
        GROUP BY S.Acc_Code HAVING SUM(S.BEDEH - S.BESTAN) <> 0 ORDER BY S.Acc_Code)sql"_s,
                                            {{u"Close"_s, closingAccount}});
    QVector<Balance> out;
    for (const auto& row : rs.rows)
        out.append({row.value(0).toString(), row.value(1).toLongLong()});
    return out;
}

// One voucher line to post. The side is held in `credit`, so `amount` is never negative.
struct Line {
    QString code;
    bool credit = false;
    qint64 amount = 0;
};

// Each balance on the side `reversed` asks for, and the counter account taking the other sides whole.
QVector<Line> balanceLines(const QVector<Balance>& balances, bool reversed, const QString& counter)
{
    // Closing uses `reversed` to bring accounts to zero, opening does not. For nets of +500 and
    // -300 reversed, the lines are credit 500 and debit 300, then the counter account's debit 500
    // and credit 300. Each total is mirrored, so the voucher balances even when the nets do not
    // sum to zero. Without balances there are no lines, not even for the counter account.
    QVector<Line> lines;
    qint64 debits = 0, credits = 0;
    for (const Balance& b : balances) {
        const qint64 side = reversed ? -b.net : b.net;
        lines.append({b.code, side < 0, std::abs(side)});
        (side < 0 ? credits : debits) += std::abs(side);
    }
    if (credits > 0)
        lines.append({counter, false, credits});
    if (debits > 0)
        lines.append({counter, true, debits});
    return lines;
}

// Adds the lines to the voucher `aNum`; the first refusal's code, or 0.
int addLines(engine::Connection& year, qint64 aNum, const QVector<Line>& lines, const QString& note)
{
    // Stops at the first refusal and leaves the lines already added, so the caller must not commit
    // after a non-zero answer.
    for (const Line& l : lines) {
        const engine::ProcResult r = year.call(u"N_Sanad_Record"_s, {{u"Num"_s, aNum},
                                                                     {u"Acc_Code"_s, l.code},
                                                                     {u"Type"_s, l.credit ? 1 : 0},
                                                                     {u"price"_s, l.amount},
                                                                     {u"NOTE"_s, note},
                                                                     {u"message"_s, 0}});
        if (r.returnValue < 0)
            return int(r.returnValue);
    }
    return 0;
}

// Looks for the marker row in Special_Voucher, not for the voucher itself. This is what lets a
// repeated run skip a closing that was already committed.
bool hasClosingVoucher(engine::Connection& year, const QString& kind)
{
    return !year.query(
                    uR"sql(SELECT 1 FROM Special_Voucher WHERE S_Type = 'CloseAcc' AND S_Type_Kind = :K)sql"_s,
                    {{u"K"_s, kind}})
                .isEmpty();
}

// The permanent closing voucher, finalised and marked; 0 or a refusal's code. `balances` gets the
// balances it closed (the opening voucher's, read once).
int closePermanentAccounts(engine::Connection& year, const QDate& day, qint64 number, const QString& closing,
                           std::optional<QVector<Balance>>& balances)
{
    // Set before any early return, so the caller can tell "read and empty" from "not read".
    balances = permanentBalances(year, closing);
    const QVector<Line> lines = balanceLines(*balances, true, closing);
    // With nothing to close, neither a voucher nor a marker is written, so a later run looks at
    // the balances again.
    if (lines.isEmpty())
        return 0;
    // The wished number is used only if it is positive and no voucher has it. Otherwise 0 is
    // passed and New_Heads is left to number the voucher; a taken number is no refusal.
    const bool free =
        number > 0 &&
        year.query(uR"sql(SELECT 1 FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, number}}).isEmpty();
    const engine::ProcResult head =
        year.call(u"New_Heads"_s,
                  {{u"Sg_NuSanad"_s, free ? number : 0}, {u"Sg_Date_Sanad"_s, QDateTime(day, QTime(0, 0))}});
    if (head.returnValue < 0)
        return int(head.returnValue);
    const qint64 aNum = head.returnValue;
    const QString note = u"سند اختتاميه تا تاريخ %1"_s.arg(DateToSolarStr(day));
    if (const int refused = addLines(year, aNum, lines, note))
        return refused;
    // Read back from the header, because the wished number may not have been used. The finalising
    // call and the marker row both need the real one.
    const qint64 mNum =
        year.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, aNum}}).toLongLong();
    const engine::ProcResult fixed = year.call(u"Sodore_Sanad"_s, {{u"M_Num"_s, mNum}});
    // Finalising succeeded only if the return value is not negative and Mes is 1. A non-negative
    // return with another Mes becomes -1, so the caller still sees a refusal and does not commit.
    if (fixed.returnValue < 0 || fixed.output(u"Mes"_s).toInt() != 1)
        return fixed.returnValue < 0 ? int(fixed.returnValue) : -1;
    year.exec(uR"sql(UPDATE HeadS SET Note = :Note WHERE A_Num = :A)sql"_s,
              {{u"Note"_s, note}, {u"A"_s, aNum}});
    // This row is what hasClosingVoucher and permanentBalances look for. Without it the next run
    // would count the closing voucher among the balances and try to close again.
    year.exec(uR"sql(
        INSERT INTO Special_Voucher (A_Num, M_Num, S_Date, S_Desc, S_Type, S_Type_Kind)
        VALUES (:A, :M, :D, :Desc, 'CloseAcc', 'per'))sql"_s,
              {{u"A"_s, aNum}, {u"M"_s, mNum}, {u"D"_s, isoDay(day)}, {u"Desc"_s, note}});
    return 0;
}

// The closing vouchers of the year, each once; 0 or the refusal's code.
int closeYear(engine::Connection& year, const QDate& day, qint64 number,
              std::optional<QVector<Balance>>& balances)
{
    // The temporary accounts go first, so that whatever their closing posts to permanent accounts
    // is already in the balances the permanent closing reads.
    if (!hasClosingVoucher(year, u"tmp"_s)) {
        const engine::ProcResult r =
            year.call(u"Sodore_Sanad_CloseTmpAcc"_s, {{u"Close_Sanad_Date"_s, day}, {u"NuSanad"_s, 0}});
        // -20: every temporary account is at zero already, nothing to close.
        if (r.returnValue < 0 && r.returnValue != -20)
            return int(r.returnValue);
    }
    if (!hasClosingVoucher(year, u"per"_s))
        return closePermanentAccounts(year, day, number, autoCode(year, "TarazeEkhtetami"), balances);
    return 0;
}

// The accounts of `lines` the next year lacks.
bool accountsMissing(engine::Connection& next, const QVector<Line>& lines)
{
    // The counter account is one of the lines, so it is checked as well. Only a next year that
    // already exists needs this test; a new one has just received the old chart of accounts.
    for (const Line& l : lines)
        if (next.query(uR"sql(SELECT 1 FROM Accounting_Code WHERE Acc_Code = :C)sql"_s, {{u"C"_s, l.code}})
                .isEmpty())
            return true;
    return false;
}

// Puts the opening voucher (A_Num -1) of the next year back to an empty header numbered `number`, dated
// `begin`, then gives it the lines. 0 or a refusal's code.
int writeOpeningVoucher(engine::Connection& next, const QVector<Line>& lines, const QDate& begin,
                        qint64 number)
{
    const auto head =
        next.query(uR"sql(SELECT Fiexd FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, kOpeningKey}});
    if (head.isEmpty()) {
        const engine::ProcResult made = next.call(u"CR_Heads_BeginYear"_s);
        if (made.returnValue < 0)
            return int(made.returnValue);
    } else {
        // A finalised voucher is reopened before its lines are deleted. The lines then go one by
        // one through the procedure instead of a bulk DELETE, and any refusal ends the rewrite.
        if (head.rows[0][0].toInt() == 1) {
            const qint64 m =
                next.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, kOpeningKey}})
                    .toLongLong();
            const engine::ProcResult r = next.call(u"De_Sodore_Sanad"_s, {{u"M_Num"_s, m}});
            if (r.returnValue < 0)
                return int(r.returnValue);
        }
        const engine::ResultSet ids = next.query(
            uR"sql(SELECT ID FROM Sanad WHERE Num = :A ORDER BY ID)sql"_s, {{u"A"_s, kOpeningKey}});
        for (const auto& row : ids.rows) {
            const engine::ProcResult r = next.call(u"D_Sanad_Record"_s, {{u"ID"_s, row.value(0)}});
            if (r.returnValue < 0)
                return int(r.returnValue);
        }
    }
    // The number is applied only if no other voucher holds it; otherwise the header silently keeps
    // its present one. HeadS, Special_Voucher and Options each store it, so the three updates
    // belong together.
    if (number > 0 && next.query(uR"sql(SELECT 1 FROM HeadS WHERE M_Num = :M AND A_Num <> :A)sql"_s,
                                 {{u"M"_s, number}, {u"A"_s, kOpeningKey}})
                          .isEmpty()) {
        const engine::Params p{{u"M"_s, number}, {u"A"_s, kOpeningKey}};
        next.exec(uR"sql(UPDATE HeadS SET M_Num = :M WHERE A_Num = :A)sql"_s, p);
        next.exec(uR"sql(UPDATE Special_Voucher SET M_Num = :M WHERE A_Num = :A)sql"_s, p);
        next.exec(uR"sql(UPDATE Options SET FirstSanadNum = :M)sql"_s, {{u"M"_s, number}});
    }
    const engine::ProcResult dated =
        next.call(u"Correct_ESF_Date"_s, {{u"NewSanadDate"_s, QDateTime(begin, QTime(0, 0))}});
    if (dated.returnValue < 0)
        return int(dated.returnValue);
    // `lines` may be empty, which leaves a dated opening voucher without lines.
    return addLines(next, kOpeningKey, lines, u"سند افتتاحيه"_s);
}

QStringList columnsOf(engine::Connection& db, const QString& table)
{
    return db.query(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(table)).columns;
}

// The closed year's definitions and settings over the new year's seed rows. Table and column names come
// from the schema registry, never from input; the values are bound.
void copyDefinitions(engine::Engine& server, engine::Connection& old, engine::Connection& next)
{
    const engine::SchemaRegistry& registry = engine::schemas();
    const QStringList nextTables = server.tableNames(next.database());
    // Holds the next year's spelling of each table name, in the order tableNames gives for the old
    // year. The delete and insert loops depend on that order having parents before children.
    QStringList copied;
    for (const QString& t : server.tableNames(old.database())) {
        const auto cls = registry.tableClass(t);
        if (!cls || (*cls != engine::TableClass::Definitions && *cls != engine::TableClass::Settings))
            continue;
        for (const QString& n : nextTables)
            if (n.compare(t, Qt::CaseInsensitive) == 0)
                copied << n;
    }
    // Children first on the way out, parents first on the way in.
    for (auto it = copied.crbegin(); it != copied.crend(); ++it)
        next.exec(u"DELETE FROM %1"_s.arg(*it));
    // Columns are matched by name regardless of case, and only shared ones are copied. If the old
    // table has ID, Name, X and the new one id, Name, Y, then `cols` is id, Name and `from` is 0,
    // 1; X is dropped and Y is left out of the insert. An empty old table leaves the new one
    // empty, as its seed rows are already deleted.
    for (const QString& t : copied) {
        const QStringList target = columnsOf(next, t);
        const engine::ResultSet rows = old.query(u"SELECT * FROM %1"_s.arg(t));
        QStringList cols;
        QVector<int> from;
        for (int i = 0; i < rows.columns.size(); ++i)
            for (const QString& c : target)
                if (c.compare(rows.columns[i], Qt::CaseInsensitive) == 0) {
                    cols << c;
                    from << i;
                }
        if (cols.isEmpty() || rows.rows.isEmpty())
            continue;
        // A bulk load (one prepared statement, or COPY on a server): a chart or a goods list of tens of
        // thousands of rows would otherwise cost a round trip a row. The values come from the same engine.
        QVector<engine::Row> load;
        load.reserve(rows.rows.size());
        for (const auto& row : rows.rows) {
            engine::Row r;
            r.reserve(from.size());
            for (const int k : from)
                r << row.value(k);
            load << std::move(r);
        }
        next.insertRows(t, cols, load);
    }
    // The copied rows bring the values of their key columns with them, so the identity counters
    // are reset once all tables are loaded.
    server.resetIdentities(next);
}

struct Request {
    bool closeOld = false;
    QDate finalDate;
    QChar method;
    qint64 finalNu = 0;
    bool transMandeh = false, transCheqe = false, transMojodi = false;
    QDate begin, end;
    qint64 openingNu = 1;
    int nextSall = 0;
};

struct ActiveYear {
    int coId = 0, yearId = 0, sall = 0;
    QString coDb, yearDb;
    bool nextMade = false;
    int nextYearId = 0;
};

// What the next year receives of the closed one: the opening lines and the opening stock.
struct Carried {
    QVector<Line> opening;
    QVector<CarriedStock> stock;
};

// `balances`: the permanent balances when the closing has just read them.
Carried carriedOver(engine::Connection& old, const Request& rq,
                    const std::optional<QVector<Balance>>& balances)
{
    Carried c;
    // Without balances from the closing, for example because an earlier run already closed the
    // year, they are read again. The permanent closing voucher is excluded there, so the opening
    // lines come out the same. A transfer that was not asked for leaves its list empty.
    if (rq.transMandeh)
        c.opening =
            balanceLines(balances ? *balances : permanentBalances(old, autoCode(old, "TarazeEkhtetami")),
                         false, autoCode(old, "TarazeEftetahi"));
    if (rq.transMojodi)
        c.stock = closingStock(old, rq.finalDate, rq.method);
    return c;
}

int createNewYears(engine::ProcedureContext& ctx)
{
    engine::Engine& server = ctx.db.engine();
    ctx.setOutput(u"ErrDetailCode"_s, 0);

    Request rq;
    rq.closeOld = engine::args::flag(ctx, u"WithCloseOldYear"_s) == 1;
    rq.finalDate = dateOf(ctx.param(u"Final_Date"_s));
    const QString letter = ctx.param(u"Final_Arzesh_Kind"_s).toString().trimmed().toUpper();
    rq.finalNu = ctx.param(u"Final_Nu"_s).toLongLong();
    // The three transfers count only together with closing: TransMandeh 1 with WithCloseOldYear 0
    // gives false, and a new year then starts with an opening voucher without lines.
    rq.transMandeh = rq.closeOld && engine::args::flag(ctx, u"TransMandeh"_s) == 1;
    rq.transCheqe = rq.closeOld && engine::args::flag(ctx, u"TransCheqe"_s) == 1;
    rq.transMojodi = rq.closeOld && engine::args::flag(ctx, u"TransMojodi"_s) == 1;
    rq.begin = dateOf(ctx.param(u"NYear_FDate"_s));
    rq.end = dateOf(ctx.param(u"NYear_LDate"_s));
    // Only a missing number defaults to 1. An explicit zero or negative one is kept and refused
    // below.
    rq.openingNu = ctx.param(u"NYear_BNuSanad"_s).isNull() ? 1 : ctx.param(u"NYear_BNuSanad"_s).toLongLong();
    rq.nextSall = ctx.param(u"NYear_DBSall"_s).toInt();

    const engine::ResultSet active = ctx.db.query(uR"sql(
        SELECT Y.Co_Id, Y.Year_Id, Y.Year_Sall, C.Co_DbName, Y.Year_DbNAme, Y.Create_Next_Year, Y.Next_Year_Id
        FROM Active_Co AC INNER JOIN Active_Year AY ON AY.Co_Id = AC.Co_Id
        INNER JOIN Years Y ON Y.Year_Id = AY.A_Year INNER JOIN Company C ON C.Co_Id = Y.Co_Id)sql"_s);
    // The code after this and the other ctx.fail calls relies on fail not returning; here the next
    // step reads the first row.
    if (active.isEmpty())
        ctx.fail(kNewYearNoActiveYear);
    ActiveYear ay;
    const auto& a = active.rows[0];
    ay.coId = a.value(0).toInt();
    ay.yearId = a.value(1).toInt();
    ay.sall = a.value(2).toInt();
    ay.coDb = a.value(3).toString();
    ay.yearDb = a.value(4).toString();
    // Both the flag and a usable id are needed. This choice decides between refreshing the
    // registered next year and building a new one.
    ay.nextMade = a.value(5).toInt() == 1 && a.value(6).toInt() > 0;
    ay.nextYearId = a.value(6).toInt();

    if (!rq.finalDate.isValid() || !rq.begin.isValid() || !rq.end.isValid() || rq.end <= rq.begin ||
        rq.openingNu <= 0 || !isValidCompanyDbName(ay.coDb))
        ctx.fail(kNewYearBadParameter);

    QString nextDb;
    if (ay.nextMade) {
        nextDb = ctx.db
                     .scalar(uR"sql(SELECT Year_DbNAme FROM Years WHERE Year_Id = :Y)sql"_s,
                             {{u"Y"_s, ay.nextYearId}})
                     .toString();
    } else {
        // A new year must be later than the active one by at most 11: from 1403, the years 1404 to
        // 1414 pass.
        if (rq.nextSall <= ay.sall || rq.nextSall > ay.sall + 11)
            ctx.fail(kNewYearBadParameter);
        nextDb = yearDatabaseName(ay.coDb, rq.nextSall);
        if (!ctx.db
                 .query(uR"sql(SELECT 1 FROM Years WHERE LOWER(Year_DbNAme) = LOWER(:Db))sql"_s,
                        {{u"Db"_s, nextDb}})
                 .isEmpty())
            ctx.fail(kNewYearDatabaseMissing); // registered, yet not this year's next one
    }
    if (nextDb.isEmpty() || (ay.nextMade && !server.databaseExists(nextDb)))
        ctx.fail(kNewYearDatabaseMissing);

    auto old = server.connectWithoutSession(ay.yearDb);
    // A single letter out of A, F, L and P, in either case, overrides the company's valuation
    // method. Anything else, such as "FL" or an empty value, falls back to the company's own
    // without an error.
    rq.method =
        letter.size() == 1 && u"AFLP"_s.contains(letter) ? letter.at(0) : stock::companyValuationMethod(*old);
    {
        // Runs before anything is written, so a failed check leaves both years untouched. Only the
        // first failure's number is reported.
        const QVector<YearCheckFailure> blocking = runYearClosingChecks(*old, rq.finalDate, true);
        if (!blocking.isEmpty()) {
            ctx.setOutput(u"ErrDetailCode"_s, blocking.front().number);
            ctx.fail(kNewYearCheckFailed);
        }
    }

    // SQLite: the call's master transaction would hold up the other databases' connections (they reach
    // the master too). Nothing is written on it yet: it ends here and the master rows get their own.
    if (ctx.db.transactionDepth() != 1)
        throw engine::EngineError(engine::Phase::Execute,
                                  u"_Create_New_Years cannot run inside another transaction."_s);
    ctx.db.rollback();
    // Reopens the master transaction before failing, since the one the call came with was ended
    // above. Use this instead of ctx.fail from here on, and only after the other databases'
    // transactions have ended.
    auto refuse = [&ctx](int code, int detail) {
        ctx.db.begin();
        ctx.setOutput(u"ErrDetailCode"_s, detail);
        ctx.fail(code);
    };

    std::optional<QVector<Balance>> balances;
    // The closing commits on its own, before the next year is touched. If a later step fails, the
    // vouchers stay, and the next run finds their markers and goes on from there. A year whose
    // next one is registered is not closed again, even with closeOld set.
    if (rq.closeOld && !ay.nextMade) {
        int refused = 0;
        {
            engine::Transaction tx(*old);
            refused = closeYear(*old, rq.finalDate, rq.finalNu, balances);
            if (refused == 0)
                tx.commit();
        }
        if (refused != 0)
            refuse(kNewYearCheckFailed, refused);
    }
    const Carried carried = carriedOver(*old, rq, balances);

    if (ay.nextMade) {
        // The next year exists: only its opening voucher and opening stock are replaced.
        auto next = server.connectWithoutSession(nextDb);
        int code = 0, detail = 0;
        const QDate registeredBegin = dateOf(ctx.db.scalar(
            uR"sql(SELECT Year_BeginDate FROM Years WHERE Year_Id = :Y)sql"_s, {{u"Y"_s, ay.nextYearId}}));
        // The begin date registered for the existing year wins over the one in the request, so
        // refreshing the opening figures does not shift its start.
        const QDate nextBegin = registeredBegin.isValid() ? registeredBegin : rq.begin;
        {
            engine::Transaction tx(*next);
            if (accountsMissing(*next, carried.opening))
                code = kNewYearAccountMissing;
            if (code == 0 && rq.transMandeh) {
                // The existing opening voucher keeps its number; the requested one serves only
                // when there is no voucher or its number is not positive.
                const qint64 nextNumber = next->scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s,
                                                       {{u"A"_s, kOpeningKey}})
                                              .toLongLong();
                detail = writeOpeningVoucher(*next, carried.opening, nextBegin,
                                             nextNumber > 0 ? nextNumber : rq.openingNu);
                if (detail != 0)
                    code = kNewYearCheckFailed;
            }
            if (code == 0) {
                // Skipped unless asked for, because writing an empty list would take back the
                // stock notes an earlier transfer carried.
                if (rq.transMojodi)
                    writeCarriedStock(*old, *next, carried.stock, nextBegin);
                tx.commit();
            }
        }
        // Placed after the block so that the next year's transaction has ended, uncommitted,
        // before the master one is reopened.
        if (code != 0)
            refuse(code, detail);
        ctx.db.begin();
        return kNewYearCreated;
    }

    // A staging database of an earlier stopped run is built again from nothing.
    const QString stage = nextDb + u"_stage"_s;
    int refused = 0;
    try {
        if (server.databaseExists(stage))
            server.dropDatabase(stage);
        server.createDatabase(stage, engine::DatabaseKind::Year);
        {
            // The connection lives only in this block, so it is gone before the staging database
            // is renamed or dropped.
            auto next = server.connectWithoutSession(stage);
            engine::Transaction tx(*next);
            if (deleteYearData(*next, false) != kYearDataDeleted)
                throw engine::EngineError(engine::Phase::Execute, u"The new year's seed rows stayed."_s);
            copyDefinitions(server, *old, *next);
            // The closed year's running totals came along with its chart and stock rows.
            if (deleteYearData(*next, false) != kYearDataDeleted)
                throw engine::EngineError(engine::Phase::Execute, u"The new year's totals stayed."_s);
            // Called even without a balance transfer, since the new year needs its opening header
            // in any case.
            refused = writeOpeningVoucher(*next, carried.opening, rq.begin, rq.openingNu);
            if (refused == 0) {
                // The new year's opening stock is only what the closing brings.
                next->exec(uR"sql(UPDATE KalaId SET Q_BYM = 0)sql"_s);
                writeCarriedStock(*old, *next, carried.stock, rq.begin);
                // Also called when open cheques are not transferred, because the used leaves of
                // the cheque books must still be marked as used.
                carryCheques(*old, *next, rq.transCheqe);
                tx.commit();
            }
        }
        // The real name is taken only after the commit, so a half-built year never appears under
        // it. A refusal drops the staging database and is reported below.
        if (refused == 0)
            server.replaceDatabase(stage, nextDb);
        else
            server.dropDatabase(stage);
    } catch (const engine::EngineError&) {
        try {
            if (server.databaseExists(stage))
                server.dropDatabase(stage);
        } catch (const engine::EngineError&) {
            // The next run drops it before it builds again.
        }
        throw;
    }
    if (refused != 0)
        refuse(kNewYearCheckFailed, refused);

    // This transaction replaces the one ended above and is left open on return, as the call had
    // one open on entry. The Years rows come last, so the master never points to a year that was
    // not built.
    ctx.db.begin();
    const QVariant nextId = ctx.db.scalar(uR"sql(
        INSERT INTO Years (Co_Id, Year_Name, Year_Sall, Year_BeginDate, Year_LastDate, Year_DbNAme)
        VALUES (:Co, :Name, :Sall, :Begin, :End, :Db) RETURNING Year_Id)sql"_s,
                                          {{u"Co"_s, ay.coId},
                                           {u"Name"_s, u"سال مالي %1"_s.arg(rq.nextSall)},
                                           {u"Sall"_s, rq.nextSall},
                                           {u"Begin"_s, isoDay(rq.begin)},
                                           {u"End"_s, isoDay(rq.end)},
                                           {u"Db"_s, nextDb}});
    ctx.db.exec(uR"sql(
        UPDATE Years SET Next_Year_Id = :Next, Create_Next_Year = 1, Trans_Kala = :Kala, Trans_Cheqe = :Cheqe,
        Close_TmpAcc = :Closed, Close_PerAcc = :Closed, Trans_Hesab = :Hesab WHERE Year_Id = :Y)sql"_s,
                {{u"Next"_s, nextId},
                 {u"Kala"_s, rq.transMojodi ? 1 : 0},
                 {u"Cheqe"_s, rq.transCheqe ? 1 : 0},
                 {u"Closed"_s, rq.closeOld ? 1 : 0},
                 {u"Hesab"_s, rq.transMandeh ? 1 : 0},
                 {u"Y"_s, ay.yearId}});
    // Makes the new year the company's active one. Refreshing an existing next year returns
    // earlier and leaves the active year as it is.
    ctx.db.exec(uR"sql(UPDATE Active_Year SET A_Year = :Next, L_Year = :Next WHERE Co_Id = :Co)sql"_s,
                {{u"Next"_s, nextId}, {u"Co"_s, ay.coId}});
    return kNewYearCreated;
}

} // namespace

// May be called repeatedly; the checks and the procedures are registered only the first time.
void registerYearClosing()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerCoreYearClosingChecks();
        registerYearClosingCheckProcedure();
        engine::procedures().add(u"_Create_New_Years"_s, createNewYears);
    });
}

} // namespace server::company

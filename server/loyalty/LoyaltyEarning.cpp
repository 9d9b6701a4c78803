// The booking routine and the earning at the issue of sales invoices and counter sales.
#include "LoyaltyServer.h"

#include "base/SolarDate.h"
#include "server/core/ServerClock.h"
#include "server/engine/ProcedureRegistry.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::loyalty
{

namespace
{

// The member's row, locked for the rest of the transaction: the no-op update takes PostgreSQL's row lock and
// SQLite's write lock before the balance is read, so two spends on one member go one after the other.
std::optional<qint64> lockedBalance(engine::Connection& db, const QString& guy)
{
    // An empty code is turned away before any SQL runs, and an update that matches no row means
    // there is no such member. Both give no value, which callers must keep apart from a balance of
    // 0.
    if (guy.isEmpty() ||
        db.exec(uR"sql(UPDATE Guys SET LoyaltyScore = LoyaltyScore WHERE Guy_Code = :G)sql"_s,
                {{u"G"_s, guy}}) == 0)
        return std::nullopt;
    // The balance is read after the update above, so it is the value under the lock.
    const auto r =
        db.query(uR"sql(SELECT LoyaltyScore FROM Guys WHERE Guy_Code = :G)sql"_s + db.dialect().forUpdate(),
                 {{u"G"_s, guy}});
    if (r.isEmpty())
        return std::nullopt;
    return r.rows[0][0].toLongLong();
}

// The change is relative, so it adds to whatever the row holds. Callers take lockedBalance first;
// a zero change writes nothing.
void moveBalance(engine::Connection& db, const QString& guy, qint64 delta)
{
    if (delta != 0)
        db.exec(uR"sql(UPDATE Guys SET LoyaltyScore = LoyaltyScore + :D WHERE Guy_Code = :G)sql"_s,
                {{u"D"_s, delta}, {u"G"_s, guy}});
}

// Takes back the earned rows `where` selects (bound by :K): each member's balance loses what they earned,
// and may go below 0 when the points were spent meanwhile.
void takeBackEarned(engine::Connection& db, const QString& where, qint64 key)
{
    // The `where` text is a fixed condition from the callers, spliced in because it names a
    // column. Sorting by member makes the row locks fall in one order, which keeps two such runs
    // from waiting on each other. Rows written by a return are negative, so a sum of -30 gives the
    // member 30 back.
    const auto earned = db.query(
        u"SELECT Guy_Code, SUM(EPointScore) FROM LuEarnPoint WHERE %1 GROUP BY Guy_Code ORDER BY Guy_Code"_s
            .arg(where),
        {{u"K"_s, key}});
    for (const engine::Row& r : earned.rows) {
        const QString guy = r[0].toString().trimmed();
        lockedBalance(db, guy);
        moveBalance(db, guy, -r[1].toLongLong());
    }
    // Deleting the rows makes a second call find nothing, so a balance is not corrected twice for
    // the same document.
    if (!earned.isEmpty())
        db.exec(u"DELETE FROM LuEarnPoint WHERE %1"_s.arg(where), {{u"K"_s, key}});
}

// The member a document's account belongs to: an active party with a membership code.
QString memberOf(engine::Connection& db, const QString& account)
{
    // When an account is linked to several qualifying members, the lowest code wins. No match
    // gives an empty string, which callers test for.
    return db
        .scalar(uR"sql(
            SELECT G.Guy_Code FROM Guys_Acc A JOIN Guys G ON G.Guy_Code = A.G_Code
            WHERE A.Acc_Code = :A AND G.G_Active = 1 AND G.G_RFIDCode IS NOT NULL AND TRIM(G.G_RFIDCode) <> ''
            ORDER BY G.Guy_Code LIMIT 1)sql"_s,
                {{u"A"_s, account.trimmed()}})
        .toString()
        .trimmed();
}

// One item's amounts in a document, already summed over its rows by the SQL given to linesOf.
struct Line {
    QString item;
    qint64 qty = 0; // ten-thousandths, as DecisionQty
    qint64 net = 0; // after the line's discount, before tax
};

// The common shape in which sales invoices, returns and counter sales reach decide, so that one
// set of rules serves them.
struct Document {
    QString guy;
    QString day; // yyyy-MM-dd
    QVector<Line> lines;
    qint64 invoiceDiscount = 0;
};

// The base tells which code counts: KC reads the item, KI the section, KG the group, and PS
// measures the whole invoice. decisionKind Q measures quantity, otherwise the net amount.
struct Step {
    QString base, item, group, section, decisionKind, kind;
    qint64 measureOf = 0; // DecisionQty
    qint64 points = 0;
};

// Base F is judged on the invoice total through its PS steps; otherwise the steps are matched to
// the items.
struct Method {
    qint64 id = 0;
    QString base;
    QVector<Step> steps;
};

// Must agree with the group that contains() derives in LoyaltyServer.cpp, or the overlap check and
// the earning would disagree.
QString groupOf(const QString& item)
{
    return item.left(2);
}

// The third character is skipped: item 0110234 has the section 01 + 023 = 01023.
QString sectionOf(const QString& item)
{
    return item.left(2) + item.mid(3, 3);
}

// Which step of a goods method an item is bought under: its own, its section's or its group's (the overlap
// rule leaves at most one).
int stepOf(const Method& m, const QString& item)
{
    // The bases are tried from the narrowest to the widest, so an item's own step would win over
    // its section's or group's. The result is an index into m.steps, which decide uses for its
    // sums, or -1 for an item outside the method.
    for (const char* base : {"KC", "KI", "KG"})
        for (int i = 0; i < m.steps.size(); ++i) {
            const Step& s = m.steps[i];
            if (s.base != QLatin1String(base))
                continue;
            if ((s.base == u"KC"_s && s.item == item) ||
                (s.base == u"KI"_s && s.section == sectionOf(item)) ||
                (s.base == u"KG"_s && s.group == groupOf(item)))
                return i;
        }
    return -1;
}

// Kind T gives its points once, when the measure is strictly above the threshold; other kinds give
// them for each full multiple. With measureOf 100,000 and 5 points, a measure of 250,000 gives 5
// under T and 2 x 5 = 10 otherwise. At exactly 100,000 T gives 0 and the other 5.
qint64 pointsOf(const Step& s, qint64 measure)
{
    if (s.measureOf <= 0 || measure <= 0)
        return 0;
    if (s.kind == u"T"_s)
        return measure > s.measureOf ? s.points : 0;
    return (measure / s.measureOf) * s.points;
}

// What part of `net` is left after the invoice discount is spread over the lines by their net amounts.
qint64 afterInvoiceDiscount(qint64 net, qint64 totalNet, qint64 discount)
{
    // Also keeps the division below from meeting a zero total.
    if (discount <= 0 || totalNet <= 0)
        return net;
    // The product of two 64-bit amounts can exceed 64 bits, hence the wider type. A net of 300 out
    // of 1,000 with a discount of 100 bears 30 and leaves 270. The share is truncated, so the
    // shares may add up to slightly less than the discount.
    const __int128 share = __int128(net) * discount / totalNet;
    return net - qint64(share);
}

// The day gets the midnight suffix that dayParam stores, so the first and last day of a method
// both count. The order of the heads is the order in which decide tries them.
QVector<Method> methodsInForce(engine::Connection& db, const QString& day)
{
    const engine::Params p{{u"D"_s, day + u" 00:00:00"_s}};
    const auto heads = db.query(uR"sql(
        SELECT P_ID, DecisionBase FROM Lu_PointH
        WHERE P_IsActive = 1 AND P_AzDate <= :D AND P_TaDate >= :D ORDER BY P_Priority, P_ID)sql"_s,
                                p);
    QVector<Method> methods;
    // Maps a method's id to its place in the list, so the steps, which come from a second query,
    // can be attached without a search.
    QHash<qint64, int> at;
    for (const engine::Row& r : heads.rows) {
        at.insert(r[0].toLongLong(), methods.size());
        methods.append({r[0].toLongLong(), r[1].toString().trimmed(), {}});
    }
    if (methods.isEmpty())
        return methods;
    const auto steps = db.query(uR"sql(
        SELECT D.P_ID, D.DecisionBase, D.K_Code, D.K_G, D.K_I, D.DecisionKind, D.DecisionQty, D.Kind, D.PointQty
        FROM Lu_PointD D JOIN Lu_PointH H ON H.P_ID = D.P_ID
        WHERE H.P_IsActive = 1 AND H.P_AzDate <= :D AND H.P_TaDate >= :D ORDER BY D.P_ID, D.RowID)sql"_s,
                                p);
    for (const engine::Row& r : steps.rows) {
        const auto it = at.constFind(r[0].toLongLong());
        // The two queries run separately, so a step whose head was not in the first result is
        // passed over.
        if (it == at.constEnd())
            continue;
        // The values follow Step's field order, not the query's: Kind (column 7) comes before
        // DecisionQty (column 6).
        methods[*it].steps.append({r[1].toString().trimmed(), r[2].toString().trimmed(),
                                   r[3].toString().trimmed(), r[4].toString().trimmed(),
                                   r[5].toString().trimmed(), r[7].toString().trimmed(), r[6].toLongLong(),
                                   r[8].toLongLong()});
    }
    return methods;
}

// The first method in force that gives points, and its points.
std::pair<qint64, qint64> decide(engine::Connection& db, const Document& doc)
{
    // The total covers the whole document, including lines no step matches, because the invoice
    // discount is spread over them too.
    qint64 totalNet = 0;
    for (const Line& l : doc.lines)
        totalNet += l.net;
    for (const Method& m : methodsInForce(db, doc.day)) {
        qint64 points = 0;
        // Given the total as its own share, afterInvoiceDiscount returns the total less the whole
        // discount. The points of several PS steps add up.
        if (m.base == u"F"_s) {
            for (const Step& s : m.steps)
                if (s.base == u"PS"_s)
                    points += pointsOf(s, afterInvoiceDiscount(totalNet, totalNet, doc.invoiceDiscount));
        } else {
            // Amounts are gathered per step before points are counted, so small lines combine: two
            // items of 60,000 under a step of 100,000 reach one full multiple together, though
            // neither does alone.
            QVector<qint64> qty(m.steps.size()), net(m.steps.size());
            for (const Line& l : doc.lines)
                if (const int i = stepOf(m, l.item); i >= 0) {
                    qty[i] += l.qty;
                    net[i] += l.net;
                }
            for (int i = 0; i < m.steps.size(); ++i) {
                const Step& s = m.steps[i];
                // A quantity is measured as it stands; the invoice discount lowers just the
                // amounts.
                const qint64 measure = s.decisionKind == u"Q"_s
                                           ? qty[i]
                                           : afterInvoiceDiscount(net[i], totalNet, doc.invoiceDiscount);
                points += pointsOf(s, measure);
            }
        }
        // Methods do not add up. One that yields nothing lets the next in priority try.
        if (points > 0)
            return {m.id, points};
    }
    return {0, 0};
}

// The query must return item, quantity and net amount in that order and bind the document as :Id.
QVector<Line> linesOf(engine::Connection& db, const QString& sql, qint64 id)
{
    QVector<Line> lines;
    // Quantities become whole ten-thousandths, 2.5 giving 25,000. Rounding rather than truncating
    // guards against a product that lands just under the whole number.
    for (const engine::Row& r : db.query(sql, {{u"Id"_s, id}}).rows)
        lines.append(
            {r[0].toString().trimmed(), qint64(std::llround(r[1].toDouble() * 10000.0)), r[2].toLongLong()});
    return lines;
}

// `column` names the document reference to fill. It is put into the SQL text because a column name
// cannot be bound, so it has to be a literal from the code.
void writeEarned(engine::Connection& db, const Document& doc, const QString& desc, const char* column,
                 qint64 id)
{
    if (doc.guy.isEmpty())
        return;
    // The points are decided before the member's row is locked, so a document that earns nothing
    // takes no lock.
    const auto [method, points] = decide(db, doc);
    if (points <= 0)
        return;
    // Tests whether the member exists, not the amount: a balance of 0 still goes on.
    if (!lockedBalance(db, doc.guy))
        return;
    db.exec(uR"sql(
        INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointDesc, EPointScore, EPoint_Date, %1)
        VALUES (:M, :G, :Desc, :P, :Now, :Id))sql"_s.arg(QLatin1String(column)),
            {{u"M"_s, method},
             {u"G"_s, doc.guy},
             {u"Desc"_s, desc},
             {u"P"_s, points},
             {u"Now"_s, core::serverNow().iso},
             {u"Id"_s, id}});
    // The ledger row and the balance must change by the same amount, since takeBackEarned later
    // subtracts the sum of the rows.
    moveBalance(db, doc.guy, points);
}

// Undoes spendPoints for a counter sale: each member gets back the sum of the spends, then the
// rows go. It is keyed by the sale's number R_Nu, not by its id, because that is what the spend
// rows hold.
void giveBackSaleSpend(engine::Connection& db, qint64 rNu)
{
    const auto spent = db.query(uR"sql(
        SELECT Guy_Code, SUM(SUsedPoint) FROM LuSpendPoint WHERE SPointNuRe = :Nu GROUP BY Guy_Code
        ORDER BY Guy_Code)sql"_s,
                                {{u"Nu"_s, rNu}});
    for (const engine::Row& r : spent.rows) {
        const QString guy = r[0].toString().trimmed();
        lockedBalance(db, guy);
        moveBalance(db, guy, r[1].toLongLong());
    }
    if (!spent.isEmpty())
        db.exec(uR"sql(DELETE FROM LuSpendPoint WHERE SPointNuRe = :Nu)sql"_s, {{u"Nu"_s, rNu}});
}

// A sales invoice or return as the earning reads it (`kind` "FO" or "BFO": its tables and columns); none
// when it is missing or not a member's. `number` takes the document's number.
std::optional<Document> invoiceDocument(engine::Connection& db, const char* kind, qint64 id, qint64& number)
{
    // The kind is part of the table and column names: FO reads NuFO and FO_Date from H_FO and the
    // lines from D_FO.
    const QString k = QLatin1String(kind);
    const bool sale = k == u"FO"_s;
    // The customer stands on the debit side of a sale and on the credit side of a return.
    const auto h = db.query(u"SELECT Nu%1, %1_Date, %2, UnTakhfif FROM H_%1 WHERE Id_%1 = :Id"_s.arg(
                                k, sale ? u"Debit_AccCode"_s : u"Credit_AccCode"_s),
                            {{u"Id"_s, id}});
    if (h.isEmpty())
        return std::nullopt;
    const engine::Row& r = h.rows[0];
    // Set before the membership test, so it can hold a value even when no document is returned.
    number = r[0].toLongLong();
    Document doc;
    doc.guy = memberOf(db, r[2].toString());
    if (doc.guy.isEmpty())
        return std::nullopt;
    // The invoice keeps a Solar date, while the methods' periods are compared as Gregorian text.
    doc.day = SolarStrToDate(r[1].toString().trimmed()).date().toString(u"yyyy-MM-dd"_s);
    doc.invoiceDiscount = r[3].toLongLong();
    // Rows of one item are merged, and only those with K_Kind 'F' count toward points.
    doc.lines = linesOf(db, uR"sql(
        SELECT K_Code, SUM(K_Qty1), SUM(Sum_%1 - Price_Takhfif) FROM D_%1 WHERE Id_%1 = :Id AND K_Kind = 'F'
        GROUP BY K_Code ORDER BY K_Code)sql"_s.arg(k),
                        id);
    return doc;
}

} // namespace

// A plain read without a lock, fit for showing a balance; spendPoints reads its own under the
// lock. An unknown member gives 0.
qint64 loyaltyBalance(engine::Connection& db, const QString& guy)
{
    return db.scalar(uR"sql(SELECT LoyaltyScore FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, guy}})
        .toLongLong();
}

// Returns false, with no ledger row written and the balance unchanged, when the points are not
// positive, the member is unknown or the balance is short. The caller decides what that refusal
// means.
bool spendPoints(engine::Connection& db, const SpendRow& row)
{
    if (row.points <= 0)
        return false;
    const std::optional<qint64> balance = lockedBalance(db, row.guy);
    // Spending the exact balance is allowed and leaves 0.
    if (!balance || *balance < row.points)
        return false;
    // Missing references and an empty description are bound as nulls that still carry their type,
    // instead of as invalid variants.
    db.exec(uR"sql(
        INSERT INTO LuSpendPoint (NPointID, Guy_Code, SPoint_Date, SPointDesc, SUsedPoint, SPointNuFo, SPointNuRe,
            SPointDVajh)
        VALUES (:M, :G, :Now, :Desc, :P, :Fo, :Re, :DV))sql"_s,
            {{u"M"_s, row.method},
             {u"G"_s, row.guy},
             {u"Now"_s, core::serverNow().iso},
             {u"Desc"_s, row.desc.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(row.desc)},
             {u"P"_s, row.points},
             {u"Fo"_s, row.nuFo.isValid() ? row.nuFo : QVariant(QMetaType::fromType<qint64>())},
             {u"Re"_s, row.nuRe.isValid() ? row.nuRe : QVariant(QMetaType::fromType<qint64>())},
             {u"DV"_s, row.dVajh.isValid() ? row.dVajh : QVariant(QMetaType::fromType<qint64>())}});
    moveBalance(db, row.guy, -row.points);
    return true;
}

// The left joins keep an entry in the list when its method is absent, and because an entry may
// point to an invoice, a counter sale or neither.
engine::ResultSet ledgerEarned(engine::Connection& db, const QString& guy)
{
    return db.query(uR"sql(
        SELECT E.EPointRowID, E.EPointDesc, E.EPointScore, P.P_Name, F.NuFO, T.R_Nu, E.EPoint_Date
        FROM LuEarnPoint E LEFT JOIN Lu_PointH P ON P.P_ID = E.EPointID
            LEFT JOIN H_FO F ON F.Id_FO = E.EPointIDFo LEFT JOIN H_Tillery T ON T.R_ID = E.EPointIDTillery
        WHERE E.Guy_Code = :G ORDER BY E.EPointRowID)sql"_s,
                    {{u"G"_s, guy}});
}

// Shows the document numbers stored in the row itself, so no document table is joined.
engine::ResultSet ledgerSpent(engine::Connection& db, const QString& guy)
{
    return db.query(uR"sql(
        SELECT S.SPointRowID, S.SPointDesc, S.SUsedPoint, N.NP_Name, S.SPoint_Date, S.SPointDVajh, S.SPointNuRe,
            S.SPointNuFo
        FROM LuSpendPoint S LEFT JOIN Lu_NPointH N ON N.NP_ID = S.NPointID
        WHERE S.Guy_Code = :G ORDER BY S.SPointRowID)sql"_s,
                    {{u"G"_s, guy}});
}

void spendInDraw(engine::Connection& db, qint64 method, qint64 minPoint, qint64 maxPoint)
{
    // One statement per table keeps a large draw quick: the rows first, while the balances still say who
    // took part, then the balances.
    const engine::Params p{{u"Min"_s, minPoint},
                           {u"M"_s, method},
                           {u"Max"_s, maxPoint},
                           {u"Now"_s, core::serverNow().iso},
                           {u"Desc"_s, kLotterySpendText}};
    // A member spends the whole balance up to the maximum: with a maximum of 100, a balance of 250
    // spends 100 and one of 60 spends 60. Members at 0 or below get no row.
    db.exec(uR"sql(
        INSERT INTO LuSpendPoint (NPointID, Guy_Code, SPoint_Date, SPointDesc, SUsedPoint)
        SELECT :M, Guy_Code, :Now, :Desc, CASE WHEN LoyaltyScore > :Max THEN :Max ELSE LoyaltyScore END
        FROM Guys WHERE LoyaltyScore > 0 AND )sql"_s +
                kDrawMembers,
            p);
    // The condition and the CASE must stay the same as in the insert above, or the balances would
    // drift from the ledger.
    db.exec(uR"sql(
        UPDATE Guys SET LoyaltyScore = LoyaltyScore - CASE WHEN LoyaltyScore > :Max THEN :Max ELSE LoyaltyScore END
        WHERE LoyaltyScore > 0 AND )sql"_s +
                kDrawMembers,
            {{u"Min"_s, minPoint}, {u"Max"_s, maxPoint}});
}

// Taking back first makes this fit for an invoice issued again: its old points go before the new
// ones are counted.
void earnOnSaleInvoice(engine::Connection& db, qint64 idFo)
{
    takeBackEarned(db, u"EPointIDFo = :K"_s, idFo);
    qint64 number = 0;
    if (const std::optional<Document> doc = invoiceDocument(db, "FO", idFo, number))
        writeEarned(db, *doc, u"امتياز فاکتور فروش شماره "_s + QString::number(number), "EPointIDFo", idFo);
}

void takeBackSaleInvoice(engine::Connection& db, qint64 idFo)
{
    takeBackEarned(db, u"EPointIDFo = :K"_s, idFo);
}

// Values the returned goods by the methods in force on the day of the return, as though they were
// a sale, and books the result as a negative earning.
void takeBackOnSaleReturn(engine::Connection& db, qint64 idBfo)
{
    // Restores what an earlier booking of the same return took, so the sum below does not count
    // it.
    takeBackEarned(db, u"EPointIDBFo = :K"_s, idBfo);
    qint64 number = 0;
    const std::optional<Document> found = invoiceDocument(db, "BFO", idBfo, number);
    if (!found)
        return;
    const Document& doc = *found;
    auto [method, points] = decide(db, doc);
    // The lock comes before the sum of kept points is read, so another booking for this member
    // cannot change it in between.
    if (points <= 0 || !lockedBalance(db, doc.guy))
        return;
    // What the member's sales earned less what returns took back already: a return never takes points
    // its goods never brought.
    const qint64 kept = db.scalar(uR"sql(
        SELECT COALESCE(SUM(EPointScore), 0) FROM LuEarnPoint
        WHERE Guy_Code = :G AND (EPointIDFo IS NOT NULL OR EPointIDBFo IS NOT NULL))sql"_s,
                                  {{u"G"_s, doc.guy}})
                            .toLongLong();
    // If the return is worth 50 points and 30 are left from sales, 30 are taken.
    points = std::min(points, kept);
    if (points <= 0)
        return;
    db.exec(uR"sql(
        INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointDesc, EPointScore, EPoint_Date, EPointIDBFo)
        VALUES (:M, :G, :Desc, :P, :Now, :Id))sql"_s,
            {{u"M"_s, method},
             {u"G"_s, doc.guy},
             {u"Desc"_s, u"کسر امتياز فاکتور برگشت از فروش شماره "_s + QString::number(number)},
             {u"P"_s, -points},
             {u"Now"_s, core::serverNow().iso},
             {u"Id"_s, idBfo}});
    moveBalance(db, doc.guy, -points);
}

// The rows of a return are negative, so taking them back raises the balance.
void giveBackSaleReturn(engine::Connection& db, qint64 idBfo)
{
    takeBackEarned(db, u"EPointIDBFo = :K"_s, idBfo);
}

// Settles a counter sale in a fixed order: old points out, the points discount spent, new points
// in. The sale's own points therefore cannot pay for its discount.
void earnOnCounterSale(engine::Connection& db, qint64 rId)
{
    takeBackEarned(db, u"EPointIDTillery = :K"_s, rId);
    const auto h = db.query(uR"sql(
        SELECT R_Nu, R_Date, Debit_AccCode, UnTakhfif, IdLinkNumber FROM H_Tillery WHERE R_ID = :Id)sql"_s,
                            {{u"Id"_s, rId}});
    if (h.isEmpty())
        return;
    const engine::Row& r = h.rows[0];
    const qint64 rNu = r[0].toLongLong();
    const QString guy = memberOf(db, r[2].toString());
    // The points discount of the sale is spent by whoever the sale is to, member or not.
    const QString party = guy.isEmpty()
                              ? db.scalar(uR"sql(SELECT G_Code FROM Guys_Acc WHERE Acc_Code = :A)sql"_s,
                                          {{u"A"_s, r[2].toString().trimmed()}})
                                    .toString()
                                    .trimmed()
                              : guy;
    // The discounts hang on the sale through its link number, and the rows that name a method and
    // use points are the ones paid from the balance.
    const auto discounts = db.query(uR"sql(
        SELECT NPointID, SUsedPoint FROM D_OU_F WHERE F_LinkID = :L AND NPointID IS NOT NULL AND SUsedPoint > 0
        ORDER BY RowID)sql"_s,
                                    {{u"L"_s, r[4].toLongLong()}});
    for (const engine::Row& d : discounts.rows) {
        SpendRow s;
        s.method = d[0].toLongLong();
        s.guy = party;
        s.points = qint64(std::llround(d[1].toDouble()));
        s.desc = u"کسر امتياز در خرده فروشي شماره "_s + QString::number(rNu);
        s.nuRe = rNu;
        // The exception ends the booking, so a discount does not stand without the points that pay
        // for it.
        if (!spendPoints(db, s))
            throw engine::ProcedureRefused{kSalePointsShort};
    }
    // Someone without an active membership may have spent points above but earns none.
    if (guy.isEmpty())
        return;
    Document doc;
    doc.guy = guy;
    // The first ten characters are taken as the day with no Solar conversion, unlike the invoices.
    doc.day = r[1].toString().left(10);
    doc.invoiceDiscount = r[3].toLongLong();
    doc.lines = linesOf(db, uR"sql(
        SELECT K_Code, SUM(K_Qty1), SUM(Sum_Price - Sum_Takhfif) FROM D_Tillery WHERE Id_R = :Id AND K_Kind = 'F'
        GROUP BY K_Code ORDER BY K_Code)sql"_s,
                        rId);
    writeEarned(db, doc, u"امتياز خرده فروشي شماره "_s + QString::number(rNu), "EPointIDTillery", rId);
}

// Undoes both sides of the sale, the points earned and the points spent on its discount.
void takeBackCounterSale(engine::Connection& db, qint64 rId)
{
    takeBackEarned(db, u"EPointIDTillery = :K"_s, rId);
    // The header must still exist here, because the spends can be found only through its number.
    const QVariant rNu =
        db.scalar(uR"sql(SELECT R_Nu FROM H_Tillery WHERE R_ID = :Id)sql"_s, {{u"Id"_s, rId}});
    if (!rNu.isNull())
        giveBackSaleSpend(db, rNu.toLongLong());
}

} // namespace server::loyalty

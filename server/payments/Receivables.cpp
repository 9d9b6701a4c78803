/*
 * Lists sales with what has been settled of them, settles their open rest without money, changes
 * their due dates and works out the route sale discount. The list and the print statement share
 * one set of conditions and one marketer expression, and the names bound by receivablesParams fit
 * both, so a changed placeholder has to be changed in all of them. Party balances come from a
 * second query and are matched to the list in memory. Money is held as integers in units of
 * 1/10000.
 */
#include "Receivables.h"

#include "Settlement.h"

#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/parties/PartyBalances.h"

#include <QHash>

#include <algorithm>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kVajhFactorsTemplate;

namespace server::payments
{

namespace
{

// H_FO.RtsBalanceKind holds a CB_ID of the first table. No foreign key guards it, and the list
// uses a LEFT JOIN, so a sale of an unknown kind still appears, with an empty CB_Name.
const char* const kReceivablesSchema = R"sql(
-- Settlement kinds of the distribution receipt. DVajhKind_ID: 1 or 2 the cash lines, 3 the term cheques.
-- AffectBY 'P': AffectValue is a percent of the sale's amount to settle; 'A': a fixed amount.
CREATE TABLE Rts_BalanceKind (
    CB_ID        INT NOT NULL,
    CB_Name      NVARCHAR(100) NOT NULL,
    DVajhKind_ID INT NOT NULL DEFAULT 1,
    GG_ID        INT,
    AffectBY     CHAR(1),
    AffectValue  MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_Rts_BalanceKind PRIMARY KEY (CB_ID)
);

-- The marketers' commission lines of a document (F_LinkID its LinkNumber row); the receivables list
-- names a sale's marketer by them.
CREATE TABLE D_Wage (
    W_ID        IDENTITY,
    F_LinkID    BIGINT NOT NULL,
    K_VCode     VARCHAR(6) NOT NULL,
    K_Price     MONEY NOT NULL DEFAULT 0,
    ShapeOfSabt CHAR(1) NOT NULL DEFAULT 'N'
);
CREATE INDEX IX_D_Wage_Link ON D_Wage (F_LinkID);
)sql";

// LIMIT 0 fetches the column names without reading a row. Adding the column only when it is absent
// lets the step run again on a database that has it; the comparison ignores case because
// PostgreSQL returns names in lower case. Existing sales get NULL, which means no kind.
void addSaleBalanceKind(engine::Connection& db)
{
    if (!db.query(u"SELECT * FROM H_FO LIMIT 0"_s).columns.contains(u"RtsBalanceKind"_s, Qt::CaseInsensitive))
        db.exec(u"ALTER TABLE H_FO ADD COLUMN RtsBalanceKind INT"_s);
}

// The two conditions of the list, each switched by a bound flag.
const QString kConditions = uR"sql(
      (:View = 0
       OR (:View = 1 AND L.Fo_Pure <= L.Fo_Vajh
           AND (:SKind = 0
                OR (:SKind = 1 AND NOT EXISTS (SELECT 1 FROM D_Fo_Liqui Z WHERE Z.Nu_Fo = L.Nu_Fo AND Z.Nu_Vajh = 0))
                OR (:SKind = 2 AND EXISTS (SELECT 1 FROM D_Fo_Liqui Z WHERE Z.Nu_Fo = L.Nu_Fo AND Z.Nu_Vajh = 0))))
       OR (:View = 2 AND L.Fo_Pure > L.Fo_Vajh AND (F.Usance IS NULL OR TRIM(F.Usance) <> '')))
  AND (:ByVisitor = 0 OR %1 = :Visitor)
  AND (:ByDate = 0 OR F.FO_Date BETWEEN :AzDate AND :TaDate)
  AND (:ByUsance = 0 OR F.Usance BETWEEN :MAzDate AND :MTaDate)
  AND (:ByExit = 0 OR F.Id_FO IN (SELECT E.ID_FO FROM AnbarExit_D E WHERE E.AeD_HID = :AnbarExit)))sql"_s;

// One marketer per sale (its commission lines may name several), read through the lines' index: a join to
// a grouped table of every line would be planned as a scan per sale on PostgreSQL.
const QString kMarketer =
    uR"sql((SELECT MIN(Wg.K_VCode) FROM D_Wage Wg WHERE Wg.F_LinkID = F.IdLinkNumber))sql"_s;

// Needs the aliases L (H_Fo_Liqui) and F (H_FO) in the statement that takes it. The visitor filter
// compares the same MIN that the list shows, so a sale with commission lines of 000012 and 000015
// is found under 000012 only. View 2 takes sales not fully settled whose Usance is NULL or filled;
// one with a blank Usance is left out.
QString listConditions()
{
    return kConditions.arg(kMarketer);
}

// A range counts only when both ends are valid dates. With one end empty or invalid the filter is
// switched off, not refused.
bool bothDates(const QString& from, const QString& to)
{
    return IsValidSolarDate(from.trimmed()) && IsValidSolarDate(to.trimmed());
}

// Adds one settlement line for the whole open rest of each sale named in the first column of
// Factors. A single unknown sale refuses the call, while a sale with nothing open is passed over.
int settleWithoutMoney(engine::ProcedureContext& ctx)
{
    const QString desc = engine::args::text(ctx, u"InAdditionDesc"_s);
    if (desc.isEmpty())
        ctx.fail(ReceivablesNoDesc);
    const engine::ResultSet factors = ctx.table(u"Factors"_s);
    int written = 0;
    for (const engine::Row& r : factors.rows) {
        const qint64 nuFo = r.value(0).toLongLong();
        // Read under the row's lock: a receipt linked meanwhile by another workstation is not settled twice.
        if (ctx.db.exec(uR"sql(UPDATE H_Fo_Liqui SET Fo_Vajh = Fo_Vajh WHERE Nu_Fo = :Fo)sql"_s,
                        {{u"Fo"_s, nuFo}}) == 0)
            ctx.fail(ReceivablesNoSale);
        const auto row = ctx.db.query(uR"sql(SELECT Fo_Pure, Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = :Fo)sql"_s,
                                      {{u"Fo"_s, nuFo}});
        // With Fo_Pure at 500 and Fo_Vajh at 200 the line is for 300. Zero or less means settled
        // or overpaid, and no line is written.
        const qint64 rest = row.rows[0][0].toLongLong() - row.rows[0][1].toLongLong();
        if (rest <= 0)
            continue;
        if (addSettlementLine(ctx.db, {0, rest, nuFo, rest, 0, QString(), desc}) != SettlementAdded)
            ctx.fail(ReceivablesNoSale);
        ++written;
    }
    // An empty list, or one whose sales were all settled before, is refused, so ReceivablesDone
    // means that at least one line was added.
    if (written == 0)
        ctx.fail(ReceivablesNothingDone);
    return ReceivablesDone;
}

// The due date is kept twice, in H_FO.Usance, which the list filters on and shows, and in
// H_Fo_Liqui.Fo_Usance. Both are written here so that they agree.
int setUsance(engine::ProcedureContext& ctx)
{
    const qint64 nuFo = ctx.param(u"Nu_Fo"_s).toLongLong();
    const QString usance = engine::args::text(ctx, u"Usance"_s);
    if (!IsValidSolarDate(usance))
        ctx.fail(ReceivablesBadDate);
    // The number of changed rows tells whether the sale exists; only this table decides it, as the
    // second update's count is not looked at.
    if (ctx.db.exec(uR"sql(UPDATE H_FO SET Usance = :U WHERE NuFO = :Fo)sql"_s,
                    {{u"U"_s, usance}, {u"Fo"_s, nuFo}}) == 0)
        ctx.fail(ReceivablesNoSale);
    ctx.db.exec(uR"sql(UPDATE H_Fo_Liqui SET Fo_Usance = :U WHERE Nu_Fo = :Fo)sql"_s,
                {{u"U"_s, usance}, {u"Fo"_s, nuFo}});
    return ReceivablesDone;
}

// Answers one row with the discount, or no row at all when the kind is unknown, the sale has no
// settlement row or its Debit_AccCode is not the account given. A caller must tell an empty answer
// from a discount of 0.
engine::ResultSet calcRoutesaleBalance(engine::ProcedureContext& ctx)
{
    engine::ResultSet out;
    out.columns = QStringList{u"VajhTakhfif"_s};
    // The parameter DVajhKind is matched with CB_ID, not with the column DVajhKind_ID. It arrives
    // as text, and text that is no number is looked up as 0.
    const auto kind =
        ctx.db.query(uR"sql(SELECT AffectBY, AffectValue FROM Rts_BalanceKind WHERE CB_ID = :K)sql"_s,
                     {{u"K"_s, ctx.param(u"DVajhKind"_s).toString().trimmed().toLongLong()}});
    const auto sale = ctx.db.query(uR"sql(
        SELECT L.Fo_Pure FROM H_FO F JOIN H_Fo_Liqui L ON L.Nu_Fo = F.NuFO
        WHERE F.Id_FO = :Id AND F.Debit_AccCode = :Acc)sql"_s,
                                   {{u"Id"_s, ctx.param(u"Id_Fo"_s).toLongLong()},
                                    {u"Acc"_s, ctx.param(u"GAccCode"_s).toString().trimmed()}});
    if (kind.isEmpty() || sale.isEmpty())
        return out;
    out.rows.append(engine::Row{routesaleDiscount(kind.rows[0][0].toString(), kind.rows[0][1].toLongLong(),
                                                  sale.rows[0][0].toLongLong())});
    return out;
}

} // namespace

// Takes and returns money units of 1/10000. The percentage is rounded to whole rials, a tie going
// to the even one; a rule other than A or P, blank included, gives 0.
qint64 routesaleDiscount(const QString& affectBy, qint64 affectValue, qint64 saleAmount)
{
    const QString rule = affectBy.trimmed().toUpper();
    // A fixed amount is returned as stored, without the rounding below.
    if (rule == u"A"_s)
        return affectValue;
    if (rule != u"P"_s)
        return 0;
    // sale (units) x percent (units) / (100 x 10^4) is units; whole rials are a further 10^4.
    const __int128 num = __int128(saleAmount) * affectValue;
    // The product needs 128 bits: 10,000,000,000 rials at 10 percent is 10^14 times 10^5, or
    // 10^19, beyond the 9.2 x 10^18 of a qint64.
    const __int128 den = __int128(100) * 10000 * 10000;
    __int128 q = num / den;
    __int128 r = num % den;
    // Division in C++ truncates towards zero and the remainder takes the sign of num. The half
    // test needs its size only; the sign is read from num again when q is adjusted.
    if (r < 0) {
        r = -r;
    }
    const __int128 twice = 2 * r;
    // 2.5 percent of 1,234,500 rials is 30,862.5, and q = 30,862 is even and stays. Of 1,234,540
    // it is 30,863.5, and the odd q goes up to 30,864.
    if (twice > den || (twice == den && (q % 2) != 0))
        q += num < 0 ? -1 : 1;
    return qint64(q) * 10000;
}

// Every placeholder is bound on each call, since the statement names them all; a filter not wanted
// has its flag at 0 and its value is then ignored.
engine::Params receivablesParams(const ReceivablesFilter& f)
{
    const bool byDate = bothDates(f.fromDate, f.toDate);
    const bool byUsance = bothDates(f.fromUsance, f.toUsance);
    const QString visitor = f.visitor.trimmed();
    const QString exit = f.exitNote.trimmed();
    // The numbers behind the view enum are the 0, 1 and 2 tested in the SQL, so reordering its
    // values would change what is listed.
    return {{u"View"_s, int(f.view)},
            {u"SKind"_s, f.view == ReceivablesFilter::Settled ? f.settledKind : 0},
            {u"ByVisitor"_s, visitor.isEmpty() ? 0 : 1},
            {u"Visitor"_s, visitor},
            {u"ByDate"_s, byDate ? 1 : 0},
            {u"AzDate"_s, f.fromDate.trimmed()},
            {u"TaDate"_s, f.toDate.trimmed()},
            {u"ByUsance"_s, byUsance ? 1 : 0},
            {u"MAzDate"_s, f.fromUsance.trimmed()},
            {u"MTaDate"_s, f.toUsance.trimmed()},
            {u"ByExit"_s, exit.isEmpty() ? 0 : 1},
            {u"AnbarExit"_s, exit.toLongLong()}};
}

engine::ResultSet readReceivables(engine::Connection& db, const ReceivablesFilter& filter)
{
    // The marketer is computed in the inner SELECT so that Visitor can be joined on its alias
    // K_VCode outside. The other tables are joined with LEFT JOIN, which keeps a sale whose
    // account, party or voucher is not found.
    const QString sql = uR"sql(
SELECT X.*, V.V_Name FROM (
    SELECT L.Nu_Fo, F.FO_Date AS FO_ShDate, LTRIM(A.Acc_Name) AS Customer, GA.G_Code, G.mobile AS G_Mobile,
           L.Fo_Pure, L.Fo_Vajh, %1 AS K_VCode, F.Sum_Karmozd, F.FO_Desc, F.Note, S.M_Num AS NuSanad,
           F.Usance, K.CB_Name, F.Debit_AccCode AS Acc_Code, F.RtsBalanceKind, G.G_Group, F.Id_FO
    FROM H_Fo_Liqui L
    JOIN H_FO F ON F.NuFO = L.Nu_Fo
    LEFT JOIN Accounting_Code A ON A.Acc_Code = F.Debit_AccCode
    LEFT JOIN Guys_Acc GA ON GA.Acc_Code = F.Debit_AccCode
    LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
    LEFT JOIN HeadS S ON S.A_Num = F.S_A_Num
    LEFT JOIN Rts_BalanceKind K ON K.CB_ID = F.RtsBalanceKind
    WHERE %2) X
LEFT JOIN Visitor V ON V.V_Code = X.K_VCode
ORDER BY X.Nu_Fo)sql"_s.arg(kMarketer, listConditions());
    engine::ResultSet list = db.query(sql, receivablesParams(filter));

    // The balances: the parties' grouped totals of their debtors' and creditors' accounts, closing
    // vouchers left out, read once for the whole list and matched by party here (a join to the grouped
    // totals is planned as a scan per sale on PostgreSQL).
    QHash<QString, std::pair<qint64, qint64>> totals;
    const auto grouped = db.query(parties::partyTotalsStatement(
        uR"sql(GA.P_Code IN (SELECT AC.Acc_Bedeh FROM AutoCode AC UNION ALL SELECT AC.Acc_Bestan FROM AutoCode AC))sql"_s,
        parties::withoutClosingVouchers()));
    totals.reserve(grouped.rowCount());
    for (const engine::Row& r : grouped.rows)
        totals.insert(r[0].toString().trimmed(), {r[1].toLongLong(), r[2].toLongLong()});
    // PostgreSQL spells the result's columns in lower case.
    const int code = int(std::find_if(list.columns.cbegin(), list.columns.cend(),
                                      [](const QString& c) { return c.compare(u"G_Code"_s, Qt::CaseInsensitive) == 0; }) -
                         list.columns.cbegin());
    // These names must stand in the order in which the values are appended to each row below. The
    // index of G_Code was taken before and stays right, as the columns go at the end.
    list.columns << u"G_Mandeh"_s << u"tash"_s;
    for (engine::Row& r : list.rows) {
        // A party without totals gets a pair of zeros, hence a balance of 0 and an empty tash.
        const auto t = totals.value(r.value(code).toString().trimmed());
        // The first total less the second: 700 and 1,000 give -300, shown as 300 with the creditor
        // mark, since the sign is carried by tash alone.
        const qint64 balance = t.first - t.second;
        r << QVariant(balance < 0 ? -balance : balance)
          << QVariant(balance > 0 ? u"بد"_s : balance < 0 ? u"بس"_s : QString());
    }
    return list;
}

// Uses the same placeholders as readReceivables and has to keep the aliases that the conditions
// refer to. It adds the open rest as Fo_Rest and has no party balances.
QString receivablesPrintStatement()
{
    return uR"sql(
SELECT X.*, V.V_Name FROM (
SELECT L.Nu_Fo, L.Fo_Pure, L.Fo_Vajh, L.Fo_Pure - L.Fo_Vajh AS Fo_Rest, F.FO_Date AS FO_ShDate,
       LTRIM(A.Acc_Name) AS Customer,
       S.M_Num AS NuSanad, F.Note, F.FO_Desc, F.Sum_Karmozd, %1 AS K_VCode, F.Debit_AccCode AS Acc_Code,
       GA.G_Code, F.Usance
FROM H_Fo_Liqui L
JOIN H_FO F ON F.NuFO = L.Nu_Fo
LEFT JOIN Accounting_Code A ON A.Acc_Code = F.Debit_AccCode
LEFT JOIN Guys_Acc GA ON GA.Acc_Code = F.Debit_AccCode
LEFT JOIN HeadS S ON S.A_Num = F.S_A_Num
WHERE %2) X
LEFT JOIN Visitor V ON V.V_Code = X.K_VCode
ORDER BY X.Nu_Fo)sql"_s.arg(kMarketer, listConditions());
}

// Lines come in the order of their DL_ID. An InAdditionKind other than Bes or Bed, NULL included,
// gives an empty MKind.
engine::ResultSet readSettlementLines(engine::Connection& db, qint64 nuFo)
{
    return db.query(uR"sql(
        SELECT InAdditionDesc,
               CASE InAdditionKind WHEN 'Bes' THEN 'بس' WHEN 'Bed' THEN 'بد' ELSE '' END AS MKind,
               InAdditionValue, HowMoney, PureVajh, Nu_Vajh, DL_ID
        FROM D_Fo_Liqui WHERE Nu_Fo = :Fo ORDER BY DL_ID)sql"_s,
                    {{u"Fo"_s, nuFo}});
}

void registerReceivables()
{
    static std::once_flag once;
    // The flag is separate from that of registerPaymentsServer, so a direct call and one through
    // it still register everything once.
    std::call_once(once, [] {
        // After the money vouchers (95) and the sales (H_FO), whose settlement kind it adds.
        engine::schemas().add({u"payments_receivables"_s, engine::DatabaseKind::Year, 96,
                               QString::fromUtf8(kReceivablesSchema), addSaleBalanceKind});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"Rts_BalanceKind"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"D_Wage"_s});
        auto& reg = engine::procedures();
        reg.add(u"Settle_Fo_WithoutVajh"_s, settleWithoutMoney);
        reg.add(u"Set_Fo_Usance"_s, setUsance);
        // Registered with addFunction because it returns a result set; the two procedures above
        // return a result code.
        reg.addFunction(u"CalcRoutesaleBalance"_s, calcRoutesaleBalance);
        core::registerDefaultTemplate({u"D_Vajh_Factors"_s, u"دريافت وجه مربوط به فاکتورها"_s,
                                       u"دريافت و پرداخت"_s, QByteArray(kVajhFactorsTemplate)});
    });
}

} // namespace server::payments

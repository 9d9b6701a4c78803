#include "PartyLists.h"

#include "StatementRows.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/RowReader.h"
#include "server/engine/SchemaRegistry.h"
#include "server/parties/PartyBalances.h"

#include <QHash>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The party accounts a list reads, as a condition over GA (Guys_Acc): the statement's choice of accounts
// for every party at once.
QString listAccountFilter(const engine::ProcedureContext& ctx, const QString& repKindName)
{
    if (parties::partyAccountChoiceOf(ctx.param(repKindName).toString()) == parties::PartyAccountChoice::All)
        return u"1 = 1"_s;
    const bool instalments = ctx.hasParam(u"BillWithAghsat"_s) && ctx.param(u"BillWithAghsat"_s).toInt() != 0;
    return uR"sql(GA.P_Code IN (SELECT AC.Acc_Bedeh FROM AutoCode AC UNION ALL SELECT AC.Acc_Bestan FROM AutoCode AC)sql"_s +
           (instalments ? u" UNION ALL SELECT AC.Acc_AghsatBedeh FROM AutoCode AC)"_s : u")"_s);
}

// The closing vouchers' lines per account and day, as the day summary keys them: taken off its cells,
// they leave the lines the party lists count (the closing vouchers out, as the grouped totals count).
// A handful of vouchers at most, read through their lines' voucher index.
QString closingDayCells()
{
    return uR"sql(SELECT S.Acc_Code AS Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), '') AS UDay,
       SUM(S.BEDEH) AS Bedeh, SUM(S.BESTAN) AS Bestan, COUNT(*) AS LineCount
FROM HeadS H INNER JOIN Sanad S ON S.Num = H.A_Num
WHERE H.A_Num IN (SELECT SV.A_Num FROM Special_Voucher SV WHERE SV.S_Type = 'CloseAcc')
GROUP BY S.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''))sql"_s;
}

// The day summary's cells of each party account (T), with the closing vouchers' share of each (X).
QString partyDayCells(const QString& join)
{
    return join + u" Taraz_Day T ON T.Acc_Code = GA.Acc_Code\nLEFT JOIN ("_s + closingDayCells() +
           u") X ON X.Acc_Code = T.Acc_Code AND X.UDay = T.UDay"_s;
}

// Every party's totals over its accounts of `accounts` (a condition over GA), the closing vouchers out, as
// the parties' grouped totals count them; with `lastDay` also the day of its last such line (LastDay,
// "yyyy-MM-dd"). Read from the day summary (a few cells a party) rather than the lines: seeking every
// party's lines and probing each one's voucher was most of a list over a year of 1,000,000 lines.
QString partyListTotals(const QString& accounts, bool lastDay)
{
    return uR"sql(SELECT GA.G_Code AS G_Code, COALESCE(SUM(T.Bedeh - COALESCE(X.Bedeh, 0)), 0) AS SumBedeh,
       COALESCE(SUM(T.Bestan - COALESCE(X.Bestan, 0)), 0) AS SumBestan%2
FROM Guys_Acc GA
%3
WHERE %1
GROUP BY GA.G_Code)sql"_s.arg(accounts,
                              lastDay ? u", NULLIF(MAX(CASE WHEN T.LineCount > COALESCE(X.LineCount, 0) "
                                        u"THEN T.UDay END), '') AS LastDay"_s
                                      : QString(),
                              partyDayCells(u"LEFT JOIN"_s));
}

// The parties with their totals over the accounts of `accounts`; `more` adds joins (aliases other than G
// and T) and `columns` their columns; T.LastDay is there with `lastDay`.
QString partyListStatement(const QString& accounts, const QString& columns = {}, const QString& more = {},
                           const QString& where = u"1 = 1"_s, bool lastDay = false)
{
    return uR"sql(SELECT G.Guy_Code, G.G_Name, G.Tel, G.mobile, G.Addr, G.Note, T.SumBedeh, T.SumBestan%2
FROM Guys G INNER JOIN (%1) T ON T.G_Code = G.Guy_Code%3
WHERE %4
ORDER BY G.Guy_Code)sql"_s.arg(partyListTotals(accounts, lastDay), columns, more, where);
}

enum BaseColumn { BCode, BName, BTel, BMobile, BAddr, BNote, BDebit, BCredit, BFirstExtra };

qint64 balanceOf(const engine::Row& r)
{
    return r[BDebit].toLongLong() - r[BCredit].toLongLong();
}

QVariant textOf(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
}

int usp_List_Hesab(engine::ProcedureContext& ctx)
{
    const bool creditors = ctx.param(u"List_Kind"_s).toInt() == 1;
    const auto rows = ctx.db.query(partyListStatement(listAccountFilter(ctx, u"RepKind"_s)));
    engine::ResultSet out;
    out.columns = {u"G_Code"_s, u"G_Name"_s, u"mandeh"_s, u"Tel"_s, u"mobile"_s, u"Addr"_s, u"NOTE"_s};
    for (const engine::Row& r : rows.rows) {
        const qint64 balance = balanceOf(r);
        if (creditors ? balance >= 0 : balance <= 0)
            continue;
        out.rows << engine::Row{r[BCode].toString().trimmed(),
                                r[BName],
                                qAbs(balance),
                                textOf(r[BTel]),
                                textOf(r[BMobile]),
                                textOf(r[BAddr]),
                                textOf(r[BNote])};
    }
    ctx.addResultSet(std::move(out));
    return PartyListComputed;
}

// Received cheques by their chain's first payer, as the party review counts them: on hand (state 0) and
// in collection (state 1), current rows only.
QString partyChequesJoin()
{
    return uR"sql(
LEFT JOIN (SELECT GA.G_Code AS G_Code,
                  SUM(CASE WHEN C.Ch_Status = 0 THEN C.Ch_Price ELSE 0 END) AS OnHand,
                  SUM(CASE WHEN C.Ch_Status = 1 THEN C.Ch_Price ELSE 0 END) AS InFlow
           FROM Cheqe C INNER JOIN Cheqe F ON F.Ch_AutoId = C.Ch_Chain
           INNER JOIN Guys_Acc GA ON GA.Acc_Code = F.Ch_SeAcc
           WHERE C.Ch_Type = 0 AND C.Ch_IsLastStatus = 1 AND C.Ch_Status IN (0, 1)
           GROUP BY GA.G_Code) Q ON Q.G_Code = G.Guy_Code)sql"_s;
}

int usp_RepGuysCredit(engine::ProcedureContext& ctx)
{
    const QString kind = engine::args::text(ctx, u"List_Kind"_s).toUpper();
    const auto rows = ctx.db.query(partyListStatement(
        listAccountFilter(ctx, u"RepKind"_s),
        u", COALESCE(G.G_Credit, 0), COALESCE(Q.InFlow, 0), COALESCE(Q.OnHand, 0)"_s, partyChequesJoin()));
    engine::ResultSet out;
    out.columns = {u"Guy_Code"_s,    u"G_Name"_s, u"mandeh"_s, u"Credit"_s, u"InFlowCheqe"_s,
                   u"ExistsCheqe"_s, u"Addr"_s,   u"mobile"_s, u"Tel"_s,    u"Note"_s};
    for (const engine::Row& r : rows.rows) {
        const qint64 balance = balanceOf(r);
        const qint64 credit = r[BFirstExtra].toLongLong();
        if (balance == 0 || (kind == u"L"_s && balance <= credit) || (kind == u"S"_s && balance >= credit))
            continue;
        out.rows << engine::Row{r[BCode].toString().trimmed(),
                                r[BName],
                                balance,
                                credit,
                                r[BFirstExtra + 1].toLongLong(),
                                r[BFirstExtra + 2].toLongLong(),
                                textOf(r[BAddr]),
                                textOf(r[BMobile]),
                                textOf(r[BTel]),
                                textOf(r[BNote])};
    }
    ctx.addResultSet(std::move(out));
    return PartyListComputed;
}

// Code -> name of a two-column read (code, name): the party lists' names come from one read of the names'
// table each, not a probe of it per row (two account names and a party name for each of 50,000 rows cost
// more than the totals themselves). Codes are found by their bytes: hashing 50,000 codes as strings, and
// making and freeing them, cost as much again as the names' reads.
class CodeNames
{
public:
    CodeNames(engine::Connection& db, const QString& sql, const engine::Params& p)
    {
        const std::unique_ptr<engine::RowReader> read = engine::readRows(db, sql, p);
        QByteArray held;
        while (read->next()) {
            if (read->isNull(0))
                continue;
            const int code = m_codes.indexOf(engine::textBytesOf(*read, 0, held));
            if (size_t(code) >= m_names.size())
                m_names.resize(size_t(code) + 1, none());
            m_names[size_t(code)] = textOf(read->take(1));
        }
    }

    // NULL where the code has no row, as a left join gives it.
    QVariant of(QByteArrayView code)
    {
        const int at = m_codes.indexOf(code);
        return size_t(at) < m_names.size() ? m_names[size_t(at)] : none();
    }

    static QVariant none() { return QVariant(QMetaType::fromType<QString>()); }

private:
    TextIndex m_codes;
    std::vector<QVariant> m_names;
};

engine::ResultSet guyMandehAllCode(engine::ProcedureContext& ctx)
{
    const bool summary = engine::args::text(ctx, u"Kind"_s).toUpper() == u"S"_s;
    engine::Params p;
    // Every code is at least the empty text: the condition only makes SQLite walk the parties' covering
    // index in party order. Otherwise it took the account code index, each account of which is unique and
    // so its own group, and went to every account's row for its party, then sorted them all.
    QString party = u"GA.G_Code >= ''"_s;
    QString guys = u"SELECT Guy_Code, G_Name FROM Guys"_s;
    QString accounts = u"SELECT Acc_Code, Acc_Name FROM Accounting_Code"_s;
    if (ctx.hasParam(u"GuyCode"_s) && !engine::args::text(ctx, u"GuyCode"_s).isEmpty()) {
        party = u"GA.G_Code = :G"_s;
        p.insert(u"G"_s, engine::args::text(ctx, u"GuyCode"_s));
        guys += u" WHERE Guy_Code = :G"_s;
        accounts += u" WHERE Acc_Code IN (SELECT GA.Acc_Code FROM Guys_Acc GA WHERE GA.G_Code = :G UNION "
                    u"SELECT GA.P_Code FROM Guys_Acc GA WHERE GA.G_Code = :G)"_s;
    }
    // Each party account's cells of the day summary (as partyListTotals); an account is listed when a
    // line outside the closing vouchers is left on it.
    const QString grouped = uR"sql(
SELECT GA.G_Code, GA.Acc_Code, GA.P_Code,
       SUM(T.Bedeh - COALESCE(X.Bedeh, 0)) AS D, SUM(T.Bestan - COALESCE(X.Bestan, 0)) AS C
FROM Guys_Acc GA
%1
WHERE %2
GROUP BY GA.G_Code, GA.P_Code, GA.Acc_Code
HAVING SUM(T.LineCount - COALESCE(X.LineCount, 0)) > 0
ORDER BY GA.G_Code, GA.P_Code, GA.Acc_Code)sql"_s.arg(partyDayCells(u"INNER JOIN"_s), party);
    // The names as the statement's left joins gave them, read before the rows: none may be read while
    // the rows are.
    CodeNames partyNames(ctx.db, guys, p);
    std::optional<CodeNames> accountNames;
    if (!summary)
        accountNames.emplace(ctx.db, accounts, p);
    engine::ResultSet out;
    out.columns = {u"Guy_Code"_s, u"Acc_Code"_s,  u"Acc_Name"_s, u"P_Name"_s,
                   u"SumBedeh"_s, u"SumBestan"_s, u"G_Name"_s};
    const QVariant none = CodeNames::none();
    const std::unique_ptr<engine::RowReader> read = engine::readRows(ctx.db, grouped, p);
    QByteArray held;
    qsizetype partyFrom = 0; // the current party's first row
    const auto endParty = [&out, &partyFrom] {
        // In the index's order; a party's accounts (one or two) are listed by code.
        if (out.rows.size() - partyFrom > 1)
            std::sort(
                out.rows.begin() + partyFrom, out.rows.end(),
                [](const engine::Row& a, const engine::Row& b) { return a[1].toString() < b[1].toString(); });
        partyFrom = out.rows.size();
    };
    QString code;
    while (read->next()) {
        const qint64 debit = read->integer(3), credit = read->integer(4);
        const QByteArrayView partyBytes = engine::textBytesOf(*read, 0, held);
        const QString partyCode = QString::fromUtf8(partyBytes).trimmed();
        const bool sameParty = !out.rows.isEmpty() && partyCode == code;
        if (summary && sameParty) {
            engine::Row& last = out.rows.last();
            last[4] = last[4].toLongLong() + debit;
            last[5] = last[5].toLongLong() + credit;
            continue;
        }
        if (!sameParty) {
            endParty();
            code = partyCode;
        }
        const QVariant name = partyNames.of(partyBytes);
        if (summary) {
            out.rows << engine::Row{code, none, none, none, debit, credit, name};
            continue;
        }
        const QByteArrayView accountBytes = engine::textBytesOf(*read, 1, held);
        const QString account = QString::fromUtf8(accountBytes).trimmed();
        const QVariant accountName = accountNames->of(accountBytes);
        const QVariant headingName =
            read->isNull(2) ? none : accountNames->of(engine::textBytesOf(*read, 2, held));
        out.rows << engine::Row{code, account, accountName, headingName, debit, credit, name};
    }
    endParty();
    return out;
}

int usp_List_Guys(engine::ProcedureContext& ctx)
{
    const int listKind = ctx.param(u"List_Kind"_s).toInt();
    const QString compare = engine::args::text(ctx, u"CompareKind"_s).toUpper();
    const qint64 amount = ctx.param(u"CompareBy"_s).isNull() ? 0 : engine::args::money(ctx, u"CompareBy"_s);
    const int region = ctx.param(u"Guy_Region"_s).toInt();
    const int group = ctx.param(u"Guy_Group"_s).toInt();
    const QString accounts = listAccountFilter(ctx, u"Rep_Kind"_s);
    QString where = u"1 = 1"_s;
    engine::Params p;
    if (region != 0) {
        where += u" AND G.G_Region = :Region"_s;
        p.insert(u"Region"_s, region);
    }
    if (group != 0) {
        where += u" AND G.G_Group = :Grp"_s;
        p.insert(u"Grp"_s, group);
    }
    const auto rows = ctx.db.query(partyListStatement(accounts, u", T.LastDay"_s, QString(), where, true), p);
    engine::ResultSet out;
    out.columns = {u"Guy_Code"_s, u"G_Name"_s, u"mandeh"_s, u"tash"_s, u"L_ActDate"_s,
                   u"Tel"_s,      u"Addr"_s,   u"mobile"_s, u"Note"_s};
    // A year has a few hundred days: each converted to its Solar text once, not once per party.
    QHash<QString, QVariant> solarDays;
    const auto solarDay = [&](const QVariant& day) -> QVariant {
        if (day.isNull())
            return QVariant(QMetaType::fromType<QString>());
        const QString key = day.toString();
        auto at = solarDays.constFind(key);
        if (at == solarDays.cend()) {
            const QDate last = parties::balanceDateArgument(day);
            at = solarDays.insert(key, last.isValid() ? QVariant(DateToSolarStr(last))
                                                      : QVariant(QMetaType::fromType<QString>()));
        }
        return *at;
    };
    for (const engine::Row& r : rows.rows) {
        const qint64 balance = balanceOf(r);
        if ((listKind == 0 && balance <= 0) || (listKind == 1 && balance >= 0))
            continue;
        const qint64 magnitude = qAbs(balance);
        if (amount != 0 &&
            ((compare == u"L"_s && magnitude < amount) || (compare == u"E"_s && magnitude != amount) ||
             (compare == u"S"_s && magnitude > amount)))
            continue;
        out.rows << engine::Row{r[BCode].toString().trimmed(),
                                r[BName],
                                magnitude,
                                balanceMarker(Currency::fromRaw(balance)),
                                solarDay(r[BFirstExtra]),
                                textOf(r[BTel]),
                                textOf(r[BAddr]),
                                textOf(r[BMobile]),
                                textOf(r[BNote])};
    }
    ctx.addResultSet(std::move(out));
    return PartyListComputed;
}

} // namespace

void registerPartyLists()
{
    // Every list walks the parties' accounts by party with their headings: covered, so no account row is
    // read. After the party tables (70).
    engine::schemas().add(
        {u"party-lists"_s,
         engine::DatabaseKind::Year,
         75,
         u"CREATE INDEX IF NOT EXISTS IX_List_Guys_Acc ON Guys_Acc (G_Code, P_Code, Acc_Code);"_s,
         {}});
    auto& reg = engine::procedures();
    reg.add(u"usp_List_Hesab"_s, usp_List_Hesab);
    reg.add(u"usp_RepGuysCredit"_s, usp_RepGuysCredit);
    reg.add(u"usp_List_Guys"_s, usp_List_Guys);
    reg.addFunction(u"GuyMandeh_AllCode"_s, guyMandehAllCode);
}

} // namespace server::finreports

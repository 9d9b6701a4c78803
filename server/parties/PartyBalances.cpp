/*
 * Computes what a party owes and is owed, and offers it as a procedure and as one-row functions.
 * Callers describe the wanted lines as SQL conditions, which partyTotalsStatement puts into its
 * one aggregate; the results are raw ten-thousandths. usp_Guy_ReView takes the party's accounts
 * without limits, while GuysBedeh and GuysBestan narrow them by account choice, date and closing
 * vouchers. Other subsystems can hang further outputs on usp_Guy_ReView through a shared map of
 * callbacks.
 */
#include "PartyBalances.h"

#include "PartyAccounts.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/engine/ProcedureRegistry.h"

#include <QMap>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

// The line filter sits in the inner query, where GA does not exist, and the party filter in the
// outer one. The LEFT JOIN keeps accounts without lines, so a party with accounts and no postings
// gets a row of zeros, while a party without accounts gets no row.
QString partyTotalsStatement(const QString& partyFilter, const QString& lineFilter)
{
    // The lines are grouped by account first, so the sums read the Acc_Code index once per account
    // instead of joining every line to its party.
    return uR"sql(SELECT GA.G_Code AS G_Code, COALESCE(SUM(T.D), 0) AS SumBedeh,
       COALESCE(SUM(T.C), 0) AS SumBestan
FROM Guys_Acc GA
LEFT JOIN (SELECT S.Acc_Code AS Acc_Code, SUM(S.BEDEH) AS D, SUM(S.BESTAN) AS C
           FROM Sanad S INNER JOIN HeadS H ON H.A_Num = S.Num
           WHERE %2
           GROUP BY S.Acc_Code) T ON T.Acc_Code = GA.Acc_Code
WHERE %1
GROUP BY GA.G_Code)sql"_s.arg(partyFilter, lineFilter);
}

PartyTotals partyTotals(engine::Connection& db, const QString& code)
{
    // The line filter repeats the party's restriction inside the grouping; with the outer filter
    // alone the result would be the same, but the lines of all accounts would be summed first.
    const auto r = db.query(partyTotalsStatement(u"GA.G_Code = :G_Code"_s,
                                                 u"S.Acc_Code IN (SELECT Acc_Code FROM Guys_Acc "
                                                 "WHERE G_Code = :G_Code)"_s),
                            {{u"G_Code"_s, code}});
    if (r.isEmpty())
        return {};
    return {r.rows[0][1].toLongLong(), r.rows[0][2].toLongLong()};
}

// Anything but "All", even an empty or unknown text, falls back to the headings.
PartyAccountChoice partyAccountChoiceOf(const QString& repKind)
{
    return repKind.trimmed().compare(u"All"_s, Qt::CaseInsensitive) == 0 ? PartyAccountChoice::All
                                                                         : PartyAccountChoice::Headings;
}

QString partyAccounts(PartyAccountChoice choice, bool withInstalments)
{
    // The instalment flag has no effect here, since the accounts under that heading are among all
    // the party's accounts already.
    if (choice == PartyAccountChoice::All)
        return uR"sql(SELECT GA.Acc_Code FROM Guys_Acc GA WHERE GA.G_Code = :G_Code)sql"_s;
    // The headings are read from the one AutoCode row; a heading not set names no account.
    const QString instalments =
        withInstalments ? uR"sql( UNION ALL SELECT AC.Acc_AghsatBedeh FROM AutoCode AC)sql"_s : QString();
    // The closing bracket of the IN list is added last so that the instalment heading can join the
    // list. UNION ALL may repeat a heading without harm, because IN only tests membership.
    return uR"sql(SELECT GA.Acc_Code FROM Guys_Acc GA WHERE GA.G_Code = :G_Code
        AND GA.P_Code IN (SELECT AC.Acc_Bedeh FROM AutoCode AC UNION ALL SELECT AC.Acc_Bestan FROM AutoCode AC)sql"_s +
           instalments + u")"_s;
}

QString partyAccountCondition(PartyAccountChoice choice, bool withInstalments)
{
    return u"S.Acc_Code IN ("_s + partyAccounts(choice, withInstalments) + u")"_s;
}

QString withoutClosingVouchers()
{
    return uR"sql(S.Num NOT IN (SELECT SV.A_Num FROM Special_Voucher SV WHERE SV.S_Type = 'CloseAcc'))sql"_s;
}

QString linesInVoucherOrder()
{
    return uR"sql(S.Num >= (SELECT MIN(HN.A_Num) FROM HeadS HN))sql"_s;
}

// Typed values are taken as they are; text is told apart by its fifth character. "1403/05/12" has
// a slash there and is converted from Solar, while "2024-08-02 10:30" is cut to its first ten
// characters and read as a plain date. Text that fits neither form gives an invalid date, which
// partyTotals treats as no limit.
QDate balanceDateArgument(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QDate>())
        return value.toDate();
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    if (text.size() >= 10 && text[4] == u'/' && IsValidSolarDate(text.left(10)))
        return SolarStrToDate(text.left(10)).date();
    return QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
}

// The account choice is applied to the lines only. The party's other accounts still appear in the
// outer query but join no sums and add 0, so a party with accounts but none of the chosen kind
// gets zeros.
PartyTotals partyTotals(engine::Connection& db, const PartyTotalsRequest& request)
{
    QString lines = partyAccountCondition(request.accounts, request.withInstalments);
    engine::Params p{{u"G_Code"_s, request.code}};
    if (request.before.isValid()) {
        lines += u" AND H.User_Date < :Before"_s;
        // The bound is the day's first moment and the comparison is strict: with before
        // 2024-08-03, a line of 2024-08-02 counts and one of 2024-08-03 does not.
        p.insert(u"Before"_s, request.before.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s);
    }
    if (!request.withClosingVouchers)
        lines += u" AND "_s + withoutClosingVouchers();
    const auto r = db.query(partyTotalsStatement(u"GA.G_Code = :G_Code"_s, lines), p);
    if (r.isEmpty())
        return {};
    return {r.rows[0][1].toLongLong(), r.rows[0][2].toLongLong()};
}

namespace
{

// By name, so that a registration run twice replaces its own addition.
QMap<QString, PartyReviewOutputs>& partyReviewOutputs()
{
    // Being local to the function, the map is created on first use, so a subsystem can add its
    // outputs whatever the order of registration.
    static QMap<QString, PartyReviewOutputs> outputs;
    return outputs;
}

int usp_Guy_ReView(engine::ProcedureContext& ctx)
{
    const QString code = ctx.param(u"Guy_Code"_s).toString().trimmed();
    // This overload sets no condition on closing vouchers or dates, so its totals can differ from
    // those of GuysBedeh and GuysBestan, which leave closing vouchers out when WithCloseVoucher is
    // 0.
    const PartyTotals t = partyTotals(ctx.db, code);
    // The raw total becomes a money value here: 125000 ten-thousandths reads as 12.5.
    ctx.setOutput(u"_SumBedeh"_s, QVariant::fromValue(Currency::fromRaw(t.debit)));
    ctx.setOutput(u"_SumBestan"_s, QVariant::fromValue(Currency::fromRaw(t.credit)));
    // The callbacks run in the order of their names, the map's key order, and not in the order
    // they were added.
    for (const PartyReviewOutputs& more : std::as_const(partyReviewOutputs()))
        more(ctx, code);
    return GuyTotalsRead;
}

// GuysBedeh / GuysBestan (GCode, RepKind, TaDate, WithCloseVoucher, BillWithAghsat): the totals of the
// party's accounts of RepKind dated before TaDate (all when NULL); with WithCloseVoucher 0 the closing
// vouchers are left out.
PartyTotals functionTotals(engine::ProcedureContext& ctx)
{
    PartyTotalsRequest r;
    r.code = ctx.param(u"GCode"_s).toString().trimmed();
    r.accounts = partyAccountChoiceOf(ctx.param(u"RepKind"_s).toString());
    r.withInstalments = ctx.param(u"BillWithAghsat"_s).toInt() != 0;
    r.before = balanceDateArgument(ctx.param(u"TaDate"_s));
    r.withClosingVouchers = ctx.param(u"WithCloseVoucher"_s).toInt() != 0;
    return partyTotals(ctx.db, r);
}

engine::ResultSet oneValue(const QString& column, const QVariant& value)
{
    engine::ResultSet r;
    r.columns = QStringList{column};
    r.rows.append(engine::Row{value});
    return r;
}

} // namespace

// A name already present has its callback replaced, so two subsystems must use different names.
void addPartyReviewOutputs(const QString& name, PartyReviewOutputs outputs)
{
    partyReviewOutputs().insert(name, std::move(outputs));
}

void registerPartyBalances()
{
    auto& reg = engine::procedures();
    reg.add(u"usp_Guy_ReView"_s, usp_Guy_ReView);
    // The totals are ten-thousandths, as a money column reads.
    reg.addFunction(u"GuysBedeh"_s, [](engine::ProcedureContext& ctx) {
        return oneValue(u"S_Bedeh"_s, functionTotals(ctx).debit);
    });
    reg.addFunction(u"GuysBestan"_s, [](engine::ProcedureContext& ctx) {
        return oneValue(u"S_Bestan"_s, functionTotals(ctx).credit);
    });
    // Guy_AccCode (party code, kind as text): the party's account under the heading of its kind.
    reg.addFunction(u"Guy_AccCode"_s, [](engine::ProcedureContext& ctx) {
        // A kind that is not a number becomes 0 in toInt, and partyHeadings takes that as the
        // debtors heading.
        const QString account = partyAccount(ctx.db, ctx.param(u"GCode"_s).toString().trimmed(),
                                             ctx.param(u"GKind"_s).toString().trimmed().toInt());
        // A party without such an account gives one row holding NULL, not an empty text or an
        // empty result.
        return oneValue(u"Acc_Code"_s, account.isEmpty() ? QVariant() : QVariant(account));
    });
}

} // namespace server::parties

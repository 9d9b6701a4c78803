#include "PartyBalances.h"

#include "PartyAccounts.h"

#include "core/base/Currency.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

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
    const auto r = db.query(partyTotalsStatement(u"GA.G_Code = :G_Code"_s,
                                                 u"S.Acc_Code IN (SELECT Acc_Code FROM Guys_Acc "
                                                 "WHERE G_Code = :G_Code)"_s),
                            {{u"G_Code"_s, code}});
    if (r.isEmpty())
        return {};
    return {r.rows[0][1].toLongLong(), r.rows[0][2].toLongLong()};
}

namespace
{

int usp_Guy_ReView(engine::ProcedureContext& ctx)
{
    const PartyTotals t = partyTotals(ctx.db, ctx.param(u"Guy_Code"_s).toString().trimmed());
    ctx.setOutput(u"_SumBedeh"_s, QVariant::fromValue(Currency::fromRaw(t.debit)));
    ctx.setOutput(u"_SumBestan"_s, QVariant::fromValue(Currency::fromRaw(t.credit)));
    return GuyTotalsRead;
}

// GuysBedeh / GuysBestan (GCode, RepKind, TaDate, WithCloseVoucher, BillWithAghsat): the totals of the
// lines dated before TaDate (all when NULL); with WithCloseVoucher 0 the closing vouchers (special
// vouchers other than the opening one) are left out. Instalment bills do not exist yet, so
// BillWithAghsat changes nothing.
PartyTotals functionTotals(engine::ProcedureContext& ctx)
{
    QString lines = u"S.Acc_Code IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G_Code)"_s;
    engine::Params p{{u"G_Code"_s, ctx.param(u"GCode"_s).toString().trimmed()}};
    const QVariant before = ctx.param(u"TaDate"_s);
    if (!before.isNull() && !before.toString().trimmed().isEmpty()) {
        lines += u" AND H.User_FDate < :TaDate"_s;
        p.insert(u"TaDate"_s, before.toString().trimmed());
    }
    if (ctx.param(u"WithCloseVoucher"_s).toInt() == 0)
        lines += uR"sql(
             AND NOT EXISTS (SELECT 1 FROM Special_Voucher SV WHERE SV.A_Num = S.Num
            AND SV.S_Type <> 'OpenAcc'))sql"_s;
    const auto r = ctx.db.query(partyTotalsStatement(u"GA.G_Code = :G_Code"_s, lines), p);
    if (r.isEmpty())
        return {};
    return {r.rows[0][1].toLongLong(), r.rows[0][2].toLongLong()};
}

engine::ResultSet oneValue(const QString& column, const QVariant& value)
{
    engine::ResultSet r;
    r.columns = QStringList{column};
    r.rows.append(engine::Row{value});
    return r;
}

} // namespace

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
        const QString account = partyAccount(ctx.db, ctx.param(u"GCode"_s).toString().trimmed(),
                                             ctx.param(u"GKind"_s).toString().trimmed().toInt());
        return oneValue(u"Acc_Code"_s, account.isEmpty() ? QVariant() : QVariant(account));
    });
}

} // namespace server::parties

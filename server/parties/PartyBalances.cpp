#include "PartyBalances.h"

#include "PartyAccounts.h"

#include "core/base/Currency.h"
#include "server/engine/ProcedureRegistry.h"

namespace server::parties
{

QString partyTotalsStatement(const QString& partyFilter, const QString& lineFilter)
{
    // The lines are grouped by account first, so the sums read the Acc_Code index once per account
    // instead of joining every line to its party.
    return QStringLiteral(R"sql(SELECT GA.G_Code AS G_Code, COALESCE(SUM(T.D), 0) AS SumBedeh,
       COALESCE(SUM(T.C), 0) AS SumBestan
FROM Guys_Acc GA
LEFT JOIN (SELECT S.Acc_Code AS Acc_Code, SUM(S.BEDEH) AS D, SUM(S.BESTAN) AS C
           FROM Sanad S INNER JOIN HeadS H ON H.A_Num = S.Num
           WHERE %2
           GROUP BY S.Acc_Code) T ON T.Acc_Code = GA.Acc_Code
WHERE %1
GROUP BY GA.G_Code)sql")
        .arg(partyFilter, lineFilter);
}

PartyTotals partyTotals(engine::Connection& db, const QString& code)
{
    const auto r =
        db.query(partyTotalsStatement(QStringLiteral("GA.G_Code = :G_Code"),
                                      QStringLiteral("S.Acc_Code IN (SELECT Acc_Code FROM Guys_Acc "
                                                     "WHERE G_Code = :G_Code)")),
                 {{QStringLiteral("G_Code"), code}});
    if (r.isEmpty())
        return {};
    return {r.rows[0][1].toLongLong(), r.rows[0][2].toLongLong()};
}

namespace
{

int usp_Guy_ReView(engine::ProcedureContext& ctx)
{
    const PartyTotals t = partyTotals(ctx.db, ctx.param(QStringLiteral("Guy_Code")).toString().trimmed());
    ctx.setOutput(QStringLiteral("_SumBedeh"), QVariant::fromValue(Currency::fromRaw(t.debit)));
    ctx.setOutput(QStringLiteral("_SumBestan"), QVariant::fromValue(Currency::fromRaw(t.credit)));
    return 0;
}

// GuysBedeh / GuysBestan (GCode, RepKind, TaDate, WithCloseVoucher, BillWithAghsat): the totals of the
// lines dated before TaDate (all when NULL); with WithCloseVoucher 0 the closing vouchers (special
// vouchers other than the opening one) are left out. Instalment bills do not exist yet, so
// BillWithAghsat changes nothing.
PartyTotals functionTotals(engine::ProcedureContext& ctx)
{
    QString lines = QStringLiteral("S.Acc_Code IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G_Code)");
    engine::Params p{{QStringLiteral("G_Code"), ctx.param(QStringLiteral("GCode")).toString().trimmed()}};
    const QVariant before = ctx.param(QStringLiteral("TaDate"));
    if (!before.isNull() && !before.toString().trimmed().isEmpty()) {
        lines += QStringLiteral(" AND H.User_FDate < :TaDate");
        p.insert(QStringLiteral("TaDate"), before.toString().trimmed());
    }
    if (ctx.param(QStringLiteral("WithCloseVoucher")).toInt() == 0)
        lines += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Special_Voucher SV WHERE SV.A_Num = S.Num "
                                "AND SV.S_Type <> 'OpenAcc')");
    const auto r = ctx.db.query(partyTotalsStatement(QStringLiteral("GA.G_Code = :G_Code"), lines), p);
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
    reg.add(QStringLiteral("usp_Guy_ReView"), usp_Guy_ReView);
    // The totals are ten-thousandths, as a money column reads.
    reg.addFunction(QStringLiteral("GuysBedeh"), [](engine::ProcedureContext& ctx) {
        return oneValue(QStringLiteral("S_Bedeh"), functionTotals(ctx).debit);
    });
    reg.addFunction(QStringLiteral("GuysBestan"), [](engine::ProcedureContext& ctx) {
        return oneValue(QStringLiteral("S_Bestan"), functionTotals(ctx).credit);
    });
    // Guy_AccCode (party code, kind as text): the party's account under the heading of its kind.
    reg.addFunction(QStringLiteral("Guy_AccCode"), [](engine::ProcedureContext& ctx) {
        const QString account = partyAccount(ctx.db, ctx.param(QStringLiteral("GCode")).toString().trimmed(),
                                             ctx.param(QStringLiteral("GKind")).toString().trimmed().toInt());
        return oneValue(QStringLiteral("Acc_Code"), account.isEmpty() ? QVariant() : QVariant(account));
    });
}

} // namespace server::parties

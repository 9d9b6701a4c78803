/*
 * Proposes numbers below zero for batches of opening cheques and issues such a batch through
 * issueMoneyVoucher with the opening flag set. Both registered procedures run issueOpening and
 * differ in the direction alone; the number the batch took goes back in Nu_Vajh.
 */
#include "OpeningCheques.h"

#include "MoneyVoucherIssue.h"

#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

qint64 openingChequeNumberAfter(std::optional<qint64> smallest)
{
    if (!smallest)
        return -12;
    // Between -10 and -1 the smallest itself would be proposed again: the batch goes to -11 instead.
    if (*smallest > -11)
        return -11;
    // From here numbers run downwards: -11 gives -12 and -40 gives -41. Gaps above the smallest
    // are not filled again.
    return *smallest - 1;
}

qint64 proposeOpeningChequeNumber(engine::Connection& db)
{
    // MIN gives NULL on an empty table; read as 0 it would lead to -11 instead of -12.
    const QVariant smallest = db.scalar(uR"sql(SELECT MIN(Nu_Vajh) FROM H_Vajh)sql"_s);
    return openingChequeNumberAfter(smallest.isNull() ? std::nullopt
                                                      : std::optional<qint64>(smallest.toLongLong()));
}

namespace
{

int issueOpening(engine::ProcedureContext& ctx, MoneyDirection direction)
{
    MoneyVoucherIssue issue;
    issue.direction = direction;
    issue.opening = true;
    issue.tmpId = ctx.param(u"TmpId"_s).toLongLong();
    issue.number = ctx.param(u"Nu_Vajh"_s).toLongLong();
    // Inside the call's transaction: a refusal leaves nothing of the batch.
    const IssuedMoneyVoucher out = issueMoneyVoucher(ctx.db, issue);
    if (!out.issued())
        ctx.fail(out.code);
    ctx.setOutput(u"Nu_Vajh"_s, out.number);
    return OpeningChequesIssued;
}

} // namespace

void registerOpeningChequeProcedures()
{
    engine::procedures().add(u"Sabte_BYCheqe_Daryaftee"_s,
                             [](engine::ProcedureContext& ctx) { return issueOpening(ctx, Receipt); });
    engine::procedures().add(u"Sabte_BYCheqe_Pardakhti"_s,
                             [](engine::ProcedureContext& ctx) { return issueOpening(ctx, Payment); });
}

} // namespace server::payments

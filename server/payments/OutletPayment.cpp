/*
 * Issues an outlet's payment to its head office and later stores the registration number that the
 * head office gave it. The issued voucher starts with IsForCnt 1 and SdToCnt 0, and SdToCnt must
 * have become 1 before SabteVajhAfterSendToCnt accepts a number for it.
 */
#include "OutletPayment.h"

#include "MoneyVoucherIssue.h"

#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

QString headOfficeAccount(engine::Connection& db)
{
    const QString code =
        db.scalar(uR"sql(SELECT Oz_CntCode FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s).toString().trimmed();
    if (code.isEmpty())
        return {};
    // As the payment form demands a counter-party's account: under the debtors heading first.
    return db
        .scalar(uR"sql(
            SELECT G.Acc_Code FROM Guys_Acc G JOIN Accounting_Code A ON A.Acc_Code = G.Acc_Code
            WHERE G.G_Code = :G
            ORDER BY CASE WHEN G.P_Code = (SELECT Acc_Bedeh FROM AutoCode ORDER BY R_ID LIMIT 1) THEN 0 ELSE 1 END,
                G.Acc_Code
            LIMIT 1)sql"_s,
                {{u"G"_s, code}})
        .toString()
        .trimmed();
}

namespace
{

int SabtePVajh_OzToCnt(engine::ProcedureContext& ctx)
{
    MoneyVoucherIssue issue;
    issue.direction = Payment;
    issue.tmpId = ctx.param(u"TmpId"_s).toLongLong();
    issue.number = ctx.param(u"Nu_Vajh"_s).toLongLong();
    issue.voucherNumber = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    // Asked before the header is looked up: an issue removes the temporary voucher, so a repeated
    // call would otherwise end in IssueNoTmpHeader instead of naming the voucher it became.
    if (answeredBefore(ctx, Payment, issue.tmpId))
        return int(IssueIssuedAlready);
    const auto header = ctx.db.query(
        uR"sql(SELECT Acc_TarafHesab FROM TmpHVajh WHERE Id_Vajh = :Id AND Type_Vajh = :Type)sql"_s,
        {{u"Id"_s, issue.tmpId}, {u"Type"_s, int(Payment)}});
    // The check below reads rows[0], so it relies on fail leaving the procedure.
    if (header.isEmpty())
        ctx.fail(IssueNoTmpHeader);
    const QString headOffice = headOfficeAccount(ctx.db);
    // The empty account is tested on its own, or a header with a blank counter-party would count
    // as the head office.
    if (headOffice.isEmpty() || header.rows[0][0].toString().trimmed() != headOffice)
        ctx.fail(OutletNotHeadOffice);
    const IssuedMoneyVoucher out = issueMoneyVoucher(ctx.db, issue);
    if (!out.issued())
        ctx.fail(out.code);
    // Comes after the issue because Id_Vajh of the new H_Vajh row is known only from its result.
    ctx.db.exec(uR"sql(
        UPDATE H_Vajh SET IsForCnt = 1, SdToCnt = 0, SdToCntDate = NULL, CtnActId = NULL
        WHERE Id_Vajh = :Id)sql"_s,
                {{u"Id"_s, out.idVajh}});
    ctx.setOutput(u"Nu_Vajh"_s, out.number);
    ctx.setOutput(u"Sg_Nu_Sanad"_s, out.voucherNumber);
    return OutletPaymentIssued;
}

int SabteVajhAfterSendToCnt(engine::ProcedureContext& ctx)
{
    const qint64 registration = ctx.param(u"CtnActId"_s).toLongLong();
    if (registration <= 0)
        ctx.fail(OutletNoticeRefused);
    // The WHERE clause is the check: a voucher that is not for the head office, or whose notice is
    // not marked sent, changes no row and is refused below.
    const qint64 changed =
        ctx.db.exec(uR"sql(
        UPDATE H_Vajh SET CtnActId = :Act
        WHERE Nu_Vajh = :N AND Type_Vajh = 1 AND IsForCnt = 1 AND SdToCnt = 1)sql"_s,
                    {{u"Act"_s, registration}, {u"N"_s, ctx.param(u"Nu_Vajh"_s).toLongLong()}});
    if (changed != 1)
        ctx.fail(OutletNoticeRefused);
    return OutletNoticeAccepted;
}

} // namespace

void registerOutletPaymentProcedures()
{
    engine::procedures().add(u"SabtePVajh_OzToCnt"_s, SabtePVajh_OzToCnt);
    engine::procedures().add(u"SabteVajhAfterSendToCnt"_s, SabteVajhAfterSendToCnt);
}

} // namespace server::payments

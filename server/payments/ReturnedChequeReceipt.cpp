/*
 * Settles the return of a bounced cheque by turning a prepared temporary receipt into an issued
 * one and marking the CheqeReturns row with it. Control runs through one procedure: check that the
 * return is open, stamp the temporary header, issue, then mark the return and hand back the
 * numbers. The mark comes last because it stores the link and number that the issue produces.
 */
#include "ReturnedChequeReceipt.h"

#include "MoneyVoucherIssue.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

namespace
{

// Finds no row for an unknown return, for one already settled and for one whose ChR_Place is not
// 'C'. The closing update tests the status alone, so the place is checked only here.
const QString kReturnStillOpen = uR"sql(
    SELECT COUNT(*) FROM CheqeReturns WHERE ChR_RowID = :Row AND ChR_Place = 'C' AND ChR_Status = 0)sql"_s;

int Sodore_RCheqe_Vajh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 returnRow = ctx.param(u"ChR_RowID"_s).toLongLong();
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    if (db.scalar(kReturnStillOpen, {{u"Row"_s, returnRow}}).toInt() == 0)
        ctx.fail(ReturnNotOpen);
    const QString day = engine::args::text(ctx, u"ShDate"_s);
    if (!IsValidSolarDate(day))
        ctx.fail(ReturnBadDate);
    // The issue request below carries neither date nor note, so both go onto the temporary header
    // first. A payment's id matches no row of Type_Vajh 0 and is refused.
    if (db.exec(uR"sql(
            UPDATE TmpHVajh SET Tarikh_Vajh = :Date, Note_Vajh = :Note WHERE Id_Vajh = :Id AND Type_Vajh = 0)sql"_s,
                {{u"Date"_s, SolarStrToDate(day).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                 {u"Note"_s, engine::args::optionalText(ctx, u"Note_Vajh"_s)},
                 {u"Id"_s, tmpId}}) == 0)
        ctx.fail(IssueNoTmpHeader);

    MoneyVoucherIssue issue;
    issue.direction = Receipt;
    issue.tmpId = tmpId;
    issue.voucherNumber = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    const IssuedMoneyVoucher out = issueMoneyVoucher(db, issue);
    if (!out.issued())
        ctx.fail(out.code);

    // The test is the update itself: a return settled meanwhile on another workstation is not settled twice.
    if (db.exec(uR"sql(
            UPDATE CheqeReturns SET ChR_Status = 1, ChR_ChangeStatusDate = :Day, ChR_GetMoneyLinkID = :Link,
                ChR_Desc = :Desc
            WHERE ChR_RowID = :Row AND ChR_Status = 0)sql"_s,
                {{u"Day"_s, day},
                 {u"Link"_s, out.linkId},
                 {u"Desc"_s, u"نقد شدن چک به شماره وجه"_s + QString::number(out.number)},
                 {u"Row"_s, returnRow}}) != 1)
        ctx.fail(ReturnNotOpen);
    ctx.setOutput(u"Nu_Vajh"_s, out.number);
    ctx.setOutput(u"Sg_Nu_Sanad"_s, out.voucherNumber);
    return ReturnedChequeSettled;
}

} // namespace

void registerReturnedChequeReceipt()
{
    engine::procedures().add(u"Sodore_RCheqe_Vajh"_s, Sodore_RCheqe_Vajh);
}

} // namespace server::payments

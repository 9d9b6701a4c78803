/*
 * Reopens, corrects and cancels money vouchers that are already issued. createView writes a
 * voucher back into the temporary tables as a copy. correct later takes the old issue back and
 * issues that copy under the same number, while deleteVajh only takes the issue back. Both lock
 * the header row first, read it into an IssuedVajh and run their checks before takeBack deletes
 * anything, because that struct is then the only record of the old header. ctx.fail ends a
 * procedure with a code, so the lines after such a test rely on the test having passed.
 */
#include "IssuedMoneyVoucherEdit.h"

#include "MoneyVoucherHooks.h"

#include "MoneyVoucherIssue.h"
#include "Settlement.h"
#include "TmpMoneyVoucher.h"

#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/treasury/ChequeChain.h"

#include <QSet>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

namespace
{

// Snapshot of an issued header. correct() still reads its party, voucher number and extra values
// after takeBack has deleted the row.
struct IssuedVajh {
    qint64 id = 0;
    qint64 number = 0;
    int type = 0;
    QString counterParty;
    // aNum is the key stored on the header and joined to HeadS. mNum is that voucher's M_Num,
    // which a correction hands to the new issue as its target.
    qint64 aNum = 0;
    qint64 mNum = 0; // 0: no accounting voucher found
    bool voucherFinal = false;
    qint64 linkId = 0;
    qint64 total = 0;
    // Raw values in the order of the SELECT in issuedVajh. The lock test reads positions 0 and 1,
    // and correct() writes all five to the new header, so a change of order must be made in all
    // three places.
    engine::Row extra; // IsForCnt, SdToCnt, SdToCntDate, CtnActId, User_Code
};

// Finds the voucher by number alone, whichever its direction. Callers that serve one direction
// must compare the type themselves. An unknown number gives nullopt.
std::optional<IssuedVajh> issuedVajh(engine::Connection& db, qint64 number)
{
    // The LEFT JOIN keeps a voucher whose S_A_Num matches no HeadS row. It then reads as M_Num 0
    // and not final.
    const auto r = db.query(uR"sql(
        SELECT H.Id_Vajh, H.Type_Vajh, TRIM(H.Acc_TarafHesab), H.S_A_Num, COALESCE(S.M_Num, 0),
               COALESCE(S.Fiexd, 0), COALESCE(H.IdLinkNumber, 0), H.Tot_Vajh,
               H.IsForCnt, H.SdToCnt, H.SdToCntDate, H.CtnActId, H.User_Code
        FROM H_Vajh H LEFT JOIN HeadS S ON S.A_Num = H.S_A_Num
        WHERE H.Nu_Vajh = :Nu)sql"_s,
                            {{u"Nu"_s, number}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& h = r.rows[0];
    IssuedVajh v;
    v.id = h[0].toLongLong();
    v.number = number;
    v.type = h[1].toInt();
    v.counterParty = h[2].toString();
    v.aNum = h[3].toLongLong();
    v.mNum = h[4].toLongLong();
    v.voucherFinal = h[5].toInt() == 1;
    v.linkId = h[6].toLongLong();
    v.total = h[7].toLongLong();
    v.extra = {h[8], h[9], h[10], h[11], h[12]};
    // A header without a stored link id is looked up by its document number instead. Code that
    // uses linkId still tests for a value above 0 before touching accounting lines.
    if (v.linkId == 0)
        v.linkId = accounts::documentLinkId(db, accounts::DocumentLink::MoneyVoucher, number);
    return v;
}

// Undoes what the issue of `v` wrote, newest line first. False (the caller refuses and rolls back) when a
// cheque row it wrote or made is no longer current: taking the flag off is the test, so a change of the
// cheque committed meanwhile on another connection is seen here or waits for this one.
bool takeBack(engine::Connection& db, const IssuedVajh& v, bool withSettlement)
{
    // Lines without a cheque row, such as cash lines, have nothing to undo here and are left to
    // the D_Vajh delete below.
    const auto lines = db.query(uR"sql(
        SELECT V_kind, Ch_AutoId, AutoId_SelectedExistsCheqe FROM D_Vajh
        WHERE V_Id = :Id AND Ch_AutoId IS NOT NULL ORDER BY V_SysNo DESC)sql"_s,
                                {{u"Id"_s, v.id}});
    for (const engine::Row& l : lines.rows) {
        const engine::Params p{{u"Row"_s, l[1]}, {u"Old"_s, l[2]}};
        // The count of changed rows is the answer. If row 812 still has the flag, one row changes
        // and the loop goes on. If a later state already took the flag, no row changes and the
        // function returns false, with the lines handled before it already undone, which is why
        // the caller must roll back.
        if (db.exec(
                uR"sql(UPDATE Cheqe SET Ch_IsLastStatus = 0 WHERE Ch_AutoId = :Row AND Ch_IsLastStatus = 1)sql"_s,
                p) != 1)
            return false;
        // Kind 1 lines created their cheque, so the row goes altogether. Lines of another kind
        // that carry a cheque row moved an existing cheque, so the row they started from has to
        // come back.
        if (l[0].toString() == u"1"_s) {
            // The cheque never was: its leaf is blank again.
            db.exec(uR"sql(
                UPDATE D_DCheqe SET UseStatuse = 0, LastStatuse = 0, CheqeLastAutoId = NULL
                WHERE CheqeLastAutoId = :Row)sql"_s,
                    p);
            db.exec(uR"sql(DELETE FROM Cheqe WHERE Ch_AutoId = :Row)sql"_s, p);
        } else {
            treasury::followChequeLeaf(db, l[1].toLongLong(), l[2].toLongLong());
            db.exec(uR"sql(DELETE FROM Cheqe WHERE Ch_AutoId = :Row)sql"_s, p);
            // The earlier row gets the flag only after the made row has lost it and is deleted, so
            // the two are never current together.
            db.exec(uR"sql(UPDATE Cheqe SET Ch_IsLastStatus = 1 WHERE Ch_AutoId = :Old)sql"_s, p);
        }
    }
    voucherTakenBack(db, {v.id, v.number, v.linkId});
    if (v.linkId > 0)
        accounts::removeDocumentLines(db, v.linkId);
    // Settlement lines are keyed by voucher number. A correction keeps the number and passes false
    // to leave them in place, while a cancellation passes true.
    if (withSettlement) {
        // The sales must be read before the delete, since afterwards nothing tells which of them
        // lost a settlement line. DISTINCT refreshes a sale with several lines once. The test
        // against 0 keeps lines that carry number 0 from being matched.
        const auto sales =
            db.query(uR"sql(SELECT DISTINCT Nu_Fo FROM D_Fo_Liqui WHERE Nu_Vajh = :Nu AND Nu_Vajh <> 0)sql"_s,
                     {{u"Nu"_s, v.number}});
        db.exec(uR"sql(DELETE FROM D_Fo_Liqui WHERE Nu_Vajh = :Nu AND Nu_Vajh <> 0)sql"_s,
                {{u"Nu"_s, v.number}});
        // Runs after the delete, so that the settled amounts are worked out without the removed
        // lines.
        for (const engine::Row& s : sales.rows)
            refreshSettledAmount(db, s[0].toLongLong());
    }
    db.exec(uR"sql(DELETE FROM D_Vajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, v.id}});
    db.exec(uR"sql(DELETE FROM H_Vajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, v.id}});
    return true;
}

// Gives a row for an unknown number too, with CanEditNoVoucher in CERV, so the answer is not an
// empty table.
engine::ResultSet canEditRow(engine::Connection& db, qint64 number)
{
    engine::ResultSet out;
    out.columns = {u"CERV"_s};
    out.rows.append(engine::Row{canEditIssuedVajh(db, number)});
    return out;
}

// The paying accounts of a corrected payment below zero: the balance with the issued voucher's cash lines
// (and fees) given back, less what the copy takes.
engine::ResultSet shortAfterCorrection(engine::Connection& db, qint64 tmpId, qint64 number)
{
    // With a balance of 300, an issued payment of 500 and a copy that takes 900, Mojodi is 300 +
    // 500 = 800. That is below 900, so the account is listed, while a copy that takes 800 is not.
    // Only accounts the copy pays from can appear, because the outer joins start from its lines.
    // An empty result means no account falls short. Nothing is written here, and the refusal
    // itself comes from the issue, after its posting.
    return db.query(uR"sql(
        SELECT P.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name,
               A.Bedeh - A.Bestan + COALESCE(O.Paid, 0) AS Mojodi, P.PPrice
        FROM (SELECT Se_Acc AS Acc_Code, SUM(V_Price + COALESCE(Bank_Cost, 0)) AS PPrice
              FROM TmpDVajh L JOIN TmpHVajh H ON H.Id_Vajh = L.V_Id
              WHERE L.V_Id = :Id AND L.V_kind = '0' AND H.Type_Vajh = 1 GROUP BY Se_Acc) P
        JOIN Accounting_Code A ON A.Acc_Code = P.Acc_Code
        LEFT JOIN (SELECT D.Se_Acc AS Acc_Code, SUM(D.V_Price + COALESCE(D.Bank_Cost, 0)) AS Paid
                   FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
                   WHERE H.Nu_Vajh = :Nu AND H.Type_Vajh = 1 AND D.V_kind = '0' GROUP BY D.Se_Acc) O
            ON O.Acc_Code = P.Acc_Code
        WHERE A.Bedeh - A.Bestan + COALESCE(O.Paid, 0) < P.PPrice
        ORDER BY P.Acc_Code)sql"_s,
                    {{u"Id"_s, tmpId}, {u"Nu"_s, number}});
}

// Answers the new copy's id on success and a CreateViewResult code on refusal. The issued voucher
// itself is left as it is, and the lock test is not asked here but when the correction is saved.
int createView(engine::ProcedureContext& ctx, MoneyDirection direction, const QString& numberParam)
{
    engine::Connection& db = ctx.db;
    const qint64 number = ctx.param(numberParam).toLongLong();
    const auto v = issuedVajh(db, number);
    // A receipt's number asked for through the payment procedure, or the reverse, is answered as
    // if there were no such voucher.
    if (!v || v->type != int(direction))
        ctx.fail(CreateViewNoVoucher);
    // A copy without lines could not be issued again, as the issue refuses it with
    // IssueNothingToIssue.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM D_Vajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, v->id}}).toInt() ==
        0)
        ctx.fail(CreateViewNoLines);
    // Src_Id_Vajh records which issue was copied. The number stays the same through corrections
    // while each issue inserts a header with a new Id_Vajh, so only this id can show that the copy
    // is out of date.
    const qint64 tmpId = db.scalar(uR"sql(
        INSERT INTO TmpHVajh (Type_Vajh, Acc_TarafHesab, Takhfif, Tarikh_Vajh, Note_Vajh, RefNu, RefNote,
            RefShDate, Nu_LinkId, Nu_Vajh, S_A_Num, Src_Id_Vajh, Holder_Session)
        SELECT Type_Vajh, Acc_TarafHesab, Takhfif_Vajh, Tarikh_Vajh, Note_Vajh, RefNu, RefNote, RefShDate,
            Nu_LinkId, Nu_Vajh, S_A_Num, Id_Vajh, :S
        FROM H_Vajh WHERE Id_Vajh = :Id
        RETURNING Id_Vajh)sql"_s,
                                   {{u"Id"_s, v->id}, {u"S"_s, db.sessionId()}})
                             .toLongLong();
    // A returned or assigned line names the row its cheque was in before the issue moved it, with that
    // row's chain, as a new line names a current row.
    db.exec(uR"sql(
        INSERT INTO TmpDVajh (V_Id, V_kind, V_Price, V_Date, V_Desc, V_No, Se_Acc, Dt_Acc, Ch_Jary, Ch_Place,
            Ch_UserCode, Ch_P_AccBank, Ch_Sayad, Ch_City, Ch_OzName, Ch_OzCode, AutoId_SelectedExistsCheqe,
            T_PS_AutoId, T_FS_AutoId, Bank_Cost)
        SELECT :Tmp, D.V_kind, D.V_Price, D.V_Date, D.V_Desc, D.Ch_No, D.Se_Acc, D.Dt_Acc, D.Ch_Jary,
            D.Ch_Place, D.Ch_UserCode, D.Ch_P_AccBank, D.Ch_Sayad, D.Ch_City, D.Ch_OzName, D.Ch_OzCode,
            D.AutoId_SelectedExistsCheqe, D.AutoId_SelectedExistsCheqe,
            CASE WHEN C.Ch_AutoId IS NULL THEN NULL
                 WHEN C.FS_AutoId > 0 THEN C.FS_AutoId ELSE C.Ch_AutoId END,
            D.Bank_Cost
        FROM D_Vajh D LEFT JOIN Cheqe C ON C.Ch_AutoId = D.AutoId_SelectedExistsCheqe
        WHERE D.V_Id = :Id ORDER BY D.V_SysNo)sql"_s,
            {{u"Tmp"_s, tmpId}, {u"Id"_s, v->id}});
    // The copied header carries no sums or total. They are worked out from the lines, so this has
    // to follow the insert of the lines.
    refreshTmpVoucherSums(db, tmpId);
    return int(tmpId);
}

// Translates a refusal of the issue into the correction's own codes, since callers of the
// correction procedures are answered with CorrectionResult values only.
int correctionCodeOf(int issueCode)
{
    switch (issueCode) {
    case IssueYearClosed:
        return CorrectionYearClosed;
    case IssueNoTmpHeader:
        return CorrectionNoVoucher;
    case IssueNothingToIssue:
        return CorrectionNothingToIssue;
    case IssueBadCounterParty:
        return CorrectionBadCounterParty;
    case IssueBadLineAccount:
        return CorrectionBadLineAccount;
    case IssueHeadingMissing:
    case IssueNoDiscountAccount:
        return CorrectionHeadingMissing;
    // The issue gives this code both for a chosen voucher that no longer exists and for one that
    // is finalised. A correction answers the two alike.
    case IssueVoucherUnavailable:
        return CorrectionVoucherFinal;
    case IssueChequeChanged:
        return CorrectionChequeChanged;
    case IssueLinksUnresolved:
        return CorrectionLinksExceed;
    case IssueOverdraws:
        return CorrectionOverdraws;
    default:
        return CorrectionSuperseded;
    }
}

// Replaces an issue with its edited copy. The order matters: repeat test, lock, checks, take back,
// issue, then the values the issue does not carry over. A refusal after takeBack depends on
// ctx.fail undoing the deletes, so no path may return normally between takeBack and the end with
// the work half done.
int correct(engine::ProcedureContext& ctx, MoneyDirection direction)
{
    engine::Connection& db = ctx.db;
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    const qint64 number = ctx.param(u"Nu_Vajh"_s).toLongLong();
    // Sent again after its answer was lost (the issue of the copy recorded it): nothing written.
    if (answeredBefore(ctx, direction, tmpId))
        return CorrectionDoneAlready;
    // Asked after the repeat test, so a correction that was saved is still reported as done when
    // the year has been closed since.
    if (accounts::yearIsClosed(db))
        ctx.fail(CorrectionYearClosed);
    // Numbers below one are the opening cheques', which have their own form.
    if (number < 1)
        ctx.fail(CorrectionNoVoucher);
    // The id must belong to a copy of this direction and this number. A temporary voucher that is
    // not a copy of the number cannot replace it.
    const auto copy = db.query(uR"sql(
        SELECT COALESCE(Src_Id_Vajh, 0), TRIM(COALESCE(Acc_TarafHesab, '')) FROM TmpHVajh
        WHERE Id_Vajh = :Id AND Type_Vajh = :Type AND Nu_Vajh = :Nu)sql"_s,
                               {{u"Id"_s, tmpId}, {u"Type"_s, int(direction)}, {u"Nu"_s, number}});
    if (copy.isEmpty())
        ctx.fail(CorrectionNoVoucher);
    // The issued row is locked before it is read, so of two workstations correcting one voucher the second
    // waits and then finds the issue its copy came from gone.
    db.exec(uR"sql(UPDATE H_Vajh SET Nu_Vajh = Nu_Vajh WHERE Nu_Vajh = :Nu)sql"_s, {{u"Nu"_s, number}});
    const auto v = issuedVajh(db, number);
    if (!v || v->type != int(direction))
        ctx.fail(CorrectionNoVoucher);
    // If the copy was made from Id_Vajh 40 and another correction has since issued the number
    // again as 41, the ids differ and the copy is refused, so that the newer correction is not
    // overwritten.
    if (copy.rows[0][0].toLongLong() != v->id)
        ctx.fail(CorrectionSuperseded);
    // Needed besides the lock test, because canEditIssuedVajh does not look at the finalised mark.
    if (v->voucherFinal)
        ctx.fail(CorrectionVoucherFinal);
    // The separate reasons of the lock test all become CorrectionUsed. CanEditResideVajh tells
    // them apart for a caller that wants to know.
    if (canEditIssuedVajh(db, number) != VajhEditable)
        ctx.fail(CorrectionUsed);

    // The receipt's settlement lines stay with its number; they must still fit the corrected voucher.
    const auto links = db.query(uR"sql(
        SELECT COUNT(*), COALESCE(SUM(HowMoney), 0) FROM D_Fo_Liqui WHERE Nu_Vajh = :Nu)sql"_s,
                                {{u"Nu"_s, number}});
    // Count and sum are both taken before the voucher is replaced. The party can be compared at
    // once, but the sum has to wait for the new total further down.
    const bool linked = links.rows[0][0].toInt() > 0;
    if (linked && copy.rows[0][1].toString() != v->counterParty)
        ctx.fail(CorrectionLinksExceed);

    // The old header must be gone before the issue below, which refuses a number that H_Vajh still
    // holds.
    if (!takeBack(db, *v, false))
        ctx.fail(CorrectionUsed);
    // A new counter-party takes the old one's side of every line it stood on (a card line's Se_Acc is the
    // creditors heading and stays).
    const QString newParty = copy.rows[0][1].toString();
    // Must run before the issue, which reads its accounts from these lines. If the party changes
    // from 1301 to 1305, a receipt line with Se_Acc 1301 becomes 1305, and a line on another
    // account is left alone. An empty new party is passed on unchanged for the issue to refuse.
    if (!newParty.isEmpty() && newParty != v->counterParty)
        db.exec(
            direction == Receipt
                ? uR"sql(UPDATE TmpDVajh SET Se_Acc = :New
                             WHERE V_Id = :Id AND V_kind <> '4' AND TRIM(Se_Acc) = :Old)sql"_s
                : uR"sql(UPDATE TmpDVajh SET Dt_Acc = :New WHERE V_Id = :Id AND TRIM(Dt_Acc) = :Old)sql"_s,
            {{u"New"_s, newParty}, {u"Id"_s, tmpId}, {u"Old"_s, v->counterParty}});
    MoneyVoucherIssue issue;
    issue.direction = direction;
    issue.tmpId = tmpId;
    issue.number = number;
    // The old accounting voucher is named as the target. When none was found this is 0, and the
    // issue chooses one as it does for a new voucher.
    issue.voucherNumber = v->mNum;
    // A refusal comes back here as a code, with the issue's own writes undone. The take-back above
    // it is undone only by the ctx.fail that follows.
    const IssuedMoneyVoucher out = issueMoneyVoucher(db, issue);
    if (!out.issued())
        ctx.fail(correctionCodeOf(out.code));
    const engine::Row& x = v->extra;
    // The issue's INSERT names none of these columns, so without this step a corrected voucher
    // would lose its head office marks and its User_Code.
    db.exec(uR"sql(
        UPDATE H_Vajh SET IsForCnt = :IsForCnt, SdToCnt = :SdToCnt, SdToCntDate = :SdDate, CtnActId = :Act,
            User_Code = :User
        WHERE Id_Vajh = :Id)sql"_s,
            {{u"IsForCnt"_s, x[0]},
             {u"SdToCnt"_s, x[1]},
             {u"SdDate"_s, x[2]},
             {u"Act"_s, x[3]},
             {u"User"_s, x[4]},
             {u"Id"_s, out.idVajh}});
    if (linked) {
        const qint64 total =
            db.scalar(uR"sql(SELECT Tot_Vajh FROM H_Vajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, out.idVajh}})
                .toLongLong();
        // Links that add up to 900 fit a new total of 1000 or of exactly 900, but are refused
        // against 800.
        if (links.rows[0][1].toLongLong() > total)
            ctx.fail(CorrectionLinksExceed);
        // Each settlement line repeats the voucher's total in PureVajh, so the kept lines have to
        // follow the new one.
        db.exec(uR"sql(UPDATE D_Fo_Liqui SET PureVajh = :Tot WHERE Nu_Vajh = :Nu)sql"_s,
                {{u"Tot"_s, total}, {u"Nu"_s, number}});
    }
    ctx.setOutput(u"Sg_Nu_Sanad"_s, out.voucherNumber);
    ctx.setOutput(u"Nu_Vajh"_s, number);
    return VajhCorrected;
}

// Cancels a voucher with no copy to put in its place. A call repeated after a success finds no
// header under the number and answers DeleteNoVoucher.
int deleteVajh(engine::ProcedureContext& ctx, MoneyDirection direction)
{
    engine::Connection& db = ctx.db;
    const qint64 number = ctx.param(u"Nu_Vajh"_s).toLongLong();
    if (accounts::yearIsClosed(db))
        ctx.fail(DeleteYearClosed);
    // Changes nothing but takes the same row lock as correct(), so a correction and a cancellation
    // of one number cannot overlap.
    db.exec(uR"sql(UPDATE H_Vajh SET Nu_Vajh = Nu_Vajh WHERE Nu_Vajh = :Nu)sql"_s, {{u"Nu"_s, number}});
    const auto v = issuedVajh(db, number);
    if (!v || v->type != int(direction))
        ctx.fail(DeleteNoVoucher);
    // Only a copy of the present issue blocks the delete. One left from an earlier issue carries
    // another Src_Id_Vajh, and correct() would refuse it anyway.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM TmpHVajh WHERE Nu_Vajh = :Nu AND Src_Id_Vajh = :Id)sql"_s,
                  {{u"Nu"_s, number}, {u"Id"_s, v->id}})
            .toInt() > 0)
        ctx.fail(DeleteCopyHeld);
    if (v->voucherFinal)
        ctx.fail(DeleteVoucherFinal);
    if (canEditIssuedVajh(db, number) != VajhEditable)
        ctx.fail(DeleteUsed);
    if (!takeBack(db, *v, true))
        ctx.fail(DeleteUsed);
    return VajhDeleted;
}

} // namespace

// Returns at the first condition that holds, so a voucher with several obstacles reports one. It
// only reads and takes no lock. A caller that acts on the answer must already hold the header row,
// as correct() and deleteVajh do.
int canEditIssuedVajh(engine::Connection& db, qint64 number)
{
    const auto v = issuedVajh(db, number);
    if (!v)
        return CanEditNoVoucher;
    // Without a link id there are no accounting lines to look up, so this test is passed over.
    if (v->linkId > 0 && db.scalar(uR"sql(
            SELECT COUNT(*) FROM Sanad S WHERE S.Act_Code = :Link
              AND (S.RecVerify = 1 OR EXISTS (SELECT 1 FROM D_VB B WHERE B.Sanad_ID = S.ID AND B.Verified = 1)))sql"_s,
                                   {{u"Link"_s, v->linkId}})
                                 .toInt() > 0)
        return CanEditReconciled;
    // A cheque this voucher received and a later voucher passed on has a newer row, so the row
    // named here has lost its flag and the count is 1. Cash lines have no Ch_AutoId and drop out
    // of the join.
    if (db.scalar(uR"sql(
            SELECT COUNT(*) FROM D_Vajh D JOIN Cheqe C ON C.Ch_AutoId = D.Ch_AutoId
            WHERE D.V_Id = :Id AND C.Ch_IsLastStatus <> 1)sql"_s,
                  {{u"Id"_s, v->id}})
            .toInt() > 0)
        return CanEditChequeMovedOn;
    // Only the outlet's payments to the head office carry the marks.
    if (v->extra[0].toInt() == 1 && v->extra[1].toInt() == 1)
        return CanEditSentToHeadOffice;
    return VajhEditable;
}

void registerIssuedMoneyVoucherEdit()
{
    engine::ProcedureRegistry& reg = engine::procedures();
    reg.addFunction(u"CanEditResideVajh"_s, [](engine::ProcedureContext& ctx) {
        return canEditRow(ctx.db, ctx.param(u"Nu_Vajh"_s).toLongLong());
    });
    reg.addFunction(u"LessVNaghd_OC_PVajh"_s, [](engine::ProcedureContext& ctx) {
        return shortAfterCorrection(ctx.db, ctx.param(u"TmpId"_s).toLongLong(),
                                    ctx.param(u"Nu_Vajh"_s).toLongLong());
    });
    // The two directions call their number parameter by different names, so createView is told
    // which one to read.
    reg.add(u"Create_View_DVajh"_s,
            [](engine::ProcedureContext& ctx) { return createView(ctx, Receipt, u"Nu_DVajh"_s); });
    reg.add(u"Create_View_PVajh"_s,
            [](engine::ProcedureContext& ctx) { return createView(ctx, Payment, u"Nu_PVajh"_s); });
    reg.add(u"Correction_vajh_Daryaftee"_s,
            [](engine::ProcedureContext& ctx) { return correct(ctx, Receipt); });
    reg.add(u"Correction_vajh_Pardakhtee"_s,
            [](engine::ProcedureContext& ctx) { return correct(ctx, Payment); });
    reg.add(u"Del_D_Vajh"_s, [](engine::ProcedureContext& ctx) { return deleteVajh(ctx, Receipt); });
    reg.add(u"Del_P_Vajh"_s, [](engine::ProcedureContext& ctx) { return deleteVajh(ctx, Payment); });
}

} // namespace server::payments

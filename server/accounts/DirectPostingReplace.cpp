#include "DirectPostingReplace.h"

#include "DirectPostings.h"
#include "VoucherProcedures.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

int replaceWriteCode(int saveCode)
{
    // The closed year is the one code every procedure of the year shares.
    return saveCode == VoucherYearClosed ? saveCode : saveCode + kReplaceWriteOffset;
}

int Edit_DirectInSanad(engine::ProcedureContext& ctx)
{
    const qint64 dsId = ctx.param(u"DS_ID"_s).toLongLong();
    // The row is locked before it is read: a second editor saving at the same moment waits, then finds the
    // row gone.
    if (dsId <= 0 || ctx.db.exec(uR"sql(UPDATE DirectInSanad SET D_Nu = D_Nu WHERE DS_ID = :ID)sql"_s,
                                 {{u"ID"_s, dsId}}) != 1)
        ctx.fail(DirectMissing);
    const auto row = ctx.db.query(uR"sql(
            SELECT D.D_Kind, D.D_Nu, H.M_Num FROM DirectInSanad D LEFT JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
            WHERE D.DS_ID = :ID)sql"_s,
                                  {{u"ID"_s, dsId}});
    DirectWrite write = directWriteFromParams(ctx);
    const QString kind = row.rows[0][0].toString().trimmed();
    const qint64 chosen = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    // Its own voucher by the voucher's key, not by the number the editor read: a renumbering meanwhile
    // changes M_Num only.
    const qint64 own = row.rows[0][2].isNull() ? -1 : row.rows[0][2].toLongLong();
    removeDirectPosting(ctx, dsId);
    if (write.kind != kind)
        ctx.fail(ReplaceBadInput);
    write.number = row.rows[0][1].toLongLong();
    write.voucherNumber = chosen != 0 ? chosen : own;
    if (write.voucherNumber <= 0)
        ctx.fail(ReplaceVoucherMissing);
    DirectWritten written;
    try {
        written = writeDirectPosting(ctx, write);
    } catch (const engine::ProcedureRefused& refused) {
        ctx.fail(replaceWriteCode(refused.code));
    }
    ctx.setOutput(u"Sg_Nu_Sanad"_s, written.voucherNumber);
    ctx.setOutput(u"D_Nu_Sg"_s, written.number);
    ctx.setOutput(u"DS_ID"_s, written.dsId);
    return DirectReplaced;
}

} // namespace

void registerDirectPostingReplace()
{
    static std::once_flag once;
    // Behind the closed-year refusal, as the two procedures it joins.
    std::call_once(once, [] { addVoucherProcedure(u"Edit_DirectInSanad"_s, Edit_DirectInSanad); });
}

} // namespace server::accounts

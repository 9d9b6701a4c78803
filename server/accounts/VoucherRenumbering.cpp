#include "VoucherRenumbering.h"

#include "VoucherLineEdit.h"
#include "VoucherProcedures.h"
#include "YearVouchers.h"

#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

int Hold_Voucher(engine::ProcedureContext& ctx)
{
    const QString form = ctx.param(u"Form"_s).toString().trimmed();
    if (form.isEmpty())
        ctx.fail(HoldNoForm);
    const int session = ctx.db.sessionId();
    ctx.db.exec(uR"sql(DELETE FROM VoucherHold WHERE SessionId = :S AND Form = :F)sql"_s,
                {{u"S"_s, session}, {u"F"_s, form}});
    if (!ctx.param(u"Hold"_s).toBool())
        return VoucherReleased;
    const qint64 mNum = ctx.param(u"M_Num"_s).toLongLong();
    QVariant aNum;
    if (mNum != 0) {
        aNum = ctx.db.scalar(uR"sql(SELECT A_Num FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}});
        if (aNum.isNull())
            ctx.fail(HoldNoVoucher);
    }
    ctx.db.exec(uR"sql(INSERT INTO VoucherHold (SessionId, A_Num, Form) VALUES (:S, :A, :F))sql"_s,
                {{u"S"_s, session}, {u"A"_s, aNum}, {u"F"_s, form}});
    return VoucherHeld;
}

// Refuses while a live connection, this one included, holds a voucher or a list of numbers open; rows of
// ended connections are cleared.
void refuseWhileHeld(engine::ProcedureContext& ctx)
{
    const auto held = ctx.db.query(uR"sql(SELECT DISTINCT SessionId FROM VoucherHold)sql"_s);
    if (held.isEmpty())
        return;
    QHash<int, engine::SessionRow> live;
    for (const engine::SessionRow& s : ctx.db.engine().sessions())
        if (s.database.compare(ctx.db.database(), Qt::CaseInsensitive) == 0)
            live.insert(s.spid, s);
    for (const auto& row : held.rows) {
        const int session = row[0].toInt();
        if (session == ctx.db.sessionId() || live.contains(session)) {
            const engine::SessionRow s = live.value(session);
            ctx.setOutput(u"Host"_s, s.host);
            ctx.setOutput(u"UserCode"_s, s.userCode);
            ctx.fail(RenumberVoucherHeld);
        }
        ctx.db.exec(uR"sql(DELETE FROM VoucherHold WHERE SessionId = :S)sql"_s, {{u"S"_s, session}});
    }
}

// Removes the empty vouchers by the clean-up rule (never the opening, a special or the newest voucher),
// then numbers the others after the opening voucher by date, the old number breaking ties. A_Num never
// changes, so every reference by key stays right; Special_Voucher's shown number follows.
int SortSanad(engine::ProcedureContext& ctx)
{
    if (yearIsClosed(ctx.db))
        ctx.fail(VoucherYearClosed);
    // The counter row New_Heads locks: a workstation creating a voucher meanwhile waits and then sees the
    // new numbers (its number is the largest + 1). The key it takes is only a gap in the internal keys.
    engine::allocateNumber(ctx.db, u"HeadS.A_Num"_s);
    refuseWhileHeld(ctx);

    ctx.db.exec(uR"sql(
        DELETE FROM HeadS WHERE M_Num IN (SELECT E.M_Num FROM ()sql"_s +
                emptyVouchersStatement() + u") E)"_s);

    // Two passes keep the unique shown number valid on every row: first above every old number, then down.
    const qint64 offset =
        ctx.db.scalar(uR"sql(SELECT COALESCE(MAX(M_Num), 0) FROM HeadS)sql"_s).toLongLong() + 1;
    ctx.db.exec(uR"sql(DELETE FROM VoucherRenumber)sql"_s);
    ctx.db.exec(uR"sql(
        INSERT INTO VoucherRenumber (A_Num, NewNum)
        SELECT A_Num, ROW_NUMBER() OVER (ORDER BY User_FDate, M_Num) + :First - 1 FROM HeadS
        WHERE M_Num > 0 AND A_Num <> :Opening)sql"_s,
                {{u"First"_s, kOpeningVoucherNumber + 1}, {u"Opening"_s, kOpeningVoucherKey}});
    ctx.db.exec(uR"sql(
        UPDATE HeadS SET M_Num = :Offset + (SELECT R.NewNum FROM VoucherRenumber R WHERE R.A_Num = HeadS.A_Num)
        WHERE A_Num IN (SELECT A_Num FROM VoucherRenumber))sql"_s,
                {{u"Offset"_s, offset}});
    ctx.db.exec(uR"sql(
        UPDATE HeadS SET M_Num = M_Num - :Offset
        WHERE A_Num IN (SELECT A_Num FROM VoucherRenumber))sql"_s,
                {{u"Offset"_s, offset}});
    ctx.db.exec(uR"sql(
        UPDATE Special_Voucher SET M_Num = (SELECT H.M_Num FROM HeadS H WHERE H.A_Num = Special_Voucher.A_Num)
        WHERE A_Num IN (SELECT A_Num FROM HeadS))sql"_s);
    ctx.db.exec(uR"sql(DELETE FROM VoucherRenumber)sql"_s);
    return Renumbered;
}

} // namespace

void registerVoucherRenumbering()
{
    auto& reg = engine::procedures();
    reg.add(u"SortSanad"_s, SortSanad);
    reg.add(u"Hold_Voucher"_s, Hold_Voucher);
}

} // namespace server::accounts

#include "YearVouchers.h"

#include "VoucherProcedures.h"

#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

// The condition that keeps a header deletable as empty. The totals are read from the header row itself:
// a line being added at another workstation updates that row, so a concurrent delete re-checks them.
const char* const kEmptyHeader =
    R"(H.M_Num > 0 AND H.A_Num <> -1 AND H.T_BEDEH = 0 AND H.T_BESTAN = 0 AND H.Fiexd = 0
    AND NOT EXISTS (SELECT 1 FROM Sanad S WHERE S.Num = H.A_Num)
    AND NOT EXISTS (SELECT 1 FROM Special_Voucher SV WHERE SV.A_Num = H.A_Num OR SV.M_Num = H.M_Num)
    AND H.M_Num < (SELECT MAX(M_Num) FROM HeadS))";

int createOpeningVoucher(engine::Connection& db)
{
    if (!db.query(uR"sql(SELECT 1 FROM HeadS WHERE A_Num = -1)sql"_s).isEmpty())
        return OpeningExists;
    const engine::Params m{{u"M"_s, kOpeningVoucherNumber}};
    if (!db.query(uR"sql(SELECT 1 FROM HeadS WHERE M_Num = :M)sql"_s, m).isEmpty())
        return OpeningNumberTaken;
    const core::ServerNow now = core::serverNow();
    const engine::Params p{{u"A"_s, kOpeningVoucherKey},
                           {u"M"_s, kOpeningVoucherNumber},
                           {u"Now"_s, now.iso},
                           {u"FDate"_s, now.solarDate}};
    db.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH,
        T_BESTAN, Tarikh)
        VALUES (:A, :M, :Now, :FDate, 0, 1, 0, 0, :Now))sql"_s,
            p);
    // The special-voucher row hides it from lists of users who may not see opening and closing vouchers.
    db.exec(uR"sql(
        INSERT INTO Special_Voucher (A_Num, M_Num, S_Date, S_Desc, S_Type)
        VALUES (:A, :M, :Now, 'سند افتتاحيه', 'OpenAcc'))sql"_s,
            p);
    return OpeningCreated;
}

int CR_Heads_BeginYear(engine::ProcedureContext& ctx)
{
    const int code = createOpeningVoucher(ctx.db);
    if (code < 0)
        ctx.fail(code);
    return code;
}

int SetFixLastSanad(engine::ProcedureContext& ctx)
{
    const QString action = ctx.param(u"ActionType"_s).toString().trimmed().toUpper();
    if (action != QLatin1String("NS") && action != QLatin1String("FL"))
        return DailyNothingToDo;
    // Every workstation runs this at connect; the counter row makes the test-and-open one step across
    // them, so a new day opens one voucher, not one per workstation.
    engine::allocateNumber(ctx.db, u"HeadS.DailyVoucher"_s);
    // The year's first number belongs to the opening voucher, also before anyone opened its editor.
    createOpeningVoucher(ctx.db);

    const core::ServerNow now = core::serverNow();
    const auto last = ctx.db.query(
        u"SELECT H.M_Num, H.User_FDate, H.Fiexd, H.User_Date FROM HeadS H WHERE H.M_Num > 0 AND H.A_Num <> "
        u"-1 "
        "AND NOT EXISTS (SELECT 1 FROM Special_Voucher SV WHERE SV.M_Num = H.M_Num) ORDER BY H.M_Num DESC "
        "LIMIT 1"_s);
    if (!last.isEmpty() && last.rows[0][1].toString() >= now.solarDate)
        return DailyNothingToDo;

    int code = DailyVoucherOpened;
    if (!last.isEmpty() && action == QLatin1String("FL") && last.rows[0][2].toInt() == 0) {
        // An empty or unbalanced voucher cannot be finalised; it stays open and the day still gets its own.
        const engine::ProcResult fixed =
            ctx.db.call(u"Sodore_Sanad"_s, {{u"M_Num"_s, last.rows[0][0]}, {u"S_Date"_s, last.rows[0][3]}});
        ctx.setOutput(u"Mes"_s, fixed.output(u"Mes"_s));
        if (fixed.returnValue == Finalised)
            code = DailyLastFinalisedAndOpened;
    }
    const engine::ProcResult head = ctx.db.call(u"New_Heads"_s, {{u"Sg_NuSanad"_s, 0}});
    if (head.returnValue < 0)
        ctx.fail(head.returnValue);
    ctx.setOutput(u"M_Num"_s, head.output(u"M_Num"_s));
    return code;
}

int Del_EmptySanad(engine::ProcedureContext& ctx)
{
    const engine::ResultSet chosen = ctx.table(u"EmptySanad"_s);
    const int column = chosen.columnIndex(u"M_Num"_s);
    if (chosen.isEmpty() || column < 0)
        ctx.fail(EmptyNoneChosen);
    int deleted = 0;
    for (const auto& row : chosen.rows) {
        const qint64 n =
            ctx.db.exec(uR"sql(
                DELETE FROM HeadS WHERE M_Num = :M AND A_Num IN (SELECT H.A_Num FROM HeadS H
                WHERE H.M_Num = :M AND )sql"_s +
                            QLatin1String(kEmptyHeader) + u") AND T_BEDEH = 0 AND T_BESTAN = 0"_s,
                        {{u"M"_s, row.value(column).toLongLong()}});
        // One voucher that is no longer what the user saw voids the whole choice: the list is read again.
        if (n != 1)
            ctx.fail(EmptyNoLongerEmpty);
        ++deleted;
    }
    ctx.setOutput(u"Deleted"_s, deleted);
    return deleted;
}

} // namespace

QString emptyVouchersStatement()
{
    return uR"sql(
        SELECT H.M_Num, ABS(H.T_BESTAN - H.T_BEDEH) AS Mandeh, H.User_FDate AS Tarikh
        FROM HeadS H WHERE )sql"_s +
           QLatin1String(kEmptyHeader) + u" ORDER BY H.M_Num"_s;
}

engine::ResultSet emptyVouchers(engine::Connection& db)
{
    return db.query(emptyVouchersStatement());
}

void registerYearVoucherProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"CR_Heads_BeginYear"_s, CR_Heads_BeginYear);
    reg.add(u"SetFixLastSanad"_s, SetFixLastSanad);
    reg.add(u"Del_EmptySanad"_s, Del_EmptySanad);
}

} // namespace server::accounts

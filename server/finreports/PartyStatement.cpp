#include "PartyStatement.h"
#include "StatementFamily.h"

#include "server/engine/ProcedureArgs.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The document column an activity kind keeps (its number is not 0); money keeps money and cheque lines.
QString activityCondition(int activity)
{
    switch (activity) {
    case ActivityPurchase:
        return u" AND COALESCE(L.NuKH, 0) <> 0"_s;
    case ActivitySale:
        return u" AND COALESCE(L.NuFO, 0) <> 0"_s;
    case ActivityPurchaseReturn:
        return u" AND COALESCE(L.NuBKH, 0) <> 0"_s;
    case ActivitySaleReturn:
        return u" AND COALESCE(L.NuBFO, 0) <> 0"_s;
    case ActivityServicePurchase:
        return u" AND COALESCE(L.NuKH_S, 0) <> 0"_s;
    case ActivityServiceSale:
        return u" AND COALESCE(L.NuFO_S, 0) <> 0"_s;
    case ActivityCounterSale:
        return u" AND COALESCE(L.NuTillery, 0) <> 0"_s;
    case ActivityMoney:
        return u" AND (COALESCE(L.NuMoney, 0) <> 0 OR COALESCE(L.NuCsc, 0) <> 0)"_s;
    default:
        return {};
    }
}

QString stateCondition(int state)
{
    if (state == PartyBalancedVouchers)
        return u" AND H.Balance = 1"_s;
    if (state == PartyFinalVouchers)
        return u" AND H.Fiexd = 1"_s;
    return {};
}

} // namespace

QStringList partyStatementColumns()
{
    return {u"M_Num"_s,  u"S_Date"_s,    u"Type"_s,      u"Bedeh"_s,         u"Bestan"_s,  u"Note"_s,
            u"NuBFO"_s,  u"NuBKH"_s,     u"NuFO"_s,      u"NuKH"_s,          u"Nucsc"_s,   u"NuMoney"_s,
            u"NuFoS"_s,  u"NuKhS"_s,     u"NuTillery"_s, u"RefNu"_s,         u"RefNote"_s, u"RefShDate"_s,
            u"SRecID"_s, u"RecVerify"_s, u"RID"_s,       u"SignedBalance"_s, u"Mandeh"_s,  u"Tashkis"_s};
}

PartyStatement partyStatement(engine::Connection& db, const PartyStatementRequest& request)
{
    // One pass over the party's lines up to the end day, without the closing vouchers: the lines before
    // the start give the opening, every line the totals (neither depends on the state, the search, the
    // activity or the marks), the range's lines that the choices keep the rows. The description and the
    // documents are read only for the range's lines.
    engine::Params p{{u"G_Code"_s, request.party},
                     {u"From"_s, reportDayStart(request.from)},
                     {u"ToNext"_s, reportDayStart(request.to.addDays(1))}};
    QString keep = stateCondition(request.voucherState) + activityCondition(request.activity);
    keep += statementSearchCondition(request.searchText, request.searchPrice, p);
    if (request.verifyKind == VerifyMarked || request.verifyKind == VerifyUnmarked) {
        keep += u" AND S.RecVerify = :VerifyMark"_s;
        p.insert(u"VerifyMark"_s, request.verifyKind == VerifyMarked ? 1 : 0);
    }
    const QString accounts = parties::partyAccounts(request.accounts, request.withInstalments);
    // The party's few accounts first, their lines by the code index, then the lines' vouchers by key (see
    // the ledger books). As a condition on the lines, SQLite's planner may rather scan every line of
    // the year when the accounts are few and each holds many lines.
    const QString sql = uR"sql(
        SELECT H.M_Num, H.User_FDate AS S_Date, S.Type, S.BEDEH AS Bedeh, S.BESTAN AS Bestan,
               CASE WHEN H.User_Date >= :From THEN S.NOTE END AS Note,
               COALESCE(L.NuBFO, 0) AS NuBFO, COALESCE(L.NuBKH, 0) AS NuBKH, COALESCE(L.NuFO, 0) AS NuFO,
               COALESCE(L.NuKH, 0) AS NuKH, COALESCE(L.NuCsc, 0) AS Nucsc, COALESCE(L.NuMoney, 0) AS NuMoney,
               COALESCE(L.NuFO_S, 0) AS NuFoS, COALESCE(L.NuKH_S, 0) AS NuKhS,
               COALESCE(L.NuTillery, 0) AS NuTillery, L.RefNu, L.RefNote, L.RefShDate,
               S.ID AS SRecID, S.RecVerify, H.User_Date AS LineDay, S.ID AS LineId,
               CASE WHEN H.User_Date >= :From THEN 1 ELSE 0 END AS InRange,
               CASE WHEN H.User_Date >= :From)sql"_s +
                        keep + uR"sql( THEN 1 ELSE 0 END AS Kept
        FROM ()sql"_s + accounts +
                        uR"sql() A CROSS JOIN Sanad S CROSS JOIN HeadS H
        LEFT JOIN LinkNumber L ON L.LinkId = S.Act_Code
        WHERE S.Acc_Code = A.Acc_Code AND H.A_Num = S.Num AND H.User_Date < :ToNext AND )sql"_s +
                        parties::linesInVoucherOrder() + u" AND "_s + parties::withoutClosingVouchers();
    SplitStatement split = splitStatementLines(db.query(sql, p));
    PartyStatement statement;
    statement.opening = split.opening;
    statement.totals = split.totals;
    statement.rows = walkPartyStatement(std::move(split.kept), partyStatementColumns(), statement.opening);
    return statement;
}

PartyStatementRequest partyStatementRequestOf(const engine::ProcedureContext& ctx)
{
    PartyStatementRequest r;
    r.party = engine::args::text(ctx, u"GCode"_s);
    r.from = reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    r.to = reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    r.voucherState = ctx.param(u"SKind"_s).toInt();
    // The text is searched as given: surrounding blanks are part of it.
    r.searchText = ctx.param(u"SearchText"_s).toString();
    r.searchPrice = Currency::fromRaw(engine::args::money(ctx, u"SearchPrice"_s));
    r.activity = ctx.param(u"FieldKind"_s).toInt();
    r.withInstalments = ctx.param(u"BillwithAghsat"_s).toInt() != 0;
    if (ctx.hasParam(u"VerifyKind"_s) && !ctx.param(u"VerifyKind"_s).isNull())
        r.verifyKind = ctx.param(u"VerifyKind"_s).toInt();
    r.accounts = parties::partyAccountChoiceOf(ctx.param(u"RepKind"_s).toString());
    return r;
}

void registerPartyStatement()
{
    auto& reg = engine::procedures();
    reg.addFunction(u"rep_bill_Guy"_s, [](engine::ProcedureContext& ctx) {
        return partyStatement(ctx.db, partyStatementRequestOf(ctx)).rows;
    });
    // The form's one call: rows, opening and totals from the same pass.
    reg.add(u"usp_BillGuy"_s, [](engine::ProcedureContext& ctx) {
        PartyStatement s = partyStatement(ctx.db, partyStatementRequestOf(ctx));
        answerStatement(ctx, std::move(s.rows), s.opening, s.totals);
        return int(PartyStatementComputed);
    });
    reg.add(u"CalcGuyMandeForBillGuy"_s, [](engine::ProcedureContext& ctx) {
        parties::PartyTotalsRequest r;
        r.code = engine::args::text(ctx, u"GCode"_s);
        r.accounts = parties::partyAccountChoiceOf(ctx.param(u"RepKind"_s).toString());
        r.withInstalments = ctx.param(u"BillWithAghsat"_s).toInt() != 0;
        r.withClosingVouchers = ctx.param(u"WithCloseVoucher"_s).toInt() != 0;
        // Up to and including the day.
        const QDate day = parties::balanceDateArgument(ctx.param(u"TaDAte"_s));
        if (day.isValid())
            r.before = day.addDays(1);
        const parties::PartyTotals t = parties::partyTotals(ctx.db, r);
        ctx.setOutput(u"S_Bedeh"_s, QVariant::fromValue(Currency::fromRaw(t.debit)));
        ctx.setOutput(u"S_Bestan"_s, QVariant::fromValue(Currency::fromRaw(t.credit)));
        return int(PartyStatementComputed);
    });
}

} // namespace server::finreports

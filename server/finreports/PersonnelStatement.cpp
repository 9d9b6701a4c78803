#include "PersonnelStatement.h"
#include "StatementFamily.h"

#include "server/engine/ProcedureArgs.h"
#include "server/parties/PartyBalances.h"

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

// The statements' order of the voucher states, not the books'.
QString personnelStateCondition(int state)
{
    if (state == 1)
        return u" AND H.Balance = 1"_s;
    if (state == 2)
        return u" AND H.Fiexd = 1"_s;
    return {};
}

} // namespace

QStringList personnelStatementColumns()
{
    return {u"M_Num"_s,  u"S_Date"_s,  u"Type"_s,          u"Bedeh"_s,   u"Bestan"_s,
            u"Note"_s,   u"NuBFO"_s,   u"NuBKH"_s,         u"NuFO"_s,    u"NuKH"_s,
            u"Nucsc"_s,  u"NuMoney"_s, u"RefNu"_s,         u"RefNote"_s, u"RefShDate"_s,
            u"SRecID"_s, u"RID"_s,     u"SignedBalance"_s, u"Mandeh"_s,  u"Tashkis"_s};
}

PersonnelStatement personnelStatement(engine::Connection& db, const PersonnelStatementRequest& request)
{
    // One pass over the employee's lines up to the end day: the lines before the start give the opening
    // (a closing voucher among them counts, as it did for the balance carried in), the lines without the
    // closing vouchers the totals, and the range's lines the state and the search keep the rows.
    engine::Params p{{u"PCode"_s, request.employee},
                     {u"From"_s, reportDayStart(request.from)},
                     {u"ToNext"_s, reportDayStart(request.to.addDays(1))}};
    QString keep = personnelStateCondition(request.voucherState);
    keep += statementSearchCondition(request.searchText, request.searchPrice, p);
    // The employee's accounts first, their lines by the code index, then the lines' vouchers by key (see
    // the party statement: as a condition on the lines SQLite may scan the whole year). The headings are
    // read from the one AutoCode row; a heading not set names no account.
    const QString sql = uR"sql(
        SELECT H.M_Num, H.User_FDate AS S_Date, S.Type, S.BEDEH AS Bedeh, S.BESTAN AS Bestan,
               CASE WHEN H.User_Date >= :From THEN S.NOTE END AS Note,
               COALESCE(L.NuBFO, 0) AS NuBFO, COALESCE(L.NuBKH, 0) AS NuBKH, COALESCE(L.NuFO, 0) AS NuFO,
               COALESCE(L.NuKH, 0) AS NuKH, COALESCE(L.NuCsc, 0) AS Nucsc, COALESCE(L.NuMoney, 0) AS NuMoney,
               L.RefNu, L.RefNote, L.RefShDate, S.ID AS SRecID, H.User_Date AS LineDay, S.ID AS LineId,
               CASE WHEN H.User_Date >= :From THEN 1 ELSE 0 END AS InRange,
               CASE WHEN SV.A_Num IS NULL THEN 0 ELSE 1 END AS Closing,
               CASE WHEN H.User_Date >= :From)sql"_s +
                        keep + uR"sql( THEN 1 ELSE 0 END AS Kept
        FROM (SELECT DISTINCT PA.Acc_Code FROM Personnel_Acc PA WHERE PA.Personnel_Code = :PCode
              AND PA.P_Code IN (SELECT AC.Acc_Bedeh FROM AutoCode AC UNION ALL SELECT AC.Acc_Bestan FROM AutoCode AC
                                UNION ALL SELECT AC.Acc_HoghooghPardakti FROM AutoCode AC)) A
        CROSS JOIN Sanad S CROSS JOIN HeadS H
        LEFT JOIN LinkNumber L ON L.LinkId = S.Act_Code
        LEFT JOIN (SELECT DISTINCT A_Num FROM Special_Voucher WHERE S_Type = 'CloseAcc') SV ON SV.A_Num = S.Num
        WHERE S.Acc_Code = A.Acc_Code AND H.A_Num = S.Num
          AND H.User_Date < :ToNext AND )sql"_s +
                        parties::linesInVoucherOrder();
    SplitStatement split = splitStatementLines(db.query(sql, p), u"Closing"_s);
    PersonnelStatement statement;
    statement.opening = split.opening;
    statement.totals = split.totals;
    statement.rows =
        walkPartyStatement(std::move(split.kept), personnelStatementColumns(), statement.opening);
    return statement;
}

PersonnelStatementRequest personnelStatementRequestOf(const engine::ProcedureContext& ctx)
{
    PersonnelStatementRequest r;
    r.employee = engine::args::text(ctx, u"PCode"_s);
    r.from = reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1));
    r.to = reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1));
    r.voucherState = ctx.param(u"SKind"_s).toInt();
    // The text is searched as given: surrounding blanks are part of it.
    if (ctx.hasParam(u"SearchText"_s))
        r.searchText = ctx.param(u"SearchText"_s).toString();
    if (ctx.hasParam(u"SearchPrice"_s))
        r.searchPrice = Currency::fromRaw(engine::args::money(ctx, u"SearchPrice"_s));
    return r;
}

void registerPersonnelStatement()
{
    auto& reg = engine::procedures();
    reg.addFunction(u"rep_bill_Personnel"_s, [](engine::ProcedureContext& ctx) {
        return personnelStatement(ctx.db, personnelStatementRequestOf(ctx)).rows;
    });
    // The form's one call: rows, opening and totals from the same pass.
    reg.add(u"usp_BillPersonnel"_s, [](engine::ProcedureContext& ctx) {
        PersonnelStatement s = personnelStatement(ctx.db, personnelStatementRequestOf(ctx));
        answerStatement(ctx, std::move(s.rows), s.opening, s.totals);
        return int(PersonnelStatementComputed);
    });
}

} // namespace server::finreports

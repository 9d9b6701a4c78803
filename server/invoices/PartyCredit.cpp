/*
 * Answers whether one more debt still fits under a party's credit limit, as a result set of one
 * row. haveCredit first settles the cases that need no sums (a bad day, an unknown party, no
 * limit) and then adds ledger balance, open cheques and the new debt as whole money values. The
 * cheque part depends on options stored per company, which are read afresh for each computation,
 * so a changed option takes effect with the next call.
 */
#include "PartyCredit.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/treasury/ChequeChain.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

struct ChequeOptions {
    bool unclearedCount = false; // CheqeInEtebar
    bool passedCount = false;    // PassCheqeInEtebar
    int passedDays = 0;          // PassCheqeInEtebarDay
};

// The company is found through the year database that the connection is on, its name compared
// without regard to case. No matching row leaves both switches off, and a negative number of days
// becomes 0.
ChequeOptions chequeOptions(engine::Connection& db)
{
    const auto rows = db.query(uR"sql(
        SELECT O.CheqeInEtebar, O.PassCheqeInEtebar, O.PassCheqeInEtebarDay
        FROM %1.Co_Options O JOIN %1.Years Y ON Y.Co_Id = O.Co_Id
        WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName))sql"_s.arg(engine::kMasterDb),
                               {{u"DbName"_s, db.database()}});
    if (rows.isEmpty())
        return {};
    const engine::Row& r = rows.rows[0];
    return {r.value(0).toInt() == 1, r.value(1).toInt() == 1, std::max(0, r.value(2).toInt())};
}

// The received cheques of the party's accounts that still stand for its debt on `today`: those in hand,
// and, when the option says so, those endorsed over or in collection until their due date plus the days.
qint64 unclearedCheques(engine::Connection& db, const QString& guyCode, const QDate& today,
                        const ChequeOptions& options)
{
    if (!options.unclearedCount)
        return 0;
    const auto rows = db.query(uR"sql(
        SELECT C.Ch_Status, C.Ch_ShDate, C.Ch_Date, C.Ch_Price FROM Cheqe C
        WHERE C.Ch_Type = :Received AND C.Ch_IsLastStatus = 1 AND C.Ch_Status IN (:InHand, :Collection, :Endorsed)
          AND C.Ch_SeAcc IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G))sql"_s,
                               {{u"Received"_s, int(treasury::ReceivedCheque)},
                                {u"InHand"_s, int(treasury::ChequeInHand)},
                                {u"Collection"_s, int(treasury::ChequeInCollection)},
                                {u"Endorsed"_s, int(treasury::ChequeEndorsed)},
                                {u"G"_s, guyCode}});
    qint64 sum = 0;
    for (const engine::Row& r : rows.rows) {
        // A cheque in hand counts whatever its due date; the other two states count only under the
        // second option. With a due date of the 10th and 5 days, such a cheque counts through the
        // 15th and drops out on the 16th.
        if (r.value(0).toInt() != treasury::ChequeInHand) {
            if (!options.passedCount)
                continue;
            const QString solarDue = r.value(1).toString().trimmed();
            QDate due = IsValidSolarDate(solarDue) ? SolarStrToDate(solarDue).date() : QDate();
            if (!due.isValid())
                due = r.value(2).toDateTime().date();
            // A cheque without a readable due date keeps counting: the debt is not known to be paid.
            if (due.isValid() && today > due.addDays(options.passedDays))
                continue;
        }
        sum += engine::args::moneyOf(r.value(3));
    }
    return sum;
}

int haveCredit(engine::ProcedureContext& ctx)
{
    const QString guyCode = engine::args::text(ctx, u"G_Code"_s);
    const QString todayText = engine::args::text(ctx, u"Today"_s);
    // The day is checked first because it is compared as text in the ledger query and converted to
    // a date for the cheques.
    if (!IsValidSolarDate(todayText))
        return CreditNotComputable;
    const auto party =
        ctx.db.query(uR"sql(SELECT G_Credit FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, guyCode}});
    if (guyCode.isEmpty() || party.isEmpty())
        return CreditNotComputable;
    const qint64 credit = engine::args::moneyOf(party.rows[0].value(0));
    if (credit <= 0)
        return CreditAllows;
    // Entries whose header has no User_FDate are counted as well, and a party without entries
    // gives 0 rather than NULL. A party in credit yields a negative balance, which leaves more
    // room.
    const qint64 balance = engine::args::moneyOf(ctx.db.scalar(uR"sql(
        SELECT COALESCE(SUM(S.BEDEH - S.BESTAN), 0) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
        WHERE S.Acc_Code IN (SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G)
          AND (H.User_FDate IS NULL OR H.User_FDate <= :Today))sql"_s,
                                                               {{u"G"_s, guyCode}, {u"Today"_s, todayText}}));
    const qint64 cheques =
        unclearedCheques(ctx.db, guyCode, SolarStrToDate(todayText).date(), chequeOptions(ctx.db));
    const qint64 debt = balance + cheques + engine::args::money(ctx, u"NewBedeh"_s);
    // Reaching the limit exactly is allowed: with a limit of 1000, a balance of 600 and cheques of
    // 300, a new debt of 100 passes and 101 exceeds it.
    return debt > credit ? CreditExceeded : CreditAllows;
}

} // namespace

void registerPartyCredit()
{
    engine::procedures().addFunction(u"G_HaveCredit"_s, [](engine::ProcedureContext& ctx) {
        engine::ResultSet r;
        r.columns = QStringList{u"HaveCredit"_s};
        r.rows << engine::Row{haveCredit(ctx)};
        return r;
    });
}

} // namespace server::invoices

#include "GuyExtraAccounts.h"

#include "PartyProcedures.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

int VX_New_Guy_Acc(engine::ProcedureContext& ctx)
{
    auto refuse = [&ctx](int code) {
        ctx.setOutput(u"Message"_s, code);
        ctx.fail(code);
    };
    engine::Connection& db = ctx.db;
    // The parties' lock first, then the chart's (taken by nextFreeChildCode): New_Guy takes them in the
    // same order, so neither waits for the other in a cycle.
    engine::allocateNumber(db, u"Guys.Write"_s);
    const QString code = ctx.param(u"G_Code"_s).toString().trimmed();
    const QString heading = ctx.param(u"P_Code"_s).toString().trimmed();
    const auto party = db.query(uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, code}});
    if (party.isEmpty())
        refuse(GuyAccountPartyMissing);
    const QVariant level = db.scalar(uR"sql(SELECT Acc_Level FROM Accounting_Code WHERE Acc_Code = :H)sql"_s,
                                     {{u"H"_s, heading}});
    if (level.isNull())
        refuse(GuyAccountNoHeading);
    if (level.toInt() != 2 && level.toInt() != 3)
        refuse(GuyAccountNoFreeCode);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = :G AND P_Code = :H)sql"_s,
                  {{u"G"_s, code}, {u"H"_s, heading}})
            .toInt() > 0)
        refuse(GuyAccountHeadingHeld);
    const QString account = accounts::nextFreeChildCode(db, heading);
    if (account.isEmpty())
        refuse(GuyAccountNoFreeCode);
    const QString name = party.rows[0][0].toString().trimmed();
    const engine::ProcResult made = db.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, account},
                                                                {u"Acc_Name"_s, name},
                                                                {u"Can_Child"_s, false},
                                                                {u"ReadOnly"_s, false},
                                                                {u"L_Bedeh"_s, 0},
                                                                {u"L_Bestan"_s, 0}});
    // The chart's own rules decide the rest: a heading with lines of its own, one without children.
    if (made.returnValue != accounts::AccountCreated)
        refuse(made.returnValue);
    db.exec(uR"sql(
        INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code, Active) VALUES (:G, :A, :H, 1))sql"_s,
            {{u"G"_s, code}, {u"A"_s, account}, {u"H"_s, heading}});
    ctx.setOutput(u"Acc_Code"_s, account);
    ctx.setOutput(u"Message"_s, GuyAccountCreated);
    return GuyAccountCreated;
}

} // namespace

void registerGuyExtraAccounts()
{
    engine::procedures().add(u"VX_New_Guy_Acc"_s, VX_New_Guy_Acc);
    // Del_Acc_Code keeps an account a party or a shareholder still holds.
    core::registerUsageCheck({QLatin1String(accounts::kAccountUsageSubject), 100,
                              accounts::AccountHeldByPerson,
                              uR"sql(SELECT 1 FROM Guys_Acc WHERE Acc_Code = :Key)sql"_s, u"Guys_Acc"_s});
    core::registerUsageCheck(
        {QLatin1String(accounts::kAccountUsageSubject), 300, accounts::AccountHeldByPerson,
         uR"sql(SELECT 1 FROM Sahamdaran_Acc WHERE Acc_Code = :Key)sql"_s, u"Sahamdaran_Acc"_s});
}

} // namespace server::parties

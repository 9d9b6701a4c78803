/*
 * Adds, edits and deletes rows of Bank_EPayment, Bank_Terminal and CashSandogh for procedures
 * called by name. Each procedure reads its arguments from the context, checks them by queries,
 * answers a refusal through ctx.fail with a code of the header, and then runs one write and
 * returns its success code. No branch guards the write, so the code after a ctx.fail counts on
 * that call not returning. The terminal procedures share one existence check, and the new and the
 * edited terminal share one parameter builder, which keeps their columns alike.
 */
#include "BankTools.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// Callers do not test for an empty bank code: it is looked up like another one and refused unless
// a bank carries it.
bool bankExists(engine::Connection& db, const QString& bank)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Bank WHERE B_Code = :B)sql"_s, {{u"B"_s, bank}})
               .toLongLong() > 0;
}

// The number is looked up within its bank, so by this test two banks may each have a terminal
// "12".
bool terminalExists(engine::Connection& db, const QString& bank, const QString& tid)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Bank_Terminal WHERE B_Code = :B AND TID = :T)sql"_s,
                     {{u"B"_s, bank}, {u"T"_s, tid}})
               .toLongLong() > 0;
}

// A kind other than 1 (WEB) is 0 (POS).
int terminalKind(const engine::ProcedureContext& ctx)
{
    return engine::args::text(ctx, u"TKind"_s) == u"1" ? 1 : 0;
}

// The required values are checked before the code, so a request with an unknown bank and a taken
// PayLinkID is answered -1, not -2.
int New_BankEPaymenr(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString bank = engine::args::text(ctx, u"B_Code"_s);
    const QString id = engine::args::text(ctx, u"PayLinkID"_s);
    // Read as the raw parameter, not through the text helper, so that the password is stored with
    // the characters it arrived with.
    const QVariant pass = ctx.param(u"Pass"_s);
    if (!bankExists(db, bank) || id.isEmpty() || engine::args::text(ctx, u"UserName"_s).isEmpty() ||
        pass.isNull() || pass.toString().isEmpty())
        ctx.fail(GatewayRefused);
    // The bank is no part of this test: a PayLinkID in use at one bank is refused for the others
    // too.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Bank_EPayment WHERE PayLinkID = :Id)sql"_s, {{u"Id"_s, id}})
            .toLongLong() > 0)
        ctx.fail(GatewayCodeTaken);
    db.exec(uR"sql(
        INSERT INTO Bank_EPayment (B_Code, PayLinkID, PayLinkName, PayLinkKind, UserName, Pass, BDesc, Active)
        VALUES (:B, :Id, :Name, :Kind, :User, :Pass, :Desc, :Active))sql"_s,
            {{u"B"_s, bank},
             {u"Id"_s, id},
             {u"Name"_s, engine::args::optionalText(ctx, u"PayLinkName"_s)},
             {u"Kind"_s, engine::args::optionalText(ctx, u"PayLinkKind"_s)},
             {u"User"_s, engine::args::text(ctx, u"UserName"_s)},
             {u"Pass"_s, pass.toString()},
             {u"Desc"_s, engine::args::optionalText(ctx, u"Desc"_s)},
             {u"Active"_s, engine::args::flag(ctx, u"Active"_s)}});
    return GatewayCreated;
}

// A terminal's columns as the new and the edited tool store them.
engine::Params terminalParams(const engine::ProcedureContext& ctx, const QString& bank, const QString& tid)
{
    // A NULL TPass means no password for a new terminal but "unchanged" for an edited one.
    // Edit_Bank_Terminal adds "Old" to this map, so that name has to stay free here.
    return {{u"B"_s, bank},
            {u"T"_s, tid},
            {u"Kind"_s, terminalKind(ctx)},
            {u"User"_s, engine::args::optionalText(ctx, u"TUserName"_s)},
            {u"Pass"_s, engine::args::optionalText(ctx, u"TPass"_s)},
            {u"Acceptor"_s, engine::args::optionalText(ctx, u"TAcceptorNu"_s)},
            {u"Iinn"_s, engine::args::optionalText(ctx, u"TIinn"_s)}};
}

int New_Bank_Terminal(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString bank = engine::args::text(ctx, u"B_Code"_s);
    const QString tid = engine::args::text(ctx, u"TID"_s);
    // The duplicate is looked up last, after the bank and the number have passed; the three causes
    // share one code.
    if (!bankExists(db, bank) || tid.isEmpty() || terminalExists(db, bank, tid))
        ctx.fail(TerminalRefused);
    db.exec(uR"sql(
        INSERT INTO Bank_Terminal (B_Code, TID, TKind, TUserName, TPass, TAcceptorNu, TIinn)
        VALUES (:B, :T, :Kind, :User, :Pass, :Acceptor, :Iinn))sql"_s,
            terminalParams(ctx, bank, tid));
    return TerminalDone;
}

// The tool is found by O_TID (the number it had when the dialog opened) or, without it, by TID; a NULL
// TPass keeps the stored password.
int Edit_Bank_Terminal(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString bank = engine::args::text(ctx, u"B_Code"_s);
    const QString tid = engine::args::text(ctx, u"TID"_s);
    const QString old = ctx.hasParam(u"O_TID"_s) && !engine::args::text(ctx, u"O_TID"_s).isEmpty()
                            ? engine::args::text(ctx, u"O_TID"_s)
                            : tid;
    // The new number is tested for being taken just when it differs, or a terminal would collide
    // with itself. Renaming "12" to "15" needs "12" present and "15" free; saving "12" as "12"
    // needs just "12". An unknown bank fails here too, as it has no terminal.
    if (tid.isEmpty() || !terminalExists(db, bank, old) || (tid != old && terminalExists(db, bank, tid)))
        ctx.fail(TerminalRefused);
    // The password alone has a COALESCE. The other columns take what the call gives, NULL
    // included, so a caller has to send them all even to change one.
    db.exec(uR"sql(
        UPDATE Bank_Terminal SET TID = :T, TKind = :Kind, TUserName = :User, TPass = COALESCE(:Pass, TPass),
        TAcceptorNu = :Acceptor, TIinn = :Iinn WHERE B_Code = :B AND TID = :Old)sql"_s,
            [&] {
                // SET needs the new number and WHERE the old one, hence the two names :T and :Old.
                engine::Params p = terminalParams(ctx, bank, tid);
                p.insert(u"Old"_s, old);
                return p;
            }());
    return TerminalDone;
}

// The terminal number stays text: "007" and "7" are two tools.
int Del_Bank_Terminal(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString bank = engine::args::text(ctx, u"B_Code"_s);
    const QString tid = engine::args::text(ctx, u"TID"_s);
    // The DELETE's row count is not looked at, so this test is what turns a missing terminal into
    // a refusal.
    if (!terminalExists(db, bank, tid))
        ctx.fail(TerminalRefused);
    db.exec(uR"sql(DELETE FROM Bank_Terminal WHERE B_Code = :B AND TID = :T)sql"_s,
            {{u"B"_s, bank}, {u"T"_s, tid}});
    return TerminalDone;
}

// The account identifies the box: one postable account carries one box, and an inactive box still
// occupies its account, as the duplicate test does not look at Cs_IsActive.
int New_CashSandogh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString account = engine::args::text(ctx, u"Cs_AccCode"_s);
    if (account.isEmpty() || !accounts::isPostable(db, account))
        ctx.fail(CashSandoghRefused);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM CashSandogh WHERE Cs_AccCode = :A)sql"_s, {{u"A"_s, account}})
            .toLongLong() > 0)
        ctx.fail(CashSandoghTaken);
    // A box is active unless the call says otherwise: a null Cs_IsActive is stored as 1, a given
    // one goes through the flag helper.
    db.exec(
        uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES (:A, :Alias, :Active))sql"_s,
        {{u"A"_s, account},
         {u"Alias"_s, engine::args::optionalText(ctx, u"Cs_Alias"_s)},
         {u"Active"_s,
          ctx.param(u"Cs_IsActive"_s).isNull() ? 1 : engine::args::flag(ctx, u"Cs_IsActive"_s)}});
    return CashSandoghCreated;
}

} // namespace

// The strings are the names callers use, odd spelling included. A function may be renamed freely,
// but changing its string cuts off its callers.
void registerBankToolProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"New_BankEPaymenr"_s, New_BankEPaymenr);
    reg.add(u"New_Bank_Terminal"_s, New_Bank_Terminal);
    reg.add(u"Edit_Bank_Terminal"_s, Edit_Bank_Terminal);
    reg.add(u"Del_Bank_Terminal"_s, Del_Bank_Terminal);
    reg.add(u"New_CashSandogh"_s, New_CashSandogh);
}

} // namespace server::treasury

/*
 * Ties parties to the chart of accounts and to the opening voucher. AutoCode's headings decide
 * where a party's accounts belong, Guys_Acc records which accounts it holds, and Guys_OpenLine
 * records the opening lines posted for it, so that both can be found again and taken back.
 * Accounts and voucher lines are made through procedures whose refusals are mostly handed back as
 * result codes. The functions undo nothing themselves: after a refusal, the steps already done
 * stand until the caller rolls back.
 */
#include "PartyAccounts.h"

#include "PartyProcedures.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/YearVouchers.h"
#include "server/engine/EngineError.h"

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

// The column name is spliced into the SQL, since a name cannot be bound; pass only names written
// in the program.
QString headingColumn(const QString& column)
{
    return uR"sql(SELECT %1 FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s.arg(column);
}

// The account of the employee or shareholder under the heading; empty when there is none.
QString sharedAccount(engine::Connection& db, const SharedWith& shared, const QString& heading)
{
    // The employee is looked up first, and when one is set the shareholder is not tried, even if
    // the employee has no account here. MIN over no rows gives NULL, which toString turns into the
    // empty answer.
    if (!shared.personnel.isEmpty())
        return db
            .scalar(uR"sql(
                SELECT MIN(Acc_Code) FROM Personnel_Acc WHERE Personnel_Code = :Who
                AND P_Code = :Heading)sql"_s,
                    {{u"Who"_s, shared.personnel}, {u"Heading"_s, heading}})
            .toString();
    if (!shared.shareholder.isEmpty())
        return db
            .scalar(uR"sql(
                SELECT MIN(Acc_Code) FROM Sahamdaran_Acc WHERE Sh_Code = :Who
                AND P_Code = :Heading)sql"_s,
                    {{u"Who"_s, shared.shareholder}, {u"Heading"_s, heading}})
            .toString();
    return {};
}

} // namespace

// Kind 1 gives the creditors heading, 2 both, and any other number the debtors heading. An unset
// heading stays in the list as an empty string, so layOutAccountsUnder refuses it and does not
// silently skip it.
QStringList partyHeadings(engine::Connection& db, int kind)
{
    const QString debtors = db.scalar(headingColumn(u"Acc_Bedeh"_s)).toString().trimmed();
    const QString creditors = db.scalar(headingColumn(u"Acc_Bestan"_s)).toString().trimmed();
    if (kind == 1)
        return {creditors};
    if (kind == 2)
        return {debtors, creditors};
    return {debtors};
}

int layOutPartyAccounts(engine::Connection& db, const QString& code, const QString& name, int kind,
                        const SharedWith& shared)
{
    return layOutAccountsUnder(db, code, name, partyHeadings(db, kind), shared);
}

// Takes the headings in turn and stops at the first refusal. For a colleague whose creditors
// heading carries lines, the debtors account is already linked when GuyHeadingPosted comes back,
// so the caller must roll back on any answer but 0.
int layOutAccountsUnder(engine::Connection& db, const QString& code, const QString& name,
                        const QStringList& headings, const SharedWith& shared)
{
    // Two workstations laying out one party's accounts at once (a kind changed on both) meet at the chart's
    // lock: the second reads the accounts the first made instead of making a second set.
    accounts::lockChart(db);
    for (const QString& heading : headings) {
        if (heading.isEmpty())
            return GuyAccountFailed;
        const engine::Params p{{u"G"_s, code}, {u"H"_s, heading}};
        // This test comes before the one for posted lines, so a party that already has its account
        // under a heading passes even if that heading could take no new child. It also makes a
        // repeated call add nothing.
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM Guys_Acc WHERE G_Code = :G AND P_Code = :H)sql"_s, p)
                .toInt() > 0)
            continue;
        // A heading that carries lines of its own would leave them beside its children.
        if (accounts::accountHasLines(db, heading))
            return GuyHeadingPosted;
        // A shared account is already in the chart and is only linked to the party; New_Acc_Code
        // runs just when there is none to share.
        QString account = sharedAccount(db, shared, heading);
        if (account.isEmpty()) {
            account = accounts::nextFreeChildCode(db, heading);
            if (account.isEmpty())
                return GuyAccountFailed;
            const engine::ProcResult made = db.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, account},
                                                                        {u"Acc_Name"_s, name},
                                                                        {u"Can_Child"_s, false},
                                                                        {u"ReadOnly"_s, false},
                                                                        {u"L_Bedeh"_s, 0},
                                                                        {u"L_Bestan"_s, 0}});
            // The chart's own refusal for a posted parent is mapped to the same code as the check
            // above, so callers see one answer for both.
            if (made.returnValue == accounts::AccountParentPosted)
                return GuyHeadingPosted;
            if (made.returnValue != accounts::AccountCreated)
                return GuyAccountFailed;
        }
        // An account another party already holds is refused by IX_Guys_Acc.
        db.exec(uR"sql(
            INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code, Active)
            VALUES (:G, :A, :H, 1))sql"_s,
                {{u"G"_s, code}, {u"A"_s, account}, {u"H"_s, heading}});
    }
    return 0;
}

// Only the first heading counts, so for kind 2 this is the debtors account even when the party
// also has one under creditors. With several accounts under the heading, MIN takes the lowest code
// and the choice stays stable.
QString partyAccount(engine::Connection& db, const QString& code, int kind)
{
    const QString heading = partyHeadings(db, kind).value(0);
    if (heading.isEmpty())
        return {};
    return db
        .scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = :G AND P_Code = :H)sql"_s,
                {{u"G"_s, code}, {u"H"_s, heading}})
        .toString();
}

// A missing opening voucher counts as not final, just like one still open.
bool openingVoucherFinal(engine::Connection& db)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE A_Num = :A AND Fiexd = 1)sql"_s,
                     {{u"A"_s, accounts::kOpeningVoucherKey}})
               .toInt() > 0;
}

QString openingCapitalAccount(engine::Connection& db)
{
    const QString account =
        db.scalar(uR"sql(SELECT AccCode_Sarmayeh FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s)
            .toString()
            .trimmed();
    if (account.isEmpty())
        return {};
    // Postable means a detail account: level 3 or deeper with no children. A code set in AutoHesab
    // but absent from the chart gives a count of 0 and is answered as empty too.
    const bool postable = db.scalar(uR"sql(
        SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A
        AND Acc_Level >= 3 AND Has_Child = 0)sql"_s,
                                    {{u"A"_s, account}})
                              .toInt() == 1;
    return postable ? account : QString();
}

// Posts two lines of equal amount on opposite sides, which keeps the voucher balanced. With amount
// 5000 and creditor false, the party's line goes in as Type 0 (debit) and the capital line as Type
// 1 (credit).
int postOpeningBalance(engine::Connection& db, const QString& code, const QString& name, int kind,
                       qint64 amount, bool creditor)
{
    // With nothing to post, the opening voucher is not created either.
    if (amount <= 0)
        return 0;
    const engine::ProcResult opening = db.call(u"CR_Heads_BeginYear"_s);
    // A failure to get the voucher itself is thrown, while a refused line further down is returned
    // as a code.
    if (opening.returnValue < 0)
        throw engine::EngineError(engine::Phase::Execute,
                                  u"The opening voucher cannot be made: another voucher holds its number."_s);
    const QString account = partyAccount(db, code, kind);
    const QString capital = openingCapitalAccount(db);
    const QString note = u"مانده افتتاحيه "_s + name;
    const struct {
        QString account;
        bool credit;
    } lines[] = {{account, creditor}, {capital, !creditor}};
    for (const auto& line : lines) {
        const engine::ProcResult r = db.call(u"N_Sanad_Record"_s, {{u"Num"_s, accounts::kOpeningVoucherKey},
                                                                   {u"Acc_Code"_s, line.account},
                                                                   {u"Type"_s, line.credit ? 1 : 0},
                                                                   {u"price"_s, amount},
                                                                   {u"NOTE"_s, note},
                                                                   {u"message"_s, 0}});
        if (r.returnValue < 0)
            return r.returnValue;
        // The capital line is remembered under the party as well; otherwise takeBackOpeningBalance
        // would remove only the party's side and leave the voucher unbalanced.
        db.exec(uR"sql(INSERT INTO Guys_OpenLine (G_Code, Sanad_ID) VALUES (:G, :ID))sql"_s,
                {{u"G"_s, code}, {u"ID"_s, r.output(u"ID"_s).toLongLong()}});
    }
    return 0;
}

// The join to Sanad leaves out links whose voucher line is gone, so a party with only such links
// has no opening lines.
bool hasOpeningLines(engine::Connection& db, const QString& code)
{
    return db.scalar(uR"sql(
        SELECT COUNT(*) FROM Guys_OpenLine O INNER JOIN Sanad S ON S.ID = O.Sanad_ID
        WHERE O.G_Code = :G)sql"_s,
                     {{u"G"_s, code}})
               .toInt() > 0;
}

int takeBackOpeningBalance(engine::Connection& db, const QString& code)
{
    const engine::Params p{{u"G"_s, code}};
    // Lines removed by hand in the voucher editor are simply forgotten.
    const auto lines = db.query(uR"sql(
        SELECT O.Sanad_ID FROM Guys_OpenLine O INNER JOIN Sanad S
        ON S.ID = O.Sanad_ID WHERE O.G_Code = :G ORDER BY O.Sanad_ID)sql"_s,
                                p);
    for (const auto& row : lines.rows) {
        const engine::ProcResult r = db.call(u"D_Sanad_Record"_s, {{u"ID"_s, row[0]}});
        if (r.returnValue < 0)
            return r.returnValue;
    }
    // Reached only when no deletion was refused; it also clears the links whose voucher lines had
    // already gone.
    db.exec(uR"sql(DELETE FROM Guys_OpenLine WHERE G_Code = :G)sql"_s, p);
    return 0;
}

void removePartyAccounts(engine::Connection& db, const QString& code)
{
    const engine::Params p{{u"G"_s, code}};
    // The list must be read before the links are deleted, as nothing else here says which accounts
    // were the party's.
    const auto accounts = db.query(uR"sql(SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :G)sql"_s, p);
    db.exec(uR"sql(DELETE FROM Guys_Acc WHERE G_Code = :G)sql"_s, p);
    for (const auto& row : accounts.rows) {
        const engine::Params a{{u"A"_s, row[0]}};
        // The account stays in the chart if an employee or shareholder holds it, a line in Sanad
        // or Sanad2 uses it, or it has children. Other parties need no test, since IX_Guys_Acc
        // lets one party hold an account.
        const bool kept = db.scalar(uR"sql(
            SELECT (SELECT COUNT(*) FROM Personnel_Acc WHERE Acc_Code = :A)
            + (SELECT COUNT(*) FROM Sahamdaran_Acc WHERE Acc_Code = :A)
            + (SELECT COUNT(*) FROM Sanad WHERE Acc_Code = :A)
            + (SELECT COUNT(*) FROM Sanad2 WHERE Acc_Code = :A)
            + (SELECT COUNT(*) FROM Accounting_Code WHERE P_Code = :A))sql"_s,
                                    a)
                              .toLongLong() > 0;
        if (kept)
            continue;
        // The parent is read while the account's row still exists, because its Has_Child flag may
        // have to change afterwards.
        const QString parent =
            db.scalar(uR"sql(SELECT P_Code FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, a).toString();
        db.exec(uR"sql(DELETE FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, a);
        // The flag is cleared only when the last child has gone: with two children, removing one
        // leaves it set. A parent still marked Has_Child would not pass as postable in
        // openingCapitalAccount.
        if (!parent.isEmpty())
            db.exec(uR"sql(
                UPDATE Accounting_Code SET Has_Child = 0 WHERE Acc_Code = :P AND NOT EXISTS
                (SELECT 1 FROM Accounting_Code C WHERE C.P_Code = :P))sql"_s,
                    {{u"P"_s, parent}});
    }
}

} // namespace server::parties

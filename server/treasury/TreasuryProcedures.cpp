/*
 * Creates, edits and deletes banks, cash boxes, incomes and expenses, keeping each row in step
 * with its detail accounts and, for banks and cash boxes, with its lines in the opening voucher. A
 * row of kMemberDefs supplies the table and column names, so most helpers are written once for the
 * four kinds. Writers take the treasury lock, run their checks in a fixed order, then change the
 * tables and the vouchers. Treasury_OpenLine remembers which voucher lines are a row's own
 * opening, which lets later calls tell them from real turnover. Malformed arguments throw an
 * EngineError, while business refusals leave through ctx.fail with a code, and the steps after a
 * refusal count on fail not returning.
 */
#include "TreasuryProcedures.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/YearVouchers.h"
#include "server/core/UsageChecks.h"
#include "server/engine/EngineError.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/parties/PartyAccounts.h"

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// Table and column names of each member: program constants, never user text.
struct MemberDef {
    // The key that def() searches by.
    Member member;
    const char* kind; // the T_Kind of its opening lines
    const char* table;
    // Also the key column of the side tables that deleteRow clears, so those must use the same
    // column name.
    const char* code;
    const char* name;
    // The column holding the row's detail account; for a bank, that of its current account.
    const char* account;
    const char* heading; // its AutoCode column
    // The code proposed while the table gives no number to count on from.
    const char* first;
    // What core::findUsage is asked about before a delete.
    const char* subject;
};

// Initialised by position, so the order of MemberDef's fields matters. The kind letters are stored
// in Treasury_OpenLine; changing one would cut existing rows off from their opening lines.
const MemberDef kMemberDefs[] = {
    {Member::Bank, "B", "Bank", "B_Code", "B_Name", "B_Acc_Code", "Acc_Bank_Jary", "1000", kBankUsageSubject},
    {Member::Sandogh, "S", "Sandogh", "S_Code", "S_Name", "S_Acc_Code", "Acc_Sandogh", "2000",
     kSandoghUsageSubject},
    {Member::Daramad, "D", "Daramad", "D_Code", "D_Name", "D_Acc_Code", "Acc_Daramad", "30000",
     kDaramadUsageSubject},
    {Member::Hazineh, "H", "Hazineh", "H_Code", "H_Name", "H_Acc_Code", "Acc_Hazine", "25000",
     kHazinehUsageSubject},
};

// The search result is dereferenced untested: a new Member value needs its row in kMemberDefs
// before anything passes it here.
const MemberDef& def(Member m)
{
    return *std::find_if(std::begin(kMemberDefs), std::end(kMemberDefs),
                         [m](const MemberDef& d) { return d.member == m; });
}

// Fills a statement template: for a cash box "SELECT $Acc FROM $T WHERE $Code = :C" becomes
// "SELECT S_Acc_Code FROM Sandogh WHERE S_Code = :C". Values stay bound parameters; only names are
// put in this way.
QString sqlFor(const MemberDef& d, QString sql)
{
    return sql.replace(u"$T"_s, QLatin1String(d.table))
        .replace(u"$Code"_s, QLatin1String(d.code))
        .replace(u"$Name"_s, QLatin1String(d.name))
        .replace(u"$Acc"_s, QLatin1String(d.account));
}

// For input no form should send. It carries a message, unlike the numbered refusals of ctx.fail.
[[noreturn]] void badInput(const QString& what)
{
    throw engine::EngineError(engine::Phase::Execute, what);
}

// Every writer of the four tables takes this counter row's lock first, so two workstations creating one
// code or name meet in order and the second is refused with its code; the chart's lock comes after.
void lockTreasury(engine::Connection& db)
{
    // The number drawn is thrown away; only the hold on the counter row is wanted.
    engine::allocateNumber(db, u"Treasury.Write"_s);
}

// Answers the trimmed text, not the number, so "007" is accepted and stays "007", while "0" and
// "000000" are refused. Only the digits 0 to 9 pass, not Persian or Arabic ones.
QString checkedCode(const QVariant& v)
{
    const QString code = v.toString().trimmed();
    bool digits = !code.isEmpty() && code.size() <= 6;
    for (const QChar ch : code)
        digits = digits && ch >= u'0' && ch <= u'9';
    if (!digits || code.toLongLong() < 1)
        badInput(u"A treasury code is 1 to 999999, digits only."_s);
    return code;
}

// Shared by creates and edits; param is the argument's name, which differs between the two.
QString checkedName(const engine::ProcedureContext& ctx, const QString& param)
{
    const QString name = engine::args::text(ctx, param);
    if (name.isEmpty())
        badInput(u"A treasury account needs a name."_s);
    return name;
}

// Zero is valid and means no opening lines, as postOpening then posts nothing.
qint64 checkedOpening(const engine::ProcedureContext& ctx, const QString& param)
{
    const qint64 amount = engine::args::money(ctx, param);
    if (amount < 0)
        badInput(u"An opening balance is not negative."_s);
    return amount;
}

// Empty when the program has no such heading set; callers decide whether that is a refusal or a
// heading to skip.
QString heading(engine::Connection& db, const char* column)
{
    return db
        .scalar(uR"sql(SELECT TRIM(%1) FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s.arg(QLatin1String(column)))
        .toString();
}

// Compares the code as text, so "7" and "007" are different rows.
bool exists(engine::Connection& db, const MemberDef& d, const QString& code)
{
    return db.scalar(sqlFor(d, uR"sql(SELECT COUNT(*) FROM $T WHERE $Code = :C)sql"_s), {{u"C"_s, code}})
               .toLongLong() > 0;
}

// self is the row being edited, left out so that it may keep its own name. A new row passes none,
// and "-" stands in: checkedCode lets only digits through, so it excludes no row.
bool nameTaken(engine::Connection& db, const MemberDef& d, const QString& name, const QString& self = {})
{
    return db.scalar(sqlFor(d, uR"sql(SELECT COUNT(*) FROM $T WHERE $Name = :N AND $Code <> :Self)sql"_s),
                     {{u"N"_s, name}, {u"Self"_s, self.isEmpty() ? u"-"_s : self}})
               .toLongLong() > 0;
}

// A bank column other banks may not share; NULL is shared by any number.
bool bankValueTaken(engine::Connection& db, const char* column, const QVariant& value,
                    const QString& self = {})
{
    // Without this early answer an absent card or IBAN would still cost a query, and = never
    // matches NULL anyway.
    if (value.isNull())
        return false;
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Bank WHERE %1 = :V AND B_Code <> :Self)sql"_s.arg(
                         QLatin1String(column)),
                     {{u"V"_s, value}, {u"Self"_s, self.isEmpty() ? u"-"_s : self}})
               .toLongLong() > 0;
}

using accounts::DetailAccount;
using accounts::makeDetailAccount;

// The accounts of one row: its own, and for a bank every Bank_Acc row.
QString accountsOfSql(const MemberDef& d)
{
    // Answers a subquery text, not a result: whoever embeds it must bind :C. A bank's current
    // account stands both in Bank and in Bank_Acc, and UNION yields it once.
    if (d.member == Member::Bank)
        return uR"sql(SELECT Acc_Code FROM Bank_Acc WHERE B_Code = :C
                      UNION SELECT B_Acc_Code FROM Bank WHERE B_Code = :C)sql"_s;
    return sqlFor(d, uR"sql(SELECT $Acc FROM $T WHERE $Code = :C)sql"_s);
}

// Lines on the row's accounts other than its own opening lines.
bool hasTurnover(engine::Connection& db, const MemberDef& d, const QString& code)
{
    // Sanad lines count unless Treasury_OpenLine claims them for this very row, so a bank with
    // nothing but its opening balance has no turnover. Lines in Sanad2 count without exception.
    // The account subquery is put in twice, both times under the same :C.
    const QString accounts = accountsOfSql(d);
    return db.scalar(uR"sql(
            SELECT (SELECT COUNT(*) FROM Sanad WHERE Acc_Code IN (%1) AND ID NOT IN
                    (SELECT Sanad_ID FROM Treasury_OpenLine WHERE T_Kind = :K AND T_Code = :C))
                 + (SELECT COUNT(*) FROM Sanad2 WHERE Acc_Code IN (%1)))sql"_s.arg(accounts),
                     {{u"C"_s, code}, {u"K"_s, QLatin1String(d.kind)}})
               .toLongLong() > 0;
}

// The join leaves out remembered ids whose voucher line is gone, so a row whose opening was
// removed by hand no longer counts as having one.
bool hasOpeningLines(engine::Connection& db, const MemberDef& d, const QString& code)
{
    return db.scalar(uR"sql(
            SELECT COUNT(*) FROM Treasury_OpenLine O INNER JOIN Sanad S ON S.ID = O.Sanad_ID
            WHERE O.T_Kind = :K AND O.T_Code = :C)sql"_s,
                     {{u"C"_s, code}, {u"K"_s, QLatin1String(d.kind)}})
               .toLongLong() > 0;
}

// Posts the opening balance into the opening voucher (made when missing): the row's account debited, the
// capital account credited, both lines remembered. Answers 0 or a voucher procedure's refusal.
int postOpening(engine::Connection& db, const MemberDef& d, const QString& code, const QString& account,
                const QString& name, qint64 amount)
{
    // Nothing to post, so the opening voucher is not created for it either.
    if (amount <= 0)
        return 0;
    // Has to come before the first line, which needs the voucher to exist under its key.
    if (db.call(u"CR_Heads_BeginYear"_s).returnValue < 0)
        throw engine::EngineError(engine::Phase::Execute,
                                  u"The opening voucher cannot be made: another voucher holds its number."_s);
    const QString capital = parties::openingCapitalAccount(db);
    const QString note = u"موجودي افتتاحيه "_s + name;
    // An opening of 500 gives two lines of 500: a debit on the row's account (Type 0) and a credit
    // on the capital account (Type 1), so the voucher stays balanced.
    for (const auto& [acc, credit] : {std::pair{account, false}, std::pair{capital, true}}) {
        const engine::ProcResult r = db.call(u"N_Sanad_Record"_s, {{u"Num"_s, accounts::kOpeningVoucherKey},
                                                                   {u"Acc_Code"_s, acc},
                                                                   {u"Type"_s, credit ? 1 : 0},
                                                                   {u"price"_s, amount},
                                                                   {u"NOTE"_s, note},
                                                                   {u"message"_s, 0}});
        // A refusal on the second line leaves the first one posted; the caller must therefore
        // refuse the whole call and not carry on.
        if (r.returnValue < 0)
            return r.returnValue;
        // Without this record the line would look like turnover to hasTurnover and could not be
        // found again by takeBackOpening.
        db.exec(uR"sql(INSERT INTO Treasury_OpenLine (T_Kind, T_Code, Sanad_ID) VALUES (:K, :C, :ID))sql"_s,
                {{u"K"_s, QLatin1String(d.kind)}, {u"C"_s, code}, {u"ID"_s, r.output(u"ID"_s).toLongLong()}});
    }
    return 0;
}

// Takes the row's opening lines back. Answers 0 or D_Sanad_Record's refusal.
int takeBackOpening(engine::Connection& db, const MemberDef& d, const QString& code)
{
    const engine::Params p{{u"C"_s, code}, {u"K"_s, QLatin1String(d.kind)}};
    // Lines removed by hand in the voucher editor are simply forgotten.
    const auto lines = db.query(uR"sql(
            SELECT O.Sanad_ID FROM Treasury_OpenLine O INNER JOIN Sanad S ON S.ID = O.Sanad_ID
            WHERE O.T_Kind = :K AND O.T_Code = :C ORDER BY O.Sanad_ID)sql"_s,
                                p);
    // Each line goes through the voucher procedure, not a plain DELETE, so that procedure's
    // refusals still apply.
    for (const auto& row : lines.rows) {
        const engine::ProcResult r = db.call(u"D_Sanad_Record"_s, {{u"ID"_s, row[0]}});
        if (r.returnValue < 0)
            return r.returnValue;
    }
    // Clears the ids whose lines were already gone too, so a later posting starts from an empty
    // record.
    db.exec(uR"sql(DELETE FROM Treasury_OpenLine WHERE T_Kind = :K AND T_Code = :C)sql"_s, p);
    return 0;
}

// The amount actually standing in the voucher, not the one stored in the row. Only the debit line
// is summed: an opening of 500 has two lines but reads 500, and 0 when there is none.
qint64 openingAmount(engine::Connection& db, const MemberDef& d, const QString& code)
{
    return db
        .scalar(uR"sql(
            SELECT COALESCE(SUM(S.BEDEH), 0) FROM Treasury_OpenLine O INNER JOIN Sanad S ON S.ID = O.Sanad_ID
            WHERE O.T_Kind = :K AND O.T_Code = :C AND S.Type = 0)sql"_s,
                {{u"C"_s, code}, {u"K"_s, QLatin1String(d.kind)}})
        .toLongLong();
}

// Re-posts the opening balance when the amount differs from the one posted. Answers 0, or `finalCode`
// when the opening voucher is final, or `failCode`.
int repostOpening(engine::Connection& db, const MemberDef& d, const QString& code, const QString& account,
                  const QString& name, qint64 amount, int finalCode, int failCode)
{
    // An edit that leaves the amount alone never touches the voucher, so names and notes can still
    // be changed after it is final.
    if (amount == openingAmount(db, d, code))
        return 0;
    if (parties::openingVoucherFinal(db))
        return finalCode;
    // Asked before the old lines are taken back. An amount of 0 needs no capital account, since it
    // only removes.
    if (amount > 0 && parties::openingCapitalAccount(db).isEmpty())
        return failCode;
    // The order matters: the old lines go first, then the new are posted. From 500 to 800 the two
    // lines of 500 are deleted and two of 800 made; posting first would have the new ones deleted
    // as well.
    if (takeBackOpening(db, d, code) < 0 || postOpening(db, d, code, account, name, amount) < 0)
        return failCode;
    return 0;
}

// The detail accounts carry the row's name, for a bank all of them, so a rename must reach the
// chart too.
void renameAccounts(engine::Connection& db, const MemberDef& d, const QString& code, const QString& name)
{
    db.exec(
        uR"sql(UPDATE Accounting_Code SET Acc_Name = :N WHERE Acc_Code IN (%1))sql"_s.arg(accountsOfSql(d)),
        {{u"C"_s, code}, {u"N"_s, name}});
}

// Debit less credit over the row's accounts.
qint64 balance(engine::Connection& db, const MemberDef& d, const QString& code)
{
    // Opening lines are included. For a bank the accounts are netted together, so 100 on one and
    // -100 on another gives 0.
    return db
        .scalar(uR"sql(SELECT COALESCE(SUM(BEDEH - BESTAN), 0) FROM Sanad WHERE Acc_Code IN (%1))sql"_s.arg(
                    accountsOfSql(d)),
                {{u"C"_s, code}})
        .toLongLong();
}

// Looks at each of the row's accounts, not just the main one.
bool heldByShareholder(engine::Connection& db, const MemberDef& d, const QString& code)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Sahamdaran_Acc WHERE Acc_Code IN (%1))sql"_s.arg(
                         accountsOfSql(d)),
                     {{u"C"_s, code}})
               .toLongLong() > 0;
}

// A new row's checks and detail account in the order every member refuses them: the code, then the name,
// then the heading, then the account under it. Answers the account made.
struct NewRowCodes {
    // Callers fill these by position in braces; reordering the fields would silently swap the
    // refusals.
    int codeTaken;
    int nameTaken;
    int noHeading;
    int accountFailed;
};

// Runs under the lock its caller has taken; without it two workstations could both pass the code
// and name checks.
QString newRowAccount(engine::ProcedureContext& ctx, const MemberDef& d, const QString& code,
                      const QString& name, const NewRowCodes& codes)
{
    if (exists(ctx.db, d, code))
        ctx.fail(codes.codeTaken);
    if (nameTaken(ctx.db, d, name))
        ctx.fail(codes.nameTaken);
    // Tested here so that a missing heading gets its own code and is not reported as a failed
    // account.
    const QString parent = heading(ctx.db, d.heading);
    if (parent.isEmpty())
        ctx.fail(codes.noHeading);
    QString account;
    if (makeDetailAccount(ctx.db, parent, name, &account) != DetailAccount::Made)
        ctx.fail(codes.accountFailed);
    return account;
}

// An opening balance on a new row needs an opening voucher still open and a capital account to credit.
void checkNewOpening(engine::ProcedureContext& ctx, qint64 opening, int finalCode, int noCapitalCode)
{
    // An opening of 0 passes both tests, so rows without a balance can be created after the
    // opening voucher is final.
    if (opening > 0 && parties::openingVoucherFinal(ctx.db))
        ctx.fail(finalCode);
    if (opening > 0 && parties::openingCapitalAccount(ctx.db).isEmpty())
        ctx.fail(noCapitalCode);
}

// An edit's new name on the row's accounts and its opening posted again where the amount changed.
void renameAndRepost(engine::ProcedureContext& ctx, const MemberDef& d, const QString& code,
                     const QString& account, const QString& name, qint64 opening, int finalCode, int failCode)
{
    // Needs the row itself already updated. finalCode and failCode must be negative, since only a
    // negative answer is taken as a refusal.
    renameAccounts(ctx.db, d, code, name);
    const int reposted = repostOpening(ctx.db, d, code, account, name, opening, finalCode, failCode);
    if (reposted < 0)
        ctx.fail(reposted);
}

// A delete's refusals. A member with an opening balance (banks, cash boxes) refuses while its opening lines
// stand in a final opening voucher and takes them back; `usageFirst` is a use refused before that question.
struct DeleteCodes {
    // Returned on success; the other fields are refusals.
    int deleted;
    int failed;
    int turnover;
    // Left empty for members without an opening balance; deleteRow then skips both the
    // final-voucher question and the taking back.
    std::optional<int> openingFinal;
    // Left empty when no use has to be told ahead of the opening voucher's state.
    std::optional<int> usageFirst;
};

// Deletes one row of a member with its detail accounts, the tables keyed by its code in `before` (gone
// before its accounts are read) and `after` (read with them) along.
int deleteRow(engine::ProcedureContext& ctx, Member member, const QString& param, const DeleteCodes& codes,
              std::initializer_list<const char*> before = {}, std::initializer_list<const char*> after = {})
{
    // Refusals come in this order: missing row, turnover, the privileged use, a final opening
    // voucher, any other use. Changes start only after the last of them.
    engine::Connection& db = ctx.db;
    const MemberDef& d = def(member);
    lockTreasury(db);
    const QString code = engine::args::text(ctx, param);
    if (!exists(db, d, code))
        ctx.fail(codes.failed);
    if (hasTurnover(db, d, code))
        ctx.fail(codes.turnover);
    // Looked up once and judged twice: before the voucher question for the one code in usageFirst,
    // after it for any other use.
    const core::UsageFound used = core::findUsage(db, QLatin1String(d.subject), code);
    if (codes.usageFirst && used.code == *codes.usageFirst)
        ctx.fail(used.code);
    if (codes.openingFinal && hasOpeningLines(db, d, code) && parties::openingVoucherFinal(db))
        ctx.fail(*codes.openingFinal);
    if (used.inUse())
        ctx.fail(used.code);
    // The opening lines stand on the accounts deleted further down, so they have to go first.
    if (codes.openingFinal && takeBackOpening(db, d, code) < 0)
        ctx.fail(codes.failed);
    // Serves the member's own table and its side tables alike, as both are keyed by d.code.
    const auto keyedDelete = [&](const char* table) {
        db.exec(uR"sql(DELETE FROM %1 WHERE %2 = :C)sql"_s.arg(QLatin1String(table), QLatin1String(d.code)),
                {{u"C"_s, code}});
    };
    for (const char* table : before)
        keyedDelete(table);
    // The account list is read while the row and the `after` tables still exist. After the deletes
    // accountsOfSql would find nothing, and the accounts would be left behind in the chart.
    const auto accountRows = db.query(accountsOfSql(d), {{u"C"_s, code}});
    keyedDelete(d.table);
    for (const char* table : after)
        keyedDelete(table);
    // Accounts go last, once the row no longer points to them. A row without an account is passed
    // over, and any answer other than AccountDeleted refuses the call.
    for (const auto& row : accountRows.rows)
        if (!row[0].toString().isEmpty() &&
            db.call(u"Del_Acc_Code"_s, {{u"Acc_Code"_s, row[0]}}).returnValue != accounts::AccountDeleted)
            ctx.fail(codes.failed);
    return codes.deleted;
}

// ---- Banks --------------------------------------------------------------------------------------------

// The bank headings of AutoCode, the current account's first: its code becomes B_Acc_Code.
const char* const kBankHeadings[] = {"Acc_Bank_Jary", "Acc_Bank_InFlow", "Acc_Bank_Hazineh"};

// Unlike the other members a bank gets up to three detail accounts and a wider test for
// duplicates, so it does not go through newRowAccount.
int New_Bank(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const MemberDef& d = def(Member::Bank);
    lockTreasury(db);
    const QString code = checkedCode(ctx.param(u"B_CODE"_s));
    const QString name = checkedName(ctx, u"B_NAME"_s);
    const qint64 opening = checkedOpening(ctx, u"B_BYMOJODY"_s);
    const QString office = engine::args::text(ctx, u"B_SHOBE"_s);
    const QString number = engine::args::text(ctx, u"B_JARY"_s);
    const QVariant card = engine::args::optionalText(ctx, u"B_NuCard"_s);
    const QVariant iban = engine::args::optionalText(ctx, u"B_NuIBAN"_s);
    // A bank the quick creation makes without a state is active: the transfer pages list active banks.
    const int active = ctx.param(u"B_Active"_s).isNull() ? 1 : engine::args::flag(ctx, u"B_Active"_s);

    // A refusal over the opening is told before a taken code or name.
    checkNewOpening(ctx, opening, BankOpeningFinal, BankNoCapitalAccount);
    if (exists(db, d, code))
        ctx.fail(BankCodeTaken);
    // A bank is a duplicate only when name, branch and account number all agree, so one name may
    // stand for several branches. A missing branch or number counts as empty text, and two banks
    // without either do collide.
    if (db.scalar(uR"sql(
            SELECT COUNT(*) FROM Bank WHERE B_Name = :N AND COALESCE(B_Shobe, '') = COALESCE(:O, '')
            AND COALESCE(TRIM(B_Jary), '') = COALESCE(:J, ''))sql"_s,
                  {{u"N"_s, name}, {u"O"_s, office}, {u"J"_s, number}})
            .toLongLong() > 0)
        ctx.fail(BankNameTaken);
    // Settled before the loop, which skips empty headings; it guarantees that the first account
    // made is the current one.
    const QString current = heading(db, "Acc_Bank_Jary");
    if (current.isEmpty())
        ctx.fail(BankNoHeading);
    if (bankValueTaken(db, "B_NuCard", card))
        ctx.fail(BankCardTaken);
    if (bankValueTaken(db, "B_NuIBAN", iban))
        ctx.fail(BankIbanTaken);

    // Filled in step: headings[i] is the heading madeAccounts[i] was created under.
    QStringList madeAccounts, headings;
    for (const char* column : kBankHeadings) {
        const QString parent = heading(db, column);
        if (parent.isEmpty())
            continue; // only the current account's heading is required
        QString account;
        const DetailAccount made = makeDetailAccount(db, parent, name, &account);
        // A heading that already has postings of its own gets a separate code, since the user has
        // to choose another heading for it.
        if (made != DetailAccount::Made)
            ctx.fail(made == DetailAccount::HeadingPosted ? BankHeadingPosted : BankAccountFailed);
        madeAccounts << account;
        headings << parent;
    }
    // The bank row goes in before its Bank_Acc rows and opening lines. B_L_Balance stays NULL
    // until an edit supplies it.
    db.exec(uR"sql(
        INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code, B_BYMojody, B_L_Balance, B_Tel, B_Fax,
        B_Add, B_Note, B_NuCard, B_NuIBAN, B_Active) VALUES (:Code, :Name, :Office, :Number, :Acc, :Opening,
        NULL, :Tel, :Fax, :Addr, :Note, :Card, :Iban, :Active))sql"_s,
            {{u"Code"_s, code},
             {u"Name"_s, name},
             {u"Office"_s, office},
             {u"Number"_s, number},
             {u"Acc"_s, madeAccounts.first()},
             {u"Opening"_s, opening},
             {u"Tel"_s, engine::args::optionalText(ctx, u"B_TEL"_s)},
             {u"Fax"_s, engine::args::optionalText(ctx, u"B_FAX"_s)},
             {u"Addr"_s, engine::args::optionalText(ctx, u"B_ADD"_s)},
             {u"Note"_s, engine::args::optionalText(ctx, u"B_NOTE"_s)},
             {u"Card"_s, card},
             {u"Iban"_s, iban},
             {u"Active"_s, active}});
    // P_Code records which heading an account belongs to, and that is how the in-collection
    // account is told from the others. With all three headings set a bank has three rows here;
    // with just the first, one.
    for (qsizetype i = 0; i < madeAccounts.size(); ++i)
        db.exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, :B, :P))sql"_s,
                {{u"A"_s, madeAccounts[i]}, {u"B"_s, code}, {u"P"_s, headings[i]}});
    // Only the current account takes the opening balance.
    if (postOpening(db, d, code, madeAccounts.first(), name, opening) < 0)
        ctx.fail(BankAccountFailed);
    return BankCreated;
}

// The code itself cannot be changed; it only finds the row. The accounts stay the same ones and
// are merely renamed.
int Edit_Bank(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const MemberDef& d = def(Member::Bank);
    lockTreasury(db);
    const QString code = engine::args::text(ctx, u"B_Code"_s);
    // The state before the edit is kept: B_Active shows whether the bank is being made dormant,
    // B_Acc_Code where the opening goes.
    const auto old =
        db.query(uR"sql(SELECT B_Acc_Code, B_Active FROM Bank WHERE B_Code = :C)sql"_s, {{u"C"_s, code}});
    if (old.isEmpty())
        ctx.fail(EditBankMissing);
    const QString name = checkedName(ctx, u"N_B_Name"_s);
    const qint64 opening = checkedOpening(ctx, u"N_B_BYMojody"_s);
    const QString office = engine::args::text(ctx, u"N_B_Shobe"_s);
    // Account number, phone, fax and address are stored as typed.
    const QString number = ctx.param(u"N_B_Jary"_s).toString();
    const QVariant card = engine::args::optionalText(ctx, u"N_B_NuCard"_s);
    const QVariant iban = engine::args::optionalText(ctx, u"N_B_NuIBAN"_s);
    const int active = engine::args::flag(ctx, u"N_B_Active"_s);
    const QString account = old.value(0, u"B_Acc_Code"_s).toString();

    // repostOpening asks this too, but only after the row is updated. Asking here puts the refusal
    // ahead of those for name, card and IBAN.
    if (opening != openingAmount(db, d, code) && parties::openingVoucherFinal(db))
        ctx.fail(EditBankOpeningFinal);
    // The number is trimmed for the comparison only, so added blanks do not make a bank look
    // different; the row's own code is left out.
    if (db.scalar(uR"sql(
            SELECT COUNT(*) FROM Bank WHERE B_Name = :N AND COALESCE(B_Shobe, '') = COALESCE(:O, '')
            AND COALESCE(TRIM(B_Jary), '') = COALESCE(:J, '') AND B_Code <> :C)sql"_s,
                  {{u"N"_s, name}, {u"O"_s, office}, {u"J"_s, number.trimmed()}, {u"C"_s, code}})
            .toLongLong() > 0)
        ctx.fail(EditBankNameTaken);
    if (bankValueTaken(db, "B_NuCard", card, code))
        ctx.fail(EditBankCardTaken);
    if (bankValueTaken(db, "B_NuIBAN", iban, code))
        ctx.fail(EditBankIbanTaken);
    // Only the step from active to dormant is tested. A bank already dormant can be edited without
    // these questions, and so can one being made active again.
    if (active == 0 && old.value(0, u"B_Active"_s).toInt() != 0) {
        if (balance(db, d, code) != 0)
            ctx.fail(BankDormantWithBalance);
        // Asked under a subject of its own, apart from the one a delete uses.
        const core::UsageFound used = core::findUsage(db, QLatin1String(kBankDormantUsageSubject), code);
        if (used.inUse())
            ctx.fail(used.code);
        if (heldByShareholder(db, d, code))
            ctx.fail(BankDormantShareholder);
    }

    // Turns an empty field into a typed NULL string but leaves any other text untouched, outer
    // blanks included.
    const auto textOrNull = [&ctx](const char* p) {
        const QVariant v = ctx.param(QLatin1String(p));
        return v.isNull() || v.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : v;
    };
    // B_Acc_Code is not among the columns set: the detail account made with the bank stays for its
    // lifetime.
    db.exec(uR"sql(
        UPDATE Bank SET B_Name = :Name, B_Shobe = :Office, B_Jary = :Number, B_BYMojody = :Opening,
        B_L_Balance = :Last, B_Tel = :Tel, B_Fax = :Fax, B_Add = :Addr, B_Note = :Note, B_NuCard = :Card,
        B_NuIBAN = :Iban, B_Active = :Active WHERE B_Code = :Code)sql"_s,
            {{u"Code"_s, code},
             {u"Name"_s, name},
             {u"Office"_s, office},
             {u"Number"_s, number},
             {u"Opening"_s, opening},
             {u"Last"_s, engine::args::money(ctx, u"N_B_L_Balance"_s)},
             {u"Tel"_s, textOrNull("N_B_Tel")},
             {u"Fax"_s, textOrNull("N_B_Fax")},
             {u"Addr"_s, textOrNull("N_B_Add")},
             {u"Note"_s, engine::args::optionalText(ctx, u"N_B_Note"_s)},
             {u"Card"_s, card},
             {u"Iban"_s, iban},
             {u"Active"_s, active}});
    // Comes after the update and works from the posted lines, so the new B_BYMojody does not
    // disturb the comparison of amounts.
    renameAndRepost(ctx, d, code, account, name, opening, EditBankOpeningFinal, EditBankFailed);
    return BankEdited;
}

// Bank_Acc is passed among the `after` tables because the account list is read from it; moved to
// `before`, all but the current account would stay in the chart.
int del_Bank(engine::ProcedureContext& ctx)
{
    // A bank's cheques are told before its opening voucher is asked after.
    return deleteRow(ctx, Member::Bank, u"B_CODE"_s,
                     {BankDeleted, DelBankFailed, DelBankTurnover, DelBankOpeningFinal, BankHasCheques},
                     {"Bank_EPayment", "Bank_Terminal"}, {"Bank_Acc"});
}

// ---- Cash boxes ---------------------------------------------------------------------------------------

int New_Sandogh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const MemberDef& d = def(Member::Sandogh);
    lockTreasury(db);
    const QString code = checkedCode(ctx.param(u"S_CODE"_s));
    const QString name = checkedName(ctx, u"S_NAME"_s);
    const qint64 opening = checkedOpening(ctx, u"S_BYMOJODY"_s);

    // As with banks, the opening is judged before code and name.
    checkNewOpening(ctx, opening, SandoghOpeningFinal, SandoghNoCapitalAccount);
    // The codes are listed in the order of NewRowCodes: code, name, heading, account.
    const QString account = newRowAccount(
        ctx, d, code, name, {SandoghCodeTaken, SandoghNameTaken, SandoghNoHeading, SandoghAccountFailed});
    db.exec(uR"sql(
        INSERT INTO Sandogh (S_Code, S_Name, S_Note, S_Acc_Code, S_BYMojody, S_L_Balance)
        VALUES (:Code, :Name, :Note, :Acc, :Opening, NULL))sql"_s,
            {{u"Code"_s, code},
             {u"Name"_s, name},
             {u"Note"_s, engine::args::optionalText(ctx, u"S_NOTE"_s)},
             {u"Acc"_s, account},
             {u"Opening"_s, opening}});
    // Follows the insert; a refusal here refuses the creation as a whole, not just the opening.
    if (postOpening(db, d, code, account, name, opening) < 0)
        ctx.fail(SandoghAccountFailed);
    return SandoghCreated;
}

int Edit_Sandogh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const MemberDef& d = def(Member::Sandogh);
    lockTreasury(db);
    const QString code = engine::args::text(ctx, u"O_S_Code"_s);
    // Read before the row is known to exist; for a missing one it is empty and goes unused, as the
    // next test refuses.
    const QString account =
        db.scalar(uR"sql(SELECT S_Acc_Code FROM Sandogh WHERE S_Code = :C)sql"_s, {{u"C"_s, code}})
            .toString();
    if (!exists(db, d, code))
        ctx.fail(EditSandoghMissing);
    const QString name = checkedName(ctx, u"N_S_Name"_s);
    const qint64 opening = checkedOpening(ctx, u"N_S_BYMojody"_s);
    // Comes ahead of the name test and lets an unchanged opening through whatever the voucher's
    // state.
    if (opening != openingAmount(db, d, code) && parties::openingVoucherFinal(db))
        ctx.fail(EditSandoghOpeningFinal);
    // The row's own code is passed so that saving without a new name is not refused.
    if (nameTaken(db, d, name, code))
        ctx.fail(EditSandoghNameTaken);
    db.exec(uR"sql(UPDATE Sandogh SET S_Name = :N, S_Note = :Note, S_BYMojody = :O WHERE S_Code = :C)sql"_s,
            {{u"C"_s, code},
             {u"N"_s, name},
             {u"Note"_s, engine::args::optionalText(ctx, u"N_S_Note"_s)},
             {u"O"_s, opening}});
    // The account is renamed even when the opening is unchanged; the lines are replaced only when
    // it differs.
    renameAndRepost(ctx, d, code, account, name, opening, EditSandoghOpeningFinal, EditSandoghFailed);
    return SandoghEdited;
}

// No use is told ahead, so a cash box with a final opening hears of that before any use. It has no
// side tables to clear.
int del_Sandogh(engine::ProcedureContext& ctx)
{
    return deleteRow(ctx, Member::Sandogh, u"S_CODE"_s,
                     {SandoghDeleted, DelSandoghFailed, DelSandoghTurnover, DelSandoghOpeningFinal, {}});
}

// ---- Incomes and expenses -----------------------------------------------------------------------------

int newIncomeExpense(engine::ProcedureContext& ctx, Member member, const char* prefix)
{
    // The two members differ only in table and prefix, and neither has an opening balance, so
    // creation ends with the row.
    engine::Connection& db = ctx.db;
    const MemberDef& d = def(member);
    // Builds the argument names: "D" and "_CODE" give D_CODE, "H" gives H_CODE.
    const auto param = [prefix](const char* p) { return QLatin1String(prefix) + QLatin1String(p); };
    lockTreasury(db);
    const QString code = checkedCode(ctx.param(param("_CODE")));
    const QString name = checkedName(ctx, param("_NAME"));
    const QString account = newRowAccount(
        ctx, d, code, name,
        {IncomeExpenseCodeTaken, IncomeExpenseNameTaken, IncomeExpenseNoHeading, IncomeExpenseAccountFailed});
    // sqlFor fills the $ names first, then arg puts the prefix into %1_Note, giving D_Note or
    // H_Note.
    db.exec(
        sqlFor(d,
               uR"sql(INSERT INTO $T ($Code, $Name, %1_Note, $Acc) VALUES (:Code, :Name, :Note, :Acc))sql"_s)
            .arg(QLatin1String(prefix)),
        {{u"Code"_s, code},
         {u"Name"_s, name},
         {u"Note"_s, engine::args::optionalText(ctx, param("_NOTE"))},
         {u"Acc"_s, account}});
    return IncomeExpenseCreated;
}

// Both optional codes are empty: deleteRow asks nothing about the opening voucher and takes no
// lines back.
int delIncomeExpense(engine::ProcedureContext& ctx, Member member, const char* param)
{
    return deleteRow(ctx, member, QLatin1String(param),
                     {IncomeExpenseDeleted, DelIncomeExpenseFailed, DelIncomeExpenseTurnover, {}, {}});
}

// Only reads: no lock is taken and the code is not reserved. Two callers may be offered the same
// one, and the create that comes second is refused as taken.
int VX_Treasury_NextCode(engine::ProcedureContext& ctx)
{
    // Lower-case letters are accepted as well; anything but the four kinds throws.
    const QString kind = engine::args::text(ctx, u"Kind"_s).toUpper();
    const auto it = std::find_if(std::begin(kMemberDefs), std::end(kMemberDefs),
                                 [&kind](const MemberDef& d) { return kind == QLatin1String(d.kind); });
    if (it == std::end(kMemberDefs))
        badInput(u"Kind is B, S, D or H."_s);
    ctx.setOutput(u"Code"_s, proposedCode(ctx.db, it->member));
    return NextCodeProposed;
}

} // namespace

QString firstCode(Member member)
{
    return QLatin1String(def(member).first);
}

// One more than the largest code in use; gaps are not filled. Cash boxes 2000 and 2005 give 2006,
// and an empty table gives the member's first code.
QString proposedCode(engine::Connection& db, Member member)
{
    const MemberDef& d = def(member);
    const auto codes = db.query(sqlFor(d, uR"sql(SELECT $Code FROM $T)sql"_s));
    if (codes.isEmpty())
        return firstCode(member);
    const std::vector<qint64> numbers = engine::args::numbers(codes);
    // Zero stands for no usable number, in which case the first code is proposed as for an empty
    // table.
    const qint64 largest = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
    return largest == 0 ? firstCode(member) : QString::number(largest + 1);
}

// The lambdas bind member and argument prefix, so one function serves both incomes and expenses;
// prefix and member must be changed together.
void registerTreasuryProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"New_Bank"_s, New_Bank);
    reg.add(u"Edit_Bank"_s, Edit_Bank);
    reg.add(u"del_Bank"_s, del_Bank);
    reg.add(u"New_Sandogh"_s, New_Sandogh);
    reg.add(u"Edit_Sandogh"_s, Edit_Sandogh);
    reg.add(u"del_Sandogh"_s, del_Sandogh);
    reg.add(u"New_Daramad"_s,
            [](engine::ProcedureContext& ctx) { return newIncomeExpense(ctx, Member::Daramad, "D"); });
    reg.add(u"New_Hazineh"_s,
            [](engine::ProcedureContext& ctx) { return newIncomeExpense(ctx, Member::Hazineh, "H"); });
    reg.add(u"del_Daramad"_s,
            [](engine::ProcedureContext& ctx) { return delIncomeExpense(ctx, Member::Daramad, "D_CODE"); });
    reg.add(u"del_Hazineh"_s,
            [](engine::ProcedureContext& ctx) { return delIncomeExpense(ctx, Member::Hazineh, "H_CODE"); });
    reg.add(u"VX_Treasury_NextCode"_s, VX_Treasury_NextCode);
}

} // namespace server::treasury

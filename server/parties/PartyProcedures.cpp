/*
 * Creates, edits and deletes parties, proposes a free party code and adds phone-book contacts, as
 * procedures that read their input from a context and answer a result code. The create, edit and
 * delete procedures first take one shared counter lock, then check their input and finish their
 * main refusals before the first write. After that they write the party row, its accounts, group
 * memberships and opening balance in an order where each step finds what it builds on. Failures
 * can still come after rows have been written, so the work has to run in one transaction that is
 * undone on failure. Small converters turn raw parameters into typed values or typed NULLs, which
 * the INSERT and UPDATE texts bind by column name.
 */
#include "PartyProcedures.h"

#include "server/engine/ProcedureArgs.h"

#include "PartyAccounts.h"

#include "base/Currency.h"
#include "base/DataProtection.h"
#include "server/core/InstallationKeys.h"
#include "server/core/ServerClock.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::parties
{

namespace
{

// Columns written from a parameter of the same name: trimmed, NULL when empty.
const char* const kTextColumns[] = {
    "Addr",          "Tel",         "Tax_Code",      "Office_Adr",   "Office_Tel1",
    "Office_Tel2",   "Fax",         "Mail",          "Web",          "Postal_Code",
    "National_Code", "mobile",      "Note",          "Office_Name",  "Print_Title",
    "GurantName",    "GurantTel",   "GurantMobile",  "GurantAddr",   "GurantDesc",
    "G_RFIDCode",    "G_SMSNumber", "RecommenderID", "PersonelCode", "Tax_PreTelCode"};
// Integer columns; 0 and NULL both mean none for the ids.
const char* const kIdColumns[] = {"G_Group", "G_Region", "Tax_OstanCode", "Tax_CityCode"};
// Here 0 is a value of its own and is stored as 0; only text that is no number becomes NULL.
const char* const kIntColumns[] = {"Tax_GKind", "Tax_Skind"};

// For input that no result code describes. It throws instead of answering a code, so callers need
// no return after it.
[[noreturn]] void badInput(const QString& what)
{
    throw engine::EngineError(engine::Phase::Execute, what);
}

// The secrets arrive protected by the workstation with the installation's key and are kept as they are;
// one handed in the clear (an import, another program) is sealed here the same way, so no secret is kept
// readable. An empty text becomes NULL.
QVariant secretOrNull(engine::Connection& db, const QVariant& v)
{
    // The blank test trims but the stored secret does not: a secret of spaces alone counts as
    // none, while spaces around a real one are part of it and stay.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    const QString secret = v.toString();
    // Sealing an already protected text again would wrap it twice, and one unsealing would then
    // not give the secret back.
    if (platform::DataProtection::isProtected(secret))
        return secret;
    return platform::DataProtection::protectForInstallation(core::installationSecretKey(db), secret);
}

// Reads an id: "12" gives 12, while "0", an empty text and "abc" give NULL. The NULL keeps an
// integer type for the binding.
QVariant idOrNull(const QVariant& v)
{
    bool ok = false;
    const qint64 id = v.toString().trimmed().toLongLong(&ok);
    return ok && id != 0 ? QVariant(id) : QVariant(QMetaType::fromType<qint64>());
}

// Differs from idOrNull only in zero: "0" stays 0 here. Text that is no whole number becomes NULL.
QVariant intOrNull(const QVariant& v)
{
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<qint64>());
}

// Answers the amount in Currency's raw units. A value of another type is taken as a whole number
// already in those units, and a null gives 0.
qint64 money(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().raw();
    return v.toLongLong();
}

// Every writer of parties takes this counter row's lock first, so two workstations creating one code or
// name meet in order: the second sees the first's row and is refused with its code.
void lockParties(engine::Connection& db)
{
    // The number drawn is not used; the call is made for the lock on the counter row. It must come
    // before the duplicate checks, or two calls could both find a code free and both insert it.
    engine::allocateNumber(db, u"Guys.Write"_s);
}

// Checks a new party's code and returns it as trimmed text. "42" passes; "0", "123456" and "4a"
// are refused. Edit and delete don't call this, since they look the code up in Guys instead.
QString checkedCode(const QVariant& v)
{
    const QString code = v.toString().trimmed();
    // The comparison with '0' to '9' also refuses the digits of other scripts, which a general
    // digit test would accept. The limit of five characters keeps the later toInt within range.
    bool digits = !code.isEmpty() && code.size() <= 5;
    for (const QChar ch : code)
        digits = digits && ch >= u'0' && ch <= u'9';
    if (!digits || code.toInt() < 1)
        badInput(u"A party code is 1 to 99999, digits only."_s);
    return code;
}

// An empty or missing kind fails the conversion and is refused, not read as 0.
int checkedKind(const QVariant& v)
{
    bool ok = false;
    const int kind = v.toString().trimmed().toInt(&ok);
    if (!ok || kind < 0 || kind > 2)
        badInput(u"A party kind is 0, 1 or 2."_s);
    return kind;
}

// Only a buyer buys in small lots.
QString buyerKind(const QVariant& v, int kind)
{
    // For kind 0, "s" or " S " gives "S" and anything else gives "M". With kind 1 or 2 even "S"
    // becomes "M", so an edit that changes the kind also resets this value.
    return kind == 0 && v.toString().trimmed().toUpper() == u"S" ? u"S"_s : u"M"_s;
}

// True when another party than `self` holds the value in the column (a program constant).
bool heldByOther(engine::Connection& db, const char* column, const QVariant& value, const QString& self = {})
{
    // NULL means no value, so any number of parties may lack a card or a mobile without clashing.
    if (value.isNull())
        return false;
    // An empty text would bind NULL, and no code differs from NULL.
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Guys WHERE %1 = :V AND Guy_Code <> :Self)sql"_s.arg(
                         QLatin1String(column)),
                     {{u"V"_s, value}, {u"Self"_s, self.isEmpty() ? u"-"_s : self}})
               .toInt() > 0;
}

// The party's memberships become exactly the groups listed.
void setMemberships(engine::Connection& db, const QString& code, const QVariant& list)
{
    // The whole list is parsed before the first write, so a bad item is refused with the old
    // memberships still in place. "3, 7,,3" gives 3 and 7: empty parts are skipped and the repeat
    // is dropped, so no pair is inserted twice.
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const QString& item : list.toString().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = item.trimmed().toLongLong(&ok);
        if (!ok)
            badInput(u"GG_MemList holds a value that is not a group id."_s);
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    // All old rows go first, so an empty list leaves the party in no group. Callers must pass the
    // full list, not just the additions.
    db.exec(uR"sql(DELETE FROM Guy_Group_Member WHERE Guy_Code = :G)sql"_s, {{u"G"_s, code}});
    for (const qint64 id : ids)
        db.exec(uR"sql(INSERT INTO Guy_Group_Member (GG_ID, Guy_Code) VALUES (:Id, :G))sql"_s,
                {{u"Id"_s, id}, {u"G"_s, code}});
}

// The values of the columns written from the parameters of the same name.
engine::Params commonColumns(const engine::ProcedureContext& ctx)
{
    // A null parameter still puts its column in the map as NULL. In an edit this clears the stored
    // value, so the caller has to send every column it wants kept.
    engine::Params p;
    for (const char* c : kTextColumns)
        p.insert(QLatin1String(c), engine::args::textOrNull(ctx.param(QLatin1String(c))));
    for (const char* c : kIdColumns)
        p.insert(QLatin1String(c), idOrNull(ctx.param(QLatin1String(c))));
    for (const char* c : kIntColumns)
        p.insert(QLatin1String(c), intOrNull(ctx.param(QLatin1String(c))));
    p.insert(u"G_RFIDPass"_s, secretOrNull(ctx.db, ctx.param(u"G_RFIDPass"_s)));
    return p;
}

// Proposes one more than the greatest code, and turns to the gaps only once 99999 is in use. It
// takes no lock and reserves nothing, so another workstation may use the code first; New_Guy
// checks it again.
int Last_Guy_Code(engine::ProcedureContext& ctx)
{
    // Codes are digits; rows written by other means with other text are passed over.
    const auto rows = ctx.db.query(uR"sql(
        SELECT Guy_Code FROM Guys WHERE length(Guy_Code) <= 5
        AND trim(Guy_Code, '0123456789') = '')sql"_s);
    QSet<int> used;
    int greatest = 0;
    for (const auto& row : rows.rows) {
        const int n = row[0].toString().toInt();
        used.insert(n);
        greatest = std::max(greatest, n);
    }
    // With codes 3 and 41 the answer is 42. With 1, 2 and 99999 the sum is 100000, so the search
    // starts at 1 and finds 3. If nothing is free, next stays 0 and the output is empty.
    int next = greatest + 1;
    if (next > 99999) {
        next = 0;
        for (int n = 1; n <= 99999 && next == 0; ++n)
            if (!used.contains(n))
                next = n;
    }
    ctx.setOutput(u"G_Code"_s, next == 0 ? QString() : QString::number(next));
    return next == 0 ? GuyCodesExhausted : GuyCodeProposed;
}

// Creates a party with its accounts, memberships and opening balance. The tests run in a fixed
// order, so when several refusals apply the first one decides the code the caller gets.
int New_Guy(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockParties(db);
    const QString code = checkedCode(ctx.param(u"G_Code"_s));
    const QString name = ctx.param(u"G_Name"_s).toString().trimmed();
    if (name.isEmpty())
        badInput(u"A party needs a name."_s);
    const int kind = checkedKind(ctx.param(u"G_Kind"_s));
    const qint64 opening = money(ctx.param(u"BYPrice"_s));
    if (opening < 0)
        badInput(u"An opening balance is not negative."_s);
    // Only 1 means creditor; a missing side or any other number counts as debtor.
    const bool creditor = ctx.param(u"BYKind"_s).toInt() == 1;
    engine::Params p = commonColumns(ctx);

    // The voucher and capital account matter only when there is an amount to post. A party with
    // opening balance 0 can be created even after the opening voucher is final.
    if (opening > 0 && openingVoucherFinal(db))
        ctx.fail(GuyOpeningFinal);
    if (opening > 0 && openingCapitalAccount(db).isEmpty())
        ctx.fail(GuyNoCapitalAccount);
    // This and the next tests read under the lock taken above, so their answers still hold when
    // the row is inserted.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = :C)sql"_s, {{u"C"_s, code}}).toInt() > 0)
        ctx.fail(GuyCodeTaken);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Guys WHERE G_Name = :N)sql"_s, {{u"N"_s, name}}).toInt() > 0)
        ctx.fail(GuyNameTaken);
    if (heldByOther(db, "G_RFIDCode", p.value(u"G_RFIDCode"_s)))
        ctx.fail(GuyMembershipTaken);
    if (heldByOther(db, "mobile", p.value(u"mobile"_s)))
        ctx.fail(GuyMobileTaken);

    p.insert(u"Guy_Code"_s, code);
    p.insert(u"G_Name"_s, name);
    p.insert(u"G_Kind"_s, kind);
    p.insert(u"BuyerKind"_s, buyerKind(ctx.param(u"BuyerKind"_s), kind));
    p.insert(u"G_Credit"_s, money(ctx.param(u"G_Credit"_s)));
    p.insert(u"BYPrice"_s, opening);
    p.insert(u"BYKind"_s, creditor ? 1 : 0);
    p.insert(u"LoyaltySitePass"_s, secretOrNull(ctx.db, ctx.param(u"LuyalitySitePass"_s)));
    p.insert(u"Tarikh"_s, core::serverNow().iso);
    // Column names and placeholders come from one key list, so the two halves of the INSERT match
    // in order: "Fax" pairs with ":Fax". The names are program constants; the users' values are
    // bound and never become part of the text.
    QStringList columns = p.keys();
    QStringList values;
    for (const QString& c : columns)
        values << QLatin1Char(':') + c;
    db.exec(uR"sql(INSERT INTO Guys (%1, G_Active) VALUES (%2, 1))sql"_s.arg(columns.join(u','),
                                                                             values.join(u',')),
            p);

    // A shareholder code wins over an employee code when both are given. With neither, the
    // personnel text is simply empty.
    SharedWith shared;
    if (!ctx.param(u"D_SH_Code"_s).toString().trimmed().isEmpty())
        shared.shareholder = ctx.param(u"D_SH_Code"_s).toString().trimmed();
    else
        shared.personnel = ctx.param(u"D_P_Code"_s).toString().trimmed();
    // A negative answer is itself the result code and is passed on unchanged. The party row is
    // already inserted here, so the refusal depends on the transaction being undone.
    const int accounts = layOutPartyAccounts(db, code, name, kind, shared);
    if (accounts < 0)
        ctx.fail(accounts);
    setMemberships(db, code, ctx.param(u"GG_MemList"_s));
    // Posting comes last because it needs the accounts laid out above.
    if (postOpeningBalance(db, code, name, kind, opening, creditor) < 0)
        ctx.fail(GuyAccountFailed);
    return GuyCreated;
}

// Rewrites a party found by its present code; the code itself does not change. The old row is read
// first, since the later tests ask what has changed and not just what was sent.
int Edit_Guys(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockParties(db);
    const QString code = ctx.param(u"O_G_Code"_s).toString().trimmed();
    const auto old =
        db.query(uR"sql(SELECT BYPrice, BYKind, Tel, mobile, Fax FROM Guys WHERE Guy_Code = :C)sql"_s,
                 {{u"C"_s, code}});
    if (old.isEmpty())
        ctx.fail(EditGuyMissing);
    const QString name = ctx.param(u"N_G_Name"_s).toString().trimmed();
    if (name.isEmpty())
        badInput(u"A party needs a name."_s);
    const int kind = checkedKind(ctx.param(u"G_Kind"_s));
    const qint64 opening = money(ctx.param(u"N_BYPrice"_s));
    if (opening < 0)
        badInput(u"An opening balance is not negative."_s);
    // No side chosen (-1) counts as debtor.
    const bool creditor = ctx.param(u"N_BYKind"_s).toInt() == 1;
    engine::Params p = commonColumns(ctx);
    // Moving from 500 debtor to 500 creditor, or from 500 to 0, counts as a change. A new side
    // with 0 on both sides does not, as there is nothing to post. An unchanged balance can thus be
    // edited around after the opening voucher is final.
    const bool balanceMoves = opening != old.value(0, u"BYPrice"_s).toLongLong() ||
                              (opening > 0 && creditor != (old.value(0, u"BYKind"_s).toInt() == 1));
    // A phone, mobile or fax the party already had stays, even when another party shares it.
    const auto changedAndTaken = [&](const char* column) {
        // Both sides are compared as text, so NULL and an empty text count as equal. An unchanged
        // number skips the search; a changed one is looked up among all parties but this one.
        const QVariant now = p.value(QLatin1String(column));
        return now.toString() != old.value(0, QLatin1String(column)).toString() &&
               heldByOther(db, column, now, code);
    };

    if (balanceMoves && openingVoucherFinal(db))
        ctx.fail(EditOpeningFinal);
    if (heldByOther(db, "G_RFIDCode", p.value(u"G_RFIDCode"_s), code))
        ctx.fail(EditMembershipTaken);
    if (changedAndTaken("mobile"))
        ctx.fail(EditMobileTaken);
    if (changedAndTaken("Tel"))
        ctx.fail(EditTelTaken);
    if (changedAndTaken("Fax"))
        ctx.fail(EditFaxTaken);

    p.insert(u"G_Name"_s, name);
    p.insert(u"G_Kind"_s, kind);
    p.insert(u"BuyerKind"_s, buyerKind(ctx.param(u"BuyerKind"_s), kind));
    // A null limit stays NULL here, whereas New_Guy stores 0 for it.
    const QVariant credit = ctx.param(u"G_Credit"_s);
    p.insert(u"G_Credit"_s,
             credit.isNull() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(money(credit)));
    p.insert(u"BYPrice"_s, opening);
    p.insert(u"BYKind"_s, creditor ? 1 : 0);
    // A missing flag makes the party active, so a caller that means to keep a party inactive must
    // send the flag.
    p.insert(u"G_Active"_s,
             ctx.param(u"G_Active"_s).isNull() ? 1 : (ctx.param(u"G_Active"_s).toBool() ? 1 : 0));
    p.insert(u"LoyaltySitePass"_s, secretOrNull(ctx.db, ctx.param(u"LoyaltySitePass"_s)));
    // The SET list must be built before O_G_Code joins the parameters. That name is only the WHERE
    // value and no column to write; added earlier, it would appear in the list as one.
    QStringList sets;
    for (const QString& c : p.keys())
        sets << c + u" = :"_s + c;
    p.insert(u"O_G_Code"_s, code);
    db.exec(uR"sql(UPDATE Guys SET %1 WHERE Guy_Code = :O_G_Code)sql"_s.arg(sets.join(u',')), p);
    // The party's own accounts carry its name; accounts shared with an employee or shareholder keep theirs.
    db.exec(uR"sql(
        UPDATE Accounting_Code SET Acc_Name = :N WHERE Acc_Code IN (SELECT GA.Acc_Code FROM
        Guys_Acc GA WHERE GA.G_Code = :C) AND Acc_Code NOT IN (SELECT Acc_Code FROM Personnel_Acc)
        AND Acc_Code NOT IN (SELECT Acc_Code FROM Sahamdaran_Acc))sql"_s,
            {{u"N"_s, name}, {u"C"_s, code}});

    // A new kind may need an account under a heading the party had none under.
    const int accounts = layOutPartyAccounts(db, code, name, kind);
    if (accounts < 0)
        ctx.fail(accounts);
    setMemberships(db, code, ctx.param(u"GG_MemList"_s));
    // The old opening lines are taken back before the new ones are posted, otherwise both amounts
    // would count. Going from 500 to 0 needs no capital account, so that test applies only to a
    // positive amount.
    if (balanceMoves) {
        if (takeBackOpeningBalance(db, code) < 0)
            ctx.fail(EditOpeningFailed);
        if (opening > 0 && openingCapitalAccount(db).isEmpty())
            ctx.fail(EditOpeningFailed);
        if (postOpeningBalance(db, code, name, kind, opening, creditor) < 0)
            ctx.fail(EditOpeningFailed);
    }
    return GuyEdited;
}

// Deletes a party that has no postings and is not in use. The refusals come first, then the rows
// that name the party, and the party row last.
int Del_Guy(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockParties(db);
    const QString code = ctx.param(u"G_Code"_s).toString().trimmed();
    const engine::Params p{{u"G"_s, code}};
    // A party already gone leaves nothing to delete: the user's aim holds.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Guys WHERE Guy_Code = :G)sql"_s, p).toInt() == 0)
        return GuyDeleted;
    // Lines other than the party's own opening lines are postings.
    const qint64 posted = db.scalar(uR"sql(
            SELECT (SELECT COUNT(*) FROM Sanad S INNER JOIN Guys_Acc GA ON GA.Acc_Code = S.Acc_Code
            WHERE GA.G_Code = :G AND S.ID NOT IN (SELECT Sanad_ID FROM Guys_OpenLine WHERE G_Code =
            :G))
            + (SELECT COUNT(*) FROM Sanad2 S INNER JOIN Guys_Acc GA ON GA.Acc_Code = S.Acc_Code
            WHERE GA.G_Code = :G))sql"_s,
                                    p)
                              .toLongLong();
    // A party whose accounts carry nothing but its own opening lines passes this test; those lines
    // are taken back below.
    if (posted > 0)
        ctx.fail(DelGuyPosted);
    // One search gives one code, but it is judged in two places: an attachment is reported before
    // a final opening voucher, and other uses after it.
    const core::UsageFound used = core::findUsage(db, QLatin1String(kPartyUsageSubject), code);
    if (used.code == DelGuyAttached)
        ctx.fail(DelGuyAttached);
    if (hasOpeningLines(db, code) && openingVoucherFinal(db))
        ctx.fail(DelGuyOpeningFinal);
    if (used.inUse())
        ctx.fail(used.code);

    // Done while the party's accounts still exist, since the opening lines stand on them and
    // removePartyAccounts comes later.
    if (takeBackOpeningBalance(db, code) < 0)
        ctx.fail(DelGuyOpeningFinal);
    db.exec(uR"sql(DELETE FROM Guy_Group_Member WHERE Guy_Code = :G)sql"_s, p);
    db.exec(uR"sql(DELETE FROM LinkNewItem WHERE G_Code = :G)sql"_s, p);
    // Phone-book entries stay as contacts, no longer tied to a code another party may receive.
    db.exec(uR"sql(UPDATE TelePhone SET Guys_Code = NULL WHERE Guys_Code = :G)sql"_s, p);
    removePartyAccounts(db, code);
    db.exec(uR"sql(DELETE FROM Guys WHERE Guy_Code = :G)sql"_s, p);
    return GuyDeleted;
}

// Adds a phone-book contact, which may or may not name a party. It refuses a repeated name with
// the same phone, and a repeated mobile.
int New_Tele(engine::ProcedureContext& ctx)
{
    static const char* const columns[] = {
        "Guys_Code", "Name",  "Tel_1",     "Tel_2", "Mobile",     "Fax",         "Site",     "Mail",
        "Company",   "Title", "Job_Title", "Note",  "Tel_Comany", "Company_Add", "Tel_Home", "Home_Add"};
    engine::Params p;
    for (const char* c : columns)
        p.insert(QLatin1String(c), engine::args::textOrNull(ctx.param(QLatin1String(c))));
    const QVariant birthday = ctx.param(u"BierthDate"_s);
    p.insert(u"BierthDate"_s,
             birthday.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(birthday.toString()));
    const QVariant name = p.value(u"Name"_s);
    const QVariant tel = p.value(u"Tel_1"_s);
    // COALESCE makes two missing phones equal, because NULL = NULL is not true in SQL. A second
    // "Sam" without a phone is therefore refused, while "Sam" with another phone is accepted. A
    // contact without a name skips the test.
    if (!name.isNull() && ctx.db.scalar(uR"sql(
        SELECT COUNT(*) FROM TelePhone WHERE Name = :N AND
        COALESCE(Tel_1, '') = COALESCE(:T, ''))sql"_s,
                                        {{u"N"_s, name}, {u"T"_s, tel}})
                                  .toInt() > 0)
        ctx.fail(TeleNameAndPhoneTaken);
    const QVariant mobile = p.value(u"Mobile"_s);
    if (!mobile.isNull() &&
        ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM TelePhone WHERE Mobile = :M)sql"_s, {{u"M"_s, mobile}})
                .toInt() > 0)
        ctx.fail(TeleMobileTaken);
    // As in New_Guy, one key list yields both columns and placeholders, so they can't drift apart.
    QStringList names = p.keys();
    QStringList values;
    for (const QString& c : names)
        values << QLatin1Char(':') + c;
    ctx.db.exec(uR"sql(INSERT INTO TelePhone (%1) VALUES (%2))sql"_s.arg(names.join(u','), values.join(u',')),
                p);
    return TeleAdded;
}

} // namespace

// The text given here is the name a procedure is called by. Renaming a C++ function is harmless to
// callers; changing the text is not.
void registerPartyProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"Last_Guy_Code"_s, Last_Guy_Code);
    reg.add(u"New_Guy"_s, New_Guy);
    reg.add(u"Edit_Guys"_s, Edit_Guys);
    reg.add(u"Del_Guy"_s, Del_Guy);
    reg.add(u"New_Tele"_s, New_Tele);
}

} // namespace server::parties

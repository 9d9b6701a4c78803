/*
 * Creates, edits and deletes the stations, cashiers, cashier groups, schedules and turns of the
 * counter back office. A procedure typically takes a named counter to wait for other writers,
 * gathers its arguments into a set of bind values with a validity flag, checks for clashes and
 * only then writes. Every refusal goes through ctx.fail, which does not return to the procedure.
 * Deletions ask core::findUsage first and pass on the code of the use it found. New turns do not
 * come as arguments: prepareTmpDSchedule makes a temporary table on the connection, the caller
 * fills it, and New_Pos_Schedule or New_Pos_Turns reads it on that same connection.
 */
#include "PosProcedures.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Numbering.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

using engine::args::text;

// ---- Shared readers -----------------------------------------------------------------------------------

QString heading(engine::Connection& db, const char* column)
{
    // The column name is spliced into the statement, so it must be a constant of the program. Only
    // the first AutoCode row by R_ID counts, and a NULL heading reads as empty, which the callers
    // treat as not set up.
    return db
        .scalar(uR"sql(SELECT TRIM(%1) FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s.arg(QLatin1String(column)))
        .toString();
}

bool taken(engine::Connection& db, const QString& sql, const engine::Params& p)
{
    return engine::args::countRows(db, sql, p) > 0;
}

// Four groups 0..255 without leading zeros, as the dialog stores an address.
bool isStoredAddress(const QString& address)
{
    const QStringList groups = address.split(u'.');
    if (groups.size() != 4)
        return false;
    for (const QString& g : groups) {
        bool ok = false;
        const int v = g.toInt(&ok);
        if (!ok || g.isEmpty() || g.size() > 3 || v < 0 || v > 255 || QString::number(v) != g)
            return false;
    }
    return true;
}

bool isPort(const QString& port)
{
    // Accepts COM1 to COM14 in capitals only, so callers convert the text to upper case first.
    static const QRegularExpression com(u"^COM([1-9]|1[0-4])$"_s);
    return com.match(port).hasMatch();
}

// A template is named by its file alone: it is read from the report folder, never from elsewhere.
bool isPlainFileName(const QString& name)
{
    // Two dots are refused wherever they stand, so "a..b" fails as well as "..", and the colon
    // rules out a drive letter.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..") &&
           !name.contains(u':');
}

// ---- Stations -----------------------------------------------------------------------------------------

// The station's values as New_Cash and Edit_Cash store them; false when one is out of the dialog's rules.
struct StationValues {
    // Keyed by the names the INSERT and UPDATE bind, such as P1On or MoneyBoxPort, not by the
    // procedure's argument names.
    engine::Params params;
    bool valid = true;
};

// Shared by creation and editing; emptyPlaceAsText is true for the edit and decides how every
// blank value is stored, not only the place. The parameters are filled even when a value breaks a
// rule, so callers must test valid before using them.
StationValues stationValues(const engine::ProcedureContext& ctx, bool emptyPlaceAsText)
{
    StationValues s;
    const QString name = text(ctx, u"Ch_Name"_s);
    const QString pcName = text(ctx, u"Ch_Pcname"_s);
    const QString ip = text(ctx, u"Ch_Ip"_s);
    s.valid = !name.isEmpty() && !pcName.isEmpty() && pcName.size() <= 128 && isStoredAddress(ip);
    // An empty text that is no NULL: the edited row keeps "" where the new row keeps NULL.
    const QString empty = u""_s;
    const QString place = text(ctx, u"Ch_Place"_s);
    s.params = {{u"Name"_s, name},
                {u"Place"_s, emptyPlaceAsText ? QVariant(place.isEmpty() ? empty : place)
                                              : engine::args::optionalText(ctx, u"Ch_Place"_s)},
                {u"Pc"_s, pcName},
                {u"Ip"_s, ip},
                {u"Anbar"_s, engine::args::optionalText(ctx, u"Defult_A_Code"_s)},
                {u"Guy"_s, engine::args::optionalText(ctx, u"Defult_G_Code"_s)}};
    // An unticked printer or device keeps none of its settings: NULL when created, empty when edited.
    const QVariant none = emptyPlaceAsText ? QVariant(empty) : QVariant(QMetaType::fromType<QString>());
    // The empty quantity is a typed NULL for a new station and 0 for an edited one, so it is kept
    // apart from the text fields.
    const QVariant noQty = emptyPlaceAsText ? QVariant(0) : QVariant(QMetaType::fromType<int>());
    for (const char* p : {"P1", "P2"}) {
        const QString prefix = QLatin1String(p);
        const bool on = engine::args::flag(ctx, prefix + u"_IsActive"_s) == 1;
        const QString printer = text(ctx, prefix + u"_Name"_s);
        const QString file = text(ctx, prefix + u"_FileName"_s);
        const int qty = ctx.param(prefix + u"_Qty"_s).toInt();
        // Printer settings are checked only when the printer is ticked. With a quantity of 0, a
        // ticked P1 makes the whole station invalid, while an unticked P1 is accepted and its
        // settings are dropped. A missing quantity reads as 0 and is treated the same way.
        if (on && (printer.isEmpty() || qty < 1 || qty > 100 || !isPlainFileName(file)))
            s.valid = false;
        s.params.insert(prefix + u"On"_s, on ? 1 : 0);
        s.params.insert(prefix + u"Name"_s, on ? QVariant(printer) : none);
        s.params.insert(prefix + u"Qty"_s, on ? QVariant(qty) : noQty);
        s.params.insert(prefix + u"File"_s, on ? QVariant(file) : none);
    }
    for (const char* d : {"MoneyBox", "Display", "Balance"}) {
        const QString device = QLatin1String(d);
        const bool on = engine::args::flag(ctx, device + u"_IsActive"_s) == 1;
        // Upper-casing comes before the check and the storing, so "com3" is accepted and kept as
        // COM3.
        const QString port = text(ctx, device + u"_Port"_s).toUpper();
        if (on && !isPort(port))
            s.valid = false;
        s.params.insert(device + u"On"_s, on ? 1 : 0);
        s.params.insert(device + u"Port"_s, on ? QVariant(port) : none);
    }
    return s;
}

// Checks run from the general to the particular: the values, the cashier heading, then name,
// computer and address one by one. Each clash has its own result, and when several apply the first
// in this order is reported.
int New_Cash(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The counter row orders two workstations storing at once: the second sees the first's station.
    const qint64 code = engine::allocateNumber(db, u"Cash.Code"_s);
    StationValues s = stationValues(ctx, false);
    if (!s.valid)
        ctx.fail(CashFailed);
    // The heading is not stored with the station; creating one merely requires that the cashiers'
    // account heading has been set up.
    if (heading(db, "Acc_Cashier").isEmpty())
        ctx.fail(CashNoHeading);
    if (taken(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Name = :N)sql"_s,
              {{u"N"_s, s.params[u"Name"_s]}}))
        ctx.fail(CashNameTaken);
    if (taken(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_PcName = :P)sql"_s,
              {{u"P"_s, s.params[u"Pc"_s]}}))
        ctx.fail(CashPcNameTaken);
    if (taken(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Ip = :I)sql"_s, {{u"I"_s, s.params[u"Ip"_s]}}))
        ctx.fail(CashIpTaken);
    s.params.insert(u"Code"_s, QString::number(code));
    db.exec(uR"sql(
        INSERT INTO Cash (Ch_Code, Ch_Name, Ch_Place, Ch_PcName, Ch_Ip, Defult_A_Code, Defult_G_Code,
            P1_IsActive, P1_Name, P1_Qty, P1_FileName, P2_IsActive, P2_Name, P2_Qty, P2_FileName,
            MoneyBox_IsActive, MoneyBox_Port, Display_IsActive, Display_Port, Balance_IsActive, Balance_Port)
        VALUES (:Code, :Name, :Place, :Pc, :Ip, :Anbar, :Guy, :P1On, :P1Name, :P1Qty, :P1File,
            :P2On, :P2Name, :P2Qty, :P2File, :MoneyBoxOn, :MoneyBoxPort, :DisplayOn, :DisplayPort,
            :BalanceOn, :BalancePort))sql"_s,
            s.params);
    ctx.setOutput(u"Ch_Code"_s, QString::number(code));
    // The row's Ch_Id is given by the database, so it is read back through the code just
    // allocated.
    ctx.setOutput(u"Ch_Id"_s, db.scalar(uR"sql(SELECT Ch_Id FROM Cash WHERE Ch_Code = :C)sql"_s,
                                        {{u"C"_s, s.params[u"Code"_s]}}));
    return CashCreated;
}

int Edit_Cash(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The same counter New_Cash draws from, so an edit and a creation cannot both pass the clash
    // test while unaware of each other.
    engine::lockNumber(db, u"Cash.Code"_s);
    StationValues s = stationValues(ctx, true);
    if (!s.valid)
        ctx.fail(EditCashFailed);
    s.params.insert(u"Id"_s, ctx.param(u"Ch_Id"_s).toLongLong());
    // One statement: the row changes only while no other station holds its name, computer or address.
    const qint64 changed = db.exec(uR"sql(
        UPDATE Cash SET Ch_Name = :Name, Ch_Place = :Place, Ch_PcName = :Pc, Ch_Ip = :Ip,
            Defult_A_Code = :Anbar, Defult_G_Code = :Guy,
            P1_IsActive = :P1On, P1_Name = :P1Name, P1_Qty = :P1Qty, P1_FileName = :P1File,
            P2_IsActive = :P2On, P2_Name = :P2Name, P2_Qty = :P2Qty, P2_FileName = :P2File,
            MoneyBox_IsActive = :MoneyBoxOn, MoneyBox_Port = :MoneyBoxPort,
            Display_IsActive = :DisplayOn, Display_Port = :DisplayPort,
            Balance_IsActive = :BalanceOn, Balance_Port = :BalancePort
        WHERE Ch_Id = :Id AND NOT EXISTS (
            SELECT 1 FROM Cash o WHERE o.Ch_Id <> :Id
            AND (o.Ch_Name = :Name OR o.Ch_PcName = :Pc OR o.Ch_Ip = :Ip)))sql"_s,
                                   s.params);
    // The count is of matched rows, so saving a station with unchanged values still succeeds. Zero
    // means either that the id does not exist or that another station holds one of the three
    // values, and the query below tells the two apart.
    if (changed > 0)
        return CashEdited;
    if (!taken(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Id = :Id)sql"_s, {{u"Id"_s, s.params[u"Id"_s]}}))
        ctx.fail(EditCashMissing);
    // One result covers a clash of name, computer or address, unlike in New_Cash. There is no
    // return after it: the function relies on fail leaving the call.
    ctx.fail(EditCashTaken);
}

int Del_Cash(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The station's Ch_Id arrives under the argument name Row.
    const qint64 id = ctx.param(u"Row"_s).toLongLong();
    if (!taken(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Id = :Id)sql"_s, {{u"Id"_s, id}}))
        ctx.fail(DelCashFailed);
    // The refusal code comes from the check that found the use, so a caller must expect codes
    // other than DelCashFailed.
    const core::UsageFound used = core::findUsage(db, QLatin1String(kCashUsageSubject), id);
    if (used.inUse())
        ctx.fail(used.code);
    db.exec(uR"sql(DELETE FROM Cash WHERE Ch_Id = :Id)sql"_s, {{u"Id"_s, id}});
    return CashDeleted;
}

// ---- Cashiers -----------------------------------------------------------------------------------------

struct CashierValues {
    engine::Params params;
    bool valid = true;
};

// Gathers what creating and editing a cashier have in common. A password is required in both
// cases, so an edit cannot leave it out to keep the old one.
CashierValues cashierValues(const engine::ProcedureContext& ctx)
{
    CashierValues c;
    const QString name = text(ctx, u"Chr_Name"_s);
    const QString famil = text(ctx, u"Chr_Famil"_s);
    // Read directly and not through text(), so the user name is compared and stored exactly as it
    // was given, spaces included.
    const QString user = ctx.param(u"Chr_Username"_s).toString();
    const QString password = text(ctx, u"Chr_Pass"_s);
    const qint64 group = ctx.param(u"Chr_GroupId"_s).toLongLong();
    // The group query stands last, so it runs only once the plain checks have passed. The group
    // must be of kind 'P'; the id of a group of another kind is refused like an unknown one.
    c.valid =
        !name.isEmpty() && !famil.isEmpty() && !user.isEmpty() && !password.isEmpty() &&
        password.size() <= 20 &&
        taken(ctx.db, uR"sql(SELECT COUNT(*) FROM CashierGroup WHERE ChrG_Id = :G AND ChrG_Kind = 'P')sql"_s,
              {{u"G"_s, group}});
    // Pass still holds the clear password here. Both callers must replace it with the hash before
    // they write the row.
    c.params = {{u"Name"_s, name},   {u"Famil"_s, famil},
                {u"User"_s, user},   {u"Pass"_s, password},
                {u"Group"_s, group}, {u"Active"_s, engine::args::flag(ctx, u"Chr_IsActive"_s)}};
    return c;
}

QString fullName(const CashierValues& c)
{
    return (c.params[u"Name"_s].toString() + u' ' + c.params[u"Famil"_s].toString()).trimmed();
}

// Creates the cashier together with two detail accounts, one under the cashier heading and one
// under the heading for deductions and additions. Both headings and the user name are checked
// before any account is made.
int New_Cashier(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 code = engine::allocateNumber(db, u"Cashier.Code"_s);
    CashierValues c = cashierValues(ctx);
    if (!c.valid)
        ctx.fail(CashierFailed);
    const QString cashierHeading = heading(db, "Acc_Cashier");
    if (cashierHeading.isEmpty())
        ctx.fail(CashierNoHeading);
    const QString subAddHeading = heading(db, "Acc_CashierSubAdd");
    if (subAddHeading.isEmpty())
        ctx.fail(CashierNoSubAddHeading);
    // The test has no condition on Chr_Kind, so a user name is unique among all rows of Cashier,
    // including those the counter-sale list leaves out.
    if (taken(db, uR"sql(SELECT COUNT(*) FROM Cashier WHERE Chr_Username = :U)sql"_s,
              {{u"U"_s, c.params[u"User"_s]}}))
        ctx.fail(CashierUserTaken);
    const QString name = fullName(c);
    QString account;
    QString subAdd;
    // Each entry gives the parent heading, the name of the new account and the variable that
    // receives its code. The second account can be refused after the first was made, so the
    // procedure depends on a failed call undoing its earlier writes.
    for (const auto& [parent, accountName, out] :
         {std::tuple{cashierHeading, u"صندوقدار "_s + name, &account},
          std::tuple{subAddHeading, u"کسورات و اضافات صندوقدار "_s + name, &subAdd}}) {
        const accounts::DetailAccount made = accounts::makeDetailAccount(db, parent, accountName, out);
        if (made == accounts::DetailAccount::HeadingPosted)
            ctx.fail(CashierHeadingPosted);
        // Any other outcome than Made is reported as no free code; only a heading that already
        // carries postings has its own result.
        if (made != accounts::DetailAccount::Made)
            ctx.fail(CashierNoFreeCode);
    }
    c.params.insert(u"Code"_s, QString::number(code));
    // Only the engine's hash is kept: the clear password goes nowhere else.
    c.params.insert(u"Pass"_s, engine::pwdEncrypt(c.params[u"Pass"_s].toString()));
    c.params.insert(u"Acc"_s, account);
    c.params.insert(u"SubAdd"_s, subAdd);
    // The lists of PosLists.cpp select on this kind, so a cashier stored with another value would
    // not appear in them.
    c.params.insert(u"Kind"_s, u"P"_s);
    // A missing limit is stored as 0.
    c.params.insert(u"MaxFree"_s, ctx.param(u"Max_FreeOf_Kala"_s).toDouble());
    db.exec(uR"sql(
        INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_GroupId, Chr_IsActive,
            Chr_Kind, Max_FreeOf_Kala, Chr_AccCode, Chr_SubAddAccCode)
        VALUES (:Code, :Name, :Famil, :User, :Pass, :Group, :Active, :Kind, :MaxFree, :Acc, :SubAdd))sql"_s,
            c.params);
    ctx.setOutput(u"Chr_Code"_s, QString::number(code));
    ctx.setOutput(u"Chr_Id"_s, db.scalar(uR"sql(SELECT Chr_Id FROM Cashier WHERE Chr_Code = :C)sql"_s,
                                         {{u"C"_s, c.params[u"Code"_s]}}));
    return CashierCreated;
}

// Changes the personal data, password, group and active flag. The account codes, Chr_Code and
// Max_FreeOf_Kala stay as they were when the cashier was created.
int Edit_Cashier(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"Cashier.Code"_s);
    CashierValues c = cashierValues(ctx);
    if (!c.valid)
        ctx.fail(EditCashierFailed);
    c.params.insert(u"Id"_s, ctx.param(u"Chr_Id"_s).toLongLong());
    c.params.insert(u"Pass"_s, engine::pwdEncrypt(c.params[u"Pass"_s].toString()));
    const qint64 changed = db.exec(uR"sql(
        UPDATE Cashier SET Chr_Name = :Name, Chr_Famil = :Famil, Chr_Username = :User, Chr_Pass = :Pass,
            Chr_GroupId = :Group, Chr_IsActive = :Active
        WHERE Chr_Id = :Id AND NOT EXISTS (
            SELECT 1 FROM Cashier o WHERE o.Chr_Id <> :Id AND o.Chr_Username = :User))sql"_s,
                                   c.params);
    // Either the id is unknown or another cashier has the user name; the count decides which
    // result is given.
    if (changed == 0) {
        if (!taken(db, uR"sql(SELECT COUNT(*) FROM Cashier WHERE Chr_Id = :Id)sql"_s,
                   {{u"Id"_s, c.params[u"Id"_s]}}))
            ctx.fail(EditCashierMissing);
        ctx.fail(EditCashierUserTaken);
    }
    // The accounts keep the cashier's name.
    const QString name = fullName(c);
    // Renames both accounts in one statement, with the same prefixes New_Cashier gave them. The
    // account matching Chr_AccCode takes the main name and the other the deductions name. A
    // cashier without account codes matches no row, so nothing is renamed.
    db.exec(uR"sql(
        UPDATE Accounting_Code SET Acc_Name = CASE
            WHEN Acc_Code = (SELECT Chr_AccCode FROM Cashier WHERE Chr_Id = :Id) THEN :Main ELSE :Sub END
        WHERE Acc_Code IN (SELECT Chr_AccCode FROM Cashier WHERE Chr_Id = :Id
            UNION SELECT Chr_SubAddAccCode FROM Cashier WHERE Chr_Id = :Id))sql"_s,
            {{u"Id"_s, c.params[u"Id"_s]},
             {u"Main"_s, u"صندوقدار "_s + name},
             {u"Sub"_s, u"کسورات و اضافات صندوقدار "_s + name}});
    return CashierEdited;
}

int Del_Cashier(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 id = ctx.param(u"Chr_Id"_s).toLongLong();
    // The account codes are read now because they are needed after the cashier's row has been
    // deleted.
    const auto row = db.query(
        uR"sql(SELECT Chr_AccCode, Chr_SubAddAccCode FROM Cashier WHERE Chr_Id = :Id)sql"_s, {{u"Id"_s, id}});
    if (row.isEmpty())
        ctx.fail(DelCashierFailed);
    const core::UsageFound used = core::findUsage(db, QLatin1String(kCashierUsageSubject), id);
    if (used.inUse())
        ctx.fail(used.code);
    // The cashier goes before the accounts, so the row no longer refers to them when Del_Acc_Code
    // runs. If an account without lines cannot be deleted, the whole call is refused at that
    // point.
    db.exec(uR"sql(DELETE FROM Cashier WHERE Chr_Id = :Id)sql"_s, {{u"Id"_s, id}});
    // An account that already carries lines stays in the chart with them.
    for (const QVariant& account : row.rows[0])
        if (!account.toString().isEmpty() && !accounts::accountHasLines(db, account.toString()) &&
            db.call(u"Del_Acc_Code"_s, {{u"Acc_Code"_s, account}}).returnValue != accounts::AccountDeleted)
            ctx.fail(DelCashierFailed);
    return CashierDeleted;
}

// ---- Cashier groups -----------------------------------------------------------------------------------

bool isFlagText(const QString& flags, int length)
{
    // The length must match exactly, since each flag is known by its position; a shorter text is
    // refused and not padded.
    if (flags.size() != length)
        return false;
    for (const QChar ch : flags)
        if (ch != u'0' && ch != u'1')
            return false;
    return true;
}

engine::Params groupValues(const engine::ProcedureContext& ctx, bool* valid)
{
    const QString name = text(ctx, u"ChrG_Name"_s);
    // Both flag texts are taken as given: 20 flags for the capability and 2 for the accessibility,
    // so a stray space makes the group invalid.
    const QString capability = ctx.param(u"ChrG_Capability"_s).toString();
    const QString access = ctx.param(u"ChrG_Accessibility"_s).toString();
    *valid = !name.isEmpty() && isFlagText(capability, 20) && isFlagText(access, 2);
    // The bind name Acc carries the accessibility flags here, while in the cashier statements it
    // is the account code.
    return {{u"Name"_s, name}, {u"Cap"_s, capability}, {u"Acc"_s, access}};
}

int New_CashierGroup(engine::ProcedureContext& ctx)
{
    bool valid = false;
    const engine::Params p = groupValues(ctx, &valid);
    if (!valid)
        ctx.fail(CashierGroupFailed);
    const auto made = ctx.db.query(uR"sql(
        INSERT INTO CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind)
        VALUES (:Name, :Cap, :Acc, 'P') RETURNING ChrG_Id)sql"_s,
                                   p);
    // value(0) yields an empty variant when no row came back, where indexing would go out of
    // range.
    ctx.setOutput(u"ChrG_Id"_s, made.rows.value(0).value(0));
    return CashierGroupCreated;
}

int Edit_CashierGroup(engine::ProcedureContext& ctx)
{
    bool valid = false;
    engine::Params p = groupValues(ctx, &valid);
    if (!valid)
        ctx.fail(EditCashierGroupFailed);
    p.insert(u"Id"_s, ctx.param(u"ChrG_Id"_s).toLongLong());
    // Matched rows are counted, so storing a group unchanged is no error, and zero can only mean
    // an unknown id.
    if (ctx.db.exec(uR"sql(
        UPDATE CashierGroup SET ChrG_Name = :Name, ChrG_Capability = :Cap, ChrG_Accessibility = :Acc
        WHERE ChrG_Id = :Id)sql"_s,
                    p) == 0)
        ctx.fail(EditCashierGroupMissing);
    return CashierGroupEdited;
}

int Del_CashierGroup(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 id = ctx.param(u"ChrG_Id"_s).toLongLong();
    // Under the cashiers' counter, so a cashier being stored into the group meanwhile is seen.
    engine::lockNumber(db, u"Cashier.Code"_s);
    if (!taken(db, uR"sql(SELECT COUNT(*) FROM CashierGroup WHERE ChrG_Id = :Id)sql"_s, {{u"Id"_s, id}}))
        ctx.fail(DelCashierGroupFailed);
    // Cashiers that belong to the group are looked for through the registered usage checks, not by
    // a query written here.
    const core::UsageFound used = core::findUsage(db, QLatin1String(kCashierGroupUsageSubject), id);
    if (used.inUse())
        ctx.fail(used.code);
    db.exec(uR"sql(DELETE FROM CashierGroup WHERE ChrG_Id = :Id)sql"_s, {{u"Id"_s, id}});
    return CashierGroupDeleted;
}

// ---- Schedules and turns ------------------------------------------------------------------------------

// A day as the schedule stores it ("yyyy-mm-dd 00:00:00"); empty when the value is no date.
QString dayText(const QVariant& v)
{
    // The time of day is dropped in every branch: "2024-03-20 15:30:00" is cut to its first ten
    // characters and stored as "2024-03-20 00:00:00". A Solar text with slashes does not match the
    // pattern and gives the empty text.
    QDate d;
    if (v.metaType() == QMetaType::fromType<QDate>())
        d = v.toDate();
    else if (v.metaType() == QMetaType::fromType<QDateTime>())
        d = v.toDateTime().date();
    else
        d = QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? d.toString(u"yyyy-MM-dd 00:00:00"_s) : QString();
}

struct ScheduleValues {
    engine::Params params;
    bool valid = true;
};

ScheduleValues scheduleValues(const engine::ProcedureContext& ctx)
{
    ScheduleValues s;
    const QString name = text(ctx, u"PS_HName"_s);
    const QString from = dayText(ctx.param(u"PS_AzDate"_s));
    const QString to = dayText(ctx.param(u"PS_TaDate"_s));
    // The fixed-width form makes text order the same as date order. Equal dates pass, so a
    // schedule may cover a single day.
    s.valid = !name.isEmpty() && !from.isEmpty() && !to.isEmpty() && from <= to;
    s.params = {{u"Name"_s, name},
                {u"Desc"_s, engine::args::optionalText(ctx, u"PS_Desc"_s)},
                {u"From"_s, from},
                {u"To"_s, to}};
    return s;
}

// Another schedule's range [F, T] meets [f, t]: F <= f <= T, F <= t <= T, or f <= F and t >= T.
const QString kScheduleOverlap = uR"sql(
    (o.PS_AzDate <= :From AND :From <= o.PS_TaDate) OR (o.PS_AzDate <= :To AND :To <= o.PS_TaDate)
    OR (:From <= o.PS_AzDate AND :To >= o.PS_TaDate))sql"_s;

// All five procedures that write schedules or turns call this before they read anything. An
// overlap test looks at other rows, so two writers running at once could each pass it and together
// store ranges that meet.
void lockSchedules(engine::Connection& db)
{
    engine::lockNumber(db, u"Pos_Schedule.Write"_s);
}

struct Turn {
    QString name;
    QString from;
    QString to;
};

bool validTurn(const Turn& t)
{
    // Because the start may not be later than the end, a turn cannot run past midnight: 22:00:00
    // to 06:00:00 is refused and has to be entered as two turns. The text comparison is valid only
    // after isTurnTime has accepted both times.
    return !t.name.isEmpty() && isTurnTime(t.from) && isTurnTime(t.to) && t.from <= t.to;
}

// The connection's #TmpDSchedule rows, in their order.
QVector<Turn> tmpTurns(engine::Connection& db)
{
    // The temporary table must already exist on this connection. Rows are read, not removed, so it
    // has to be prepared again before the next list of turns.
    QVector<Turn> turns;
    for (const auto& row :
         db.query(uR"sql(SELECT PS_Name, AzTime, TaTime FROM TmpDSchedule ORDER BY RowId)sql"_s).rows)
        turns.push_back(
            {row[0].toString().trimmed(), row[1].toString().trimmed(), row[2].toString().trimmed()});
    return turns;
}

// The turns are sound and none meets another or one already stored in the schedule.
bool turnsFit(engine::Connection& db, const QVector<Turn>& turns, qint64 schedule)
{
    // Starts with the turns already stored and grows with each accepted one, so a new turn is
    // tested against the schedule and against the earlier turns of the same list. An empty list
    // fits; a caller that needs at least one turn must check that itself.
    QVector<Turn> all;
    for (const auto& row :
         db.query(uR"sql(SELECT PS_DName, PS_AzTime, Ps_TaTime FROM D_Pos_Schedule WHERE P_RowId = :H)sql"_s,
                  {{u"H"_s, schedule}})
             .rows)
        all.push_back({row[0].toString(), row[1].toString(), row[2].toString()});
    for (const Turn& t : turns) {
        if (!validTurn(t))
            return false;
        for (const Turn& o : all)
            if (turnsOverlap(t.from, t.to, o.from, o.to))
                return false;
        all.push_back(t);
    }
    return true;
}

void insertTurns(engine::Connection& db, const QVector<Turn>& turns, qint64 schedule)
{
    for (const Turn& t : turns)
        db.exec(uR"sql(
            INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime) VALUES (:H, :N, :F, :T))sql"_s,
                {{u"H"_s, schedule}, {u"N"_s, t.name}, {u"F"_s, t.from}, {u"T"_s, t.to}});
}

// Stores the schedule and its turns in one call; one bad turn refuses the whole schedule. An empty
// list of turns is accepted, and New_Pos_Turns can add them later.
int New_Pos_Schedule(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockSchedules(db);
    const ScheduleValues s = scheduleValues(ctx);
    const QVector<Turn> turns = tmpTurns(db);
    // Schedule 0 stands for one not stored yet, so the turns are compared only with each other.
    if (!s.valid || !turnsFit(db, turns, 0))
        ctx.fail(ScheduleFailed);
    // Both ends of a range count as inside it. Against a stored schedule from the 10th to the
    // 20th, a new one from the 20th to the 25th is refused because they share the 20th.
    if (taken(db, u"SELECT COUNT(*) FROM H_Pos_Schedule o WHERE "_s + kScheduleOverlap, s.params))
        ctx.fail(ScheduleOverlaps);
    const auto made = db.query(uR"sql(
        INSERT INTO H_Pos_Schedule (PS_HName, PS_Desc, PS_AzDate, PS_TaDate)
        VALUES (:Name, :Desc, :From, :To) RETURNING Row_Id)sql"_s,
                               s.params);
    const qint64 id = made.rows.value(0).value(0).toLongLong();
    // Turns refer to their schedule by Row_Id, which is known only after the schedule's own row is
    // inserted.
    insertTurns(db, turns, id);
    ctx.setOutput(u"Row_Id"_s, id);
    return ScheduleCreated;
}

int Edit_Pos_Schedule(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockSchedules(db);
    ScheduleValues s = scheduleValues(ctx);
    if (!s.valid)
        ctx.fail(EditScheduleFailed);
    s.params.insert(u"Id"_s, ctx.param(u"Row_Id"_s).toLongLong());
    // The overlap text joins its parts with OR, so the brackets around it are needed; without them
    // the exclusion of the schedule's own row would apply to the first part alone. The turns are
    // not touched, as they hold times and no dates.
    const qint64 changed = db.exec(uR"sql(
        UPDATE H_Pos_Schedule SET PS_HName = :Name, PS_Desc = :Desc, PS_AzDate = :From, PS_TaDate = :To
        WHERE Row_Id = :Id AND NOT EXISTS (
            SELECT 1 FROM H_Pos_Schedule o WHERE o.Row_Id <> :Id AND ()sql"_s +
                                       kScheduleOverlap + u"))"_s,
                                   s.params);
    if (changed > 0)
        return ScheduleEdited;
    if (!taken(db, uR"sql(SELECT COUNT(*) FROM H_Pos_Schedule WHERE Row_Id = :Id)sql"_s,
               {{u"Id"_s, s.params[u"Id"_s]}}))
        ctx.fail(EditScheduleMissing);
    ctx.fail(EditScheduleOverlaps);
}

int New_Pos_Turns(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockSchedules(db);
    const qint64 schedule = ctx.param(u"P_RowId"_s).toLongLong();
    if (!taken(db, uR"sql(SELECT COUNT(*) FROM H_Pos_Schedule WHERE Row_Id = :H)sql"_s, {{u"H"_s, schedule}}))
        ctx.fail(TurnsScheduleMissing);
    const QVector<Turn> turns = tmpTurns(db);
    // Unlike when a schedule is created, an empty list is refused here. The turns are added to
    // those already stored and replace none of them.
    if (turns.isEmpty() || !turnsFit(db, turns, schedule))
        ctx.fail(TurnsFailed);
    insertTurns(db, turns, schedule);
    return TurnsCreated;
}

int Edit_Pos_Turn(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockSchedules(db);
    const qint64 id = ctx.param(u"Row_Id"_s).toLongLong();
    const Turn t{text(ctx, u"PS_DName"_s), text(ctx, u"PS_AzTime"_s), text(ctx, u"Ps_TaTime"_s)};
    if (!validTurn(t))
        ctx.fail(EditTurnFailed);
    // The caller gives only the turn's id, so its schedule is looked up to find the other turns it
    // must not meet.
    const auto own =
        db.query(uR"sql(SELECT P_RowId FROM D_Pos_Schedule WHERE Row_Id = :Id)sql"_s, {{u"Id"_s, id}});
    if (own.isEmpty())
        ctx.fail(EditTurnMissing);
    // The turn itself is not counted against its new times.
    for (const auto& row : db.query(uR"sql(
            SELECT PS_AzTime, Ps_TaTime FROM D_Pos_Schedule WHERE P_RowId = :H AND Row_Id <> :Id)sql"_s,
                                    {{u"H"_s, own.rows[0][0]}, {u"Id"_s, id}})
                               .rows)
        if (turnsOverlap(t.from, t.to, row[0].toString(), row[1].toString()))
            ctx.fail(EditTurnOverlaps);
    db.exec(
        uR"sql(UPDATE D_Pos_Schedule SET PS_DName = :N, PS_AzTime = :F, Ps_TaTime = :T WHERE Row_Id = :Id)sql"_s,
        {{u"Id"_s, id}, {u"N"_s, t.name}, {u"F"_s, t.from}, {u"T"_s, t.to}});
    return TurnEdited;
}

int Del_PSchedule(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    lockSchedules(db);
    // Only Type 1 deletes a whole schedule, by HRow. Any other value, a missing one included,
    // deletes the single turn named by DRow.
    const bool wholeSchedule = ctx.param(u"Type"_s).toInt() == 1;
    if (wholeSchedule) {
        const qint64 id = ctx.param(u"HRow"_s).toLongLong();
        if (!taken(db, uR"sql(SELECT COUNT(*) FROM H_Pos_Schedule WHERE Row_Id = :Id)sql"_s, {{u"Id"_s, id}}))
            ctx.fail(DelScheduleFailed);
        const core::UsageFound used = core::findUsage(db, QLatin1String(kScheduleUsageSubject), id);
        if (used.inUse())
            ctx.fail(used.code);
        // The turns go first, so none is left pointing at a schedule that no longer exists.
        db.exec(uR"sql(DELETE FROM D_Pos_Schedule WHERE P_RowId = :Id)sql"_s, {{u"Id"_s, id}});
        db.exec(uR"sql(DELETE FROM H_Pos_Schedule WHERE Row_Id = :Id)sql"_s, {{u"Id"_s, id}});
        return ScheduleDeleted;
    }
    const qint64 id = ctx.param(u"DRow"_s).toLongLong();
    if (!taken(db, uR"sql(SELECT COUNT(*) FROM D_Pos_Schedule WHERE Row_Id = :Id)sql"_s, {{u"Id"_s, id}}))
        ctx.fail(DelScheduleFailed);
    // A single turn has its own usage subject, apart from the schedule's. Deleting the last turn
    // leaves the schedule in place without turns.
    const core::UsageFound used = core::findUsage(db, QLatin1String(kTurnUsageSubject), id);
    if (used.inUse())
        ctx.fail(used.code);
    db.exec(uR"sql(DELETE FROM D_Pos_Schedule WHERE Row_Id = :Id)sql"_s, {{u"Id"_s, id}});
    return ScheduleDeleted;
}

} // namespace

bool isTurnTime(const QString& text)
{
    // The length test refuses "8:30:00", which lacks the leading zero. Every comparison of turn
    // times is a text comparison, and with mixed widths "8:30:00" would sort after "10:00:00". The
    // latest time accepted is 23:59:59, as 24:00:00 is not a valid QTime.
    return text.size() == 8 && QTime::fromString(text, u"HH:mm:ss"_s).isValid();
}

bool turnsOverlap(const QString& a, const QString& t, const QString& s, const QString& e)
{
    // The first two parts ask whether the start or the end of a..t lies within s..e, ends
    // included, so 08:00:00 to 12:00:00 and 12:00:00 to 16:00:00 count as overlapping; the second
    // would have to begin at 12:00:01. The third part catches a turn that encloses the other, such
    // as 08:00:00 to 18:00:00 around 10:00:00 to 12:00:00.
    return (s <= a && a <= e) || (s <= t && t <= e) || (a <= s && e <= t && e > s);
}

// Leaves an empty table for the caller to fill, whatever an earlier call on the connection left
// behind.
void prepareTmpDSchedule(engine::Connection& db)
{
    // The schema prefix limits the drop to the connection's temporary table. Each engine has its
    // own name for that schema.
    db.exec(db.dialect().kind() == engine::EngineKind::Sqlite
                ? uR"sql(DROP TABLE IF EXISTS temp.TmpDSchedule)sql"_s
                : uR"sql(DROP TABLE IF EXISTS pg_temp.TmpDSchedule)sql"_s);
    // IDENTITY and NVARCHAR are not PostgreSQL types, so the statement goes through the dialect
    // first. RowId keeps the order of entry, which tmpTurns reads back.
    db.exec(db.dialect().expandTypes(uR"sql(
        CREATE TEMPORARY TABLE TmpDSchedule (
            RowId IDENTITY, PS_Name NVARCHAR(60), AzTime VARCHAR(8), TaTime VARCHAR(8)))sql"_s));
}

// Callers reach the procedures by these names, so this must run before the first call. Del_Cashier
// also calls Del_Acc_Code by name; that one is not added here and has to be registered as well.
void registerPosProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"New_Cash"_s, New_Cash);
    reg.add(u"Edit_Cash"_s, Edit_Cash);
    reg.add(u"Del_Cash"_s, Del_Cash);
    reg.add(u"New_Cashier"_s, New_Cashier);
    reg.add(u"Edit_Cashier"_s, Edit_Cashier);
    reg.add(u"Del_Cashier"_s, Del_Cashier);
    reg.add(u"New_CashierGroup"_s, New_CashierGroup);
    reg.add(u"Edit_CashierGroup"_s, Edit_CashierGroup);
    reg.add(u"Del_CashierGroup"_s, Del_CashierGroup);
    reg.add(u"New_Pos_Schedule"_s, New_Pos_Schedule);
    reg.add(u"Edit_Pos_Schedule"_s, Edit_Pos_Schedule);
    reg.add(u"New_Pos_Turns"_s, New_Pos_Turns);
    reg.add(u"Edit_Pos_Turn"_s, Edit_Pos_Turn);
    reg.add(u"Del_PSchedule"_s, Del_PSchedule);
}

} // namespace server::pos

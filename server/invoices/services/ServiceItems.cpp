/*
 * Proposes codes for service items and creates items and their groups. A proposed code is not
 * reserved, so creating an item checks it again under a lock and moves to the next free code when
 * it has been taken. A group instead gets its code during its creation, unless the caller supplies
 * one. Both creators make their checks before a single insert and hand back the code really
 * stored, which callers should use from then on.
 */
#include "ServiceItems.h"

#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// Creators of items (and of groups) meet on these counter rows in turn: the code each takes is then free.
constexpr const char* kItemCodeLock = "KalaS.Code";
constexpr const char* kGroupCodeLock = "Ks_Group.Code";
// The greatest number that kServiceCodeDigits digits can hold. The two must change together, or
// serviceCodeText would produce codes that isServiceCode refuses.
constexpr int kMaxServiceCode = 999999;

// Pads with zeros on the left: 42 becomes "000042".
QString serviceCodeText(int n)
{
    return u"%1"_s.arg(n, kServiceCodeDigits, 10, QChar(u'0'));
}

// QChar::isDigit also accepts digits of other scripts, such as Persian ones, which toInt does not
// read; the limit of 127 leaves only 0 to 9.
bool isServiceCode(const QString& code)
{
    if (code.size() != kServiceCodeDigits)
        return false;
    for (const QChar c : code)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// The next free six-digit code: one above the greatest, else the first gap; 0 when none is left.
int nextServiceCode(engine::Connection& db)
{
    // Codes of any other shape are skipped, so they neither raise the greatest nor fill a gap. An
    // empty table gives 1.
    const engine::ResultSet rows = db.query(uR"sql(SELECT Ks_Code FROM KalaS)sql"_s);
    QSet<int> used;
    int greatest = 0;
    for (const engine::Row& row : rows.rows) {
        const QString code = row[0].toString().trimmed();
        if (!isServiceCode(code))
            continue;
        const int n = code.toInt();
        used.insert(n);
        greatest = std::max(greatest, n);
    }
    // Gaps are used only once 999999 itself is taken: 000001 and 000003 lead to 4, but with 999999
    // also present the answer is 2.
    if (greatest < kMaxServiceCode)
        return greatest + 1;
    for (int n = 1; n <= kMaxServiceCode; ++n)
        if (!used.contains(n))
            return n;
    return 0;
}

// The user code the entry dialog proposes with a code: its last five digits.
QString proposedUserCode(const QString& code)
{
    return code.right(5);
}

// Despite its name, LastCode carries the next free code, or "000000" when none is left. No lock is
// taken, so two dialogs may be offered the same code; newServiceItem settles that.
int lastServiceCode(engine::ProcedureContext& ctx)
{
    const int next = nextServiceCode(ctx.db);
    ctx.setOutput(u"LastCode"_s, next == 0 ? u"000000"_s : serviceCodeText(next));
    return 0;
}

// Creates a group under the given name, with the given code or a computed one, and returns the
// code through Ks_GCode.
int newServiceGroup(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Held before the name and code checks, so that two creators cannot both find the same name or
    // code free.
    engine::lockNumber(db, QLatin1String(kGroupCodeLock));
    const QString name = engine::args::text(ctx, u"Ks_GName"_s);
    if (name.isEmpty())
        ctx.fail(ServiceGroupFailed);
    if (engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM Ks_Group WHERE Ks_GName = :N)sql"_s,
                                {{u"N"_s, name}}) > 0)
        ctx.fail(ServiceGroupNameTaken);
    // The order matters twice: the last row must hold the greatest code, and the search for a gap
    // needs ascending codes.
    const engine::ResultSet codes = db.query(uR"sql(SELECT Ks_GCode FROM Ks_Group ORDER BY Ks_GCode)sql"_s);
    if (codes.rows.size() >= kMaxServiceGroups)
        ctx.fail(ServiceGroupsExhausted);
    int code = codes.isEmpty() ? 1 : codes.rows.last()[0].toInt() + 1;
    if (code > kMaxServiceGroups) {
        // The first gap below the limit (there is one: fewer groups than the limit exist).
        code = 1;
        // Counts up in step with the sorted codes and stops at the first mismatch: 1, 2, 4, 10000
        // stops at 4 with code 3.
        for (const engine::Row& row : codes.rows) {
            if (row[0].toInt() != code)
                break;
            ++code;
        }
    }
    const QVariant given = ctx.param(u"Ks_GCode"_s);
    // A blank value counts as not given and keeps the computed code. A given code replaces it and
    // needs its own check, as it was not chosen from the free ones.
    if (!given.isNull() && given.toString().trimmed().size() > 0) {
        code = given.toInt();
        if (engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM Ks_Group WHERE Ks_GCode = :C)sql"_s,
                                    {{u"C"_s, code}}) > 0)
            ctx.fail(ServiceGroupCodeTaken);
    }
    db.exec(uR"sql(INSERT INTO Ks_Group (Ks_GCode, Ks_GName) VALUES (:C, :N))sql"_s,
            {{u"C"_s, code}, {u"N"_s, name.left(50)}});
    ctx.setOutput(u"Ks_GCode"_s, code);
    return ServiceGroupCreated;
}

// Cuts the fraction off without rounding, so 9.75 becomes 9; null becomes 0.
double wholeRate(const QVariant& v)
{
    return v.isNull() ? 0.0 : std::trunc(v.toDouble());
}

// Creates an item after checking its shape, group, unit, name, code and user code in that order;
// the first check that fails decides the answer.
int newServiceItem(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, QLatin1String(kItemCodeLock));
    QString code = engine::args::text(ctx, u"Ks_Code"_s);
    const QString name = engine::args::text(ctx, u"Ks_Name"_s);
    const QString kind = engine::args::text(ctx, u"Ks_Kind"_s);
    const qint64 sale = engine::args::money(ctx, u"Ks_PrFO"_s);
    const qint64 purchase = engine::args::money(ctx, u"Ks_PrKH"_s);
    // A name above 52 characters is refused, whereas a description is cut to 52 in the insert.
    if (!isServiceCode(code) || name.isEmpty() || name.size() > 52 ||
        (kind != u"0"_s && kind != u"1"_s && kind != u"2"_s) || sale < 0 || purchase < 0)
        ctx.fail(ServiceItemFailed);
    const QVariant group = ctx.param(u"Ks_GCode"_s);
    const QVariant unit = ctx.param(u"Ks_UCode"_s);
    // Null is tested first because toInt would turn it into 0 and the lookup would then search for
    // code 0.
    if (group.isNull() || unit.isNull() ||
        engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM Ks_Group WHERE Ks_GCode = :G)sql"_s,
                                {{u"G"_s, group.toInt()}}) == 0 ||
        engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = :U)sql"_s,
                                {{u"U"_s, unit.toInt()}}) == 0)
        ctx.fail(ServiceItemFailed);
    if (engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM KalaS WHERE Ks_Name = :N)sql"_s,
                                {{u"N"_s, name}}) > 0)
        ctx.fail(ServiceItemNameTaken);

    QVariant userCode = engine::args::optionalText(ctx, u"Ks_CodeUser"_s);
    // The code is a proposal: another workstation may have taken it since. The creator then takes the next
    // free one, and the user code the dialog proposed with it follows.
    if (engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM KalaS WHERE Ks_Code = :C)sql"_s,
                                {{u"C"_s, code}}) > 0) {
        // The item lock is still held, so no other creator can take this code before the insert.
        const int next = nextServiceCode(db);
        if (next == 0)
            ctx.fail(ServiceItemCodeTaken);
        // Must run before code is replaced, since it compares with the old proposal. If 000123 is
        // taken and 000124 is free, a user code of 00123 becomes 00124; one typed by hand is kept.
        if (userCode.toString() == proposedUserCode(code))
            userCode = proposedUserCode(serviceCodeText(next));
        code = serviceCodeText(next);
    }
    // Checked after the possible move, so the value tested is the one stored. A missing user code
    // is allowed; one that is too long answers ServiceItemFailed and one in use
    // ServiceItemUserCodeTaken.
    if (!userCode.isNull() &&
        (userCode.toString().size() > 5 ||
         engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM KalaS WHERE Ks_UserCode = :U)sql"_s,
                                 {{u"U"_s, userCode}}) > 0))
        ctx.fail(userCode.toString().size() > 5 ? ServiceItemFailed : ServiceItemUserCodeTaken);

    // Without this flag both rates are stored as 0, whatever the caller sent.
    const bool hasTax = engine::args::flag(ctx, u"Ks_HasTax"_s) == 1;
    const QVariant desc = engine::args::optionalText(ctx, u"Ks_Desc"_s);
    // A missing Ks_IsActive creates an active item, which addServiceLine requires, and a negative
    // Ks_PKarmozd is stored as 0.
    db.exec(
        uR"sql(
        INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_Desc, Ks_PrFo, Ks_PrKh, Ks_PKarmozd,
            Ks_UserCode, Ks_Kind, Ks_IsActive, Ks_HasTax, Ks_TaxRate, Ks_DutyRate)
        VALUES (:Code, :Name, :G, :U, :Desc, :Fo, :Kh, :Karmozd, :User, :Kind, :Active, :HasTax, :Tax,
            :Duty))sql"_s,
        {{u"Code"_s, code},
         {u"Name"_s, name},
         {u"G"_s, group.toInt()},
         {u"U"_s, unit.toInt()},
         {u"Desc"_s, desc.isNull() ? desc : QVariant(desc.toString().left(52))},
         {u"Fo"_s, sale},
         {u"Kh"_s, purchase},
         {u"Karmozd"_s, std::max(0.0, ctx.param(u"Ks_PKarmozd"_s).toDouble())},
         {u"User"_s, userCode},
         {u"Kind"_s, kind},
         {u"Active"_s, ctx.param(u"Ks_IsActive"_s).isNull() ? 1 : engine::args::flag(ctx, u"Ks_IsActive"_s)},
         {u"HasTax"_s, hasTax ? 1 : 0},
         {u"Tax"_s, hasTax ? wholeRate(ctx.param(u"Ks_TaxRate"_s)) : 0.0},
         {u"Duty"_s, hasTax ? wholeRate(ctx.param(u"Ks_DutyRate"_s)) : 0.0}});
    // Returned because it may differ from the code the caller sent.
    ctx.setOutput(u"Ks_Code"_s, code);
    return ServiceItemCreated;
}

} // namespace

void registerServiceItems()
{
    auto& reg = engine::procedures();
    reg.add(u"Last_KalaS_Code"_s, lastServiceCode);
    reg.add(u"New_KalaS_Group"_s, newServiceGroup);
    reg.add(u"New_KalaS"_s, newServiceItem);
}

} // namespace server::invoices

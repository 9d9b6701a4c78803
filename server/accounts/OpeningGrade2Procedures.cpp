/*
 * Redates opening and grade-2 vouchers, writes an opening line together with its capital
 * counter-line, and supplies the rows and the default template of the grade-2 print. The
 * procedures become callable by name once registerOpeningGrade2Procedures has run. Both date
 * procedures read the new day with dateOf, test every condition before they write, and store it
 * through dayParams, so the date and its Solar text stay in step. The steps after a ctx.fail count
 * on it leaving the procedure.
 */
#include "OpeningGrade2Procedures.h"

#include "VoucherProcedures.h"
#include "YearVouchers.h"

#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/shell/Users.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kRepsanad2Template;

namespace server::accounts
{

namespace
{

// A date value as the engines and the forms give it: a date, a date-time or ISO text.
QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Ten characters are the date part, so "2024-03-20 08:15:00" reads as 2024-03-20. Text of
    // another form gives an invalid date, as null does, and the callers test for that.
    return QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
}

// Both date columns of a voucher header hold the day: the value and its Solar text.
engine::Params dayParams(QDate day)
{
    return {{u"Date"_s, QDateTime(day, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
            {u"FDate"_s, DateToSolarStr(day)}};
}

int N_Sanad_Record_Capital(engine::ProcedureContext& ctx)
{
    // A null or blank setting ends as an empty string, so the one test below covers both, before
    // either line is written.
    const QString capital =
        ctx.db.scalar(uR"sql(SELECT AccCode_Sarmayeh FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s)
            .toString()
            .trimmed();
    if (capital.isEmpty())
        ctx.fail(CapitalAccountMissing);
    const int type = ctx.param(u"Type"_s).toInt();
    engine::Params line{
        {u"Num"_s, ctx.param(u"Num"_s)},         {u"Acc_Code"_s, ctx.param(u"Acc_Code"_s)},
        {u"Type"_s, ctx.param(u"Type"_s)},       {u"price"_s, ctx.param(u"price"_s)},
        {u"Comment"_s, ctx.param(u"Comment"_s)}, {u"ExpenseCenter"_s, ctx.param(u"ExpenseCenter"_s)},
        {u"NOTE"_s, ctx.param(u"NOTE"_s)},       {u"message"_s, 0}};
    const engine::ProcResult first = ctx.db.call(u"N_Sanad_Record"_s, line);
    // A negative return is a refusal, and its code is passed on unchanged.
    if (first.returnValue < 0)
        ctx.fail(first.returnValue);
    const QString name = ctx.db
                             .scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                                     {{u"A"_s, ctx.param(u"Acc_Code"_s).toString().trimmed()}})
                             .toString()
                             .trimmed();
    // The counter-line reuses the first line's parameters and replaces only account, side and
    // description, so amount, comment and centre cannot differ between the two.
    line.insert(u"Acc_Code"_s, capital);
    // Type 0 becomes 1 and any other value becomes 0: a line of Type 0 with price 500 gets a
    // capital line of Type 1 with price 500, which keeps the two sides equal.
    line.insert(u"Type"_s, type == 0 ? 1 : 0);
    line.insert(u"NOTE"_s, capitalLineNote(ctx.param(u"NOTE"_s).toString().trimmed(), name));
    const engine::ProcResult second = ctx.db.call(u"N_Sanad_Record"_s, line);
    // The pair stands or falls together: the first line goes back with the refusal.
    if (second.returnValue < 0)
        ctx.fail(CapitalLineRefused);
    ctx.setOutput(u"ID"_s, first.output(u"ID"_s));
    ctx.setOutput(u"ID2"_s, second.output(u"ID"_s));
    ctx.setOutput(u"message"_s, 0);
    return int(first.returnValue);
}

int Correct_ESF_Date(engine::ProcedureContext& ctx)
{
    const engine::Params key{{u"A"_s, kOpeningVoucherKey}};
    if (ctx.db.query(uR"sql(SELECT 1 FROM HeadS WHERE A_Num = :A)sql"_s, key).isEmpty())
        ctx.fail(OpeningDateNoVoucher);
    const QDate day = dateOf(ctx.param(u"NewSanadDate"_s));
    if (!day.isValid())
        ctx.fail(OpeningDateInvalid);
    engine::Params p = dayParams(day);
    // With the key added, one parameter set serves both updates.
    p.insert(key);
    ctx.db.exec(uR"sql(UPDATE HeadS SET User_Date = :Date, User_FDate = :FDate WHERE A_Num = :A)sql"_s, p);
    // The special-voucher row holds the date a second time and has to follow the header. Where
    // there is no OpenAcc row this changes nothing and is not a refusal.
    ctx.db.exec(
        uR"sql(UPDATE Special_Voucher SET S_Date = :Date WHERE A_Num = :A AND S_Type = 'OpenAcc')sql"_s, p);
    return OpeningDateChanged;
}

// The first and last day a document of the year may carry; invalid dates where the year has no row.
std::pair<QDate, QDate> yearBounds(engine::Connection& db)
{
    // Years lives in the master database; the row is found by the name of the connected database,
    // ignoring case.
    const auto r = db.query(uR"sql(SELECT Year_BeginDate, Year_LastDate FROM )sql"_s + engine::kMasterDb +
                                u".Years WHERE lower(Year_DbNAme) = lower(:Db)"_s,
                            {{u"Db"_s, db.database()}});
    if (r.isEmpty())
        return {};
    const QDate first = dateOf(r.rows[0][0]);
    QDate last = dateOf(r.rows[0][1]);
    // A year that has ended still takes late papers up to 30 days after today.
    const QDate today = QDate::fromString(core::serverNow().iso.left(10), u"yyyy-MM-dd"_s);
    // With a last day of 20 March and today 1 April, the limit becomes 1 May. Until the year has
    // ended, its own last day stands.
    if (last.isValid() && today > last)
        last = today.addDays(30);
    return {first, last};
}

int Correct_Sanad2_Date(engine::ProcedureContext& ctx)
{
    const QVariant group = ctx.db.scalar(uR"sql(
            SELECT Gw_Code FROM Users WHERE User_code = :U AND User_IsDelete = 0)sql"_s,
                                         {{u"U"_s, ctx.param(u"User_Code"_s).toInt()}});
    // A deleted user matches no row and is refused just like one of another group.
    if (group.isNull() || group.toInt() != server::shell::kAdministratorsGroup)
        ctx.fail(Grade2DateNotAdministrator);
    const auto header = ctx.db.query(uR"sql(SELECT A_Num, Fiexd FROM HeadS2 WHERE M_Num = :M)sql"_s,
                                     {{u"M"_s, ctx.param(u"M_Num"_s).toLongLong()}});
    if (header.isEmpty())
        ctx.fail(Grade2DateNoVoucher);
    // A finalised grade-2 voucher keeps its date, whereas Correct_ESF_Date does not look at Fiexd
    // at all.
    if (header.rows[0][1].toInt() == 1)
        ctx.fail(Grade2DateFinal);
    const QDate day = dateOf(ctx.param(u"NewSanadDate"_s));
    if (!day.isValid())
        ctx.fail(Grade2DateInvalid);
    const auto [first, last] = yearBounds(ctx.db);
    // Each bound is tested only when it is valid, so a database with no row in Years accepts any
    // valid day. The first and last days themselves are allowed.
    if (first.isValid() && day < first)
        ctx.fail(Grade2DateBeforeYear);
    if (last.isValid() && day > last)
        ctx.fail(Grade2DateAfterYear);
    engine::Params p = dayParams(day);
    // The caller names the voucher by M_Num, but the update goes by the A_Num read with the
    // header.
    p.insert(u"A"_s, header.rows[0][0]);
    ctx.db.exec(uR"sql(UPDATE HeadS2 SET User_Date = :Date, User_FDate = :FDate WHERE A_Num = :A)sql"_s, p);
    return Grade2DateChanged;
}

} // namespace

QString capitalLineNote(const QString& note, const QString& accountName)
{
    return note + u" - مربوط به حساب "_s + accountName;
}

engine::ResultSet grade2PrintRows(engine::Connection& db, qint64 mNum)
{
    // The inner joins mean that a voucher without lines gives no rows, and that a line whose
    // account is not in Accounting_Code is left out. Ordering by ID last keeps lines of the same
    // side and account in a fixed order.
    return db.query(uR"sql(
SELECT H.A_Num, H.M_Num, H.User_FDate, H.Note AS HeadNote, H.AccuntManName, H.T_BEDEH, H.T_BESTAN,
       S.ID, S.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, S.NOTE, S.Comment, S.BEDEH, S.BESTAN
FROM HeadS2 H
INNER JOIN Sanad2 S ON S.Num = H.A_Num
INNER JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
WHERE H.M_Num = :NuSanad
ORDER BY S.Type, S.Acc_Code, S.ID)sql"_s,
                    {{u"NuSanad"_s, mNum}});
}

void registerOpeningGrade2Procedures()
{
    static std::once_flag once;
    // Repeated or simultaneous calls register the procedures and the template a single time.
    std::call_once(once, [] {
        addVoucherProcedure(u"N_Sanad_Record_Capital"_s, N_Sanad_Record_Capital);
        addVoucherProcedure(u"Correct_ESF_Date"_s, Correct_ESF_Date);
        addVoucherProcedure(u"Correct_Sanad2_Date"_s, Correct_Sanad2_Date);
        core::registerDefaultTemplate(
            {u"Repsanad2"_s, u"سند حسابداري جايگزين"_s, u"اسناد حسابداري"_s, QByteArray(kRepsanad2Template)});
    });
}

} // namespace server::accounts

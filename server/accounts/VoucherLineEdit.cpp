/*
 * Edits one voucher line and brings the account totals and the header's sums into step with it.
 * The checks come before the first write; then a line that keeps its account and side is updated,
 * and any other is deleted and inserted again with a new ID. Both voucher grades run through the
 * same function with their own table names. The remaining functions answer whether the year is
 * closed and which dates it accepts, and deliver the rows of the printed voucher.
 */
#include "VoucherLineEdit.h"

#include "TurnoverLimit.h"

#include "AccountTotals.h"
#include "server/engine/ProcedureArgs.h"

#include "ChartOfAccounts.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kRepsanadTemplate;

namespace server::accounts
{

namespace
{

// The two voucher grades edit their lines by one rule; only the tables differ, and only grade-1 lines move
// the accounts' totals and take part in bank reconciliations. Table names are program constants.
struct LineTables {
    QString heads;
    QString lines;
    bool ordinary;
};

const LineTables kOrdinaryLines{u"HeadS"_s, u"Sanad"_s, true};
const LineTables kGrade2Lines{u"HeadS2"_s, u"Sanad2"_s, false};

// Puts the grade's table names into the statement; values do not go through here but are bound as
// parameters.
QString sql(const LineTables& t, QString text)
{
    return text.replace(QLatin1String("{H}"), t.heads).replace(QLatin1String("{L}"), t.lines);
}

// Adds signed amounts, so the same function takes an old line off (negative) and puts a new one
// on. It does nothing for grade 2 or when the accounts' totals are not kept.
void moveAccount(engine::Connection& db, const LineTables& t, const QString& acc, qint64 debit, qint64 credit)
{
    if (!t.ordinary || !accountTotalsKept(db))
        return;
    db.exec(uR"sql(
        UPDATE Accounting_Code SET Bedeh = Bedeh + :D, Bestan = Bestan + :C
        WHERE Acc_Code = :Acc)sql"_s,
            {{u"D"_s, debit}, {u"C"_s, credit}, {u"Acc"_s, acc}});
}

// Sums the lines again instead of applying a difference, so it must run after the line is written.
// A voucher without lines gets zeros and counts as balanced.
void refreshHeaderTotals(engine::Connection& db, const LineTables& t, qint64 aNum)
{
    const auto sums = db.query(sql(t, uR"sql(
            SELECT COALESCE(SUM(BEDEH), 0), COALESCE(SUM(BESTAN), 0) FROM {L}
            WHERE Num = :A)sql"_s),
                               {{u"A"_s, aNum}});
    const qint64 debit = sums.rows[0][0].toLongLong();
    const qint64 credit = sums.rows[0][1].toLongLong();
    db.exec(sql(t, uR"sql(
        UPDATE {H} SET T_BEDEH = :D, T_BESTAN = :C, Balance = :B
        WHERE A_Num = :A)sql"_s),
            {{u"D"_s, debit}, {u"C"_s, credit}, {u"B"_s, debit == credit ? 1 : 0}, {u"A"_s, aNum}});
}

// The checks in the order of the codes, then one of the two writes.
int editLine(engine::ProcedureContext& ctx, const LineTables& t)
{
    const qint64 id = ctx.param(u"ID"_s).toLongLong();
    // The columns are read by position below, so their order matters. A line whose header does not
    // exist is reported as missing.
    const auto line = ctx.db.query(sql(t, uR"sql(
            SELECT L.Num, H.Fiexd, L.Edit_FLag, L.Auto_Create, L.Act_Code, L.Acc_Code,
            L.Type, L.BEDEH, L.BESTAN, L.ExpenseCenter, L.tarikh FROM {L} L
            INNER JOIN {H} H ON H.A_Num = L.Num WHERE L.ID = :ID)sql"_s),
                                   {{u"ID"_s, id}});
    if (line.isEmpty())
        ctx.fail(EditLineMissing);
    const engine::Row& old = line.rows[0];
    const qint64 aNum = old[0].toLongLong();
    if (old[1].toInt() == 1)
        ctx.fail(EditLineInFinalVoucher);

    const QString acc = ctx.param(u"Acc_Code"_s).toString().trimmed();
    const QVariant typeParam = ctx.param(u"Type"_s);
    const int type = typeParam.toInt();
    const qint64 amount = engine::args::moneyOf(ctx.param(u"price"_s));
    const QString oldAcc = old[5].toString().trimmed();
    const int oldType = old[6].toInt();
    const qint64 oldDebit = old[7].toLongLong();
    const qint64 oldCredit = old[8].toLongLong();
    // A new account or side replaces the line; a different amount does not. Debit 500 to debit 700
    // is an update, debit 500 to credit 500 a replacement.
    const bool replaced = acc != oldAcc || type != oldType;
    const bool amountsChange = replaced || amount != (oldType == 0 ? oldDebit : oldCredit);

    // A line the system made belongs to its document: only its words may change, and not even those of
    // a line the posting marked as the system's own.
    const bool automatic = old[3].toInt() == 1 || !old[4].isNull();
    if (old[2].toInt() == 1 || (automatic && amountsChange))
        ctx.fail(EditLineMadeBySystem);
    // One verified entry for the line is enough to refuse, even when just the note would change.
    if (t.ordinary &&
        ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Sanad_ID = :ID AND Verified = 1)sql"_s,
                      {{u"ID"_s, id}})
                .toInt() > 0)
        ctx.fail(EditLineReconciled);
    if (yearIsClosed(ctx.db))
        ctx.fail(EditLineYearClosed);
    // Asked for replacements alone, so a line already on an account that no longer takes postings
    // can still be corrected in place.
    if (replaced && !isPostable(ctx.db, acc))
        ctx.fail(EditLineNotPostable);
    // The null test is needed because toInt turns a missing Type into 0, which would pass for
    // debit.
    if (typeParam.isNull() || (type != 0 && type != 1))
        ctx.fail(EditLineBadSide);
    if (amount <= 0)
        ctx.fail(EditLineBadAmount);
    // Only what the edit adds to the account and the voucher can take them past the ceiling.
    const qint64 added = replaced ? amount : amount - (oldType == 0 ? oldDebit : oldCredit);
    // Raising 500 to 700 in place is tested as 200 more, and a reduction is not tested. A
    // replacement is tested with its whole amount while the old line still stands in the stored
    // totals.
    if (added > 0 && turnoverPastLimit(ctx.db, {PostingLine{acc, type == 1, added}}, aNum,
                                       t.ordinary ? Books::Grade1 : Books::Grade2))
        ctx.fail(EditLineBadAmount);

    const qint64 debit = type == 0 ? amount : 0;
    const qint64 credit = type == 1 ? amount : 0;
    const QVariant comment = ctx.param(u"Comment"_s);
    // A caller that does not send ExpenseCenter keeps the line's present one.
    const QVariant center =
        ctx.hasParam(u"ExpenseCenter"_s) ? engine::args::textOrNull(ctx.param(u"ExpenseCenter"_s)) : old[9];
    const engine::Params values{{u"Type"_s, type},
                                {u"D"_s, debit},
                                {u"C"_s, credit},
                                {u"Note"_s, ctx.param(u"NOTE"_s).toString().trimmed()},
                                {u"Comment"_s, comment.isNull() ? QVariant() : QVariant(comment.toString())},
                                {u"Center"_s, center}};

    // The old amounts come off the old account here and the new ones go on after the write, which
    // covers both cases alike: 500 to 700 on one debit account is -500, then +700.
    moveAccount(ctx.db, t, oldAcc, -oldDebit, -oldCredit);
    QVariant newId = id;
    if (replaced) {
        // Deleted before the insert, so the voucher does not hold both. Lines made by the system
        // have been refused by now if account, side or amount differ, so writing both flags as 0
        // loses no mark.
        ctx.db.exec(sql(t, uR"sql(DELETE FROM {L} WHERE ID = :ID)sql"_s), {{u"ID"_s, id}});
        engine::Params insert = values;
        insert.insert(u"Num"_s, aNum);
        insert.insert(u"Acc"_s, acc);
        insert.insert(u"Now"_s, core::serverNow().iso);
        newId = ctx.db.scalar(sql(t, uR"sql(
                INSERT INTO {L} (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter,
                Edit_FLag, Auto_Create, tarikh) VALUES (:Num, :Acc, :Type, :D, :C, :Note, :Comment,
                :Center, 0, 0, :Now) RETURNING ID)sql"_s),
                              insert);
    } else {
        engine::Params update = values;
        update.insert(u"ID"_s, id);
        // Account, date and flags are left alone, so a system-made line whose words change remains
        // marked as such.
        ctx.db.exec(sql(t, uR"sql(
                UPDATE {L} SET Type = :Type, BEDEH = :D, BESTAN = :C, NOTE = :Note, Comment = :Comment,
                ExpenseCenter = :Center WHERE ID = :ID)sql"_s),
                    update);
    }
    moveAccount(ctx.db, t, acc, debit, credit);
    refreshHeaderTotals(ctx.db, t, aNum);
    // After a replacement the old ID is gone; the caller must go on with this one.
    ctx.setOutput(u"ID"_s, newId);
    return replaced ? LineReplaced : LineEditedInPlace;
}

} // namespace

// Closed means both flags are 1; one alone is not enough, and a database not listed in Years
// counts as open. Names are compared without regard to case.
bool yearIsClosed(engine::Connection& db)
{
    const auto r = db.query(uR"sql(SELECT Create_Next_Year, Trans_Hesab FROM )sql"_s + engine::kMasterDb +
                                u".Years WHERE lower(Year_DbNAme) = lower(:Db)"_s,
                            {{u"Db"_s, db.database()}});
    return !r.isEmpty() && r.rows[0][0].toInt() == 1 && r.rows[0][1].toInt() == 1;
}

// Gives two invalid dates when the database is not listed in Years; callers must read an invalid
// date as no bound.
std::pair<QDate, QDate> fiscalYearBounds(engine::Connection& db)
{
    const auto r = db.query(uR"sql(SELECT Year_BeginDate, Year_LastDate FROM )sql"_s + engine::kMasterDb +
                                u".Years WHERE lower(Year_DbNAme) = lower(:Db)"_s,
                            {{u"Db"_s, db.database()}});
    if (r.isEmpty())
        return {};
    // Text on SQLite, a date-time on PostgreSQL.
    const auto dayOf = [](const QVariant& v) {
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate();
        // The first ten characters drop a time part; text in another form gives an invalid date.
        return QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
    };
    return {dayOf(r.rows[0][0]), dayOf(r.rows[0][1])};
}

// Once the year has ended, the upper bound moves with the server's clock: ten days after the last
// day, documents are accepted up to forty days after it. The first day stays fixed.
std::pair<QDate, QDate> documentDateBounds(engine::Connection& db)
{
    auto [first, last] = fiscalYearBounds(db);
    const QDate today = QDate::fromString(core::serverNow().iso.left(10), u"yyyy-MM-dd"_s);
    if (last.isValid() && today > last)
        last = today.addDays(30);
    return {first, last};
}

// Both bounds are inclusive, and an invalid one does not limit. Text that cannot be read as a
// solar date is answered with false instead of an exception.
bool documentDateInYear(engine::Connection& db, const QString& solar)
{
    QDate day;
    try {
        day = SolarStrToDate(solar).date();
    } catch (const SolarDateError&) {
        return false;
    }
    const auto [first, last] = documentDateBounds(db);
    return (!first.isValid() || day >= first) && (!last.isValid() || day <= last);
}

// Debit lines (Type 0) come first, then by account and ID, with the header's fields repeated on
// each row. The inner joins mean a voucher without lines prints no rows. Grade-2 vouchers are not
// read here.
engine::ResultSet voucherPrintRows(engine::Connection& db, qint64 aNum)
{
    return db.query(uR"(
SELECT H.A_Num, H.M_Num, H.User_FDate, H.Note AS HeadNote, H.AccuntManName, H.T_BEDEH, H.T_BESTAN,
       S.ID, S.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name, S.NOTE, S.Comment, S.BEDEH, S.BESTAN
FROM HeadS H
INNER JOIN Sanad S ON S.Num = H.A_Num
INNER JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
WHERE H.A_Num = :NuSanad
ORDER BY S.Type, S.Acc_Code, S.ID)"_s,
                    {{u"NuSanad"_s, aNum}});
}

// These names must match the column names of voucherPrintRows.
QStringList voucherPrintMoneyFields()
{
    return {u"T_BEDEH"_s, u"T_BESTAN"_s, u"BEDEH"_s, u"BESTAN"_s};
}

void registerVoucherLineEdit()
{
    static std::once_flag once;
    // Both procedures share editLine and differ in the table set they pass, so a change to its
    // rules reaches both grades.
    std::call_once(once, [] {
        engine::procedures().add(u"Edit_Sanad_Record"_s,
                                 [](engine::ProcedureContext& ctx) { return editLine(ctx, kOrdinaryLines); });
        core::registerDefaultTemplate(
            {u"Repsanad"_s, u"سند حسابداري"_s, u"اسناد حسابداري"_s, QByteArray(kRepsanadTemplate)});
        engine::procedures().add(u"Edit_Sanad_Record2"_s,
                                 [](engine::ProcedureContext& ctx) { return editLine(ctx, kGrade2Lines); });
    });
}

} // namespace server::accounts

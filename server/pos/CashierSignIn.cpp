/*
 * Decides whether a cashier may sign in at a station and whether he may go on working in a shift.
 * Sign-in looks up station, cashier and open shifts in turn, and hands out station and cashier
 * data only after the last refusal; the later check takes one shift and tests closing, hours,
 * settlement and head office. Both judge time by the server's clock, read once per call, and
 * compare dates and times as fixed-width texts, where text order equals time order. Nothing is
 * written to the database here.
 */
#include "CashierSignIn.h"

#include "server/core/ServerClock.h"
#include "server/engine/Passwords.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

using engine::args::text;

// The day of a stored date-time, "yyyy-MM-dd"; empty for none (both engines hand it back differently).
QString isoDayOf(const QVariant& v)
{
    // A text that holds no date ends as an empty string, like NULL. In Pos_CanWorkInShift an empty
    // day gives no shift end, and the shift then counts as over.
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(u"yyyy-MM-dd"_s);
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(u"yyyy-MM-dd"_s);
    const QDate d = QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

QString midnightOf(const QDate& d)
{
    // The same form in which ShiftDate is compared and stored, so that equality in the SQL finds
    // the day.
    return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
}

// The refusals go from the station to the cashier and then to the shifts, and the first one that
// applies is the answer.
int Pos_CashierSignIn(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The station is known by the name of its PC, so a renamed or unregistered PC is refused
    // before the cashier is looked at.
    const engine::ResultSet station = db.query(uR"sql(
        SELECT Ch_Id, Ch_Code, Ch_Name, Defult_A_Code, Defult_G_Code, P1_IsActive, P1_Name, P1_Qty, P1_FileName,
            P2_IsActive, P2_Name, P2_Qty, P2_FileName
        FROM Cash WHERE Ch_PcName = :Pc)sql"_s,
                                               {{u"Pc"_s, text(ctx, u"PcName"_s)}});
    if (station.isEmpty())
        ctx.fail(SignInUnknownStation);

    // The LEFT JOIN lets a cashier without a group sign in; his capability is then handed out as
    // an empty text.
    const engine::ResultSet cashier = db.query(uR"sql(
        SELECT C.Chr_Id, C.Chr_Code, C.Chr_Name, C.Chr_Famil, C.Chr_Pass, C.Chr_IsActive, G.ChrG_Capability
        FROM Cashier C LEFT JOIN CashierGroup G ON G.ChrG_Id = C.Chr_GroupId
        WHERE C.Chr_Username = :Name)sql"_s,
                                               {{u"Name"_s, ctx.param(u"Chr_Username"_s).toString()}});
    // Only the engine compares the password; an unknown name answers as a wrong password does.
    if (cashier.isEmpty() ||
        !engine::pwdCompare(text(ctx, u"EnteredPass"_s), cashier.value(0, u"Chr_Pass"_s).toString()))
        ctx.fail(SignInWrongPassword);
    // Tested after the password, so a wrong password on an inactive name still answers
    // SignInWrongPassword.
    if (cashier.value(0, u"Chr_IsActive"_s).toInt() == 0)
        ctx.fail(SignInCashierInactive);

    const core::ServerNow now = core::serverNow();
    const QDate today = QDate::fromString(now.iso.left(10), u"yyyy-MM-dd"_s);
    // Yesterday is needed for night turns. A turn from 22:00:00 to 06:00:00 belongs to the day it
    // began: at 02:00:00 it is found under yesterday's date, at 06:00:00 no longer. A day turn of
    // yesterday is not found, even if nobody closed it.
    const engine::Params days{{u"Today"_s, midnightOf(today)},
                              {u"Yesterday"_s, midnightOf(today.addDays(-1))},
                              {u"Time"_s, now.time}};
    // Today's open shifts, and yesterday's whose turn runs past midnight and has not ended yet.
    const QString openShifts = uR"sql(
        FROM Pos_ShiftH S JOIN D_Pos_Schedule D ON D.Row_Id = S.PS_DRowID
        WHERE S.CloseAtDate IS NULL AND (S.ShiftDate = :Today OR
            (S.ShiftDate = :Yesterday AND D.Ps_TaTime < D.PS_AzTime AND :Time < D.Ps_TaTime)))sql"_s;
    // Asked without the cashier first, to tell a day on which no shift is open from one where
    // shifts are open but not his.
    if (engine::args::countRows(db, u"SELECT COUNT(*) "_s + openShifts, days) == 0)
        ctx.fail(SignInNoShift);
    // Assignments are kept by the internal ids of cashier and station, not by the codes the other
    // tables use, so the ids of the rows found above are bound.
    engine::Params mine = days;
    mine.insert(u"Chr"_s, cashier.value(0, u"Chr_Id"_s));
    mine.insert(u"Ch"_s, station.value(0, u"Ch_Id"_s));
    // The shared fragment starts at FROM and closes its OR in brackets, so a select list can go
    // before it and another AND after it. The assignment must name this cashier at this very
    // station and be active.
    engine::ResultSet shifts = db.query(uR"sql(
        SELECT S.PSh_ID, S.PSh_Code, D.PS_DName, D.PS_AzTime, D.Ps_TaTime, PDate(S.ShiftDate) AS ShiftDate )sql"_s +
                                            openShifts + uR"sql(
            AND EXISTS (SELECT 1 FROM Pos_WorkShift W WHERE W.PS_DRowID = S.PS_DRowID AND W.Chr_Id = :Chr
                AND W.Ch_Id = :Ch AND W.PS_IsActive = 1)
        ORDER BY S.ShiftDate, D.PS_AzTime, S.PSh_ID)sql"_s,
                                        mine);
    if (shifts.isEmpty())
        ctx.fail(SignInNotAssigned);

    // Outputs begin only here, after the last refusal, so a refused sign-in hands out nothing
    // about station or cashier.
    for (const char* column : {"Ch_Code", "Ch_Name", "Defult_A_Code", "Defult_G_Code"})
        ctx.setOutput(QLatin1String(column), station.value(0, QLatin1String(column)).toString().trimmed());
    // A printer that is not active is no printer of the station.
    for (const char* printer : {"P1", "P2"}) {
        // The prefix and the suffix together make both the column name and the output name, for
        // example P1_Qty.
        const QString p = QLatin1String(printer);
        const bool active = station.value(0, p + u"_IsActive"_s).toInt() == 1;
        ctx.setOutput(p + u"_Name"_s, active ? station.value(0, p + u"_Name"_s).toString() : QString());
        ctx.setOutput(p + u"_Qty"_s, active ? station.value(0, p + u"_Qty"_s).toInt() : 0);
        ctx.setOutput(p + u"_FileName"_s,
                      active ? station.value(0, p + u"_FileName"_s).toString() : QString());
    }
    for (const char* column : {"Chr_Code", "Chr_Name", "Chr_Famil"})
        ctx.setOutput(QLatin1String(column), cashier.value(0, QLatin1String(column)).toString().trimmed());
    ctx.setOutput(u"ChrG_Capability"_s, cashier.value(0, u"ChrG_Capability"_s).toString());
    // The rows are moved out, so `shifts` must not be read after this line. More than one shift
    // may be in it, ordered by date and start of the turn.
    ctx.addResultSet(std::move(shifts));
    return CashierSignedIn;
}

// Judges one cashier in one shift at one station. It refuses for a closed shift, for hours that
// are over, for an earlier shift not settled, and for a head office state, in that order.
int Pos_CanWorkInShift(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params who{{u"S"_s, ctx.param(u"PSh_ID"_s).toLongLong()},
                             {u"Ch"_s, text(ctx, u"Ch_Code"_s)},
                             {u"Chr"_s, text(ctx, u"Chr_Code"_s)}};
    // A shift whose turn is gone still gives a row, with NULL times. These yield no shift end, so
    // the answer becomes ShiftHoursOver rather than ShiftClosedForCashier.
    const engine::ResultSet shift = db.query(uR"sql(
        SELECT S.ShiftDate, S.CloseAtDate, D.PS_AzTime, D.Ps_TaTime
        FROM Pos_ShiftH S LEFT JOIN D_Pos_Schedule D ON D.Row_Id = S.PS_DRowID WHERE S.PSh_ID = :S)sql"_s,
                                             who);
    // A shift closed whole or removed takes no more work, as the cashier's own closing row does.
    if (shift.isEmpty() || !shift.rows[0][1].isNull() ||
        engine::args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM Pos_ShiftD WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s,
                                who) > 0)
        ctx.fail(ShiftClosedForCashier);

    const core::ServerNow now = core::serverNow();
    // Set before the hour check, so the time is put out for the refusals that follow too.
    ctx.setOutput(u"ServerTime"_s, now.time);
    // The date and time of day together: a turn past midnight runs into the next day, and an earlier day's
    // shift has ended whatever the time of day. Equal is over.
    const QString end =
        shiftEndOf(isoDayOf(shift.rows[0][0]), shift.rows[0][2].toString(), shift.rows[0][3].toString());
    // Both sides have the form of date, space and time with leading zeros, so comparing the texts
    // compares the moments. An end that could not be worked out refuses the work.
    if (end.isEmpty() || now.iso >= end)
        ctx.fail(ShiftHoursOver);

    // Only the latest earlier shift with sales of this cashier at this station whose
    // WithSaveSanadForosh is 0 is looked at; NULL means there is none and the check is passed.
    const QVariant previous = db.scalar(uR"sql(
        SELECT MAX(PSh_ID) FROM H_Tillery WHERE Cashier_Code = :Chr AND Cash_Code = :Ch AND PSh_ID < :S
            AND WithSaveSanadForosh = 0)sql"_s,
                                        who);
    if (!previous.isNull() && engine::args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM Pos_ShiftVajh WHERE Chr_Code = :Chr AND Ch_Code = :Ch AND PSh_HID = :P)sql"_s,
                                                      {{u"Chr"_s, who.value(u"Chr"_s)},
                                                       {u"Ch"_s, who.value(u"Ch"_s)},
                                                       {u"P"_s, previous.toLongLong()}}) == 0) {
        // The output has to come before ctx.fail, which leaves the procedure; it names the shift
        // that still waits for settlement.
        ctx.setOutput(u"PrevShift"_s, previous.toLongLong());
        ctx.fail(ShiftPreviousUnsettled);
    }

    // The head office's last state for this outlet; none recorded (no outlet row, or NULL) is "N".
    const QVariant state = db.scalar(uR"sql(SELECT OzLastState FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    // Blanks around the stored letter are ignored, and any other recorded state refuses the work.
    if (!state.isNull() && state.toString().trimmed() != u"N"_s)
        ctx.fail(ShiftHeadOfficeRestricts);
    return ShiftWorkAllowed;
}

} // namespace

// The moment a turn ends, as a text to compare with the server's time. An end earlier than the
// start belongs to the next day: a turn of the 5th from 22:00:00 to 06:00:00 ends on the 6th at
// 06:00:00, one from 08:00:00 to 16:00:00 on the 5th. Equal times stay on the same day. A date or
// time that cannot be read gives an empty text, which callers must test first.
QString shiftEndOf(const QString& shiftDate, const QString& turnStart, const QString& turnEnd)
{
    const QDate day = QDate::fromString(shiftDate.left(10), u"yyyy-MM-dd"_s);
    const QTime start = QTime::fromString(turnStart.trimmed(), u"HH:mm:ss"_s);
    const QTime end = QTime::fromString(turnEnd.trimmed(), u"HH:mm:ss"_s);
    if (!day.isValid() || !start.isValid() || !end.isValid())
        return {};
    return QDateTime(end < start ? day.addDays(1) : day, end).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Makes both checks callable by name; the engine cannot find them before this has run.
void registerCashierSignIn()
{
    auto& reg = engine::procedures();
    reg.add(u"Pos_CashierSignIn"_s, Pos_CashierSignIn);
    reg.add(u"Pos_CanWorkInShift"_s, Pos_CanWorkInShift);
}

} // namespace server::pos

/*
 * Adds three procedures for the voucher editor (copying lines into a grade-2 voucher, changing the
 * date, changing the description) and looks after the connection's temporary list of chosen lines.
 * Each procedure is registered inside a wrapper that tests for a closed year first, then ends
 * either in ctx.fail with a refusal code or in its positive answer. The three temporary-table
 * functions share no variable, only the table's fixed name on one connection, so they have to be
 * called in the order make, add, drop.
 */
#include "VoucherTools.h"

#include "VoucherLineEdit.h"
#include "VoucherProcedures.h"

#include "base/SolarDate.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

const QString kIsoDateTime = u"yyyy-MM-dd HH:mm:ss"_s;

// A grade-2 header by number, its row locked for the rest of the call where the engine locks rows: a
// finalising at another workstation waits for the move, or the move sees it done.
struct Grade2Header {
    qint64 aNum = 0;
    bool finalised = false;
};

// Answers nullopt when no grade-2 header has the number; no row is locked then, and the caller
// decides between refusing and creating one.
std::optional<Grade2Header> lockGrade2Header(engine::Connection& db, qint64 mNum)
{
    const auto r =
        db.query(uR"sql(SELECT A_Num, Fiexd FROM HeadS2 WHERE M_Num = :M)sql"_s + db.dialect().forUpdate(),
                 {{u"M"_s, mNum}});
    if (r.isEmpty())
        return std::nullopt;
    return Grade2Header{r.rows[0][0].toLongLong(), r.rows[0][1].toInt() == 1};
}

// The day of a line's entry time, at midnight.
QVariant entryDay(const QVariant& tarikh)
{
    // The first 19 characters are exactly the length of the format, so a fraction of a second
    // cannot spoil the parse: "2024-03-05 14:22:10.123" gives "2024-03-05 00:00:00".
    const QDateTime t = QDateTime::fromString(tarikh.toString().left(19), kIsoDateTime);
    // A missing or unreadable time becomes a typed null, so the line is still copied, without a
    // day.
    if (!t.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return QDateTime(t.date(), QTime(0, 0)).toString(kIsoDateTime);
}

// The source voucher is only read: its lines stay in Sanad, and an ID listed twice is inserted
// twice.
int VX_Sanad_To_Grade2(engine::ProcedureContext& ctx)
{
    const qint64 source = ctx.param(u"A_Num"_s).toLongLong();
    const qint64 destNum = ctx.param(u"DestNum"_s).toLongLong();
    const engine::ResultSet chosen = ctx.table(u"Lines"_s);
    if (destNum < 1)
        ctx.fail(Grade2BelowOne);
    // The number is held in 64 bits up to this test, so 2147483648 is refused here instead of
    // wrapping to a negative number.
    if (destNum > std::numeric_limits<qint32>::max())
        ctx.fail(Grade2OutOfRange);
    if (chosen.isEmpty())
        ctx.fail(Grade2NothingChosen);
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, source}})
            .toInt() == 0)
        ctx.fail(Grade2NoSource);

    auto header = lockGrade2Header(ctx.db, destNum);
    if (!header) {
        if (!engine::args::flag(ctx, u"BuildDestIfNotExists"_s))
            ctx.fail(Grade2NoVoucher);
        // The header's key is the one this call made, never the table's last row.
        const engine::ProcResult made = ctx.db.call(u"New_Heads2"_s, {{u"Sg_NuSanad2"_s, destNum}});
        if (made.returnValue <= 0)
            ctx.fail(Grade2CreateError);
        header = Grade2Header{made.output(u"A_Num"_s).toLongLong(), false};
    }
    // Tested after the header's row was read under its lock and before the first insert; a header
    // created just above passes as not finalised.
    if (header->finalised)
        ctx.fail(Grade2Final);

    const int idColumn = chosen.columnIndex(u"ID"_s);
    for (const auto& row : chosen.rows) {
        // Matching Num as well as ID ties the line to the source voucher: an ID from another
        // voucher finds nothing and is refused like a deleted one.
        const auto line = ctx.db.query(uR"sql(
            SELECT Acc_Code, Type, BEDEH, BESTAN, NOTE, tarikh FROM Sanad
            WHERE ID = :ID AND Num = :Num)sql"_s,
                                       {{u"ID"_s, row.value(idColumn).toLongLong()}, {u"Num"_s, source}});
        if (line.isEmpty())
            ctx.fail(Grade2LineMissing); // what was copied before it is taken back with the call
        const auto& l = line.rows[0];
        ctx.db.exec(uR"sql(
            INSERT INTO Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, Edit_FLag, tarikh)
            VALUES (:Num, :Acc, :Type, :D, :C, :Note, '', 0, :Day))sql"_s,
                    {{u"Num"_s, header->aNum},
                     {u"Acc"_s, l[0]},
                     {u"Type"_s, l[1].toInt()},
                     {u"D"_s, l[2].toLongLong()},
                     {u"C"_s, l[3].toLongLong()},
                     {u"Note"_s, l[4]},
                     {u"Day"_s, entryDay(l[5])}});
    }
    // The grade-2 header's totals and balance follow its lines, as its own procedures keep them.
    const auto sums = ctx.db.query(uR"sql(
        SELECT COALESCE(SUM(BEDEH), 0), COALESCE(SUM(BESTAN), 0) FROM Sanad2 WHERE Num = :A)sql"_s,
                                   {{u"A"_s, header->aNum}});
    // The sums cover every line of the grade-2 voucher, earlier ones included: 500 debit already
    // there plus a copied 300 debit and 800 credit gives 800 against 800, so Balance becomes 1.
    const qint64 debit = sums.rows[0][0].toLongLong();
    const qint64 credit = sums.rows[0][1].toLongLong();
    ctx.db.exec(
        uR"sql(UPDATE HeadS2 SET T_BEDEH = :D, T_BESTAN = :C, Balance = :B WHERE A_Num = :A)sql"_s,
        {{u"D"_s, debit}, {u"C"_s, credit}, {u"B"_s, debit == credit ? 1 : 0}, {u"A"_s, header->aNum}});
    ctx.setOutput(u"A_Num2"_s, header->aNum);
    ctx.setOutput(u"M_Num2"_s, destNum);
    return Grade2Moved;
}

// The finalised state is tested last, by the update itself, so a bad date on a finalised voucher
// is answered as a bad date.
int VX_Sanad_Date(engine::ProcedureContext& ctx)
{
    const qint64 mNum = ctx.param(u"M_Num"_s).toLongLong();
    const QString solar = engine::args::text(ctx, u"S_Date"_s);
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, mNum}}).toInt() ==
        0)
        ctx.fail(SanadDateNoVoucher);
    if (!IsValidSolarDate(solar))
        ctx.fail(SanadDateInvalid);
    const QDate day = SolarStrToDate(solar).date();
    const auto year = ctx.db.query(uR"sql(SELECT Year_BeginDate, Year_LastDate FROM )sql"_s +
                                       engine::kMasterDb + u".Years WHERE lower(Year_DbNAme) = lower(:Db)"_s,
                                   {{u"Db"_s, ctx.db.database()}});
    if (year.isEmpty())
        ctx.fail(SanadDateNoYear);
    const QDate first = QDateTime::fromString(year.rows[0][0].toString().left(19), kIsoDateTime).date();
    const QDate last = QDateTime::fromString(year.rows[0][1].toString().left(19), kIsoDateTime).date();
    // One unreadable bound counts as having no year, so a date is not accepted against half a
    // range.
    if (!first.isValid() || !last.isValid())
        ctx.fail(SanadDateNoYear);
    // Whole days are compared, without times, so the year's first and last days are both accepted.
    if (day < first)
        ctx.fail(SanadDateBeforeYear);
    if (day > last)
        ctx.fail(SanadDateAfterYear);
    // One statement: the two forms of the date never part, and a voucher finalised meanwhile is left alone.
    const qint64 changed = ctx.db.exec(uR"sql(
        UPDATE HeadS SET User_Date = :Date, User_FDate = :FDate
        WHERE M_Num = :M AND Fiexd = 0)sql"_s,
                                       {{u"Date"_s, QDateTime(day, QTime(0, 0)).toString(kIsoDateTime)},
                                        {u"FDate"_s, DateToSolarStr(day)},
                                        {u"M"_s, mNum}});
    // The voucher was found at the start, so an update that matches no row is answered as
    // finalised.
    if (changed == 0)
        ctx.fail(SanadDateFinal);
    return SanadDateChanged;
}

// Fiexd is not tested, so a finalised voucher's texts change too; both columns are written on each
// call, and the update's row count doubles as the existence test.
int VX_Sanad_Description(engine::ProcedureContext& ctx)
{
    const qint64 changed = ctx.db.exec(uR"sql(
        UPDATE HeadS SET Note = :Note, AccuntManName = :Name WHERE M_Num = :M)sql"_s,
                                       {{u"Note"_s, engine::args::text(ctx, u"Note"_s)},
                                        {u"Name"_s, engine::args::text(ctx, u"AccuntManName"_s)},
                                        {u"M"_s, ctx.param(u"M_Num"_s).toLongLong()}});
    if (changed == 0)
        ctx.fail(SanadDescriptionNoVoucher);
    return SanadDescriptionSet;
}

} // namespace

void makeTmpArticle(engine::Connection& db)
{
    // A table left by an earlier call on this connection would make the CREATE fail.
    dropTmpArticle(db);
    db.exec(uR"sql(CREATE TEMPORARY TABLE TmpArticle (ID INT NOT NULL, Acc_Code VARCHAR(20) NOT NULL))sql"_s);
}

void addTmpArticle(engine::Connection& db, qint64 lineId, const QString& accCode)
{
    db.exec(uR"sql(INSERT INTO TmpArticle (ID, Acc_Code) VALUES (:ID, :Acc))sql"_s,
            {{u"ID"_s, lineId}, {u"Acc"_s, accCode}});
}

void dropTmpArticle(engine::Connection& db)
{
    // The schema prefix confines the drop to the temporary table, so a permanent table of the same
    // name is not touched; IF EXISTS lets it run when there is none.
    db.exec(db.dialect().kind() == engine::EngineKind::Sqlite
                ? uR"sql(DROP TABLE IF EXISTS temp.TmpArticle)sql"_s
                : uR"sql(DROP TABLE IF EXISTS pg_temp.TmpArticle)sql"_s);
}

void registerVoucherTools()
{
    auto& reg = engine::procedures();
    // Like every voucher-changing procedure, nothing is written in a closed year.
    const auto guarded = [](engine::Procedure body) {
        // The wrapper keeps its own copy of the body because it outlives this function; the year
        // is tested at each call, so closing it takes effect without registering again.
        return [body = std::move(body)](engine::ProcedureContext& ctx) {
            if (yearIsClosed(ctx.db))
                ctx.fail(VoucherYearClosed);
            return body(ctx);
        };
    };
    reg.add(u"VX_Sanad_To_Grade2"_s, guarded(VX_Sanad_To_Grade2));
    reg.add(u"VX_Sanad_Date"_s, guarded(VX_Sanad_Date));
    reg.add(u"VX_Sanad_Description"_s, guarded(VX_Sanad_Description));
}

} // namespace server::accounts

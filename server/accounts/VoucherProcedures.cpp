/*
 * Creates, fills, finalises, reopens, deletes, merges and copies vouchers of two grades, with a
 * VoucherSet telling the shared code which tables and side effects apply. A voucher has an
 * internal key, A_Num, which its lines hold in Num, and a shown number, M_Num; callers of the
 * voucher-wide procedures give the shown one and the code works on by key. Line changes are
 * followed by refreshTotals on the header, and grade-1 amounts also move in Accounting_Code, read
 * from the lines while they still exist. The procedures are registered by name behind a
 * closed-year check, and postVoucher calls them by those names inside one transaction, so they
 * must be registered before it runs.
 */
#include "VoucherProcedures.h"

#include "AccountTotals.h"
#include "server/engine/ProcedureArgs.h"

#include "ChartOfAccounts.h"
#include "TurnoverLimit.h"
#include "VoucherLineEdit.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

// The two voucher grades share every rule; only their tables differ. Table names are program constants.
struct VoucherSet {
    QString heads;
    QString lines;
    // newLine also reads this flag as the mark of grade 1: it picks the Books value for the limit
    // test and decides whether an expense centre is stored.
    bool turnover;   // grade-1 lines move the accounts' debit and credit totals
    bool reconciled; // grade-1 lines take part in bank reconciliations
};

const VoucherSet kGrade1{u"HeadS"_s, u"Sanad"_s, true, true};
const VoucherSet kGrade2{u"HeadS2"_s, u"Sanad2"_s, false, false};

// Fills {H} and {L} with the grade's tables, so "FROM {L}" becomes "FROM Sanad2" for grade 2. The
// text is taken by value because replace changes it in place. Values still go through bound
// parameters.
QString sql(const VoucherSet& set, QString text)
{
    return text.replace(QLatin1String("{H}"), set.heads).replace(QLatin1String("{L}"), set.lines);
}

// finalised is true just when Fiexd is 1; a NULL there reads as 0, an open voucher.
struct Header {
    qint64 aNum = 0;
    bool finalised = false;
};

// Looks a header up by key or by shown number. The column name is pasted into the statement, so it
// has to be a program constant, as the callers' "A_Num" and "M_Num" are; the value is bound. No
// match gives nullopt, which callers must test before reading the header.
std::optional<Header> headerByNumber(engine::Connection& db, const VoucherSet& set, const QString& column,
                                     qint64 value)
{
    const auto r = db.query(sql(set, uR"sql(SELECT A_Num, Fiexd FROM {H} WHERE )sql"_s + column + u" = :V"_s),
                            {{u"V"_s, value}});
    if (r.isEmpty())
        return std::nullopt;
    return Header{r.rows[0][0].toLongLong(), r.rows[0][1].toInt() == 1};
}

// Sums the lines afresh instead of adding a difference, so it must run after the lines have
// changed. Lines of 500 debit and 300 credit give T_BEDEH 500, T_BESTAN 300 and Balance 0. A
// voucher without lines gets 0, 0 and Balance 1, the same values createHeader inserts.
void refreshTotals(engine::Connection& db, const VoucherSet& set, qint64 aNum)
{
    const auto sums = db.query(sql(set, uR"sql(
        SELECT COALESCE(SUM(BEDEH), 0), COALESCE(SUM(BESTAN), 0) FROM {L}
        WHERE Num = :A)sql"_s),
                               {{u"A"_s, aNum}});
    const qint64 debit = sums.rows[0][0].toLongLong();
    const qint64 credit = sums.rows[0][1].toLongLong();
    db.exec(sql(set, uR"sql(
        UPDATE {H} SET T_BEDEH = :D, T_BESTAN = :C, Balance = :B
        WHERE A_Num = :A)sql"_s),
            {{u"D"_s, debit}, {u"C"_s, credit}, {u"B"_s, debit == credit ? 1 : 0}, {u"A"_s, aNum}});
}

// Adds (sign 1) or takes back (sign -1) the lines of a voucher, or one line, from the accounts' totals.
void moveTurnover(engine::Connection& db, const VoucherSet& set, const QString& where,
                  const engine::Params& p, int sign)
{
    // Grade-2 lines stop here, so callers can pass either set without testing the grade
    // themselves.
    if (!set.turnover || !accountTotalsKept(db))
        return;
    // The amounts come from the stored lines, so a caller taking turnover back must call this
    // before deleting them, and one adding turnover after inserting them. Grouping gives one
    // update per account: lines of 300 and 200 debit and 50 credit on one account, with sign -1,
    // lower its Bedeh by 500 and its Bestan by 50.
    const auto rows =
        db.query(sql(set, uR"sql(SELECT Acc_Code, SUM(BEDEH), SUM(BESTAN) FROM {L} WHERE )sql"_s + where +
                              u" GROUP BY Acc_Code"_s),
                 p);
    for (const auto& row : rows.rows)
        db.exec(
            uR"sql(
                UPDATE Accounting_Code SET Bedeh = Bedeh + :D, Bestan = Bestan + :C
                WHERE Acc_Code = :Acc)sql"_s,
            {{u"D"_s, sign * row[1].toLongLong()}, {u"C"_s, sign * row[2].toLongLong()}, {u"Acc"_s, row[0]}});
}

// code 0 means the header exists and both numbers are set; on a refusal code the numbers stay 0.
struct Created {
    int code = 0;
    qint64 aNum = 0;
    qint64 mNum = 0;
};

// The internal key comes from the counter, whose row lock also serialises every header creation of the
// year: the next shown number (largest + 1) and the duplicate test then see every committed header.
Created createHeader(engine::Connection& db, const VoucherSet& set, qint64 proposed, const QVariant& date)
{
    // M_Num has to fit a signed 32-bit integer, so 2147483647 is the largest number a caller may
    // propose. 0 passes, as the request for the next free number.
    if (proposed < 0 || proposed > std::numeric_limits<qint32>::max())
        return {HeadsNumberOutOfRange};
    // This must stay ahead of the MAX and COUNT queries. Run after them, two sessions could both
    // read the same largest number, or both find a proposed number unused, before either took the
    // lock.
    const qint64 aNum = engine::allocateNumber(db, set.heads + u".A_Num"_s);
    qint64 mNum = proposed;
    if (mNum == 0) {
        // Gaps are not refilled: with 7 and 12 in use the next number is 13. Headers numbered 0 or
        // below are left out, and a year without numbered vouchers starts at 1.
        mNum = db.scalar(sql(set, uR"sql(SELECT COALESCE(MAX(M_Num), 0) + 1 FROM {H} WHERE M_Num > 0)sql"_s))
                   .toLongLong();
    } else if (db.scalar(sql(set, uR"sql(SELECT COUNT(*) FROM {H} WHERE M_Num = :M)sql"_s), {{u"M"_s, mNum}})
                   .toInt() > 0) {
        return {HeadsNumberTaken};
    }
    const core::ServerNow now = core::serverNow();
    // A null or unreadable date is invalid here and falls back to the server's clock. User_Date
    // and User_FDate are taken from the same source so that the two calendars name the same day;
    // Tarikh records the server's time whichever date was given.
    const QDateTime given = date.toDateTime();
    const QString iso = given.isValid() ? given.toString(u"yyyy-MM-dd HH:mm:ss"_s) : now.iso;
    const QString solar = given.isValid() ? DateToSolarStr(given) : now.solarDate;
    db.exec(sql(set, uR"sql(
                    INSERT INTO {H} (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN,
                    Tarikh) VALUES (:A, :M, :Date, :FDate, 0, 1, 0, 0, :Now))sql"_s),
            {{u"A"_s, aNum}, {u"M"_s, mNum}, {u"Date"_s, iso}, {u"FDate"_s, solar}, {u"Now"_s, now.iso}});
    return {0, aNum, mNum};
}

// The key is returned as well as set as an output, because postVoucher reads it from the return
// value, where a negative number means refusal.
int newHeads(engine::ProcedureContext& ctx, const VoucherSet& set, const QString& numberParam)
{
    const Created c =
        createHeader(ctx.db, set, ctx.param(numberParam).toLongLong(), ctx.param(u"Sg_Date_Sanad"_s));
    if (c.code != 0)
        ctx.fail(c.code);
    ctx.setOutput(u"A_Num"_s, c.aNum);
    ctx.setOutput(u"M_Num"_s, c.mNum);
    return int(c.aNum);
}

// The checks run from voucher to account, side and amount, and the first that fails decides the
// code the caller sees. They count on ctx.fail not returning: the finalised test reads header
// straight after the missing-voucher test.
int newLine(engine::ProcedureContext& ctx, const VoucherSet& set, const QString& headerParam)
{
    const qint64 aNum = ctx.param(headerParam).toLongLong();
    const QString acc = ctx.param(u"Acc_Code"_s).toString().trimmed();
    const QVariant typeParam = ctx.param(u"Type"_s);
    const int type = typeParam.toInt();
    const qint64 amount = engine::args::moneyOf(ctx.param(u"price"_s));
    const auto header = headerByNumber(ctx.db, set, u"A_Num"_s, aNum);
    if (!header)
        ctx.fail(LineNoVoucher);
    if (header->finalised)
        ctx.fail(LineVoucherFinal);
    if (!isPostable(ctx.db, acc))
        ctx.fail(LineNotPostable);
    // A null Type converts to 0, which is the debit side, so it is tested for itself; otherwise a
    // call that left the side out would post a debit.
    if (typeParam.isNull() || (type != 0 && type != 1))
        ctx.fail(LineBadSide);
    // The zero and negative amounts are turned away first, so the limit test sees a positive
    // posting. It looks at the one new line, in the books of the voucher's grade.
    if (amount <= 0 || turnoverPastLimit(ctx.db, {PostingLine{acc, type == 1, amount}}, aNum,
                                         set.turnover ? Books::Grade1 : Books::Grade2))
        ctx.fail(LineBadAmount);
    const QVariant comment = ctx.param(u"Comment"_s);
    // Grade-2 lines get a NULL expense centre whatever the caller passed.
    const QVariant center = set.turnover ? ctx.param(u"ExpenseCenter"_s) : QVariant();
    // The amount goes to the side Type names and the other side gets 0: Type 1 with price 250
    // stores BEDEH 0 and BESTAN 250. A null Comment stays NULL while an empty one is stored as
    // empty text; for ExpenseCenter, null and empty both become NULL. Edit_FLag and Auto_Create
    // are 0, so neither flag makes deleteLine treat the line as the system's.
    const QVariant id = ctx.db.scalar(
        sql(set, uR"sql(
                INSERT INTO {L} (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, Edit_FLag,
                Auto_Create, tarikh) VALUES (:Num, :Acc, :Type, :D, :C, :Note, :Comment, :Center, 0, 0, :Now)
                RETURNING ID)sql"_s),
        {{u"Num"_s, aNum},
         {u"Acc"_s, acc},
         {u"Type"_s, type},
         {u"D"_s, type == 0 ? amount : 0},
         {u"C"_s, type == 1 ? amount : 0},
         {u"Note"_s, ctx.param(u"NOTE"_s).toString().trimmed()},
         {u"Comment"_s, comment.isNull() ? QVariant() : QVariant(comment.toString())},
         {u"Center"_s,
          center.isNull() || center.toString().isEmpty() ? QVariant() : QVariant(center.toString())},
         {u"Now"_s, core::serverNow().iso}});
    // Has the effect of moveTurnover with sign 1 for this line, without reading it back, since its
    // account and amounts are at hand.
    if (set.turnover && accountTotalsKept(ctx.db))
        ctx.db.exec(uR"sql(
                UPDATE Accounting_Code SET Bedeh = Bedeh + :D, Bestan = Bestan + :C
                WHERE Acc_Code = :Acc)sql"_s,
                    {{u"D"_s, type == 0 ? amount : 0}, {u"C"_s, type == 1 ? amount : 0}, {u"Acc"_s, acc}});
    refreshTotals(ctx.db, set, aNum);
    ctx.setOutput(u"ID"_s, id);
    ctx.setOutput(u"message"_s, 0);
    return int(id.toLongLong());
}

int deleteLine(engine::ProcedureContext& ctx, const VoucherSet& set)
{
    const qint64 id = ctx.param(u"ID"_s).toLongLong();
    // The join brings the line and its voucher's state in one read. A line whose header does not
    // exist gives no row and is reported as missing.
    const auto line = ctx.db.query(sql(set, uR"sql(
        SELECT L.Num, H.Fiexd, L.Edit_FLag, L.Auto_Create, L.Act_Code FROM {L} L INNER JOIN {H} H
        ON H.A_Num = L.Num WHERE L.ID = :ID)sql"_s),
                                   {{u"ID"_s, id}});
    if (line.isEmpty())
        ctx.fail(LineMissing);
    const qint64 aNum = line.rows[0][0].toLongLong();
    if (line.rows[0][1].toInt() == 1)
        ctx.fail(LineInFinalVoucher);
    // A document's line is removed with its document, never alone: the document would stand unposted.
    if (line.rows[0][2].toInt() == 1 || line.rows[0][3].toInt() == 1 || !line.rows[0][4].isNull())
        ctx.fail(LineMadeBySystem);
    // D_VB is matched by line ID against Sanad. Sanad2 is a separate table, so the test is limited
    // to grade 1, where the ID means the same line.
    if (set.reconciled &&
        ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Sanad_ID = :ID AND Verified = 1)sql"_s,
                      {{u"ID"_s, id}})
                .toInt() > 0)
        ctx.fail(LineReconciled);
    // Has to come before the DELETE, because the amounts to take back are read from the line
    // itself. The header's totals are summed after it, when the line is gone.
    moveTurnover(ctx.db, set, u"ID = :ID"_s, {{u"ID"_s, id}}, -1);
    ctx.db.exec(sql(set, uR"sql(DELETE FROM {L} WHERE ID = :ID)sql"_s), {{u"ID"_s, id}});
    refreshTotals(ctx.db, set, aNum);
    return LineDeleted;
}

int finalise(engine::ProcedureContext& ctx, const VoucherSet& set)
{
    // Puts the result in Mes for success and refusal alike, and does so before fail, which ends
    // the procedure for any code but Finalised.
    auto answer = [&ctx](int code) {
        ctx.setOutput(u"Mes"_s, code);
        if (code != Finalised)
            ctx.fail(code);
        return code;
    };
    const auto header = headerByNumber(ctx.db, set, u"M_Num"_s, ctx.param(u"M_Num"_s).toLongLong());
    if (!header)
        return answer(FinaliseNoVoucher);
    const auto sums = ctx.db.query(sql(set, uR"sql(
            SELECT COUNT(*), COALESCE(SUM(BEDEH), 0), COALESCE(SUM(BESTAN), 0)
            FROM {L} WHERE Num = :A)sql"_s),
                                   {{u"A"_s, header->aNum}});
    // Tested before the balance, because a voucher without lines sums to 0 on both sides and would
    // pass as balanced.
    if (sums.rows[0][0].toLongLong() == 0)
        return answer(FinaliseEmpty);
    // The lines are summed here rather than trusting the header's totals, which a direct write may have left
    // behind.
    if (sums.rows[0][1].toLongLong() != sums.rows[0][2].toLongLong())
        return answer(FinaliseUnbalanced);
    // Brings the header in line with the sums just checked before it is locked, so the finalised
    // voucher shows the totals of its lines.
    refreshTotals(ctx.db, set, header->aNum);
    const QVariant user = ctx.param(u"Locked_User"_s);
    ctx.db.exec(sql(set, uR"sql(
            UPDATE {H} SET Fiexd = 1, Locked_Date = :Now, Locked_User = :User
            WHERE A_Num = :A)sql"_s),
                {{u"Now"_s, core::serverNow().iso},
                 {u"User"_s, user.isNull() ? QVariant() : QVariant(user.toString())},
                 {u"A"_s, header->aNum}});
    return answer(Finalised);
}

int unfinalise(engine::ProcedureContext& ctx, const VoucherSet& set)
{
    // The same pattern as in finalise, but the output is named Msg here.
    auto answer = [&ctx](int code) {
        ctx.setOutput(u"Msg"_s, code);
        if (code != Unfinalised)
            ctx.fail(code);
        return code;
    };
    const auto header = headerByNumber(ctx.db, set, u"M_Num"_s, ctx.param(u"M_Num"_s).toLongLong());
    if (!header)
        return answer(UnfinaliseNoVoucher);
    if (!header->finalised)
        return answer(UnfinaliseNotFinal);
    // Once the year's accounts are closed, opening a voucher would change balances the closing carried
    // forward.
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM Special_Voucher WHERE S_Type = 'CloseAcc')sql"_s).toInt() >
        0)
        return answer(UnfinaliseClosed);
    const engine::Params a{{u"A"_s, header->aNum}};
    // Verified reconciliation rows block reopening unless Del_VB is set. When it is set, all D_VB
    // rows of the voucher go, verified or not; when it is not, unverified rows stay as they are.
    // Grade 2 ignores Del_VB.
    if (set.reconciled) {
        const bool verified =
            ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Nu_A_Sanad = :A AND Verified = 1)sql"_s, a)
                .toInt() > 0;
        if (verified && !ctx.param(u"Del_VB"_s).toBool())
            return answer(UnfinaliseReconciled);
        if (ctx.param(u"Del_VB"_s).toBool())
            ctx.db.exec(uR"sql(DELETE FROM D_VB WHERE Nu_A_Sanad = :A)sql"_s, a);
    }
    ctx.db.exec(sql(set, uR"sql(
            UPDATE {H} SET Fiexd = 0, Locked_Date = NULL, Locked_User = NULL
            WHERE A_Num = :A)sql"_s),
                a);
    return answer(Unfinalised);
}

// Removes a grade-1 voucher with its lines, reconciliation rows and special-voucher entry. All
// refusals come before the first write.
int Del_Sanad(engine::ProcedureContext& ctx)
{
    const VoucherSet& set = kGrade1;
    const auto header = headerByNumber(ctx.db, set, u"M_Num"_s, ctx.param(u"Sanad_Nu"_s).toLongLong());
    if (!header)
        ctx.fail(VoucherMissing);
    const engine::Params a{{u"A"_s, header->aNum}};
    // A temporary-account closing voucher is undone whole, finalised or not: its lines are the system's.
    bool temporaryClosing = false;
    const auto special =
        ctx.db.query(uR"sql(SELECT S_Type, S_Type_Kind FROM Special_Voucher WHERE A_Num = :A)sql"_s, a);
    // The key -1 marks the opening voucher even when Special_Voucher has no row for it.
    if (header->aNum == -1)
        ctx.fail(VoucherIsOpening);
    // A CloseAcc row of kind "tmp" lets the voucher past the system-line and finalised checks
    // below; a CloseAcc row of another kind is refused. The check on verified reconciliations
    // applies to both.
    for (const auto& row : special.rows) {
        if (row[0].toString() == QLatin1String("OpenAcc"))
            ctx.fail(VoucherIsOpening);
        if (row[0].toString() == QLatin1String("CloseAcc")) {
            if (row[1].toString() != QLatin1String("tmp"))
                ctx.fail(VoucherIsYearClosing);
            temporaryClosing = true;
        }
    }
    if (!temporaryClosing && ctx.db.scalar(uR"sql(
                SELECT COUNT(*) FROM Sanad WHERE Num = :A AND (Auto_Create = 1 OR Edit_FLag = 1
                OR Act_Code IS NOT NULL))sql"_s,
                                           a)
                                     .toInt() > 0)
        ctx.fail(VoucherHasAutoLines);
    if (!temporaryClosing && header->finalised)
        ctx.fail(VoucherIsFinal);
    // The bank's operation would lose a line it verified without a word.
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Nu_A_Sanad = :A AND Verified = 1)sql"_s, a)
            .toInt() > 0)
        ctx.fail(VoucherReconciled);
    // The turnover is read from the lines, so it is taken back before they are deleted. The header
    // is deleted too, so no refreshTotals is needed.
    moveTurnover(ctx.db, set, u"Num = :A"_s, a, -1);
    ctx.db.exec(uR"sql(DELETE FROM D_VB WHERE Nu_A_Sanad = :A AND Verified = 0)sql"_s, a);
    ctx.db.exec(uR"sql(DELETE FROM Sanad WHERE Num = :A)sql"_s, a);
    ctx.db.exec(uR"sql(DELETE FROM Special_Voucher WHERE A_Num = :A)sql"_s, a);
    ctx.db.exec(uR"sql(DELETE FROM HeadS WHERE A_Num = :A)sql"_s, a);
    return VoucherDeleted;
}

// Source and destination of a merge or copy; the destination is created under its number when asked.
std::pair<qint64, qint64> moveEnds(engine::ProcedureContext& ctx, bool copy)
{
    const qint64 dest = ctx.param(u"DestNum"_s).toLongLong();
    const qint64 source = ctx.param(u"SurcNum"_s).toLongLong();
    if (dest < 1 || source < 1)
        ctx.fail(MoveBelowOne);
    if (dest == source)
        ctx.fail(copy ? MoveSameVoucher : MoveError);
    const auto from = headerByNumber(ctx.db, kGrade1, u"M_Num"_s, source);
    if (!from)
        ctx.fail(MoveNoVoucher);
    auto to = headerByNumber(ctx.db, kGrade1, u"M_Num"_s, dest);
    if (!to) {
        if (!ctx.param(u"BuildDestIfNotExists"_s).toBool())
            ctx.fail(MoveNoVoucher);
        // The new voucher takes the source's User_Date. dest is at least 1 here, so createHeader
        // uses that very number and does not pick the next one. Its refusals are folded into one
        // code: a destination of 3000000000 is out of range there and comes back as
        // MoveCreateError.
        const Created c =
            createHeader(ctx.db, kGrade1, dest,
                         ctx.db.scalar(sql(kGrade1, uR"sql(SELECT User_Date FROM {H} WHERE A_Num = :A)sql"_s),
                                       {{u"A"_s, from->aNum}}));
        if (c.code != 0)
            ctx.fail(MoveCreateError);
        to = Header{c.aNum, false};
    }
    if (from->finalised || to->finalised)
        ctx.fail(MoveFinal);
    return {from->aNum, to->aNum};
}

// Moves the lines to the other voucher with their IDs, accounts and amounts unchanged, so account
// turnover is left alone. The source header stays: merging 500/500 into 200/200 leaves the source
// at 0/0 and the destination at 700/700.
int TransferSanad(engine::ProcedureContext& ctx)
{
    const auto [from, to] = moveEnds(ctx, false);
    ctx.db.exec(uR"sql(UPDATE Sanad SET Num = :To WHERE Num = :From)sql"_s,
                {{u"To"_s, to}, {u"From"_s, from}});
    ctx.db.exec(uR"sql(UPDATE D_VB SET Nu_A_Sanad = :To WHERE Nu_A_Sanad = :From)sql"_s,
                {{u"To"_s, to}, {u"From"_s, from}});
    // An automatic posting names the voucher that holds its lines; they moved.
    ctx.db.exec(uR"sql(UPDATE DirectInSanad SET Sanad_A_Num = :To WHERE Sanad_A_Num = :From)sql"_s,
                {{u"To"_s, to}, {u"From"_s, from}});
    refreshTotals(ctx.db, kGrade1, from);
    refreshTotals(ctx.db, kGrade1, to);
    return MoveDone;
}

// The session's temporary table TmpArticle, when the caller made one; empty otherwise.
engine::ResultSet temporaryArticles(engine::Connection& db)
{
    // The catalogue is asked first because selecting from a table that does not exist is an error,
    // and on PostgreSQL it would abort the whole transaction. PostgreSQL folds unquoted names to
    // lower case, hence the different spelling.
    const QString exists = db.dialect().kind() == engine::EngineKind::Sqlite ? uR"sql(
                SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'
                AND name = 'TmpArticle')sql"_s
                                                                             : uR"sql(
                SELECT COUNT(*) FROM pg_tables WHERE schemaname LIKE 'pg_temp%'
                AND tablename = 'tmparticle')sql"_s;
    if (db.scalar(exists).toInt() == 0)
        return {};
    return db.query(uR"sql(SELECT ID, Acc_Code FROM TmpArticle)sql"_s);
}

// The lines to copy: those listed in TmpArticle (the table parameter, or the session's temporary table
// of that name); when neither lists any, every line of the source. Copies are hand lines: they belong to
// no document.
int CopySanad(engine::ProcedureContext& ctx)
{
    const auto [from, to] = moveEnds(ctx, true);
    const QVariant autoOnly = ctx.param(u"AutoCreateData"_s);
    engine::ResultSet chosen = ctx.table(u"TmpArticle"_s);
    if (chosen.isEmpty())
        chosen = temporaryArticles(ctx.db);
    if (chosen.isEmpty())
        chosen = ctx.db.query(uR"sql(SELECT ID, Acc_Code FROM Sanad WHERE Num = :From ORDER BY ID)sql"_s,
                              {{u"From"_s, from}});
    // The column is found by name, since the rows can come from the caller's table as well as from
    // the queries here.
    const int idColumn = chosen.columnIndex(u"ID"_s);
    // -1 stands for "not given" and switches the filter off in the statements below. 1 copies just
    // the lines with Auto_Create 1, and 0 just those with 0.
    const int autoOnlyValue = autoOnly.isNull() ? -1 : autoOnly.toInt();
    // What the copies add to their accounts and to the destination, checked before any is written.
    QVector<PostingLine> copies;
    // Uses the same conditions as the INSERT below, and the two must stay alike, or the limit
    // would be tested on other lines than those written. An ID from another voucher, or one the
    // filter excludes, is skipped without an error; an ID listed twice counts twice here and is
    // copied twice.
    for (const auto& row : chosen.rows) {
        const engine::ResultSet line = ctx.db.query(uR"sql(
            SELECT Acc_Code, BEDEH, BESTAN FROM Sanad
            WHERE ID = :ID AND Num = :From AND (:Auto = -1 OR Auto_Create = :Auto))sql"_s,
                                                    {{u"ID"_s, row.value(idColumn).toLongLong()},
                                                     {u"From"_s, from},
                                                     {u"Auto"_s, autoOnlyValue}});
        if (line.isEmpty())
            continue;
        const QString acc = line.rows[0][0].toString();
        if (const qint64 debit = line.rows[0][1].toLongLong(); debit != 0)
            copies << PostingLine{acc, false, debit};
        if (const qint64 credit = line.rows[0][2].toLongLong(); credit != 0)
            copies << PostingLine{acc, true, credit};
    }
    // The copies are tested together, because several lines may each fit an account while their
    // sum does not.
    if (turnoverPastLimit(ctx.db, copies, to))
        ctx.fail(MovePastLimit);
    for (const auto& row : chosen.rows) {
        const engine::Params p{{u"ID"_s, row.value(idColumn).toLongLong()},
                               {u"From"_s, from},
                               {u"To"_s, to},
                               {u"Auto"_s, autoOnly.isNull() ? -1 : autoOnly.toInt()},
                               {u"Now"_s, core::serverNow().iso}};
        const QVariant id = ctx.db.scalar(
            u"INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, "
            u"Edit_FLag, "
            "Auto_Create, tarikh) SELECT :To, Acc_Code, Type, BEDEH, BESTAN, NOTE, Comment, ExpenseCenter, "
            "0, 0, :Now "
            "FROM Sanad WHERE ID = :ID AND Num = :From AND (:Auto = -1 OR Auto_Create = :Auto) RETURNING ID"_s,
            p);
        // No ID means the SELECT found no line to copy. Otherwise the turnover is added after the
        // insert, as moveTurnover reads the amounts from the new line.
        if (!id.isNull())
            moveTurnover(ctx.db, kGrade1, u"ID = :ID"_s, {{u"ID"_s, id}}, 1);
    }
    refreshTotals(ctx.db, kGrade1, to);
    return MoveDone;
}

} // namespace

// Posts a whole voucher or nothing, returning its key or the negative code of the first refusal.
// Going through the registered procedures applies the closed-year check and newLine's tests to
// each line.
qint64 postVoucher(engine::Connection& db, const QVector<PostingLine>& lines)
{
    engine::Transaction tx(db);
    // Number 0 asks for the next free one, and with no date given the voucher carries the server's
    // date.
    const engine::ProcResult head = db.call(u"New_Heads"_s, {{u"Sg_NuSanad"_s, 0}});
    if (head.returnValue < 0)
        return head.returnValue;
    for (const PostingLine& line : lines) {
        const engine::ProcResult r = db.call(u"N_Sanad_Record"_s, {{u"Num"_s, head.returnValue},
                                                                   {u"Acc_Code"_s, line.accCode},
                                                                   {u"Type"_s, line.credit ? 1 : 0},
                                                                   {u"price"_s, line.amount},
                                                                   {u"NOTE"_s, line.note},
                                                                   {u"message"_s, 0}});
        if (r.returnValue < 0)
            return r.returnValue; // the guard takes the header and the earlier lines back
    }
    tx.commit();
    return head.returnValue;
}

// Puts the closed-year check in front of the body, so a closed year is refused before the body
// reads or writes anything. The body is moved into the stored function because it runs long after
// this call has returned.
void addVoucherProcedure(const QString& name, engine::Procedure body)
{
    engine::procedures().add(name, [body = std::move(body)](engine::ProcedureContext& ctx) {
        if (yearIsClosed(ctx.db))
            ctx.fail(VoucherYearClosed);
        return body(ctx);
    });
}

// Gives code outside this unit the grade-1 recount; call it after the lines have changed.
void refreshVoucherTotals(engine::Connection& db, qint64 aNum)
{
    refreshTotals(db, kGrade1, aNum);
}

void registerVoucherProcedures()
{
    // Sends each registration below through addVoucherProcedure, so none of them skips the
    // closed-year check.
    struct Guarded {
        void add(const QString& name, engine::Procedure body) { addVoucherProcedure(name, std::move(body)); }
    } reg;
    reg.add(u"New_Heads"_s,
            [](engine::ProcedureContext& ctx) { return newHeads(ctx, kGrade1, u"Sg_NuSanad"_s); });
    // The grades share their code but not their parameter names: the number is Sg_NuSanad or
    // Sg_NuSanad2 here, and the line procedures take the voucher key as Num or S_HID.
    reg.add(u"New_Heads2"_s,
            [](engine::ProcedureContext& ctx) { return newHeads(ctx, kGrade2, u"Sg_NuSanad2"_s); });
    reg.add(u"N_Sanad_Record"_s,
            [](engine::ProcedureContext& ctx) { return newLine(ctx, kGrade1, u"Num"_s); });
    reg.add(u"N_Sanad_Record2"_s,
            [](engine::ProcedureContext& ctx) { return newLine(ctx, kGrade2, u"S_HID"_s); });
    reg.add(u"D_Sanad_Record"_s, [](engine::ProcedureContext& ctx) { return deleteLine(ctx, kGrade1); });
    reg.add(u"D_Sanad_Record2"_s, [](engine::ProcedureContext& ctx) { return deleteLine(ctx, kGrade2); });
    reg.add(u"Sodore_Sanad"_s, [](engine::ProcedureContext& ctx) { return finalise(ctx, kGrade1); });
    reg.add(u"Sodore_Sanad2"_s, [](engine::ProcedureContext& ctx) { return finalise(ctx, kGrade2); });
    reg.add(u"De_Sodore_Sanad"_s, [](engine::ProcedureContext& ctx) { return unfinalise(ctx, kGrade1); });
    reg.add(u"De_Sodore_Sanad2"_s, [](engine::ProcedureContext& ctx) { return unfinalise(ctx, kGrade2); });
    reg.add(u"Del_Sanad"_s, Del_Sanad);
    reg.add(u"TransferSanad"_s, TransferSanad);
    reg.add(u"CopySanad"_s, CopySanad);
}

} // namespace server::accounts

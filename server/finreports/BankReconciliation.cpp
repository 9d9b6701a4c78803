/*
 * Reconciles the voucher lines of bank accounts with the bank's own records, from listing to a
 * numbered operation that can be cancelled. refreshBankLines brings D_VB into step with the
 * vouchers, and listLines shows the result. The user's choices gather as TmpD_VB lines under a
 * TmpH_VB header until issue turns them into an H_VB operation and marks their D_VB rows verified;
 * cancel opens those rows again. The procedures share no state in memory, just these tables. A
 * refusal goes through ctx.fail, and the code after it relies on the call having ended there.
 */
#include "BankReconciliation.h"

#include "LedgerBooks.h"

#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ActivityProcedures.h"
#include "server/core/TemporaryHeaders.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::finreports
{

namespace
{

namespace args = engine::args;

// Used just as a lock name by refreshBankLines; no number is drawn from it here, unlike the
// counter below.
const QString kRefreshCounter = u"D_VB.Refresh"_s;
const QString kOperationCounter = u"H_VB.Nu_VB"_s;

// Creates the operation header and the temporary tables; D_VB, Sanad and HeadS have to exist
// already. The VARCHAR widths of the bank texts and the description are repeated as limits in
// bankFields and setHeader, so change them together.
const char* const kBankReconciliationSchema = R"sql(
CREATE TABLE H_VB (
    ID_VB   IDENTITY,
    Nu_VB   INT NOT NULL,
    Date_VB DATETIME NOT NULL,
    Desc_VB VARCHAR(250),
    User_VB VARCHAR(20)
);
CREATE UNIQUE INDEX IX_H_VB_Nu ON H_VB (Nu_VB);

CREATE TABLE TmpH_VB (
    Id_BankVerify    IDENTITY,
    Nu_BankVerify    INT,
    Type_BankVerify  INT NOT NULL DEFAULT 0,
    User_BankVerify  VARCHAR(20),
    Items_BankVerify INT NOT NULL DEFAULT 0,
    Price_BankVerify MONEY NOT NULL DEFAULT 0,
    Date_BankVerify  DATETIME,
    Desc_BankVerify  VARCHAR(250),
    -- The connection that holds the reconciliation open: the start-up clean-up spares it while that one lives.
    Holder_Session   INT
);
CREATE INDEX IX_TmpH_VB_Nu ON TmpH_VB (Nu_BankVerify);

-- One temporary line per D_VB row and header: a second record replaces the first.
CREATE TABLE TmpD_VB (
    H_ID          BIGINT NOT NULL,
    AutoID_ItemVB BIGINT NOT NULL,
    Bank_ShDate   VARCHAR(10),
    Bank_Sanad_Nu VARCHAR(50),
    Bank_Desc     VARCHAR(250),
    Verify_Desc   VARCHAR(250),
    CONSTRAINT PK_TmpD_VB PRIMARY KEY (H_ID, AutoID_ItemVB)
);
)sql";

// The longest text of each bank field, as the columns hold them.
struct BankFields {
    QVariant date, number, desc, note;
};

// NULL fits any column. The size counts UTF-16 units, so a character outside the basic plane
// counts as two.
bool fits(const QVariant& v, int length)
{
    return v.isNull() || v.toString().size() <= length;
}

// Reads the four optional texts and refuses the call when one is too long, rather than storing it
// cut. Callers run it before their first write.
BankFields bankFields(engine::ProcedureContext& ctx)
{
    const BankFields f{args::optionalText(ctx, u"Bank_shDate"_s), args::optionalText(ctx, u"Bank_Sanad_Nu"_s),
                       args::optionalText(ctx, u"Bank_Desc"_s), args::optionalText(ctx, u"Verify_Desc"_s)};
    if (!fits(f.date, 10) || !fits(f.number, 50) || !fits(f.desc, 250) || !fits(f.note, 250))
        ctx.fail(TmpBankVerifyRefused);
    return f;
}

bool headerExists(engine::Connection& db, qint64 id)
{
    return args::countRows(db, uR"sql(SELECT COUNT(*) FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s,
                           {{u"H"_s, id}}) > 0;
}

// The header's totals from its lines, each at its voucher line's amount of now.
void refreshTotals(engine::Connection& db, qint64 id)
{
    // Counts and sums afresh instead of adding or subtracting, so it can be run after any change
    // and repeated without harm. The price adds both sides and is no balance: a line with BEDEH
    // 300 and one with BESTAN 200 give 2 items and a price of 500. Without lines COALESCE turns
    // the empty sum into 0, as the column is NOT NULL.
    db.exec(uR"sql(
        UPDATE TmpH_VB SET
            Items_BankVerify = (SELECT COUNT(*) FROM TmpD_VB WHERE H_ID = :H),
            Price_BankVerify = (SELECT COALESCE(SUM(S.BEDEH + S.BESTAN), 0)
                                FROM TmpD_VB T JOIN D_VB D ON D.VB_ID = T.AutoID_ItemVB
                                JOIN Sanad S ON S.ID = D.Sanad_ID WHERE T.H_ID = :H)
        WHERE Id_BankVerify = :H)sql"_s,
            {{u"H"_s, id}});
}

// A double holds whole numbers exactly up to 2^53, so a key below that comes through unchanged. A
// missing parameter gives key 0.
qint64 lineKey(engine::ProcedureContext& ctx)
{
    // The forms send the key as a float.
    return qint64(ctx.param(u"AutoID_ItemVB"_s).toDouble());
}

int newHeader(engine::ProcedureContext& ctx, int type)
{
    const qint64 id = ctx.db
                          .scalar(uR"sql(
        INSERT INTO TmpH_VB (Type_BankVerify, User_BankVerify, Holder_Session) VALUES (:Type, :User, :S)
        RETURNING Id_BankVerify)sql"_s,
                                  {{u"Type"_s, type},
                                   {u"User"_s, args::textOrNull(core::sessionUserCode(ctx.db))},
                                   {u"S"_s, ctx.db.sessionId()}})
                          .toLongLong();
    // The header's number is its own identity, known only once the row is inserted, hence the
    // second statement. issue finds the header by this number, while the line procedures use the
    // identity.
    ctx.db.exec(uR"sql(UPDATE TmpH_VB SET Nu_BankVerify = Id_BankVerify WHERE Id_BankVerify = :H)sql"_s,
                {{u"H"_s, id}});
    return int(id);
}

// Records one D_VB row under a temporary header, with the texts of the bank's side. The header,
// the texts and the row are checked before anything is written, and the totals are recomputed
// last.
int recordLine(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"H_ID"_s).toLongLong();
    const qint64 row = lineKey(ctx);
    if (!headerExists(ctx.db, id))
        ctx.fail(TmpBankVerifyRefused);
    const BankFields f = bankFields(ctx);
    // Refuses an unknown key and a row already verified alike, as neither is counted.
    if (args::countRows(ctx.db, uR"sql(SELECT COUNT(*) FROM D_VB WHERE VB_ID = :Row AND Verified = 0)sql"_s,
                        {{u"Row"_s, row}}) == 0)
        ctx.fail(TmpBankVerifyRefused);
    const engine::Params key{{u"H"_s, id}, {u"Row"_s, row}};
    // Deleting first lets a second record of the same row replace the first instead of breaking
    // the primary key. That key includes the header, so two open headers may hold the same row;
    // issue settles which of them gets it.
    ctx.db.exec(uR"sql(DELETE FROM TmpD_VB WHERE H_ID = :H AND AutoID_ItemVB = :Row)sql"_s, key);
    ctx.db.exec(uR"sql(
        INSERT INTO TmpD_VB (H_ID, AutoID_ItemVB, Bank_ShDate, Bank_Sanad_Nu, Bank_Desc, Verify_Desc)
        VALUES (:H, :Row, :Date, :Number, :Desc, :Note))sql"_s,
                {{u"H"_s, id},
                 {u"Row"_s, row},
                 {u"Date"_s, f.date},
                 {u"Number"_s, f.number},
                 {u"Desc"_s, f.desc},
                 {u"Note"_s, f.note}});
    refreshTotals(ctx.db, id);
    return TmpBankVerifyDone;
}

// Removing a line that is not recorded still succeeds: the delete finds nothing and the totals
// come out as they were. A missing header is refused.
int removeLine(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"H_ID"_s).toLongLong();
    if (!headerExists(ctx.db, id))
        ctx.fail(TmpBankVerifyRefused);
    ctx.db.exec(uR"sql(DELETE FROM TmpD_VB WHERE H_ID = :H AND AutoID_ItemVB = :Row)sql"_s,
                {{u"H"_s, id}, {u"Row"_s, lineKey(ctx)}});
    refreshTotals(ctx.db, id);
    return TmpBankVerifyDone;
}

// The lines of a bank as the list chooses them: the bank, the display kind and the range filter, over
// D_VB D, Sanad S and HeadS H. The condition is the program's; every value is bound.
struct LineChoice {
    // Starts with WHERE, so callers append their own conditions with AND. The values it names are
    // in params, and the two must be passed on together.
    QString where;
    engine::Params params;
};

// Builds the filter that listLines and markAll share, so a bulk marking reaches the rows the list
// showed when it gets the same parameters. A filter that is missing or out of its range adds no
// condition.
LineChoice lineChoice(engine::ProcedureContext& ctx)
{
    LineChoice c{uR"sql( WHERE D.Acc_Bank = :Bank)sql"_s, {{u"Bank"_s, args::text(ctx, u"Acc_Bank"_s)}}};
    const QVariant kind = ctx.param(u"VerifyKind"_s);
    // Null or a value other than 0 and 1 lists verified and unverified rows together.
    if (!kind.isNull() && (kind.toInt() == 0 || kind.toInt() == 1)) {
        c.where += uR"sql( AND D.Verified = :Verified)sql"_s;
        c.params.insert(u"Verified"_s, kind.toInt());
    }
    if (!ctx.param(u"AzDate"_s).isNull()) {
        c.where += uR"sql( AND H.User_Date >= :From)sql"_s;
        c.params.insert(u"From"_s, reportDayStart(reportDateParam(ctx, u"AzDate"_s, QDate(1970, 1, 1))));
    }
    // The end day is included whatever time a voucher carries: for 19 March the condition is
    // before the start of 20 March.
    if (!ctx.param(u"TaDate"_s).isNull()) {
        c.where += uR"sql( AND H.User_Date < :ToNext)sql"_s;
        c.params.insert(u"ToNext"_s,
                        reportDayStart(reportDateParam(ctx, u"TaDate"_s, QDate(2050, 1, 1)).addDays(1)));
    }
    const QVariant side = ctx.param(u"R_Type"_s);
    if (!side.isNull() && (side.toInt() == 0 || side.toInt() == 1)) {
        c.where += uR"sql( AND S.Type = :Side)sql"_s;
        c.params.insert(u"Side"_s, side.toInt());
    }
    // The amount is compared with the sum of both sides, as the list shows it; zero means no
    // filter on it.
    const qint64 price = args::positiveMoney(ctx, u"Price"_s);
    if (price > 0) {
        c.where += uR"sql( AND S.BEDEH + S.BESTAN = :Price)sql"_s;
        c.params.insert(u"Price"_s, price);
    }
    const QString note = args::text(ctx, u"Note"_s);
    // The escape character in the SQL has to be the one containsPattern puts before wildcards in
    // the user's text.
    if (!note.isEmpty()) {
        c.where += uR"sql( AND S.NOTE LIKE :Note ESCAPE '!')sql"_s;
        c.params.insert(u"Note"_s, containsPattern(note));
    }
    return c;
}

// Marks or unmarks the rows of the current list in one call. Unmarking is the delete alone;
// marking inserts the rows again with the common date and note.
int markAll(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"H_ID"_s).toLongLong();
    if (!headerExists(ctx.db, id))
        ctx.fail(TmpBankVerifyRefused);
    const bool mark = args::flag(ctx, u"Mark"_s) == 1;
    const BankFields f = bankFields(ctx);
    // The listed rows: the list's choice up to the largest key the form was given, so a row added since
    // is never marked unseen.
    LineChoice c = lineChoice(ctx);
    // With a last key of 120, a row 121 that a refresh added after the list was drawn stays out,
    // even if it meets the filter.
    c.where += uR"sql( AND D.VB_ID <= :Last)sql"_s;
    c.params.insert(u"Last"_s, qint64(ctx.param(u"Last_AutoId"_s).toDouble()));
    c.params.insert(u"H"_s, id);
    const QString listed = uR"sql(
        SELECT D.VB_ID FROM D_VB D JOIN Sanad S ON S.ID = D.Sanad_ID JOIN HeadS H ON H.A_Num = S.Num)sql"_s +
                           c.where;
    // Runs for marking too, since rows recorded earlier would collide with the insert on the
    // primary key. Their bank number and description go with them, because the insert leaves both
    // NULL.
    ctx.db.exec(uR"sql(DELETE FROM TmpD_VB WHERE H_ID = :H AND AutoID_ItemVB IN ()sql"_s + listed + u")"_s,
                c.params);
    if (mark) {
        engine::Params p = c.params;
        p.insert(u"Date"_s, f.date);
        // Bound under a name of its own because :Note may already hold the list's text filter in
        // the same parameters.
        p.insert(u"VerifyNote"_s, f.note);
        // The filter may include verified rows, so the insert excludes them itself. If the form
        // counted 40 unverified rows and one has been verified since, 39 are added and the call is
        // refused.
        const qint64 added = ctx.db.exec(uR"sql(
            INSERT INTO TmpD_VB (H_ID, AutoID_ItemVB, Bank_ShDate, Bank_Sanad_Nu, Bank_Desc, Verify_Desc)
            SELECT :H, D.VB_ID, :Date, NULL, NULL, :VerifyNote
            FROM D_VB D JOIN Sanad S ON S.ID = D.Sanad_ID JOIN HeadS H ON H.A_Num = S.Num)sql"_s +
                                             c.where + uR"sql( AND D.Verified = 0)sql"_s,
                                         p);
        // As many rows as the form listed unverified, or one was verified or left the list meanwhile.
        if (added != ctx.param(u"Lines_Count"_s).toLongLong())
            ctx.fail(TmpBankVerifyLinesChanged);
    }
    refreshTotals(ctx.db, id);
    return TmpBankVerifyDone;
}

// Writes date and description together, so a call that leaves one out clears it. A header may be
// kept without a date, but issue refuses it until it has one.
int setHeader(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"Id_BankVerify"_s).toLongLong();
    if (!headerExists(ctx.db, id))
        ctx.fail(TmpBankVerifyRefused);
    const QDate day = reportDateParam(ctx, u"Date_BankVerify"_s, QDate());
    const QVariant desc = args::optionalText(ctx, u"Desc_BankVerify"_s);
    if (!fits(desc, 250))
        ctx.fail(TmpBankVerifyRefused);
    ctx.db.exec(uR"sql(
        UPDATE TmpH_VB SET Date_BankVerify = :Date, Desc_BankVerify = :Desc WHERE Id_BankVerify = :H)sql"_s,
                {{u"H"_s, id},
                 {u"Date"_s, day.isValid() ? QVariant(reportDayStart(day)) : QVariant()},
                 {u"Desc"_s, desc}});
    return TmpBankVerifyDone;
}

// Does not check that the header exists, so dropping it twice succeeds.
int dropHeader(engine::ProcedureContext& ctx)
{
    const engine::Params h{{u"H"_s, ctx.param(u"Id_BankVerify"_s).toLongLong()}};
    ctx.db.exec(uR"sql(DELETE FROM TmpD_VB WHERE H_ID = :H)sql"_s, h);
    ctx.db.exec(uR"sql(DELETE FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s, h);
    return TmpBankVerifyDone;
}

int listLines(engine::ProcedureContext& ctx)
{
    // Refreshing comes first, so the list includes lines posted since the last one and the
    // header's totals below are taken after removed rows have gone.
    refreshBankLines(ctx.db, args::text(ctx, u"Acc_Bank"_s));
    const QVariant header = ctx.param(u"H_ID"_s);
    if (!header.isNull() && headerExists(ctx.db, header.toLongLong()))
        refreshTotals(ctx.db, header.toLongLong());
    LineChoice c = lineChoice(ctx);
    // The join names :H in any case, so it needs a value even without a header; 0 then stands for
    // none and NewState stays NULL.
    c.params.insert(u"H"_s, header.isNull() ? qint64(0) : header.toLongLong());
    // Note, side and amount come from the voucher line as it is now, not from the copies in D_VB.
    // NewState is 1 for a row recorded under the given header. bankVerifyLineColumns repeats these
    // columns in this order.
    engine::ResultSet rows =
        ctx.db.query(uR"sql(
        SELECT D.VB_ID AS AutoId, D.Acc_Bank, H.M_Num AS Nu_M_Sanad, D.Sanad_ID AS Sanad_RowID,
               S.NOTE AS Note_Sanad, S.Type AS Type_Sanad, S.BEDEH + S.BESTAN AS Price_Sanad,
               H.User_FDate AS ShDate,
               CASE S.Type WHEN 0 THEN 'واريـــــز به حساب' ELSE 'برداشت از حساب' END AS Fa_Type,
               D.Bank_ShDate, D.Bank_Sanad_Nu, D.Bank_Desc, D.Verified, D.Verify_Desc,
               CASE WHEN T.AutoID_ItemVB IS NULL THEN NULL ELSE 1 END AS NewState
        FROM D_VB D
        JOIN Sanad S ON S.ID = D.Sanad_ID
        JOIN HeadS H ON H.A_Num = S.Num
        LEFT JOIN TmpD_VB T ON T.H_ID = :H AND T.AutoID_ItemVB = D.VB_ID)sql"_s +
                         c.where + uR"sql( ORDER BY H.User_Date, H.M_Num, D.Sanad_ID)sql"_s,
                     c.params);
    ctx.addResultSet(std::move(rows));
    return BankVerifyListed;
}

// Tells whether a stored date falls in the fiscal year, both end days included. The text is cut to
// 19 characters to fit the format: "2024-03-20 00:00:00.000" loses its fraction and parses. An
// empty date fails, while a year lacking either bound accepts any valid date.
bool dateInYear(engine::Connection& db, const QVariant& stored)
{
    const QDate day = QDateTime::fromString(stored.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s).date();
    if (!day.isValid())
        return false;
    const auto [first, last] = accounts::fiscalYearBounds(db);
    return !first.isValid() || !last.isValid() || (day >= first && day <= last);
}

// Turns a temporary header into a numbered operation: checks, number, H_VB row, D_VB rows, then
// removal of the temporary data. The D_VB update also copies the voucher's number, side, amount
// and dates as they are at that moment.
int issue(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    ctx.setOutput(u"Nu_VB"_s, 0);
    const auto header = db.query(uR"sql(
        SELECT Id_BankVerify, Date_BankVerify, Desc_BankVerify, User_BankVerify FROM TmpH_VB
        WHERE Nu_BankVerify = :Nu)sql"_s,
                                 {{u"Nu"_s, ctx.param(u"TmpNU_BankVerify"_s).toLongLong()}});
    // The index on Nu_BankVerify is not unique, so exactly one header is demanded before its first
    // row is read.
    if (header.rowCount() != 1)
        ctx.fail(BankVerifyNoHeader);
    const qint64 id = header.rows[0][0].toLongLong();
    const engine::Params h{{u"H"_s, id}};
    // Kept for the comparison after the update, where it is the number of rows that must turn
    // verified.
    const qint64 lines = args::countRows(db, uR"sql(SELECT COUNT(*) FROM TmpD_VB WHERE H_ID = :H)sql"_s, h);
    if (lines == 0)
        ctx.fail(BankVerifyNothing);
    if (accounts::yearIsClosed(db) || !dateInYear(db, header.rows[0][1]))
        ctx.fail(BankVerifyError);
    const qint64 number = engine::allocateNumber(db, kOperationCounter);
    // Gives a number already in use a result code of its own, before the unique index would reject
    // the insert.
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM H_VB WHERE Nu_VB = :Nu)sql"_s, {{u"Nu"_s, number}}) >
        0)
        ctx.fail(BankVerifyNumberTaken);
    const qint64 operation = db.scalar(uR"sql(
        INSERT INTO H_VB (Nu_VB, Date_VB, Desc_VB, User_VB) VALUES (:Nu, :Date, :Desc, :User)
        RETURNING ID_VB)sql"_s,
                                       {{u"Nu"_s, number},
                                        {u"Date"_s, header.rows[0][1]},
                                        {u"Desc"_s, args::textOrNull(header.rows[0][2])},
                                        {u"User"_s, args::textOrNull(header.rows[0][3])}})
                                 .toLongLong();
    // Only rows still unverified and still on their bank turn verified; a row another operation took
    // meanwhile (its transaction waited for this one's row locks or the other way round) is not touched.
    const qint64 verified = db.exec(uR"sql(
        UPDATE D_VB SET Verified = 1, H_ID = :Op, Bank_ShDate = T.Bank_ShDate, Bank_Sanad_Nu = T.Bank_Sanad_Nu,
            Bank_Desc = T.Bank_Desc, Verify_Desc = T.Verify_Desc, Nu_A_Sanad = S.Num, Type_Sanad = S.Type,
            Price_Sanad = S.BEDEH + S.BESTAN, ShDate_Sanad = H.User_FDate, Date_Sanad = H.User_Date
        FROM TmpD_VB T, Sanad S, HeadS H
        WHERE T.H_ID = :H AND T.AutoID_ItemVB = D_VB.VB_ID AND S.ID = D_VB.Sanad_ID
          AND S.Acc_Code = D_VB.Acc_Bank AND H.A_Num = S.Num AND D_VB.Verified = 0)sql"_s,
                                    {{u"H"_s, id}, {u"Op"_s, operation}});
    // If five lines were recorded and another operation has verified one of them since, four rows
    // are updated and the whole issue is refused. By then the H_VB row and those four updates are
    // written, so this relies on the refusal taking them back.
    if (verified != lines)
        ctx.fail(BankVerifyLinesChanged);
    db.exec(uR"sql(DELETE FROM TmpD_VB WHERE H_ID = :H)sql"_s, h);
    db.exec(uR"sql(DELETE FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s, h);
    ctx.setOutput(u"Nu_VB"_s, number);
    return BankVerifyIssued;
}

// Undoes an issued operation by its number. The temporary header it came from is not restored, so
// the rows have to be recorded again.
int cancel(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    if (accounts::yearIsClosed(db))
        ctx.fail(BankVerifyYearClosed);
    const QVariant operation = db.scalar(uR"sql(SELECT ID_VB FROM H_VB WHERE Nu_VB = :Nu)sql"_s,
                                         {{u"Nu"_s, ctx.param(u"Nu_VB"_s).toLongLong()}});
    if (operation.isNull())
        ctx.fail(BankVerifyMissing);
    const engine::Params op{{u"Op"_s, operation.toLongLong()}};
    // D_VB.H_ID holds the operation's identity, not its number. The bank's texts are cleared, but
    // the voucher copies written by issue stay. Being unverified again, the rows are once more
    // subject to refreshBankLines.
    db.exec(uR"sql(
        UPDATE D_VB SET Verified = 0, H_ID = NULL, Verify_Desc = NULL, Bank_ShDate = NULL, Bank_Sanad_Nu = NULL,
            Bank_Desc = NULL
        WHERE H_ID = :Op)sql"_s,
            op);
    db.exec(uR"sql(DELETE FROM H_VB WHERE ID_VB = :Op)sql"_s, op);
    return BankVerifyCancelled;
}

} // namespace

// Makes D_VB match the bank's voucher lines: it removes stale rows, adds missing ones and then
// tidies the temporary lines. Verified rows are left as they are, even if their voucher line has
// changed or gone.
void refreshBankLines(engine::Connection& db, const QString& bankAccount)
{
    // Taken before the first read, because two refreshes at once could both find a line missing
    // and both insert it. One name serves every bank, as a refresh also deletes rows of other
    // banks.
    engine::lockNumber(db, kRefreshCounter);
    const engine::Params bank{{u"Bank"_s, bankAccount}};
    // The bank's rows whose line is gone or left it, and rows of other banks whose line came to it; two
    // statements, so each reads its own index.
    qint64 gone = db.exec(uR"sql(
        DELETE FROM D_VB WHERE Acc_Bank = :Bank AND Verified = 0
          AND NOT EXISTS (SELECT 1 FROM Sanad S WHERE S.ID = D_VB.Sanad_ID AND S.Acc_Code = :Bank))sql"_s,
                          bank);
    gone += db.exec(uR"sql(
        DELETE FROM D_VB WHERE Verified = 0 AND (Acc_Bank IS NULL OR Acc_Bank <> :Bank)
          AND Sanad_ID IN (SELECT ID FROM Sanad WHERE Acc_Code = :Bank))sql"_s,
                    bank);
    db.exec(uR"sql(
        INSERT INTO D_VB (Acc_Bank, Nu_A_Sanad, Sanad_ID, Type_Sanad, Price_Sanad, ShDate_Sanad, Date_Sanad,
                          Verified)
        SELECT S.Acc_Code, S.Num, S.ID, S.Type, S.BEDEH + S.BESTAN, H.User_FDate, H.User_Date, 0
        FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
        WHERE S.Acc_Code = :Bank AND NOT EXISTS (SELECT 1 FROM D_VB D WHERE D.Sanad_ID = S.ID))sql"_s,
            bank);
    // Temporary lines lose their row here just through the two deletes, so without a removal there
    // is nothing to tidy.
    if (gone == 0)
        return;
    // Temporary lines of removed rows go with them, and their headers' totals follow.
    const auto headers = db.query(uR"sql(
        SELECT DISTINCT H_ID FROM TmpD_VB T WHERE NOT EXISTS (SELECT 1 FROM D_VB D WHERE D.VB_ID = T.AutoID_ItemVB))sql"_s);
    // Runs after the headers are read, because once these lines are gone nothing tells which
    // headers they belonged to.
    db.exec(uR"sql(
        DELETE FROM TmpD_VB WHERE NOT EXISTS (SELECT 1 FROM D_VB D WHERE D.VB_ID = TmpD_VB.AutoID_ItemVB))sql"_s);
    for (const engine::Row& r : headers.rows)
        refreshTotals(db, r.value(0).toLongLong());
}

// Must keep the names and order of the SELECT in listLines; a column added there belongs here too.
QStringList bankVerifyLineColumns()
{
    return {u"AutoId"_s,        u"Acc_Bank"_s,    u"Nu_M_Sanad"_s, u"Sanad_RowID"_s, u"Note_Sanad"_s,
            u"Type_Sanad"_s,    u"Price_Sanad"_s, u"ShDate"_s,     u"Fa_Type"_s,     u"Bank_ShDate"_s,
            u"Bank_Sanad_Nu"_s, u"Bank_Desc"_s,   u"Verified"_s,   u"Verify_Desc"_s, u"NewState"_s};
}

void registerBankReconciliation()
{
    // Lets registration be called repeatedly, while the schema, the header kind and the procedures
    // are added once.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({u"finreports_bank_verify"_s,
                               engine::DatabaseKind::Year,
                               62,
                               QString::fromUtf8(kBankReconciliationSchema),
                               {},
                               std::nullopt});
        // The issued operations are classed as documents, and the two temporary tables as scratch.
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"H_VB"_s});
        engine::schemas().classifyTables(engine::TableClass::Scratch, {u"TmpH_VB"_s, u"TmpD_VB"_s});
        // Opening a reconciliation has no procedure name in the list below; newHeader is reached
        // through this header kind.
        core::registerTemporaryHeaderKind(
            kBankVerifyTmpKind, [](engine::ProcedureContext& ctx, int type) { return newHeader(ctx, type); });
        engine::ProcedureRegistry& reg = engine::procedures();
        reg.add(u"usp_BankVerifyList"_s, listLines);
        reg.add(u"N_TmpVB_Record"_s, recordLine);
        reg.add(u"Del_TmpVB_Record"_s, removeLine);
        reg.add(u"usp_TmpVB_MarkAll"_s, markAll);
        reg.add(u"Set_TmpHVB"_s, setHeader);
        reg.add(u"Del_TmpHVB"_s, dropHeader);
        reg.add(u"Sodore_VB"_s, issue);
        reg.add(u"Del_BankVerify"_s, cancel);
    });
}

} // namespace server::finreports

/*
 * Creates and deletes point-of-sale shifts, records and takes back manual cash movements of a
 * cashier, and builds the SQL texts that list them. A movement is stored twice, as two opposite
 * lines of an accounting voucher and as a CashierPeymant row that keeps the keys of those lines,
 * and a deletion follows these keys back. Writers take a counter or lock row before they check, so
 * that a check still holds when the row is written. The first failing check decides the result
 * code, so the order of the checks is part of the behaviour.
 */
#include "CashierShifts.h"

#include "server/accounts/AccountVisibility.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

// Declared outside the namespaces because the definition is a global one. The extern is needed: a
// const pointer at namespace scope would otherwise be local to its source file.
extern const char* const kRepPayCashierTemplate;

namespace server::pos
{

namespace
{

using engine::args::text;

// The two CHECK constraints repeat at table level what Sabte_CashierPayment tests first, a kind of
// 'P' or 'D' and an amount above zero. The unique index likewise backs the duplicate test of
// new_PosShift.
const char* const kCashierShiftTables = R"sql(
-- One shift per date and turn, whichever workstation makes it.
CREATE UNIQUE INDEX IX_Pos_ShiftH_DateTurn ON Pos_ShiftH (ShiftDate, PS_DRowID);

-- A manual movement of money between a cashier's till and a cash box in a shift. Pay_ANum and Pay_LinkId
-- (ours) name the voucher and the link row of its two lines, so a deletion takes back exactly those.
CREATE TABLE CashierPeymant (
    ChP_rId        INT NOT NULL,
    PSh_HID        INT NOT NULL,
    ch_code        VARCHAR(10) NOT NULL,
    chr_Code       VARCHAR(10) NOT NULL,
    PayKind        CHAR(1) NOT NULL,
    PayDesc        NVARCHAR(240) NOT NULL,
    PayValue       MONEY NOT NULL,
    AccCodeTaraf   VARCHAR(20) NOT NULL,
    Pay_NuSanad    INT NOT NULL,
    Pay_DNuInSanad INT NOT NULL,
    Pay_ANum       INT NOT NULL,
    Pay_LinkId     BIGINT NOT NULL,
    Pay_Date       DATETIME NOT NULL,
    PayTime        VARCHAR(8) NOT NULL,
    CONSTRAINT PK_CashierPeymant PRIMARY KEY (ChP_rId),
    CHECK (PayKind IN ('P', 'D')),
    CHECK (PayValue > 0)
);
CREATE INDEX IX_CashierPeymant_Shift ON CashierPeymant (PSh_HID, ch_code, chr_Code);
CREATE INDEX IX_CashierPeymant_Date ON CashierPeymant (Pay_Date);
)sql";

void addCashierPaymentLink(engine::Connection& db)
{
    // LIMIT 0 fetches no rows but still names the columns, which is enough to see whether the
    // column is there. Running the step again therefore changes nothing, where a second ALTER
    // would fail.
    if (!db.query(u"SELECT * FROM LinkNumber LIMIT 0"_s)
             .columns.contains(u"NuCashierPay"_s, Qt::CaseInsensitive))
        db.exec(u"ALTER TABLE LinkNumber ADD COLUMN NuCashierPay BIGINT"_s);
}

qint64 count(engine::Connection& db, const QString& sql, const engine::Params& p)
{
    return engine::args::countRows(db, sql, p);
}

// A date-time parameter as the day's midnight in ISO text; empty when it holds no date.
QString midnightTextOf(const QVariant& v)
{
    // The value may arrive as a date-time, a date or a text, depending on the caller. From a text
    // only the first ten characters count, so a time of 14:30:00 behind the date is replaced by
    // 00:00:00. The fixed form matters because the result is compared with ShiftDate for equality.
    QDate d;
    if (v.metaType().id() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (v.metaType().id() == QMetaType::QDate)
        d = v.toDate();
    else
        d = QDate::fromString(v.toString().trimmed().left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s : QString();
}

// ---- Shifts -------------------------------------------------------------------------------------------

int new_PosShift(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Held from before the duplicate check until the insert, so two workstations opening the same
    // turn cannot both find it free.
    engine::lockNumber(db, u"Pos_ShiftH.Write"_s);
    const QString day = midnightTextOf(ctx.param(u"ShiftDate"_s));
    const qint64 turn = ctx.param(u"PS_DRowID"_s).toLongLong();
    if (day.isEmpty())
        ctx.fail(PosShiftFailed);
    // Both lookups below bind from this set, so the window test and the duplicate test speak of
    // the same day and turn.
    const engine::Params p{{u"Turn"_s, turn}, {u"Day"_s, day}};
    // The turn exists and the date lies inside its schedule's window, both ends included.
    if (count(db, uR"sql(
            SELECT COUNT(*) FROM D_Pos_Schedule D JOIN H_Pos_Schedule H ON H.Row_Id = D.P_RowId
            WHERE D.Row_Id = :Turn AND H.PS_AzDate <= :Day AND H.PS_TaDate >= :Day)sql"_s,
              p) == 0)
        ctx.fail(PosShiftFailed);
    // An existing shift is an ordinary answer given by return, not by ctx.fail; nothing has been
    // written at this point.
    if (count(db, uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE ShiftDate = :Day AND PS_DRowID = :Turn)sql"_s,
              p) > 0)
        return PosShiftExists;
    // The counters start after the rows already there (shifts brought over or made by hand).
    const qint64 id = engine::allocateNumber(
        db, u"Pos_ShiftH.PSh_ID"_s,
        db.scalar(uR"sql(SELECT COALESCE(MAX(PSh_ID), 0) FROM Pos_ShiftH)sql"_s).toLongLong());
    // A code of zero, a negative one or a text that is no number asks for a new code. The code
    // counter is given id - 1 as its starting point, so that on first use it continues level with
    // the ids: for id 8 it starts after 7.
    qint64 code = ctx.param(u"Sg_PShCode"_s).toLongLong();
    if (code <= 0)
        code = engine::allocateNumber(db, u"Pos_ShiftH.PSh_Code"_s, id - 1);
    // Read once, so the opening date and the opening time come from the same moment even when a
    // second or midnight passes in between.
    const core::ServerNow now = core::serverNow();
    db.exec(uR"sql(
        INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, PSh_Desc, PS_DRowID, ShiftDate, OpentAtDate, OpenAtTime)
        VALUES (:Id, :Code, :Desc, :Turn, :Day, :Now, :Time))sql"_s,
            {{u"Id"_s, id},
             {u"Code"_s, QString::number(code)},
             {u"Desc"_s, text(ctx, u"Psh_Desc"_s).left(250)},
             {u"Turn"_s, turn},
             {u"Day"_s, day},
             {u"Now"_s, now.iso},
             {u"Time"_s, now.time}});
    ctx.setOutput(u"PSh_ID"_s, id);
    return PosShiftCreated;
}

// The refusals run from the shift's own state to the rows that refer to it: sales, returns, then
// manual payments. A closed shift with sales therefore answers PosShiftClosed. A new table that
// refers to PSh_ID needs its own check here, before the CheckOnly answer.
int Del_PosShift(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, u"Pos_ShiftH.Write"_s);
    const engine::Params p{{u"S"_s, ctx.param(u"PSh_ID"_s).toLongLong()}};
    const engine::ResultSet shift =
        db.query(uR"sql(SELECT CloseAtDate FROM Pos_ShiftH WHERE PSh_ID = :S)sql"_s, p);
    if (shift.isEmpty())
        ctx.fail(DelPosShiftMissing);
    // CloseAtDate is the mark of a closed shift: NULL means it is still open. The list queries
    // below read it the same way.
    if (!shift.rows[0][0].isNull())
        ctx.fail(PosShiftClosed);
    if (count(db, uR"sql(SELECT COUNT(*) FROM H_Tillery WHERE PSh_ID = :S)sql"_s, p) > 0)
        ctx.fail(PosShiftHasSales);
    if (count(db, uR"sql(SELECT COUNT(*) FROM Pos_BVajh WHERE PSh_ID = :S)sql"_s, p) > 0)
        ctx.fail(PosShiftHasReturns);
    if (count(db, uR"sql(SELECT COUNT(*) FROM CashierPeymant WHERE PSh_HID = :S)sql"_s, p) > 0)
        ctx.fail(PosShiftHasPayments);
    // Placed after all refusals, so a trial call gets the same answer as the real deletion would,
    // short of the delete itself.
    if (engine::args::flag(ctx, u"CheckOnly"_s) == 1)
        return PosShiftDeletable;
    db.exec(uR"sql(DELETE FROM Pos_ShiftH WHERE PSh_ID = :S)sql"_s, p);
    return PosShiftDeleted;
}

// ---- Manual cashier payments --------------------------------------------------------------------------

int Sabte_CashierPayment(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 shift = ctx.param(u"PSh_HID"_s).toLongLong();
    const QString station = text(ctx, u"ch_code"_s);
    const QString cashier = text(ctx, u"chr_Code"_s);
    const QString kind = text(ctx, u"PayKind"_s).toUpper();
    const QString desc = text(ctx, u"PayDesc"_s);
    // The amount is held as a whole number, so the two voucher lines and the stored row carry
    // exactly the same figure.
    const qint64 amount = engine::args::money(ctx, u"PayValue"_s);
    const QString counter = text(ctx, u"AccCodeTaraf"_s);
    const qint64 voucher = ctx.param(u"sg_NuSanad"_s).toLongLong();
    // The row's number first: its counter row orders two workstations recording at once.
    const qint64 id = engine::allocateNumber(db, u"CashierPeymant.ChP_rId"_s);
    if (accounts::yearIsClosed(db))
        ctx.fail(CashierPaymentYearClosed);
    const engine::Params who{{u"S"_s, shift}, {u"Ch"_s, station}, {u"Chr"_s, cashier}};
    // The plain tests come first, and the || stops at the first hit, so a bad kind or an empty
    // description is refused without a query. A voucher number of 0 is allowed here and asks for a
    // voucher of its own; only a negative one is refused.
    if ((kind != u"P"_s && kind != u"D"_s) || amount <= 0 || desc.isEmpty() || voucher < 0 ||
        count(db, uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE PSh_ID = :S)sql"_s, who) == 0 ||
        count(db, uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Code = :Ch)sql"_s, who) == 0 ||
        !accounts::isPostable(db, counter))
        ctx.fail(CashierPaymentFailed);
    const engine::ResultSet chr =
        db.query(uR"sql(SELECT Chr_AccCode FROM Cashier WHERE Chr_Code = :Chr)sql"_s, who);
    if (chr.isEmpty())
        ctx.fail(CashierPaymentFailed);
    const QString cashierAcc = chr.rows[0][0].toString().trimmed();
    // The cashier's account must differ from the counter-account: with both lines on one account
    // the movement would cancel itself out. It must also take postings itself, as was required of
    // the counter-account above.
    if (cashierAcc.isEmpty() || cashierAcc == counter || !accounts::isPostable(db, cashierAcc))
        ctx.fail(CashierPaymentNoAccount);
    // Three separate marks end the cashier's work here: the whole shift is closed, the cashier has
    // a closing row at this station, or a settlement row. Any one is enough, since a later
    // movement would change a till that has already been counted up.
    if (count(db, uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE PSh_ID = :S AND CloseAtDate IS NOT NULL)sql"_s,
              who) > 0 ||
        count(db, uR"sql(
            SELECT COUNT(*) FROM Pos_ShiftD WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s,
              who) > 0 ||
        count(db, uR"sql(
            SELECT COUNT(*) FROM Pos_ShiftVajh WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s,
              who) > 0)
        ctx.fail(CashierPaymentShiftClosed);

    // 'P': the money goes into the till, so the cashier owes it; 'D': it leaves the till for the cash box.
    const bool paid = kind == u"P"_s;
    const core::ServerNow now = core::serverNow();
    // The movement's own number is the document key, which is one reason why it is allocated
    // before the posting.
    accounts::DocumentPosting posting;
    posting.voucherNumber = voucher;
    posting.link = accounts::DocumentLink::CashierPayment;
    posting.documentKey = id;
    // Both lines carry the same amount and opposite flags, so they balance. For a 'P' of 500000
    // the cashier's line gets false and the counter-account true; for a 'D' the two change places.
    posting.lines = {accounts::PostingLine{cashierAcc, !paid, amount, desc.left(240)},
                     accounts::PostingLine{counter, paid, amount, desc.left(240)}};
    const accounts::PostedDocument posted = accounts::postDocument(db, posting);
    // Posting codes are translated into this procedure's own codes, and an unlisted one ends as
    // the general failure. The cases need no break because ctx.fail does not come back.
    switch (posted.code) {
    case 0:
        break;
    case accounts::PostingVoucherMissing:
        ctx.fail(CashierPaymentVoucherMissing);
    case accounts::PostingVoucherFinal:
        ctx.fail(CashierPaymentVoucherFinal);
    case accounts::PostingYearClosed:
        ctx.fail(CashierPaymentYearClosed);
    default:
        ctx.fail(CashierPaymentFailed);
    }
    // The place of this movement among the manual payments of its voucher. The new row is not
    // inserted yet, hence the + 1: with two already there it becomes 3. Ordinary voucher lines are
    // not counted.
    const qint64 inVoucher = count(db, uR"sql(SELECT COUNT(*) FROM CashierPeymant WHERE Pay_ANum = :A)sql"_s,
                                   {{u"A"_s, posted.aNum}}) +
                             1;
    // Written after the posting because the voucher number, its internal number and the link id
    // are known only then. Pay_Date keeps the time of day too, which the date filter of the list
    // has to allow for.
    db.exec(uR"sql(
        INSERT INTO CashierPeymant (ChP_rId, PSh_HID, ch_code, chr_Code, PayKind, PayDesc, PayValue, AccCodeTaraf,
            Pay_NuSanad, Pay_DNuInSanad, Pay_ANum, Pay_LinkId, Pay_Date, PayTime)
        VALUES (:Id, :S, :Ch, :Chr, :K, :Desc, :V, :Acc, :M, :InV, :A, :Link, :Now, :Time))sql"_s,
            {{u"Id"_s, id},
             {u"S"_s, shift},
             {u"Ch"_s, station},
             {u"Chr"_s, cashier},
             {u"K"_s, kind},
             {u"Desc"_s, desc.left(240)},
             {u"V"_s, amount},
             {u"Acc"_s, counter},
             {u"M"_s, posted.mNum},
             {u"InV"_s, inVoucher},
             {u"A"_s, posted.aNum},
             {u"Link"_s, posted.linkId},
             {u"Now"_s, now.iso},
             {u"Time"_s, now.time}});
    ctx.setOutput(u"ChP_rId"_s, id);
    ctx.setOutput(u"Pay_NuSanad"_s, posted.mNum);
    ctx.setOutput(u"Pay_DNuInSanad"_s, inVoucher);
    return CashierPaymentStored;
}

// Takes back one movement together with its voucher lines, unless the voucher is final or the year
// is closed.
int Del_CashierPayment(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The same counter row that Sabte_CashierPayment allocates from, so a deletion and a new
    // recording wait for each other.
    engine::lockNumber(db, u"CashierPeymant.ChP_rId"_s);
    // The number alone is not enough: shift, station and cashier must match as well, otherwise the
    // row counts as missing. The LEFT JOIN keeps a movement whose voucher head is gone; its Fiexd
    // is then NULL, reads as 0 and does not block the deletion.
    const engine::ResultSet row = db.query(uR"sql(
        SELECT P.Pay_LinkId, H.Fiexd FROM CashierPeymant P LEFT JOIN HeadS H ON H.A_Num = P.Pay_ANum
        WHERE P.ChP_rId = :Id AND P.PSh_HID = :S AND P.ch_code = :Ch AND P.chr_Code = :Chr)sql"_s,
                                           {{u"Id"_s, ctx.param(u"CP_ID"_s).toLongLong()},
                                            {u"S"_s, ctx.param(u"PSh_HID"_s).toLongLong()},
                                            {u"Ch"_s, text(ctx, u"Ch_Code"_s)},
                                            {u"Chr"_s, text(ctx, u"Chr_Code"_s)}});
    if (row.isEmpty())
        ctx.fail(DelCashierPaymentMissing);
    if (row.rows[0][1].toInt() == 1)
        ctx.fail(DelCashierPaymentFinal);
    if (accounts::yearIsClosed(db))
        ctx.fail(DelCashierPaymentFailed);
    // The link id limits the removal to the lines posted for this movement, so other lines of a
    // shared voucher stay. The lines go first, then the row that holds their key.
    accounts::removeDocumentLines(db, row.rows[0][0].toLongLong());
    db.exec(uR"sql(DELETE FROM CashierPeymant WHERE ChP_rId = :Id)sql"_s,
            {{u"Id"_s, ctx.param(u"CP_ID"_s).toLongLong()}});
    return CashierPaymentDeleted;
}

} // namespace

// The base text ends in WHERE 1 = 1 so that each optional condition can be added with AND,
// whichever of them are present. ShiftState::All adds none.
QString shiftListSql(ShiftState state, bool dated)
{
    QString sql = uR"sql(
        SELECT S.PSh_ID, S.PSh_Code, D.PS_DName, PDate(S.ShiftDate) AS ShiftDate, S.PSh_Desc,
            PDate(S.OpentAtDate) AS OpentAtDate, S.OpenAtTime, PDate(S.CloseAtDate) AS CloseAtDate, S.CloseAtTime
        FROM Pos_ShiftH S LEFT JOIN D_Pos_Schedule D ON D.Row_Id = S.PS_DRowID WHERE 1 = 1)sql"_s;
    if (state == ShiftState::Open)
        sql += u" AND S.CloseAtDate IS NULL"_s;
    else if (state == ShiftState::Closed)
        sql += u" AND S.CloseAtDate IS NOT NULL"_s;
    // Both ends can be included because ShiftDate is stored as midnight: a :To of the last day's
    // midnight still equals that day's shifts.
    if (dated)
        sql += u" AND S.ShiftDate >= :From AND S.ShiftDate <= :To"_s;
    return sql + u" ORDER BY S.ShiftDate DESC, S.PSh_ID DESC"_s;
}

// The inner join leaves out a shift whose turn no longer exists, while shiftListSql keeps it with
// an empty name.
QString openShiftsOfDaySql()
{
    return uR"sql(
        SELECT S.PSh_ID, D.PS_DName, S.PSh_Desc
        FROM Pos_ShiftH S JOIN D_Pos_Schedule D ON D.Row_Id = S.PS_DRowID
        WHERE S.ShiftDate = :Day AND S.CloseAtDate IS NULL
        ORDER BY D.PS_AzTime, S.PSh_ID)sql"_s;
}

QString cashierPaymentListSql(bool byKind, bool dated)
{
    QString sql = uR"sql(
        SELECT P.ChP_rId, P.PSh_HID, P.ch_code, P.chr_Code, P.PayKind,
            CASE P.PayKind WHEN 'P' THEN 'پرداخت' ELSE 'دریافت' END AS PayKindText, P.PayDesc, P.PayValue,
            P.AccCodeTaraf, P.Pay_DNuInSanad, P.Pay_NuSanad, PDate(P.Pay_Date) AS Pay_SDate, P.PayTime,
            R.Chr_Name, R.Chr_Famil, A.Acc_Name, C.Ch_Name, S.PSh_Desc, PDate(S.ShiftDate) AS ShiftDate
        FROM CashierPeymant P
        LEFT JOIN Cashier R ON R.Chr_Code = P.chr_Code
        LEFT JOIN Cash C ON C.Ch_Code = P.ch_code
        LEFT JOIN Pos_ShiftH S ON S.PSh_ID = P.PSh_HID
        LEFT JOIN Accounting_Code A ON A.Acc_Code = P.AccCodeTaraf WHERE 1 = 1)sql"_s;
    if (byKind)
        sql += u" AND P.PayKind = :Kind"_s;
    // Pay_Date carries a time of day, so the upper end is open. For the 5th to the 7th, :To is the
    // 8th, and a payment at 18:00 on the 7th is still found.
    if (dated)
        sql += u" AND P.Pay_Date >= :From AND P.Pay_Date < :To"_s;
    return sql + u" ORDER BY P.Pay_Date DESC, P.ChP_rId DESC"_s;
}

QString cashBoxAccountsSql()
{
    // The first AutoCode row by R_ID names the parent account. The literal ends in AND, so the
    // visibility condition has to follow directly; without it the SQL would be incomplete.
    return uR"sql(
        SELECT A.Acc_Code, A.Acc_Name FROM Accounting_Code A
        WHERE A.P_Code = (SELECT TRIM(Acc_Sandogh) FROM AutoCode ORDER BY R_ID LIMIT 1) AND )sql"_s +
           accounts::visibleAccountCondition(u"A.Acc_Code"_s) + u" ORDER BY A.Acc_Code"_s;
}

QString cashierSettledSql()
{
    // The result is one row with a count: 0 means not settled, and a cashier with several
    // settlement rows gives more than 1.
    return uR"sql(
        SELECT COUNT(*) AS Settled FROM Pos_ShiftVajh WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s;
}

// Announces the tables, the procedures and the print template to their registries. The column step
// for LinkNumber travels with the same schema entry as the table script.
void registerCashierShifts()
{
    // After the counter-sale tables (96), whose shift table it indexes.
    engine::schemas().add({u"pos-shifts"_s, engine::DatabaseKind::Year, 97,
                           QString::fromUtf8(kCashierShiftTables), addCashierPaymentLink, std::nullopt});
    engine::schemas().classifyTables(engine::TableClass::Documents, {u"CashierPeymant"_s});
    auto& reg = engine::procedures();
    reg.add(u"new_PosShift"_s, new_PosShift);
    reg.add(u"Del_PosShift"_s, Del_PosShift);
    reg.add(u"Sabte_CashierPayment"_s, Sabte_CashierPayment);
    reg.add(u"Del_CashierPayment"_s, Del_CashierPayment);
    // The printed movement fills the text objects MTYpe, MCash, MCashier, MPrice, MDate and MDesc.
    core::registerDefaultTemplate({u"RepPayCashier"_s, u"دریافت و پرداخت وجه به صندوقدار"_s, u"فروشگاه"_s,
                                   QByteArray(kRepPayCashierTemplate)});
}

} // namespace server::pos

/*
 * Keeps the bank side of received cheques: the temporary details typed beside a document's lines,
 * and the InFlow rows that stay once the document is issued. The registered procedures write
 * TmpDInFlow through recordDetails, which tells a putting into collection from a settlement by
 * whether an ActionType was sent. The issue reads these details back through the exported
 * functions, opens an InFlow row for a cheque entering collection and closes that row on
 * settlement; cancelling a document reverses either step. The exported functions start no
 * transaction of their own and count on the caller's.
 */
#include "ChequeCollection.h"

#include "ChequeChain.h"
#include "ChequeDocuments.h"

#include "server/accounts/DirectPostings.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// Writing and parsing share this format, so a date stored in TmpDInFlow can be read back by
// readCollectionSettlement.
const QString kCollectionIsoFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// A date parameter as the stored date-time text; null when it is no date.
QVariant collectionDateText(const QVariant& v)
{
    QDateTime d;
    // Text is cut to 19 characters, the length of the format, so trailing fractions of a second do
    // not spoil the parse. Text without a time part does not parse and counts as no date.
    if (v.metaType() == QMetaType::fromType<QDateTime>() || v.metaType() == QMetaType::fromType<QDate>())
        d = v.toDateTime();
    else if (!v.toString().trimmed().isEmpty())
        d = QDateTime::fromString(v.toString().trimmed().left(19), kCollectionIsoFormat);
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // The time of day is dropped: a value at 14:30:00 is stored at 00:00:00 of the same day.
    return QDateTime(d.date(), QTime(0, 0)).toString(kCollectionIsoFormat);
}

// The bank of the in-collection account `account` (its Bank_Acc row under Acc_Bank_InFlow).
QString bankOfInFlowAccount(engine::Connection& db, const QString& account)
{
    // MIN gives one answer when several banks share the account; with no match it gives NULL,
    // which becomes an empty string.
    return db
        .scalar(uR"sql(
            SELECT MIN(B.B_Code) FROM Bank_Acc B JOIN AutoCode A ON TRIM(A.Acc_Bank_InFlow) = B.P_Code
            WHERE B.Acc_Code = :Acc)sql"_s,
                {{u"Acc"_s, account}})
        .toString();
}

// The details of one line; the line must be on the document. Refuses through ctx.
void recordDetails(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 id = ctx.param(u"CscID"_s).toLongLong();
    // Going through a double accepts an id sent as a floating-point number; whole numbers stay
    // exact up to 2^53.
    const qint64 row = qint64(ctx.param(u"ch_AutoId"_s).toDouble());
    const auto line = db.query(uR"sql(
        SELECT L.New_Status, TRIM(L.Ch_DtAccCode) FROM TmpDCsc L WHERE L.CscID = :Id AND L.ch_AutoId = :Row)sql"_s,
                               {{u"Id"_s, id}, {u"Row"_s, row}});
    // fail does not return, so the code below can rely on the first row being there.
    if (line.isEmpty())
        ctx.fail(TmpInFlowRefused);
    const int newStatus = line.rows[0][0].toInt();
    const QString action = ctx.param(u"ActionType"_s).toString().trimmed();
    engine::Params p{{u"Id"_s, id}, {u"Row"_s, row}};
    if (action.isEmpty()) {
        // Putting into collection: the bank must be the one whose in-collection account the line names.
        const QString bank = engine::args::text(ctx, u"BankCode"_s);
        const QVariant date = collectionDateText(ctx.param(u"IF_Date"_s));
        // The query tests bank and account together: a bank that exists but has a different
        // in-collection account counts 0 and is refused.
        if (newStatus != ChequeInCollection || bank.isEmpty() || date.isNull() ||
            db.scalar(uR"sql(
                SELECT COUNT(*) FROM Bank_Acc B JOIN AutoCode A ON TRIM(A.Acc_Bank_InFlow) = B.P_Code
                WHERE B.B_Code = :Bank AND B.Acc_Code = :Acc)sql"_s,
                      {{u"Bank"_s, bank}, {u"Acc"_s, line.rows[0][1]}})
                    .toInt() == 0)
            ctx.fail(TmpInFlowRefused);
        p.insert(u"NuResid"_s, engine::args::optionalText(ctx, u"IF_NuResid"_s));
        p.insert(u"Date"_s, date);
        p.insert(u"Bank"_s, bank);
        p.insert(u"Place"_s, ctx.param(u"Ch_Place"_s).toBool() ? 1 : 0);
        // Delete and insert make a repeated call replace the details instead of adding a second
        // row for the cheque.
        db.exec(uR"sql(DELETE FROM TmpDInFlow WHERE CscID = :Id AND ch_AutoId = :Row)sql"_s, p);
        // ActionType is left out, and its NULL marks collection details: writeCollectionEntry
        // takes rows without an action, readCollectionSettlement rows with one.
        db.exec(uR"sql(
            INSERT INTO TmpDInFlow (CscID, ch_AutoId, IF_NuResid, IF_Date, BankCode, Ch_Place)
            VALUES (:Id, :Row, :NuResid, :Date, :Bank, :Place))sql"_s,
                p);
        return;
    }
    const QVariant date = collectionDateText(ctx.param(u"ActionDate"_s));
    const QVariant expenseParam = ctx.param(u"ActionExpense"_s);
    const qint64 expense = expenseParam.isNull() ? 0 : engine::args::money(ctx, u"ActionExpense"_s);
    // The action must agree with the state already chosen on the line: with New_Status 3 '3'
    // passes, while '2' and '4' are refused.
    if (action.size() != 1 || action.at(0) != collectionActionOf(newStatus) || date.isNull() || expense < 0)
        ctx.fail(TmpInFlowRefused);
    p.insert(u"Action"_s, action);
    p.insert(u"Expense"_s, expense);
    // The charge's text belongs to a charge: none without one.
    p.insert(u"Desc"_s, expense > 0 ? engine::args::optionalText(ctx, u"ExpenseDesc"_s)
                                    : QVariant(QMetaType::fromType<QString>()));
    p.insert(u"Date"_s, date);
    db.exec(uR"sql(DELETE FROM TmpDInFlow WHERE CscID = :Id AND ch_AutoId = :Row)sql"_s, p);
    db.exec(uR"sql(
        INSERT INTO TmpDInFlow (CscID, ch_AutoId, ActionType, ActionExpense, ExpenseDesc, ActionDate)
        VALUES (:Id, :Row, :Action, :Expense, :Desc, :Date))sql"_s,
            p);
}

int N_TmpInFlow_Record(engine::ProcedureContext& ctx)
{
    recordDetails(ctx);
    return TmpInFlowRecorded;
}

// The line goes first because recordTmpChequeLine deletes the cheque's TmpDInFlow row and
// recordDetails needs the line to exist. In the other order the details would be refused or wiped.
int N_TmpCscInFlow_Record(engine::ProcedureContext& ctx)
{
    if (recordTmpChequeLine(ctx) != TmpChequeLineRecorded)
        ctx.fail(TmpInFlowRefused);
    recordDetails(ctx);
    return TmpInFlowRecorded;
}

} // namespace

// Used both when details are typed and again at issue, so a line changed in between to another
// state no longer matches its stored action.
QChar collectionActionOf(int newStatus)
{
    switch (newStatus) {
    case ChequeCollected:
        return kActionCleared;
    case ChequeBounced:
        return kActionBounced;
    case ChequeInHand:
        return kActionTakenBack;
    default:
        return {};
    }
}

CollectionSettlement readCollectionSettlement(engine::Connection& db, qint64 tmpId, qint64 row)
{
    // Details of a putting into collection have no ActionType and are filtered out, so such a line
    // answers found = false.
    const auto r = db.query(uR"sql(
        SELECT ActionType, ActionExpense, ExpenseDesc, ActionDate FROM TmpDInFlow
        WHERE CscID = :Id AND ch_AutoId = :Row AND ActionType IS NOT NULL)sql"_s,
                            {{u"Id"_s, tmpId}, {u"Row"_s, row}});
    CollectionSettlement s;
    if (r.isEmpty())
        return s;
    s.found = true;
    const QString action = r.rows[0][0].toString().trimmed();
    s.action = action.isEmpty() ? QChar() : action.at(0);
    s.expense = r.rows[0][1].toLongLong();
    s.expenseDesc = r.rows[0][2].toString().trimmed();
    // An unreadable date leaves found true and the date invalid; callers have to test both.
    s.date = QDateTime::fromString(r.rows[0][3].toString().left(19), kCollectionIsoFormat);
    return s;
}

// Finds the bank through the cheque's open InFlow row, so it must run before settleCollectionEntry
// changes ActionType from '1'. The pair is in posting order: account to debit, then account to
// credit.
std::pair<QString, QString> collectionChargeAccounts(engine::Connection& db, qint64 row)
{
    const auto r = db.query(uR"sql(
        SELECT TRIM(B.B_Acc_Code) FROM InFlow F JOIN Bank B ON B.B_Code = F.BankCode
        WHERE F.Ch_AutoId = :Row AND F.ActionType = '1')sql"_s,
                            {{u"Row"_s, row}});
    if (r.isEmpty())
        return {};
    const QString current = r.rows[0][0].toString();
    return {accounts::bankChargeAccount(db, current).trimmed(), current};
}

// The details are looked up under the old row, which the line was typed for, while the InFlow row
// is filed under the new one. It has to run before the temporary document is deleted.
void writeCollectionEntry(engine::Connection& db, qint64 tmpId, qint64 oldRow, qint64 newRow,
                          const QString& destination, const QDateTime& date, qint64 idCsc)
{
    const engine::Params p{{u"Id"_s, tmpId},
                           {u"Old"_s, oldRow},
                           {u"New"_s, newRow},
                           {u"Csc"_s, idCsc},
                           {u"Bank"_s, bankOfInFlowAccount(db, destination)},
                           {u"Date"_s, QDateTime(date.date(), QTime(0, 0)).toString(kCollectionIsoFormat)}};
    // The insert copies from a select, so a count of 0 means the line had no collection details
    // and the fallback below is due.
    const qint64 written = db.exec(uR"sql(
        INSERT INTO InFlow (Ch_AutoId, BankCode, IF_Date, IF_NuResid, Ch_Place, ActionType, ActionExpense,
            IF_CscId)
        SELECT :New, D.BankCode, COALESCE(D.IF_Date, :Date), D.IF_NuResid, D.Ch_Place, '1', 0, :Csc
        FROM TmpDInFlow D WHERE D.CscID = :Id AND D.ch_AutoId = :Old AND D.ActionType IS NULL)sql"_s,
                                   p);
    if (written == 0)
        db.exec(uR"sql(
            INSERT INTO InFlow (Ch_AutoId, BankCode, IF_Date, Ch_Place, ActionType, ActionExpense, IF_CscId)
            VALUES (:New, :Bank, :Date, 0, '1', 0, :Csc))sql"_s,
                p);
}

bool settleCollectionEntry(engine::Connection& db, qint64 row, const CollectionSettlement& s, qint64 aNum)
{
    // The test for '1' sits in the update itself, so a cheque settled once matches no row the
    // second time and the answer is false.
    return db.exec(uR"sql(
        UPDATE InFlow SET ActionType = :Action, ActionDate = :Date, ActionExpense = :Expense,
            ExpenseDesc = :Desc, Action_S_A_Num = :A
        WHERE Ch_AutoId = :Row AND ActionType = '1')sql"_s,
                   {{u"Action"_s, QString(s.action)},
                    {u"Date"_s, s.date.toString(kCollectionIsoFormat)},
                    {u"Expense"_s, s.expense},
                    {u"Desc"_s, engine::args::textOrNull(s.expenseDesc)},
                    {u"A"_s, aNum},
                    {u"Row"_s, row}}) == 1;
}

// Serves both kinds of document. Say row 40 in hand became 41 in collection, then 42 collected:
// cancelling the settlement (41, 42) reopens the entry of 41, and cancelling the collection (40,
// 41) deletes it.
void undoCollectionEntries(engine::Connection& db, qint64 oldRow, qint64 newRow)
{
    const engine::Params p{{u"Old"_s, oldRow}, {u"New"_s, newRow}};
    db.exec(uR"sql(DELETE FROM InFlow WHERE Ch_AutoId = :New)sql"_s, p);
    db.exec(uR"sql(
        UPDATE InFlow SET ActionType = '1', ActionDate = NULL, ActionExpense = 0, ExpenseDesc = NULL,
            Action_S_A_Num = NULL
        WHERE Ch_AutoId = :Old AND ActionType <> '1')sql"_s,
            p);
}

void registerChequeCollectionProcedures()
{
    engine::ProcedureRegistry& reg = engine::procedures();
    reg.add(u"N_TmpInFlow_Record"_s, N_TmpInFlow_Record);
    reg.add(u"N_TmpCscInFlow_Record"_s, N_TmpCscInFlow_Record);
}

} // namespace server::treasury

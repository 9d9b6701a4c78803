/*
 * Builds cheque documents in temporary tables, issues them and cancels them. The small procedures
 * fill TmpHCsc and TmpDCsc; issueDocument then checks the whole document, numbers it, posts it to
 * the accounts, moves each cheque through moveCheque and stores the old and new row of each line
 * in D_Csc. Del_Csc walks those pairs to undo the same steps. Received cheques, issued cheques and
 * collection settlements share the one issue routine, told apart by DocumentSide. A refusal may
 * come after rows were written, so the procedures rely on running in a transaction that a failure
 * rolls back.
 */
#include "ChequeDocuments.h"

#include "ChequeChain.h"
#include "ChequeCollection.h"

#include "base/SolarDate.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ServerClock.h"
#include "server/core/TemporaryHeaders.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"

#include <QHash>
#include <QSet>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// The number functions must all be given this same key, or the lock and the counter would no
// longer guard one sequence.
const QString kChequeDocumentCounter = u"H_Csc.Nu_Csc"_s;
const QString kIsoFormat = u"yyyy-MM-dd HH:mm:ss"_s;

bool tmpHeaderExists(engine::Connection& db, qint64 id)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM TmpHCsc WHERE Id_Csc = :Id)sql"_s, {{u"Id"_s, id}}).toInt() >
           0;
}

// The header's totals from its lines: the count and the amount of the cheques they name.
void refreshTmpTotals(engine::Connection& db, qint64 id)
{
    // The count takes in each line, but the sum joins Cheqe, so a line whose cheque row is gone is
    // counted and adds no amount. COALESCE turns the sum of an empty document into 0. The issue
    // does not use these totals; it adds up the prices again.
    db.exec(uR"sql(
        UPDATE TmpHCsc SET
            Csc_Items = (SELECT COUNT(*) FROM TmpDCsc WHERE CscID = :Id),
            SumPrice = (SELECT COALESCE(SUM(C.Ch_Price), 0) FROM TmpDCsc L JOIN Cheqe C ON C.Ch_AutoId = L.ch_AutoId
                        WHERE L.CscID = :Id)
        WHERE Id_Csc = :Id)sql"_s,
            {{u"Id"_s, id}});
}

// The new header's id is the procedure's return value. A kind with a registered maker is handed
// over whole, a missing type reaching that maker as 0; otherwise a missing kind is stored as 4 and
// a missing type as 1. The session id ties the header to the connection that made it.
int NewHeadTemp(engine::ProcedureContext& ctx)
{
    const QVariant kind = ctx.param(u"KindofTmp"_s);
    const QVariant type = ctx.param(u"TypeTemp"_s);
    // Kinds of other subsystems make their own headers; the cheque documents' kind is the default.
    if (!kind.isNull())
        if (const auto make = core::temporaryHeaderMaker(kind.toInt()))
            return (*make)(ctx, type.toInt());
    return int(ctx.db
                   .scalar(uR"sql(
        INSERT INTO TmpHCsc (KindofTmp, TypeTemp, Holder_Session) VALUES (:Kind, :Type, :S)
        RETURNING Id_Csc)sql"_s,
                           {{u"Kind"_s, kind.isNull() ? 4 : kind.toInt()},
                            {u"Type"_s, type.isNull() ? 1 : type.toInt()},
                            {u"S"_s, ctx.db.sessionId()}})
                   .toLongLong());
}

} // namespace

// Checks the cheque and its change of state while the user is still typing, then replaces any
// earlier line for the same cheque. The check is only an early answer: the cheque may move before
// the document is issued, so issueDocument tests it again. N_TmpCscInFlow_Record also builds on
// this function and relies on it clearing old collection details.
int recordTmpChequeLine(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 id = ctx.param(u"CscID"_s).toLongLong();
    const qint64 row = qint64(ctx.param(u"ch_AutoId"_s).toDouble());
    const int status = ctx.param(u"New_Status"_s).toInt();
    const QString dest = engine::args::text(ctx, u"Ch_DtAccCode"_s);
    if (!tmpHeaderExists(db, id) || dest.isEmpty())
        ctx.fail(TmpChequeLineRefused);
    const auto cheque = db.query(uR"sql(
        SELECT Ch_Type, Ch_Status, Ch_IsLastStatus FROM Cheqe WHERE Ch_AutoId = :Row)sql"_s,
                                 {{u"Row"_s, row}});
    // The cheque must exist, be in its current row and have the change in the transition table.
    // New_Status is tested for null on its own because a missing value reads as 0, which is
    // ChequeInHand, a real state.
    if (cheque.isEmpty() || cheque.rows[0][2].toInt() != 1 || ctx.param(u"New_Status"_s).isNull() ||
        !chequeTransitionAllowed(cheque.rows[0][0].toInt(), cheque.rows[0][1].toInt(), status))
        ctx.fail(TmpChequeLineRefused);
    const engine::Params key{{u"Id"_s, id}, {u"Row"_s, row}};
    // A line recorded again drops its collection details with it: they described the earlier choice.
    db.exec(uR"sql(DELETE FROM TmpDInFlow WHERE CscID = :Id AND ch_AutoId = :Row)sql"_s, key);
    db.exec(uR"sql(DELETE FROM TmpDCsc WHERE CscID = :Id AND ch_AutoId = :Row)sql"_s, key);
    // A missing cost stays NULL and so remains distinct from a cost of 0.
    db.exec(uR"sql(
        INSERT INTO TmpDCsc (CscID, ch_AutoId, New_Status, Ch_DtAccCode, ch_CSC_Note, CscCostPrice, CscCostDesc,
            CscCostAcc)
        VALUES (:Id, :Row, :Status, :Dest, :Note, :Cost, :CostDesc, :CostAcc))sql"_s,
            {{u"Id"_s, id},
             {u"Row"_s, row},
             {u"Status"_s, status},
             {u"Dest"_s, dest},
             {u"Note"_s, engine::args::optionalText(ctx, u"ch_CSC_Note"_s)},
             {u"Cost"_s, ctx.param(u"CscCostPrice"_s).isNull()
                             ? QVariant()
                             : QVariant(engine::args::money(ctx, u"CscCostPrice"_s))},
             {u"CostDesc"_s, engine::args::optionalText(ctx, u"CscCostDesc"_s)},
             {u"CostAcc"_s, engine::args::optionalText(ctx, u"CscCostAcc"_s)}});
    // Has to follow the insert, since the totals are read from the stored lines.
    refreshTmpTotals(db, id);
    return TmpChequeLineRecorded;
}

namespace
{

int N_TmpCsc_Record(engine::ProcedureContext& ctx)
{
    return recordTmpChequeLine(ctx);
}

// Only a missing header is refused. Removing a cheque that has no line on the document deletes
// nothing and still succeeds, so the call can be repeated.
int Del_TmpCsc_Record(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"CscID"_s).toLongLong();
    if (!tmpHeaderExists(ctx.db, id))
        ctx.fail(TmpChequeLineRefused);
    const engine::Params key{{u"Id"_s, id}, {u"Row"_s, qint64(ctx.param(u"ch_AutoId"_s).toDouble())}};
    ctx.db.exec(uR"sql(DELETE FROM TmpDInFlow WHERE CscID = :Id AND ch_AutoId = :Row)sql"_s, key);
    ctx.db.exec(uR"sql(DELETE FROM TmpDCsc WHERE CscID = :Id AND ch_AutoId = :Row)sql"_s, key);
    refreshTmpTotals(ctx.db, id);
    return TmpChequeLineRecorded;
}

// Empties the document but keeps its header, whose totals fall to 0, so lines can be added again
// under the same id.
int Del_TmpCsc_Lines(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"CscID"_s).toLongLong();
    if (!tmpHeaderExists(ctx.db, id))
        ctx.fail(TmpChequeLineRefused);
    ctx.db.exec(uR"sql(DELETE FROM TmpDInFlow WHERE CscID = :Id)sql"_s, {{u"Id"_s, id}});
    ctx.db.exec(uR"sql(DELETE FROM TmpDCsc WHERE CscID = :Id)sql"_s, {{u"Id"_s, id}});
    refreshTmpTotals(ctx.db, id);
    return TmpChequeLineRecorded;
}

// Answers by the number of rows deleted: a second call for the same id returns the refusal code as
// a plain result, without going through fail. The line tables are not named here, nor at the end
// of issueDocument, which drops its header in the same way.
int Del_TmpHCsc(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"CscID"_s).toLongLong();
    return ctx.db.exec(uR"sql(DELETE FROM TmpHCsc WHERE Id_Csc = :Id)sql"_s, {{u"Id"_s, id}}) > 0
               ? TmpChequeLineRecorded
               : TmpChequeLineRefused;
}

// A null or blank date clears the stored one. Text is stored cut to 19 characters and without
// parsing; issueDocument parses it later and takes the server's clock when that fails.
int Set_TmpHCsc(engine::ProcedureContext& ctx)
{
    const qint64 id = ctx.param(u"CscID"_s).toLongLong();
    const QVariant date = ctx.param(u"CscDate"_s);
    QVariant stored(QMetaType::fromType<QString>());
    if (date.metaType() == QMetaType::fromType<QDateTime>() ||
        date.metaType() == QMetaType::fromType<QDate>())
        stored = date.toDateTime().toString(kIsoFormat);
    else if (!date.toString().trimmed().isEmpty())
        stored = date.toString().trimmed().left(19);
    const qint64 n = ctx.db.exec(
        uR"sql(
        UPDATE TmpHCsc SET CscDate = :Date, CscDesc = :Desc WHERE Id_Csc = :Id)sql"_s,
        {{u"Id"_s, id}, {u"Date"_s, stored}, {u"Desc"_s, engine::args::optionalText(ctx, u"CscDesc"_s)}});
    return n > 0 ? TmpChequeLineRecorded : TmpChequeLineRefused;
}

int UPD_D_Cheqe(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 row = qint64(ctx.param(u"Ch_AutoId"_s).toDouble());
    const QString number = engine::args::text(ctx, u"N_Ch_No"_s);
    const QString jary = engine::args::text(ctx, u"N_Ch_Jary"_s);
    const QString place = engine::args::text(ctx, u"N_Ch_Place"_s);
    const QDateTime date = ctx.param(u"N_Ch_Date"_s).toDateTime();
    // Only the current row of a received cheque in hand qualifies. Once the cheque has moved on,
    // its details can no longer be changed through this procedure.
    const auto cheque = db.query(uR"sql(
        SELECT Ch_Chain FROM Cheqe
        WHERE Ch_AutoId = :Row AND Ch_Type = 0 AND Ch_Status = 0 AND Ch_IsLastStatus = 1)sql"_s,
                                 {{u"Row"_s, row}});
    if (cheque.isEmpty())
        ctx.fail(UpdChequeNotInHand);
    // User code is not in this test because it may be empty; it is then stored through
    // optionalText.
    if (number.isEmpty() || jary.isEmpty() || place.isEmpty() || !date.isValid())
        ctx.fail(UpdChequeBadValue);
    // Every state repeats the cheque's own data: the whole chain carries the corrected details.
    db.exec(uR"sql(
        UPDATE Cheqe SET Ch_No = :No, Ch_Date = :Date, Ch_ShDate = :ShDate, Ch_Jary = :Jary, Ch_Place = :Place,
            Ch_UserCode = :UserCode
        WHERE Ch_Chain = :Chain)sql"_s,
            {{u"No"_s, number},
             {u"Date"_s, QDateTime(date.date(), QTime(0, 0)).toString(kIsoFormat)},
             {u"ShDate"_s, DateToSolarStr(date)},
             {u"Jary"_s, jary},
             {u"Place"_s, place},
             {u"UserCode"_s, engine::args::optionalText(ctx, u"N_Ch_UserCode"_s)},
             {u"Chain"_s, cheque.rows[0][0]}});
    return ChequeDetailsUpdated;
}

// Each line joins two rows of the same cheque: the new one gives the state and note, the old one
// tells where the cheque came from. The source is the holder's account for a received cheque and
// the giver's account for an issued one. Account names come by left joins, so an account without a
// row shows an empty name and the line stays in the list.
int usp_ReviewCsc(engine::ProcedureContext& ctx)
{
    engine::ResultSet rows = ctx.db.query(uR"sql(
        SELECT N.Ch_No, N.Ch_Price, N.Ch_Status AS F_status,
               TRIM(COALESCE(S.Acc_Name, '')) AS Source, TRIM(COALESCE(T.Acc_Name, '')) AS DesT,
               N.Ch_CSC_Note, N.Ch_Desc, N.Ch_Jary, N.Ch_ShDate, D.CscId
        FROM H_Csc H
        JOIN D_Csc D ON D.CscId = H.Id_Csc
        JOIN Cheqe N ON N.Ch_AutoId = D.Ch_NewAutoId
        JOIN Cheqe O ON O.Ch_AutoId = D.Ch_OldAutoId
        LEFT JOIN Accounting_Code S ON S.Acc_Code = CASE WHEN O.Ch_Type = 1 THEN O.Ch_SeAcc ELSE O.Ch_DtAcc END
        LEFT JOIN Accounting_Code T ON T.Acc_Code = D.Ch_DtAccCode
        WHERE H.Nu_Csc = :Nu
        ORDER BY D.D_CscID)sql"_s,
                                          {{u"Nu"_s, ctx.param(u"Nu_Csc"_s)}});
    // The numeric state is replaced in place by its label, so callers receive text in F_status.
    const int status = rows.columnIndex(u"F_status"_s);
    for (engine::Row& r : rows.rows)
        r[status] = chequeStateLabel(r[status].toInt());
    ctx.addResultSet(std::move(rows));
    return 1;
}

// --- issue ---------------------------------------------------------------------------------------------

struct DocumentLine {
    // One line of the document as the issue works on it: first the temporary line, then the
    // cheque's own data, then what the checks derive from them. It is filled before anything is
    // posted, and the later steps read from here instead of querying the cheque again.
    qint64 row = 0;
    int newStatus = 0;
    QString dest;
    QString note;
    // -1 once loaded from a line whose cheque row no longer exists; it equals neither cheque type,
    // so the state test refuses the line.
    int type = 0;
    int status = 0;
    qint64 price = 0;
    QString seAcc, dtAcc;
    // The Ch_AutoId of the cheque's first row, which firstPayerDebtor relies on, and the same for
    // every later row of that cheque.
    qint64 chain = 0;
    QString debit, credit;
    CollectionSettlement settlement;
    // Both stay empty unless the line has a bank charge; the posting step takes a filled
    // chargeAccount as the sign to add the charge's two entries.
    QString chargeAccount, chargeCurrent;
};

// Collection also concerns received cheques, so issueDocument treats it as received wherever
// accounts and cheque type are chosen.
enum class DocumentSide { Received, Issued, Collection };

// The settlement's procedure answers the same refusals under codes of its own.
int sideCode(DocumentSide side, int code)
{
    if (side != DocumentSide::Collection)
        return code;
    // A code without a case of its own comes out as CollectionChequeChanged, so a new refusal in
    // issueDocument needs a case here to be told apart.
    switch (code) {
    case CscYearClosed:
        return CollectionYearClosed;
    case CscNoTmpHeader:
        return CollectionNoTmpHeader;
    case CscNothingToIssue:
        return CollectionNothingToIssue;
    case CscBadAccount:
        return CollectionBadAccount;
    case CscNumberTaken:
        return CollectionNumberTaken;
    case CscVoucherUnavailable:
        return CollectionVoucherUnavailable;
    default:
        return CollectionChequeChanged;
    }
}

// The first payer's debtor account: the owner's account under the debtors heading of the first row's giver.
QString firstPayerDebtor(engine::Connection& db, qint64 chain)
{
    const QString giver = db.scalar(uR"sql(SELECT TRIM(Ch_SeAcc) FROM Cheqe WHERE Ch_AutoId = :Chain)sql"_s,
                                    {{u"Chain"_s, chain}})
                              .toString();
    // Without the registered function the giver's account itself is the answer. An empty result
    // matches no line, because issueDocument has by then refused empty destinations.
    if (giver.isEmpty() || !engine::procedures().function(u"AccBedehOneHesab"_s))
        return giver;
    const auto r = db.selectFunction(u"AccBedehOneHesab"_s, {{u"AccCode"_s, giver}});
    return r.isEmpty() ? QString() : r.rows[0][0].toString().trimmed();
}

// Being noreturn, it lets the cases of the posting switch end without a break.
[[noreturn]] void refuseOn(engine::ProcedureContext& ctx, DocumentSide side, int code)
{
    ctx.fail(sideCode(side, code));
}

// Runs in a fixed order: read and check the lines, fix number, date and voucher, write the
// document header, post, move the cheques, then test bank balances. The order of the checks
// decides which code a document with several faults is refused with. Posting comes before the
// moves because each new cheque row stores the voucher number that posting returns.
int issueDocument(engine::ProcedureContext& ctx, DocumentSide side)
{
    engine::Connection& db = ctx.db;
    const bool received = side != DocumentSide::Issued;
    const bool collection = side == DocumentSide::Collection;
    const qint64 tmpId = ctx.param(u"TmpCscID"_s).toLongLong();
    // Only the received side reads CscD_Kind. The other two use 0.
    const int list = side == DocumentSide::Received ? ctx.param(u"CscD_Kind"_s).toInt() : 0;
    if (accounts::yearIsClosed(db))
        refuseOn(ctx, side, CscYearClosed);
    const auto header = db.query(uR"sql(
        SELECT TypeTemp, CscDate, CscDesc FROM TmpHCsc WHERE Id_Csc = :Id)sql"_s,
                                 {{u"Id"_s, tmpId}});
    // For received cheques the range test also protects the later lookup in kListState, which uses
    // this value as its index.
    if (header.isEmpty() || (received && (list < ListInHand || list > ListBounced)))
        refuseOn(ctx, side, CscNoTmpHeader);
    const int typeTemp = header.rows[0][0].toInt();
    const QString desc = header.rows[0][2].toString().trimmed();

    // The left join keeps a line whose cheque row has vanished, so the document is refused for it
    // instead of being issued without it.
    const auto lineRows = db.query(uR"sql(
        SELECT L.ch_AutoId, L.New_Status, TRIM(L.Ch_DtAccCode), L.ch_CSC_Note, C.Ch_Type, C.Ch_Status,
               C.Ch_IsLastStatus, C.Ch_Price, TRIM(C.Ch_SeAcc), TRIM(C.Ch_DtAcc), C.Ch_Chain
        FROM TmpDCsc L LEFT JOIN Cheqe C ON C.Ch_AutoId = L.ch_AutoId
        WHERE L.CscID = :Id ORDER BY L.TmpDCsc_ID)sql"_s,
                                   {{u"Id"_s, tmpId}});
    if (lineRows.isEmpty())
        refuseOn(ctx, side, CscNothingToIssue);

    QVector<DocumentLine> lines;
    lines.reserve(lineRows.rowCount());
    for (const engine::Row& r : lineRows.rows) {
        DocumentLine l;
        l.row = r[0].toLongLong();
        l.newStatus = r[1].toInt();
        l.dest = r[2].toString();
        l.note = r[3].toString().trimmed();
        l.type = r[4].isNull() ? -1 : r[4].toInt();
        l.status = r[5].toInt();
        l.price = r[7].toLongLong();
        l.seAcc = r[8].toString();
        l.dtAcc = r[9].toString();
        l.chain = r[10].toLongLong();
        // A received cheque leaves its holder for the destination; an issued one leaves the issued-cheques
        // account it stands in for the bank or the payee.
        l.debit = received ? l.dest : l.seAcc;
        // Example: a received cheque of 500 held at account X and sent to Y debits Y and credits X
        // with 500. An issued cheque standing at account P and cleared by bank Q debits P and
        // credits Q.
        l.credit = received ? l.dtAcc : l.dest;
        lines << l;
    }

    // A settlement is dated by the bank's action, which must fall in the fiscal year.
    QDateTime settledOn;
    if (collection) {
        const auto [first, last] = accounts::fiscalYearBounds(db);
        // The details of all lines are read and checked before any date is compared, so a line
        // without details is reported ahead of another line's date outside the year.
        for (DocumentLine& l : lines) {
            l.settlement = readCollectionSettlement(db, tmpId, l.row);
            if (!l.settlement.found || !l.settlement.date.isValid() ||
                l.settlement.action != collectionActionOf(l.newStatus))
                ctx.fail(CollectionNoDetails);
        }
        for (const DocumentLine& l : lines) {
            const QDate day = l.settlement.date.date();
            // Compared by day with both ends included; a bound that is not valid sets no limit on
            // that side.
            if ((first.isValid() && day < first) || (last.isValid() && day > last))
                ctx.fail(CollectionDateOutsideYear);
            // Keeps the latest date: lines settled on the 3rd, the 7th and the 5th of a month date
            // the document on the 7th.
            if (!settledOn.isValid() || l.settlement.date > settledOn)
                settledOn = l.settlement.date;
        }
    }

    // Remembers accounts that already passed, so an account shared by many lines is asked about
    // once.
    QSet<QString> postable;
    for (const DocumentLine& l : lines)
        for (const QString& acc : {l.debit, l.credit}) {
            if (postable.contains(acc))
                continue;
            // A line whose cheque row is gone names no account: the row test below answers for it.
            if (l.type < 0)
                continue;
            if (acc.isEmpty() || !accounts::isPostable(db, acc))
                refuseOn(ctx, side, CscBadAccount);
            postable.insert(acc);
        }
    // A bank charge goes from the bank's current account to its charges account.
    for (DocumentLine& l : lines) {
        // Lines without a charge are skipped and keep empty charge accounts.
        if (!collection || l.settlement.expense <= 0)
            continue;
        // Must come before the cheques are settled below, since the bank is found through the
        // InFlow row that is still open.
        std::tie(l.chargeAccount, l.chargeCurrent) = collectionChargeAccounts(db, l.row);
        if (l.chargeAccount.isEmpty() || l.chargeCurrent.isEmpty() ||
            !accounts::isPostable(db, l.chargeAccount) || !accounts::isPostable(db, l.chargeCurrent))
            ctx.fail(CollectionNoChargeAccount);
    }

    // The highest number in use goes to the counter functions together with the key, and is also
    // compared below with a typed number.
    const qint64 largest = db.scalar(uR"sql(SELECT COALESCE(MAX(Nu_Csc), 0) FROM H_Csc)sql"_s).toLongLong();
    qint64 number = ctx.param(u"Nu_Csc"_s).toLongLong();
    // A missing Nu_Csc reads as 0 and asks for the next number; any other value is taken as typed
    // by the user.
    if (number == 0) {
        number = engine::allocateNumber(db, kChequeDocumentCounter, largest);
    } else {
        // Locked before the test: two workstations typing one free number meet in order.
        engine::lockNumber(db, kChequeDocumentCounter, largest);
        if (number < 0 ||
            db.scalar(uR"sql(SELECT COUNT(*) FROM H_Csc WHERE Nu_Csc = :N)sql"_s, {{u"N"_s, number}})
                    .toInt() > 0)
            refuseOn(ctx, side, CscNumberTaken);
        // The counter only moves up. With 100 as the largest document and the counter at 105, a
        // typed 120 sets it to 120, while a typed 50 that is free leaves it at 105.
        if (number > qMax(largest, engine::currentNumber(db, kChequeDocumentCounter)))
            engine::setNumber(db, kChequeDocumentCounter, number);
    }

    const QDateTime stored = QDateTime::fromString(header.rows[0][1].toString().left(19), kIsoFormat);
    // The latest settlement date wins, then the date on the temporary header, then the server's
    // clock. settledOn stays invalid for documents that are not settlements.
    const QDateTime date = settledOn.isValid() ? settledOn
                           : stored.isValid()
                               ? stored
                               : QDateTime::fromString(core::serverNow().iso.left(19), kIsoFormat);
    const QString solarDay = DateToSolarStr(date);
    qint64 target = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    // A voucher chosen by the user must exist and not be final. Without a choice the day's open
    // voucher is looked up, unless the setting asked for here is on; then target stays 0 and is
    // passed on like that.
    if (target != 0) {
        const auto chosen =
            db.query(uR"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, target}});
        if (chosen.isEmpty() || chosen.rows[0][0].toInt() == 1)
            refuseOn(ctx, side, CscVoucherUnavailable);
    } else if (!accounts::saveEachActionAtSelfSanad(db)) {
        target = accounts::dayOpenVoucher(db, solarDay);
    }

    // Every line's row must still be the cheque's current one, of the list the document was made from,
    // and the change one of the table: whatever the client sent, a cheque reaches no impossible state.
    static const int kListState[] = {ChequeInHand, ChequeEndorsed, ChequeBounced};
    const int wantedType = received ? ReceivedCheque : IssuedCheque;
    // A settlement starts from cheques in collection, a received document from the state of its
    // list, an issued document from open cheques. A document made from the bounced list thus
    // refuses a cheque that is in hand by now.
    const int wantedState = collection ? ChequeInCollection : received ? kListState[list] : ChequeIssuedOpen;
    for (const DocumentLine& l : lines)
        if (l.type != wantedType || l.status != wantedState ||
            !chequeTransitionAllowed(l.type, l.status, l.newStatus))
            refuseOn(ctx, side, CscChequeChanged);

    // The collection kind needs three things together: the in-hand list, a header of TypeTemp 2
    // and each line going into collection. One line with another new state makes it an ordinary
    // in-hand document.
    int kind = CscKindIssued;
    if (collection) {
        kind = CscKindOnCollection;
    } else if (received) {
        kind = list == ListEndorsed ? CscKindEndorsed : list == ListBounced ? CscKindBounced : CscKindInHand;
        // The collection form builds its documents on a header of TypeTemp 2, every line into collection.
        if (list == ListInHand && typeTemp == 2 &&
            std::all_of(lines.begin(), lines.end(),
                        [](const DocumentLine& l) { return l.newStatus == ChequeInCollection; }))
            kind = CscKindToCollection;
    }

    // Added up from the cheque rows just read, not taken from the temporary header, so the stored
    // total agrees with the amounts posted.
    qint64 sum = 0;
    for (const DocumentLine& l : lines)
        sum += l.price;
    // Inserted before the posting because the cheque steps need its id; voucher and link are
    // filled in at the end, once they are known.
    const qint64 idCsc = db.scalar(uR"sql(
        INSERT INTO H_Csc (Nu_Csc, CscKind, Csc_Date, Csc_ShDate, CscDesc, SumPrice, Csc_Items)
        VALUES (:Nu, :Kind, :Date, :ShDate, :Desc, :Sum, :Items)
        RETURNING Id_Csc)sql"_s,
                                   {{u"Nu"_s, number},
                                    {u"Kind"_s, kind},
                                    {u"Date"_s, date.toString(kIsoFormat)},
                                    {u"ShDate"_s, solarDay},
                                    {u"Desc"_s, engine::args::textOrNull(desc)},
                                    {u"Sum"_s, sum},
                                    {u"Items"_s, int(lines.size())}})
                             .toLongLong();

    accounts::DocumentPosting posting;
    posting.voucherNumber = target;
    posting.date = date;
    posting.link = accounts::DocumentLink::ChequeChange;
    // Del_Csc searches by this same document number when the header holds no link, so the key here
    // and the one there must stay the same.
    posting.documentKey = number;
    posting.lines.reserve(2 * lines.size());
    for (const DocumentLine& l : lines) {
        // The line's own note describes its entries; the document's description stands in when
        // there is none.
        const QString text = l.note.isEmpty() ? desc : l.note;
        posting.lines << accounts::PostingLine{l.debit, false, l.price, text}
                      << accounts::PostingLine{l.credit, true, l.price, text};
        // A cheque of 1000 cleared into the current account with a charge of 5 debits that account
        // with 1000 and credits it with 5, so it gains 995 and the charges account takes 5. Each
        // pair balances by itself.
        if (!l.chargeAccount.isEmpty()) {
            const QString chargeText = l.settlement.expenseDesc.isEmpty() ? text : l.settlement.expenseDesc;
            posting.lines << accounts::PostingLine{l.chargeAccount, false, l.settlement.expense, chargeText}
                          << accounts::PostingLine{l.chargeCurrent, true, l.settlement.expense, chargeText};
        }
    }
    const accounts::PostedDocument posted = accounts::postDocument(db, posting);
    switch (posted.code) {
    case 0:
        break;
    case accounts::PostingYearClosed:
        refuseOn(ctx, side, CscYearClosed);
    case accounts::PostingVoucherMissing:
    case accounts::PostingVoucherFinal:
        refuseOn(ctx, side, CscVoucherUnavailable);
    case accounts::PostingNotPostable:
        refuseOn(ctx, side, CscBadAccount);
    case accounts::PostingPastLimit:
        refuseOn(ctx, side, CscPastLimit);
    default:
        // Closed year, voucher and accounts were checked above, so any other code points to a
        // programming error, not to a refusal the user could act on.
        throw std::logic_error("a checked cheque document's posting was refused");
    }

    for (const DocumentLine& l : lines) {
        // The values follow the field order of ChequeMove: the credited account becomes the giver
        // and the debited one the holder. Both are strings, so swapping them would compile and
        // give the cheque's next document the wrong accounts.
        const MovedCheque moved =
            moveCheque(db, {l.row, l.newStatus, l.credit, l.debit, posted.aNum, l.note});
        // The earlier state test took no lock on the cheque; this one catches a change made since
        // then on another connection.
        if (!moved.moved())
            refuseOn(ctx, side, CscChequeChanged);
        // A settlement closes the entry of the old row, the one that stood in collection. Entering
        // collection, in the branch below, files its entry under the new row instead.
        if (collection && !settleCollectionEntry(db, l.row, l.settlement, posted.aNum))
            refuseOn(ctx, side, CscChequeChanged);
        if (!collection && received && l.newStatus == ChequeInCollection)
            writeCollectionEntry(db, tmpId, l.row, moved.newRow, l.dest, date, idCsc);
        // Del_Csc needs both ids: the new row is the one it removes, the old row the one it makes
        // current again.
        db.exec(uR"sql(
            INSERT INTO D_Csc (CscId, Ch_OldAutoId, Ch_NewAutoId, New_Status, Ch_DtAccCode, Ch_CSC_Note)
            VALUES (:Doc, :Old, :New, :Status, :Dest, :Note))sql"_s,
                {{u"Doc"_s, idCsc},
                 {u"Old"_s, l.row},
                 {u"New"_s, moved.newRow},
                 {u"Status"_s, l.newStatus},
                 {u"Dest"_s, l.dest},
                 {u"Note"_s, engine::args::textOrNull(l.note)}});
        // A bounced cheque handed to its first payer awaits his money: one row per cheque, whether it went
        // to him on the bounce or from the bounced list afterwards.
        const bool toPayer =
            received && ((l.status == ChequeBounced && l.newStatus == ChequeReturnedToOwner) ||
                         (l.newStatus == ChequeBounced && l.dest == firstPayerDebtor(db, l.chain)));
        // The test goes by chain, not by row. If a cheque bounced straight to its payer as row 12
        // and later became row 13 from the bounced list, the entry made for 12 stands and no
        // second one is added.
        if (toPayer)
            db.exec(uR"sql(
                INSERT INTO CheqeReturns (Ch_AutoID, ChR_Place, ChR_Status, ChR_GetMoneyLinkID, ChR_CscId)
                SELECT :New, 'C', 0, 0, :Doc
                WHERE NOT EXISTS (SELECT 1 FROM CheqeReturns R JOIN Cheqe C ON C.Ch_AutoId = R.Ch_AutoID
                                  WHERE C.Ch_Chain = :Chain))sql"_s,
                    {{u"New"_s, moved.newRow}, {u"Doc"_s, idCsc}, {u"Chain"_s, l.chain}});
    }

    // After the posting, with the turnover rows locked by it: a bank drawn on may not go below zero.
    if (!received) {
        // Each bank is tested once, with all lines already posted: a balance of 100 and two
        // cheques of 60 leave -20 and refuse the document, though either cheque alone would pass.
        QStringList banks;
        for (const DocumentLine& l : lines)
            if (l.newStatus == ChequeIssuedCleared && !banks.contains(l.credit))
                banks << l.credit;
        for (const QString& acc : banks)
            if (db.scalar(uR"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = :Acc)sql"_s,
                          {{u"Acc"_s, acc}})
                    .toLongLong() < 0)
                ctx.fail(CscBankOverdrawn);
    }

    // Del_Csc starts from these two values: the voucher tells it whether cancelling is still
    // allowed, the link which entries to remove.
    db.exec(uR"sql(UPDATE H_Csc SET S_A_NUM = :A, IdLinkNumber = :Link WHERE Id_Csc = :Id)sql"_s,
            {{u"A"_s, posted.aNum}, {u"Link"_s, posted.linkId}, {u"Id"_s, idCsc}});
    // Left until the end because writeCollectionEntry still reads the temporary details while the
    // cheques are moved.
    db.exec(uR"sql(DELETE FROM TmpHCsc WHERE Id_Csc = :Id)sql"_s, {{u"Id"_s, tmpId}});
    ctx.setOutput(u"Nu_Csc"_s, number);
    ctx.setOutput(u"Sg_Nu_Sanad"_s, posted.mNum);
    return ChequeDocumentIssued;
}

// Cancels a document by undoing its effects line by line. The cheques' flags are taken off before
// the other refusals are tested, so a later change of a cheque is reported ahead of a final
// voucher, and each refusal from there on needs the rollback to restore the flags.
int Del_Csc(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The left join still finds a document whose voucher has no header row; such a voucher counts
    // as not final.
    const auto doc = db.query(uR"sql(
        SELECT H.Id_Csc, H.S_A_NUM, H.IdLinkNumber, COALESCE(V.Fiexd, 0) FROM H_Csc H
        LEFT JOIN HeadS V ON V.A_Num = H.S_A_NUM
        WHERE H.Nu_Csc = :Nu)sql"_s,
                              {{u"Nu"_s, ctx.param(u"NuCSC"_s).toLongLong()}});
    if (doc.isEmpty())
        ctx.fail(CscNoDocument);
    const qint64 idCsc = doc.rows[0][0].toLongLong();
    const auto lines = db.query(uR"sql(
        SELECT Ch_OldAutoId, Ch_NewAutoId FROM D_Csc WHERE CscId = :Id ORDER BY D_CscID)sql"_s,
                                {{u"Id"_s, idCsc}});
    // Newest first: each row the document made must still be current. Taking the flag off is the test, so a
    // change issued meanwhile on another connection is seen here or waits for this one.
    for (const engine::Row& l : lines.rows)
        if (db.exec(
                uR"sql(UPDATE Cheqe SET Ch_IsLastStatus = 0 WHERE Ch_AutoId = :New AND Ch_IsLastStatus = 1)sql"_s,
                {{u"New"_s, l[1]}}) != 1)
            ctx.fail(CscLaterChange);
    if (doc.rows[0][3].toInt() == 1 || accounts::yearIsClosed(db))
        ctx.fail(CscVoucherFinal);
    // A document stored without its link has it looked up by document number. When neither gives a
    // positive id, there are no entries to test or remove.
    const qint64 link = doc.rows[0][2].isNull()
                            ? accounts::documentLinkId(db, accounts::DocumentLink::ChequeChange,
                                                       ctx.param(u"NuCSC"_s).toLongLong())
                            : doc.rows[0][2].toLongLong();
    // One reconciled entry blocks the whole cancellation, and it is tested before any entry is
    // removed.
    if (link > 0 && accounts::documentLinesReconciled(db, link))
        ctx.fail(CscReconciled);
    if (link > 0)
        accounts::removeDocumentLines(db, link);
    for (const engine::Row& l : lines.rows) {
        const engine::Params p{{u"Old"_s, l[0]}, {u"New"_s, l[1]}};
        db.exec(uR"sql(DELETE FROM CheqeReturns WHERE Ch_AutoID = :New)sql"_s, p);
        undoCollectionEntries(db, l[0].toLongLong(), l[1].toLongLong());
        // The cheque-book leaf goes back to the old row while the new one still exists, since the
        // update after the delete would have lost the row it follows from.
        followChequeLeaf(db, l[1].toLongLong(), l[0].toLongLong());
        db.exec(uR"sql(DELETE FROM Cheqe WHERE Ch_AutoId = :New)sql"_s, p);
        // The old row becomes current only after the new one has lost its flag and been deleted,
        // so the cheque does not have two current rows at any point.
        db.exec(uR"sql(UPDATE Cheqe SET Ch_IsLastStatus = 1 WHERE Ch_AutoId = :Old)sql"_s, p);
    }
    db.exec(uR"sql(DELETE FROM H_Csc WHERE Id_Csc = :Id)sql"_s, {{u"Id"_s, idCsc}});
    return ChequeDocumentDeleted;
}

} // namespace

void registerChequeDocumentProcedures()
{
    engine::ProcedureRegistry& reg = engine::procedures();
    reg.add(u"NewHeadTemp"_s, NewHeadTemp);
    reg.add(u"N_TmpCsc_Record"_s, N_TmpCsc_Record);
    reg.add(u"Del_TmpCsc_Record"_s, Del_TmpCsc_Record);
    reg.add(u"Del_TmpCsc_Lines"_s, Del_TmpCsc_Lines);
    reg.add(u"Del_TmpHCsc"_s, Del_TmpHCsc);
    reg.add(u"Set_TmpHCsc"_s, Set_TmpHCsc);
    reg.add(u"UPD_D_Cheqe"_s, UPD_D_Cheqe);
    reg.add(u"usp_ReviewCsc"_s, usp_ReviewCsc);
    // The three issue procedures differ only in the side they pass; a change in issueDocument
    // therefore reaches all of them.
    reg.add(u"Sodore_Csc_Daryaftee"_s,
            [](engine::ProcedureContext& ctx) { return issueDocument(ctx, DocumentSide::Received); });
    reg.add(u"Sodore_Csc_Pardakhty"_s,
            [](engine::ProcedureContext& ctx) { return issueDocument(ctx, DocumentSide::Issued); });
    reg.add(u"Sodore_Csc_InFlow"_s,
            [](engine::ProcedureContext& ctx) { return issueDocument(ctx, DocumentSide::Collection); });
    // Collection procedures are registered from here, so a caller needs just this one function for
    // both groups.
    registerChequeCollectionProcedures();
    reg.add(u"Del_Csc"_s, Del_Csc);
}

} // namespace server::treasury

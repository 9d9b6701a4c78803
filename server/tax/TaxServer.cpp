/*
 * Keeps one TaxSend row per document, operation and copy, which a workstation moves to 'sending'
 * before it contacts the middleware. TaxSend_Claim creates or finds the row and takes it,
 * TaxSend_Settle writes the outcome on it, and TaxLink_DeleteFailed removes it when the
 * middleware's own row has failed, so that a later claim starts again from 'new'. The updates
 * repeat in their WHERE the state they rely on, and a count of changed rows other than 1 means the
 * step did not happen. registerTaxServer publishes the three procedures by name.
 */
#include "TaxServer.h"

#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"

#include <QDateTime>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

// Declared at global scope on purpose: inside server::tax the same line would name a different
// variable.
extern const char* const kTaxYearSchema;

namespace server::tax
{

namespace
{

// The database's clock, never this workstation's: two workstations whose clocks differ must agree on how
// old a claim is.
QDateTime databaseNow(engine::Connection& db)
{
    // The first 19 characters hold the time down to the second, as in "2024-01-31 08:05:09". A
    // fraction or zone behind them is cut, because the format would not match with it and the time
    // would come out invalid.
    const QString text = db.scalar(u"SELECT "_s + db.dialect().nowText()).toString();
    return QDateTime::fromString(text.left(19), u"yyyy-MM-dd HH:mm:ss"_s);
}

QString stamp(const QDateTime& t)
{
    // The same form that databaseNow reads. Fixed width with the largest unit first means that
    // comparing two such texts gives the same answer as comparing the times.
    return t.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

bool validKind(const QString& kind)
{
    return kind == u"FO"_s || kind == u"BFO"_s;
}

bool validOperation(const QString& op)
{
    return op == u"P"_s || op == u"E"_s || op == u"D"_s;
}

// Works in three steps: insert the row if it is absent, read it, then take it with a conditional
// update. The state read in between picks the answer. Code after a ctx.fail relies on it not
// returning, since nothing tests the same condition again.
int TaxSend_Claim(engine::ProcedureContext& ctx)
{
    // Trimmed and upper-cased before they become part of the key: 'fo ' and 'FO' must find the
    // same row, or one document could hold two sends.
    const QString kind = ctx.param(u"DocKind"_s).toString().trimmed().toUpper();
    const QString op = ctx.param(u"Operation"_s).toString().trimmed().toUpper();
    bool numberOk = false, copyOk = true;
    // A null or blank number does not parse, which leaves numberOk false and is refused below.
    const qint64 number = ctx.param(u"DocNumber"_s).toString().trimmed().toLongLong(&numberOk);
    const QVariant copyValue = ctx.param(u"CopyId"_s);
    // Only a null CopyId means 0. A blank text is not null: it fails to parse, clears copyOk and
    // is refused.
    const qint64 copy = copyValue.isNull() ? 0 : copyValue.toString().trimmed().toLongLong(&copyOk);
    // Cut to 100 characters before it is either stored or compared, so that a longer name still
    // matches its own claim.
    const QString station = ctx.param(u"Workstation"_s).toString().trimmed().left(100);
    const bool retry = ctx.param(u"Retry"_s).toInt() != 0;
    if (!validKind(kind) || !validOperation(op) || !numberOk || number <= 0 || !copyOk || copy < 0 ||
        station.isEmpty())
        ctx.fail(TaxSendBadInput);

    const engine::Params key{{u"K"_s, kind}, {u"N"_s, number}, {u"O"_s, op}, {u"C"_s, copy}};
    const QDateTime dbNow = databaseNow(ctx.db);
    // Two workstations inserting at once: the second waits for the first and inserts nothing.
    engine::Params insert = key;
    insert.insert(u"W"_s, station);
    insert.insert(u"T"_s, stamp(dbNow));
    ctx.db.exec(uR"sql(
        INSERT INTO TaxSend (DocKind, DocNumber, Operation, CopyId, State, Workstation, ClaimedAt)
        VALUES (:K, :N, :O, :C, 'new', :W, :T)
        ON CONFLICT (DocKind, DocNumber, Operation, CopyId) DO NOTHING)sql"_s,
                insert);
    // Whoever inserted it, the row is read back here, with State 'new' if nobody has claimed it
    // yet.
    const engine::ResultSet row = ctx.db.query(uR"sql(
        SELECT SendID, State, Workstation, ClaimedAt FROM TaxSend
        WHERE DocKind = :K AND DocNumber = :N AND Operation = :O AND CopyId = :C)sql"_s,
                                               key);
    const qint64 id = row.value(0, u"SendID"_s).toLongLong();
    const QString state = row.value(0, u"State"_s).toString();
    // Set before the first return, so that the caller gets the id with TaxSendAlreadyAccepted and
    // TaxSendOutcomeUnknown too.
    ctx.setOutput(u"SendID"_s, id);
    if (state == kAccepted)
        return TaxSendAlreadyAccepted;

    if (state == kSending) {
        const bool mine = row.value(0, u"Workstation"_s).toString() == station;
        const QDateTime claimed = QDateTime::fromString(
            row.value(0, u"ClaimedAt"_s).toString().left(19).replace(u'T', u' '), u"yyyy-MM-dd HH:mm:ss"_s);
        // A missing or unreadable claim time counts as abandoned, or the row would block other
        // workstations for good. At 600 seconds a claim still holds; at 601 it is abandoned.
        const bool abandoned = !claimed.isValid() || claimed.secsTo(dbNow) > kAbandonedSendSeconds;
        if (!mine && !abandoned)
            ctx.fail(TaxSendBusy);
        if (!retry) {
            // Left by a crash: what became of that request is unknown, and it stays so whatever this user
            // answers, so that no workstation waits on a claim no one holds. The claim tested again in the
            // write: another workstation may have settled it and taken it afresh since the read.
            const QString still = mine ? u"Workstation = :W"_s : u"(ClaimedAt IS NULL OR ClaimedAt < :Cut)"_s;
            // Cut is the same limit turned into a time: at 12:10:00 it is 12:00:00, and only
            // claims stamped earlier match. Just the parameter named in the chosen condition is
            // bound.
            engine::Params p{{u"T"_s, stamp(dbNow)}, {u"Id"_s, id}};
            if (mine)
                p.insert(u"W"_s, station);
            else
                p.insert(u"Cut"_s, stamp(dbNow.addSecs(-kAbandonedSendSeconds)));
            if (ctx.db.exec(uR"sql(
                UPDATE TaxSend SET State = 'unknown', SettledAt = :T
                WHERE SendID = :Id AND State = 'sending' AND %1)sql"_s.arg(still),
                            p) != 1)
                ctx.fail(TaxSendBusy);
            return TaxSendOutcomeUnknown;
        }
    } else if (state == kUnknown) {
        if (!retry)
            return TaxSendOutcomeUnknown;
    } else if (state != u"new"_s && state != kRefused && state != kUndelivered) {
        ctx.fail(TaxSendBusy);
    }
    // The state is tested again in the write: another workstation may have taken it since the read.
    const QString ref = ctx.param(u"RefUid"_s).toString().trimmed().left(100);
    // Clears the result of the last attempt, so that the row shows no old answer while the new
    // send runs. A blank RefUid is bound as null, and COALESCE then keeps the one already stored.
    const qint64 taken =
        ctx.db.exec(uR"sql(
        UPDATE TaxSend SET State = 'sending', Workstation = :W, ClaimedAt = :T, SettledAt = NULL,
            ResultKind = NULL, ResultDesc = NULL, RefUid = COALESCE(:R, RefUid)
        WHERE SendID = :Id AND State = :S)sql"_s,
                    {{u"W"_s, station},
                     {u"T"_s, stamp(dbNow)},
                     {u"R"_s, ref.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ref)},
                     {u"Id"_s, id},
                     {u"S"_s, state}});
    if (taken != 1)
        ctx.fail(TaxSendBusy);
    return TaxSendClaimed;
}

int TaxSend_Settle(engine::ProcedureContext& ctx)
{
    const QString state = ctx.param(u"State"_s).toString().trimmed();
    // 'sending' and 'new' are refused here: a row becomes 'sending' only through a claim. The text
    // is compared with its case, so 'Accepted' fails.
    if (state != kAccepted && state != kRefused && state != kUnknown && state != kUndelivered)
        ctx.fail(TaxSendBadState);
    const QVariant kind = ctx.param(u"ResultKind"_s);
    const QVariant desc = ctx.param(u"ResultDesc"_s);
    // An 'unknown' row can still get its real outcome later, while 'accepted', 'refused' and
    // 'undelivered' match no row here and end in TaxSendNotOpen. A null ResultKind is kept null,
    // because toInt would turn it into 0.
    const qint64 written =
        ctx.db.exec(uR"sql(
        UPDATE TaxSend SET State = :S, SettledAt = :T, ResultKind = :RK, ResultDesc = :RD
        WHERE SendID = :Id AND State IN ('sending', 'unknown'))sql"_s,
                    {{u"S"_s, state},
                     {u"T"_s, stamp(databaseNow(ctx.db))},
                     {u"RK"_s, kind.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(kind.toInt())},
                     {u"RD"_s, desc.isNull() ? QVariant(QMetaType::fromType<QString>())
                                             : QVariant(desc.toString().left(1000))},
                     {u"Id"_s, ctx.param(u"SendID"_s).toLongLong()}});
    if (written != 1)
        ctx.fail(TaxSendNotOpen);
    return TaxSendSettled;
}

int TaxLink_DeleteFailed(engine::ProcedureContext& ctx)
{
    const engine::Params id{{u"Id"_s, ctx.param(u"rID"_s).toLongLong()}};
    // Read before the delete, which takes away the only path from rID to the document. The left
    // join keeps a row that has no LinkNumber; both its numbers are then null.
    const engine::ResultSet row = ctx.db.query(uR"sql(
        SELECT T.InVoiceKind, L.NuFO, L.NuBFO FROM LinkNumberTax T LEFT JOIN LinkNumber L ON L.LinkId = T.LinkId
        WHERE T.rID = :Id AND T.IQ_Status = 'FAILED')sql"_s,
                                               id);
    if (row.rowCount() != 1)
        ctx.fail(TaxLinkNotFailed);
    ctx.db.exec(uR"sql(DELETE FROM LinkNumberTax WHERE rID = :Id AND IQ_Status = 'FAILED')sql"_s, id);
    // A blank operation is matched as 'P' in the delete below.
    const QString op = row.value(0, u"InVoiceKind"_s).toString().trimmed().toUpper();
    const QVariant sale = row.value(0, u"NuFO"_s), back = row.value(0, u"NuBFO"_s);
    // A positive NuFO decides for the sale even when NuBFO is set as well.
    const bool isSale = !sale.isNull() && sale.toLongLong() > 0;
    // With no positive number on either side there is no document to release, so only the
    // middleware's row goes.
    if (!isSale && (back.isNull() || back.toLongLong() <= 0))
        return TaxLinkDeleted;
    // Ours of that document and operation, whatever copy: the middleware's row names no copy, and a
    // document has one live send of an operation at a time.
    ctx.db.exec(uR"sql(
        DELETE FROM TaxSend WHERE DocKind = :K AND DocNumber = :N AND Operation = :O AND State <> 'sending')sql"_s,
                {{u"K"_s, isSale ? u"FO"_s : u"BFO"_s},
                 {u"N"_s, isSale ? sale.toLongLong() : back.toLongLong()},
                 {u"O"_s, op.isEmpty() ? u"P"_s : op}});
    return TaxLinkDeleted;
}

} // namespace

void registerTaxServer()
{
    // Later calls do nothing, and a concurrent one waits until the first has finished registering.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add(
            {u"tax"_s, engine::DatabaseKind::Year, 79, QString::fromUtf8(kTaxYearSchema), {}, std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"LinkNumberTax"_s, u"TaxSend"_s});
        engine::procedures().add(u"TaxSend_Claim"_s, TaxSend_Claim);
        engine::procedures().add(u"TaxSend_Settle"_s, TaxSend_Settle);
        engine::procedures().add(u"TaxLink_DeleteFailed"_s, TaxLink_DeleteFailed);
    });
}

} // namespace server::tax

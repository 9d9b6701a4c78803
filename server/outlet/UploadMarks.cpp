// The sent marks of the uploads to the head office. Each mark is one call, so a mark and what goes with
// it (the operation ids of every customer, the cash-count summary still to send) commit together or not
// at all; the engine calls one only after the head office accepted what it marks.
#include "OutletTables.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::outlet
{

namespace
{

enum UploadMarkResult {
    MarkNoRow = -1,      // no row of that identity to mark
    MarkBadActId = -2,   // an operation id that is neither positive nor -1
    MarkBadActKind = -3, // an operation of a kind other than FO or BFO
};

bool validActId(qint64 id)
{
    return id > 0 || id == -1;
}

// Oz_MarkShiftSent (PSh_ID, Ch_Code, Chr_Code, CntFoActID, CntBFoActID, ShiftDate, Acts): the closing
// record of the triple sent, with the head office's ids of its last sales and returns, every customer's
// id in OzShiftSentAct (Acts: Doc_Kind "FO"/"BFO", Acc_Code, G_Code, OzActID; an earlier send of the
// record is replaced) and its cash-count summary due until the head office accepts it.
int Oz_MarkShiftSent(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"S"_s, ctx.param(u"PSh_ID"_s).toLongLong()},
                             {u"C"_s, engine::args::text(ctx, u"Ch_Code"_s)},
                             {u"R"_s, engine::args::text(ctx, u"Chr_Code"_s)}};
    const qint64 fo = ctx.param(u"CntFoActID"_s).toLongLong();
    const qint64 bfo = ctx.param(u"CntBFoActID"_s).toLongLong();
    if (!validActId(fo) || !validActId(bfo))
        ctx.fail(MarkBadActId);
    const engine::ResultSet acts = ctx.table(u"Acts"_s);
    for (int i = 0; i < acts.rowCount(); ++i) {
        const QString kind = acts.value(i, u"Doc_Kind"_s).toString();
        if (kind != u"FO"_s && kind != u"BFO"_s)
            ctx.fail(MarkBadActKind);
        if (acts.value(i, u"OzActID"_s).toLongLong() <= 0)
            ctx.fail(MarkBadActId);
    }
    const QString now = db.dialect().nowText();
    engine::Params marked = key;
    marked.insert(u"Fo"_s, fo);
    marked.insert(u"Bfo"_s, bfo);
    const qint64 rows = db.exec(uR"sql(
        UPDATE Pos_ShiftD SET SToCnt = 1, SToCntDate = %1, CntFoActID = :Fo, CntBFoActID = :Bfo
        WHERE PSh_HID = :S AND Ch_Code = :C AND Chr_Code = :R)sql"_s.arg(now),
                                marked);
    if (rows == 0)
        ctx.fail(MarkNoRow);
    db.exec(uR"sql(DELETE FROM OzShiftSentAct WHERE PSh_ID = :S AND Ch_Code = :C AND Chr_Code = :R)sql"_s,
            key);
    for (int i = 0; i < acts.rowCount(); ++i) {
        engine::Params act = key;
        act.insert(u"K"_s, acts.value(i, u"Doc_Kind"_s).toString());
        act.insert(u"A"_s, acts.value(i, u"Acc_Code"_s).toString());
        act.insert(u"G"_s, engine::args::textOrNull(acts.value(i, u"G_Code"_s)));
        act.insert(u"Id"_s, acts.value(i, u"OzActID"_s).toLongLong());
        db.exec(uR"sql(
            INSERT INTO OzShiftSentAct (PSh_ID, Ch_Code, Chr_Code, Doc_Kind, Acc_Code, G_Code, OzActID, SentDate)
            VALUES (:S, :C, :R, :K, :A, :G, :Id, %1))sql"_s.arg(now),
                act);
    }
    engine::Params due = key;
    due.insert(u"D"_s, engine::args::text(ctx, u"ShiftDate"_s));
    db.exec(uR"sql(DELETE FROM OzShiftDataDue WHERE PSh_ID = :S AND Ch_Code = :C AND Chr_Code = :R)sql"_s,
            key);
    db.exec(uR"sql(
        INSERT INTO OzShiftDataDue (PSh_ID, Ch_Code, Chr_Code, ShiftDate, DueSince)
        VALUES (:S, :C, :R, :D, %1))sql"_s.arg(now),
            due);
    return 1;
}

// Oz_ShiftDataSent (PSh_ID, Ch_Code, Chr_Code): the head office accepted the record's cash-count summary.
int Oz_ShiftDataSent(engine::ProcedureContext& ctx)
{
    ctx.db.exec(uR"sql(DELETE FROM OzShiftDataDue WHERE PSh_ID = :S AND Ch_Code = :C AND Chr_Code = :R)sql"_s,
                {{u"S"_s, ctx.param(u"PSh_ID"_s).toLongLong()},
                 {u"C"_s, engine::args::text(ctx, u"Ch_Code"_s)},
                 {u"R"_s, engine::args::text(ctx, u"Chr_Code"_s)}});
    return 1;
}

// Oz_MarkPostingSent (D_Nu, D_Kind): the automatic posting of that number and kind sent.
int Oz_MarkPostingSent(engine::ProcedureContext& ctx)
{
    const qint64 rows = ctx.db.exec(
        uR"sql(
        UPDATE DirectInSanad SET SDtoCnt = 1, SDtoCntDate = %1 WHERE D_Nu = :N AND D_Kind = :K)sql"_s.arg(
            ctx.db.dialect().nowText()),
        {{u"N"_s, ctx.param(u"D_Nu"_s).toLongLong()}, {u"K"_s, engine::args::text(ctx, u"D_Kind"_s)}});
    if (rows == 0)
        ctx.fail(MarkNoRow);
    return 1;
}

// Oz_MarkDraftSent (Id, D_Type, NuLastStatus): the outlet request sent, with the head office's number;
// "FO" for a purchase request (type 0), "BFO" for a return request. A request already marked keeps its
// first number.
int Oz_MarkDraftSent(engine::ProcedureContext& ctx)
{
    const int type = ctx.param(u"D_Type"_s).toInt();
    const qint64 number = ctx.param(u"NuLastStatus"_s).toLongLong();
    if (number <= 0)
        ctx.fail(MarkBadActId);
    const qint64 rows = ctx.db.exec(uR"sql(
        UPDATE H_Draft SET NextStatusKind = :Kind, NuLastStatus = :Nu
        WHERE Id = :Id AND D_Kind = '1' AND D_Type = :T AND NextStatusKind IS NULL AND NuLastStatus IS NULL)sql"_s,
                                    {{u"Kind"_s, type == 0 ? u"FO"_s : u"BFO"_s},
                                     {u"Nu"_s, number},
                                     {u"Id"_s, ctx.param(u"Id"_s).toLongLong()},
                                     {u"T"_s, QString::number(type)}});
    if (rows == 0)
        ctx.fail(MarkNoRow);
    ctx.db.exec(uR"sql(DELETE FROM OzDraftSend WHERE Id = :Id)sql"_s,
                {{u"Id"_s, ctx.param(u"Id"_s).toLongLong()}});
    return 1;
}

// Oz_DraftSendPending (Id, TmpId): the request's lines are whole in the head office's temporary invoice
// TmpId and its recording went unanswered, so that the next upload records that invoice again rather than
// leave it behind and upload a second; TmpId 0 forgets it (the head office no longer knows it).
int Oz_DraftSendPending(engine::ProcedureContext& ctx)
{
    const engine::Params id{{u"Id"_s, ctx.param(u"Id"_s).toLongLong()}};
    const qint64 tmp = ctx.param(u"TmpId"_s).toLongLong();
    if (tmp < 0)
        ctx.fail(MarkBadActId);
    ctx.db.exec(uR"sql(DELETE FROM OzDraftSend WHERE Id = :Id)sql"_s, id);
    if (tmp > 0)
        ctx.db.exec(uR"sql(INSERT INTO OzDraftSend (Id, TmpId, SentAt) VALUES (:Id, :T, %1))sql"_s.arg(
                        ctx.db.dialect().nowText()),
                    {{u"Id"_s, id.value(u"Id"_s)}, {u"T"_s, tmp}});
    return 1;
}

// Oz_MarkNoticeSent (Nu_Vajh): the payment to the head office of that number notified.
int Oz_MarkNoticeSent(engine::ProcedureContext& ctx)
{
    const qint64 rows = ctx.db.exec(uR"sql(
        UPDATE H_Vajh SET SdToCnt = 1, SdToCntDate = %1 WHERE IsForCnt = 1 AND Nu_Vajh = :N)sql"_s.arg(
                                        ctx.db.dialect().nowText()),
                                    {{u"N"_s, ctx.param(u"Nu_Vajh"_s).toLongLong()}});
    if (rows == 0)
        ctx.fail(MarkNoRow);
    return 1;
}

} // namespace

void registerUploadMarkProcedures()
{
    engine::procedures().add(u"Oz_MarkShiftSent"_s, Oz_MarkShiftSent);
    engine::procedures().add(u"Oz_ShiftDataSent"_s, Oz_ShiftDataSent);
    engine::procedures().add(u"Oz_MarkPostingSent"_s, Oz_MarkPostingSent);
    engine::procedures().add(u"Oz_MarkDraftSent"_s, Oz_MarkDraftSent);
    engine::procedures().add(u"Oz_DraftSendPending"_s, Oz_DraftSendPending);
    engine::procedures().add(u"Oz_MarkNoticeSent"_s, Oz_MarkNoticeSent);
}

} // namespace server::outlet

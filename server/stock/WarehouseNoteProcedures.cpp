/*
 * Lets a warehouse note be viewed, corrected or voided, writes and voids stock transfers, and
 * posts the voucher of a hand-entered note. One body serves both receipts and issues: NoteType
 * picks the parameter name, and side(type) picks the table and column names. The functions share
 * no state in memory beyond the database connection, so the order of statements matters. Writers
 * take the stock lock, read the note, check that it may change, and only then touch stock and
 * voucher. A view or correction goes through a temporary document: copyNote fills one from a note,
 * and correction writes one back over the note.
 */
#include "WarehouseNoteProcedures.h"

#include "base/SolarDate.h"
#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/DocumentPosting.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/invoices/TmpInvoiceProcedures.h"

#include <QHash>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

// These are declared outside server::stock because a declaration inside it would name different
// variables and fail to link. The texts must end in a zero byte, since registration builds each
// QByteArray from the bare pointer.
extern const char* const kResidKalaSTemplate;
extern const char* const kHavalehKalaSTemplate;
extern const char* const kRepTransKalaTemplate;

namespace server::stock
{

namespace
{

// The name must match what the caller sends, since both note types run through the same
// createView, correction and voiding bodies.
QString numberParam(NoteType type)
{
    return type == NoteType::Receipt ? u"NuResid"_s : u"NuHavaleh"_s;
}

// The stock writers' lock, taken before the note is read, so the note is the one this call changes.
void lockNotes(engine::Connection& db)
{
    // The number returned is thrown away; the call is made only for the hold it takes on this
    // counter. Every writer here must name the same counter, or two of them would not wait for
    // each other.
    engine::allocateNumber(db, u"Stock.Write"_s);
}

// The header as it stood before any change. The optional columns stay QVariant so that a null is
// kept apart from an empty text or a zero: correction writes ersalKamel and shiper back as they
// were, and linkedVoucher tests link for null.
struct NoteHead {
    qint64 id = 0;
    int kind = 0;
    QString date;
    QVariant note, sender, receiver, tarafAcc, ersalKamel, shiper, link;
};

// The number is looked up together with the type, so asking for issue 12 never returns receipt 12.
// A missing note is an empty optional, which lets each caller answer with its own code.
std::optional<NoteHead> readNote(engine::Connection& db, NoteType type, qint64 number)
{
    // The columns are read by position below, so their order here and the order of the NoteHead
    // fields must change together.
    const engine::ResultSet r = db.query(uR"sql(
        SELECT Id_Ghabz, GH_Kind, GH_Date, Note, SenderName, ReceiverName, Taraf_AccCode, ErsalKamel, ShiperId,
            IdLinkNumber
        FROM H_Ghabz WHERE Type_ghabz = :T AND NuGhabz = :N)sql"_s,
                                         {{u"T"_s, int(type)}, {u"N"_s, number}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& row = r.rows[0];
    // The date is cut to ten characters, the length of a yyyy/mm/dd date, so a time stored after
    // it is dropped.
    return NoteHead{row[0].toLongLong(),
                    row[1].toInt(),
                    row[2].toString().left(10),
                    row[3],
                    row[4],
                    row[5],
                    row[6],
                    row[7],
                    row[8],
                    row[9]};
}

// Each type has its own by-hand kind, and a receipt carrying the issue's kind does not pass. A
// transfer's notes carry GhTransfer and fail too, which stops correction and voiding from changing
// one half of a transfer.
bool byHand(NoteType type, int kind)
{
    return kind == (type == NoteType::Receipt ? GhReceiptByHand : GhIssueByHand);
}

// --- the temporary copy -------------------------------------------------------------------------------

// Copies the note's lines (new RowIDs from the line counter, since an earlier copy of the same note may
// still hold the old ones) and their variant rows under a new temporary header.
qint64 copyNote(engine::Connection& db, NoteType type, const NoteHead& note, QHash<qint64, qint64>* lineRows)
{
    using invoices::SubRow;
    // Goes into the SQL through %1, because table and column names cannot be bound as parameters.
    const QString s = side(type);
    const qint64 tmpId = invoices::newTmpHeaderId(db);
    const core::ServerNow now = core::serverNow();
    // The copy belongs to whoever opens it, not to the writer of the note: the user comes from the
    // current session, and that session is entered as both creator and holder.
    const QVariant user = db.scalar(uR"sql(SELECT UserCode FROM VX_MDB.VX_Session WHERE SessionId = :S)sql"_s,
                                    {{u"S"_s, db.sessionId()}});
    db.exec(uR"sql(
        INSERT INTO TmpHFactor (Id, Tarikh_faktor, TmpH_Time, Note, NuGhabz, Recive_Name, Trans_Name, Creator_User,
            Creator_Session, Holder_Session)
        VALUES (:Id, :Date, :Time, :Note, :Nu, :Sender, :Receiver, :User, :S, :S))sql"_s,
            {{u"Id"_s, tmpId},
             {u"Date"_s, note.date},
             {u"Time"_s, now.iso},
             {u"Note"_s, note.note},
             {u"Nu"_s,
              db.scalar(uR"sql(SELECT NuGhabz FROM H_Ghabz WHERE Id_Ghabz = :G)sql"_s, {{u"G"_s, note.id}})},
             {u"Sender"_s, note.sender},
             {u"Receiver"_s, note.receiver},
             {u"User"_s, engine::args::textOrNull(user)},
             {u"S"_s, db.sessionId()}});

    const engine::Params g{{u"G"_s, note.id}};
    // The left join keeps a line whose warehouse has no AnbarId row, and the CASE turns its null
    // CtrlMojodi into 0. An inner join would silently drop such a line from the copy.
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT D.RowID, D.K_Kind, D.A_Code, D.K_Code, D.K_Desc, D.K_Qty1, D.K_Qty2, D.K_Width, D.K_Height, D.K_Num,
            CASE WHEN A.CtrlMojodi = 1 THEN 1 ELSE 0 END
        FROM D_%1 D LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.Id_%1 = :G ORDER BY D.RowID)sql"_s.arg(s),
                                             g);
    // The variant rows below refer to their line by its old RowID, so this map has to be complete
    // before any of them is copied.
    QHash<qint64, qint64> rowOf; // note line → copy line
    for (const engine::Row& l : lines.rows) {
        const qint64 row = invoices::newLineRowId(db);
        rowOf.insert(l[0].toLongLong(), row);
        const QString kind = l[1].toString().trimmed();
        // A line with a blank kind is stored as F, so the copy never holds an empty K_Kind.
        db.exec(uR"sql(
            INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, K_Width, K_Height,
                K_Num, CtrMojodi)
            VALUES (:R, :T, :Kind, :A, :K, :Desc, :Q1, :Q2, :W, :H, :N, :C))sql"_s,
                {{u"R"_s, row},
                 {u"T"_s, tmpId},
                 {u"Kind"_s, kind.isEmpty() ? u"F"_s : kind},
                 {u"A"_s, l[2]},
                 {u"K"_s, l[3]},
                 {u"Desc"_s, l[4]},
                 {u"Q1"_s, l[5]},
                 {u"Q2"_s, l[6]},
                 {u"W"_s, l[7]},
                 {u"H"_s, l[8]},
                 {u"N"_s, l[9]},
                 {u"C"_s, l[10]}});
    }
    // Only callers that must trace a copied line back to its note line pass a map; createView
    // passes null.
    if (lineRows)
        *lineRows = rowOf;

    // A colour hangs under a model row, not directly under a line, so models are copied first and
    // their new ids remembered. If model row 40 is copied as 900, a colour that pointed at 40 gets
    // Model_RowId 900.
    QHash<qint64, qint64> modelOf; // saved model row → copy model row
    const engine::ResultSet models = db.query(
        uR"sql(SELECT RowID, %1_RowID, A_Code, K_Code, M_Code, Qty FROM M_%1 WHERE ID_%1 = :G ORDER BY RowID)sql"_s
            .arg(s),
        g);
    for (const engine::Row& m : models.rows) {
        const qint64 id = invoices::newSubRowId(db, SubRow::Model);
        modelOf.insert(m[0].toLongLong(), id);
        db.exec(uR"sql(
            INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
            VALUES (:Id, :T, :R, :A, :K, :M, :Q))sql"_s,
                {{u"Id"_s, id},
                 {u"T"_s, tmpId},
                 {u"R"_s, rowOf.value(m[1].toLongLong())},
                 {u"A"_s, m[2]},
                 {u"K"_s, m[3]},
                 {u"M"_s, m[4]},
                 {u"Q"_s, m[5]}});
    }
    const engine::ResultSet colours = db.query(
        uR"sql(SELECT M%1_RowID, A_Code, K_Code, M_Code, C_Code, Qty FROM C_%1 WHERE ID_%1 = :G ORDER BY RowID)sql"_s
            .arg(s),
        g);
    for (const engine::Row& c : colours.rows)
        db.exec(uR"sql(
            INSERT INTO Tmp_Color (RowId, Model_RowId, TmpHeader_Id, A_Code, K_Code, M_Code, C_Code, Qty)
            VALUES (:Id, :MR, :T, :A, :K, :M, :C, :Q))sql"_s,
                {{u"Id"_s, invoices::newSubRowId(db, SubRow::Color)},
                 {u"MR"_s, modelOf.value(c[0].toLongLong())},
                 {u"T"_s, tmpId},
                 {u"A"_s, c[1]},
                 {u"K"_s, c[2]},
                 {u"M"_s, c[3]},
                 {u"C"_s, c[4]},
                 {u"Q"_s, c[5]}});
    // The Gregorian and Solar forms of each date are copied side by side as they stand. Neither is
    // worked out from the other, so a batch that has only one of them keeps only that one.
    const engine::ResultSet batches = db.query(uR"sql(
        SELECT %1_RowID, A_Code, K_Code, BatchNo, Manu_Date, Manu_ShDate, Exp_Date, Exp_ShDate, Qty, Exp_Note
        FROM Exp_%1 WHERE ID_%1 = :G ORDER BY RowID)sql"_s.arg(s),
                                               g);
    for (const engine::Row& b : batches.rows)
        db.exec(uR"sql(
            INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date,
                Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note)
            VALUES (:Id, :T, :R, :A, :K, :B, :MD, :MS, :ED, :ES, :Q, :Note))sql"_s,
                {{u"Id"_s, invoices::newSubRowId(db, SubRow::Exp)},
                 {u"T"_s, tmpId},
                 {u"R"_s, rowOf.value(b[0].toLongLong())},
                 {u"A"_s, b[1]},
                 {u"K"_s, b[2]},
                 {u"B"_s, b[3]},
                 {u"MD"_s, b[4]},
                 {u"MS"_s, b[5]},
                 {u"ED"_s, b[6]},
                 {u"ES"_s, b[7]},
                 {u"Q"_s, b[8]},
                 {u"Note"_s, b[9]}});
    // Serial rows carry no quantity: one row stands for one serial.
    const engine::ResultSet serials = db.query(uR"sql(
        SELECT %1_RowID, A_Code, K_Code, SerialNu, BWar, EWar FROM S_%1 WHERE ID_%1 = :G ORDER BY RowID)sql"_s
                                                   .arg(s),
                                               g);
    for (const engine::Row& v : serials.rows)
        db.exec(uR"sql(
            INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
            VALUES (:Id, :T, :R, :A, :K, :S, :B, :E))sql"_s,
                {{u"Id"_s, invoices::newSubRowId(db, SubRow::Serial)},
                 {u"T"_s, tmpId},
                 {u"R"_s, rowOf.value(v[0].toLongLong())},
                 {u"A"_s, v[1]},
                 {u"K"_s, v[2]},
                 {u"S"_s, v[3]},
                 {u"B"_s, v[4]},
                 {u"E"_s, v[5]}});
    return tmpId;
}

// The result is one integer with two meanings: a positive value is the copy's id, a negative one a
// ViewNoteResult. The code after each ctx.fail relies on that call not returning, as note is
// dereferenced without a further check. No stock lock is taken, because only temporary tables are
// written.
engine::Procedure createView(NoteType type)
{
    return [type](engine::ProcedureContext& ctx) {
        const std::optional<NoteHead> note =
            readNote(ctx.db, type, ctx.param(numberParam(type)).toLongLong());
        if (!note)
            ctx.fail(ViewNoteMissing);
        // Counted before the copy is made, so a note without lines does not produce a header with
        // nothing under it.
        const qint64 lines =
            ctx.db
                .scalar(uR"sql(SELECT COUNT(*) FROM D_%1 WHERE Id_%1 = :G)sql"_s.arg(side(type)),
                        {{u"G"_s, note->id}})
                .toLongLong();
        if (lines == 0)
            ctx.fail(ViewNoteEmpty);
        const qint64 id = copyNote(ctx.db, type, *note, nullptr);
        // The id has to fit the int that is returned. 2147483648 would wrap to a negative number,
        // which the caller would read as a failure code.
        if (id > std::numeric_limits<int>::max())
            ctx.fail(ViewNoteFailed);
        return int(id);
    };
}

// --- the voucher of a note entered by hand --------------------------------------------------------------

struct LinkedVoucher {
    // Zero when the note carries no link; the other two fields then keep their defaults.
    qint64 link = 0;
    qint64 mNum = 0; // 0: none
    bool final = false;
};

// Follows the note's link to the voucher lines that carry it in Act_Code, and from those to the
// voucher's head. A link with no matching lines comes back with mNum 0 but with link still set, so
// callers test link to remove lines and mNum to choose the target voucher.
LinkedVoucher linkedVoucher(engine::Connection& db, const QVariant& link)
{
    LinkedVoucher v;
    // Reading through double accepts an integer, a real or a text such as "125.0", which a direct
    // integer conversion of the text would turn into 0. Whole numbers stay exact up to 2^53.
    v.link = link.isNull() ? 0 : qint64(link.toDouble());
    if (v.link == 0)
        return v;
    // The debit and credit lines of one posting share the link, so the join can return the same
    // voucher more than once; one row is enough.
    const engine::ResultSet r = db.query(uR"sql(
        SELECT H.M_Num, H.Fiexd FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num WHERE S.Act_Code = :L
        ORDER BY H.M_Num LIMIT 1)sql"_s,
                                         {{u"L"_s, v.link}});
    if (!r.isEmpty()) {
        v.mNum = r.rows[0][0].toLongLong();
        v.final = r.rows[0][1].toInt() == 1;
    }
    return v;
}

// Returns 0 both when the voucher was posted and when there is nothing to post; any other value is
// the posting routine's code. A voucher of 0 leaves the choice of target to the whenZero rule,
// while correction passes the old voucher's number so that the new lines go back into it.
int postInto(engine::Connection& db, qint64 noteId, qint64 voucher)
{
    // Everything is read again from the saved note, type included. After a correction this gives
    // the new date and counter-party, and callers need only the id.
    const engine::ResultSet h = db.query(uR"sql(
        SELECT NuGhabz, Type_ghabz, GH_Kind, GH_Date, Taraf_AccCode FROM H_Ghabz WHERE Id_Ghabz = :G)sql"_s,
                                         {{u"G"_s, noteId}});
    if (h.isEmpty())
        return 0;
    const engine::Row& n = h.rows[0];
    const NoteType type = NoteType(n[1].toInt());
    const QString party = n[4].toString().trimmed();
    if (!byHand(type, n[2].toInt()) || party.isEmpty() || accounts::accountingKind(db, db.database()) != 0)
        return 0;
    // The value is the sum over the note's saved lines, so the lines must be written before this
    // runs. COALESCE covers a note without lines, whose SUM is null.
    const qint64 value =
        db.scalar(uR"sql(SELECT COALESCE(SUM(Arzesh), 0) FROM D_%1 WHERE Id_%1 = :G)sql"_s.arg(side(type)),
                  {{u"G"_s, noteId}})
            .toLongLong();
    if (value <= 0)
        return 0;
    const engine::ResultSet roles =
        db.query(uR"sql(SELECT Acc_Kh_Kolly FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s);
    const QString inventory = roles.isEmpty() ? QString() : roles.rows[0][0].toString().trimmed();
    const bool receipt = type == NoteType::Receipt;
    const QString text =
        (receipt ? u"رسيد کالا به انبار شماره "_s : u"حواله کالا از انبار شماره "_s) + n[0].toString();
    accounts::DocumentPosting posting;
    posting.voucherNumber = voucher;
    posting.date = SolarStrToDate(n[3].toString().trimmed().left(10));
    posting.link = accounts::DocumentLink::WarehouseNote;
    posting.documentKey = n[0];
    posting.whenZero = accounts::TargetRule::LastOpen;
    // The second field marks the credit side. A receipt worth 500 gives the inventory false, a
    // debit of 500, and the party true, a credit of 500; an issue swaps the two flags. Both lines
    // take the same value, so the voucher stays balanced.
    posting.lines = {{inventory, !receipt, value, text}, {party, receipt, value, text}};
    const accounts::PostedDocument posted = accounts::postDocument(db, posting);
    if (!posted.posted())
        return posted.code;
    // Stored only after a successful posting. linkedVoucher starts from this value, so without it
    // a later correction or void could not find the lines to remove.
    db.exec(uR"sql(UPDATE H_Ghabz SET IdLinkNumber = :L WHERE Id_Ghabz = :G)sql"_s,
            {{u"L"_s, posted.linkId}, {u"G"_s, noteId}});
    return 0;
}

// --- correcting and voiding ---------------------------------------------------------------------------

int correctionCode(StockRefusal r)
{
    // The switch has no default, so a compiler that checks enum switches can warn when a new
    // refusal is added without a code here. The return after it covers a value outside the enum.
    switch (r) {
    case StockRefusal::None:
        return CorrectionDone;
    case StockRefusal::NoLines:
        return CorrectionNoLines;
    case StockRefusal::ModelMismatch:
        return CorrectionModelMismatch;
    case StockRefusal::ExpiryMismatch:
        return CorrectionExpiryMismatch;
    case StockRefusal::SerialMismatch:
    case StockRefusal::SerialExists:
        return CorrectionSerialMismatch;
    case StockRefusal::GoodsShort:
        return CorrectionGoodsShort;
    case StockRefusal::ModelShort:
        return CorrectionModelShort;
    case StockRefusal::ColorShort:
        return CorrectionColorShort;
    case StockRefusal::ExpiryShort:
        return CorrectionExpiryShort;
    case StockRefusal::SerialShort:
        return CorrectionSerialShort;
    case StockRefusal::NoSuchNote:
        return CorrectionNoNote;
    case StockRefusal::BadLine:
    case StockRefusal::NumberTaken:
        return CorrectionFailed;
    }
    return CorrectionFailed;
}

// Mismatch and bad-line refusals have no code of their own for a void and fall to the default,
// VoidFailed.
int voidCode(StockRefusal r)
{
    switch (r) {
    case StockRefusal::None:
        return VoidDone;
    case StockRefusal::NoSuchNote:
        return VoidNoNote;
    case StockRefusal::GoodsShort:
        return VoidGoodsShort;
    case StockRefusal::ModelShort:
        return VoidModelShort;
    case StockRefusal::ColorShort:
        return VoidColorShort;
    case StockRefusal::ExpiryShort:
        return VoidExpiryShort;
    case StockRefusal::SerialShort:
        return VoidSerialShort;
    default:
        return VoidFailed;
    }
}

// Replaces a hand-entered note with the contents of an edited copy. All checks on the note, the
// copy and the old voucher come before the first write; after that the old voucher lines go, the
// note is rewritten, the new voucher is posted and the copy is removed.
engine::Procedure correction(NoteType type)
{
    return [type](engine::ProcedureContext& ctx) {
        engine::Connection& db = ctx.db;
        lockNotes(db);
        const qint64 number = ctx.param(numberParam(type)).toLongLong();
        const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
        const std::optional<NoteHead> note = readNote(db, type, number);
        if (!note)
            ctx.fail(CorrectionNoNote);
        if (!byHand(type, note->kind))
            ctx.fail(CorrectionAutomatic);
        // Only the date and the note text are taken from the copy's header; the names and the
        // counter-party come from the call's parameters.
        const engine::ResultSet tmp = db.query(
            uR"sql(SELECT Tarikh_faktor, Note FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, tmpId}});
        if (tmp.isEmpty())
            ctx.fail(CorrectionFailed);
        // A copy another workstation has open is still being edited there.
        if (const engine::SessionRow held = invoices::tmpHeaderHeldElsewhere(db, u"TmpHFactor"_s, tmpId);
            held.spid != 0)
            invoices::refuseHeld(ctx, held, CorrectionHeldElsewhere);
        // Link and voucher number are remembered now because the note they are read from is about
        // to be replaced. A finalised voucher stops the correction while nothing has been changed
        // yet.
        const LinkedVoucher voucher = linkedVoucher(db, note->link);
        if (voucher.final)
            ctx.fail(CorrectionFailed);

        NoteRequest r;
        r.type = type;
        r.ghKind = note->kind;
        r.tmpId = tmpId;
        const QString tmpDate = tmp.rows[0][0].toString().trimmed();
        // A copy whose date was left blank keeps the note's own date.
        r.date = tmpDate.isEmpty() ? note->date : tmpDate;
        r.cost = CostBasis::Average;
        // These three replace the note's old values without falling back to them, so the caller
        // must send all of them even when only the lines have changed.
        r.sender = engine::args::text(ctx, u"Sender"_s).trimmed();
        r.receiver = engine::args::text(ctx, u"Reciver"_s).trimmed();
        r.tarafAcc = engine::args::text(ctx, u"Taraf_Acc"_s).trimmed();
        r.note = tmp.rows[0][1].toString().trimmed();
        r.user = db.scalar(uR"sql(SELECT UserCode FROM VX_MDB.VX_Session WHERE SessionId = :S)sql"_s,
                           {{u"S"_s, db.sessionId()}})
                     .toString();
        // The old lines go before the new ones are posted, otherwise the voucher would hold the
        // note's value twice. Should replaceNote refuse afterwards, the procedure's transaction
        // has to bring them back.
        if (voucher.link != 0)
            accounts::removeDocumentLines(db, voucher.link);
        // Passing the old number keeps the note's number. The statements below use written.id and
        // not note->id, so they do not depend on the header keeping its old id.
        const NoteResult written = replaceNote(db, r, number);
        if (!written.ok())
            ctx.fail(correctionCode(written.refusal));
        // What the lines do not carry stays the note's.
        db.exec(uR"sql(UPDATE H_Ghabz SET ErsalKamel = :E, ShiperId = :Sh WHERE Id_Ghabz = :G)sql"_s,
                {{u"E"_s, note->ersalKamel}, {u"Sh"_s, note->shiper}, {u"G"_s, written.id}});
        // A corrected note may need no voucher any more, for instance when its counter-party was
        // cleared. postInto then returns 0 and the old lines simply stay removed.
        if (postInto(db, written.id, voucher.mNum) != 0)
            ctx.fail(CorrectionFailed);
        // Removed last, when nothing further can refuse, so a failed correction does not cost the
        // user the edited copy.
        invoices::removeTmpInvoice(db, tmpId);
        return int(CorrectionDone);
    };
}

// Takes a hand-entered note back, stock first and voucher second. A shortage is therefore reported
// before the voucher is touched.
engine::Procedure voiding(NoteType type)
{
    return [type](engine::ProcedureContext& ctx) {
        engine::Connection& db = ctx.db;
        lockNotes(db);
        const qint64 number = ctx.param(numberParam(type)).toLongLong();
        const std::optional<NoteHead> note = readNote(db, type, number);
        if (!note)
            ctx.fail(VoidNoNote);
        if (!byHand(type, note->kind))
            ctx.fail(VoidAutomatic);
        // Must be read before voidNote takes the note back; the removal further down works from
        // this remembered link.
        const LinkedVoucher voucher = linkedVoucher(db, note->link);
        if (voucher.final)
            ctx.fail(VoidFailed);
        // CHK_Ctrl is not read: a void that would drive a controlled stock below zero is always refused.
        const NoteResult out = voidNote(db, type, number);
        if (!out.ok())
            ctx.fail(voidCode(out.refusal));
        if (voucher.link != 0)
            accounts::removeDocumentLines(db, voucher.link);
        return int(VoidDone);
    };
}

// --- stock transfers --------------------------------------------------------------------------------

// The transfer's lines and their variant rows all in one warehouse.
void placeTemporaryLines(engine::Connection& db, qint64 tmpId, const QString& aCode)
{
    // Variant rows carry their own warehouse beside their line's, so all five tables change
    // together; a row left behind would name a different warehouse from its line. Whatever
    // warehouses the lines had before are overwritten.
    const engine::Params p{{u"A"_s, aCode}, {u"H"_s, tmpId}};
    db.exec(uR"sql(UPDATE TmpDFactor SET A_Code = :A WHERE Id = :H)sql"_s, p);
    db.exec(uR"sql(UPDATE Tmp_Model SET A_Code = :A WHERE TmpHeader_id = :H)sql"_s, p);
    db.exec(uR"sql(UPDATE Tmp_Color SET A_Code = :A WHERE TmpHeader_Id = :H)sql"_s, p);
    db.exec(uR"sql(UPDATE Tmp_Exp SET A_Code = :A WHERE TmpHeader_id = :H)sql"_s, p);
    db.exec(uR"sql(UPDATE Tmp_Serial SET A_Code = :A WHERE TmpHeader_id = :H)sql"_s, p);
}

// The shortage codes are used for the receipt only, so they speak of the destination warehouse.
int transferVoidCode(StockRefusal r)
{
    switch (r) {
    case StockRefusal::GoodsShort:
        return TransferVoidGoodsShort;
    case StockRefusal::ModelShort:
        return TransferVoidModelShort;
    case StockRefusal::ColorShort:
        return TransferVoidColorShort;
    case StockRefusal::ExpiryShort:
        return TransferVoidExpiryShort;
    case StockRefusal::SerialShort:
        return TransferVoidSerialShort;
    default:
        return TransferVoidFailed;
    }
}

// Calls voidNote directly, without the by-hand test that would turn a transfer's notes away. No
// voucher is looked for, since writeStockTransfer posts none.
engine::Procedure transferVoiding()
{
    return [](engine::ProcedureContext& ctx) {
        engine::Connection& db = ctx.db;
        lockNotes(db);
        const qint64 id = ctx.param(u"TransId"_s).toLongLong();
        const engine::ResultSet t =
            db.query(uR"sql(SELECT Ha_Nu, Re_Nu FROM TransAnbar WHERE T_Id = :T)sql"_s, {{u"T"_s, id}});
        if (t.isEmpty())
            ctx.fail(TransferVoidMissing);
        // The receipt first: taking the goods out of the destination is what can fall short. CHK_Ctrl is
        // not read, as for a note: a shortage in a controlled stock is always refused.
        const NoteResult receipt = voidNote(db, NoteType::Receipt, t.rows[0][1].toLongLong());
        if (!receipt.ok())
            ctx.fail(transferVoidCode(receipt.refusal));
        // The issue is voided to give the goods back to the source. A refusal here is not a
        // shortage at the destination, so it gets the general code.
        const NoteResult issue = voidNote(db, NoteType::Issue, t.rows[0][0].toLongLong());
        if (!issue.ok())
            ctx.fail(TransferVoidFailed);
        // The record goes only after both notes are taken back, since it is what ties the two
        // together.
        db.exec(uR"sql(DELETE FROM TransAnbar WHERE T_Id = :T)sql"_s, {{u"T"_s, id}});
        return int(TransferVoidDone);
    };
}

} // namespace

// Writes the same temporary lines twice, once as an issue and once as a receipt, moving them
// between warehouses in between. With a line of 5 units, the issue takes 5 out of the source; the
// line is then re-addressed and the receipt puts 5 into the destination.
TransferResult writeStockTransfer(engine::Connection& db, const TransferRequest& request)
{
    // Each return before commit lets this object go out of scope uncommitted, which undoes the
    // issue already written when the receipt is refused.
    engine::Transaction savepoint(db);
    lockNotes(db);
    if (const engine::SessionRow held = invoices::tmpHeaderHeldElsewhere(db, u"TmpHFactor"_s, request.tmpId);
        held.spid != 0) {
        // The refusal field stays None in this case, so callers must test ok() or heldBy and not
        // the refusal alone.
        TransferResult refused;
        refused.heldBy = held;
        return refused;
    }
    // One request serves both notes, and only its type changes between the two calls. Date, text,
    // user and cost basis therefore cannot differ between the halves.
    NoteRequest r;
    r.ghKind = GhTransfer;
    r.tmpId = request.tmpId;
    r.date = request.date;
    r.cost = CostBasis::Transfer;
    r.note = request.note;
    r.user = request.user;
    r.type = NoteType::Issue;
    // The lines have to stand in the source before the issue is written, as the request itself
    // names no warehouse.
    placeTemporaryLines(db, request.tmpId, request.source);
    const NoteResult issue = writeNote(db, r);
    if (!issue.ok())
        return {issue.refusal};
    // The issue comes first so that a shortage at the source stops the transfer before anything
    // enters the destination.
    r.type = NoteType::Receipt;
    placeTemporaryLines(db, request.tmpId, request.dest);
    const NoteResult receipt = writeNote(db, r);
    if (!receipt.ok())
        return {receipt.refusal};
    const qint64 id = engine::allocateNumber(db, u"TransAnbar.T_Id"_s);
    // Both the number and the id of each note are stored; voiding the transfer later finds the
    // notes by Ha_Nu and Re_Nu.
    db.exec(
        uR"sql(INSERT INTO TransAnbar (T_Id, Ha_Nu, Ha_Id, Re_Nu, Re_Id, S_ACode, D_ACode, T_SabtDate, T_Note,
            Creator_User) VALUES (:T, :HN, :HI, :RN, :RI, :S, :D, :Dt, :N, :U))sql"_s,
        {{u"T"_s, id},
         {u"HN"_s, issue.number},
         {u"HI"_s, issue.id},
         {u"RN"_s, receipt.number},
         {u"RI"_s, receipt.id},
         {u"S"_s, request.source},
         {u"D"_s, request.dest},
         {u"Dt"_s, request.date},
         {u"N"_s, request.note},
         {u"U"_s, request.user}});
    invoices::removeTmpInvoice(db, request.tmpId);
    savepoint.commit();
    return {StockRefusal::None, id, issue.number, receipt.number};
}

// For a note that has no voucher yet: the 0 lets the posting choose the last open one.
int postHandNote(engine::Connection& db, qint64 noteId)
{
    return postInto(db, noteId, 0);
}

// Does not check that the note was entered by hand, so a document's or a transfer's note can be
// copied as well. When there is no such note, lineRows is left untouched.
qint64 copyNoteToTemporary(engine::Connection& db, NoteType type, qint64 number,
                           QHash<qint64, qint64>* lineRows)
{
    const std::optional<NoteHead> note = readNote(db, type, number);
    return note ? copyNote(db, type, *note, lineRows) : 0;
}

void registerWarehouseNoteProcedures()
{
    // Makes repeated calls harmless, also from several threads: the first one registers and the
    // others wait for it to finish.
    static std::once_flag once;
    std::call_once(once, [] {
        auto& reg = engine::procedures();
        // Each factory call fixes the note type inside the returned procedure, so a pair of names
        // shares one body and differs only in this argument.
        reg.add(u"Create_View_Resid_Kala"_s, createView(NoteType::Receipt));
        reg.add(u"Create_View_Havaleh_Kala"_s, createView(NoteType::Issue));
        reg.add(u"Correction_ResidAnbar"_s, correction(NoteType::Receipt));
        reg.add(u"Correction_HavalehAnbar"_s, correction(NoteType::Issue));
        reg.add(u"Del_ResidAnbar"_s, voiding(NoteType::Receipt));
        reg.add(u"Del_HavalehAnbar"_s, voiding(NoteType::Issue));
        reg.add(u"Del_TransAnbar"_s, transferVoiding());
        // The note editor's prints, fed the datasets "Header" and "Lines".
        core::registerDefaultTemplate(
            {u"Resid_Kala_S"_s, u"رسيد کالا به انبار"_s, u"کالا و انبار"_s, QByteArray(kResidKalaSTemplate)});
        core::registerDefaultTemplate({u"Havaleh_Kala_S"_s, u"حواله کالا از انبار"_s, u"کالا و انبار"_s,
                                       QByteArray(kHavalehKalaSTemplate)});
        // The temporary-document window's transfer print, fed "Kala" and "MS_Detail".
        core::registerDefaultTemplate({u"Rep_Trans_Kala"_s, u"انتقال کالا از انبار به انبار"_s,
                                       u"کالا و انبار"_s, QByteArray(kRepTransKalaTemplate)});
    });
}

} // namespace server::stock

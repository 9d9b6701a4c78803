/*
 * Copies an issued invoice into temporary tables for editing and later writes the edited copy back
 * under the same number. createView makes the copy and stores the invoice's version in
 * Tmp_Correction; correct compares that version under the version lock, hands the copy to
 * invoices::correctIssuedInvoice and raises the version, so a copy taken earlier is refused.
 * Reading the invoice, keeping it as a draft and the names of a kind are shared with the
 * cancellation. Table and column names are set into the SQL from KindInfo or program constants,
 * while the invoice's values are bound.
 */
#include "CorrectionProcedures.h"

#include "DraftProcedures.h"

#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ActivityProcedures.h"
#include "server/core/ServerClock.h"
#include "server/core/TmpIssued.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/issuing/InvoicePostingLines.h"
#include "server/stock/StockShortage.h"

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

using invoices::InvoiceKind;
using invoices::KindInfo;

// The note tables of the kind's direction: program constants.
struct NoteTables {
    QString suffix;  // "Havaleh" or "Resid"
    QString idCol;   // ID_Havaleh / ID_Resid
    QString lineCol; // Havaleh_RowID / Resid_RowID
};

NoteTables noteTablesOf(stock::NoteType type)
{
    // Anything but Issue is treated as a receipt. Both column names are built from the suffix, so
    // Resid yields ID_Resid and Resid_RowID.
    const QString s = type == stock::NoteType::Issue ? u"Havaleh"_s : u"Resid"_s;
    return {s, u"ID_"_s + s, s + u"_RowID"_s};
}

NoteTables noteTablesOf(const KindInfo& k)
{
    return noteTablesOf(k.noteType);
}

// The old line ids mapped to a block of new ones in their order (a CTE named L).
QString lineMap(const QString& linesTable, const QString& idColumn)
{
    // ROW_NUMBER starts at 1, hence the - 1: with :LBase 500, old rows 12, 15 and 19 become 500,
    // 501 and 502. The numbering has no gaps, so a block as long as the row count is enough. The
    // statement using it must bind :LBase and :Id.
    return uR"sql(L AS (SELECT RowID AS Old, :LBase + ROW_NUMBER() OVER (ORDER BY RowID) - 1 AS New
        FROM %1 WHERE %2 = :Id))sql"_s.arg(linesTable, idColumn);
}

QString lineMap(const KindInfo& k)
{
    return lineMap(QLatin1String(k.linesTable), QLatin1String(k.idColumn));
}

// The same for a sub-row table of the note (a CTE of the given name).
QString subRowMap(const QString& name, const QString& table, const QString& noteCol, const QString& base)
{
    // %4 is the name of the bound base, not its value, so several maps can stand in one statement
    // with a base each. The same rows, order and base give the same new ids whenever the map is
    // computed again, which lets the colour rows find the ids given to their models in an earlier
    // statement.
    return uR"sql(%1 AS (SELECT RowID AS Old, :%4 + ROW_NUMBER() OVER (ORDER BY RowID) - 1 AS New
        FROM %2 WHERE %3 = :G))sql"_s.arg(name, table, noteCol, base);
}

// The count serves twice: it sizes the block of new ids and tells copyNoteRows whether the insert
// is needed at all.
qint64 rowsOf(engine::Connection& db, const QString& table, const QString& noteCol, qint64 noteId)
{
    return db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :G"_s.arg(table, noteCol), {{u"G"_s, noteId}})
        .toLongLong();
}

qint64 blockFor(engine::Connection& db, invoices::SubRow kind, qint64 count)
{
    // With no rows no block is drawn. The 0 returned instead is never used as an id, because the
    // insert for that table is skipped.
    return count > 0 ? invoices::newIdBlock(db, invoices::subRowCounter(kind), count) : 0;
}

} // namespace

// The note's model, colour, batch, serial and dispatch rows on the copied lines, each with a new id of its
// temporary table's counter (two copies of one invoice may be open at once).
void copyNoteRows(engine::Connection& db, const NoteLines& k, qint64 headerId, qint64 lineBase, qint64 noteId,
                  qint64 tmpId)
{
    // lineBase must be the base the temporary lines were numbered from. The line map is computed
    // afresh here from the issued lines, so with another base the sub-rows would point at line ids
    // that do not belong to this copy.
    const NoteTables n = noteTablesOf(k.type);
    const QString m = u"M_"_s + n.suffix, c = u"C_"_s + n.suffix, e = u"Exp_"_s + n.suffix,
                  s = u"S_"_s + n.suffix;
    const qint64 models = rowsOf(db, m, n.idCol, noteId);
    const qint64 colours = rowsOf(db, c, n.idCol, noteId);
    const qint64 batches = rowsOf(db, e, n.idCol, noteId);
    const qint64 serials = rowsOf(db, s, n.idCol, noteId);
    // Dispatch rows of both note directions sit in this one table, so its name and key do not
    // depend on the suffix.
    const qint64 loads = rowsOf(db, u"GhabzErsal"_s, u"Id_Ghabz"_s, noteId);
    engine::Params p{{u"LBase"_s, lineBase},
                     {u"Id"_s, headerId},
                     {u"G"_s, noteId},
                     {u"T"_s, tmpId},
                     {u"MBase"_s, blockFor(db, invoices::SubRow::Model, models)},
                     {u"CBase"_s, blockFor(db, invoices::SubRow::Color, colours)},
                     {u"EBase"_s, blockFor(db, invoices::SubRow::Exp, batches)},
                     {u"SBase"_s, blockFor(db, invoices::SubRow::Serial, serials)},
                     {u"DBase"_s, blockFor(db, invoices::SubRow::Dispatch, loads)}};
    // Each statement holds only some of the placeholders, so the names it uses are picked from the
    // common set. A placeholder added to a statement must be added to its list too.
    const auto run = [&](const QString& sql, std::initializer_list<const char*> names) {
        engine::Params q;
        for (const char* name : names)
            q.insert(QLatin1String(name), p.value(QLatin1String(name)));
        db.exec(sql, q);
    };
    // The line column of a note's sub-row holds the RowID of the invoice line, which is why it
    // joins to L.Old. A row whose line is not among the invoice's lines is dropped by the join.
    if (models > 0)
        run(uR"sql(WITH %1, %2
            INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
            SELECT M.New, :T, L.New, S.A_Code, S.K_Code, S.M_Code, S.Qty
            FROM %3 S JOIN M ON M.Old = S.RowID JOIN L ON L.Old = S.%4)sql"_s.arg(
                lineMap(k.linesTable, k.idColumn), subRowMap(u"M"_s, m, n.idCol, u"MBase"_s), m, n.lineCol),
            {"LBase", "Id", "G", "T", "MBase"});
    // A colour hangs on a model row and not on a line: S.M%4 becomes MHavaleh_RowID or
    // MResid_RowID. The model map is repeated to get the parent's new id, and neither :LBase nor
    // :Id is needed.
    if (colours > 0)
        run(uR"sql(WITH %1, %2
            INSERT INTO Tmp_Color (RowId, Model_RowId, TmpHeader_Id, A_Code, K_Code, M_Code, C_Code, Qty)
            SELECT C.New, M.New, :T, S.A_Code, S.K_Code, S.M_Code, S.C_Code, S.Qty
            FROM %3 S JOIN C ON C.Old = S.RowID JOIN M ON M.Old = S.M%4)sql"_s.arg(
                subRowMap(u"M"_s, m, n.idCol, u"MBase"_s), subRowMap(u"C"_s, c, n.idCol, u"CBase"_s), c,
                n.lineCol),
            {"G", "T", "MBase", "CBase"});
    if (batches > 0)
        run(uR"sql(WITH %1, %2
            INSERT INTO Tmp_Exp (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date,
                Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note)
            SELECT E.New, :T, L.New, S.A_Code, S.K_Code, S.BatchNo, S.Manu_Date, S.Manu_ShDate, S.Exp_Date,
                S.Exp_ShDate, S.Qty, S.Exp_Note
            FROM %3 S JOIN E ON E.Old = S.RowID JOIN L ON L.Old = S.%4)sql"_s.arg(
                lineMap(k.linesTable, k.idColumn), subRowMap(u"E"_s, e, n.idCol, u"EBase"_s), e, n.lineCol),
            {"LBase", "Id", "G", "T", "EBase"});
    // The map is called X here because S already names the source table in the query.
    if (serials > 0)
        run(uR"sql(WITH %1, %2
            INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
            SELECT X.New, :T, L.New, S.A_Code, S.K_Code, S.SerialNu, S.BWar, S.EWar
            FROM %3 S JOIN X ON X.Old = S.RowID JOIN L ON L.Old = S.%4)sql"_s.arg(
                lineMap(k.linesTable, k.idColumn), subRowMap(u"X"_s, s, n.idCol, u"SBase"_s), s, n.lineCol),
            {"LBase", "Id", "G", "T", "SBase"});
    if (loads > 0)
        run(uR"sql(WITH %1, %2
            INSERT INTO TmpGhabzErsal (AutoID, TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate,
                DriverName, CarName, CarNu, Note, Baskoll_Nu, Extra1, Extra2, Extra3)
            SELECT D.New, :T, L.New, S.A_Code, S.K_Code, S.K_Qty1, S.HDate, S.DriverName, S.CarName, S.CarNu,
                S.Note, S.Baskoll_Nu, S.Extra1, S.Extra2, S.Extra3
            FROM GhabzErsal S JOIN D ON D.Old = S.RowID JOIN L ON L.Old = S.Line_RowID)sql"_s.arg(
                lineMap(k.linesTable, k.idColumn),
                subRowMap(u"D"_s, u"GhabzErsal"_s, u"Id_Ghabz"_s, u"DBase"_s)),
            {"LBase", "Id", "G", "T", "DBase"});
}

namespace
{

// Fills a new temporary invoice in the order header, lines, note sub-rows, additions, commissions,
// and last the record that correct checks. The issued invoice's own rows are only read.
int createView(engine::ProcedureContext& ctx, FactorKind kind)
{
    engine::Connection& db = ctx.db;
    const KindInfo& k = invoices::kindInfo(invoiceKindOf(kind));
    if (accounts::yearIsClosed(db))
        ctx.fail(CopyYearClosed);
    const qint64 number = ctx.param(QLatin1String(k.numberColumn)).toLongLong();
    const std::optional<IssuedRef> issued = readIssuedInvoice(db, kind, number);
    if (!issued)
        ctx.fail(CopyNoInvoice);
    const engine::Params byId{{u"Id"_s, issued->id}};
    // Counted up front for two uses: an invoice without lines is refused before anything is
    // written, and the same number sizes the block of line ids below.
    const qint64 lines =
        db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Id"_s.arg(k.linesTable, k.idColumn), byId)
            .toLongLong();
    if (lines == 0)
        ctx.fail(CopyNoLines);

    // Kinds without a freight column get constants in the same three places, so the positions
    // h[15] to h[17] hold for every kind. The sale columns below do the same for h[18] to h[22].
    const QString freight =
        k.freightColumn ? u"H.%1, H.%2, H.Divided_Kind_Haz_Haml"_s.arg(QLatin1String(k.freightColumn),
                                                                       QLatin1String(k.freightAccColumn))
                        : u"0, NULL, 0"_s;
    const QString sale = kind == FactorKind::Sale
                             ? u"H.Usance, H.ShiperId, H.PCode_MarketMan, H.MarketManPrice, H.MarketManDesc"_s
                             : u"NULL, NULL, NULL, 0, NULL"_s;
    // Left joins, so that an invoice without a note or a link row still yields its header, with
    // those columns empty. The row is read by position below: a column added in the middle shifts
    // each index after it.
    const engine::ResultSet head = db.query(uR"sql(
        SELECT H.%1, H.Note, H.%2, H.Nu_Money, H.%3, H.S_A_Num, H.UnTakhfif, H.ExC_Code, H.Creator_User,
            G.SenderName, G.ReceiverName, L.RefNu, L.RefNote, L.RefShDate, L.TaxRef, %4, %5
        FROM %6 H LEFT JOIN H_Ghabz G ON G.NuGhabz = H.%3 LEFT JOIN LinkNumber L ON L.LinkId = H.IdLinkNumber
        WHERE H.%7 = :Id)sql"_s.arg(k.dateColumn, k.descColumn, k.noteColumn, freight, sale, k.headerTable,
                                            k.idColumn),
                                            byId);
    const engine::Row& h = head.rows[0];
    const qint64 tmpId = invoices::newTmpHeaderId(db);
    // The shipper's id goes into a text column. A null stays a null string, where converting it
    // straight to a number would store "0".
    const QVariant shiper =
        h[19].isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::number(h[19].toInt()));
    // The session is written as both creator and holder of the copy. Two values are evened out on
    // the way: any non-zero spread kind becomes 1, and a null MarketManPrice becomes 0.
    db.exec(uR"sql(
        INSERT INTO TmpHFactor (Id, NuFactor, Tarikh_faktor, TmpH_Time, Note, TDesc, NuMoney, NuGhabz, S_A_Num,
            Un_Takhfif, ExC_Code, Creator_User, Recive_Name, Trans_Name, RefNu, RefNote, RefShDate, TaxRef,
            Pr_Haz_Haml, AccCode_HazFactor, Divided_Kind_Haz_Haml, Usance, Number_bar, PCode_MarketMan,
            MarketManPrice, MarketManDesc, Creator_Session, Holder_Session)
        VALUES (:Id, :Nu, :Date, :Time, :Note, :Desc, :Money, :NoteNu, :ANum, :Di, :ExC, :User, :Sender,
            :Receiver, :RefNu, :RefNote, :RefDate, :TaxRef, :Freight, :FreightAcc, :Spread, :Usance, :Shiper,
            :MM, :MMPrice, :MMDesc, :S, :S))sql"_s,
            {{u"Id"_s, tmpId},
             {u"Nu"_s, number},
             {u"Date"_s, h[0]},
             {u"Time"_s, core::serverNow().iso},
             {u"Note"_s, h[1]},
             {u"Desc"_s, h[2]},
             {u"Money"_s, h[3]},
             {u"NoteNu"_s, h[4]},
             {u"ANum"_s, h[5]},
             {u"Di"_s, h[6]},
             {u"ExC"_s, h[7]},
             {u"User"_s, h[8]},
             {u"Sender"_s, h[9]},
             {u"Receiver"_s, h[10]},
             {u"RefNu"_s, h[11]},
             {u"RefNote"_s, h[12]},
             {u"RefDate"_s, h[13]},
             {u"TaxRef"_s, h[14]},
             {u"Freight"_s, h[15]},
             {u"FreightAcc"_s, h[16]},
             {u"Spread"_s, h[17].toInt() ? 1 : 0},
             {u"Usance"_s, h[18]},
             {u"Shiper"_s, shiper},
             {u"MM"_s, h[20]},
             {u"MMPrice"_s, h[21].isNull() ? QVariant(0) : h[21]},
             {u"MMDesc"_s, h[22]},
             {u"S"_s, db.sessionId()}});

    // Lines in their order, an award on its copied parent, the description from the note line.
    const qint64 lineBase = invoices::newIdBlock(db, QLatin1String(invoices::kLineRowIdCounter), lines);
    // A note line carries the same RowID as the invoice line it belongs to, so the description is
    // found by that id alone.
    const QString noteLines = u"D_"_s + noteTablesOf(k).suffix;
    const QString profit = kind == FactorKind::Sale ? u"D.K_Profit"_s : u"0"_s;
    // Goes together with the last argument of the statement: P exists only when the award join is
    // added, which happens for sales. Changing one without the other leaves P.New unresolved.
    const QString parent = kind == FactorKind::Sale ? u"P.New"_s : u"NULL"_s;
    // Any line kind other than 'F', null included, is copied as 'A'. The second join of L turns an
    // award's parent into its new id: if old row 12 became 500, an award naming 12 now names 500.
    // An award without a parent keeps null there.
    db.exec(uR"sql(WITH %1
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif,
            Sum_Price, K_Profit, K_Tax, K_Duty, Hazineh, CtrMojodi, K_Width, K_Height, K_Num, K_Weight, KAward_PId)
        SELECT L.New, :T, CASE WHEN D.K_Kind = 'F' THEN 'F' ELSE 'A' END, D.A_Code, D.K_Code, N.K_Desc, D.K_Qty1,
            D.K_Qty2, D.%2, D.Price_Takhfif, D.%3, %4, D.Tax, D.Duty, D.Hazineh, D.Ctrl_Flag, D.K_Width,
            D.K_Height, D.K_Num, D.K_Weight, %5
        FROM %6 D JOIN L ON L.Old = D.RowID LEFT JOIN %7 N ON N.RowID = D.RowID
        %8
        ORDER BY D.RowID)sql"_s.arg(
                lineMap(k), k.priceColumn, k.sumColumn, profit, parent, k.linesTable, noteLines,
                kind == FactorKind::Sale ? u"LEFT JOIN L P ON P.Old = D.KAward_PId"_s : QString()),
            {{u"LBase"_s, lineBase}, {u"Id"_s, issued->id}, {u"T"_s, tmpId}});
    // The sub-rows are keyed by the note's id, while the invoice knows only its number. When no
    // note is found the id reads as 0 and there are no sub-rows to copy.
    const qint64 noteId = db.scalar(uR"sql(SELECT Id_Ghabz FROM H_Ghabz WHERE NuGhabz = :N)sql"_s,
                                    {{u"N"_s, issued->noteNumber}})
                              .toLongLong();
    if (noteId != 0)
        copyNoteRows(db, NoteLines{QLatin1String(k.linesTable), QLatin1String(k.idColumn), k.noteType},
                     issued->id, lineBase, noteId, tmpId);

    // Additions and commissions belong to the link id and not to the invoice's own id, so they are
    // read by :L.
    const engine::Params link{{u"T"_s, tmpId}, {u"L"_s, issued->linkId}};
    db.exec(uR"sql(
        INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, OU_Kind)
        SELECT :T, OU_Id, OU_Price, COALESCE(OU_SanadDesc, ''), OU_DefKind, OU_DefValue, OU_Kind
        FROM D_OU_F WHERE F_LinkID = :L ORDER BY RowID)sql"_s,
            link);
    db.exec(uR"sql(
        INSERT INTO TmpFKarmozd (H_Id, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
        SELECT :T, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt FROM FKarmozd WHERE F_LinkID = :L
        ORDER BY RowID)sql"_s,
            link);
    // The header recomputes its totals from its rows when its own row changes.
    db.exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T)sql"_s, {{u"T"_s, tmpId}});
    // Copies dropped with their temporary header (a closed editor, the start-up clean-up) leave their row.
    db.exec(uR"sql(DELETE FROM Tmp_Correction WHERE NOT EXISTS (
        SELECT 1 FROM TmpHFactor H WHERE H.Id = Tmp_Correction.TmpId))sql"_s);
    // Stores what the copy was made from. A copy taken at version 3 can be saved only while the
    // invoice still stands at 3; otherwise correct answers CorrectionChanged.
    db.exec(uR"sql(INSERT INTO Tmp_Correction (TmpId, F_Kind, LinkId, Version) VALUES (:T, :K, :L, :V))sql"_s,
            {{u"T"_s, tmpId},
             {u"K"_s, factorKindCode(kind)},
             {u"L"_s, issued->linkId},
             {u"V"_s, invoiceVersion(db, issued->linkId)}});
    // The id of the temporary header is the return value; correct expects it back as TmpId.
    return int(tmpId);
}

// Turns the codes of the issuing service into this procedure's own. Both serial cases, a mismatch
// and a number already existing, share one answer, and a code not listed ends as CorrectionFailed.
int correctionCode(int issueCode)
{
    using namespace invoices;
    switch (issueCode) {
    case IssueNoLines:
        return CorrectionNoLines;
    case IssueBadLine:
        return CorrectionBadLine;
    case IssueAccountsMissing:
        return CorrectionAccountsMissing;
    case IssueDiscountAccountMissing:
        return CorrectionDiscountAccountMissing;
    case IssueFreightAccountMissing:
        return CorrectionFreightAccountMissing;
    case IssueFreightCounterMissing:
        return CorrectionFreightCounterMissing;
    case IssueFreightNotSpread:
        return CorrectionFreightNotSpread;
    case IssueNoAgreement:
        return CorrectionNoAgreement;
    case IssueGoodsShort:
        return CorrectionGoodsShort;
    case IssueModelMismatch:
        return CorrectionModelMismatch;
    case IssueExpiryMismatch:
        return CorrectionExpiryMismatch;
    case IssueSerialMismatch:
    case IssueSerialExists:
        return CorrectionSerialMismatch;
    case IssueModelShort:
        return CorrectionModelShort;
    case IssueColorShort:
        return CorrectionColorShort;
    case IssueExpiryShort:
        return CorrectionExpiryShort;
    case IssueSerialShort:
        return CorrectionSerialShort;
    case IssueYearClosed:
        return CorrectionYearClosed;
    default:
        return CorrectionFailed;
    }
}

// Writes an edited copy over its invoice. The checks run from the cheapest to those that need the
// lock, and the first one that fails decides the answer. The code counts on ctx.fail leaving the
// function: issued is dereferenced right after the test that it exists.
int correct(engine::ProcedureContext& ctx, FactorKind kind)
{
    engine::Connection& db = ctx.db;
    const KindInfo& k = invoices::kindInfo(invoiceKindOf(kind));
    // Only the invoice's own voucher number, or -1 for an invoice without one, names what is corrected.
    bool voucherOk = false;
    // The flag tells unreadable text from a real 0. " 25 " is accepted as 25; an empty text, "0"
    // and "-7" are refused.
    const qint64 voucher = ctx.param(u"Nu_Sanad"_s).toString().trimmed().toLongLong(&voucherOk);
    if (!voucherOk || (voucher <= 0 && voucher != invoices::kNoVoucher))
        ctx.fail(CorrectionFailed);
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    const qint64 number = ctx.param(QLatin1String(k.numberColumn)).toLongLong();
    // This one value is used to look for an earlier answer and, at the end, to record the new one.
    // The look-up has to come first: a successful save deletes the Tmp_Correction row, so a
    // repeated call reaching the checks below would be refused as CorrectionFailed.
    const int became = core::TmpBecameCorrection + int(invoiceKindOf(kind));
    // Sent again after its answer was lost: nothing written.
    if (core::answerIssuedBefore(ctx, core::TmpFamily::Invoice, tmpId, became))
        return int(CorrectionDoneAlready);

    // Two workstations saving corrections of one invoice meet here in order: the second reads the
    // counter the first raised.
    engine::lockNumber(db, QLatin1String(kInvoiceVersionLock));
    const std::optional<IssuedRef> issued = readIssuedInvoice(db, kind, number);
    // A missing invoice has two answers: CorrectionNoInvoice if the caller named a voucher,
    // CorrectionFailed if it sent -1.
    if (!issued)
        ctx.fail(voucher == invoices::kNoVoucher ? CorrectionFailed : CorrectionNoInvoice);
    if (accounts::yearIsClosed(db))
        ctx.fail(CorrectionYearClosed);
    // Each reason against editing ends in the one code here. The closed year is tested by itself
    // just before, so that it keeps its own answer.
    if (canEditInvoice(db, kind, number) != CanEditAllowed)
        ctx.fail(CorrectionLocked);
    // S_A_Num is the voucher's key in HeadS, while the caller sends its M_Num, hence the look-up.
    // A voucher that is not found reads as 0, which no accepted argument can equal, so the call is
    // refused.
    const qint64 ownVoucher =
        issued->aNum.isNull()
            ? invoices::kNoVoucher
            : db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, issued->aNum}})
                  .toLongLong();
    if (voucher != ownVoucher)
        ctx.fail(CorrectionFailed);
    // The note number is optional: null skips the test, but a number that is sent must be the
    // invoice's own. For an invoice without a note that is 0.
    const QVariant noteArg =
        ctx.param(k.noteType == stock::NoteType::Issue ? u"Nu_Havaleh"_s : u"Nu_Resid"_s);
    if (!noteArg.isNull() && noteArg.toLongLong() != issued->noteNumber)
        ctx.fail(CorrectionFailed);
    // Ties the temporary invoice to the one being corrected. Without the test on kind and link id,
    // a copy made from one invoice could be written over another, and a temporary invoice not made
    // by createView could be saved as a correction.
    const engine::ResultSet copy = db.query(
        uR"sql(SELECT F_Kind, LinkId, Version FROM Tmp_Correction WHERE TmpId = :T)sql"_s, {{u"T"_s, tmpId}});
    if (copy.isEmpty() || copy.rows[0][0].toInt() != factorKindCode(kind) ||
        copy.rows[0][1].toLongLong() != issued->linkId)
        ctx.fail(CorrectionFailed);
    if (copy.rows[0][2].toLongLong() != invoiceVersion(db, issued->linkId))
        ctx.fail(CorrectionChanged);

    // Has to come before correctIssuedInvoice, because the draft is read from the stored rows as
    // they stand before the correction. The other kinds keep no such copy.
    if (kind == FactorKind::Sale)
        keepInvoiceAsDraft(db, kind, *issued, kCorrectedSaleDraftKind, kCorrectedSaleDraftType);
    invoices::IssuedInvoice old;
    old.kind = invoiceKindOf(kind);
    old.headerId = issued->id;
    old.number = number;
    old.linkId = issued->linkId;
    old.noteNumber = issued->noteNumber;
    old.voucher = ownVoucher;
    // Stays empty for kinds other than a sale, whose customer fields are the only ones read.
    invoices::SaleCustomer customer;
    if (kind == FactorKind::Sale)
        customer = {ctx.param(u"T_Name"_s), ctx.param(u"T_Addr"_s), ctx.param(u"T_Tel1"_s)};
    // The party stands on the debit or the credit side depending on the kind, and the parameter is
    // named after that side.
    const QString party = engine::args::text(ctx, k.partyDebit ? u"Debit_Acc"_s : u"Credit_Acc"_s);
    // Checks and rewrites the invoice from the temporary rows. A code of 0 means it was written;
    // anything else is translated and refused.
    const invoices::CorrectionOutcome out = invoices::correctIssuedInvoice(db, old, tmpId, party, customer);
    if (out.code != 0)
        ctx.fail(correctionCode(out.code));

    // Raised only after the correction went through, so other copies still open on this invoice no
    // longer match. Dropping this copy's own record next means it cannot be saved a second time.
    raiseInvoiceVersion(db, issued->linkId);
    db.exec(uR"sql(DELETE FROM Tmp_Correction WHERE TmpId = :T)sql"_s, {{u"T"_s, tmpId}});
    // Keeps the answer under the temporary id, for a client that sends the same call again after
    // losing the reply.
    core::recordTmpIssued(db, {core::TmpFamily::Invoice, tmpId, became, QString::number(number), out.mNum,
                               issued->noteNumber, QVariant()});
    bool userOk = false;
    const int user = core::sessionUserCode(db).toInt(&userOk);
    if (userOk)
        core::writeUserActivity(db, user, 2, correctionActivityText(kind), QString::number(number));
    // The return value is the M_Num of the voucher as the correction reports it.
    return int(out.mNum);
}

// LessX_OC_<kind>: the stock service's correction list over the invoice's note.
engine::ResultSet correctionShortage(engine::ProcedureContext& ctx, FactorKind kind, stock::StockLevel level)
{
    // A preview for the editor: it takes no lock and does not look at the version, so its answer
    // may have changed by the time correct runs. An invoice that is not found is passed on as note
    // 0.
    const KindInfo& k = invoices::kindInfo(invoiceKindOf(kind));
    const std::optional<IssuedRef> issued =
        readIssuedInvoice(ctx.db, kind, ctx.param(QLatin1String(k.numberColumn)).toLongLong());
    return stock::correctionList(ctx.db, level, k.noteType, ctx.param(u"TempId"_s).toLongLong(),
                                 issued ? issued->noteNumber : 0);
}

} // namespace

InvoiceKind invoiceKindOf(FactorKind kind)
{
    // There is no default, so compilers can point out a kind added later and not handled here.
    // PurchaseReturn leaves the switch for the final return, which gives every path a value.
    switch (kind) {
    case FactorKind::Sale:
        return InvoiceKind::Sale;
    case FactorKind::Purchase:
        return InvoiceKind::Purchase;
    case FactorKind::SaleReturn:
        return InvoiceKind::SaleReturn;
    case FactorKind::PurchaseReturn:
        break;
    }
    return InvoiceKind::PurchaseReturn;
}

// The ending of each procedure name registered per kind, here and for cancellations: Sale gives
// Correction_F_FO and Del_F_FO. Callers use these names, so the texts must not change.
QString kindSuffix(FactorKind kind)
{
    switch (kind) {
    case FactorKind::Sale:
        return u"FO"_s;
    case FactorKind::Purchase:
        return u"KH"_s;
    case FactorKind::SaleReturn:
        return u"BFO"_s;
    case FactorKind::PurchaseReturn:
        break;
    }
    return u"BKH"_s;
}

// Finds an issued invoice by number; zero, negative and unknown numbers all give nullopt. A null
// link or note becomes 0, which the callers read as "none", while S_A_Num stays a QVariant so that
// a null voucher can still be told apart.
std::optional<IssuedRef> readIssuedInvoice(engine::Connection& db, FactorKind kind, qint64 number)
{
    if (number <= 0)
        return std::nullopt;
    const KindInfo& k = invoices::kindInfo(invoiceKindOf(kind));
    const engine::ResultSet r = db.query(u"SELECT %1, IdLinkNumber, %2, S_A_Num FROM %3 WHERE %4 = :Nu"_s.arg(
                                             k.idColumn, k.noteColumn, k.headerTable, k.numberColumn),
                                         {{u"Nu"_s, number}});
    if (r.isEmpty())
        return std::nullopt;
    return IssuedRef{r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong(), r.rows[0][2].toLongLong(),
                     r.rows[0][3]};
}

// Copies header, lines and additions into the draft tables and returns the draft's id. It changes
// nothing in the invoice, so callers must run it before they delete or rewrite those rows. dKind
// and dType mark why the draft was kept.
qint64 keepInvoiceAsDraft(engine::Connection& db, FactorKind kind, const IssuedRef& issued, int dKind,
                          int dType)
{
    const KindInfo& k = invoices::kindInfo(invoiceKindOf(kind));
    const bool sale = kind == FactorKind::Sale;
    const qint64 id = newDraftId(db);
    // Kinds without a freight column store 0 for both the amount and the way it is spread.
    const QString freight = k.freightColumn ? u"H.%1"_s.arg(QLatin1String(k.freightColumn)) : u"0"_s;
    const QString spread = k.freightColumn ? u"H.Divided_Kind_Haz_Haml"_s : u"0"_s;
    // A sale's tax link is what the tax service knows it by: the middleware's newest record of its link (the
    // invoice or its last corrected copy), else the one its last kept copy carries.
    const QString saleColumns = sale ? uR"sql(H.Usance, H.PCode_MarketMan,
            COALESCE((SELECT MAX(T.rID) FROM LinkNumberTax T WHERE T.LinkId = H.IdLinkNumber),
                (SELECT K.Id_LinkNumberTax FROM H_Draft K WHERE K.D_Kind = :CK AND K.D_Type = :CT
                    AND K.NuDelFactor = H.NuFO AND K.Id_LinkNumberTax IS NOT NULL ORDER BY K.Id DESC LIMIT 1)))sql"_s
                                     : u"NULL, NULL, NULL"_s;
    engine::Params p{{u"Draft"_s, id},
                     {u"K"_s, QString::number(dKind)},
                     {u"T"_s, QString::number(dType)},
                     {u"Id"_s, issued.id}};
    // :CK and :CT occur only in the sale's columns, so they are bound only then. They name the
    // corrected-sale drafts even while a cancelled draft is being written, since the tax link is
    // looked for on the last corrected copy.
    if (sale) {
        p.insert(u"CK"_s, QString::number(kCorrectedSaleDraftKind));
        p.insert(u"CT"_s, QString::number(kCorrectedSaleDraftType));
    }
    // The invoice number is stored twice, as NuDraft and as NuDelFactor; the tax link look-up
    // above finds earlier copies by the second. Items counts only 'F' lines, although award lines
    // are copied too. The two discounts are added up: SumTakhfif 300 and UnTakhfif 50 give 350.
    db.exec(uR"sql(
        INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Items, Sum_Price, Sum_Takhfif, Tot_Price, Sum_Kahandeh,
            Sum_Afzayandeh, Sum_Tax, Pr_Haz_Haml, Divided_Kind_Haz_Haml, Usance, PCode_MarketMan, Id_LinkNumberTax,
            Draft_ShDate, Note, TDesc, Draftt_AccCode, NuDelFactor, User_id, IsConfirm)
        SELECT :Draft, :K, :T, H.%1,
            (SELECT COUNT(*) FROM %2 D WHERE D.%3 = H.%3 AND D.K_Kind = 'F'), H.SumPrice,
            H.SumTakhfif + H.UnTakhfif, H.Tot_Price, H.Tot_Ka, H.Tot_Af, H.Sum_Tax, %4, %5, %6,
            H.%7, H.Note, H.%8, H.%9, H.%1, H.Creator_User, 0
        FROM %10 H WHERE H.%3 = :Id)sql"_s.arg(k.numberColumn, k.linesTable, k.idColumn, freight, spread,
                                               saleColumns, k.dateColumn, k.descColumn, k.partyColumn,
                                               k.headerTable),
            p);
    const engine::Params byId{{u"Id"_s, issued.id}};
    // The award lines go with the item lines, each keeping its kind, so an invoice made again from the
    // cancelled one gives the same awards.
    const qint64 lines =
        db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :Id"_s.arg(k.linesTable, k.idColumn), byId)
            .toLongLong();
    if (lines > 0) {
        const QString noteLines = k.noteType == stock::NoteType::Issue ? u"D_Havaleh"_s : u"D_Resid"_s;
        // The draft's lines get fresh ids from the same counter as the temporary lines. Goods no
        // longer in KalaId keep their line, with R_Unit1_2 as 0. The description exists only on
        // the note line, so once the note has been taken back it would come out null.
        db.exec(uR"sql(
            INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh,
                Sum_Price, Tax, Duty, K_Width, K_Height, K_Num, K_Weight, K_Desc, K_Kind)
            SELECT :Base + ROW_NUMBER() OVER (ORDER BY D.RowID) - 1, :Draft, D.A_Code, D.K_Code, D.K_Qty1,
                D.K_Qty2, COALESCE(K.R_Unit1_2, 0), D.%1, D.Price_Takhfif, D.Hazineh, D.%2, D.Tax, D.Duty,
                D.K_Width, D.K_Height, D.K_Num, D.K_Weight, N.K_Desc, D.K_Kind
            FROM %3 D LEFT JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN %4 N ON N.RowID = D.RowID
            WHERE D.%5 = :Id)sql"_s.arg(k.priceColumn, k.sumColumn, k.linesTable, noteLines, k.idColumn),
                {{u"Base"_s, invoices::newIdBlock(db, QLatin1String(invoices::kLineRowIdCounter), lines)},
                 {u"Draft"_s, id},
                 {u"Id"_s, issued.id}});
    }
    // A null description is stored as an empty text, as in the temporary copy.
    db.exec(uR"sql(
        INSERT INTO D_Draft_OU (HDraft_ID, OU_Id, OU_SanadDesc, OU_Price)
        SELECT :Draft, OU_Id, COALESCE(OU_SanadDesc, ''), OU_Price FROM D_OU_F WHERE F_LinkID = :L
        ORDER BY RowID)sql"_s,
            {{u"Draft"_s, id}, {u"L"_s, issued.linkId}});
    return id;
}

// The text written to the activity log, for corrections and cancellations alike. The purchase
// return's text begins and ends with a space, so anything comparing it with stored rows has to
// keep both.
QString correctionActivityText(FactorKind kind)
{
    switch (kind) {
    case FactorKind::Sale:
        return u"فاکتور فروش"_s;
    case FactorKind::Purchase:
        return u"فاکتور خريد"_s;
    case FactorKind::SaleReturn:
        return u"فاکتور برگشت از فروش"_s;
    case FactorKind::PurchaseReturn:
        break;
    }
    return u" فاکتور برگشت از خريد "_s;
}

// Each of the four kinds gets a view, a correction and five shortage functions, which makes 28
// names, and the outcome function below is the 29th.
void registerCorrectionProcedures()
{
    auto& reg = engine::procedures();
    const std::pair<stock::StockLevel, const char*> levels[] = {{stock::StockLevel::Goods, "K"},
                                                                {stock::StockLevel::Model, "M"},
                                                                {stock::StockLevel::Color, "C"},
                                                                {stock::StockLevel::Expiry, "E"},
                                                                {stock::StockLevel::Serial, "S"}};
    for (FactorKind kind :
         {FactorKind::Sale, FactorKind::Purchase, FactorKind::SaleReturn, FactorKind::PurchaseReturn}) {
        const QString suffix = kindSuffix(kind);
        reg.add(u"Create_View_"_s + suffix,
                [kind](engine::ProcedureContext& ctx) { return createView(ctx, kind); });
        reg.add(u"Correction_F_"_s + suffix,
                [kind](engine::ProcedureContext& ctx) { return correct(ctx, kind); });
        for (const auto& [level, letter] : levels) {
            const stock::StockLevel lv = level;
            // The level's letter and the kind's suffix make up the name: Goods for a sale gives
            // LessK_OC_FO. All four kinds are covered, while cancelling registers its lists only
            // for the two that bring goods in.
            reg.addFunction(
                u"Less%1_OC_%2"_s.arg(QLatin1String(letter), suffix),
                [kind, lv](engine::ProcedureContext& ctx) { return correctionShortage(ctx, kind, lv); });
        }
    }
    // Registered once, outside the loop, because correct records the outcome of every kind under
    // the same Invoice family.
    reg.addFunction(u"TmpCorrectionOutcome"_s, core::tmpOutcomeFunction(core::TmpFamily::Invoice));
}

} // namespace server::documents

#include "ExpenseInvoiceEdit.h"

#include "CorrectionProcedures.h"

#include "base/SolarDate.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ActivityProcedures.h"
#include "server/core/ServerClock.h"
#include "server/core/TmpIssued.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/stock/StockMovement.h"
#include "server/stock/StockShortage.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

// The kind argument of the three procedures; nullopt for anything but 1, 2 or 3.
std::optional<ExpenseKind> expenseKindArgument(engine::ProcedureContext& ctx)
{
    bool ok = false;
    const int code = ctx.param(u"Kind_Fz"_s).toString().trimmed().toInt(&ok);
    if (!ok || code < int(ExpenseKind::InternalUse) || code > int(ExpenseKind::Missing))
        return std::nullopt;
    return ExpenseKind(code);
}

qint64 expenseWholeNumber(const QVariant& v)
{
    bool ok = false;
    const qint64 n = v.isNull() ? 0 : v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

bool expenseVoucherFixed(engine::Connection& db, const QVariant& aNum)
{
    return !aNum.isNull() && engine::args::countRows(
                                 db, uR"sql(SELECT COUNT(*) FROM HeadS WHERE A_Num = :A AND Fiexd <> 0)sql"_s,
                                 {{u"A"_s, aNum}}) > 0;
}

void recordExpenseActivity(engine::Connection& db, int kind, ExpenseKind fz, qint64 number)
{
    bool ok = false;
    const int user = core::sessionUserCode(db).toInt(&ok);
    if (ok)
        core::writeUserActivity(db, user, kind, expenseActivityText(fz), QString::number(number));
}

int createExpenseView(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    if (accounts::yearIsClosed(db))
        ctx.fail(ExpenseCopyYearClosed);
    const std::optional<ExpenseKind> kind = expenseKindArgument(ctx);
    if (!kind)
        ctx.fail(ExpenseCopyNoInvoice);
    const qint64 number = expenseWholeNumber(ctx.param(u"NuFZ"_s));
    const std::optional<IssuedExpense> issued = readIssuedExpense(db, *kind, number);
    if (!issued)
        ctx.fail(ExpenseCopyNoInvoice);
    const engine::Params byId{{u"Id"_s, issued->id}};
    const qint64 lines = engine::args::countRows(db, u"SELECT COUNT(*) FROM D_FZ WHERE Id_FZ = :Id"_s, byId);
    if (lines == 0)
        ctx.fail(ExpenseCopyNoLines);

    const engine::ResultSet head = db.query(uR"sql(
        SELECT H.FZ_ShDate, H.Note, H.Nu_Havaleh, H.S_A_Num, H.ExC_Code, H.Creator_User, G.SenderName,
            G.ReceiverName, G.Id_Ghabz
        FROM H_FZ H LEFT JOIN H_Ghabz G ON G.NuGhabz = H.Nu_Havaleh WHERE H.Id_FZ = :Id)sql"_s,
                                            byId);
    const engine::Row& h = head.rows[0];
    const qint64 tmpId = invoices::newTmpHeaderId(db);
    db.exec(uR"sql(
        INSERT INTO TmpHFactor (Id, NuFactor, Tarikh_faktor, TmpH_Time, Note, NuGhabz, S_A_Num, ExC_Code,
            Creator_User, Trans_Name, Recive_Name, Creator_Session, Holder_Session)
        VALUES (:Id, :Nu, :Date, :Time, :Note, :NoteNu, :ANum, :ExC, :User, :Sender, :Receiver, :S, :S))sql"_s,
            {{u"Id"_s, tmpId},
             {u"Nu"_s, number},
             {u"Date"_s, h[0]},
             {u"Time"_s, core::serverNow().iso},
             {u"Note"_s, h[1]},
             {u"NoteNu"_s, h[2]},
             {u"ANum"_s, h[3]},
             {u"ExC"_s, h[4]},
             {u"User"_s, h[5]},
             {u"Sender"_s, h[6]},
             {u"Receiver"_s, h[7]},
             {u"S"_s, db.sessionId()}});

    // Lines in their order with new ids, the description from the note line.
    const qint64 lineBase = invoices::newIdBlock(db, QLatin1String(invoices::kLineRowIdCounter), lines);
    db.exec(uR"sql(WITH L AS (SELECT RowID AS Old, :LBase + ROW_NUMBER() OVER (ORDER BY RowID) - 1 AS New
            FROM D_FZ WHERE Id_FZ = :Id)
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Sum_Price,
            K_Width, K_Height, K_Num)
        SELECT L.New, :T, 'F', D.A_Code, D.K_Code, N.K_Desc, D.K_Qty1, D.K_Qty2, D.Price_Vahed, D.Sum_Price,
            D.K_Width, D.K_Height, D.K_Num
        FROM D_FZ D JOIN L ON L.Old = D.RowID LEFT JOIN D_Havaleh N ON N.RowID = D.RowID
        ORDER BY D.RowID)sql"_s,
            {{u"LBase"_s, lineBase}, {u"Id"_s, issued->id}, {u"T"_s, tmpId}});
    if (!h[8].isNull())
        copyNoteRows(db, NoteLines{u"D_FZ"_s, u"Id_FZ"_s, stock::NoteType::Issue}, issued->id, lineBase,
                     h[8].toLongLong(), tmpId);
    // The header recomputes its totals from its rows when its own row changes.
    db.exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T)sql"_s, {{u"T"_s, tmpId}});
    // Copies dropped with their temporary header leave their row.
    db.exec(uR"sql(DELETE FROM Tmp_Correction WHERE NOT EXISTS (
        SELECT 1 FROM TmpHFactor H WHERE H.Id = Tmp_Correction.TmpId))sql"_s);
    db.exec(uR"sql(INSERT INTO Tmp_Correction (TmpId, F_Kind, LinkId, Version) VALUES (:T, :K, :L, :V))sql"_s,
            {{u"T"_s, tmpId},
             {u"K"_s, kExpenseCopyKindBase + int(*kind)},
             {u"L"_s, issued->linkId},
             {u"V"_s, invoiceVersion(db, issued->linkId)}});
    if (tmpId <= 0)
        ctx.fail(ExpenseCopyFailed);
    return int(tmpId);
}

int expenseCorrectionCode(int issueCode)
{
    switch (issueCode) {
    case ExpenseNoLines:
        return ExpenseCorrectionNoLines;
    case ExpenseBadLine:
        return ExpenseCorrectionBadLine;
    case ExpenseVoucherInvalid:
        return ExpenseCorrectionVoucherFixed;
    case ExpenseAccountMissing:
        return ExpenseCorrectionAccountMissing;
    case ExpenseSummaryMissing:
        return ExpenseCorrectionSummaryMissing;
    case ExpenseModelMismatch:
        return ExpenseCorrectionModelMismatch;
    case ExpenseExpiryMismatch:
        return ExpenseCorrectionExpiryMismatch;
    case ExpenseSerialMismatch:
        return ExpenseCorrectionSerialMismatch;
    case ExpenseGoodsShort:
        return ExpenseCorrectionGoodsShort;
    case ExpenseModelShort:
        return ExpenseCorrectionModelShort;
    case ExpenseColorShort:
        return ExpenseCorrectionColorShort;
    case ExpenseExpiryShort:
        return ExpenseCorrectionExpiryShort;
    case ExpenseSerialShort:
        return ExpenseCorrectionSerialShort;
    default:
        return ExpenseCorrectionFailed;
    }
}

int correctExpense(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // Only the invoice's own voucher number names what is corrected: every expense invoice has one.
    const qint64 voucher = expenseWholeNumber(ctx.param(u"Nu_Sanad"_s));
    const std::optional<ExpenseKind> kind = expenseKindArgument(ctx);
    if (voucher <= 0 || !kind)
        ctx.fail(ExpenseCorrectionFailed);
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    const qint64 number = expenseWholeNumber(ctx.param(u"NuFz"_s));
    // Sent again after its answer was lost: nothing written.
    if (core::answerIssuedBefore(ctx, core::TmpFamily::Invoice, tmpId, core::TmpBecameExpenseCorrection))
        return int(ExpenseCorrectionDoneAlready);

    // Two workstations saving copies of one invoice meet here in order: the second reads the counter the
    // first raised.
    engine::lockNumber(db, QLatin1String(kInvoiceVersionLock));
    const std::optional<IssuedExpense> issued = readIssuedExpense(db, *kind, number);
    if (!issued)
        ctx.fail(ExpenseCorrectionNoInvoice);
    if (accounts::yearIsClosed(db))
        ctx.fail(ExpenseCorrectionYearClosed);
    if (expenseVoucherFixed(db, issued->aNum))
        ctx.fail(ExpenseCorrectionVoucherFixed);
    const qint64 ownVoucher =
        issued->aNum.isNull()
            ? 0
            : db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, issued->aNum}})
                  .toLongLong();
    if (voucher != ownVoucher)
        ctx.fail(ExpenseCorrectionFailed);
    const QVariant noteArg = ctx.param(u"Nu_Havaleh"_s);
    if (!noteArg.isNull() && expenseWholeNumber(noteArg) != issued->noteNumber)
        ctx.fail(ExpenseCorrectionFailed);
    const engine::ResultSet copy = db.query(
        uR"sql(SELECT F_Kind, LinkId, Version FROM Tmp_Correction WHERE TmpId = :T)sql"_s, {{u"T"_s, tmpId}});
    if (copy.isEmpty() || copy.rows[0][0].toInt() != kExpenseCopyKindBase + int(*kind) ||
        copy.rows[0][1].toLongLong() != issued->linkId)
        ctx.fail(ExpenseCorrectionFailed);
    if (copy.rows[0][2].toLongLong() != invoiceVersion(db, issued->linkId))
        ctx.fail(ExpenseCorrectionChanged);

    ExpenseWrite w;
    w.kind = *kind;
    w.tmpId = tmpId;
    w.number = number;
    w.account = engine::args::text(ctx, u"Acc_Haz_Factor"_s);
    w.centre = engine::args::text(ctx, u"ExpenseCenter"_s);
    w.voucher = ownVoucher;
    w.old = &*issued;
    const ExpenseWritten done = writeExpenseInvoice(db, w);
    if (done.code != 0)
        ctx.fail(expenseCorrectionCode(done.code));

    raiseInvoiceVersion(db, issued->linkId);
    db.exec(uR"sql(DELETE FROM Tmp_Correction WHERE TmpId = :T)sql"_s, {{u"T"_s, tmpId}});
    core::recordTmpIssued(db, {core::TmpFamily::Invoice, tmpId, core::TmpBecameExpenseCorrection,
                               QString::number(number), done.mNum, done.noteNumber, QVariant()});
    recordExpenseActivity(db, 2, *kind, number);
    return int(done.mNum);
}

int voidExpense(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<ExpenseKind> kind = expenseKindArgument(ctx);
    if (!kind)
        ctx.fail(ExpenseVoidNoInvoice);
    const qint64 number = expenseWholeNumber(ctx.param(u"NuFz"_s));
    // A correction being saved at another workstation finishes first, or finds the invoice gone.
    engine::lockNumber(db, QLatin1String(kInvoiceVersionLock));
    const std::optional<IssuedExpense> issued = readIssuedExpense(db, *kind, number);
    if (!issued)
        ctx.fail(ExpenseVoidNoInvoice);
    if (accounts::yearIsClosed(db))
        ctx.fail(ExpenseVoidYearClosed);
    if (expenseVoucherFixed(db, issued->aNum))
        ctx.fail(ExpenseVoidVoucherFixed);
    // An issue note's goods come back: never short, but a refusal of the stock service still refuses.
    if (!stock::voidNote(db, stock::NoteType::Issue, issued->noteNumber).ok())
        ctx.fail(ExpenseVoidFailed);
    if (issued->linkId != 0) {
        accounts::removeDocumentLines(db, issued->linkId);
        const engine::Params link{{u"L"_s, issued->linkId}};
        db.exec(uR"sql(DELETE FROM Invoice_Version WHERE LinkId = :L)sql"_s, link);
        db.exec(uR"sql(DELETE FROM Tmp_Correction WHERE LinkId = :L)sql"_s, link);
    }
    const engine::Params byId{{u"Id"_s, issued->id}};
    db.exec(uR"sql(DELETE FROM D_FZ WHERE Id_FZ = :Id)sql"_s, byId);
    db.exec(uR"sql(DELETE FROM H_FZ WHERE Id_FZ = :Id)sql"_s, byId);
    recordExpenseActivity(db, 3, *kind, number);
    return ExpenseVoided;
}

// The invoice and its note move to the new date together; the voucher keeps its date.
int changeExpenseDate(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<ExpenseKind> kind = expenseKindArgument(ctx);
    if (!kind)
        ctx.fail(DateBadKind);
    engine::lockNumber(db, QLatin1String(kInvoiceVersionLock));
    const qint64 number = expenseWholeNumber(ctx.param(u"NuFz"_s));
    const std::optional<IssuedExpense> issued = readIssuedExpense(db, *kind, number);
    if (!issued)
        ctx.fail(DateNoInvoice);
    QString text;
    if (const int refused = judgeNewDocumentDate(db, ctx.param(u"NewDate"_s), text))
        ctx.fail(refused);
    db.exec(uR"sql(UPDATE H_FZ SET FZ_Date = :D, FZ_ShDate = :S WHERE Id_FZ = :Id)sql"_s,
            {{u"D"_s, SolarStrToDate(text).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
             {u"S"_s, text},
             {u"Id"_s, issued->id}});
    moveNoteDate(db, issued->noteNumber, text);
    if (issued->linkId != 0)
        raiseInvoiceVersion(db, issued->linkId);
    return DateChanged;
}

// The description of the kind's invoice only (two kinds may share a number).
int saveExpenseNote(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<ExpenseKind> kind = expenseKindArgument(ctx);
    engine::lockNumber(db, QLatin1String(kInvoiceVersionLock));
    const std::optional<IssuedExpense> issued =
        kind ? readIssuedExpense(db, *kind, expenseWholeNumber(ctx.param(u"NuFz"_s))) : std::nullopt;
    if (!issued)
        ctx.fail(ExpenseNoteNoInvoice);
    const QString note = engine::args::text(ctx, u"Note"_s);
    db.exec(uR"sql(UPDATE H_FZ SET Note = :N WHERE Id_FZ = :Id)sql"_s,
            {{u"N"_s, note.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(note.left(250))},
             {u"Id"_s, issued->id}});
    if (issued->linkId != 0)
        raiseInvoiceVersion(db, issued->linkId);
    return ExpenseNoteSaved;
}

// LessX_OC_FZ: the stock service's correction list over the note of the invoice the copy was made of.
engine::ResultSet expenseCorrectionShortage(engine::ProcedureContext& ctx, stock::StockLevel level)
{
    const qint64 tmpId = ctx.param(u"TempId"_s).toLongLong();
    const QVariant note = ctx.db.scalar(uR"sql(
        SELECT H.Nu_Havaleh FROM Tmp_Correction C JOIN H_FZ H ON H.IdLinkNumber = C.LinkId
        WHERE C.TmpId = :T AND H.NuFZ = :N AND C.F_Kind = :Base + H.Fz_Kind)sql"_s,
                                        {{u"T"_s, tmpId},
                                         {u"N"_s, expenseWholeNumber(ctx.param(u"NuFz"_s))},
                                         {u"Base"_s, kExpenseCopyKindBase}});
    // A copy of no invoice of that number lists nothing (the list's columns, no rows).
    if (note.isNull())
        return stock::correctionList(ctx.db, level, stock::NoteType::Issue, 0, 0);
    return stock::correctionList(ctx.db, level, stock::NoteType::Issue, tmpId, note.toLongLong());
}

} // namespace

QString expenseActivityText(ExpenseKind kind)
{
    switch (kind) {
    case ExpenseKind::InternalUse:
        return u"فاکتور مصرف"_s;
    case ExpenseKind::Waste:
        return u"فاکتور ضایعات"_s;
    case ExpenseKind::Missing:
        break;
    }
    return u"فاکتور کسری"_s;
}

std::optional<IssuedExpense> readIssuedExpense(engine::Connection& db, ExpenseKind kind, qint64 number)
{
    if (number <= 0)
        return std::nullopt;
    const engine::ResultSet r = db.query(
        uR"sql(SELECT Id_FZ, IdLinkNumber, Nu_Havaleh, S_A_Num FROM H_FZ WHERE Fz_Kind = :K AND NuFZ = :N)sql"_s,
        {{u"K"_s, int(kind)}, {u"N"_s, number}});
    if (r.isEmpty())
        return std::nullopt;
    return IssuedExpense{r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong(), r.rows[0][2].toLongLong(),
                         r.rows[0][3]};
}

void registerExpenseInvoiceEdit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto& reg = engine::procedures();
        reg.add(u"Create_View_FZ"_s, createExpenseView);
        reg.add(u"Correction_F_FZ"_s, correctExpense);
        reg.add(u"Del_F_Fz"_s, voidExpense);
        reg.add(u"Change_Fz_Date"_s, changeExpenseDate);
        reg.add(u"Save_Fz_Note"_s, saveExpenseNote);
        const std::pair<stock::StockLevel, const char*> levels[] = {{stock::StockLevel::Goods, "K"},
                                                                    {stock::StockLevel::Model, "M"},
                                                                    {stock::StockLevel::Color, "C"},
                                                                    {stock::StockLevel::Expiry, "E"},
                                                                    {stock::StockLevel::Serial, "S"}};
        for (const auto& [level, letter] : levels) {
            const stock::StockLevel lv = level;
            reg.addFunction(
                u"Less%1_OC_FZ"_s.arg(QLatin1String(letter)),
                [lv](engine::ProcedureContext& ctx) { return expenseCorrectionShortage(ctx, lv); });
        }
    });
}

} // namespace server::documents

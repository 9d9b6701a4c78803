#include "OpeningStock.h"

#include "ItemAccounts.h"
#include "StockMovement.h"
#include "StockShortage.h"

#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/YearVouchers.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/parties/PartyAccounts.h"

#include <QSet>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace server::stock
{

namespace
{

std::function<void(OpeningStage)>& openingStageHook()
{
    static std::function<void(OpeningStage)> hook;
    return hook;
}

void reachedOpeningStage(OpeningStage stage)
{
    if (openingStageHook())
        openingStageHook()(stage);
}

// Opening notes serialise on the stock writers' lock: the number below the lowest and the "once per
// warehouse and item" test are read under it.
void lockOpeningStock(engine::Connection& db)
{
    engine::allocateNumber(db, u"Stock.Write"_s);
}

struct OpeningLine {
    qint64 rowId = 0;
    QString a, k, name;
    double qty = 0;
    qint64 price = 0, gross = 0;
    QString account;
};

QVector<OpeningLine> readOpeningLines(engine::Connection& db, qint64 tmpId)
{
    QVector<OpeningLine> lines;
    for (const engine::Row& r : db.query(uR"sql(
             SELECT D.RowID, D.A_Code, D.K_Code, K.K_Name1, D.K_Qty1, D.Price, D.Sum_Price
             FROM TmpDFactor D LEFT JOIN KalaId K ON K.K_Code = D.K_Code
             WHERE D.Id = :T ORDER BY D.RowID)sql"_s,
                                         {{u"T"_s, tmpId}})
                                    .rows)
        lines << OpeningLine{r[0].toLongLong(), r[1].toString(),   r[2].toString(),   r[3].toString(),
                             r[4].toDouble(),   r[5].toLongLong(), r[6].toLongLong(), {}};
    return lines;
}

// The account the opening stock of an item is debited on; empty when the settings name none.
QString openingStockAccount(engine::Connection& db, const QString& kCode)
{
    if (!perpetualInventory(db))
        return settingAccount(db, "AutoCode", "Acc_Mojodi_begin_year");
    return perpetualInventoryAccount(db, kCode);
}

bool hasOpeningStock(engine::Connection& db, const QString& a, const QString& k)
{
    const engine::Params p{{u"A"_s, a}, {u"K"_s, k}};
    return db.scalar(uR"sql(
               SELECT (SELECT COUNT(*) FROM Inventory WHERE A_Code = :A AND K_Code = :K
                       AND (BYearArzesh <> 0 OR BYearMojodi <> 0))
                    + (SELECT COUNT(*) FROM D_Resid D JOIN H_Ghabz H ON H.Id_Ghabz = D.Id_Resid
                       WHERE H.Type_ghabz = 0 AND H.NuGhabz <= -1 AND D.A_Code = :A AND D.K_Code = :K))sql"_s,
                     p)
               .toLongLong() > 0;
}

qint64 openingVoucherNumber(engine::Connection& db)
{
    return db
        .scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s,
                {{u"A"_s, accounts::kOpeningVoucherKey}})
        .toLongLong();
}

// The company's first year is the one no year of the installation names as its next; a database the
// installation does not list as a year is taken as a first year.
bool isCompanysFirstYear(engine::Connection& db)
{
    const QString sql = uR"sql(
        SELECT COUNT(*) FROM %1.Years P JOIN %1.Years Y ON Y.Year_Id = P.Next_Year_Id
        WHERE lower(Y.Year_DbNAme) = lower(:Db))sql"_s.arg(engine::kMasterDb);
    return db.scalar(sql, {{u"Db"_s, db.database()}}).toLongLong() == 0;
}

int Sodore_BY_Mojodi(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    // SBYM_Kind tells a head-office sending from the entry dialog; both post alike. The chart's lock before
    // the stock writers', as every issue takes them: an item account made on first use below would otherwise
    // wait for a sale that waits for this call.
    accounts::lockChart(db);
    lockOpeningStock(db);
    if (!isCompanysFirstYear(db))
        ctx.fail(BymNotFirstYear);

    const QString capital = parties::openingCapitalAccount(db);
    if (capital.isEmpty())
        ctx.fail(BymNoCapitalAccount);
    // With several shareholders the capital side is theirs to divide: the credit waits on the opening
    // balance account, so the voucher still balances.
    const bool severalShareholders =
        db.scalar(uR"sql(SELECT COUNT(*) FROM SahamDaran)sql"_s).toLongLong() > 1;
    QString credit = capital;
    if (severalShareholders) {
        credit = settingAccount(db, "AutoCode", "TarazeEftetahi");
        if (credit.isEmpty())
            ctx.fail(BymNoOpeningBalanceAccount);
    }
    QVector<OpeningLine> lines = readOpeningLines(db, tmpId);
    for (OpeningLine& l : lines) {
        l.account = openingStockAccount(db, l.k);
        if (l.account.isEmpty())
            ctx.fail(BymNoStockAccount);
    }
    const engine::ResultSet header =
        db.query(uR"sql(SELECT Tarikh_faktor FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, tmpId}});
    if (header.isEmpty())
        ctx.fail(BymNoTmpHeader);
    // A document another workstation has open is still being entered there.
    if (const engine::SessionRow held = invoices::tmpHeaderHeldElsewhere(db, u"TmpHFactor"_s, tmpId);
        held.spid != 0)
        invoices::refuseHeld(ctx, held, BymHeldElsewhere);
    if (lines.isEmpty())
        ctx.fail(BymNothingToPost);
    for (const OpeningLine& l : lines)
        if (!(l.qty > 0) || l.price <= 0 || l.gross <= 0)
            ctx.fail(BymNothingToPost);

    const engine::ProcResult opening = db.call(u"CR_Heads_BeginYear"_s);
    if (opening.returnValue < 0)
        ctx.fail(BymPostingFailed);
    const qint64 voucher = openingVoucherNumber(db);
    if (parties::openingVoucherFinal(db))
        ctx.fail(BymOpeningVoucherFinal);
    QSet<QString> pairs;
    for (const OpeningLine& l : lines) {
        const QString pair = l.a + QChar(u'\x1f') + l.k;
        if (pairs.contains(pair) || hasOpeningStock(db, l.a, l.k))
            ctx.fail(BymAlreadyPosted);
        pairs.insert(pair);
    }

    NoteRequest note;
    note.type = NoteType::Receipt;
    note.ghKind = GhOpeningStock;
    note.tmpId = tmpId;
    note.date = header.rows[0][0].toString();
    note.cost = CostBasis::Priced;
    note.number =
        qMin(kOpeningNoteNumber,
             db.scalar(uR"sql(SELECT MIN(NuGhabz) FROM H_Ghabz WHERE NuGhabz <= -1)sql"_s).toLongLong() - 1);
    note.note = u"موجودي ابتداي دوره"_s;
    note.user = ctx.param(u"User_Code"_s).toString();
    const NoteResult written = writeNote(db, note);
    if (written.refusal == StockRefusal::NoLines || written.refusal == StockRefusal::BadLine)
        ctx.fail(BymNothingToPost);
    if (!written.ok())
        ctx.fail(BymPostingFailed);
    reachedOpeningStage(OpeningStage::NoteWritten);

    accounts::DocumentPosting posting;
    posting.voucherNumber = voucher;
    posting.link = accounts::DocumentLink::WarehouseNote;
    posting.documentKey = written.number;
    qint64 total = 0;
    for (const OpeningLine& l : lines) {
        const qint64 value =
            db.scalar(uR"sql(SELECT Arzesh FROM D_Resid WHERE Id_Resid = :G AND RowID = :R)sql"_s,
                      {{u"G"_s, written.id}, {u"R"_s, l.rowId}})
                .toLongLong();
        posting.lines << accounts::PostingLine{l.account, false, value,
                                               u"موجودي ابتداي دوره کالاي "_s + l.name.trimmed()};
        total += value;
        db.exec(
            uR"sql(UPDATE Inventory SET BYearMojodi = :Q, BYearArzesh = :P WHERE A_Code = :A AND K_Code = :K)sql"_s,
            {{u"Q"_s, l.qty}, {u"P"_s, l.price}, {u"A"_s, l.a}, {u"K"_s, l.k}});
        db.exec(uR"sql(UPDATE KalaId SET Q_BYM = Q_BYM + :Q WHERE K_Code = :K)sql"_s,
                {{u"Q"_s, l.qty}, {u"K"_s, l.k}});
    }
    posting.lines << accounts::PostingLine{credit, true, total, u"سرمايه - موجودي ابتداي دوره کالا"_s};
    const accounts::PostedDocument posted = accounts::postDocument(db, posting);
    if (posted.code == accounts::PostingVoucherFinal)
        ctx.fail(BymOpeningVoucherFinal);
    if (!posted.posted())
        ctx.fail(BymPostingFailed);
    reachedOpeningStage(OpeningStage::VoucherPosted);
    // Posted, the temporary document has served (its lines and sub-rows go with it).
    invoices::removeTmpInvoice(db, tmpId);
    ctx.setOutput(u"NuGhabz"_s, written.number);
    return severalShareholders ? BymPostedCapitalLeft : BymPosted;
}

// The first level at which taking the opening note back leaves any stock below zero, whatever the
// stock control: the opening stock is where every later movement's value starts.
int firstNegativeLevel(engine::Connection& db, qint64 number)
{
    const struct {
        StockLevel level;
        int code;
    } levels[] = {{StockLevel::Goods, BymGoodsWouldGoNegative},
                  {StockLevel::Model, BymModelIssued},
                  {StockLevel::Color, BymColorIssued},
                  {StockLevel::Expiry, BymBatchIssued},
                  {StockLevel::Serial, BymSerialIssued}};
    for (const auto& l : levels)
        for (const StockAfterRow& row :
             stockAfterChange(db, l.level, StockChange{0, 0, NoteType::Receipt, number}, false))
            if (row.after < -0.0005)
                return l.code;
    return 0;
}

int Del_BY_M(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString a = engine::args::text(ctx, u"A_Code"_s);
    const QString k = engine::args::text(ctx, u"K_Code"_s);
    lockOpeningStock(db);
    const engine::ResultSet found = db.query(uR"sql(
        SELECT H.NuGhabz, H.GH_Kind, H.Id_Ghabz, D.K_Qty1 FROM H_Ghabz H JOIN D_Resid D ON D.Id_Resid = H.Id_Ghabz
        WHERE H.Type_ghabz = 0 AND H.NuGhabz <= -1 AND D.A_Code = :A AND D.K_Code = :K
        ORDER BY H.NuGhabz DESC LIMIT 1)sql"_s,
                                             {{u"A"_s, a}, {u"K"_s, k}});
    if (found.isEmpty())
        ctx.fail(BymNoOpeningStock);
    const qint64 number = found.rows[0][0].toLongLong();
    const qint64 noteId = found.rows[0][2].toLongLong();
    const double qty = found.rows[0][3].toDouble();
    // A closed year keeps its opening voucher as it stands, as a finalised one does.
    if (parties::openingVoucherFinal(db) || accounts::yearIsClosed(db))
        ctx.fail(BymDelOpeningVoucherFinal);
    if (found.rows[0][1].toInt() == GhOpeningCarried)
        ctx.fail(BymBroughtOver);
    if (const int code = firstNegativeLevel(db, number); code != 0)
        ctx.fail(code);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM D_Resid WHERE Id_Resid = :G)sql"_s, {{u"G"_s, noteId}})
            .toLongLong() != 1)
        ctx.fail(BymDeleteFailed);

    if (!voidNote(db, NoteType::Receipt, number).ok())
        ctx.fail(BymDeleteFailed);
    if (const qint64 link = accounts::documentLinkId(db, accounts::DocumentLink::WarehouseNote, number))
        accounts::removeDocumentLines(db, link);
    db.exec(
        uR"sql(UPDATE Inventory SET BYearMojodi = 0, BYearArzesh = 0 WHERE A_Code = :A AND K_Code = :K)sql"_s,
        {{u"A"_s, a}, {u"K"_s, k}});
    db.exec(uR"sql(UPDATE KalaId SET Q_BYM = Q_BYM - :Q WHERE K_Code = :K)sql"_s,
            {{u"Q"_s, qty}, {u"K"_s, k}});
    return BymDeleted;
}

int Del_BY_TmpLine(engine::ProcedureContext& ctx)
{
    const engine::Params p{{u"H"_s, ctx.param(u"TmpHeader_id"_s).toLongLong()},
                           {u"R"_s, ctx.param(u"RowID"_s).toLongLong()}};
    if (ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :H AND RowID = :R)sql"_s, p)
            .toLongLong() == 0)
        ctx.fail(BymTmpLineMissing);
    // The line's deletion would take its sub-rows: they go back to row 0 first, the user's choice kept.
    for (const char* table : {"Tmp_Model", "Tmp_Exp", "Tmp_Serial"})
        ctx.db.exec(
            uR"sql(UPDATE %1 SET TmpDetail_RowId = 0 WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R)sql"_s
                .arg(QLatin1String(table)),
            p);
    ctx.db.exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :H AND RowID = :R)sql"_s, p);
    return BymTmpLineRemoved;
}

} // namespace

void setOpeningStageHook(std::function<void(OpeningStage)> hook)
{
    openingStageHook() = std::move(hook);
}

void registerOpeningStockProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"Sodore_BY_Mojodi"_s, Sodore_BY_Mojodi);
    reg.add(u"Del_BY_M"_s, Del_BY_M);
    reg.add(u"Del_BY_TmpLine"_s, Del_BY_TmpLine);
}

} // namespace server::stock

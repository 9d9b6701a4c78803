/*
 * Copies an issued service invoice into temporary tables, adds lines to such a copy, writes the
 * copy back over the invoice, or deletes the invoice. The copy carries the invoice's Edit_Version,
 * and a correction is accepted only while that version still stands. The procedures that read the
 * issued invoice take one shared lock first; adding a line works on the copy alone and does not
 * take it. A correction sums the copy's lines, has servicePostingLines turn the sums into voucher
 * lines, posts them and only then replaces the invoice's rows. Refusals go through ctx.fail with a
 * code from the header's enums, and the code after such a call relies on it not returning.
 */
#include "ServiceInvoices.h"

#include "base/SolarDate.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ActivityProcedures.h"
#include "server/core/TmpIssued.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/invoices/issuing/InvoicePostingLines.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// Corrections, cancels and copies of service invoices meet here in turn: a save reads what the last one
// wrote, and a cancel finds the invoice whole or gone.
constexpr const char* kServiceInvoiceLock = "H_FS.Edit";

// The header values the procedures need after the lookup. A linkId of 0 means that the invoice has
// no link row, and a null aNum means that it has no voucher, which is why aNum stays a QVariant
// instead of becoming a number.
struct IssuedService {
    qint64 id = 0;
    qint64 linkId = 0;
    QVariant aNum;
    qint64 version = 0;
    QString date; // Solar text
};

// Null, blank, fractional and overflowing values all become 0, which readIssued treats as no
// invoice: " 12 " gives 12, "12.5" gives 0.
qint64 wholeNumber(const QVariant& v)
{
    bool ok = false;
    const qint64 n = v.isNull() ? 0 : v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Kind and number together identify an invoice, so sale 7 and purchase 7 are different ones.
// Callers take kServiceInvoiceLock first; otherwise the version, voucher and link read here could
// be out of date by the time they are used.
std::optional<IssuedService> readIssued(engine::Connection& db, ServiceKind kind, qint64 number)
{
    if (number <= 0)
        return std::nullopt;
    const engine::ResultSet r = db.query(uR"sql(
        SELECT H_FS_Id, IdLinkNumber, H_FS_S_A_Num, Edit_Version, H_FS_ShDate FROM H_FS
        WHERE H_FS_Kind = :K AND H_FS_Nu = :N)sql"_s,
                                         {{u"K"_s, serviceKindText(kind)}, {u"N"_s, number}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& row = r.rows[0];
    return IssuedService{row[0].toLongLong(), row[1].toLongLong(), row[2], row[3].toLongLong(),
                         row[4].toString()};
}

// An invoice without a voucher has a null A_Num and is not fixed, so no query is run for it.
// Otherwise any nonzero Fiexd on its voucher blocks copying, correcting and cancelling alike.
bool voucherFixed(engine::Connection& db, const QVariant& aNum)
{
    return !aNum.isNull() && engine::args::countRows(
                                 db, uR"sql(SELECT COUNT(*) FROM HeadS WHERE A_Num = :A AND Fiexd <> 0)sql"_s,
                                 {{u"A"_s, aNum}}) > 0;
}

// The activity row is optional: when the session's user code is not a number nothing is written
// and the calling procedure still succeeds. Corrections pass kind 2 and cancels kind 3.
void recordActivity(engine::Connection& db, int kind, ServiceKind fs, qint64 number)
{
    bool ok = false;
    const int user = core::sessionUserCode(db).toInt(&ok);
    if (ok)
        core::writeUserActivity(db, user, kind, serviceInvoiceName(fs), QString::number(number));
}

// Copies header and lines under a new temporary id and returns that id, so a positive answer is
// the copy and a negative one a ServiceCopyResult. The issued rows are only read.
int createServiceView(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<ServiceKind> kind = serviceKindOf(ctx.param(u"FS_Kind"_s));
    if (!kind)
        ctx.fail(ServiceCopyNoInvoice);
    // Taken before the first read, so that the header, its version and the lines copied below all
    // belong to the same state of the invoice.
    engine::lockNumber(db, QLatin1String(kServiceInvoiceLock));
    const qint64 number = wholeNumber(ctx.param(u"Nu_FS"_s));
    const std::optional<IssuedService> issued = readIssued(db, *kind, number);
    if (!issued)
        ctx.fail(ServiceCopyNoInvoice);
    const engine::Params byId{{u"Id"_s, issued->id}};
    // The count serves twice: it refuses an invoice without lines, and it sizes the block of row
    // ids reserved for the copy.
    const qint64 lines =
        engine::args::countRows(db, u"SELECT COUNT(*) FROM D_FS WHERE De_FS_Id = :Id"_s, byId);
    if (lines == 0)
        ctx.fail(ServiceCopyNoLines);
    if (voucherFixed(db, issued->aNum))
        ctx.fail(ServiceCopyVoucherFixed);

    const qint64 tmpId = newTmpHeaderId(db);
    // The LEFT JOIN keeps the header when the invoice has no link row; the reference fields are
    // then null, whereas an inner join would insert no header at all. Edit_Version is stored as
    // Source_Version for correctService to compare, and the session id marks who holds the copy.
    db.exec(uR"sql(
        INSERT INTO TmpH_FS (FS_Id, FS_Nu, FS_Date, FS_Kind, FS_AccTarafHesab, FS_Note, FS_Desc, FS_Takhfif,
            RefNu, RefNote, RefDate, MarketManPrice, MarketManDesc, PCode_MarketMan, ExC_Code, Source_Version,
            Holder_Session)
        SELECT :T, H.H_FS_Nu, H.H_FS_ShDate, H.H_FS_Kind, H.H_FS_AccTarafHesab, H.H_FS_Note, H.H_FS_Desc,
            H.H_FS_Takhfif, L.RefNu, L.RefNote, L.RefShDate, H.MarketManPrice, H.MarketManDesc,
            H.PCode_MarketMan, H.ExC_Code, H.Edit_Version, :S
        FROM H_FS H LEFT JOIN LinkNumber L ON L.LinkId = H.IdLinkNumber WHERE H.H_FS_Id = :Id)sql"_s,
            {{u"T"_s, tmpId}, {u"S"_s, db.sessionId()}, {u"Id"_s, issued->id}});
    // One id is reserved for each line. ROW_NUMBER starts at 1, hence the - 1 in the statement
    // below: a base of 500 and three lines give 500, 501 and 502.
    const qint64 base = newIdBlock(db, QLatin1String(kLineRowIdCounter), lines);
    // New ids are handed out in the order of the old ones, so the copy keeps the invoice's line
    // order. They are not throwaway: a correction writes them back as De_FS_RowID.
    db.exec(uR"sql(WITH L AS (SELECT De_FS_RowID AS Old,
            :Base + ROW_NUMBER() OVER (ORDER BY De_FS_RowID) - 1 AS New FROM D_FS WHERE De_FS_Id = :Id)
        INSERT INTO TmpD_FS (D_FS_RowId, D_FS_Id, Ks_Code, Ks_Note, Ks_Qty, Ks_Price, Ks_Takhfif, Ks_Tax,
            Ks_Duty, Ks_Desc)
        SELECT L.New, :T, D.De_FS_KsCode, D.De_FS_Note, D.De_FS_KQty, D.De_FS_KPrice, D.De_FS_Takhfif,
            D.De_FS_Tax, D.De_FS_Duty, D.De_FS_Desc
        FROM D_FS D JOIN L ON L.Old = D.De_FS_RowID ORDER BY D.De_FS_RowID)sql"_s,
            {{u"Base"_s, base}, {u"Id"_s, issued->id}, {u"T"_s, tmpId}});
    if (tmpId <= 0)
        ctx.fail(ServiceCopyFailed);
    return int(tmpId);
}

// Adds one line to an existing copy and returns its row id through Id_NIR. Every refusal here
// answers ServiceLineFailed. Quantity and a price of 0 are not judged at this point;
// correctService checks them for all lines together when the copy is saved.
int addServiceLine(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 tmpId = ctx.param(u"D_FS_Id"_s).toLongLong();
    const QString code = engine::args::text(ctx, u"Ks_Code"_s);
    const qint64 price = engine::args::money(ctx, u"Ks_Price"_s);
    const qint64 discount = engine::args::money(ctx, u"Ks_Takhfif"_s);
    const qint64 tax = engine::args::money(ctx, u"Ks_Tax"_s);
    const qint64 duty = engine::args::money(ctx, u"Ks_Duty"_s);
    if (price < 0 || discount < 0 || tax < 0 || duty < 0)
        ctx.fail(ServiceLineFailed);
    // The copy must exist, so that no line is stored under an id without a header, and the item
    // must be known and active.
    if (engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM TmpH_FS WHERE FS_Id = :T)sql"_s,
                                {{u"T"_s, tmpId}}) == 0 ||
        engine::args::countRows(
            db, uR"sql(SELECT COUNT(*) FROM KalaS WHERE Ks_Code = :C AND Ks_IsActive <> 0)sql"_s,
            {{u"C"_s, code}}) == 0)
        ctx.fail(ServiceLineFailed);
    const qint64 rowId = newLineRowId(db);
    // The id leaves the procedure as a double, so the limit is tested on the converted value.
    if (lineRowIdBeyondLimit(double(rowId)))
        ctx.fail(ServiceLineFailed);
    // A null note is stored as null; any other is cut to 250 characters in the insert.
    const QVariant note = engine::args::optionalText(ctx, u"Ks_Note"_s);
    db.exec(uR"sql(
        INSERT INTO TmpD_FS (D_FS_RowId, D_FS_Id, Ks_Code, Ks_Note, Ks_Qty, Ks_Price, Ks_Takhfif, Ks_Tax, Ks_Duty,
            Ks_Desc)
        VALUES (:R, :T, :C, :Note, :Q, :P, :D, :Tax, :Duty, :Desc))sql"_s,
            {{u"R"_s, rowId},
             {u"T"_s, tmpId},
             {u"C"_s, code},
             {u"Note"_s, note.isNull() ? note : QVariant(note.toString().left(250))},
             {u"Q"_s, ctx.param(u"Ks_Qty"_s).toDouble()},
             {u"P"_s, price},
             {u"D"_s, discount},
             {u"Tax"_s, tax},
             {u"Duty"_s, duty},
             {u"Desc"_s, engine::args::optionalText(ctx, u"Ks_Desc"_s)}});
    ctx.setOutput(u"Id_NIR"_s, double(rowId));
    return ServiceLineAdded;
}

// Replaces an issued invoice with its edited copy and answers the voucher number, or -1 for an
// invoice without one. The checks on invoice, voucher, copy, amounts, party and centre come before
// the first write. The voucher is then reposted, the rows are replaced, and finally the copy is
// deleted and its outcome recorded.
int correctService(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<ServiceKind> kind = serviceKindOf(ctx.param(u"FS_Kind"_s));
    const QString voucherText = engine::args::text(ctx, u"Nu_Sanad"_s);
    bool voucherOk = false;
    const qint64 voucher = voucherText.toLongLong(&voucherOk);
    // Nu_Sanad must be a positive voucher number or exactly -1, which states that the invoice has
    // none. 0, -5 and text that is not a number are refused.
    if (!kind || !voucherOk || (voucher <= 0 && voucher != kServiceNoVoucher))
        ctx.fail(ServiceCorrectionFailed);
    const qint64 tmpId = ctx.param(u"FS_Id"_s).toLongLong();
    // Sent again after its answer was lost: nothing written.
    if (core::answerIssuedBefore(ctx, core::TmpFamily::Service, tmpId, core::TmpBecameServiceCorrection))
        return int(ServiceCorrectionDoneAlready);
    const qint64 number = wholeNumber(ctx.param(u"Nu_FS"_s));

    // From here to the end no other correction, cancel or copying can change what readIssued
    // returns, so the version compared below is still the current one when the rows are written.
    engine::lockNumber(db, QLatin1String(kServiceInvoiceLock));
    const std::optional<IssuedService> issued = readIssued(db, *kind, number);
    if (!issued)
        ctx.fail(voucher == kServiceNoVoucher ? ServiceCorrectionFailed : ServiceCorrectionNoInvoice);
    if (accounts::yearIsClosed(db))
        ctx.fail(ServiceCorrectionFailed);
    if (voucherFixed(db, issued->aNum))
        ctx.fail(ServiceCorrectionVoucherFixed);
    // A_Num is the key the invoice stores, while M_Num is the number callers know, so the key is
    // translated before the two are compared.
    const qint64 ownVoucher =
        issued->aNum.isNull()
            ? kServiceNoVoucher
            : db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, issued->aNum}})
                  .toLongLong();
    // The caller has to know the invoice's present voucher: with voucher 120, both 121 and -1 are
    // refused, and an invoice without a voucher accepts only -1.
    if (voucher != ownVoucher)
        ctx.fail(ServiceCorrectionFailed);
    // The copy must be of this invoice, as it stood when copied: a change saved since by another
    // workstation would otherwise be overwritten unseen.
    const engine::ResultSet copy = db.query(uR"sql(
        SELECT FS_Nu, FS_Kind, Source_Version, FS_Takhfif, FS_Note, FS_Desc, RefNu, RefNote, RefDate
        FROM TmpH_FS WHERE FS_Id = :T)sql"_s,
                                            {{u"T"_s, tmpId}});
    // The emptiness test must stay first because the others read row 0. If two copies are taken at
    // version 4 and one is saved, the invoice moves to version 5 and the second copy is refused
    // here.
    if (copy.isEmpty() || copy.rows[0][0].toLongLong() != number ||
        copy.rows[0][1].toString().trimmed() != serviceKindText(*kind) ||
        copy.rows[0][2].toLongLong() != issued->version)
        ctx.fail(ServiceCorrectionFailed);
    // A spid of 0 means that no other session holds the copy.
    if (const engine::SessionRow held = tmpHeaderHeldElsewhere(db, u"TmpH_FS"_s, tmpId, u"FS_Id"_s); held.spid != 0)
        refuseHeld(ctx, held, ServiceCorrectionHeldElsewhere);
    const engine::Row& head = copy.rows[0];

    const engine::Params byTmp{{u"T"_s, tmpId}};
    // COALESCE turns the sums of an empty copy into 0 instead of null. Tax and duty are added into
    // one figure, and the last column counts the unacceptable lines. A discount equal to the
    // line's Ks_SumPrice still passes: 1000 on 1000 is accepted, 1001 is not.
    const engine::ResultSet sums = db.query(uR"sql(
        SELECT COUNT(*), COALESCE(SUM(Ks_SumPrice), 0), COALESCE(SUM(Ks_Takhfif), 0),
            COALESCE(SUM(Ks_Tax + Ks_Duty), 0),
            COALESCE(SUM(CASE WHEN Ks_Qty <= 0 OR Ks_Price <= 0 OR Ks_SumPrice <= 0 OR Ks_Takhfif < 0
                OR Ks_Takhfif > Ks_SumPrice OR Ks_Tax < 0 OR Ks_Duty < 0 THEN 1 ELSE 0 END), 0)
        FROM TmpD_FS WHERE D_FS_Id = :T)sql"_s,
                                            byTmp);
    const engine::Row& s = sums.rows[0];
    // Tested before the amounts, since an empty copy also has a payable of 0 and would otherwise
    // be reported as a bad line.
    if (s[0].toLongLong() == 0)
        ctx.fail(ServiceCorrectionNoLines);
    if (s[4].toLongLong() > 0)
        ctx.fail(ServiceCorrectionBadLine);
    // The line figures come from the sums, the invoice discount from the copy's header. Gross
    // 1000, line discounts 100, invoice discount 50 and tax 90 give a payable of 940; an invoice
    // discount of 990 would bring it to 0 and be refused, although each line is valid by itself.
    ServiceAmounts a;
    a.gross = s[1].toLongLong();
    a.lineDiscount = s[2].toLongLong();
    a.invoiceDiscount = head[3].toLongLong();
    a.tax = s[3].toLongLong();
    if (a.lineDiscount < 0 || a.invoiceDiscount < 0 || a.payable() <= 0)
        ctx.fail(ServiceCorrectionBadLine);

    // Party and expense centre are taken from this call, not from the copy's header, while the
    // discount, note, description and reference fields come from the copy. The party must be
    // postable even when the invoice has no voucher.
    const QString party = engine::args::text(ctx, u"Acc_Taraf_FS"_s);
    if (party.isEmpty() || !accounts::isPostable(db, party))
        ctx.fail(ServiceCorrectionFailed);
    // The centre is optional: null is stored as null, but a given code must exist.
    const QVariant centre = engine::args::optionalText(ctx, u"ExpenseCenter"_s);
    if (!centre.isNull() &&
        engine::args::countRows(db, uR"sql(SELECT COUNT(*) FROM ExpenseCenter WHERE ExC_Code = :C)sql"_s,
                                {{u"C"_s, centre}}) == 0)
        ctx.fail(ServiceCorrectionFailed);
    // The invoice's old articles give way to the corrected ones, in its own voucher under its own link; an
    // invoice without a voucher stays without one.
    if (ownVoucher != kServiceNoVoucher) {
        // Built before the old articles are removed, so a missing account is reported while the
        // voucher is still untouched.
        const std::optional<QVector<accounts::PostingLine>> lines =
            servicePostingLines(db, *kind, party, a, number);
        if (!lines)
            ctx.fail(ServiceCorrectionAccountsMissing);
        // The link row is kept because the new articles are posted under the same linkId, and its
        // reference fields are updated further down.
        accounts::removeDocumentLines(db, issued->linkId, accounts::LinkRow::Keep);
        accounts::DocumentPosting posting;
        // Voucher number, date and document key are the invoice's own, so a correction changes
        // neither the voucher it belongs to nor its date.
        posting.voucherNumber = ownVoucher;
        posting.date = SolarStrToDate(issued->date);
        posting.link = *kind == ServiceKind::Sale ? accounts::DocumentLink::ServiceSale
                                                  : accounts::DocumentLink::ServicePurchase;
        posting.documentKey = number;
        posting.linkId = issued->linkId;
        posting.lines = *lines;
        const accounts::PostedDocument posted = accounts::postDocument(db, posting);
        if (!posted.posted())
            ctx.fail(ServiceCorrectionFailed);
    }

    const engine::Params byId{{u"Id"_s, issued->id}};
    // The lines are replaced as a whole, not compared one by one: whatever was dropped from the
    // copy disappears, and the remaining lines take the copy's row ids.
    db.exec(uR"sql(DELETE FROM D_FS WHERE De_FS_Id = :Id)sql"_s, byId);
    db.exec(uR"sql(
        INSERT INTO D_FS (De_FS_RowID, De_FS_Id, De_FS_KsCode, De_FS_Note, De_FS_KQty, De_FS_KPrice,
            De_FS_Takhfif, De_FS_Tax, De_FS_Duty, De_FS_Desc)
        SELECT D_FS_RowId, :Id, Ks_Code, Ks_Note, Ks_Qty, Ks_Price, Ks_Takhfif, Ks_Tax, Ks_Duty, Ks_Desc
        FROM TmpD_FS WHERE D_FS_Id = :T)sql"_s,
            {{u"Id"_s, issued->id}, {u"T"_s, tmpId}});
    // Number, kind and date are left alone, and H_FS_Sum_Tax receives tax and duty together.
    // Raising Edit_Version is what invalidates other copies taken from the earlier state; without
    // it they would still pass the version test above.
    db.exec(uR"sql(
        UPDATE H_FS SET H_FS_AccTarafHesab = :Party, H_FS_SumPrice = :G, H_FS_KTakhfif = :Dl,
            H_FS_Takhfif = :Di, H_FS_Sum_Tax = :Tax, H_FS_Note = :Note, H_FS_Desc = :Desc, ExC_Code = :C,
            Edit_Version = Edit_Version + 1
        WHERE H_FS_Id = :Id)sql"_s,
            {{u"Party"_s, party},
             {u"G"_s, a.gross},
             {u"Dl"_s, a.lineDiscount},
             {u"Di"_s, a.invoiceDiscount},
             {u"Tax"_s, a.tax},
             {u"Note"_s, engine::args::textOrNull(head[4])},
             {u"Desc"_s, engine::args::textOrNull(head[5])},
             {u"C"_s, centre},
             {u"Id"_s, issued->id}});
    // The references live in the link row, so this applies only to an invoice that has one.
    if (issued->linkId != 0)
        db.exec(
            uR"sql(UPDATE LinkNumber SET RefNu = :Nu, RefNote = :Note, RefShDate = :Date WHERE LinkId = :L)sql"_s,
            {{u"Nu"_s, engine::args::textOrNull(head[6])},
             {u"Note"_s, engine::args::textOrNull(head[7])},
             {u"Date"_s, engine::args::textOrNull(head[8])},
             {u"L"_s, issued->linkId}});
    // The copy has done its work; the lines go with their header.
    db.exec(uR"sql(DELETE FROM TmpD_FS WHERE D_FS_Id = :T)sql"_s, byTmp);
    db.exec(uR"sql(DELETE FROM TmpH_FS WHERE FS_Id = :T)sql"_s, byTmp);
    // Records what the temporary id became, for answerIssuedBefore at the top. The copy is gone by
    // now, so without this record a repeated call would fail at the copy check instead of
    // answering that the work is done.
    core::recordTmpIssued(db, {core::TmpFamily::Service, tmpId, core::TmpBecameServiceCorrection,
                               QString::number(number), ownVoucher, QVariant(), QVariant()});
    recordActivity(db, 2, *kind, number);
    return int(ownVoucher);
}

// Deletes an issued invoice with its lines, its voucher articles and its open copies. A fixed
// voucher or a closed year stops it before anything is removed.
int voidService(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const std::optional<ServiceKind> kind = serviceKindOf(ctx.param(u"FS_Kind"_s));
    if (!kind)
        ctx.fail(ServiceVoidNoInvoice);
    engine::lockNumber(db, QLatin1String(kServiceInvoiceLock));
    // The number arrives as NuF_S here, not as Nu_FS as in copying and correcting.
    const qint64 number = wholeNumber(ctx.param(u"NuF_S"_s));
    const std::optional<IssuedService> issued = readIssued(db, *kind, number);
    if (!issued)
        ctx.fail(ServiceVoidNoInvoice);
    if (voucherFixed(db, issued->aNum))
        ctx.fail(ServiceVoidVoucherFixed);
    if (accounts::yearIsClosed(db))
        ctx.fail(ServiceVoidFailed);
    // The voucher's articles of the invoice go with it (the voucher itself stays).
    if (issued->linkId != 0)
        accounts::removeDocumentLines(db, issued->linkId);
    const engine::Params byId{{u"Id"_s, issued->id}};
    db.exec(uR"sql(DELETE FROM D_FS WHERE De_FS_Id = :Id)sql"_s, byId);
    db.exec(uR"sql(DELETE FROM H_FS WHERE H_FS_Id = :Id)sql"_s, byId);
    // Open copies of the cancelled invoice can no longer be saved.
    const engine::Params copies{{u"K"_s, serviceKindText(*kind)}, {u"N"_s, number}};
    // Lines go before headers because they are found through the headers; in the other order the
    // subquery would find nothing and the lines would stay behind. Copies are matched by kind and
    // number, whichever session holds them.
    db.exec(uR"sql(DELETE FROM TmpD_FS WHERE D_FS_Id IN (
        SELECT FS_Id FROM TmpH_FS WHERE FS_Kind = :K AND FS_Nu = :N))sql"_s,
            copies);
    db.exec(uR"sql(DELETE FROM TmpH_FS WHERE FS_Kind = :K AND FS_Nu = :N)sql"_s, copies);
    recordActivity(db, 3, *kind, number);
    return ServiceVoided;
}

} // namespace

// The comparison is on text, not on value: surrounding blanks are accepted, but "01" is not. Null
// becomes an empty text and so gives nullopt.
std::optional<ServiceKind> serviceKindOf(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    if (t == u"0"_s)
        return ServiceKind::Purchase;
    if (t == u"1"_s)
        return ServiceKind::Sale;
    return std::nullopt;
}

QString serviceKindText(ServiceKind kind)
{
    return kind == ServiceKind::Sale ? u"1"_s : u"0"_s;
}

QString serviceInvoiceName(ServiceKind kind)
{
    return kind == ServiceKind::Sale ? u"فاکتور فروش خدمات"_s : u"فاکتور خرید خدمات"_s;
}

// Builds lines whose debits and credits are equal. With gross 1000, discounts of 100 and 50 and
// tax 90, a sale debits the party 940 and the discount account 150, and credits gross 1000 and tax
// 90: 1090 on each side. A purchase has the same amounts with the sides swapped. The party is not
// checked here; correctService does so before calling.
std::optional<QVector<accounts::PostingLine>> servicePostingLines(engine::Connection& db, ServiceKind kind,
                                                                  const QString& party,
                                                                  const ServiceAmounts& a, qint64 number)
{
    const Settings s = readSettings(db);
    const bool sale = kind == ServiceKind::Sale;
    const QString grossAcc = s.role(sale ? "Acc_FO_S_Kala" : "Acc_KH_S_Kala");
    const QString discountAcc = s.role(sale ? "Acc_Takh_FO_S" : "Acc_Takh_Kh_S");
    const QString taxAcc = s.role(sale ? "Acc_MaliatBarArzeshFO" : "Acc_MaliatBarArzeshKH");
    const qint64 discounts = a.lineDiscount + a.invoiceDiscount;
    const auto usable = [&](const QString& code) {
        return !code.isEmpty() && accounts::isPostable(db, code);
    };
    // The gross account is needed in every case, the discount and tax accounts only when their
    // amount is above 0. An invoice without tax can therefore be posted while the tax role is
    // unset.
    if (!usable(grossAcc) || (discounts > 0 && !usable(discountAcc)) || (a.tax > 0 && !usable(taxAcc)))
        return std::nullopt;
    const QString text = u"%1 شماره %2"_s.arg(serviceInvoiceName(kind)).arg(number);
    // The party's side is the sale's debit; everything else takes the other side of its partner.
    const bool partySide = !sale;
    // The second value of each line is its side: false is debit and true is credit, so a sale's
    // party line carries false. Lines for a zero discount or zero tax are left out.
    QVector<accounts::PostingLine> lines;
    lines << accounts::PostingLine{party, partySide, a.payable(), text, {}};
    if (discounts > 0)
        lines << accounts::PostingLine{discountAcc, partySide, discounts, text, {}};
    lines << accounts::PostingLine{grossAcc, !partySide, a.gross, text, {}};
    if (a.tax > 0)
        lines << accounts::PostingLine{taxAcc, !partySide, a.tax, text, {}};
    return lines;
}

// Clients reach the handlers by these names, so a name or a parameter spelling can change only
// together with its callers. TmpServiceOutcome is added as a function, not as a procedure, for the
// same temporary family that correctService records.
void registerServiceInvoices()
{
    auto& reg = engine::procedures();
    reg.add(u"Create_View_FS"_s, createServiceView);
    reg.add(u"N_TmpBillS_Record"_s, addServiceLine);
    reg.add(u"Correction_F_S"_s, correctService);
    reg.addFunction(u"TmpServiceOutcome"_s, core::tmpOutcomeFunction(core::TmpFamily::Service));
    reg.add(u"Del_F_S"_s, voidService);
}

} // namespace server::invoices

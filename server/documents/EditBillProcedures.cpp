/*
 * Decides whether an issued invoice or counter sale may still be edited, moves an invoice to
 * another date and saves the reference data of its link row. Each invoice kind lives in its own
 * header table, so statementsOf picks the SQL and the rest works on one IssuedHeader shape. The
 * edit test only reads, while the two writing procedures finish by raising the version kept per
 * link id, under a lock. Date rules and the note's date are separate functions that take only a
 * connection and values.
 */
#include "EditBillProcedures.h"

#include "base/SolarDate.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/UsageChecks.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

// These codes differ from the D_Type of invoiceDraftKind, where 2 is the sales return and 3 the
// purchase return; the two must not be mixed.
int factorKindCode(FactorKind kind)
{
    switch (kind) {
    case FactorKind::Sale:
        return 1;
    case FactorKind::Purchase:
        return 0;
    case FactorKind::SaleReturn:
        return 3;
    case FactorKind::PurchaseReturn:
        return 2;
    }
    return -1;
}

bool factorKindOfCode(int code, FactorKind& kind)
{
    // Searching through factorKindCode keeps both directions in step. On false, `kind` is left
    // untouched, so a caller must not read it.
    for (FactorKind k :
         {FactorKind::Sale, FactorKind::Purchase, FactorKind::SaleReturn, FactorKind::PurchaseReturn})
        if (factorKindCode(k) == code) {
            kind = k;
            return true;
        }
    return false;
}

namespace
{

// The fixed statements of one kind: the program's own text, never typed by a user.
struct KindStatements {
    QString header;     // the header's id, voucher key, link id and note number by number
    QString changeDate; // the header's date by number
};

// All four header queries must keep the same column order, because readHeader picks values by
// position: 1 voucher, 2 link, 3 note. The note column is Nu_Havaleh for sales and purchase
// returns, and Nu_Resid for the other two.
const KindStatements& statementsOf(FactorKind kind)
{
    static const KindStatements sale{
        uR"sql(SELECT Id_FO, S_A_Num, IdLinkNumber, Nu_Havaleh FROM H_FO WHERE NuFO = :Nu)sql"_s,
        uR"sql(UPDATE H_FO SET FO_Date = :D WHERE NuFO = :Nu)sql"_s};
    static const KindStatements purchase{
        uR"sql(SELECT Id_KH, S_A_Num, IdLinkNumber, Nu_Resid FROM H_KH WHERE NuKH = :Nu)sql"_s,
        uR"sql(UPDATE H_KH SET KH_Date = :D WHERE NuKH = :Nu)sql"_s};
    static const KindStatements saleReturn{
        uR"sql(SELECT Id_BFO, S_A_Num, IdLinkNumber, Nu_Resid FROM H_BFO WHERE NuBFO = :Nu)sql"_s,
        uR"sql(UPDATE H_BFO SET BFO_Date = :D WHERE NuBFO = :Nu)sql"_s};
    static const KindStatements purchaseReturn{
        uR"sql(SELECT Id_BKH, S_A_Num, IdLinkNumber, Nu_Havaleh FROM H_BKH WHERE NuBKH = :Nu)sql"_s,
        uR"sql(UPDATE H_BKH SET BKH_Date = :D WHERE NuBKH = :Nu)sql"_s};
    switch (kind) {
    case FactorKind::Sale:
        return sale;
    case FactorKind::Purchase:
        return purchase;
    case FactorKind::SaleReturn:
        return saleReturn;
    case FactorKind::PurchaseReturn:
        // Leaves the switch for the final return, so every path returns a reference to a static
        // that outlives the call.
        break;
    }
    return purchaseReturn;
}

// A default-built value means no such document. With `found` true, a null member means the header
// names no voucher, link or note.
struct IssuedHeader {
    bool found = false;
    QVariant voucherKey; // S_A_Num
    QVariant linkId;
    QVariant noteNumber;
};

IssuedHeader readHeader(engine::Connection& db, FactorKind kind, qint64 number)
{
    const auto r = db.query(statementsOf(kind).header, {{u"Nu"_s, number}});
    if (r.isEmpty())
        return {};
    return {true, r.rows[0][1], r.rows[0][2], r.rows[0][3]};
}

// A counter sale (kind 4): its link row carries the in-use checks as an invoice's does.
IssuedHeader readCounterSale(engine::Connection& db, qint64 number)
{
    // Columns stand in the same order as in the invoice queries, so one edit test serves both.
    const auto r =
        db.query(uR"sql(SELECT R_ID, S_A_Num, IdLinkNumber, Nu_Havaleh FROM H_Tillery WHERE R_Nu = :Nu)sql"_s,
                 {{u"Nu"_s, number}});
    if (r.isEmpty())
        return {};
    return {true, r.rows[0][1], r.rows[0][2], r.rows[0][3]};
}

// The edit test of an issued invoice or counter sale once its header is read.
int canEditIssued(engine::Connection& db, const IssuedHeader& h)
{
    // The first refusal wins: missing document, closed year, final voucher, then use elsewhere.
    if (!h.found)
        return CanEditNoInvoice;
    if (accounts::yearIsClosed(db))
        return CanEditYearClosed;
    // A header without a voucher skips this test. With one, a Fiexd of 1 refuses the edit.
    if (!h.voucherKey.isNull() &&
        db.scalar(uR"sql(SELECT Fiexd FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, h.voucherKey}}).toInt() ==
            1)
        return CanEditVoucherFinal;
    if (!h.linkId.isNull()) {
        // The code of the usage check that hit is passed on as the result, so callers can receive
        // values beyond the CanEdit constants named here.
        const core::UsageFound used =
            core::findUsage(db, QLatin1String(kInvoiceEditUsage), h.linkId.toDouble());
        if (used.inUse())
            return used.code;
    }
    return CanEditAllowed;
}

int CanED_Factor(engine::ProcedureContext& ctx)
{
    // Set first, so that the early return for an unknown kind still answers false.
    ctx.setOutput(u"CanED"_s, false);
    const int code = ctx.param(u"F_Kind"_s).toInt();
    const qint64 number = ctx.param(u"Nu_factor"_s).toLongLong();
    FactorKind kind;
    if (code != kCounterSaleKindCode && !factorKindOfCode(code, kind))
        return CanEditNoInvoice;
    // A counter sale has no FactorKind: `kind` is unset in that case and only the other branch
    // reads it.
    const int result = code == kCounterSaleKindCode ? canEditIssued(ctx.db, readCounterSale(ctx.db, number))
                                                    : canEditInvoice(ctx.db, kind, number);
    ctx.setOutput(u"CanED"_s, result == CanEditAllowed);
    return result;
}

int Change_Factor_Date(engine::ProcedureContext& ctx)
{
    FactorKind kind;
    // The kind, the invoice and the date are all judged before the first write.
    if (!factorKindOfCode(ctx.param(u"F_Kind"_s).toInt(), kind))
        ctx.fail(DateBadKind);
    const qint64 number = ctx.param(u"Nu_factor"_s).toLongLong();
    const IssuedHeader h = readHeader(ctx.db, kind, number);
    if (!h.found)
        ctx.fail(DateNoInvoice);
    QString text;
    // Zero means accepted, and only then does `text` hold the date to store.
    if (const int refused = judgeNewDocumentDate(ctx.db, ctx.param(u"NewDate"_s), text))
        ctx.fail(refused);
    ctx.db.exec(statementsOf(kind).changeDate, {{u"D"_s, text}, {u"Nu"_s, number}});
    moveNoteDate(ctx.db, h.noteNumber, text);
    // Versions are kept by link id, so an invoice without one has nothing to raise.
    if (!h.linkId.isNull())
        raiseInvoiceVersion(ctx.db, h.linkId.toLongLong());
    return DateChanged;
}

// An empty text for anything that is not a valid Solar date.
QString solarOrEmpty(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    return IsValidSolarDate(t) ? t : QString();
}

int Save_Factor_Reference(engine::ProcedureContext& ctx)
{
    const QVariant link = ctx.param(u"LinkId"_s);
    // The null test comes first because a null converts to 0 and would be looked up as link 0.
    if (link.isNull() || ctx.db.scalar(uR"sql(SELECT COUNT(*) FROM LinkNumber WHERE LinkId = :L)sql"_s,
                                       {{u"L"_s, link.toLongLong()}})
                                 .toInt() == 0)
        ctx.fail(ReferenceNoLink);
    // All three columns are overwritten on each call. A date that is not valid Solar is stored as
    // empty text instead of refusing the save.
    ctx.db.exec(uR"sql(
        UPDATE LinkNumber SET RefShDate = :D, RefNote = :Note, RefNu = :Nu WHERE LinkId = :L)sql"_s,
                {{u"D"_s, solarOrEmpty(ctx.param(u"RefShDate"_s))},
                 {u"Note"_s, ctx.param(u"RefNote"_s).toString()},
                 {u"Nu"_s, ctx.param(u"RefNu"_s).toString()},
                 {u"L"_s, link.toLongLong()}});
    const QVariant sale = ctx.param(u"NuFO"_s);
    // NuFO is passed only when a sale's due date is to change too. Both tables get the same text,
    // and an invalid Usance empties both.
    if (!sale.isNull()) {
        const engine::Params p{{u"U"_s, solarOrEmpty(ctx.param(u"Usance"_s))}, {u"Nu"_s, sale.toLongLong()}};
        ctx.db.exec(uR"sql(UPDATE H_FO SET Usance = :U WHERE NuFO = :Nu)sql"_s, p);
        ctx.db.exec(uR"sql(UPDATE H_Fo_Liqui SET Fo_Usance = :U WHERE Nu_Fo = :Nu)sql"_s, p);
    }
    raiseInvoiceVersion(ctx.db, link.toLongLong());
    return ReferenceSaved;
}

} // namespace

int canEditInvoice(engine::Connection& db, FactorKind kind, qint64 number)
{
    return canEditIssued(db, readHeader(db, kind, number));
}

qint64 invoiceVersion(engine::Connection& db, qint64 linkId)
{
    // The lock name does not depend on the link, so readers and writers of all invoices queue
    // here. Without it, two raises could both read 4 and both write 5. A link with no row counts
    // as version 0.
    engine::lockNumber(db, QLatin1String(kInvoiceVersionLock));
    return db
        .scalar(uR"sql(SELECT COALESCE(MAX(Version), 0) FROM Invoice_Version WHERE LinkId = :L)sql"_s,
                {{u"L"_s, linkId}})
        .toLongLong();
}

void raiseInvoiceVersion(engine::Connection& db, qint64 linkId)
{
    const qint64 next = invoiceVersion(db, linkId) + 1;
    // When the update touches no row, this is the link's first raise and a row with version 1 is
    // inserted. The lock taken by invoiceVersion keeps two callers from both inserting.
    if (db.exec(uR"sql(UPDATE Invoice_Version SET Version = :V WHERE LinkId = :L)sql"_s,
                {{u"V"_s, next}, {u"L"_s, linkId}}) == 0)
        db.exec(uR"sql(INSERT INTO Invoice_Version (LinkId, Version) VALUES (:L, :V))sql"_s,
                {{u"V"_s, next}, {u"L"_s, linkId}});
}

void registerEditBillProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"CanED_Factor"_s, CanED_Factor);
    reg.add(u"Change_Factor_Date"_s, Change_Factor_Date);
    reg.add(u"Save_Factor_Reference"_s, Save_Factor_Reference);
}

// Returns 0 and fills `text`, or returns a refusal and leaves `text` as it was.
int judgeNewDocumentDate(engine::Connection& db, const QVariant& newDate, QString& text)
{
    const QString solar = newDate.toString().trimmed();
    if (!IsValidSolarDate(solar))
        return DateInvalid;
    // A closed year's stock cards and valuation are carried into the next year: they must not move.
    if (accounts::yearIsClosed(db))
        return DateYearClosed;
    const QDate day = SolarStrToDate(solar).date();
    // Both bounds are inclusive: the first and last day of the year pass. A bound that is not a
    // valid date leaves its side unchecked.
    const auto [first, last] = accounts::fiscalYearBounds(db);
    if (first.isValid() && day < first)
        return DateBeforeYear;
    if (last.isValid() && day > last)
        return DateAfterYear;
    // Formatted again from the parsed day, so what is stored does not depend on how the date was
    // typed.
    text = DateToSolarStr(day);
    return 0;
}

// Does nothing for a document without a note; otherwise both date columns get the same text.
void moveNoteDate(engine::Connection& db, const QVariant& noteNumber, const QString& solar)
{
    // The note's lines carry no date of their own: the stock card dates them by their note.
    if (!noteNumber.isNull())
        db.exec(uR"sql(UPDATE H_Ghabz SET GH_Date = :D, HG_ShDate = :D WHERE NuGhabz = :N)sql"_s,
                {{u"D"_s, solar}, {u"N"_s, noteNumber}});
}

} // namespace server::documents

/*
 * Opens a saved draft for editing, writes the edit back, deletes the draft or moves it to another
 * date. Each procedure refuses a closed year and finds its draft through namedDraft, which also
 * tells outlet requests from proformas sharing a pair. An edit starts in Create_View_Draft, which
 * copies the draft into a temporary invoice and returns its id; Correction_Draft takes that id as
 * TmpId, replaces the draft's content and removes the temporary invoice. Viewing, correcting and
 * deleting also refuse a draft that is converted or has had goods issued. The code after a
 * ctx.fail relies on that call not returning.
 */
#include "DraftEditProcedures.h"

#include "DraftProcedures.h"
#include "OutletRequests.h"

#include "base/SolarDate.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ActivityProcedures.h"
#include "server/core/ServerClock.h"
#include "server/core/UsageChecks.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/InvoiceTotals.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

// Both lookups below return the first match, so the kind and the pair must each stay unique among
// the rows. The two texts of a row read alike but are different strings: the first is spelled with
// Arabic letter forms, the second with Persian ones, so they don't compare equal.
const std::array<EditDraftKind, 3> kEditKinds{{
    {TEB_RequireKharid, SDK_RequestKhaid, 2, 0, true, "درخواست خريد", "درخواست خرید"},
    {TEB_PreFo, SDK_PishFactorForosh, 1, 1, true, "پيش فاكتور فروش", "پیش فاکتور فروش"},
    {TEB_PreKH, SDK_PishFactorKharid, 1, 0, false, "پيش فاكتور خريد", "پیش فاکتور خرید"},
}};

// The draft a call names: its pair as texts or integers, its number bound; nullopt when the pair is no
// draft kind or no such draft exists.
struct NamedDraft {
    // H_Draft.Id, which D_Draft and H_PreFactor refer to as D_Id and D_Draft_OU as HDraft_ID.
    qint64 id = 0;
    DraftKindInfo info;
    QString activityText;
    // Set when NextStatusKind or NuLastStatus holds anything but blanks.
    bool converted = false;
    bool request = false; // an outlet request (no party)
};

// Whether a call means an outlet request: the request pairs with the exporter "APP" and no party (a
// correction sends both; viewing and cancelling send the exporter alone).
bool callMeansRequest(engine::ProcedureContext& ctx)
{
    // The conversions go unchecked because namedDraft, the one caller, has already refused a pair
    // that isn't two integers.
    return callNamesOutletRequest(
        engine::args::text(ctx, u"D_Kind"_s).toInt(), engine::args::text(ctx, u"D_Type"_s).toInt(),
        engine::args::text(ctx, u"Exporter"_s), engine::args::text(ctx, u"D_TarafAccCode"_s));
}

// `invoiceDrafts`: also the temporary and cancelled invoices (removed once their invoice is issued).
// In the request pairs a call for a request finds only requests and any other call only proformas, so a
// number of the other side is not found.
std::optional<NamedDraft> namedDraft(engine::ProcedureContext& ctx, bool invoiceDrafts = false)
{
    // The flags keep an unreadable text apart from a real 0, which is a valid D_Type: without them
    // an empty D_Type would be taken for type 0.
    bool kindOk = false, typeOk = false, numberOk = false;
    const int dKind = engine::args::text(ctx, u"D_Kind"_s).toInt(&kindOk);
    const int dType = engine::args::text(ctx, u"D_Type"_s).toInt(&typeOk);
    const qint64 number = engine::args::text(ctx, u"NuDraft"_s).toLongLong(&numberOk);
    if (!kindOk || !typeOk || !numberOk || number < 1)
        return std::nullopt;
    const std::optional<Type_Draft> pair = draftKindOfPair(dKind, dType);
    // The invoice draft kinds are tried only when the pair is no ordinary draft pair and the
    // caller asked for them, as Del_Draft does.
    const std::optional<DraftKindInfo> kind =
        pair ? draftKind(*pair) : (invoiceDrafts ? invoiceDraftKind(dKind, dType) : std::nullopt);
    if (!kind)
        return std::nullopt;
    // Stays empty for pairs that requests don't use; the request flag below relies on that. The
    // condition is appended as SQL text and the query binds just Nu, K and T, so it can't bring
    // placeholders of its own.
    QString side;
    if (isOutletRequestPair(dKind, dType))
        side = (callMeansRequest(ctx) ? u" AND "_s : u" AND NOT "_s) + outletRequestCondition(QString());
    const engine::ResultSet row =
        ctx.db.query(uR"sql(SELECT Id, NextStatusKind, NuLastStatus FROM H_Draft
        WHERE NuDraft = :Nu AND D_Kind = :K AND D_Type = :T)sql"_s +
                         side,
                     {{u"Nu"_s, number}, {u"K"_s, QString::number(dKind)}, {u"T"_s, QString::number(dType)}});
    if (row.isEmpty())
        return std::nullopt;
    // Blanks count as empty but a zero does not: "  " leaves the draft open, "0" marks it
    // converted.
    const auto filled = [](const QVariant& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); };
    NamedDraft d;
    d.id = row.rows[0][0].toLongLong();
    // A request the upload has sent is held by the head office: it has become its document there.
    d.converted = filled(row.rows[0][1]) || filled(row.rows[0][2]);
    d.request = !side.isEmpty() && callMeansRequest(ctx);
    d.info = *kind;
    const std::optional<EditDraftKind> edit = editDraftKindOfPair(dKind, dType);
    // The edit kind's text wins where the pair has one; other pairs, such as the temporary and
    // cancelled invoices, fall back to their draft kind's text.
    d.activityText = QString::fromUtf8(edit ? edit->activityText : d.info.activityText);
    return d;
}

// Goods left a warehouse against this request (orders and requests only; no other kind issues goods).
bool goodsIssued(engine::Connection& db, const NamedDraft& d)
{
    // The pair is tested first, so the usage lookup runs for pair 2/0 alone.
    return d.info.dKind == 2 && d.info.dType == 0 &&
           core::findUsage(db, QLatin1String(kDraftGoodsIssuedSubject), d.id).inUse();
}

// Kind 2 records a change and 3 a deletion. When the session's user code is not an integer nothing
// is recorded, and the calling procedure still succeeds.
void recordActivity(engine::Connection& db, int kind, const NamedDraft& d, qint64 number)
{
    bool ok = false;
    const int user = core::sessionUserCode(db).toInt(&ok);
    if (ok)
        core::writeUserActivity(db, user, kind, d.activityText, QString::number(number));
}

// Gives 0 for a text that is no number; the refusal of such numbers is left to namedDraft.
qint64 numberOf(engine::ProcedureContext& ctx)
{
    return engine::args::text(ctx, u"NuDraft"_s).toLongLong();
}

int Create_View_Draft(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    if (accounts::yearIsClosed(db))
        ctx.fail(ViewDraftFailed);
    const std::optional<NamedDraft> d = namedDraft(ctx);
    if (!d)
        ctx.fail(ViewDraftMissing);
    if (d->converted)
        ctx.fail(ViewDraftConverted);
    if (goodsIssued(db, *d))
        ctx.fail(ViewDraftGoodsIssued);
    const engine::Params byId{{u"Id"_s, d->id}};
    // Counted before the temporary header is made, so a draft without lines is refused with
    // nothing written.
    const qint64 lines = db.scalar(u"SELECT COUNT(*) FROM D_Draft WHERE D_Id = :Id"_s, byId).toLongLong();
    if (lines == 0)
        ctx.fail(ViewDraftNoLines);

    const engine::ResultSet head = db.query(uR"sql(
        SELECT NuDraft, Draft_ShDate, D_Tarikh, Note, TDesc, Usance, Pr_Haz_Haml, Divided_Kind_Haz_Haml,
            PCode_MarketMan, PCode_Messenger
        FROM H_Draft WHERE Id = :Id)sql"_s,
                                            byId);
    const engine::Row& h = head.rows[0];
    // The draft's solar date is used if valid, otherwise the first ten characters of D_Tarikh
    // ("2024-03-20 00:00:00" is read as 2024-03-20) converted to solar, and failing both the
    // server's current date.
    QString solar = h[1].toString().trimmed();
    if (!IsValidSolarDate(solar)) {
        const QDate day = QDate::fromString(h[2].toString().left(10), u"yyyy-MM-dd"_s);
        solar = day.isValid() ? DateToSolarStr(day) : core::serverNow().solarDate;
    }
    // The temporary header carries the draft's number in NuFactor, which Correction_Draft later
    // compares with NuDraft. The calling session becomes both creator and holder.
    const qint64 tmpId = invoices::newTmpHeaderId(db);
    const QVariant user = engine::args::textOrNull(core::sessionUserCode(db));
    db.exec(uR"sql(
        INSERT INTO TmpHFactor (Id, NuFactor, Tarikh_faktor, TmpH_Time, Note, TDesc, Usance, Pr_Haz_Haml,
            Divided_Kind_Haz_Haml, PCode_MarketMan, PCode_Messenger, Creator_User, Creator_Session, Holder_Session)
        VALUES (:Id, :Nu, :Date, :Time, :Note, :Desc, :Usance, :Freight, :Spread, :MM, :Messenger, :User, :S,
            :S))sql"_s,
            {{u"Id"_s, tmpId},
             {u"Nu"_s, h[0]},
             {u"Date"_s, solar},
             {u"Time"_s, core::serverNow().iso},
             {u"Note"_s, engine::args::textOrNull(h[3])},
             {u"Desc"_s, engine::args::textOrNull(h[4])},
             {u"Usance"_s, engine::args::textOrNull(h[5])},
             {u"Freight"_s, h[6]},
             {u"Spread"_s, h[7].toInt() ? 1 : 0},
             {u"MM"_s, engine::args::textOrNull(h[8])},
             {u"Messenger"_s, engine::args::textOrNull(h[9])},
             {u"User"_s, user},
             {u"S"_s, db.sessionId()}});
    copyDraftContentToTmp(db, d->id, tmpId);
    return int(tmpId);
}

// All checks come before the first write, so a refusal leaves the draft and the temporary invoice
// as they were.
int Correction_Draft(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    if (accounts::yearIsClosed(db))
        ctx.fail(CorrectDraftFailed);
    const qint64 tmpId = engine::args::text(ctx, u"TmpId"_s).toLongLong();
    const engine::ResultSet head = db.query(uR"sql(
        SELECT NuFactor, Items, Sum_Price, Tot_Takhfif, Tot_Price, Sum_Kahandeh, Sum_Afzayandeh, Sum_Tax,
            Pr_Haz_Haml, Divided_Kind_Haz_Haml, Usance, Tarikh_faktor, Note, TDesc
        FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                            {{u"Id"_s, tmpId}});
    // The temporary document must be the copy of this draft's number.
    if (head.isEmpty() || head.rows[0][0].toLongLong() != numberOf(ctx))
        ctx.fail(CorrectDraftFailed);
    // Also catches what the number comparison lets through: an empty NuFactor and an unreadable
    // NuDraft both read as 0 and match, but namedDraft refuses numbers below 1.
    const std::optional<NamedDraft> d = namedDraft(ctx);
    if (!d)
        ctx.fail(CorrectDraftMissing);
    if (d->converted)
        ctx.fail(CorrectDraftConverted);
    if (goodsIssued(db, *d))
        ctx.fail(CorrectDraftGoodsIssued);
    const engine::Params key{{u"Id"_s, tmpId}};
    // A null quantity or price falls into the ELSE branch and counts as bad. Lines of (2, 100),
    // (0, 50) and (1, null) give 3 lines with 2 bad, so the correction is refused. COALESCE turns
    // the null sum of an invoice without lines into 0.
    const engine::ResultSet counts = db.query(uR"sql(
        SELECT COUNT(*), COALESCE(SUM(CASE WHEN K_Qty1 > 0 AND Price > 0 THEN 0 ELSE 1 END), 0)
        FROM TmpDFactor WHERE Id = :Id AND K_Kind = 'F')sql"_s,
                                              key);
    if (counts.rows[0][0].toLongLong() == 0 || counts.rows[0][1].toLongLong() > 0)
        ctx.fail(CorrectDraftBadLine);
    // Only an outlet request may come without a party; a party that is given must exist in
    // Accounting_Code.
    const QString party = engine::args::text(ctx, u"D_TarafAccCode"_s);
    if ((party.isEmpty() && !d->request) ||
        (!party.isEmpty() && engine::args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                                                     {{u"A"_s, party}}) == 0))
        ctx.fail(CorrectDraftNoParty);

    // Items is written from the count of 'F' lines above, not from the header's own column.
    const engine::Row& h = head.rows[0];
    const auto [when, solar] = draftDateColumns(h[11]);
    const bool full = d->info.customerHeader && !d->request;
    // Visitor, market man and messenger come from the call's arguments, not from the temporary
    // header. For requests and kinds without a customer header they are written as null, which
    // clears earlier values.
    const auto keep = [&](const char* name) {
        return full ? engine::args::optionalText(ctx, QLatin1String(name))
                    : QVariant(QMetaType::fromType<QString>());
    };
    // Id, number, kind and exporter stay; everything the correction could change is written again.
    db.exec(uR"sql(
        UPDATE H_Draft SET Items = :Items, Sum_Price = :SumPrice, Sum_Takhfif = :Takhfif, Tot_Price = :TotPrice,
            Sum_Kahandeh = :Kahandeh, Sum_Afzayandeh = :Afzayandeh, Sum_Tax = :Tax, Pr_Haz_Haml = :Freight,
            Divided_Kind_Haz_Haml = :Spread, Usance = :Usance, Tarikh_Draft = :When, D_Tarikh = :When,
            Draft_ShDate = :Solar, Note = :Note, TDesc = :TDesc, Draftt_AccCode = :Party, V_Code = :Visitor,
            PCode_MarketMan = :MarketMan, PCode_Messenger = :Messenger
        WHERE Id = :D)sql"_s,
            {{u"D"_s, d->id},
             {u"Items"_s, counts.rows[0][0]},
             {u"SumPrice"_s, h[2]},
             {u"Takhfif"_s, h[3]},
             {u"TotPrice"_s, h[4]},
             {u"Kahandeh"_s, h[5]},
             {u"Afzayandeh"_s, h[6]},
             {u"Tax"_s, h[7]},
             {u"Freight"_s, h[8]},
             {u"Spread"_s, h[9]},
             {u"Usance"_s, engine::args::textOrNull(h[10])},
             {u"When"_s, when},
             {u"Solar"_s, solar},
             {u"Note"_s, engine::args::textOrNull(h[12])},
             {u"TDesc"_s, engine::args::textOrNull(h[13])},
             {u"Party"_s, engine::args::textOrNull(party)},
             {u"Visitor"_s, keep("V_Code")},
             {u"MarketMan"_s, keep("PCode_MarketMan")},
             {u"Messenger"_s, keep("PCode_Messenger")}});
    // The old rows must go before the copy, or the draft would hold both sets of lines.
    // H_PreFactor is written again only when the customer header applies.
    const engine::Params draft{{u"D"_s, d->id}};
    db.exec(u"DELETE FROM D_Draft WHERE D_Id = :D"_s, draft);
    db.exec(u"DELETE FROM D_Draft_OU WHERE HDraft_ID = :D"_s, draft);
    db.exec(u"DELETE FROM H_PreFactor WHERE D_Id = :D"_s, draft);
    copyTmpContentToDraft(db, tmpId, d->id);
    if (full)
        writeCustomerHeader(ctx, d->id);
    // Must follow the copy, which reads the temporary rows. Asking again with the same TmpId then
    // finds no header and gets CorrectDraftFailed.
    invoices::removeTmpInvoice(db, tmpId);
    recordActivity(db, 2, *d, numberOf(ctx));
    return DraftCorrected;
}

int Del_Draft(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    if (accounts::yearIsClosed(db))
        ctx.fail(DelDraftFailed);
    // Passing true lets temporary and cancelled invoices be deleted here too; the other procedures
    // don't find them.
    const std::optional<NamedDraft> d = namedDraft(ctx, true);
    if (!d)
        ctx.fail(DelDraftMissing);
    if (d->converted)
        ctx.fail(DelDraftConverted);
    if (goodsIssued(db, *d))
        ctx.fail(DelDraftGoodsIssued);
    // Dependent rows go first and the header last, since they are reached through its id.
    const engine::Params draft{{u"D"_s, d->id}};
    db.exec(u"DELETE FROM D_Draft WHERE D_Id = :D"_s, draft);
    db.exec(u"DELETE FROM D_Draft_OU WHERE HDraft_ID = :D"_s, draft);
    db.exec(u"DELETE FROM H_PreFactor WHERE D_Id = :D"_s, draft);
    db.exec(u"DELETE FROM H_Draft WHERE Id = :D"_s, draft);
    recordActivity(db, 3, *d, numberOf(ctx));
    return DraftDeleted;
}

int Change_Draft_Date(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    if (accounts::yearIsClosed(db))
        ctx.fail(DraftDateYearClosed);
    const std::optional<NamedDraft> d = namedDraft(ctx);
    if (!d)
        ctx.fail(DraftDateMissing);
    const QString text = engine::args::text(ctx, u"Draft_Date"_s);
    if (!IsValidSolarDate(text))
        ctx.fail(DraftDateInvalid);
    // Converted only after the validity check, and cut to the day so that the bounds compare whole
    // days. The first and last day of the fiscal year are both accepted, and a bound that isn't a
    // valid date sets no limit.
    const QDate day = SolarStrToDate(text).date();
    const auto [first, last] = accounts::fiscalYearBounds(db);
    if (first.isValid() && day < first)
        ctx.fail(DraftDateBeforeYear);
    if (last.isValid() && day > last)
        ctx.fail(DraftDateAfterYear);
    // The three date columns are written together, as in Correction_Draft, so they keep naming the
    // same day.
    const auto [when, solar] = draftDateColumns(text);
    db.exec(uR"sql(UPDATE H_Draft SET Tarikh_Draft = :When, D_Tarikh = :When, Draft_ShDate = :Solar
        WHERE Id = :D)sql"_s,
            {{u"When"_s, when}, {u"Solar"_s, solar}, {u"D"_s, d->id}});
    recordActivity(db, 2, *d, numberOf(ctx));
    return DraftDateChanged;
}

} // namespace

// Takes a plain integer, so a value outside the table gives nullopt.
std::optional<EditDraftKind> editDraftKind(int kind)
{
    for (const EditDraftKind& k : kEditKinds)
        if (int(k.kind) == kind)
            return k;
    return std::nullopt;
}

std::optional<EditDraftKind> editDraftKindOfPair(int dKind, int dType)
{
    for (const EditDraftKind& k : kEditKinds)
        if (k.dKind == dKind && k.dType == dType)
            return k;
    return std::nullopt;
}

// Callers reach the procedures by these strings, which must stay as they are even if a function is
// renamed.
void registerDraftEditProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"Create_View_Draft"_s, Create_View_Draft);
    reg.add(u"Correction_Draft"_s, Correction_Draft);
    reg.add(u"Del_Draft"_s, Del_Draft);
    reg.add(u"Change_Draft_Date"_s, Change_Draft_Date);
}

} // namespace server::documents

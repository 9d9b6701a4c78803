#include "DraftProcedures.h"

#include "OutletRequests.h"

#include "base/SolarDate.h"
#include "server/core/TmpIssued.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/InvoiceTotals.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace server::documents
{

namespace
{

const QVariant kNullText{QMetaType::fromType<QString>()};

QString counterOf(const DraftKindInfo& k)
{
    return k.scopeByType ? u"Draft.Number:%1.%2"_s.arg(k.dKind).arg(k.dType)
                         : u"Draft.Number:%1"_s.arg(k.dKind);
}

// The largest number of the kind's numbering scope; sales orders and purchase requests are one scope.
qint64 highestOfScope(engine::Connection& db, const DraftKindInfo& k)
{
    if (k.scopeByType)
        return db
            .scalar(
                uR"sql(SELECT COALESCE(MAX(NuDraft), 0) FROM H_Draft WHERE D_Kind = :K AND D_Type = :T)sql"_s,
                {{u"K"_s, QString::number(k.dKind)}, {u"T"_s, QString::number(k.dType)}})
            .toLongLong();
    return db
        .scalar(uR"sql(SELECT COALESCE(MAX(NuDraft), 0) FROM H_Draft WHERE D_Kind = :K)sql"_s,
                {{u"K"_s, QString::number(k.dKind)}})
        .toLongLong();
}

int Sabte_Draft(engine::ProcedureContext& ctx)
{
    auto& db = ctx.db;
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    // Sent again after its answer was lost: the first answer, nothing written.
    if (core::answerIssuedBefore(ctx, core::TmpFamily::Invoice, tmpId, core::TmpBecameDraft,
                                 {u"NuDraft"_s, {}, {}, {}}))
        return DraftSavedAlready;
    const engine::ResultSet head = db.query(uR"sql(
        SELECT Items, Sum_Price, Tot_Takhfif, Tot_Price, Sum_Kahandeh, Sum_Afzayandeh, Sum_Tax, Pr_Haz_Haml,
            Divided_Kind_Haz_Haml, Usance, Tarikh_faktor, Note, TDesc
        FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                            {{u"Id"_s, tmpId}});
    if (head.isEmpty())
        ctx.fail(DraftNoHeader);
    bool kindOk = false, typeOk = false;
    const int dKind = engine::args::text(ctx, u"D_Kind"_s).toInt(&kindOk);
    const int dType = engine::args::text(ctx, u"D_Type"_s).toInt(&typeOk);
    const std::optional<DraftKindInfo> kind = kindOk && typeOk ? anyDraftKind(dKind, dType) : std::nullopt;
    if (!kind)
        ctx.fail(DraftBadKind);
    const DraftKindInfo info = *kind;
    // A temporary or cancelled invoice may be kept before its party is chosen.
    const bool invoiceDraft = info.kind == SDK_NONE;

    const engine::Params key{{u"Id"_s, tmpId}};
    const engine::ResultSet counts = db.query(uR"sql(
        SELECT COUNT(*), COALESCE(SUM(CASE WHEN K_Qty1 > 0 AND Price > 0 THEN 0 ELSE 1 END), 0)
        FROM TmpDFactor WHERE Id = :Id AND K_Kind = 'F')sql"_s,
                                              key);
    if (counts.rows[0][0].toLongLong() == 0)
        ctx.fail(DraftNoLines);
    const QString party = engine::args::text(ctx, u"D_TarafAccCode"_s);
    // An outlet request asks the head office for goods: it has no counter-party.
    const bool request = callNamesOutletRequest(dKind, dType, engine::args::text(ctx, u"Exporter"_s), party);
    if ((party.isEmpty() && !invoiceDraft && !request) ||
        (!party.isEmpty() && engine::args::countRows(db, uR"sql(
            SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                                                     {{u"A"_s, party}}) == 0))
        ctx.fail(DraftNoParty);
    if (counts.rows[0][1].toLongLong() > 0)
        ctx.fail(DraftBadLine);

    // The scope's counter row is locked before its largest number is read, so two workstations saving at
    // once are served in turn and get consecutive numbers; a refused or rolled-back save gives its back.
    const qint64 number = allocateDraftNumber(db, info);

    const qint64 id = newDraftId(db);
    const auto& h = head.rows[0];
    const auto [when, solar] = draftDateColumns(h[10]);
    // An inquiry carries no customer, terms, exporter or visitor: whatever a caller sends is not kept. An
    // invoice kept for later keeps its exporter and agents but has no customer header.
    const bool full = info.customerHeader && !request;
    const auto keep = [&](const char* name) {
        return full || invoiceDraft ? engine::args::optionalText(ctx, QLatin1String(name)) : kNullText;
    };
    db.exec(uR"sql(
        INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Items, Sum_Price, Sum_Takhfif, Tot_Price, Sum_Kahandeh,
            Sum_Afzayandeh, Sum_Tax, Pr_Haz_Haml, Divided_Kind_Haz_Haml, Usance, Tarikh_Draft, D_Tarikh,
            Draft_ShDate, Note, TDesc, Draftt_AccCode, V_Code, PCode_MarketMan, PCode_Messenger, Exporter,
            IsConfirm)
        VALUES (:Id, :K, :T, :Nu, :Items, :SumPrice, :Takhfif, :TotPrice, :Kahandeh, :Afzayandeh, :Tax, :Freight,
            :Spread, :Usance, :When, :When, :Solar, :Note, :TDesc, :Party, :Visitor, :MarketMan, :Messenger,
            :Exporter, 0))sql"_s,
            {{u"Id"_s, id},
             {u"K"_s, QString::number(info.dKind)},
             {u"T"_s, QString::number(info.dType)},
             {u"Nu"_s, number},
             {u"Items"_s, counts.rows[0][0]},
             {u"SumPrice"_s, h[1]},
             {u"Takhfif"_s, h[2]},
             {u"TotPrice"_s, h[3]},
             {u"Kahandeh"_s, h[4]},
             {u"Afzayandeh"_s, h[5]},
             {u"Tax"_s, h[6]},
             {u"Freight"_s, h[7]},
             {u"Spread"_s, h[8]},
             {u"Usance"_s, engine::args::textOrNull(h[9])},
             {u"When"_s, when},
             {u"Solar"_s, solar},
             {u"Note"_s, engine::args::textOrNull(h[11])},
             {u"TDesc"_s, engine::args::textOrNull(h[12])},
             {u"Party"_s, engine::args::textOrNull(party)},
             {u"Visitor"_s, keep("V_Code")},
             {u"MarketMan"_s, keep("PCode_MarketMan")},
             {u"Messenger"_s, keep("PCode_Messenger")},
             {u"Exporter"_s,
              request ? QVariant(QString::fromLatin1(kOutletRequestExporter)) : keep("Exporter")}});
    copyTmpContentToDraft(db, tmpId, id);
    if (full)
        writeCustomerHeader(ctx, id);
    // The temporary document is consumed; its lines, sub-rows and additions go with its header.
    invoices::removeTmpInvoice(db, tmpId);
    ctx.setOutput(u"NuDraft"_s, number);
    ctx.setOutput(u"IDDraft"_s, id);
    core::recordTmpIssued(db, {core::TmpFamily::Invoice, tmpId, core::TmpBecameDraft, QString::number(number),
                               QVariant(), QVariant(), QVariant()});
    return DraftSaved;
}

} // namespace

std::optional<DraftKindInfo> anyDraftKind(int dKind, int dType)
{
    if (const std::optional<Type_Draft> kind = draftKindOfPair(dKind, dType))
        return draftKind(*kind);
    return invoiceDraftKind(dKind, dType);
}

qint64 allocateDraftNumber(engine::Connection& db, const DraftKindInfo& info)
{
    // The scope's counter row is locked before its largest number is read, so two workstations saving at
    // once are served in turn and get consecutive numbers; a refused or rolled-back save gives its back.
    const QString counter = counterOf(info);
    engine::lockNumber(db, counter);
    const qint64 number = std::max(engine::currentNumber(db, counter), highestOfScope(db, info)) + 1;
    engine::setNumber(db, counter, number);
    return number;
}

void copyDraftContentToTmp(engine::Connection& db, qint64 draftId, qint64 tmpId)
{
    const engine::Params byId{{u"Id"_s, draftId}};
    const qint64 lines = db.scalar(u"SELECT COUNT(*) FROM D_Draft WHERE D_Id = :Id"_s, byId).toLongLong();
    // New line ids from the temporary lines' counter, in the draft's order; the database computes each
    // line's gross again from quantity and price, as it does for every temporary line.
    if (lines > 0) {
        const qint64 base = invoices::newIdBlock(db, QLatin1String(invoices::kLineRowIdCounter), lines);
        // One statement, the header totalled once after it.
        invoices::insertLinesWithTotalsOnce(db, tmpId, [&] {
            db.exec(
                uR"sql(WITH L AS (SELECT RowID AS Old, :Base + ROW_NUMBER() OVER (ORDER BY RowID) - 1 AS New
            FROM D_Draft WHERE D_Id = :Id)
        INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price, Takhfif,
            Sum_Price, K_Profit, K_Tax, K_Duty, Hazineh, CtrMojodi, K_Width, K_Height, K_Num, K_Weight)
        SELECT L.New, :T, D.K_Kind, D.A_Code, D.K_Code, D.K_Desc, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif, D.Sum_Price,
            0, D.Tax, D.Duty, D.Hazineh, 0, D.K_Width, D.K_Height, D.K_Num, D.K_Weight
        FROM D_Draft D JOIN L ON L.Old = D.RowID ORDER BY D.RowID)sql"_s,
                {{u"Base"_s, base}, {u"Id"_s, draftId}, {u"T"_s, tmpId}});
        });
    }
    db.exec(uR"sql(
        INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc)
        SELECT :T, OU_Id, OU_Price, OU_SanadDesc FROM D_Draft_OU WHERE HDraft_ID = :Id ORDER BY RowID)sql"_s,
            {{u"T"_s, tmpId}, {u"Id"_s, draftId}});
    // The header recomputes its totals from its rows when its own row changes.
    db.exec(uR"sql(UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T)sql"_s, {{u"T"_s, tmpId}});
}

std::pair<QString, QString> draftDateColumns(const QVariant& solar)
{
    const QString text = solar.toString().trimmed();
    const QDate day = IsValidSolarDate(text) ? SolarStrToDate(text).date() : QDate::currentDate();
    return {day.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s, DateToSolarStr(day)};
}

void copyTmpContentToDraft(engine::Connection& db, qint64 tmpId, qint64 id)
{
    // A draft line keeps its temporary RowID: the counter of temporary lines never repeats one.
    db.exec(uR"sql(
        INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price, Takhfif, Hazineh,
            Sum_Price, Tax, Duty, K_Width, K_Height, K_Num, K_Weight, K_Desc)
        SELECT T.RowID, :D, T.A_Code, T.K_Code, T.K_Qty1, T.K_Qty2, COALESCE(K.R_Unit1_2, 0), T.Price, T.Takhfif,
            T.Hazineh, T.Sum_Price, T.K_Tax, T.K_Duty, T.K_Width, T.K_Height, T.K_Num, T.K_Weight, T.K_Desc
        FROM TmpDFactor T LEFT JOIN KalaId K ON K.K_Code = T.K_Code
        WHERE T.Id = :Id AND T.K_Kind = 'F' ORDER BY T.RowID)sql"_s,
            {{u"D"_s, id}, {u"Id"_s, tmpId}});
    db.exec(uR"sql(
        INSERT INTO D_Draft_OU (HDraft_ID, OU_Id, OU_SanadDesc, OU_Price)
        SELECT :D, OU_Id, OU_SanadDesc, OU_Price FROM TmpFOU WHERE H_Id = :Id ORDER BY RowID)sql"_s,
            {{u"D"_s, id}, {u"Id"_s, tmpId}});
}

void writeCustomerHeader(engine::ProcedureContext& ctx, qint64 id)
{
    const auto keep = [&](const char* name) { return engine::args::optionalText(ctx, QLatin1String(name)); };
    const QString expiry = engine::args::text(ctx, u"Exp_PreFactor_Date"_s);
    ctx.db.exec(uR"sql(
        INSERT INTO H_PreFactor (D_Id, Customer_Title, Customer_Addr, Customer_Tel, PlaceOfKalaDelivery,
            Exp_PreFactor_ShDate, KindOfBalance, GarantySharayet, DescRiption)
        VALUES (:D, :Title, :Addr, :Tel, :Place, :Expiry, :Balance, :Garanty, :Desc))sql"_s,
                {{u"D"_s, id},
                 {u"Title"_s, keep("Customer_Title")},
                 {u"Addr"_s, keep("Customer_Addr")},
                 {u"Tel"_s, keep("Customer_Tel")},
                 {u"Place"_s, keep("PlaceOfKalaDelivery")},
                 {u"Expiry"_s, IsValidSolarDate(expiry) ? QVariant(expiry) : kNullText},
                 {u"Balance"_s, keep("KindOfBalance")},
                 {u"Garanty"_s, keep("GarantySharayet")},
                 {u"Desc"_s, keep("DescRiption")}});
}

qint64 proposeDraftNumber(engine::Connection& db, Type_Draft kind)
{
    const std::optional<DraftKindInfo> info = draftKind(kind);
    if (!info)
        return 1;
    return std::max(engine::currentNumber(db, counterOf(*info)), highestOfScope(db, *info)) + 1;
}

qint64 newDraftId(engine::Connection& db)
{
    return engine::allocateNumber(db, u"Draft.Id"_s);
}

void registerDraftProcedures()
{
    engine::procedures().add(u"Sabte_Draft"_s, Sabte_Draft);
    engine::procedures().addFunction(u"TmpDraftOutcome"_s,
                                     core::tmpOutcomeFunction(core::TmpFamily::Invoice));
}

} // namespace server::documents

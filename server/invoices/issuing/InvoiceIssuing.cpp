#include "InvoiceIssuing.h"

#include "InvoicePostingLines.h"

#include "base/SolarDate.h"
#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ServerClock.h"
#include "server/core/TmpIssued.h"
#include "server/engine/EngineError.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/InvoicesServer.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/payments/MoneyVoucherIssue.h"
#include "server/payments/Settlement.h"
#include "server/stock/StockMovement.h"
#include "server/stock/StockServer.h"

#include <mutex>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

extern const char* const kIssuingYearSchema;

namespace server::invoices
{

namespace
{

namespace args = engine::args;
using stock::StockRefusal;

std::function<void(IssueStage)>& stageHook()
{
    static std::function<void(IssueStage)> hook;
    return hook;
}

QVector<SaleInvoiceHooks>& saleHooks()
{
    static QVector<SaleInvoiceHooks> hooks;
    return hooks;
}

void reached(IssueStage stage)
{
    if (stageHook())
        stageHook()(stage);
}

QVariant textOrNull(const QVariant& v, int maxLength)
{
    const QVariant t = args::textOrNull(v);
    return t.isNull() ? t : QVariant(t.toString().left(maxLength));
}

struct Request {
    InvoiceKind kind = InvoiceKind::Sale;
    qint64 tmpId = 0;
    qint64 number = 0;
    QString party;
    qint64 voucher = 0;                       // 0 the target rule, kNoVoucher none, else that voucher's M_Num
    std::optional<qint64> fromNote;           // the note entered by hand that becomes the invoice's
    const IssuedInvoice* replacing = nullptr; // the issued invoice whose content this one replaces
    QVariant tName, tAddr, tTel;
    bool numbersLast = true; // false: the numbers right after the note (a part of a split sale)
};

struct Outcome {
    int code = 0;
    qint64 mNum = 0;
    qint64 noteNumber = 0;
    engine::SessionRow holder = {}; // IssueHeldElsewhere: the workstation holding the temporary invoice
};

int shortageCode(StockRefusal r, bool fromNote)
{
    switch (r) {
    case StockRefusal::None:
        return 0;
    case StockRefusal::NoLines:
        return IssueNoLines;
    case StockRefusal::BadLine:
        return IssueBadLine;
    case StockRefusal::ModelMismatch:
        return fromNote ? int(NoteModelMismatch) : int(IssueModelMismatch);
    case StockRefusal::ExpiryMismatch:
        return fromNote ? int(NoteExpiryMismatch) : int(IssueExpiryMismatch);
    case StockRefusal::SerialMismatch:
        return fromNote ? int(NoteSerialMismatch) : int(IssueSerialMismatch);
    case StockRefusal::SerialExists:
        return fromNote ? int(NoteSerialExists) : int(IssueSerialExists);
    case StockRefusal::GoodsShort:
        return fromNote ? int(NoteGoodsShort) : int(IssueGoodsShort);
    case StockRefusal::ModelShort:
        return fromNote ? int(NoteModelShort) : int(IssueModelShort);
    case StockRefusal::ColorShort:
        return fromNote ? int(NoteColorShort) : int(IssueColorShort);
    case StockRefusal::ExpiryShort:
        return fromNote ? int(NoteExpiryShort) : int(IssueExpiryShort);
    case StockRefusal::SerialShort:
        return fromNote ? int(NoteSerialShort) : int(IssueSerialShort);
    case StockRefusal::NumberTaken:
    case StockRefusal::NoSuchNote:
        break;
    }
    return IssueFailed;
}

// Spreads a purchase's freight into its item lines' cost shares (Hazineh), in whole rials by the lines'
// net value, the remainder on the largest line; every other line of the invoice carries no share, so the
// cost the note moves is the one the voucher posts. False when the freight cannot be spread.
bool setCostShares(engine::Connection& db, qint64 tmpId, qint64 freight, bool spread)
{
    db.exec(uR"sql(UPDATE TmpDFactor SET Hazineh = 0 WHERE Id = :T AND Hazineh <> 0)sql"_s,
            {{u"T"_s, tmpId}});
    if (!spread || freight == 0)
        return true;
    constexpr qint64 kRial = 10000;
    if (freight % kRial != 0)
        return false;
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT RowID, Sum_Price - Takhfif FROM TmpDFactor WHERE Id = :T AND K_Kind = 'F' AND Sum_Price - Takhfif > 0
        ORDER BY Sum_Price - Takhfif DESC, RowID)sql"_s,
                                             {{u"T"_s, tmpId}});
    __int128 total = 0;
    for (const engine::Row& r : lines.rows)
        total += r[1].toLongLong();
    if (total <= 0)
        return false;
    const qint64 rials = freight / kRial;
    qint64 given = 0;
    QVector<qint64> shares;
    for (const engine::Row& r : lines.rows) {
        const qint64 share = qint64(__int128(rials) * r[1].toLongLong() / total);
        shares << share;
        given += share;
    }
    shares[0] += rials - given;
    for (int i = 0; i < lines.rowCount(); ++i)
        if (shares[i] != 0)
            db.exec(uR"sql(UPDATE TmpDFactor SET Hazineh = :H WHERE RowID = :R)sql"_s,
                    {{u"H"_s, shares[i] * kRial}, {u"R"_s, lines.rows[i][0]}});
    return true;
}

QString solarPlusDays(const QString& solar, int days)
{
    return DateToSolarStr(SolarStrToDate(solar).date().addDays(days));
}

// A sale's gross profit is what its lines come to less the cost its goods went out at, as the note carried
// it: an item line its amount less its discount and cost, an award line its cost lost. Kept on the lines
// (and so in the header's sum) whatever the temporary lines held; the invoice discount, the additions and
// the freight are the invoice's, not its lines'. A temporary line D beside its note line N (joined by the
// RowID, which the note line keeps): written so on the issued lines.
QString lineProfit()
{
    return u"(CASE WHEN D.K_Kind = 'F' THEN D.Sum_Price - D.Takhfif ELSE 0 END) - COALESCE(N.Arzesh, 0)"_s;
}

// Writes the issued header and lines; the lines take their cost from the note line of the same RowID (the
// note's own lines named, so the join reads them by the note's index whatever the planner knows of the
// table's size). A
// corrected invoice's header row is written over in place, so what issuing does not write (the print
// counter, the head office's ids, the voucher key and the link) stays.
void writeInvoice(engine::Connection& db, const KindInfo& k, const Request& req, const TmpHeader& h,
                  const Amounts& a, qint64 id, qint64 noteId, qint64 noteNumber, const core::ServerNow& now)
{
    // Column and parameter pairs: program-made names only.
    QVector<std::pair<QString, QString>> cols{{QLatin1String(k.numberColumn), u"Nu"_s},
                                              {QLatin1String(k.dateColumn), u"Date"_s},
                                              {QLatin1String(k.timeColumn), u"Time"_s},
                                              {QLatin1String(k.partyColumn), u"Party"_s},
                                              {u"SumPrice"_s, u"G"_s},
                                              {u"SumTakhfif"_s, u"Dl"_s},
                                              {u"UnTakhfif"_s, u"Di"_s},
                                              {u"Tot_Ka"_s, u"Ka"_s},
                                              {u"Tot_Af"_s, u"Af"_s},
                                              {u"Sum_Tax"_s, u"T"_s},
                                              {u"Tot_Price"_s, u"P"_s},
                                              {u"Note"_s, u"Note"_s},
                                              {QLatin1String(k.descColumn), u"Desc"_s},
                                              {u"ExC_Code"_s, u"ExC"_s},
                                              {u"Nu_Money"_s, u"Money"_s},
                                              {QLatin1String(k.noteColumn), u"NoteNu"_s},
                                              {u"Creator_User"_s, u"User"_s}};
    engine::Params p{{u"Id"_s, id},
                     {u"Nu"_s, req.number},
                     {u"Date"_s, h.date},
                     {u"Time"_s, now.iso},
                     {u"Party"_s, req.party},
                     {u"G"_s, a.gross},
                     {u"Dl"_s, a.lineDiscount},
                     {u"Di"_s, a.invoiceDiscount},
                     {u"Ka"_s, a.deductions},
                     {u"Af"_s, a.additions},
                     {u"T"_s, a.tax},
                     {u"P"_s, a.payable},
                     {u"Note"_s, textOrNull(h.note, 250)},
                     {u"Desc"_s, args::textOrNull(h.desc)},
                     {u"ExC"_s, textOrNull(h.expenseCentre, 5)},
                     {u"Money"_s, h.moneyVoucher},
                     {u"NoteNu"_s, noteNumber},
                     {u"User"_s, textOrNull(h.user, 20)}};
    if (k.freightColumn) {
        cols << std::pair{QLatin1String(k.freightColumn), u"F"_s}
             << std::pair{QLatin1String(k.freightAccColumn), u"FAcc"_s}
             << std::pair{u"Divided_Kind_Haz_Haml"_s, u"Divided"_s};
        p.insert(u"F"_s, a.freight);
        p.insert(u"FAcc"_s,
                 a.freight > 0 ? QVariant(h.freightCounter) : QVariant(QMetaType::fromType<QString>()));
        p.insert(u"Divided"_s, h.spread ? 1 : 0);
    }
    if (req.kind == InvoiceKind::Sale) {
        for (const auto& [c, n] : {std::pair{"Sum_Profit", "Profit"},
                                   {"Sum_Karmozd", "Karmozd"},
                                   {"Usance", "Usance"},
                                   {"Fo_T_Name", "TName"},
                                   {"Fo_T_Tel1", "TTel"},
                                   {"Fo_T_Addr", "TAddr"},
                                   {"ShiperId", "Shiper"},
                                   {"PCode_MarketMan", "MM"},
                                   {"MarketManPrice", "MMPrice"},
                                   {"MarketManDesc", "MMDesc"}})
            cols << std::pair{QLatin1String(c), QLatin1String(n)};
        bool shiperOk = false;
        const int shiper = h.shiper.toString().trimmed().toInt(&shiperOk);
        p.insert(u"Profit"_s, a.profit);
        p.insert(u"Karmozd"_s, a.commission);
        p.insert(u"Usance"_s, textOrNull(h.usance, 10));
        p.insert(u"TName"_s, textOrNull(req.tName, 100));
        p.insert(u"TTel"_s, textOrNull(req.tTel, 30));
        p.insert(u"TAddr"_s, textOrNull(req.tAddr, 250));
        p.insert(u"Shiper"_s, shiperOk ? QVariant(shiper) : QVariant(QMetaType::fromType<int>()));
        p.insert(u"MM"_s, textOrNull(h.marketMan, 20));
        p.insert(u"MMPrice"_s, h.marketManPrice);
        p.insert(u"MMDesc"_s, textOrNull(h.marketManDesc, 250));
    }
    QStringList names, values, sets;
    for (const auto& [c, n] : cols) {
        names << c;
        values << u':' + n;
        sets << c + u" = :"_s + n;
    }
    if (req.replacing) {
        db.exec(u"UPDATE %1 SET %2 WHERE %3 = :Id"_s.arg(k.headerTable, sets.join(u", "_s), k.idColumn), p);
        db.exec(u"DELETE FROM %1 WHERE %2 = :Id"_s.arg(k.linesTable, k.idColumn), {{u"Id"_s, id}});
    } else {
        db.exec(u"INSERT INTO %1 (%2, %3) VALUES (:Id, %4)"_s.arg(k.headerTable, k.idColumn,
                                                                  names.join(u", "_s), values.join(u", "_s)),
                p);
    }

    const QString noteSide = k.noteType == stock::NoteType::Issue ? u"Havaleh"_s : u"Resid"_s;
    const QString saleColumns = req.kind == InvoiceKind::Sale ? u", K_Profit, KAward_PId"_s : QString();
    // A sale line's profit as saleProfit sums it, from the same note line.
    const QString saleValues =
        req.kind == InvoiceKind::Sale ? u", %1, D.KAward_PId"_s.arg(lineProfit()) : QString();
    db.exec(uR"sql(
        INSERT INTO %1 (RowID, %2, K_Kind, A_Code, K_Code, K_Qty1, K_Qty2, %3, Price_Takhfif, %4, Tax, Duty,
            Hazineh, Ctrl_Flag, K_Width, K_Height, K_Num, K_Weight, Unit_Cost%5)
        SELECT D.RowID, :Id, D.K_Kind, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif, D.Sum_Price,
            D.K_Tax, D.K_Duty, D.Hazineh, D.CtrMojodi, D.K_Width, D.K_Height, D.K_Num, D.K_Weight,
            COALESCE(N.Unit_Cost, 0)%6
        FROM TmpDFactor D LEFT JOIN D_%7 N ON N.RowID = D.RowID AND N.Id_%7 = :G WHERE D.Id = :T)sql"_s.arg(
                k.linesTable, k.idColumn, k.priceColumn, k.sumColumn, saleColumns, saleValues, noteSide),
            {{u"Id"_s, id}, {u"G"_s, noteId}, {u"T"_s, req.tmpId}});
}

qint64 linkWithoutVoucher(engine::Connection& db, const KindInfo& k, qint64 number)
{
    return db
        .scalar(uR"sql(INSERT INTO LinkNumber (%1) VALUES (:Key) RETURNING LinkId)sql"_s.arg(k.linkColumn),
                {{u"Key"_s, number}})
        .toLongLong();
}

Outcome issue(engine::Connection& db, const Request& req)
{
    const KindInfo& k = kindInfo(req.kind);
    const std::optional<TmpHeader> header = readTmpHeader(db, req.tmpId);
    if (!header)
        return {IssueNoHeader};
    // A temporary invoice another workstation has open is still being written there.
    if (const engine::SessionRow held = tmpHeaderHeldElsewhere(db, u"TmpHFactor"_s, req.tmpId);
        held.spid != 0)
        return {IssueHeldElsewhere, 0, 0, held};
    TmpHeader h = *header;
    Amounts a = readAmounts(db, req.tmpId);
    if (a.lines == 0)
        return {IssueNoLines};

    // The number is unique per kind; the numbers themselves need not be consecutive. A correction keeps
    // its own. Tested here for the order of the refusals, and again under the kind's counter-row lock once
    // the stock is written (below), so two workstations typing one number meet in order while the lock
    // is held only for the end of the issue.
    if (!req.replacing && (req.number <= 0 || req.number > engine::kMaxDocumentNumber))
        return {IssueFailed};
    const int numberTaken = req.voucher != kNoVoucher ? int(IssueNumberTaken) : int(IssueFailed);
    // A new issue takes the kind's number lock at its end (below); two typing the same number meet here
    // already, at a lock of that number alone, so the second finds it taken before it writes anything.
    const bool late = req.numbersLast && !req.replacing;
    if (late)
        engine::lockName(db, u"Invoice.Number:%1:%2"_s.arg(QLatin1String(k.numberColumn)).arg(req.number));
    if (!req.replacing && invoiceNumberTaken(db, req.kind, req.number, req.number))
        return {numberTaken};
    if (a.badLines > 0)
        return {IssueBadLine};
    if (a.badAmounts > 0)
        return {IssueBadAmount};
    const core::ServerNow now = core::serverNow();
    if (h.date.isEmpty())
        h.date = now.solarDate;
    // A document dated outside the year would post into whichever voucher of the year was open last.
    if (!accounts::documentDateInYear(db, h.date))
        return {IssueDateOutsideYear};
    if (req.voucher < kNoVoucher || !accounts::isPostable(db, req.party))
        return {IssueFailed};

    if (!k.freightColumn)
        a.freight = 0;
    const Settings settings = readSettings(db);
    h.freightCounter = h.freightAccount.isEmpty() ? settings.role(k.freightCounterRole) : h.freightAccount;
    PostingPlan plan{k, settings, req.kind, req.tmpId, a, h};
    if (const int code = plan.checkAccounts(db); code != 0)
        return {code};
    if (!setCostShares(db, req.tmpId, a.freight, req.kind == InvoiceKind::Purchase && h.spread))
        return {IssueFreightNotSpread};
    if (req.kind == InvoiceKind::Sale && !req.fromNote &&
        !db.selectFunction(u"NotExitsRequestedKalaInBoAgree"_s, {{u"TempId"_s, req.tmpId}}).isEmpty())
        return {IssueNoAgreement};
    if (req.fromNote) {
        // Only a note entered by hand, of the kind's direction, becomes an invoice's; an invoiced note
        // carries its invoice's kind.
        const engine::ResultSet note =
            db.query(uR"sql(SELECT Type_ghabz, GH_Kind FROM H_Ghabz WHERE NuGhabz = :N)sql"_s,
                     {{u"N"_s, *req.fromNote}});
        const int handKind =
            k.noteType == stock::NoteType::Issue ? stock::GhIssueByHand : stock::GhReceiptByHand;
        if (note.isEmpty() || note.rows[0][0].toInt() != int(k.noteType) ||
            note.rows[0][1].toInt() != handKind)
            return {IssueFailed};
    }

    stock::NoteRequest note;
    note.type = k.noteType;
    note.ghKind = k.ghKind;
    note.tmpId = req.tmpId;
    note.date = h.date;
    note.cost = k.cost;
    note.lastPrice = k.lastPrice;
    note.sender = h.receiveName.toString().trimmed();
    note.receiver = h.transName.toString().trimmed();
    note.tarafAcc = req.party;
    note.note = h.note.toString().trimmed();
    note.user = h.user.toString().trimmed();
    const std::optional<qint64> replacedNote =
        req.replacing ? std::optional<qint64>(req.replacing->noteNumber) : req.fromNote;
    // A new issue takes what every other issue waits for last: the note's and the invoice's numbers and
    // then the shared rows of the posting (the monthly turnover, the accounts' totals, the voucher's
    // totals), each in that one order, so the part of an issue during which it holds a lock another
    // issue of other goods needs is its last few statements. A correction and a part of a split sale
    // keep the earlier order (numbers right after the note), as the writers they meet take them.
    note.numberAtEnd = late && !replacedNote;
    const stock::NoteResult written =
        replacedNote ? stock::replaceNote(db, note, *replacedNote) : stock::writeNote(db, note);
    if (!written.ok())
        return {shortageCode(written.refusal, req.fromNote.has_value())};
    const auto takeInvoiceNumber = [&](qint64 ownId) {
        engine::allocateNumber(db, u"Invoice.Number:"_s + k.numberColumn);
        return req.replacing || !invoiceNumberTaken(db, req.kind, req.number, req.number, ownId);
    };
    if (!late && !takeInvoiceNumber(0))
        return {numberTaken};
    reached(IssueStage::NoteWritten);

    a.cost = written.value;
    // The sum of the lines' profits (lineProfit), from what is known already: every line of the invoice
    // went out on the note, which carried the sum of their costs. Written on the temporary lines instead
    // (an update of each from its note line), the totals trigger of the temporary invoice ran for each
    // line: 200-350 ms at 500 lines on PostgreSQL.
    if (req.kind == InvoiceKind::Sale)
        a.profit = a.gross - a.lineDiscount - written.value;
    const qint64 id = req.replacing ? req.replacing->headerId
                                    : engine::allocateNumber(db, u"%1.%2"_s.arg(k.headerTable, k.idColumn));
    writeInvoice(db, k, req, h, a, id, written.id, written.number, now);

    qint64 linkId = 0;
    if (req.replacing) {
        // What the invoice posted goes; its link row stays for the lines posted again below.
        linkId = req.replacing->linkId;
        db.exec(uR"sql(DELETE FROM D_OU_F WHERE F_LinkID = :L)sql"_s, {{u"L"_s, linkId}});
        db.exec(uR"sql(DELETE FROM FKarmozd WHERE F_LinkID = :L)sql"_s, {{u"L"_s, linkId}});
        // The posting below writes over the lines the invoice posted only where they differ: a
        // correction of one line of many rewrites a few voucher lines, not all of them.
        if (req.voucher != kNoVoucher && accounts::documentLinesReconciled(db, linkId))
            throw engine::EngineError(engine::Phase::Execute, accounts::kDocumentLinesReconciledText);
    } else if (req.voucher == kNoVoucher || late) {
        // The link row the posting would make, made here so the rows below can name it.
        linkId = linkWithoutVoucher(db, k, req.number);
    }
    accounts::DocumentPosting posting;
    if (req.voucher != kNoVoucher) {
        posting.voucherNumber = req.voucher;
        posting.date = SolarStrToDate(h.date);
        posting.link = k.link;
        posting.documentKey = req.number;
        posting.whenZero = accounts::TargetRule::LastOpen;
        posting.linkId = linkId;
        posting.replacesOwnLines = req.replacing != nullptr;
        // Read from the temporary invoice, which goes before the posting of a new issue.
        posting.lines = plan.lines(db, req.party, u"%1 شماره %2"_s.arg(k.name).arg(req.number));
    }
    qint64 aNum = 0;
    qint64 mNum = kNoVoucher;
    accounts::PreparedPosting ready;
    const auto post = [&]() -> int {
        if (req.voucher == kNoVoucher)
            return 0;
        const accounts::PostedDocument posted = accounts::postPrepared(db, posting, ready);
        if (!posted.posted())
            return posted.code == accounts::PostingYearClosed ? int(IssueYearClosed)
                   : posted.code == accounts::PostingPastLimit ? int(IssuePastLimit)
                                                               : int(IssueFailed);
        linkId = posted.linkId;
        aNum = posted.aNum;
        mNum = posted.mNum;
        return 0;
    };
    // The posting's checks and its voucher read now, before the shared rows are taken.
    if (req.voucher != kNoVoucher)
        ready = accounts::preparePosting(db, posting);
    if (!late) {
        if (const int code = post(); code != 0)
            return {code};
        reached(IssueStage::VoucherPosted);
    }

    db.exec(uR"sql(UPDATE LinkNumber SET RefNu = :Nu, RefShDate = :Date, RefNote = :Note, TaxRef = :Tax
        WHERE LinkId = :L)sql"_s,
            {{u"Nu"_s, textOrNull(h.refNu, 50)},
             {u"Date"_s, textOrNull(h.refDate, 10)},
             {u"Note"_s, textOrNull(h.refNote, 240)},
             {u"Tax"_s, textOrNull(h.taxRef, 100)},
             {u"L"_s, linkId}});
    writeIssuedRows(db, req.tmpId, linkId, written.id);
    if (req.kind == InvoiceKind::Sale) {
        writeSaleSettlement(db, req.number, a.payable, h.usance.toString().trimmed());
        if (req.replacing)
            saleInvoiceTakenBack(db, id);
        for (const SaleInvoiceHooks& hook : saleHooks())
            if (hook.saleWritten)
                hook.saleWritten(db, id);
    } else if (req.kind == InvoiceKind::SaleReturn) {
        if (req.replacing)
            saleReturnTakenBack(db, id);
        for (const SaleInvoiceHooks& hook : saleHooks())
            if (hook.returnWritten)
                hook.returnWritten(db, id);
    }
    // The header takes its lines, sub-rows, additions and commission rows in the deleting statement.
    db.exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, req.tmpId}});

    qint64 noteNumber = written.number;
    if (late) {
        if (note.numberAtEnd)
            noteNumber = stock::allocateNoteNumber(db);
        if (!takeInvoiceNumber(id))
            return {numberTaken};
        if (const int code = post(); code != 0)
            return {code};
        reached(IssueStage::VoucherPosted);
    }
    db.exec(u"UPDATE %1 SET S_A_Num = :A, IdLinkNumber = :L, %2 = :NoteNu WHERE %3 = :Id"_s.arg(
                k.headerTable, k.noteColumn, k.idColumn),
            {{u"A"_s, aNum != 0 ? QVariant(aNum) : QVariant(QMetaType::fromType<qint64>())},
             {u"L"_s, linkId},
             {u"NoteNu"_s, noteNumber},
             {u"Id"_s, id}});
    db.exec(uR"sql(UPDATE H_Ghabz SET IdLinkNumber = :L, NuGhabz = :N WHERE Id_Ghabz = :G)sql"_s,
            {{u"L"_s, linkId}, {u"N"_s, noteNumber}, {u"G"_s, written.id}});
    return {0, mNum, noteNumber};
}

qint64 voucherArgument(engine::ProcedureContext& ctx)
{
    const QVariant v = ctx.param(u"NuSanad"_s);
    return v.isNull() ? 0 : v.toLongLong();
}

Request requestOf(engine::ProcedureContext& ctx, InvoiceKind kind)
{
    const KindInfo& k = kindInfo(kind);
    Request r;
    r.kind = kind;
    r.tmpId = ctx.param(u"TmpId"_s).toLongLong();
    r.number = ctx.param(QLatin1String(k.numberColumn)).toLongLong();
    r.party = args::text(ctx, k.partyDebit ? u"Debit_Acc"_s : u"Credit_Acc"_s);
    r.voucher = voucherArgument(ctx);
    if (kind == InvoiceKind::Sale) {
        r.tName = ctx.param(u"T_Name"_s);
        r.tAddr = ctx.param(u"T_Addr"_s);
        r.tTel = ctx.param(u"T_Tel1"_s);
    }
    return r;
}

// The payment step's money voucher, issued in the invoice's transaction into the invoice's voucher; a
// refusal refuses the invoice with it (the engine rolls the whole call back).
void issuePaymentVoucher(engine::ProcedureContext& ctx, InvoiceKind kind, qint64 tmpInvoice, qint64 number,
                         qint64 mNum)
{
    const qint64 tmpVajh = ctx.param(u"TmpVajhId"_s).toLongLong();
    if (tmpVajh <= 0)
        return;
    namespace pay = server::payments;
    pay::MoneyVoucherIssue mv;
    mv.direction =
        kind == InvoiceKind::Sale || kind == InvoiceKind::PurchaseReturn ? pay::Receipt : pay::Payment;
    mv.tmpId = tmpVajh;
    mv.voucherNumber = mNum == kNoVoucher ? 0 : mNum;
    mv.issuedInvoices.insert(tmpInvoice, number);
    const pay::IssuedMoneyVoucher issued = pay::issueMoneyVoucher(ctx.db, mv);
    ctx.setOutput(u"Vajh_Result"_s, issued.code);
    if (issued.code == pay::IssueNothingToIssue) {
        // A voucher the user left empty is not wanted; the invoice stands without one.
        ctx.db.exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmpVajh}});
        return;
    }
    if (!issued.issued())
        ctx.fail(IssueMoneyVoucherRefused);
    const KindInfo& k = kindInfo(kind);
    ctx.db.exec(u"UPDATE %1 SET Nu_Money = :V WHERE %2 = :Nu"_s.arg(k.headerTable, k.numberColumn),
                {{u"V"_s, issued.number}, {u"Nu"_s, number}});
    ctx.setOutput(u"Nu_Vajh"_s, issued.number);
}

[[noreturn]] void refuse(engine::ProcedureContext& ctx, const Outcome& out)
{
    if (out.holder.spid != 0)
        refuseHeld(ctx, out.holder, out.code);
    ctx.fail(out.code);
}

// What the temporary invoice became, in the issue's transaction.
void recordIssued(engine::ProcedureContext& ctx, InvoiceKind kind, qint64 tmpId, const QString& numbers,
                  qint64 mNum, const QVariant& note)
{
    core::recordTmpIssued(ctx.db, {core::TmpFamily::Invoice, tmpId, int(kind), numbers, mNum, note,
                                   ctx.result.output(u"Nu_Vajh"_s)});
}

// A temporary invoice issued already (its answer lost, the call sent again): the first answer's outputs
// and IssueIssuedAlready; nothing is written. False when it was not issued.
bool answeredBefore(engine::ProcedureContext& ctx, InvoiceKind kind, qint64 tmpId)
{
    return core::answerIssuedBefore(ctx, core::TmpFamily::Invoice, tmpId, int(kind),
                                    {u"OutPutNUFO"_s, u"NuSanad"_s, u"NuGhabz"_s, u"Nu_Vajh"_s});
}

int answer(engine::ProcedureContext& ctx, const Request& req, const Outcome& out)
{
    if (out.code != 0)
        refuse(ctx, out);
    issuePaymentVoucher(ctx, req.kind, req.tmpId, req.number, out.mNum);
    ctx.setOutput(u"NuSanad"_s, out.mNum);
    ctx.setOutput(u"NuGhabz"_s, out.noteNumber);
    recordIssued(ctx, req.kind, req.tmpId, QString::number(req.number), out.mNum, out.noteNumber);
    return int(out.mNum);
}

engine::Procedure ordinaryIssue(InvoiceKind kind)
{
    return [kind](engine::ProcedureContext& ctx) {
        const Request r = requestOf(ctx, kind);
        if (answeredBefore(ctx, kind, r.tmpId))
            return int(IssueIssuedAlready);
        return answer(ctx, r, issue(ctx.db, r));
    };
}

engine::Procedure issueFromNote(InvoiceKind kind, const QString& noteParameter)
{
    return [kind, noteParameter](engine::ProcedureContext& ctx) {
        Request r = requestOf(ctx, kind);
        if (answeredBefore(ctx, kind, r.tmpId))
            return int(IssueIssuedAlready);
        const QVariant note = ctx.param(noteParameter);
        if (note.isNull())
            ctx.fail(IssueFailed);
        r.fromNote = note.toLongLong();
        return answer(ctx, r, issue(ctx.db, r));
    };
}

// A sale split by the items' sale periods: an invoice per period (award lines with their item line),
// numbered up from NuFO in period order, due at the date plus the period, all in one voucher.
int SodoreMultipleFactor(engine::ProcedureContext& ctx)
{
    Request base = requestOf(ctx, InvoiceKind::Sale);
    if (answeredBefore(ctx, InvoiceKind::Sale, base.tmpId))
        return int(IssueIssuedAlready);
    const std::optional<TmpHeader> header = readTmpHeader(ctx.db, base.tmpId);
    if (!header)
        ctx.fail(IssueNoHeader);
    if (const engine::SessionRow held = tmpHeaderHeldElsewhere(ctx.db, u"TmpHFactor"_s, base.tmpId);
        held.spid != 0)
        refuseHeld(ctx, held, IssueHeldElsewhere);
    // The invoices of one issue come from one temporary document; a note entered by hand becomes one
    // invoice's, so it is not split.
    if (!ctx.param(u"Nu_Havaleh"_s).isNull())
        ctx.fail(IssueFailed);
    const Amounts whole = readAmounts(ctx.db, base.tmpId);
    if (whole.lines == 0)
        ctx.fail(IssueNoLines);
    // Amounts of the whole invoice belong to no one period.
    if (whole.invoiceDiscount != 0 || whole.freight != 0 || whole.additions != 0 || whole.deductions != 0 ||
        whole.commission != 0)
        ctx.fail(IssueFailed);

    const engine::Params t{{u"T"_s, base.tmpId}};
    const QString periodOfLine = uR"sql(
        COALESCE((SELECT CASE WHEN K.K_SalePeriod > 0 THEN K.K_SalePeriod ELSE 0 END FROM TmpDFactor P
            JOIN KalaId K ON K.K_Code = P.K_Code
            WHERE P.RowID = CASE WHEN TmpDFactor.K_Kind <> 'F' AND TmpDFactor.KAward_PId IS NOT NULL
                THEN TmpDFactor.KAward_PId ELSE TmpDFactor.RowID END), 0))sql"_s;
    const engine::ResultSet periods = ctx.db.query(
        u"SELECT DISTINCT %1 AS Period FROM TmpDFactor WHERE Id = :T ORDER BY 1"_s.arg(periodOfLine), t);

    // The items' own accounts first: one made on an item's first sale takes the chart's lock, which every
    // writer takes before any stock row (an ordinary issue makes them before its note). Made here for
    // the whole sale, each part's issue finds them.
    {
        TmpHeader h = *header;
        const Settings settings = readSettings(ctx.db);
        h.freightCounter = h.freightAccount.isEmpty()
                               ? settings.role(kindInfo(InvoiceKind::Sale).freightCounterRole)
                               : h.freightAccount;
        PostingPlan plan{kindInfo(InvoiceKind::Sale), settings, InvoiceKind::Sale, base.tmpId, whole, h};
        if (const int code = plan.checkAccounts(ctx.db); code != 0)
            ctx.fail(code);
    }
    // Every part's stock rows before the first part's note, whose counters the other writers of stock
    // wait for; the number's lock after them, as each part's issue takes it (and tests its number again).
    stock::lockStockOfLines(ctx.db, base.tmpId);
    if (base.number <= 0 || base.number > engine::kMaxDocumentNumber - periods.rowCount())
        ctx.fail(IssueFailed);
    const qint64 last = base.number + periods.rowCount() - 1;
    if (invoiceNumberTaken(ctx.db, InvoiceKind::Sale, base.number, last))
        ctx.fail(base.voucher != kNoVoucher ? int(IssueNumberTaken) : int(IssueFailed));

    const QString date = header->date.isEmpty() ? core::serverNow().solarDate : header->date;
    QStringList numbers;
    qint64 voucher = base.voucher;
    Outcome out;
    for (int i = 0; i < periods.rowCount(); ++i) {
        const int period = periods.rows[i][0].toInt();
        const qint64 part = newTmpHeaderId(ctx.db);
        ctx.db.exec(uR"sql(
            INSERT INTO TmpHFactor (Id, Tarikh_faktor, TmpH_Time, Note, TDesc, NuMoney, Recive_Name, Trans_Name,
                Usance, RefNu, RefNote, RefShDate, TaxRef, Number_bar, MarketManPrice, PCode_MarketMan,
                MarketManDesc, PCode_Messenger, ExC_Code, Ch_Code, Chr_Code, Creator_User)
            SELECT :Part, :Date, TmpH_Time, Note, TDesc, NuMoney, Recive_Name, Trans_Name, :Usance, RefNu, RefNote,
                RefShDate, TaxRef, Number_bar, CASE WHEN :First = 1 THEN MarketManPrice ELSE 0 END,
                PCode_MarketMan, MarketManDesc, PCode_Messenger, ExC_Code, Ch_Code, Chr_Code, Creator_User
            FROM TmpHFactor WHERE Id = :T)sql"_s,
                    {{u"Part"_s, part},
                     {u"Date"_s, date},
                     {u"Usance"_s, period > 0 ? QVariant(solarPlusDays(date, period)) : header->usance},
                     {u"First"_s, i == 0 ? 1 : 0},
                     {u"T"_s, base.tmpId}});
        const engine::Params move{{u"Part"_s, part}, {u"T"_s, base.tmpId}, {u"Period"_s, period}};
        ctx.db.exec(u"UPDATE TmpDFactor SET Id = :Part WHERE Id = :T AND %1 = :Period"_s.arg(periodOfLine),
                    move);
        const engine::Params rows{{u"Part"_s, part}, {u"T"_s, base.tmpId}};
        ctx.db.exec(uR"sql(UPDATE Tmp_Model SET TmpHeader_id = :Part WHERE TmpHeader_id = :T
            AND TmpDetail_RowId IN (SELECT RowID FROM TmpDFactor WHERE Id = :Part))sql"_s,
                    rows);
        ctx.db.exec(uR"sql(UPDATE Tmp_Color SET TmpHeader_Id = :Part WHERE TmpHeader_Id = :T
            AND Model_RowId IN (SELECT AutoId FROM Tmp_Model WHERE TmpHeader_id = :Part))sql"_s,
                    rows);
        for (const char* table : {"Tmp_Exp", "Tmp_Serial"})
            ctx.db.exec(uR"sql(UPDATE %1 SET TmpHeader_id = :Part WHERE TmpHeader_id = :T
                AND TmpDetail_RowId IN (SELECT RowID FROM TmpDFactor WHERE Id = :Part))sql"_s.arg(
                            QLatin1String(table)),
                        rows);
        ctx.db.exec(uR"sql(UPDATE TmpGhabzErsal SET TmpHeader_ID = :Part WHERE TmpHeader_ID = :T
            AND TmpDetail_RowID IN (SELECT RowID FROM TmpDFactor WHERE Id = :Part))sql"_s,
                    rows);

        Request r = base;
        r.numbersLast = false;
        r.tmpId = part;
        r.number = base.number + i;
        r.voucher = voucher;
        out = issue(ctx.db, r);
        if (out.code != 0)
            refuse(ctx, out);
        // The next invoices join the first one's voucher.
        if (voucher != kNoVoucher)
            voucher = out.mNum;
        numbers << QString::number(r.number);
        // Each part's temporary id is consumed as well: asked after, it names its own invoice.
        core::recordTmpIssued(ctx.db, {core::TmpFamily::Invoice, part, int(InvoiceKind::Sale),
                                       QString::number(r.number), out.mNum, out.noteNumber, QVariant()});
    }
    ctx.db.exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :T)sql"_s, t);
    // One money voucher for the split, named by the first invoice as the settlement row names it.
    issuePaymentVoucher(ctx, InvoiceKind::Sale, base.tmpId, base.number, out.mNum);
    ctx.setOutput(u"OutPutNUFO"_s, numbers.join(u','));
    ctx.setOutput(u"NuSanad"_s, out.mNum);
    recordIssued(ctx, InvoiceKind::Sale, base.tmpId, numbers.join(u','), out.mNum, QVariant());
    return int(out.mNum);
}

} // namespace

// The additions and deductions, the dispatch loads and the commission rows follow the invoice.
void writeIssuedRows(engine::Connection& db, qint64 tmpId, qint64 linkId, qint64 noteId)
{
    const engine::Params t{{u"T"_s, tmpId}};
    if (const qint64 n = db.scalar(uR"sql(SELECT COUNT(*) FROM TmpFOU WHERE H_Id = :T)sql"_s, t).toLongLong())
        db.exec(uR"sql(
            INSERT INTO D_OU_F (RowID, F_LinkID, OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, OU_Kind,
                NPointID, SUsedPoint)
            SELECT :Base + ROW_NUMBER() OVER (ORDER BY T.RowID) - 1, :Link, T.OU_Id, T.OU_Price, T.OU_SanadDesc,
                T.OU_DefKind, COALESCE(T.OU_DefValue, 0), O.OU_Kind, T.NPointID, T.SUsedPoint
            FROM TmpFOU T LEFT JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = :T)sql"_s,
                {{u"Base"_s, newIdBlock(db, QLatin1String(kIssuedOuCounter), n)},
                 {u"Link"_s, linkId},
                 {u"T"_s, tmpId}});
    if (const qint64 n =
            db.scalar(uR"sql(SELECT COUNT(*) FROM TmpFKarmozd WHERE H_Id = :T)sql"_s, t).toLongLong())
        db.exec(uR"sql(
            INSERT INTO FKarmozd (RowID, F_LinkID, V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt)
            SELECT :Base + ROW_NUMBER() OVER (ORDER BY RowID) - 1, :Link, V_Code, V_AgreeID, K_Price, K_SanadDesc,
                ShapeOfSabt
            FROM TmpFKarmozd WHERE H_Id = :T)sql"_s,
                {{u"Base"_s, newIdBlock(db, QLatin1String(kIssuedKarmozdCounter), n)},
                 {u"Link"_s, linkId},
                 {u"T"_s, tmpId}});
    // A dispatch load kept the id of its issued twin's counter when it was made.
    db.exec(uR"sql(
        INSERT INTO GhabzErsal (RowID, Id_Ghabz, Line_RowID, A_Code, K_Code, K_Qty1, HDate, DriverName, CarName,
            CarNu, Note, Baskoll_Nu, Extra1, Extra2, Extra3)
        SELECT AutoID, :G, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate, DriverName, CarName, CarNu, Note,
            Baskoll_Nu, Extra1, Extra2, Extra3
        FROM TmpGhabzErsal WHERE TmpHeader_ID = :T)sql"_s,
            {{u"G"_s, noteId}, {u"T"_s, tmpId}});
}

CorrectionOutcome correctIssuedInvoice(engine::Connection& db, const IssuedInvoice& old, qint64 tmpId,
                                       const QString& party, const SaleCustomer& customer)
{
    Request r;
    r.kind = old.kind;
    r.tmpId = tmpId;
    r.number = old.number;
    r.party = party;
    r.voucher = old.voucher;
    r.replacing = &old;
    r.tName = customer.name;
    r.tAddr = customer.address;
    r.tTel = customer.phone;
    const Outcome out = issue(db, r);
    return {out.code, out.mNum, out.noteNumber};
}

int cancelledDraftType(InvoiceKind kind)
{
    switch (kind) {
    case InvoiceKind::Sale:
        return 1;
    case InvoiceKind::Purchase:
        return 0;
    case InvoiceKind::SaleReturn:
        return 2;
    case InvoiceKind::PurchaseReturn:
        break;
    }
    return 3;
}

bool invoiceNumberTaken(engine::Connection& db, InvoiceKind kind, qint64 from, qint64 to, qint64 ownId)
{
    const KindInfo& k = kindInfo(kind);
    return db.scalar(uR"sql(
        SELECT (SELECT COUNT(*) FROM %1 WHERE %2 BETWEEN :F AND :L AND %3 <> :Own)
            + (SELECT COUNT(*) FROM H_Draft WHERE D_Kind = :K AND D_Type = :T AND NuDelFactor BETWEEN :F AND :L)
        )sql"_s.arg(k.headerTable, k.numberColumn, k.idColumn),
                     {{u"F"_s, from},
                      {u"L"_s, to},
                      {u"Own"_s, ownId},
                      {u"K"_s, QString::number(kCancelledInvoiceDraftKind)},
                      {u"T"_s, QString::number(cancelledDraftType(kind))}})
               .toLongLong() > 0;
}

void writeSaleSettlement(engine::Connection& db, qint64 saleNumber, qint64 payable, const QString& usance)
{
    payments::openSaleSettlement(db, saleNumber, payable, usance);
}

void addSaleInvoiceHooks(SaleInvoiceHooks hooks)
{
    saleHooks().append(std::move(hooks));
}

void saleReturnTakenBack(engine::Connection& db, qint64 idBfo)
{
    for (const SaleInvoiceHooks& hook : saleHooks())
        if (hook.returnTakenBack)
            hook.returnTakenBack(db, idBfo);
}

void saleInvoiceTakenBack(engine::Connection& db, qint64 idFo)
{
    for (const SaleInvoiceHooks& hook : saleHooks())
        if (hook.saleTakenBack)
            hook.saleTakenBack(db, idFo);
}

void setIssueStageHook(std::function<void(IssueStage)> hook)
{
    stageHook() = std::move(hook);
}

const QVector<engine::IdSequence>& issuedIdSequences()
{
    // The ids every issue takes (its note's, its invoice's, its rows'), on PostgreSQL from sequences.
    static const QVector<engine::IdSequence> list{
        {QLatin1String(stock::kNoteIdCounter), u"H_Ghabz"_s, u"Id_Ghabz"_s, u"vx_ids_h_ghabz"_s},
        {u"H_FO.Id_FO"_s, u"H_FO"_s, u"Id_FO"_s, u"vx_ids_h_fo"_s},
        {u"H_KH.Id_KH"_s, u"H_KH"_s, u"Id_KH"_s, u"vx_ids_h_kh"_s},
        {u"H_BFO.Id_BFO"_s, u"H_BFO"_s, u"Id_BFO"_s, u"vx_ids_h_bfo"_s},
        {u"H_BKH.Id_BKH"_s, u"H_BKH"_s, u"Id_BKH"_s, u"vx_ids_h_bkh"_s},
        {QLatin1String(kIssuedOuCounter), u"D_OU_F"_s, u"RowID"_s, u"vx_ids_d_ou_f"_s},
        {QLatin1String(kIssuedKarmozdCounter), u"FKarmozd"_s, u"RowID"_s, u"vx_ids_fkarmozd"_s},
        {u"H_Tillery.R_ID"_s, u"H_Tillery"_s, u"R_ID"_s, u"vx_ids_h_tillery"_s},
        {u"H_FZ.Id_FZ"_s, u"H_FZ"_s, u"Id_FZ"_s, u"vx_ids_h_fz"_s}};
    return list;
}

void registerInvoiceIssuing()
{
    static std::once_flag once;
    std::call_once(once, [] {
        stock::registerStockServer();
        for (const engine::IdSequence& s : issuedIdSequences())
            engine::addIdSequence(s);
        engine::SchemaModule ids;
        ids.name = u"issued-ids-postgres"_s;
        ids.kind = engine::DatabaseKind::Year;
        ids.order = 86;
        ids.sql = engine::idSequencesSchema(issuedIdSequences());
        ids.onlyOn = engine::EngineKind::Postgres;
        engine::schemas().add(ids);
        // After the issued documents (80).
        engine::schemas().add({u"invoice-issuing"_s,
                               engine::DatabaseKind::Year,
                               85,
                               QString::fromUtf8(kIssuingYearSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions, {u"KalaAcc"_s});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"FKarmozd"_s});
        auto& reg = engine::procedures();
        reg.add(u"Sodore_F_FO"_s, ordinaryIssue(InvoiceKind::Sale));
        reg.add(u"Sodore_F_KH"_s, ordinaryIssue(InvoiceKind::Purchase));
        reg.add(u"Sodore_F_BFO"_s, ordinaryIssue(InvoiceKind::SaleReturn));
        reg.add(u"Sodore_F_BKH"_s, ordinaryIssue(InvoiceKind::PurchaseReturn));
        reg.add(u"Sodore_F_FO_OnHavaleh"_s, issueFromNote(InvoiceKind::Sale, u"Nu_Havaleh"_s));
        reg.add(u"Sodore_F_KH_OnResid"_s, issueFromNote(InvoiceKind::Purchase, u"Nu_Resid"_s));
        reg.add(u"Sodore_F_BFO_OnResid"_s, issueFromNote(InvoiceKind::SaleReturn, u"Nu_Resid"_s));
        reg.add(u"Sodore_F_BKH_On_Havaleh"_s, issueFromNote(InvoiceKind::PurchaseReturn, u"Nu_Havaleh"_s));
        reg.add(u"SodoreMultipleFactor"_s, SodoreMultipleFactor);
        reg.addFunction(u"TmpInvoiceOutcome"_s, core::tmpOutcomeFunction(core::TmpFamily::Invoice));
        // Invoices and service copies take their temporary ids from one counter.
        core::keepTmpIdsPastRecords(core::TmpFamily::Invoice, QLatin1String(kTmpHeaderCounter));
        core::keepTmpIdsPastRecords(core::TmpFamily::Service, QLatin1String(kTmpHeaderCounter));
    });
}

} // namespace server::invoices

#include "ExpenseInvoices.h"

#include "server/stock/ItemAccounts.h"

#include "base/SolarDate.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/core/TmpIssued.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/engine/SchemaRegistry.h"
#include "server/invoices/InvoiceTotals.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/invoices/issuing/InvoicePostingLines.h"
#include "server/stock/StockMovement.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

extern const char* const kExpenseInvoiceTables;
extern const char* const kExpenseInvoiceTemplate;

namespace server::documents
{

namespace
{

namespace args = engine::args;
using stock::StockRefusal;

const ExpenseKindInfo kExpenseKinds[] = {
    {ExpenseKind::InternalUse, "Sodore_Fz_Masraf", "Acc_Haz_MAsraf", "Acc_KMasraf_Hazineh",
     "Acc_Hesabe_Masraf", "فاکتور مصرف داخلي"},
    {ExpenseKind::Waste, "Sodore_Fz_Zayeat", "Acc_Haz_Zayeat", "Acc_Zayeat_Hazineh", "Acc_Hesabe_Zayeat",
     "فاکتور ضايعات"},
    {ExpenseKind::Missing, "Sodore_Fz_Mafghod", "Acc_Haz_Mafghod", "Acc_KMafghod_Hazineh",
     "Acc_Hesabe_Mafghod", "فاکتور کسري کالا"},
};

// Under perpetual inventory the goods leave the inventory: the summary account, or in line-by-line mode
// each item's own account under the purchases heading, as a perpetual sale's cost leaves it.
constexpr const char* kExpenseInventorySummary = "Acc_Kh_Kolly";
constexpr const char* kExpenseInventoryHeading = "Acc_KH";
// The expense accounts are closed into the profit-and-loss summary at the year's end.
constexpr const char* kProfitSummary = "AccCodeLAP";

// Two workstations typing one number meet in order on this row; the numbers need not be consecutive.
constexpr const char* kExpenseIdCounter = "H_FZ.Id_FZ";

int expenseStockCode(StockRefusal r)
{
    switch (r) {
    case StockRefusal::NoLines:
        return ExpenseNoLines;
    case StockRefusal::BadLine:
        return ExpenseBadLine;
    case StockRefusal::ModelMismatch:
        return ExpenseModelMismatch;
    case StockRefusal::ExpiryMismatch:
        return ExpenseExpiryMismatch;
    case StockRefusal::SerialMismatch:
        return ExpenseSerialMismatch;
    case StockRefusal::GoodsShort:
        return ExpenseGoodsShort;
    case StockRefusal::ModelShort:
        return ExpenseModelShort;
    case StockRefusal::ColorShort:
        return ExpenseColorShort;
    case StockRefusal::ExpiryShort:
        return ExpenseExpiryShort;
    case StockRefusal::SerialShort:
        return ExpenseSerialShort;
    case StockRefusal::None:
    case StockRefusal::SerialExists:
    case StockRefusal::NumberTaken:
    case StockRefusal::NoSuchNote:
        break;
    }
    return ExpenseFailed;
}

QString trimmedText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant textOrNull(const QString& s, int maxLength)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.left(maxLength));
}

struct ExpenseLine {
    QString kCode;
    qint64 value = 0; // the line's value (quantity times the unit value)
    qint64 cost = 0;  // what its note line moved
};

int issueExpense(engine::ProcedureContext& ctx, const ExpenseKindInfo& k)
{
    engine::Connection& db = ctx.db;
    const qint64 tmpId = ctx.param(u"TmpId"_s).toLongLong();
    const engine::Params t{{u"T"_s, tmpId}};
    // Sent again after its answer was lost: the first answer, nothing written.
    if (core::answerIssuedBefore(ctx, core::TmpFamily::Invoice, tmpId, core::TmpBecameExpense + int(k.kind),
                                 {{}, u"NuSanad"_s, u"NuGhabz"_s, {}}))
        return int(ExpenseIssuedAlready);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T)sql"_s, t) == 0)
        ctx.fail(ExpenseNoHeader);
    if (const engine::SessionRow held = invoices::tmpHeaderHeldElsewhere(db, u"TmpHFactor"_s, tmpId);
        held.spid != 0)
        invoices::refuseHeld(ctx, held, ExpenseHeldElsewhere);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM TmpDFactor WHERE Id = :T)sql"_s, t) == 0)
        ctx.fail(ExpenseNoLines);

    bool numeric = false;
    const qint64 number = trimmedText(ctx.param(u"NuFz"_s)).toLongLong(&numeric);
    engine::allocateNumber(db, QLatin1String(kExpenseNumberLock));
    if (!numeric || number <= 0 || number > engine::kMaxDocumentNumber)
        ctx.fail(ExpenseFailed);
    if (args::countRows(db, uR"sql(SELECT COUNT(*) FROM H_FZ WHERE Fz_Kind = :K AND NuFZ = :N)sql"_s,
                        {{u"K"_s, int(k.kind)}, {u"N"_s, number}}) > 0)
        ctx.fail(ExpenseNumberTaken);

    ExpenseWrite w;
    w.kind = k.kind;
    w.tmpId = tmpId;
    w.number = number;
    w.account = trimmedText(ctx.param(QLatin1String(k.accountParameter)));
    w.centre = trimmedText(ctx.param(u"ExpenseCenter"_s));
    const QVariant voucherArg = ctx.param(u"NuSanad"_s);
    w.voucher = voucherArg.isNull() ? 0 : voucherArg.toLongLong();
    const ExpenseWritten done = writeExpenseInvoice(db, w);
    if (done.code != 0)
        ctx.fail(done.code);
    ctx.setOutput(u"NuSanad"_s, done.mNum);
    ctx.setOutput(u"NuGhabz"_s, done.noteNumber);
    core::recordTmpIssued(db, {core::TmpFamily::Invoice, tmpId, core::TmpBecameExpense + int(k.kind),
                               QString::number(number), done.mNum, done.noteNumber, QVariant()});
    return int(done.mNum);
}

// The link rows name an expense invoice by its header id.
void addExpenseInvoiceLink(engine::Connection& db)
{
    if (!db.query(u"SELECT * FROM LinkNumber LIMIT 0"_s).columns.contains(u"Id_FZ"_s, Qt::CaseInsensitive))
        db.exec(u"ALTER TABLE LinkNumber ADD COLUMN Id_FZ BIGINT"_s);
}

} // namespace

ExpenseWritten writeExpenseInvoice(engine::Connection& db, const ExpenseWrite& w)
{
    const ExpenseKindInfo& k = expenseKindInfo(w.kind);
    const auto refuse = [](int code) { return ExpenseWritten{code, 0, 0}; };
    const qint64 tmpId = w.tmpId;
    const engine::Params t{{u"T"_s, tmpId}};
    const engine::ResultSet head = db.query(
        uR"sql(SELECT Tarikh_faktor, Note, Trans_Name, Creator_User FROM TmpHFactor WHERE Id = :T)sql"_s, t);
    if (head.isEmpty())
        return refuse(ExpenseNoHeader);
    const engine::Row lines = db.query(uR"sql(
        SELECT COUNT(*),
            COALESCE(SUM(CASE WHEN K_Kind <> 'F' OR K_Qty1 <= 0 OR Price <= 0 OR Sum_Price <= 0 THEN 1 ELSE 0 END), 0),
            COALESCE(SUM(Sum_Price), 0)
        FROM TmpDFactor WHERE Id = :T)sql"_s,
                                       t)
                                  .rows[0];
    if (lines[0].toLongLong() == 0)
        return refuse(ExpenseNoLines);
    if (lines[1].toLongLong() > 0)
        return refuse(ExpenseBadLine);
    const core::ServerNow now = core::serverNow();
    QString date = trimmedText(head.rows[0][0]);
    if (date.isEmpty())
        date = now.solarDate;
    // A document dated outside the year would post into whichever voucher of the year was open last.
    if (!accounts::documentDateInYear(db, date))
        return refuse(ExpenseDateOutsideYear);

    const qint64 voucher = w.voucher;
    if (voucher < 0)
        return refuse(ExpenseFailed);
    if (voucher > 0 &&
        args::countRows(db, uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = :M AND Fiexd = 0)sql"_s,
                        {{u"M"_s, voucher}}) == 0)
        return refuse(ExpenseVoucherInvalid);
    const QString centre = w.centre.trimmed();
    if (!centre.isEmpty() &&
        args::countRows(db, uR"sql(SELECT COUNT(*) FROM ExpenseCenter WHERE ExC_Code = :C)sql"_s,
                        {{u"C"_s, centre}}) == 0)
        return refuse(ExpenseFailed);

    const invoices::Settings settings = invoices::readSettings(db);
    QString expenseAccount = w.account.trimmed();
    if (expenseAccount.isEmpty())
        expenseAccount = settings.role(k.defaultAccount);
    if (!accounts::isPostable(db, expenseAccount))
        return refuse(ExpenseAccountMissing);
    const engine::ResultSet items = db.query(
        uR"sql(SELECT RowID, K_Code, Sum_Price FROM TmpDFactor WHERE Id = :T ORDER BY RowID)sql"_s, t);
    // The account each line's goods leave by (one for all but perpetual line-by-line posting).
    QVector<QString> creditAccounts;
    if (settings.perpetual && !settings.summary) {
        const QString heading = settings.role(kExpenseInventoryHeading);
        for (const engine::Row& r : items.rows) {
            const QString acc =
                heading.isEmpty() ? QString() : stock::itemAccountUnder(db, heading, r[1].toString());
            if (acc.isEmpty())
                return refuse(ExpenseAccountMissing);
            creditAccounts << acc;
        }
    } else {
        const QString acc = settings.role(settings.perpetual   ? kExpenseInventorySummary
                                          : w.goodsAccountRole ? w.goodsAccountRole
                                                               : k.goodsAccount);
        if (!accounts::isPostable(db, acc))
            return refuse(ExpenseAccountMissing);
        creditAccounts.fill(acc, items.rowCount());
    }
    if (!accounts::isPostable(db, settings.role(kProfitSummary)))
        return refuse(ExpenseSummaryMissing);

    const QString note = trimmedText(head.rows[0][1]);
    const QString registrar = trimmedText(head.rows[0][2]);
    const QString user = trimmedText(head.rows[0][3]);
    stock::NoteRequest request;
    request.type = stock::NoteType::Issue;
    request.ghKind = stock::GhConsumption;
    request.tmpId = tmpId;
    request.date = date;
    request.cost = stock::CostBasis::Average;
    // The invoice editor shows the registrar from the note's sender and the account from its receiver.
    request.sender = registrar;
    request.receiver = db.scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                                 {{u"A"_s, expenseAccount}})
                           .toString()
                           .trimmed();
    request.tarafAcc = expenseAccount;
    request.note = note;
    request.user = user;
    // A correction's note takes the old one's place under its number, the stock judged after the swap.
    const stock::NoteResult written =
        w.old ? stock::replaceNote(db, request, w.old->noteNumber) : stock::writeNote(db, request);
    if (!written.ok())
        return refuse(expenseStockCode(written.refusal));

    const qint64 sum = lines[2].toLongLong();
    const engine::Params header{{u"Nu"_s, w.number},
                                {u"Kind"_s, int(k.kind)},
                                {u"Acc"_s, expenseAccount},
                                {u"ExC"_s, textOrNull(centre, 5)},
                                {u"Sum"_s, sum},
                                {u"Date"_s, SolarStrToDate(date).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                                {u"ShDate"_s, date},
                                {u"NoteNu"_s, written.number},
                                {u"Note"_s, textOrNull(note, 250)},
                                {u"User"_s, textOrNull(user, 20)}};
    qint64 id = 0;
    if (w.old) {
        // Written over in place: the header id, number, voucher key and link stay.
        id = w.old->id;
        engine::Params p = header;
        p.insert(u"Id"_s, id);
        db.exec(uR"sql(
            UPDATE H_FZ SET NuFZ = :Nu, Fz_Kind = :Kind, Acc_Hazineh = :Acc, ExC_Code = :ExC, SumPrice = :Sum,
                FZ_Date = :Date, FZ_ShDate = :ShDate, Nu_Havaleh = :NoteNu, Note = :Note, Creator_User = :User
            WHERE Id_FZ = :Id)sql"_s,
                p);
        db.exec(uR"sql(DELETE FROM D_FZ WHERE Id_FZ = :Id)sql"_s, {{u"Id"_s, id}});
    } else {
        id = engine::allocateNumber(db, QLatin1String(kExpenseIdCounter));
        engine::Params p = header;
        p.insert(u"Id"_s, id);
        db.exec(uR"sql(
            INSERT INTO H_FZ (Id_FZ, NuFZ, Fz_Kind, Acc_Hazineh, ExC_Code, SumPrice, FZ_Date, FZ_ShDate,
                Nu_Havaleh, Note, Creator_User)
            VALUES (:Id, :Nu, :Kind, :Acc, :ExC, :Sum, :Date, :ShDate, :NoteNu, :Note, :User))sql"_s,
                p);
    }
    db.exec(uR"sql(
        INSERT INTO D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, K_Qty2, R_Unit1_2, Price_Vahed, Sum_Price, K_Height,
            K_Width, K_Num)
        SELECT D.RowID, :Id, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, K.R_Unit1_2, D.Price, D.Sum_Price, D.K_Height,
            D.K_Width, D.K_Num
        FROM TmpDFactor D JOIN KalaId K ON K.K_Code = D.K_Code WHERE D.Id = :T)sql"_s,
            {{u"Id"_s, id}, {u"T"_s, tmpId}});

    // Periodic inventory charges the invoice's value against the kind's goods account; perpetual inventory
    // charges what the goods were worth in the books, the value the note took out of the inventory.
    const engine::ResultSet costs = db.query(uR"sql(
        SELECT COALESCE(N.Arzesh, 0) FROM TmpDFactor D LEFT JOIN D_Havaleh N ON N.RowID = D.RowID
        WHERE D.Id = :T ORDER BY D.RowID)sql"_s,
                                             t);
    const QString text = u"%1 شماره %2"_s.arg(QString::fromUtf8(k.name)).arg(w.number);
    QVector<accounts::PostingLine> posting;
    qint64 total = 0;
    for (int i = 0; i < items.rowCount(); ++i) {
        const qint64 amount =
            settings.perpetual ? costs.rows[i][0].toLongLong() : items.rows[i][2].toLongLong();
        if (amount <= 0)
            continue;
        total += amount;
        if (!settings.summary) {
            posting << accounts::PostingLine{expenseAccount, false, amount, text, centre}
                    << accounts::PostingLine{creditAccounts[i], true, amount, text, {}};
        }
    }
    if (total == 0)
        return refuse(ExpenseBadLine);
    if (settings.summary)
        posting << accounts::PostingLine{expenseAccount, false, total, text, centre}
                << accounts::PostingLine{creditAccounts.value(0), true, total, text, {}};
    accounts::DocumentPosting doc;
    doc.voucherNumber = voucher;
    doc.date = SolarStrToDate(date);
    doc.link = accounts::DocumentLink::ExpenseInvoice;
    doc.documentKey = id;
    doc.whenZero = accounts::TargetRule::LastOpen;
    doc.lines = posting;
    if (w.old) {
        // The old lines go and the new ones take their place in the same voucher, under the same link.
        accounts::removeDocumentLines(db, w.old->linkId, accounts::LinkRow::Keep);
        doc.linkId = w.old->linkId;
    }
    const accounts::PostedDocument posted = accounts::postDocument(db, doc);
    if (!posted.posted())
        return refuse(posted.code == accounts::PostingVoucherMissing ||
                              posted.code == accounts::PostingVoucherFinal
                          ? int(ExpenseVoucherInvalid)
                          : int(ExpenseFailed));

    db.exec(uR"sql(UPDATE H_FZ SET S_A_Num = :A, IdLinkNumber = :L WHERE Id_FZ = :Id)sql"_s,
            {{u"A"_s, posted.aNum}, {u"L"_s, posted.linkId}, {u"Id"_s, id}});
    db.exec(uR"sql(UPDATE H_Ghabz SET IdLinkNumber = :L WHERE Id_Ghabz = :G)sql"_s,
            {{u"L"_s, posted.linkId}, {u"G"_s, written.id}});
    // The header takes its lines and sub-rows in the deleting statement.
    invoices::removeTmpInvoice(db, t.value(u"T"_s).toLongLong());
    return {0, posted.mNum, written.number};
}

const ExpenseKindInfo& expenseKindInfo(ExpenseKind kind)
{
    return kExpenseKinds[int(kind) - 1];
}

qint64 nextExpenseInvoiceNumber(engine::Connection& db)
{
    const qint64 next = db.scalar(uR"sql(SELECT COALESCE(MAX(NuFZ), 0) + 1 FROM H_FZ)sql"_s).toLongLong();
    return next < 1 ? 1 : next;
}

void registerExpenseInvoices()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // After the documents module (88): the goods, the stock and the link rows are there.
        engine::schemas().add({u"expense-invoices"_s, engine::DatabaseKind::Year, 89,
                               QString::fromUtf8(kExpenseInvoiceTables), addExpenseInvoiceLink,
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"H_FZ"_s, u"D_FZ"_s});
        auto& reg = engine::procedures();
        for (const ExpenseKindInfo& k : kExpenseKinds)
            reg.add(QLatin1String(k.procedure),
                    [&k](engine::ProcedureContext& ctx) { return issueExpense(ctx, k); });
        reg.addFunction(u"TmpExpenseOutcome"_s, core::tmpOutcomeFunction(core::TmpFamily::Invoice));
        // The printed expense invoice binds datasets "Header" and "Lines" and the variables NuFz, Fz_Kind.
        core::registerDefaultTemplate(
            {u"F_Fz_S"_s, u"فاکتور هزينه کالا"_s, u"فاکتورها"_s, QByteArray(kExpenseInvoiceTemplate)});
    });
}

} // namespace server::documents

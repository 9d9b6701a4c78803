/*
 * Issues, corrects, deletes and posts counter sales. A new sale and a correction share issueSale:
 * it checks the temporary invoice, writes the stock note, then the sale rows that lean on that
 * note, posts them if wanted, and removes the temporary rows last. A correction also takes the old
 * sale back in between and reuses its numbers. A sale starts on a bare LinkNumber row;
 * postCounterSale swaps it for the voucher's link row, either during the issue or later for a
 * whole shift. The hook lists are shared by the whole process.
 */
#include "CounterSales.h"

#include "base/SolarDate.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ServerClock.h"
#include "server/core/TmpIssued.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/invoices/issuing/InvoiceIssuing.h"
#include "server/invoices/issuing/InvoicePostingLines.h"
#include "server/stock/StockMovement.h"

#include <optional>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

namespace args = engine::args;
using invoices::InvoiceKind;
using stock::StockRefusal;

// One slot for the process, handed out by reference so that the setter and reachedSaleStage see
// the same function. It is empty until set.
std::function<void(SaleStage)>& saleStageHook()
{
    static std::function<void(SaleStage)> hook;
    return hook;
}

// Guards the list in registeredSaleHooks; whoever touches that list takes this lock first.
std::mutex& saleHooksMutex()
{
    static std::mutex m;
    return m;
}

// Hands out the list itself, so call it with saleHooksMutex held and don't keep the reference
// after the lock is released.
QVector<CounterSaleHooks>& registeredSaleHooks()
{
    static QVector<CounterSaleHooks> hooks;
    return hooks;
}

// Gives a copy made under the lock. Hooks then run with the lock free, so a hook may itself add
// hooks without a deadlock, and the list being walked does not change under the loop.
QVector<CounterSaleHooks> saleHooks()
{
    std::lock_guard lock(saleHooksMutex());
    return registeredSaleHooks();
}

// Runs the hook inside the issue, on the calling thread; without a hook it does nothing.
void reachedSaleStage(SaleStage stage)
{
    if (saleStageHook())
        saleStageHook()(stage);
}

// Text that is too long is cut, not refused: "abcdef" with a limit of 4 is stored as "abcd". Null
// stays null.
QVariant trimmedOrNull(const QVariant& v, int maxLength)
{
    const QVariant t = args::textOrNull(v);
    return t.isNull() ? t : QVariant(t.toString().left(maxLength));
}

// An issued sale as the correction and the deletion read it.
struct IssuedSale {
    // A correction changes rId but keeps rNu, dayNumber and tmpId. linkId is the bare link row
    // until the sale is posted and the voucher's link row afterwards. noteNumber is the stock
    // note's number, not its Id_Ghabz.
    qint64 rId = 0, rNu = 0, dayNumber = 0, tmpId = 0, linkId = 0, noteNumber = 0;
    QVariant aNum; // S_A_Num: NULL while unposted
    bool posted = false, paid = false;
    QVariant shift, station, cashier;
};

// Looks the sale up by R_Nu, the number that survives corrections. The fields are read by
// position, so a change to the SELECT list has to be matched below.
std::optional<IssuedSale> readSale(engine::Connection& db, qint64 rNu)
{
    const engine::ResultSet r = db.query(uR"sql(
        SELECT R_ID, R_Nu, R_NuOnDAte, Tmp_Id, IdLinkNumber, Nu_Havaleh, S_A_Num, WithSaveSanadForosh, Is_Paid,
            PSh_ID, Cash_Code, Cashier_Code
        FROM H_Tillery WHERE R_Nu = :Nu)sql"_s,
                                         {{u"Nu"_s, rNu}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& row = r.rows[0];
    IssuedSale s;
    s.rId = row[0].toLongLong();
    s.rNu = row[1].toLongLong();
    s.dayNumber = row[2].toLongLong();
    s.tmpId = row[3].toLongLong();
    s.linkId = row[4].toLongLong();
    s.noteNumber = row[5].toLongLong();
    s.aNum = row[6];
    s.posted = row[7].toInt() == 1;
    s.paid = row[8].toInt() == 1;
    s.shift = row[9];
    s.station = row[10];
    s.cashier = row[11];
    return s;
}

// An unposted sale has a null aNum and so counts as not final, without asking the database.
bool voucherFinal(engine::Connection& db, const QVariant& aNum)
{
    return !aNum.isNull() &&
           db.scalar(uR"sql(SELECT Fiexd FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, aNum}}).toInt() == 1;
}

// The last three refusals have no answer of their own for the till and end as SaleFailed. The
// switch has no default, so a compiler can point out an enumerator added later.
int saleStockCode(StockRefusal r)
{
    switch (r) {
    case StockRefusal::None:
        return 0;
    case StockRefusal::NoLines:
        return SaleNothingToIssue;
    case StockRefusal::BadLine:
        return SaleBadLine;
    case StockRefusal::ModelMismatch:
        return SaleModelMismatch;
    case StockRefusal::ExpiryMismatch:
        return SaleExpiryMismatch;
    case StockRefusal::SerialMismatch:
        return SaleSerialMismatch;
    case StockRefusal::GoodsShort:
        return SaleGoodsShort;
    case StockRefusal::ModelShort:
        return SaleModelShort;
    case StockRefusal::ColorShort:
        return SaleColorShort;
    case StockRefusal::ExpiryShort:
        return SaleExpiryShort;
    case StockRefusal::SerialShort:
        return SaleSerialShort;
    case StockRefusal::SerialExists:
    case StockRefusal::NumberTaken:
    case StockRefusal::NoSuchNote:
        break;
    }
    return SaleFailed;
}

// Shared by the check before the issue and by the posting, so a missing account gets the same
// answer at both points.
int planCode(int issueCode)
{
    switch (issueCode) {
    case 0:
        return 0;
    case invoices::IssueAccountsMissing:
        return SaleHeadingMissing;
    case invoices::IssueDiscountAccountMissing:
        return SaleDiscountMissing;
    default:
        return SaleFailed;
    }
}

// What the store options say when the till leaves the posting mode out.
bool storePostsAtOnce(engine::Connection& db)
{
    // Read from the options row with the lowest R_ID; a value other than 1 means that sales wait
    // to be posted later.
    return db.scalar(uR"sql(SELECT SodoreWithSanad FROM Options_Store ORDER BY R_ID LIMIT 1)sql"_s).toInt() ==
           1;
}

// May come back empty, so callers put the result through the postable check before money is posted
// to it.
QString cashierAccount(engine::Connection& db, const QVariant& cashier)
{
    return db.scalar(uR"sql(SELECT Chr_AccCode FROM Cashier WHERE Chr_Code = :C)sql"_s, {{u"C"_s, cashier}})
        .toString()
        .trimmed();
}

// What issueSale is asked to do. Ids of 0 mean not given.
struct SaleRequest {
    qint64 tmpId = 0;
    qint64 receiptId = 0; // V_TmpID: 0 no money taken
    QString party;        // empty: the receipt's counter-party
    // Three states: yes, no, or unset, which leaves it to the store's option. A correction ignores
    // it and follows the sale it replaces.
    std::optional<bool> postNow;
    // The voucher number to post into; 0 lets the posting take the last open one.
    qint64 voucher = 0;
    QVariant bName, bAddr, bTel1, bTel2;
    // Borrowed, not owned: the sale pointed at has to outlive the call to issueSale.
    const IssuedSale* replaces = nullptr; // a correction
};

// With a code other than 0 the numbers carry no meaning. It is filled by position, as in {0, 0,
// rNu, dayNumber, noteNumber}, so the order of the fields matters.
struct SaleOutcome {
    int code = 0;
    qint64 mNum = 0, rNu = 0, dayNumber = 0, noteNumber = 0;
    engine::SessionRow holder = {}; // SaleHeldElsewhere: the workstation holding the temporary invoice
};

// source is Src_R_ID: null for an ordinary invoice, the R_ID of the issued sale for a correction's
// copy. This one is filled by position too.
struct TmpSaleHeader {
    QVariant station, cashier, shift, source, messenger;
};

std::optional<TmpSaleHeader> readTmpSaleHeader(engine::Connection& db, qint64 tmpId)
{
    const engine::ResultSet r = db.query(uR"sql(
        SELECT Ch_Code, Chr_Code, PSh_ID, Src_R_ID, PCode_Messenger FROM TmpHFactor WHERE Id = :T)sql"_s,
                                         {{u"T"_s, tmpId}});
    if (r.isEmpty())
        return std::nullopt;
    const engine::Row& row = r.rows[0];
    return TmpSaleHeader{args::textOrNull(row[0]), args::textOrNull(row[1]), row[2], row[3], row[4]};
}

// A sale under a shift needs the shift open (on file, not closed) and the station without the cashier's
// closing row. A till without shifts sells under none.
bool shiftClosed(engine::Connection& db, const TmpSaleHeader& t)
{
    // A sale without a shift is never held back here.
    if (t.shift.isNull())
        return false;
    const engine::Params p{
        {u"S"_s, t.shift}, {u"Ch"_s, t.station.toString()}, {u"Chr"_s, t.cashier.toString()}};
    // A shift that is not on file counts 0 rows, just like a closed one, so both are treated as
    // closed.
    const bool open =
        db.scalar(uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE PSh_ID = :S AND CloseAtDate IS NULL)sql"_s, p)
            .toLongLong() == 1;
    return !open ||
           db.scalar(
                 uR"sql(SELECT COUNT(*) FROM Pos_ShiftD WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s,
                 p)
                   .toLongLong() > 0;
}

// The receipt's lines the till may take: cash or a card terminal and card deductions into a postable
// account, term cheques; the cashier's account too when the money posts now.
int checkMoneyLines(engine::Connection& db, qint64 receiptId, bool postNow, const QVariant& cashier)
{
    // With postNow and lines of kinds 0, 1 and 4, this asks for the Dt_Acc of the first and the
    // last and, once, for the cashier's account. Returns 0 when the lines pass; a receipt without
    // lines passes too.
    const engine::ResultSet lines =
        db.query(uR"sql(SELECT V_kind, Dt_Acc FROM TmpDVajh WHERE V_Id = :V)sql"_s, {{u"V"_s, receiptId}});
    // Every fault gives the same answer, so the accounts are asked together, in one statement.
    bool toCashier = false;
    QStringList accountsAsked;
    for (const engine::Row& l : lines.rows) {
        const QString kind = l[0].toString().trimmed();
        if (kind != u"0" && kind != u"1" && kind != u"4")
            return SaleBadMoneyLine;
        // The Dt_Acc of a kind 1 line is not tested, but its amount still counts towards the
        // cashier below.
        if (kind != u"1")
            accountsAsked << l[1].toString().trimmed();
        // Has to agree with accountOf in postCounterSale, which sends kind 4 to its own account
        // and the other kinds to the cashier's.
        toCashier = toCashier || kind != u"4";
    }
    if (postNow && toCashier)
        accountsAsked << cashierAccount(db, cashier);
    const QSet<QString> postable = accounts::postableAccounts(db, accountsAsked);
    for (const QString& account : accountsAsked)
        if (!postable.contains(account))
            return SaleBadMoneyLine;
    return 0;
}

// Writes the header, lines, money and link of a sale whose ids are settled and whose stock note
// exists, because line costs are read from that note. The discount per unit is the line's discount
// over its quantity, rounded: 1000 on 3 units gives 333; a quantity of 0 gives 0 instead of a
// division by zero.
void writeSaleRows(engine::Connection& db, const SaleRequest& req, const TmpSaleHeader& t,
                   const invoices::TmpHeader& h, const invoices::Amounts& a, const IssuedSale& ids,
                   const core::ServerNow& now)
{
    const QDateTime day = SolarStrToDate(h.date);
    // The invoice's day with the server's present time: a sale dated yesterday still carries the
    // hour at which it was issued.
    const QString dayIso = day.date().toString(u"yyyy-MM-dd"_s) + u' ' + now.time;
    // Shift, station and cashier come from ids, so a corrected sale keeps those of the old one
    // whatever its copy says, while the messenger comes from the copy. WithSaveSanadForosh starts
    // at 0; only the posting raises it.
    db.exec(uR"sql(
        INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, HR_Time, Tmp_Id, PSh_ID, Cash_Code,
            Cashier_Code, Debit_AccCode, B_Name, B_Addr, B_Tel1, B_Tel2, R_Note, SumPrice, SumTakhfif, UnTakhfif,
            Tot_Af, Tot_Ka, Sum_Tax, Sum_Profit, Tot_Price, Nu_Havaleh, IdLinkNumber, WithSaveSanadForosh,
            PCode_MarketMan, MarketManPrice, MarketManDesc, PCode_Messenger, Creator_User)
        VALUES (:R, :Nu, :Day, :Date, :FDate, :Time, :Tmp, :Shift, :Ch, :Chr, :Party, :BName, :BAddr, :BTel1,
            :BTel2, :Note, :G, :Dl, :Di, :Af, :Ka, :T, :Profit, :P, :Note_Nu, :Link, 0, :MM, :MMPrice, :MMDesc,
            :Messenger, :User))sql"_s,
            {{u"R"_s, ids.rId},
             {u"Nu"_s, ids.rNu},
             {u"Day"_s, ids.dayNumber},
             {u"Date"_s, dayIso},
             {u"FDate"_s, h.date},
             {u"Time"_s, now.time},
             {u"Tmp"_s, ids.tmpId},
             {u"Shift"_s, ids.shift},
             {u"Ch"_s, trimmedOrNull(ids.station, 10)},
             {u"Chr"_s, trimmedOrNull(ids.cashier, 10)},
             {u"Party"_s, req.party},
             {u"BName"_s, trimmedOrNull(req.bName, 100)},
             {u"BAddr"_s, trimmedOrNull(req.bAddr, 250)},
             {u"BTel1"_s, trimmedOrNull(req.bTel1, 30)},
             {u"BTel2"_s, trimmedOrNull(req.bTel2, 30)},
             {u"Note"_s, trimmedOrNull(h.note, 250)},
             {u"G"_s, a.gross},
             {u"Dl"_s, a.lineDiscount},
             {u"Di"_s, a.invoiceDiscount},
             {u"Af"_s, a.additions},
             {u"Ka"_s, a.deductions},
             {u"T"_s, a.tax},
             {u"Profit"_s, a.profit},
             {u"P"_s, a.payable},
             {u"Note_Nu"_s, ids.noteNumber},
             {u"Link"_s, ids.linkId},
             {u"MM"_s, trimmedOrNull(h.marketMan, 20)},
             {u"MMPrice"_s, h.marketManPrice},
             {u"MMDesc"_s, trimmedOrNull(h.marketManDesc, 250)},
             {u"Messenger"_s, trimmedOrNull(t.messenger, 20)},
             {u"User"_s, trimmedOrNull(h.user, 20)}});
    // The sale stores the note's number, but the note's lines hang on its Id_Ghabz, which the
    // joins below need.
    const qint64 noteId =
        db.scalar(uR"sql(SELECT Id_Ghabz FROM H_Ghabz WHERE Type_ghabz = 1 AND NuGhabz = :N)sql"_s,
                  {{u"N"_s, ids.noteNumber}})
            .toLongLong();
    // Each line keeps its temporary RowID and takes its cost from the note line of the same RowID, the
    // note's own lines named so the join reads them by the note's index.
    db.exec(uR"sql(
        INSERT INTO D_Tillery (RowID, Id_R, K_Kind, A_Code, K_Code, K_Desc, K_Qty1, K_Qty2, Price_Tillery,
            Price_Takhfif, Sum_Price, Sum_Takhfif, Tax, Duty, K_Profit, KAward_PId, Ctrl_Flag, K_Width, K_Height,
            K_Num, K_Weight, Unit_Cost)
        SELECT D.RowID, :R, COALESCE(D.K_Kind, 'F'), D.A_Code, D.K_Code, D.K_Desc, D.K_Qty1, D.K_Qty2, D.Price,
            CASE WHEN D.K_Qty1 > 0 THEN CAST(ROUND(D.Takhfif / D.K_Qty1) AS BIGINT) ELSE 0 END, D.Sum_Price,
            D.Takhfif, D.K_Tax, D.K_Duty, D.K_Profit, D.KAward_PId, COALESCE(D.CtrMojodi, 0), D.K_Width, D.K_Height,
            D.K_Num, D.K_Weight, COALESCE(N.Unit_Cost, 0)
        FROM TmpDFactor D LEFT JOIN D_Havaleh N ON N.RowID = D.RowID AND N.Id_Havaleh = :G WHERE D.Id = :T)sql"_s,
            {{u"R"_s, ids.rId}, {u"G"_s, noteId}, {u"T"_s, req.tmpId}});
    if (req.receiptId > 0) {
        const engine::Params v{{u"V"_s, req.receiptId}};
        // An empty receipt takes no numbers from the counter.
        if (const qint64 n =
                db.scalar(uR"sql(SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :V)sql"_s, v).toLongLong()) {
            // Takes the first number, then moves the counter past the rest in one step. With 101
            // as the first and 3 lines, the counter is set to 103 and the lines get 101, 102 and
            // 103, in the order they were entered.
            const qint64 first = engine::allocateNumber(db, u"Pos_Vajh.PV_RowID"_s);
            if (n > 1)
                engine::setNumber(db, u"Pos_Vajh.PV_RowID"_s, first + n - 1);
            // A line's date is its own (a cheque's due date), or the sale's.
            db.exec(uR"sql(
                INSERT INTO Pos_Vajh (PV_RowID, R_Id, PV_kind, PV_Price, PV_Date, PV_ShDate, PV_Desc, PV_DtAcc,
                    PV_SeAcc, PV_Serial, PV_Jary, PV_Place, PV_City, PV_Sayad, PV_UserCode, PV_TermAnswer)
                SELECT :Base + ROW_NUMBER() OVER (ORDER BY V_SysNo) - 1, :R, CAST(V_kind AS INT), V_Price,
                    COALESCE(V_Date, :Date), CASE WHEN V_Date IS NULL THEN :FDate ELSE PDate(V_Date) END, V_Desc,
                    Dt_Acc, COALESCE(Se_Acc, :Party), V_No, Ch_Jary, Ch_Place, Ch_City, Ch_Sayad, Ch_UserCode,
                    Term_Answer
                FROM TmpDVajh WHERE V_Id = :V)sql"_s,
                    {{u"Base"_s, first},
                     {u"R"_s, ids.rId},
                     {u"Date"_s, dayIso},
                     {u"FDate"_s, h.date},
                     {u"Party"_s, req.party},
                     {u"V"_s, req.receiptId}});
        }
    }
    // Summed from the rows just stored, so the header agrees with them; a sale without money gets
    // 0 instead of null.
    db.exec(uR"sql(UPDATE H_Tillery SET Tot_Vajh = COALESCE((SELECT SUM(PV_Price) FROM Pos_Vajh
        WHERE R_Id = :R), 0) WHERE R_ID = :R)sql"_s,
            {{u"R"_s, ids.rId}});
    invoices::writeIssuedRows(db, req.tmpId, ids.linkId, noteId);
    // Note and sale share one link row. The posting later finds the note by this value when it
    // moves both to the voucher's link.
    db.exec(uR"sql(UPDATE H_Ghabz SET IdLinkNumber = :L WHERE Id_Ghabz = :G)sql"_s,
            {{u"L"_s, ids.linkId}, {u"G"_s, noteId}});
}

// Takes back what a sale wrote besides its note: its articles (or its bare link row), its additions and
// deductions, its money rows and lines, and the header.
void takeBackSale(engine::Connection& db, const IssuedSale& s)
{
    // Hooks come first, while the sale's rows can still be read under its R_ID.
    for (const CounterSaleHooks& h : saleHooks())
        if (h.saleTakenBack)
            h.saleTakenBack(db, s.rId);
    const engine::Params link{{u"L"_s, s.linkId}};
    db.exec(uR"sql(DELETE FROM D_OU_F WHERE F_LinkID = :L)sql"_s, link);
    // The link row of a posted sale belongs to its voucher, so it is left to the accounts' own
    // removal. A bare one has no articles and is deleted directly.
    if (s.posted)
        accounts::removeDocumentLines(db, s.linkId);
    else
        db.exec(uR"sql(DELETE FROM LinkNumber WHERE LinkId = :L)sql"_s, link);
    // The rows that refer to the header go before the header itself.
    const engine::Params r{{u"R"_s, s.rId}};
    db.exec(uR"sql(DELETE FROM Pos_Vajh WHERE R_Id = :R)sql"_s, r);
    db.exec(uR"sql(DELETE FROM D_Tillery WHERE Id_R = :R)sql"_s, r);
    db.exec(uR"sql(DELETE FROM H_Tillery WHERE R_ID = :R)sql"_s, r);
}

// The refusals come in a fixed order, and those above the stock note are given before stock or
// sale rows are written. req is taken by value because the party may be filled in on the way.
SaleOutcome issueSale(engine::Connection& db, SaleRequest req)
{
    if (accounts::yearIsClosed(db))
        return {SaleYearClosed};
    const std::optional<TmpSaleHeader> tmp = readTmpSaleHeader(db, req.tmpId);
    const std::optional<invoices::TmpHeader> header = invoices::readTmpHeader(db, req.tmpId);
    // Sodore_F_Store takes this code as a hint that the invoice may have been issued earlier and
    // looks for the sale.
    if (!tmp || !header)
        return {SaleNothingToIssue};
    // A temporary invoice another workstation has open is still being written there.
    if (const engine::SessionRow held = invoices::tmpHeaderHeldElsewhere(db, u"TmpHFactor"_s, req.tmpId);
        held.spid != 0) {
        SaleOutcome refused{SaleHeldElsewhere};
        refused.holder = held;
        return refused;
    }
    // A correction's copy is issued only in place of the sale it was made from.
    const bool copyOfSale = !tmp->source.isNull();
    // For a correction of R_ID 40 the copy must name 40; 41 or null is refused. Without a
    // correction any source is refused, so a copy cannot slip through as a second sale.
    if (req.replaces ? (!copyOfSale || tmp->source.toLongLong() != req.replaces->rId) : copyOfSale)
        return {SaleFailed};
    invoices::TmpHeader h = *header;
    const invoices::Amounts a = invoices::readAmounts(db, req.tmpId);
    if (a.lines == 0)
        return {SaleNothingToIssue};
    // A correction skips this check, so a sale can still be corrected after its shift has closed.
    if (!req.replaces && shiftClosed(db, *tmp))
        return {SaleShiftClosed};
    if (a.badLines > 0)
        return {SaleBadLine};
    if (a.badAmounts > 0)
        return {SaleBadAmount};
    const core::ServerNow now = core::serverNow();
    // Settled before the year check, the note, the day's counter and the sale rows, which all use
    // this date.
    if (h.date.isEmpty())
        h.date = now.solarDate;
    // A sale dated outside the year would post into whichever voucher of the year was open last.
    if (!accounts::documentDateInYear(db, h.date))
        return {SaleDateOutsideYear};
    if (req.receiptId > 0) {
        const QVariant type = db.scalar(uR"sql(SELECT Type_Vajh FROM TmpHVajh WHERE Id_Vajh = :V)sql"_s,
                                        {{u"V"_s, req.receiptId}});
        // Refuses a receipt that is gone as well as one of another type.
        if (type.isNull() || type.toInt() != 0)
            return {SaleNoReceipt};
        // A party named by the caller wins over the receipt's.
        if (req.party.isEmpty())
            req.party = db.scalar(uR"sql(SELECT Acc_TarafHesab FROM TmpHVajh WHERE Id_Vajh = :V)sql"_s,
                                  {{u"V"_s, req.receiptId}})
                            .toString()
                            .trimmed();
    }
    // Without a receipt the party has to come from the caller, since nothing else fills it in.
    if (!accounts::isPostable(db, req.party))
        return {SaleNoParty};
    // A correction keeps the state of the old sale: posted is posted again, unposted stays
    // unposted.
    const bool postNow = req.replaces ? req.replaces->posted : req.postNow.value_or(storePostsAtOnce(db));
    // The same cashier the sale will be stored under, so the account tested here is the one the
    // posting uses.
    const QVariant cashier = req.replaces ? req.replaces->cashier : tmp->cashier;
    if (req.receiptId > 0)
        if (const int code = checkMoneyLines(db, req.receiptId, postNow, cashier); code != 0)
            return {code};
    if (postNow) {
        // The sales roles are checked before anything moves; line-by-line posting makes the items' accounts.
        const invoices::KindInfo& k = invoices::kindInfo(InvoiceKind::Sale);
        const invoices::Settings settings = invoices::readSettings(db);
        // Built on the temporary rows here; postCounterSale builds its own plan on the issued rows
        // and repeats the check.
        invoices::PostingPlan plan{k, settings, InvoiceKind::Sale, req.tmpId, a, h};
        if (const int code = planCode(plan.checkAccounts(db)); code != 0)
            return {code};
    }
    // The function returns rows that stand in the way, so a single one refuses the sale.
    if (!db.selectFunction(u"NotExitsRequestedKalaInBoAgree"_s, {{u"TempId"_s, req.tmpId}}).isEmpty())
        return {SaleNoAgreement};

    stock::NoteRequest note;
    note.type = stock::NoteType::Issue;
    note.ghKind = stock::GhCounterSale;
    note.tmpId = req.tmpId;
    note.date = h.date;
    note.cost = stock::CostBasis::Average;
    note.lastPrice = stock::LastPrice::Sale;
    note.tarafAcc = req.party;
    note.note = h.note.toString().trimmed();
    note.user = h.user.toString().trimmed();
    // A correction rewrites the old note and does not add a second one. From here on the number in
    // the result is used, whichever way the note was written.
    const stock::NoteResult written =
        req.replaces ? stock::replaceNote(db, note, req.replaces->noteNumber) : stock::writeNote(db, note);
    if (!written.ok())
        return {saleStockCode(written.refusal)};
    reachedSaleStage(SaleStage::NoteWritten);

    IssuedSale ids;
    if (req.replaces) {
        // The corrected sale keeps its numbers and takes a new id, so a second copy made before this
        // correction no longer names it and is refused.
        ids = *req.replaces;
        // Has to come before writeSaleRows: the new header carries the old Tmp_Id, which is
        // unique, so the old header must be gone by then.
        takeBackSale(db, *req.replaces);
        ids.rId = engine::allocateNumber(db, u"H_Tillery.R_ID"_s);
    } else {
        ids.rId = engine::allocateNumber(db, u"H_Tillery.R_ID"_s);
        ids.rNu = engine::allocateNumber(db, u"H_Tillery.R_Nu"_s);
        // The day's numbers start at the store's first number of the day.
        const qint64 first = std::max<qint64>(
            1, db.scalar(uR"sql(SELECT NuTilleryDailyRefrence FROM Options_Store ORDER BY R_ID LIMIT 1)sql"_s)
                   .toLongLong());
        // The date is part of the counter's name, so each day counts on its own. A store reference
        // of 100 passes 99 and the first sale of the day gets 100; a reference of 0 is lifted to 1
        // and numbering starts at 1.
        ids.dayNumber = engine::allocateNumber(db, u"H_Tillery.R_NuOnDAte:"_s + h.date, first - 1);
        ids.tmpId = req.tmpId;
        ids.shift = tmp->shift;
        ids.station = tmp->station;
        ids.cashier = tmp->cashier;
    }
    ids.noteNumber = written.number;
    // A correction gets a fresh link row as well, because the old sale's link was given up in
    // takeBackSale.
    ids.linkId = db.scalar(uR"sql(INSERT INTO LinkNumber (NuTillery) VALUES (:Nu) RETURNING LinkId)sql"_s,
                           {{u"Nu"_s, ids.rNu}})
                     .toLongLong();
    ids.posted = false;
    writeSaleRows(db, req, *tmp, h, a, ids, now);
    // Hooks see the complete sale, still unposted, before the posting begins.
    for (const CounterSaleHooks& h : saleHooks())
        if (h.saleWritten)
            h.saleWritten(db, ids.rId);
    reachedSaleStage(SaleStage::SaleWritten);

    SaleOutcome out{0, 0, ids.rNu, ids.dayNumber, ids.noteNumber};
    if (postNow) {
        // Reads the sale back from the tables, so writeSaleRows must have finished.
        const PostedSale posted = postCounterSale(db, ids.rId, req.voucher);
        if (posted.code != 0)
            return {posted.code};
        out.mNum = posted.mNum;
    }
    if (req.receiptId > 0)
        db.exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :V)sql"_s, {{u"V"_s, req.receiptId}});
    // The temporary invoice goes last, since the note, the lines and the additions are read from
    // it. From now on its id is found on the sale as Tmp_Id.
    db.exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :T)sql"_s, {{u"T"_s, req.tmpId}});
    return out;
}

// Outputs are set for an accepted sale only. The return value is the voucher number, 0 when the
// sale was not posted.
int answerSale(engine::ProcedureContext& ctx, const SaleOutcome& out)
{
    if (out.holder.spid != 0)
        invoices::refuseHeld(ctx, out.holder, out.code);
    if (out.code != 0)
        ctx.fail(out.code);
    ctx.setOutput(u"R_Nu"_s, out.rNu);
    ctx.setOutput(u"R_NuOnDAte"_s, out.dayNumber);
    ctx.setOutput(u"Nu_Havaleh"_s, out.noteNumber);
    ctx.setOutput(u"NuSanad"_s, out.mNum);
    return int(out.mNum);
}

// Null becomes 0, which callers take as not given.
qint64 optionalId(engine::ProcedureContext& ctx, const QString& name)
{
    const QVariant v = ctx.param(name);
    return v.isNull() ? 0 : v.toLongLong();
}

int Sodore_F_Store(engine::ProcedureContext& ctx)
{
    SaleRequest req;
    req.tmpId = optionalId(ctx, u"TmpId"_s);
    req.receiptId = optionalId(ctx, u"V_TmpID"_s);
    req.party = ctx.param(u"Debit_Acc"_s).toString().trimmed();
    // A missing flag has to stay unset instead of becoming no, or the store's option would never
    // be asked.
    if (const QVariant w = ctx.param(u"WithSanad"_s); !w.isNull())
        req.postNow = args::flag(ctx, u"WithSanad"_s) == 1;
    req.voucher = optionalId(ctx, u"NuSanad"_s);
    req.bName = ctx.param(u"B_Name"_s);
    req.bAddr = ctx.param(u"B_Addr"_s);
    req.bTel1 = ctx.param(u"B_Tel1"_s);
    req.bTel2 = ctx.param(u"B_Tel2"_s);
    // 0 is allowed and leaves the choice of voucher open; a negative number is refused.
    if (req.voucher < 0)
        ctx.fail(SaleFailed);
    const SaleOutcome out = issueSale(ctx.db, req);
    if (out.code == SaleNothingToIssue) {
        // Issued already (a till that lost its connection asks again): it learns the sale's numbers.
        const engine::ResultSet done = ctx.db.query(
            uR"sql(SELECT R_Nu, R_NuOnDAte, Nu_Havaleh, NuSanad FROM H_Tillery WHERE Tmp_Id = :T)sql"_s,
            {{u"T"_s, req.tmpId}});
        if (!done.isEmpty()) {
            ctx.setOutput(u"R_Nu"_s, done.rows[0][0]);
            ctx.setOutput(u"R_NuOnDAte"_s, done.rows[0][1]);
            ctx.setOutput(u"Nu_Havaleh"_s, done.rows[0][2]);
            ctx.setOutput(u"NuSanad"_s, done.rows[0][3]);
        }
        // Returned instead of raised, with the outputs set above if a sale was found. Without them
        // the caller knows that the invoice was never issued.
        return SaleNothingToIssue;
    }
    return answerSale(ctx, out);
}

// What became of a temporary invoice a till sent to Sodore_F_Store and heard nothing back from: the issue
// records the temporary invoice's id on the sale (H_Tillery.Tmp_Id, unique) and removes the temporary
// invoice in its own transaction, so one read tells issued, not issued, or gone without a sale.
engine::ResultSet TmpSaleOutcome(engine::ProcedureContext& ctx)
{
    const engine::Params t{{u"T"_s, ctx.param(u"TmpId"_s).toLongLong()}};
    // The one-row subquery on the left guarantees an answer even without a sale: State is 1 with
    // the sale's numbers, 0 while the temporary invoice is still there, -1 when neither exists. A
    // corrected sale keeps its Tmp_Id and is still found.
    engine::ResultSet out = ctx.db.query(uR"sql(
        SELECT CASE WHEN H.R_Nu IS NOT NULL THEN 1 WHEN EXISTS (SELECT 1 FROM TmpHFactor WHERE Id = :T) THEN 0
            ELSE -1 END AS State, H.R_Nu, H.R_NuOnDAte, H.Nu_Havaleh, H.NuSanad, 0 AS Doc_Kind, H.R_Nu AS Numbers,
            H.NuSanad AS Nu_Sanad, H.Nu_Havaleh AS Nu_Ghabz, CAST(NULL AS BIGINT) AS Nu_Vajh,
            CAST(NULL AS INT) AS Holder_Session
        FROM (SELECT 1 AS One) O LEFT JOIN H_Tillery H ON H.Tmp_Id = :T)sql"_s,
                                         t);
    return out;
}

int Correction_F_Store(engine::ProcedureContext& ctx)
{
    // Sent again after its answer was lost: as an issue sent again, -3 with the sale's numbers.
    if (core::answerIssuedBefore(ctx, core::TmpFamily::Invoice, optionalId(ctx, u"F_TmpID"_s),
                                 core::TmpBecameCounterSaleCorrection,
                                 {u"R_Nu"_s, u"NuSanad"_s, u"Nu_Havaleh"_s, {}}))
        return SaleNothingToIssue;
    if (accounts::yearIsClosed(ctx.db))
        ctx.fail(SaleYearClosed);
    // The stock writers' lock first, so two workstations correcting one sale meet in order.
    engine::allocateNumber(ctx.db, u"Stock.Write"_s);
    // Read after the lock, so the second of two corrections sees what the first one left: a new
    // R_ID, which its own copy does not name, and issueSale refuses it.
    const std::optional<IssuedSale> sale = readSale(ctx.db, ctx.param(u"R_Nu"_s).toLongLong());
    if (!sale)
        ctx.fail(SaleNotFound);
    // Settled money or a final voucher closes the sale to correction; the deletion tells these two
    // cases apart, this answer does not.
    if (sale->paid || voucherFinal(ctx.db, sale->aNum))
        ctx.fail(SaleLocked);
    SaleRequest req;
    req.tmpId = optionalId(ctx, u"F_TmpID"_s);
    req.receiptId = optionalId(ctx, u"V_TmpID"_s);
    req.party = ctx.param(u"Debit_Acc"_s).toString().trimmed();
    // Points into the local optional above, which lives until this procedure ends.
    req.replaces = &*sale;
    if (sale->posted) {
        // Back into its own voucher while that stays open, else by the invoices' rule.
        const QVariant mNum =
            ctx.db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, sale->aNum}});
        // Falls back to 0, the last open voucher, when the old voucher is no longer on file.
        req.voucher = mNum.isNull() ? 0 : mNum.toLongLong();
    }
    // Unlike a new sale, a correction must bring a receipt, because the money rows of the old sale
    // are deleted with it.
    if (req.receiptId <= 0)
        ctx.fail(SaleNoReceipt);
    const int answered = answerSale(ctx, issueSale(ctx.db, req));
    // Reads the outputs that answerSale set, so it has to come after it. The old sale's R_Nu can
    // be recorded because a correction keeps it. This record is what answers the same request when
    // it is sent again.
    core::recordTmpIssued(ctx.db, {core::TmpFamily::Invoice, req.tmpId, core::TmpBecameCounterSaleCorrection,
                                   QString::number(sale->rNu), ctx.result.output(u"NuSanad"_s),
                                   ctx.result.output(u"Nu_Havaleh"_s), QVariant()});
    return answered;
}

// Takes the same lock as a correction before reading the sale, so the two cannot work from the
// same old state.
int Del_F_Store(engine::ProcedureContext& ctx)
{
    if (accounts::yearIsClosed(ctx.db))
        ctx.fail(DeleteYearClosed);
    engine::allocateNumber(ctx.db, u"Stock.Write"_s);
    const std::optional<IssuedSale> sale = readSale(ctx.db, ctx.param(u"R_Nu"_s).toLongLong());
    if (!sale)
        ctx.fail(DeleteNotFound);
    if (sale->paid)
        ctx.fail(DeleteSettled);
    if (voucherFinal(ctx.db, sale->aNum))
        ctx.fail(DeleteVoucherFinal);
    // The stock is given back first; if that is refused, the sale's rows have not been touched.
    if (!stock::voidNote(ctx.db, stock::NoteType::Issue, sale->noteNumber).ok())
        ctx.fail(DeleteFailed);
    takeBackSale(ctx.db, *sale);
    return SaleDeleted;
}

// Where the articles of an issued sale come from: its lines beside the note lines that moved them, and
// its additions and deductions by its link row.
invoices::PostingSource issuedSource(qint64 rId, qint64 linkId, qint64 noteId)
{
    // Three queries over one set of parameters: the sale's lines with the value of their note
    // lines, the accounts of its additions and deductions, and their amounts. A line without a
    // note line has a value of 0.
    return {uR"sql(
        SELECT D.RowID, D.K_Kind, D.K_Code, D.Sum_Price, D.Sum_Takhfif, COALESCE(N.Arzesh, 0)
        FROM D_Tillery D LEFT JOIN D_Havaleh N ON N.RowID = D.RowID AND N.Id_Havaleh = :G
        WHERE D.Id_R = :R ORDER BY D.RowID)sql"_s,
            uR"sql(
        SELECT DISTINCT O.OU_AccCode FROM D_OU_F T JOIN OU O ON O.OU_Id = T.OU_Id
        WHERE T.F_LinkID = :L)sql"_s,
            uR"sql(
        SELECT O.OU_AccCode, O.OU_Kind, T.OU_Price FROM D_OU_F T JOIN OU O ON O.OU_Id = T.OU_Id
        WHERE T.F_LinkID = :L ORDER BY T.RowID)sql"_s,
            {{u"R"_s, rId}, {u"L"_s, linkId}, {u"G"_s, noteId}}};
}

} // namespace

// Works from the issued rows alone, so it serves a sale written a moment ago and one left unposted
// during the shift alike.
PostedSale postCounterSale(engine::Connection& db, qint64 rId, qint64 voucherNumber)
{
    const engine::ResultSet r = db.query(uR"sql(
        SELECT R_Nu, R_FDate, Debit_AccCode, SumPrice, SumTakhfif, UnTakhfif, Sum_Tax, Tot_Af, Tot_Ka, Tot_Price,
            Nu_Havaleh, IdLinkNumber, Cashier_Code, S_A_Num, NuSanad
        FROM H_Tillery WHERE R_ID = :R)sql"_s,
                                         {{u"R"_s, rId}});
    if (r.isEmpty())
        return {SaleNotFound};
    const engine::Row& row = r.rows[0];
    // A sale that already stands in a voucher is not posted twice; it answers success with the
    // voucher it is in.
    if (!row[13].isNull())
        return {0, row[14].toLongLong()};
    const qint64 rNu = row[0].toLongLong();
    const QString party = row[2].toString().trimmed();
    const qint64 oldLink = row[11].toLongLong();
    const qint64 noteId =
        db.scalar(uR"sql(SELECT Id_Ghabz FROM H_Ghabz WHERE Type_ghabz = 1 AND NuGhabz = :N)sql"_s,
                  {{u"N"_s, row[10]}})
            .toLongLong();
    // The amounts are those stored at issue, not added up again, while the cost is summed from the
    // note's lines.
    invoices::Amounts a;
    a.gross = row[3].toLongLong();
    a.lineDiscount = row[4].toLongLong();
    a.invoiceDiscount = row[5].toLongLong();
    a.tax = row[6].toLongLong();
    a.additions = row[7].toLongLong();
    a.deductions = row[8].toLongLong();
    a.payable = row[9].toLongLong();
    a.cost = db.scalar(uR"sql(SELECT COALESCE(SUM(Arzesh), 0) FROM D_Havaleh WHERE Id_Havaleh = :G)sql"_s,
                       {{u"G"_s, noteId}})
                 .toLongLong();

    const invoices::KindInfo& k = invoices::kindInfo(InvoiceKind::Sale);
    const invoices::Settings settings = invoices::readSettings(db);
    const invoices::TmpHeader none;
    invoices::PostingPlan plan{k, settings, InvoiceKind::Sale, issuedSource(rId, oldLink, noteId), a, none};
    if (const int code = planCode(plan.checkAccounts(db)); code != 0)
        return {code};
    const QString text = u"فروش فروشگاهي شماره %1"_s.arg(rNu);
    QVector<accounts::PostingLine> lines = plan.lines(db, party, text);
    // The money the cashier took stands on the cashier's account until the settlement moves it into the
    // cash boxes; a card deduction goes to its card's account at once.
    const QString cashier = cashierAccount(db, row[12]);
    const engine::ResultSet money = db.query(
        uR"sql(SELECT PV_kind, PV_DtAcc, PV_Price, PV_Desc FROM Pos_Vajh WHERE R_Id = :R ORDER BY PV_RowID)sql"_s,
        {{u"R"_s, rId}});
    // Kind 4 goes to the account named on the line, the other kinds to the cashier's.
    const auto accountOf = [&](const engine::Row& m) {
        return m[0].toInt() == 4 ? m[1].toString().trimmed() : cashier;
    };
    QStringList moneyAccounts;
    for (const engine::Row& m : money.rows)
        moneyAccounts << accountOf(m);
    const QSet<QString> postable = accounts::postableAccounts(db, moneyAccounts);
    for (const engine::Row& m : money.rows) {
        const QString desc = m[3].toString().trimmed().isEmpty() ? text : m[3].toString().trimmed();
        const QString account = accountOf(m);
        if (!postable.contains(account))
            return {SaleBadMoneyLine};
        // Every money line makes a balanced pair: 500 taken stands as 500 on the money's account
        // and 500 on the party's, on opposite sides, so the voucher's balance is unchanged.
        lines << accounts::PostingLine{account, false, m[2].toLongLong(), desc}
              << accounts::PostingLine{party, true, m[2].toLongLong(), desc};
    }
    accounts::DocumentPosting posting;
    posting.voucherNumber = voucherNumber;
    posting.date = SolarStrToDate(row[1].toString().trimmed());
    posting.link = accounts::DocumentLink::CounterSale;
    posting.documentKey = rNu;
    // Applies when voucherNumber is 0; another number names the voucher to use.
    posting.whenZero = accounts::TargetRule::LastOpen;
    posting.lines = lines;
    const accounts::PostedDocument posted = accounts::postDocument(db, posting);
    // Leaves before the link rows are touched, so the sale still stands on its bare link and is
    // marked unposted.
    if (!posted.posted())
        return {posted.code == accounts::PostingYearClosed ? int(SaleYearClosed)
                : posted.code == accounts::PostingPastLimit ? int(SalePastLimit)
                                                            : int(SaleFailed)};
    // The sale's additions and its note follow it to the voucher's link row; the bare one goes.
    const engine::Params moved{{u"New"_s, posted.linkId}, {u"Old"_s, oldLink}};
    // Both references are moved before the old link row is deleted, so neither is left pointing at
    // a row that is gone.
    db.exec(uR"sql(UPDATE D_OU_F SET F_LinkID = :New WHERE F_LinkID = :Old)sql"_s, moved);
    db.exec(uR"sql(UPDATE H_Ghabz SET IdLinkNumber = :New WHERE IdLinkNumber = :Old)sql"_s, moved);
    db.exec(uR"sql(DELETE FROM LinkNumber WHERE LinkId = :Old)sql"_s, {{u"Old"_s, oldLink}});
    // The marks of a posted sale are set together: S_A_Num stops a second posting,
    // WithSaveSanadForosh takes the sale out of the shift's unposted list, and the new link is
    // what takeBackSale needs to find the articles.
    db.exec(
        uR"sql(UPDATE H_Tillery SET S_A_Num = :A, NuSanad = :M, IdLinkNumber = :New, WithSaveSanadForosh = 1
        WHERE R_ID = :R)sql"_s,
        {{u"A"_s, posted.aNum}, {u"M"_s, posted.mNum}, {u"New"_s, posted.linkId}, {u"R"_s, rId}});
    return {0, posted.mNum};
}

// Posts what a cashier left unposted at a station in one shift, in the order of the sale numbers.
// It stops at the first sale that fails and returns its code; undoing the sales posted before it
// is left to the caller.
PostedSale postUnpostedCounterSales(engine::Connection& db, qint64 shiftId, const QString& station,
                                    const QString& cashier, qint64 voucherNumber)
{
    const engine::ResultSet sales = db.query(uR"sql(
        SELECT R_ID FROM H_Tillery WHERE PSh_ID = :S AND Cash_Code = :Ch AND Cashier_Code = :Chr
            AND WithSaveSanadForosh = 0 ORDER BY R_Nu)sql"_s,
                                             {{u"S"_s, shiftId}, {u"Ch"_s, station}, {u"Chr"_s, cashier}});
    // Without unposted sales the given voucher number comes straight back.
    PostedSale out{0, voucherNumber};
    for (const engine::Row& s : sales.rows) {
        const PostedSale one = postCounterSale(db, s[0].toLongLong(), out.mNum);
        if (one.code != 0)
            return one;
        // Keeps the shift in one voucher: if 0 was passed and the first sale landed in voucher 57,
        // the following sales ask for 57.
        out.mNum = one.mNum;
    }
    return out;
}

// Adds to the hooks already there; they run in the order in which they were added.
void addCounterSaleHooks(CounterSaleHooks hooks)
{
    std::lock_guard lock(saleHooksMutex());
    registeredSaleHooks().append(std::move(hooks));
}

// A copy, so it can be kept and handed back later to setCounterSaleHooks to restore the list.
QVector<CounterSaleHooks> counterSaleHooks()
{
    return saleHooks();
}

// Replaces the whole list, dropping the hooks registered before; an empty list removes them all.
void setCounterSaleHooks(QVector<CounterSaleHooks> hooks)
{
    std::lock_guard lock(saleHooksMutex());
    registeredSaleHooks() = std::move(hooks);
}

// Replaces the previous hook; an empty function switches the stage calls off.
void setSaleStageHook(std::function<void(SaleStage)> hook)
{
    saleStageHook() = std::move(hook);
}

// The first three are procedures that change data and answer with a code; the two outcome
// functions return a result set, for a till that lost the answer to its issue or correction.
void registerCounterSaleIssue()
{
    auto& reg = engine::procedures();
    reg.add(u"Sodore_F_Store"_s, Sodore_F_Store);
    reg.add(u"Correction_F_Store"_s, Correction_F_Store);
    reg.add(u"Del_F_Store"_s, Del_F_Store);
    reg.addFunction(u"TmpSaleOutcome"_s, TmpSaleOutcome);
    reg.addFunction(u"TmpSaleCorrectionOutcome"_s, core::tmpOutcomeFunction(core::TmpFamily::Invoice));
}

} // namespace server::pos

/*
 * Closes a cashier's work at one station of a shift, compares the cash counted with the cash the
 * records expect, and posts the result to the accounts. The key throughout is the shift, station
 * and cashier together: Pos_ShiftD holds its closing row and Pos_ShiftVajh one row per cash
 * account. Close_Cash stamps the closing and stores the till's amounts, Pos_SetCountedVajh may
 * replace the counted ones, and GetPosVajh settles through settlePair, which Close_Cash also calls
 * when the store settles automatically. Sums are recomputed by updateShiftVajh, which needs
 * ensureShiftVajhRows to have added the accounts first. Close_PosShift ends the shift once every
 * pair that traded has a closing row.
 */
#include "ShiftClosing.h"

#include "CounterSales.h"

#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/payments/MoneyVoucherIssue.h"

using namespace Qt::Literals::StringLiterals;

// The list is expanded twice: once to declare the template bodies, once in registerShiftClosing to
// register them. The first argument is both the suffix of the body's symbol and the registered
// name, so renaming an entry changes both, and a new entry needs a matching kShiftClosing_
// definition or the link fails.
#define SHIFT_CLOSING_TEMPLATES(X)                                                                           \
    X(Pos_ShiftVajh, "تائيديه دريافت وجه صندوقداران")                                                        \
    X(list_DVajh_pos, "ليست وجوه دريافتي صندوقدار")                                                          \
    X(Pos_ShiftAllVajh, "دريافتي هاي صندوقداران در شيفت")                                                    \
    X(RepDetailShiftPos, "گزارش فروش صندوقداران در شيفت")                                                    \
    X(RepDetailPosDaily, "گزارش کارکرد روز صندوقها")                                                         \
    X(RepPosFO, "جزئيات فروش صندوق بر مبناي کالا")                                                           \
    X(RepPosFO_factor, "جزئيات فروش صندوق بر مبناي فاکتور")                                                  \
    X(RepPosBFO, "جزئيات برگشت از فروش صندوق بر مبناي کالا")                                                 \
    X(RepPosBFO_Factor, "جزئيات برگشت از فروش صندوق بر مبناي فاکتور")                                        \
    X(RepPosNVajh, "جزئيات دريافت نقدي صندوق")                                                               \
    X(RepPosMVajh, "جزئيات دريافت مدتي صندوق")                                                               \
    X(RepPos_Bedeh, "فاکتورهای تسویه نشده صندوق")                                                            \
    X(Detail_DVajh_pos, "جزئيات وجوه دريافتي صندوقدار")

// The declarations stand outside server::pos, so the bodies must be defined in the global
// namespace. The pointers are const, which gives internal linkage by default, so the definitions
// must be extern as well.
#define DECLARE_TEMPLATE(name, caption) extern const char* const kShiftClosing_##name;
SHIFT_CLOSING_TEMPLATES(DECLARE_TEMPLATE)
#undef DECLARE_TEMPLATE

namespace server::pos
{

namespace
{

using engine::args::text;

// Every writer of a closing or a settlement takes this counter row first: two supervisors (or a till and a
// supervisor) on one station meet in order, and the second sees what the first wrote.
const QString kClosingLock = u"Pos_ShiftD.Write"_s;

// The pair's invoices of the shift: codes compared as stored.
const QString kPairSales = uR"sql(H.PSh_ID = :S AND H.Cash_Code = :Ch AND H.Cashier_Code = :Chr)sql"_s;

// A closing row is settled once it carries a posting, a money voucher (0: settled without money) or money
// received; "already closed" means this.
const QString kSettledRow = uR"sql((COALESCE(D.Fo_NuDInSanad, 0) + COALESCE(D.BFO_NuDInSanad, 0) > 0
    OR COALESCE(D.Tot_FO, 0) - COALESCE(D.P_Bedehkar, 0) > 0 OR D.Fo_NuGetVajh IS NOT NULL))sql"_s;

// The names S, Ch and Chr are the ones kPairSales and the pair's other statements expect. Renaming
// one here means changing those texts too.
engine::Params pairParams(qint64 shift, const QString& station, const QString& cashier)
{
    return {{u"S"_s, shift}, {u"Ch"_s, station}, {u"Chr"_s, cashier}};
}

// The flags are separate because a row can exist without a CloseTime. With no row at all they stay
// false, so callers can test closed and settled without looking at exists.
struct ClosingRow {
    bool exists = false;
    bool closed = false;
    bool settled = false;
};

// Reads the row's state in one query. The money test in kSettledRow works because settlePair
// stores the unreceived part in P_Bedehkar: a Tot_FO of 900 with P_Bedehkar 200 means 700 was
// received, so the row is settled. The COALESCE calls keep a freshly closed row, whose totals may
// still be NULL, from turning the test into NULL.
ClosingRow closingRowOf(engine::Connection& db, const engine::Params& p)
{
    const engine::ResultSet r = db.query(uR"sql(
        SELECT CASE WHEN D.CloseTime IS NULL THEN 0 ELSE 1 END, CASE WHEN %1 THEN 1 ELSE 0 END
        FROM Pos_ShiftD D WHERE D.PSh_HID = :S AND D.Ch_Code = :Ch AND D.Chr_Code = :Chr)sql"_s.arg(
                                             kSettledRow),
                                         p);
    if (r.isEmpty())
        return {};
    return {true, r.rows[0][0].toInt() == 1, r.rows[0][1].toInt() == 1};
}

// The accounts the pair's money touched (cash receipts, refunds, manual movements) get their rows.
void ensureShiftVajhRows(engine::Connection& db, const engine::Params& p)
{
    // UNION removes duplicate accounts and NOT EXISTS skips those already listed, so this can run
    // again without touching stored counts. The sources use the same conditions as the sums in
    // updateShiftVajh: cash only (PV_kind 0) and refunds not marked Is_Waste. Change them
    // together, or an account with money would have no row to be summed into. The casts give the
    // bound values a type in the select list.
    db.exec(uR"sql(
        INSERT INTO Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode)
        SELECT DISTINCT CAST(:S AS INT), CAST(:Ch AS VARCHAR(10)), CAST(:Chr AS VARCHAR(10)), A.Acc FROM (
            SELECT V.PV_DtAcc AS Acc FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
            WHERE %1 AND V.PV_kind = 0
            UNION SELECT PBV_DtAcc FROM Pos_BVajh
            WHERE PSh_ID = :S AND PBV_Cash_Code = :Ch AND PBV_Cashier_Code = :Chr AND Is_Waste = 0
            UNION SELECT AccCodeTaraf FROM CashierPeymant WHERE PSh_HID = :S AND ch_code = :Ch AND chr_Code = :Chr
        ) A
        WHERE A.Acc IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Pos_ShiftVajh W
            WHERE W.PSh_HID = :S AND W.Ch_Code = :Ch AND W.Chr_Code = :Chr AND W.Cs_AccCode = A.Acc))sql"_s
                .arg(kPairSales),
            p);
}

// MAX over an empty options table gives NULL, which becomes 0, so a store without options does not
// settle automatically.
int readStoreAutoSettle(engine::Connection& db)
{
    return db
        .scalar(uR"sql(SELECT COALESCE(MAX(AutoGetCashierMoneyAfterCloseCash), 0) FROM Options_Store)sql"_s)
        .toInt();
}

// ---- The settlement ------------------------------------------------------------------------------------

struct Settled {
    // On success mNum is the accounting voucher used, or 0 when neither sales nor money produced
    // one. On a refusal code says why and mNum stays 0.
    int code = 0;
    qint64 mNum = 0;
};

// Inside the caller's transaction; the caller holds kClosingLock and has checked the closing row.
Settled settlePair(engine::Connection& db, qint64 shift, const QString& station, const QString& cashier,
                   qint64 voucher)
{
    // Refusals come back as codes, not through ctx.fail, because the two callers treat
    // PosVajhNothing differently. Some codes are returned after sales have been posted or
    // temporary rows written, so a caller must fail on those and not carry on.
    const engine::Params p = pairParams(shift, station, cashier);
    if (accounts::yearIsClosed(db))
        return {PosVajhYearClosed};
    // Voucher 0 means that the caller chose none. A chosen one must exist and must not have Fiexd
    // set to 1.
    if (voucher != 0) {
        const engine::ResultSet v =
            db.query(uR"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, voucher}});
        if (v.isEmpty() || v.rows[0][0].toInt() == 1)
            return {PosVajhVoucherUnavailable};
    }
    // The cashier's own account is required even if no money line results. The second account is
    // checked later, and only when a box shows a difference, so a cashier without one can still
    // settle an exact count.
    const engine::ResultSet chr =
        db.query(uR"sql(SELECT Chr_AccCode, Chr_SubAddAccCode FROM Cashier WHERE Chr_Code = :Chr)sql"_s, p);
    const QString cashierAcc = chr.isEmpty() ? QString() : chr.rows[0][0].toString().trimmed();
    const QString subAddAcc = chr.isEmpty() ? QString() : chr.rows[0][1].toString().trimmed();
    if (cashierAcc.isEmpty() || !accounts::isPostable(db, cashierAcc))
        return {PosVajhBadCashierAccount};

    // Money may have moved since the closing, so missing accounts are added and the sums
    // recomputed before they are read below. Reading first would settle against old expected
    // amounts.
    ensureShiftVajhRows(db, p);
    updateShiftVajh(db, shift, station, cashier);
    const engine::ResultSet cash = db.query(uR"sql(
        SELECT Cs_AccCode, ChrRealVajh, SysFinalValue FROM Pos_ShiftVajh
        WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr ORDER BY Cs_AccCode)sql"_s,
                                            p);
    // The column order matters: the rows are kept whole in Line and read by position when TmpDVajh
    // is filled. Cheques come from unpaid invoices only, while the cash amounts above cover the
    // pair's whole shift.
    const engine::ResultSet cheques = db.query(uR"sql(
        SELECT V.PV_Price, V.PV_Date, V.PV_Desc, V.PV_Serial, V.PV_DtAcc, V.PV_Jary, V.PV_Place, V.PV_City,
            V.PV_Sayad, V.PV_UserCode
        FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
        WHERE %1 AND H.Is_Paid = 0 AND V.PV_kind = 1 ORDER BY V.PV_RowID)sql"_s.arg(kPairSales),
                                               p);
    const qint64 unpaid =
        db.scalar(uR"sql(SELECT COUNT(*) FROM H_Tillery H WHERE %1 AND H.Is_Paid = 0)sql"_s.arg(kPairSales),
                  p)
            .toLongLong();
    const qint64 returns = db.scalar(uR"sql(
        SELECT COUNT(*) FROM Pos_BVajh WHERE PSh_ID = :S AND PBV_Cash_Code = :Ch AND PBV_Cashier_Code = :Chr)sql"_s,
                                     p)
                               .toLongLong();

    // The money voucher's lines: per cash box the counted amount from the cashier up to what he owes on
    // it, the rest of a surplus from his additions account; a shortage goes onto that account.
    struct Line {
        // Kind "0" is cash and "1" a cheque. dt is the account that receives the amount and se the
        // one it comes from; the cheque row stays empty for cash.
        QString kind, dt, se;
        qint64 price;
        engine::Row cheque;
    };
    QVector<Line> lines;
    for (const engine::Row& c : cash.rows) {
        const QString acc = c[0].toString().trimmed();
        const qint64 counted = c[1].toLongLong();
        const qint64 expected = c[2].toLongLong();
        // With 1000 expected and 1200 counted, 1000 comes from the cashier and 200 from his
        // additions account. With 700 counted, 700 goes to the box and 300 from the cashier to the
        // additions account. Either way the cashier's account is relieved of the full 1000. The
        // floor of 0 keeps a negative expected amount from giving a negative line.
        const qint64 fromCashier = qMax<qint64>(0, qMin(counted, expected));
        if (fromCashier > 0)
            lines << Line{u"0"_s, acc, cashierAcc, fromCashier, {}};
        // An exact count needs no second account. With a difference the settlement stops here if
        // that account is empty or not postable, before any sale has been posted.
        if (counted != expected) {
            if (subAddAcc.isEmpty() || !accounts::isPostable(db, subAddAcc))
                return {PosVajhBadCashierAccount};
            if (counted > fromCashier)
                lines << Line{u"0"_s, acc, subAddAcc, counted - fromCashier, {}};
            if (expected > fromCashier)
                lines << Line{u"0"_s, subAddAcc, cashierAcc, expected - fromCashier, {}};
        }
    }
    // A cheque goes in at its face value, straight to the account recorded on it. It takes no part
    // in the counted and expected comparison, which is about cash.
    for (const engine::Row& q : cheques.rows)
        lines << Line{u"1"_s, q[4].toString().trimmed(), cashierAcc, q[0].toLongLong(), q};
    // Unpaid invoices or returns are enough to settle without money, for example a shift sold
    // wholly on credit. With none of the three there is nothing to record, and this is returned
    // before any posting.
    if (lines.isEmpty() && unpaid == 0 && returns == 0)
        return {PosVajhNothing};

    // Counted before the posting below, so that it tells whether there was anything to post. Only
    // then is the posting's voucher number stored in the closing row; otherwise Fo_NuDInSanad gets
    // 0.
    const qint64 unposted = db.scalar(uR"sql(
        SELECT COUNT(*) FROM H_Tillery H WHERE %1 AND H.WithSaveSanadForosh = 0)sql"_s.arg(kPairSales),
                                      p)
                                .toLongLong();
    const PostedSale posted = postUnpostedCounterSales(db, shift, station, cashier, voucher);
    if (posted.code != 0)
        return {posted.code};
    // The chosen voucher wins. Otherwise the money joins the voucher the sales were just posted
    // to, so one settlement stays in one voucher.
    qint64 target = voucher != 0 ? voucher : posted.mNum;

    // This must be 0 and not NULL: kSettledRow takes any non-null Fo_NuGetVajh as settled, and a
    // settlement without money may have no other mark.
    QVariant moneyNumber = 0; // settled without money
    if (!lines.isEmpty()) {
        const core::ServerNow now = core::serverNow();
        const QString note =
            u"دريافت وجه صندوقدار %1 از صندوق %2 در شيفت %3"_s.arg(cashier, station).arg(shift);
        // The money voucher is first laid out in the temporary tables, and issueMoneyVoucher is
        // then given the header's id. The lines below need that id, so the header goes in first.
        const qint64 tmpId = db.scalar(uR"sql(
            INSERT INTO TmpHVajh (Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, Note_Vajh)
            VALUES (0, :A, :D, :N) RETURNING Id_Vajh)sql"_s,
                                       {{u"A"_s, cashierAcc}, {u"D"_s, now.iso.left(19)}, {u"N"_s, note}})
                                 .toLongLong();
        // Cash lines carry the common note, cut to 250 characters, and NULL in the cheque columns.
        // Cheque lines keep their own description, with an empty one stored as NULL.
        for (const Line& l : lines) {
            const bool cheque = l.kind == u"1"_s;
            db.exec(uR"sql(
                INSERT INTO TmpDVajh (V_Id, V_kind, V_Price, V_Date, V_Desc, V_No, Se_Acc, Dt_Acc, Ch_Jary,
                    Ch_Place, Ch_City, Ch_Sayad, Ch_UserCode)
                VALUES (:V, :K, :P, :D, :Desc, :No, :Se, :Dt, :J, :Pl, :C, :Sy, :U))sql"_s,
                    {{u"V"_s, tmpId},
                     {u"K"_s, l.kind},
                     {u"P"_s, l.price},
                     {u"D"_s, cheque ? l.cheque[1] : QVariant()},
                     {u"Desc"_s, cheque ? engine::args::textOrNull(l.cheque[2]) : QVariant(note.left(250))},
                     {u"No"_s, cheque ? l.cheque[3] : QVariant()},
                     {u"Se"_s, l.se},
                     {u"Dt"_s, l.dt},
                     {u"J"_s, cheque ? l.cheque[5] : QVariant()},
                     {u"Pl"_s, cheque ? l.cheque[6] : QVariant()},
                     {u"C"_s, cheque ? l.cheque[7] : QVariant()},
                     {u"Sy"_s, cheque ? l.cheque[8] : QVariant()},
                     {u"U"_s, cheque ? l.cheque[9] : QVariant()}});
        }
        payments::MoneyVoucherIssue issue;
        issue.direction = payments::Receipt;
        issue.tmpId = tmpId;
        issue.voucherNumber = target;
        const payments::IssuedMoneyVoucher out = payments::issueMoneyVoucher(db, issue);
        // Only an unavailable voucher keeps its own meaning for the caller; every other failure of
        // the issue is reported as SaleFailed.
        if (!out.issued())
            return {out.code == payments::IssueVoucherUnavailable ? int(PosVajhVoucherUnavailable)
                                                                  : int(SaleFailed)};
        moneyNumber = out.number;
        // Read back because target may have been 0 until now; the number the issue reports is the
        // one returned to the caller.
        target = out.voucherNumber;
        // Links the invoices settled now to the money voucher. It selects on Is_Paid = 0, so it
        // must run before the update that sets the flag; invoices paid earlier keep their own
        // number.
        db.exec(uR"sql(UPDATE H_Tillery SET V_Nu = :Nu WHERE PSh_ID = :S AND Cash_Code = :Ch
                AND Cashier_Code = :Chr AND Is_Paid = 0)sql"_s,
                {{u"Nu"_s, out.number}, {u"S"_s, shift}, {u"Ch"_s, station}, {u"Chr"_s, cashier}});
    }

    // The closing row's totals are of the whole shift of the pair.
    db.exec(uR"sql(
        UPDATE Pos_ShiftD SET
            Fo_NuDInSanad = :FoSanad, BFO_NuDInSanad = 0, Fo_NuGetVajh = :Money,
            Tot_FO = (SELECT COALESCE(SUM(H.Tot_Price), 0) FROM H_Tillery H WHERE %1),
            Tot_Takhfif = (SELECT COALESCE(SUM(H.SumTakhfif + H.UnTakhfif), 0) FROM H_Tillery H WHERE %1),
            Tot_Af = (SELECT COALESCE(SUM(H.Tot_Af), 0) FROM H_Tillery H WHERE %1),
            Tot_Ka = (SELECT COALESCE(SUM(H.Tot_Ka), 0) FROM H_Tillery H WHERE %1),
            Tot_BFO = (SELECT COALESCE(SUM(PBV_Price), 0) FROM Pos_BVajh
                       WHERE PSh_ID = :S AND PBV_Cash_Code = :Ch AND PBV_Cashier_Code = :Chr),
            P_Bedehkar = (SELECT COALESCE(SUM(H.Tot_Price), 0) FROM H_Tillery H WHERE %1)
                - (SELECT COALESCE(SUM(V.PV_Price), 0) FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
                   WHERE %1)
        WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s.arg(kPairSales),
            {{u"FoSanad"_s, unposted > 0 ? posted.mNum : 0},
             {u"Money"_s, moneyNumber},
             {u"S"_s, shift},
             {u"Ch"_s, station},
             {u"Chr"_s, cashier}});
    // Comes last because the cheque query, the unpaid count and the V_Nu update all pick invoices
    // by Is_Paid = 0. It also runs when no money voucher was issued, so credit invoices count as
    // paid out of the shift too.
    db.exec(uR"sql(UPDATE H_Tillery SET Is_Paid = 1 WHERE PSh_ID = :S AND Cash_Code = :Ch
            AND Cashier_Code = :Chr AND Is_Paid = 0)sql"_s,
            p);
    return {PosVajhSettled, target};
}

// ---- Procedures ---------------------------------------------------------------------------------------

int Close_Cash(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    // The lock comes before the closing row is read. Otherwise two callers could both see the pair
    // as open and both go on to write.
    engine::lockNumber(db, kClosingLock);
    const qint64 shift = ctx.param(u"PSh_ID"_s).toLongLong();
    const QString station = text(ctx, u"Ch_Code"_s);
    const QString cashier = text(ctx, u"Chr_Code"_s);
    const engine::Params p = pairParams(shift, station, cashier);
    // The shift must still be open and both codes must be known. An unknown code would otherwise
    // create a closing row that belongs to no station or cashier.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE PSh_ID = :S AND CloseAtDate IS NULL)sql"_s, p)
                .toInt() != 1 ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM Cash WHERE Ch_Code = :Ch)sql"_s, p).toInt() != 1 ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM Cashier WHERE Chr_Code = :Chr)sql"_s, p).toInt() != 1)
        ctx.fail(CashCloseFailed);
    const ClosingRow row = closingRowOf(db, p);
    // Repeating a closing is harmless: the caller gets a normal result, and neither the closing
    // time nor the declared amounts are overwritten. Later corrections go through
    // Pos_SetCountedVajh.
    if (row.settled)
        return CashAlreadySettled;
    if (row.closed)
        return CashClosed;

    // Passing the table at all marks a closing from the till, even if it has no rows; the counted
    // amounts then become 0. Without it the counts are left for Pos_SetCountedVajh.
    const bool fromTill = ctx.hasParam(u"SayByCashier"_s) && !ctx.param(u"SayByCashier"_s).isNull();
    const engine::ResultSet declared = ctx.table(u"SayByCashier"_s);
    const int accCol = declared.columnIndex(u"Cs_AccCode"_s);
    const int numCol = declared.columnIndex(u"SayByChrNumber"_s);
    const int amountCol = declared.columnIndex(u"SayByChrAmount"_s);
    // The account and amount columns are required once there are rows, because a missing column
    // has index -1 and could not be read. The number column is optional and counts as 0.
    if (fromTill && !declared.isEmpty() && (accCol < 0 || amountCol < 0))
        ctx.fail(CashCloseFailed);

    const QString now = core::serverNow().iso.left(19);
    // A row may already exist without a CloseTime, so it is stamped in place of inserting a second
    // one for the same pair.
    if (row.exists)
        db.exec(uR"sql(UPDATE Pos_ShiftD SET CloseTime = :T WHERE PSh_HID = :S AND Ch_Code = :Ch
                AND Chr_Code = :Chr)sql"_s,
                {{u"T"_s, now}, {u"S"_s, shift}, {u"Ch"_s, station}, {u"Chr"_s, cashier}});
    else
        db.exec(
            uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, CloseTime) VALUES (:S, :Ch, :Chr, :T))sql"_s,
            {{u"T"_s, now}, {u"S"_s, shift}, {u"Ch"_s, station}, {u"Chr"_s, cashier}});

    // One bad row fails the whole closing. An account that has no row yet is added, so a cashier
    // may declare money in a box where the system recorded none; if an account comes twice, the
    // last amount stands.
    for (const engine::Row& d : declared.rows) {
        const QString acc = d[accCol].toString().trimmed();
        const qint64 amount = engine::args::moneyOf(d[amountCol]);
        const qint64 number = numCol < 0 ? 0 : d[numCol].toLongLong();
        if (acc.isEmpty() || amount < 0 || number < 0 || !accounts::isPostable(db, acc))
            ctx.fail(CashCloseFailed);
        const engine::Params w{{u"S"_s, shift}, {u"Ch"_s, station}, {u"Chr"_s, cashier},
                               {u"A"_s, acc},   {u"N"_s, number},   {u"M"_s, amount}};
        if (db.exec(uR"sql(UPDATE Pos_ShiftVajh SET SayByChrNumber = :N, SayByChrAmount = :M
                WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr AND Cs_AccCode = :A)sql"_s,
                    w) == 0)
            db.exec(uR"sql(INSERT INTO Pos_ShiftVajh (PSh_HID, Ch_Code, Chr_Code, Cs_AccCode, SayByChrNumber,
                    SayByChrAmount) VALUES (:S, :Ch, :Chr, :A, :N, :M))sql"_s,
                    w);
    }
    // Runs after the declared rows so that it adds just the accounts the cashier left out. Such a
    // box counts as 0 at the till: with 500 recorded in it, its DiffValue becomes -500.
    ensureShiftVajhRows(db, p);
    // What the cashier counted at the till is the counted amount the settlement starts from: a till closed
    // with the right count settles with no difference, whoever settles it.
    if (fromTill)
        db.exec(uR"sql(UPDATE Pos_ShiftVajh SET ChrRealVajh = COALESCE(SayByChrAmount, 0)
                WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s,
                p);
    // Must follow the change of ChrRealVajh, since DiffValue is worked out from it.
    updateShiftVajh(db, shift, station, cashier);

    // The till's closing settles at once when the store wants it: the declared amounts are the counted ones.
    if (fromTill && readStoreAutoSettle(db) == 1) {
        // Voucher 0 lets the settlement choose its own. PosVajhNothing is accepted so that a
        // cashier without trade can still close, and the output is then 0; other refusals fail the
        // closing as well.
        const Settled s = settlePair(db, shift, station, cashier, 0);
        if (s.code != PosVajhSettled && s.code != PosVajhNothing)
            ctx.fail(s.code);
        ctx.setOutput(u"Sg_Nu_Sanad"_s, s.mNum);
    }
    return CashClosed;
}

int UpdatePos_ShiftVajh(engine::ProcedureContext& ctx)
{
    engine::lockNumber(ctx.db, kClosingLock);
    const qint64 shift = ctx.param(u"PSh_ID"_s).toLongLong();
    const QString station = text(ctx, u"Ch_Code"_s);
    const QString cashier = text(ctx, u"Chr_Code"_s);
    // A settled pair keeps the sums it was posted with, and the call still returns 1. Accounts
    // that gained money since the closing get no new row here, because ensureShiftVajhRows is not
    // called.
    if (!closingRowOf(ctx.db, pairParams(shift, station, cashier)).settled)
        updateShiftVajh(ctx.db, shift, station, cashier);
    return 1;
}

int Pos_SetCountedVajh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kClosingLock);
    const qint64 shift = ctx.param(u"PSh_ID"_s).toLongLong();
    const QString station = text(ctx, u"Ch_Code"_s);
    const QString cashier = text(ctx, u"Chr_Code"_s);
    const engine::Params p = pairParams(shift, station, cashier);
    const ClosingRow row = closingRowOf(db, p);
    // Counts can change only between closing and settlement. Both sides of that window give the
    // same code, so CountedVajhSettled can also mean that the pair is not closed yet.
    if (!row.closed || row.settled)
        ctx.fail(CountedVajhSettled);
    const engine::ResultSet counted = ctx.table(u"Counted"_s);
    const int accCol = counted.columnIndex(u"Cs_AccCode"_s);
    const int amountCol = counted.columnIndex(u"ChrRealVajh"_s);
    if (!counted.isEmpty() && (accCol < 0 || amountCol < 0))
        ctx.fail(CountedVajhBadAmount);
    // The table replaces the earlier count as a whole: an account left out of it ends at 0, not at
    // its previous amount.
    db.exec(uR"sql(UPDATE Pos_ShiftVajh SET ChrRealVajh = 0 WHERE PSh_HID = :S AND Ch_Code = :Ch
            AND Chr_Code = :Chr)sql"_s,
            p);
    for (const engine::Row& c : counted.rows) {
        const qint64 amount = engine::args::moneyOf(c[amountCol]);
        if (amount < 0)
            ctx.fail(CountedVajhBadAmount);
        // The update must hit exactly one row. Unlike Close_Cash, no account is added here, so a
        // code outside the pair's rows fails the call.
        if (db.exec(uR"sql(UPDATE Pos_ShiftVajh SET ChrRealVajh = :M WHERE PSh_HID = :S AND Ch_Code = :Ch
                AND Chr_Code = :Chr AND Cs_AccCode = :A)sql"_s,
                    {{u"M"_s, amount},
                     {u"A"_s, c[accCol].toString().trimmed()},
                     {u"S"_s, shift},
                     {u"Ch"_s, station},
                     {u"Chr"_s, cashier}}) != 1)
            ctx.fail(CountedVajhNoRows);
    }
    // Brings DiffValue in line with the new counts, and refreshes the expected amounts at the same
    // time.
    updateShiftVajh(db, shift, station, cashier);
    return CountedVajhStored;
}

int GetPosVajh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kClosingLock);
    const qint64 shift = ctx.param(u"PSH_ID"_s).toLongLong();
    const QString station = text(ctx, u"Ch_Code"_s);
    const QString cashier = text(ctx, u"Chr_Code"_s);
    const qint64 voucher = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    if (voucher < 0)
        ctx.fail(PosVajhVoucherUnavailable);
    const ClosingRow row = closingRowOf(db, pairParams(shift, station, cashier));
    // One code covers both a pair not yet closed and one already settled. The second case is what
    // stops the same money from being posted twice.
    if (!row.closed || row.settled)
        ctx.fail(PosVajhNotClosed);
    const Settled s = settlePair(db, shift, station, cashier, voucher);
    // Here PosVajhNothing is a failure too, unlike in Close_Cash: a request to settle must settle
    // something.
    if (s.code != PosVajhSettled)
        ctx.fail(s.code);
    ctx.setOutput(u"Sg_Nu_Sanad"_s, s.mNum);
    return PosVajhSettled;
}

int Pos_MoveCashVajh(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kClosingLock);
    const qint64 rowId = ctx.param(u"PV_RowID"_s).toLongLong();
    const QString target = text(ctx, u"Cs_AccCode"_s);
    const QString desc = text(ctx, u"PV_Desc"_s);
    // The pair comes from the payment's own invoice and not from the caller, so the checks and the
    // refresh below apply to the right station. A cheque row is not found here and fails as
    // missing.
    const engine::ResultSet r = db.query(uR"sql(
        SELECT H.PSh_ID, H.Cash_Code, H.Cashier_Code, V.PV_DtAcc, H.WithSaveSanadForosh, H.S_A_Num, H.Is_Paid
        FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id WHERE V.PV_RowID = :R AND V.PV_kind = 0)sql"_s,
                                         {{u"R"_s, rowId}});
    if (r.isEmpty())
        ctx.fail(MoveVajhMissing);
    const engine::Row& v = r.rows[0];
    const qint64 shift = v[0].toLongLong();
    const QString station = v[1].toString();
    const QString cashier = v[2].toString();
    const engine::Params p = pairParams(shift, station, cashier);
    // This tests the posting numbers for NULL, not for being above 0, because settlePair writes 0
    // into them when nothing was posted. Such a settlement still has to block the move.
    if (v[6].toInt() == 1 ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM Pos_ShiftD WHERE PSh_HID = :S AND Ch_Code = :Ch
            AND Chr_Code = :Chr AND (Fo_NuDInSanad IS NOT NULL OR BFO_NuDInSanad IS NOT NULL))sql"_s,
                  p)
                .toInt() > 0)
        ctx.fail(MoveVajhStationPosted);
    // Even before the settlement, an invoice already in the accounts keeps its cash box, since its
    // voucher may name that account.
    if (v[4].toInt() == 1 && !v[5].isNull())
        ctx.fail(MoveVajhInvoicePosted);
    // The target must be an active cash box other than the present one, so a move to the same
    // account is refused and not recorded as a change.
    if (target.isEmpty() || target == v[3].toString().trimmed() ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM CashSandogh WHERE Cs_AccCode = :A AND Cs_IsActive = 1)sql"_s,
                  {{u"A"_s, target}})
                .toInt() != 1)
        ctx.fail(MoveVajhNoTarget);
    if (desc.isEmpty())
        ctx.fail(MoveVajhNoDesc);
    // The new description replaces the old one and is cut to 250 characters.
    db.exec(uR"sql(UPDATE Pos_Vajh SET PV_DtAcc = :A, PV_Desc = :D WHERE PV_RowID = :R)sql"_s,
            {{u"A"_s, target}, {u"D"_s, desc.left(250)}, {u"R"_s, rowId}});
    // A closed station's rows follow the money at once.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Pos_ShiftVajh WHERE PSh_HID = :S AND Ch_Code = :Ch
            AND Chr_Code = :Chr)sql"_s,
                  p)
            .toInt() > 0) {
        // The target may have no row yet, so it is added before the sums. Moving 300 out of a box
        // that received 500 leaves it 200 and raises the target by 300. Counted amounts are not
        // moved, so both differences change.
        ensureShiftVajhRows(db, p);
        updateShiftVajh(db, shift, station, cashier);
    }
    return CashVajhMoved;
}

int Pos_CheckVajh(engine::ProcedureContext& ctx)
{
    // Sets a mark that no sum here reads, so neither the lock nor a recomputation is needed. A
    // missing row and a cheque row both give MoveVajhMissing.
    if (ctx.db.exec(uR"sql(UPDATE Pos_Vajh SET PV_Check = :C WHERE PV_RowID = :R AND PV_kind = 0)sql"_s,
                    {{u"C"_s, ctx.param(u"PV_Check"_s).toBool() ? 1 : 0},
                     {u"R"_s, ctx.param(u"PV_RowID"_s).toLongLong()}}) != 1)
        ctx.fail(MoveVajhMissing);
    return 1;
}

int Close_PosShift(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    engine::lockNumber(db, kClosingLock);
    const qint64 shift = ctx.param(u"PSh_ID"_s).toLongLong();
    const engine::ResultSet h =
        db.query(uR"sql(SELECT CloseAtDate FROM Pos_ShiftH WHERE PSh_ID = :S)sql"_s, {{u"S"_s, shift}});
    if (h.isEmpty())
        ctx.fail(PosShiftNotFound);
    // A second closing is reported as a result, not a failure, and the first date and time stay.
    if (!h.rows[0][0].isNull())
        return PosShiftAlreadyClosed;
    // Looks for a pair that sold or took returns in the shift but has no closing row. The row is
    // enough; it need not be settled, since GetPosVajh does not ask whether the shift is open. The
    // ordering makes the reported pair predictable: the lowest station, then the lowest cashier.
    const engine::ResultSet open = db.query(uR"sql(
        SELECT P.Ch, P.Chr FROM (
            SELECT Cash_Code AS Ch, Cashier_Code AS Chr FROM H_Tillery WHERE PSh_ID = :S
            UNION SELECT PBV_Cash_Code, PBV_Cashier_Code FROM Pos_BVajh WHERE PSh_ID = :S) P
        WHERE NOT EXISTS (SELECT 1 FROM Pos_ShiftD D WHERE D.PSh_HID = :S AND D.Ch_Code = P.Ch
            AND D.Chr_Code = P.Chr)
        ORDER BY P.Ch, P.Chr LIMIT 1)sql"_s,
                                            {{u"S"_s, shift}});
    if (!open.isEmpty()) {
        ctx.setOutput(u"Ch_Code"_s, open.rows[0][0]);
        ctx.setOutput(u"Chr_Code"_s, open.rows[0][1]);
        return PosShiftStationOpen;
    }
    const core::ServerNow now = core::serverNow();
    // Date and time are stored apart, so the date column gets midnight. A non-null CloseAtDate is
    // also what makes Close_Cash refuse further closings in this shift.
    db.exec(uR"sql(UPDATE Pos_ShiftH SET CloseAtDate = :D, CloseAtTime = :T WHERE PSh_ID = :S)sql"_s,
            {{u"D"_s, now.iso.left(10) + u" 00:00:00"_s}, {u"T"_s, now.time.left(8)}, {u"S"_s, shift}});
    return PosShiftClosedNow;
}

// ---- Table functions -----------------------------------------------------------------------------------

QVariant optionalCode(engine::ProcedureContext& ctx, const QString& name)
{
    return engine::args::optionalText(ctx, name);
}

// One row per station and cashier that sold. A pair that had only returns is absent here, which is
// why the dashboard starts from its own list of pairs.
const QString kPosFO = uR"sql(
    SELECT Cash_Code, Cashier_Code, COUNT(*) AS _Count, COALESCE(SUM(SumPrice), 0) AS SumPrice,
        COALESCE(SUM(SumTakhfif + UnTakhfif), 0) AS TotTakhfif, COALESCE(SUM(Sum_Tax), 0) AS Sum_Tax,
        COALESCE(SUM(Tot_Af), 0) AS Tot_Af, COALESCE(SUM(Tot_Ka), 0) AS Tot_Ka,
        COALESCE(SUM(Tot_Price), 0) AS Tot_Fo
    FROM H_Tillery WHERE PSh_ID = :S GROUP BY Cash_Code, Cashier_Code)sql"_s;
const QString kPosBFO = uR"sql(
    SELECT PBV_Cash_Code AS Cash_Code, PBV_Cashier_Code AS Cashier_Code, COUNT(*) AS _Count,
        COALESCE(SUM(PBV_Price), 0) AS Tot_BFo
    FROM Pos_BVajh WHERE PSh_ID = :S GROUP BY PBV_Cash_Code, PBV_Cashier_Code)sql"_s;
// A pattern for two statements: %1 is the name of the sum and %2 the comparison with kind 0. With
// "=" it sums cash; with "<>" it sums every other kind, so a new kind would land in the cheque
// total.
const QString kPosVajhByKind = uR"sql(
    SELECT H.Cash_Code, H.Cashier_Code, COUNT(*) AS _Count, COALESCE(SUM(V.PV_Price), 0) AS %1
    FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
    WHERE H.PSh_ID = :S AND V.PV_kind %2 0 GROUP BY H.Cash_Code, H.Cashier_Code)sql"_s;
// These constants are built when the program starts, in the order written, so the pattern must
// stay above them. The same holds for kFilter and the statements that use it.
const QString kPosVNaghd = kPosVajhByKind.arg(u"Tot_Naghd"_s, u"="_s);
const QString kPosVCheqe = kPosVajhByKind.arg(u"Tot_Cheqe"_s, u"<>"_s);
// A NULL code switches its condition off, so a missing station or cashier means all of them. The
// cast gives the bound NULL a type.
const QString kFilter = uR"sql((CAST(:Ch AS VARCHAR(10)) IS NULL OR H.Cash_Code = :Ch)
    AND (CAST(:Chr AS VARCHAR(10)) IS NULL OR H.Cashier_Code = :Chr))sql"_s;
const QString kPosSumFO = uR"sql(
    SELECT H.R_ID, H.Tot_Price AS Tot_Fo FROM H_Tillery H WHERE H.PSh_ID = :S AND %1)sql"_s.arg(kFilter);
// An invoice without any payment has no row here, because of the inner join. Whoever joins this
// must treat a missing row as 0, as unsettledInvoicesSql does.
const QString kPosSumVajh = uR"sql(
    SELECT H.R_ID, COALESCE(SUM(V.PV_Price), 0) AS Tot_Vajh
    FROM H_Tillery H JOIN Pos_Vajh V ON V.R_Id = H.R_ID WHERE H.PSh_ID = :S AND %1 GROUP BY H.R_ID)sql"_s.arg(
    kFilter);

} // namespace

void updateShiftVajh(engine::Connection& db, qint64 shift, const QString& station, const QString& cashier)
{
    // Recomputes the sums from the source rows, not by adding to the old values, so it can be
    // repeated freely. It changes existing rows only.
    const engine::Params p = pairParams(shift, station, cashier);
    db.exec(uR"sql(
        UPDATE Pos_ShiftVajh SET
            SysNumberGetVajh = (SELECT COUNT(*) FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
                WHERE %1 AND V.PV_kind = 0 AND V.PV_DtAcc = Pos_ShiftVajh.Cs_AccCode),
            SysAmountGetVajh = (SELECT COALESCE(SUM(V.PV_Price), 0) FROM Pos_Vajh V JOIN H_Tillery H
                ON H.R_ID = V.R_Id WHERE %1 AND V.PV_kind = 0 AND V.PV_DtAcc = Pos_ShiftVajh.Cs_AccCode),
            SysNumberPayVajh = (SELECT COUNT(*) FROM Pos_BVajh B WHERE B.PSh_ID = :S AND B.PBV_Cash_Code = :Ch
                AND B.PBV_Cashier_Code = :Chr AND B.Is_Waste = 0 AND B.PBV_DtAcc = Pos_ShiftVajh.Cs_AccCode),
            SysAmountPayVajh = (SELECT COALESCE(SUM(B.PBV_Price), 0) FROM Pos_BVajh B WHERE B.PSh_ID = :S
                AND B.PBV_Cash_Code = :Ch AND B.PBV_Cashier_Code = :Chr AND B.Is_Waste = 0
                AND B.PBV_DtAcc = Pos_ShiftVajh.Cs_AccCode),
            HandyPayToChr = (SELECT COALESCE(SUM(C.PayValue), 0) FROM CashierPeymant C WHERE C.PSh_HID = :S
                AND C.ch_code = :Ch AND C.chr_Code = :Chr AND C.PayKind = 'P'
                AND C.AccCodeTaraf = Pos_ShiftVajh.Cs_AccCode),
            HandyGetAzChr = (SELECT COALESCE(SUM(C.PayValue), 0) FROM CashierPeymant C WHERE C.PSh_HID = :S
                AND C.ch_code = :Ch AND C.chr_Code = :Chr AND C.PayKind = 'D'
                AND C.AccCodeTaraf = Pos_ShiftVajh.Cs_AccCode)
        WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s.arg(kPairSales),
            p);
    // A second statement is needed because an UPDATE reads the values from before it ran; for the
    // same reason DiffValue repeats the formula and does not use SysFinalValue. With 1000
    // received, 100 refunded, 200 already taken from the cashier and 50 given to him, 750 is
    // expected; a count of 700 gives -50, a shortage.
    db.exec(uR"sql(
        UPDATE Pos_ShiftVajh SET
            SysFinalValue = SysAmountGetVajh - SysAmountPayVajh - HandyGetAzChr + HandyPayToChr,
            DiffValue = ChrRealVajh - (SysAmountGetVajh - SysAmountPayVajh - HandyGetAzChr + HandyPayToChr)
        WHERE PSh_HID = :S AND Ch_Code = :Ch AND Chr_Code = :Chr)sql"_s,
            p);
}

QString shiftDashboardSql()
{
    // The list of pairs joins sales and returns, so a pair with only one of them still shows, with
    // 0 for the rest. Bedeh is sales less money received: 1000 sold, 600 in cash and 300 in
    // cheques leaves 100, with returns not deducted. _Close is NotClose without a closing row,
    // NotSanad with an unsettled one and Ghatee once kSettledRow holds.
    return uR"sql(
        SELECT P.Ch AS Cash_Code, C.Ch_Name, P.Chr AS Cashier_Code, R.Chr_Famil,
            COALESCE(FO._Count, 0) AS _FoCount, COALESCE(FO.Tot_Fo, 0) AS Tot_Fo,
            COALESCE(BF._Count, 0) AS _BFOCount, COALESCE(BF.Tot_BFo, 0) AS Tot_Bfo,
            COALESCE(VN._Count, 0) AS _NaghdCount, COALESCE(VN.Tot_Naghd, 0) AS Tot_Naghd,
            COALESCE(VC._Count, 0) AS _CheqeCount, COALESCE(VC.Tot_Cheqe, 0) AS Tot_Cheqe,
            COALESCE(FO.Tot_Fo, 0) - (COALESCE(VN.Tot_Naghd, 0) + COALESCE(VC.Tot_Cheqe, 0)) AS Bedeh,
            CASE WHEN D.Psh_RowID IS NULL THEN 'NotClose' WHEN %5 THEN 'Ghatee' ELSE 'NotSanad' END AS _Close
        FROM (SELECT Cash_Code AS Ch, Cashier_Code AS Chr FROM H_Tillery WHERE PSh_ID = :S
              UNION SELECT PBV_Cash_Code, PBV_Cashier_Code FROM Pos_BVajh WHERE PSh_ID = :S) P
        LEFT JOIN (%1) FO ON FO.Cash_Code = P.Ch AND FO.Cashier_Code = P.Chr
        LEFT JOIN (%2) BF ON BF.Cash_Code = P.Ch AND BF.Cashier_Code = P.Chr
        LEFT JOIN (%3) VN ON VN.Cash_Code = P.Ch AND VN.Cashier_Code = P.Chr
        LEFT JOIN (%4) VC ON VC.Cash_Code = P.Ch AND VC.Cashier_Code = P.Chr
        LEFT JOIN Cash C ON C.Ch_Code = P.Ch
        LEFT JOIN Cashier R ON R.Chr_Code = P.Chr
        LEFT JOIN Pos_ShiftD D ON D.PSh_HID = :S AND D.Ch_Code = P.Ch AND D.Chr_Code = P.Chr
        ORDER BY P.Ch, P.Chr)sql"_s.arg(kPosFO, kPosBFO, kPosVNaghd, kPosVCheqe, kSettledRow);
}

QString unsettledInvoicesSql()
{
    // Binds :S, :Ch and :Chr, where a NULL code means no filter. An invoice of 500 with 350
    // received shows 150 as Mande, and one without payments the full 500. The comparison is for
    // inequality, so an overpaid invoice is listed too, with a negative Mande.
    return uR"sql(
        SELECT F.R_ID, H.R_Nu, H.R_NuOnDAte, H.Cash_Code, H.Cashier_Code, F.Tot_Fo,
            COALESCE(V.Tot_Vajh, 0) AS Tot_Vajh, H.Debit_AccCode AS Acc_Code, TRIM(A.Acc_Name) AS Acc_Bedeh,
            F.Tot_Fo - COALESCE(V.Tot_Vajh, 0) AS Mande
        FROM (%1) F JOIN H_Tillery H ON H.R_ID = F.R_ID
        LEFT JOIN (%2) V ON V.R_ID = F.R_ID
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Debit_AccCode
        WHERE F.Tot_Fo <> COALESCE(V.Tot_Vajh, 0)
        ORDER BY H.R_Nu)sql"_s.arg(kPosSumFO, kPosSumVajh);
}

void registerShiftClosing()
{
    auto& reg = engine::procedures();
    reg.add(u"Close_Cash"_s, Close_Cash);
    reg.add(u"UpdatePos_ShiftVajh"_s, UpdatePos_ShiftVajh);
    reg.add(u"Pos_SetCountedVajh"_s, Pos_SetCountedVajh);
    reg.add(u"GetPosVajh"_s, GetPosVajh);
    reg.add(u"Pos_MoveCashVajh"_s, Pos_MoveCashVajh);
    reg.add(u"Close_PosShift"_s, Close_PosShift);
    reg.add(u"Pos_CheckVajh"_s, Pos_CheckVajh);
// The macro ends in its own semicolon because the list puts nothing between its entries. The
// caption is read as UTF-8 since it is not ASCII, while the name is a plain identifier.
#define REGISTER_TEMPLATE(name, caption)                                                                     \
    core::registerDefaultTemplate({QString::fromLatin1(#name), QString::fromUtf8(caption), u"فروشگاه"_s,     \
                                   QByteArray(kShiftClosing_##name)});
    SHIFT_CLOSING_TEMPLATES(REGISTER_TEMPLATE)
#undef REGISTER_TEMPLATE
    auto byShift = [](const QString& sql) {
        // The text is captured by value: the parameter is a reference that ends when byShift
        // returns, while the registered function is called later.
        return [sql](engine::ProcedureContext& ctx) {
            return ctx.db.query(sql, {{u"S"_s, ctx.param(u"PSh_ID"_s).toLongLong()}});
        };
    };
    reg.addFunction(u"Pos_FO"_s, byShift(kPosFO));
    reg.addFunction(u"Pos_BFO"_s, byShift(kPosBFO));
    reg.addFunction(u"Pos_VNaghd"_s, byShift(kPosVNaghd));
    reg.addFunction(u"Pos_VCheqe"_s, byShift(kPosVCheqe));
    // Like byShift, but it also binds the two optional codes that kFilter expects. Statements
    // containing kFilter must be registered through this one, or :Ch and :Chr would stay unbound.
    auto filtered = [](const QString& sql) {
        return [sql](engine::ProcedureContext& ctx) {
            return ctx.db.query(sql, {{u"S"_s, ctx.param(u"PSh_ID"_s).toLongLong()},
                                      {u"Ch"_s, optionalCode(ctx, u"Ch_Code"_s)},
                                      {u"Chr"_s, optionalCode(ctx, u"Chr_Code"_s)}});
        };
    };
    reg.addFunction(u"Pos_SumFO"_s, filtered(kPosSumFO));
    reg.addFunction(u"Pos_SumVajh"_s, filtered(kPosSumVajh));
}

} // namespace server::pos

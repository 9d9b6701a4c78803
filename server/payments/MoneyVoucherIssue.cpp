/*
 * Turns a temporary money voucher into an issued one: header, accounting posting, cheque rows,
 * lines and settlement links. issueBody does all of it and throws on a refusal, so it must run
 * inside a transaction that its caller rolls back. issueProcedure leaves that to the engine, while
 * issueMoneyVoucher opens its own level and hands the refusal back as a code. Each step needs the
 * ones before it: the header gives the id that cheques and lines carry, and the posting gives the
 * accounting key the cheques store. The temporary header is deleted last, and a record of the
 * outcome lets a repeated call be answered without issuing twice.
 */
#include "MoneyVoucherIssue.h"

#include "MoneyVoucherHooks.h"

#include "OpeningCheques.h"
#include "Settlement.h"

#include "base/SolarDate.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/DirectPostings.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/YearVouchers.h"
#include "server/core/ServerClock.h"
#include "server/core/TmpIssued.h"
#include "server/engine/BoundValues.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/parties/PartyAccounts.h"
#include "server/treasury/ChequeChain.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::payments
{

namespace
{

// Receipts and payments share this one counter, so a number is used once across both directions.
const QString kMoneyVoucherCounter = u"H_Vajh.Nu_Vajh"_s;

// Does not return, which the checks and the switch in issueBody rely on: no code after a refusal
// runs and no case falls through.
[[noreturn]] void refuseIssue(int code)
{
    throw engine::ProcedureRefused{code};
}

// One TmpDVajh row with trimmed texts, together with the accounts worked out for its posting.
struct IssueLine {
    qint64 sysNo = 0;
    QString kind;
    qint64 price = 0;
    QString date; // ISO text
    QString desc, number, seAcc, dtAcc, jary, place, userCode, bankAccount, sayad, city, ozName, ozCode;
    // The existing cheque row that a line of kind 2 or 3 moves.
    qint64 chequeRow = 0;
    // Posted as a pair of its own, on top of the price.
    qint64 fee = 0;
    // Kept apart from dtAcc and seAcc because a card line credits another account than the one
    // stored in Se_Acc.
    QString debit, credit; // the accounts the line posts to
    QString chargeAccount;
};

QString sqlText(const QVariant& v)
{
    return v.toString().trimmed();
}

// Most checks come before the first write, but several can only be made afterwards, such as a
// cheque that has moved or a box that is overdrawn. A refusal may therefore leave rows behind
// until the caller rolls back.
IssuedMoneyVoucher issueBody(engine::Connection& db, const MoneyVoucherIssue& issue)
{
    if (accounts::yearIsClosed(db))
        refuseIssue(IssueYearClosed);
    const bool receipt = issue.direction == Receipt;
    // Only an opening batch has a capital account. Without one it has nothing to post against and
    // is refused before anything else is read.
    const QString capital = issue.opening ? parties::openingCapitalAccount(db) : QString();
    if (issue.opening && capital.isEmpty())
        refuseIssue(IssueHeadingMissing);
    // Matching the type as well as the id keeps a temporary receipt from being issued through the
    // payment procedure.
    const auto header = db.query(uR"sql(
        SELECT Acc_TarafHesab, Tarikh_Vajh, Note_Vajh, RefNu, RefNote, RefShDate, Nu_LinkId
        FROM TmpHVajh WHERE Id_Vajh = :Id AND Type_Vajh = :Type)sql"_s,
                                 {{u"Id"_s, issue.tmpId}, {u"Type"_s, int(issue.direction)}});
    if (header.isEmpty())
        refuseIssue(IssueNoTmpHeader);
    // The sums are written again from the lines: the issued voucher never carries totals its lines deny.
    refreshTmpVoucherSums(db, issue.tmpId);
    const auto h = db.query(uR"sql(
        SELECT Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit, Takhfif, Items_Vajh, Tot_Vajh
        FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                            {{u"Id"_s, issue.tmpId}});
    const engine::Row& head = header.rows[0];
    // Read after the refresh, so discount and total agree with the lines. The positions used below
    // follow this SELECT.
    const engine::Row& sums = h.rows[0];
    const qint64 discount = sums[5].toLongLong();
    const qint64 total = sums[7].toLongLong();

    const auto lineRows = db.query(uR"sql(
        SELECT V_SysNo, V_kind, V_Price, V_Date, V_Desc, V_No, Se_Acc, Dt_Acc, Ch_Jary, Ch_Place, Ch_UserCode,
               Ch_P_AccBank, Ch_Sayad, Ch_City, Ch_OzName, Ch_OzCode, AutoId_SelectedExistsCheqe, Bank_Cost
        FROM TmpDVajh WHERE V_Id = :Id ORDER BY V_SysNo)sql"_s,
                                   {{u"Id"_s, issue.tmpId}});
    if (lineRows.isEmpty())
        refuseIssue(IssueNothingToIssue);
    const QString counterParty = sqlText(head[0]);
    // The counter-party is tested on its own, so that it has its own refusal code. The line
    // accounts are tested together later.
    if (counterParty.isEmpty() || !accounts::isPostable(db, counterParty) ||
        (issue.opening && counterParty != capital))
        refuseIssue(IssueBadCounterParty);

    QVector<IssueLine> lines;
    lines.reserve(lineRows.rowCount());
    // The lines' accounts are asked for at once, each once, after the loop.
    QSet<QString> lineAccounts{counterParty};
    QVector<accounts::PostingLine> accountsToCheck;
    // Refuses an empty account at once and collects the others without repeats. Ten lines from one
    // cash box to the counter-party add a single entry, since the set starts out with the
    // counter-party, which has been checked above. The posting lines built here have no amount and
    // serve only to carry the account.
    auto checkPostable = [&](const QString& acc) {
        if (acc.isEmpty())
            refuseIssue(IssueBadLineAccount);
        if (!lineAccounts.contains(acc)) {
            lineAccounts.insert(acc);
            accountsToCheck << accounts::PostingLine{acc, false, 0, QString()};
        }
    };
    for (const engine::Row& r : lineRows.rows) {
        IssueLine l;
        l.sysNo = r[0].toLongLong();
        l.kind = sqlText(r[1]);
        l.price = r[2].toLongLong();
        l.date = r[3].toString();
        l.desc = sqlText(r[4]);
        l.number = sqlText(r[5]);
        l.seAcc = sqlText(r[6]);
        l.dtAcc = sqlText(r[7]);
        l.jary = sqlText(r[8]);
        l.place = sqlText(r[9]);
        l.userCode = sqlText(r[10]);
        l.bankAccount = sqlText(r[11]);
        l.sayad = sqlText(r[12]);
        l.city = sqlText(r[13]);
        l.ozName = sqlText(r[14]);
        l.ozCode = sqlText(r[15]);
        l.chequeRow = r[16].toLongLong();
        l.fee = r[17].toLongLong();
        l.debit = l.dtAcc;
        // A card line's Se_Acc holds the creditors heading: the money comes off the counter-party.
        l.credit = l.kind == u"4"_s ? counterParty : l.seAcc;
        checkPostable(l.debit);
        checkPostable(l.credit);
        // An opening batch holds term cheques only, each against the capital on its own side.
        if (issue.opening && (l.kind != u"1"_s || (receipt ? l.seAcc : l.dtAcc) != capital))
            refuseIssue(IssueBadLineAccount);
        lines << l;
    }
    // The result is an index into the collected accounts, and a negative one means that all of
    // them can be posted to.
    if (accounts::firstUnpostableLine(db, accountsToCheck) >= 0)
        refuseIssue(IssueBadLineAccount);
    for (IssueLine& l : lines)
        if (l.fee > 0) {
            // The charge account depends on the bank the line pays from, so it is asked for line
            // by line, and only where there is a fee.
            l.chargeAccount = accounts::bankChargeAccount(db, l.seAcc).trimmed();
            if (l.chargeAccount.isEmpty() || !accounts::isPostable(db, l.chargeAccount))
                refuseIssue(IssueHeadingMissing);
        }
    QString discountAccount;
    // An opening batch records cheques against capital, and a discount has no place in it.
    if (discount > 0 && issue.opening)
        refuseIssue(IssueBadLineAccount);
    // Receipts and payments have separate discount accounts. Both are taken from the first
    // AutoHesab row, and an empty or unpostable one refuses the voucher only when there is a
    // discount to post.
    if (discount > 0) {
        discountAccount =
            db.scalar(receipt
                          ? uR"sql(SELECT TRIM(Acc_Takh_DVajh) FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s
                          : uR"sql(SELECT TRIM(Acc_Takh_PVajh) FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s)
                .toString();
        if (discountAccount.isEmpty() || !accounts::isPostable(db, discountAccount))
            refuseIssue(IssueNoDiscountAccount);
    }

    // The number, inside the transaction: a refusal from here on gives it back with everything else.
    const qint64 largest = db.scalar(uR"sql(SELECT COALESCE(MAX(Nu_Vajh), 0) FROM H_Vajh)sql"_s).toLongLong();
    // There are three cases: an opening batch takes a number below zero, 0 asks for the next free
    // number, and another value is a number the caller chose. A correction comes through the last
    // case with the number its take-back has just freed.
    qint64 number = issue.number;
    if (issue.opening) {
        // Below every number in use, under the one counter row's lock, so two batches never meet.
        engine::lockNumber(db, kMoneyVoucherCounter, largest);
        // A number given for an opening batch must be negative and unused. Anything above zero is
        // refused as taken.
        if (number == 0)
            number = proposeOpeningChequeNumber(db);
        else if (number >= 0 ||
                 db.scalar(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}})
                         .toInt() > 0)
            refuseIssue(IssueNumberTaken);
    } else if (number == 0) {
        number = engine::allocateNumber(db, kMoneyVoucherCounter, largest);
    } else {
        // Locked before the test, so two workstations typing one free number meet in order: the second -2.
        engine::lockNumber(db, kMoneyVoucherCounter, largest);
        // Numbers below one are the opening cheques'; they are not typed here.
        if (number < 0 || number > engine::kMaxDocumentNumber ||
            db.scalar(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE Nu_Vajh = :N)sql"_s, {{u"N"_s, number}})
                    .toInt() > 0)
            refuseIssue(IssueNumberTaken);
        // Read again under the lock, because the first reading was made before it and another
        // issue may have finished in between.
        const qint64 largestNow =
            db.scalar(uR"sql(SELECT COALESCE(MAX(Nu_Vajh), 0) FROM H_Vajh)sql"_s).toLongLong();
        // The counter only moves forward. With 120 as the highest number, a typed 150 moves it to
        // 150, so that later numbers do not run into it, while a free 95 is used without touching
        // the counter.
        if (number > qMax(largestNow, engine::currentNumber(db, kMoneyVoucherCounter)))
            engine::setNumber(db, kMoneyVoucherCounter, number);
    }

    // The first 19 characters hold the date and the time to the second. Anything behind them, such
    // as a fraction, would not fit the format and would make the parse fail.
    const QDateTime stored = QDateTime::fromString(head[1].toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    // Falls back to the server's clock. Outside an opening batch this serves an empty stored date
    // only, since unreadable text is refused below.
    const QDateTime date =
        stored.isValid() ? stored
                         : QDateTime::fromString(core::serverNow().iso.left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    const QString solarDay = DateToSolarStr(date);
    // A voucher dated outside the year would post into whichever voucher of the year was open last; a
    // stored date that is no date is not taken for today.
    if (!issue.opening &&
        ((!stored.isValid() && !sqlText(head[1]).isEmpty()) || !accounts::documentDateInYear(db, solarDay)))
        refuseIssue(IssueDateOutsideYear);
    // Chooses the accounting voucher. An opening batch uses the opening voucher, a chosen one must
    // exist and not be finalised, and otherwise the open voucher of the day is taken. When
    // saveEachActionAtSelfSanad holds, the target stays 0 and is passed to postDocument like that.
    qint64 target = issue.voucherNumber;
    if (issue.opening) {
        // Called before the opening voucher is looked up by its fixed key, and a negative return
        // value stops the issue.
        if (db.call(u"CR_Heads_BeginYear"_s).returnValue < 0)
            refuseIssue(OpeningIssueFailed);
        if (parties::openingVoucherFinal(db))
            refuseIssue(OpeningVoucherFinal);
        target = db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s,
                           {{u"A"_s, accounts::kOpeningVoucherKey}})
                     .toLongLong();
    } else if (target != 0) {
        const auto chosen =
            db.query(uR"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"_s, {{u"M"_s, target}});
        if (chosen.isEmpty() || chosen.rows[0][0].toInt() == 1)
            refuseIssue(IssueVoucherUnavailable);
    } else if (!accounts::saveEachActionAtSelfSanad(db)) {
        target = accounts::dayOpenVoucher(db, solarDay);
    }

    const QString note = sqlText(head[2]);
    // Inserted before the posting because the cheque rows and lines need its id. S_A_Num and
    // IdLinkNumber are not known yet and are filled in near the end.
    const qint64 idVajh = db.scalar(uR"sql(
        INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol,
            Sum_Credit, Takhfif_Vajh, Items_Vajh, Tot_Vajh, Tarikh_Vajh, ShDate_Vajh, Note_Vajh, RefNu, RefNote,
            RefShDate, Nu_LinkId)
        VALUES (:Nu, :Type, :Taraf, :Naghd, :Cheqe, :Odat, :Vosol, :Credit, :Takhfif, :Items, :Tot, :Date,
            :ShDate, :Note, :RefNu, :RefNote, :RefShDate, :LinkId)
        RETURNING Id_Vajh)sql"_s,
                                    {{u"Nu"_s, number},
                                     {u"Type"_s, int(issue.direction)},
                                     {u"Taraf"_s, counterParty},
                                     {u"Naghd"_s, sums[0]},
                                     {u"Cheqe"_s, sums[1]},
                                     {u"Odat"_s, sums[2]},
                                     {u"Vosol"_s, sums[3]},
                                     {u"Credit"_s, sums[4]},
                                     {u"Takhfif"_s, discount},
                                     {u"Items"_s, sums[6]},
                                     {u"Tot"_s, total},
                                     {u"Date"_s, date.toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                                     {u"ShDate"_s, solarDay},
                                     {u"Note"_s, head[2]},
                                     {u"RefNu"_s, head[3]},
                                     {u"RefNote"_s, head[4]},
                                     {u"RefShDate"_s, head[5]},
                                     {u"LinkId"_s, head[6]}})
                              .toLongLong();

    accounts::DocumentPosting posting;
    posting.voucherNumber = target;
    posting.date = date;
    posting.link = accounts::DocumentLink::MoneyVoucher;
    // The voucher number is the key of the link, and issuedVajh uses the same number to find the
    // link again when a header has none stored.
    posting.documentKey = number;
    posting.lines.reserve(2 * lines.size() + 2);
    // Every amount goes in as a debit and a credit, so the document balances line by line. A
    // payment line of 1000 with a fee of 20 debits Dt_Acc 1000 and the charge account 20, and
    // credits Se_Acc with 1000 and then 20, which takes 1020 from the bank.
    for (const IssueLine& l : lines) {
        const QString text = l.desc.isEmpty() ? note : l.desc;
        posting.lines << accounts::PostingLine{l.debit, false, l.price, text}
                      << accounts::PostingLine{l.credit, true, l.price, text};
        if (l.fee > 0)
            posting.lines << accounts::PostingLine{l.chargeAccount, false, l.fee, text}
                          << accounts::PostingLine{l.seAcc, true, l.fee, text};
    }
    // On a receipt the discount is credited to the counter-party: 950 received with a discount of
    // 50 clears 1000 of the party's account. On a payment the two sides are swapped.
    if (discount > 0) {
        posting.lines << accounts::PostingLine{receipt ? discountAccount : counterParty, false, discount,
                                               note}
                      << accounts::PostingLine{receipt ? counterParty : discountAccount, true, discount,
                                               note};
    }
    const accounts::PostedDocument posted = accounts::postDocument(db, posting);
    // Some conditions are tested again by the posting, and its codes are turned into those of the
    // issue. A code that the checks above should have ruled out is thrown as an error, not
    // answered as a refusal, so it rolls back and reaches the caller as an exception.
    switch (posted.code) {
    case 0:
        break;
    case accounts::PostingYearClosed:
        refuseIssue(IssueYearClosed);
    case accounts::PostingVoucherMissing:
    case accounts::PostingVoucherFinal:
        refuseIssue(issue.opening ? int(OpeningVoucherFinal) : int(IssueVoucherUnavailable));
    case accounts::PostingNotPostable:
        refuseIssue(IssueBadLineAccount);
    case accounts::PostingPastLimit:
        refuseIssue(IssuePastLimit);
    default:
        throw std::logic_error("a checked money voucher's posting was refused");
    }

    // The new cheques' first rows at once, then each cheque that moves, then every line of the voucher in
    // one statement: a voucher of many lines costs a few statements, not a few a line.
    const auto chequeDate = [](const IssueLine& l) {
        // A missing or unreadable date gives an invalid value here, and the line's solar date is
        // then stored as NULL.
        return QDateTime::fromString(l.date.left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    };
    QVector<treasury::NewCheque> newCheques;
    // Holds the line index for each new cheque, as the two lists differ in length. For lines of
    // kinds 0, 1, 2, 1 it is {1, 3}. If the rows written are 501 and 502, chequeRows becomes {0,
    // 501, 0, 502}, and the loop over moved cheques then fills index 2.
    QVector<qsizetype> newChequeLine;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IssueLine& l = lines[i];
        if (l.kind != u"1"_s)
            continue;
        treasury::NewCheque c;
        c.type = receipt ? treasury::ReceivedCheque : treasury::IssuedCheque;
        c.vajhId = idVajh;
        c.number = l.number;
        c.dueDate = chequeDate(l);
        c.price = l.price;
        c.desc = l.desc;
        c.userCode = l.userCode;
        c.place = l.place;
        c.jary = l.jary;
        c.sayad = l.sayad;
        c.city = l.city;
        c.ozName = l.ozName;
        c.ozCode = l.ozCode;
        c.giverAccount = l.seAcc;
        c.holderAccount = l.dtAcc;
        c.bankAccount = l.bankAccount;
        // The reason the posting comes before the cheques: this key exists only once the document
        // is posted.
        c.voucherANum = posted.aNum;
        newCheques << c;
        newChequeLine << i;
    }
    // 0 marks a line without a cheque row and is stored as NULL further down.
    QVector<qint64> chequeRows(lines.size(), 0);
    const QVector<qint64> written = treasury::writeFirstChequeRows(db, newCheques);
    for (qsizetype n = 0; n < written.size(); ++n)
        chequeRows[newChequeLine[n]] = written[n];
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IssueLine& l = lines[i];
        if (l.kind != u"2"_s && l.kind != u"3"_s)
            continue;
        // On a receipt, kinds 2 and 3 both mean an issued cheque that came back. On a payment,
        // kind 2 returns a cheque to its owner and kind 3 passes it on.
        const int status =
            receipt ? treasury::ChequeIssuedReturned
                    : (l.kind == u"2"_s ? treasury::ChequeReturnedToOwner : treasury::ChequeEndorsed);
        const treasury::MovedCheque moved =
            treasury::moveCheque(db, {l.chequeRow, status, l.seAcc, l.dtAcc, posted.aNum, l.desc});
        // The cheque may have been moved since the line was entered. One such cheque refuses the
        // whole voucher, the posting included.
        if (!moved.moved())
            refuseIssue(IssueChequeChanged);
        chequeRows[i] = moved.newRow;
    }
    QVector<engine::Row> lineValues;
    lineValues.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QDateTime d = chequeDate(lines[i]);
        // Holds just what the temporary line lacks, with its V_SysNo as the key for the join
        // below. The NULLs are given a type, so that a missing value still matches its column.
        lineValues << engine::Row{
            lines[i].sysNo,
            d.isValid() ? QVariant(DateToSolarStr(d)) : QVariant(QMetaType::fromType<QString>()),
            chequeRows[i] > 0 ? QVariant(chequeRows[i]) : QVariant(QMetaType::fromType<qint64>())};
    }
    // The lines are copied inside the database, and only the solar date and the cheque row come
    // from the values. Inserting in V_SysNo order keeps the lines in the order they were entered,
    // which takeBack reverses when it undoes them.
    engine::execOverValues(db, lineValues, {u"BIGINT"_s, u"VARCHAR(10)"_s, u"BIGINT"_s}, uR"sql(
        INSERT INTO D_Vajh (V_Id, V_kind, V_Price, V_Date, V_ShDate, V_Desc, Ch_No, Se_Acc, Dt_Acc, Ch_Jary,
            Ch_Place, Ch_UserCode, Ch_P_AccBank, Ch_Sayad, Ch_City, Ch_OzName, Ch_OzCode,
            AutoId_SelectedExistsCheqe, Ch_AutoId, Bank_Cost)
        SELECT :V_Id, D.V_kind, D.V_Price, D.V_Date, T.column2, D.V_Desc, D.V_No, D.Se_Acc, D.Dt_Acc,
            D.Ch_Jary, D.Ch_Place, D.Ch_UserCode, D.Ch_P_AccBank, D.Ch_Sayad, D.Ch_City, D.Ch_OzName,
            D.Ch_OzCode, D.AutoId_SelectedExistsCheqe, T.column3, D.Bank_Cost
        FROM TmpDVajh D JOIN (VALUES %1) AS T ON T.column1 = D.V_SysNo
        WHERE D.V_Id = :Tmp
        ORDER BY D.V_SysNo)sql"_s,
                           {{u"V_Id"_s, idVajh}, {u"Tmp"_s, issue.tmpId}});

    if (receipt) {
        const auto links = db.query(uR"sql(
            SELECT Nu_Fo, TmpFo_ID, HowMoney FROM TmpFo_Vajh WHERE Id_Vajh = :Id AND HowMoney > 0
            ORDER BY TFV_ID)sql"_s,
                                    {{u"Id"_s, issue.tmpId}});
        qint64 linked = 0;
        // A link names either an issued sale or a temporary one, and the latter is looked up among
        // the invoices the caller has just issued. One that leads to no sale is refused. The
        // running sum may stay below the total but not pass it: with a total of 1000, links of 600
        // and 500 fail at the second, where the sum is 1100.
        for (const engine::Row& r : links.rows) {
            qint64 sale = r[0].toLongLong();
            if (r[0].isNull() || sale == 0)
                sale = issue.issuedInvoices.value(r[1].toLongLong(), 0);
            linked += r[2].toLongLong();
            if (sale == 0 || linked > total)
                refuseIssue(IssueLinksUnresolved);
            if (addSettlementLine(db, {number, total, sale, r[2].toLongLong(), 0, QString(), QString()}) !=
                SettlementAdded)
                refuseIssue(IssueLinksUnresolved);
        }
    }

    // After the posting, with the turnover rows locked by it: a second payment from the same box waits
    // for this one and then sees its turnover.
    if (!receipt) {
        // Each cash box or bank is listed once, however many lines pay from it. Only kind 0 lines
        // count, as cheque lines are not tested here.
        QStringList paying;
        for (const IssueLine& l : lines)
            if (l.kind == u"0"_s && !paying.contains(l.seAcc))
                paying << l.seAcc;
        // A balance of exactly zero is accepted. The figure already contains this voucher's price
        // and fee, so nothing is subtracted from it.
        for (const QString& acc : paying)
            if (db.scalar(uR"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = :Acc)sql"_s,
                          {{u"Acc"_s, acc}})
                    .toLongLong() < 0)
                refuseIssue(IssueOverdraws);
    }

    // The sale is marked with this receipt only if the voucher really has a link with an amount to
    // it. An update that changes no row means that the sale does not exist, and it is refused in
    // the same way.
    if (receipt && issue.paidSale > 0) {
        const engine::Params sale{{u"Id"_s, issue.tmpId}, {u"Fo"_s, issue.paidSale}, {u"Nu"_s, number}};
        if (db.scalar(uR"sql(SELECT COUNT(*) FROM TmpFo_Vajh WHERE Id_Vajh = :Id AND Nu_Fo = :Fo
                             AND HowMoney > 0)sql"_s,
                      sale)
                    .toLongLong() == 0 ||
            db.exec(uR"sql(UPDATE H_FO SET Nu_Money = :Nu WHERE NuFO = :Fo)sql"_s, sale) == 0)
            refuseIssue(IssueLinksUnresolved);
    }

    // Completes the header with what the posting returned. It comes before the hooks, so that they
    // see the finished voucher.
    db.exec(uR"sql(UPDATE H_Vajh SET S_A_Num = :A, IdLinkNumber = :Link WHERE Id_Vajh = :Id)sql"_s,
            {{u"A"_s, posted.aNum}, {u"Link"_s, posted.linkId}, {u"Id"_s, idVajh}});
    voucherIssued(db, {idVajh, number, posted.linkId});
    db.exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, issue.tmpId}});
    // Written in the same transaction as the voucher, so the record exists exactly when the issue
    // does. answeredBefore reads it when the same temporary id is sent again.
    core::recordTmpIssued(db, {core::TmpFamily::MoneyVoucher, issue.tmpId,
                               receipt ? core::TmpBecameReceipt : core::TmpBecamePayment,
                               QString::number(number), posted.mNum, QVariant(), number});
    return {MoneyVoucherIssued, number, posted.mNum, posted.aNum, idVajh, posted.linkId};
}

// Entry for the registered procedures. The number and voucher number are both input and output: 0
// asks the issue to choose, and the values actually used are sent back.
int issueProcedure(engine::ProcedureContext& ctx, MoneyDirection direction)
{
    MoneyVoucherIssue issue;
    issue.direction = direction;
    issue.tmpId = ctx.param(u"TmpId"_s).toLongLong();
    issue.number = ctx.param(u"Nu_Vajh"_s).toLongLong();
    issue.voucherNumber = ctx.param(u"Sg_Nu_Sanad"_s).toLongLong();
    issue.paidSale = ctx.param(u"Nu_Fo"_s).toLongLong();
    // Tested before anything else, because the temporary voucher is already gone after a success
    // and the issue would answer that there is no header.
    if (answeredBefore(ctx, direction, issue.tmpId))
        return int(IssueIssuedAlready);
    // A refusal thrown by the body reaches the engine's call, which rolls the procedure back.
    const IssuedMoneyVoucher out = issueBody(ctx.db, issue);
    ctx.setOutput(u"Nu_Vajh"_s, out.number);
    ctx.setOutput(u"Sg_Nu_Sanad"_s, out.voucherNumber);
    return out.code;
}

} // namespace

// Shared with the correction, whose copy is recorded by the same issue. If a record exists, the
// voucher number and the document number are put into the outputs named here. The empty names are
// recorded values that this family does not return.
bool answeredBefore(engine::ProcedureContext& ctx, MoneyDirection direction, qint64 tmpId)
{
    return core::answerIssuedBefore(ctx, core::TmpFamily::MoneyVoucher, tmpId,
                                    direction == Receipt ? core::TmpBecameReceipt : core::TmpBecamePayment,
                                    {{}, u"Sg_Nu_Sanad"_s, {}, u"Nu_Vajh"_s});
}

// For server code that issues as one step of a larger transaction. A refusal is rolled back and
// returned with only its code set, so the caller must test issued() before using the other
// members. Any other exception is rolled back too and passed on.
IssuedMoneyVoucher issueMoneyVoucher(engine::Connection& db, const MoneyVoucherIssue& issue)
{
    db.begin();
    try {
        IssuedMoneyVoucher out = issueBody(db, issue);
        db.commit();
        return out;
    } catch (const engine::ProcedureRefused& r) {
        db.rollback();
        return {r.code};
    } catch (...) {
        db.rollback();
        throw;
    }
}

void registerMoneyVoucherIssue()
{
    engine::procedures().add(u"Sodore_vajh_Daryaftee"_s,
                             [](engine::ProcedureContext& ctx) { return issueProcedure(ctx, Receipt); });
    engine::procedures().add(u"Sodore_vajh_Pardakhtee"_s,
                             [](engine::ProcedureContext& ctx) { return issueProcedure(ctx, Payment); });
    engine::procedures().addFunction(u"TmpVajhOutcome"_s,
                                     core::tmpOutcomeFunction(core::TmpFamily::MoneyVoucher));
    // Needed for the repeat test: if an old id were given to a new temporary voucher,
    // answeredBefore would find the earlier record and report the new voucher as already issued.
    core::keepTmpIdsPastRecords(core::TmpFamily::MoneyVoucher);
}

} // namespace server::payments

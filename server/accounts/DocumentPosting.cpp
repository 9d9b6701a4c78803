#include "DocumentPosting.h"

#include "AccountTotals.h"
#include "ChartOfAccounts.h"
#include "TurnoverLimit.h"
#include "VoucherLineEdit.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "server/core/ServerClock.h"

#include <QSet>

#include "server/engine/BoundValues.h"
#include "server/engine/Engine.h"
#include "server/engine/Numbering.h"
#include <algorithm>
#include <map>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::accounts
{

namespace
{

QString linkColumn(DocumentLink link)
{
    switch (link) {
    case DocumentLink::DirectPosting:
        return u"DS_ID"_s;
    case DocumentLink::MoneyVoucher:
        return u"NuMoney"_s;
    case DocumentLink::ChequeChange:
        return u"NuCsc"_s;
    case DocumentLink::Purchase:
        return u"NuKH"_s;
    case DocumentLink::Sale:
        return u"NuFO"_s;
    case DocumentLink::PurchaseReturn:
        return u"NuBKH"_s;
    case DocumentLink::SaleReturn:
        return u"NuBFO"_s;
    case DocumentLink::ServicePurchase:
        return u"NuKH_S"_s;
    case DocumentLink::ServiceSale:
        return u"NuFO_S"_s;
    case DocumentLink::CounterSale:
        return u"NuTillery"_s;
    case DocumentLink::WarehouseNote:
        return u"NuGhabz"_s;
    case DocumentLink::CashierPayment:
        return u"NuCashierPay"_s;
    case DocumentLink::ExpenseInvoice:
        return u"Id_FZ"_s;
    case DocumentLink::Production:
        return u"NuManF"_s;
    case DocumentLink::Salary:
        return u"ID_P_Hoghogh"_s;
    }
    throw std::logic_error("unknown document link");
}

struct TargetVoucher {
    int code = 0;
    qint64 aNum = 0;
    qint64 mNum = 0;
};

// The voucher the lines go into; with `make` false one still to be made answers an aNum of 0.
TargetVoucher targetVoucher(engine::Connection& db, const DocumentPosting& posting, bool make = true)
{
    if (posting.voucherNumber != 0) {
        const auto r = db.query(uR"sql(SELECT A_Num, M_Num, Fiexd FROM HeadS WHERE M_Num = :M)sql"_s,
                                {{u"M"_s, posting.voucherNumber}});
        if (r.isEmpty())
            return {PostingVoucherMissing};
        if (r.rows[0][2].toInt() == 1)
            return {PostingVoucherFinal};
        return {0, r.rows[0][0].toLongLong(), r.rows[0][1].toLongLong()};
    }
    if (posting.whenZero == TargetRule::LastOpen && !saveEachActionAtSelfSanad(db)) {
        // The opening voucher and the special vouchers (closings) never take a document's lines; nor does
        // a voucher of another day: a document goes into the books on its own date, so the last open
        // voucher takes it only when it is of that date, and a new voucher of its date is made otherwise.
        const QString day =
            DateToSolarStr(posting.date.isValid() ? posting.date : QDateTime::currentDateTime());
        const auto last = db.query(uR"sql(
            SELECT H.A_Num, H.M_Num, H.Fiexd, H.User_FDate FROM HeadS H WHERE H.M_Num > 0 AND H.A_Num <> -1
            AND NOT EXISTS (SELECT 1 FROM Special_Voucher SV WHERE SV.M_Num = H.M_Num)
            ORDER BY H.M_Num DESC LIMIT 1)sql"_s);
        if (!last.isEmpty() && last.rows[0][2].toInt() == 0 && last.rows[0][3].toString().trimmed() == day)
            return {0, last.rows[0][0].toLongLong(), last.rows[0][1].toLongLong()};
    }
    if (!make)
        return {};
    const engine::ProcResult head = db.call(
        u"New_Heads"_s, {{u"Sg_NuSanad"_s, 0},
                         {u"Sg_Date_Sanad"_s, posting.date.isValid() ? QVariant(posting.date) : QVariant()}});
    if (head.returnValue < 0)
        return {head.returnValue};
    return {0, head.output(u"A_Num"_s).toLongLong(), head.output(u"M_Num"_s).toLongLong()};
}

// The lines in a few statements, each account's turnover once (in code order, the order lockAccounts takes
// the rows in) and the voucher's totals once: a document of a thousand lines costs a few statements, where a
// voucher procedure call per line summed the whole voucher again each time. The lines belong to the
// document: automatic, and linked, so the voucher editor keeps their accounts and amounts.
// False when the voucher was finalised meanwhile (its totals are not moved; the caller's transaction
// takes the lines back).
using Turnover = std::map<QString, std::pair<qint64, qint64>>; // per account: debit, credit

// Lines first to the end of `lines` appended under the link, a hundred a statement.
void insertDocumentLines(engine::Connection& db, qint64 aNum, qint64 linkId,
                         const QVector<PostingLine>& lines, int first, const QString& now)
{
    constexpr int kRowsPerStatement = 100; // 7 values a row: within every engine's parameter limit
    for (; first < lines.size(); first += kRowsPerStatement) {
        const int last = qMin(first + kRowsPerStatement, int(lines.size()));
        QString sql = uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, ExpenseCenter, Edit_FLag, Auto_Create, Act_Code,
                tarikh)
            VALUES )sql"_s;
        engine::Params p{{u"Num"_s, aNum}, {u"Link"_s, linkId}, {u"Now"_s, now}};
        for (int i = first; i < last; ++i) {
            const PostingLine& line = lines[i];
            const QString n = QString::number(i - first);
            if (i > first)
                sql += u", "_s;
            sql += uR"sql((:Num, :A%1, :T%1, :D%1, :C%1, :N%1, :E%1, 0, 1, :Link, :Now))sql"_s.arg(n);
            p.insert(u"A"_s + n, line.accCode.trimmed());
            p.insert(u"T"_s + n, line.credit ? 1 : 0);
            p.insert(u"D"_s + n, line.credit ? 0 : line.amount);
            p.insert(u"C"_s + n, line.credit ? line.amount : 0);
            p.insert(u"N"_s + n, line.note.trimmed());
            const QString centre = line.expenseCentre.trimmed();
            p.insert(u"E"_s + n,
                     centre.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(centre));
        }
        db.exec(sql, p);
    }
}

// Moves the accounts' totals and the voucher's by `turnover` (signed): every account in one statement, after
// the rows are locked in code order by one more, as every posting takes them (the order of an update's own
// locks is the engine's plan); the voucher's totals by the lines' own amounts: summed again from every line
// of a day's shared voucher, each document's cost would grow with the voucher, and a sum read before another
// document's commit would write its lines out. False when the voucher was finalised meanwhile (its totals
// are not moved; the caller's transaction takes the lines back).
bool moveDocumentTotals(engine::Connection& db, qint64 aNum, const Turnover& turnover)
{
    if (accountTotalsKept(db)) {
        QVector<engine::Row> rows;
        for (const auto& [acc, t] : turnover)
            if (t.first != 0 || t.second != 0)
                rows << engine::Row{acc, t.first, t.second};
        const QStringList types{u"VARCHAR(30)"_s, u"BIGINT"_s, u"BIGINT"_s};
        const qsizetype step = engine::boundRowsPerStatement(types.size());
        for (qsizetype first = 0; first < rows.size(); first += step) {
            const engine::BoundValues v =
                engine::boundValues(rows, first, std::min(first + step, rows.size()), types);
            db.query(uR"sql(
                SELECT Acc_Code FROM Accounting_Code WHERE Acc_Code IN (SELECT T.column1 FROM (VALUES %1) AS T)
                ORDER BY Acc_Code)sql"_s.arg(v.sql) +
                         db.dialect().forNoKeyUpdate(),
                     v.params);
            db.exec(uR"sql(
                UPDATE Accounting_Code SET Bedeh = Bedeh + T.column2, Bestan = Bestan + T.column3
                FROM (VALUES %1) AS T WHERE T.column1 = Accounting_Code.Acc_Code)sql"_s.arg(v.sql),
                    v.params);
        }
    }
    qint64 debit = 0;
    qint64 credit = 0;
    for (const auto& [acc, t] : turnover) {
        debit += t.first;
        credit += t.second;
    }
    return db.exec(uR"sql(
        UPDATE HeadS SET T_BEDEH = T_BEDEH + :D, T_BESTAN = T_BESTAN + :C,
            Balance = CASE WHEN T_BEDEH + :D = T_BESTAN + :C THEN 1 ELSE 0 END
        WHERE A_Num = :A AND Fiexd = 0)sql"_s,
                   {{u"D"_s, debit}, {u"C"_s, credit}, {u"A"_s, aNum}}) == 1;
}

// The lines in a few statements, each account's turnover once (in code order, the order lockAccounts takes
// the rows in) and the voucher's totals once: a document of a thousand lines costs a few statements, where a
// voucher procedure call per line summed the whole voucher again each time. The lines belong to the
// document: automatic, and linked, so the voucher editor keeps their accounts and amounts.
// False when the voucher was finalised meanwhile.
bool writeDocumentLines(engine::Connection& db, qint64 aNum, qint64 linkId, const QVector<PostingLine>& lines)
{
    insertDocumentLines(db, aNum, linkId, lines, 0, core::serverNow().iso);
    Turnover turnover;
    for (const PostingLine& line : lines) {
        auto& t = turnover[line.accCode.trimmed()];
        (line.credit ? t.second : t.first) += line.amount;
    }
    return moveDocumentTotals(db, aNum, turnover);
}

bool& linesRewrittenWhole()
{
    static bool whole = false;
    return whole;
}

// A corrected document's lines over the ones it posted before, in the same voucher: the n-th line of the
// posting takes the n-th line posted (in id order) when they differ, one set-based update for them all;
// the lines beyond the old ones are inserted, the old ones beyond the posting's deleted, each in one
// statement; the accounts and the voucher move by the difference. What stays is what the whole rewrite
// would have written again (account, side, amounts, description, centre, made by the document, no comment or
// mark), so the books read the same but for the kept lines' ids and times. Old lines in another voucher (a
// document whose voucher moved) are taken back and the posting written whole.
bool rewriteDocumentLines(engine::Connection& db, qint64 aNum, qint64 linkId,
                          const QVector<PostingLine>& lines)
{
    const engine::Params link{{u"Link"_s, linkId}};
    const engine::ResultSet old = db.query(uR"sql(
        SELECT ID, Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, ExpenseCenter, Edit_FLag, Auto_Create, Comment,
            RecVerify
        FROM Sanad WHERE Act_Code = :Link ORDER BY ID)sql"_s,
                                           link);
    const bool elsewhere = std::any_of(old.rows.cbegin(), old.rows.cend(),
                                       [&](const engine::Row& r) { return r[1].toLongLong() != aNum; });
    if (elsewhere || linesRewrittenWhole()) {
        removeDocumentLines(db, linkId, LinkRow::Keep);
        return writeDocumentLines(db, aNum, linkId, lines);
    }
    const QString now = core::serverNow().iso;
    Turnover turnover;
    const auto moveBy = [&](const QString& acc, qint64 debit, qint64 credit, int sign) {
        auto& t = turnover[acc];
        t.first += sign * debit;
        t.second += sign * credit;
    };
    const qsizetype kept = std::min(old.rows.size(), qsizetype(lines.size()));
    QVector<engine::Row> changed;
    for (qsizetype i = 0; i < old.rows.size(); ++i) {
        const engine::Row& o = old.rows[i];
        const QString oldAcc = o[2].toString().trimmed();
        if (i >= kept) {
            moveBy(oldAcc, o[4].toLongLong(), o[5].toLongLong(), -1);
            continue;
        }
        const PostingLine& line = lines[i];
        const QString acc = line.accCode.trimmed();
        const qint64 debit = line.credit ? 0 : line.amount;
        const qint64 credit = line.credit ? line.amount : 0;
        const QString note = line.note.trimmed();
        const QString centre = line.expenseCentre.trimmed();
        const bool same = oldAcc == acc && o[3].toInt() == (line.credit ? 1 : 0) &&
                          o[4].toLongLong() == debit && o[5].toLongLong() == credit &&
                          o[6].toString() == note && o[7].toString().trimmed() == centre &&
                          o[8].toInt() == 0 && o[9].toInt() == 1 && o[10].isNull() && o[11].toInt() == 0;
        if (same)
            continue;
        moveBy(oldAcc, o[4].toLongLong(), o[5].toLongLong(), -1);
        moveBy(acc, debit, credit, +1);
        changed << engine::Row{o[0].toLongLong(),
                               acc,
                               line.credit ? 1 : 0,
                               debit,
                               credit,
                               note,
                               centre.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                : QVariant(centre)};
    }
    for (qsizetype i = kept; i < lines.size(); ++i)
        moveBy(lines[i].accCode.trimmed(), lines[i].credit ? 0 : lines[i].amount,
               lines[i].credit ? lines[i].amount : 0, +1);
    // A reconciliation's unverified marks on the document's lines go, as with lines written anew.
    db.exec(uR"sql(
        DELETE FROM D_VB WHERE Verified = 0 AND Sanad_ID IN (SELECT ID FROM Sanad WHERE Act_Code = :Link))sql"_s,
            link);
    if (!changed.isEmpty())
        engine::execOverValues(
            db, changed,
            {u"BIGINT"_s, u"VARCHAR(30)"_s, u"INTEGER"_s, u"BIGINT"_s, u"BIGINT"_s, u"TEXT"_s, u"TEXT"_s},
            uR"sql(
            UPDATE Sanad SET Acc_Code = T.column2, Type = T.column3, BEDEH = T.column4, BESTAN = T.column5,
                NOTE = T.column6, ExpenseCenter = T.column7, Edit_FLag = 0, Auto_Create = 1, Comment = NULL,
                RecVerify = 0, tarikh = :Now
            FROM (VALUES %1) AS T WHERE Sanad.ID = T.column1)sql"_s,
            {{u"Now"_s, now}});
    if (old.rows.size() > kept)
        db.exec(uR"sql(DELETE FROM Sanad WHERE Act_Code = :Link AND ID >= :First)sql"_s,
                {{u"Link"_s, linkId}, {u"First"_s, old.rows[kept][0].toLongLong()}});
    insertDocumentLines(db, aNum, linkId, lines, int(kept), now);
    return moveDocumentTotals(db, aNum, turnover);
}

qint64 toWholeRial(qint64 raw)
{
    return Currency::fromRaw(raw).round(0, Rounding::HalfEven).raw();
}

} // namespace

QVector<PostingLine> inWholeRials(const QVector<PostingLine>& lines)
{
    // Each line to the rial, halves to even; a line that comes to nothing goes. What the rounding leaves
    // between the sides (a rial or so where several lines carried fractions) goes onto the largest line
    // of the lighter side, so the voucher balances in whole rials as the document did to the
    // ten-thousandth.
    QVector<PostingLine> out;
    out.reserve(lines.size());
    qint64 debit = 0, credit = 0;
    for (PostingLine line : lines) {
        line.amount = toWholeRial(line.amount);
        if (line.amount == 0)
            continue;
        (line.credit ? credit : debit) += line.amount;
        out << line;
    }
    if (debit != credit) {
        const bool toCredit = debit > credit;
        qsizetype largest = -1;
        for (qsizetype i = 0; i < out.size(); ++i)
            if (out[i].credit == toCredit && (largest < 0 || out[i].amount > out[largest].amount))
                largest = i;
        if (largest >= 0)
            out[largest].amount += toCredit ? debit - credit : credit - debit;
    }
    return out;
}

void lockAccounts(engine::Connection& db, QStringList codes)
{
    for (QString& code : codes)
        code = code.trimmed();
    codes.sort();
    codes.removeDuplicates();
    if (codes.isEmpty())
        return;
    // All of them in one statement. PostgreSQL locks the rows in the order the sorted select hands them
    // on, the lock an update of their balances takes, and writes no new version of them; SQLite's no-op
    // update takes the database's write lock before the balances are read (one account's statement each
    // and a new row version of each account on PostgreSQL before).
    QStringList markers;
    engine::Params p;
    for (int i = 0; i < codes.size(); ++i) {
        markers << u":C%1"_s.arg(i);
        p.insert(u"C%1"_s.arg(i), codes[i]);
    }
    const QString in = markers.join(u", "_s);
    if (db.dialect().kind() == engine::EngineKind::Postgres)
        db.query(u"SELECT Acc_Code FROM Accounting_Code WHERE Acc_Code IN (%1) ORDER BY Acc_Code"_s.arg(in) +
                     db.dialect().forNoKeyUpdate(),
                 p);
    else
        db.exec(u"UPDATE Accounting_Code SET Bedeh = Bedeh WHERE Acc_Code IN (%1)"_s.arg(in), p);
}

int firstUnpostableLine(engine::Connection& db, const QVector<PostingLine>& lines)
{
    // The accounts asked at once, each once, however many lines carry it.
    QStringList codes;
    for (const PostingLine& line : lines)
        codes << line.accCode.trimmed();
    QSet<QString> postable;
    for (const QString& code : postableAccounts(db, codes))
        postable.insert(code.trimmed());
    for (int i = 0; i < lines.size(); ++i)
        if (!postable.contains(lines[i].accCode.trimmed()))
            return i;
    return -1;
}

PreparedPosting preparePosting(engine::Connection& db, const DocumentPosting& posting)
{
    if (!db.inTransaction())
        throw std::logic_error("a document posts its voucher inside its own transaction");
    if (yearIsClosed(db))
        return {PostingYearClosed};
    if (posting.lines.isEmpty())
        return {PostingNoLines};
    qint64 debit = 0;
    qint64 credit = 0;
    for (const PostingLine& line : posting.lines) {
        if (line.amount <= 0)
            return {PostingBadAmount};
        (line.credit ? credit : debit) += line.amount;
    }
    // A document's voucher balances by construction: the lines it writes cancel each other.
    if (debit != credit)
        return {PostingUnbalanced};
    if (firstUnpostableLine(db, posting.lines) >= 0)
        return {PostingNotPostable};
    if (inWholeRials(posting.lines).isEmpty())
        return {PostingNoLines};
    const TargetVoucher target = targetVoucher(db, posting, false);
    if (target.code == 0 && turnoverPastLimit(db, posting.lines, target.aNum))
        return {PostingPastLimit};
    return {target.code, target.aNum, target.mNum};
}

PostedDocument postPrepared(engine::Connection& db, const DocumentPosting& posting,
                            const PreparedPosting& ready)
{
    if (ready.code != 0)
        return {ready.code};
    TargetVoucher target{0, ready.aNum, ready.mNum};
    if (target.aNum == 0) {
        target = targetVoucher(db, posting);
        if (target.code != 0)
            return {target.code};
    }
    const qint64 linkId = posting.linkId != 0
                              ? posting.linkId
                              : db.scalar(uR"sql(INSERT INTO LinkNumber ()sql"_s + linkColumn(posting.link) +
                                              uR"sql() VALUES (:Key) RETURNING LinkId)sql"_s,
                                          {{u"Key"_s, posting.documentKey}})
                                    .toLongLong();
    // Every amount a voucher holds is a whole rial.
    const QVector<PostingLine> lines = inWholeRials(posting.lines);
    const bool written = posting.replacesOwnLines && posting.linkId != 0
                             ? rewriteDocumentLines(db, target.aNum, linkId, lines)
                             : writeDocumentLines(db, target.aNum, linkId, lines);
    if (!written)
        return {PostingVoucherFinal};
    return {0, target.aNum, target.mNum, linkId};
}

PostedDocument postDocument(engine::Connection& db, const DocumentPosting& posting)
{
    return postPrepared(db, posting, preparePosting(db, posting));
}

bool documentLinesReconciled(engine::Connection& db, qint64 linkId)
{
    return db.scalar(uR"sql(
        SELECT COUNT(*) FROM D_VB V JOIN Sanad S ON S.ID = V.Sanad_ID
        WHERE S.Act_Code = :Link AND V.Verified = 1)sql"_s,
                     {{u"Link"_s, linkId}})
               .toInt() > 0;
}

void setDocumentLinesRewrittenWhole(bool whole)
{
    linesRewrittenWhole() = whole;
}

void removeDocumentLines(engine::Connection& db, qint64 linkId, LinkRow linkRow)
{
    // A line a finalised bank reconciliation verified would leave the operation short of it; the caller's
    // whole call is refused (the engine rolls it back) before anything is taken back.
    if (documentLinesReconciled(db, linkId))
        throw engine::EngineError(engine::Phase::Execute, kDocumentLinesReconciledText);
    const engine::Params link{{u"Link"_s, linkId}};
    if (accountTotalsKept(db)) {
        // Every account's totals in one statement, after its rows are locked in code order by one more
        // (the order in which the posting takes them): a document over many accounts costs two statements.
        db.query(uR"sql(
            SELECT Acc_Code FROM Accounting_Code
            WHERE Acc_Code IN (SELECT Acc_Code FROM Sanad WHERE Act_Code = :Link)
            ORDER BY Acc_Code)sql"_s +
                     db.dialect().forNoKeyUpdate(),
                 link);
        db.exec(uR"sql(
            UPDATE Accounting_Code SET Bedeh = Bedeh - T.D, Bestan = Bestan - T.C
            FROM (SELECT Acc_Code AS A, SUM(BEDEH) AS D, SUM(BESTAN) AS C FROM Sanad WHERE Act_Code = :Link
                  GROUP BY Acc_Code) AS T
            WHERE Accounting_Code.Acc_Code = T.A)sql"_s,
                link);
    }
    const auto vouchers = db.query(uR"sql(SELECT DISTINCT Num FROM Sanad WHERE Act_Code = :Link)sql"_s, link);
    db.exec(uR"sql(
        DELETE FROM D_VB WHERE Verified = 0 AND Sanad_ID IN (SELECT ID FROM Sanad WHERE Act_Code = :Link))sql"_s,
            link);
    db.exec(uR"sql(DELETE FROM Sanad WHERE Act_Code = :Link)sql"_s, link);
    for (const auto& row : vouchers.rows)
        refreshVoucherTotals(db, row[0].toLongLong());
    if (linkRow == LinkRow::Remove)
        db.exec(uR"sql(DELETE FROM LinkNumber WHERE LinkId = :Link)sql"_s, link);
}

bool saveEachActionAtSelfSanad(engine::Connection& db)
{
    return db.scalar(uR"sql(
            SELECT O.SaveEachActionAtSelfSanad FROM %1.Co_Options O JOIN %1.Years Y ON Y.Co_Id = O.Co_Id
            WHERE LOWER(Y.Year_DbNAme) = LOWER(:DbName))sql"_s.arg(engine::kMasterDb),
                     {{u"DbName"_s, db.database()}})
               .toInt() == 1;
}

qint64 dayOpenVoucher(engine::Connection& db, const QString& solarDay)
{
    engine::allocateNumber(db, u"HeadS.DailyVoucher"_s);
    const auto last = db.query(uR"sql(
        SELECT H.M_Num, H.User_FDate, H.Fiexd FROM HeadS H
        WHERE H.M_Num > 0 AND H.A_Num <> -1
          AND NOT EXISTS (SELECT 1 FROM Special_Voucher SV WHERE SV.M_Num = H.M_Num)
        ORDER BY H.M_Num DESC LIMIT 1)sql"_s);
    if (last.isEmpty() || last.rows[0][1].toString() != solarDay || last.rows[0][2].toInt() == 1)
        return 0;
    return last.rows[0][0].toLongLong();
}

qint64 documentLinkId(engine::Connection& db, DocumentLink link, const QVariant& documentKey)
{
    return db
        .scalar(uR"sql(SELECT MIN(LinkId) FROM LinkNumber WHERE )sql"_s + linkColumn(link) + u" = :Key"_s,
                {{u"Key"_s, documentKey}})
        .toLongLong();
}

} // namespace server::accounts

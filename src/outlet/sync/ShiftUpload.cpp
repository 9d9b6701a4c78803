// The closed shifts' upload: each closing record's sales and returns become documents of the head office,
// one temporary invoice per customer account, then the record is marked sent and its cash-count summary
// follows. Exactly once: every attempt begins with del_OzPrePosShift, which makes the head office forget
// whatever an earlier attempt of the same record left (issued documents included), and the mark, with
// every customer's operation id, is one procedure call written only after both halves were issued.
#include "OutletSyncData.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"

using namespace Qt::Literals::StringLiterals;

// Identifies one closing record by shift, cash station and cashier. The clean-up call needs only
// these three values, so a record can be built and used before its two date fields are filled.
struct TOutletSyncData::ShiftRecord {
    qint32 shift = 0;
    QString station, cashier;
    QString dateText; // Gregorian "yyyy/MM/dd", as it travels
    // The same day as dateText, kept as a date because the closing log line shows it in the solar
    // calendar.
    QDate date;
    // The names S, C and R must match the placeholders of the queries that take this key; a query
    // that also needs the account builds its own parameter set.
    engine::Params key() const { return {{u"S"_s, shift}, {u"C"_s, station}, {u"R"_s, cashier}}; }
};

namespace
{

const QString kShiftUploadDone = u"عملیات ارسال شیفت های بسته شده به اتمام رسید"_s;
const QString kShiftUploadStopped = u"در ارسال شیفتهای بسته شده خطایی رخ داده و عملیات متوقف گردید."_s;

// The texts of the line-batch refusals the contract names; empty for any other code.
QString batchRefusalText(qint64 code)
{
    switch (code) {
    case -1:
        return u"انبار مجازی شعبه تعریف نشده است."_s;
    case -2:
        return u"شاخص رکورد به درستی برای مرکز ارسال نشده است"_s;
    case -4:
        return u"تعداد رکورد ارسال شده به درستی به مرکز نرسیده است"_s;
    case -8:
    case -16:
        return u"سرجمع رکوردهای ارسال شده صحیح نمی باشد"_s;
    // The empty text tells SendLineBatches that it has no specific wording and must fall back on
    // its general one.
    default:
        return {};
    }
}

// A quantity column read as a double (REAL), as the exact decimal it was written as.
Currency quantityOf(const QVariant& v)
{
    return Currency::fromDouble(v.toDouble(), Rounding::HalfUp);
}

// Money columns hold the raw integer of a Currency, so they are read as integers and no rounding
// takes place. A NULL column reads as 0. A quantity column must go through quantityOf instead.
Currency moneyOf(const QVariant& v)
{
    return Currency::fromRaw(v.toLongLong());
}

} // namespace

// Builds the document lines of one customer account within one closing record and cuts them into
// batches for SendLineBatches. Sales are found by the keys in their own header, returns through
// the Pos_BVajh rows that tie a return invoice to the shift. Both queries deliver the same four
// columns in the same order, so one loop serves both. The full ORDER BY keeps the line order
// stable when the same record is uploaded again.
QList<soap::LineBatch> ShiftDocumentBatches(engine::Connection& c, qint32 shift, const QString& station,
                                            const QString& cashier, const QString& account, bool returns)
{
    const engine::Params p{{u"S"_s, shift}, {u"C"_s, station}, {u"R"_s, cashier}, {u"A"_s, account}};
    // One query: an item comes once per distinct price and unit discount.
    const engine::ResultSet r = returns ? c.query(uR"sql(
        SELECT D.K_Code, SUM(D.K_Qty1) AS Qty, D.Price_BFO AS Price, D.Price_Takhfif AS C
        FROM D_BFO D JOIN H_BFO H ON H.Id_BFO = D.Id_BFO JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE H.Credit_AccCode = :A
          AND H.Id_BFO IN (SELECT B.HBFO_Id FROM Pos_BVajh B
                           WHERE B.PSh_ID = :S AND B.PBV_Cash_Code = :C AND B.PBV_Cashier_Code = :R)
        GROUP BY D.K_Code, D.Price_BFO, D.Price_Takhfif
        ORDER BY D.K_Code, D.Price_BFO, D.Price_Takhfif)sql"_s,
                                                  p)
                                        : c.query(uR"sql(
        SELECT D.K_Code, SUM(D.K_Qty1) AS Qty, D.Price_Tillery AS Price, SUM(D.Sum_Takhfif) AS C
        FROM D_Tillery D JOIN H_Tillery T ON T.R_ID = D.Id_R
        WHERE T.PSh_ID = :S AND T.Cash_Code = :C AND T.Cashier_Code = :R AND T.Debit_AccCode = :A
        GROUP BY D.K_Code, D.Price_Tillery, D.Price_Takhfif
        ORDER BY D.K_Code, D.Price_Tillery, D.Price_Takhfif)sql"_s,
                                                  p);
    // The fourth column differs in meaning: returns carry the discount of one unit, sales the
    // summed discount of the grouped lines. Three returned pieces with a unit discount of 50
    // arrive here as 50, not 150, and this is why the third sum is chosen by document kind below.
    QList<soap::BatchLine> lines;
    lines.reserve(r.rowCount());
    for (const engine::Row& row : r.rows)
        lines << soap::batchLine(row[0].toString(), quantityOf(row[1]), moneyOf(row[2]), moneyOf(row[3]));
    // The product rule here is truncation, while the stock count passes HalfUp to the same
    // function. The sums made under this rule are the ones later sent with the issue call, so
    // changing it changes the document totals.
    return soap::lineBatches(lines, soap::ProductRule::Truncate,
                             returns ? soap::ThirdSum::AtimesC : soap::ThirdSum::C);
}

// Sends the batches in order, one call each, and stops at the first that is not accepted. The sums
// are added to what totals already holds, so the caller passes a fresh object. An empty list makes
// no call and returns true; a caller for whom that is an error has to test for it first.
bool TOutletSyncData::SendLineBatches(qint64 tmpId, const QList<soap::LineBatch>& batches,
                                      BatchTotals& totals, const QString& otherNegative)
{
    // An empty otherNegative also selects the way failures are logged: the stock count passes none
    // and gets plain messages, the shift upload passes its own fallback text and gets error
    // entries with the answer code.
    const bool request = otherNegative.isEmpty();
    for (const soap::LineBatch& batch : batches) {
        soap::Record rq = Request(u"N_TmpBill_Record"_s);
        rq.setInteger(u"Tmp_Id"_s, tmpId).setText(u"streamedParams"_s, batch.text);
        QString failure;
        const std::optional<soap::Record> rs = Call(rq, &failure);
        if (!rs) {
            if (request)
                LogBadMessage(u"TN_TmpBill_Record"_s, failure);
            else
                LogBadMessage(u"TN_TmpBill_RecordResponse"_s, failure,
                              u"خطا در هنگام ارسال رکوردهای فاکتور به مرکز"_s);
            return false;
        }
        const qint64 answer = rs->integer(u"N_TmpBill_RecordResult"_s);
        // Only 1 accepts: a document whose batch was answered otherwise would be issued short of its lines.
        if (answer != 1) {
            const QString text = batchRefusalText(answer);
            if (request) {
                // A known code gives two lines here, the specific reason and then the general one;
                // an unknown code gives only the general one.
                if (!text.isEmpty())
                    LogGoodMessage(text);
                LogGoodMessage(u"عدم توانایی ارسال سفارشات "_s);
            } else {
                LogBadMessage(u"TN_TmpBill_RecordResponse"_s,
                              u"TN_TmpBill_RecordResponse Result Values : "_s + QString::number(answer),
                              text.isEmpty() ? otherNegative : text);
            }
            return false;
        }
        // Only accepted batches are counted. Two batches with s1 of 2 and 3 leave 5, which the
        // shift upload sends as _Items with the issue call.
        totals.s1 += batch.s1;
        totals.s2 += batch.s2;
        totals.s3 += batch.s3;
    }
    return true;
}

// Asks the head office to drop everything it holds for this record. It runs before each upload and
// again after a failed half. The later calls ignore the result, because the next attempt starts
// with the same clean-up and does not go on unless it succeeds.
bool TOutletSyncData::CleanShiftAtCenter(const ShiftRecord& record)
{
    soap::Record rq = Request(u"del_OzPrePosShift"_s);
    rq.setInteger(u"PosShiftID"_s, record.shift)
        .setText(u"OzChCode"_s, record.station)
        .setText(u"OzChrCode"_s, record.cashier);
    QString failure;
    const std::optional<soap::Record> rs = Call(rq, &failure);
    if (!rs) {
        LogBadMessage(u"del_OzPrePosShift"_s, failure);
        return false;
    }
    const qint64 answer = rs->integer(u"del_OzPrePosShiftResult"_s);
    // Zero counts as a failure too; only a positive answer lets the upload go on.
    if (answer <= 0) {
        LogBadMessage(u"del_OzPrePosShift"_s, u"del_OzPrePosShiftResult : "_s + QString::number(answer));
        return false;
    }
    return true;
}

// One half of a closing record: the sales (returns false) or the returns, one temporary invoice and one
// issue per customer account. `acts` gains (kind, account, party, operation id) per customer issued.
bool TOutletSyncData::UploadShiftDocuments(const ShiftRecord& record, bool returns, QList<QVariantList>& acts)
{
    // The groups are copied out of the database callback first, so the calls to the head office
    // below are made outside it.
    engine::ResultSet groups;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // Returns select a constant 0 as UnTakhfif only to keep the columns alike; the value is
        // sent for sales alone.
        groups = returns ? c.query(uR"sql(
            SELECT GA.G_Code, H.Credit_AccCode AS AccCode, 0 AS UnTakhfif
            FROM H_BFO H JOIN Guys_Acc GA ON GA.Acc_Code = H.Credit_AccCode
            WHERE H.Id_BFO IN (SELECT B.HBFO_Id FROM Pos_BVajh B
                               WHERE B.PSh_ID = :S AND B.PBV_Cash_Code = :C AND B.PBV_Cashier_Code = :R)
            GROUP BY GA.G_Code, H.Credit_AccCode
            ORDER BY GA.G_Code, H.Credit_AccCode)sql"_s,
                                   record.key())
                         : c.query(uR"sql(
            SELECT GA.G_Code, T.Debit_AccCode AS AccCode, COALESCE(SUM(T.UnTakhfif), 0) AS UnTakhfif
            FROM H_Tillery T JOIN Guys_Acc GA ON GA.Acc_Code = T.Debit_AccCode
            WHERE T.PSh_ID = :S AND T.Cash_Code = :C AND T.Cashier_Code = :R
            GROUP BY GA.G_Code, T.Debit_AccCode
            ORDER BY GA.G_Code, T.Debit_AccCode)sql"_s,
                                   record.key());
    });
    // A half without documents is a success: nothing is added to acts, and the act id member keeps
    // the -1 set at the start of the upload. Only missing returns are logged.
    if (groups.isEmpty()) {
        if (returns)
            LogGoodMessage(u"در شیفت شماره %1 هیچ فاکتور برگشت از فروشی ثبت نشده است"_s.arg(record.shift));
        return true;
    }
    // This one name drives the call, the name of its result field (with "Result" added) and the
    // log tag (with "Response" added), so all three follow from the choice made here.
    const QString issue = returns ? u"sodore_OzBFo"_s : u"sodore_OzFo"_s;
    // Each customer goes through three steps: open a temporary invoice, fill it with line batches,
    // issue it. A failure returns at once and leaves the customers already issued in place;
    // withdrawing them is left to the caller's clean-up.
    for (int g = 0; g < groups.rowCount(); ++g) {
        const QString party = groups.value(g, u"G_Code"_s).toString();
        const QString account = groups.value(g, u"AccCode"_s).toString();

        soap::Record open = Request(u"New_TmpHFactor"_s);
        open.setText(u"GCode"_s, party).setText(u"FactorDate"_s, record.dateText);
        const std::optional<soap::Record> opened = Call(open);
        // A failed call becomes 0 and so shares the exit with a refused one, since a usable
        // temporary id is positive.
        const qint64 tmpId = opened ? opened->integer(u"New_TmpHFactorResult"_s) : 0;
        if (tmpId <= 0)
            return false;

        QList<soap::LineBatch> batches;
        m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            batches = ShiftDocumentBatches(c, record.shift, record.station, record.cashier, account, returns);
        });
        BatchTotals totals;
        // The fallback text must not be empty, or SendLineBatches would switch to the stock
        // count's way of logging.
        if (!SendLineBatches(tmpId, batches, totals,
                             returns ? u"عدم توانایی در ارسال رکوردهای فاکتور"_s
                                     : u"عدم توانایی ارسال رکوردهای فاکتور "_s))
            return false;

        // The three totals are the sums over the batches just accepted, not a fresh query, so they
        // describe the lines that were really sent under this temporary id.
        soap::Record rq = Request(issue);
        rq.setInteger(u"Tmp_Id"_s, tmpId)
            .setInteger(u"OzNuShift"_s, record.shift)
            .setText(u"OzChCode"_s, record.station)
            .setText(u"OzChrCode"_s, record.cashier)
            .setDecimal(u"_Items"_s, totals.s1)
            .setDecimal(u"_SPrice"_s, totals.s2)
            .setDecimal(u"_STakh"_s, totals.s3);
        // The invoice-level discount is not part of the lines, so it travels separately, summed
        // over all invoices of this customer in the record: two invoices with 100 and 250 give
        // 350.
        if (!returns)
            rq.setDecimal(u"_UnTack"_s, moneyOf(groups.value(g, u"UnTakhfif"_s)))
                .setText(u"_Desc"_s, u"فاکتورهای فروش شیفت "_s + QString::number(record.shift) +
                                         u"مربوط به شخص "_s + party);
        QString failure;
        const std::optional<soap::Record> rs = Call(rq, &failure);
        const QString response = issue + u"Response"_s;
        // A reference to the member of the current half. With several customers it ends up holding
        // the last id only: ids 71 and 72 leave 72 here, while acts keeps both rows.
        qint32& actId = returns ? ActBFOID : ActFOID;
        if (!rs) {
            actId = -1;
            LogBadMessage(response, failure, u"Error in Exec "_s + response);
            return false;
        }
        const qint64 result = rs->integer(issue + u"Result"_s);
        // The result field decides whether the document was issued; OzActID is read only after it
        // has proved positive.
        if (result <= 0) {
            actId = -1;
            LogBadMessage(response, u"Error in %1 Result Value From Web Server is : "_s.arg(
                                        returns ? u"Sodore_OzBFo"_s : u"Sodore_OzFo"_s) +
                                        QString::number(result));
            return false;
        }
        actId = qint32(rs->integer(u"OzActID"_s));
        // The order of these four values must match the column names given to actRows before the
        // mark call.
        acts << QVariantList{returns ? u"BFO"_s : u"FO"_s, account, party, qint64(actId)};
    }
    return true;
}

// Uploads one closing record: connect, send summaries still due, clean up, issue sales, issue
// returns, mark, send the cash-count summary. The steps depend on this order: the mark needs the
// act ids of both halves, and the summary follows only a marked record.
bool TOutletSyncData::SendClosedShiftDataToCenter(qint32 shiftId, const QString& chCode,
                                                  const QString& chrCode,
                                                  const QString& /*shiftDate: read from the header*/)
{
    // Reset for every record, so that a half without documents is marked with -1 and not with the
    // id of the record sent before it.
    ActFOID = -1;
    ActBFOID = -1;
    if (!ConnectToCenter())
        return false;
    SendDueShiftData();

    ShiftRecord record{shiftId, chCode, chrCode, {}, {}};
    // Logs the closing line and passes the result through. Every exit from here on uses it; a
    // failed connection above returns without that line.
    const auto finish = [&](bool done) {
        LogGoodMessage(done ? kShiftUploadDone : kShiftUploadStopped);
        return done;
    };
    // Without the clean-up a resend would issue the shift's sales at the head office a second time.
    if (!CleanShiftAtCenter(record))
        return finish(false);

    QVariant stored;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        stored = c.scalar(uR"sql(SELECT SUBSTR(ShiftDate, 1, 10) FROM Pos_ShiftH WHERE PSh_ID = :S)sql"_s,
                          {{u"S"_s, shiftId}});
    });
    // The first ten characters must read as an ISO date: "2024-03-20 00:00:00" is cut to
    // "2024-03-20" and travels as "2024/03/20". A NULL or unreadable header date falls back to
    // today's date.
    record.date = stored.isNull() ? QDate() : QDate::fromString(stored.toString(), u"yyyy-MM-dd"_s);
    if (!record.date.isValid())
        record.date = Today();
    record.dateText = record.date.toString(u"yyyy/MM/dd"_s);

    // Filled by both halves, sales first, and used only when both have succeeded.
    QList<QVariantList> acts;
    try {
        // When sales fail, the returns are not tried. The clean-up that follows withdraws the
        // customers issued before the failure.
        if (!UploadShiftDocuments(record, false, acts)) {
            LogGoodMessage(u"عملیات ارسال فروش با شکست مواجه شد : شماره شیفت "_s + QString::number(shiftId));
            CleanShiftAtCenter(record);
            return finish(false);
        }
        if (!UploadShiftDocuments(record, true, acts)) {
            LogGoodMessage(u"عملیات ارسال برگشت از فروش با شکست مواجه شد : شماره شیفت "_s +
                           QString::number(shiftId));
            CleanShiftAtCenter(record);
            return finish(false);
        }
    } catch (const std::exception& e) {
        // A read of the outlet's own books failed: nothing is marked, the next attempt starts clean.
        LogBadMessage(u"SendClosedShiftDataToCenter"_s, QString::fromUtf8(e.what()));
        CleanShiftAtCenter(record);
        return finish(false);
    }

    // The mark, every customer's id and the summary still due, in one call.
    engine::ResultSet actRows;
    // These names are positional: they label the values in the order in which UploadShiftDocuments
    // appended them.
    actRows.columns = {u"Doc_Kind"_s, u"Acc_Code"_s, u"G_Code"_s, u"OzActID"_s};
    for (const QVariantList& a : acts)
        actRows.rows << engine::Row(a.begin(), a.end());
    QString markFailure;
    const int marked = CallMark(u"Oz_MarkShiftSent"_s,
                                {{u"PSh_ID"_s, shiftId},
                                 {u"Ch_Code"_s, chCode},
                                 {u"Chr_Code"_s, chrCode},
                                 {u"CntFoActID"_s, ActFOID},
                                 {u"CntBFoActID"_s, ActBFOID},
                                 {u"ShiftDate"_s, record.dateText},
                                 {u"Acts"_s, QVariant::fromValue(actRows)}},
                                markFailure);
    // Any value other than 1 is a failure. If the call gave no error text, the returned value
    // itself is logged.
    if (marked != 1) {
        // Not marked: the record is sent again in full, which the clean-up makes safe.
        LogBadMessage(u"Oz_MarkShiftSent"_s, markFailure.isEmpty()
                                                 ? u"Oz_MarkShiftSent : "_s + QString::number(marked)
                                                 : markFailure);
        return finish(false);
    }

    // The record is already marked here, so a summary that fails makes this method return false
    // without undoing the upload. The summary is then a matter for SendDueShiftData, not for a
    // second upload of the documents.
    const bool done = SendMiniShiftDataToCenter(shiftId, chCode, chrCode, record.dateText);
    LogGoodMessage(u" شیفت شماره "_s + QString::number(shiftId) + u" به تاریخ "_s +
                   DateToSolarStr(record.date) + u" ارسال شد"_s);
    return finish(done);
}

// Sends the summary of a single record, connecting first and letting a refusal be shown to the
// user.
bool TOutletSyncData::SendMiniShiftDataToCenter(qint32 shiftId, const QString& chCode, const QString& chrCode,
                                                const QString& shiftDate)
{
    if (!ConnectToCenter())
        return false;
    return ShiftDataCall(shiftId, chCode, chrCode, shiftDate, true);
}

// Reads the cash count and the invoice totals of one record, sends them and marks the summary as
// delivered. The caller must have connected already. The result tells whether the head office took
// the summary; showRefusal decides whether a refusal is shown, which the pass over due summaries
// turns off.
bool TOutletSyncData::ShiftDataCall(qint32 shiftId, const QString& chCode, const QString& chrCode,
                                    const QString& shiftDate, bool showRefusal)
{
    const engine::Params key{{u"S"_s, shiftId}, {u"C"_s, chCode}, {u"R"_s, chrCode}};
    QList<soap::CashCountRow> cash;
    qint64 foNumber = 0, bfoNumber = 0;
    Currency foAmount, bfoAmount;
    try {
        m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            // The rows are appended, so the list is emptied first; running the callback again
            // would otherwise double the cash count.
            cash.clear();
            for (const engine::Row& row : c.query(uR"sql(
                SELECT V.Cs_AccCode, TRIM(A.Acc_Name), V.SayByChrAmount, V.ChrRealVajh, V.SysFinalValue
                FROM Pos_ShiftVajh V JOIN Accounting_Code A ON A.Acc_Code = V.Cs_AccCode
                WHERE V.PSh_HID = :S AND V.Ch_Code = :C AND V.Chr_Code = :R
                ORDER BY V.PShV_RowID)sql"_s,
                                                  key)
                                              .rows)
                cash << soap::CashCountRow{row[0].toString(), row[1].toString(), moneyOf(row[2]),
                                           moneyOf(row[3]), moneyOf(row[4])};
            // Without cash-count rows there is no summary to send, so the totals are not read and
            // the method returns false below.
            if (cash.isEmpty())
                return;
            // The payable amount is price plus Tot_Af and tax, less both discounts and Tot_Ka.
            // With 1000, 50 and 90 added and 30, 20 and 10 taken off it is 1080. The aggregate
            // yields one row even without invoices, and COALESCE turns its NULL sums into 0.
            const engine::ResultSet sales = c.query(uR"sql(
                SELECT COUNT(*) AS N,
                       COALESCE(SUM(SumPrice), 0) + COALESCE(SUM(Tot_Af), 0) + COALESCE(SUM(Sum_Tax), 0)
                     - COALESCE(SUM(UnTakhfif), 0) - COALESCE(SUM(SumTakhfif), 0) - COALESCE(SUM(Tot_Ka), 0) AS Amount
                FROM H_Tillery WHERE PSh_ID = :S AND Cash_Code = :C AND Cashier_Code = :R)sql"_s,
                                                    key);
            foNumber = sales.value(0, u"N"_s).toLongLong();
            foAmount = moneyOf(sales.value(0, u"Amount"_s));
            // The same balance as for sales, written per invoice: 1000 - (30 + 20) + 90 + 50 - 10
            // is again 1080. The shift keys are on Pos_BVajh, so the count follows its rows.
            const engine::ResultSet returns = c.query(uR"sql(
                SELECT COUNT(*) AS N,
                       COALESCE(SUM(H.SumPrice - (H.UnTakhfif + H.SumTakhfif) + H.Sum_Tax + H.Tot_Af - H.Tot_Ka), 0)
                           AS Amount
                FROM Pos_BVajh B JOIN H_BFO H ON H.Id_BFO = B.HBFO_Id
                WHERE B.PSh_ID = :S AND B.PBV_Cash_Code = :C AND B.PBV_Cashier_Code = :R)sql"_s,
                                                      key);
            bfoNumber = returns.value(0, u"N"_s).toLongLong();
            bfoAmount = moneyOf(returns.value(0, u"Amount"_s));
        });
    } catch (const std::exception& e) {
        LogBadMessage(u"OzSetShiftData"_s, QString::fromUtf8(e.what()),
                      u"خطا در ارسال داده های مربوط به خلاصه عملکرد شیفت "_s);
        return false;
    }
    if (cash.isEmpty())
        return false;

    LogGoodMessage(u"ارسال خلاصه عملکرد شیفت به مرکز"_s);
    soap::Record rq = Request(u"OzSetShiftData"_s);
    rq.setInteger(u"OzShiftID"_s, shiftId)
        .setText(u"OzChCode"_s, chCode)
        .setText(u"OzChrCode"_s, chrCode)
        .setText(u"ShiftDate"_s, shiftDate)
        .setText(u"ShiftVajhDetail"_s, soap::cashCountDetail(cash))
        .setInteger(u"TotFoNumber"_s, foNumber)
        .setNumber(u"TotFoAmount"_s, foAmount.toDouble())
        .setInteger(u"TotBfoNumber"_s, bfoNumber)
        .setNumber(u"TotBfoAmount"_s, bfoAmount.toDouble())
        .setNumber(u"TotHazine"_s, 0)
        .setNumber(u"TotDaramad"_s, 0);
    QString failure;
    const std::optional<soap::Record> rs = Call(rq, &failure);
    if (!rs) {
        LogBadMessage(u"OzSetShiftData"_s, failure, u"خطا در ارسال داده های مربوط به خلاصه عملکرد شیفت "_s);
        return false;
    }
    // Only a negative answer refuses here; zero is accepted, unlike in the clean-up and issue
    // calls.
    if (rs->integer(u"OzSetShiftDataResult"_s) < 0) {
        if (showRefusal)
            m_report.Message(*this, u"در ارسال خلاصه عملکرد شیفت خطایی رخ داده است."_s);
        return false;
    }
    LogGoodMessage(u"خلاصه عملکرد شیفت به مرکز بدرستی ارسال شد"_s);
    QString markFailure;
    if (CallMark(u"Oz_ShiftDataSent"_s,
                 {{u"PSh_ID"_s, shiftId}, {u"Ch_Code"_s, chCode}, {u"Chr_Code"_s, chrCode}},
                 markFailure) != 1)
        // Still due: sent again with the next upload, which the head office takes as the latest.
        LogBadMessage(u"Oz_ShiftDataSent"_s, markFailure);
    // True even if the local mark failed, because the head office has the summary.
    return true;
}

// The summaries of records marked sent whose summary the head office has not accepted yet. Once per
// engine: a console run that sends many records tries them once.
void TOutletSyncData::SendDueShiftData()
{
    if (m_dueShiftDataSent)
        return;
    // Set before the query, so a failed read or a refused summary is not tried again by this
    // object.
    m_dueShiftDataSent = true;
    engine::ResultSet due;
    try {
        m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            due = c.query(uR"sql(
                SELECT PSh_ID, Ch_Code, Chr_Code, ShiftDate FROM OzShiftDataDue
                ORDER BY PSh_ID, Ch_Code, Chr_Code)sql"_s);
        });
    } catch (const std::exception& e) {
        LogBadMessage(u"OzShiftDataDue"_s, QString::fromUtf8(e.what()));
        return;
    }
    // The results are ignored on purpose of the loop: one refused summary must not hold back the
    // others or the upload that called this.
    for (const engine::Row& row : due.rows)
        ShiftDataCall(row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toString(), false);
}

// Sends the closed records of one shift that are still unsent. Having nothing to send counts as
// success; sendShift becomes false only when the shift has records but none of them is waiting.
bool TOutletSyncData::SendCloseOneShiftDataToCenter(qint32 shiftId, bool& sendShift)
{
    sendShift = true;
    engine::ResultSet any, open;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // Two queries tell apart a shift with no records at all and one whose records are all open
        // or already sent, since each gets its own message.
        any = c.query(uR"sql(SELECT 1 FROM Pos_ShiftD WHERE PSh_HID = :S LIMIT 1)sql"_s, {{u"S"_s, shiftId}});
        open = c.query(uR"sql(
            SELECT D.Ch_Code, D.Chr_Code FROM Pos_ShiftD D
            WHERE D.PSh_HID = :S AND D.CloseTime IS NOT NULL AND D.SToCnt = 0 AND D.SToCntDate IS NULL
            ORDER BY D.Psh_RowID)sql"_s,
                       {{u"S"_s, shiftId}});
    });
    if (any.isEmpty()) {
        m_report.Message(*this, u"در شیفت مورد نظر عملکردی ثبت نشده است"_s);
        return true;
    }
    if (open.isEmpty()) {
        const QString none = u"هیج شیفت بسته شده ای برای ارسال به مرکز وجود ندارد"_s;
        LogGoodMessage(none);
        m_report.Message(*this, none);
        sendShift = false;
        return true;
    }
    bool answer = true;
    // Stops at the first failed record. Those sent before it keep their own mark, as each record
    // is marked separately.
    for (const engine::Row& row : open.rows) {
        // The header's date travels; the argument is not read.
        answer = SendClosedShiftDataToCenter(shiftId, row[0].toString(), row[1].toString(), QString());
        if (!answer)
            break;
    }
    return answer;
}

// Sends every shift that has an unsent record meeting one of three conditions, for instance Tot_FO
// and P_Bedehkar both 500, whose difference is 0. Whether a record is closed is not tested here
// but in SendCloseOneShiftDataToCenter, so a selected shift may turn out to have nothing to send.
bool TOutletSyncData::SendCloseAllShiftDataToCenter()
{
    engine::ResultSet shifts;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        shifts = c.query(uR"sql(
            SELECT DISTINCT PSh_HID FROM Pos_ShiftD
            WHERE SToCnt = 0
              AND (COALESCE(Fo_NuDInSanad, 0) + COALESCE(BFO_NuDInSanad, 0) > 0
                   OR Tot_FO - P_Bedehkar = 0
                   OR Fo_NuGetVajh IS NOT NULL)
            ORDER BY PSh_HID)sql"_s);
    });
    if (shifts.isEmpty()) {
        // A cash-count summary still due goes with this exchange even when no closed shift waits: it
        // would otherwise wait for the next shift to be closed, however long that is.
        QVariant due;
        m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            due = c.scalar(uR"sql(SELECT COUNT(*) FROM OzShiftDataDue)sql"_s);
        });
        // The connection is opened only when a summary is waiting. When shifts do exist this
        // branch is not needed, because SendClosedShiftDataToCenter sends the due summaries
        // itself.
        if (due.toLongLong() > 0 && ConnectToCenter())
            SendDueShiftData();
        LogGoodMessage(u"داده ای برای ارسال وجود ندارد"_s);
        return true;
    }
    LogGoodMessage(u"شروع فرایند ارسال دادهای مربوط به شیفت های بسته شده ( فروش و برگشت از فروش) "_s);
    for (const engine::Row& row : shifts.rows) {
        const qint32 shift = row[0].toInt();
        LogGoodMessage(u"شروع فرایند ارسال دادهای مربوط به شیفت های بسته شده : شماره شیفت  "_s +
                       QString::number(shift));
        bool sendShift = false;
        // A shift with nothing to send returns true and the loop goes on; a real failure ends the
        // run and leaves the later shifts untried.
        if (!SendCloseOneShiftDataToCenter(shift, sendShift)) {
            LogBadMessage(u"عملیات ارسال شیفتهای باز با شکست مواجه شد"_s,
                          u"شماره شیفت حاوی خطا : "_s + QString::number(shift));
            return false;
        }
    }
    return true;
}

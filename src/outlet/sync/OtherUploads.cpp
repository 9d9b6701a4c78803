// The uploads besides the closed shifts: account balances (no mark: sent again on every run), automatic
// postings, outlet requests and payment notices. A posting, request or notice is marked by one procedure
// call right after the head office accepted it and is sent again with the same number until then; the
// head office answers a resend as it answered the first.
#include "OutletSyncData.h"

#include "core/data/TMSConnection.h"
#include "server/documents/OutletRequests.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// The column holds the amount as the integer Currency itself stores, so it goes in through fromRaw
// with no scaling; passing it through a conversion from a decimal number would change the amount.
// The column is a position in the SELECT list, so a reordered query has to be followed here and at
// each p[n], h[n], l[n] and v[n] below.
Currency moneyAt(const engine::Row& row, int column)
{
    return Currency::fromRaw(row.value(column).toLongLong());
}

} // namespace

// Returns the procedure's own return value, or 0 with the text in `failure` when the call threw.
// Callers take 1 as the one good answer, so 0 needs no separate test. `failure` is written only on
// an exception: an answer such as 2 leaves it as it was, which is why most callers log the number
// when the text is empty.
int TOutletSyncData::CallMark(const QString& procedure, const engine::Params& params, QString& failure)
{
    try {
        int answer = 0;
        m_connection.run(engine::Phase::Execute,
                         [&](engine::Connection& c) { answer = c.call(procedure, params).returnValue; });
        return answer;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        return 0;
    }
}

// Two kinds of failure end differently. With no answer from the head office the method returns at
// once, without the closing line; with a negative answer it leaves the loop and the closing line
// reports the failure. With three rows of which the second answers -1, the first has been sent,
// the third is not tried and the result is false; the next run starts again from the first row.
bool TOutletSyncData::SendMandeHesabToCenter()
{
    if (!ConnectToCenter())
        return false;
    bool result = false;
    engine::ResultSet balances;
    try {
        m_connection.run(engine::Phase::Execute, [&](engine::Connection& c) {
            const engine::ProcResult r = c.call(u"Outlet.CalcOzAccMandeh"_s,
                                                {{u"Kind"_s, u"A"_s}, {u"MDate"_s, Today()}, {u"Flag"_s, 0}});
            // The first result set is copied out so that the sending below works outside the
            // database call. A procedure that returns none counts as an empty list, not as an
            // error.
            balances = r.resultSets.isEmpty() ? engine::ResultSet() : r.resultSets.first();
        });
    } catch (const std::exception& e) {
        LogBadMessage(u"OzSetAccMandeh"_s, QString::fromUtf8(e.what()));
        return false;
    }
    LogGoodMessage(u"شروع فرایند ارسال مانده حسابها به مرکز"_s);
    ReportProgressStart();
    for (int i = 0; i < balances.rowCount(); ++i) {
        soap::Record rq = Request(u"OzSetAccMandeh"_s);
        rq.setText(u"AccKind"_s, balances.value(i, u"obj_Kind"_s).toString())
            .setText(u"AccCode"_s, balances.value(i, u"Obj_Acc"_s).toString())
            .setText(u"AccName"_s, balances.value(i, u"Obj_Name"_s).toString())
            .setText(u"AccDesc"_s, QString())
            .setDecimal(u"AccValue"_s, Currency::fromRaw(balances.value(i, u"ObjMBandeh"_s).toLongLong()));
        QString failure;
        const std::optional<soap::Record> rs = Call(rq, &failure);
        if (!rs) {
            LogBadMessage(u"OzSetAccMandeh"_s, failure);
            return false;
        }
        const qint64 answer = rs->integer(u"OzSetAccMandehResult"_s);
        // Only a negative answer is a refusal here; 0 passes, unlike the postings and the notices,
        // where 0 is refused too.
        if (answer < 0) {
            LogBadMessage(u"OzSetAccMandeh"_s, u"OzSetAccMandehResult  : "_s + QString::number(answer));
            result = false;
            break;
        }
        result = true;
        ReportProgressStep(balances.rowCount());
    }
    // No balance row: nothing was sent, and the upload says so.
    LogGoodMessage(result ? u"تمامی مانده حسابها به درستی برای مرکز ارسال شد"_s
                          : u"فرایند ارسال مانده حسابها به مرکز با شکست مواجه شد"_s);
    return result;
}

// Sends the unmarked postings one by one in DS_ID order and stops at the first that gets no
// answer, is refused or cannot be marked. Those before it are already marked, so the next run
// begins with the one that failed. With nothing to send the result is true.
bool TOutletSyncData::SendDirectInSanadToCenter()
{
    if (!ConnectToCenter())
        return false;
    bool result = false;
    engine::ResultSet postings;
    // The query has no catch of its own, so an exception from it leaves the method. The inner
    // joins on both accounts also hold back a posting whose debit or credit code is missing from
    // Accounting_Code, since its names could not be sent. COALESCE makes a null SDtoCnt count as
    // unsent.
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // Only postings whose voucher exists: one without would reach the head office unbalanced by it.
        postings = c.query(uR"sql(
            SELECT D.D_Nu, D.D_Kind, D.Acc_Bedeh, D.Acc_Bestan, LTRIM(A1.Acc_Name) AS NBedeh,
                   LTRIM(A2.Acc_Name) AS NBestan, D.D_Date, D.D_Price, D.D_Note, D.D_Nubarge
            FROM DirectInSanad D
            JOIN Accounting_Code A1 ON A1.Acc_Code = D.Acc_Bedeh
            JOIN Accounting_Code A2 ON A2.Acc_Code = D.Acc_Bestan
            JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
            WHERE COALESCE(D.SDtoCnt, 0) = 0
            ORDER BY D.DS_ID)sql"_s);
    });
    if (postings.isEmpty()) {
        LogGoodMessage(u"هیچ عملیات خودکاری برای ارسال به مرکز وجود ندارد"_s);
        result = true;
    } else {
        LogGoodMessage(u"شروع فرایند ارسال عملیات خودکار به مرکز"_s);
        ReportProgressStart();
    }
    for (const engine::Row& p : postings.rows) {
        // Number and kind are kept apart from the row because together they identify the posting,
        // both in the request and in the mark after it.
        const qint64 number = p[0].toLongLong();
        const QString kind = p[1].toString();
        soap::Record rq = Request(u"OzSetDsInSanad"_s);
        rq.setInteger(u"OzDs_Nu"_s, number)
            .setText(u"OzDs_Kind"_s, kind)
            .setText(u"Acc_Bedeh"_s, p[2].toString())
            .setText(u"Acc_Bestan"_s, p[3].toString())
            .setText(u"AccN_Bedeh"_s, p[4].toString())
            .setText(u"AccN_Bestan"_s, p[5].toString())
            .setText(u"Ds_Date"_s, p[6].toString())
            .setDecimal(u"Ds_Price"_s, moneyAt(p, 7))
            .setText(u"Ds_Note"_s, p[8].toString())
            .setText(u"D_Nubarge"_s, p[9].toString());
        QString failure;
        const std::optional<soap::Record> rs = Call(rq, &failure);
        if (!rs) {
            LogBadMessage(u"OzSetDsInSanad"_s, failure);
            result = false;
            break;
        }
        if (rs->integer(u"OzSetDsInSanadResult"_s) <= 0) {
            LogBadMessage(u"OzSetDsInSanad"_s,
                          u"ارسال عملیات  شماره "_s + QString::number(number) + u"با مشکل مواجه شد"_s);
            result = false;
            break;
        }
        // The mark comes only after an accepted answer. Marking earlier would drop a posting from
        // the query above even though the head office had refused it.
        const int marked =
            CallMark(u"Oz_MarkPostingSent"_s, {{u"D_Nu"_s, number}, {u"D_Kind"_s, kind}}, failure);
        if (marked != 1) {
            // Unmarked: sent again next time with the same number and kind, which the head office keeps once.
            LogBadMessage(u"Oz_MarkPostingSent"_s, failure.isEmpty() ? QString::number(marked) : failure,
                          QString::number(number) + u',' + kind);
            result = false;
            break;
        }
        // Every failure above breaks out of the loop, so setting true here cannot hide an earlier
        // one.
        result = true;
        ReportProgressStep(postings.rowCount());
    }
    LogGoodMessage(result ? u"عملیات ارسال اسناد حسابداری خودکار به مرکز به درستی انجام شد"_s
                          : u"عملیات ارسال اسناد حسابداری خودکار به مرکز با شکست مواجه شد"_s);
    return result;
}

// Asks the head office to turn temporary invoice `tmpId` into the request `number`. Both the retry
// of a pending invoice and a fresh upload go through here, so the two send the same fields. An
// empty optional means no answer, with the reason in `failure`; an answer still has to be judged
// by its Sabte_OzDraftResult. The fixed D_Kind matches the kind the query in SendDraftDataToCenter
// selects.
std::optional<soap::Record> TOutletSyncData::RecordDraftAtCenter(qint64 tmpId, int type, qint64 number,
                                                                 QString* failure)
{
    soap::Record rq = Request(u"Sabte_OzDraft"_s);
    rq.setInteger(u"Tmp_Id"_s, tmpId)
        .setText(u"D_Kind"_s, u"1"_s)
        .setText(u"D_Type"_s, QString::number(type))
        .setInteger(u"Oz_DraftNuInOutlet"_s, number);
    return Call(rq, failure);
}

// Each request takes one of two paths: a temporary invoice noted by an earlier run is recorded
// directly, otherwise a new one is opened, filled with the lines and recorded. Both meet at the
// check of the answer, where the request is marked. The first request that fails ends the loop, so
// later ones wait for the next run.
bool TOutletSyncData::SendDraftDataToCenter()
{
    if (!ConnectToCenter())
        return false;
    bool result = false;
    engine::ResultSet requests;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // The outlet's own requests only: the proformas share the (kind, type) pairs.
        requests = c.query(uR"sql(
            SELECT H.Id, H.NuDraft, H.D_Type FROM H_Draft H
            WHERE H.D_Kind = '1' AND H.D_Type IN ('0', '1') AND %1
              AND H.NextStatusKind IS NULL AND H.NuLastStatus IS NULL
            ORDER BY H.Id)sql"_s.arg(server::documents::outletRequestCondition(u"H"_s)));
    });
    LogGoodMessage(u"شروع فرایند ارسال سفارشات به مرکز"_s);
    if (requests.isEmpty()) {
        LogGoodMessage(u"هیچ سفارشی برای ارسال به مرکز وجود ندارد"_s);
        result = true;
    } else {
        LogGoodMessage(u"تعداد سفارشات قابل ارسال "_s + QString::number(requests.rowCount()));
        ReportProgressStart();
    }
    for (const engine::Row& h : requests.rows) {
        const qint64 id = h[0].toLongLong();
        const qint64 number = h[1].toLongLong();
        const int type = h[2].toInt();

        // An earlier upload whose recording went unanswered left the lines whole in a temporary invoice
        // there: that one is recorded again (the head office answers a recorded request with its number),
        // so that a retry leaves the head office as one upload would, with no second invoice behind.
        QVariant pending;
        m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            pending = c.scalar(uR"sql(SELECT TmpId FROM OzDraftSend WHERE Id = :Id)sql"_s, {{u"Id"_s, id}});
        });
        // No row and a stored 0 mean the same, nothing pending; the 0 is what the forget call
        // below writes.
        qint64 tmpId = pending.isNull() ? 0 : pending.toLongLong();
        QString failure;
        std::optional<soap::Record> rs;
        if (tmpId > 0) {
            rs = RecordDraftAtCenter(tmpId, type, number, &failure);
            // Only a negative answer sends the request down the full path. With no answer at all
            // tmpId stays, so nothing is uploaded again: the failure is logged below and the noted
            // invoice is left for the next run.
            if (rs && rs->integer(u"Sabte_OzDraftResult"_s) < 0) {
                // It knows neither the invoice nor the request: the request goes whole, as the first time.
                QString forgetFailure;
                if (CallMark(u"Oz_DraftSendPending"_s, {{u"Id"_s, id}, {u"TmpId"_s, 0}}, forgetFailure) != 1)
                    LogBadMessage(u"Oz_DraftSendPending"_s, forgetFailure, QString::number(number));
                tmpId = 0;
                rs.reset();
            }
        }
        // From here `sent` means that the lines are at the head office, which a pending invoice
        // already guarantees. After the recording it is narrowed to mean recorded and marked.
        bool sent = tmpId > 0;
        if (tmpId <= 0) {
            soap::Record open = Request(u"New_TmpHFactor"_s);
            open.setText(u"GCode"_s, QString()).setText(u"FactorDate"_s, QString());
            const std::optional<soap::Record> opened = Call(open, &failure);
            if (!opened)
                LogBadMessage(u"New_TmpHFactor"_s, failure);
            // A missing answer becomes -1, so one test covers it together with a zero or negative
            // id.
            tmpId = opened ? opened->integer(u"New_TmpHFactorResult"_s) : -1;
            if (tmpId <= 0)
                return false; // no temporary invoice: the run ends here, without its closing line

            QList<soap::BatchLine> lines;
            m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
                // The list lives outside the lambda, so it is emptied first: if the body were run
                // again, the lines would otherwise be there twice.
                lines.clear();
                for (const engine::Row& l : c.query(uR"sql(
                    SELECT K_Code, K_Qty1, Price, Takhfif FROM D_Draft WHERE D_Id = :Id ORDER BY RowID)sql"_s,
                                                    {{u"Id"_s, id}})
                                                .rows)
                    lines << soap::batchLine(l[0].toString(),
                                             Currency::fromDouble(l[1].toDouble(), Rounding::HalfUp),
                                             moneyAt(l, 2) * 1000, moneyAt(l, 3));
            });
            BatchTotals totals;
            sent = SendLineBatches(tmpId, soap::lineBatches(lines, soap::ProductRule::Truncate), totals,
                                   QString());
            // If a batch failed, nothing is recorded and no pending invoice is noted, because its
            // lines may be incomplete; the next run opens a new one.
            if (sent) {
                rs = RecordDraftAtCenter(tmpId, type, number, &failure);
                if (!rs) {
                    // The lines are whole there: the next upload records this invoice, not a new one.
                    QString pendingFailure;
                    // Noted only when the recording got no answer. If invoice 57 was filled and
                    // the recording went unanswered, 57 is stored, and the next run reads it back
                    // and goes straight to RecordDraftAtCenter with it.
                    if (CallMark(u"Oz_DraftSendPending"_s, {{u"Id"_s, id}, {u"TmpId"_s, tmpId}},
                                 pendingFailure) != 1)
                        LogBadMessage(u"Oz_DraftSendPending"_s, pendingFailure, QString::number(number));
                }
            }
        }
        if (sent) {
            const qint64 answer = rs ? rs->integer(u"Sabte_OzDraftResult"_s) : 0;
            if (!rs)
                LogBadMessage(u"Sabte_OzDraft"_s, failure);
            else if (answer < 0)
                LogBadMessage(u"Sabte_OzDraft"_s,
                              u"Result Value in Sabt Draft : "_s + QString::number(answer));
            // Exactly 1 counts as recorded. An answer of 0 is no success either, though only the
            // general line below reports it. The mark reads NuDraft from `rs`, which is safe to
            // use because 1 can only come from a present answer.
            sent = answer == 1;
            if (sent) {
                QString markFailure;
                const int marked = CallMark(
                    u"Oz_MarkDraftSent"_s,
                    {{u"Id"_s, id}, {u"D_Type"_s, type}, {u"NuLastStatus"_s, rs->integer(u"NuDraft"_s)}},
                    markFailure);
                if (marked != 1) {
                    LogBadMessage(u"Oz_MarkDraftSent"_s,
                                  markFailure.isEmpty() ? QString::number(marked) : markFailure,
                                  QString::number(number));
                    sent = false;
                }
            }
            if (!sent)
                LogBadMessage(u"SodoreDraft"_s, u"Error In Sabte Draft : "_s + QString::number(number));
        }
        // The step is counted before the break, so a failed request moves the progress as well.
        ReportProgressStep(requests.rowCount());
        result = sent;
        if (!sent)
            break;
    }
    LogGoodMessage(result ? u"تمامی سفارشات به درستی به مرکز ارسال شد"_s
                          : u"فرایند ارسال سفارشات با شکست مواجه شد"_s);
    return result;
}

// Here `result` starts true and is only ever lowered, because the loop goes on after a refusal or
// a failed mark. With three notices of which the second answers 0, the first and third are still
// sent and marked, the result is false and the second is left for the next run. An empty list
// gives true.
bool TOutletSyncData::SendPVajhListToCenter()
{
    if (!ConnectToCenter())
        return false;
    bool result = true;
    engine::ResultSet notices;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        notices = c.query(uR"sql(
            SELECT Nu_Vajh, Tarikh_Vajh, Tot_Vajh, Note_Vajh FROM H_Vajh
            WHERE IsForCnt = 1 AND SdToCnt = 0 ORDER BY Nu_Vajh)sql"_s);
    });
    LogGoodMessage(u"ارسال لیست پرداختی ها به شعبه"_s);
    ReportProgressStart();
    for (const engine::Row& v : notices.rows) {
        const qint64 number = v[0].toLongLong();
        soap::Record rq = Request(u"OzNoticetoPayVajh"_s);
        rq.setInteger(u"Oz_NuVajh"_s, number)
            .setText(u"VajhDate"_s, v[1].toString())
            .setDecimal(u"VajhPrice"_s, moneyAt(v, 2))
            .setText(u"NoteVajh"_s, v[3].toString())
            .setText(u"nuBarge"_s, QString());
        QString failure;
        const std::optional<soap::Record> rs = Call(rq, &failure);
        // No answer at all stops the loop, unlike a refusal, which concerns a single notice.
        if (!rs) {
            LogBadMessage(u"NoticetoPayVajh"_s, failure, u"خطا در ارسال داده های مربوط به پرداختی ها"_s);
            result = false;
            break;
        }
        if (rs->integer(u"OzNoticetoPayVajhResult"_s) <= 0) {
            // Refused: this one stays unsent; the others still go.
            m_report.Message(*this, u"در ارسال پرداختی ها خطایی پیش آمده است ."_s);
            result = false;
        } else {
            const int marked = CallMark(u"Oz_MarkNoticeSent"_s, {{u"Nu_Vajh"_s, number}}, failure);
            if (marked != 1) {
                LogBadMessage(u"Oz_MarkNoticeSent"_s, failure.isEmpty() ? QString::number(marked) : failure,
                              QString::number(number));
                result = false;
            }
        }
        ReportProgressStep(notices.rowCount());
    }
    // A failed run gets no closing line here; the messages inside the loop have already reported
    // it.
    if (result)
        LogGoodMessage(u"لیست پرداخت وجه به مرکز بدرستی ارسال شد"_s);
    return result;
}

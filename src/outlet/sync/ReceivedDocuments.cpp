// The documents the head office sends the outlet: goods sent (purchases or opening stock), goods taken
// back (purchase returns) and price decrees. A goods document is booked by one call of ours
// (Oz_BookReceived) that writes the invoice and its journal row together; the acknowledgement follows,
// outside any transaction. A document the journal holds is never booked again, only acknowledged again
// with its stored numbers; a definite refusal of the acknowledgement takes the document back, an answer
// that never came takes nothing back. A decree is applied once: its OzRecipeChangePr_H row is its journal.
#include "OutletSyncData.h"

#include "core/data/TMSConnection.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// An absent value reads as a default Currency, so in the log and in the content key a missing sum
// looks the same as a default one.
QString decimalText(const soap::Record& r, const QString& field)
{
    return r.decimal(field).value_or(Currency()).toString();
}

// Wraps an amount for a procedure parameter or a table cell, with the same default for an absent
// value. Decree prices do not go through here, because there a missing price has to refuse the
// line.
QVariant money(const soap::Record& r, const QString& field)
{
    return QVariant::fromValue(r.decimal(field).value_or(Currency()));
}

} // namespace

// What differs between the sendings and the takings-back.
struct TOutletSyncData::ReceivedChannel {
    QString source;                               // the journal's source: "R" or "H"
    QString listOp, linesOp, linesIdField;        // GetOz_RList, GetOz_DR, OZ_RId
    QString ackOp, ackNumberField, ackLocalField; // SetOzRasidProps, Oz_NuR, OzNuKh
    // idField is the identity under which the journal knows the document, while numberField is the
    // number logged and sent back in the acknowledgement. Kind, number, items and sum together
    // form the content key.
    QString idField, numberField, kindField, itemsField, sumField;
    // Compared with the trimmed, upper-case kind of a header. A header of another kind is passed
    // over, neither booked nor acknowledged.
    QStringList kinds;    // booked kinds
    QString stopsOnFail;  // the kind whose failed booking ends the loop ("" every kind)
    QString exceptionLog; // the error-log name of an exception
    QString noneText, startText, doneText, failedText, listFailedText;
    bool listFailedOnBad = false; // the list's failure text goes to the error log
};

// What BookReceived hands to the acknowledgement: the local invoice number and the link number.
// The defaults make an empty return value mean failure.
struct TOutletSyncData::Booked {
    bool ok = false;
    qint64 local = 0, link = 0;
};

// Runs one local procedure in an Execute phase of its own and returns its return value and
// outputs. Exceptions pass through, so each caller decides whether to log them, swallow them or
// let them end the loop.
engine::ProcResult TOutletSyncData::CallLocal(const QString& procedure, const engine::Params& params)
{
    engine::ProcResult r;
    m_connection.run(engine::Phase::Execute, [&](engine::Connection& c) { r = c.call(procedure, params); });
    return r;
}

bool TOutletSyncData::GetResidListFromCenter()
{
    // The values are matched to the fields by position, so a field moved or inserted in
    // ReceivedChannel has to be moved or inserted here and in the other channel as well. The empty
    // stopsOnFail makes a failed booking of either kind end the loop.
    static const ReceivedChannel sendings{u"R"_s,
                                          u"GetOz_RList"_s,
                                          u"GetOz_DR"_s,
                                          u"OZ_RId"_s,
                                          u"SetOzRasidProps"_s,
                                          u"Oz_NuR"_s,
                                          u"OzNuKh"_s,
                                          u"Oz_IDR"_s,
                                          u"Oz_NuR"_s,
                                          u"OZ_RKind"_s,
                                          u"Oz_RItem"_s,
                                          u"Oz_RSPrice"_s,
                                          {u"KH"_s, u"BYM"_s},
                                          QString(),
                                          u"GetOz_RLis"_s,
                                          u"رسید کالای جدیدی وجود ندارد."_s,
                                          u"شروع فرایند دریافت فاکتورهای شعبه از مرکز"_s,
                                          u"تمامی فاکتور های خرید مربوط به شعبه از مرکز دریافت شدند"_s,
                                          u"بروز خطا در ثبت فاکتورهای دریافتی از شعبه "_s,
                                          u"بروز خطا در دریافت لیست رسید های صادر شده در مرکز"_s,
                                          false};
    return ReceiveDocuments(sendings);
}

bool TOutletSyncData::GetHavalehListFromCenter()
{
    // Here a failed BKH ends the loop, while a failed EYM lets the following documents go on.
    static const ReceivedChannel takingsBack{
        u"H"_s,
        u"GetOz_HList"_s,
        u"GetOz_DH"_s,
        u"OZ_HId"_s,
        u"SetOzHavalehProps"_s,
        u"Oz_NuH"_s,
        u"OzNuBKh"_s,
        u"Oz_IDH"_s,
        u"Oz_NuH"_s,
        u"OZ_HKind"_s,
        u"Oz_HItem"_s,
        u"Oz_HSPrice"_s,
        {u"BKH"_s, u"EYM"_s},
        u"BKH"_s,
        u"GetOz_HList"_s,
        u"حواله کالای جدیدی وجود ندارد."_s,
        u"شروع فرایند دریافت فاکتورهای  برگشتی شعبه از مرکز"_s,
        u"اطلاعات تمامی فاکتور های برگشت از خرید مربوط به شعبه از مرکز دریافت شدند"_s,
        u"بروز خطا در ثبت فاکتورهای برگشتی کالا از مرکز "_s,
        u"بروز خطا در دریافت لیست حواله های صادر شده در مرکز"_s,
        true};
    return ReceiveDocuments(takingsBack);
}

// Shared path of both channels: fetch the list, settle the journal against it, then book and
// acknowledge the documents one at a time. The return value is the outcome of the last header that
// was booked or tried. A failed acknowledgement is logged inside AcknowledgeReceived and does not
// change it.
bool TOutletSyncData::ReceiveDocuments(const ReceivedChannel& ch)
{
    if (!ConnectToCenter())
        return false;
    // Common exit for a failed list call and for an exception in the loop. The technical detail
    // goes to the error log under the channel's name, the channel's own text follows, and the
    // false it returns can be passed straight on.
    const auto listFailed = [&](const QString& text) {
        LogBadMessage(ch.exceptionLog, text);
        if (ch.listFailedOnBad)
            LogBadMessage(ch.listFailedText);
        else
            LogGoodMessage(ch.listFailedText);
        return false;
    };
    QString failure;
    const std::optional<soap::Record> list = Call(Request(ch.listOp), &failure);
    if (!list)
        return listFailed(failure);
    // The rows sit under the operation's name plus "Result", so GetOz_RList is read from
    // GetOz_RListResult.
    const soap::Rows& headers = list->rows(ch.listOp + u"Result"_s);
    try {
        // A booked document the head office offers no more was acknowledged, though its answer was lost.
        engine::ResultSet offered;
        offered.columns = {u"Oz_Id"_s};
        for (const soap::Record& h : headers)
            offered.rows.append(engine::Row{QVariant(h.integer(ch.idField))});
        // Stands before the test for an empty list because an empty offer counts too: zero rows
        // mean that no booked document is still on offer. A failed list call has returned by now,
        // so it cannot be mistaken for an empty offer.
        CallLocal(u"Oz_InboxAcknowledgedExcept"_s,
                  {{u"Source"_s, ch.source}, {u"Offered"_s, QVariant::fromValue(offered)}});
        if (headers.empty()) {
            LogGoodMessage(ch.noneText);
            return true;
        }
        LogGoodMessage(ch.startText);
        ReportProgressStart();
        bool result = false;
        for (size_t i = 0; i < headers.size(); ++i) {
            const soap::Record& h = headers[i];
            LogGoodMessage(QString::number(i), u" : "_s,
                           QString::number(h.integer(ch.numberField)) + u' ' + decimalText(h, ch.sumField));
            // Normalised before the comparison, so " kh " is found as "KH". BookReceived derives
            // its kind in the same way, and the two have to stay alike.
            const QString kind = h.text(ch.kindField).trimmed().toUpper();
            if (ch.kinds.contains(kind)) {
                const Booked booked = BookReceived(ch, h);
                result = booked.ok;
                // With takings-back, a failed BKH breaks here while a failed EYM goes on to the
                // next header. With sendings stopsOnFail is empty, so a failure of either kind
                // breaks.
                if (!booked.ok && (ch.stopsOnFail.isEmpty() || kind == ch.stopsOnFail))
                    break;
                // Each document is acknowledged before the next one is booked, so an interruption
                // leaves at most the current one booked without an attempt to report it. A zero
                // local or link number leaves nothing to report and skips the call.
                if (booked.ok && booked.local != 0 && booked.link != 0)
                    AcknowledgeReceived(ch, h, booked);
            }
            ReportProgressStep(int(headers.size()));
        }
        LogGoodMessage(result ? ch.doneText : ch.failedText);
        return result;
    } catch (const std::exception& e) {
        return listFailed(QString::fromUtf8(e.what()));
    }
}

// Fetches the document's lines, hands header and lines to one local procedure and turns its return
// code into texts. Codes 1 and 2 leave the switch and reach the final return with the numbers; the
// other codes log their reason and return an empty Booked, whose ok is false.
TOutletSyncData::Booked TOutletSyncData::BookReceived(const ReceivedChannel& ch, const soap::Record& h)
{
    const bool sending = ch.source == u"R"_s;
    const QString kind = h.text(ch.kindField).trimmed().toUpper();
    const qint64 id = h.integer(ch.idField);
    soap::Record rq = Request(ch.linesOp);
    rq.setInteger(ch.linesIdField, id);
    QString failure;
    const std::optional<soap::Record> answer = Call(rq, &failure);
    if (!answer) {
        if (sending) {
            LogGoodMessage(u"بروز خطا در هنگام دریافت کالاهای رسید از مرکز"_s);
            LogBadMessage(u"N_TmpBill_Record"_s, failure);
        } else {
            LogBadMessage(u"GetKalaOfHavale"_s, failure);
        }
        return {};
    }
    engine::ResultSet lines;
    // The cells of each row below are appended in this column order, so a change to one list needs
    // the same change in the other.
    lines.columns = {u"KCode"_s,    u"K_Qty"_s, u"K_Price"_s, u"K_Takh"_s,
                     u"K_Arzesh"_s, u"K_Tax"_s, u"K_Hazine"_s};
    for (const soap::Record& l : answer->rows(ch.linesOp + u"Result"_s))
        lines.rows.append(engine::Row{l.text(u"KCode"_s), money(l, u"K_Qty"_s), money(l, u"K_Price"_s),
                                      money(l, u"K_Takh"_s), money(l, u"K_Arzesh"_s), money(l, u"K_Tax"_s),
                                      money(l, u"K_Hazine"_s)});
    const QString sum = decimalText(h, ch.sumField);
    // What the head office said of the document; an id offered again with other content is not booked.
    const QString contentKey =
        u"%1|%2|%3|%4"_s.arg(kind).arg(h.integer(ch.numberField)).arg(h.integer(ch.itemsField)).arg(sum);
    // The field is looked up in the record's type before its presence and value are read, because
    // a header may come without it. If it is not present the text stays empty and DraftNu goes out
    // as a null value, which keeps "no draft" apart from draft number 0.
    const QString draft = h.type().indexOf(u"Oz_DraftNuInOutlet"_s) >= 0 &&
                                  h.presence(u"Oz_DraftNuInOutlet"_s) == soap::Presence::Present
                              ? QString::number(h.integer(u"Oz_DraftNuInOutlet"_s))
                              : QString();
    engine::ProcResult r;
    try {
        r = CallLocal(u"Oz_BookReceived;1"_s,
                      {{u"Source"_s, ch.source},
                       {u"Doc_Kind"_s, kind},
                       {u"Oz_Id"_s, id},
                       {u"Oz_Nu"_s, h.integer(ch.numberField)},
                       {u"Items"_s, h.integer(ch.itemsField)},
                       {u"SumPrice"_s, money(h, ch.sumField)},
                       {u"DraftNu"_s, draft.isEmpty() ? QVariant() : QVariant(draft.toLongLong())},
                       {u"ServerDate"_s, QDate::fromString(CntServerDate, u"yyyy-MM-dd"_s)},
                       {u"ContentKey"_s, contentKey},
                       {u"Lines"_s, QVariant::fromValue(lines)}});
    } catch (const std::exception& e) {
        // The log name follows the kind first and the direction second, so a failed opening stock
        // is not logged as a purchase.
        LogBadMessage(kind == u"BYM"_s ? u"Sodore_BY_Mojodi"_s
                      : sending        ? u"Sodore_F_KH"_s
                                       : u"Sodore_F_BKH"_s,
                      QString::fromUtf8(e.what()));
        return {};
    }
    const QString code = r.output(u"IssueResult"_s).toString();
    const qint64 local = r.output(u"LocalNu"_s).toLongLong();
    const QString idText = QString::number(id);
    switch (r.returnValue) {
    // A fresh booking. For BYM an IssueResult of 2 means the stock was booked but the capital side
    // of the opening voucher was left out because there is more than one investor; the text asks
    // the user to enter it. Other kinds report the invoice, voucher and warehouse receipt numbers.
    case 1:
        if (kind == u"BYM"_s)
            LogGoodMessage(r.output(u"IssueResult"_s).toInt() == 2
                               ? u"موجودي ابتداي دوره کالاي مورد نظر به درستي ثبت شد\rاما به دليل وجود بيش "
                                 u"از يک نفر به عنوان "
                                 u"سرمايه گذار شرکت طرف بستانکار سرمايه \rدر سند افتتاحيه ثبت نگرديده و سند "
                                 u"افتتاحيه تراز نميباشد. "
                                 u"لطفا طرف بستانکار سرمايه\rرا خودتان در سند افتتاحيه درج نماييد"_s
                               : u"موجودي ابتداي دوره کالاي مورد نظر به درستي ثبت شد"_s);
        else
            LogGoodMessage((sending ? u"فاکتور دریافتی به درستی صادر شد\rشماره فاکتور = "_s
                                    : u"فاکتور مورد نظر صادر شد\rشماره فاکتور = "_s) +
                           QString::number(local) + u"\r"_s + u"شماره سند  = "_s +
                           r.output(u"NuSanad"_s).toString() + u"\r"_s + u"شماره قبض انبار  =  "_s +
                           r.output(u"NuGhabz"_s).toString());
        break;
    // The journal already holds this document. Leaving the switch instead of returning empty lets
    // the caller repeat the acknowledgement with the numbers the procedure gave back.
    case 2:
        LogGoodMessage(u"سند دریافتی شماره "_s + QString::number(h.integer(ch.numberField)) +
                       u" قبلا ثبت شده است و تنها علامت گذاری آن در مرکز تکرار می شود"_s);
        break;
    // LineCode is logged with the code so that the item which stopped the booking can be found.
    case -1:
        LogBadMessage(u"N_TmpBill_Record"_s, u"RETURN_VALUE : "_s + code, r.output(u"LineCode"_s).toString());
        return {};
    case -2:
        LogBadMessage(u"N_TmpBill_Record"_s, u"RETURN_VALUE : 0"_s, idText);
        return {};
    case -3: {
        const QString text = u"مقادیر فاکتور بدرستی دریافت نشد . لطفا مجددا اطلاعات را دریافت نمایید."_s;
        if (kind == u"BYM"_s)
            LogBadMessage(text);
        else
            LogGoodMessage(text);
        return {};
    }
    // The logged code is IssueResult, the detail behind the failure. The return value itself is -4
    // for each document that lands here and would tell the reader nothing.
    case -4:
        if (kind == u"BYM"_s)
            LogBadMessage(u"CreateNewProp"_s, u"Cnt Resid : "_s + idText + u" /RETURN_VALUE : "_s + code);
        else if (sending)
            LogBadMessage(u"Sodore_F_KH"_s, u"Cnt Resid : "_s + idText + u" / RETURN_VALUE : "_s + code);
        else
            LogBadMessage(u"Sodore_F_BKH"_s, u"Cnt Havaleh : "_s + idText + u" RETURN_VALUE : "_s + code);
        return {};
    case -5:
        LogBadMessage(sending ? u"Sodore_F_KH"_s : u"Sodore_F_BKH"_s,
                      u"حساب مرکز در دفاتر شعبه تعریف نشده است"_s, idText);
        return {};
    // The journal knows this id with a different content key. Returning empty keeps the changed
    // document from being acknowledged under the numbers of the earlier one.
    case -7:
        LogBadMessage(u"OzInbox"_s, u"سندی با این شناسه با محتوای دیگری قبلا از مرکز دریافت شده است"_s,
                      idText);
        return {};
    // A code without a case above, such as 0 or -6, counts as a failure, so a new success code in
    // the procedure needs a case of its own here.
    default:
        LogBadMessage(u"Oz_BookReceived"_s, u"RETURN_VALUE : "_s + QString::number(r.returnValue), idText);
        return {};
    }
    return {true, local, r.output(u"LinkNu"_s).toLongLong()};
}

// Tells the head office which local numbers its document received. There are three outcomes: no
// answer leaves the booking alone, an answer of 1 marks the journal row, and another answer takes
// the booking back.
void TOutletSyncData::AcknowledgeReceived(const ReceivedChannel& ch, const soap::Record& h, const Booked& b)
{
    soap::Record rq = Request(ch.ackOp);
    rq.setInteger(ch.ackNumberField, h.integer(ch.numberField))
        .setInteger(ch.ackLocalField, b.local)
        .setInteger(u"OzRefId"_s, b.link);
    QString failure;
    const std::optional<soap::Record> rs = Call(rq, &failure);
    // The journal row is addressed by source and head-office id together, the same pair that
    // BookReceived passed when booking.
    const engine::Params key{{u"Source"_s, ch.source}, {u"Oz_Id"_s, h.integer(ch.idField)}};
    if (!rs) {
        // Whatever became of the call, the head office may have recorded it: the document stays booked and
        // the next offer acknowledges it again.
        LogBadMessage(ch.ackOp, failure);
        return;
    }
    const qint64 answer = rs->integer(ch.ackOp + u"Result"_s);
    QString markFailure;
    if (answer == 1) {
        // If the mark fails, the document stays booked and the failure is logged. A later list
        // that no longer offers the document settles the row through Oz_InboxAcknowledgedExcept.
        if (CallMark(u"Oz_InboxAcknowledged"_s, key, markFailure) != 1)
            LogBadMessage(u"Oz_InboxAcknowledged"_s, markFailure);
        return;
    }
    LogBadMessage(ch.ackOp, u"RETURN_VALUE : "_s + QString::number(answer));
    // A definite refusal: the document goes again, so that the head office's next offer books it afresh.
    const int undone = CallMark(u"Oz_UnbookReceived"_s, key, markFailure);
    // On a result other than 1 the log shows the failure text if there is one, otherwise the
    // procedure's return code, together with the document's id.
    if (undone == 1)
        LogGoodMessage(u"فاکتور مورد نظر به دلیل عدم علامت گذاری در مرکز حذف شد"_s);
    else
        LogBadMessage(u"Oz_UnbookReceived"_s,
                      markFailure.isEmpty() ? u"RETURN_VALUE : "_s + QString::number(undone) : markFailure,
                      QString::number(h.integer(ch.idField)));
}

// Takes each decree through three steps: its lines go into a local temporary document, the
// document is applied, and the effect is reported to the head office. A decree that fails a step
// ends the loop, so the ones behind it wait for a later run.
bool TOutletSyncData::GetListApprovedChangePrice()
{
    if (!ConnectToCenter())
        return false;
    const auto failed = [&](const QString& text) {
        LogBadMessage(u"GetOz_Approved Change Price H"_s, text);
        LogGoodMessage(u"بروز خطا در دریافت لیست مصوبه های تغییر قیمت از مرکز"_s);
        return false;
    };
    QString failure;
    const std::optional<soap::Record> list = Call(Request(u"GetOz_ApproveChangePriceH"_s), &failure);
    if (!list)
        return failed(failure);
    const soap::Rows& decrees = list->rows(u"GetOz_ApproveChangePriceHResult"_s);
    if (decrees.empty()) {
        LogGoodMessage(u"مصوبه تغییر تغیمت جدیدی وجود ندارد"_s);
        return true;
    }
    LogGoodMessage(u"شروع فرایند دریافت مصوبه های تغییر قیمت جدید"_s);
    bool result = false;
    try {
        for (const soap::Record& d : decrees) {
            const qint64 id = d.integer(u"Oz_AppID"_s);
            QVariant applied;
            m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
                applied =
                    c.scalar(u"SELECT OzActID FROM OzRecipeChangePr_H WHERE RecipeID = :R"_s, {{u"R"_s, id}});
            });
            // A non-null OzActID shows that the decree was applied. The outcome of the repeated
            // report is not looked at, so one that fails again does not hold up the decrees behind
            // it; the journal row stays and leads here again on a later offer.
            if (!applied.isNull()) {
                // Applied before, its report lost: only reported again.
                ReportDecree(id, applied.toLongLong());
                result = true;
                continue;
            }
            LogGoodMessage(u"دریافت داد های مصوبه تغییر قیمت شماره :  : "_s + QString::number(id));
            qint64 tmpId = 0;
            const DecreeLines stored = StoreDecreeLines(id, tmpId);
            // StoreDecreeLines has already asked for its temporary document to be dropped, so
            // there is nothing to undo here.
            if (stored == DecreeLines::Failed) {
                result = false;
                break;
            }
            if (stored == DecreeLines::Stored) {
                qint64 actId = 0;
                // A failed apply is followed by UndoDecree, which has the decree's local record
                // deleted, so that a later offer does not find it as applied.
                if (!ApplyDecree(id, tmpId, d.text(u"Oz_AppDesc"_s), actId)) {
                    result = false;
                    UndoDecree(id);
                    break;
                }
                // A failed report stops the loop but does not undo the decree. The prices stay
                // changed, and a later offer takes the branch for applied decrees and only
                // reports.
                result = ReportDecree(id, actId);
            } else {
                // The head office gave no line: nothing to apply, and the next decree follows.
                result = true;
            }
            if (!result)
                break;
            ReportProgressStep(int(decrees.size()));
        }
    } catch (const std::exception& e) {
        return failed(QString::fromUtf8(e.what()));
    }
    if (result)
        LogGoodMessage(u"تمامی مصوبه های تغییر قیمت مربوط به شعبه از مرکز دریافت شدند"_s);
    else
        LogBadMessage(u"بروز خطا در دریافت مصوبه های تغییر قیمت شعبه از مرکز"_s);
    return result;
}

// On Stored, tmpId names a filled temporary document that the caller passes on to ApplyDecree. On
// None no document was opened, and on Failed one that was opened has been given up for deletion.
TOutletSyncData::DecreeLines TOutletSyncData::StoreDecreeLines(qint64 decree, qint64& tmpId)
{
    soap::Record rq = Request(u"GetOz_ApproveChangePriceD"_s);
    rq.setInteger(u"ApproveID"_s, decree);
    QString failure;
    const std::optional<soap::Record> rs = Call(rq, &failure);
    if (!rs) {
        LogBadMessage(u"N_TmpBill_Record"_s, failure);
        LogGoodMessage(u"بروز خطا در دریافت لیست کالاهای تغییر قیمت در مصوبه شماره "_s +
                       QString::number(decree));
        return DecreeLines::Failed;
    }
    const soap::Rows& lines = rs->rows(u"GetOz_ApproveChangePriceDResult"_s);
    // Tested before New_TmpHFactor is called, so a decree without lines leaves no temporary
    // document behind.
    if (lines.empty()) {
        LogGoodMessage(u"مصوبه تغییر تغیمت جدیدی وجود ندارد"_s);
        return DecreeLines::None;
    }
    ReportProgressStart();
    LogGoodMessage(u"شروع فرایند دریافت مصوبه های تغییر قیمت جدید"_s);
    try {
        tmpId = CallLocal(u"New_TmpHFactor;1"_s, {}).returnValue;
    } catch (const std::exception& e) {
        LogBadMessage(u"New_TmpHFactor"_s, QString::fromUtf8(e.what()));
        return DecreeLines::Failed;
    }
    // Swallows its own exceptions so that a failed deletion does not hide the error that led to
    // it.
    const auto dropTmp = [&] {
        try {
            CallLocal(u"Del_TmpHFactor;1"_s, {{u"Id"_s, tmpId}});
        } catch (const std::exception&) {
            // Left for the start-up clean-up of temporary documents.
        }
    };
    for (const soap::Record& l : lines) {
        // A line without a price would set the item's price to nothing.
        const std::optional<Currency> price = l.decimal(u"NewPrice"_s);
        // Preset to a refusal: when NewPrice is absent the procedure is not called, the code stays
        // -1, and the line takes the same exit as one the procedure refused.
        int code = -1;
        if (price) {
            try {
                // The temporary document serves as a carrier for the new prices: each line has
                // quantity 1, the new price, and zero for discount, profit and tax. K_Num keeps
                // the line's rID from the head office.
                code = CallLocal(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmpId},
                                                           {u"A_Code"_s, FOzAnbar},
                                                           {u"K_Code"_s, l.text(u"K_Code"_s)},
                                                           {u"K_Desc"_s, QVariant()},
                                                           {u"K_Qty"_s, 1},
                                                           {u"K_Qty2"_s, QVariant()},
                                                           {u"Price"_s, QVariant::fromValue(*price)},
                                                           {u"Takhfif"_s, 0},
                                                           {u"K_Profit"_s, 0},
                                                           {u"K_Tax"_s, 0},
                                                           {u"Hazineh"_s, 0},
                                                           {u"Id_NIR"_s, 0},
                                                           {u"K_Kind"_s, u"F"_s},
                                                           {u"K_Width"_s, 0},
                                                           {u"K_Height"_s, 0},
                                                           {u"K_Num"_s, l.integer(u"rID"_s)},
                                                           {u"K_Weight"_s, 0},
                                                           {u"KAward_PId"_s, QVariant()}})
                           .returnValue;
            } catch (const std::exception& e) {
                LogBadMessage(u"N_TmpBill_Record"_s, QString::fromUtf8(e.what()));
                dropTmp();
                return DecreeLines::Failed;
            }
        }
        // One refused line drops the whole document, so a decree is not applied with part of its
        // lines.
        if (code != 1) {
            LogBadMessage(u"N_TmpBill_Record"_s, u"RETURN_VALUE : "_s + QString::number(code),
                          l.text(u"K_Code"_s));
            dropTmp();
            return DecreeLines::Failed;
        }
    }
    return DecreeLines::Stored;
}

// Turns the stored temporary document into an applied decree. OzActID goes in as 0 and is read
// back from the outputs; actId is set on success alone.
bool TOutletSyncData::ApplyDecree(qint64 decree, qint64 tmpId, const QString& desc, qint64& actId)
{
    engine::ProcResult r;
    try {
        r = CallLocal(
            u"Outlet.Sodore_OzRecipeChangePrice;1"_s,
            {{u"TmpId"_s, tmpId}, {u"OzApproveID"_s, decree}, {u"AppDesc"_s, desc}, {u"OzActID"_s, 0}});
    } catch (const std::exception& e) {
        LogBadMessage(u"Sodore_OzRecipeChangePrice"_s, QString::fromUtf8(e.what()));
        return false;
    }
    const QString text = u"Cnt AppID : "_s + QString::number(decree) + u" / RETURN_VALUE : "_s +
                         QString::number(r.returnValue);
    // Zero counts as success here, unlike N_TmpBill_Record, where 1 is the one accepted answer.
    if (r.returnValue >= 0) {
        actId = r.output(u"OzActID"_s).toLongLong();
        LogGoodMessage(u"پروسه صدور مصوبه تغییر قیمت به درستی ایجاد شد\rشماره مصوبه = "_s +
                       QString::number(decree));
        return true;
    }
    if (r.returnValue == -1 || r.returnValue == -2)
        LogBadMessage(u"Sodore_ApproveChangeOzPrice\r\nموردی برای صدور در تمپ وجود ندارد"_s, text);
    else
        LogBadMessage(u"Sodore_ApproveChangeOzPrice"_s, text);
    // The refused apply left the decree's temporary invoice.
    try {
        CallLocal(u"Del_TmpHFactor;1"_s, {{u"Id"_s, tmpId}});
    } catch (const std::exception&) {
        // Left for the start-up clean-up.
    }
    return false;
}

// Has the local record of a decree deleted after a failed apply. The procedure confirms with 123,
// so even 0 or 1 is logged as an error. Nothing is thrown or returned, because the caller has
// already settled on a failed result.
void TOutletSyncData::UndoDecree(qint64 decree)
{
    try {
        const int r = CallLocal(u"Outlet.Del_OzRecipeChangePrice;1"_s, {{u"RecipeID"_s, decree}}).returnValue;
        if (r == 123)
            LogGoodMessage(u"Exec Del_OzRecipeChangePrice "_s);
        else
            LogBadMessage(u"Error in Del_OzRecipeChangePrice , Return Vale is : "_s, QString::number(r));
    } catch (const std::exception& e) {
        LogBadMessage(u"Error in Del_OzRecipeChangePrice"_s, QString::fromUtf8(e.what()));
    }
}

// Opens a temporary invoice at the head office, not in the local database, and returns its id. A
// failed call gives -1, so callers test for an id above zero.
qint64 TOutletSyncData::OpenCenterTempInvoice()
{
    soap::Record rq = Request(u"New_TmpHFactor"_s);
    rq.setText(u"GCode"_s, QString()).setText(u"FactorDate"_s, QString());
    QString failure;
    const std::optional<soap::Record> rs = Call(rq, &failure);
    if (!rs) {
        LogBadMessage(u"New_TmpHFactor"_s, failure);
        return -1;
    }
    return rs->integer(u"New_TmpHFactorResult"_s);
}

// Reports what the decree did, read from the local rows and not from the lines the head office
// sent. That is why it can be repeated in a later run with nothing but the decree's id and its
// OzActID.
bool TOutletSyncData::ReportDecree(qint64 decree, qint64 actId)
{
    LogGoodMessage(u"قرار دادن نتیجه مصوبه تغییر قیمت در مرکز"_s);
    QList<soap::BatchLine> lines;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // EffectedQty is read as a floating-point number and rounded half up, while both prices
        // are read as raw Currency values without conversion. The query ends before the service
        // calls below, so no database phase is open while the network is waited for.
        for (const engine::Row& r : c.query(uR"sql(
                 SELECT K_Code, EffectedQty, OldPrice, NewPrice FROM OzRecipeChangePr_R
                 WHERE RecipeID = :R ORDER BY rID)sql"_s,
                                            {{u"R"_s, decree}})
                                        .rows)
            lines << soap::batchLine(r[0].toString(), Currency::fromDouble(r[1].toDouble(), Rounding::HalfUp),
                                     Currency::fromRaw(r[2].toLongLong()),
                                     Currency::fromRaw(r[3].toLongLong()));
    });
    const qint64 tmpId = OpenCenterTempInvoice();
    if (tmpId <= 0)
        return false;
    BatchTotals totals;
    // The lines have to be in the head office's temporary invoice before SetOzApproveProps refers
    // to it by TmpId. A failed batch therefore returns before that closing call.
    if (!SendLineBatches(tmpId, soap::lineBatches(lines, soap::ProductRule::Truncate), totals, QString()))
        return false;
    soap::Record rq = Request(u"SetOzApproveProps"_s);
    rq.setInteger(u"ApproveID"_s, decree).setInteger(u"TmpId"_s, tmpId).setInteger(u"OzRefId"_s, actId);
    QString failure;
    const std::optional<soap::Record> rs = Call(rq, &failure);
    if (!rs) {
        LogBadMessage(u"SetOzApproveProps"_s, failure);
        return false;
    }
    const qint64 answer = rs->integer(u"SetOzApprovePropsResult"_s);
    // The head office confirms with 123; another answer counts as a failed report. The local
    // decree remains applied in either case.
    if (answer != 123) {
        LogBadMessage(u"SetOzApproveProps"_s, u"RETURN_VALUE : "_s + QString::number(answer));
        return false;
    }
    LogGoodMessage(u"نتیجه مصوبه تغییر قیمت به مرکز برگردانده شد"_s);
    return true;
}

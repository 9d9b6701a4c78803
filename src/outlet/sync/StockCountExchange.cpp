// The stock-count exchange: a closed count goes to the head office for approval (the outlet then may not
// buy or sell), and the head office's verdict is settled here. The settlement is the stock-taking
// booking (both difference invoices and the tag's result), called inside one transaction of ours with
// the outlet state and the verdict's journal row, so a stop between the two invoices leaves neither; the
// report to the head office follows, and an inquiry of a settled tag only reports it again.
#include "OutletSyncData.h"

#include "core/data/TMSConnection.h"
#include "server/documents/StockCountBooking.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// The refusals of the two issuing procedures as the settlement shows them.
QString issueRefusalText(int code, bool surplus, const QVariant& proposal)
{
    // The surplus flag changes the wording of code -3 only, and proposal is read for -1 only,
    // where it is the invoice number suggested in place of the duplicate.
    switch (code) {
    case -1:
        return u"شماره فاکتور تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم  :  "_s +
               QString::number(proposal.toLongLong());
    case -2:
        return u"شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s;
    case -3:
        return surplus ? u"هيچ موردي براي صدور حواله اضافی وجود ندارد"_s
                       : u"هیچ موردی برای صدور فاکتور کسری وجود ندارد"_s;
    case -4:
        return u"برخي از کالاهاي به مقدار کافي موجودي ندارند"_s;
    case -5:
        return u"شما نمي توانيد فاکتور را صادر نماييد"_s;
    case -6:
        return u"برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"_s;
    case -7:
        return u"تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "_s;
    case -8:
        return u"برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"_s;
    case -9:
        return u"سرفصل هزنه حمل کالا در جدول کدها خالي است"_s;
    case -10:
        return u"خطا در هنگام صدور فاکتور"_s;
    case -11:
        return u"حساب مقابل هزينه حمل کالا تعريف نشده است"_s;
    case -12:
        return u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد "
               u"داراي "
               u"مقدار و مبلغ بزرگتر از صفر باشند"_s;
    case -13:
        return u"مبلغ هزينه فاکتور ، بصورتي است که امکان سرشکن کردن آن \rبين اقلام کالاها وجود ندارد.بايد "
               u"اين مبلغ "
               u"را بصورت رُندتري در نظر بگيريد"_s;
    case -14:
        return u"تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "_s;
    case -15:
        return u"برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند"_s;
    case -16:
        return u"سرفصل هزينه کارمزد پرسنل در جدول تعاريف کدهاي حسابداري خالي است"_s;
    case -17:
        return u"حساب تخفيف کلي فاکتور تعريف نشده است"_s;
    case -18:
        return u"تعداد کالاي انتخاب شده با تعداد سريال هاي انتخاب  شده همخواني ندارد "_s;
    case -19:
        return u"برخي از شماره سريالهايي که جهت فروش انتخاب شده اند موجودي ندارند"_s;
    // The empty text makes the caller show no message, yet the settlement still ends as refused.
    case -1525:
        return QString();
    default:
        return u"بروز خطای مدیریت نشده در صدور رسید و یا حواله "_s + QString::number(code);
    }
}

// Gives the specific reason for a refused count. An unknown code yields an empty text, and the
// caller then shows only its general message.
QString sabteRefusalText(qint64 code)
{
    switch (code) {
    case -1:
        return u"با این شماره قبلا انبار گردانی در مرکز ثبت شده است"_s;
    case -2:
        return u"شماره سریال TmpHFactor در مرکز اشتباده است و یافت نمی شود"_s;
    case -3:
        return u"شماره سریال TmpDFactor در مرکز اشتباده است و یافت نمی شود"_s;
    // The sign matters: -123 is a refusal, while the caller takes +123 as the success answer.
    case -123:
        return u"برخورد با خطای ثبت انبارگردانی "_s;
    default:
        return QString();
    }
}

} // namespace

// Sends a count in three steps: open a temporary invoice at the head office, fill it with the
// count's lines, then ask for it to be recorded as a stock count. The outcome is also marked
// locally, because the answer to a repeated send can only be interpreted with that knowledge.
bool TOutletSyncData::SendStockTackingToCenter(qint32 STNumInOz, const QString& OzStkDesc)
{
    if (!ConnectToCenter())
        return false;
    const qint64 tmpId = OpenCenterTempInvoice();
    if (tmpId <= 0)
        return false;
    QList<soap::BatchLine> lines;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        // The count reuses the invoice line format: the counted quantity takes the quantity's
        // place, a constant takes the price's, and the book quantity RealMojodi goes into the
        // fourth field. Both quantities are rounded half up from their stored doubles.
        for (const engine::Row& r : c.query(uR"sql(
                 SELECT D.K_Code, D.Count1, D.RealMojodi FROM D_StockTaking D
                 JOIN H_StockTaking H ON H.ST_ID = D.ST_ID
                 WHERE H.ST_Num = :N ORDER BY D.K_Code)sql"_s,
                                            {{u"N"_s, STNumInOz}})
                                        .rows)
            lines << soap::batchLine(r[0].toString(), Currency::fromDouble(r[1].toDouble(), Rounding::HalfUp),
                                     Currency::fromUnits(1000),
                                     Currency::fromDouble(r[2].toDouble(), Rounding::HalfUp));
    });
    // A tag without lines sends nothing and fails.
    BatchTotals totals;
    // The emptiness test has to come first, since SendLineBatches reports success for an empty
    // list. The empty last argument selects its plain logging, and the totals are not used
    // afterwards.
    if (lines.isEmpty() ||
        !SendLineBatches(tmpId, soap::lineBatches(lines, soap::ProductRule::HalfUp), totals, QString()))
        return false;

    soap::Record rq = Request(u"OzSabteStockTacking"_s);
    rq.setInteger(u"OzSTNumInOz"_s, STNumInOz)
        .setInteger(u"TmpId"_s, tmpId)
        .setText(u"OzStkDesc"_s, OzStkDesc);
    QString failure;
    const std::optional<soap::Record> rs = Call(rq, &failure);
    // Shared by both marks below; each copies it and adds its own Outcome, U for unknown or C for
    // confirmed.
    const engine::Params sent{{u"ST_Num"_s, STNumInOz}, {u"TmpId"_s, tmpId}};
    QString markFailure;
    if (!rs) {
        LogBadMessage(u"OzSabteStockTacking"_s, failure);
        // The head office may have recorded it: a later "already recorded" then means this count.
        if (LastFailure() == soap::FailureKind::OutcomeUnknown) {
            engine::Params unknown = sent;
            unknown.insert(u"Outcome"_s, u"U"_s);
            if (CallMark(u"Oz_StockCountSent"_s, unknown, markFailure) != 1)
                LogBadMessage(u"Oz_StockCountSent"_s, markFailure);
        }
        // An unknown outcome is still reported as a failure, so the count can be sent again.
        return false;
    }
    const qint64 answer = rs->integer(u"OzSabteStockTackingResult"_s);
    bool lostBefore = false;
    // The answer -1 means the number is already recorded. If a local row for this number exists,
    // the earlier record is taken to be this very count. Example: the first send loses its answer
    // and is marked U; the second is answered -1, the row is found, and the count is confirmed as
    // if 123 had come back.
    if (answer == -1)
        m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            lostBefore =
                !c.query(u"SELECT 1 FROM OzStockCountSend WHERE ST_Num = :N"_s, {{u"N"_s, STNumInOz}})
                     .isEmpty();
        });
    if (answer == 123 || lostBefore) {
        engine::Params recorded = sent;
        recorded.insert(u"Outcome"_s, u"C"_s);
        // The confirmation is shown only after the local mark has succeeded; otherwise the method
        // fails although the head office has the count.
        if (CallMark(u"Oz_StockCountSent"_s, recorded, markFailure) != 1) {
            LogBadMessage(u"Oz_StockCountSent"_s, markFailure);
            return false;
        }
        m_report.Message(*this,
                         u"مقادیر انبار گردانی شما به  درستی جهت تایید برای مرکز ارسال شد\r\n\r\nدر نظر "
                         u"داشته باشید ، تا طمان دریافت تایید و یا رد انبار گردانی توسط مرکز \r\nشما نمی "
                         u"توانید از عملیات خرید و یا فروش استفاده نمایید"_s);
        return true;
    }
    // A known code shows its reason first, and the general message follows in either case.
    if (const QString text = sabteRefusalText(answer); !text.isEmpty())
        m_report.Message(*this, text);
    m_report.Message(*this, u"عدم توانایی ارسال و یا ثبت مقادیر انبار گردانی در مرکز"_s);
    return false;
}

// Asks for the head office's verdict on a count and settles it if there is one. True does not mean
// settled: a count not yet examined also returns true, after a message asking the user to check
// again later.
bool TOutletSyncData::chkOzStockTackingResult(qint32 NuStockNumber)
{
    if (!ConnectToCenter())
        return false;
    soap::Record rq = Request(u"chkOzStockTackingStatus"_s);
    rq.setInteger(u"BtSTK_Num"_s, NuStockNumber);
    QString failure;
    // A failed inquiry is logged here rather than left to the handler of unexpected errors.
    const std::optional<soap::Record> rs = Call(rq, &failure);
    if (!rs) {
        LogBadMessage(u"chkOzStockTackingStatus"_s, failure, soap::parameterText(rq));
        return false;
    }
    const soap::Rows& rows = rs->rows(u"chkOzStockTackingStatusResult"_s);
    // Exactly one verdict row is expected; none or several end the inquiry without a message.
    if (rows.size() != 1)
        return false;
    const soap::Record& verdict = rows.front();
    // Trimmed and upper-cased so that "ac " compares equal to AC.
    const QString state = verdict.text(u"OzStkState"_s).trimmed().toUpper();
    if (state == u"NC"_s) {
        m_report.Message(*this,
                         u"مقادیر انبارگردانی شما هنوز توسط مرکز بررسی نشده است.\r\nلطفاً پس از هماهنگی با "
                         u"مرکز مجدداً بررسی نمایید"_s);
        return true;
    }
    // Only AC and NA lead to a settlement; any other state, an empty one included, changes
    // nothing.
    if (state != u"AC"_s && state != u"NA"_s)
        return false;
    // Catches what the settlement does not handle itself, such as a failed read of the count's
    // header.
    try {
        return IssueReportedStockCount(NuStockNumber, verdict);
    } catch (const std::exception& e) {
        LogBadMessage(u"Error In Sodore Stock Tacking"_s, QString::fromUtf8(e.what()));
        return false;
    }
}

// Carries out the verdict locally, then reports the result. An approved count is valued and
// checked first; a rejected or already settled one goes straight to the settlement procedure. Each
// refusal returns before the report, so the head office is told only about a count that is
// settled.
bool TOutletSyncData::IssueReportedStockCount(qint32 tag, const soap::Record& verdict)
{
    const QString state = verdict.text(u"OzStkState"_s).trimmed().toUpper();
    qint64 stId = 0;
    bool settled = false;
    m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
        const engine::Row r =
            c.query(u"SELECT ST_ID, GetResultDateAzCnt FROM H_StockTaking WHERE ST_Num = :N"_s,
                    {{u"N"_s, tag}})
                .rows.value(0);
        // An unknown tag gives an empty row, which reads as 0 and ends the method below.
        stId = r.value(0).toLongLong();
        // A filled result date means that the verdict was booked earlier.
        settled = !r.value(1).isNull();
    });
    if (stId == 0)
        return false;
    if (state == u"AC"_s && !settled) {
        try {
            // Has to run before the checks below, so that they read the count's lines after the
            // valuation and not before it.
            CallLocal(u"CalcArzesh_DStocking;1"_s,
                      {{u"StID"_s, stId}, {u"inDate"_s, QDateTime::currentDateTime()}});
        } catch (const std::exception& e) {
            LogBadMessage(u"CalcArzesh_DStocking"_s, QString::fromUtf8(e.what()));
            return false;
        }
        bool zero = false, shortage = false, surplus = false;
        m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
            const engine::Params p{{u"S"_s, stId}};
            // Looks for difference lines without a value; NULL counts as zero. One such line is
            // enough to stop the settlement.
            zero = !c.query(uR"sql(SELECT 1 FROM D_StockTaking WHERE ST_ID = :S AND DifKind IN ('K', 'E')
                                   AND COALESCE(DiffPrice, 0) = 0 LIMIT 1)sql"_s,
                            p)
                        .isEmpty();
            // The comparison operator cannot be a bound parameter, so it is inserted into the
            // text, and only the two literals below are passed. Counted 8 against 10 in the books
            // is a shortage, 12 against 10 a surplus; inactive items are left out.
            const auto any = [&](const QString& compare) {
                return !c.query(uR"sql(SELECT 1 FROM D_StockTaking D JOIN KalaId K ON K.K_Code = D.K_Code
                                       WHERE D.ST_ID = :S AND K.Active = 1 AND D.Count1 %1 D.RealMojodi LIMIT 1)sql"_s
                                    .arg(compare),
                                p)
                            .isEmpty();
            };
            shortage = any(u"<"_s);
            surplus = any(u">"_s);
        });
        if (zero) {
            m_report.Message(
                *this, u"ارزش ریالی تعدادی از کالاها صفر میباشد و برای این کالاها نمی توان رسید و یا حواله "
                       u"صادر نمود\r\nبا این شرایط شما نمی توانید انبارگزدانی خود را به پایان برسانید"_s);
            return false;
        }
        // Information only: a count with no shortage, no surplus or neither is settled all the
        // same.
        if (!shortage)
            m_report.Message(*this, u"در انبار گردانی شما هیچ کالای جهت کسر از انبار وجود ندارد"_s);
        if (!surplus)
            m_report.Message(*this, u"در انبار گردانی شما هیچ کالای جهت اضافه شدن به انبار وجود ندارد"_s);
    }
    engine::ProcResult r;
    try {
        // State and amounts are passed as the head office gave them; an amount missing from the
        // verdict becomes a default Currency.
        r = CallLocal(
            u"Oz_SettleStockCount;1"_s,
            {{u"ST_Num"_s, tag},
             {u"CntResultKind"_s, state},
             {u"CntResultDesc"_s, verdict.text(u"OzStkDesc"_s)},
             {u"CntAmountOfAdd"_s, QVariant::fromValue(verdict.decimal(u"SumOfAdd"_s).value_or(Currency()))},
             {u"CntAmountOfKas"_s,
              QVariant::fromValue(verdict.decimal(u"SumOfKasr"_s).value_or(Currency()))}});
    } catch (const std::exception& e) {
        LogBadMessage(u"Sodore factor kasry Ezafee"_s, QString::fromUtf8(e.what()));
        m_report.Message(*this, u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s + u"\r"_s +
                                    QString::fromUtf8(e.what()));
        return false;
    }
    using namespace server::documents;
    switch (r.returnValue) {
    // Both outcomes go on to the report. A count settled before is not booked again, but the head
    // office may still be waiting for its result.
    case BookDone:
    case BookSettledBefore:
        break;
    case BookNoAccount:
        m_report.Message(*this, u"کد حسابداري هزينه تعريف نشده است.امکان صدور وجود ندارد."_s);
        return false;
    case BookShortageRefused:
    case BookSurplusRefused: {
        // The procedure's return value tells which of the two invoices was refused, Fz_Result why,
        // and NewNum carries the suggested number for a duplicate.
        const QString text =
            issueRefusalText(r.output(u"Fz_Result"_s).toInt(), r.returnValue == BookSurplusRefused,
                             r.output(u"NewNum"_s));
        if (!text.isEmpty())
            m_report.Message(*this, text);
        return false;
    }
    case BookVariantsDiffer:
        m_report.Message(*this, u"تفاوت شمارش طرح، انقضا و یا سریال کالای "_s +
                                    r.output(u"K_Code"_s).toString() +
                                    u" با تعداد شمارش شده آن یکسان نیست"_s);
        return false;
    case BookNotClosed:
        m_report.Message(*this, u"انبارگردانی هنوز بسته نشده است"_s);
        return false;
    default:
        LogBadMessage(u"Oz_SettleStockCount"_s, u"RETURN_VALUE : "_s + QString::number(r.returnValue),
                      QString::number(tag));
        return false;
    }
    // A missing number reads as 0, which stands for no invoice of that kind, both in the messages
    // and in the report.
    const qint64 shortageNumber = r.output(u"NuFactorMiss"_s).toLongLong();
    const qint64 surplusNumber = r.output(u"NuFactorAdd"_s).toLongLong();
    // The invoice messages appear only when this call did the booking; a repeated inquiry skips
    // them.
    if (r.returnValue == BookDone)
        for (const auto& [number, sql] :
             {std::pair{shortageNumber, uR"sql(SELECT H.M_Num, F.Nu_Havaleh FROM H_FZ F
                                              LEFT JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuFZ = :N)sql"_s},
              std::pair{surplusNumber, uR"sql(SELECT H.M_Num, K.Nu_Resid FROM H_KH K
                                             LEFT JOIN HeadS H ON H.A_Num = K.S_A_Num WHERE K.NuKH = :N)sql"_s}}) {
            if (number <= 0)
                continue;
            engine::Row issued;
            m_connection.run(engine::Phase::Open, [&](engine::Connection& c) {
                issued = c.query(sql, {{u"N"_s, number}}).rows.value(0);
            });
            m_report.Message(*this, u" فاکتور مورد نظر صادر شد\r شماره فاکتور = "_s +
                                        QString::number(number) + u"\r"_s + u" شماره سند  = "_s +
                                        issued.value(0).toString() + u"\r"_s + u" شماره قبض انبار  =  "_s +
                                        issued.value(1).toString());
        }

    soap::Record report = Request(u"SetResultStockTacking"_s);
    report.setInteger(u"OzSt_Num"_s, tag)
        .setText(u"OzGetDate"_s, Today().toString(u"yyyy/MM/dd"_s))
        .setInteger(u"NuFactorKasr"_s, shortageNumber)
        .setInteger(u"NuFactorAdd"_s, surplusNumber);
    QString failure;
    // Any answer counts as delivered, as its content is not examined. The local acknowledgement is
    // written only after that.
    if (Call(report, &failure)) {
        QString markFailure;
        if (CallMark(u"Oz_InboxAcknowledged"_s, {{u"Source"_s, u"S"_s}, {u"Oz_Id"_s, tag}}, markFailure) != 1)
            LogBadMessage(u"Oz_InboxAcknowledged"_s, markFailure);
        m_report.Message(
            *this, u"اطلاعات انبارگردانی به درستی از مرکز دریافت شد\r\nشما می توانید به فعالیت خود ادامه "
                   u"دهید"_s);
    } else {
        // A failed report is logged and the method still returns true, because the local booking
        // stands. Asking about the tag again repeats the report without a new booking.
        LogBadMessage(u"Error In Exec SetResultStockTacking"_s, failure);
    }
    return true;
}

/*
 * Sends one document to the tax middleware under the guard of a ledger row and tells the user how
 * it ended. SendDocumentToTaxService drives the rest: claim() takes the row, a date request probes
 * the middleware, sendOver() picks the request and settle() writes the final state under the
 * claim's sendId. When the claim reports an unknown earlier outcome, LookForTaxRecord decides
 * whether the user is asked about a second send. Database work goes through TaxYear(), so a
 * connection set with SetTaxYear must be in place beforehand.
 */
#include "TaxSending.h"

#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "server/engine/EngineError.h"
#include "server/tax/TaxServer.h"

#include <QHostInfo>
#include <QSysInfo>

using namespace Qt::Literals::StringLiterals;

namespace tax
{

namespace
{

// Held in a function-local static, so it exists on first use whatever the order in which other
// files' statics are set up. Returning a reference lets SetTaxYear replace it.
std::function<engine::Connection&()>& yearGetter()
{
    static std::function<engine::Connection&()> getter;
    return getter;
}

QString& workstationName()
{
    static QString name;
    return name;
}

const QString kLogName = u"TTaxMmemory"_s;

// What the claim procedure answered. When failed is true the call threw, and code must not be read
// as an answer.
struct Claim {
    int code = 0;
    qint64 sendId = 0;
    bool failed = false;
};

// Asks the ledger for the right to send. retry is true only after the user agreed to send a
// document of unknown outcome again. The return value says whether this caller may go on, and
// SendID names the row that settle() later closes.
Claim claim(const TaxDocument& doc, bool retry)
{
    Claim c;
    try {
        const engine::ProcResult r =
            TaxYear().call(u"TaxSend_Claim;1"_s, {{u"DocKind"_s, doc.kind},
                                                  {u"DocNumber"_s, doc.number},
                                                  {u"Operation"_s, QString(doc.operation)},
                                                  {u"CopyId"_s, doc.copyId},
                                                  {u"Workstation"_s, TaxWorkstation()},
                                                  {u"Retry"_s, retry ? 1 : 0},
                                                  {u"RefUid"_s, doc.refUid}});
        c.code = r.returnValue;
        c.sendId = r.output(u"SendID"_s).toLongLong();
    } catch (const engine::EngineError& e) {
        LogError(kLogName, QString::fromUtf8(e.what()));
        c.failed = true;
    }
    return c;
}

void settle(qint64 sendId, const QString& state, const QVariant& kind = {}, const QVariant& desc = {})
{
    try {
        TaxYear().call(
            u"TaxSend_Settle;1"_s,
            {{u"SendID"_s, sendId}, {u"State"_s, state}, {u"ResultKind"_s, kind}, {u"ResultDesc"_s, desc}});
    } catch (const engine::EngineError& e) {
        // The send's outcome stands; the ledger keeps 'sending', which the next send settles.
        LogError(kLogName, QString::fromUtf8(e.what()));
    }
}

int sendOver(TTaxMmemory& client, const TaxDocument& doc, QString& desc)
{
    const QString number = QString::number(doc.number);
    // The operation is tested before the kind, since a corrected copy or a cancellation has its
    // own request. A cancellation goes by the draft's id and not by doc.number: with copyId 50 and
    // number 12 the client gets "50".
    if (doc.operation == u'E')
        return client.SendOneEditedFoToServer(number, doc.refUid, desc);
    if (doc.operation == u'D')
        return client.SendOneDeletedFoToServer(QString::number(doc.copyId), doc.refUid, desc);
    if (doc.kind == u"BFO"_s)
        return client.SendOneBFoInvoiceToServer(number, doc.refUid, desc);
    return client.SendOneFoInvoiceToServer(number, doc.invoiceType, desc);
}

} // namespace

void SetTaxYear(std::function<engine::Connection&()> year)
{
    yearGetter() = std::move(year);
}

engine::Connection& TaxYear()
{
    if (yearGetter())
        return yearGetter()();
    return ActiveYearConnection().engineConnection();
}

void SetTaxWorkstation(const QString& name)
{
    workstationName() = name;
}

QString TaxWorkstation()
{
    if (!workstationName().isEmpty())
        return workstationName();
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? u"workstation"_s : host;
}

QString TaxSentText()
{
    return u"ارسال صورتحساب به سامانه مودیان با موفقیت انجام شد ."_s;
}

QString TaxAlreadySentText()
{
    return u"این صورتحساب پیش از این به سامانه مودیان ارسال شده است و دوباره ارسال نشد ."_s;
}

QString TaxNoAnswerText()
{
    return u"سامانه مودیان پاسخ نداد ؛ صورتحساب ارسال نشد ."_s;
}

QString TaxEmptyAnswerText()
{
    return u"پاسخی از سامانه مودیان دریافت نشد ؛ نتیجه ارسال صورتحساب نامشخص است .\r\nپیش از ارسال دوباره، وضعیت آن را از استعلام سامانه مودیان ببینید ."_s;
}

QString TaxBusyText()
{
    return u"این صورتحساب هم اکنون از ایستگاه دیگری به سامانه مودیان ارسال می شود ."_s;
}

QString TaxUnknownNoAnswerText()
{
    return u"نتیجه ارسال پیشین این صورتحساب به سامانه مودیان نامشخص است و سامانه مودیان پاسخ نداد ؛ صورتحساب دوباره ارسال نشد ."_s;
}

QString TaxUnknownQuestion()
{
    return u"نتیجه ارسال پیشین این صورتحساب به سامانه مودیان نامشخص است و سابقه ای از آن در سامانه یافت نشد .\r\nآیا مایل به ارسال دوباره آن هستید ؟"_s;
}

bool TaxLinkRecorded(engine::Connection& year, const TaxDocument& doc)
{
    // An invoice is found by its own number through LinkNumber, a correction or a cancellation by
    // the tax id it refers to. The column is put into the text from two fixed names, because a
    // column cannot be a bound parameter; the number itself is bound.
    if (doc.operation == u'P') {
        const QString column = doc.kind == u"BFO"_s ? u"NuBFO"_s : u"NuFO"_s;
        return !year.scalar(uR"sql(
            SELECT T.rID FROM LinkNumberTax T JOIN LinkNumber L ON L.LinkId = T.LinkId
            WHERE L.%1 = :N AND T.InVoiceKind = 'P')sql"_s.arg(column),
                            {{u"N"_s, doc.number}})
                    .isNull();
    }
    return !year.scalar(uR"sql(
        SELECT rID FROM LinkNumberTax WHERE InVoiceKind = :K AND InVoice_RefUID = :R)sql"_s,
                        {{u"K"_s, QString(doc.operation)}, {u"R"_s, doc.refUid}})
                .isNull();
}

// Reads the record twice with a date request in between. The first read can settle the matter
// without the middleware; NotFound comes only from the second, after an answer, because a missing
// row proves little while the middleware is silent.
TaxRecordLook LookForTaxRecord(const TaxDocument& doc, const TaxService& service)
{
    try {
        if (TaxLinkRecorded(TaxYear(), doc))
            return TaxRecordLook::Found;
    } catch (const engine::EngineError& e) {
        LogError(kLogName, QString::fromUtf8(e.what()));
        return TaxRecordLook::Failed;
    }
    // Not in its record: the middleware is asked whether it is there to say so; without its answer the
    // outcome stays unknown. Its record is read again once it answered.
    TTaxMmemory client(service);
    const QString date = client.GetServerDate(u"Date"_s);
    if (date.isEmpty() || client.LastExchange().failed)
        return TaxRecordLook::NoAnswer;
    try {
        return TaxLinkRecorded(TaxYear(), doc) ? TaxRecordLook::Found : TaxRecordLook::NotFound;
    } catch (const engine::EngineError& e) {
        LogError(kLogName, QString::fromUtf8(e.what()));
        return TaxRecordLook::Failed;
    }
}

TaxSendOutcome SendDocumentToTaxService(const TaxDocument& doc, const TaxService& service)
{
    using namespace server::tax;
    Claim c = claim(doc, false);
    // Remembered across the second claim, which overwrites c, because a refusal further down is
    // judged differently after an unknown outcome.
    const bool afterUnknown = !c.failed && c.code == TaxSendOutcomeUnknown;
    if (afterUnknown) {
        // The claim left the row 'unknown' whatever the user answers: declining keeps nothing waiting.
        switch (LookForTaxRecord(doc, service)) {
        case TaxRecordLook::Failed:
            ShowInfoMessage(DbOperationErrorText());
            return TaxSendOutcome::Failed;
        case TaxRecordLook::Found:
            settle(c.sendId, kAccepted, 1, u"LinkNumberTax"_s);
            ShowInfoMessage(TaxAlreadySentText());
            return TaxSendOutcome::AlreadySent;
        case TaxRecordLook::NoAnswer:
            // Without the middleware's word nothing may go again, and nothing could.
            ShowInfoMessage(TaxUnknownNoAnswerText());
            return TaxSendOutcome::Unknown;
        case TaxRecordLook::NotFound:
            break;
        }
        if (AskMessage(TaxUnknownQuestion(), MsgWarning, MbYesNo) != MrYes)
            return TaxSendOutcome::Declined;
        // Another workstation may have claimed the row while the question was open, so the new
        // answer passes through the same tests below, and its sendId replaces the first one.
        c = claim(doc, true);
    }
    if (c.failed) {
        ShowInfoMessage(DbOperationErrorText());
        return TaxSendOutcome::Failed;
    }
    if (c.code == TaxSendAlreadyAccepted) {
        ShowInfoMessage(TaxAlreadySentText());
        return TaxSendOutcome::AlreadySent;
    }
    if (c.code == TaxSendBusy) {
        ShowInfoMessage(TaxBusyText());
        return TaxSendOutcome::Busy;
    }
    // Any other code, a second 'unknown' included, counts as a failure: without a claim nothing is
    // sent.
    if (c.code != TaxSendClaimed) {
        ShowInfoMessage(DbOperationErrorText());
        return TaxSendOutcome::Failed;
    }

    TTaxMmemory client(service);
    // The middleware's date first: a failure text or no text means it is not there to send to.
    const QString date = client.GetServerDate(u"Date"_s);
    if (date.isEmpty() || client.LastExchange().failed) {
        settle(c.sendId, kUndelivered, QVariant(), client.LastExchange().failure);
        ShowInfoMessage(TaxNoAnswerText());
        return TaxSendOutcome::Undelivered;
    }
    QString desc;
    const int result = sendOver(client, doc, desc);
    const TaxExchange& e = client.LastExchange();
    // The order of these tests matters. An acceptance needs both the code 1 and a peer that was
    // reached; next comes the case where nothing arrived, then those where the result is unclear,
    // and what is left is treated as a refusal.
    if (result == 1 && e.reachedPeer) {
        settle(c.sendId, kAccepted, 1, desc);
        ShowInfoMessage(TaxSentText());
        return TaxSendOutcome::Accepted;
    }
    if (e.failed && !e.reachedPeer) {
        settle(c.sendId, kUndelivered, QVariant(), e.failure);
        return TaxSendOutcome::Undelivered;
    }
    if (e.failed || result == -1) {
        // Empty, unreadable or missing: the middleware may have sent it.
        settle(c.sendId, kUnknown, result == -1 ? QVariant() : QVariant(result), e.failure);
        if (result == -1)
            ShowInfoMessage(TaxEmptyAnswerText());
        return TaxSendOutcome::Unknown;
    }
    // A refusal of a send made again after an unknown outcome may be the middleware's refusal of a
    // document it already has: its record tells, and an acceptance is never written over.
    bool recorded = false;
    if (afterUnknown) {
        try {
            recorded = TaxLinkRecorded(TaxYear(), doc);
        } catch (const engine::EngineError& e) {
            LogError(kLogName, QString::fromUtf8(e.what()));
        }
    }
    if (recorded) {
        settle(c.sendId, kAccepted, 1, u"LinkNumberTax"_s);
        ShowInfoMessage(TaxAlreadySentText());
        return TaxSendOutcome::AlreadySent;
    }
    // A code such as 3 ends here and is stored with the middleware's own text, the same text the
    // user sees.
    settle(c.sendId, kRefused, result, desc);
    ShowInfoMessage(desc);
    return TaxSendOutcome::Refused;
}

} // namespace tax

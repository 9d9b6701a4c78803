/*
 * Sends text messages and queries credit through whichever of the two gateways the settings name,
 * and publishes these actions as named form operations. A send first settles the gateway and its
 * address; then a single message or the panel's list runs on callbacks, while the SOAP list waits
 * for each answer in turn. Every SOAP send asks for the credit before it posts, and writes the
 * delivery codes to the log through the year connection afterwards; panel sends write no log rows.
 * A failure text that comes from a gateway has the password masked before it is logged, shown or
 * handed back.
 */
#include "SmsService.h"

#include "DocumentSms.h"

#include "base/ErrorLog.h"
#include "base/SmsPlaceholders.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"

#include "server/engine/Connection.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace sms
{

namespace
{

const QString kServiceLog = u"SmsService"_s;

// Holds the override set by SetSmsYear. It is empty until then, and an empty function makes
// SmsYear use the active year.
std::function<engine::Connection&()>& yearGetter()
{
    static std::function<engine::Connection&()> getter;
    return getter;
}

// The failure's text as it may be written down: the password never, whatever the gateway echoed.
QString masked(QString text, const QString& password)
{
    // The guard matters: replacing an empty string would insert the stars around every character,
    // turning "ab" into "***a***b***".
    if (!password.isEmpty())
        text.replace(password, u"***"_s);
    return text;
}

// The three values go in through one arg call, so a "%1" inside the gateway's text stays as it is
// and is not filled in by a later value.
void logFailure(const SmsSettings& s, const QString& what, const QString& error)
{
    LogError(kServiceLog,
             u"%1 (user %2, password ***): %3"_s.arg(what, s.userName, masked(error, s.password)));
}

// One message the SOAP gateway gave a code for. The code is kept as decimal text, the form in
// which the log procedure receives it.
struct LogRow {
    QString mobile, text, code;
};

// The log rows of one send, with the date and time taken once, in one transaction.
void logSent(const QList<LogRow>& rows)
{
    // Date and time come from this single reading, so a send that crosses midnight cannot pair one
    // day's date with the next day's time, and all rows of a list carry the same stamp.
    const QDateTime now = QDateTime::currentDateTime();
    const QString date = DateToSolarStr(now.date());
    const QString time = now.time().toString(u"HH:mm:ss"_s);
    engine::Connection& year = SmsYear();
    engine::Transaction t(year);
    for (const LogRow& r : rows) {
        // Guy_Code goes as a null that still has the string type. The value is the same for single
        // and list sends.
        const engine::ProcResult res =
            year.call(u"New_SendSms;1"_s, {{u"Guy_Code"_s, QVariant(QMetaType::fromType<QString>())},
                                           {u"PhoneNum"_s, r.mobile},
                                           {u"SmsText"_s, r.text},
                                           {u"SendFDate"_s, date},
                                           {u"SendFTime"_s, time},
                                           {u"DeliveryCode"_s, r.code}});
        // A negative return value for any row throws, so the commit below is reached only when
        // every row was accepted. Both callers catch the exception and decide what it means for
        // their send.
        if (res.returnValue < 0)
            throw std::runtime_error("the log refused a row");
    }
    t.commit();
}

// A single SOAP message: the credit, then the send, then the log row or the failure message.
void soapSingle(const GatewayAddresses& a, const SmsSettings& s, const QString& mobile, const QString& text,
                const SingleSendDone& done)
{
    // The common end of every failed step before the code is accepted. The user sees one fixed
    // text, while the actual reason goes to the log and to `done`. Settings and `done` are held by
    // value, because this runs after soapSingle has returned.
    const auto fail = [s, done](const QString& error) {
        logFailure(s, u"SendSingleSms"_s, error);
        ShowInfoMessage(SingleSendFailedText());
        if (done)
            done({false, 0, masked(error, s.password)});
    };
    // Everything is captured by copy, the addresses included: the second post happens in this
    // callback, when the caller's objects may be gone. The registered operation, for one, passes
    // temporaries.
    PostSoap(a, u"getCredit"_s, SoapGetCredit(s.account()), [=](const Exchange& e) {
        const SoapReply credit = ReadSoapExchange(e, u"getCredit"_s, false);
        if (!credit.error.isEmpty())
            return fail(credit.error);
        const std::optional<qint64> left = WholeNumber(credit.result);
        if (!left)
            return fail(u"The credit is not a whole number: "_s + credit.result);
        // The check only asks for something left: a credit of 1 goes on to the send, 0 or less
        // ends here.
        if (*left <= 0)
            return fail(u"No credit left"_s);
        PostSoap(a, u"SendSingleSms"_s, SoapSendSingleSms(s.account(), text, mobile, s.phone),
                 [=](const Exchange& sent) {
                     const SoapReply reply = ReadSoapExchange(sent, u"SendSingleSms"_s, false);
                     if (!reply.error.isEmpty())
                         return fail(reply.error);
                     const std::optional<qint64> code = WholeNumber(reply.result);
                     if (!code)
                         return fail(u"The delivery code is not a whole number: "_s + reply.result);
                     // -1 is a well-formed whole number, so it passes the check above and has to
                     // be told apart from a delivery code here.
                     if (*code == -1)
                         return fail(u"The gateway did not send the message (-1)"_s);
                     // From here on the gateway has taken the message. A log failure therefore
                     // does not go through `fail`, whose text would say the message did not go
                     // out.
                     try {
                         logSent({{mobile, text, QString::number(*code)}});
                     } catch (const std::exception& ex) {
                         LogError(kServiceLog,
                                  u"The sent message was not logged: "_s + QString::fromUtf8(ex.what()));
                         // The outcome is sent with its code, and the error alone tells that the
                         // log row is absent. A caller that cares about the log must look at the
                         // error as well as at `sent`.
                         if (done)
                             done({true, *code, u"not logged"_s});
                         // Without this return `done` would be called a second time below.
                         return;
                     }
                     if (done)
                         done({true, *code, {}});
                 });
    });
}

// The settings' gateway when a message can go to it; None after the message that says why not.
Gateway UsableGateway(const GatewayAddresses& a, const SmsSettings& s)
{
    // The settings are judged before the address, so a user with neither sees the settings
    // message. Each refusal shows exactly one message here; callers just return false and add
    // none.
    const Gateway gateway = GatewayOf(s.gateway);
    if (!s.complete() || gateway == Gateway::None) {
        ShowInfoMessage(SettingsMissingText());
        return Gateway::None;
    }
    // Only the chosen gateway's address is checked, so an unset panel address does not stop a SOAP
    // send.
    const QString refusal = AddressRefusal(gateway == Gateway::Soap ? a.soap : a.panel);
    if (!refusal.isEmpty()) {
        ShowInfoMessage(refusal);
        return Gateway::None;
    }
    return gateway;
}

// Unlike the SOAP failures, the panel's reason itself is shown to the user, hence the mask on the
// shown text as well as on the logged one.
void panelFailure(const SmsSettings& s, const QString& error)
{
    logFailure(s, u"SmsPanel"_s, error);
    ShowInfoMessage(u"Error on request: \r\n"_s + masked(error, s.password));
}

} // namespace

QString SettingsMissingText()
{
    return u"در ابتدا بايد تنظيمات مربوط به ارسال پيامک را انجام دهيد"_s;
}

QString SingleSendFailedText()
{
    // The two reasons on lines of their own, as the list send says them: run together they made one line
    // as wide as the screen.
    return NoCreditText();
}

// Also serves as the single send's failure text, so a change of wording here changes both
// messages.
QString NoCreditText()
{
    return u"ارسال پيامک به درستي انجام نشد. دليل اين اتفاق مي تواند يکي از موارد زير باشد:\r\n\r\n"
           "تنظيمات مربوط به نام کاربري يا کلمه عبور شما صحيح نباشد\r\n"
           "اعتبار ارسال پيامک شما تمام شده باشد"_s;
}

// The wording covers some or all messages, which also fits the case where the gateway answered but
// a code or the log failed.
QString ListSendFailedText()
{
    return u"در ارسال پيامک خطايي رخ داده است\r\nتعدادي يا تمام پيامکهاي شما به درستي ارسال نشده اند"_s;
}

// The values are positional and must follow the member order of SmsSettings. The result is a
// snapshot: changing the options later does not touch a send that already started.
SmsSettings SharedSmsSettings()
{
    return {CoOptions.G_UserName, CoOptions.G_Pass, CoOptions.G_PhoneNum, CoOptions.GetWayName};
}

// Resolved anew on each call. For a single SOAP message that is when the answer arrives, not when
// the send starts.
engine::Connection& SmsYear()
{
    if (yearGetter())
        return yearGetter()();
    return ActiveYearConnection().engineConnection();
}

// Passing an empty function removes the override and brings back the active year's connection.
void SetSmsYear(std::function<engine::Connection&()> year)
{
    yearGetter() = std::move(year);
}

bool CheckMobileNumber(const QString& mobile)
{
    const MobileCheck check = CheckMobileNumberText(mobile);
    if (!check.message.isEmpty())
        ShowInfoMessage(check.message);
    return check.ok;
}

// When this returns false, `done` is not called; a caller that waits for `done` must check the
// return value first.
bool SendSingleSms(const GatewayAddresses& a, const SmsSettings& s, const QString& mobile,
                   const QString& text, SingleSendDone done)
{
    const Gateway gateway = UsableGateway(a, s);
    if (gateway == Gateway::None)
        return false;
    if (gateway == Gateway::Soap) {
        soapSingle(a, s, mobile, text, done);
        return true;
    }
    // The HTTP outcome alone decides here, and the panel's answer gives no delivery code, so the
    // code handed to `done` is 0 on success too.
    PostPanel(a, PanelSendBody(s.userName, s.password, text, s.phone, mobile), [s, done](const Exchange& e) {
        if (!e.ok)
            panelFailure(s, e.error);
        if (done)
            done({e.ok, 0, e.ok ? QString() : masked(e.error, s.password)});
    });
    return true;
}

bool SendAllToAllSms(const GatewayAddresses& a, const SmsSettings& s, const QStringList& mobiles,
                     const QStringList& texts)
{
    const Gateway gateway = UsableGateway(a, s);
    if (gateway == Gateway::None)
        return false;
    // Text i belongs to mobile i, so lists of different length are refused before any request is
    // posted.
    if (mobiles.size() != texts.size()) {
        ShowInfoMessage(ListSendFailedText());
        return false;
    }
    // True on this path means only that the post was started. A later failure is logged and shown
    // from the callback, and the caller does not learn of it.
    if (gateway == Gateway::Panel) {
        PostPanel(a, PanelSendListBody(s.userName, s.password, s.phone, mobiles, texts),
                  [s](const Exchange& e) {
                      if (!e.ok)
                          panelFailure(s, e.error);
                  });
        return true;
    }
    const SoapReply credit = ReadSoapExchange(PostSoapAndWait(a, u"getCredit"_s, SoapGetCredit(s.account())),
                                              u"getCredit"_s, false);
    if (!credit.error.isEmpty()) {
        logFailure(s, u"getCredit"_s, credit.error);
        ShowInfoMessage(ListSendFailedText());
        return false;
    }
    const std::optional<qint64> left = WholeNumber(credit.result);
    if (!left) {
        logFailure(s, u"getCredit"_s, u"The credit is not a whole number: "_s + credit.result);
        ShowInfoMessage(ListSendFailedText());
        return false;
    }
    // An exhausted credit gets its own message and, unlike a query that failed, no entry in the
    // error log.
    if (*left <= 0) {
        ShowInfoMessage(NoCreditText());
        return false;
    }
    const SoapReply sent =
        ReadSoapExchange(PostSoapAndWait(a, u"SendSms"_s, SoapSendSms(s.account(), texts, mobiles, s.phone)),
                         u"SendSms"_s, true);
    QList<LogRow> rows;
    QString error = sent.error;
    // Codes are matched to messages by position. With 3 mobiles and 2 codes there is no telling
    // which message lacks one, and the loop below would read past the end of the items.
    if (error.isEmpty() && sent.items.size() != mobiles.size())
        error = u"The gateway gave %1 delivery codes for %2 messages"_s.arg(sent.items.size())
                    .arg(mobiles.size());
    // The first unreadable code sets the error and ends the loop. No row is then logged, not even
    // those already collected, because logSent runs only without an error.
    for (qsizetype i = 0; error.isEmpty() && i < mobiles.size(); ++i) {
        const std::optional<qint64> code = WholeNumber(sent.items[i]);
        if (!code)
            error = u"A delivery code is not a whole number: "_s + sent.items[i];
        else
            rows << LogRow{mobiles[i], texts[i], QString::number(*code)};
    }
    if (error.isEmpty()) {
        try {
            logSent(rows);
        } catch (const std::exception& ex) {
            error = u"The sent messages were not logged: "_s + QString::fromUtf8(ex.what());
        }
    }
    // Transport, code and log failures all meet here. The gateway may have accepted the list by
    // this point, so false does not prove that no message went out.
    if (!error.isEmpty()) {
        logFailure(s, u"SendSms"_s, error);
        ShowInfoMessage(ListSendFailedText());
        return false;
    }
    return true;
}

Currency GetSmsCredit(const GatewayAddresses& a, const QString& userName, const QString& password,
                      const QString& gateway)
{
    // Built from the arguments, not from the shared options, so an account can be queried without
    // being the current one. The phone stays empty because a credit query sends none.
    const SmsSettings s{userName, password, {}, gateway};
    QString error;
    Currency credit;
    switch (GatewayOf(gateway)) {
    case Gateway::None:
        // An unknown gateway gives the default amount silently, with neither a message nor a log
        // entry.
        return {};
    case Gateway::Soap: {
        const SoapReply r = ReadSoapExchange(PostSoapAndWait(a, u"getCredit"_s, SoapGetCredit(s.account())),
                                             u"getCredit"_s, false);
        error = r.error;
        if (error.isEmpty()) {
            const std::optional<qint64> left = WholeNumber(r.result);
            if (left)
                credit = Currency::fromUnits(*left);
            else
                error = u"The credit is not a whole number: "_s + r.result;
        }
        break;
    }
    case Gateway::Panel: {
        const Exchange e = PostPanelAndWait(a, PanelCreditBody(userName, password));
        // Starts as the transport's failure, if any. Only an answer with a success status is
        // parsed, and that can still set an error when it holds no number.
        error = e.error;
        if (e.ok) {
            const std::optional<Currency> left = PanelCredit(QString::fromUtf8(e.body));
            if (left)
                credit = *left;
            else
                error = u"The credit reply is not a number"_s;
        }
        break;
    }
    }
    if (!error.isEmpty()) {
        logFailure(s, u"getCredit"_s, error);
        ShowInfoMessage(u"Error on request: \r\n"_s + masked(error, password));
        return {};
    }
    return credit;
}

void registerMobileNumberCheck()
{
    RegisterFormOperation(kCheckMobileNumberOperation, [](const QVariantList& a) {
        return QVariant(CheckMobileNumber(a.value(0).toString()));
    });
}

// Each operation reads the addresses and shared settings when it is invoked, so changed settings
// apply without registering again. Arguments are positional, and a missing one reads as an empty
// or zero value because QList::value supplies a default.
void registerSmsOperations()
{
    registerMobileNumberCheck();
    // No `done` is passed, so a form learns only whether the send started; the outcome reaches the
    // user through the messages.
    RegisterFormOperation(kSendSingleSmsOperation, [](const QVariantList& a) {
        return QVariant(SendSingleSms(GatewayAddressesFromSettings(), SharedSmsSettings(),
                                      a.value(0).toString(), a.value(1).toString()));
    });
    RegisterFormOperation(kSendAllToAllSmsOperation, [](const QVariantList& a) {
        return QVariant(SendAllToAllSms(GatewayAddressesFromSettings(), SharedSmsSettings(),
                                        a.value(0).toStringList(), a.value(1).toStringList()));
    });
    RegisterFormOperation(kGetSmsCreditOperation, [](const QVariantList& a) {
        return QVariant::fromValue(GetSmsCredit(GatewayAddressesFromSettings(), a.value(0).toString(),
                                                a.value(1).toString(), a.value(2).toString()));
    });
    // Changes the shared option in memory, so the next send that takes its settings from
    // SharedSmsSettings goes to this gateway.
    RegisterFormOperation(kSetSmsGatewayNameOperation, [](const QVariantList& a) {
        CoOptions.GetWayName = a.value(0).toString().trimmed();
        return QVariant();
    });
    RegisterFormOperation(kSendDocumentSmsOperation, [](const QVariantList& a) {
        SendDocumentSms(a.value(0).toInt(), a.value(1).toString(), DocumentNumberOf(a.value(2)),
                        a.value(3).toString(), a.value(4).toString());
        return QVariant();
    });
    RegisterFormOperation(kBuildEventSmsTextOperation, [](const QVariantList& a) {
        return QVariant(BuildEventSmsText(a.value(0).toInt(), a.value(1).toString(),
                                          DocumentNumberOf(a.value(2)), a.value(3).toString(),
                                          a.value(4).toString()));
    });
}

} // namespace sms

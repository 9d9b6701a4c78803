#include "ProviderTerminals.h"

using namespace Qt::Literals::StringLiterals;

namespace devices
{

ComponentError::ComponentError(QString className, const QString& message)
    : std::runtime_error(message.toStdString()), m_className(std::move(className))
{
}

ProviderComponents& providerComponents()
{
    static ProviderComponents components;
    return components;
}

std::optional<QString> SaResponseCode(const QString& reply)
{
    static const QString open = u"<RespCode>"_s;
    static const QString close = u"</RespCode>"_s;
    const qsizetype from = reply.indexOf(open);
    if (from < 0)
        return std::nullopt;
    const qsizetype start = from + open.size();
    const qsizetype end = reply.indexOf(close, start);
    if (end < 0)
        return std::nullopt;
    return reply.mid(start, end - start);
}

namespace
{

const QString kPayId = u"123"_s;
const QString kPayDesc = u"Vexaloom, Whatever You want"_s;

template <typename T>
std::unique_ptr<T> create(const std::function<std::unique_ptr<T>()>& maker, const char* kind)
{
    std::unique_ptr<T> made = maker ? maker() : nullptr;
    if (!made)
        throw ComponentError(u"ComponentNotInstalled"_s,
                             u"The terminal component of kind %1 is not installed on this workstation"_s.arg(
                                 QLatin1String(kind)));
    return made;
}

// Runs one purchase; whatever the component raises becomes the common failure text and no tick.
template <typename F> TerminalOutcome guarded(F&& purchase)
{
    try {
        return purchase();
    } catch (const ComponentError& e) {
        return {TerminalSendErrorText() + u"Error! "_s + e.className() + u"||"_s + e.message(), false, true};
    } catch (const std::exception& e) {
        return {TerminalSendErrorText() + u"Error! Exception||"_s + QString::fromUtf8(e.what()), false, true};
    }
}

class MtDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        return guarded([&] {
            auto c = create(providerComponents().mt, "MT");
            QString ok;
            const int result = c->SendToPOS(u"tcp/ip"_s, p.address, kPayId, p.amount, kPayDesc, ok);
            const QString answer =
                TerminalAnswerText({{u"SendToPOS"_s, QString::number(result)}, {u"OkRetValue"_s, ok}});
            if (result == 100)
                return TerminalOutcome{u"تراکنش با موفقيت انجام شد"_s, true, true, true, answer};
            return TerminalOutcome{u"خطا در تراکنش"_s, false, true, false, answer};
        });
    }
};

class CtDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        return guarded([&] {
            auto c = create(providerComponents().ct, "CT");
            QString trans, pos;
            const int result =
                c->SendToCityPOS(p.linkText, p.address, kPayId, p.amount, kPayDesc, trans, pos);
            return TerminalOutcome{result == 1 ? u"تراکنش شما با موفقیت ثبت شد"_s : u"خطا در انجام تراکنش"_s,
                                   false, true, result == 1,
                                   TerminalAnswerText({{u"SendToCityPOS"_s, QString::number(result)},
                                                       {u"TransInfo"_s, trans},
                                                       {u"PosInfo"_s, pos}})};
        });
    }
};

class ApDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        return guarded([&] {
            auto c = create(providerComponents().ap, "AP");
            c->InitLAN(p.address, p.port);
            c->setTimeOutPerTransaction(120000);
            const ApPaymentResult r =
                c->DoSyncPayment(p.amount, u"POSVajh"_s, u"12321"_s, QDateTime::currentDateTime());
            return TerminalOutcome{
                r.status == 0 ? u"تراکنش به درستی انجام شد"_s : r.message, false, true, r.status == 0,
                TerminalAnswerText({{u"Status"_s, QString::number(r.status)}, {u"Message"_s, r.message}})};
        });
    }
};

class SaDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        const IranKishSettings& s = p.irKish;
        if (s.serialNu.isEmpty() || s.acceptorId.isEmpty() || s.terminalId.isEmpty())
            return {u"پارامترهای لازم برای ارسال به پایانه ایران کیش تنظیم نشده است."_s, false, true};
        // Caught as the other kinds do: an error escaping the payment form would end the program.
        return guarded([&] {
            auto c = create(providerComponents().sa, "SA");
            c->configureTerminal(s.serialNu, s.acceptorId, s.terminalId, p.address, 1100, 200);
            QString reply;
            c->purchase(p.amount, reply);
            const QString code = SaResponseCode(reply).value_or(QString());
            QString text = u"خطای ناشناخته"_s;
            if (code == u"-1")
                text = u"عملیات توسط کاربر کنسل شد"_s;
            else if (code == u"00")
                text = u"تراکنش با موفقیت انجام شد"_s;
            else if (code == u"-100")
                text = u"مقدار ارسالی صحیح نمی باشد"_s;
            else if (code == u"-200" || code == u"-201" || code == u"-202" || code == u"-203")
                text = u"پارامترهای  تنظیم شده صحیح نمی باشد"_s;
            return TerminalOutcome{text, false, true, code == u"00",
                                   TerminalAnswerText({{u"RespCode"_s, code}})};
        });
    }
};

class SpDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        return guarded([&] {
            auto settings = create(providerComponents().spSettings, "SP");
            settings->setPort(p.port);
            settings->setAddress(p.address);
            settings->setConnectionKind(1);
            auto transaction = create(providerComponents().spTransaction, "SP");
            SpRequest request;
            request.amount = p.amount.toLatin1(); // ASCII digits
            transaction->setRequest(request);
            int unused = 0;
            transaction->begin(0, unused);
            SpResponse response;
            transaction->response(response);
            const QString code = QString::fromLatin1(response.code);
            const QString answer = TerminalAnswerText({{u"ResponseCode"_s, code}});
            if (code == u"00")
                return TerminalOutcome{u"تراکنش بدرستی انجام شد "_s, false, true, true, answer};
            return TerminalOutcome{u"ایجاد خطا در تراکنش\rکد :"_s + code, false, true, false, answer};
        });
    }
};

class SmDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        return guarded([&] {
            auto c = create(providerComponents().sm, "SM");
            c->initialise();
            c->setMode(0);
            c->setAddress(p.address);
            c->setPort(p.port);
            c->setConnectionTimeouts(u"5000,4000,5000"_s);
            c->setResponseTimeouts(u"120000, 5000, 5000"_s);
            c->setAmount(p.amount);
            SmResult r;
            c->sale(r);
            const QString answer = TerminalAnswerText({{u"Code"_s, r.code}, {u"Reason"_s, r.reason}});
            if (r.code == u"00")
                return TerminalOutcome{u"تراکنش بدرستی انجام شد "_s, false, true, true, answer};
            return TerminalOutcome{r.reason + u"\r"_s + r.detail, false, true, false, answer};
        });
    }
};

class SkDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase&) override { return {}; }
};

} // namespace

std::unique_ptr<TerminalDriver> MakeProviderDriver(const QString& kind)
{
    if (kind == u"MT")
        return std::make_unique<MtDriver>();
    if (kind == u"CT")
        return std::make_unique<CtDriver>();
    if (kind == u"AP")
        return std::make_unique<ApDriver>();
    if (kind == u"SA")
        return std::make_unique<SaDriver>();
    if (kind == u"SP")
        return std::make_unique<SpDriver>();
    if (kind == u"SM")
        return std::make_unique<SmDriver>();
    if (kind == u"SK")
        return std::make_unique<SkDriver>();
    return nullptr;
}

} // namespace devices

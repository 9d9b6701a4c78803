#pragma once

// The terminal kinds a payment provider drives through a component installed beside the program (MT, CT,
// AP, SA, SP, SM). Each component is one interface of ours with the methods the purchase calls, made by the
// kind's registry for one purchase. The program registers none on this platform: creating one then fails
// with a ComponentError saying the kind's component is not installed, which the driver shows as any other
// component failure.

#include "CardTerminal.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace devices
{

// An error a component raises: its class name and its message, as the driver shows them.
class ComponentError : public std::runtime_error
{
public:
    ComponentError(QString className, const QString& message);
    const QString& className() const { return m_className; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_className;
};

// MT.
class MtComponent
{
public:
    virtual ~MtComponent() = default;
    virtual int SendToPOS(const QString& portKind, const QString& portName, const QString& payId,
                          const QString& payAmount, const QString& payDesc, QString& okRetValue) = 0;
};

// CT.
class CtComponent
{
public:
    virtual ~CtComponent() = default;
    virtual int SendToCityPOS(const QString& portKind, const QString& portId, const QString& payId,
                              const QString& payAmount, const QString& payDesc, QString& retTransInfo,
                              QString& retPosInfo) = 0;
};

// AP: the payment's result, its integer status and its message text.
struct ApPaymentResult {
    int status = -1;
    QString message;
};
class ApComponent
{
public:
    virtual ~ApComponent() = default;
    virtual void InitLAN(const QString& ipAddress, int portNumber) = 0;
    virtual void setTimeOutPerTransaction(int milliseconds) = 0;
    virtual ApPaymentResult DoSyncPayment(const QString& paymentAmount, const QString& tashim,
                                          const QString& invoiceNumber, const QDateTime& date) = 0;
};

// SA: the set-up call (the three settings, the address, then 1100 and 200) and the purchase, whose reply is
// XML text holding <RespCode>.
class SaComponent
{
public:
    virtual ~SaComponent() = default;
    virtual void configureTerminal(const QString& serialNu, const QString& acceptorId,
                                   const QString& terminalId, const QString& address, int first,
                                   int second) = 0;
    virtual void purchase(const QString& amount, QString& reply) = 0;
};

// SP: the settings component and the transaction component. The request record's texts that matter are
// the amount's (field 3); the response record's the code (field 3).
class SpSettingsComponent
{
public:
    virtual ~SpSettingsComponent() = default;
    virtual void setPort(int port) = 0;
    virtual void setAddress(const QString& address) = 0;
    virtual void setConnectionKind(int kind) = 0;
};
struct SpRequest {
    int first = 0;
    QByteArray amount; // in the workstation's single-byte code page
    // Fields 2 and 4 to 17 are empty texts and zeros.
};
struct SpResponse {
    QByteArray code;
};
class SpTransactionComponent
{
public:
    virtual ~SpTransactionComponent() = default;
    virtual void setRequest(const SpRequest& request) = 0;
    virtual void begin(int first, int& unused) = 0;
    virtual void response(SpResponse& response) = 0;
};

// SM: the control's calls in the order the purchase makes them.
struct SmResult {
    QString code;   // "00" success
    QString reason; // the text shown first on failure
    QString detail; // shown after a carriage return
};
class SmControl
{
public:
    virtual ~SmControl() = default;
    virtual void initialise() = 0;
    virtual void setMode(int mode) = 0;
    virtual void setAddress(const QString& address) = 0;
    virtual void setPort(int port) = 0;
    virtual void setConnectionTimeouts(const QString& timeouts) = 0;
    virtual void setResponseTimeouts(const QString& timeouts) = 0;
    virtual void setAmount(const QString& amount) = 0;
    virtual void sale(SmResult& result) = 0;
};

// The makers of each kind's components; empty (the program's state here): creation fails.
struct ProviderComponents {
    std::function<std::unique_ptr<MtComponent>()> mt;
    std::function<std::unique_ptr<CtComponent>()> ct;
    std::function<std::unique_ptr<ApComponent>()> ap;
    std::function<std::unique_ptr<SaComponent>()> sa;
    std::function<std::unique_ptr<SpSettingsComponent>()> spSettings;
    std::function<std::unique_ptr<SpTransactionComponent>()> spTransaction;
    std::function<std::unique_ptr<SmControl>()> sm;
};
ProviderComponents& providerComponents();

// The drivers of the provider kinds ("MT", "CT", "AP", "SA", "SP", "SM", "SK"); null for another code.
std::unique_ptr<TerminalDriver> MakeProviderDriver(const QString& kind);

// The code between the first <RespCode> and the first </RespCode>; nullopt when the reply has none.
std::optional<QString> SaResponseCode(const QString& reply);

} // namespace devices

#pragma once

// Card-terminal payment at the counter: the payment form hands the focused money line's account and amount
// to "SendToCardTerminal"; the terminal bound to the account's bank is found, the amount checked, and the
// driver of the terminal's kind runs one purchase and says how it went. The payment form keeps the money
// line only when the terminal approved it, with the terminal's answer; a kind MT success also ticks it.

#include "base/Currency.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace engine
{
class Connection;
}

namespace devices
{

// The registry name the payment form calls: (account code, Currency amount) -> the outcome as a map
// (TerminalOutcomeMap).
inline constexpr char16_t kSendToCardTerminalOperation[] = u"SendToCardTerminal";
// (account code) -> bool: a terminal that takes purchases is bound to the account for this station, so a
// money line into it stands only with that terminal's approval.
inline constexpr char16_t kCardTerminalBoundOperation[] = u"CardTerminalBound";

// "خطا در ارسال داده جهت دستگاه POS\r\n": the head of every transport and component failure.
QString TerminalSendErrorText();

// One terminal kind: its code, the name the station form shows, its default port (0: none) and the
// refusal shown for each link kind it does not take (empty: taken, or the kind does not read the link).
struct TerminalKind {
    const char* code;
    const char* shown;
    int defaultPort;
    bool readsLink;         // MT, PA, CT and AP act on the link kind; the others ignore it
    const char* refusedCom; // link "C"
    const char* refusedUsb; // link "U"
};
// The nine kinds in the order the dispatcher tries them.
const QList<TerminalKind>& TerminalKinds();
// The kind of an exact (upper-case) code; null for an unlisted one ("pa" included).
const TerminalKind* FindTerminalKind(const QString& code);

// The terminal bound to a bank account, as the edition keeps it.
struct TerminalBinding {
    QString kind;    // terminal kind code
    QString link;    // link-kind text as stored; its first character counts
    QString address; // serial port name or network address
    int port = 0;    // 0: the kind's default
    bool active = false;
};

// What one purchase came to: the message for the cashier (empty: nothing to show), whether the money line
// is ticked (kind MT), whether a purchase was put to a terminal at all, whether the terminal approved it,
// and the terminal's answer as its fields hold it ("Name=value" pairs joined by ";"; empty without one).
struct TerminalOutcome {
    QString message;
    bool tick = false;
    bool sent = false;
    bool approved = false;
    QString answer;
};
// The outcome as the registered operation hands it over: keys "message", "tick", "sent", "approved",
// "answer".
QVariantMap TerminalOutcomeMap(const TerminalOutcome& outcome);
// "Name=value;Name=value" from the fields in their order; a value's own ";" and "=" are left out.
QString TerminalAnswerText(const QList<std::pair<QString, QString>>& fields);

// The binding of an account for the edition (upper-cased "TILLERY": the account's bank; "VXPOS": the
// station's active terminal row for the account); nullopt when the account is no bank account, the
// edition keeps none or no row is found.
std::optional<TerminalBinding> ReadTerminalBinding(engine::Connection& year, const QString& edition,
                                                   const QString& stationCode, const QString& accountCode);
// True when the account is a bank account (a row of Bank_Acc).
bool IsBankAccount(engine::Connection& year, const QString& accountCode);

// The kind's settings of kind SA, section IRKish of the settings file.
struct IranKishSettings {
    QString serialNu, acceptorId, terminalId;
};

// The purchase of one amount through one driver; the arguments as the dispatcher hands them.
struct TerminalPurchase {
    QChar link;       // the link kind's first character; null for an empty text
    QString linkText; // as stored (kind CT passes it on)
    QString address;
    int port = 0;   // the kind's default applied
    QString amount; // ASCII digits, Currency::toString()
    IranKishSettings irKish;
};

// One driver per kind; each shows nothing itself and catches what its road throws.
class TerminalDriver
{
public:
    virtual ~TerminalDriver() = default;
    virtual TerminalOutcome pay(const TerminalPurchase& purchase) = 0;
};

// Makes the driver of a kind code (tests put fakes here); the default makes the real ones.
using TerminalDriverFactory = std::function<std::unique_ptr<TerminalDriver>(const QString& kind)>;
void setTerminalDriverFactory(TerminalDriverFactory factory);
std::unique_ptr<TerminalDriver> MakeTerminalDriver(const QString& kind);

// The amount's refusal ("... کمتر از مبالغ مورد قبول ..."), empty when the terminal may take it (more
// than one rial).
QString CardAmountRefusal(Currency amount);

// After the amount check: the binding's switch, the kind, the link refusals and the driver. A port of 0
// is the kind's default.
TerminalOutcome DispatchCardPayment(const std::optional<TerminalBinding>& binding, Currency amount,
                                    const IranKishSettings& irKish);

// The whole operation for the running program: reads the binding on the year of FDM1 for EditionName and
// ThisPosStationCode and dispatches; the amount's refusal is the outcome's message. Shows nothing: the
// payment form says what the outcome means for the line.
TerminalOutcome SendToCardTerminal(const QString& accountCode, Currency amount);
// True when the account has a binding that puts purchases to a terminal (active, of a listed kind other
// than SK, on a link the kind takes).
bool CardTerminalBound(const QString& accountCode);
bool BindingTakesPurchases(const std::optional<TerminalBinding>& binding);

// Publishes "SendToCardTerminal" and "CardTerminalBound".
void registerCardTerminalOperations();

} // namespace devices

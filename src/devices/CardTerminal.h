#pragma once

// Card-terminal payment at the counter: the payment form hands the focused money line's account and amount
// to "SendToCardTerminal"; the terminal bound to the account's bank is found, the amount checked, and the
// driver of the terminal's kind runs one purchase and says how it went. Nothing of the terminal's answer
// is stored; only a kind MT success ticks the line.

#include "core/base/Currency.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace engine
{
class Connection;
}

namespace devices
{

// The registry name the payment form calls: (account code, Currency amount) -> bool, tick the line.
inline constexpr char16_t kSendToCardTerminalOperation[] = u"SendToCardTerminal";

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

// What one purchase came to: the message for the cashier (empty: nothing to show) and whether the money
// line is ticked.
struct TerminalOutcome {
    QString message;
    bool tick = false;
};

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
// ThisPosStationCode, dispatches, shows the message; true when the line is to be ticked.
bool SendToCardTerminal(const QString& accountCode, Currency amount);

// Publishes "SendToCardTerminal".
void registerCardTerminalOperations();

} // namespace devices

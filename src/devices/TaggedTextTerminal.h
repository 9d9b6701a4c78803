#pragma once

// Kind PA: a frame of tagged fields over a serial port (link "C") or TCP (link "L"); the reply's two-digit
// code, at characters 15 and 16, is the outcome.

#include "CardTerminal.h"

#include <QByteArray>
#include <QString>

namespace devices
{

// The R1 field of the network link.
inline constexpr char kTaggedTextNetworkRemark[] = "Vexaloom: Waht you want";

// Tag, three-digit length, value.
QString TaggedField(const QString& tag, const QString& value);
// The request frame for an amount; `network` fills R1.
QString TaggedTextFrame(const QString& amount, bool network);
// The message of a response code; empty for an unlisted one.
QString TaggedTextCodeMessage(int code);
// The code of a reply (characters 15-16); nullopt when they are not a number.
std::optional<int> TaggedTextReplyCode(const QString& reply);

// The platform's name of a configured port: "COMn" is /dev/ttyS(n-1), anything else as configured.
QString SerialDeviceName(const QString& configured);

// The longest the network road waits for the terminal's reply (the cardholder's card and PIN included).
inline constexpr int kTaggedTextNetworkWaitMs = 120000;

// One exchange on each link; the message to show (empty: nothing).
QString TaggedTextOverSerial(const QString& portName, const QString& amount);
QString TaggedTextOverTcp(const QString& address, int port, const QString& amount,
                          int waitMs = kTaggedTextNetworkWaitMs);

std::unique_ptr<TerminalDriver> MakeTaggedTextDriver();

} // namespace devices

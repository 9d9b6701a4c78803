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
// The wait the driver uses (kTaggedTextNetworkWaitMs unless set; a road test shortens it).
int TaggedTextDriverWaitMs();
void setTaggedTextDriverWaitMs(int ms);

// One exchange on each link; the message to show (empty: nothing). `reply`, when given, receives the
// terminal's reply as read (empty when none came).
QString TaggedTextOverSerial(const QString& portName, const QString& amount, QString* reply = nullptr);
QString TaggedTextOverTcp(const QString& address, int port, const QString& amount,
                          int waitMs = kTaggedTextNetworkWaitMs, QString* reply = nullptr);
// The value of a reply's field: the first occurrence of the tag, its three-digit length, the value;
// nullopt when the tag is not there or its length is not a number.
std::optional<QString> TaggedReplyField(const QString& reply, const QString& tag);
// The reply's answer as the terminal's fields hold it: the response code ("RC") and the detail fields
// (TR, RN, TM, AM, AF, PN, TI, SR, PD) that are there.
QString TaggedTextAnswer(const QString& reply);
// The terminal could not be reached: said in Persian, the link's own text after it.
QString TerminalUnreachableText(const QString& address, int port, const QString& detail);

std::unique_ptr<TerminalDriver> MakeTaggedTextDriver();

} // namespace devices

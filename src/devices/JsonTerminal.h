#pragma once

// Kind MI: one JSON object asking for a purchase over TCP, one JSON object back.

#include "CardTerminal.h"

#include <QByteArray>
#include <QString>

namespace devices
{

// What a reply carried; fields keep these values when no reply was read.
struct JsonTransactionResult {
    QString serialTransaction = QStringLiteral("000000");
    QString traceNumber = QStringLiteral("000000000000");
    QString transactionDate = QStringLiteral("0000000000");
    QString transactionTime = QStringLiteral("00000");
    QString pan = QStringLiteral("0000");
    QString bin = QStringLiteral("000000");
    QString terminalNo = QStringLiteral("00000000");
    QString accountNo = QStringLiteral("00000000000000");
    QString reqId = QStringLiteral("0");
    QString reasonCode = QStringLiteral("0");
    QString returnCode = QStringLiteral("0"); // "000" is kept as "100"
    QString pcId = QStringLiteral("0");
    QString totalAmount = QStringLiteral("0");
    QString discountAmount = QStringLiteral("0");
};

bool IsInt64Text(const QString& text);
// Empty when valid, otherwise the error name.
QString CheckAmountText(const QString& amount);
QString CheckPayerIdText(const QString& payerId);
QByteArray BuildDebitRequest(const QString& amount, const QString& payerId, const QString& merchantMessage,
                             const QString& additionalData);
QString ReturnCodeToName(const QString& code);
QString ErrorNumberToName(qint64 number);
// Fills the result from a reply; the result message ("RET_OK" or an error name).
QString ParseDebitResponse(const QByteArray& reply, JsonTransactionResult& result);

// The longest reply read.
inline constexpr int kJsonReplyLimit = 512;

// One purchase: checks, the exchange (waiting up to `responseSeconds` for the reply) and its reading. The
// result message is "RET_OK" or an error name.
QString DebitGoodsAndService(const QString& address, int port, int responseSeconds, const QString& amount,
                             const QString& payerId, const QString& merchantMessage,
                             const QString& additionalData, JsonTransactionResult& result);

std::unique_ptr<TerminalDriver> MakeJsonTerminalDriver();

} // namespace devices

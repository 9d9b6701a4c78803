#include "JsonTerminal.h"

#include "TerminalWait.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace devices
{

bool IsInt64Text(const QString& text)
{
    static const QRegularExpression number(u"^[+-]?[0-9]+$"_s);
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

QString CheckAmountText(const QString& amount)
{
    if (amount.isEmpty() || amount.size() > 12 || !IsInt64Text(amount) || amount == u"0")
        return u"ERR_PC_INVALID_AMOUNT"_s;
    return {};
}

QString CheckPayerIdText(const QString& payerId)
{
    if (payerId.isEmpty() || (payerId.size() >= 3 && payerId.size() <= 17 && IsInt64Text(payerId)))
        return {};
    return u"ERR_PC_INVALID_INPUT_PAYERID"_s;
}

QByteArray BuildDebitRequest(const QString& amount, const QString& payerId, const QString& merchantMessage,
                             const QString& additionalData)
{
    // The values go in as they are; each character becomes its low eight bits.
    const QString text = uR"({"ServiceCode" :"1","Amount":")"_s + amount + uR"(","PayerId":")"_s + payerId +
                         uR"(","MerchantMsg":")"_s + merchantMessage + uR"(","MerchantadditionalData":")"_s +
                         additionalData + uR"(" })"_s;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF));
    return bytes;
}

QString ErrorNumberToName(qint64 number)
{
    static const QHash<int, const char*> names{
        {100, "RET_OK"},
        {101, "ERR_PC_INVALID_REC_SIZE"},
        {102, "ERR_POS_INVALID_DATA"},
        {103, "ERR_PC_INVALID_REC_PROCESS_CODE"},
        {104, "ERR_PC_INVALID_AMOUNT"},
        {105, "ERR_PC_INVALID_INPUT_PAYERID"},
        {106, "ERR_PC_INVALID_INPUT_TIMEOUT"},
        {107, "ERR_PC_PORT_TIMEOUT_FOR_REC"},
        {108, "ERR_POS_RESPONSE_RECEIVED_TOO_LATE"},
        {109, "ERR_POS_FAILED_TRANSACTION"},
        {110, "ERR_POS_PRINTER"},
        {111, "ERR_POS_COMMUNICATION"},
        {112, "ERR_POS_TO_SEND_TRANSACTION"},
        {113, "ERR_PC_INVALID_INPUT_PORTNAME"},
        {114, "ERR_POS_USER_ABORT"},
        {115, "ERR_PC_INVALID_INPUT_BILLID"},
        {116, "ERR_PC_INVALID_INPUT_PAYID"},
        {117, "ERR_PC_PORT_OPEN_FAILED"},
        {118, "ERR_PC_PORT_ACCESS_FAILED"},
        {119, "ERR_PC_INVALID_PORT_STATE"},
        {120, "ERR_PC_INVALID_PORT_PARAMETERS"},
        {121, "ERR_PC_INVALID_PORT_NAME"},
        {122, "ERR_PC_NULL_STR_TO_WRITE_IN_PORT"},
        {123, "ERR_PC_PORT_TIMEOUT_FOR_SEND"},
        {124, "ERR_POS_CARD_SWIPE_FAILED"},
        {125, "ERR_PC_INVALID_INPUT_ACCOUNTID"},
        {126, "ERR_POS_INVALID_INPUT_ACCOUNTID"},
        {127, "ERR_POS_INVALID_INPUT_PAYERID"},
        {128, "ERR_POS_INVALID_INPUT_AMOUNT"},
        {129, "ERR_POS_INVALID_INPUT_REFRENCE_NUMBER"},
        {130, "ERR_POS_INVALID_INPUT_BILL_ID"},
        {131, "ERR_POS_INVALID_INPUT_PAYMENT_ID"},
        {132, "ERR_POS_INVALID_INPUT_ADDITIONALDATA"},
        {133, "ERR_POS_INVALID_MULTI_PAYMENT_AMOUNT"},
        {134, "ERR_POS_UNCONFIRM_REC_DATA"},
        {161, "ERR_PC_INVALID_INPUT_MULTI_PAYMENT_REQUEST_LIST"},
        {162, "ERR_PC_INVALID_INPUT_MULTI_PAYMENT_AMOUNT"},
        {163, "ERR_PC_INVALID_INPUT_REFERENCE_NUMBER"},
        {164, "ERR_POS_PC_CRCERROR_INVALID_DATA"},
        {165, "ERR_PC_INVALID_POSPC_COMMUNICATION_TYPE"},
        {166, "ERR_PC_INVALID_INPUT_TCP_SOCKET_PORT"},
        {167, "ERR_PC_INVALID_INPUT_TCP_SOCKET_RECEIVED_TIMEOUT"},
        {168, "ERR_PC_TCP_SOCKET_FAILED"},
        {169, "ERR_PC_TCP_SOCKET_SEND_MSG_FAILED"},
        {170, "ERR_PC_TCP_SOCKET_RECEIVED_MSG_FAILED"},
        {176, "ERR_PC_INVALID_LEN_ADDITIONAL_DATA"},
        {200, "ERR_POS_PC_INVALID_COMMUNICATION_TYPE"},
    };
    const char* name = number >= 0 && number <= 200 ? names.value(int(number), nullptr) : nullptr;
    return QString::fromLatin1(name ? name : "ERR_POS_PC_OTHER");
}

QString ReturnCodeToName(const QString& code)
{
    static const QList<std::pair<const char*, const char*>> letters{
        {"FF", "ERR_POS_ResultPONSE_RECEIVED_TOO_LATE"},
        {"FE", "ERR_POS_INVALID_DATA"},
        {"FB", "ERR_POS_INVALID_INPUT_AMOUNT"},
        {"FT", "ERR_POS_INVALID_MULTI_PAYMENT_AMOUNT"},
        {"FC", "ERR_POS_INVALID_INPUT_PAYERID"},
        {"FI", "ERR_POS_INVALID_INPUT_ADDITIONALDATA"},
        {"FL", "ERR_POS_UNCONFIRM_REC_DATA"},
        {"FU", "ERR_POS_USER_ABORT"},
        {"FD", "ERR_POS_TO_SEND_TRANSACTION"},
        {"FA", "ERR_POS_COMMUNICATION"},
        {"FH", "ERR_POS_INVALID_INPUT_ACCOUNTID"},
        {"FG", "ERR_POS_INVALID_INPUT_BILL_ID"},
        {"FP", "ERR_POS_INVALID_INPUT_PAYMENT_ID"},
        {"FR", "ERR_POS_PC_CRCERROR_INVALID_DATA"},
        {"FM", "ERR_POS_INVALID_INPUT_REFRENCE_NUMBER"},
        {"FS", "ERR_POS_PC_OTHER"},
    };
    if (code.isEmpty())
        return u"ERR_POS_PC_OTHER"_s;
    for (const auto& [letter, name] : letters)
        if (code == QLatin1String(letter))
            return QString::fromLatin1(name);
    if (!IsInt64Text(code))
        return u"ERR_POS_PC_OTHER"_s;
    const qint64 number = code.toLongLong();
    // A code beyond 32 bits is no code the terminal gives.
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return u"ERR_POS_PC_OTHER"_s;
    if (number >= 1 && number <= 99)
        return u"ERR_POS_FAILED_TRANSACTION"_s;
    return ErrorNumberToName(number);
}

QString ParseDebitResponse(const QByteArray& reply, JsonTransactionResult& r)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QString::fromLatin1(reply).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return u"ERR_POS_INVALID_DATA"_s;
    const QJsonObject o = json.object();
    const QList<std::pair<const char*, QString*>> keys{{"ReqID", &r.reqId},
                                                       {"SerialTransaction", &r.serialTransaction},
                                                       {"TraceNumber", &r.traceNumber},
                                                       {"TerminalNo", &r.terminalNo},
                                                       {"TransactionDate", &r.transactionDate},
                                                       {"TransactionTime", &r.transactionTime},
                                                       {"PAN", &r.pan},
                                                       {"AccountNo", &r.accountNo},
                                                       {"ReasonCode", &r.reasonCode},
                                                       {"ReturnCode", &r.returnCode},
                                                       {"PcID", &r.pcId},
                                                       {"TotalAmount", &r.totalAmount},
                                                       {"DiscountAmount", &r.discountAmount}};
    QList<QString> values;
    for (const auto& [key, field] : keys) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isString())
            values << v.toString();
        else if (v.isDouble())
            values << QString::number(v.toInteger(qint64(v.toDouble())));
        else
            return u"ERR_POS_INVALID_DATA"_s; // a key missing or of no text
    }
    for (int i = 0; i < keys.size(); ++i)
        *keys[i].second = values[i];
    if (r.returnCode == u"000")
        r.returnCode = u"100"_s;
    return r.returnCode == u"00" ? u"RET_OK"_s : ReturnCodeToName(r.returnCode);
}

namespace
{

// True once the bytes hold one whole JSON object, or can no longer begin one.
bool replyComplete(const QByteArray& bytes)
{
    int depth = 0;
    bool inString = false, escaped = false, started = false;
    for (char c : bytes) {
        if (!started) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            if (c != '{')
                return true;
            started = true;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return true;
    }
    return false;
}

} // namespace

QString DebitGoodsAndService(const QString& address, int port, int responseSeconds, const QString& amount,
                             const QString& payerId, const QString& merchantMessage,
                             const QString& additionalData, JsonTransactionResult& result)
{
    if (QString e = CheckAmountText(amount); !e.isEmpty())
        return e;
    if (QString e = CheckPayerIdText(payerId); !e.isEmpty())
        return e;
    const QByteArray request = BuildDebitRequest(amount, payerId, merchantMessage, additionalData);
    QTcpSocket socket;
    socket.connectToHost(address, quint16(port));
    QByteArray reply;
    bool closed = false;
    bool sent = false;
    WaitOnDevice(socket, responseSeconds * 1000, [&] {
        if (!sent && socket.state() == QAbstractSocket::ConnectedState) {
            socket.write(request);
            sent = true;
        }
        reply += socket.read(kJsonReplyLimit - reply.size());
        closed = socket.state() == QAbstractSocket::UnconnectedState;
        return reply.size() >= kJsonReplyLimit || replyComplete(reply) || closed;
    });
    socket.abort();
    if (reply.isEmpty())
        return sent && closed ? u"ERR_POS_PC_OTHER"_s : u"ERR_PC_PORT_TIMEOUT_FOR_REC"_s;
    return ParseDebitResponse(reply, result);
}

namespace
{

class JsonTerminalDriver : public TerminalDriver
{
public:
    TerminalOutcome pay(const TerminalPurchase& p) override
    {
        // The form shows its last state while the cardholder is at the terminal.
        if (QWidget* w = QApplication::activeWindow())
            w->repaint();
        JsonTransactionResult r;
        TerminalOutcome o;
        o.message = DebitGoodsAndService(p.address, p.port, 60, p.amount, {}, {}, {}, r);
        o.approved = o.message == u"RET_OK";
        // The record as the terminal filled it; left at its first values when nothing was read.
        if (r.returnCode != JsonTransactionResult().returnCode || o.approved)
            o.answer = TerminalAnswerText({{u"ReturnCode"_s, r.returnCode},
                                           {u"ReasonCode"_s, r.reasonCode},
                                           {u"SerialTransaction"_s, r.serialTransaction},
                                           {u"TraceNumber"_s, r.traceNumber},
                                           {u"TransactionDate"_s, r.transactionDate},
                                           {u"TransactionTime"_s, r.transactionTime},
                                           {u"PAN"_s, r.pan},
                                           {u"TerminalNo"_s, r.terminalNo},
                                           {u"AccountNo"_s, r.accountNo},
                                           {u"ReqID"_s, r.reqId},
                                           {u"PcID"_s, r.pcId},
                                           {u"TotalAmount"_s, r.totalAmount},
                                           {u"DiscountAmount"_s, r.discountAmount}});
        return o;
    }
};

} // namespace

std::unique_ptr<TerminalDriver> MakeJsonTerminalDriver()
{
    return std::make_unique<JsonTerminalDriver>();
}

} // namespace devices

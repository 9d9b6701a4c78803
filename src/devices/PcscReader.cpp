#include "PcscReader.h"

#include <winscard.h>

using namespace Qt::Literals::StringLiterals;

namespace devices
{

namespace
{

// The registered application identifier of the PC/SC storage-card answer-to-reset; the standard byte and
// the two bytes of the card name follow it.
const QByteArray kStorageCardRid = QByteArray::fromHex("A000000306");
constexpr quint16 kClassic1K = 0x0001;
constexpr quint16 kClassic4K = 0x0002;
constexpr int kKeySlot = 0;

QByteArray apdu(std::initializer_list<int> bytes)
{
    QByteArray a;
    for (const int b : bytes)
        a.append(char(quint8(b)));
    return a;
}

QByteArray blockBytes(const Block& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

class SystemTransport final : public CardTransport
{
public:
    ~SystemTransport() override { close(); }

    Status open() override
    {
        close();
        return map(SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &m_context), &m_hasContext);
    }

    void close() override
    {
        disconnect();
        if (m_hasContext)
            SCardReleaseContext(m_context);
        m_hasContext = false;
    }

    Status readers(QStringList& names) override
    {
        names.clear();
        if (!m_hasContext)
            return Status::Lost;
        DWORD size = 0;
        LONG r = SCardListReaders(m_context, nullptr, nullptr, &size);
        if (r != SCARD_S_SUCCESS)
            return map(r);
        QByteArray buffer(qsizetype(size), '\0');
        r = SCardListReaders(m_context, nullptr, buffer.data(), &size);
        if (r != SCARD_S_SUCCESS)
            return map(r);
        for (const QByteArray& name : buffer.left(qsizetype(size)).split('\0'))
            if (!name.isEmpty())
                names << QString::fromLocal8Bit(name);
        return Status::Ok;
    }

    Status connect(const QString& reader, QByteArray& atr) override
    {
        disconnect();
        if (!m_hasContext)
            return Status::Lost;
        DWORD protocol = 0;
        const QByteArray name = reader.toLocal8Bit();
        LONG r = SCardConnect(m_context, name.constData(), SCARD_SHARE_SHARED,
                              SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &m_card, &protocol);
        if (r != SCARD_S_SUCCESS)
            return map(r);
        m_hasCard = true;
        m_protocol = protocol;
        unsigned char buffer[MAX_ATR_SIZE];
        DWORD atrSize = sizeof buffer, state = 0, proto = 0, nameSize = 0;
        r = SCardStatus(m_card, nullptr, &nameSize, &state, &proto, buffer, &atrSize);
        if (r != SCARD_S_SUCCESS)
            return map(r);
        atr = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(atrSize));
        return Status::Ok;
    }

    Status transmit(const QByteArray& command, QByteArray& response) override
    {
        if (!m_hasCard)
            return Status::NoCard;
        unsigned char buffer[258];
        DWORD size = sizeof buffer;
        const SCARD_IO_REQUEST* pci = m_protocol == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
        const LONG r = SCardTransmit(m_card, pci, reinterpret_cast<const unsigned char*>(command.constData()),
                                     DWORD(command.size()), nullptr, buffer, &size);
        if (r != SCARD_S_SUCCESS)
            return map(r);
        response = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
        return Status::Ok;
    }

    void disconnect() override
    {
        if (m_hasCard)
            SCardDisconnect(m_card, SCARD_LEAVE_CARD);
        m_hasCard = false;
    }

private:
    static Status map(LONG r, bool* done = nullptr)
    {
        if (done)
            *done = r == SCARD_S_SUCCESS;
        switch (r) {
        case SCARD_S_SUCCESS:
            return Status::Ok;
        case SCARD_E_NO_SMARTCARD:
        case SCARD_W_REMOVED_CARD:
        case SCARD_W_UNRESPONSIVE_CARD:
        case SCARD_W_UNPOWERED_CARD:
        case SCARD_W_RESET_CARD:
        case SCARD_E_TIMEOUT:
            return Status::NoCard;
        case SCARD_E_NO_SERVICE:
        case SCARD_E_SERVICE_STOPPED:
        case SCARD_E_NO_READERS_AVAILABLE:
        case SCARD_E_READER_UNAVAILABLE:
        case SCARD_E_UNKNOWN_READER:
        case SCARD_E_INVALID_HANDLE: // the service restarted under the context
            return Status::Lost;
        default:
            return Status::Failed;
        }
    }

    SCARDCONTEXT m_context = 0;
    SCARDHANDLE m_card = 0;
    DWORD m_protocol = 0;
    bool m_hasContext = false;
    bool m_hasCard = false;
};

} // namespace

std::unique_ptr<CardTransport> SystemCardTransport()
{
    return std::make_unique<SystemTransport>();
}

std::optional<CardTypeBytes> CardTypeOfAtr(const QByteArray& atr)
{
    const qsizetype at = atr.indexOf(kStorageCardRid);
    if (at < 0 || atr.size() < at + kStorageCardRid.size() + 3)
        return std::nullopt;
    const qsizetype name = at + kStorageCardRid.size() + 1;
    const quint16 card = quint16(quint8(atr[name]) << 8 | quint8(atr[name + 1]));
    if (card == kClassic1K)
        return CardTypeBytes{0x04, 0x00, 0x00};
    if (card == kClassic4K)
        return CardTypeBytes{0x02, 0x00, 0x00};
    return std::nullopt;
}

PcscMifareReader::PcscMifareReader(std::unique_ptr<CardTransport> transport)
    : m_transport(std::move(transport))
{
}

PcscMifareReader::~PcscMifareReader()
{
    ExitComm();
}

int PcscMifareReader::status(CardTransport::Status s) const
{
    switch (s) {
    case CardTransport::Status::Ok:
        return kReaderOk;
    case CardTransport::Status::Lost:
        return kReaderLost;
    default:
        return kReaderFailed;
    }
}

int PcscMifareReader::command(const QByteArray& apdu, QByteArray* data)
{
    if (!m_open)
        return kReaderLost;
    if (!m_connected)
        return kReaderFailed;
    QByteArray response;
    const auto s = m_transport->transmit(apdu, response);
    if (s != CardTransport::Status::Ok) {
        if (s != CardTransport::Status::Failed)
            m_connected = false;
        return status(s);
    }
    if (response.size() < 2)
        return kReaderFailed;
    const int sw = quint8(response.at(response.size() - 2)) << 8 | quint8(response.at(response.size() - 1));
    if (sw != 0x9000)
        return sw;
    if (data)
        *data = response.left(response.size() - 2);
    return kReaderOk;
}

bool PcscMifareReader::validBlock(int block) const
{
    return block >= 0 && block <= m_lastBlock;
}

int PcscMifareReader::GetDLL_Ver(QByteArray& version)
{
    version = "PC/SC";
    return kReaderOk;
}

int PcscMifareReader::InitComm(const QByteArray& port, int)
{
    ExitComm();
    const auto opened = m_transport->open();
    if (opened != CardTransport::Status::Ok)
        return status(opened);
    m_open = true;
    QStringList names;
    const auto listed = m_transport->readers(names);
    if (listed != CardTransport::Status::Ok || names.isEmpty())
        return kReaderFailed;
    const QString wanted = QString::fromLocal8Bit(port).trimmed();
    for (const QString& name : names) {
        if (wanted.compare(u"USB"_s, Qt::CaseInsensitive) == 0 ||
            name.contains(wanted, Qt::CaseInsensitive)) {
            m_reader = name;
            return kReaderOk;
        }
    }
    return kReaderFailed;
}

int PcscMifareReader::ExitComm()
{
    if (m_open) {
        m_transport->disconnect();
        m_transport->close();
    }
    m_open = m_connected = false;
    m_reader.clear();
    m_pending.reset();
    return kReaderOk;
}

int PcscMifareReader::GetDevice_Ver(int, QByteArray& version)
{
    if (!m_open || m_reader.isEmpty())
        return kReaderFailed;
    version = m_reader.toLocal8Bit();
    return kReaderOk;
}

int PcscMifareReader::ControlLED(bool, bool)
{
    return m_open ? kReaderOk : kReaderLost;
}

int PcscMifareReader::ControlBuzzer(int)
{
    return m_open ? kReaderOk : kReaderLost;
}

int PcscMifareReader::Request(CardTypeBytes& cardType)
{
    if (!m_open)
        return kReaderLost;
    m_connected = false;
    m_pending.reset();
    QByteArray atr;
    const auto s = m_transport->connect(m_reader, atr);
    if (s != CardTransport::Status::Ok)
        return status(s);
    const auto type = CardTypeOfAtr(atr);
    if (!type) {
        m_transport->disconnect();
        return kReaderFailed;
    }
    m_connected = true;
    cardType = *type;
    m_lastBlock = type->at(0) == 0x02 ? 255 : 63;
    return kReaderOk;
}

int PcscMifareReader::Anticoll(Serial& serial)
{
    QByteArray uid;
    const int r = command(apdu({0xFF, 0xCA, 0x00, 0x00, 0x00}), &uid);
    if (r != kReaderOk)
        return r;
    if (uid.isEmpty())
        return kReaderFailed;
    for (qsizetype i = 0; i < uid.size() && i < qsizetype(serial.size()); ++i)
        serial[size_t(i)] = quint8(uid[i]);
    return kReaderOk;
}

int PcscMifareReader::Select(const Serial&)
{
    if (!m_open)
        return kReaderLost;
    return m_connected ? kReaderOk : kReaderFailed;
}

int PcscMifareReader::Halt()
{
    if (!m_open)
        return kReaderLost;
    m_transport->disconnect();
    m_connected = false;
    m_pending.reset();
    return kReaderOk;
}

int PcscMifareReader::LoadKey(const KeyBytes& key)
{
    QByteArray a = apdu({0xFF, 0x82, 0x00, kKeySlot, 0x06});
    a.append(reinterpret_cast<const char*>(key.data()), qsizetype(key.size()));
    return command(a);
}

int PcscMifareReader::Authentication(int keyAB, int block, const Serial&)
{
    if (!validBlock(block))
        return kReaderFailed;
    m_pending.reset();
    return command(
        apdu({0xFF, 0x86, 0x00, 0x00, 0x05, 0x01, 0x00, block, keyAB == 1 ? 0x61 : 0x60, kKeySlot}));
}

int PcscMifareReader::Read(int block, Block& data)
{
    if (!validBlock(block))
        return kReaderFailed;
    QByteArray bytes;
    const int r = command(apdu({0xFF, 0xB0, 0x00, block, 0x10}), &bytes);
    if (r != kReaderOk)
        return r;
    if (bytes.size() != 16)
        return kReaderFailed;
    std::copy(bytes.begin(), bytes.end(), data.begin());
    return kReaderOk;
}

int PcscMifareReader::Write(int block, const Block& data)
{
    if (!validBlock(block))
        return kReaderFailed;
    return command(apdu({0xFF, 0xD6, 0x00, block, 0x10}) + blockBytes(data));
}

int PcscMifareReader::Value(bool increment, int block, const std::array<quint8, 4>& operand)
{
    if (!m_open)
        return kReaderLost;
    if (!m_connected || !validBlock(block))
        return kReaderFailed;
    m_pending = Pending{block, increment,
                        quint32(operand[0]) | quint32(operand[1]) << 8 | quint32(operand[2]) << 16 |
                            quint32(operand[3]) << 24};
    return kReaderOk;
}

int PcscMifareReader::Transfer(int block)
{
    if (!m_pending || m_pending->block != block)
        return kReaderFailed;
    const Pending pending = *m_pending;
    m_pending.reset();
    Block data{};
    int r = Read(block, data);
    if (r != kReaderOk)
        return r;
    const auto current = ValueOfBlock(data, block);
    if (!current)
        return kReaderFailed;
    const qint64 next = pending.increment ? qint64(*current) + qint64(pending.operand)
                                          : qint64(*current) - qint64(pending.operand);
    if (next < 0 || next > kLargestValue)
        return kReaderFailed;
    return Write(block, EncodeValueBlock(qint32(next), block));
}

} // namespace devices

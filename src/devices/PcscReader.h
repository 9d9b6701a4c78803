#pragma once

// The reader calls over a PC/SC reader, as the PC/SC storage-card commands: the card's connection is the
// request (its type from the card name in the answer-to-reset: 1K or 4K, other cards refused), GET DATA
// gives the serial, LOAD KEYS and GENERAL AUTHENTICATE the key, READ BINARY and UPDATE BINARY the blocks.
// The standard has no increment: the value and its transfer read the value block, check it and write the
// new one under the same authentication. A reader or service that has gone answers kReaderLost. The
// reader has no LED or buzzer command in the standard; those calls do nothing.

#include "MifareReader.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace devices
{

// The APDU link to a PC/SC reader: the system's smart-card service, or a simulated card in tests.
class CardTransport
{
public:
    enum class Status { Ok, NoCard, Lost, Failed };
    virtual ~CardTransport() = default;
    virtual Status open() = 0;
    virtual void close() = 0;
    virtual Status readers(QStringList& names) = 0;
    virtual Status connect(const QString& reader, QByteArray& atr) = 0;
    virtual Status transmit(const QByteArray& apdu, QByteArray& response) = 0;
    virtual void disconnect() = 0;
};

// The transport over the system's PC/SC service.
std::unique_ptr<CardTransport> SystemCardTransport();

// The card-type bytes of a card's answer-to-reset: 04 00 for a 1K card, 02 00 for a 4K card; nothing for
// any other card.
std::optional<CardTypeBytes> CardTypeOfAtr(const QByteArray& atr);

class PcscMifareReader final : public MifareReader
{
public:
    explicit PcscMifareReader(std::unique_ptr<CardTransport> transport);
    ~PcscMifareReader() override;

    int GetDLL_Ver(QByteArray& version) override;
    // "USB" takes the first reader; another port name the first whose name holds it.
    int InitComm(const QByteArray& port, int baudRate) override;
    int ExitComm() override;
    int GetDevice_Ver(int address, QByteArray& version) override;
    int ControlLED(bool led1, bool led2) override;
    int ControlBuzzer(int duration) override;
    int Request(CardTypeBytes& cardType) override;
    int Anticoll(Serial& serial) override;
    int Select(const Serial& serial) override;
    int Halt() override;
    int LoadKey(const KeyBytes& key) override;
    int Authentication(int keyAB, int block, const Serial& serial) override;
    int Read(int block, Block& data) override;
    int Write(int block, const Block& data) override;
    int Value(bool increment, int block, const std::array<quint8, 4>& operand) override;
    int Transfer(int block) override;

    QString readerName() const { return m_reader; }

private:
    struct Pending {
        int block = -1;
        bool increment = true;
        quint32 operand = 0;
    };
    int status(CardTransport::Status s) const;
    // Sends the command; the data before a 90 00, or the status it failed with.
    int command(const QByteArray& apdu, QByteArray* data = nullptr);
    bool validBlock(int block) const;

    std::unique_ptr<CardTransport> m_transport;
    QString m_reader;
    bool m_open = false;
    bool m_connected = false;
    int m_lastBlock = 15;
    std::optional<Pending> m_pending;
};

} // namespace devices

#pragma once

// A MIFARE Classic card for the tests: its memory, keys and access conditions (enforced as the card does),
// value blocks, a card that leaves the field and a reader link that is lost. Two fronts: the reader calls
// the card logic is written over (SimulatedCardReader) and the APDUs a PC/SC reader speaks
// (SimulatedCardTransport), so the PC/SC command layer is tested against the same card.

#include "devices/MifareReader.h"
#include "devices/PcscReader.h"

#include <QByteArrayList>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class TFDM1;

namespace testsupport
{

class SimulatedCard
{
public:
    enum class Size { Classic1K, Classic4K };
    // A blank card: factory keys, transport access bytes FF 07 80 69, data blocks zero.
    explicit SimulatedCard(QByteArray uid = QByteArray::fromHex("0CAB05FF"), Size size = Size::Classic1K);

    QByteArray uid() const { return m_uid; }
    Size size() const { return m_size; }
    int blockCount() const { return m_size == Size::Classic1K ? 64 : 256; }
    devices::Block block(int address) const { return m_blocks[size_t(address)]; }
    void setBlock(int address, const devices::Block& data) { m_blocks[size_t(address)] = data; }
    // A trailer as a card formatted elsewhere has it.
    void setTrailer(int sector, const devices::Block& trailer);
    // The answer-to-reset a PC/SC reader gives for the card.
    QByteArray atr() const;

    // The card commands; false where the card refuses (and an authentication refused ends it).
    void wake();
    bool authenticate(int block, bool keyB, const devices::KeyBytes& key);
    bool read(int block, devices::Block& data) const;
    bool write(int block, const devices::Block& data);
    bool value(int block, bool increment, quint32 operand);
    bool transfer(int block);
    int writes() const { return m_writes; }

private:
    int sectorOf(int block) const;
    int trailerOf(int sector) const;
    int groupOf(int block) const;
    int accessBits(int sector, int group) const;
    bool keyBReadable(int sector) const;
    bool allowed(int block, char operation) const;

    QByteArray m_uid;
    Size m_size;
    std::vector<devices::Block> m_blocks;
    int m_authSector = -1;
    bool m_authKeyB = false;
    std::optional<qint64> m_register;
    int m_writes = 0;
};

// The reader calls over the card. The reader answers kReaderLost for the next `lostRequests` requests,
// and refuses to open for the next `failedOpens` openings.
class SimulatedCardReader final : public devices::MifareReader
{
public:
    explicit SimulatedCardReader(SimulatedCard* card) : m_card(card) {}

    bool present = true; // a card is in the field
    int lostRequests = 0;
    int failedOpens = 0;
    int opens = 0;
    int requests = 0;
    QList<int> authenticatedBlocks;

    void setCard(SimulatedCard* card) { m_card = card; }

    int GetDLL_Ver(QByteArray& version) override;
    int InitComm(const QByteArray& port, int baudRate) override;
    int ExitComm() override;
    int GetDevice_Ver(int address, QByteArray& version) override;
    int ControlLED(bool, bool) override { return m_open ? 0 : devices::kReaderFailed; }
    int ControlBuzzer(int) override { return m_open ? 0 : devices::kReaderFailed; }
    int Request(devices::CardTypeBytes& cardType) override;
    int Anticoll(devices::Serial& serial) override;
    int Select(const devices::Serial& serial) override;
    int Halt() override;
    int LoadKey(const devices::KeyBytes& key) override;
    int Authentication(int keyAB, int block, const devices::Serial& serial) override;
    int Read(int block, devices::Block& data) override;
    int Write(int block, const devices::Block& data) override;
    int Value(bool increment, int block, const std::array<quint8, 4>& operand) override;
    int Transfer(int block) override;

private:
    bool ready() const { return m_open && m_card && present && m_selected; }
    SimulatedCard* m_card;
    bool m_open = false;
    bool m_selected = false;
    devices::KeyBytes m_key{};
};

// The APDUs of a PC/SC reader over the card: GET DATA, LOAD KEYS, GENERAL AUTHENTICATE, READ BINARY and
// UPDATE BINARY. Every command it receives is kept in `commands`.
class SimulatedCardTransport final : public devices::CardTransport
{
public:
    explicit SimulatedCardTransport(SimulatedCard* card) : m_card(card) {}

    QStringList readerNames{QStringLiteral("Simulated Contactless Reader 00 00")};
    bool present = true;
    bool serviceDown = false;
    QByteArrayList commands;

    Status open() override;
    void close() override { m_open = false; }
    Status readers(QStringList& names) override;
    Status connect(const QString& reader, QByteArray& atr) override;
    Status transmit(const QByteArray& apdu, QByteArray& response) override;
    void disconnect() override { m_connected = false; }
    bool connected() const { return m_connected; }

private:
    SimulatedCard* m_card;
    bool m_open = false;
    bool m_connected = false;
    devices::KeyBytes m_key{};
};

// The data module's reader made as at connect (DoCheckMifareDevice on, the devices' hook), over a simulated
// reader holding `card`; released, and the hook withdrawn, at the end of the scope.
class WorkstationCardReader
{
public:
    explicit WorkstationCardReader(TFDM1& dataModule, SimulatedCard* card);
    ~WorkstationCardReader();
    WorkstationCardReader(const WorkstationCardReader&) = delete;
    WorkstationCardReader& operator=(const WorkstationCardReader&) = delete;

    SimulatedCardReader* reader = nullptr; // owned by the data module's reader object

private:
    TFDM1& m_dataModule;
};

} // namespace testsupport

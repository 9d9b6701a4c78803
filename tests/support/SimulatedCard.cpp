/*
 * Simulates a contactless memory card with its sectors, keys and access conditions, and two ways
 * to reach it: a reader with a vendor-style call interface and a transport that takes APDUs. Both
 * pass authentication, reads and writes on to the same SimulatedCard, so the access rules live in
 * one place. Work on the card follows an order: wake it, authenticate a sector, then use blocks of
 * that sector; waking or authenticating again drops the earlier grant. Public counters and
 * switches let a test make opens, requests or the whole service fail. WorkstationCardReader plugs
 * the simulated reader into the data module for a scope.
 */
#include "SimulatedCard.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "devices/DevicesForms.h"

using namespace Qt::Literals::StringLiterals;
using devices::Block;
using devices::kReaderFailed;
using devices::kReaderLost;
using devices::kReaderOk;

namespace testsupport
{

namespace
{

const Block kBlankTrailer{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07,
                          0x80, 0x69, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

} // namespace

SimulatedCard::SimulatedCard(QByteArray uid, Size size) : m_uid(std::move(uid)), m_size(size)
{
    // Every block starts as zeros, then the last block of each sector gets the blank trailer, so
    // that both keys and the access bits exist before the first authentication.
    m_blocks.assign(size_t(blockCount()), Block{});
    for (int b = 0; b < blockCount(); ++b)
        if (trailerOf(sectorOf(b)) == b)
            m_blocks[size_t(b)] = kBlankTrailer;
    // The serial sits at the start of block 0, cut at the 16 bytes a block holds; write() refuses
    // block 0, so it stays as set here.
    for (int i = 0; i < m_uid.size() && i < 16; ++i)
        m_blocks[0][size_t(i)] = quint8(m_uid[i]);
}

// Sets keys and access bits directly, past the access conditions and without counting as a write.
// The sector must exist, since the index is not checked.
void SimulatedCard::setTrailer(int sector, const Block& trailer)
{
    m_blocks[size_t(trailerOf(sector))] = trailer;
}

QByteArray SimulatedCard::atr() const
{
    // The PC/SC storage-card answer-to-reset: the registered identifier, standard 03, then the card name.
    QByteArray atr = QByteArray::fromHex("3B8F8001804F0CA00000030603000000000000");
    // Byte 14 is the low byte of the card name, the part that tells the two sizes apart. It must
    // be set before the check byte is computed.
    atr[14] = m_size == Size::Classic1K ? '\x01' : '\x02';
    char check = 0;
    // The check byte is the exclusive-or of everything after the first byte, so a reader that runs
    // over those bytes and the check gets zero.
    for (int i = 1; i < atr.size(); ++i)
        check = char(check ^ atr[i]);
    return atr + check;
}

// The first 32 sectors have 4 blocks each and those from block 128 on have 16: block 127 is in
// sector 31, block 128 in sector 32, block 255 in sector 39.
int SimulatedCard::sectorOf(int block) const
{
    return block < 128 ? block / 4 : 32 + (block - 128) / 16;
}

// The inverse of sectorOf for a sector's last block: sector 1 gives block 7, sector 32 gives block
// 143.
int SimulatedCard::trailerOf(int sector) const
{
    return sector < 32 ? sector * 4 + 3 : 128 + (sector - 32) * 16 + 15;
}

// Access bits are kept for four groups per sector, the trailer being group 3. In a small sector
// each data block is its own group; in a large one five blocks share a group, so block 133, sixth
// in its sector, is in group 1.
int SimulatedCard::groupOf(int block) const
{
    if (block < 128)
        return block % 4;
    const int inSector = (block - 128) % 16;
    return inSector == 15 ? 3 : inSector / 5;
}

// Collects the three condition bits of a group as C1 C2 C3, C1 highest. With t[7] = 0x07 and t[8]
// = 0x80, group 3 gives 0, 0, 1, that is 0b001, and group 0 gives 0b000. Only these two bytes are
// consulted.
int SimulatedCard::accessBits(int sector, int group) const
{
    const Block& t = m_blocks[size_t(trailerOf(sector))];
    const int c1 = (t[7] >> (4 + group)) & 1;
    const int c2 = (t[8] >> group) & 1;
    const int c3 = (t[8] >> (4 + group)) & 1;
    return c1 << 2 | c2 << 1 | c3;
}

// Under these three trailer conditions key B can be read back, so it counts as plain data and not
// as a key; allowed() and read() both depend on this.
bool SimulatedCard::keyBReadable(int sector) const
{
    const int t = accessBits(sector, 3);
    return t == 0b000 || t == 0b010 || t == 0b001;
}

// 'r' read, 'w' write, 'i' increment, 'd' decrement, transfer and restore, by the access bits of the block.
bool SimulatedCard::allowed(int block, char operation) const
{
    // A grant holds for one sector only, and -1 after waking or a refused key matches none.
    const int sector = sectorOf(block);
    if (m_authSector != sector)
        return false;
    // A key B that can be read grants nothing.
    const bool b = m_authKeyB;
    // Authenticating with such a key still succeeds; the refusal comes with the first operation
    // after it.
    if (b && keyBReadable(sector))
        return false;
    const int bits = accessBits(sector, groupOf(block));
    if (groupOf(block) == 3) {
        // The trailer as a whole: written where its access bytes may be written.
        if (operation == 'w')
            return (bits == 0b001 && !b) || (bits == 0b011 && b);
        // Reading a trailer is granted to either key here, because read() blanks the secret parts
        // itself.
        return operation == 'r';
    }
    switch (operation) {
    case 'r':
        // Condition 0b111 closes the block to both keys, while 0b011 and 0b101 leave reading to
        // key B.
        return bits != 0b111 && ((bits != 0b011 && bits != 0b101) || b);
    case 'w':
        return bits == 0b000 || ((bits == 0b100 || bits == 0b110 || bits == 0b011) && b);
    case 'i':
        return bits == 0b000 || (bits == 0b110 && b);
    case 'd':
        // Wider than increment: under 0b110 key A may take value off but only key B may add it,
        // and 0b001 allows decrement alone.
        return bits == 0b000 || bits == 0b110 || bits == 0b001;
    }
    return false;
}

void SimulatedCard::wake()
{
    m_authSector = -1;
    m_register.reset();
}

bool SimulatedCard::authenticate(int block, bool keyB, const devices::KeyBytes& key)
{
    // The old grant and any pending value go first, so a wrong key or block leaves the card with
    // no access at all, even to the sector that was open before.
    m_authSector = -1;
    m_register.reset();
    if (block < 0 || block >= blockCount())
        return false;
    const Block& t = m_blocks[size_t(trailerOf(sectorOf(block)))];
    // In the trailer key A takes bytes 0 to 5 and key B bytes 10 to 15.
    if (!std::equal(key.begin(), key.end(), t.begin() + (keyB ? 10 : 0)))
        return false;
    m_authSector = sectorOf(block);
    m_authKeyB = keyB;
    return true;
}

bool SimulatedCard::read(int block, Block& data) const
{
    if (block < 0 || block >= blockCount() || !allowed(block, 'r'))
        return false;
    data = m_blocks[size_t(block)];
    if (groupOf(block) == 3) {
        // Key A never reads back; key B only where the conditions let it.
        std::fill(data.begin(), data.begin() + 6, 0);
        if (!keyBReadable(sectorOf(block)))
            std::fill(data.begin() + 10, data.end(), 0);
    }
    return true;
}

bool SimulatedCard::write(int block, const Block& data)
{
    // Block 0 is refused whatever the access bits say, and only writes that went through are
    // counted.
    if (block <= 0 || block >= blockCount() || !allowed(block, 'w'))
        return false;
    m_blocks[size_t(block)] = data;
    ++m_writes;
    return true;
}

bool SimulatedCard::value(int block, bool increment, quint32 operand)
{
    if (block < 0 || block >= blockCount() || !allowed(block, increment ? 'i' : 'd'))
        return false;
    // A block that does not hold a well-formed value cannot be counted up or down.
    const auto current = devices::ValueOfBlock(m_blocks[size_t(block)], block);
    if (!current)
        return false;
    // The result stays in the register and the block is unchanged until transfer() stores it.
    // Waking or authenticating in between loses it. The sum is made in 64 bits, so it cannot
    // overflow here.
    m_register = increment ? qint64(*current) + qint64(operand) : qint64(*current) - qint64(operand);
    return true;
}

bool SimulatedCard::transfer(int block)
{
    // Storing needs the decrement right on the target block, which may be another block of the
    // authenticated sector. The register is emptied afterwards, so one value() serves one
    // transfer.
    if (!m_register || block < 0 || block >= blockCount() || !allowed(block, 'd'))
        return false;
    m_blocks[size_t(block)] = devices::EncodeValueBlock(qint32(quint32(*m_register)), block);
    m_register.reset();
    ++m_writes;
    return true;
}

int SimulatedCardReader::GetDLL_Ver(QByteArray& version)
{
    version = "simulated";
    return kReaderOk;
}

int SimulatedCardReader::InitComm(const QByteArray&, int)
{
    // Failed attempts count too. With failedOpens at 2, the first two calls fail, the third opens,
    // and opens stands at 3.
    ++opens;
    if (failedOpens > 0) {
        --failedOpens;
        return kReaderFailed;
    }
    m_open = true;
    return kReaderOk;
}

int SimulatedCardReader::ExitComm()
{
    m_open = m_selected = false;
    return kReaderOk;
}

int SimulatedCardReader::GetDevice_Ver(int, QByteArray& version)
{
    version = "simulated";
    return m_open ? kReaderOk : kReaderFailed;
}

int SimulatedCardReader::Request(devices::CardTypeBytes& cardType)
{
    ++requests;
    // A lost request is used up before anything else is looked at, so it is reported as lost even
    // with a card present. A closed reader is also lost, whereas a missing card is an ordinary
    // failure.
    if (lostRequests > 0) {
        --lostRequests;
        return kReaderLost;
    }
    if (!m_open)
        return kReaderLost;
    if (!m_card || !present)
        return kReaderFailed;
    // A new request ends the earlier authentication and selection, so the caller has to go through
    // selecting and authenticating again.
    m_card->wake();
    cardType = m_card->size() == SimulatedCard::Size::Classic1K ? devices::CardTypeBytes{0x04, 0x00, 0x00}
                                                                : devices::CardTypeBytes{0x02, 0x00, 0x00};
    m_selected = false;
    return kReaderOk;
}

int SimulatedCardReader::Anticoll(devices::Serial& serial)
{
    if (!m_open || !m_card || !present)
        return kReaderFailed;
    const QByteArray uid = m_card->uid();
    // Copies only as many bytes as both sides have; with a shorter serial, the rest of the
    // caller's array keeps its contents.
    for (int i = 0; i < uid.size() && i < int(serial.size()); ++i)
        serial[size_t(i)] = quint8(uid[i]);
    return kReaderOk;
}

int SimulatedCardReader::Select(const devices::Serial& serial)
{
    if (!m_open || !m_card || !present)
        return kReaderFailed;
    const QByteArray uid = m_card->uid();
    for (int i = 0; i < uid.size() && i < int(serial.size()); ++i)
        if (serial[size_t(i)] != quint8(uid[i]))
            return kReaderFailed;
    m_selected = true;
    return kReaderOk;
}

int SimulatedCardReader::Halt()
{
    m_selected = false;
    return m_open ? kReaderOk : kReaderFailed;
}

int SimulatedCardReader::LoadKey(const devices::KeyBytes& key)
{
    // The key is only held in the reader; it meets the card's trailer when Authentication is
    // called.
    m_key = key;
    return m_open ? kReaderOk : kReaderFailed;
}

int SimulatedCardReader::Authentication(int keyAB, int block, const devices::Serial&)
{
    if (!ready())
        return kReaderFailed;
    if (!m_card->authenticate(block, keyAB == 1, m_key)) {
        m_selected = false; // a refused authentication ends the card's session
        return kReaderFailed;
    }
    // The log keeps granted authentications only, with the key folded into the number: block 7 is
    // logged as 7 under key A and as 1007 under key B.
    authenticatedBlocks << (keyAB == 1 ? 1000 + block : block);
    return kReaderOk;
}

int SimulatedCardReader::Read(int block, Block& data)
{
    return ready() && m_card->read(block, data) ? kReaderOk : kReaderFailed;
}

int SimulatedCardReader::Write(int block, const Block& data)
{
    return ready() && m_card->write(block, data) ? kReaderOk : kReaderFailed;
}

int SimulatedCardReader::Value(bool increment, int block, const std::array<quint8, 4>& operand)
{
    // The operand arrives lowest byte first: 0x10, 0x27, 0, 0 makes 10000.
    const quint32 v = quint32(operand[0]) | quint32(operand[1]) << 8 | quint32(operand[2]) << 16 |
                      quint32(operand[3]) << 24;
    return ready() && m_card->value(block, increment, v) ? kReaderOk : kReaderFailed;
}

int SimulatedCardReader::Transfer(int block)
{
    return ready() && m_card->transfer(block) ? kReaderOk : kReaderFailed;
}

devices::CardTransport::Status SimulatedCardTransport::open()
{
    if (serviceDown)
        return Status::Lost;
    m_open = true;
    return Status::Ok;
}

devices::CardTransport::Status SimulatedCardTransport::readers(QStringList& names)
{
    if (serviceDown || !m_open)
        return Status::Lost;
    names = readerNames;
    return Status::Ok;
}

devices::CardTransport::Status SimulatedCardTransport::connect(const QString& reader, QByteArray& atr)
{
    // Cleared first, so a failed attempt also ends an earlier connection. An unknown reader name
    // counts as lost, an empty reader as no card.
    m_connected = false;
    if (serviceDown || !m_open || !readerNames.contains(reader))
        return Status::Lost;
    if (!m_card || !present)
        return Status::NoCard;
    m_card->wake();
    atr = m_card->atr();
    m_connected = true;
    return Status::Ok;
}

devices::CardTransport::Status SimulatedCardTransport::transmit(const QByteArray& apdu, QByteArray& response)
{
    // Logged before any check, so commands sent to a dead service or an absent card are recorded
    // as well.
    commands << apdu;
    if (serviceDown)
        return Status::Lost;
    if (!m_connected || !present)
        return Status::NoCard;
    // Gives -1 past the end, which matches no expected byte, so a short command falls through to
    // the default answer instead of reading out of range.
    const auto byte = [&apdu](int i) { return i < apdu.size() ? int(quint8(apdu[i])) : -1; };
    const QByteArray ok = QByteArray::fromHex("9000");
    const QByteArray refused = QByteArray::fromHex("6300");
    // The answer for anything not recognised below, wrong lengths included. The status still says
    // Ok then: it tells whether the exchange took place, and the last two response bytes tell what
    // the card made of it.
    response = QByteArray::fromHex("6A81");
    if (byte(0) != 0xFF)
        return Status::Ok;
    switch (byte(1)) {
    case 0xCA: // GET DATA: the serial
        if (apdu.size() == 5 && byte(2) == 0 && byte(3) == 0)
            response = m_card->uid() + ok;
        break;
    case 0x82: // LOAD KEYS into the reader's volatile slot 0
        if (apdu.size() == 11 && byte(3) == 0 && byte(4) == 6) {
            std::copy(apdu.begin() + 5, apdu.end(), m_key.begin());
            response = ok;
        }
        break;
    case 0x86: // GENERAL AUTHENTICATE
        // The block number is in byte 7 and the key type in byte 8, where 0x61 picks key B and
        // 0x60 key A.
        if (apdu.size() == 10 && byte(4) == 5 && byte(5) == 1 && (byte(8) == 0x60 || byte(8) == 0x61) &&
            byte(9) == 0)
            response = m_card->authenticate(byte(7), byte(8) == 0x61, m_key) ? ok : refused;
        break;
    case 0xB0: // READ BINARY
        if (apdu.size() == 5 && byte(4) == 16) {
            Block data{};
            response = m_card->read(byte(3), data)
                           ? QByteArray(reinterpret_cast<const char*>(data.data()), 16) + ok
                           : refused;
        }
        break;
    case 0xD6: // UPDATE BINARY
        if (apdu.size() == 21 && byte(4) == 16) {
            Block data{};
            std::copy(apdu.begin() + 5, apdu.end(), data.begin());
            response = m_card->write(byte(3), data) ? ok : refused;
        }
        break;
    }
    return Status::Ok;
}

WorkstationCardReader::WorkstationCardReader(TFDM1& dataModule, SimulatedCard* card)
    : m_dataModule(dataModule)
{
    devices::registerDevicesForms();
    devices::setMifareReaderFactory([this, card] {
        auto made = std::make_unique<SimulatedCardReader>(card);
        // Ownership goes to the caller of the factory; the test keeps only a plain pointer, valid
        // while that reader lives.
        reader = made.get();
        return made;
    });
    const bool option = CoOptions.DoCheckMifareDevice;
    // The option is switched on just for creating the reader and then put back, so the rest of the
    // test sees its own setting.
    CoOptions.DoCheckMifareDevice = true;
    m_dataModule.CreateCardReader();
    CoOptions.DoCheckMifareDevice = option;
}

WorkstationCardReader::~WorkstationCardReader()
{
    // The reader is released first, then the factory is cleared, as it holds a pointer to this
    // object and must not outlive it.
    m_dataModule.ReleaseCardReader();
    devices::setMifareReaderFactory({});
    CardReaderHook.withdraw();
}

} // namespace testsupport

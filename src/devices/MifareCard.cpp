#include "MifareCard.h"

#include "base/ErrorLog.h"
#include "core/ui/Dialogs.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace devices
{

namespace
{

const QString kNoReaderLink =
    u"خطا! \r\nارتباط با دستگاه کارتخوان برقرار نيست. لطفاً از اتصال دستگاه مطمئن شويد"_s;
const QString kNoReaderAnswer =
    u"خطا! \r\nارتباط با دستگاه کارتخوان برقرار نيست. لطفاً در تنظيم پارامترهاي اتصال دقت نماييد"_s;
const QString kNoCardDetected = u"خطا در تشخيص کارت.\r\nلطفا مجددا امتحان نماييد"_s;
constexpr int kReconnections = 3;
constexpr int kBeep = 10;

} // namespace

// Marks the object busy for one operation; a second operation asked for meanwhile (from a message box's
// event loop) is refused.
struct TMifareCard::Busy {
    explicit Busy(bool& flag) : m_flag(flag), taken(!flag) { m_flag = true; }
    ~Busy()
    {
        if (taken)
            m_flag = false;
    }
    bool& m_flag;
    const bool taken;
};

TMifareCard::TMifareCard(std::unique_ptr<MifareReader> reader, const CardReaderSettings& settings,
                         bool& createCorrectly)
    : m_reader(std::move(reader)), m_settings(settings)
{
    createCorrectly = open();
}

TMifareCard::~TMifareCard()
{
    int result = 0;
    ControlDoBeep(result);
    m_reader->ExitComm();
}

bool TMifareCard::open()
{
    m_deviceOk = false;
    QByteArray version;
    if (m_reader->GetDLL_Ver(version) != kReaderOk)
        LogCardError(u"Mifare : CreateCorrectly is false "_s);
    const QString port = m_settings.DPort;
    const int baud = port.contains(u"COM"_s) && !port.contains(u"USB"_s) ? m_settings.BRate : 0;
    m_stu = m_reader->InitComm(port.toLocal8Bit(), baud);
    if (m_stu != kReaderOk) {
        LogCardError(u"Mifare : MF_InitComm is false "_s);
        ShowInfoMessage(kNoReaderLink);
        return false;
    }
    m_stu = m_reader->GetDevice_Ver(m_settings.DAddr, version);
    if (m_stu != kReaderOk) {
        LogCardError(u"Mifare : MF_GetDevice_Ver is false "_s);
        ShowInfoMessage(kNoReaderAnswer);
        return false;
    }
    m_deviceOk = true;
    for (int sector = 0; sector < 4; ++sector)
        m_sectorKey[size_t(sector)] = {m_settings.keyA, SectorAccessBytes(sector), m_settings.keyB};
    m_reader->ControlLED(true, true);
    m_reader->ControlLED(false, false);
    m_reader->ControlBuzzer(kBeep);
    return true;
}

bool TMifareCard::ReconnectCardReader()
{
    m_reader->ExitComm();
    try {
        return open();
    } catch (const std::exception& e) {
        m_deviceOk = false;
        ShowInfoMessage(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

QString TMifareCard::DetectCard()
{
    m_cardType = {};
    m_stu = m_reader->Request(m_cardType);
    if (m_stu == kReaderLost) {
        for (int i = 0; i < kReconnections && m_stu != kReaderOk; ++i) {
            if (!ReconnectCardReader()) {
                m_stu = kReaderLost;
                continue;
            }
            m_cardType = {};
            m_stu = m_reader->Request(m_cardType);
        }
    }
    if (m_stu != kReaderOk)
        return {};
    m_code = TCard::EncodeStr2Hex(QByteArray(reinterpret_cast<const char*>(m_cardType.data()), 2));
    // A card with a shorter serial must not keep the bytes of the card before it.
    m_serial = {};
    m_stu = m_reader->Anticoll(m_serial);
    if (m_stu != kReaderOk)
        return {};
    m_code = IdentityText(m_serial, m_cardType);
    m_stu = m_reader->Select(m_serial);
    if (m_stu != kReaderOk)
        return {};
    return m_code;
}

QString TMifareCard::GetCardID()
{
    Busy busy(m_busy);
    if (!busy.taken || !m_deviceOk)
        return {};
    m_reader->Halt();
    const QString id = DetectCard();
    if (id.isEmpty())
        ShowInfoMessage(kNoCardDetected);
    return id;
}

bool TMifareCard::LoadKey(const QString& keyText)
{
    const auto key = ParseKey(keyText);
    if (!key)
        return false;
    m_stu = m_reader->LoadKey(*key);
    return m_stu == kReaderOk;
}

bool TMifareCard::Authenticate(QChar keyKind, int block)
{
    m_stu = m_reader->Authentication(keyKind == u'B' ? 1 : 0, block, m_serial);
    return m_stu == kReaderOk;
}

bool TMifareCard::readBlock(int block, Block& data)
{
    m_stu = m_reader->Read(block, data);
    return m_stu == kReaderOk;
}

bool TMifareCard::CardIsNew()
{
    Busy busy(m_busy);
    if (!busy.taken || !m_deviceOk || !LoadKey(QString()))
        return false;
    for (const QChar kind : {u'A', u'B'})
        for (const int trailer : {3, 7, 11, 15})
            if (!Authenticate(kind, trailer))
                return false;
    return true;
}

std::optional<Block> TMifareCard::trailerOf(int sector) const
{
    const SectorKey& key = m_sectorKey[size_t(sector)];
    return SectorTrailer(key.KeyA, key.AkeyAcc, key.KeyB);
}

bool TMifareCard::_FormatNewCard(const QString& CoDBName, const QString& PIN1, const QString& CCV2,
                                 const QString& ExpDate, TCardKind CardKind)
{
    Busy busy(m_busy);
    if (!busy.taken || !m_deviceOk)
        return false;
    // Every block is built before the first write: a text that does not fit leaves the card blank.
    std::array<SectorBlocks, 4> sectors;
    const std::array<std::array<QString, 3>, 2> texts{
        {{QString(), CoDBName, PIN1}, {CCV2, ExpDate, CardKindName(CardKind)}}};
    for (int s = 0; s < 4; ++s) {
        SectorBlocks& sector = sectors[size_t(s)];
        sector.sector = s;
        for (int i = 0; i < 3; ++i) {
            const int address = s * 4 + i;
            if (address == 0)
                continue;
            if (s < 2) {
                const auto block = EncodeTextBlock(u'S', texts[size_t(s)][size_t(i)]);
                if (!block)
                    return false;
                sector.blocks[size_t(i)] = *block;
            } else {
                sector.blocks[size_t(i)] = EncodeValueBlock(0, address);
            }
        }
        const auto trailer = trailerOf(s);
        if (!trailer)
            return false;
        sector.trailer = *trailer;
    }
    if (DetectCard().isEmpty())
        return false;
    for (const SectorBlocks& sector : sectors)
        if (!WriteSector(sector))
            return false;
    return true;
}

bool TMifareCard::WriteSector(const SectorBlocks& sector)
{
    const int first = sector.sector * 4;
    if (!LoadKey(QString()) || !Authenticate(u'A', first))
        return false;
    for (int i = 0; i < 3; ++i) {
        const auto& block = sector.blocks[size_t(i)];
        if (!block || first + i == 0)
            continue;
        m_stu = m_reader->Write(first + i, *block);
        if (m_stu != kReaderOk)
            return false;
    }
    m_stu = m_reader->Write(first + 3, sector.trailer);
    return m_stu == kReaderOk;
}

bool TMifareCard::_ReadBlockData(int BlockNum, const QString& KeyValue, QChar KeyKind, QVariant& BDataValue,
                                 QChar& BDataKind)
{
    Busy busy(m_busy);
    if (!busy.taken || !m_deviceOk)
        return false;
    const int sector = SectorOfBlock(BlockNum);
    QChar kind = KeyKind == u'-' ? KeyKindFor(CardOperation::Read, sector) : KeyKind;
    QString key = KeyValue;
    if (key.isEmpty()) {
        if (sector == kNoSector || kind == u'-')
            return false;
        key = kind == u'B' ? m_sectorKey[size_t(sector)].KeyB : m_sectorKey[size_t(sector)].KeyA;
        if (key.isEmpty())
            return false;
    }
    Block data{};
    if (DetectCard().isEmpty() || !LoadKey(key) || !Authenticate(kind, BlockNum) ||
        !readBlock(BlockNum, data))
        return false;
    const DecodedBlock decoded = DecodeBlock(data, BlockNum);
    if (decoded.kind == u'-')
        return false;
    BDataKind = decoded.kind;
    BDataValue = decoded.value;
    return true;
}

bool TMifareCard::_IncValue(TCardKind CardKind, qint64 IncValue, QVariant& BDataValue, QChar& BDataKind)
{
    Busy busy(m_busy);
    if (!busy.taken || !m_deviceOk)
        return false;
    BDataKind = u'-';
    BDataValue = -1;
    if (IncValue < 0 || IncValue > kLargestValue)
        return false;
    const int block = ValueBlockOf(CardKind);
    const int sector = SectorOfBlock(block);
    const QChar kind = KeyKindFor(CardOperation::Write, sector);
    Block data{};
    if (DetectCard().isEmpty() || !LoadKey(m_sectorKey[size_t(sector)].KeyB) || !Authenticate(kind, block) ||
        !readBlock(block, data))
        return false;
    // The card's value must stay one the system writes: an increment past the largest is refused whole.
    const auto current = ValueOfBlock(data, block);
    if (!current || qint64(*current) + IncValue > kLargestValue)
        return false;
    const auto operand = quint32(IncValue);
    const std::array<quint8, 4> bytes{quint8(operand), quint8(operand >> 8), quint8(operand >> 16),
                                      quint8(operand >> 24)};
    m_stu = m_reader->Value(true, block, bytes);
    if (m_stu != kReaderOk)
        return false;
    m_stu = m_reader->Transfer(block);
    if (m_stu != kReaderOk || !readBlock(block, data))
        return false;
    const DecodedBlock decoded = DecodeBlock(data, block);
    if (decoded.kind != u'V')
        return false;
    BDataKind = u'V';
    BDataValue = decoded.value;
    return true;
}

bool TMifareCard::ControlLED(bool Led1, bool Led2)
{
    if (!m_deviceOk)
        return false;
    m_stu = m_reader->ControlLED(Led1, Led2);
    return m_stu == kReaderOk;
}

bool TMifareCard::ControlDoBeep(int& ResultCode)
{
    if (!m_deviceOk)
        return false;
    m_stu = ResultCode = m_reader->ControlBuzzer(kBeep);
    return m_stu == kReaderOk;
}

bool TMifareCard::ControlDoHalt(int& ResultCode)
{
    if (!m_deviceOk)
        return false;
    m_stu = ResultCode = m_reader->Halt();
    return m_stu == kReaderOk;
}

} // namespace devices

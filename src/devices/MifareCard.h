#pragma once

// The card reader object: the system's card layout over a reader. Detects the card (opening the reader
// link again, up to three times, when it was lost), tells a blank card, formats one, reads a block and
// adds to a value block.

#include "CardLayout.h"
#include "MifareReader.h"

#include "core/data/CardReader.h"

#include <memory>

namespace devices
{

struct SectorKey {
    QString KeyA;
    QString AkeyAcc;
    QString KeyB;
};

class TMifareCard final : public TCard
{
public:
    // Opens the reader; createCorrectly tells whether it answered.
    TMifareCard(std::unique_ptr<MifareReader> reader, const CardReaderSettings& settings,
                bool& createCorrectly);
    // Beeps and closes the reader link.
    ~TMifareCard() override;

    bool IsDeviceOK() const override { return m_deviceOk; }
    QString GetCardID() override;
    bool CardIsNew() override;
    bool _FormatNewCard(const QString& CoDBName, const QString& PIN1, const QString& CCV2,
                        const QString& ExpDate, TCardKind CardKind) override;
    using TCard::_ReadBlockData;
    bool _ReadBlockData(int BlockNum, const QString& KeyValue, QChar KeyKind, QVariant& BDataValue,
                        QChar& BDataKind) override;
    bool _IncValue(TCardKind CardKind, qint64 IncValue, QVariant& BDataValue, QChar& BDataKind) override;
    bool ControlLED(bool Led1, bool Led2) override;
    bool ControlDoBeep(int& ResultCode) override;
    bool ControlDoHalt(int& ResultCode) override;

    // Closes the reader link and opens it again with the same settings; true when the reader answered.
    bool ReconnectCardReader();
    int lastStatus() const { return m_stu; }

private:
    struct Busy;
    struct SectorBlocks {
        int sector = 0;
        std::array<std::optional<Block>, 3> blocks; // nothing: not written
        Block trailer{};
    };

    bool open();
    // The identity text of the detected card, or empty.
    QString DetectCard();
    bool LoadKey(const QString& keyText);
    bool Authenticate(QChar keyKind, int block);
    bool WriteSector(const SectorBlocks& sector);
    std::optional<Block> trailerOf(int sector) const;
    bool readBlock(int block, Block& data);

    std::unique_ptr<MifareReader> m_reader;
    CardReaderSettings m_settings;
    Serial m_serial{};
    CardTypeBytes m_cardType{};
    std::array<SectorKey, 4> m_sectorKey;
    bool m_deviceOk = false;
    bool m_busy = false;
    int m_stu = 0;
    QString m_code;
};

} // namespace devices

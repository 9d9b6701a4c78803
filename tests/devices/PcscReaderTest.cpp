/*
 * Drives the PC/SC reader through a simulated transport and checks both the command bytes it sends
 * and what ends up on the card. The calls have a fixed order: open the reader, request, read the
 * serial and select, then load a key and log in to a sector before touching its blocks. An
 * increment takes two calls, where Value() accepts the amount and Transfer() does the checks and
 * the write. The last test puts the card object on top, so its calls pass through the reader and
 * transport down to the same card.
 */
#include "devices/PcscReader.h"
#include "CardRoad.h"
#include "devices/MifareCard.h"
#include "support/ScriptedModalRunner.h"
#include "support/SimulatedCard.h"

#include <QDialog>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace devices;
using testsupport::SimulatedCard;
using testsupport::SimulatedCardTransport;

namespace
{

// Differs from the factory key of a blank card, so a login with it has to fail.
const KeyBytes kSectorKeyA{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// The PC/SC reader over the simulated card's APDU front.
class PcscReaderTest : public ::testing::Test
{
protected:
    SimulatedCard card{QByteArray::fromHex("0CAB05FF")};
    // Owned by the reader made last in readerOver(); a test that calls that function again gets
    // the new reader's transport here.
    SimulatedCardTransport* transport = nullptr;
    std::unique_ptr<PcscMifareReader> reader;

    void SetUp() override { reader = readerOver(card); }

    std::unique_ptr<PcscMifareReader> readerOver(SimulatedCard& on)
    {
        auto t = std::make_unique<SimulatedCardTransport>(&on);
        transport = t.get();
        return std::make_unique<PcscMifareReader>(std::move(t));
    }

    // The ASSERT macros need a function that returns nothing, so the card type is handed back
    // through the optional pointer.
    void openAndSelect(PcscMifareReader& r, CardTypeBytes* type = nullptr)
    {
        ASSERT_EQ(r.InitComm("USB", 0), kReaderOk);
        CardTypeBytes t{};
        ASSERT_EQ(r.Request(t), kReaderOk);
        if (type)
            *type = t;
        Serial serial{};
        ASSERT_EQ(r.Anticoll(serial), kReaderOk);
        ASSERT_EQ(r.Select(serial), kReaderOk);
    }
};

TEST_F(PcscReaderTest, TheSerialAndTypeOfA1KCard)
{
    CardTypeBytes type{};
    openAndSelect(*reader, &type);
    EXPECT_EQ(type[0], 0x04);
    EXPECT_EQ(type[1], 0x00);
    // Filled with nines to show which bytes the reader writes. The text becomes 12, 171, 5, 255,
    // 9, 9 and type 4, so the last two places are left alone and clearing them is up to the
    // caller.
    Serial serial{9, 9, 9, 9, 9, 9};
    ASSERT_EQ(reader->Anticoll(serial), kReaderOk);
    EXPECT_EQ(IdentityText(serial, type), u"121715255994"_s) << "the reader fills only the card's bytes";
    EXPECT_EQ(transport->commands.last(), hex("FFCA000000"));
}

TEST_F(PcscReaderTest, TheReaderIsChosenByThePortName)
{
    transport->readerNames = {u"First Reader 00"_s, u"Desk PICC Reader 01"_s};
    ASSERT_EQ(reader->InitComm("PICC", 0), kReaderOk);
    EXPECT_EQ(reader->readerName(), u"Desk PICC Reader 01"_s);
    // None of the reader names contains USB; that port name simply takes the first reader. PICC is
    // looked for within the names, and a serial port name is refused.
    ASSERT_EQ(reader->InitComm("USB", 0), kReaderOk);
    EXPECT_EQ(reader->readerName(), u"First Reader 00"_s);
    EXPECT_NE(reader->InitComm("COM3", 0), kReaderOk);
}

TEST_F(PcscReaderTest, AWrongKeyIsRefusedWithTheCardsStatus)
{
    openAndSelect(*reader);
    // Loading a key succeeds even when it is the wrong one, because the card is not asked until
    // the login.
    ASSERT_EQ(reader->LoadKey(kSectorKeyA), kReaderOk);
    EXPECT_EQ(transport->commands.last(), hex("FF82000006A1A2A3A4A5A6"));
    // The card's status word comes back unchanged. The first argument selects the key: 0 sends 60
    // for key A, and 1 sends 61 for key B, as the two expected commands show.
    EXPECT_EQ(reader->Authentication(0, 4, {}), 0x6300);
    EXPECT_EQ(transport->commands.last(), hex("FF860000050100046000"));
    ASSERT_EQ(reader->LoadKey(kFactoryKey), kReaderOk);
    EXPECT_EQ(reader->Authentication(1, 4, {}), kReaderOk);
    EXPECT_EQ(transport->commands.last(), hex("FF860000050100046100"));
}

TEST_F(PcscReaderTest, AWrittenBlockReadsBack)
{
    openAndSelect(*reader);
    ASSERT_EQ(reader->LoadKey(kFactoryKey), kReaderOk);
    ASSERT_EQ(reader->Authentication(0, 5, {}), kReaderOk);
    const Block written = *EncodeTextBlock(u'S', u"sales1403"_s);
    ASSERT_EQ(reader->Write(5, written), kReaderOk);
    // The command carries the block number 05 and the length 10 in hexadecimal, which is 16,
    // followed by the 16 bytes themselves.
    EXPECT_EQ(transport->commands.last(),
              hex("FFD6000510") + QByteArray(reinterpret_cast<const char*>(written.data()), 16));
    Block read{};
    ASSERT_EQ(reader->Read(5, read), kReaderOk);
    EXPECT_EQ(transport->commands.last(), hex("FFB0000510"));
    EXPECT_EQ(read, written);
    EXPECT_EQ(card.block(5), written);
}

TEST_F(PcscReaderTest, A4KCardAndOtherCards)
{
    SimulatedCard big(QByteArray::fromHex("11223344"), SimulatedCard::Size::Classic4K);
    auto r = readerOver(big);
    CardTypeBytes type{};
    openAndSelect(*r, &type);
    EXPECT_EQ(type[0], 0x02);
    ASSERT_EQ(r->LoadKey(kFactoryKey), kReaderOk);
    // On a 4K card the sectors from block 128 on have 16 blocks. Block 200 lies in sector 36,
    // blocks 192 to 207, and is a data block because the trailer is 207.
    ASSERT_EQ(r->Authentication(0, 200, {}), kReaderOk);
    const Block data = EncodeValueBlock(7, 200);
    ASSERT_EQ(r->Write(200, data), kReaderOk);
    EXPECT_EQ(big.block(200), data);

    EXPECT_EQ(CardTypeOfAtr(big.atr())->at(0), 0x02);
    EXPECT_FALSE(CardTypeOfAtr(hex("3B8F8001804F0CA0000003060300030000000068"))) << "a card of another name";
    EXPECT_FALSE(CardTypeOfAtr(hex("3B8180018080")));
}

TEST_F(PcscReaderTest, TheIncrementReadsChecksAndWritesTheValueBlock)
{
    openAndSelect(*reader);
    ASSERT_EQ(reader->LoadKey(kFactoryKey), kReaderOk);
    // One login covers the whole sector, so blocks 8 and 10 can be used below without another.
    ASSERT_EQ(reader->Authentication(0, 9, {}), kReaderOk);
    ASSERT_EQ(reader->Write(9, EncodeValueBlock(100, 9)), kReaderOk);
    // The amount is given with the lowest byte first: 2C 01 00 00 is 0x012C, or 300, and 100 + 300
    // = 400.
    ASSERT_EQ(reader->Value(true, 9, {0x2C, 0x01, 0, 0}), kReaderOk);
    ASSERT_EQ(reader->Transfer(9), kReaderOk);
    EXPECT_EQ(ValueOfBlock(card.block(9), 9), 400);
    // The last command is an ordinary write of the complete new value block, so the sum is worked
    // out by the reader class and not by the card.
    EXPECT_EQ(transport->commands.last(),
              hex("FFD6000910") +
                  QByteArray(reinterpret_cast<const char*>(EncodeValueBlock(400, 9).data()), 16));
    // No value block there: nothing is written.
    ASSERT_EQ(reader->Write(8, *EncodeTextBlock(u'S', u"x"_s)), kReaderOk);
    const Block before = card.block(8);
    // The amount is accepted even for a block without a value; the refusal comes from Transfer(),
    // before anything is written.
    ASSERT_EQ(reader->Value(true, 8, {1, 0, 0, 0}), kReaderOk);
    EXPECT_NE(reader->Transfer(8), kReaderOk);
    EXPECT_EQ(card.block(8), before);
    // Past the largest value: refused.
    ASSERT_EQ(reader->Write(10, EncodeValueBlock(2147483647, 10)), kReaderOk);
    ASSERT_EQ(reader->Value(true, 10, {1, 0, 0, 0}), kReaderOk);
    EXPECT_NE(reader->Transfer(10), kReaderOk);
    EXPECT_EQ(ValueOfBlock(card.block(10), 10), 2147483647);
}

TEST_F(PcscReaderTest, AVanishedServiceIsALostReader)
{
    openAndSelect(*reader);
    transport->serviceDown = true;
    Block data{};
    EXPECT_EQ(reader->Read(1, data), kReaderLost);
    CardTypeBytes type{};
    EXPECT_EQ(reader->Request(type), kReaderLost);
    transport->serviceDown = false;
    transport->present = false;
    // Opening works with no card present, so the failed request that follows is about the card and
    // must have a different code from a lost reader.
    ASSERT_EQ(reader->InitComm("USB", 0), kReaderOk);
    EXPECT_NE(reader->Request(type), kReaderOk);
    EXPECT_NE(reader->Request(type), kReaderLost) << "no card is not a lost reader";
}

// The card object over the PC/SC commands: the system's whole road on the simulated card.
TEST_F(PcscReaderTest, TheCardObjectFormatsReadsAndChargesThroughPcsc)
{
    auto t = std::make_unique<SimulatedCardTransport>(&card);
    // The card object takes the reader and its transport, so this pointer is the only way left to
    // stop and restart the service.
    SimulatedCardTransport* link = t.get();
    CardReaderSettings settings;
    settings.keyA = devicestest::kRoadKeyA;
    settings.keyB = devicestest::kRoadKeyB;
    bool ok = false;
    TMifareCard object(std::make_unique<PcscMifareReader>(std::move(t)), settings, ok);
    ASSERT_TRUE(ok);
    devicestest::formatReadAndCharge(object);
    EXPECT_EQ(ValueOfBlock(card.block(10), 10), 5000);

    // The service restarts: the reader link is opened again and the card read.
    link->serviceDown = true;
    testsupport::ScriptedDialogs dialogs;
    // The service returns only while the message is being answered. GetCardID() therefore has to
    // try again after the user accepts, within the same call, to give the identity expected below.
    dialogs.answer([link](QDialog&) {
        link->serviceDown = false;
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(object.GetCardID(), u"121715255004"_s);
}

/*
 * Runs the card object against a card and reader simulated in memory, covering identity,
 * formatting, block reads, value increments and failures of the reader. The fixture gives each
 * test a blank card and an opened object, and keeps a plain pointer to the reader inside that
 * object so a test can remove the card or lose the connection. Tests that read blocks or change
 * values format the card first, because the object works with the installation's keys and a blank
 * card still has the factory key. Results are checked twice where it matters, through the object
 * and directly in the card's blocks. Messages to the user are answered by scripted dialogs.
 */
#include "devices/MifareCard.h"
#include "support/ScriptedModalRunner.h"
#include "support/SimulatedCard.h"

#include "base/ErrorLog.h"

#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace devices;
using testsupport::SimulatedCard;
using testsupport::SimulatedCardReader;

namespace
{

const QString kKeyA = u"A1A2A3A4A5A6"_s;
const QString kKeyB = u"B1B2B3B4B5B6"_s;

CardReaderSettings settings(const QString& keyA = kKeyA, const QString& keyB = kKeyB)
{
    CardReaderSettings s;
    s.keyA = keyA;
    s.keyB = keyB;
    return s;
}

} // namespace

// A card on a simulated reader, and the card object over it.
class MifareCardTest : public ::testing::Test
{
protected:
    // Declared before the object so that it is destroyed after it: the reader inside the object
    // keeps a pointer to this card.
    SimulatedCard card{QByteArray::fromHex("0CAB05FF")};
    // Not owned. It points into the object made by the latest open() call and must not be used
    // once that object is gone.
    SimulatedCardReader* reader = nullptr;
    std::unique_ptr<TMifareCard> object;

    void SetUp() override { object = open(); }

    // The plain pointer is taken before the reader is moved into the card object, since r is empty
    // afterwards. Calling this again redirects the reader member to the new object's reader, over
    // the same card.
    std::unique_ptr<TMifareCard> open(const CardReaderSettings& s = settings())
    {
        auto r = std::make_unique<SimulatedCardReader>(&card);
        reader = r.get();
        bool ok = false;
        auto made = std::make_unique<TMifareCard>(std::move(r), s, ok);
        EXPECT_TRUE(ok);
        return made;
    }

    // The texts go to blocks 1, 2, 4 and 5 in the order given, and the name of the kind to block
    // 6, as the layout test reads them back.
    bool format(TMifareCard& on, const QString& pin = u"1234"_s)
    {
        return on._FormatNewCard(u"Outlet_1405"_s, pin, u"cv2"_s, u"1406/12/29"_s, CK_Credit);
    }

    // An empty key with '-' names no key, so the object has to pick one of its own that the block
    // accepts. A failed read is reported with the block number, and the value is then not
    // meaningful.
    QVariant readValue(int block, QChar* kind = nullptr)
    {
        QVariant value;
        QChar k;
        EXPECT_TRUE(object->_ReadBlockData(block, QString(), u'-', value, k)) << block;
        if (kind)
            *kind = k;
        return value;
    }
};

TEST_F(MifareCardTest, TheIdentityOfTheCardOnTheReader)
{
    // The text is six serial bytes and the first type byte in decimal, without padding: 0C AB 05
    // FF gives 12, 171, 5, 255, then 0 and 0 for the two bytes a short serial lacks, then type 4.
    EXPECT_EQ(object->GetCardID(), u"121715255004"_s);
}

TEST_F(MifareCardTest, SerialBytesTheCardDoesNotHaveReadZero)
{
    // Of these seven bytes the first six are used, giving 123456 and then type 4. Going back to
    // the four-byte card shows that places five and six are cleared, not left at 5 and 6.
    SimulatedCard longer(QByteArray::fromHex("01020304050607"));
    reader->setCard(&longer);
    EXPECT_EQ(object->GetCardID(), u"1234564"_s);
    reader->setCard(&card);
    EXPECT_EQ(object->GetCardID(), u"121715255004"_s) << "the bytes of the card before must not stay";
}

TEST_F(MifareCardTest, NoCardOnTheReaderIsSaidAndGivesNothing)
{
    reader->present = false;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QDialog::Accepted);
    EXPECT_EQ(object->GetCardID(), QString());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(u' ').contains(u"خطا در تشخيص کارت"_s));
    QVariant value;
    QChar kind;
    EXPECT_FALSE(object->_ReadBlockData(1, QString(), u'-', value, kind));
}

TEST_F(MifareCardTest, AFormatWritesTheLayoutAndTheCardIsNoLongerBlank)
{
    // GetCardID() comes before both CardIsNew() questions, so each is asked about a card just
    // requested from the reader.
    ASSERT_FALSE(object->GetCardID().isEmpty());
    EXPECT_TRUE(object->CardIsNew());
    ASSERT_TRUE(format(*object));
    object->GetCardID();
    EXPECT_FALSE(object->CardIsNew());

    EXPECT_EQ(readValue(1), u"Outlet_1405"_s);
    EXPECT_EQ(readValue(2), u"1234"_s);
    EXPECT_EQ(readValue(4), u"cv2"_s);
    EXPECT_EQ(readValue(5), u"1406/12/29"_s);
    EXPECT_EQ(readValue(6), u"CK_Credit"_s);
    // These are the data blocks of sectors 2 and 3. Blocks 11 and 15 are left out because the
    // fourth block of a sector is its trailer with the keys.
    for (const int block : {8, 9, 10, 12, 13, 14}) {
        QChar kind;
        EXPECT_EQ(readValue(block, &kind).toInt(), 0) << block;
        EXPECT_EQ(kind, u'V') << block;
    }
    // The frozen trailers: the keys and access bytes of the installation.
    const auto trailer = SectorTrailer(kKeyA, SectorAccessBytes(1), kKeyB);
    // Compared straight in the simulated memory, because a MIFARE Classic card does not give out
    // key A when a trailer is read through a reader.
    EXPECT_EQ(card.block(7), *trailer);
    // Sector 0's texts take key B only.
    QVariant value;
    QChar kind;
    EXPECT_FALSE(object->_ReadBlockData(1, kKeyA, u'A', value, kind));
}

TEST_F(MifareCardTest, ATextThatDoesNotFitLeavesTheCardBlank)
{
    const SimulatedCard before = card;
    // Sixteen characters would fill the whole 16-byte block, and that is already too long.
    EXPECT_FALSE(format(*object, QString(16, u'9')));
    // The text that is too long is the second one, for block 2. No writes at all means that every
    // text is checked before block 1 is written, so a refused format cannot leave a half-written
    // card.
    EXPECT_EQ(card.writes(), 0);
    for (int b = 0; b < card.blockCount(); ++b)
        EXPECT_EQ(card.block(b), before.block(b)) << b;
    object->GetCardID();
    EXPECT_TRUE(object->CardIsNew());
}

TEST_F(MifareCardTest, ATrailerIsNoDataBlock)
{
    ASSERT_TRUE(format(*object));
    QVariant value = u"unchanged"_s;
    QChar kind = u'?';
    // Block 3 is the trailer of sector 0. The refusal must also leave the caller's value
    // untouched.
    EXPECT_FALSE(object->_ReadBlockData(3, QString(), u'-', value, kind));
    EXPECT_EQ(value, u"unchanged"_s);
}

TEST_F(MifareCardTest, AnIncrementChangesTheBlockOfItsKind)
{
    ASSERT_TRUE(format(*object));
    // Gift and discount share block 10, so their increments add up there: 250 after the first and
    // 500 after the second. Credit and loyalty each have a block to themselves and end at 250.
    const struct {
        TCardKind kind;
        int block;
    } cases[] = {{CK_Credit, 8}, {CK_Loyalty, 9}, {CK_Gift, 10}, {CK_Discount, 10}};
    qint64 expected10 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(CardKindName(c.kind).toStdString());
        // Taken anew for each kind, so the check on the other blocks compares with the state just
        // before this increment and not with the freshly formatted card.
        const SimulatedCard before = card;
        QVariant value;
        QChar kind;
        ASSERT_TRUE(object->_IncValue(c.kind, 250, value, kind));
        EXPECT_EQ(kind, u'V');
        const qint64 now = c.block == 10 ? (expected10 += 250) : 250;
        EXPECT_EQ(value.toLongLong(), now);
        EXPECT_EQ(ValueOfBlock(card.block(c.block), c.block), now);
        for (const int other : {8, 9, 10}) {
            if (other != c.block) {
                EXPECT_EQ(card.block(other), before.block(other)) << other;
            }
        }
    }
    // Sector 2 is written with key B.
    EXPECT_TRUE(reader->authenticatedBlocks.contains(1000 + 8));
}

TEST_F(MifareCardTest, AnIncrementOutsideTheValuesWrittenIsRefusedWhole)
{
    ASSERT_TRUE(format(*object));
    QVariant value;
    QChar kind;
    ASSERT_TRUE(object->_IncValue(CK_Credit, 2147483000, value, kind));
    const int writes = card.writes();
    // The limit is 2147483647, the largest signed 32-bit number. From 2147483000 an increment of
    // 648 goes one past it, while 647 below lands exactly on it. The other two are refused by
    // themselves: one is negative, one is already too large.
    for (const qint64 bad : {qint64(-1), qint64(648), qint64(2147483648)}) {
        EXPECT_FALSE(object->_IncValue(CK_Credit, bad, value, kind)) << bad;
        EXPECT_EQ(kind, u'-');
    }
    EXPECT_EQ(card.writes(), writes);
    EXPECT_EQ(ValueOfBlock(card.block(8), 8), 2147483000);
    EXPECT_TRUE(object->_IncValue(CK_Credit, 647, value, kind));
    EXPECT_EQ(value.toLongLong(), 2147483647);
}

TEST_F(MifareCardTest, ACardOfAnotherKeyPairIsRefused)
{
    auto other = open(settings(u"0102030405A6"_s, u"0102030405B6"_s));
    // Formatting puts the other pair of keys into the card's trailers, so the object opened next
    // with the usual keys can no longer log in to the sectors.
    ASSERT_TRUE(format(*other));
    object = open();
    QVariant value;
    QChar kind;
    EXPECT_FALSE(object->_ReadBlockData(2, QString(), u'-', value, kind));
    EXPECT_FALSE(object->_IncValue(CK_Credit, 1, value, kind));
    EXPECT_EQ(ValueOfBlock(card.block(8), 8), 0);
}

TEST_F(MifareCardTest, ALostReaderIsOpenedAgainUpToThreeTimes)
{
    // The first request and the one after the first reopening are lost, and the third succeeds:
    // two openings, three requests.
    reader->lostRequests = 2; // cured by the second reconnection
    const int opens = reader->opens;
    EXPECT_EQ(object->GetCardID(), u"121715255004"_s);
    EXPECT_EQ(reader->opens - opens, 2);

    reader->lostRequests = 4; // still lost after the third
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QDialog::Accepted);
    EXPECT_EQ(object->GetCardID(), QString());
    EXPECT_EQ(reader->opens - opens, 5);
    // Four more requests were made: the first and one after each of three reopenings. All were
    // lost, so the object gives up without a fourth reopening.
    EXPECT_EQ(reader->requests, 3 + 4);
}

TEST_F(MifareCardTest, AReaderThatDoesNotOpenMakesEveryOperationFalse)
{
    SimulatedCardReader* failing = nullptr;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QDialog::Accepted);
    auto r = std::make_unique<SimulatedCardReader>(&card);
    failing = r.get();
    failing->failedOpens = 1;
    // Starts as true so that the false below can only come from the constructor.
    bool ok = true;
    TMifareCard closed(std::move(r), settings(), ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(closed.IsDeviceOK());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(u' ').contains(u"از اتصال دستگاه مطمئن شويد"_s));
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(u"Occure an error in Form :(Mifare : MF_InitComm is false ) On:"_s));
    // Counted after the failed opening. The number must stay the same through all the operations
    // below, which shows that they return before reaching the reader.
    const int requests = failing->requests;
    EXPECT_EQ(closed.GetCardID(), QString());
    EXPECT_FALSE(closed.CardIsNew());
    EXPECT_FALSE(format(closed));
    int code = 0;
    EXPECT_FALSE(closed.ControlDoBeep(code));
    EXPECT_EQ(failing->requests, requests) << "a reader that did not open is not touched";
}

TEST_F(MifareCardTest, OneCardOperationAtATime)
{
    // A message of the first operation (no card) is open when the second is asked for.
    reader->present = false;
    testsupport::ScriptedDialogs dialogs;
    bool second = true;
    // Runs while the first GetCardID() is still waiting on its message. The card is put back
    // before the nested call, so an empty answer there can only come from the guard and not from a
    // missing card.
    dialogs.answer([&](QDialog&) {
        reader->present = true;
        second = !object->GetCardID().isEmpty();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(object->GetCardID(), QString());
    EXPECT_FALSE(second);
    EXPECT_EQ(object->GetCardID(), u"121715255004"_s) << "the guard is released after the operation";
}

TEST(CardRandomTextTest, DrawsFromLettersAndDigits)
{
    const QString text = TCard::GetRandomstring(6);
    EXPECT_EQ(text.size(), 6);
    // The bound at 0x80 is needed because isLetterOrNumber() also accepts letters and digits
    // outside ASCII.
    for (const QChar c : text)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 0x80) << int(c.unicode());
    EXPECT_NE(TCard::GetRandomstring(32), TCard::GetRandomstring(32));
}

TEST_F(MifareCardTest, TheFormattedCardEnforcesItsAccessConditions)
{
    ASSERT_TRUE(format(*object));
    const auto keyA = *ParseKey(kKeyA);
    const auto keyB = *ParseKey(kKeyB);
    const Block data = *EncodeTextBlock(u'S', u"x"_s);
    // Each row gives a block, the key used, and whether a read and a write must succeed. Block 1
    // with key A allows neither, although the login itself works: the access bytes decide, not the
    // login.
    const struct {
        int block;
        bool withB;
        bool read;
        bool write;
    } cases[] = {
        {1, true, true, false}, // the company's name: read with key B only, never written again
        {1, false, false, false}, {5, false, true, false}, // the expiry: read with A or B, written with B
        {5, true, true, true},    {8, false, true, false}, // a value: read with A or B, written with B
        {8, true, true, true},    {7, true, true, false},  // a frozen trailer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << (c.withB ? " key B" : " key A"));
        // A MIFARE Classic card drops its session after a refused access, so every row wakes it
        // and logs in again. Otherwise one refusal would spoil the rows after it.
        card.wake();
        ASSERT_TRUE(card.authenticate(c.block, c.withB, c.withB ? keyB : keyA));
        Block read{};
        EXPECT_EQ(card.read(c.block, read), c.read);
        EXPECT_EQ(card.write(c.block, data), c.write);
    }
    // After the format the factory key must no longer open a sector.
    EXPECT_FALSE(card.authenticate(8, false, kFactoryKey));
}

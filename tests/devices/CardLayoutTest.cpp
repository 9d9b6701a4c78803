/*
 * Pins the sixteen-byte blocks of a card, the texts made from its bytes and the choice of key,
 * each against literal values. Text and value blocks are built and then decoded again; decoding
 * also takes the block's number, because a value block carries its own address and counts only
 * there. The tests share no state, and input that cannot be encoded gives a result that tests
 * false.
 */
#include "devices/CardLayout.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace devices;

namespace
{

// `sixteen` must hold at least sixteen characters; the terminating zero is not copied.
Block textBlock(const char* sixteen)
{
    Block b{};
    for (int i = 0; i < 16; ++i)
        b[size_t(i)] = quint8(sixteen[i]);
    return b;
}

} // namespace

TEST(CardLayoutTest, TheIdentityIsTheSevenDecimalNumbers)
{
    // The numbers are joined without padding or separator: 12, 171, 5, 255, 0, 0 and then 4, the
    // first byte of the second argument.
    EXPECT_EQ(IdentityText({12, 171, 5, 255, 0, 0}, {4, 0, 0}), u"121715255004"_s);
    EXPECT_EQ(IdentityText({0, 0, 0, 0, 0, 0}, {2, 0, 0}), u"0000002"_s);
}

TEST(CardLayoutTest, BlocksEncodeAndDecodeAsTheCardKeepsThem)
{
    struct Case {
        QChar tag;
        QString value;
        const char* stored;
        QVariant readBack;
    };
    // Byte 0 is the tag and the value stands at the right end of the other fifteen, filled with
    // "!" for S and "0" for N and D: "sales1403" has nine characters, so six "!" precede it.
    const Case cases[] = {
        {u'S', u"sales1403"_s, "S!!!!!!sales1403", u"sales1403"_s},
        {u'S', QString(), "S!!!!!!!!!!!!!!!", QString()},
        {u'S', u"!abc"_s, "S!!!!!!!!!!!!abc", u"abc"_s}, // a leading "!" is lost on reading
        {u'N', u"12345"_s, "N000000000012345", qint64(12345)},
        {u'D', u"1405/01/31"_s, "D000001405/01/31", u"1405/01/31"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto block = EncodeTextBlock(c.tag, c.value);
        ASSERT_TRUE(block);
        EXPECT_EQ(*block, textBlock(c.stored));
        const DecodedBlock decoded = DecodeBlock(*block, 1);
        EXPECT_EQ(decoded.kind, c.tag);
        EXPECT_EQ(decoded.value, c.readBack);
    }
    // Fifteen characters fit beside the tag; a sixteenth makes the encoding fail, and nothing is
    // cut off.
    EXPECT_FALSE(EncodeTextBlock(u'S', QString(16, u'x')));
    EXPECT_EQ(DecodeBlock(textBlock("X000000000000000"), 1).kind, u'-');
}

TEST(CardLayoutTest, PersianTextReadsBackThroughItsCodePage)
{
    const QString name = u"فروشگاه"_s;
    const auto block = EncodeTextBlock(u'S', name);
    ASSERT_TRUE(block);
    const DecodedBlock decoded = DecodeBlock(*block, 2);
    EXPECT_EQ(decoded.kind, u'S');
    EXPECT_EQ(decoded.value.toString(), name);
}

TEST(CardLayoutTest, TheValueBlockHoldsItsRedundanciesAndItsAddress)
{
    const Block zero = EncodeValueBlock(0, 8);
    // Bytes 0-3 hold the value, 4-7 its complement, 8-11 the value again, and 12-15 the address 8
    // alternating with its complement F7.
    const Block expected{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 8, 0xF7, 8, 0xF7};
    EXPECT_EQ(zero, expected);
    EXPECT_EQ(ValueOfBlock(zero, 8), 0);
    EXPECT_FALSE(ValueOfBlock(zero, 9)) << "the block of another address is no value";
    const Block big = EncodeValueBlock(2147483647, 10);
    EXPECT_EQ(DecodeBlock(big, 10).kind, u'V');
    EXPECT_EQ(DecodeBlock(big, 10).value.toLongLong(), 2147483647);
    Block broken = big;
    // One flipped bit in the complement makes the copies disagree, which is enough to reject the
    // block.
    broken[5] ^= 1;
    EXPECT_FALSE(ValueOfBlock(broken, 10));
}

TEST(CardLayoutTest, KeysAreChosenPerOperationAndSector)
{
    // The position in the joined text is the sector, so "BBAA" means key B for sectors 0 and 1,
    // key A for 2 and 3.
    const QString read = QString(KeyKindFor(CardOperation::Read, 0)) + KeyKindFor(CardOperation::Read, 1) +
                         KeyKindFor(CardOperation::Read, 2) + KeyKindFor(CardOperation::Read, 3);
    const QString write = QString(KeyKindFor(CardOperation::Write, 0)) + KeyKindFor(CardOperation::Write, 1) +
                          KeyKindFor(CardOperation::Write, 2) + KeyKindFor(CardOperation::Write, 3);
    EXPECT_EQ(read, u"BBAA"_s);
    EXPECT_EQ(write, u"-BBB"_s);
    EXPECT_EQ(KeyKindFor(CardOperation::Read, kNoSector), u'-');
    // A sector has four blocks: block 10 is in 10 / 4 = 2. The fourth of each (3, 7, 11, 15)
    // counts as no sector, as does 16, past the last one.
    const int blocks[] = {0, 2, 3, 4, 7, 10, 11, 14, 15, 16};
    const int sectors[] = {0, 0, kNoSector, 1, kNoSector, 2, kNoSector, 3, kNoSector, kNoSector};
    for (size_t i = 0; i < std::size(blocks); ++i)
        EXPECT_EQ(SectorOfBlock(blocks[i]), sectors[i]) << blocks[i];
}

TEST(CardLayoutTest, KeyTextsAndTrailers)
{
    EXPECT_EQ(ParseKey(QString()), kFactoryKey);
    EXPECT_EQ(ParseKey(u"A1 A2 A3 A4 A5 A6"_s), (KeyBytes{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}));
    EXPECT_FALSE(ParseKey(u"A1A2A3A4A5"_s));
    EXPECT_FALSE(ParseKey(u"A1A2A3A4A5ZZ"_s));
    const auto trailer = SectorTrailer(u"A1A2A3A4A5A6"_s, SectorAccessBytes(2), u"B1B2B3B4B5B6"_s);
    ASSERT_TRUE(trailer);
    // Key A fills bytes 0-5, the access bytes 6-9 and key B 10-15.
    const Block expected{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0x22, 0xD7,
                         0x8D, 0x69, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6};
    EXPECT_EQ(*trailer, expected);
    EXPECT_FALSE(SectorTrailer(QString(), SectorAccessBytes(2), u"B1B2B3B4B5B6"_s))
        << "no trailer carries the factory key for want of a key";
}

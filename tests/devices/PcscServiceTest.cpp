#include "devices/MifareCard.h"
#include "devices/PcscReader.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace devices;

// The card layout through the system's smart-card service, a virtual reader and tools/card-peer behind it.
// Run by hand (the service's socket is the machine's): with pcscd running a reader list that names the
// virtual reader driver and `card-peer` started, OUTLET_TEST_PCSCD=<part of the reader's name> runs this
// case; a fresh card-peer holds a blank card with the serial 0C AB 05 FF.
TEST(PcscServiceTest, TheCardPeerIsFormattedReadAndChargedThroughTheService)
{
    const QString readerName = qEnvironmentVariable("OUTLET_TEST_PCSCD");
    if (readerName.isEmpty())
        GTEST_SKIP() << "run by hand with the smart-card service and tools/card-peer (OUTLET_TEST_PCSCD)";
    CardReaderSettings settings;
    settings.DPort = readerName;
    settings.keyA = u"A1A2A3A4A5A6"_s;
    settings.keyB = u"B1B2B3B4B5B6"_s;
    bool ok = false;
    TMifareCard card(std::make_unique<PcscMifareReader>(SystemCardTransport()), settings, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(card.GetCardID(), u"121715255004"_s);
    ASSERT_TRUE(card.CardIsNew());
    card.GetCardID();
    ASSERT_TRUE(card._FormatNewCard(u"Outlet_1405"_s, u"1234"_s, u"cv2"_s, u"1406/12/29"_s, CK_Credit));
    card.GetCardID();
    EXPECT_FALSE(card.CardIsNew());
    QString text;
    ASSERT_TRUE(card._ReadBlockData(1, text));
    EXPECT_EQ(text, u"Outlet_1405"_s);
    QVariant value;
    QChar kind;
    ASSERT_TRUE(card._IncValue(CK_Credit, 1500, value, kind));
    EXPECT_EQ(value.toLongLong(), 1500);
}

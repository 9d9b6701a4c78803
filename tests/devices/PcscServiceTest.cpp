#include "CardRoad.h"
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
    settings.keyA = devicestest::kRoadKeyA;
    settings.keyB = devicestest::kRoadKeyB;
    bool ok = false;
    TMifareCard card(std::make_unique<PcscMifareReader>(SystemCardTransport()), settings, ok);
    ASSERT_TRUE(ok);
    devicestest::formatReadAndCharge(card);
}

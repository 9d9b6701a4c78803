#pragma once

// The card's road through a card object over any reader: a blank card detected, formatted, read and charged.

#include "devices/MifareCard.h"

#include <gtest/gtest.h>

namespace devicestest
{

inline const QString kRoadKeyA = QStringLiteral("A1A2A3A4A5A6");
inline const QString kRoadKeyB = QStringLiteral("B1B2B3B4B5B6");

// A blank card with the serial 0C AB 05 FF is on the reader; it ends formatted as a gift card holding 5000.
inline void formatReadAndCharge(devices::TMifareCard& object)
{
    ASSERT_EQ(object.GetCardID(), QStringLiteral("121715255004"));
    ASSERT_TRUE(object.CardIsNew());
    ASSERT_TRUE(object._FormatNewCard(QStringLiteral("Outlet_1405"), QStringLiteral("1234"),
                                      QStringLiteral("cv2"), QStringLiteral("1406/12/29"), CK_Gift));
    object.GetCardID();
    EXPECT_FALSE(object.CardIsNew());
    QString text;
    ASSERT_TRUE(object._ReadBlockData(6, text));
    EXPECT_EQ(text, QStringLiteral("CK_Gift"));
    QVariant value;
    QChar kind;
    ASSERT_TRUE(object._IncValue(CK_Gift, 5000, value, kind));
    EXPECT_EQ(value.toLongLong(), 5000);
}

} // namespace devicestest

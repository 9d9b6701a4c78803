#pragma once

// What the card forms share: the year connection they read and call on, and today's Solar date by the
// server's clock when it has been read.

#include "core/base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"

namespace cards
{

inline engine::Connection& cardsYear()
{
    return FDM1->MSConnection1->engineConnection();
}

inline QString cardsToday()
{
    return FDM2 && FDM2->ServerDate.isValid() ? DateToSolarStr(FDM2->ServerDate)
                                              : DateToSolarStr(QDate::currentDate());
}

} // namespace cards

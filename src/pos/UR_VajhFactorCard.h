#pragma once

// The customer-card side of the payment form: the kind a card's block 6 names.

#include "core/data/CardReader.h"

#include <QString>

enum TCardType { SCK_None, SCK_Credit, SCK_Gift, SCK_Loyalty };

// The kind written in block 6 and the text shown for it with the card's CardType; SCK_None (text empty) for
// anything else.
struct CardKindText {
    TCardType kind = SCK_None;
    QString text;
};
CardKindText CardKindOf(const QString& block6, const QString& cardType);

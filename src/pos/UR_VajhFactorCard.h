#pragma once

// What the payment form asks of the customer-card reader: the serial of the card on it and its data
// blocks (2: the card's password, 6: the kind of card). The devices' reader implements it and the data
// module holds it; tests drive a simulator.

#include <QString>

class TCard
{
public:
    virtual ~TCard() = default;
    // The serial of the card on the reader, upper-case hex; empty without a card.
    virtual QString GetCardID() = 0;
    // The block's text; false when it cannot be read.
    virtual bool _ReadBlockData(int block, QString& value) = 0;
};

enum TCardType { SCK_None, SCK_Credit, SCK_Gift, SCK_Loyalty };

// The kind written in block 6 and the text shown for it with the card's CardType; SCK_None (text empty) for
// anything else.
struct CardKindText {
    TCardType kind = SCK_None;
    QString text;
};
CardKindText CardKindOf(const QString& block6, const QString& cardType);

#pragma once

// The customer-card reader as the forms use it: the card on the reader, its identity, its data blocks, a
// blank card's format and the increments of its value blocks. The devices publish the object (over the
// workstation's reader) through CardReaderHook; the year data module holds it as MyCreditCard while the
// company option DoCheckMifareDevice is on.
//
// Without a ready reader every operation answers false or an empty text and touches nothing. One card
// operation runs at a time: one asked for while another waits (a message box of the first is open) answers
// false at once.

#include "core/ui/FormRegistry.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

enum TCardKind { CK_Credit, CK_Gift, CK_Loyalty, CK_Discount };

// The kind's name as block 6 of a card holds it ("CK_Credit", ...).
QString CardKindName(TCardKind kind);

class TCard
{
public:
    virtual ~TCard() = default;

    // The reader answered when the object was made (or at its last reconnection).
    virtual bool IsDeviceOK() const = 0;
    // The identity text of the card on the reader; empty, after a message, when no card is found.
    virtual QString GetCardID() = 0;
    // True when all four trailers still take the factory key (the card was detected before).
    virtual bool CardIsNew() = 0;
    virtual bool _FormatNewCard(const QString& CoDBName, const QString& PIN1, const QString& CCV2,
                                const QString& ExpDate, TCardKind CardKind) = 0;
    // One data block. KeyKind '-' chooses the key for reading; an empty KeyValue takes the sector's key.
    virtual bool _ReadBlockData(int BlockNum, const QString& KeyValue, QChar KeyKind, QVariant& BDataValue,
                                QChar& BDataKind) = 0;
    // Adds IncValue (0..2147483647, the new value no larger) to the value block of the kind.
    virtual bool _IncValue(TCardKind CardKind, qint64 IncValue, QVariant& BDataValue, QChar& BDataKind) = 0;
    virtual bool ControlLED(bool Led1, bool Led2) = 0;
    virtual bool ControlDoBeep(int& ResultCode) = 0;
    virtual bool ControlDoHalt(int& ResultCode) = 0;

    // A text block read with the key chosen for reading; false when it is no text.
    bool _ReadBlockData(int BlockNum, QString& value);
    // strLen characters drawn uniformly from letters and digits, from the system's secure generator (it
    // makes passwords and card codes).
    static QString GetRandomstring(int strLen);
    // Each byte as two upper-case hex digits.
    static QString EncodeStr2Hex(const QByteArray& buffer);
};

// What the data module hands the devices to open the reader: the settings file's [Mifare] values and the
// installation's card keys (12 hex digits each).
struct CardReaderSettings {
    QString DPort = QStringLiteral("USB");
    int BRate = 0;
    int DAddr = 0;
    QString keyA;
    QString keyB;
};

// Opens the workstation's reader. createCorrectly tells whether it answered; the object is made either way
// (the Part's data module keeps it, and every operation of an object that did not open answers false).
inline FormHook<std::unique_ptr<TCard>(const CardReaderSettings&, bool&)> CardReaderHook;

// The identity of the card on the data module's reader for a card search: nothing without a reader; an
// empty text, after "کارت پيدا نشد", when no card was read.
std::optional<QString> CardIdForSearch();

// The form operations of a held reader: "CardGetID" (the identity text) and "CardRandomString" (length).
inline const QString kCardGetIdOperation = QStringLiteral("CardGetID");
inline const QString kCardRandomStringOperation = QStringLiteral("CardRandomString");

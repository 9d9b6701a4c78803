#pragma once

// The reader calls the card logic is written over, one for each call of the reader library the card
// layout was made for. Each answers a status: 0 success, kReaderLost when the link to the reader is gone
// and must be opened again, any other number a failure.

#include "CardLayout.h"

#include <QByteArray>

namespace devices
{

inline constexpr int kReaderOk = 0;
inline constexpr int kReaderLost = 33;
inline constexpr int kReaderFailed = 1;

class MifareReader
{
public:
    virtual ~MifareReader() = default;

    virtual int GetDLL_Ver(QByteArray& version) = 0;
    virtual int InitComm(const QByteArray& port, int baudRate) = 0;
    virtual int ExitComm() = 0;
    virtual int GetDevice_Ver(int address, QByteArray& version) = 0;
    virtual int ControlLED(bool led1, bool led2) = 0;
    virtual int ControlBuzzer(int duration) = 0;
    // The card in the field: its type bytes.
    virtual int Request(CardTypeBytes& cardType) = 0;
    // The card's serial; bytes the card does not have are left as they are.
    virtual int Anticoll(Serial& serial) = 0;
    virtual int Select(const Serial& serial) = 0;
    virtual int Halt() = 0;
    virtual int LoadKey(const KeyBytes& key) = 0;
    // keyAB 0 key A, 1 key B, with the key last loaded.
    virtual int Authentication(int keyAB, int block, const Serial& serial) = 0;
    virtual int Read(int block, Block& data) = 0;
    virtual int Write(int block, const Block& data) = 0;
    // Adds (increment) or takes (decrement) the little-endian operand to the value block, pending until
    // Transfer writes it.
    virtual int Value(bool increment, int block, const std::array<quint8, 4>& operand) = 0;
    virtual int Transfer(int block) = 0;
};

} // namespace devices

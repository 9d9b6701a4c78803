#pragma once

// The serials of a new cheque book: prefix + serial + suffix for each leaf, the serial rising by one from
// leaf to leaf (999 is followed by 1000). A pure function, so the book dialog and its tests share it.

#include <QString>
#include <QStringList>

namespace treasury
{

struct ChequeSerialRequest {
    QString prefix; // the prefix box's text, used only when ticked
    bool prefixUsed = false;
    QString serial; // digits
    QString suffix;
    bool suffixUsed = false;
    int count = 0;
};

// In the order they are checked.
enum class ChequeSerialRefusal {
    None,
    NoCount,
    NoSerial,
    NoPrefix,
    NoSuffix,
    TooLong,      // the three boxes' texts, ticked or not, over 20 characters
    Ampersand,    // "&" joins the serials the book dialog hands on: one inside a serial would split it
    GrowsTooLong, // a later leaf's serial, grown by a digit, over 20 characters
};

struct ChequeSerials {
    ChequeSerialRefusal refusal = ChequeSerialRefusal::None;
    QStringList serials;
    bool ok() const { return refusal == ChequeSerialRefusal::None; }
};

ChequeSerials generateChequeSerials(const ChequeSerialRequest& request);

// The Persian message of a refusal (empty for None).
QString chequeSerialRefusalText(ChequeSerialRefusal refusal);

// Each serial preceded by "&", joined without another separator.
QString joinChequeSerials(const QStringList& serials);

} // namespace treasury

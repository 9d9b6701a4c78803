#pragma once

// A form that opens the money-receipt form only to have a receipt built that it issues itself (the card
// charge issues the receipt together with its action). The receipt form hands the temporary receipt back
// to the form that opened it, never to another such form open at the same time.

#include <QtGlobal>

namespace payments
{

class ReceiptCaller
{
public:
    virtual ~ReceiptCaller() = default;
    // The receipt form was confirmed: the temporary receipt it built, not yet issued.
    virtual void GetValueFromTmpVajh(qint64 tmpVajhId) = 0;
};

} // namespace payments

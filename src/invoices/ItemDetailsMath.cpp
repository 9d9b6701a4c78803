#include "ItemDetailsMath.h"

#include "server/invoices/InvoiceTotals.h"

#include <cmath>

namespace invoices::itemdetails
{

namespace
{

using Wide = __int128;

constexpr qint64 kMilli = 1000;
constexpr qint64 kMoney = Currency::Scale; // ten-thousandths of a rial

Wide wideAbs(Wide v)
{
    return v < 0 ? -v : v;
}

// n / d rounded with halves to the even neighbour (d > 0).
Wide divideHalfEven(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r = n % d;
    const Wide twice = 2 * wideAbs(r);
    if (twice > d || (twice == d && (q % 2) != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

// n / d rounded toward zero (d > 0).
Wide divideTruncate(Wide n, Wide d)
{
    return n / d;
}

// n / d rounded up (d > 0).
Wide divideCeiling(Wide n, Wide d)
{
    Wide q = n / d;
    if (n % d != 0 && n > 0)
        ++q;
    return q;
}

// The requested quantity in millionths of a main unit.
Wide requestedMicro(TSKala_Packing packing, double quantity, double inBox)
{
    const qint64 q = server::invoices::milliQuantity(quantity);
    switch (packing) {
    case SP_None:
        return 0;
    case SP_Kala:
        return Wide(q) * kMilli;
    case SP_Pack:
        return Wide(q) * server::invoices::milliQuantity(inBox);
    }
    return 0;
}

Currency wholeRials(Wide rials)
{
    return Currency::fromRaw(qint64(rials * kMoney));
}

} // namespace

double requestedQuantity(TSKala_Packing packing, double quantity, double inBox)
{
    const Wide micro = requestedMicro(packing, quantity, inBox);
    // Thousandths are what every check compares; a product of two three-decimal values rounds to them.
    return double(qint64(divideHalfEven(micro, kMilli))) / kMilli;
}

Currency lineSum(TSKala_Packing packing, double quantity, double inBox, Currency unitPrice, Currency discount)
{
    // micro-units x ten-thousandths: the value in 1e-10 rials.
    const Wide value = requestedMicro(packing, quantity, inBox) * unitPrice.raw();
    const Wide net = value - Wide(discount.raw()) * 1'000'000;
    return wholeRials(divideTruncate(net, Wide(1'000'000) * kMoney));
}

Currency percentDiscount(double percent, Currency unitPrice, double requested)
{
    // percent in thousandths, quantity in thousandths, price in ten-thousandths, over 100 percent.
    const Wide n = Wide(server::invoices::milliQuantity(percent)) *
                   server::invoices::milliQuantity(requested) * unitPrice.raw();
    return wholeRials(divideHalfEven(n, Wide(kMilli) * kMilli * kMoney * 100));
}

double discountPercent(Currency discount, Currency unitPrice, double requested)
{
    const Wide value = Wide(server::invoices::milliQuantity(requested)) * unitPrice.raw(); // 1e-7 rials
    if (value == 0)
        return 0;
    // hundredths of a percent = discount x 100 x 100 / value, discount brought to 1e-7 rials.
    const Wide hundredths = divideHalfEven(Wide(discount.raw()) * kMilli * 100 * 100, value);
    return double(qint64(hundredths)) / 100;
}

double dimensionQuantity(double length, double width, double count, double thickness, int decimals)
{
    using server::invoices::milliQuantity;
    const qint64 t = milliQuantity(thickness);
    const Wide factor = t == 0 ? kMilli : t;
    // Four three-decimal values: the product in 1e-12 units.
    const Wide product = Wide(milliQuantity(length)) * milliQuantity(width) * milliQuantity(count) * factor;
    const Wide unit = Wide(kMilli) * kMilli * kMilli * kMilli;
    if (decimals >= 3)
        return double(qint64(divideHalfEven(product, unit / kMilli))) / kMilli;
    return double(qint64(divideHalfEven(product, unit)));
}

TotalSplit splitTotal(Currency total, double requested)
{
    const Wide micro = requestedMicro(SP_Kala, requested, 0);
    if (micro <= 0)
        return {};
    // whole rials = total (1e-4) / quantity (1e-6): total x 1e6 / (micro x 1e4).
    const Wide price = divideCeiling(Wide(total.raw()) * 1'000'000, micro * kMoney);
    const Wide excessValue = price * micro - Wide(total.raw()) * 100; // in 1e-6 rials
    return {wholeRials(price), wholeRials(divideHalfEven(excessValue, 1'000'000))};
}

double roundQuantity(double quantity, int decimals)
{
    const qint64 milli = server::invoices::milliQuantity(quantity);
    if (decimals >= 3)
        return double(milli) / kMilli;
    return double(qint64(divideHalfEven(milli, kMilli)));
}

double materialNeed(double sectorRate, double shortfall, double masterRate, bool pointFlag)
{
    using server::invoices::milliQuantity;
    const qint64 master = milliQuantity(masterRate);
    if (master == 0)
        return 0;
    // rate (1e-3) x shortfall (1e-3) / master (1e-3): the need in 1e-3 units before its rounding.
    const Wide n = Wide(milliQuantity(sectorRate)) * milliQuantity(shortfall);
    double need = 0;
    if (pointFlag)
        need = double(qint64(divideHalfEven(n * 10, master))) / 10'000;
    else
        need = double(qint64(divideHalfEven(n, Wide(master) * kMilli)));
    return need == 0 ? 1 : need;
}

} // namespace invoices::itemdetails

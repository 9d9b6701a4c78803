#pragma once

// Line entry without a form, shared by the invoice form and the invoice editor's correction: the item of a
// warehouse read by its key, the code box's grammar (a code, "code#qty", a scale label) and the two lines
// it writes at once (a "#" entry and a scale label). The forms add their own awards and refresh.

#include "base/Currency.h"
#include "core/data/LinePricing.h"
#include "core/data/ScaleLabel.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace lineentry
{

// One item of a warehouse as line entry needs it.
struct LineItem {
    QString aCode, kCode, name;
    double mojodi = 0, nuInBox = 0;
    QVariant thickness;
    ItemPrices prices;
    bool serial = false, expiry = false, model = false, dimension = false, point = false;
};
// The active item held in the warehouse; none otherwise.
std::optional<LineItem> ReadLineItem(const QString& aCode, const QString& kCode);
// The item of the warehouse whose technical code is `codeFani`; empty when none.
QString FindKalaByTechnicalCode(const QString& aCode, const QString& codeFani);

// The first item line of the temporary document for the warehouse and item.
struct InvoiceLine {
    qint64 rowId = 0;
    double qty = 0;
    Currency price, takhfif;
    double width = 0, height = 0, num = 0;
};
std::optional<InvoiceLine> FindInvoiceLine(qint64 header, const QString& aCode, const QString& kCode);

// Tax and duty and the sale's profit of a line, as the calling form computes them.
struct LineTaxProfit {
    Currency tax, duty, profit;
};
using LineTaxOf =
    std::function<LineTaxProfit(const QString& kCode, Currency discount, Currency price, double qty)>;

// The code box's text read by its grammar. The code is the part before the first "#" (the whole text
// without one); a code that is a scale label of an item of the warehouse is looked up by the label's
// technical code, anything else by LookUpKalaCode.
struct CodeEntry {
    QString text;           // trimmed
    QString code;           // what was looked up
    bool quick = false;     // "#": a code with a quantity
    bool scaleLine = false; // the whole text is a scale label of the item found
    QString kCode;          // the item found in the warehouse; empty when none
};
CodeEntry ResolveCodeEntry(const QString& aCode, const QString& typed, const ScaleBarcodeLayout& layout);
// The quantity of a "#" entry: the number after the first "#", 1 without one; none when it is not a
// positive number.
std::optional<double> QuickEntryQuantity(const QString& text);

// The temporary document written to and how its lines are taxed.
struct LineTarget {
    qint64 tmpId = 0;
    QString formName;
    LineTaxOf taxOf;
    bool taxOn = false; // the form computes tax (a label's own tax then stands)
};
struct EntryWritten {
    qint64 rowId = 0;
    bool added = false; // a new line; false: the quantity went into the item's line
    double qty = 0;     // the line's quantity now
};
// A "#" entry: the quantity is added to the item's line (its price and discount kept, its tax and profit
// for the new quantity, its dimensions cleared), or a new line at `newPrice()` taxed for its quantity.
std::optional<EntryWritten> WriteQuickEntryLine(const LineTarget& target, const LineItem& item, double qty,
                                                const std::function<Currency()>& newPrice);
// The unit price of a scale label's line: the label's, else the party's (above 0), else the item's
// counter-sale price; 0 means none.
Currency ScaleLinePrice(const ScaleLabelValues& label, Currency partyPrice, const LineItem& item);
// A scale label: its weight (1 without one) is added to the item's line at the line's price, the label's
// discount added to the line's, tax and profit for the new quantity; or a new line at `price`. A label's
// own tax replaces the computed one when the form computes tax.
std::optional<EntryWritten> WriteScaleLine(const LineTarget& target, const LineItem& item,
                                           const ScaleLabelValues& label, Currency price);

QString NotFoundCountText(int count);
QString NoScalePriceText();
QString BadQuantityText(const QString& text);
QString ItemNotFoundText();

} // namespace lineentry

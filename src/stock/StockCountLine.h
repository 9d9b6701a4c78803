#pragma once

// The count line typed or scanned into the stock-count code box: an item code, or a code, "#" and the
// counted quantity (a data terminal's or a scale label's line). Only digits, "#", "-" and "." are taken.

#include <QString>

namespace stock
{

struct CountLine {
    QString refusal;      // empty when the text is taken; otherwise what the error log is told
    QString code;         // the part before the "#", or the whole text
    bool withQty = false; // the text holds a "#"
    double qty = 0;       // the quantity after the "#"
};

// `pdtReader`: the terminal's box is ticked, so a text without a quantity is refused.
CountLine CheckCountLine(const QString& trimmedText, bool pdtReader);

} // namespace stock

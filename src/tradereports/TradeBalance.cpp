/*
 * Rounds quantities on their decimal digits and uses that to write a running balance into a result
 * set. Rounding touches just the shown cell, so its errors do not add up from row to row. The rows
 * must already be in their final order.
 */
#include "TradeBalance.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace tradereports
{

double roundQuantity3(double value)
{
    // Infinity and NaN have no digits to read.
    if (!std::isfinite(value))
        return value;
    // Large enough for the fixed form of the largest double, which has 309 digits.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed).ptr;
    const std::string_view digits(text, size_t(end - text));
    const size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1);
    // Thousandths, then one more for the fourth decimal's digit.
    double thousandths = 0;
    for (const char c : whole)
        thousandths = thousandths * 10 + (c - '0');
    for (size_t i = 0; i < 3; ++i)
        thousandths = thousandths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // The fourth decimal alone decides: 2.0005 gives 2000 thousandths, the 5 makes it 2001, and
    // the result is 2.001.
    if (fraction.size() > 3 && fraction[3] >= '5')
        thousandths += 1;
    const double rounded = thousandths / 1000;
    // The sign was dropped for the digits and returns here, except on zero: -0.0004 gives 0, not
    // -0.
    return value < 0 && rounded != 0 ? -rounded : rounded;
}

void fillRunningBalance(engine::ResultSet& rows, double opening, const QString& inField,
                        const QString& outField, const QString& balanceField)
{
    int balance = rows.columnIndex(balanceField);
    if (balance < 0) {
        rows.columns << balanceField;
        // Each row gets a cell for the new column, so that the write below has a place.
        for (engine::Row& r : rows.rows)
            r << QVariant();
        balance = int(rows.columns.size()) - 1;
    }
    const int in = rows.columnIndex(inField), out = rows.columnIndex(outField);
    double sum = opening;
    for (engine::Row& r : rows.rows) {
        // Opening 10, then 5 in and 3 out, shows 15 and 12.
        sum = (r.value(in).toDouble() - r.value(out).toDouble()) + sum;
        r[balance] = roundQuantity3(sum);
    }
}

} // namespace tradereports

/*
 * Fills a reminder's text in one pass over the pattern, copying plain characters and swapping
 * braced tokens for the row's values.
 */
#include "ChequeReminders.h"

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

// Inserted values are not scanned again, so braces inside a bank's name are copied as they are.
QString ChequeReminderText(const QString& pattern, const ChequeReminderRow& row, const QString& coName,
                           const QString& coTel)
{
    QString out;
    out.reserve(pattern.size() + 32);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'{') {
            out += pattern[i];
            continue;
        }
        const qsizetype close = pattern.indexOf(u'}', i + 1);
        if (close < 0)
            break;
        const QString token = pattern.mid(i + 1, close - i - 1);
        // Names must match exactly, case and spaces included. For the price, raw() counts
        // ten-thousandths, and rounding first makes the division exact: 1234.5 is 12345000, rounds
        // to 12340000 and prints 1234.
        if (token == u"GName")
            out += row.giver;
        else if (token == u"Tarikh")
            out += row.dueDate;
        else if (token == u"NuCheqe")
            out += row.number;
        else if (token == u"Price")
            out += QString::number(row.price.round(0, Rounding::HalfEven).raw() / 10000);
        else if (token == u"Bank")
            out += row.bank;
        else if (token == u"CoName")
            out += u"\r"_s + coName;
        else if (token == u"CoTel")
            out += u"\r"_s + coTel;
        i = close;
    }
    return out;
}

} // namespace treasury

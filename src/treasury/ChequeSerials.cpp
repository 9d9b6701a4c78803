/*
 * Generates the numbers of a cheque book's leaves as text, so their length is not bound by an
 * integer type. generateChequeSerials checks the request, strips the serial's leading zeros and
 * then alternates between composing a leaf and adding one. A refusal carries no serials, and its
 * message comes from chequeSerialRefusalText; joinChequeSerials packs a finished list into one
 * string.
 */
#include "ChequeSerials.h"

#include "server/treasury/ChequeBooks.h"

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

// Accepts 0 to 9 alone, not the Persian digits that QChar::isDigit would let through, because
// nextSerial carries on the character 9.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Adds one to a decimal text of any length ("999" → "1000"), leading zeros dropped as a number box does.
QString nextSerial(const QString& digits)
{
    QString s = digits;
    int i = s.size() - 1;
    // Trailing nines turn to zeros until a digit can take the carry: 1299 becomes 1200, then the 2
    // is raised and gives 1300.
    while (i >= 0 && s[i] == u'9')
        s[i--] = u'0';
    // All digits were nines, so the text grows by one digit.
    if (i < 0)
        s.prepend(u'1');
    else
        s[i] = QChar(s[i].unicode() + 1);
    return s;
}

QString withoutLeadingZeros(const QString& digits)
{
    // Stopping before the last digit keeps a zero serial as "0" instead of an empty text.
    int i = 0;
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

} // namespace

ChequeSerials generateChequeSerials(const ChequeSerialRequest& r)
{
    using R = ChequeSerialRefusal;
    const int limit = server::treasury::kChequeSerialLength;
    const QString serialText = r.serial.trimmed();
    if (r.count <= 0)
        return {R::NoCount, {}};
    if (serialText.isEmpty() || !allDigits(serialText))
        return {R::NoSerial, {}};
    if (r.prefixUsed && r.prefix.isEmpty())
        return {R::NoPrefix, {}};
    if (r.suffixUsed && r.suffix.isEmpty())
        return {R::NoSuffix, {}};
    // The boxes count as they stand, ticked or not.
    const int fixedLength = r.prefix.size() + r.suffix.size();
    // The serial is measured as typed, leading zeros included, so zeros that would later be
    // stripped can still cause this refusal.
    if (fixedLength + serialText.size() > limit)
        return {R::TooLong, {}};
    const QString prefix = r.prefixUsed ? r.prefix : QString();
    const QString suffix = r.suffixUsed ? r.suffix : QString();
    if (prefix.contains(u'&') || suffix.contains(u'&'))
        return {R::Ampersand, {}};
    ChequeSerials out;
    // From here "0099" counts as 99, and the next leaf is 100.
    QString serial = withoutLeadingZeros(serialText);
    for (int i = 0; i < r.count; ++i) {
        // Every leaf is held to the limit, not the first alone: the serial grows by a digit at 999 → 1000.
        if (fixedLength + serial.size() > limit)
            return {R::GrowsTooLong, {}};
        out.serials << prefix + serial + suffix;
        serial = nextSerial(serial);
    }
    return out;
}

QString chequeSerialRefusalText(ChequeSerialRefusal refusal)
{
    switch (refusal) {
    case ChequeSerialRefusal::None:
        return QString();
    case ChequeSerialRefusal::NoCount:
        return u"تعداد برگه دسته چك را وارد نمائيد."_s;
    case ChequeSerialRefusal::NoSerial:
        return u"شماره سريال را وارد نمائيد."_s;
    case ChequeSerialRefusal::NoPrefix:
        return u"شماره قبل از سريال را وارد نمائيد."_s;
    case ChequeSerialRefusal::NoSuffix:
        return u"شماره بعد از سريال را وارد نمائيد."_s;
    case ChequeSerialRefusal::TooLong:
        return u"طول كل شماره چك از ميزان تعيين شده بزرگتر است."_s;
    case ChequeSerialRefusal::Ampersand:
        return u"علامت & در شماره قبل يا بعد از سريال پذيرفته نيست."_s;
    case ChequeSerialRefusal::GrowsTooLong:
        return u"طول شماره چك برگه هاي آخر دسته از 20 حرف بيشتر مي شود. تعداد برگه يا شماره سريال را كم كنيد."_s;
    }
    return QString();
}

QString joinChequeSerials(const QStringList& serials)
{
    // Serials 7 and 8 give "&7&8". Empty entries are skipped, so two separators never stand
    // together on their account.
    QString out;
    for (const QString& s : serials)
        if (!s.isEmpty())
            out += u'&' + s;
    return out;
}

} // namespace treasury

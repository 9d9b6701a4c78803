#include "TextUtils.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'+' || c == u'-';
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

QString likeTerm(const QString& field, const QString& word)
{
    QString pattern = u'*' + word + u'*';
    pattern.replace(u'\'', u"''"_s);
    return field + u" LIKE '"_s + pattern + u'\'';
}

} // namespace

QStringList SplitFilterWords(const QString& searchText)
{
    QStringList words;
    const QString text = searchText.trimmed();
    QString word;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            word += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            word += c;
        } else if (isSeparator(c)) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QString WordFilter::filterText() const
{
    QStringList terms;
    for (const QString& w : words)
        terms << likeTerm(field, w);
    return terms.join(u" AND "_s);
}

bool WordFilter::matches(const QString& value) const
{
    for (const QString& w : words)
        if (!value.contains(w, Qt::CaseInsensitive))
            return false;
    return true;
}

WordFilter MakeWordFilter(const QString& searchText, const QString& field)
{
    return WordFilter{field, SplitFilterWords(searchText)};
}

bool IsNumericText(const QString& text)
{
    if (text.isEmpty())
        return false;
    int points = 0;
    for (QChar c : text) {
        if (c == u'.') {
            if (++points > 1)
                return false;
        } else if (c != u'-' && (c < u'0' || c > u'9')) {
            return false;
        }
    }
    return true;
}

QString ReplaceChar(const QString& text, QChar from, QChar to)
{
    QString out = text;
    out.replace(from, to);
    return out;
}

QString SafeFileNameText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool forbidden =
            c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
        out += forbidden ? QLatin1Char('_') : c;
    }
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.trimmed();
}

bool NormalizeIPAddress(QString& address)
{
    bool ok = true;
    QString out;
    for (int g = 0; g < 4; ++g) {
        const QString group = address.mid(g * 4, 3);
        if (!IsNumericText(group))
            continue;
        bool isInt = false;
        const int value = group.toInt(&isInt);
        if (!isInt || value < 0 || value > 255) {
            ok = false;
            continue;
        }
        if (g > 0)
            out += u'.';
        out += QString::number(value);
    }
    address = out;
    return ok;
}

bool CheckEan13Digit(QString& code)
{
    if (code.size() < 13)
        return false;
    int odd = 0;  // positions 1, 3, ..., 11
    int even = 0; // positions 2, 4, ..., 12
    for (int i = 0; i < 12; ++i) {
        const QChar c = code[i];
        if (c < u'0' || c > u'9')
            throw TextConversionError("'" + code.toStdString() +
                                      "' has a character that is not a digit in its "
                                      "first twelve");
        (i % 2 == 0 ? odd : even) += c.unicode() - u'0';
    }
    const int check = (1000 - (3 * even + odd)) % 10;
    code[12] = QChar(u'0' + check);
    return true;
}

QByteArray HexToBytes(const QString& hex)
{
    QByteArray out;
    out.reserve((hex.size() + 1) / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = i + 1 < hex.size() ? hexValue(hex[i + 1]) : 0;
        if (high < 0 || low < 0)
            throw TextConversionError("'" + hex.toStdString() + "' is not a hexadecimal text");
        out += char(i + 1 < hex.size() ? high * 16 + low : high);
    }
    return out;
}

QString BytesToHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString HexToBinaryText(const QString& hex)
{
    QString out;
    for (QChar c : hex.toUpper()) {
        const int v = hexValue(c);
        if (v < 0)
            continue;
        for (int bit = 3; bit >= 0; --bit)
            out += (v >> bit) & 1 ? u'1' : u'0';
    }
    return out;
}

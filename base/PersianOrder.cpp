#include "PersianOrder.h"

#include <array>

namespace
{

// Weights start above the control range so that a key never holds a NUL.
constexpr char16_t kLetterBase = 0x0100;
constexpr char16_t kDigitBase = 0x0080;
constexpr char16_t kOtherBase = 0x0200;

constexpr std::array<char16_t, 40> kAlphabet = {u'ا', u'آ', u'ء', u'أ', u'إ', u'ئ', u'ؤ', u'ب', u'پ', u'ت',
                                                u'ث', u'ج', u'چ', u'ح', u'خ', u'د', u'ذ', u'ر', u'ز', u'ژ',
                                                u'س', u'ش', u'ص', u'ض', u'ط', u'ظ', u'ع', u'غ', u'ف', u'ق',
                                                u'ک', u'گ', u'ل', u'م', u'ن', u'و', u'ه', u'ی', 0,    0};

char16_t folded(char16_t c)
{
    switch (c) {
    case u'ي':
    case u'ى':
        return u'ی';
    case u'ك':
        return u'ک';
    case u'ة':
        return u'ه';
    default:
        return c;
    }
}

bool ignorable(char16_t c)
{
    // Harakat, tanwin, shadda, sukun, superscript alef, tatweel and the zero-width non-joiner.
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640 || c == 0x200C;
}

// 0 when the character is ignorable.
char16_t slowWeight(char16_t c);

// The Arabic block is looked up in a table: lists build a key per row of tens of thousands.
struct ArabicWeights {
    std::array<char16_t, 256> w{};
    ArabicWeights()
    {
        for (int i = 0; i < 256; ++i)
            w[size_t(i)] = slowWeight(char16_t(0x0600 + i));
    }
};

char16_t weight(char16_t c)
{
    static const ArabicWeights table;
    if (c >= 0x0600 && c <= 0x06FF)
        return table.w[size_t(c - 0x0600)];
    return slowWeight(c);
}

char16_t slowWeight(char16_t c)
{
    c = folded(c);
    if (ignorable(c))
        return 0;
    for (size_t i = 0; i < kAlphabet.size() && kAlphabet[i]; ++i)
        if (kAlphabet[i] == c)
            return char16_t(kLetterBase + i);
    if (c >= u'0' && c <= u'9')
        return char16_t(kDigitBase + (c - u'0'));
    if (c >= 0x06F0 && c <= 0x06F9)
        return char16_t(kDigitBase + (c - 0x06F0));
    if (c >= 0x0660 && c <= 0x0669)
        return char16_t(kDigitBase + (c - 0x0660));
    if (c == u' ')
        return 0x0020; // a blank sorts before every letter: "شیر" before "شیر کاکائو" before "شیرینی"
    if (c < 0x0080)
        return QChar(c).toLower().unicode();
    return char16_t(kOtherBase + (c & 0x7FFF) % 0xFD00);
}

} // namespace

QString PersianSortKey(const QString& text)
{
    QString key;
    key.reserve(text.size() * 2 + 1);
    for (QChar ch : text) {
        const char16_t w = weight(ch.unicode());
        if (w)
            key.append(QChar(w));
    }
    // Texts equal but for folded or ignored characters still order the same way every time.
    key.append(QChar(0x0001));
    key.append(text);
    return key;
}

int ComparePersian(const QString& a, const QString& b)
{
    return PersianSortKey(a).compare(PersianSortKey(b));
}

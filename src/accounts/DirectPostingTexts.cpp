/*
 * Joins fixed Persian pieces with the names, date and number the caller passes in. Nothing is read
 * from outside or kept between calls, so equal arguments give equal text. The transfer
 * descriptions pass each name through withoutFirstWord, because the fixed pieces already say cash
 * box, bank or account.
 */
#include "DirectPostingTexts.h"

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

QString directKindCode(KindOfFormDirectSabtInSanad kind)
{
    // The enum value is the index: Fs_VarizB2S is 4 and gives "BS". An enumerator added or moved
    // needs the same change here, and a value outside 0 to 6 would read past the array.
    static const char* const codes[kDirectKindCount] = {"TH", "TD", "SB", "BB", "BS", "SS", "HH"};
    return QString::fromLatin1(codes[int(kind)]);
}

QString withoutFirstWord(const QString& name, const QString& word, int extra)
{
    const qsizetype at = name.indexOf(word);
    if (at < 0)
        return name;
    QString out = name;
    // Removal stops at the end of the string, so a name ending in the word is fine with extra 1.
    // "حساب علي" gives "علي" with extra 1 and " علي" with extra 0.
    return out.remove(at, word.size() + extra);
}

QString transferDescription(KindOfFormDirectSabtInSanad page, const QString& source,
                            const QString& destination, const QString& date, const QString& number)
{
    const QString cash = u"صندوق"_s;
    const QString bank = u"بانک"_s;
    const QString account = u"حساب"_s;
    QString text;
    // Each page's piece opens a brace that is closed below only together with the number, so a
    // blank number leaves neither brace.
    QString numberPart;
    switch (page) {
    case Fs_VarizS2B:
        text = u"انتقال وجه از صندوق "_s + withoutFirstWord(source, cash) + u" به بانک  "_s +
               withoutFirstWord(destination, bank);
        numberPart = u" ش.حواله { "_s;
        break;
    case Fs_VarizB2S:
        text = u"انتقال وجه از بانک "_s + withoutFirstWord(source, bank) + u" به صندوق  "_s +
               withoutFirstWord(destination, cash);
        numberPart = u" ش.تراکنش { "_s;
        break;
    case Fs_VarizB2B:
        text = u" انتقال وجه از بانک "_s + withoutFirstWord(source, bank) + u" به بانک "_s +
               withoutFirstWord(destination, bank);
        numberPart = u" ش.تراکنش { "_s;
        break;
    case Fs_VarizS2S:
        text = u"انتقال وجه از صندوق "_s + withoutFirstWord(source, cash) + u" به صندوق  "_s +
               withoutFirstWord(destination, cash);
        numberPart = u" ش.برگه { "_s;
        break;
    case FS_Hesab:
        text = u"انتقال وجه از حساب "_s + withoutFirstWord(source, account, 1) + u" به حساب  "_s +
               withoutFirstWord(destination, account, 1);
        numberPart = u" ش.برگه { "_s;
        break;
    case Fs_Hazineh:
    case Fs_Daramad:
        return {};
    }
    text += u" در تاريخ ("_s + date + u")"_s;
    if (!number.trimmed().isEmpty())
        text += numberPart + number.trimmed() + u" }"_s;
    return text;
}

QString expenseIncomeNote(bool income, const QString& currentNote, const QString& accountName,
                          const QString& moneySideName, const QString& date, const QString& number)
{
    const QString word = income ? u"درآمد"_s : u"هزينه"_s;
    QString note = currentNote;
    // The match is by exact characters, so the spelling of the word decides which accounts count
    // as holding it. For an expense, the account "آب" starts the note as " هزينه آب", while "هزينه
    // آب" follows the current note without the word being added.
    if (!accountName.contains(word))
        note = u" "_s + word + u" "_s;
    note += accountName + (income ? u" دريافت شده از "_s : u" پرداخت شده از "_s) + moneySideName +
            u" در تاريخ ("_s + date + u")"_s;
    if (!number.trimmed().isEmpty())
        note += (income ? u" ش.برگه درآمد { "_s : u" ش.برگه هزينه { "_s) + number.trimmed() + u" }"_s;
    return note;
}

QString missingHeadingText(const QString& name)
{
    return u"براي استفاده از ثبت مستقيم "_s + name + u" ابتدا بايد سرفصل "_s + name + u" ها "_s +
           u"را به سيستم معرفي نماييد"_s;
}

QString missingTransferHeadingName(bool cashBoxMissing, bool bankMissing)
{
    // Tested first, since either single test below would also hold when both are missing and would
    // name only one heading.
    if (cashBoxMissing && bankMissing)
        return u"صندوق"_s + u" و "_s + u"حساب بانک"_s;
    if (cashBoxMissing)
        return u"صندوق"_s;
    if (bankMissing)
        return u"حساب بانک"_s;
    return {};
}

} // namespace accounts

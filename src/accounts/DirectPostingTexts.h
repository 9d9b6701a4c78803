#pragma once

// The texts the automatic posting pages write for the user: the transfer descriptions, the expense and
// income note, the missing-heading message. Plain functions, so that the entry form and the posting
// editor build the same words.

#include <QString>

namespace accounts
{

// The pages of the automatic postings, in the order of the kinds (server::accounts::directKinds()).
enum KindOfFormDirectSabtInSanad {
    Fs_Hazineh,
    Fs_Daramad,
    Fs_VarizS2B,
    Fs_VarizB2B,
    Fs_VarizB2S,
    Fs_VarizS2S,
    FS_Hesab
};
inline constexpr int kDirectKindCount = 7;

// The kind code written for a page ("TH", "TD", "SB", "BB", "BS", "SS", "HH").
QString directKindCode(KindOfFormDirectSabtInSanad kind);

// The name with the first occurrence of `word` and `extra` characters after it removed; unchanged when
// the word does not occur.
QString withoutFirstWord(const QString& name, const QString& word, int extra = 0);

// A transfer page's description from the source (credited) and destination (debited) choosers' texts,
// the date as typed and the document number (its part added only when the trimmed number is not empty).
// The words "صندوق", "بانک" and, on the account page, "حساب" with the character after it are taken out of
// the names once; the blanks of the pieces are kept. Empty for the expense and income pages.
QString transferDescription(KindOfFormDirectSabtInSanad page, const QString& source,
                            const QString& destination, const QString& date, const QString& number);

// The expense or income note built on entering the note box: the current note, replaced by " هزينه " or
// " درآمد " when the account's name does not hold that word, then the account, the money side, the date
// and the document number's part.
QString expenseIncomeNote(bool income, const QString& currentNote, const QString& accountName,
                          const QString& moneySideName, const QString& date, const QString& number);

// "براي استفاده از ثبت مستقيم " + name + " ابتدا بايد سرفصل " + name + " ها را به سيستم معرفي نماييد".
QString missingHeadingText(const QString& name);
// The name of the transfer pages' missing headings: "صندوق", "حساب بانک" or both joined by " و ".
QString missingTransferHeadingName(bool cashBoxMissing, bool bankMissing);

} // namespace accounts

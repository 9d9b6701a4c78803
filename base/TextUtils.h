#pragma once

// Text helpers that forms of every subsystem call: the word filter of the list forms' search boxes,
// the numeric test, addresses, EAN-13 check digits and hexadecimal texts.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A character that is not what the helper needs (a non-hexadecimal digit, a non-digit in a code).
class TextConversionError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// ---- the word filter ----

// The words of a search text: separated by blanks, "+" and "-", empty words dropped; a stretch in single
// or double quotes stays one word, its quotes included.
QStringList SplitFilterWords(const QString& searchText);

// What a search box puts on its list: every word must occur in the field, in any order and case.
struct WordFilter {
    QString field;
    QStringList words; // empty: no filter

    bool isEmpty() const { return words.isEmpty(); }
    // The dataset filter text: field LIKE '*word*' AND field LIKE '*word2*' ..., each word quoted with
    // single quotes doubled; empty when there are no words.
    QString filterText() const;
    // Whether a field value passes: it contains every word, letters compared without case.
    bool matches(const QString& value) const;
};

// The filter of a search text on a field; a text of blanks gives an empty filter (filtering off).
WordFilter MakeWordFilter(const QString& searchText, const QString& field);

// ---- numbers and characters ----

// Not empty, only "0"-"9", "-" and ".", and at most one ".". ("-" alone passes.)
bool IsNumericText(const QString& text);
QString ReplaceChar(const QString& text, QChar from, QChar to);

// A file name proposed from data (an account, party or employee name): path separators, characters no
// file name may hold and control characters become "_", leading dots and surrounding blanks are dropped,
// so the name stays one file inside the folder the user chose.
QString SafeFileNameText(const QString& text);

// An address of four three-digit groups "192.168.001.010" rewritten without leading zeros
// ("192.168.1.10"). Groups at characters 1, 5, 9 and 13; a group that is not numeric is skipped; a
// group outside 0..255 is left out and makes the result false. Later groups are written after a "."
// whether or not an earlier one was kept ("300.001.001.001" gives ".1.1.1").
bool NormalizeIPAddress(QString& address);

// Puts the EAN-13 check digit of the first twelve digits in place of the 13th character; characters
// after it stay. A text shorter than 13 characters is left as it is and gives false. Throws
// TextConversionError when one of the first twelve characters is not a digit.
bool CheckEan13Digit(QString& code);

// ---- hexadecimal ----

// Pairs of hexadecimal digits (either case) to bytes; an odd last digit is one byte of its own value.
// Throws TextConversionError for any other character.
QByteArray HexToBytes(const QString& hex);
// Two upper-case digits per byte.
QString BytesToHex(const QByteArray& bytes);
// "0"/"1", four per hexadecimal digit, most significant first; other characters are skipped.
QString HexToBinaryText(const QString& hex);

#pragma once

#include <QString>
#include <optional>
#include <vector>

// The goods code scheme and the proposals of the goods entry dialog, as pure functions: the dialog and the
// goods procedures share them.
namespace server::goods
{

// An item code is "GG-SSS-NNNNNNNN": the group, the section's last three digits and an eight-digit serial.
inline constexpr int kKalaCodeLength = 15;
inline constexpr qint64 kLastKalaSerial = 99999999;
// The serial answer of a section that has no serial left.
inline const QString kNoSerialLeft = QStringLiteral("00000000");

// "10-023-00000041" from section "10023" and serial 41; empty when the section is not five digits or the
// serial is outside 1..99999999.
QString kalaCode(const QString& section, qint64 serial);
// The serial as eight digits ("00000041").
QString serialText(qint64 serial);
// "GG-SSS-" of a section; empty when the section is not five digits.
QString kalaCodePrefix(const QString& section);
// The section and group a stored code names (its first two characters and characters 4 to 6; its first
// two): what screens reopening an item recover. Empty for a code shorter than six characters.
QString sectionOfKalaCode(const QString& code);
QString groupOfKalaCode(const QString& code);
// The code box's mask: the section's fixed characters and eight serial digits; for no section
// "\d\d-\d\d\d-\d\d\d\d\d\d\d\d".
QString kalaCodeMask(const QString& section);
// A code the entry screens accept: exactly 15 characters, dashes included.
bool isCompleteKalaCode(const QString& code);

// The next code of a numbered range (item serials, group and section codes, warehouse codes): one past
// the greatest used; once the greatest is the range's end, the lowest free one. Used numbers outside
// [first, last] are ignored. nullopt when every number of the range is used.
std::optional<qint64> nextFreeNumber(std::vector<qint64> used, qint64 first, qint64 last);

// EAN-13 check digit of twelve digits: odd positions weigh 1, even ones 3, check = (1000 - sum) mod 10.
// -1 when the text is not twelve digits.
int ean13CheckDigit(const QString& twelveDigits);
// The barcode proposed for a new item of a maker, given the greatest barcode (compared as text) among
// the items whose barcode begins with the maker's code (empty when none). Thirteen digits, or empty when
// no proposal can be made: a maker code that is not eight digits, a greatest barcode whose characters 9
// to 12 are not digits, or a maker whose serial has reached 9999.
QString proposeBarcode(const QString& makerCode, const QString& greatestBarcode);

// Digits with at most one decimal point.
bool isNumericText(const QString& text);
// The technical code proposed for a new item, given the greatest technical code (compared as text):
// that number plus one, or "10001" when there is none or it is not a number.
QString proposeCodeFani(const QString& greatestCodeFani);

// R_Unit1_2 of a package holding nuInBox main units: 1 / nuInBox rounded to three decimals; 0 for 0.
double unitRatio(double nuInBox);

} // namespace server::goods

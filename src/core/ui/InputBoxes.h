#pragma once

#include "base/Currency.h"

#include <QLineEdit>
#include <QString>

#include <optional>

class QFont;

// Modal boxes that ask for one value. Each is built, shown through the modal runner and freed within
// the call, with the caller's font, the caption as window title and the prompt above the editor. They
// answer true only when the user accepts a valid value; on cancel they answer false and leave the out
// value untouched. A value out of range (or an invalid date) is refused with a message after the box
// has closed, and the out value becomes -1 (the empty text for the date).
//
// Child names tests and callers may rely on: the editor "Edit" (in the integer box a QSpinBox "Edit"
// with the page buttons "FastDown" and "FastUp"), the buttons "OKButton" ("قبول", answers 1) and
// "CancelButton" ("بازگشت", answers 2, as does Esc).

bool InputTextBox(const QFont& font, const QString& caption, const QString& prompt,
                  const QString& defaultText, QString& text);

// The editor is masked "yyyy/mm/dd" (blanks shown as 0) and filled with today's Solar date.
bool InputDateBox(const QFont& font, const QString& caption, const QString& prompt, QString& text);

// Starts unchecked.
bool InputCheckBox(const QFont& font, const QString& caption, const QString& prompt,
                   const QString& checkCaption, bool& checked);

// Valid when minimum <= value and (value <= maximum or maximum is zero: no upper bound).
bool InputAmountBox(const QFont& font, const QString& caption, const QString& prompt, Currency defaultValue,
                    Currency minimum, Currency maximum, Currency& value);

// decimals: places shown and accepted, -1 for as many as typed. Valid when minimum <= value <= maximum.
bool InputRealBox(const QFont& font, const QString& caption, const QString& prompt, double defaultValue,
                  int decimals, double minimum, double maximum, double& value);

// Valid when minimum <= value <= maximum.
bool InputIntegerBox(const QFont& font, const QString& caption, const QString& prompt, int defaultValue,
                     int minimum, int maximum, int& value);

// The money editor of the amount box: left to right, the amount grouped by thousands with as many
// decimals as typed (at most four) and suffix() ("ريال" behind a left-to-right mark) after it, while
// editing too. Persian and Arabic-Indic
// digits are taken as typed digits; an edit that would not leave an amount is undone.
class AmountEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    void setValue(Currency amount);
    // The amount shown; zero while the editor is empty or holds only a sign.
    Currency value() const;

    static QString suffix();
    // "1,234.5" + suffix() for the typed text "1234.5"; nullopt when the text is not an amount in the
    // making.
    static std::optional<QString> formatTyped(const QString& typed);

private:
    void reformat();
    QString m_accepted;
};

// A line box of a dialog: its object name (may be empty), the longest text it takes (0: no limit) and, when
// given, the characters the user may type (a regular expression the whole text must match).
QLineEdit* NewLineBox(QWidget* parent, const QString& name, int maxLength = 0, const QString& pattern = {});

// Login names and passwords, wherever one is set or typed (the new company's administrator, the user
// forms, the login), follow one rule, so that a password set in one box can always be typed in another:
// the Latin letters, the digits, "#", "%", "*", ".", "@" and "_". Persian and Arabic-Indic digits are
// taken as the digits they are.
bool IsLoginCharacter(QChar c);
// The first character of text (its digits taken as Latin ones) the rule refuses; a null QChar when none.
QChar FirstRefusedLoginCharacter(const QString& text);
// "«-» ..." : what is said when a character is refused.
QString LoginCharacterRefusedText(QChar c);
// Makes box follow the rule: a refused character typed or pasted is said (LoginCharacterRefusedText)
// and left out, never dropped unsaid; a Persian digit becomes its Latin digit.
void GuardLoginBox(QLineEdit* box);

// A company's database name: English letters only (the name its year databases are made under).
bool IsDatabaseNameCharacter(QChar c);
QString DatabaseNameCharacterRefusedText(QChar c);
// Makes box take English letters only, a refused character said (DatabaseNameCharacterRefusedText) and
// left out, as GuardLoginBox does for its rule.
void GuardDatabaseNameBox(QLineEdit* box);

#include "InputBoxes.h"

#include "Dialogs.h"
#include "ModalRunner.h"
#include "base/SolarDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kDateMessage = u"تاريخ وارد شده صحيح نمي باشد.لطفاً تاريخ را به صورت صحيح وارد نماييد"_s;
const QString kRangeMessage = u"مقدار وارد شده بايد بين کمترين و بيشترين مقدار اعلام شده باشد"_s;

// 32-bit multiply-then-divide, rounded half away from zero.
int mulDiv(int number, int numerator, int denominator)
{
    const qint64 product = qint64(number) * numerator;
    const qint64 half = denominator / 2;
    return int((product >= 0 ? product + half : product - half) / denominator);
}

// The frame every input box shares: prompt, one editor and the two buttons, all sized from the
// caller's font.
class InputBox : public QDialog
{
public:
    InputBox(const QFont& font, const QString& caption, const QString& prompt)
    {
        setFont(font);
        setLayoutDirection(Qt::RightToLeft);
        setWindowTitle(caption);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);

        const QFontMetrics metrics(font);
        const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
        m_cx = metrics.horizontalAdvance(letters) / 52;
        m_cy = metrics.height();

        // Every line break of the prompt is one on screen: a CR left in a line is laid out as a character
        // of its own and pushes the line past the label's right edge.
        m_prompt = new QLabel(QString(prompt).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n'), this);
        m_prompt->setObjectName(u"Prompt"_s);
        m_prompt->setWordWrap(true);
        m_prompt->setLayoutDirection(Qt::RightToLeft);
        m_prompt->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        const int width = mulDiv(m_cx, 264, 4);
        m_prompt->setMinimumWidth(width);
        m_prompt->setGeometry(mulDiv(m_cx, 8, 4), mulDiv(m_cy, 8, 8), width, m_prompt->heightForWidth(width));
    }

    // Places the editor under the prompt and the buttons under the editor; the cancel button stands
    // `cancelGap` pixels right of the accept button.
    void place(QWidget* editor, int cancelGap)
    {
        const int left = mulDiv(m_cx, 8, 4);
        const int top = m_prompt->geometry().bottom() + 1 + 5;
        editor->setGeometry(left, top, mulDiv(m_cx, 264, 4), editor->sizeHint().height());

        const int buttonTop = editor->geometry().bottom() + 1 + 15;
        const int buttonWidth = mulDiv(m_cx, 50, 4);
        const int buttonHeight = mulDiv(m_cy, 14, 8);
        auto* ok = new QPushButton(u"قبول"_s, this);
        ok->setObjectName(u"OKButton"_s);
        ok->setDefault(true);
        ok->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
        connect(ok, &QPushButton::clicked, this, [this] { done(MrOk); });
        auto* cancel = new QPushButton(u"بازگشت"_s, this);
        cancel->setObjectName(u"CancelButton"_s);
        cancel->setGeometry(left + buttonWidth + cancelGap, buttonTop, buttonWidth, buttonHeight);
        connect(cancel, &QPushButton::clicked, this, [this] { done(MrCancel); });

        setFixedSize(mulDiv(m_cx, 280, 4), cancel->geometry().bottom() + 1 + 13);
        editor->setFocus();
    }

    bool accepted() { return ModalRunner::exec(*this) == MrOk; }

protected:
    void reject() override { done(MrCancel); }

    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }

private:
    int m_cx = 0;
    int m_cy = 0;
    QLabel* m_prompt = nullptr;
};

// Text of a real number as the editor shows it: the given places, or the shortest exact text.
QString realText(double value, int decimals)
{
    return decimals >= 0 ? QString::number(value, 'f', decimals)
                         : QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double realValue(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0; // empty, or a sign alone
}

QString asciiDigits(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B)
            c = u'.';
    }
    return text;
}

// The typed number of an amount editor's text: no suffix, no separators, ASCII digits.
QString typedNumber(const QString& text)
{
    QString typed = asciiDigits(text);
    typed.remove(u"ريال"_s);
    typed.remove(QChar(0x200E));
    typed.remove(u',');
    typed.remove(QChar(0x066C));
    return typed.trimmed();
}

} // namespace

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    connect(this, &QLineEdit::textEdited, this, &AmountEdit::reformat);
}

QString AmountEdit::suffix()
{
    // The left-to-right mark keeps the word after the digits: without it the digits and the word form
    // one right-to-left run and the word is drawn before the number.
    return u"\u200E ريال"_s;
}

std::optional<QString> AmountEdit::formatTyped(const QString& typed)
{
    static const QRegularExpression number(u"^(-?)([0-9]*)(\\.([0-9]{0,4}))?$"_s);
    const QRegularExpressionMatch m = number.match(typedNumber(typed));
    if (!m.hasMatch())
        return std::nullopt;
    const QString sign = m.captured(1);
    QString whole = m.captured(2);
    const bool point = m.capturedLength(3) > 0;
    if (whole.isEmpty() && !point)
        return sign; // empty, or a sign alone: an amount in the making
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = u"0"_s;
    const QString decimals = m.captured(4);
    if (whole.size() > 15 ||
        !Currency::parse(sign + whole + (decimals.isEmpty() ? QString() : u'.' + decimals)))
        return std::nullopt;
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += u',';
        grouped += whole[i];
    }
    return sign + grouped + (point ? u'.' + decimals : QString()) + suffix();
}

void AmountEdit::setValue(Currency amount)
{
    const QString text = formatTyped(amount.toString()).value_or(QString());
    m_accepted = text;
    setText(text);
}

Currency AmountEdit::value() const
{
    QString typed = typedNumber(text());
    if (typed.endsWith(u'.'))
        typed.chop(1);
    if (typed.isEmpty() || typed == u"-"_s)
        return Currency();
    return Currency::parse(typed).value_or(Currency());
}

void AmountEdit::reformat()
{
    const QString edited = text();
    const std::optional<QString> formatted = formatTyped(edited);
    if (!formatted) {
        // Back to the last amount, the cursor where it stood before the refused characters.
        const int cursor = cursorPosition() - int(edited.size() - m_accepted.size());
        setText(m_accepted);
        setCursorPosition(std::clamp(cursor, 0, int(m_accepted.size())));
        return;
    }
    // Keep the cursor after the same count of typed characters (digits, point, sign).
    auto typedBefore = [](const QString& s, int position) {
        int n = 0;
        for (int i = 0; i < position && i < s.size(); ++i)
            n += s[i].isDigit() || s[i] == u'.' || s[i] == u'-' || s[i] == QChar(0x066B);
        return n;
    };
    const int count = typedBefore(edited, cursorPosition());
    m_accepted = *formatted;
    setText(m_accepted);
    int position = 0;
    for (int seen = 0; position < m_accepted.size() && seen < count; ++position)
        seen +=
            m_accepted[position].isDigit() || m_accepted[position] == u'.' || m_accepted[position] == u'-';
    setCursorPosition(position);
}

bool InputTextBox(const QFont& font, const QString& caption, const QString& prompt,
                  const QString& defaultText, QString& text)
{
    InputBox box(font, caption, prompt);
    auto* edit = new QLineEdit(defaultText, &box);
    edit->setLayoutDirection(Qt::RightToLeft);
    edit->selectAll();
    edit->setObjectName(u"Edit"_s);
    box.place(edit, 65);
    if (!box.accepted())
        return false;
    text = edit->text();
    return true;
}

bool InputDateBox(const QFont& font, const QString& caption, const QString& prompt, QString& text)
{
    InputBox box(font, caption, prompt);
    auto* edit = new QLineEdit(&box);
    edit->setLayoutDirection(Qt::LeftToRight);
    // Six optional digits and two required ones, the separators kept and blanks shown as 0.
    edit->setInputMask(u"0000/00/99;0"_s);
    edit->setText(DateToSolarStr(QDate::currentDate()));
    edit->setObjectName(u"Edit"_s);
    box.place(edit, 80);
    if (!box.accepted())
        return false;
    // The displayed text: the blank character is a digit, so text() would drop typed zeros.
    const QString typed = edit->displayText();
    if (IsValidSolarDate(typed)) {
        text = typed;
        return true;
    }
    text.clear();
    ShowInfoMessage(kDateMessage);
    return false;
}

bool InputCheckBox(const QFont& font, const QString& caption, const QString& prompt,
                   const QString& checkCaption, bool& checked)
{
    InputBox box(font, caption, prompt);
    auto* check = new QCheckBox(checkCaption, &box);
    check->setLayoutDirection(Qt::LeftToRight);
    check->setChecked(false);
    check->setObjectName(u"Edit"_s);
    box.place(check, 80);
    if (!box.accepted())
        return false;
    checked = check->isChecked();
    return true;
}

bool InputAmountBox(const QFont& font, const QString& caption, const QString& prompt, Currency defaultValue,
                    Currency minimum, Currency maximum, Currency& value)
{
    InputBox box(font, caption, prompt);
    auto* edit = new AmountEdit(&box);
    edit->setValue(defaultValue);
    edit->selectAll();
    edit->setObjectName(u"Edit"_s);
    box.place(edit, 65);
    if (!box.accepted())
        return false;
    const Currency typed = edit->value();
    if (typed >= minimum && (typed <= maximum || maximum.isZero())) {
        value = typed;
        return true;
    }
    value = Currency::fromUnits(-1);
    ShowInfoMessage(kRangeMessage);
    return false;
}

bool InputRealBox(const QFont& font, const QString& caption, const QString& prompt, double defaultValue,
                  int decimals, double minimum, double maximum, double& value)
{
    InputBox box(font, caption, prompt);
    auto* edit = new QLineEdit(realText(defaultValue, decimals), &box);
    edit->setLayoutDirection(Qt::LeftToRight);
    const QString places = decimals < 0 ? u"*"_s : u"{0,%1}"_s.arg(decimals);
    const QString pattern = decimals == 0 ? u"-?[0-9]*"_s : u"-?[0-9]*(\\.[0-9]%1)?"_s.arg(places);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->selectAll();
    edit->setObjectName(u"Edit"_s);
    box.place(edit, 65);
    if (!box.accepted())
        return false;
    const double typed = realValue(edit->text());
    if (minimum <= typed && typed <= maximum) {
        value = typed;
        return true;
    }
    value = -1;
    ShowInfoMessage(kRangeMessage);
    return false;
}

namespace
{

// A whole-number spin editor with page buttons beside its arrows.
class FastSpinEdit : public QWidget
{
public:
    explicit FastSpinEdit(QWidget* parent) : QWidget(parent)
    {
        setLayoutDirection(Qt::LeftToRight);
        setObjectName(u"SpinEdit"_s);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        spin = new QSpinBox(this);
        spin->setObjectName(u"Edit"_s);
        // The range is checked when the box is accepted, so the editor itself never clamps.
        spin->setRange(INT_MIN, INT_MAX);
        row->addWidget(spin, 1);
        addPageButton(row, u"FastDown"_s, u"«"_s, -1);
        addPageButton(row, u"FastUp"_s, u"»"_s, +1);
        setFocusProxy(spin);
    }

    QSize sizeHint() const override { return spin->sizeHint(); }

    static constexpr int PageStep = 10;
    QSpinBox* spin = nullptr;

private:
    void addPageButton(QHBoxLayout* row, const QString& name, const QString& text, int direction)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, spin,
                [this, direction] { spin->stepBy(direction * PageStep); });
        row->addWidget(button);
    }
};

} // namespace

bool InputIntegerBox(const QFont& font, const QString& caption, const QString& prompt, int defaultValue,
                     int minimum, int maximum, int& value)
{
    InputBox box(font, caption, prompt);
    auto* editor = new FastSpinEdit(&box);
    editor->spin->setValue(defaultValue);
    editor->spin->selectAll();
    box.place(editor, 65);
    if (!box.accepted())
        return false;
    const int typed = editor->spin->value();
    if (minimum <= typed && typed <= maximum) {
        value = typed;
        return true;
    }
    value = -1;
    ShowInfoMessage(kRangeMessage);
    return false;
}

QLineEdit* NewLineBox(QWidget* parent, const QString& name, int maxLength, const QString& pattern)
{
    auto* box = new QLineEdit(parent);
    if (!name.isEmpty())
        box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (!pattern.isEmpty())
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    return box;
}

namespace
{

// Which characters a box takes, and what is said of one it refuses. `latinDigits`: Persian and
// Arabic-Indic digits are taken as the Latin digits they are before the rule judges them.
struct CharacterRule {
    std::function<bool(QChar)> allowed;
    std::function<QString(QChar)> refusedText;
    bool latinDigits = false;

    QChar firstRefused(const QString& text) const
    {
        for (const QChar c : latinDigits ? asciiDigits(text) : text)
            if (!allowed(c))
                return c;
        return {};
    }
};

// While the refusal of a character is shown, the characters typed on after it (a hand does not stop at a
// refused "-") reach the message, which has the keyboard: they are handed to the box they were typed for,
// each under the rule. The keys that answer the message (Enter, Esc, a blank) and every refused character
// stay with it.
class TypedOnDuringRefusal : public QObject
{
public:
    TypedOnDuringRefusal(QLineEdit* box, const CharacterRule& rule) : m_box(box), m_rule(rule)
    {
        qApp->installEventFilter(this);
    }
    ~TypedOnDuringRefusal() override { qApp->removeEventFilter(this); }
    TypedOnDuringRefusal(const TypedOnDuringRefusal&) = delete;
    TypedOnDuringRefusal& operator=(const TypedOnDuringRefusal&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_box || watched == m_box.data())
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || target->window() == m_box->window())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) ||
            typed.front().category() == QChar::Other_Control || !m_rule.firstRefused(typed).isNull())
            return false;
        // Put in as typed text, under the box's validator and length: a key sent to the box would be a key
        // of a window the message blocks, which is the message's.
        m_box->insert(typed);
        return true;
    }

private:
    QPointer<QLineEdit> m_box;
    const CharacterRule& m_rule;
};

// The rule's validator (for text put into the box by any path) and its key filter (for what is typed or
// pasted, so that a refusal is said before the validator would silently leave the character out).
class CharacterRuleGuard : public QValidator
{
public:
    CharacterRuleGuard(QLineEdit* box, CharacterRule rule) : QValidator(box), m_rule(std::move(rule))
    {
        box->installEventFilter(this);
    }

    State validate(QString& input, int& /*pos*/) const override
    {
        if (m_rule.latinDigits)
            input = asciiDigits(input); // one character for one: the cursor stays where it was
        return m_rule.firstRefused(input).isNull() ? Acceptable : Invalid;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QValidator::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        QString typed;
        if (key->matches(QKeySequence::Paste)) {
            if (const QClipboard* clipboard = QGuiApplication::clipboard())
                typed = clipboard->text();
        } else if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            typed = key->text();
        }
        // Backspace, Enter, Tab and the like carry control characters: they are the box's own keys.
        typed.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        const QChar refused = m_rule.firstRefused(typed);
        if (refused.isNull())
            return QValidator::eventFilter(watched, event);
        std::optional<TypedOnDuringRefusal> handOn;
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            handOn.emplace(box, m_rule);
        ShowInfoMessage(m_rule.refusedText(refused));
        return true;
    }

private:
    CharacterRule m_rule;
};

QString shownCharacter(QChar c)
{
    return c == u' ' ? u"فاصله"_s : u"«"_s + c + u"»"_s;
}

// The login boxes' rule, which the refusal's first character is read through too.
CharacterRule loginRule()
{
    return {IsLoginCharacter, LoginCharacterRefusedText, true};
}

} // namespace

bool IsLoginCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'#' ||
           u == u'%' || u == u'*' || u == u'.' || u == u'@' || u == u'_';
}

QChar FirstRefusedLoginCharacter(const QString& text)
{
    return loginRule().firstRefused(text);
}

QString LoginCharacterRefusedText(QChar c)
{
    return u"نويسه "_s + shownCharacter(c) + u" در نام کاربر و رمز ورود پذيرفته نمي شود."_s + u'\n' +
           u"تنها حروف لاتين، ارقام و نويسه هاي # % * . @ _ را وارد نماييد."_s;
}

void GuardLoginBox(QLineEdit* box)
{
    box->setValidator(new CharacterRuleGuard(box, loginRule()));
    box->setLayoutDirection(Qt::LeftToRight);
}

bool IsDatabaseNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString DatabaseNameCharacterRefusedText(QChar c)
{
    return u"نويسه "_s + shownCharacter(c) + u" در نام پايگاه داده پذيرفته نمي شود."_s + u'\n' +
           u"نام پايگاه داده تنها از حروف انگليسي تشكيل مي شود."_s;
}

void GuardDatabaseNameBox(QLineEdit* box)
{
    box->setValidator(
        new CharacterRuleGuard(box, {IsDatabaseNameCharacter, DatabaseNameCharacterRefusedText}));
    box->setLayoutDirection(Qt::LeftToRight);
}

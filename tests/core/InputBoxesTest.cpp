/*
 * Drives the modal input boxes and the guarded line edits without anyone at the screen. A test
 * first queues answers in ScriptedDialogs, one for each dialog it expects in order; an answer is
 * either a bare result code or a function that works on the open dialog and returns its result. It
 * then calls the box and compares the return value, the variable filled in and the messages shown.
 * Acceptance writes the entered value, cancelling leaves the variable alone, and a refused value
 * brings a message and a marker: -1 for numbers, an empty text for dates.
 */
#include "core/ui/InputBoxes.h"

#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"
#include "support/KeyTyping.h"
#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QValidator>
#include <gtest/gtest.h>

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalRunner;

// Compared character by character with what is shown, so the letter forms must stay exactly as
// written, the Arabic yeh included.
const QString kRangeMessage = u"مقدار وارد شده بايد بين کمترين و بيشترين مقدار اعلام شده باشد"_s;
const QString kDateMessage = u"تاريخ وارد شده صحيح نمي باشد.لطفاً تاريخ را به صورت صحيح وارد نماييد"_s;

class InputBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Puts a silent player in place for the test and keeps the one before it, which TearDown
        // hands back.
        m_previous = installMessageSoundPlayer([](MessageSound) {});
        font = QApplication::font();
    }
    void TearDown() override { installMessageSoundPlayer(std::move(m_previous)); }

    // The messages shown after the box: their texts in order.
    static QStringList messages(const ScriptedDialogs& dialogs)
    {
        // Filtering by class name leaves out the input box itself, whose prompt is also a label.
        QStringList texts;
        for (const testsupport::ShownDialog& shown : dialogs.shown())
            if (shown.className == QLatin1String("TMsgDlgForm"))
                texts += shown.labels;
        return texts;
    }

    QFont font;

private:
    MessageSoundPlayer m_previous;
};

// Whole units, as against Currency::fromRaw, which counts ten-thousandths: 12,500.25 is
// fromRaw(125'002'500).
Currency units(qint64 n)
{
    return Currency::fromUnits(n);
}

// Each character goes through the editor's key handling before the next is sent, so reformatting
// between keystrokes is tested too. The key code is 0; the editor has only the text to go by.
void typeInto(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

// Answers a box by setting its editor's text and pressing accept.
template <typename Editor> ScriptedModalRunner::Answer acceptWith(std::function<void(Editor*)> fill)
{
    // The function is copied into the answer because it runs later, once the box is open.
    return [fill](QDialog& d) {
        Editor* editor = d.findChild<Editor*>(u"Edit"_s);
        EXPECT_NE(editor, nullptr);
        // An editor of another type or name is recorded as a failure, yet the button is still
        // pressed, so that the modal box ends and the test goes on.
        if (editor)
            fill(editor);
        d.findChild<QPushButton*>(u"OKButton"_s)->click();
        return d.result();
    };
}

ScriptedModalRunner::Answer typeAndAccept(const QString& text)
{
    // setText is not held back by a validator, so a value such as 10.01 gets as far as the box's
    // own range check.
    return acceptWith<QLineEdit>([text](QLineEdit* e) { e->setText(text); });
}

ScriptedModalRunner::Answer pressCancel()
{
    return [](QDialog& d) {
        d.findChild<QPushButton*>(u"CancelButton"_s)->click();
        return d.result();
    };
}

ScriptedModalRunner::Answer pressEscape()
{
    return [](QDialog& d) {
        // Sent to the dialog itself, where Esc rejects it.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        return d.result();
    };
}

TEST_F(InputBoxesTest, TextBoxAnswersTheTypedTextAndShowsTheDefaultSelected)
{
    ScriptedDialogs dialogs;
    QString seen;
    bool selected = false;
    // The answer returns MrOk without pressing a button; the box must then read the editor's text
    // as it stands.
    dialogs.answer([&](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(u"Edit"_s);
        seen = edit->text();
        selected = edit->selectedText() == edit->text();
        EXPECT_EQ(edit->layoutDirection(), Qt::RightToLeft);
        edit->setText(u"کالای تازه"_s);
        return MrOk;
    });
    // The default is an argument of its own. The variable's earlier content must not appear in the
    // editor, which is why the two differ.
    QString text = u"unchanged"_s;
    EXPECT_TRUE(InputTextBox(font, u"نام"_s, u"نام کالا را وارد کنيد"_s, u"کالا"_s, text));
    EXPECT_EQ(text, u"کالای تازه"_s);
    EXPECT_EQ(seen, u"کالا"_s);
    EXPECT_TRUE(selected);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, u"نام"_s);
    EXPECT_EQ(dialogs.shown()[0].labels, QStringList{u"نام کالا را وارد کنيد"_s});
    EXPECT_EQ(dialogs.shown()[0].buttons, (QStringList{u"قبول"_s, u"بازگشت"_s}));
}

TEST_F(InputBoxesTest, CancelAndEscLeaveEveryValueUntouched)
{
    ScriptedDialogs dialogs;
    // Cancel and Esc take turns: the text, check and real boxes are cancelled by the button, the
    // date, amount and integer boxes by the key.
    for (int i = 0; i < 6; ++i)
        dialogs.answer(i % 2 ? pressEscape() : pressCancel());
    QString text = u"keep"_s;
    QString date = u"1400/01/01"_s;
    bool checked = true;
    Currency amount = units(77);
    double real = 7.5;
    int whole = 77;
    EXPECT_FALSE(InputTextBox(font, QString(), QString(), u"other"_s, text));
    EXPECT_FALSE(InputDateBox(font, QString(), QString(), date));
    EXPECT_FALSE(InputCheckBox(font, QString(), QString(), u"x"_s, checked));
    EXPECT_FALSE(InputAmountBox(font, QString(), QString(), units(5), Currency(), Currency(), amount));
    EXPECT_FALSE(InputRealBox(font, QString(), QString(), 1.0, 2, 0.0, 10.0, real));
    EXPECT_FALSE(InputIntegerBox(font, QString(), QString(), 5, 0, 10, whole));
    EXPECT_EQ(text, u"keep"_s);
    EXPECT_EQ(date, u"1400/01/01"_s);
    EXPECT_TRUE(checked);
    EXPECT_EQ(amount, units(77));
    EXPECT_EQ(real, 7.5);
    EXPECT_EQ(whole, 77);
    for (const testsupport::ShownDialog& shown : dialogs.shown())
        EXPECT_EQ(shown.result, MrCancel);
    // A cancelled box does not check its value, so no message may follow.
    EXPECT_TRUE(messages(dialogs).isEmpty());
}

// The editor opens on today's solar date whatever the variable holds. A refusal empties the
// variable, unlike cancelling, which keeps it.
TEST_F(InputBoxesTest, DateBoxStartsAtTodayAndRefusesAnInvalidSolarDate)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"1403/12/30", true},                                      // a leap year's last day
        {"1402/12/30", false},                                     // no leap day that year
        {"1403/13/01", false}, {"1403/00/10", false}, {"", false}, // the mask shows blanks as zeros
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        QString shownDate;
        dialogs.answer(acceptWith<QLineEdit>([&](QLineEdit* e) {
            shownDate = e->displayText();
            EXPECT_EQ(e->layoutDirection(), Qt::LeftToRight);
            e->setText(QString::fromLatin1(c.typed));
        }));
        // A refused date opens a second dialog, the message, which needs an answer of its own.
        if (!c.accepted)
            dialogs.answer(MrClose);
        QString text = u"before"_s;
        EXPECT_EQ(InputDateBox(font, QString(), u"تاريخ"_s, text), c.accepted) << c.typed;
        EXPECT_EQ(text, c.accepted ? QString::fromLatin1(c.typed) : QString()) << c.typed;
        EXPECT_EQ(shownDate, DateToSolarStr(QDate::currentDate()));
        EXPECT_EQ(messages(dialogs), c.accepted ? QStringList() : QStringList{kDateMessage}) << c.typed;
    }
}

TEST_F(InputBoxesTest, CheckBoxStartsUncheckedAndAnswersItsState)
{
    for (bool check : {false, true}) {
        ScriptedDialogs dialogs;
        bool startedChecked = true;
        dialogs.answer(acceptWith<QCheckBox>([&](QCheckBox* box) {
            startedChecked = box->isChecked();
            EXPECT_EQ(box->text(), u"چاپ شود"_s);
            box->setChecked(check);
        }));
        // Starts as the opposite of the expected answer, so a box that wrote nothing would fail.
        // In the first round it enters as true, which also shows that the box does not start from
        // it.
        bool value = !check;
        EXPECT_TRUE(InputCheckBox(font, QString(), QString(), u"چاپ شود"_s, value));
        EXPECT_EQ(value, check);
        EXPECT_FALSE(startedChecked);
    }
}

TEST_F(InputBoxesTest, AmountBoxChecksMinimumAndMaximumWithZeroMaximumUnbounded)
{
    struct Case {
        const char* typed;
        Currency minimum;
        Currency maximum;
        bool accepted;
        Currency value;
    };
    // A maximum of zero sets no upper limit, so 1000000000000 passes. The limits themselves are
    // allowed: 100 is taken between 100 and 100, while 99.5 and 2147483648 fall just outside
    // theirs.
    const Case cases[] = {
        {"1000000000000", Currency(), Currency(), true, units(1'000'000'000'000)},
        {"0", Currency(), Currency(), true, Currency()},
        {"2147483647", Currency(), units(2147483647), true, units(2147483647)},
        {"2147483648", Currency(), units(2147483647), false, units(-1)},
        {"99.5", units(100), Currency(), false, units(-1)},
        {"100", units(100), units(100), true, units(100)},
        {"12,500.25", Currency(), Currency(), true, Currency::fromRaw(125'002'500)},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answer(acceptWith<AmountEdit>([&](AmountEdit* e) {
            // With the default of 3 selected, the first key replaces it; otherwise the typed
            // digits would join it.
            e->selectAll();
            typeInto(e, QString::fromLatin1(c.typed));
        }));
        if (!c.accepted)
            dialogs.answer(MrClose);
        // Neither an expected value nor the marker -1, so the comparison shows that the box wrote
        // the variable in both outcomes.
        Currency value = units(5);
        EXPECT_EQ(InputAmountBox(font, QString(), QString(), units(3), c.minimum, c.maximum, value),
                  c.accepted)
            << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(messages(dialogs), c.accepted ? QStringList() : QStringList{kRangeMessage}) << c.typed;
    }
}

TEST_F(InputBoxesTest, AmountEditorGroupsThousandsWhileTyping)
{
    struct Case {
        const char* typed;
        // No value means that the text is refused; an empty string is a text that is taken, the
        // one of an emptied editor.
        std::optional<QString> shown;
    };
    const QString rial = AmountEdit::suffix();
    // Separators are dropped and set anew, so "1,2,3" becomes 123. A trailing point is kept
    // because decimals may follow, leading zeros go, and a lone minus is left without the suffix
    // until a digit comes.
    const Case cases[] = {
        {"1234567", "1,234,567" + rial},
        {"1234.5", "1,234.5" + rial},
        {"1234.", "1,234." + rial},
        {".5", "0.5" + rial},
        {"0012", "12" + rial},
        {"-5", "-5" + rial},
        {"-", u"-"_s},
        {"", QString()},
        {"1,2,3", "123" + rial},
        {"12.34567", std::nullopt},
        {"12a", std::nullopt},
        {"1234567890123456", std::nullopt}, // beyond the fifteen digits of the format
        {"999999999999999", std::nullopt},  // fifteen digits, but beyond the amount range
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountEdit::formatTyped(QString::fromLatin1(c.typed)), c.shown) << c.typed;
    // Persian digits are taken as digits and shown as Latin ones.
    EXPECT_EQ(AmountEdit::formatTyped(u"۱۲۳۴"_s), "1,234" + rial);

    AmountEdit edit;
    edit.setValue(Currency());
    edit.selectAll();
    // The suffix and the separators change the text after each key, so the cursor has to be put
    // back behind the last digit. If it slipped when the x is refused, 3 and 4 would land
    // elsewhere.
    typeInto(&edit, u"12x34.5"_s);
    EXPECT_EQ(edit.text(), "1,234.5" + rial) << "the letter is refused, the digits after it kept in place";
    EXPECT_EQ(edit.value(), Currency::fromRaw(12'345'000));
    edit.setValue(units(-2500));
    EXPECT_EQ(edit.text(), "-2,500" + rial);
    EXPECT_EQ(edit.layoutDirection(), Qt::LeftToRight);
}

// Both ends belong to the range: 0 and 10 pass, 10.01 and -0.5 do not and give -1.
TEST_F(InputBoxesTest, RealBoxChecksTheRangeInclusively)
{
    struct Case {
        const char* typed;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"0", true, 0.0},       {"2.5", true, 2.5},    {"10", true, 10.0},
        {"10.01", false, -1.0}, {"-0.5", false, -1.0},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answer(typeAndAccept(QString::fromLatin1(c.typed)));
        if (!c.accepted)
            dialogs.answer(MrClose);
        double value = 3.0;
        EXPECT_EQ(InputRealBox(font, QString(), QString(), 1.0, 2, 0.0, 10.0, value), c.accepted) << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(messages(dialogs), c.accepted ? QStringList() : QStringList{kRangeMessage}) << c.typed;
    }
}

// Prompts written with CR LF or CR alone break their lines as LF does, and each line fits the label (a CR
// left in a line was laid out as a character and pushed the line's first letter past the right edge).
TEST_F(InputBoxesTest, APromptBreaksAtEveryKindOfLineEnd)
{
    QString shown;
    int labelWidth = 0, widestLine = 0;
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        const auto* prompt = d.findChild<QLabel*>(u"Prompt"_s);
        shown = prompt->text();
        labelWidth = prompt->width();
        // Lines are measured one by one, since the label has to be as wide as the widest of them,
        // not as their sum.
        for (const QString& line : shown.split(u'\n'))
            widestLine = std::max(widestLine, prompt->fontMetrics().horizontalAdvance(line));
        // Cancelling is enough here, for only the prompt is examined; the value plays no part.
        return MrCancel;
    });
    double value = 0;
    // The prompt mixes two CR LF pairs with a lone CR. Each pair must count as one break, so the
    // pairs give two line feeds and not four.
    InputRealBox(font, QString(), u"تعداد شمارش کالا را وارد نمائيد:\r\n\r\nنام کالا : شکر\rپایان"_s, 0, 3, 0,
                 100, value);
    EXPECT_EQ(shown, u"تعداد شمارش کالا را وارد نمائيد:\n\nنام کالا : شکر\nپایان"_s);
    EXPECT_LE(widestLine, labelWidth);
}

TEST_F(InputBoxesTest, RealEditorShowsAndAcceptsTheGivenDecimalPlaces)
{
    struct Case {
        double value;
        int decimals;
        const char* shown;
        const char* refused; // a text the editor does not take
    };
    // Two places pad 3.0 to "3.00" and refuse a third decimal. With -1 the number of places is
    // open and 3.125 shows as it is, and with 0 no fraction is taken at all.
    const Case cases[] = {
        {3.0, 2, "3.00", "1.234"},
        {3.125, -1, "3.125", "1.2.3"},
        {7.0, 0, "7", "7.5"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answer([&](QDialog& d) {
            auto* edit = d.findChild<QLineEdit*>(u"Edit"_s);
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(edit->selectedText(), edit->text());
            QString refused = QString::fromLatin1(c.refused);
            int position = 0;
            // Invalid means that no further typing could mend the text, so the editor rejects the
            // key; an Intermediate answer would let it in.
            EXPECT_EQ(edit->validator()->validate(refused, position), QValidator::Invalid) << c.refused;
            return MrOk;
        });
        double value = 0;
        EXPECT_TRUE(InputRealBox(font, QString(), QString(), c.value, c.decimals, -100, 100, value));
        // The default accepted unchanged must come back as the same number after its way through
        // the text.
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(InputBoxesTest, IntegerBoxChecksTheRangeAndPagesByTen)
{
    struct Case {
        int typed;
        int pages; // presses of the fast up button after typing
        bool accepted;
        int value;
    };
    // The range is -5 to 20 with both ends allowed. One press of the fast button adds ten: 5
    // becomes 15 and passes, 15 becomes 25 and is refused.
    const Case cases[] = {
        {-5, 0, true, -5},  {20, 0, true, 20}, {21, 0, false, -1},
        {-6, 0, false, -1}, {5, 1, true, 15},  {15, 1, false, -1},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.answer(acceptWith<QSpinBox>([&](QSpinBox* spin) {
            spin->setValue(c.typed);
            // The button is not a child of the spin box but is looked up under their common
            // parent.
            for (int i = 0; i < c.pages; ++i)
                spin->parentWidget()->findChild<QToolButton*>(u"FastUp"_s)->click();
        }));
        if (!c.accepted)
            dialogs.answer(MrClose);
        int value = 7;
        EXPECT_EQ(InputIntegerBox(font, QString(), QString(), 0, -5, 20, value), c.accepted) << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(messages(dialogs), c.accepted ? QStringList() : QStringList{kRangeMessage}) << c.typed;
    }
}

TEST_F(InputBoxesTest, IntegerEditorDoesNotClampToTheRange)
{
    // The range is the box's check, not the editor's: a value beyond it reaches the check.
    ScriptedDialogs dialogs;
    int shown = 0;
    dialogs.answer(acceptWith<QSpinBox>([&](QSpinBox* spin) {
        shown = spin->value();
        // An editor held to the range would turn this into 100, which the box would accept; the
        // refusal proves that the value arrived whole.
        spin->setValue(INT_MAX);
    }));
    dialogs.answer(MrClose);
    int value = 0;
    EXPECT_FALSE(InputIntegerBox(font, QString(), QString(), 12, 0, 100, value));
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(value, -1);
}

TEST_F(InputBoxesTest, LayoutScalesWithTheFontAndPlacesCancelByBoxKind)
{
    struct Seen {
        QRect editor, ok, cancel;
        QSize client;
    };
    // The answer holds a reference to the Seen it fills, so that object must outlive the box's
    // run.
    auto capture = [](Seen& seen) {
        return [&seen](QDialog& d) {
            seen.editor = d.findChild<QWidget*>(u"Edit"_s)->geometry();
            seen.ok = d.findChild<QPushButton*>(u"OKButton"_s)->geometry();
            seen.cancel = d.findChild<QPushButton*>(u"CancelButton"_s)->geometry();
            seen.client = d.size();
            return MrCancel;
        };
    };
    for (int pointSize : {9, 14}) {
        QFont f = font;
        f.setPointSize(pointSize);
        const QFontMetrics metrics(f);
        // The average width of the 52 Latin letters, rounded down to whole pixels, is the unit of
        // the layout. At 7 pixels the client is 490 wide and the editor 462.
        const int cx =
            metrics.horizontalAdvance(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s) / 52;
        Seen text, date;
        ScriptedDialogs dialogs;
        // The answers are used up in order, so the text box must be opened before the date box.
        dialogs.answer(capture(text));
        dialogs.answer(capture(date));
        QString value;
        InputTextBox(f, QString(), u"متن"_s, QString(), value);
        InputDateBox(f, QString(), u"تاريخ"_s, value);
        for (const Seen* s : {&text, &date}) {
            EXPECT_EQ(s->client.width(), (cx * 280 + 2) / 4);
            EXPECT_EQ(s->editor.width(), (cx * 264 + 2) / 4);
            EXPECT_EQ(s->ok.left(), s->editor.left());
            // QRect's bottom is the last pixel inside, so adding 1 gives the first one below; 15
            // pixels of gap follow. The right edge is handled in the same way further down.
            EXPECT_EQ(s->ok.top(), s->editor.bottom() + 1 + 15);
            EXPECT_EQ(s->client.height(), s->cancel.bottom() + 1 + 13);
        }
        // The gap between the buttons is a fixed number of pixels that does not grow with the
        // font, 65 for the text box and 80 for the date box.
        EXPECT_EQ(text.cancel.left() - text.ok.right() - 1, 65);
        EXPECT_EQ(date.cancel.left() - date.ok.right() - 1, 80);
    }
}

} // namespace

// A login box keeps to the login rule; a company's database name box to English letters only.
TEST_F(InputBoxesTest, GuardedBoxesTakeTheirCharactersAndSayWhatTheyRefuse)
{
    // Names for the flag in the table below, so that a row says which of the two guards it tests.
    const bool login = true, dbName = false;
    const struct {
        const char* what;
        bool login; // the login box, else the database name's
        QString typed;
        QString text;    // the box's text after typing
        QString refused; // the characters said, in order
    } cases[] = {
        {"every character of the rule", login, u"Ab_1.a@b#%*"_s, u"Ab_1.a@b#%*"_s, {}},
        {"Persian digits are the digits", login, u"Avval۱۴۰۴"_s, u"Avval1404"_s, {}},
        {"Arabic-Indic digits too", login, u"x٠٩"_s, u"x09"_s, {}},
        {"a hyphen is said and left out", login, u"Avval-1404"_s, u"Avval1404"_s, u"-"_s},
        {"a blank and a Persian letter", login, u"a bک"_s, u"ab"_s, u" ک"_s},
        {"English letters only", dbName, u"ShopMain"_s, u"ShopMain"_s, {}},
        {"a digit in a database name", dbName, u"Shop1"_s, u"Shop"_s, u"1"_s},
        {"a blank and a Persian digit in it", dbName, u"Sh ۲op"_s, u"Shop"_s, u" ۲"_s},
        {"a Persian letter in it", dbName, u"aفb"_s, u"ab"_s, u"ف"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // Each refused character brings its own message, so as many answers are queued as there
        // are refused characters.
        for (int i = 0; i < c.refused.size(); ++i)
            dialogs.answer(MrOk);
        QLineEdit box;
        c.login ? GuardLoginBox(&box) : GuardDatabaseNameBox(&box);
        testsupport::typeKeys(&box, c.typed);
        EXPECT_EQ(box.text(), c.text);
        // The messages name the character as it was typed: the Persian 2 in a database name is
        // reported in its Persian form.
        QStringList expected;
        for (const QChar r : c.refused)
            expected << (c.login ? LoginCharacterRefusedText(r) : DatabaseNameCharacterRefusedText(r));
        EXPECT_EQ(messages(dialogs), expected);
        // The lookup by text must agree with the guard: it gives a null character exactly when
        // nothing was refused. It knows the login rule alone, so the database rows skip it.
        if (c.login)
            EXPECT_EQ(FirstRefusedLoginCharacter(c.typed).isNull(), c.refused.isEmpty());
    }
    // A pasted text with a refused character is said and left out whole.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    QLineEdit box;
    GuardLoginBox(&box);
    // The letters around the hyphen would be allowed if typed, but a paste is judged as one piece:
    // one message about the hyphen, and nothing goes in.
    QGuiApplication::clipboard()->setText(u"pass-word"_s);
    testsupport::pressKey(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(messages(dialogs), QStringList{LoginCharacterRefusedText(u'-')});
}

// What the hand types on while a database name's refusal is shown reaches the box; a name put in by the
// program is judged by the same rule.
TEST_F(InputBoxesTest, DatabaseNameBoxTakesWhatIsTypedOnAfterARefusal)
{
    ScriptedDialogs dialogs;
    // This runs while the refusal of the 1 is open, so the keys go to the message and not to the
    // box.
    dialogs.answer([&](QDialog& d) {
        testsupport::typeKeys(&d, u"Two"_s);
        return int(MrOk);
    });
    QLineEdit box;
    GuardDatabaseNameBox(&box);
    testsupport::typeKeys(&box, u"Shop1"_s);
    // Shop from before the refusal, Two from during it, and no 1. The single message shows that
    // the letters passed on were accepted.
    EXPECT_EQ(box.text(), u"ShopTwo"_s);
    EXPECT_EQ(messages(dialogs), QStringList{DatabaseNameCharacterRefusedText(u'1')});
    // Put in by the program: a name with a digit is not acceptable, one of letters is.
    QLineEdit set;
    GuardDatabaseNameBox(&set);
    // setText is not stopped by a validator, so the text goes in and the rule shows through
    // hasAcceptableInput.
    set.setText(u"Shop1"_s);
    EXPECT_FALSE(set.hasAcceptableInput());
    set.setText(u"Shop"_s);
    EXPECT_TRUE(set.hasAcceptableInput());
}

TEST_F(InputBoxesTest, CharactersTypedOnWhileARefusalIsShownGoToTheLoginBox)
{
    // A hand typing "Avval-1404" goes on after the "-": the rest of the word reaches the refusal's message,
    // which has the keyboard, and belongs to the box; a blank or a refused character stays with the message.
    const struct {
        const char* what;
        QString typedOn; // typed while the refusal is shown
        QString text;    // the box's text afterwards
    } cases[] = {
        {"letters and digits", u"1404"_s, u"Avval1404"_s},
        {"a refused character and a blank are not handed on", u"1-4 04"_s, u"Avval1404"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // The typing stops at the hyphen, and the rest is sent to the message that it brings up.
        dialogs.answer([&](QDialog& d) {
            testsupport::typeKeys(&d, c.typedOn);
            return int(MrOk);
        });
        QLineEdit box;
        GuardLoginBox(&box);
        testsupport::typeKeys(&box, u"Avval-"_s);
        EXPECT_EQ(box.text(), c.text);
        // One message in both cases: the second hyphen, typed at the open message, must not raise
        // another refusal. Of "1-4 04" the box gets 1404.
        EXPECT_EQ(messages(dialogs), QStringList{LoginCharacterRefusedText(u'-')});
    }
    // Once the message is answered nothing is handed on: a key elsewhere stays there.
    QLineEdit box;
    // The guard is in place but has refused nothing, so keys sent to the other editor must not be
    // drawn into this box.
    GuardLoginBox(&box);
    QLineEdit other;
    testsupport::typeKeys(&other, u"abc"_s);
    EXPECT_EQ(other.text(), u"abc"_s);
    EXPECT_TRUE(box.text().isEmpty());
}

/*
 * Tests the message dialogs from two sides. Calls such as AskMessage run against ScriptedDialogs,
 * where queued answers take the user's place and shown() keeps what was displayed, while layout,
 * focus and copying are checked on a TMsgDlgForm that is built directly and not run. The fixture
 * swaps in a recording sound player for the length of each test. One test uses the real modal loop
 * instead and drives it from a timer queued beforehand. The last test covers how a window takes
 * over its owner's title and needs no fixture.
 */
#include "core/ui/Dialogs.h"

#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

#include <variant>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;

// Records the sounds asked for, so that the tests stay silent.
class DialogsTest : public ::testing::Test
{
protected:
    // The recorder captures this fixture, so TearDown has to put the old player back before the
    // fixture is destroyed; a later sound would otherwise write into a dead vector.
    void SetUp() override
    {
        m_previous = installMessageSoundPlayer([this](MessageSound s) { sounds.push_back(s); });
    }
    void TearDown() override { installMessageSoundPlayer(std::move(m_previous)); }

    // Kept in the order the sounds were requested, which the sound test relies on when it compares
    // by index.
    std::vector<MessageSound> sounds;

private:
    MessageSoundPlayer m_previous;
};

// Delivers a key the way a user's key arrives: to the focused control first, then up to the dialog.
void sendKey(TMsgDlgForm& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With no focused control the key goes straight to the dialog.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // sendEvent delivers at once, so callers can check the effect on the next line. A key press
    // the control does not accept is passed on to its parents by QApplication, which is how Esc on
    // a button can reach the dialog.
    QApplication::sendEvent(target, &press);
}

// The number is an index into TMsgDlgForm::Btns, not a modal result: 0 is Yes, 1 No, 2 OK, 3
// Cancel, 5 Retry, 11 Close.
struct Click {
    int button;
};
struct Key {
    int key;
};
using Action = std::variant<Click, Key>;

// One button set, the actions performed on it in order, and the modal result the call must return.
struct ButtonCase {
    const char* name;
    // Mb flags joined with |; 0 asks for a dialog without buttons.
    quint16 buttons;
    std::vector<Action> actions; // every action but the last leaves the dialog open
    int result;
};

// Esc presses the first cancel-marked button in index order. For MbYesNoCancel that is No at index
// 1, ahead of Cancel at 3, so the answer is MrNo. Sets without such a button, such as OK alone,
// Close alone or the empty set, answer MrCancel although no Cancel button exists. Retry and Help
// leave the dialog open, so their cases need a further action to end.
const ButtonCase kButtonCases[] = {
    {"InfoCloseButton", MbClose, {Click{11}}, MrClose},
    {"InfoEscHasNoCancelButton", MbClose, {Key{Qt::Key_Escape}}, MrCancel},
    {"InfoEnterPressesClose", MbClose, {Key{Qt::Key_Return}}, MrClose},
    {"YesNoYes", MbYesNo, {Click{0}}, MrYes},
    {"YesNoNo", MbYesNo, {Click{1}}, MrNo},
    {"YesNoEscIsNo", MbYesNo, {Key{Qt::Key_Escape}}, MrNo},
    {"YesNoEnterIsYes", MbYesNo, {Key{Qt::Key_Enter}}, MrYes},
    {"OKEscIsTwo", MbOK, {Key{Qt::Key_Escape}}, MrCancel},
    {"OKEnter", MbOK, {Key{Qt::Key_Return}}, MrOk},
    {"YesNoCancelEscIsNoNotCancel", MbYesNoCancel, {Key{Qt::Key_Escape}}, MrNo},
    {"YesNoCancelCancel", MbYesNoCancel, {Click{3}}, MrCancel},
    {"RetryStaysOpenUntilOK", MbOKRetry, {Click{5}, Click{5}, Click{2}}, MrOk},
    {"EnterOnRetryStaysOpenUntilEsc", MbOKRetry, {Key{Qt::Key_Return}, Key{Qt::Key_Escape}}, MrCancel},
    {"HelpStaysOpen", MbHelp | MbOK, {Click{10}, Click{2}}, MrOk},
    {"EscPressesFirstCancelMarkedInButtonOrder", MbAbort | MbIgnore, {Key{Qt::Key_Escape}}, MrAbort},
    {"Ignore", MbAbort | MbIgnore, {Click{6}}, MrIgnore},
    {"EscIsNoToAll", MbYesToAll | MbNoToAll | MbAll, {Key{Qt::Key_Escape}}, MrNoToAll},
    {"YesToAll", MbYesToAll | MbNoToAll | MbAll, {Click{9}}, MrYesToAll},
    {"All", MbYesToAll | MbNoToAll | MbAll, {Click{7}}, MrAll},
    {"EmptySetEsc", 0, {Key{Qt::Key_Escape}}, MrCancel},
};

// Adds the case parameter to the fixture, so the sounds are captured for these runs too.
class MessageButtons : public DialogsTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(MessageButtons, AnswerTheButtonsModalResult)
{
    const ButtonCase& c = GetParam();
    ScriptedDialogs dialogs;
    // Runs in place of the modal loop, and the value it returns is what AskMessage sees as the
    // dialog's result.
    dialogs.answer([&](QDialog& d) {
        // A cast on a reference throws if another kind of dialog was opened, which fails the test
        // instead of reading the wrong type.
        auto& dialog = dynamic_cast<TMsgDlgForm&>(d);
        std::vector<int> finished;
        // Counts how often the dialog closes as well as with what result, so closing too early or
        // twice is noticed.
        QObject::connect(&dialog, &QDialog::finished, [&](int r) { finished.push_back(r); });
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            if (const Click* click = std::get_if<Click>(&c.actions[i])) {
                EXPECT_NE(dialog.Btns[click->button], nullptr) << "button " << click->button;
                // EXPECT_NE does not stop the test, so the missing button must still be skipped
                // here.
                if (dialog.Btns[click->button])
                    dialog.Btns[click->button]->click();
            } else {
                sendKey(dialog, std::get<Key>(c.actions[i]).key);
            }
            const bool last = i + 1 == c.actions.size();
            // For the clicks 5, 5, 2 on MbOKRetry the count must be 0 after each Retry and 1 after
            // OK.
            EXPECT_EQ(finished.size(), last ? 1u : 0u) << "after action " << i;
        }
        // If no action closed the dialog, -1 is returned so that the comparison with the expected
        // result fails.
        return finished.empty() ? -1 : finished.back();
    });
    EXPECT_EQ(AskMessage(u"Continue"_s, MsgConfirmation, c.buttons), c.result);
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Sets, MessageButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, ShowInfoMessageShowsOnlyCloseAndEscAnswersTwo)
{
    ScriptedDialogs dialogs;
    // Stays -1 if the callback never runs, which keeps that apart from the expected 0.
    int closeMark = -1;
    dialogs.answer([&](QDialog& d) {
        auto& dialog = dynamic_cast<TMsgDlgForm&>(d);
        // A missing Close button would also give 0 here; the caption check further down rules that
        // out.
        closeMark = dialog.Btns[11] && dialog.Btns[11]->isDefault();
        sendKey(dialog, Qt::Key_Escape);
        return dialog.result();
    });
    ShowInfoMessage(u"سند ذخيره شد"_s);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].className, "TMsgDlgForm");
    EXPECT_EQ(dialogs.shown()[0].buttons, QStringList{u"&بستن"_s});
    EXPECT_EQ(dialogs.shown()[0].labels, QStringList{u"سند ذخيره شد"_s});
    EXPECT_EQ(dialogs.shown()[0].result, MrCancel);
    EXPECT_EQ(closeMark, 0) << "close is not the default button";
}

// A message in UTF-8 and whether it must be laid out right to left.
struct DirectionCase {
    const char* text;
    bool rightToLeft;
};

// A single character outside the Latin set turns the whole message. "Connection lost" stays left
// to right, but the digit in "Error 5", the hyphen in "Server-name" or a line break is enough to
// give an English text Persian captions.
const DirectionCase kDirectionCases[] = {
    {"", false},         {"Connection lost", false}, {"Connection lost, try again.", false},
    {"Error 5", true},   {"Error: lost", true},      {"Server-name", true},
    {"Tab\there", true}, {"Two\r\nlines", true},     {"Server (local)", true},
    {"سرور", true},      {"Server سرور", true},
};

TEST_F(DialogsTest, HasNonLatinTextCountsEverythingButLettersSpaceCommaAndFullStop)
{
    for (const DirectionCase& c : kDirectionCases)
        EXPECT_EQ(HasNonLatinText(QString::fromUtf8(c.text)), c.rightToLeft) << c.text;
}

TEST_F(DialogsTest, NonLatinTextIsShownRightToLeftWithPersianCaptions)
{
    for (const DirectionCase& c : kDirectionCases) {
        // A fresh script for each case, so that shown()[0] is this case's dialog and not the first
        // one of the loop.
        ScriptedDialogs dialogs;
        // Auto equals neither expected direction, so a callback that was not run cannot pass.
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        dialogs.answer([&](QDialog& d) {
            direction = d.layoutDirection();
            return MrYes;
        });
        AskMessage(QString::fromUtf8(c.text), MsgWarning, MbYesNo);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const testsupport::ShownDialog& shown = dialogs.shown()[0];
        EXPECT_EQ(direction, c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight) << c.text;
        if (c.rightToLeft) {
            EXPECT_EQ(shown.title, u" .:[  اخطار  ]:."_s) << c.text;
            EXPECT_EQ(shown.buttons, (QStringList{u"&بله"_s, u"&خير"_s})) << c.text;
        } else {
            EXPECT_EQ(shown.title, u" .:[  Warning  ]:."_s) << c.text;
            EXPECT_EQ(shown.buttons, (QStringList{u"&Yes"_s, u"&No"_s})) << c.text;
        }
    }
}

TEST_F(DialogsTest, WindowCaptionPerTypeAndDirection)
{
    struct Case {
        quint8 type;
        const char* rightToLeft;
        const char* leftToRight;
    };
    // The type's word stands between two spaces on either side. MsgCustom has no word, which
    // leaves four spaces between the brackets.
    const Case cases[] = {
        {MsgWarning, " .:[  اخطار  ]:.", " .:[  Warning  ]:."},
        {MsgError, " .:[  اشکال  ]:.", " .:[  Error  ]:."},
        {MsgInformation, " .:[  اطلاع  ]:.", " .:[  Information  ]:."},
        {MsgConfirmation, " .:[  تاييد  ]:.", " .:[  Confirm  ]:."},
        {MsgCustom, " .:[    ]:.", " .:[    ]:."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMsgDlgForm::windowCaption(c.type, true, QString()), QString::fromUtf8(c.rightToLeft));
        EXPECT_EQ(TMsgDlgForm::windowCaption(c.type, false, QString()), QString::fromUtf8(c.leftToRight));
    }
}

TEST_F(DialogsTest, CallersCaptionIsAppendedInParentheses)
{
    ScriptedDialogs dialogs;
    // Answers are used up in the order they are queued: MrNo goes to the question, MrClose to the
    // information message.
    dialogs.answer(MrNo);
    dialogs.answer(MrClose);
    EXPECT_EQ(AskMessage(u"پشتيبان گرفته شود؟"_s, MsgWarning, MbYesNo, u"خروج"_s), MrNo);
    ShowInfoMessage(u"Backup done"_s, u"Backup"_s);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    // The caller's part is added as " (caption) " with its own trailing space, so three spaces
    // stand before the closing bracket instead of two.
    EXPECT_EQ(dialogs.shown()[0].title, u" .:[  اخطار (خروج)   ]:."_s);
    EXPECT_EQ(dialogs.shown()[1].title, u" .:[  Information (Backup)   ]:."_s);
    EXPECT_EQ(dialogs.shown()[1].buttons, QStringList{u"&Close"_s});
}

TEST_F(DialogsTest, ButtonsKeepTheirOrderLeftToRightAndMirrorRightToLeft)
{
    // Each button is 75 wide with a gap of 8: 8, 8 + 83 = 91, 91 + 83 = 174.
    const int lefts[] = {8, 91, 174};
    for (bool rightToLeft : {false, true}) {
        TMsgDlgForm dialog;
        dialog.build(u"x"_s, MsgConfirmation, MbYesNoCancel, rightToLeft, QString());
        // Btns slots of Yes, No and Cancel. They are not consecutive, because a slot belongs to a
        // kind of button and not to a position on the dialog.
        const int order[] = {0, 1, 3};
        for (int k = 0; k < 3; ++k) {
            const QRect g = dialog.Btns[order[k]]->geometry();
            // Right to left the same three places are used in reverse: Yes (k = 0) takes lefts[2]
            // = 174 and Cancel takes 8.
            EXPECT_EQ(g.left(), lefts[rightToLeft ? 2 - k : k])
                << "button " << order[k] << " rtl " << rightToLeft;
            EXPECT_EQ(g.top(), 5);
            EXPECT_EQ(g.size(), QSize(75, 25));
        }
        // Slots of buttons outside the set stay null, so code that walks Btns must test each
        // entry.
        for (int i : {2, 4, 5, 6, 7, 8, 9, 10, 11})
            EXPECT_EQ(dialog.Btns[i], nullptr) << i;
        // The 32 pixel icon keeps 8 pixels from the edge, hence width - 40 when mirrored. Left to
        // right the text starts at 8 + 32 + 8 = 48.
        EXPECT_EQ(dialog.Img->geometry(), QRect(rightToLeft ? dialog.width() - 40 : 8, 8, 32, 32));
        EXPECT_EQ(dialog.Txt->geometry().left(), rightToLeft ? 8 : 48);
        EXPECT_EQ(dialog.BtnHolder->geometry(), QRect(0, dialog.height() - 36, dialog.width(), 36));
        EXPECT_EQ(dialog.firstFocusButton(), dialog.Btns[0]);
    }
}

TEST_F(DialogsTest, FirstDefaultMarkedButtonIsTheDefault)
{
    // The first default-marked button in slot order wins. No is not marked, so No with OK gives OK
    // (2), and No to All with Yes to All gives slot 9. Close or Cancel alone leaves the dialog
    // without a default, written as -1.
    const std::pair<quint16, int> cases[] = {
        {MbNo | MbOK, 2}, {MbYesNo, 0},   {MbClose, -1}, {MbNoToAll | MbYesToAll, 9},
        {MbOKRetry, 2},   {MbCancel, -1},
    };
    for (const auto& [buttons, expected] : cases) {
        TMsgDlgForm dialog;
        dialog.build(u"x"_s, MsgWarning, buttons, false, QString());
        int found = -1;
        // Goes through every slot even after a match, so that a second default button is found as
        // well.
        for (int i = 0; i < TMsgDlgForm::ButtonCount; ++i)
            if (dialog.Btns[i] && dialog.Btns[i]->isDefault()) {
                EXPECT_EQ(found, -1) << "a second default button in set " << buttons;
                found = i;
            }
        EXPECT_EQ(found, expected) << "set " << buttons;
    }
}

TEST_F(DialogsTest, RetryTakesTheFocusWhenPresent)
{
    // Focus and default are separate: in MbOKRetry the default is OK (2) but the focus goes to
    // Retry (5), even past No in the third set. Without Retry the first button present gets it.
    const std::pair<quint16, int> cases[] = {
        {MbOKRetry, 5}, {MbOK | MbCancel, 2}, {MbRetry | MbCancel | MbNo, 5}, {MbHelp | MbClose, 10}};
    for (const auto& [buttons, focused] : cases) {
        TMsgDlgForm dialog;
        dialog.build(u"Retry?"_s, MsgError, buttons, false, QString());
        EXPECT_EQ(dialog.focusWidget(), dialog.Btns[focused]) << "set " << buttons;
    }
}

TEST_F(DialogsTest, HeightCountsCarriageReturnsAndWidthTheWidestLine)
{
    // Only lends its font, so that the expected sizes are measured with the same metrics the
    // dialogs use.
    TMsgDlgForm probe;
    const QFontMetrics metrics(probe.font());
    const int lineHeight = metrics.ascent() + metrics.descent();
    const QString longLine(40, u'W');
    struct Case {
        QString text;
        int lines;
        int width;
        bool grows; // lines broken by LF alone are counted as one, and the dialog grows to show them
    };
    // The counted lines are the carriage returns plus one: four CR LF pairs give 5, line feeds
    // alone give 1. The width never falls below StartClientWidth + 16; a longer line sets it to
    // its own advance + 64, wherever in the text that line stands.
    const Case cases[] = {
        {u"one\r\ntwo\r\nthree\r\nfour\r\nfive"_s, 5, TMsgDlgForm::StartClientWidth + 16, false},
        {u"one\ntwo\nthree\nfour\nfive"_s, 1, TMsgDlgForm::StartClientWidth + 16, true},
        {u"short\r"_s + longLine, 2, metrics.horizontalAdvance(longLine) + 64, false},
        {u"a\n"_s + longLine + u"\nb"_s, 1, metrics.horizontalAdvance(longLine) + 64, true},
    };
    for (const Case& c : cases) {
        TMsgDlgForm dialog;
        dialog.build(c.text, MsgInformation, MbClose, false, QString());
        // With line feeds alone the formula gives the height of one line, so the dialog has to end
        // up taller than that to show the rest.
        if (c.grows)
            EXPECT_GT(dialog.height(), c.lines * lineHeight + 69) << c.text.toStdString();
        else
            EXPECT_EQ(dialog.height(), c.lines * lineHeight + 69) << c.text.toStdString();
        EXPECT_EQ(dialog.width(), c.width) << c.text.toStdString();
        // The label is 56 narrower and 57 lower than the dialog. With the sizes above that leaves
        // it 8 pixels wider than the longest line and 12 higher than the counted lines.
        EXPECT_EQ(dialog.Txt->geometry(), QRect(48, 8, dialog.width() - 56, dialog.height() - 57));
    }
}

// Where the label lays its text out, in the dialog's message panel: the text's own area, which may be
// larger than the label when the label is too small for it.
QRect textArea(const TMsgDlgForm& dialog)
{
    const QLabel& label = *dialog.Txt;
    // boundingRect needs an absolute left or right, so the label's leading alignment is first
    // resolved against its direction.
    const int flags = int(QStyle::visualAlignment(label.layoutDirection(), label.alignment())) |
                      (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    // The result may be larger than the rectangle passed in, and that is what reveals text that
    // does not fit.
    const QRect area = QFontMetrics(label.font()).boundingRect(label.contentsRect(), flags, label.text());
    // Moves the area from the label's own coordinates into those of its parent, where it can be
    // compared with the label's geometry.
    return area.translated(label.pos());
}

TEST_F(DialogsTest, TextStaysInItsLabelAndOffTheIcon)
{
    const QString sentence = u"هيچ شرکتي براي برنامه تعريف نشده است"_s;
    QString longest;
    for (int i = 0; i < 40; ++i)
        longest += sentence + u' ';
    // Covers each kind of line break, a long line that can wrap at spaces and a 300 letter word
    // that has no space to wrap at.
    struct Case {
        const char* what;
        QString text;
    } const cases[] = {
        {"short", u"نام کاربر وارد کنيد"_s},
        {"two lines, CR LF", sentence + u"\r\nدر ابتدا اطلاعات شرکت يا فروشگاه خود را ايجاد نماييد"_s},
        {"first line the longest", sentence + u" و ادامه آن\r\nکوتاه"_s},
        {"CR alone", u"نام پايگاه داده اي را که شما وارد نموده ايد تکراري بوده\rنام ديگري وارد نماييد"_s},
        {"LF alone", u"اطلاعات شرکت شما به درستی ایجاد شد\nلطفاً برنامه را راه اندازی نمایید\nسطر سوم"_s},
        {"many lines", (sentence + u"\r\n"_s).repeated(12) + u"پایان"_s},
        {"one very long line", longest},
        {"one very long word", u"مسير "_s + QString(300, u'W') + u" يافت نشد"_s},
        {"digits and Latin at the start", u"1404 Backup: پشتيبان گيري انجام شد\r\nOK"_s},
    };
    for (const Case& c : cases) {
        // The direction is passed to build() directly, so each text is tried both ways whatever
        // its script.
        for (bool rightToLeft : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (rightToLeft ? " rtl" : " ltr"));
            TMsgDlgForm dialog;
            dialog.build(c.text, MsgInformation, MbClose, rightToLeft, QString());
            const QRect text = textArea(dialog);
            EXPECT_TRUE(dialog.Txt->geometry().contains(text))
                << "text " << text.x() << "," << text.y() << " " << text.width() << "x" << text.height()
                << " label " << dialog.Txt->geometry().x() << " " << dialog.Txt->geometry().width() << "x"
                << dialog.Txt->geometry().height();
            EXPECT_FALSE(dialog.Img->geometry().intersects(dialog.Txt->geometry()));
            EXPECT_TRUE(dialog.MsgHolder->rect().contains(dialog.Txt->geometry()));
            // A dialog never grows past the screen, however long the line.
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                EXPECT_LE(dialog.width(), screen->availableGeometry().width());
            }
        }
    }
}

// Spaces at the ends of a message's lines are not laid out where they are measured: a space at the end of a
// right-to-left line pushed its first letter out of the label ("ر نظر"). The label shows every line
// without them, each within its width, and the copied text keeps the message as it was given.
TEST_F(DialogsTest, LinesAreShownWithoutTheirEndSpacesAndEachFitsTheLabel)
{
    const QString cases[] = {
        u"مقادیر انبار گردانی شما به  درستی جهت تایید برای مرکز ارسال شد\r\n\r\nدر نظر داشته باشید ، تا طمان "
        u"دریافت تایید و یا رد انبار گردانی توسط مرکز \r\nشما نمی توانید از عملیات خرید و یا فروش استفاده نمایید"_s,
        u"با انجام این عمل همه کالا های مربوط به این گروه تغییر قیمت خواهند داشت \r و امکان محاسبه قیمت قبلی "
        u"وجود ندارد\rآیا مطمئن هستید؟"_s,
        u" فاکتور مورد نظر صادر شد\r شماره فاکتور = 2\r شماره سند  = 5"_s,
    };
    for (const QString& text : cases)
        for (bool rightToLeft : {true, false}) {
            SCOPED_TRACE(text.toStdString());
            TMsgDlgForm dialog;
            dialog.build(text, MsgInformation, MbClose, rightToLeft, QString());
            const QFontMetrics metrics(dialog.Txt->font());
            const QStringList lines = dialog.Txt->text().split(u'\n');
            // CR LF has to be replaced before the lone CR; the other order would turn each pair
            // into two line breaks.
            const QString given = QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
            // Blank lines count too: the first text has four lines, the second of them empty. The
            // loop below indexes both lists, so unequal sizes must stop the test.
            ASSERT_EQ(lines.size(), given.split(u'\n').size());
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Only the ends are trimmed; the double space inside the first message stays.
                EXPECT_EQ(lines[i], given.split(u'\n')[i].trimmed());
                EXPECT_LE(metrics.horizontalAdvance(lines[i]), dialog.Txt->contentsRect().width()) << i;
            }
            // Compares with the untrimmed first line. The third text starts with a space, which
            // must still be in the copy although the label drops it.
            EXPECT_TRUE(dialog.clipboardText().contains(text.section(u'\r', 0, 0)));
        }
}

TEST_F(DialogsTest, UsesTahomaAtTheSystemMessageFontSize)
{
    TMsgDlgForm dialog;
    // QFont::family() returns the family that was asked for, so this holds on machines without
    // Tahoma as well.
    EXPECT_EQ(dialog.font().family(), u"Tahoma"_s);
    EXPECT_EQ(dialog.font().pointSizeF(), QApplication::font("QMessageBox").pointSizeF());
}

TEST_F(DialogsTest, SoundFollowsTheDialogType)
{
    const std::pair<quint8, MessageSound> cases[] = {
        {MsgWarning, MessageSound::Exclamation},     {MsgError, MessageSound::Hand},
        {MsgInformation, MessageSound::Exclamation}, {MsgConfirmation, MessageSound::Question},
        {MsgCustom, MessageSound::Default},
    };
    ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        // Every dialog uses up one answer, so one is queued before each call.
        dialogs.answer(MrOk);
        AskMessage(u"x"_s, c.first, MbOK);
    }
    dialogs.answer(MrOk);
    // The last argument turns the sound off. Six dialogs are run in all, but only the five from
    // the table may be recorded.
    ShowPersianMsgDlg(u"quiet"_s, MsgError, MbOK, false, QString(), false);
    ASSERT_EQ(sounds.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sounds[i], cases[i].second) << "type " << int(cases[i].first);
}

TEST_F(DialogsTest, CtrlCCopiesTheDialogAsText)
{
    TMsgDlgForm dialog;
    dialog.build(u"خطا در اتصال"_s, MsgError, MbOKRetry, true, QString());
    // Emptied first so that text left on the clipboard cannot satisfy the comparison.
    QApplication::clipboard()->clear();
    sendKey(dialog, Qt::Key_C, Qt::ControlModifier);
    const QString dashes(27, u'-');
    // Title, message and buttons stand between rules of 27 dashes, with CR LF ends. The captions
    // lose their & and are each followed by three spaces, in slot order (OK, then Retry) even for
    // a right-to-left dialog.
    const QString expected = dashes + "\r\n" + u" .:[  اشکال  ]:."_s + "\r\n" + dashes + "\r\n" +
                             u"خطا در اتصال"_s + "\r\n" + dashes + "\r\n" + u"بازگشت   تلاش مجدد   "_s +
                             "\r\n" + dashes + "\r\n";
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    // Building a dialog plays nothing, so the beep for the copy is the only sound.
    EXPECT_EQ(sounds, std::vector<MessageSound>{MessageSound::ShortBeep});
    EXPECT_EQ(dialog.result(), 0) << "copying does not close the dialog";

    QApplication::clipboard()->clear();
    sendKey(dialog, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()) << "only Ctrl alone copies";
}

} // namespace

TEST_F(DialogsTest, OnScreenTheFocusedButtonAnswersEnter)
{
    // The real runner: the dialog is shown modally and the key goes where the user's key would.
    int focused = -1;
    // Must be queued before AskMessage, which blocks until the dialog closes; the timer then fires
    // inside its modal loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TMsgDlgForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        focused = dialog->focusWidget() ? dialog->focusWidget()->property("Tag").toInt() : -1;
        // Tab moves the focus from Yes to No. Return then presses the focused No and not the
        // default Yes, hence MrNo.
        sendKey(*dialog, Qt::Key_Tab);
        sendKey(*dialog, Qt::Key_Return);
    });
    EXPECT_EQ(AskMessage(u"Save changes"_s, MsgConfirmation, MbYesNoCancel), MrNo);
    EXPECT_EQ(focused, 0);
}

// The owner's title only fills an empty one; a window with its own title keeps it.
TEST(DialogsTitleAfterOwner, AnUntitledWindowTakesItsOwnersTitleAndKeepsItsOwn)
{
    QWidget owner;
    owner.setWindowTitle(u"تغيير گروهي قيمت کالاها"_s);
    QWidget page(&owner); // the window of a box inside the form is the form
    const struct {
        const char* what;
        QString own;
        // May be null, in which case the title stays empty.
        const QWidget* ownerOf;
        QString shown;
    } cases[] = {
        {"untitled, owned by the form", {}, &owner, u"تغيير گروهي قيمت کالاها"_s},
        {"untitled, owned by a box of the form", {}, &page, u"تغيير گروهي قيمت کالاها"_s},
        {"titled", u"در حال انجام عمليات"_s, &owner, u"در حال انجام عمليات"_s},
        {"no owner", {}, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog window;
        window.setWindowTitle(c.own);
        TitleAfterOwner(window, c.ownerOf);
        EXPECT_EQ(window.windowTitle(), c.shown);
        // Expected in every case, including the one without an owner.
        EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
    }
}

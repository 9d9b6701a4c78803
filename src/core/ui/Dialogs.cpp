#include "Dialogs.h"

#include "ModalRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace
{

struct TypeInfo {
    const char16_t* rightToLeft;
    const char16_t* leftToRight;
    QStyle::StandardPixmap icon;
    bool hasIcon;
    MessageSound sound;
};

// Indexed by dialog type; anything above custom is shown as custom.
const TypeInfo kTypes[] = {
    {u"اخطار", u"Warning", QStyle::SP_MessageBoxWarning, true, MessageSound::Exclamation},
    {u"اشکال", u"Error", QStyle::SP_MessageBoxCritical, true, MessageSound::Hand},
    {u"اطلاع", u"Information", QStyle::SP_MessageBoxInformation, true, MessageSound::Exclamation},
    {u"تاييد", u"Confirm", QStyle::SP_MessageBoxQuestion, true, MessageSound::Question},
    {u"", u"", QStyle::SP_MessageBoxInformation, false, MessageSound::Default},
};

const TypeInfo& typeInfo(quint8 dialogType)
{
    return kTypes[dialogType <= MsgCustom ? dialogType : MsgCustom];
}

struct ButtonInfo {
    const char16_t* rightToLeft;
    const char16_t* leftToRight;
    int result;
    bool isDefault;
    bool isCancel;
};

// In button order: bit i of a set is kButtons[i].
const ButtonInfo kButtons[TMsgDlgForm::ButtonCount] = {
    {u"&بله", u"&Yes", MrYes, true, false},
    {u"&خير", u"&No", MrNo, false, true},
    {u"بازگشت", u"OK", MrOk, true, false},
    {u"انصراف", u"Cancel", MrCancel, false, true},
    {u"&خاتمه", u"&Abort", MrAbort, false, true},
    {u"&تلاش مجدد", u"&Retry", MrNone, true, false},
    {u"&چشم پوشي", u"&Ignore", MrIgnore, false, true},
    {u"&همه", u"&All", MrAll, false, false},
    {u"همگي &خير", u"N&o to All", MrNoToAll, false, true},
    {u"همگي &بله", u"Yes to &All", MrYesToAll, true, false},
    {u"&کمک", u"&Help", MrNone, false, false},
    {u"&بستن", u"&Close", MrClose, false, false},
};

constexpr int RetryButton = 5;
constexpr int BtnHolderHeight = 36;
const QString kDashes = QString(27, u'-');

MessageSoundPlayer& installedPlayer()
{
    static MessageSoundPlayer player;
    return player;
}

// The visible main window, if any: message dialogs are centred on it.
QWidget* mainForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The icon of the dialog type.
class IconView : public QWidget
{
public:
    IconView(const QPixmap& pixmap, QWidget* parent) : QWidget(parent), m_pixmap(pixmap) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_pixmap.isNull())
            QPainter(this).drawPixmap(rect(), m_pixmap);
    }

private:
    QPixmap m_pixmap;
};

// A word wrap breaks only between words: a word wider than the text (a path, a long code) gets a break
// opportunity after each character so that it wraps too.
QString breakLongWords(const QString& text, const QFontMetrics& metrics, int textWidth)
{
    static const QRegularExpression word(u"\\S+"_s);
    QString out;
    qsizetype done = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(done, m.capturedStart() - done);
        const QString w = m.captured();
        if (metrics.horizontalAdvance(w) <= textWidth) {
            out += w;
        } else {
            for (const QChar c : w) {
                out += c;
                if (!c.isHighSurrogate())
                    out += QChar(0x200B); // zero width space
            }
        }
        done = m.capturedEnd();
    }
    return out + text.mid(done);
}

} // namespace

MessageSoundPlayer installMessageSoundPlayer(MessageSoundPlayer player)
{
    std::swap(installedPlayer(), player);
    return player;
}

void playMessageSound(MessageSound sound)
{
    if (const MessageSoundPlayer& player = installedPlayer())
        player(sound);
    else
        QApplication::beep();
}

TMsgDlgForm::TMsgDlgForm(QWidget* owner) : QDialog(owner)
{
    QFont font = QApplication::font("QMessageBox");
    font.setFamily(u"Tahoma"_s);
    setFont(font);
}

QString TMsgDlgForm::windowCaption(quint8 dialogType, bool rightToLeft, const QString& caption)
{
    const TypeInfo& type = typeInfo(dialogType);
    QString base = QString::fromUtf16(rightToLeft ? type.rightToLeft : type.leftToRight);
    if (!caption.isEmpty())
        base += u" ("_s + caption + u") "_s;
    return u" .:[  "_s + base + u"  ]:."_s;
}

QString TMsgDlgForm::buttonCaption(int button, bool rightToLeft)
{
    const ButtonInfo& b = kButtons[button];
    return QString::fromUtf16(rightToLeft ? b.rightToLeft : b.leftToRight);
}

int TMsgDlgForm::buttonResult(int button)
{
    return kButtons[button].result;
}

bool TMsgDlgForm::buttonIsDefault(int button)
{
    return kButtons[button].isDefault;
}

bool TMsgDlgForm::buttonIsCancel(int button)
{
    return kButtons[button].isCancel;
}

void TMsgDlgForm::build(const QString& text, quint8 dialogType, quint16 buttons, bool rightToLeft,
                        const QString& caption)
{
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    m_text = text;
    setWindowTitle(windowCaption(dialogType, rightToLeft, caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setLayoutDirection(direction);

    // Every line break of the message is one on screen, CR LF, CR or LF alike: a label breaks only at
    // LF, and a CR left in a line is laid out as a character of its own, past the measured width and
    // under the icon.
    QString shown = QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    // Spaces at a line's ends are not laid out where they are measured: at the end of a right-to-left
    // line one pushed the line's first letter out past the label's edge. They carry nothing on screen.
    {
        QStringList lines = shown.split(u'\n');
        for (QString& line : lines) {
            qsizetype from = 0, to = line.size();
            while (from < to && (line[from] == u' ' || line[from] == u'\t'))
                ++from;
            while (to > from && (line[to - 1] == u' ' || line[to - 1] == u'\t'))
                --to;
            line = line.mid(from, to - from);
        }
        shown = lines.join(u'\n');
    }

    // Size first: the children are placed where their anchors would have taken them.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& line : shown.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The height counts CR only: a text broken by LF alone is sized as one line, and grows below when
    // its lines need more.
    const int lineCount = int(text.count(u'\r')) + 1;
    const int lineHeight = metrics.ascent() + metrics.descent();
    int width = std::max(widest + 64, StartClientWidth + 16);
    // A line wider than the screen is wrapped rather than run off its edge.
    const QScreen* screen = mainForm() ? mainForm()->screen() : QGuiApplication::primaryScreen();
    const int widestDialog =
        screen ? std::max(screen->availableGeometry().width() * 9 / 10, StartClientWidth + 16) : width;
    const bool wrap = width > widestDialog;
    if (wrap) {
        width = widestDialog;
        shown = breakLongWords(shown, metrics, width - 56);
    }
    const int textFlags = int(Qt::AlignLeading | Qt::AlignTop) | (wrap ? int(Qt::TextWordWrap) : 0);
    const int needed = metrics.boundingRect(QRect(0, 0, width - 56, 1 << 20), textFlags, shown).height();
    const int height = std::max(lineCount * lineHeight + 69, needed + 57);
    setFixedSize(width, height);

    BtnHolder = new QFrame(this);
    BtnHolder->setObjectName(u"BtnHolder"_s);
    BtnHolder->setFrameShape(QFrame::NoFrame);
    BtnHolder->setGeometry(0, height - BtnHolderHeight, width, BtnHolderHeight);

    MsgHolder = new QFrame(this);
    MsgHolder->setObjectName(u"MsgHolder"_s);
    MsgHolder->setFrameShape(QFrame::NoFrame);
    MsgHolder->setGeometry(0, 0, width, height - BtnHolderHeight);
    MsgHolder->setAutoFillBackground(true);
    QPalette white = MsgHolder->palette();
    white.setColor(QPalette::Window, Qt::white);
    MsgHolder->setPalette(white);

    const TypeInfo& type = typeInfo(dialogType);
    Img = new IconView(
        type.hasIcon ? style()->standardIcon(type.icon, nullptr, this).pixmap(32, 32) : QPixmap(), MsgHolder);
    Img->setObjectName(u"Img"_s);
    Img->setGeometry(rightToLeft ? width - 40 : 8, 8, 32, 32);

    Txt = new QLabel(MsgHolder);
    Txt->setObjectName(u"Txt"_s);
    Txt->setTextFormat(Qt::PlainText);
    Txt->setText(shown);
    Txt->setWordWrap(wrap);
    Txt->setLayoutDirection(direction);
    Txt->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    Txt->setGeometry(rightToLeft ? 8 : 48, 8, width - 56, height - 57);

    int count = 0;
    for (int i = 0; i < ButtonCount; ++i)
        count += (buttons >> i) & 1;
    int k = 0;
    QPushButton* previous = nullptr;
    bool defaultTaken = false; // one default button per dialog: the first one marked default
    for (int i = 0; i < ButtonCount; ++i) {
        Btns[i] = nullptr;
        if (!((buttons >> i) & 1))
            continue;
        ++k;
        auto* button = new QPushButton(buttonCaption(i, rightToLeft), BtnHolder);
        button->setObjectName(u"Btn%1"_s.arg(i));
        button->setProperty("Tag", i);
        button->setGeometry(8 + (rightToLeft ? count - k : k - 1) * 83, 5, 75, 25);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true);
        if (buttonIsDefault(i) && !defaultTaken) {
            button->setDefault(true);
            defaultTaken = true;
        }
        connect(button, &QPushButton::clicked, this, [this, i] { buttonClicked(i); });
        Btns[i] = button;
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    // Retry goes to the front of the tab order, so it takes the focus when present.
    m_firstFocus = Btns[RetryButton];
    for (int i = 0; !m_firstFocus && i < ButtonCount; ++i)
        m_firstFocus = Btns[i];
    if (Btns[RetryButton]) {
        for (int i = ButtonCount - 1; i >= 0; --i)
            if (Btns[i] && i != RetryButton)
                setTabOrder(Btns[RetryButton], Btns[i]);
    }
    if (m_firstFocus)
        m_firstFocus->setFocus();
}

QPushButton* TMsgDlgForm::firstFocusButton() const
{
    return m_firstFocus;
}

void TMsgDlgForm::buttonClicked(int button)
{
    // Retry and help answer nothing: the dialog stays open.
    if (const int result = buttonResult(button); result != MrNone)
        done(result);
}

void TMsgDlgForm::pressEscape()
{
    for (int i = 0; i < ButtonCount; ++i)
        if (Btns[i] && buttonIsCancel(i)) {
            Btns[i]->click();
            return;
        }
    done(MrCancel);
}

void TMsgDlgForm::pressEnter()
{
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (focused && focused->parentWidget() == BtnHolder)
        focused->click();
}

QString TMsgDlgForm::clipboardText() const
{
    const QString crlf = u"\r\n"_s;
    QString captions;
    for (const QPushButton* button : Btns)
        if (button)
            captions += QString(button->text()).remove(u'&') + u"   "_s;
    return kDashes + crlf + windowTitle() + crlf + kDashes + crlf + m_text + crlf + kDashes + crlf +
           captions + crlf + kDashes + crlf;
}

void TMsgDlgForm::copyToClipboard()
{
    playMessageSound(MessageSound::ShortBeep);
    QApplication::clipboard()->setText(clipboardText());
}

void TMsgDlgForm::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        pressEscape();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               modifiers == Qt::NoModifier) {
        pressEnter();
    } else if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier) {
        copyToClipboard();
    } else {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TMsgDlgForm::reject()
{
    // Any way of closing other than a button is the Esc key.
    pressEscape();
}

void TMsgDlgForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QRect area;
    if (QWidget* main = mainForm(); main && main != this)
        area = main->frameGeometry();
    else if (QScreen* screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
}

bool HasNonLatinText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool latin =
            u == u' ' || u == u',' || u == u'.' || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!latin)
            return true;
    }
    return false;
}

int ShowPersianMsgDlg(const QString& text, quint8 dialogType, quint16 buttons, bool rightToLeft,
                      const QString& caption, bool playSound)
{
    TMsgDlgForm dialog;
    dialog.build(text, dialogType, buttons, rightToLeft, caption);
    if (playSound)
        playMessageSound(typeInfo(dialogType).sound);
    return ModalRunner::exec(dialog);
}

void ShowInfoMessage(const QString& text, const QString& caption)
{
    ShowPersianMsgDlg(text, MsgInformation, MbClose, HasNonLatinText(text), caption, true);
}

void TitleAfterOwner(QWidget& window, const QWidget* owner)
{
    window.setLayoutDirection(Qt::RightToLeft);
    const QWidget* top = owner ? owner->window() : nullptr;
    if (window.windowTitle().trimmed().isEmpty() && top)
        window.setWindowTitle(top->windowTitle());
}

int AskMessage(const QString& text, quint8 dialogType, quint16 buttons, const QString& caption)
{
    return ShowPersianMsgDlg(text, dialogType, buttons, HasNonLatinText(text), caption, true);
}

void ShowInfoAndFocus(const QString& text, QWidget* focus)
{
    ShowInfoMessage(text);
    if (focus)
        focus->setFocus();
}

#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

// Dialog types of the message dialog (a byte).
inline constexpr quint8 MsgWarning = 0;
inline constexpr quint8 MsgError = 1;
inline constexpr quint8 MsgInformation = 2;
inline constexpr quint8 MsgConfirmation = 3;
inline constexpr quint8 MsgCustom = 4;

// Button sets: bit i of the 16-bit set stands for button i.
inline constexpr quint16 MbYes = 1u << 0;
inline constexpr quint16 MbNo = 1u << 1;
inline constexpr quint16 MbOK = 1u << 2;
inline constexpr quint16 MbCancel = 1u << 3;
inline constexpr quint16 MbAbort = 1u << 4;
inline constexpr quint16 MbRetry = 1u << 5;
inline constexpr quint16 MbIgnore = 1u << 6;
inline constexpr quint16 MbAll = 1u << 7;
inline constexpr quint16 MbNoToAll = 1u << 8;
inline constexpr quint16 MbYesToAll = 1u << 9;
inline constexpr quint16 MbHelp = 1u << 10;
inline constexpr quint16 MbClose = 1u << 11;
inline constexpr quint16 MbYesNo = MbYes | MbNo;                  // 3
inline constexpr quint16 MbYesNoCancel = MbYes | MbNo | MbCancel; // 11
inline constexpr quint16 MbOKRetry = MbOK | MbRetry;              // 36

// Modal results the dialogs answer.
inline constexpr int MrNone = 0;
inline constexpr int MrOk = 1;
inline constexpr int MrCancel = 2;
inline constexpr int MrAbort = 3;
inline constexpr int MrIgnore = 5;
inline constexpr int MrYes = 6;
inline constexpr int MrNo = 7;
inline constexpr int MrClose = 8;
inline constexpr int MrAll = 12;
inline constexpr int MrNoToAll = 13;
inline constexpr int MrYesToAll = 14;

// The sounds a message asks for. The real player beeps for every kind; tests install a recorder so
// that they stay silent and can see which sound was asked for.
enum class MessageSound {
    Exclamation, // warning and information
    Hand,        // error
    Question,    // confirmation
    Default,     // custom
    ShortBeep,   // the copy key
};
using MessageSoundPlayer = std::function<void(MessageSound)>;

// Installs the player (an empty one: the real beep) and returns the one it replaces. GUI thread only.
MessageSoundPlayer installMessageSoundPlayer(MessageSoundPlayer player);
void playMessageSound(MessageSound sound);

// The Persian message dialog, built in code at each call.
//
// Geometry is absolute, as the dialog lays itself out: right to left moves the icon to the right and
// mirrors the order of the buttons, it does not mirror the coordinates of the button row.
class TMsgDlgForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 12;
    // Client width of a newly created form (an outer width of 320 less its frame); the dialog is never
    // narrower than this plus 16.
    static constexpr int StartClientWidth = 304;

    // An empty form with the system's message font in the Tahoma face (the size stays the system's).
    explicit TMsgDlgForm(QWidget* owner = nullptr);

    // Builds the caption, icon, text and buttons and sizes the dialog to the text.
    void build(const QString& text, quint8 dialogType, quint16 buttons, bool rightToLeft,
               const QString& caption);

    // " .:[  " + the type's caption for the direction (+ " (" + caption + ") ") + "  ]:.".
    static QString windowCaption(quint8 dialogType, bool rightToLeft, const QString& caption);
    // Caption of button i for the direction, with its "&" accelerator.
    static QString buttonCaption(int button, bool rightToLeft);
    static int buttonResult(int button);
    static bool buttonIsDefault(int button);
    static bool buttonIsCancel(int button);

    // Keys, as methods so that tests press them on a dialog that is not on screen.
    // Esc: the first cancel-marked button of the set in button order, else closes with 2.
    void pressEscape();
    // Enter: the focused button.
    void pressEnter();
    // Ctrl+C: a short beep and the dialog as text on the clipboard.
    void copyToClipboard();
    QString clipboardText() const;
    // The message as given to build(); the label shows it with every line break as LF.
    const QString& message() const { return m_text; }

    // The button that takes the focus when the dialog opens (also its focus widget before showing).
    QPushButton* firstFocusButton() const;

    QWidget* Img = nullptr; // paints the type's 32 x 32 icon; not a label, so it is no text of the dialog
    QLabel* Txt = nullptr;
    std::array<QPushButton*, ButtonCount> Btns{};
    QFrame* MsgHolder = nullptr;
    QFrame* BtnHolder = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void buttonClicked(int button);
    QPushButton* m_firstFocus = nullptr;
    QString m_text; // the message as given; the label shows it with its line breaks made LF
};

// A window the program makes without a title of its own (a progress window) takes its owner's window's
// title and direction: a top-level window with none shows the executable's name ("outlet") in its bar.
void TitleAfterOwner(QWidget& window, const QWidget* owner);

// Shows text as type information with the single button close (set 2048).
void ShowInfoMessage(const QString& text, const QString& caption = QString());
// A refused entry: the message, then the focus on the box to correct (when given).
void ShowInfoAndFocus(const QString& text, QWidget* focus);

// Asks a question of a dialog type and button set; the modal result of the button pressed, 2 when Esc
// closes a dialog whose set has no cancel-marked button.
int AskMessage(const QString& text, quint8 dialogType, quint16 buttons, const QString& caption = QString());

// True when the text holds any character other than space, comma, full stop, A-Z and a-z (digits and
// every other punctuation count as non-Latin); false for an empty text.
bool HasNonLatinText(const QString& text);

// Builds TMsgDlgForm, plays the type's sound when asked, shows it through the modal runner and answers
// its modal result.
int ShowPersianMsgDlg(const QString& text, quint8 dialogType, quint16 buttons, bool rightToLeft,
                      const QString& caption, bool playSound = true);

#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

// The rating mail: subject, body, the body escaped for a mail link, and the link.
QString RatingMailSubject(const QString& productLabel, const QString& executablePath);
QString RatingMailBody(int rating, const QString& comment);
// "%" -> "$prc$" -> "%25", then CR LF -> "%0D%0A", "&" -> "%26", " " -> "%20", in that order.
QString EscapeMailBody(const QString& body);
// "mailto:" + address + "?subject=" + subject + "&body=" + escaped body. Empty when the address is not a
// plain mailbox (a "?", "&", "%", white space or a missing "@" would add to or change the link).
QString RatingMailLink(const QString& address, const QString& subject, const QString& body);
// The support mailbox: [Support] MailAddress of the settings file, or the maker's default.
QString SupportMailAddress();

// The build date text shown as its Solar date: "-" read as "/", parsed as yyyy/MM/dd. Empty when it
// does not parse.
QString BuildDateAsSolar(const QString& buildDateText);

// "About the program": the program build, the database level and the build date, with the rating form.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    void FormShow();
    void B_RatingClick();

    QLabel* L_AppVer = nullptr;
    QLabel* L_DbVer = nullptr;
    QLabel* L_BuildDate = nullptr;
    QLabel* L_VxScript = nullptr;
    QLabel* L_DbScript = nullptr;
    QLabel* L_Web = nullptr;
    QFrame* SidePanel = nullptr;
    QPushButton* B_Rating = nullptr;
    QPushButton* B_Back = nullptr;

    static const QString kProductLabel;
    static const QString kWebAddress;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};

// "A poll about the program": a rating of 1 to 5 and a comment sent as a mail through the desktop.
class TFAppRatingMail : public QDialog
{
    Q_OBJECT
public:
    explicit TFAppRatingMail(QWidget* owner = nullptr);

    // Composes the link, opens it and closes the form, whatever the mail program does.
    void B_SendClick();
    int rating() const; // 0 while none is chosen

    QButtonGroup* RG_Rate = nullptr;
    QPlainTextEdit* M_Comment = nullptr;
    QPushButton* B_Send = nullptr;
    // Opens the link with the desktop's mail program (tests record it instead).
    std::function<bool(const QString& link)> openLink;
    QString executablePath; // empty: the program's first argument
};

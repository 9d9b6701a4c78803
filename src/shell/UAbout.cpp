/*
 * Shows version details in an about box and turns a user's rating into a mail link handed to the
 * desktop. The constructor fills the labels whose values are fixed, and the first show adds the
 * patch numbers. The rating button opens a second dialog, which passes its rating and comment
 * through the subject, body and link functions. Those functions only work on text, while the
 * mailbox comes from the settings file.
 */
#include "UAbout.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"
#include "core/platform/FileUtils.h"
#include "core/ui/ModalRunner.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

const QString TAboutBox::kProductLabel = u"Orvantis"_s;
const QString TAboutBox::kWebAddress = u"https://www.vexaloom.example"_s;

namespace
{
const QString kDefaultSupportMail = u"support@vexaloom.example"_s;
}

QString RatingMailSubject(const QString& productLabel, const QString& executablePath)
{
    // Only the last suffix is dropped: "shop.v2.exe" ends the subject with "shop.v2-user rating".
    return productLabel + u" : "_s + QFileInfo(executablePath).completeBaseName() + u"-user rating"_s;
}

QString RatingMailBody(int rating, const QString& comment)
{
    QString body = u"Rate: "_s + QString::number(rating);
    // Without a comment the body is just the rating, such as "Rate: 4", with no empty description
    // heading.
    if (!comment.isEmpty())
        body += u"\r\n\r\nDescription:\r\n"_s + comment;
    return body;
}

// Only CR LF pairs become line breaks in the link, so the caller must convert single LFs first.
// "5% & up" becomes "5%25%20%26%20up".
QString EscapeMailBody(const QString& body)
{
    // "%" goes through a marker first, so that the escapes added below are not escaped again.
    QString s = body;
    s.replace(u"%"_s, u"$prc$"_s);
    s.replace(u"$prc$"_s, u"%25"_s);
    s.replace(u"\r\n"_s, u"%0D%0A"_s);
    s.replace(u"&"_s, u"%26"_s);
    s.replace(u" "_s, u"%20"_s);
    return s;
}

QString RatingMailLink(const QString& address, const QString& subject, const QString& body)
{
    // Both sides of the "@" must be non-empty and exclude a further "@", so "a@b" passes while
    // "a@b@c" and "a@b?cc=c" give an empty link.
    static const QRegularExpression plainMailbox(u"^[^\\s?&%@]+@[^\\s?&%@]+$"_s);
    if (!plainMailbox.match(address).hasMatch())
        return {};
    return u"mailto:"_s + address + u"?subject="_s + subject + u"&body="_s + EscapeMailBody(body);
}

QString SupportMailAddress()
{
    const std::unique_ptr<QSettings> ini = OpenSettingsFile();
    const QString address = ini ? ReadIniSetting(*ini, u"Support"_s, u"MailAddress"_s).trimmed() : QString();
    // A missing settings file, a missing entry and one holding only blanks all end here as an
    // empty text and take the default.
    return address.isEmpty() ? kDefaultSupportMail : address;
}

QString BuildDateAsSolar(const QString& buildDateText)
{
    QString text = buildDateText;
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    // "2024-03-20" is parsed as 2024/03/20, while "2024-13-01" has no such month and yields an
    // empty text.
    const QDate date = QDate::fromString(text.trimmed(), u"yyyy/MM/dd"_s);
    return date.isValid() ? DateToSolarStr(date) : QString();
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"AboutBox"_s);
    setWindowTitle(u"در باره برنامه"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QHBoxLayout(this);
    SidePanel = new QFrame(this);
    SidePanel->setObjectName(u"SidePanel"_s);
    SidePanel->setFixedWidth(120);
    outer->addWidget(SidePanel);
    auto* main = new QVBoxLayout;
    outer->addLayout(main, 1);

    auto* title = new QLabel(u"نرم افزار جامع مالي و بازرگاني "_s + kProductLabel, this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    main->addWidget(title);
    main->addWidget(new QLabel(u"Vexaloom"_s, this));

    // Takes the label member by reference and creates the label in it, so each row must be built
    // before its text is set. Values run left to right inside the right-to-left dialog, which
    // keeps versions and dates readable.
    auto row = [&](const QString& caption, QLabel*& value) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(caption, this));
        value = new QLabel(this);
        value->setLayoutDirection(Qt::LeftToRight);
        line->addWidget(value, 1);
        main->addLayout(line);
    };
    row(u"ورژن برنامه : "_s, L_AppVer);
    row(u"ورژن بانک اطلاعاتي: "_s, L_DbVer);
    row(u"تاريخ ساخت:"_s, L_BuildDate);
    row(u"Last VX Script :"_s, L_VxScript);
    row(u"Last DB Script :"_s, L_DbScript);

    L_Web = new QLabel(u"<a href=\"%1\">%1</a>"_s.arg(kWebAddress), this);
    L_Web->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // QLabel emits this signal only while its own opening of external links is off, which is the
    // default.
    connect(L_Web, &QLabel::linkActivated, this, [](const QString& url) { OpenFileMaximized(url); });
    main->addWidget(L_Web);

    auto* buttons = new QHBoxLayout;
    B_Rating = new QPushButton(u"نظر سنجي "_s, this);
    B_Back = new QPushButton(u"بازگشت"_s, this);
    buttons->addWidget(B_Rating);
    buttons->addWidget(B_Back);
    main->addLayout(buttons);
    connect(B_Rating, &QPushButton::clicked, this, &TAboutBox::B_RatingClick);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);

    L_AppVer->setText(kProgramVersion);
    L_DbVer->setText(CoOptions.DB_Ver);
    // The raw date goes in first and is replaced only by a valid Solar date, so a text that cannot
    // be parsed still shows.
    L_BuildDate->setText(kReleaseDate);
    const QString solar = BuildDateAsSolar(kReleaseDate);
    if (!solar.isEmpty())
        L_BuildDate->setText(solar);
}

// Qt sends a show event each time the dialog is shown again, so the flag limits the automatic
// FormShow call to the first one.
void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Reads both patch numbers, then hides the side panel and takes its width off the dialog. A
// repeated call refreshes the numbers but finds the panel hidden and leaves the size alone.
void TAboutBox::FormShow()
{
    L_VxScript->setText(QString::number(ProgramPatchNumber()));
    L_DbScript->setText(QString::number(YearDbPatchNumber()));
    if (SidePanel->isVisibleTo(this) || !SidePanel->isHidden()) {
        const int narrowBy = SidePanel->width();
        SidePanel->hide();
        // With the panel's fixed 120 pixels, a width of 500 becomes 380, unless the remaining
        // contents need more.
        resize(std::max(minimumSizeHint().width(), width() - narrowBy), height());
    }
}

void TAboutBox::B_RatingClick()
{
    // The form lives on the stack; its destructor takes it out of this dialog's children, so it is
    // not deleted twice.
    TFAppRatingMail form(this);
    ModalRunner::exec(form);
}

TFAppRatingMail::TFAppRatingMail(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FAppRatingMail"_s);
    setWindowTitle(u"نظر سنجي در مورد برنامه"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"کيفيت اين برنامه به نظر شما چگونه است ؟"_s, this));
    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel(u"ضعيف"_s, this));
    RG_Rate = new QButtonGroup(this);
    for (int i = 1; i <= 5; ++i) {
        auto* choice = new QRadioButton(QString::number(i), this);
        // The button id is the rating itself, which lets rating() return the checked id directly.
        RG_Rate->addButton(choice, i);
        scale->addWidget(choice);
    }
    scale->addWidget(new QLabel(u"عالي"_s, this));
    layout->addLayout(scale);
    layout->addWidget(new QLabel(u" :نظرات خود را براي ما ارسال نماييد"_s, this));
    M_Comment = new QPlainTextEdit(this);
    M_Comment->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(M_Comment, 1);
    B_Send = new QPushButton(u"Email...  ارسال توسط "_s, this);
    B_Send->setEnabled(false);
    layout->addWidget(B_Send);
    // idClicked follows user clicks, not a choice set from code, so B_SendClick tests the rating
    // again itself.
    connect(RG_Rate, &QButtonGroup::idClicked, this, [this] { B_Send->setEnabled(rating() > 0); });
    connect(B_Send, &QPushButton::clicked, this, &TFAppRatingMail::B_SendClick);
    openLink = [](const QString& link) { return OpenFileMaximized(link); };
}

int TFAppRatingMail::rating() const
{
    // checkedId() is -1 while nothing is chosen, which becomes 0 here.
    return std::max(0, RG_Rate->checkedId());
}

void TFAppRatingMail::B_SendClick()
{
    if (rating() < 1)
        return;
    // Override cursors are stacked, so each path from here on must reach the matching restore, or
    // the wait cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString exe = executablePath.isEmpty() ? QCoreApplication::arguments().value(0) : executablePath;
    const QString link = RatingMailLink(
        SupportMailAddress(), RatingMailSubject(TAboutBox::kProductLabel, exe),
        RatingMailBody(rating(), M_Comment->toPlainText().replace(QLatin1Char('\n'), u"\r\n"_s)));
    // An address that was refused gives an empty link; nothing is opened then, yet the form still
    // closes as accepted.
    if (!link.isEmpty() && openLink)
        openLink(link);
    QApplication::restoreOverrideCursor();
    done(QDialog::Accepted);
}

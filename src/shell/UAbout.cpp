#include "UAbout.h"

#include "core/base/SolarDate.h"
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

const QString TAboutBox::kProductLabel = QStringLiteral("Orvantis");
const QString TAboutBox::kWebAddress = QStringLiteral("https://www.vexaloom.example");

namespace
{
const QString kDefaultSupportMail = QStringLiteral("support@vexaloom.example");
}

QString RatingMailSubject(const QString& productLabel, const QString& executablePath)
{
    return productLabel + QStringLiteral(" : ") + QFileInfo(executablePath).completeBaseName() +
           QStringLiteral("-user rating");
}

QString RatingMailBody(int rating, const QString& comment)
{
    QString body = QStringLiteral("Rate: ") + QString::number(rating);
    if (!comment.isEmpty())
        body += QStringLiteral("\r\n\r\nDescription:\r\n") + comment;
    return body;
}

QString EscapeMailBody(const QString& body)
{
    // "%" goes through a marker first, so that the escapes added below are not escaped again.
    QString s = body;
    s.replace(QStringLiteral("%"), QStringLiteral("$prc$"));
    s.replace(QStringLiteral("$prc$"), QStringLiteral("%25"));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("%0D%0A"));
    s.replace(QStringLiteral("&"), QStringLiteral("%26"));
    s.replace(QStringLiteral(" "), QStringLiteral("%20"));
    return s;
}

QString RatingMailLink(const QString& address, const QString& subject, const QString& body)
{
    static const QRegularExpression plainMailbox(QStringLiteral("^[^\\s?&%@]+@[^\\s?&%@]+$"));
    if (!plainMailbox.match(address).hasMatch())
        return {};
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + subject +
           QStringLiteral("&body=") + EscapeMailBody(body);
}

QString SupportMailAddress()
{
    const std::unique_ptr<QSettings> ini = OpenSettingsFile();
    const QString address =
        ini ? ReadIniSetting(*ini, QStringLiteral("Support"), QStringLiteral("MailAddress")).trimmed()
            : QString();
    return address.isEmpty() ? kDefaultSupportMail : address;
}

QString BuildDateAsSolar(const QString& buildDateText)
{
    QString text = buildDateText;
    text.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd"));
    return date.isValid() ? DateToSolarStr(date) : QString();
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("در باره برنامه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QHBoxLayout(this);
    SidePanel = new QFrame(this);
    SidePanel->setObjectName(QStringLiteral("SidePanel"));
    SidePanel->setFixedWidth(120);
    outer->addWidget(SidePanel);
    auto* main = new QVBoxLayout;
    outer->addLayout(main, 1);

    auto* title = new QLabel(QStringLiteral("نرم افزار جامع مالي و بازرگاني ") + kProductLabel, this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    main->addWidget(title);
    main->addWidget(new QLabel(QStringLiteral("Vexaloom"), this));

    auto row = [&](const QString& caption, QLabel*& value) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(caption, this));
        value = new QLabel(this);
        value->setLayoutDirection(Qt::LeftToRight);
        line->addWidget(value, 1);
        main->addLayout(line);
    };
    row(QStringLiteral("ورژن برنامه : "), L_AppVer);
    row(QStringLiteral("ورژن بانک اطلاعاتي: "), L_DbVer);
    row(QStringLiteral("تاريخ ساخت:"), L_BuildDate);
    row(QStringLiteral("Last VX Script :"), L_VxScript);
    row(QStringLiteral("Last DB Script :"), L_DbScript);

    L_Web = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(kWebAddress), this);
    L_Web->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(L_Web, &QLabel::linkActivated, this, [](const QString& url) { OpenFileMaximized(url); });
    main->addWidget(L_Web);

    auto* buttons = new QHBoxLayout;
    B_Rating = new QPushButton(QStringLiteral("نظر سنجي "), this);
    B_Back = new QPushButton(QStringLiteral("بازگشت"), this);
    buttons->addWidget(B_Rating);
    buttons->addWidget(B_Back);
    main->addLayout(buttons);
    connect(B_Rating, &QPushButton::clicked, this, &TAboutBox::B_RatingClick);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);

    L_AppVer->setText(kProgramVersion);
    L_DbVer->setText(CoOptions.DB_Ver);
    L_BuildDate->setText(kReleaseDate);
    const QString solar = BuildDateAsSolar(kReleaseDate);
    if (!solar.isEmpty())
        L_BuildDate->setText(solar);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TAboutBox::FormShow()
{
    L_VxScript->setText(QString::number(kProgramPatchNumber));
    L_DbScript->setText(QString::number(kYearDbPatchNumber));
    if (SidePanel->isVisibleTo(this) || !SidePanel->isHidden()) {
        const int narrowBy = SidePanel->width();
        SidePanel->hide();
        resize(std::max(minimumSizeHint().width(), width() - narrowBy), height());
    }
}

void TAboutBox::B_RatingClick()
{
    TFAppRatingMail form(this);
    ModalRunner::exec(form);
}

TFAppRatingMail::TFAppRatingMail(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FAppRatingMail"));
    setWindowTitle(QStringLiteral("نظر سنجي در مورد برنامه"));
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("کيفيت اين برنامه به نظر شما چگونه است ؟"), this));
    auto* scale = new QHBoxLayout;
    scale->addWidget(new QLabel(QStringLiteral("ضعيف"), this));
    RG_Rate = new QButtonGroup(this);
    for (int i = 1; i <= 5; ++i) {
        auto* choice = new QRadioButton(QString::number(i), this);
        RG_Rate->addButton(choice, i);
        scale->addWidget(choice);
    }
    scale->addWidget(new QLabel(QStringLiteral("عالي"), this));
    layout->addLayout(scale);
    layout->addWidget(new QLabel(QStringLiteral(" :نظرات خود را براي ما ارسال نماييد"), this));
    M_Comment = new QPlainTextEdit(this);
    M_Comment->setLayoutDirection(Qt::RightToLeft);
    layout->addWidget(M_Comment, 1);
    B_Send = new QPushButton(QStringLiteral("Email...  ارسال توسط "), this);
    B_Send->setEnabled(false);
    layout->addWidget(B_Send);
    connect(RG_Rate, &QButtonGroup::idClicked, this, [this] { B_Send->setEnabled(rating() > 0); });
    connect(B_Send, &QPushButton::clicked, this, &TFAppRatingMail::B_SendClick);
    openLink = [](const QString& link) { return OpenFileMaximized(link); };
}

int TFAppRatingMail::rating() const
{
    return std::max(0, RG_Rate->checkedId());
}

void TFAppRatingMail::B_SendClick()
{
    if (rating() < 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString exe = executablePath.isEmpty() ? QCoreApplication::arguments().value(0) : executablePath;
    const QString link =
        RatingMailLink(SupportMailAddress(), RatingMailSubject(TAboutBox::kProductLabel, exe),
                       RatingMailBody(rating(), M_Comment->toPlainText().replace(QLatin1Char('\n'),
                                                                                 QStringLiteral("\r\n"))));
    if (!link.isEmpty() && openLink)
        openLink(link);
    QApplication::restoreOverrideCursor();
    done(QDialog::Accepted);
}

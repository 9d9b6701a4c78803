#include "USplash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFSpalsh::TFSpalsh(const QString& applicationTitle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
{
    setObjectName(u"FSpalsh"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(captionFor(applicationTitle, QCoreApplication::applicationPid()));

    cxLabel1 =
        new QLabel(u"نرم افزار در حال آماده سازي اطلاعات و بررسي وجود خطا در داده ها  مي باشد"_s, this);
    cxLabel1->setObjectName(u"cxLabel1"_s);
    cxLabel1->setAlignment(Qt::AlignCenter);
    PBar1 = new QProgressBar(this);
    PBar1->setObjectName(u"PBar1"_s);
    PBar1->setRange(0, 100);
    PBar1->setValue(0);
    PBar1->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(cxLabel1);
    layout->addWidget(PBar1);
    setFixedSize(425, 64);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FSpalsh = this;
}

TFSpalsh::~TFSpalsh()
{
    if (FSpalsh == this)
        FSpalsh = nullptr;
}

QString TFSpalsh::captionFor(const QString& applicationTitle, qint64 processId)
{
    return u"%1 (%2)"_s.arg(applicationTitle, QString::number(processId, 16).toUpper()) + u" 111004"_s;
}

void TFSpalsh::setPosition(int position)
{
    PBar1->setValue(position);
    if (isVisible())
        repaint();
}

int TFSpalsh::position() const
{
    return PBar1->value();
}

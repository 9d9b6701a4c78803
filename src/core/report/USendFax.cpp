#include "USendFax.h"

#include "core/data/UDM0.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

TFSendFax::TFSendFax(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FSendFax"_s);
    setWindowTitle(u"ارسال فاکس"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    auto* close = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(close);
}

TFSendFax::~TFSendFax()
{
    if (!RepName.isEmpty())
        QFile::remove(tiffFile());
}

void TFSendFax::setRepName(const QString& name)
{
    RepName = name;
    m_label->setText(u"فايل تصوير گزارش آماده شد:\n%1"_s.arg(QDir::toNativeSeparators(tiffFile())));
}

QString TFSendFax::tiffFile() const
{
    return TempFolder + RepName + u".tif"_s;
}

} // namespace report

#include "USendFax.h"

#include "core/data/UDM0.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

TFSendFax::TFSendFax(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FSendFax"));
    setWindowTitle(QStringLiteral("ارسال فاکس"));
    setLayoutDirection(Qt::RightToLeft);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("بازگشت   Esc"), this);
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
    m_label->setText(QStringLiteral("فايل تصوير گزارش آماده شد:\n%1").arg(QDir::toNativeSeparators(tiffFile())));
}

QString TFSendFax::tiffFile() const
{
    return TempFolder + RepName + QStringLiteral(".tif");
}

} // namespace report

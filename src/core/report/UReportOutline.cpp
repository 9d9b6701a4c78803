#include "UReportOutline.h"

#include "Report.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

QString objectKindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text: return QStringLiteral("متن");
    case ObjectKind::Picture: return QStringLiteral("تصوير");
    case ObjectKind::Line: return QStringLiteral("خط");
    case ObjectKind::Shape: return QStringLiteral("شکل");
    case ObjectKind::Barcode: return QStringLiteral("بارکد");
    }
    return {};
}

} // namespace

TFReportOutline::TFReportOutline(const Report& report, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FReportOutline"));
    setWindowTitle(QStringLiteral("طراحي گزارش"));
    setLayoutDirection(Qt::RightToLeft);
    auto* note = new QLabel(QStringLiteral("طراح گزارش در اين نسخه از برنامه در دسترس نيست؛ ساختار گزارش:\n%1")
                                .arg(QDir::toNativeSeparators(report.fileName())),
                            this);
    note->setWordWrap(true);
    Tree = new QTreeWidget(this);
    Tree->setHeaderLabels({QStringLiteral("نام"), QStringLiteral("نوع"), QStringLiteral("محتوا")});
    for (const PageTemplate& page : report.design().pages) {
        auto* pageItem = new QTreeWidgetItem(Tree, {page.name, QStringLiteral("صفحه"),
                                                    QStringLiteral("%1 x %2 mm").arg(page.widthMm).arg(page.heightMm)});
        for (const Band& band : page.bands) {
            auto* bandItem = new QTreeWidgetItem(pageItem, {band.name, bandKindName(band.kind), band.dataSet});
            for (const ReportObject& object : band.objects)
                new QTreeWidgetItem(bandItem, {object.name, objectKindName(object.kind),
                                               object.dataField.isEmpty() ? object.text : object.dataField});
        }
    }
    Tree->expandAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(Tree, 1);
    layout->addWidget(buttons);
    resize(520, 420);
}

} // namespace report

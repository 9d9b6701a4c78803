#include "UReportOutline.h"

#include "Report.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

QString objectKindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return u"متن"_s;
    case ObjectKind::Picture:
        return u"تصوير"_s;
    case ObjectKind::Line:
        return u"خط"_s;
    case ObjectKind::Shape:
        return u"شکل"_s;
    case ObjectKind::Barcode:
        return u"بارکد"_s;
    }
    return {};
}

} // namespace

TFReportOutline::TFReportOutline(const Report& report, QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FReportOutline"_s);
    setWindowTitle(u"طراحي گزارش"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* note = new QLabel(u"طراح گزارش در اين نسخه از برنامه در دسترس نيست؛ ساختار گزارش:\n%1"_s.arg(
                                QDir::toNativeSeparators(report.fileName())),
                            this);
    note->setWordWrap(true);
    Tree = new QTreeWidget(this);
    Tree->setHeaderLabels({u"نام"_s, u"نوع"_s, u"محتوا"_s});
    for (const PageTemplate& page : report.design().pages) {
        auto* pageItem = new QTreeWidgetItem(
            Tree, {page.name, u"صفحه"_s, u"%1 x %2 mm"_s.arg(page.widthMm).arg(page.heightMm)});
        for (const Band& band : page.bands) {
            auto* bandItem =
                new QTreeWidgetItem(pageItem, {band.name, bandKindName(band.kind), band.dataSet});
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

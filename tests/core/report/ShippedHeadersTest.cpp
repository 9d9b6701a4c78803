// The column captions of the shipped report templates fit their cells: a caption that wraps onto more
// lines than its cell holds is printed cut at the top and the bottom.
#include "core/report/ReportTemplate.h"

#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Whether `object`'s text, wrapped inside its box as the renderer draws it (1/96 inch units, two units of
// room at each side), shows every line: a line may lose a quarter of its spacing (its leading, the room
// above the tallest letters), not more.
bool fits(const report::ReportObject& object, double& needed)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(report::UnitsPerInch / 0.0254));
    device.setDotsPerMeterY(qRound(report::UnitsPerInch / 0.0254));
    const QFontMetricsF metrics(object.font, &device);
    const QRectF room(0, 0, object.rect.width() - 4, 1e6);
    const int flags = object.wordWrap ? Qt::TextWordWrap : 0;
    needed = metrics.boundingRect(room, flags, object.text).height();
    return needed <= object.rect.height() + metrics.height() / 4;
}

TEST(ShippedHeaders, EveryColumnCaptionFitsItsCell)
{
    server::registerServerModules();
    QStringList cut;
    int captions = 0;
    for (const server::core::DefaultTemplate& shipped : server::core::defaultTemplates()) {
        const report::ReportTemplate t = report::ReportTemplate::fromXml(shipped.data);
        for (const report::PageTemplate& page : t.pages)
            for (const report::Band& band : page.bands) {
                if (band.kind != report::BandKind::PageHeader)
                    continue;
                for (const report::ReportObject& o : band.objects) {
                    // A caption is a fixed text; an expression's width is the data's.
                    if (o.kind != report::ObjectKind::Text || o.text.isEmpty() || o.text.contains(u'[') ||
                        o.rotation != 0 || o.stretch)
                        continue;
                    ++captions;
                    double needed = 0;
                    if (!fits(o, needed))
                        cut << u"%1/%2 \"%3\": %4 of %5"_s.arg(shipped.fileName, o.name, o.text)
                                   .arg(needed, 0, 'f', 1)
                                   .arg(o.rect.height());
                }
            }
    }
    EXPECT_GT(captions, 0);
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut:\n" << cut.join(u'\n').toStdString();
}

} // namespace

// A picture of the designer on a shipped invoice template, kept among the test artefacts, with an object
// selected so that the property panel shows.
#include "core/report/DesignCanvas.h"
#include "core/report/Report.h"
#include "core/report/UReportDesigner.h"
#include "server/core/DefaultTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace report;

namespace designerpicturetest
{

TEST(DesignerPicture, TheDesignerOnAnInvoiceTemplate)
{
    QByteArray xml;
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"F_FO_S"_s)
            xml = t.data;
    ASSERT_FALSE(xml.isEmpty());
    Report report;
    report.loadFromXml(xml);
    TFReportDesigner designer(report, nullptr);
    designer.resize(1366, 740);
    designer.show();
    // The first text object of the second band.
    DesignRef selected;
    for (int b = 0; b < designer.document().design().pages.at(0).bands.size() && !selected.isObject(); ++b)
        for (int o = 0; o < designer.document().design().pages.at(0).bands.at(b).objects.size(); ++o)
            if (designer.document().design().pages.at(0).bands.at(b).objects.at(o).kind == ObjectKind::Text) {
                selected = {0, b, o};
                break;
            }
    ASSERT_TRUE(selected.isObject());
    designer.canvas()->setSelection(selected);
    EXPECT_EQ(designer.canvas()->hit(designer.canvas()->canvasPoint(
                  selected.band, designer.document().object(selected)->rect.center())),
              selected);
    const QString artefacts = QStringLiteral(OUTLET_TEST_ARTEFACTS) + u"/designer"_s;
    QDir().mkpath(artefacts);
    QCoreApplication::processEvents(); // the panel's layout settles before the picture
    EXPECT_TRUE(designer.grab().save(QDir(artefacts).filePath(u"designer.png"_s)));
}

} // namespace designerpicturetest

// The designer's document without a window: shipped templates opened and saved back unchanged, moving
// and sizing held inside the band, bands in their places, undo and redo.
#include "core/report/DesignDocument.h"
#include "core/report/DesignCanvas.h"
#include "core/report/Report.h"
#include "core/report/UReportDesigner.h"
#include "server/core/DefaultTemplates.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace report;

namespace designdocumenttest
{

// One band 100 units high on an A4 page with 10 mm margins (content width 718.1 units), one text.
QByteArray oneTextTemplate()
{
    return R"xml(<report name="One">
  <page name="Page1" width="210" height="297">
    <band kind="MasterData" name="Rows" height="100">
      <text name="Memo1" left="10" top="10" width="100" height="20">[Value]</text>
      <text name="Fixed" left="300" top="10" width="100" height="20" locked="true">Fixed</text>
    </band>
  </page>
</report>)xml";
}

TEST(DesignDocument, EveryShippedTemplateSavesBackUnchangedWhenNothingWasEdited)
{
    const QVector<server::core::DefaultTemplate> shipped = server::core::defaultTemplates();
    ASSERT_GT(shipped.size(), 50);
    QTemporaryDir dir;
    for (int i = 0; i < shipped.size(); ++i) {
        const server::core::DefaultTemplate& t = shipped.at(i);
        SCOPED_TRACE(t.fileName.toStdString());
        // The document gives the very bytes back, and what the writer makes of the template reads back to
        // the same template: nothing of it is lost in either direction.
        const DesignDocument doc = DesignDocument::fromXml(t.data);
        EXPECT_FALSE(doc.isModified());
        EXPECT_EQ(doc.xmlToSave(), t.data);
        const QByteArray written = doc.design().toXml();
        EXPECT_EQ(ReportTemplate::fromXml(written).toXml(), written);

        // The designer window opened on the file and saved untouched writes the same bytes (a window costs
        // some ten milliseconds: every seventh template, the document above being the same path).
        if (i % 7 != 0)
            continue;
        const QString path = dir.filePath(t.fileName + u".fr3"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(t.data);
        file.close();
        Report report;
        report.loadFromFile(path);
        {
            TFReportDesigner designer(report, nullptr);
            EXPECT_FALSE(designer.document().isModified());
            ASSERT_TRUE(designer.save(false));
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), t.data);
        file.close();
    }
}

TEST(DesignDocument, MovingAndSizingAreHeldInsideTheBand)
{
    const struct {
        const char* what;
        bool size; // false: move by (x, y); true: set the box to (x, y, w, h)
        QRectF change;
        QRectF expected;
    } cases[] = {
        {"a plain move", false, {5, 7, 0, 0}, {15, 17, 100, 20}},
        {"past the left edge", false, {-50, 0, 0, 0}, {0, 10, 100, 20}},
        {"past the top", false, {0, -30, 0, 0}, {10, 0, 100, 20}},
        {"past the band's foot", false, {0, 500, 0, 0}, {10, 80, 100, 20}},
        {"past the right margin", false, {1000, 0, 0, 0}, {unitsFromMm(190) - 100, 10, 100, 20}},
        {"a size", true, {10, 10, 200, 40}, {10, 10, 200, 40}},
        {"below the smallest size", true, {10, 10, 1, 1}, {10, 10, DesignMinObjectSize, DesignMinObjectSize}},
        {"wider than the page", true, {10, 10, 5000, 20}, {0, 10, unitsFromMm(190), 20}},
        {"taller than the band", true, {10, 10, 100, 400}, {10, 0, 100, 100}},
        {"dragged back over its corner", true, {110, 30, -100, -20}, {10, 10, 100, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignDocument doc = DesignDocument::fromXml(oneTextTemplate());
        const DesignRef memo{0, 0, 0};
        if (c.size)
            doc.setObjectRect(memo, c.change);
        else
            doc.moveObject(memo, c.change.topLeft());
        const QRectF got = doc.object(memo)->rect;
        EXPECT_NEAR(got.left(), c.expected.left(), 0.01);
        EXPECT_NEAR(got.top(), c.expected.top(), 0.01);
        EXPECT_NEAR(got.width(), c.expected.width(), 0.01);
        EXPECT_NEAR(got.height(), c.expected.height(), 0.01);
    }
}

TEST(DesignDocument, LockedObjectsStayAndALineKeepsItsZeroSide)
{
    DesignDocument doc = DesignDocument::fromXml(oneTextTemplate());
    const DesignRef locked{0, 0, 1};
    EXPECT_FALSE(doc.moveObject(locked, {5, 5}));
    EXPECT_FALSE(doc.remove(locked));
    EXPECT_FALSE(doc.canUndo());

    const DesignRef line = doc.addObject({0, 0, -1}, ObjectKind::Line, {20, 50});
    ASSERT_TRUE(line.isObject());
    EXPECT_EQ(doc.object(line)->rect.height(), 0);
    doc.moveObject(line, {0, 200});
    EXPECT_EQ(doc.object(line)->rect.top(), 100); // a flat line may lie on the band's foot
}

TEST(DesignDocument, UndoAndRedoRestoreEachStepAndAnUndoneEditIsNoChange)
{
    const QByteArray original = oneTextTemplate();
    DesignDocument doc = DesignDocument::fromXml(original);
    const DesignRef memo{0, 0, 0};
    ASSERT_TRUE(doc.moveObject(memo, {20, 0}));
    ASSERT_TRUE(doc.setObjectRect(memo, {30, 10, 150, 30}));
    const DesignRef added = doc.addObject({0, 0, -1}, ObjectKind::Barcode, {400, 40});
    ASSERT_TRUE(added.isObject());
    EXPECT_EQ(doc.object(added)->name, u"Barcode1"_s);
    EXPECT_TRUE(doc.isModified());

    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.band({0, 0, -1})->objects.size(), 2);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.object(memo)->rect, QRectF(30, 10, 100, 20));
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.object(memo)->rect, QRectF(30, 10, 150, 30));
    ASSERT_TRUE(doc.undo());
    ASSERT_TRUE(doc.undo());
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.xmlToSave(), original); // the bytes as opened, not the writer's form

    // A new change after undoing drops what could have been redone.
    ASSERT_TRUE(doc.moveObject(memo, {0, 5}));
    EXPECT_FALSE(doc.canRedo());
    // A change that changes nothing is no step.
    EXPECT_FALSE(doc.moveObject(memo, {0, 0}));
}

TEST(DesignDocument, BandsGoToTheirPlaces)
{
    DesignDocument doc = DesignDocument::blank(u"New"_s);
    doc.addBand(0, BandKind::Summary);
    doc.addBand(0, BandKind::GroupHeader);
    doc.addBand(0, BandKind::PageHeader);
    QStringList kinds;
    for (const Band& b : doc.design().pages.at(0).bands)
        kinds << bandKindName(b.kind);
    EXPECT_EQ(kinds, (QStringList{u"ReportTitle"_s, u"MasterData"_s, u"GroupHeader"_s, u"PageHeader"_s,
                                  u"PageFooter"_s, u"Summary"_s}));
    // A band's height has a floor; removing a band takes its objects.
    EXPECT_TRUE(doc.setBandHeight({0, 1, -1}, 1));
    EXPECT_EQ(doc.band({0, 1, -1})->height, DesignMinBandHeight);
    doc.addObject({0, 1, -1}, ObjectKind::Text, {0, 0});
    EXPECT_TRUE(doc.remove({0, 1, -1}));
    EXPECT_EQ(doc.design().pages.at(0).bands.size(), 5);
    EXPECT_EQ(ReportTemplate(doc.design()).findObject(u"Memo1"_s), nullptr);
}

void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(&w, &event);
}

TEST(DesignCanvas, ADragIsOneStepAndTheCornerSizes)
{
    DesignDocument doc = DesignDocument::fromXml(oneTextTemplate());
    DesignCanvas canvas(doc);
    const DesignRef memo{0, 0, 0};
    const QPointF inside = canvas.canvasPoint(0, {50, 20});
    mouse(canvas, QEvent::MouseButtonPress, inside);
    EXPECT_EQ(canvas.selection(), memo);
    mouse(canvas, QEvent::MouseMove, inside + QPointF(30, 10));
    mouse(canvas, QEvent::MouseMove, inside + QPointF(40, 15));
    EXPECT_EQ(doc.object(memo)->rect.topLeft(), QPointF(10, 10)); // nothing changed while dragging
    mouse(canvas, QEvent::MouseButtonRelease, inside + QPointF(40, 15));
    EXPECT_EQ(doc.object(memo)->rect, QRectF(50, 25, 100, 20));
    ASSERT_TRUE(doc.undo());
    EXPECT_FALSE(doc.canUndo());
    ASSERT_TRUE(doc.redo());

    // The lower right handle sizes the selected object.
    const QPointF corner = canvas.canvasPoint(0, {150, 45});
    mouse(canvas, QEvent::MouseButtonPress, corner);
    mouse(canvas, QEvent::MouseMove, corner + QPointF(20, 5));
    mouse(canvas, QEvent::MouseButtonRelease, corner + QPointF(20, 5));
    EXPECT_EQ(doc.object(memo)->rect, QRectF(50, 25, 120, 25));

    // A locked object is selected but does not move.
    const QPointF fixed = canvas.canvasPoint(0, {350, 20});
    mouse(canvas, QEvent::MouseButtonPress, fixed);
    mouse(canvas, QEvent::MouseMove, fixed + QPointF(30, 0));
    mouse(canvas, QEvent::MouseButtonRelease, fixed + QPointF(30, 0));
    EXPECT_EQ(canvas.selection(), (DesignRef{0, 0, 1}));
    EXPECT_EQ(doc.object({0, 0, 1})->rect.left(), 300);
}

} // namespace designdocumenttest

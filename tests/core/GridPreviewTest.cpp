/*
 * Shows a table view with a preview line under its row and judges from the grabbed pixels at which
 * side the line begins. The line's text comes from the column keyed Note, and the row must grow
 * past the default height to hold it. The same steps run in both layout directions.
 */
#include "core/ui/GridPreview.h"
#include "core/ui/GridKit.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The columns of the preview's ink (its pen is 0, 0, 160) in a picture of the view's rows.
QVector<int> inkColumns(const QImage& picture)
{
    QVector<int> columns;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            // White paper fails on red and full ink passes; the slack admits smoothed edges.
            if (c.blue() > 100 && c.red() < 90 && c.green() < 90) {
                // One hit is enough for a column, so the list stays ascending without duplicates,
                // and first and last are the ink's outer edges.
                columns << x;
                break;
            }
        }
    return columns;
}

TEST(GridPreviewTest, TheLineStartsWhereTheRowStartsAndGrowsTheRow)
{
    for (const bool rightToLeft : {true, false}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        QStandardItemModel model;
        model.setHorizontalHeaderLabels({u"کد"_s, u"شرح"_s});
        model.appendRow({new QStandardItem(u"1"_s), new QStandardItem(u"فاکتور خلاصه"_s)});
        QTableView view;
        view.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        view.setModel(&model);
        gridkit::setColumnKeys(view, {u"Code"_s, u"Note"_s});
        // With its column hidden, the note can appear only through the preview line.
        view.setColumnHidden(1, true);
        view.resize(600, 200);
        gridkit::installPreviewLine(view, u"Note"_s);
        view.show();
        gridkit::setPreviewLineShown(view, true);
        QApplication::processEvents();
        const int base = view.verticalHeader()->defaultSectionSize();
        EXPECT_GT(view.verticalHeader()->sectionSize(0), base) << "room for the line";
        const QImage picture = view.viewport()->grab().toImage();
        // Cutting off the top default height leaves out the ordinary cell's own text.
        const QVector<int> ink = inkColumns(picture.copy(0, base, picture.width(), view.rowHeight(0) - base));
        ASSERT_FALSE(ink.isEmpty());
        const int width = picture.width();
        if (rightToLeft) {
            EXPECT_GT(ink.first(), width / 2) << "a right-to-left line starts at the right edge";
            EXPECT_GT(ink.last(), width - 40);
        } else {
            EXPECT_LT(ink.last(), width / 2);
            EXPECT_LT(ink.first(), 40);
        }
    }
}

} // namespace

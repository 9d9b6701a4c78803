#include "tests/support/Pictures.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace picturestest
{

// The roads' own PNG writer: what it writes reads back, pixel for pixel, as the widget it was taken of.
TEST(RoadPictures, ReadBackAsTheWidgetWasShown)
{
    QLabel label(u"سند حسابداری ۱۲۳"_s);
    label.setStyleSheet(u"background: #fe8020; color: #1030a0"_s);
    label.resize(203, 41); // odd sizes: rows that are not a multiple of four bytes
    QTemporaryDir dir;
    const QString path = dir.filePath(u"label.png"_s);
    ASSERT_TRUE(testsupport::savePicture(label, path));
    const QImage read(path);
    ASSERT_FALSE(read.isNull());
    const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(read.size(), shown.size());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888), shown);
    EXPECT_FALSE(testsupport::savePicture(label, dir.filePath(u"no/such/folder/label.png"_s)));
}

} // namespace picturestest

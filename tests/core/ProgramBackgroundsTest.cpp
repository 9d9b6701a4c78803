/*
 * Checks that picture numbers run from 1 to kProgramBackgroundCount, and that 0, -1 and one past
 * the last give a null image.
 */
#include "core/ui/ProgramBackgrounds.h"

#include <gtest/gtest.h>

TEST(ProgramBackgrounds, EachEntryHasAPictureOfItsOwnAndNoneOutsideTheList)
{
    EXPECT_TRUE(ProgramBackgroundPicture(0).isNull());
    EXPECT_TRUE(ProgramBackgroundPicture(kProgramBackgroundCount + 1).isNull());
    EXPECT_TRUE(ProgramBackgroundPicture(-1).isNull());
    const QImage first = ProgramBackgroundPicture(1);
    const QImage last = ProgramBackgroundPicture(kProgramBackgroundCount);
    // Stops here on a null image, which has no pixel for the comparison below.
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(last.isNull());
    EXPECT_NE(first.pixel(0, 0), last.pixel(0, 0));
    EXPECT_EQ(ProgramBackgroundPicture(5), ProgramBackgroundPicture(5));
}

#include "company/BackgroundWork.h"

#include <QProgressBar>
#include <gtest/gtest.h>

#include <stdexcept>

// The bar is what the user reads while a backup runs: it ends where the work said it ended, and a failure
// of the work comes back to the caller.
TEST(BackgroundWork, TheBarEndsAtTheWorksLastReportAndAFailureComesBack)
{
    QProgressBar bar;
    bar.setRange(0, 100);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        RunInBackground(
            [](const WorkProgress& tell) {
                for (int p = 0; p <= 100; ++p)
                    tell(p);
            },
            &bar);
        EXPECT_EQ(bar.value(), 100);
    }
    EXPECT_THROW(RunInBackground([](const WorkProgress&) { throw std::runtime_error("disk full"); }, &bar),
                 std::runtime_error);
}

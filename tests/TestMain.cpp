#include "base/ErrorLog.h"
#include "core/platform/UserSettings.h"
#include "core/ui/ModalKeyGuard.h"
#include "server/Modules.h"
#include "server/engine/Passwords.h"

#include <QTemporaryDir>

#include <QApplication>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The program's own guard: a modal dialog's keys never reach the window below it.
    installModalKeyGuard();
    server::registerServerModules();
    engine::useLeastPasswordHashCostForTests();
    // No test writes the user's real per-user settings or a log beside the test program.
    QTemporaryDir scratch;
    platform::UserSettings::setFilePath(scratch.filePath(u"user-settings.ini"_s));
    SetErrorLogFileName(scratch.filePath(u"tests.log"_s));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

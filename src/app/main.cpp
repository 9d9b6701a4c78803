#include "shell/ULogin.h"
#include "shell/UMainStartup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerLoginForm();
    return RunOutlet(ProgramStartupModules());
}

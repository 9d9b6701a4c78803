#include "server/Modules.h"
#include "server/core/Installation.h"
#include "server/engine/Engine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>

// Start-up for now: find or create the installation named by the settings file, then show the main window.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString edition = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    const QString appFolder = QDir::currentPath();

    QSettings ini(QDir(appFolder).filePath(edition + QStringLiteral(".ini")), QSettings::IniFormat);
    engine::EngineConfig config;
    const QString kind = ini.value(QStringLiteral("Server/Engine"), QStringLiteral("SQLite")).toString();
    if (kind.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        config.kind = engine::EngineKind::Postgres;
        config.host = ini.value(QStringLiteral("Server/ServerName"), QStringLiteral("127.0.0.1")).toString();
        config.port = ini.value(QStringLiteral("Server/ServerPort"), 5432).toInt();
        config.database = ini.value(QStringLiteral("Server/Database"), QStringLiteral("outlet")).toString();
        config.user = ini.value(QStringLiteral("Server/UserName")).toString();
        config.password = ini.value(QStringLiteral("Server/Password")).toString();
    } else {
        config.dataFolder = ini.value(QStringLiteral("Server/DataFolder"), QDir(appFolder).filePath(QStringLiteral("Data"))).toString();
    }

    std::unique_ptr<engine::Engine> eng;
    try {
        server::registerServerModules();
        eng = engine::Engine::open(config);
        server::core::ensureInstallation(*eng);
    } catch (const engine::EngineError& e) {
        QMessageBox::critical(nullptr, QString(),
                              QStringLiteral("خطا در برقراري ارتباط با پایگاه داده مرکزی.\n") + e.serverMessage());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(edition);
    window.setCentralWidget(new QLabel(QStringLiteral("نرم افزار آماده است"), &window));
    window.resize(1024, 700);
    window.show();
    if (qEnvironmentVariableIsSet("OUTLET_SMOKE_EXIT"))
        return 0;
    return app.exec();
}

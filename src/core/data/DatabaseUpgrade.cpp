/*
 * Compares a database's level with the program's patch number and, when they differ, hands the
 * work to the engine's upgradeDatabase. The engine reports back through two callbacks, which feed
 * the log and an optional progress window, and its exceptions become the Persian text in refusal.
 * A database newer than the program takes the same path, and the refusal then comes from the
 * engine's exception.
 */
#include "DatabaseUpgrade.h"

#include "base/ErrorLog.h"
#include "server/engine/SchemaUpgrade.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{

QString databaseWord(engine::DatabaseKind kind, const QString& database)
{
    return kind == engine::DatabaseKind::Master ? u"پایگاه داده اصلی برنامه (%1)"_s.arg(database)
                                                : u"پایگاه داده سال مالی %1"_s.arg(database);
}

} // namespace

// refusal must point to a string: the failure branches write it without a test, and success leaves
// it as it was. Errors while connecting or reading the level arise before the try and reach the
// caller as exceptions.
bool BringDatabaseToProgramLevel(engine::Engine& server, const QString& database, engine::DatabaseKind kind,
                                 const QString& backupFolder, QString* refusal)
{
    const int programLevel = engine::schemas().patchNumber(kind);
    int level = 0;
    {
        // The inner scope lets go of this connection before the upgrade starts.
        auto c = server.connectWithoutSession(database);
        level = engine::databaseLevel(*c);
    }
    if (level == programLevel)
        return true;

    const QString what = databaseWord(kind, database);
    std::unique_ptr<QProgressDialog> window;
    // The cast fails in a program without widgets, which then has only the log. A newer database
    // gets no window either, as it has no steps to run.
    if (level < programLevel && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        window = std::make_unique<QProgressDialog>();
        window->setWindowTitle(u"به روز رسانی پایگاه داده"_s);
        window->setCancelButton(nullptr);
        window->setRange(0, 100);
        window->setMinimumDuration(0);
        window->setMinimumWidth(520);
        window->setLayoutDirection(Qt::RightToLeft);
    }
    engine::UpgradeOptions options;
    options.backupFolder = backupFolder;
    // Both callbacks hold this function's locals by reference, so they are valid only during the
    // upgradeDatabase call below. The purpose "backup" is a marker that selects the first text;
    // any other purpose is shown as it comes, after the step's level.
    options.tell = [&](int step, const QString& purpose) {
        const QString text =
            purpose == u"backup"
                ? u"%1 در سطح %2 است و برنامه سطح %3 را می خواهد.\nپیش از به روز رسانی، پشتیبان آن در "
                  "پوشه %4 نوشته می شود..."_s.arg(what)
                      .arg(level)
                      .arg(programLevel)
                      .arg(backupFolder)
                : u"به روز رسانی %1 به سطح %2 از %3:\n%4"_s.arg(what)
                      .arg(step)
                      .arg(programLevel)
                      .arg(purpose);
        LogError(u"upgrade"_s, text);
        if (window) {
            window->setLabelText(text);
            window->setValue(0);
            // The upgrade keeps this function busy, so the window is repainted only when events
            // are processed here.
            QCoreApplication::processEvents();
        }
    };
    options.progress = [&](int percent) {
        if (window) {
            window->setValue(percent);
            QCoreApplication::processEvents();
        }
    };
    try {
        engine::upgradeDatabase(server, database, kind, options);
        return true;
    } catch (const engine::UpgradeError& e) {
        LogError(u"upgrade"_s, e.serverMessage());
        // Only a failed step shows the server's message to the user; for the other two reasons it
        // is in the log alone.
        switch (e.reason()) {
        case engine::UpgradeError::Newer:
            *refusal = u"%1 در سطح %2 است که از سطح این نسخه برنامه (%3) جدیدتر است.\r\n"
                       "نسخه جدیدتر برنامه را نصب کنید؛ چیزی در پایگاه داده نوشته نشد."_s.arg(what)
                           .arg(e.databaseLevel())
                           .arg(e.programLevel());
            break;
        case engine::UpgradeError::TooOld:
            *refusal = u"%1 در سطح %2 است و با نسخه ای قدیمی تر از آن ساخته شده که این برنامه بتواند به "
                       "سطح %3 برساند.\r\nچیزی در پایگاه داده نوشته نشد."_s.arg(what)
                           .arg(e.databaseLevel())
                           .arg(e.programLevel());
            break;
        // The folder and the server's message go in through one two-argument arg(), so a "%"
        // sequence inside the folder name is not taken for a placeholder.
        case engine::UpgradeError::StepFailed:
            *refusal = u"به روز رسانی %1 در مرحله %2 انجام نشد و پایگاه داده در سطح %3 بدون تغییر ماند.\r\n"
                       "پشتیبان پیش از به روز رسانی در پوشه %4 است.\r\n%5"_s.arg(what)
                           .arg(e.stepLevel)
                           .arg(e.databaseLevel())
                           .arg(backupFolder, e.serverMessage());
            break;
        }
        return false;
    } catch (const engine::EngineError& e) {
        *refusal = u"به روز رسانی %1 انجام نشد.\r\n%2"_s.arg(what, e.serverMessage());
        return false;
    }
}

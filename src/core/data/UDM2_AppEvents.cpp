// The application-wide handler of exceptions that no handler caught.
#include "UDM2.h"

#include "core/ui/ModalKeyGuard.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace
{
UnhandledExceptionHandler& installedHandler()
{
    static UnhandledExceptionHandler handler;
    return handler;
}
} // namespace

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    installedHandler() = std::move(handler);
}

bool HasUnhandledExceptionHandler()
{
    return bool(installedHandler());
}

bool RunGuarded(const std::function<bool()>& delivery)
{
    QString message;
    std::exception_ptr failure;
    try {
        return delivery();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        failure = std::current_exception();
    } catch (...) {
        message = u"Unknown exception"_s;
        failure = std::current_exception();
    }
    const UnhandledExceptionHandler handler = installedHandler();
    if (!handler)
        std::rethrow_exception(failure); // nobody to tell: the caller's own failure handling decides
    try {
        handler(message);
    } catch (const std::exception& e) {
        // The handler itself failed (a dialog on a dying application): say so on the console only.
        qCritical("unhandled exception: %s (the handler failed: %s)", qUtf8Printable(message), e.what());
    }
    return false;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    installModalKeyGuard();
    // Qt's own dialogs (the file and print dialogs, the standard buttons) speak Persian as the program
    // does; without the translation files they stay in English.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Persian, QLocale::Iran), u"qtbase"_s, u"_"_s,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    else
        delete qtTexts;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

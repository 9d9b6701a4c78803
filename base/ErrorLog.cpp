/*
 * Turns a caught error into one text entry and appends it to the log file. The logging functions
 * build the complete entry first, then append() finds the path, opens the file, locks it, writes
 * and closes it again, so no descriptor stays open between calls. The path override is shared by
 * all threads under a mutex. A failed open, lock, write or close reaches the caller as
 * ErrorLogFailure.
 */
#include "ErrorLog.h"

#include "SolarDate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

std::mutex g_logMutex;
// Callers must hold g_logMutex for as long as they use the returned reference.
QString& overridePath()
{
    static QString path;
    return path;
}

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArray kSeparator(83, '-');

QByteArray entry(const char* head, const QString& source, const QString& message)
{
    const FormatSettings settings = processFormatSettings();
    const QString stamp = formatDateTimeWith(settings.shortDateFormat + u' ' + settings.longTimeFormat,
                                             QDateTime::currentDateTime(), settings, CalendarKind::Gregorian);
    QByteArray out = head;
    out += source.toUtf8();
    out += ") On:";
    out += stamp.toUtf8();
    out += ':';
    out += message.toUtf8();
    out += kLineEnd;
    out += kSeparator;
    out += kLineEnd;
    return out;
}

[[noreturn]] void fail(const QString& path, const char* what, int error)
{
    throw ErrorLogFailure(std::string("error log ") + path.toStdString() + ": " + what + ": " +
                          std::strerror(error));
}

// Appends the bytes in one write while holding an exclusive lock of the whole file, so that another
// process's entry cannot land inside this one.
void append(const QByteArray& bytes)
{
    // This takes and releases g_logMutex, so the mutex is not held while waiting for the file
    // lock. Each call locks its own descriptor, so flock() also keeps threads of this process
    // apart.
    const QString path = ErrorLogFileName();
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(path, "cannot be opened", errno);
    // The first failure is kept here and thrown only after the close; otherwise the descriptor
    // would leak, and the unlock or close could overwrite errno.
    int error = 0;
    const char* what = nullptr;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            error = errno;
            what = "cannot be locked";
            break;
        }
    }
    if (!what) {
        // write() may take only part of the bytes: if 120 of 300 are taken, the next pass sends
        // the remaining 180.
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                what = "cannot be written";
                break;
            }
            done += n;
        }
        ::flock(fd, LOCK_UN);
    }
    if (::close(fd) != 0 && !what) {
        error = errno;
        what = "cannot be closed";
    }
    if (what)
        fail(path, what, error);
}

} // namespace

QString ErrorLogFileName()
{
    {
        std::lock_guard lock(g_logMutex);
        if (!overridePath().isEmpty())
            return overridePath();
    }
    // Only the last suffix is replaced: "pay.v2.exe" gives "pay.v2.log".
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.dir().filePath(exe.completeBaseName() + u".log"_s);
}

void SetErrorLogFileName(const QString& path)
{
    std::lock_guard lock(g_logMutex);
    overridePath() = path;
}

void LogFormError(const QString& formName, const std::exception& e)
{
    LogFormError(formName, QString::fromUtf8(e.what()));
}

void LogFormError(const QString& formName, const QString& message)
{
    append(entry("Occure an error in Form :(", formName, message));
}

void LogError(const QString& source, const QString& message)
{
    append(entry("Occure an error in :(", source, message));
}

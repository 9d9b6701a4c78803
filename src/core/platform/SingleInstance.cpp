#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace platform
{

SingleInstanceLock::SingleInstanceLock(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}

SingleInstanceLock::~SingleInstanceLock()
{
    // Closing the descriptor releases the lock; the file stays, so that a process starting now never
    // locks a file that is about to be removed.
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SingleInstanceLock::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

std::unique_ptr<SingleInstanceLock> SingleInstanceLock::tryAcquire(const QString& name, const QString& folder,
                                                                   QString* error)
{
    const QString dir = folder.isEmpty() ? defaultFolder() : folder;
    const QString path = QDir(dir).filePath(name + u".lock"_s);
    const auto fail = [&](const QString& why) -> std::unique_ptr<SingleInstanceLock> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return fail(u"no runtime folder for the lock %1"_s.arg(name));

    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(u"%1: %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code == EWOULDBLOCK ? u"%1 is held by another process"_s.arg(path)
                                        : u"%1: %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(code))));
    }
    // The holder's process id, for whoever looks at the file.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size_t(pid.size())) < 0) {
        // The id is only informative; the lock is what counts.
    }
    return std::unique_ptr<SingleInstanceLock>(new SingleInstanceLock(fd, path));
}

} // namespace platform

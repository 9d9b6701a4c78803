#pragma once

#include <QString>
#include <memory>

namespace platform
{

// A lock by name that stands for a named mutex: the first process to take it holds it until the process
// ends, however it ends (the kernel drops the file lock with the process). The lock is a file
// "<name>.lock" in the user's runtime folder, so that one user's login session shares one name, as a
// named mutex of a desktop session does.
class SingleInstanceLock
{
public:
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock, or gives null when another holder has it or the lock file cannot be made (the
    // reason in `error`). `folder` empty: the user's runtime folder.
    static std::unique_ptr<SingleInstanceLock> tryAcquire(const QString& name, const QString& folder = {},
                                                          QString* error = nullptr);
    static QString defaultFolder();

    const QString& path() const { return m_path; }

private:
    SingleInstanceLock(int fd, QString path);

    int m_fd = -1;
    QString m_path;
};

} // namespace platform

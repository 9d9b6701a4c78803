#pragma once

// Checkpoints of the embedded installation's write-ahead logs, run on a thread of their own. SQLite
// copies a log back into its database inside the commit that made the log long (a thousand pages by
// default), so the call that wrote most also waited for the copy and its flush; a large marking or
// posting paid twice. Here the commit only asks for the copy, and the thread makes it at once, passively
// (never waiting for a reader or writer), on a handle of its own.

#include <QByteArray>
#include <QList>

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine
{

class WalCheckpointer
{
public:
    // The log's length in pages from which a commit asks for a checkpoint (SQLite's own default).
    static constexpr int kPagesBeforeCheckpoint = 1000;

    explicit WalCheckpointer(bool durableWrites) : m_durable(durableWrites) {}
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Hands the connection's commits to this checkpointer instead of SQLite's own checkpoint in the commit.
    void watch(sqlite3* connection);
    // Asks for a checkpoint of the database file; the thread starts at the first request.
    void request(const QByteArray& file);
    // Holds checkpoints off while it lives (a database's files removed or replaced) and forgets those
    // asked for the file.
    std::unique_lock<std::mutex> pause(const QByteArray& file);
    // Returns once every checkpoint asked for so far has been made.
    void drain();
    // Holds every checkpoint off while it lives, once the one under way is made: the thread is then outside
    // SQLite, so a process forked meanwhile inherits none of its locks.
    std::unique_lock<std::mutex> hold() { return std::unique_lock(m_work); }

private:
    void run();
    void checkpoint(const QByteArray& file) const;

    const bool m_durable;
    std::mutex m_queueMutex;
    std::condition_variable m_changed;
    QList<QByteArray> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::mutex m_work; // held while a checkpoint runs
    std::thread m_thread;
};

} // namespace engine

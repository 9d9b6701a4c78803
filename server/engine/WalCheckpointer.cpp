#include "WalCheckpointer.h"

#include <sqlite3.h>

namespace engine
{

namespace
{

// How long the thread's handle waits for a lock before giving a checkpoint up to the next commit.
constexpr int kBusyMs = 5000;

int walCommitted(void* checkpointer, sqlite3* db, const char* schema, int pages)
{
    if (pages >= WalCheckpointer::kPagesBeforeCheckpoint) {
        const char* file = sqlite3_db_filename(db, schema);
        if (file && *file)
            static_cast<WalCheckpointer*>(checkpointer)->request(QByteArray(file));
    }
    return SQLITE_OK;
}

} // namespace

WalCheckpointer::~WalCheckpointer()
{
    {
        std::lock_guard lock(m_queueMutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WalCheckpointer::watch(sqlite3* connection)
{
    // Replaces the connection's automatic checkpoint (the two interfaces override each other).
    sqlite3_wal_hook(connection, &walCommitted, this);
}

void WalCheckpointer::request(const QByteArray& file)
{
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stop)
            return;
        if (!m_queue.contains(file))
            m_queue.append(file);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

std::unique_lock<std::mutex> WalCheckpointer::pause(const QByteArray& file)
{
    std::unique_lock work(m_work);
    std::lock_guard lock(m_queueMutex);
    m_queue.removeAll(file);
    return work;
}

void WalCheckpointer::drain()
{
    std::unique_lock lock(m_queueMutex);
    m_changed.wait(lock, [this] { return m_stop || (m_queue.isEmpty() && !m_busy); });
}

void WalCheckpointer::run()
{
    for (;;) {
        QByteArray file;
        {
            std::unique_lock lock(m_queueMutex);
            m_busy = false;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_stop || !m_queue.isEmpty(); });
            if (m_stop)
                return;
            file = m_queue.takeFirst();
            m_busy = true;
        }
        std::lock_guard work(m_work);
        checkpoint(file);
    }
}

void WalCheckpointer::checkpoint(const QByteArray& file) const
{
    // Never creates the file: one removed meanwhile is simply not there any more.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // The copy is flushed as the commits are, so a power cut never finds half a copy in the file.
        sqlite3_exec(h, m_durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF", nullptr, nullptr,
                     nullptr);
        // The handle learns that the file keeps a log when it first reads it, which may have to wait a moment
        // for a writer ending its commit; without the read the checkpoint finds no log and does nothing.
        sqlite3_busy_timeout(h, kBusyMs);
        sqlite3_exec(h, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        // A reader still on older pages stops the copy short; the next commit asks again.
        sqlite3_wal_checkpoint_v2(h, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    sqlite3_close(h);
}

} // namespace engine

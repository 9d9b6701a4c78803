#include "SqliteEngine.h"

#include "QtSqlConnection.h"
#include "RowReader.h"
#include "ScalarFunctions.h"
#include "SchemaRegistry.h"
#include "SqlText.h"
#include "SqliteColumnValues.h"
#include "SqliteFunctions.h"
#include "WalCheckpointer.h"

#include <QSqlDriver>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

std::atomic<quint64> SqliteEngine::killEpoch{0};

namespace
{

constexpr int kBusyTimeoutMs = 30000;
constexpr qint64 kSessionCheckMs = 1000;

QString constraintFromMessage(const QString& message)
{
    // "UNIQUE constraint failed: T.a, T.b" / "CHECK constraint failed: Name"
    const int at = message.indexOf(QLatin1String("constraint failed: "));
    if (at < 0)
        return {};
    const QString rest = message.mid(at + 19).section(u' ', 0, -1).trimmed();
    if (message.contains(QLatin1String("CHECK constraint")))
        return schemas().constraintSpelling(rest.section(u' ', 0, 0));
    if (!message.contains(QLatin1String("UNIQUE constraint")) &&
        !message.contains(QLatin1String("PRIMARY KEY")))
        return {};
    QString table;
    QStringList cols;
    for (const QString& part : rest.split(u',')) {
        const QString p = part.trimmed();
        const int dot = p.indexOf(u'.');
        if (dot < 0)
            continue;
        table = p.left(dot);
        cols << p.mid(dot + 1);
    }
    return schemas().constraintFor(table, cols);
}

// A statement of its own read row by row; the statement is finalised with the reader, or handed to
// `giveBack` where the connection keeps it prepared for the next reading.
class SqliteRowReader final : public RowReader
{
public:
    // `ownsHandle`: a connection opened for this reader alone, closed with it.
    SqliteRowReader(sqlite3* h, sqlite3_stmt* st, EngineError (*failure)(sqlite3*), bool ownsHandle = false,
                    std::function<void(sqlite3_stmt*)> giveBack = {})
        : m_h(h), m_st(st), m_failure(failure), m_texts(0), m_ownsHandle(ownsHandle),
          m_giveBack(std::move(giveBack))
    {
        // The shape is read after the first step: a statement whose tables changed is prepared again there.
        m_rc = sqlite3_step(st);
        if (m_rc != SQLITE_ROW && m_rc != SQLITE_DONE) {
            const EngineError e = failure(h);
            sqlite3_finalize(st);
            if (ownsHandle)
                sqlite3_close(h);
            throw e;
        }
        const int n = sqlite3_column_count(st);
        m_columns.reserve(n);
        for (int c = 0; c < n; ++c)
            m_columns << QString::fromUtf8(sqlite3_column_name(st, c));
        m_texts = SqliteColumnValues(n);
    }
    ~SqliteRowReader() override
    {
        if (m_giveBack)
            m_giveBack(m_st);
        else
            sqlite3_finalize(m_st);
        if (m_ownsHandle)
            sqlite3_close(m_h);
    }

    const QStringList& columns() const override { return m_columns; }
    bool next() override
    {
        if (m_first) {
            m_first = false;
            return m_rc == SQLITE_ROW;
        }
        if (m_rc != SQLITE_ROW)
            return false;
        m_rc = sqlite3_step(m_st);
        if (m_rc == SQLITE_ROW)
            return true;
        if (m_rc != SQLITE_DONE)
            throw m_failure(m_h);
        return false;
    }
    bool isNull(int column) const override { return sqlite3_column_type(m_st, column) == SQLITE_NULL; }
    qint64 integer(int column) const override { return sqlite3_column_int64(m_st, column); }
    QVariant take(int column) override { return m_texts.value(m_st, column); }
    bool textBytes(int column, QByteArrayView& bytes) override
    {
        if (sqlite3_column_type(m_st, column) != SQLITE_TEXT)
            return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_st, column));
        bytes = QByteArrayView(text, sqlite3_column_bytes(m_st, column));
        return true;
    }

private:
    sqlite3* m_h;
    sqlite3_stmt* m_st;
    EngineError (*m_failure)(sqlite3*);
    SqliteColumnValues m_texts;
    QStringList m_columns;
    int m_rc = SQLITE_DONE;
    bool m_first = true;
    bool m_ownsHandle;
    std::function<void(sqlite3_stmt*)> m_giveBack;
};

} // namespace

class SqliteConnection final : public QtSqlConnection, public DirectRowSource, public ParallelRowSource
{
public:
    SqliteConnection(SqliteEngine& engine, const QString& database)
        : QtSqlConnection(engine, database), m_sqlite(engine)
    {
        openBackend();
    }

    ~SqliteConnection() override
    {
        // Closing runs statements through the engine hooks, which exist only while this object does.
        try {
            close();
        } catch (...) {
        }
    }

    // A clean handle outside a transaction goes back to the engine for the next opening of this database:
    // its session row removed, the driver's statements finalised (the lists' and readers' kept prepared
    // with it: a session's first report would prepare them all again), every database but the master
    // detached (which has every kept statement prepared again at its next step). One that ran a PRAGMA of
    // its own or holds temporary tables is closed.
    void close() override
    {
        if (!QSqlDatabase::contains(m_qtName))
            return;
        if (!m_freshHandle && !m_settingsChanged && isOpen() && transactionDepth() == 0 &&
            !m_sqlite.inMemory()) {
            unregisterSession();
            const SqliteEngine::KeptStatements kept = std::exchange(m_read, {});
            dropStatements();
            if (sqlite3* h = handle();
                h && detachOthers() && idle(h, kept) &&
                m_sqlite.keepIdleHandle(m_qtName, m_database, masterAttached(), kept)) {
                m_qtName = u"vx_conn_given_%1"_s.arg(quintptr(this), 0, 16);
                m_attached.clear();
                return;
            }
            for (sqlite3_stmt* st : kept)
                sqlite3_finalize(st);
        }
        QtSqlConnection::close();
    }

    // A reopening is asked for a new handle.
    void reopen() override
    {
        m_freshHandle = true;
        try {
            QtSqlConnection::reopen();
        } catch (...) {
            m_freshHandle = false;
            throw;
        }
        m_freshHandle = false;
    }

    void useDatabase(const QString& name) override
    {
        const QString canonical = m_sqlite.canonicalName(name);
        if (!m_sqlite.databases().contains(canonical))
            throw EngineError(Phase::Connect, u"Database '%1' does not exist."_s.arg(name));
        if (inTransaction())
            throw EngineError(Phase::Execute, u"The database cannot change inside a transaction."_s);
        const int spid = m_sessionId;
        const bool registered = m_registered;
        m_registered = false; // keep the session row: it moves with the connection
        QtSqlConnection::close();
        m_database = canonical;
        openBackend();
        m_sessionId = spid;
        m_registered = registered;
        if (registered)
            moveSession();
    }

protected:
    bool sessionNumberEnded(int id) override { return QFile::exists(m_sqlite.killMarker(id)); }

    void beforeStatement() override
    {
        // A kill leaves a marker file rather than a row change: the victim may hold a write transaction
        // that keeps the master database locked, and the kill must not wait for it.
        if (m_sessionId == 0)
            return;
        const quint64 epoch = SqliteEngine::killEpoch.load();
        if (epoch == m_seenEpoch && m_sinceCheck.isValid() && m_sinceCheck.elapsed() < kSessionCheckMs)
            return;
        m_seenEpoch = epoch;
        m_sinceCheck.start();
        if (!QFile::exists(m_sqlite.killMarker(m_sessionId)))
            return;
        m_registered = false;
        m_sessionId = 0;
        QtSqlConnection::close();
        throw EngineError(Phase::Execute, u"The session was ended by the administrator."_s, {}, true);
    }

    QString adapt(const QString& sql) override
    {
        if (!m_settingsChanged && startsWithWord(sql, "PRAGMA"))
            m_settingsChanged = true;
        const QSet<QString> qs = sqltext::qualifiers(sql);
        if (qs.isEmpty())
            return sql;
        QHash<QString, QString> map;
        const QString own = m_database.toLower();
        const QStringList known = m_sqlite.databases();
        for (const QString& q : qs) {
            if (q == u"main" || q == u"temp")
                continue;
            if (q == own) {
                map.insert(q, u"main"_s);
                continue;
            }
            for (const QString& name : known) {
                if (name.toLower() == q) {
                    attach(name);
                    map.insert(q, name);
                    break;
                }
            }
        }
        return map.isEmpty() ? sql : sqltext::rewriteQualifiers(sql, map);
    }

    EngineError translate(const QSqlError& error, Phase phase) const override
    {
        const QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        return EngineError(phase, message, constraintFromMessage(message), false, error.nativeErrorCode());
    }

    bool lostConnection(const QSqlError&) const override { return false; }

    // Lists are read straight from SQLite: the Qt driver converts every text to UTF-16 twice and copies each
    // value through its row cache, which costs more than running the statement on large lists.
    bool readRows(const QString& sql, const QVector<QVariant>& values, ResultSet& out) override
    {
        for (const QVariant& v : values)
            if (!directlyBindable(v))
                return false;
        sqlite3* h = handle();
        if (!h)
            return false;
        sqlite3_stmt* st = m_read.value(sql);
        if (!st) {
            st = preparedToKeep(h, sql);
            if (!st)
                return false; // nothing but blanks and comments
            if (m_read.size() >= kReadStatementCache)
                dropReadStatements();
            m_read.insert(sql, st);
        }
        // A WITH may lead into a write, which keeps the driver's path (rows affected, triggers).
        if (!sqlite3_stmt_readonly(st))
            return false;
        struct Reset {
            sqlite3_stmt* st;
            ~Reset()
            {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
            }
        } reset{st};
        for (int i = 0; i < values.size(); ++i)
            bind(st, i + 1, values[i]);

        // The shape is read after the first step: a statement whose tables changed is prepared again there.
        int rc = sqlite3_step(st);
        const int n = sqlite3_column_count(st);
        out.columns.reserve(n);
        for (int c = 0; c < n; ++c)
            out.columns << QString::fromUtf8(sqlite3_column_name(st, c));
        SqliteColumnValues texts(n);
        for (;; rc = sqlite3_step(st)) {
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                throw failure(h);
            out.rows.append(texts.row(st, n));
        }
        return true;
    }

    // SQLite hands each row over as it steps: every reading is already streamed.
    std::unique_ptr<RowReader> openRowReader(const QString& sql, const Params& params, RowFetch) override
    {
        if (!isOpen())
            return nullptr; // the ordinary reading says so
        const auto& statement = parsed(sql);
        const QVector<QVariant> values = detail::markerValues(statement.second, params);
        for (const QVariant& v : values)
            if (!directlyBindable(v))
                return nullptr;
        sqlite3* h = handle();
        if (!h)
            return nullptr;
        beforeStatement();
        // Kept prepared with readRows' statements (the trial balance's sums spent 0.54 M of 7.7 M
        // instructions preparing), taken out while the reader has it; emptying the cache meanwhile
        // finalises it with its reader.
        const QString sqlText = adapt(sqltext::stripDefaultSchema(statement.first));
        sqlite3_stmt* st = m_read.take(sqlText);
        if (!st)
            st = preparedToKeep(h, sqlText);
        if (!st || !sqlite3_stmt_readonly(st)) {
            sqlite3_finalize(st);
            return nullptr;
        }
        for (int i = 0; i < values.size(); ++i)
            bind(st, i + 1, values[i]);
        return std::make_unique<SqliteRowReader>(
            h, st, &SqliteConnection::failure, false,
            [this, sqlText, kept = m_readGeneration](sqlite3_stmt* done) {
                sqlite3_reset(done);
                sqlite3_clear_bindings(done);
                if (kept == m_readGeneration && m_read.size() < kReadStatementCache &&
                    !m_read.contains(sqlText))
                    m_read.insert(sqlText, done);
                else
                    sqlite3_finalize(done);
            });
    }

    // The parts are read on connections of their own, opened on the database's file. They see what this
    // connection sees only while it holds the write lock (its transaction began IMMEDIATE, so no other
    // connection can have committed since its reads began) and has changed nothing: a part's read, begun
    // at its first step while the lock is still held, then sees the last commit, this transaction's view.
    std::vector<std::unique_ptr<RowReader>> openParallelReaders(const QString& sql,
                                                                const QVector<Params>& parts) override
    {
        std::vector<std::unique_ptr<RowReader>> readers;
        sqlite3* h = handle();
        if (!h || m_sqlite.inMemory() || !inTransaction() || !m_lockedAtBegin ||
            sqlite3_txn_state(h, "main") != SQLITE_TXN_WRITE ||
            sqlite3_total_changes64(h) != m_changesAtBegin)
            return readers;
        const auto& statement = parsed(sql);
        // Another database would need attaching on every part's connection.
        const QStringList known = m_sqlite.databases();
        for (const QString& q : sqltext::qualifiers(statement.first))
            for (const QString& name : known)
                if (name.compare(q, Qt::CaseInsensitive) == 0 &&
                    name.compare(m_database, Qt::CaseInsensitive) != 0)
                    return readers;
        const QByteArray text = sqltext::stripDefaultSchema(statement.first).toUtf8();
        // A statement the connection cannot prepare is left to it, to report the fault.
        sqlite3_stmt* check = nullptr;
        const bool plain =
            sqlite3_prepare_v3(h, text.constData(), int(text.size()), 0, &check, nullptr) == SQLITE_OK &&
            check && sqlite3_stmt_readonly(check);
        sqlite3_finalize(check);
        if (!plain)
            return readers;
        const QByteArray file = m_sqlite.fileOf(m_database).toUtf8();
        for (const Params& params : parts) {
            QVector<QVariant> values = detail::markerValues(statement.second, params);
            for (const QVariant& v : values)
                if (!directlyBindable(v))
                    return {};
            readers.push_back(std::make_unique<PartReader>(file, text, std::move(values)));
        }
        return readers;
    }

    // A part of a statement read on a connection of its own, opened at the first row on the thread that
    // reads it (opening reads the schema: a few milliseconds each, which the parts then spend at once).
    class PartReader final : public RowReader
    {
    public:
        PartReader(QByteArray file, QByteArray text, QVector<QVariant> values)
            : m_file(std::move(file)), m_text(std::move(text)), m_values(std::move(values))
        {
        }

        const QStringList& columns() const override { return open().columns(); }
        bool next() override { return open().next(); }
        bool isNull(int column) const override { return m_reader->isNull(column); }
        qint64 integer(int column) const override { return m_reader->integer(column); }
        QVariant take(int column) override { return m_reader->take(column); }
        bool textBytes(int column, QByteArrayView& bytes) override
        {
            return m_reader->textBytes(column, bytes);
        }

    private:
        RowReader& open() const
        {
            if (m_reader)
                return *m_reader;
            sqlite3* h = nullptr;
            if (sqlite3_open_v2(m_file.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                nullptr) != SQLITE_OK) {
                const EngineError e = failure(h);
                sqlite3_close(h);
                throw e;
            }
            sqlite3_busy_timeout(h, kBusyTimeoutMs);
            installScalarFunctions(h);
            // Its pages are read through a map of the file rather than copied into a cache of its own.
            sqlite3_exec(h, "PRAGMA query_only = 1; PRAGMA mmap_size = 2147483648", nullptr, nullptr,
                         nullptr);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v3(h, m_text.constData(), int(m_text.size()), 0, &st, nullptr) != SQLITE_OK) {
                const EngineError e = failure(h);
                sqlite3_finalize(st);
                sqlite3_close(h);
                throw e;
            }
            for (int i = 0; i < m_values.size(); ++i)
                bind(st, i + 1, m_values[i]);
            m_reader = std::make_unique<SqliteRowReader>(h, st, &SqliteConnection::failure, true);
            return *m_reader;
        }

        QByteArray m_file;
        QByteArray m_text;
        QVector<QVariant> m_values;
        mutable std::unique_ptr<SqliteRowReader> m_reader;
    };

    // A restore's rows go one prepared single-row statement at a time straight into SQLite, each value
    // bound from the file's own bytes: inside a transaction that is far quicker than the driver's binding,
    // which copies every value twice.
    std::unique_ptr<RowLoader> loadRows(const QString& table, const QStringList& columns) override
    {
        sqlite3* h = handle();
        if (!h)
            return QtSqlConnection::loadRows(table, columns);
        beforeStatement();
        const QString sql = u"INSERT INTO %1 (%2) VALUES (?%3)"_s.arg(
            table, columns.join(u", "_s), QString(u", ?"_s).repeated(columns.size() - 1));
        if (m_insertSql != sql) {
            dropInsertStatement();
            m_insert = preparedToKeep(h, sql);
            m_insertSql = sql;
        }
        return std::make_unique<InsertLoader>(*this, h, int(columns.size()));
    }

    void dropReadStatements() override
    {
        for (sqlite3_stmt* st : std::as_const(m_read))
            sqlite3_finalize(st);
        m_read.clear();
        ++m_readGeneration;
        dropInsertStatement();
    }

private:
    static constexpr int kReadStatementCache = 128;

    static bool directlyBindable(const QVariant& v)
    {
        switch (v.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return true;
        default:
            return v.isNull();
        }
    }

    static void bind(sqlite3_stmt* st, int at, const QVariant& v)
    {
        if (v.isNull()) {
            sqlite3_bind_null(st, at);
            return;
        }
        switch (v.metaType().id()) {
        case QMetaType::Double:
            sqlite3_bind_double(st, at, v.toDouble());
            break;
        case QMetaType::QString: {
            // The database holds UTF-8: Qt's conversion is quicker than SQLite's own from UTF-16.
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            sqlite3_bind_blob(st, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_int64(st, at, v.toLongLong());
            break;
        }
    }

    sqlite3* handle() const
    {
        const QSqlDatabase d = db();
        if (!d.isOpen() || !d.driver())
            return nullptr;
        const QVariant v = d.driver()->handle();
        if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3* const*>(v.constData());
    }

    static EngineError failure(sqlite3* h)
    {
        const QString message = QString::fromUtf8(sqlite3_errmsg(h));
        return EngineError(Phase::Execute, message, constraintFromMessage(message), false,
                           QString::number(sqlite3_errcode(h)));
    }

    // `sql` prepared to be kept across many uses; null for a text of blanks and comments.
    static sqlite3_stmt* preparedToKeep(sqlite3* h, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        const int rc = sqlite3_prepare_v3(h, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                          &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            throw failure(h);
        }
        return st;
    }

    class InsertLoader final : public RowLoader
    {
    public:
        InsertLoader(SqliteConnection& owner, sqlite3* h, int columns)
            : m_owner(owner), m_h(h), m_columns(columns)
        {
        }
        // The statement must not keep pointers to the caller's bytes. (A connection closed meanwhile
        // has finalised it.)
        ~InsertLoader() override
        {
            if (m_owner.m_insert)
                sqlite3_clear_bindings(m_owner.m_insert);
        }

        void add(const LoadValue* values) override
        {
            // The session's end is looked for now and then, not at every row.
            if ((++m_rows & 4095) == 0)
                m_owner.beforeStatement();
            sqlite3_stmt* const insert = m_owner.m_insert;
            if (!insert)
                throw EngineError(Phase::Execute, u"The connection was closed during the load."_s, {}, true);
            for (int i = 0; i < m_columns; ++i) {
                const LoadValue& v = values[i];
                // A null pointer would bind NULL: an empty text or blob keeps a pointer of its own.
                const char* bytes = v.bytes.isEmpty() ? "" : v.bytes.data();
                switch (v.kind) {
                case LoadValue::Null:
                    sqlite3_bind_null(insert, i + 1);
                    break;
                case LoadValue::Integer:
                    sqlite3_bind_int64(insert, i + 1, v.integer);
                    break;
                case LoadValue::Real:
                    sqlite3_bind_double(insert, i + 1, v.real);
                    break;
                case LoadValue::Text:
                    sqlite3_bind_text(insert, i + 1, bytes, int(v.bytes.size()), SQLITE_STATIC);
                    break;
                case LoadValue::Bytes:
                    sqlite3_bind_blob(insert, i + 1, bytes, int(v.bytes.size()), SQLITE_STATIC);
                    break;
                }
            }
            if (sqlite3_step(insert) != SQLITE_DONE) {
                const EngineError e = failure(m_h);
                sqlite3_reset(insert);
                throw e;
            }
            sqlite3_reset(insert);
        }

        void finish() override {}

    private:
        SqliteConnection& m_owner;
        sqlite3* m_h;
        int m_columns;
        quint32 m_rows = 0;
    };

    void dropInsertStatement()
    {
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
        m_insertSql.clear();
    }

    QHash<QString, sqlite3_stmt*> m_read;
    quint64 m_readGeneration = 0; // moves on each time m_read is emptied
    sqlite3_stmt* m_insert = nullptr;
    QString m_insertSql;

    void runPlain(const QString& sql) override
    {
        QtSqlConnection::runPlain(sql);
        if (sql == dialect().beginTransaction() || sql == dialect().beginSnapshot()) {
            sqlite3* h = handle();
            m_lockedAtBegin = h && sql == dialect().beginTransaction();
            m_changesAtBegin = h ? sqlite3_total_changes64(h) : -1;
        }
    }

    static bool startsWithWord(const QString& sql, const char* word)
    {
        qsizetype i = 0;
        while (i < sql.size() && sql.at(i).isSpace())
            ++i;
        return QStringView(sql).mid(i).startsWith(QLatin1String(word), Qt::CaseInsensitive);
    }

    bool masterAttached() const { return m_attached.contains(kMasterDb.toLower()); }

    // Detaches every database but the master, which each opening attaches anyway.
    bool detachOthers()
    {
        QSqlQuery q(db());
        for (const QString& name : QSet<QString>(m_attached)) {
            if (name == kMasterDb.toLower())
                continue;
            if (!q.exec(u"DETACH DATABASE %1"_s.arg(name)))
                return false;
            m_attached.remove(name);
        }
        return true;
    }

    // No statement left but the kept ones, none of them open (it would hold a read of an old state), no
    // transaction, no temporary table.
    bool idle(sqlite3* h, const SqliteEngine::KeptStatements& kept)
    {
        for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
            if (sqlite3_stmt_busy(st) || std::find(kept.begin(), kept.end(), st) == kept.end())
                return false;
        if (!sqlite3_get_autocommit(h))
            return false;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT 1 FROM temp.sqlite_master LIMIT 1", -1, &st, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(st);
            return false;
        }
        const bool none = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        return none;
    }

    void openBackend() override
    {
        m_settingsChanged = false;
        if (!m_freshHandle && !m_sqlite.inMemory()) {
            const bool withMaster = m_database.compare(kMasterDb, Qt::CaseInsensitive) != 0 &&
                                    m_sqlite.databases().contains(kMasterDb);
            const QString idle = m_sqlite.takeIdleHandle(m_database, withMaster, m_read);
            if (!idle.isEmpty()) {
                const QString own = m_qtName; // never opened: the name stays free
                m_qtName = idle;
                m_attached.clear();
                if (withMaster)
                    m_attached.insert(kMasterDb.toLower());
                if (isOpen())
                    return;
                QtSqlConnection::close();
                m_qtName = own;
                m_attached.clear();
            }
        }
        const QString path = m_sqlite.fileOf(m_database);
        openDriver(u"QSQLITE"_s, [&](QSqlDatabase& d) {
            d.setDatabaseName(path);
            QString options = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kBusyTimeoutMs);
            if (m_sqlite.inMemory())
                options += u";QSQLITE_OPEN_URI"_s;
            d.setConnectOptions(options);
        });
        m_attached.clear();
        installScalarFunctions(db());
        if (m_sqlite.m_checkpointer)
            if (sqlite3* h = handle())
                m_sqlite.m_checkpointer->watch(h);
        QSqlQuery q(db());
        q.exec(u"PRAGMA foreign_keys = ON"_s);
        if (!m_sqlite.inMemory())
            q.exec(m_sqlite.durableWrites() ? u"PRAGMA synchronous = FULL"_s : u"PRAGMA synchronous = OFF"_s);
        // A year's lists read the same pages again and again; the default 2 MiB cache read them back from
        // the file at every opening. Pages are taken only as they are read.
        q.exec(u"PRAGMA cache_size = -65536"_s);
        // The master database is reached from every connection (sessions, companies); attaching it now
        // keeps it reachable inside transactions, where SQLite refuses an ATTACH.
        if (m_database.compare(kMasterDb, Qt::CaseInsensitive) != 0 &&
            m_sqlite.databases().contains(kMasterDb))
            attach(kMasterDb);
    }

    void attach(const QString& name)
    {
        if (m_attached.contains(name.toLower()))
            return;
        if (inTransaction())
            throw EngineError(Phase::Execute,
                              u"Database '%1' must be reached before the transaction starts."_s.arg(name));
        QSqlQuery q(db());
        q.prepare(u"ATTACH DATABASE ? AS %1"_s.arg(name));
        q.bindValue(0, m_sqlite.fileOf(name));
        if (!q.exec())
            throw translate(q.lastError(), Phase::Execute);
        if (!m_sqlite.inMemory())
            q.exec(
                u"PRAGMA %1.synchronous = %2"_s.arg(name, m_sqlite.durableWrites() ? u"FULL"_s : u"OFF"_s));
        m_attached.insert(name.toLower());
    }

    SqliteEngine& m_sqlite;
    QSet<QString> m_attached;
    bool m_freshHandle = false;     // reopen(): neither an idle handle taken nor this one kept
    bool m_settingsChanged = false; // a PRAGMA ran: the handle is not handed on
    // The outermost transaction took the write lock when it began, and the changes made before it.
    bool m_lockedAtBegin = false;
    sqlite3_int64 m_changesAtBegin = -1;
    quint64 m_seenEpoch = 0;
    QElapsedTimer m_sinceCheck;
};

SqliteEngine::SqliteEngine(const EngineConfig& config)
    : Engine(config), m_home(QThread::currentThread()), m_process(QCoreApplication::applicationPid())
{
    m_memory = config.dataFolder == u":memory:";
    if (!m_memory) {
        m_checkpointer = std::make_unique<WalCheckpointer>(config.durableWrites);
        if (config.dataFolder.isEmpty())
            throw EngineError(Phase::Connect, u"No data folder is configured for the installation."_s);
        if (!QDir().mkpath(config.dataFolder))
            throw EngineError(Phase::Connect,
                              u"The data folder %1 cannot be created."_s.arg(config.dataFolder));
    }
}

SqliteEngine::~SqliteEngine()
{
    closeIdleHandles();
    for (auto it = m_memoryKeepers.begin(); it != m_memoryKeepers.end(); ++it) {
        const QString qtName = it->connectionName();
        it->close();
        *it = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName);
    }
}

namespace
{
constexpr int kIdleHandles = 4;
}

SqliteEngine::FileStamp SqliteEngine::stampOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
}

bool SqliteEngine::idleHandlesHere() const
{
    // A handle belongs to the thread that opened it; a forked process must not use its parent's files.
    return !m_memory && QThread::currentThread() == m_home && QCoreApplication::applicationPid() == m_process;
}

void SqliteEngine::closeIdle(const IdleHandle& h)
{
    for (sqlite3_stmt* st : h.statements)
        sqlite3_finalize(st);
    QSqlDatabase::database(h.qtName, false).close();
    QSqlDatabase::removeDatabase(h.qtName);
}

QString SqliteEngine::takeIdleHandle(const QString& database, bool masterAttached, KeptStatements& statements)
{
    if (!idleHandlesHere())
        return {};
    QMutexLocker lock(&m_mutex);
    for (qsizetype i = m_idle.size() - 1; i >= 0; --i) {
        const IdleHandle& h = m_idle.at(i);
        if (h.database.compare(database, Qt::CaseInsensitive) != 0)
            continue;
        const IdleHandle taken = m_idle.takeAt(i);
        const FileStamp file = stampOf(fileOf(taken.database));
        const FileStamp master = masterAttached ? stampOf(fileOf(kMasterDb)) : FileStamp{};
        // The file replaced or changed outside the log since (a restore, a copy): a new handle reads it.
        if (file == FileStamp{} || file != taken.file || master != taken.master) {
            closeIdle(taken);
            return {};
        }
        statements = taken.statements;
        return taken.qtName;
    }
    return {};
}

bool SqliteEngine::keepIdleHandle(const QString& qtName, const QString& database, bool masterAttached,
                                  const KeptStatements& statements)
{
    if (!idleHandlesHere())
        return false;
    const FileStamp file = stampOf(fileOf(database));
    const FileStamp master = masterAttached ? stampOf(fileOf(kMasterDb)) : FileStamp{};
    if (file == FileStamp{} || (masterAttached && master == FileStamp{}))
        return false;
    IdleHandle oldest;
    {
        QMutexLocker lock(&m_mutex);
        if (m_idle.size() >= kIdleHandles)
            oldest = m_idle.takeFirst();
        m_idle.append({qtName, database, file, master, statements});
    }
    if (!oldest.qtName.isEmpty())
        closeIdle(oldest);
    return true;
}

void SqliteEngine::closeIdleHandles(const QString& database)
{
    QList<IdleHandle> closing;
    {
        QMutexLocker lock(&m_mutex);
        const bool all = database.isEmpty() || database.compare(kMasterDb, Qt::CaseInsensitive) == 0;
        for (qsizetype i = m_idle.size() - 1; i >= 0; --i)
            if (all || m_idle.at(i).database.compare(database, Qt::CaseInsensitive) == 0)
                closing << m_idle.takeAt(i);
    }
    // Closing the parent's files from a forked process would release its locks.
    if (QCoreApplication::applicationPid() != m_process)
        return;
    for (const IdleHandle& h : closing)
        closeIdle(h);
}

void SqliteEngine::finishCheckpoints()
{
    if (m_checkpointer)
        m_checkpointer->drain();
}

QString SqliteEngine::fileOf(const QString& name) const
{
    if (m_memory)
        return u"file:vxmem_%1_%2?mode=memory&cache=shared"_s.arg(quintptr(this), 0, 16).arg(name.toLower());
    return QDir(m_config.dataFolder)
        .filePath(const_cast<SqliteEngine*>(this)->canonicalName(name) + u".db"_s);
}

QString SqliteEngine::canonicalName(const QString& name)
{
    for (const QString& n : databases())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

QStringList SqliteEngine::databases()
{
    if (m_memory) {
        QMutexLocker lock(&m_mutex);
        return m_memoryDatabases;
    }
    QStringList out;
    const QFileInfoList files = QDir(m_config.dataFolder).entryInfoList({u"*.db"_s}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        out << f.completeBaseName();
    return out;
}

std::unique_ptr<Connection> SqliteEngine::open(const QString& database, bool withSession,
                                               const SessionInfo& who)
{
    if (m_memory && !databaseExists(database))
        createEmptyDatabase(database);
    if (!databaseExists(database))
        throw EngineError(Phase::Connect, u"Cannot open database \"%1\". The login failed."_s.arg(database),
                          {}, true);
    auto c = std::make_unique<SqliteConnection>(*this, canonicalName(database));
    if (withSession && !m_memory) {
        c->registerSession(who);
        dropDeadSessionRows(*c);
    }
    return c;
}

std::unique_ptr<Connection> SqliteEngine::connect(const QString& database, const SessionInfo& session)
{
    return open(database, true, session);
}

void SqliteEngine::createEmptyDatabase(const QString& name)
{
    if (m_memory) {
        QMutexLocker lock(&m_mutex);
        if (m_memoryDatabases.contains(name, Qt::CaseInsensitive))
            return;
        // An in-memory database lives while a connection holds it.
        const QString qtName = u"vx_keep_%1_%2"_s.arg(quintptr(this), 0, 16).arg(name);
        QSqlDatabase keeper = QSqlDatabase::addDatabase(u"QSQLITE"_s, qtName);
        keeper.setDatabaseName(
            u"file:vxmem_%1_%2?mode=memory&cache=shared"_s.arg(quintptr(this), 0, 16).arg(name.toLower()));
        keeper.setConnectOptions(u"QSQLITE_OPEN_URI"_s);
        if (!keeper.open())
            throw EngineError(Phase::Connect, keeper.lastError().text());
        m_memoryKeepers.insert(name.toLower(), keeper);
        m_memoryDatabases << name;
        return;
    }
    closeIdleHandles(name);
    const QString path = QDir(m_config.dataFolder).filePath(name + u".db"_s);
    sqlite3* h = nullptr;
    int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(h, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_close(h);
    if (rc != SQLITE_OK) {
        QFile::remove(path);
        throw EngineError(Phase::Execute, u"Database '%1' cannot be created: %2"_s.arg(name, error));
    }
}

QString SqliteEngine::spareFileName(DatabaseKind kind)
{
    const QByteArray digest =
        QCryptographicHash::hash(schemas().fingerprint(kind).toUtf8(), QCryptographicHash::Sha1).toHex();
    return kindName(kind) + u'-' + QString::fromLatin1(digest) + u".db"_s;
}

bool SqliteEngine::takeSpareDatabase(const QString& name, DatabaseKind kind)
{
    if (m_memory || m_config.spareFolder.isEmpty())
        return false;
    const QString spare = QDir(m_config.spareFolder).filePath(spareFileName(kind));
    // A spare with a log beside it may be open or half-written: only a closed, checkpointed file is copied.
    if (!QFileInfo::exists(spare) || QFileInfo::exists(spare + u"-wal"_s))
        return false;
    closeIdleHandles(name);
    const QString path = QDir(m_config.dataFolder).filePath(name + u".db"_s);
    if (!QFile::copy(spare, path)) {
        QFile::remove(path);
        return false;
    }
    // The copy's own creation time, on a plain handle: an engine connection would also read the master's
    // schema to attach it.
    const QByteArray now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s).toUtf8();
    sqlite3* h = nullptr;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(h, "UPDATE VX_DbInfo SET Created = ?", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(st, 1, now.constData(), int(now.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    sqlite3_close(h);
    if (rc != SQLITE_OK) {
        dropDatabase(name);
        throw EngineError(Phase::Execute, u"Database '%1' cannot be created: %2"_s.arg(name, error));
    }
    return true;
}

void SqliteEngine::dropDatabase(const QString& name)
{
    if (!databaseExists(name))
        throw EngineError(Phase::Execute,
                          u"Cannot drop the database '%1', because it does not exist."_s.arg(name));
    if (m_memory) {
        QMutexLocker lock(&m_mutex);
        auto it = m_memoryKeepers.find(name.toLower());
        if (it != m_memoryKeepers.end()) {
            const QString qtName = it->connectionName();
            it->close();
            m_memoryKeepers.erase(it);
            QSqlDatabase::removeDatabase(qtName);
        }
        m_memoryDatabases.removeIf(
            [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        return;
    }
    closeIdleHandles(name);
    const QString path = fileOf(name);
    const auto paused = m_checkpointer->pause(QFileInfo(path).absoluteFilePath().toUtf8());
    QFile::remove(path + u"-wal"_s);
    QFile::remove(path + u"-shm"_s);
    if (!QFile::remove(path))
        throw EngineError(Phase::Execute, u"The file of database '%1' cannot be removed."_s.arg(name));
}

void SqliteEngine::replaceDatabase(const QString& source, const QString& target)
{
    if (!databaseExists(source))
        throw EngineError(Phase::Execute, u"Database '%1' does not exist."_s.arg(source));
    if (!databaseExists(target))
        createEmptyDatabase(target);
    closeIdleHandles(target);
    // The online backup interface writes the target in one transaction of its own, so connections that
    // have it open see either the old or the new contents, never a mix, and never a stale unlinked file.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(fileOf(source).toUtf8().constData(), &src, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(fileOf(target).toUtf8().constData(), &dst, flags, nullptr);
    QString error;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(dst, kBusyTimeoutMs);
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            error = QString::fromUtf8(sqlite3_errmsg(dst));
            rc = SQLITE_ERROR;
        } else {
            do {
                rc = sqlite3_backup_step(b, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    QThread::msleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
            else
                error = QString::fromUtf8(sqlite3_errmsg(dst));
        }
    } else {
        error = QString::fromUtf8(sqlite3_errmsg(src ? src : dst));
    }
    sqlite3_close(src);
    sqlite3_close(dst);
    if (rc != SQLITE_OK)
        throw EngineError(Phase::Execute, u"Database '%1' cannot be replaced: %2"_s.arg(target, error));
    dropDatabase(source);
}

QStringList SqliteEngine::tableNames(const QString& database)
{
    auto c = open(database, false, {});
    QStringList out;
    const ResultSet r = c->query(uR"sql(
            SELECT name FROM sqlite_master WHERE type = 'table'
            AND name NOT LIKE 'sqlite_%' ORDER BY rowid)sql"_s);
    for (const Row& row : r.rows)
        out << row[0].toString();
    return out;
}

QString SqliteEngine::serverVersion()
{
    return u"SQLite "_s + QString::fromLatin1(sqlite3_libversion());
}

void SqliteEngine::vacuum(const QString& name)
{
    auto c = open(name, false, {});
    c->exec(u"VACUUM"_s);
}

QStringList SqliteEngine::checkIntegrity(const QString& name)
{
    auto c = open(name, false, {});
    QStringList faults;
    // Only the database itself: the master database the connection attaches is checked on its own.
    for (const Row& row : c->query(u"PRAGMA main.integrity_check"_s).rows)
        if (const QString line = row.value(0).toString(); line != u"ok"_s)
            faults << line;
    return faults;
}

void SqliteEngine::rebuildIndexes(const QString& name)
{
    auto c = open(name, false, {});
    for (const QString& table : tableNames(name))
        if (sqltext::isPlainIdentifier(table))
            c->exec(u"REINDEX main.%1"_s.arg(table));
}

void SqliteEngine::analyze(const QString& name)
{
    auto c = open(name, false, {});
    c->exec(u"ANALYZE main"_s);
}

bool SqliteEngine::setNextIdentity(Connection& c, const QString& table, qint64 next)
{
    // An IDENTITY column is AUTOINCREMENT here: its counter row in sqlite_sequence gives the next key
    // (one above the row's value, or above the largest key when that is higher).
    const QVariant spelled = c.scalar(uR"sql(
        SELECT name FROM main.sqlite_master WHERE type = 'table' AND lower(name) = lower(:T)
        AND sql LIKE '%AUTOINCREMENT%')sql"_s,
                                      {{u"T"_s, table}});
    if (spelled.isNull())
        return false;
    const Params p{{u"T"_s, spelled}, {u"S"_s, next - 1}};
    if (c.exec(uR"sql(UPDATE main.sqlite_sequence SET seq = :S WHERE name = :T)sql"_s, p) == 0)
        c.exec(uR"sql(INSERT INTO main.sqlite_sequence (name, seq) VALUES (:T, :S))sql"_s, p);
    return true;
}

QStringList SqliteEngine::textColumns(Connection& c, const QString& table)
{
    QStringList out;
    const ResultSet r = c.query(uR"sql(
        SELECT name FROM pragma_table_info(:T, 'main')
        WHERE upper(type) = 'TEXT' OR upper(type) LIKE '%CHAR%' ORDER BY cid)sql"_s,
                                {{u"T"_s, table}});
    for (const Row& row : r.rows)
        out << row[0].toString();
    return out;
}

qint64 SqliteEngine::databaseSize(const QString& name)
{
    if (!databaseExists(name))
        throw EngineError(Phase::Execute, u"Database '%1' does not exist."_s.arg(name));
    if (m_memory) {
        auto c = open(name, false, {});
        return c
            ->scalar(uR"sql(
            SELECT page_count * page_size
            FROM pragma_page_count(), pragma_page_size())sql"_s)
            .toLongLong();
    }
    const QString path = fileOf(name);
    return QFileInfo(path).size() + QFileInfo(path + u"-wal"_s).size();
}

QString SqliteEngine::killMarker(int spid) const
{
    return QDir(m_config.dataFolder).filePath(u".killed/%1"_s.arg(spid));
}

bool SqliteEngine::kill(int spid)
{
    if (m_memory || !databaseExists(kMasterDb))
        return false;
    bool live = false;
    for (const SessionRow& s : sessions())
        live = live || s.spid == spid;
    if (!live)
        return false;
    QDir().mkpath(QDir(m_config.dataFolder).filePath(u".killed"_s));
    QFile marker(killMarker(spid));
    if (!marker.open(QIODevice::WriteOnly))
        throw EngineError(Phase::Execute,
                          u"The session %1 cannot be ended: %2"_s.arg(spid).arg(marker.errorString()));
    marker.close();
    ++killEpoch;
    return true;
}

namespace
{

// When the process `pid` started, in seconds since the epoch; 0 where the system does not say.
qint64 processStart(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the program's name, which is in parentheses and may hold spaces: the start time,
    // in clock ticks since boot, is the 20th of them.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return 0;
    bool ok = false;
    const qint64 ticks = fields[19].toLongLong(&ok);
    if (!ok)
        return 0;
    static const qint64 bootTime = [] {
        QFile f(u"/proc/stat"_s);
        if (!f.open(QIODevice::ReadOnly))
            return qint64(0);
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("btime "))
                return l.mid(6).trimmed().toLongLong();
        return qint64(0);
    }();
    const long perSecond = sysconf(_SC_CLK_TCK);
    return bootTime > 0 && perSecond > 0 ? bootTime + ticks / perSecond : 0;
}

// SQLite serves one computer: a session of this computer whose process has ended is dead, and so is one
// whose process number now belongs to a process started after the session's login (numbers are reused
// after a restart). Decided by reading only, so that a caller's transaction never waits on it.
bool processGone(const QString& host, qint64 pid, const QString& loginTime)
{
    if (host != QSysInfo::machineHostName() || pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    const QDateTime login = QDateTime::fromString(loginTime, u"yyyy-MM-dd HH:mm:ss"_s);
    const qint64 started = processStart(pid);
    if (!login.isValid() || started <= 0)
        return false;
    // The login is written in local time to the second after the process began: a start later than that
    // is another's. Near a clock change the written time may stand for either of two instants an hour
    // apart, so there the start must be later by more than the hour.
    qint64 slack = 1;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData change = zone.nextTransition(login.addSecs(-2 * 3600));
        if (change.atUtc.isValid() && qAbs(change.atUtc.secsTo(login)) <= 2 * 3600)
            slack += 3600;
    }
    return started > login.toSecsSinceEpoch() + slack;
}

} // namespace

void SqliteEngine::purgeDeadSessions(Connection&)
{
    // Nothing here: the session list decides liveness by reading (sessionOwnerGone), since its caller may
    // hold a write transaction on the master database; the dead rows go when a session is opened.
}

void SqliteEngine::dropDeadSessionRows(Connection& c)
{
    // Best effort, without waiting: another process writing to the master database keeps them until the
    // next opening. No session row, no master database to clean (an installation being made).
    if (c.sessionId() == 0)
        return;
    const ResultSet rows =
        c.query(uR"sql(SELECT SessionId, Host, Pid, LoginTime FROM VX_MDB.VX_Session)sql"_s);
    QList<int> dead;
    QList<int> gone;
    for (const Row& r : rows.rows) {
        const int id = r[0].toInt();
        if (id == c.sessionId())
            continue;
        const bool ownerGone = processGone(r[1].toString(), r[2].toLongLong(), r[3].toString());
        if (ownerGone || sessionEnded(id))
            dead << id;
        if (ownerGone)
            gone << id;
    }
    if (dead.isEmpty())
        return;
    c.exec(u"PRAGMA busy_timeout = 0"_s);
    try {
        for (const int id : std::as_const(dead))
            c.exec(uR"sql(DELETE FROM VX_MDB.VX_Session WHERE SessionId = :Id)sql"_s, {{u"Id"_s, id}});
        for (const int id : std::as_const(gone))
            QFile::remove(killMarker(id));
    } catch (const EngineError&) {
    }
    c.exec(u"PRAGMA busy_timeout = %1"_s.arg(kBusyTimeoutMs));
}

bool SqliteEngine::sessionEnded(int spid)
{
    return QFile::exists(killMarker(spid));
}

std::unique_lock<std::mutex> SqliteEngine::holdCheckpoints()
{
    return m_checkpointer ? m_checkpointer->hold() : std::unique_lock<std::mutex>();
}

bool SqliteEngine::sessionOwnerGone(const SessionRow& s)
{
    return processGone(s.host, s.pid, s.loginTime);
}

} // namespace engine

namespace engine
{

namespace
{

// The tables whose key is an AUTOINCREMENT rowid, as declared (only these keep a last id of their own).
QStringList autoincrementTables(Connection& c)
{
    QStringList out;
    for (const Row& r : c.query(uR"sql(
            SELECT name FROM main.sqlite_master
            WHERE type = 'table' AND UPPER(sql) LIKE '%AUTOINCREMENT%')sql"_s)
                            .rows)
        out << r[0].toString();
    return out;
}

bool hasSequenceTable(Connection& c)
{
    return c.scalar(uR"sql(SELECT COUNT(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence')sql"_s)
               .toInt() > 0;
}

} // namespace

void SqliteEngine::resetIdentities(Connection& c, const QHash<QString, qint64>& floors)
{
    // An explicit id already moved its table's last id past itself; only a floor above it is left to set.
    if (floors.isEmpty())
        return;
    const bool sequences = hasSequenceTable(c);
    for (const QString& table : autoincrementTables(c)) {
        const qint64 floor = floors.value(table.toLower(), 0);
        if (floor <= 0 || !sequences)
            continue;
        const QVariant have = c.scalar(uR"sql(SELECT seq FROM main.sqlite_sequence WHERE name = :T)sql"_s,
                                       {{u"T"_s, table}});
        if (have.isNull())
            c.exec(uR"sql(INSERT INTO main.sqlite_sequence (name, seq) VALUES (:T, :F))sql"_s,
                   {{u"T"_s, table}, {u"F"_s, floor}});
        else if (have.toLongLong() < floor)
            c.exec(uR"sql(UPDATE main.sqlite_sequence SET seq = :F WHERE name = :T)sql"_s,
                   {{u"T"_s, table}, {u"F"_s, floor}});
    }
}

QHash<QString, qint64> SqliteEngine::identityMarks(Connection& c)
{
    QHash<QString, qint64> marks;
    if (!hasSequenceTable(c))
        return marks;
    for (const Row& r : c.query(uR"sql(SELECT name, seq FROM main.sqlite_sequence)sql"_s).rows)
        marks.insert(r[0].toString().toLower(), r[1].toLongLong());
    return marks;
}

} // namespace engine

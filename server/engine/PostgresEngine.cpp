/*
 * Keeps the program's databases as schemas of one PostgreSQL database, listed in
 * public.vx_database, and puts a connection into one of them through its search path. Ordinary
 * statements go through Qt's driver, while bulk loading and large or parallel reads use the libpq
 * handle beneath it. A closed connection may leave its backend on the engine's idle list, where
 * the next one opened looks first. Administrative work shares one connection on the engine's home
 * thread; other threads and forked processes get their own through Admin.
 */
#include "PostgresEngine.h"

#include "Numbering.h"

#include "PostgresRows.h"
#include "QtSqlConnection.h"
#include "SchemaRegistry.h"
#include "SqlText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <libpq-fe.h>

#include <charconv>
#include <optional>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

namespace
{

// The schema of the engine's own tables. The administrative connection is opened with it in place
// of a database name, which schemaOf() recognises.
const QString kAdminSchema = u"public"_s;

// Takes the quoted name after the word constraint out of a server message, for errors that bring
// no separate constraint field. The schema registry then supplies the spelling; a message without
// such a name gives an empty string.
QString constraintFromMessage(const QString& message)
{
    static const QRegularExpression re(uR"(constraint \"([^\"]+)\")"_s);
    const auto m = re.match(message);
    return m.hasMatch() ? schemas().constraintSpelling(m.captured(1)) : QString();
}

} // namespace

// One session on the server. m_lost decides its end: a session marked lost is really closed, a
// healthy one may be handed to the engine for reuse.
class PostgresConnection final : public QtSqlConnection, public DirectRowSource, public ParallelRowSource
{
public:
    PostgresConnection(PostgresEngine& engine, const QString& database)
        : QtSqlConnection(engine, database), m_pg(engine)
    {
        // A call made by the base constructor would not reach this class's override, so the
        // session is opened here.
        openBackend();
    }

    ~PostgresConnection() override
    {
        // Closing runs statements through the engine hooks, which exist only while this object does.
        try {
            // An exception that left the destructor would end the program, so a failed goodbye to
            // the server is dropped.
            close();
        } catch (...) {
        }
    }

    // A healthy backend outside a transaction goes back to the engine for the next connection, its session
    // state cleared: prepared statements, temporary tables, advisory locks, the search path.
    void close() override
    {
        // Makes a second close harmless: the destructor calls close() again, and after a hand-over
        // m_qtName is a name that Qt does not know.
        if (!QSqlDatabase::contains(m_qtName))
            return;
        if (isOpen() && !m_lost && transactionDepth() == 0) {
            unregisterSession();
            dropStatements();
            QSqlQuery q(db());
            // The chain stops at the first reset that fails, and such a backend is closed for good
            // below instead of being kept.
            const bool clean = q.exec(uR"sql(SELECT pg_advisory_unlock_all())sql"_s) &&
                               q.exec(u"DISCARD TEMP"_s) && q.exec(u"SET search_path TO public"_s);
            // Releases the query's hold on the connection before the engine takes over its name.
            q = QSqlQuery();
            if (clean && m_pg.keepIdleBackend(m_qtName)) {
                // The old name now belongs to the engine's idle list. A name made from this
                // object's address keeps later calls on this object away from that backend.
                m_qtName = u"vx_conn_given_%1"_s.arg(quintptr(this), 0, 16);
                return;
            }
        }
        QtSqlConnection::close();
    }

    void useDatabase(const QString& name) override
    {
        const QString canonical = m_pg.canonical(name);
        if (canonical.isEmpty())
            throw EngineError(Phase::Connect, u"Database '%1' does not exist."_s.arg(name));
        dropStatements();
        // The path is changed before m_database, so if the server refuses, the object still names
        // the database it is in.
        setSearchPath(canonical);
        m_database = canonical;
        if (m_registered)
            moveSession();
    }

protected:
    QString adapt(const QString& sql) override
    {
        // `Db..Table` is the server's default-schema form; here it is `Db.Table`.
        if (!sql.contains(QLatin1String("..")))
            return sql;
        // Each qualifier is mapped to itself, so the names stay as they are and the rewriting
        // changes only the dots.
        QHash<QString, QString> map;
        for (const QString& q : sqltext::qualifiers(sql))
            map.insert(q, q);
        return sqltext::rewriteQualifiers(sql, map);
    }

    // Noting the loss here, although the function is const, is what later keeps close() from
    // handing a dead backend to the engine.
    EngineError translate(const QSqlError& error, Phase phase) const override
    {
        // The server's own words are preferred; the general text is used when the failure came
        // from the driver and the server said nothing.
        const QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        const bool lost = lostConnection(error);
        if (lost)
            m_lost = true;
        return EngineError(phase, message.trimmed(), constraintFromMessage(message), lost,
                           error.nativeErrorCode());
    }

    bool lostConnection(const QSqlError& error) const override
    {
        const QString code = error.nativeErrorCode();
        // Class 08 holds connection exceptions; the 57P codes report a backend ended by an
        // administrator, a crash shutdown, and a server not yet accepting connections.
        if (code.startsWith(QLatin1String("08")) || code == u"57P01" || code == u"57P02" || code == u"57P03")
            return true;
        if (error.type() == QSqlError::ConnectionError)
            return true;
        // A broken socket often brings no SQLSTATE, so the wording used by libpq and the server is
        // compared as well.
        const QString t = error.text();
        for (const char* s :
             {"server closed the connection", "no connection to the server", "terminating connection",
              "connection not open", "could not send data", "could not receive data", "SSL SYSCALL"})
            if (t.contains(QLatin1String(s), Qt::CaseInsensitive))
                return true;
        // A statement on a dead socket reports no text at all; ask the driver.
        return !db().isOpen();
    }

    qint64 backendPid() override { return m_backendPid; }
    bool prepareWithoutValues() const override { return false; }

    // A restore's rows go in through one COPY per table on the driver's own session, kept open while the
    // file is read: the server takes rows while the next ones are decoded, and the values travel in COPY's
    // text form without being bound one by one.
    std::unique_ptr<RowLoader> loadRows(const QString& table, const QStringList& columns) override
    {
        PGconn* pg = handle();
        // Loud rather than a silent fall-back to statements many times slower.
        if (!pg)
            throw EngineError(Phase::Execute, u"The PostgreSQL driver gave no libpq connection to load "
                                              "the rows of %1 through."_s.arg(table));
        beforeStatement();
        // The constructor puts the session into COPY mode, so this connection can run no other
        // statement until the loader is finished or destroyed.
        return std::make_unique<CopyLoader>(*this, pg, table, columns);
    }

    // Large lists (a year's lines for a report) are read through libpq itself; see PostgresRows.
    std::unique_ptr<RowReader> openRowReader(const QString& sql, const Params& params,
                                             RowFetch fetch) override
    {
        if (!isOpen())
            return nullptr; // the ordinary reading says so
        const auto& statement = parsed(sql);
        // Without a value when the parameters cannot be put into libpq's form; the null reader
        // returned below then leaves the reading to the ordinary path.
        const std::optional<PostgresParams> values =
            postgresParams(detail::markerValues(statement.second, params));
        PGconn* pg = handle();
        if (!values || !pg)
            return nullptr;
        const QString text = adapt(sqltext::stripDefaultSchema(statement.first));
        // A statement that writes is never run here: a fall-back to the driver would run it twice.
        if (text.contains(writesData()))
            return nullptr;
        beforeStatement();
        try {
            // libpq's placeholders are $1, $2 and so on. The streamed reader below keeps a
            // callback that uses this connection, so it must not outlive it.
            const QByteArray numbered = sqltext::numberedMarkers(text).toUtf8();
            // A cursor lives only inside a transaction block; its batches' faults reach the reader later.
            if (fetch == RowFetch::Streamed && transactionDepth() > 0)
                return streamPostgresRows(pg, numbered, *values,
                                          [this, pg](const PGresult* r) { return failure(r, pg); });
            return readPostgresRows(pg, numbered, *values, [&](const PGresult* r) { return failure(r, pg); });
        } catch (const EngineError&) {
            // Closing at once makes isOpen() tell the truth to the next caller. As m_lost is set,
            // close() does not offer the backend for reuse.
            if (m_lost)
                close();
            throw;
        }
    }

    // The parts are read on sessions of their own that import this transaction's snapshot, exported as it
    // stands: they see what it sees only while it has written nothing (its own writes are not in the
    // snapshot) and is no savepoint deep (a subtransaction exports none). A statement this session cannot
    // parse is left to it, to report the fault; the check runs under a savepoint so that it costs the
    // transaction nothing.
    std::vector<std::unique_ptr<RowReader>> openParallelReaders(const QString& sql,
                                                                const QVector<Params>& parts) override
    {
        std::vector<std::unique_ptr<RowReader>> readers;
        PGconn* pg = handle();
        // An empty list is no error here: it tells the caller to read the parts by other means.
        if (!pg || m_lost || transactionDepth() != 1)
            return readers;
        const auto& statement = parsed(sql);
        const QString text = adapt(sqltext::stripDefaultSchema(statement.first));
        if (text.contains(writesData()))
            return readers;
        // All parts share one statement text and differ in their values alone. A single set that
        // libpq cannot take gives up the whole parallel read, so no part is read twice.
        QVector<PostgresParams> values;
        for (const Params& params : parts) {
            std::optional<PostgresParams> v = postgresParams(detail::markerValues(statement.second, params));
            if (!v)
                return readers;
            values << std::move(*v);
        }
        const QByteArray numbered = sqltext::numberedMarkers(text).toUtf8();
        beforeStatement();
        // Runs a command that returns no rows. For several commands in one string PQexec gives the
        // last result, which is why the rollback and release below can travel together.
        const auto plain = [&](const char* command) {
            PGresult* r = PQexec(pg, command);
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            return ok;
        };
        if (!plain("SAVEPOINT vx_parts"))
            return readers;
        // Parsing under the empty name checks syntax, tables and columns without running anything;
        // with no types given, the server infers those of the parameters.
        PGresult* check = PQprepare(pg, "", numbered.constData(), 0, nullptr);
        const bool parses = PQresultStatus(check) == PGRES_COMMAND_OK;
        PQclear(check);
        // A failed parse puts the transaction into its error state, in which later statements are
        // refused. Rolling back to the savepoint lifts that, and the release then leaves no
        // subtransaction open before the export.
        if (!plain(parses ? "RELEASE SAVEPOINT vx_parts"
                          : "ROLLBACK TO SAVEPOINT vx_parts; RELEASE SAVEPOINT vx_parts") ||
            !parses)
            return readers;
        // The second column is true while the transaction has no id assigned, meaning that it has
        // written nothing. The exported snapshot can be imported only until this transaction ends,
        // so the transaction has to stay open while the readers start.
        PGresult* r = PQexec(pg, "SELECT pg_export_snapshot(), txid_current_if_assigned() IS NULL");
        const bool exported =
            PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQgetvalue(r, 0, 1)[0] == 't';
        // Copied because PQclear() frees the text that PQgetvalue() points to.
        const QByteArray snapshot = exported ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
        PQclear(r);
        if (!exported)
            return readers;
        const EngineConfig& cfg = m_pg.config();
        // Keywords and values pair up by position, so an entry added to one list needs its partner
        // at the same place in the other.
        PostgresPart where;
        where.keywords = {
            "host",           "port", "dbname", "user", "password", "connect_timeout", "application_name",
            "client_encoding"};
        where.values = {cfg.host.toUtf8(),
                        QByteArray::number(cfg.port),
                        cfg.database.toUtf8(),
                        cfg.user.toUtf8(),
                        cfg.password.toUtf8(),
                        "10",
                        "outlet",
                        "UTF8"};
        where.schema = schemaOf(m_database).toUtf8();
        where.snapshot = snapshot;
        // The readers come back in the order of `parts`, so a caller can join the results in that
        // order.
        for (PostgresParams& v : values)
            readers.push_back(postgresPartReader(where, numbered, std::move(v)));
        return readers;
    }

private:
    // Matches whole words anywhere in the text, so a column named Updated passes, while the word
    // delete inside a quoted text does not. Such a false match only sends the statement down the
    // ordinary path.
    static const QRegularExpression& writesData()
    {
        static const QRegularExpression writes(uR"(\b(INSERT|UPDATE|DELETE|MERGE|TRUNCATE)\b)"_s,
                                               QRegularExpression::CaseInsensitiveOption);
        return writes;
    }

    // The administrative name maps to itself; other names go through the engine's own mapping from
    // database to schema.
    QString schemaOf(const QString& database) const
    {
        return database.compare(kAdminSchema, Qt::CaseInsensitive) == 0 ? kAdminSchema
                                                                        : PostgresEngine::schemaOf(database);
    }

    void openBackend() override
    {
        m_lost = false;
        // An idle backend of the engine, if one answers; a backend ended meanwhile is dropped.
        for (QString idle = m_pg.takeIdleBackend(); !idle.isEmpty(); idle = m_pg.takeIdleBackend()) {
            const QString own = m_qtName; // never opened: the name stays free
            // This object takes over the idle connection's name, so db() now leads to that
            // backend.
            m_qtName = idle;
            try {
                QSqlQuery q(db());
                // The query proves that the backend still answers and fetches its process id,
                // which belongs to the backend and so changes with it.
                if (q.exec(uR"sql(SELECT pg_backend_pid())sql"_s) && q.next()) {
                    m_backendPid = q.value(0).toLongLong();
                    q = QSqlQuery();
                    // The last user left the path at public. If setting it fails, the exception is
                    // caught below and the next idle backend is tried.
                    setSearchPath(m_database);
                    return;
                }
            } catch (const EngineError&) {
            }
            // m_qtName still names the dead connection here, so that is the one closed; the
            // object's own name is put back afterwards for the next attempt.
            QtSqlConnection::close();
            m_qtName = own;
            m_lost = false; // that backend's loss, not the next one's
        }
        const EngineConfig& cfg = m_pg.config();
        openDriver(u"QPSQL"_s, [&](QSqlDatabase& d) {
            d.setHostName(cfg.host);
            d.setPort(cfg.port);
            d.setDatabaseName(cfg.database);
            d.setUserName(cfg.user);
            d.setPassword(cfg.password);
            d.setConnectOptions(u"connect_timeout=10;application_name=outlet"_s);
        });
        QSqlQuery q(db());
        // Keeps notices, such as the one for a table that already exists, from being sent. close()
        // does not reset this, so a reused backend still has it.
        q.exec(u"SET client_min_messages = warning"_s);
        if (q.exec(uR"sql(SELECT pg_backend_pid())sql"_s) && q.next())
            m_backendPid = q.value(0).toLongLong();
        setSearchPath(m_database);
    }

    void setSearchPath(const QString& database)
    {
        const QString schema = schemaOf(database);
        // SET takes no bound parameters. The schema name goes into the text itself and must
        // therefore be a plain identifier.
        if (!sqltext::isPlainIdentifier(schema))
            throw EngineError(Phase::Connect, u"'%1' is not a database name."_s.arg(database));
        QSqlQuery q(db());
        // translate() also marks the session lost when the failure was the connection's, not the
        // name's.
        if (!q.exec(u"SET search_path TO %1"_s.arg(schema)))
            throw translate(q.lastError(), Phase::Connect);
    }

    // One mebibyte, 1,048,576 bytes: rows are gathered up to this size before they go to libpq.
    static constexpr size_t kCopyChunk = 1 << 20;

    PGconn* handle() const
    {
        const QSqlDatabase d = db();
        if (!d.isOpen() || !d.driver())
            return nullptr;
        // Qt 6 names the handle's type after the struct behind libpq's typedef ("pg_conn*"), earlier
        // versions after the typedef.
        const QVariant v = d.driver()->handle();
        // The type's name is checked before the cast below, since a QVariant of another type would
        // be read as a pointer that it does not hold.
        if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0))
            return nullptr;
        // The variant stores the pointer itself, so its data is the address of a PGconn*, not the
        // connection.
        return *static_cast<PGconn* const*>(v.constData());
    }

    // Feeds one COPY from start to end: the constructor opens it, add() collects rows, and
    // finish() sends the rest and reads the verdict. m_open is true while the COPY still has to be
    // ended. The loader uses its owner to build errors, so the connection must outlive it.
    class CopyLoader final : public RowLoader
    {
    public:
        CopyLoader(PostgresConnection& owner, PGconn* pg, const QString& table, const QStringList& columns)
            : m_owner(owner), m_pg(pg), m_columns(int(columns.size()))
        {
            // COPY keeps the given values of identity columns, as OVERRIDING SYSTEM VALUE would.
            const QByteArray sql = u"COPY %1 (%2) FROM STDIN"_s.arg(table, columns.join(u", "_s)).toUtf8();
            PGresult* start = PQexec(pg, sql.constData());
            if (PQresultStatus(start) != PGRES_COPY_IN) {
                // The error is built before PQclear(), as it reads its fields from the result.
                const EngineError e = owner.failure(start, pg);
                PQclear(start);
                throw e;
            }
            PQclear(start);
            m_open = true;
            // The extra 64 KiB leave room for the row that crosses the limit, so the buffer seldom
            // has to grow.
            m_buffer.reserve(kCopyChunk + (64 << 10));
        }

        ~CopyLoader() override
        {
            // Unfinished: the server drops what it took, and the connection leaves the COPY state.
            if (m_open)
                end("the restore was abandoned");
        }

        void add(const LoadValue* values) override
        {
            // `values` must hold one entry per column, in the order given to the constructor. The
            // integer 7, a null and the text ab become 7, a tab, \N, a tab, ab and a newline.
            for (int i = 0; i < m_columns; ++i) {
                if (i)
                    m_buffer += '\t';
                append(values[i]);
            }
            m_buffer += '\n';
            // Tested after a complete row, so a chunk ends at a row's end and may exceed the limit
            // by part of the last row.
            if (m_buffer.size() >= kCopyChunk)
                send();
        }

        void finish() override
        {
            // If the server has refused the rows, send() throws from here with the server's error,
            // and the ending below is not reached.
            if (!m_buffer.empty())
                send();
            end(nullptr);
        }

    private:
        // A refusal of the server ends the COPY on its side; the next send then fails and its error is read.
        void send()
        {
            // A result of 1 means that libpq took the data, not that the server accepted the rows;
            // faults in them appear when the COPY is ended.
            const int sent = PQputCopyData(m_pg, m_buffer.data(), int(m_buffer.size()));
            m_buffer.clear();
            if (sent != 1)
                end(nullptr);
        }

        // Throws unless the server took every row (never when abandoning).
        void end(const char* abandoned)
        {
            // Cleared before anything can throw, so the destructor does not end the same COPY a
            // second time.
            m_open = false;
            // Refused when the server already ended the COPY; its error is among the results then.
            PQputCopyEnd(m_pg, abandoned);
            std::optional<EngineError> error;
            bool done = false;
            // The results are read until libpq returns null, since the connection accepts no new
            // command before that. The first error is kept.
            while (PGresult* r = PQgetResult(m_pg)) {
                if (PQresultStatus(r) == PGRES_COMMAND_OK)
                    done = true;
                else if (!error)
                    error = m_owner.failure(r, m_pg);
                PQclear(r);
            }
            // This path runs in the destructor, so the results are read but an error is not
            // thrown.
            if (abandoned)
                return;
            if (error)
                throw *error;
            // Neither success nor an error among the results: the fault is the connection's, and
            // failure() takes its text from there.
            if (!done)
                throw m_owner.failure(nullptr, m_pg);
        }

        // COPY's text form: tab-separated, \N for null, backslash escapes, bytea as hex.
        void append(const LoadValue& v)
        {
            switch (v.kind) {
            case LoadValue::Null:
                m_buffer += "\\N";
                return;
            case LoadValue::Integer:
                appendNumber(v.integer);
                return;
            case LoadValue::Real:
                appendNumber(v.real);
                return;
            case LoadValue::Bytes: {
                static constexpr char kHex[] = "0123456789abcdef";
                // Writes two backslashes and an x. COPY's unescaping removes one of them, leaving
                // \x, the prefix of bytea's hex form.
                m_buffer += "\\\\x";
                // Each byte becomes two digits: 0x1F gives 1 from its upper four bits and f from
                // its lower four. The cast to quint8 keeps bytes above 127 from turning into a
                // negative index.
                for (const char ch : v.bytes) {
                    m_buffer += kHex[quint8(ch) >> 4];
                    m_buffer += kHex[quint8(ch) & 15];
                }
                return;
            }
            case LoadValue::Text:
                break;
            }
            // `run` marks the start of the stretch not yet copied, so ordinary text is appended in
            // blocks. For ab, newline, cd the loop appends ab and then a backslash and n; cd
            // follows after the loop.
            const char* run = v.bytes.data();
            const char* const last = run + v.bytes.size();
            for (const char* p = run; p != last; ++p) {
                const char ch = *p;
                if (ch != '\\' && ch != '\n' && ch != '\r' && ch != '\t' && ch != '\0')
                    continue;
                m_buffer.append(run, p);
                // The next stretch begins after the special character, which is therefore written
                // only in its escaped form, or not at all.
                run = p + 1;
                // No text column holds a NUL (an older backup's text may carry one): it is left out.
                if (ch == '\0')
                    continue;
                m_buffer += '\\';
                m_buffer += ch == '\n' ? 'n' : ch == '\r' ? 'r' : ch == '\t' ? 't' : '\\';
            }
            m_buffer.append(run, last);
        }

        template <typename T> void appendNumber(T value)
        {
            // The shortest text that reads back as the same number.
            char text[32];
            // to_chars ignores the locale, so the decimal sign is always a point. It writes no
            // terminator; written.ptr marks the end. A 64-bit integer needs at most 20 characters
            // and a double's shortest form 24.
            const auto written = std::to_chars(text, text + sizeof text, value);
            m_buffer.append(text, written.ptr);
        }

        PostgresConnection& m_owner;
        PGconn* m_pg;
        int m_columns;
        bool m_open = false;
        std::string m_buffer;
    };

    // Does for libpq results what translate() does for Qt's errors. `r` may be null, when the
    // connection has failed without giving a result; the text then comes from the connection.
    EngineError failure(const PGresult* r, PGconn* pg) const
    {
        const char* text = r ? PQresultErrorMessage(r) : nullptr;
        const QString message = QString::fromUtf8(text && *text ? text : PQerrorMessage(pg)).trimmed();
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const char* constraint = r ? PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME) : nullptr;
        const QString code = QString::fromLatin1(state ? state : "");
        // Judged by the state of the connection rather than by the error code, so a refused
        // statement on a live session is not taken for a loss.
        const bool lost = PQstatus(pg) != CONNECTION_OK;
        if (lost)
            m_lost = true;
        // The constraint field is exact and comes first; the message is searched only when the
        // server sent no such field.
        return EngineError(Phase::Execute, message,
                           constraint ? schemas().constraintSpelling(QString::fromUtf8(constraint))
                                      : constraintFromMessage(message),
                           lost, code);
    }

    PostgresEngine& m_pg;
    qint64 m_backendPid = 0;
    // Mutable because the const functions that build errors set it. It stays set until
    // openBackend() starts a new session.
    mutable bool m_lost = false;
};

// Remembers the creating thread and process. The shared administrative connection and the idle
// list are used only there, as a Qt connection belongs to the thread that opened it.
PostgresEngine::PostgresEngine(const EngineConfig& config)
    : Engine(config), m_home(QThread::currentThread()), m_process(QCoreApplication::applicationPid())
{
    // Needs the server at once, so an unreachable one makes the constructor throw.
    auto c = admin();
    c->exec(
        uR"sql(CREATE TABLE IF NOT EXISTS public.vx_database (name TEXT PRIMARY KEY, created TEXT NOT NULL))sql"_s);
}

PostgresEngine::~PostgresEngine()
{
    // The order matters: closing the administrative connection may put its backend on the idle
    // list, which is emptied right after.
    m_admin.reset();
    closeIdleBackends();
}

namespace
{
// With four kept already, a fifth backend is closed by its connection.
constexpr int kIdleBackends = 4;
}

QString PostgresEngine::takeIdleBackend()
{
    // A forked process shares the idle sockets with its parent: a session of its own, or the two would
    // talk over one backend (and the child's transaction would outlive it in the parent's socket).
    if (QThread::currentThread() != m_home || QCoreApplication::applicationPid() != m_process)
        return {};
    QMutexLocker lock(&m_mutex);
    // The most recently returned backend is taken first; an empty name tells the caller to open a
    // new session.
    return m_idle.isEmpty() ? QString() : m_idle.takeLast();
}

bool PostgresEngine::keepIdleBackend(const QString& qtName)
{
    // A backend of another thread or process is refused here, and its connection then closes it
    // itself.
    if (QThread::currentThread() != m_home || QCoreApplication::applicationPid() != m_process)
        return false;
    QMutexLocker lock(&m_mutex);
    if (m_idle.size() >= kIdleBackends)
        return false;
    m_idle << qtName;
    return true;
}

void PostgresEngine::closeIdleBackends()
{
    QStringList idle;
    {
        // The list is taken over under the lock and its connections are closed after the lock is
        // released, so others need not wait for the closing.
        QMutexLocker lock(&m_mutex);
        idle.swap(m_idle);
    }
    // Closing the parent's sockets from a forked process would end the parent's sessions.
    if (QCoreApplication::applicationPid() != m_process)
        return;
    for (const QString& name : idle) {
        // The false argument keeps Qt from opening the connection just to close it. The temporary
        // handle is gone before removeDatabase(), which warns about connections still in use.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

// Lends out an administrative connection for the object's life. The number of exceptions in flight
// is noted so that the destructor can tell whether it runs because of a new one.
PostgresEngine::Admin::Admin(PostgresEngine& engine)
    : m_engine(engine), m_exceptions(std::uncaught_exceptions())
{
    // Outside the home thread or process the object gets a connection of its own, which ends with
    // it; m_shared is not set on this path.
    if (QThread::currentThread() != engine.m_home || QCoreApplication::applicationPid() != engine.m_process) {
        m_own = std::make_unique<PostgresConnection>(engine, kAdminSchema);
        m_connection = m_own.get();
        return;
    }
    // Held until the destructor. Nested calls on the home thread take it again, as vacuum() does
    // when it calls tableNames() while holding its own Admin.
    engine.m_adminMutex.lock();
    try {
        if (!engine.m_admin)
            engine.m_admin = std::make_unique<PostgresConnection>(engine, kAdminSchema);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the lock has to be
        // released here.
        engine.m_adminMutex.unlock();
        throw;
    }
    ++engine.m_adminDepth;
    m_connection = engine.m_admin.get();
    m_shared = true;
}

PostgresEngine::Admin::~Admin()
{
    if (!m_shared)
        return;
    // More exceptions in flight than at the start means that the scope is being left by a failure,
    // and the shared session may be dead or half-way through something. Exceptions caught within
    // the scope, as in checkIntegrity(), do not count.
    if (std::uncaught_exceptions() > m_exceptions)
        m_engine.m_adminBroken = true;
    // Only the outermost call closes it: an inner one's caller is still using it.
    if (--m_engine.m_adminDepth == 0 && m_engine.m_adminBroken) {
        // The shared connection is dropped, and the next admin() call opens another.
        m_engine.m_adminBroken = false;
        m_engine.m_admin.reset();
    }
    m_engine.m_adminMutex.unlock();
}

PostgresEngine::Admin PostgresEngine::admin()
{
    // The object is built directly in the caller's place, so the lock and the depth are taken
    // once.
    return Admin(*this);
}

std::unique_ptr<Connection> PostgresEngine::open(const QString& database, bool withSession,
                                                 const SessionInfo& who)
{
    // Uses the registered spelling from here on, so a connection opened as MAIN carries the name
    // Main if it was created so.
    const QString name = canonical(database);
    // An unknown name is reported as a lost connection, in the same way as a server that cannot be
    // reached.
    if (name.isEmpty())
        throw EngineError(Phase::Connect, u"Cannot open database \"%1\". The login failed."_s.arg(database),
                          {}, true);
    auto c = std::make_unique<PostgresConnection>(*this, name);
    // kill() opens its connection without a session, so that it does not register itself among
    // those it looks through.
    if (withSession)
        c->registerSession(who);
    return c;
}

std::unique_ptr<Connection> PostgresEngine::connect(const QString& database, const SessionInfo& session)
{
    return open(database, true, session);
}

QStringList PostgresEngine::databases()
{
    auto c = admin();
    QStringList out;
    for (const Row& r : c->query(uR"sql(SELECT name FROM public.vx_database ORDER BY name)sql"_s).rows)
        out << r[0].toString();
    // The lock is taken after the query, so other users of the cache do not wait for the server.
    QMutexLocker lock(&m_mutex);
    m_names = out;
    m_namesValid = true;
    return out;
}

// Names are cached: every connect needs one, and a look-up costs a server connection. Another
// workstation's new database is found by the refresh on a miss.
QString PostgresEngine::canonical(const QString& name)
{
    for (int pass = 0; pass < 2; ++pass) {
        {
            QMutexLocker lock(&m_mutex);
            // A cache marked invalid counts as a miss and leads to the refresh below.
            if (m_namesValid)
                for (const QString& n : m_names)
                    if (n.compare(name, Qt::CaseInsensitive) == 0)
                        return n;
        }
        // Refreshes once, after which the second pass looks again; an unknown name therefore costs
        // a query on each call.
        if (pass == 0)
            databases();
    }
    return {};
}

bool PostgresEngine::databaseExists(const QString& name)
{
    return !canonical(name).isEmpty();
}

void PostgresEngine::forget()
{
    QMutexLocker lock(&m_mutex);
    // The old list stays in memory but is not consulted until databases() has filled it anew.
    m_namesValid = false;
}

void PostgresEngine::createEmptyDatabase(const QString& name)
{
    auto c = admin();
    // PostgreSQL can roll back schema changes, so the schema and its entry in the list appear
    // together or not at all.
    Transaction tx(*c);
    c->exec(uR"sql(CREATE SCHEMA %1)sql"_s.arg(schemaOf(name)));
    c->exec(uR"sql(INSERT INTO public.vx_database (name, created) VALUES (:Name, :Now))sql"_s,
            {{u"Name"_s, name}, {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    tx.commit();
    // Follows the commit: a refresh between an earlier call and the commit would have cached the
    // list without the new name.
    forget();
}

// Gives a new database a schema prepared in advance instead of building one. False means that none
// fits, and the caller has to create the database itself.
bool PostgresEngine::takeSpareDatabase(const QString& name, DatabaseKind kind)
{
    auto c = admin();
    // The table of spares is optional, and asking for it by name this way raises no error when it
    // is missing.
    if (c->scalar(uR"sql(SELECT to_regclass('public.vx_spare') IS NOT NULL)sql"_s).toBool() == false)
        return false;
    Transaction tx(*c);
    // Two workstations asking together get different spares, as a row locked by one is skipped by
    // the other. The fingerprint keeps out spares made for a different state of the schema.
    const QVariant spare =
        c->scalar(uR"sql(
            SELECT name FROM public.vx_spare WHERE kind = :Kind AND fingerprint = :Fingerprint
            ORDER BY name LIMIT 1 FOR UPDATE SKIP LOCKED)sql"_s,
                  {{u"Kind"_s, kindName(kind)}, {u"Fingerprint"_s, schemas().fingerprint(kind)}});
    if (spare.isNull() || !sqltext::isPlainIdentifier(spare.toString()))
        return false;
    const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // Renaming the schema takes its tables, indexes and sequences along without copying anything.
    c->exec(uR"sql(ALTER SCHEMA %1 RENAME TO %2)sql"_s.arg(schemaOf(spare.toString()), schemaOf(name)));
    c->exec(uR"sql(DELETE FROM public.vx_spare WHERE name = :Spare)sql"_s, {{u"Spare"_s, spare}});
    c->exec(uR"sql(INSERT INTO public.vx_database (name, created) VALUES (:Name, :Now))sql"_s,
            {{u"Name"_s, name}, {u"Now"_s, now}});
    // The spare recorded the time of its own making; the new database gets the present one, the
    // same as in the list.
    c->exec(uR"sql(UPDATE %1.VX_DbInfo SET Created = :Now)sql"_s.arg(schemaOf(name)), {{u"Now"_s, now}});
    tx.commit();
    forget();
    return true;
}

void PostgresEngine::dropDatabase(const QString& name)
{
    // The name is looked up without regard to case and must be a plain identifier, since its
    // schema name goes into the DROP statement's text.
    if (!databaseExists(name) || !sqltext::isPlainIdentifier(name))
        throw EngineError(Phase::Execute,
                          u"Cannot drop the database '%1', because it does not exist."_s.arg(name));
    auto c = admin();
    Transaction tx(*c);
    c->exec(uR"sql(DROP SCHEMA IF EXISTS %1 CASCADE)sql"_s.arg(schemaOf(name)));
    // Both sides are lowered because the caller's spelling may differ from the registered one.
    c->exec(uR"sql(DELETE FROM public.vx_database WHERE lower(name) = lower(:Name))sql"_s,
            {{u"Name"_s, name}});
    tx.commit();
    forget();
}

void PostgresEngine::replaceDatabase(const QString& source, const QString& target)
{
    // Only the source has to exist; the target may be new.
    if (!databaseExists(source) || !sqltext::isPlainIdentifier(source) || !sqltext::isPlainIdentifier(target))
        throw EngineError(Phase::Execute, u"Database '%1' does not exist."_s.arg(source));
    auto c = admin();
    // One transaction: other sessions see the old schema or the new one under the target's name.
    Transaction tx(*c);
    // The rename below needs the target's name to be free.
    c->exec(uR"sql(DROP SCHEMA IF EXISTS %1 CASCADE)sql"_s.arg(schemaOf(target)));
    c->exec(uR"sql(ALTER SCHEMA %1 RENAME TO %2)sql"_s.arg(schemaOf(source), schemaOf(target)));
    c->exec(uR"sql(DELETE FROM public.vx_database WHERE lower(name) = lower(:Name))sql"_s,
            {{u"Name"_s, source}});
    // A target that was listed before keeps its row and its creation time; only a new one gets a
    // row here.
    c->exec(
        uR"sql(
            INSERT INTO public.vx_database (name, created) VALUES (:Name, :Now)
            ON CONFLICT (name) DO NOTHING)sql"_s,
        {{u"Name"_s, target}, {u"Now"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    tx.commit();
    forget();
}

QStringList PostgresEngine::tableNames(const QString& database)
{
    auto c = admin();
    QStringList out;
    // Kind r means ordinary tables, which leaves out indexes, views and sequences. Ordering by oid
    // follows the order of creation as long as the server's oid counter has not wrapped.
    const ResultSet r = c->query(uR"sql(
            SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = :Schema AND c.relkind = 'r' ORDER BY c.oid)sql"_s,
                                 {{u"Schema"_s, schemaOf(database)}});
    for (const Row& row : r.rows)
        out << row[0].toString();
    return out;
}

QString PostgresEngine::serverVersion()
{
    auto c = admin();
    return c->scalar(uR"sql(SELECT version())sql"_s).toString();
}

void PostgresEngine::vacuum(const QString& name)
{
    // VACUUM is refused inside a transaction block, so no Transaction is opened around the loop.
    auto c = admin();
    for (const QString& t : tableNames(name))
        c->exec(u"VACUUM %1.%2"_s.arg(schemaOf(name), t));
}

QStringList PostgresEngine::checkIntegrity(const QString& name)
{
    if (!databaseExists(name) || !sqltext::isPlainIdentifier(name))
        throw EngineError(Phase::Execute, u"Database '%1' does not exist."_s.arg(name));
    auto c = admin();
    const QString schema = schemaOf(name);
    QStringList faults;
    // Each row cast to text reads every column through, TOAST included; a damaged page fails the read.
    for (const QString& table : tableNames(name)) {
        if (!sqltext::isPlainIdentifier(table))
            continue;
        // Caught for each table, so one that cannot be read becomes a line in the result and the
        // others are still checked.
        try {
            c->scalar(u"SELECT COUNT(*) FROM (SELECT CAST(t AS text) FROM %1.%2 t) r"_s.arg(schema, table));
        } catch (const EngineError& e) {
            faults << u"%1: %2"_s.arg(table, e.serverMessage());
        }
    }
    // The extension's functions live in the schema it was created in, which need not be on the path.
    const QString amcheck = c->scalar(uR"sql(
        SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
        WHERE e.extname = 'amcheck')sql"_s)
                                .toString();
    // Without the extension there is no schema to call into, and the table faults found so far are
    // the whole answer.
    if (!sqltext::isPlainIdentifier(amcheck))
        return faults;
    // bt_index_check() accepts only valid B-tree indexes; another kind would raise an error and be
    // listed as a fault.
    const ResultSet indexes = c->query(uR"sql(
        SELECT i.relname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid
        JOIN pg_am a ON a.oid = i.relam JOIN pg_namespace n ON n.oid = i.relnamespace
        WHERE n.nspname = :Schema AND a.amname = 'btree' AND x.indisvalid ORDER BY i.relname)sql"_s,
                                       {{u"Schema"_s, schema}});
    for (const Row& row : indexes.rows) {
        const QString index = row[0].toString();
        try {
            c->query(uR"sql(SELECT %1.bt_index_check(CAST(:Index AS regclass)))sql"_s.arg(amcheck),
                     {{u"Index"_s, schema + u'.' + index}});
        } catch (const EngineError& e) {
            faults << u"%1: %2"_s.arg(index, e.serverMessage());
        }
    }
    return faults;
}

void PostgresEngine::rebuildIndexes(const QString& name)
{
    if (!databaseExists(name) || !sqltext::isPlainIdentifier(name))
        throw EngineError(Phase::Execute, u"Database '%1' does not exist."_s.arg(name));
    // The temporary Admin lives to the end of this statement, so the connection stays locked
    // during the rebuild. No transaction is opened, because REINDEX SCHEMA does not run inside
    // one.
    admin()->exec(u"REINDEX SCHEMA %1"_s.arg(schemaOf(name)));
}

// Reclaims dead rows as vacuum() does and also renews the statistics from which the server plans
// its queries.
void PostgresEngine::analyze(const QString& name)
{
    auto c = admin();
    for (const QString& t : tableNames(name))
        c->exec(u"VACUUM ANALYZE %1.%2"_s.arg(schemaOf(name), t));
}

bool PostgresEngine::setNextIdentity(Connection& c, const QString& table, qint64 next)
{
    const QString schema = schemaOf(c.database());
    const QVariant column = c.scalar(uR"sql(
        SELECT column_name FROM information_schema.columns
        WHERE table_schema = :Schema AND lower(table_name) = lower(:T) AND is_identity = 'YES')sql"_s,
                                     {{u"Schema"_s, schema}, {u"T"_s, table}});
    // False means that the table has no identity column, or that the schema has no such table.
    if (column.isNull())
        return false;
    // The false argument makes `next` itself the next id: 500 gives 500, not 501. The column comes
    // from the catalogue because the function compares it exactly, while the table's name is read
    // like an identifier.
    c.query(uR"sql(SELECT setval(pg_get_serial_sequence(:Table, :Column), :Next, false))sql"_s,
            {{u"Table"_s, schema + u'.' + table.toLower()}, {u"Column"_s, column}, {u"Next"_s, next}});
    return true;
}

QStringList PostgresEngine::textColumns(Connection& c, const QString& table)
{
    QStringList out;
    // The type filter covers text, varchar and char columns; the result follows their order in the
    // table.
    const ResultSet r = c.query(uR"sql(
        SELECT column_name FROM information_schema.columns
        WHERE table_schema = :Schema AND lower(table_name) = lower(:T)
        AND data_type IN ('text', 'character varying', 'character') ORDER BY ordinal_position)sql"_s,
                                {{u"Schema"_s, schemaOf(c.database())}, {u"T"_s, table}});
    for (const Row& row : r.rows)
        out << row[0].toString();
    return out;
}

qint64 PostgresEngine::databaseSize(const QString& name)
{
    auto c = admin();
    // The total size of a table includes its indexes and TOAST data, so those are not listed
    // separately, which would count them twice.
    return c
        ->scalar(uR"sql(
                SELECT COALESCE(SUM(pg_total_relation_size(c.oid)), 0) FROM pg_class c
                JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = :Schema AND c.relkind = 'r')sql"_s,
                 {{u"Schema"_s, schemaOf(name)}})
        .toLongLong();
}

bool PostgresEngine::kill(int spid)
{
    // The sessions are recorded in this database; without it there is nothing to look up.
    if (!databaseExists(kMasterDb))
        return false;
    auto master = open(kMasterDb, false, {});
    // Done before the look-up because the system reuses process ids: a stale row could name a
    // process that now serves someone else.
    purgeDeadSessions(*master);
    const QVariant backend = master->scalar(
        uR"sql(SELECT BackendPid FROM VX_Session WHERE SessionId = :Id)sql"_s, {{u"Id"_s, spid}});
    if (backend.isNull())
        return false;
    const bool ended = master
                           ->scalar(uR"sql(SELECT pg_terminate_backend(CAST(:Pid AS integer)))sql"_s,
                                    {{u"Pid"_s, backend.toLongLong()}})
                           .toBool();
    // Removed here because a terminated backend cannot delete its own row. This happens whether or
    // not the signal was sent.
    master->exec(uR"sql(DELETE FROM VX_Session WHERE SessionId = :Id)sql"_s, {{u"Id"_s, spid}});
    return ended;
}

void PostgresEngine::purgeDeadSessions(Connection& master)
{
    // The server's activity view lists the live backends, so a row whose process is not among them
    // belongs to a session that has ended.
    master.exec(uR"sql(
        DELETE FROM VX_Session
        WHERE BackendPid NOT IN (SELECT pid FROM pg_stat_activity))sql"_s);
}

namespace
{

ResultSet identityColumns(Connection& c, const QString& schema)
{
    return c.query(uR"sql(
        SELECT table_name, column_name FROM information_schema.columns
        WHERE table_schema = :Schema AND is_identity = 'YES')sql"_s,
                   {{u"Schema"_s, schema}});
}

} // namespace

// Never below what a sequence handed out already: a live database's ids of deleted rows stay used.
void PostgresEngine::resetIdentities(Connection& c, const QHash<QString, qint64>& floors)
{
    // The table names below carry no schema when the largest id is read, so the connection's
    // search path must point to its own database.
    const QString schema = schemaOf(c.database());
    for (const Row& r : identityColumns(c, schema).rows) {
        const QString table = r[0].toString();
        const QString column = r[1].toString();
        if (!sqltext::isPlainIdentifier(table) || !sqltext::isPlainIdentifier(column))
            continue;
        // With a largest id of 40, a floor of 55 and a sequence that last gave 52, the sequence is
        // set to 56 and 56 is the next id. In an empty table without a floor or earlier use the
        // next id is 1.
        c.query(uR"sql(
                SELECT setval(pg_get_serial_sequence(:Table, :Column),
                              GREATEST(COALESCE(MAX(%2), 0), CAST(:Floor AS BIGINT),
                                       COALESCE(pg_sequence_last_value(
                                           CAST(pg_get_serial_sequence(:Table, :Column) AS regclass)), 0)) + 1,
                              false)
                FROM %1)sql"_s.arg(table, column),
                {{u"Table"_s, schema + u'.' + table},
                 {u"Column"_s, column},
                 {u"Floor"_s, floors.value(table.toLower(), 0)}});
    }
    // Reads the counter rows, so a caller that raises them, as settleRestoredIds() does, has to do
    // so before this call.
    syncIdSequences(c, idSequences());
}

QHash<QString, qint64> PostgresEngine::identityMarks(Connection& c)
{
    const QString schema = schemaOf(c.database());
    QHash<QString, qint64> marks;
    for (const Row& r : identityColumns(c, schema).rows) {
        const QVariant last = c.scalar(
            uR"sql(SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence(:Table, :Column) AS regclass)))sql"_s,
            {{u"Table"_s, schema + u'.' + r[0].toString()}, {u"Column"_s, r[1].toString()}});
        // Null means that the sequence has given out nothing yet, and no mark is kept. The lowered
        // key matches the way resetIdentities() looks up its floors.
        if (!last.isNull())
            marks.insert(r[0].toString().toLower(), last.toLongLong());
    }
    return marks;
}

} // namespace engine

#pragma once

#include "Connection.h"
#include "Engine.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

namespace engine
{

// What both engines share: a Qt SQL connection, a cache of prepared statements, rows read into
// ResultSets, and server errors turned into EngineError.
class QtSqlConnection : public Connection
{
public:
    ~QtSqlConnection() override;

    bool isOpen() const override;
    void close() override;
    void reopen() override;

    // Registers (or re-registers after a reopen) the session row of this connection in the master database.
    void registerSession(const SessionInfo& who);
    void setSessionId(int id) { m_sessionId = id; }
    const SessionInfo& sessionInfo() const { return m_who; }

protected:
    QtSqlConnection(Engine& engine, const QString& database);

    Execution run(const QString& sql, const QVector<QVariant>& values, bool wantRows) override;
    void runPlain(const QString& sql) override;

    // Engine hooks.
    virtual void openBackend() = 0;
    virtual void beforeStatement() {}
    virtual QString adapt(const QString& sql) = 0; // qualifiers, attachments
    virtual EngineError translate(const QSqlError& error, Phase phase) const = 0;
    virtual bool lostConnection(const QSqlError& error) const = 0;
    virtual qint64 backendPid() { return 0; }
    // A session number whose ending still stands (SQLite's kill marker): not to be given to a new session.
    virtual bool sessionNumberEnded(int) { return false; }
    virtual bool prepareWithoutValues() const { return true; }
    // An engine may read the rows of a query itself, faster than through the Qt driver. `sql` is already
    // adapted. Answers false when it leaves the statement to the Qt driver.
    virtual bool readRows(const QString& sql, const QVector<QVariant>& values, ResultSet& out)
    {
        Q_UNUSED(sql);
        Q_UNUSED(values);
        Q_UNUSED(out);
        return false;
    }
    // Drops what readRows keeps prepared; runs before the driver closes.
    virtual void dropReadStatements() {}

    QSqlDatabase db() const;
    void openDriver(const QString& driver, const std::function<void(QSqlDatabase&)>& configure);
    void dropStatements();
    void unregisterSession();
    // Records the connection's new default database in its session row.
    void moveSession();

    QString m_qtName;
    SessionInfo m_who;
    bool m_registered = false;
    bool m_sessionWanted = false; // the connection keeps a session across reopens, kills included

private:
    struct CachedStatement {
        std::shared_ptr<QSqlQuery> query;
        quint64 lastUse = 0;
    };
    // Least recently used goes first when full: a call that runs a few more texts than the cache holds
    // would otherwise find none of them prepared on its next run.
    void keepStatement(const QString& sql, std::shared_ptr<QSqlQuery> q);

    QHash<QString, CachedStatement> m_statements;
    quint64 m_statementUses = 0;
};

// The engine tables every database carries.
void registerEngineSchema();

} // namespace engine

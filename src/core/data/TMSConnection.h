#pragma once

#include "server/engine/Engine.h"

#include <QObject>
#include <functional>
#include <memory>

// What becomes of a statement whose connection was lost; OnConnectionLost chooses.
enum class RetryMode {
    Raise,            // the loss reaches the caller as the statement's error
    Reconnect,        // the connection is opened again, then the loss reaches the caller
    ReconnectExecute, // the connection is opened again and the statement runs once more
};

// A connection of the application to one database of the installation, with the events through which
// the year connection's owner handles losses and errors.
//
// Every statement of the data-access components goes through run(), which settles a failure this way:
//
// - A lost connection (EngineError::connectionLost) is offered to OnConnectionLost with the phase of the
//   operation (Execute, Open, Refresh, TransactionStart), the mode starting at Raise. It is offered only
//   when no transaction was open as the statement started: the server has rolled that transaction back
//   with the session, so running the statement again on a new session would commit half of it. A loss
//   inside a transaction, or with no OnConnectionLost set, is reported to OnError like any other error.
//   - Raise: the error is thrown to the caller. OnError does not see it: the loss handler has dealt with
//     the user already.
//   - Reconnect: the connection is opened again (a new session; AfterConnect runs), then the error is
//     thrown: the statement did not run.
//   - ReconnectExecute: opened again, and the statement runs once more. When that run fails too, its
//     error goes to OnError; it is not offered as a loss a second time, so one statement never loops.
//   The handler may reconnect by itself (disconnect(), connect()); the connection then does not open
//   again on top of it. A failed reconnection is reported to OnError with Phase::Connect.
// - Any other error goes to OnError with `fail` true. Leaving it true throws the error to the caller;
//   false abandons the statement: nothing reaches the caller, the query stays closed and run() returns
//   false.
//
// connect() reports its failure to OnError with Phase::Connect and throws it unless OnError cleared
// `fail` (the caller then finds connected() false). A connection that never came up cannot be lost, so
// OnConnectionLost is never called with Phase::Connect. The errors thrown carry the phase of the
// component's operation.
//
// Not thread-safe: a connection belongs to the thread that made it, as its engine connection does.
class TMSConnection : public QObject
{
    Q_OBJECT
public:
    explicit TMSConnection(QObject* parent = nullptr);
    ~TMSConnection() override;

    // The settings apply from the next connect(); the connection is closed when the engine changes.
    void setEngine(engine::Engine* engine);
    engine::Engine* engine() const { return m_engine; }
    // While connected, the new database becomes the default one at once (a statement that may fail).
    void setDatabase(const QString& name);
    const QString& database() const { return m_database; }
    void setSessionInfo(const engine::SessionInfo& session);
    const engine::SessionInfo& sessionInfo() const { return m_session; }

    // Opens a new engine connection (a new session) unless connected already, then runs AfterConnect.
    void connect();
    // Closes the engine connection; an open transaction is rolled back with it.
    void disconnect();
    bool connected() const;
    // The session id of the live connection (0 when disconnected, and for databases without sessions).
    int sessionId() const;

    // The live engine connection; throws EngineError(Connect) when disconnected. A reconnection replaces
    // it, so keep the reference no longer than one statement.
    engine::Connection& engineConnection() const;

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    using Statement = std::function<void(engine::Connection&)>;
    // Runs one statement of a component under the rules above. True when it ran; false when OnError
    // abandoned it.
    bool run(engine::Phase phase, const Statement& statement);

    std::function<void(TMSConnection&, engine::Phase cause, RetryMode& mode)> OnConnectionLost;
    std::function<void(TMSConnection&, const engine::EngineError& error, bool& fail)> OnError;
    std::function<void(TMSConnection&)> AfterConnect;

private:
    engine::Connection& liveConnection(engine::Phase phase) const;
    void open(); // throws EngineError(Connect)
    bool report(const engine::EngineError& error);
    bool recoverFromLoss(engine::Phase phase, const engine::EngineError& loss, const Statement& statement);

    engine::Engine* m_engine = nullptr;
    QString m_database;
    engine::SessionInfo m_session;
    std::unique_ptr<engine::Connection> m_connection;
    quint64 m_connects = 0; // successful connects, to see whether a loss handler reconnected
};

/*
 * Owns one engine connection, passes statements to it, and turns failures into retries, events or
 * exceptions. run() tries a statement; a loss outside a transaction goes to recoverFromLoss() when
 * a handler is set, and other errors go to report(), where OnError chooses between throwing and
 * returning false. m_connects, raised by each successful open(), tells the recovery whether the
 * handler has reconnected already.
 */
#include "TMSConnection.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineError;
using engine::Phase;

namespace
{

// The error as the component's operation names it: the events and the caller see the phase of what
// they asked for, whatever step inside the engine failed.
EngineError withPhase(const EngineError& e, Phase phase)
{
    // Only the phase changes. The loss flag is carried over, since run() tests it on the renamed
    // error.
    return EngineError(phase, e.serverMessage(), e.constraint(), e.connectionLost(), e.nativeCode());
}

} // namespace

TMSConnection::TMSConnection(QObject* parent) : QObject(parent) {}

TMSConnection::~TMSConnection() = default;

void TMSConnection::setEngine(engine::Engine* engine)
{
    if (engine != m_engine)
        disconnect();
    m_engine = engine;
}

void TMSConnection::setDatabase(const QString& name)
{
    // The name is stored only once the switch has succeeded, so after an abandoned switch
    // m_database still names the old database, which a reconnection would use. A name that differs
    // only in case is stored without a statement.
    if (connected() && name.compare(m_database, Qt::CaseInsensitive) != 0) {
        if (!run(Phase::Execute, [&](engine::Connection& c) { c.useDatabase(name); }))
            return;
    }
    m_database = name;
}

void TMSConnection::setSessionInfo(const engine::SessionInfo& session)
{
    m_session = session;
}

void TMSConnection::connect()
{
    if (connected())
        return;
    // AfterConnect stays outside the try, so an error it throws is not reported as a failed
    // connect.
    try {
        open();
    } catch (const EngineError& e) {
        report(withPhase(e, Phase::Connect));
        return;
    }
    if (AfterConnect)
        AfterConnect(*this);
}

void TMSConnection::open()
{
    // The old connection goes first, so a failure further down leaves the component disconnected
    // and the count unchanged.
    m_connection.reset();
    if (!m_engine)
        throw EngineError(Phase::Connect, u"No database server is set for the connection"_s);
    if (m_database.isEmpty())
        throw EngineError(Phase::Connect, u"No database is set for the connection"_s);
    m_connection = m_engine->connect(m_database, m_session);
    ++m_connects;
}

// The move empties m_connection before close() runs, so connected() is already false while
// closing, and a second call does nothing.
void TMSConnection::disconnect()
{
    // The engine connection is dropped even when closing it fails: its session is over either way.
    if (const auto gone = std::move(m_connection))
        gone->close();
}

bool TMSConnection::connected() const
{
    return m_connection && m_connection->isOpen();
}

int TMSConnection::sessionId() const
{
    return connected() ? m_connection->sessionId() : 0;
}

engine::Connection& TMSConnection::engineConnection() const
{
    return liveConnection(Phase::Connect);
}

engine::Connection& TMSConnection::liveConnection(Phase phase) const
{
    // Never opened and lost are told apart: only an existing connection that is no longer open
    // sets the loss flag, which lets run() offer it to OnConnectionLost.
    if (!m_connection)
        throw EngineError(phase, u"The connection to database %1 is not open"_s.arg(m_database));
    if (!m_connection->isOpen())
        throw EngineError(phase, u"The connection to database %1 was lost"_s.arg(m_database), {}, true);
    return *m_connection;
}

void TMSConnection::startTransaction()
{
    run(Phase::TransactionStart, [](engine::Connection& c) { c.begin(); });
}

void TMSConnection::commit()
{
    run(Phase::Execute, [](engine::Connection& c) { c.commit(); });
}

void TMSConnection::rollback()
{
    run(Phase::Execute, [](engine::Connection& c) { c.rollback(); });
}

bool TMSConnection::inTransaction() const
{
    return m_connection && m_connection->inTransaction();
}

bool TMSConnection::run(Phase phase, const Statement& statement)
{
    // Read before the statement runs, because after a loss the connection may no longer show that
    // a transaction was open.
    const bool mayRetry = !inTransaction();
    try {
        statement(liveConnection(phase));
        return true;
    } catch (const EngineError& e) {
        const EngineError error = withPhase(e, phase);
        if (error.connectionLost() && mayRetry && OnConnectionLost)
            return recoverFromLoss(phase, error, statement);
        return report(error);
    }
}

bool TMSConnection::recoverFromLoss(Phase phase, const EngineError& loss, const Statement& statement)
{
    RetryMode mode = RetryMode::Raise;
    const quint64 connectsBefore = m_connects;
    OnConnectionLost(*this, phase, mode);
    if (mode == RetryMode::Raise)
        throw loss;

    // If the count was 3 before the handler and is 4 now, with the connection live, the handler
    // has reconnected through connect(), which also ran AfterConnect, so both steps are skipped.
    if (m_connects == connectsBefore || !connected()) {
        try {
            open();
        } catch (const EngineError& e) {
            return report(withPhase(e, Phase::Connect));
        }
        if (AfterConnect)
            AfterConnect(*this);
    }
    if (mode == RetryMode::Reconnect)
        throw loss;

    try {
        statement(liveConnection(phase));
        return true;
    } catch (const EngineError& e) {
        return report(withPhase(e, phase));
    }
}

bool TMSConnection::report(const EngineError& error)
{
    // Starts true, so without an OnError handler the error is thrown.
    bool fail = true;
    if (OnError)
        OnError(*this, error, fail);
    if (fail)
        throw error;
    return false;
}

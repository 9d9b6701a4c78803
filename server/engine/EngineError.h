#pragma once

#include <QString>
#include <stdexcept>

namespace engine
{

// The phase of data access in which a failure happened; the connection's loss and error events name it.
enum class Phase {
    Unknown,
    Execute,
    Open,
    Refresh,
    Apply,
    ServiceQuery,
    TransactionStart,
    ConnectionApply,
    Connect,
};

// The one error type of the database side. It carries the phase, the server's message, the name of the
// violated constraint (as the schema names it, e.g. "PK_Company" or "IX_Kala_Code") and whether the
// connection itself is gone (lost, killed, or the server unreachable).
class EngineError : public std::runtime_error
{
public:
    EngineError(Phase phase, const QString& serverMessage, const QString& constraint = {},
                bool connectionLost = false, const QString& nativeCode = {});

    Phase phase() const { return m_phase; }
    const QString& serverMessage() const { return m_serverMessage; }
    const QString& constraint() const { return m_constraint; }
    const QString& nativeCode() const { return m_nativeCode; }
    bool connectionLost() const { return m_connectionLost; }

private:
    Phase m_phase;
    QString m_serverMessage;
    QString m_constraint;
    bool m_connectionLost;
    QString m_nativeCode;
};

QString phaseName(Phase phase);

} // namespace engine

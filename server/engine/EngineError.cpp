#include "EngineError.h"

namespace engine {

EngineError::EngineError(Phase phase, const QString& serverMessage, const QString& constraint,
                         bool connectionLost, const QString& nativeCode)
    : std::runtime_error(serverMessage.toStdString()), m_phase(phase), m_serverMessage(serverMessage),
      m_constraint(constraint), m_connectionLost(connectionLost), m_nativeCode(nativeCode)
{
}

QString phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Unknown: return QStringLiteral("unknown");
    case Phase::Execute: return QStringLiteral("execute");
    case Phase::Open: return QStringLiteral("open");
    case Phase::Refresh: return QStringLiteral("refresh");
    case Phase::Apply: return QStringLiteral("apply");
    case Phase::ServiceQuery: return QStringLiteral("service query");
    case Phase::TransactionStart: return QStringLiteral("transaction start");
    case Phase::ConnectionApply: return QStringLiteral("connection apply");
    case Phase::Connect: return QStringLiteral("connect");
    }
    return {};
}

} // namespace engine

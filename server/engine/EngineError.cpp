/*
 * Carries a database failure from the place that met it to the code that reports it, and turns a
 * phase into the words shown for it. The message is stored twice, as the standard text behind
 * what() and as the QString that serverMessage() returns.
 */
#include "EngineError.h"

using namespace Qt::Literals::StringLiterals;

namespace engine
{

EngineError::EngineError(Phase phase, const QString& serverMessage, const QString& constraint,
                         bool connectionLost, const QString& nativeCode)
    : std::runtime_error(serverMessage.toStdString()), m_phase(phase), m_serverMessage(serverMessage),
      m_constraint(constraint), m_connectionLost(connectionLost), m_nativeCode(nativeCode)
{
}

QString phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Unknown:
        return u"unknown"_s;
    case Phase::Execute:
        return u"execute"_s;
    case Phase::Open:
        return u"open"_s;
    case Phase::Refresh:
        return u"refresh"_s;
    case Phase::Apply:
        return u"apply"_s;
    case Phase::ServiceQuery:
        return u"service query"_s;
    case Phase::TransactionStart:
        return u"transaction start"_s;
    case Phase::ConnectionApply:
        return u"connection apply"_s;
    case Phase::Connect:
        return u"connect"_s;
    }
    // Reached only by a value outside the enumerators; without a default label a compiler can warn
    // about a phase that has no case.
    return {};
}

} // namespace engine

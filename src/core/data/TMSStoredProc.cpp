/*
 * Calls a stored procedure and holds its return value, outputs and result sets, serving the first
 * set as the dataset's rows. Parameters are stored under a normalised key, and outputs are
 * searched by that same key. execProc drops the previous results before calling, so a failed call
 * never shows an older one's answer.
 */
#include "TMSStoredProc.h"

#include "StatementText.h"
#include "TMSConnection.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

using engine::Phase;

TMSStoredProc::TMSStoredProc(QObject* parent) : TMSDataSet(parent) {}

TMSStoredProc::TMSStoredProc(TMSConnection& connection, QObject* parent) : TMSStoredProc(parent)
{
    setConnection(&connection);
}

TMSStoredProc::~TMSStoredProc() = default;

void TMSStoredProc::setStoredProcName(const QString& name)
{
    // The comparison is exact: another spelling of the same procedure still clears the parameters
    // and results.
    if (name == m_name)
        return;
    close();
    m_params.clear();
    m_result = {};
    m_executed = false;
    m_name = name;
}

void TMSStoredProc::setParam(const QString& name, const QVariant& value)
{
    m_params.insert(parameterKey(name), value);
}

void TMSStoredProc::clearParams()
{
    m_params.clear();
}

namespace
{

// The procedure names its outputs as it likes ("Out", "@OUT"); the caller's spelling is matched by key.
engine::Params::const_iterator findOutput(const engine::ProcResult& result, const QString& key)
{
    // The returned iterator points into the caller's result, which must outlive it.
    for (auto it = result.outputs.constBegin(); it != result.outputs.constEnd(); ++it)
        if (parameterKey(it.key()) == key)
            return it;
    return result.outputs.constEnd();
}

} // namespace

QVariant TMSStoredProc::output(const QString& name) const
{
    const auto it = findOutput(m_result, parameterKey(name));
    return it == m_result.outputs.constEnd() ? QVariant() : it.value();
}

FieldValue TMSStoredProc::paramByName(const QString& name) const
{
    const QString key = parameterKey(name);
    // Before a completed call this is null, not 0, so a caller can tell "not run" from a procedure
    // that returned 0.
    if (key == QLatin1String("return_value"))
        return FieldValue(name, m_executed ? QVariant(m_result.returnValue) : QVariant());
    // After a call an output hides an input of the same name, even one set since.
    if (m_executed) {
        if (const auto it = findOutput(m_result, key); it != m_result.outputs.constEnd())
            return FieldValue(name, it.value());
    }
    return FieldValue(name, m_params.value(key));
}

void TMSStoredProc::execProc()
{
    if (m_name.trimmed().isEmpty())
        throw std::logic_error((describe() + u": no procedure name"_s).toStdString());
    close();
    m_result = {};
    m_executed = false;
    // Filled locally and moved into the member only when run() reports success.
    engine::ProcResult result;
    if (!requireConnection().run(Phase::Execute,
                                 [&](engine::Connection& c) { result = c.call(m_name, m_params); }))
        return;
    m_result = std::move(result);
    m_executed = true;
    if (!m_result.resultSets.isEmpty())
        setRows(m_result.resultSets.first());
}

/*
 * Keeps procedures and table functions in two hashes under one normalised key, and gives a running
 * one access to its call's parameters and result. Registration and lookup share a mutex, but
 * lookups return pointers into the hashes, so registration has to be finished before those
 * pointers are used.
 */
#include "ProcedureRegistry.h"

#include "SqlText.h"

namespace engine
{

// Params and result are held by reference, so both must outlive the context.
ProcedureContext::ProcedureContext(Connection& db, const Params& params, ProcResult& result)
    : db(db), result(result), m_params(params)
{
}

bool ProcedureContext::hasParam(const QString& name) const
{
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant ProcedureContext::param(const QString& name) const
{
    // A scan, since a keyed lookup would match case exactly; of names differing only in case, the
    // first iterated wins.
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

ResultSet ProcedureContext::table(const QString& name) const
{
    const QVariant v = param(name);
    return v.canConvert<ResultSet>() ? v.value<ResultSet>() : ResultSet{};
}

void ProcedureContext::setOutput(const QString& name, const QVariant& value)
{
    result.outputs.insert(name, value);
}

void ProcedureContext::addResultSet(ResultSet rows)
{
    result.resultSets << std::move(rows);
}

void ProcedureContext::fail(int code)
{
    // Callers such as args::money dereference an empty optional unless this throws.
    throw ProcedureRefused{code};
}

static QString key(const QString& name)
{
    return sqltext::procedureName(name).toLower();
}

void ProcedureRegistry::add(const QString& name, Procedure procedure)
{
    std::lock_guard lock(m_mutex);
    // Adding "Foo" then "foo" leaves only the second.
    m_procedures.insert(key(name), std::move(procedure));
}

void ProcedureRegistry::addFunction(const QString& name, TableFunction function)
{
    std::lock_guard lock(m_mutex);
    m_functions.insert(key(name), std::move(function));
}

const Procedure* ProcedureRegistry::procedure(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_procedures.constFind(key(name));
    return it == m_procedures.constEnd() ? nullptr : &*it;
}

const TableFunction* ProcedureRegistry::function(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_functions.constFind(key(name));
    return it == m_functions.constEnd() ? nullptr : &*it;
}

ProcedureRegistry& procedures()
{
    static ProcedureRegistry registry;
    return registry;
}

} // namespace engine

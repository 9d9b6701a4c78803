#pragma once

#include "Connection.h"

#include <QHash>
#include <functional>
#include <mutex>

namespace engine
{

// What a procedure sees of its call: the connection (inside the call's transaction), the parameters,
// and the result it fills.
class ProcedureContext
{
public:
    ProcedureContext(Connection& db, const Params& params, ProcResult& result);

    Connection& db;

    bool hasParam(const QString& name) const;
    QVariant param(const QString& name) const;  // null when not given
    ResultSet table(const QString& name) const; // a table-valued parameter; empty when not given
    void setOutput(const QString& name, const QVariant& value);
    void addResultSet(ResultSet rows);

    // Refuses the call: everything the procedure wrote is rolled back and RETURN_VALUE is `code`.
    [[noreturn]] void fail(int code);

    ProcResult& result;

private:
    const Params& m_params;
};

// Thrown by ProcedureContext::fail; the engine's call catches it.
struct ProcedureRefused {
    int code;
};

using Procedure = std::function<int(ProcedureContext&)>; // returns RETURN_VALUE
using TableFunction = std::function<ResultSet(ProcedureContext&)>;

// Stored procedures and table functions by name (case-insensitive, "dbo." and ";1" ignored).
class ProcedureRegistry
{
public:
    void add(const QString& name, Procedure procedure);
    void addFunction(const QString& name, TableFunction function);
    const Procedure* procedure(const QString& name) const;
    const TableFunction* function(const QString& name) const;

private:
    mutable std::mutex m_mutex;
    QHash<QString, Procedure> m_procedures;
    QHash<QString, TableFunction> m_functions;
};

ProcedureRegistry& procedures();

} // namespace engine

/*
 * Turns the statement lines, macros and parameters into rows or an affected-row count through the
 * connection's run(). The text is expanded just before each run, and the outcome is stored only
 * when run() returns true. Editing the SQL lines closes the dataset, while changing a parameter or
 * macro leaves the fetched rows in place until a refresh() or a new open().
 */
#include "TMSQuery.h"

#include "TMSConnection.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

using engine::Phase;

// SqlLines only stores the callback here, so close() first runs on a later edit, when the query is
// fully built.
TMSQuery::TMSQuery(QObject* parent) : TMSDataSet(parent), m_sql([this] { close(); }) {}

TMSQuery::TMSQuery(TMSConnection& connection, QObject* parent) : TMSQuery(parent)
{
    setConnection(&connection);
}

TMSQuery::~TMSQuery() = default;

void TMSQuery::setParam(const QString& name, const QVariant& value)
{
    m_params.insert(parameterKey(name), value);
}

QVariant TMSQuery::param(const QString& name) const
{
    return m_params.value(parameterKey(name));
}

void TMSQuery::clearParams()
{
    m_params.clear();
}

void TMSQuery::setMacro(const QString& name, const QString& programMadeText)
{
    m_macros.set(name, programMadeText);
}

void TMSQuery::setMacroQuoted(const QString& name, const QString& value)
{
    m_macros.setQuoted(name, value);
}

void TMSQuery::clearMacros()
{
    m_macros.clear();
}

QString TMSQuery::expandedSql() const
{
    return m_macros.expand(m_sql.text());
}

engine::ResultSet TMSQuery::fetchNarrowed(const QString& macro, const QString& extraText,
                                          const engine::Params& extraParams) const
{
    // Copies take the additions, so the query's own macros, parameters and rows stay as they are.
    // A macro holding "A=1" with the extra text " and B=2" expands to "A=1 and B=2"; an extra
    // parameter replaces one of the same key for this call.
    Macros macros = m_macros;
    macros.set(macro, m_macros.value(macro) + extraText);
    engine::Params params = m_params;
    for (auto it = extraParams.constBegin(); it != extraParams.constEnd(); ++it)
        params.insert(parameterKey(it.key()), it.value());
    const QString statement = macros.expand(m_sql.text());
    engine::ResultSet rows;
    // False means that OnError abandoned the read. Throwing keeps the caller from taking the empty
    // result for a record without rows.
    if (!requireConnection().run(Phase::Open,
                                 [&](engine::Connection& c) { rows = c.query(statement, params); }))
        throw std::runtime_error((describe() + u": the rows could not be read"_s).toStdString());
    return rows;
}

void TMSQuery::open()
{
    // An open query keeps its rows even if parameters have changed since; refresh() fetches with
    // the new ones.
    if (active())
        return;
    const QString statement = expandedSql();
    engine::ResultSet rows;
    if (requireConnection().run(Phase::Open,
                                [&](engine::Connection& c) { rows = c.query(statement, m_params); }))
        setRows(std::move(rows));
}

void TMSQuery::refresh()
{
    if (!active())
        throw std::logic_error((describe() + u": refresh of a closed query"_s).toStdString());
    const QString statement = expandedSql();
    // Fetched into a local, so when run() throws, the dataset stays open with its old rows.
    engine::ResultSet rows;
    if (requireConnection().run(Phase::Refresh,
                                [&](engine::Connection& c) { rows = c.query(statement, m_params); }))
        replaceRows(std::move(rows));
    else
        close(); // the old rows are no longer known to be current
}

void TMSQuery::execSql()
{
    // Earlier rows and the earlier count go first, so a statement that fails leaves a closed
    // dataset and a count of 0.
    close();
    m_rowsAffected = 0;
    const QString statement = expandedSql();
    qint64 affected = 0;
    if (requireConnection().run(Phase::Execute,
                                [&](engine::Connection& c) { affected = c.exec(statement, m_params); }))
        m_rowsAffected = affected;
}

/*
 * Runs a multi-statement SQL script on a borrowed connection. Macro values gathered by the setters
 * are put into the text only when execute() runs, so the stored script stays a reusable template.
 */
#include "TMSScript.h"

#include "TMSConnection.h"

#include <stdexcept>

TMSScript::TMSScript(QObject* parent) : QObject(parent) {}

TMSScript::TMSScript(TMSConnection& connection, QObject* parent) : TMSScript(parent)
{
    m_connection = &connection;
}

TMSScript::~TMSScript() = default;

void TMSScript::setMacro(const QString& name, const QString& programMadeText)
{
    m_macros.set(name, programMadeText);
}

void TMSScript::setMacroQuoted(const QString& name, const QString& value)
{
    m_macros.setQuoted(name, value);
}

void TMSScript::clearMacros()
{
    m_macros.clear();
}

void TMSScript::execute()
{
    if (!m_connection)
        throw std::logic_error("TMSScript has no connection");
    // Expansion builds a separate string, so a later run with other macro values starts from the
    // unexpanded text.
    const QString script = m_macros.expand(m_sql.text());
    m_connection->run(engine::Phase::Execute, [&](engine::Connection& c) { c.execScript(script); });
}

#pragma once

#include "StatementText.h"

#include <QObject>

class TMSConnection;

// A script: statements separated by ';' or by lines holding only GO, run in order on one connection.
// Macros as in TMSQuery (program-made text only); a script has no parameters, so it never carries a
// value the user typed.
class TMSScript : public QObject
{
    Q_OBJECT
public:
    explicit TMSScript(QObject* parent = nullptr);
    explicit TMSScript(TMSConnection& connection, QObject* parent = nullptr);
    ~TMSScript() override;

    void setConnection(TMSConnection* connection) { m_connection = connection; }
    TMSConnection* connection() const { return m_connection; }

    SqlLines& sql() { return m_sql; }
    const SqlLines& sql() const { return m_sql; }
    void setSqlText(const QString& text) { m_sql.setText(text); }

    void setMacro(const QString& name, const QString& programMadeText);
    void setMacroQuoted(const QString& name, const QString& value);
    void clearMacros();

    // Runs the statements in order; a failing statement stops the script there (statements before it
    // stay done unless the caller holds a transaction around the script).
    void execute();

private:
    TMSConnection* m_connection = nullptr;
    SqlLines m_sql;
    Macros m_macros;
};

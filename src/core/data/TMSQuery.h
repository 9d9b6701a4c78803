#pragma once

#include "StatementText.h"
#include "TMSDataSet.h"

#include "server/engine/Connection.h"

// A statement with `:Name` parameters (bound, never spliced) and `&Name` macros (program-made text
// only; see Macros), opened into rows or executed.
//
// Changing the text closes the query; parameter and macro values stay until set again or cleared.
// Every parameter the statement names must have a value (a null QVariant binds NULL): the engine
// refuses a missing one with an EngineError, reported like any other.
class TMSQuery : public TMSDataSet
{
    Q_OBJECT
public:
    explicit TMSQuery(QObject* parent = nullptr);
    explicit TMSQuery(TMSConnection& connection, QObject* parent = nullptr);
    ~TMSQuery() override;

    SqlLines& sql() { return m_sql; }
    const SqlLines& sql() const { return m_sql; }
    void setSqlText(const QString& text) { m_sql.setText(text); }

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const; // null when not set
    void clearParams();

    // Puts program-made text in as it stands: a column list, a condition the program composed.
    void setMacro(const QString& name, const QString& programMadeText);
    // Puts a value in as one quoted SQL string literal.
    void setMacroQuoted(const QString& name, const QString& value);
    void clearMacros();

    // Fetches every row and moves to the first; does nothing when already open.
    void open();
    // Fetches the rows again, keeping the cursor on the same row number where it still exists.
    void refresh();
    // Runs a statement that returns no rows.
    void execSql();
    qint64 rowsAffected() const { return m_rowsAffected; }

    // The statement as it goes to the server: macros expanded, parameters still `:Name`.
    QString expandedSql() const;

    // The rows the statement gives now with `extraText` (program-made, e.g. " AND K.K_Code = :Key")
    // appended to the macro `macro`, and `extraParams` bound beside the query's own; the query's rows,
    // parameters and macros stay as they are. For refreshing a few records of an open list.
    engine::ResultSet fetchNarrowed(const QString& macro, const QString& extraText,
                                    const engine::Params& extraParams) const;

private:
    SqlLines m_sql;
    engine::Params m_params; // keyed by parameterKey()
    Macros m_macros;
    qint64 m_rowsAffected = 0;
};

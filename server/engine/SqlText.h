#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Lexical helpers over SQL text. Every scan here skips string literals ('...', with '' inside), quoted
// identifiers ("..." and [...]) and comments, so that a value can never be taken for SQL.
namespace engine::sqltext
{

// A code quoted as an SQL string literal with embedded quotes doubled: the only way program-made text
// may enter a macro as a value.
QString quoted(const QString& text);

// Replaces `&Name` macros (case-insensitive names) by their text. A name that is not given is left as
// it stands. `&` followed by anything but a letter or '_' (the bitwise operator) is left alone.
QString expandMacros(const QString& sql, const QHash<QString, QString>& macros);

// `:Name` parameters turned into positional `?` markers, with the names in order of appearance (a name
// used twice appears twice). `::` (a cast) and a ':' inside literals are not parameters.
struct PositionalSql {
    QString sql;
    QStringList names;
};
PositionalSql toPositional(const QString& sql);

// A positional statement's `?` markers (outside literals and comments) numbered `$1`, `$2`... in order, as
// PostgreSQL's own protocol writes them.
QString numberedMarkers(const QString& sql);

// A script split into statements at `;` and at lines holding only GO; empty statements dropped.
QStringList splitStatements(const QString& script);

// The qualifiers of `A.B` names (A, lower-cased) in the text: database or schema names the statement
// reaches. `Name..Table` (the server's default-schema form) counts as `Name.Table`.
QSet<QString> qualifiers(const QString& sql);

// Rewrites qualifiers: each `A.` (and `A..`) whose lower-cased A is a key becomes value + ".".
QString rewriteQualifiers(const QString& sql, const QHash<QString, QString>& map);

// Removes the server's default schema `dbo.` from names (`dbo.T`, `Db.dbo.T`, `[dbo].T`), outside literals.
QString stripDefaultSchema(const QString& sql);

// A procedure name as the Parts write it ("dbo.Name;1", "[dbo].[Name]") reduced to "Name".
QString procedureName(const QString& name);

// True when the name is a plain identifier ([A-Za-z_][A-Za-z0-9_]*), fit to be a database name.
bool isPlainIdentifier(const QString& name);
// True when the statement may be a plain query: its first word, after blanks and comments, is SELECT or
// WITH (which may still lead into a write).
bool isQuery(const QString& sql);

} // namespace engine::sqltext

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// The SQL text of a data-access component, edited line by line as forms build it (clear, then add).
// The owner is told of every change so that it can close a dataset whose statement is no longer the
// one it fetched.
class SqlLines
{
public:
    explicit SqlLines(std::function<void()> changed = {});
    SqlLines(const SqlLines&) = delete;
    SqlLines& operator=(const SqlLines&) = delete;

    void clear();
    void add(const QString& line);
    void setText(const QString& text); // split into lines at line breaks
    QString text() const;              // the lines joined with '\n'
    const QStringList& lines() const { return m_lines; }
    int count() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }

private:
    void notify();

    QStringList m_lines;
    std::function<void()> m_changed;
};

// The `&Name` macros of a statement (names compare case-insensitively). A macro carries only text the
// program itself composed: a fragment (a column list, a join) is put in as it stands, and a value goes in
// through setQuoted, which makes it one SQL string literal that no quote inside can end. A text the user
// typed never belongs in a macro: it reaches SQL as a bound `:Name` parameter.
class Macros
{
public:
    void set(const QString& name, const QString& programMadeText);
    void setQuoted(const QString& name, const QString& value);
    bool contains(const QString& name) const;
    QString value(const QString& name) const; // empty when not set
    void clear();

    // The statement with every macro that is set replaced by its text.
    QString expand(const QString& sql) const;

private:
    QHash<QString, QString> m_values; // keyed by the lower-cased name
};

// The key a `:Name` or `@Name` parameter is kept under: the name without its marker, lower-cased, so
// that "Kala_Id", ":KALA_ID" and "@kala_id" are one parameter.
QString parameterKey(const QString& name);

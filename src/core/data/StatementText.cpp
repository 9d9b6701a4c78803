/*
 * Keeps a statement as a list of lines, macro texts under lower-cased names, and the rule that
 * turns a parameter name into its key. Edits of the lines end in notify(), which calls the owner's
 * callback; macro changes notify nobody and show when expand() next runs.
 */
#include "StatementText.h"

#include "server/engine/SqlText.h"

using namespace Qt::Literals::StringLiterals;

SqlLines::SqlLines(std::function<void()> changed) : m_changed(std::move(changed)) {}

void SqlLines::clear()
{
    m_lines.clear();
    notify();
}

void SqlLines::add(const QString& line)
{
    m_lines.append(line);
    notify();
}

void SqlLines::setText(const QString& text)
{
    QString unified = text;
    // The pair goes first: replacing a lone \r before it would turn "a\r\nb" into three lines,
    // with an empty one between a and b.
    unified.replace(u"\r\n"_s, u"\n"_s).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Splitting an empty string would give one empty line, so it is handled apart and count()
    // becomes 0.
    m_lines = unified.isEmpty() ? QStringList() : unified.split(QLatin1Char('\n'));
    notify();
}

QString SqlLines::text() const
{
    return m_lines.join(QLatin1Char('\n'));
}

void SqlLines::notify()
{
    if (m_changed)
        m_changed();
}

void Macros::set(const QString& name, const QString& programMadeText)
{
    m_values.insert(name.toLower(), programMadeText);
}

void Macros::setQuoted(const QString& name, const QString& value)
{
    m_values.insert(name.toLower(), engine::sqltext::quoted(value));
}

bool Macros::contains(const QString& name) const
{
    return m_values.contains(name.toLower());
}

QString Macros::value(const QString& name) const
{
    return m_values.value(name.toLower());
}

void Macros::clear()
{
    m_values.clear();
}

QString Macros::expand(const QString& sql) const
{
    return m_values.isEmpty() ? sql : engine::sqltext::expandMacros(sql, m_values);
}

QString parameterKey(const QString& name)
{
    // Trimming comes first so that " :Kala_Id" still shows its marker; one marker at most is
    // removed.
    QString key = name.trimmed();
    if (key.startsWith(QLatin1Char(':')) || key.startsWith(QLatin1Char('@')))
        key.remove(0, 1);
    return key.toLower();
}

/*
 * Scans SQL text character by character to expand macros, number parameters, split scripts and
 * find or rewrite name qualifiers, without building a syntax tree. The scanners share one pattern:
 * at each position they ask skippable whether a literal, quoted identifier or comment starts
 * there, step over it whole, and treat the rest as code. A statement with named parameters goes
 * through toPositional first and numberedMarkers after it, since the second counts the markers the
 * first one writes. The functions keep no state between calls.
 */
#include "SqlText.h"

#include "EngineError.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace engine::sqltext
{

namespace
{

// Accepts letters of any script, as the SQL being scanned may use them in names. The ASCII pair
// below is stricter and serves isPlainIdentifier.
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
bool isAsciiIdentStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
bool isAsciiIdentChar(QChar c)
{
    return isAsciiIdentStart(c) || (c >= u'0' && c <= u'9');
}

// Length of the literal, quoted identifier or comment starting at i, or 0 when code starts there.
int skippable(const QString& s, int i)
{
    const int n = s.size();
    const QChar c = s[i];
    if (c == u'\'') {
        int j = i + 1;
        while (j < n) {
            if (s[j] == u'\'') {
                // A doubled quote stays inside the literal: 'it''s' is one literal of 7
                // characters, not two.
                if (j + 1 < n && s[j + 1] == u'\'') {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == u'"' || c == u'[') {
        const QChar close = c == u'"' ? u'"' : u']';
        // A doubled closing quote needs no case of its own: "a""b" is read as two identifiers side
        // by side, and both are skipped.
        const int j = s.indexOf(close, i + 1);
        return (j < 0 ? n : j + 1) - i;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        // The line break is not counted as part of the comment, so callers still see it as code;
        // splitStatements needs it to notice the next line's start.
        const int j = s.indexOf(u'\n', i);
        return (j < 0 ? n : j) - i;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const int j = s.indexOf(u"*/"_s, i + 2);
        return (j < 0 ? n : j + 2) - i;
    }
    return 0;
}

// Returns the index just past the identifier's last character, or i itself when no identifier
// character stands there.
int identEnd(const QString& s, int i)
{
    while (i < s.size() && isIdentChar(s[i]))
        ++i;
    return i;
}

} // namespace

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

QString expandMacros(const QString& sql, const QHash<QString, QString>& macros)
{
    if (macros.isEmpty() || !sql.contains(u'&'))
        return sql;
    // The keys are lowered to match the lowered name below. Keys that differ only in case would
    // fall together, and one of the values would be lost.
    QHash<QString, QString> lower;
    for (auto it = macros.begin(); it != macros.end(); ++it)
        lower.insert(it.key().toLower(), it.value());
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n;) {
        if (const int k = skippable(sql, i)) {
            out += QStringView(sql).mid(i, k);
            i += k;
            continue;
        }
        if (sql[i] == u'&' && i + 1 < n && isIdentStart(sql[i + 1])) {
            // The whole identifier is taken before the lookup, so a macro Unit does not match the
            // start of &UnitName.
            const int e = identEnd(sql, i + 1);
            const QString name = sql.mid(i + 1, e - i - 1).toLower();
            auto it = lower.constFind(name);
            if (it != lower.constEnd()) {
                // The inserted text is not scanned again: a macro name inside a value stays as it
                // is, and a value cannot set off endless expansion.
                out += *it;
                i = e;
                continue;
            }
        }
        out += sql[i++];
    }
    return out;
}

// "a = :X AND b::int = :X" becomes "a = ? AND b::int = ?" with the names X, X. The names keep
// their case, and their order is what ties each value to its marker.
PositionalSql toPositional(const QString& sql)
{
    PositionalSql r;
    r.sql.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n;) {
        if (const int k = skippable(sql, i)) {
            r.sql += QStringView(sql).mid(i, k);
            i += k;
            continue;
        }
        const QChar c = sql[i];
        if (c == u':') {
            // Both colons are consumed together. Taken one at a time, the second colon of ::int
            // would look like the start of a parameter named int.
            if (i + 1 < n && sql[i + 1] == u':') { // a cast
                r.sql += u"::"_s;
                i += 2;
                continue;
            }
            // A colon directly after an identifier character, as in a:b, is copied as plain text.
            const bool afterIdent = i > 0 && isIdentChar(sql[i - 1]);
            if (!afterIdent && i + 1 < n && isIdentStart(sql[i + 1])) {
                const int e = identEnd(sql, i + 1);
                r.names << sql.mid(i + 1, e - i - 1);
                r.sql += u'?';
                i = e;
                continue;
            }
        }
        if (c == u'?') // a literal '?' outside text would be taken for a marker by the drivers
            throw EngineError(Phase::Execute,
                              u"'?' outside a string literal is not allowed in a statement"_s);
        r.sql += c;
        ++i;
    }
    return r;
}

// Each marker gets its own number, even where toPositional wrote two for one name, so $1, $2 and
// so on stay in step with its list of names.
QString numberedMarkers(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int marker = 0;
    for (int i = 0; i < n;) {
        if (const int k = skippable(sql, i)) {
            out += QStringView(sql).mid(i, k);
            i += k;
            continue;
        }
        if (sql[i] == u'?') {
            out += u'$';
            out += QString::number(++marker);
        } else {
            out += sql[i];
        }
        ++i;
    }
    return out;
}

QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString cur;
    // Called at each end of a statement and once more after the loop, for a last statement that
    // has no terminator.
    auto flush = [&] {
        const QString t = cur.trimmed();
        if (!t.isEmpty())
            out << t;
        cur.clear();
    };
    const int n = script.size();
    int lineStart = 0;
    for (int i = 0; i < n;) {
        if (i == lineStart) {
            // A line holding only GO ends a batch.
            int e = script.indexOf(u'\n', i);
            if (e < 0)
                e = n;
            // Tested at the start of a line, before the character scan can add the letters to the
            // current statement. Trimming also removes the carriage return of a Windows line
            // ending.
            if (script.mid(i, e - i).trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
                flush();
                i = lineStart = e + 1;
                continue;
            }
        }
        if (const int k = skippable(script, i)) {
            const bool comment = script[i] == u'-' || script[i] == u'/';
            if (!comment)
                cur += QStringView(script).mid(i, k);
            else if (script[i] == u'/')
                cur += u' ';
            // Skipped text may span lines, so the line start is moved on to the last line it
            // reaches. The scan goes on beyond that point, so the rest of that line is not tested
            // for GO.
            for (int j = i; j < i + k; ++j)
                if (script[j] == u'\n')
                    lineStart = j + 1;
            i += k;
            continue;
        }
        const QChar c = script[i];
        if (c == u';') {
            flush();
        } else {
            cur += c;
            if (c == u'\n')
                lineStart = i + 1;
        }
        ++i;
    }
    flush();
    return out;
}

namespace
{

// Calls f(start, end) for each qualifier A of an `A.B` or `A..B` name in code.
void forEachQualifier(const QString& sql, const std::function<void(int, int)>& f)
{
    const int n = sql.size();
    for (int i = 0; i < n;) {
        if (const int k = skippable(sql, i)) {
            i += k;
            continue;
        }
        // The character before rules out later parts of a name, parameters, macros and variables.
        // In Db.dbo.T only Db is reported, because dbo and T follow a dot.
        if (isIdentStart(sql[i]) &&
            (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != u'.' && sql[i - 1] != u':' &&
                        sql[i - 1] != u'&' && sql[i - 1] != u'@'))) {
            const int e = identEnd(sql, i);
            if (e < n && sql[e] == u'.') {
                int j = e + 1;
                if (j < n && sql[j] == u'.')
                    ++j;
                // A name, a quoted name or a star must follow the dot, so t.* counts as qualified
                // too.
                if (j < n && (isIdentStart(sql[j]) || sql[j] == u'[' || sql[j] == u'"' || sql[j] == u'*'))
                    f(i, e);
            }
            i = e;
            continue;
        }
        ++i;
    }
}

} // namespace

QSet<QString> qualifiers(const QString& sql)
{
    QSet<QString> out;
    forEachQualifier(sql, [&](int s, int e) { out.insert(sql.mid(s, e - s).toLower()); });
    return out;
}

QString rewriteQualifiers(const QString& sql, const QHash<QString, QString>& map)
{
    QString out;
    out.reserve(sql.size());
    // Everything before this index is already in the output. That works because forEachQualifier
    // reports the qualifiers from left to right without overlap.
    int last = 0;
    forEachQualifier(sql, [&](int s, int e) {
        const auto it = map.constFind(sql.mid(s, e - s).toLower());
        out += QStringView(sql).mid(last, s - last);
        int after = e + 1; // past the dot
        if (after < sql.size() && sql[after] == u'.')
            ++after;
        // With main mapped to x, Main..Items becomes x.Items: a mapped name loses the second dot,
        // while an unmapped one is copied with its dots unchanged.
        if (it != map.constEnd()) {
            out += *it;
            out += u'.';
        } else {
            out += QStringView(sql).mid(s, after - s);
        }
        last = after;
    });
    out += QStringView(sql).mid(last);
    return out;
}

QString stripDefaultSchema(const QString& sql)
{
    if (!sql.contains(QLatin1String("dbo"), Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n;) {
        // Must come before skippable, which would take [dbo] for a quoted identifier and copy it.
        if (sql.mid(i, 6).compare(QLatin1String("[dbo].")) == 0 && (i == 0 || !isIdentChar(sql[i - 1]))) {
            i += 6;
            continue;
        }
        if (const int k = skippable(sql, i)) {
            out += QStringView(sql).mid(i, k);
            i += k;
            continue;
        }
        if (i + 4 <= n && sql.mid(i, 4).compare(QLatin1String("dbo."), Qt::CaseInsensitive) == 0 &&
            (i == 0 || !isIdentChar(sql[i - 1]))) {
            i += 4;
            continue;
        }
        out += sql[i++];
    }
    return out;
}

// "[dbo].[Name];1" is cut at the semicolon, loses its brackets to give dbo.Name, and keeps what
// follows the last dot.
QString procedureName(const QString& name)
{
    QString n = name.trimmed();
    const int semi = n.indexOf(u';');
    if (semi >= 0)
        n.truncate(semi);
    n.remove(u'[').remove(u']');
    const int dot = n.lastIndexOf(u'.');
    if (dot >= 0)
        n = n.mid(dot + 1);
    return n.trimmed();
}

// SchemaUpgrade.cpp relies on this before it puts a table name into a DELETE. Empty names, names
// over 60 characters and non-ASCII letters fail; SQL keywords are not looked for.
bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 60 || !isAsciiIdentStart(name[0]))
        return false;
    for (QChar c : name)
        if (!isAsciiIdentChar(c))
            return false;
    return true;
}

bool isQuery(const QString& sql)
{
    int i = 0;
    const int n = int(sql.size());
    // Blanks and comments may alternate, so the loop repeats until neither is found. An unclosed
    // block comment moves to the end, where no word matches and the answer is false.
    for (;;) {
        while (i < n && sql[i].isSpace())
            ++i;
        if (i + 1 < n && sql[i] == u'-' && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (i + 1 < n && sql[i] == u'/' && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            continue;
        }
        break;
    }
    // The word must end there: "SELECT*" matches, "selection" does not.
    const auto startsWith = [&](QLatin1String word) {
        const int end = i + int(word.size());
        return QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
               (end >= n || !(sql[end].isLetterOrNumber() || sql[end] == u'_'));
    };
    return startsWith(QLatin1String("select")) || startsWith(QLatin1String("with"));
}

} // namespace engine::sqltext

#include "Catalogue.h"

#include "PostgresEngine.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

namespace
{

// Statement texts of the catalogue compared as words: spacing and case are the writer's, not the schema's.
QString normalisedSql(QString sql)
{
    // Runs of white space must shrink to one space before the second pattern drops the spaces
    // around punctuation. "CHECK ( a  =  1 )" first becomes "check ( a = 1 )" and then
    // "check(a=1)". The result is for comparing, not for running.
    static const QRegularExpression space(uR"(\s+)"_s);
    sql = sql.toLower().replace(space, u" "_s).trimmed();
    static const QRegularExpression aroundPunct(uR"(\s*([(),;=])\s*)"_s);
    return sql.replace(aroundPunct, u"\\1"_s);
}

// Spells a null out as a word, so a column without a default gives a different line from one whose
// default is an empty text.
QString text(const QVariant& v)
{
    return v.isNull() ? u"null"_s : v.toString();
}

QStringList sqliteSchema(Connection& c)
{
    QStringList out;
    const ResultSet objects = c.query(uR"sql(
        SELECT type, name, tbl_name, sql FROM sqlite_master
        WHERE name NOT LIKE 'sqlite_%' ORDER BY name)sql"_s);
    for (const Row& o : objects.rows) {
        const QString type = o[0].toString();
        const QString name = o[1].toString().toLower();
        if (type != u"table") {
            // An index that a constraint made has no text; the table's lines below describe it.
            if (!o[3].isNull())
                out << u"%1 %2: %3"_s.arg(type, name, normalisedSql(o[3].toString()));
            continue;
        }
        const QString sql = o[3].toString();
        out << u"table %1%2"_s.arg(
            name, sql.contains(u"WITHOUT ROWID"_s, Qt::CaseInsensitive) ? u" without rowid"_s : QString());
        // The name "notnull" is quoted because SQLite has a keyword spelled that way.
        const ResultSet cols = c.query(
            u"SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1')"_s.arg(name));
        // All values go in through one arg call, which substitutes in a single pass, so a default
        // that holds "%1" is not taken for a marker. pk is the column's position in the primary
        // key counted from 1, or 0 outside it.
        for (const Row& col : cols.rows)
            out << u"column %1.%2 %3 notnull=%4 default=%5 pk=%6"_s.arg(
                name, col[0].toString().toLower(), col[1].toString().toUpper(), col[2].toString(),
                text(col[3]), col[4].toString());
        // A key over several columns gives one line per column pair. The "to" column is null when
        // the reference names only the parent table, hence the text() around it.
        const ResultSet fks = c.query(
            u"SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('%1')"_s
                .arg(name));
        for (const Row& fk : fks.rows)
            out << u"foreign key %1.%2 -> %3.%4 update %5 delete %6"_s.arg(
                name, fk[1].toString().toLower(), fk[0].toString().toLower(), text(fk[2]).toLower(),
                fk[3].toString(), fk[4].toString());
        // Origin 'c' marks indexes made by CREATE INDEX, which already have a line from their own
        // text. What remains belongs to UNIQUE and PRIMARY KEY constraints.
        const ResultSet indexes = c.query(
            u"SELECT name, \"unique\", origin FROM pragma_index_list('%1') WHERE origin <> 'c'"_s.arg(name));
        for (const Row& ix : indexes.rows) {
            // The index name serves only for this lookup and stays out of the line, as SQLite
            // generates it. Ordering by seqno keeps (a,b) apart from (b,a).
            const ResultSet keys =
                c.query(u"SELECT name FROM pragma_index_info('%1') ORDER BY seqno"_s.arg(ix[0].toString()));
            QStringList names;
            for (const Row& k : keys.rows)
                names << text(k[0]).toLower();
            out << u"key %1 %2 unique=%3 (%4)"_s.arg(name, ix[2].toString(), ix[1].toString(),
                                                     names.join(u','));
        }
        // CHECK constraints live only in the table's text.
        static const QRegularExpression check(uR"(CHECK\s*\((?:[^()]|\([^()]*\))*\))"_s,
                                              QRegularExpression::CaseInsensitiveOption);
        // For table t, "CHECK (a IN (1, 2))" is captured with its inner brackets and gives "check
        // t check(a in(1,2))".
        for (auto it = check.globalMatch(sql); it.hasNext();)
            out << u"check %1 %2"_s.arg(name, normalisedSql(it.next().captured(0)));
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList postgresSchema(Connection& c)
{
    // Each query below is limited to this schema through the bound :S.
    const QString schema = PostgresEngine::schemaOf(c.database());
    const Params s{{u"S"_s, schema}};
    // Definitions name the schema; two databases of one schema differ only by it.
    const auto local = [&](const QVariant& v) {
        // The server quotes a schema name only where it must, so both spellings are removed: with
        // schema shop, "shop.items" becomes "items".
        return text(v).replace(u"\"%1\"."_s.arg(schema), QString()).replace(schema + u'.', QString());
    };
    QStringList out;
    for (const Row& r : c.query(uR"sql(
            SELECT lower(table_name) FROM information_schema.tables
            WHERE table_schema = :S AND table_type = 'BASE TABLE')sql"_s,
                                s)
                            .rows)
        out << u"table "_s + r[0].toString();
    // Lengths and precisions that do not apply come out as null. An integer identity column id of
    // table t gives "column t.id integer(null,32,0) nullable=NO default=null identity=YES ALWAYS".
    for (const Row& r : c.query(uR"sql(
            SELECT lower(table_name), lower(column_name), data_type, character_maximum_length,
                   numeric_precision, numeric_scale, is_nullable, column_default, is_identity,
                   identity_generation
            FROM information_schema.columns WHERE table_schema = :S)sql"_s,
                                s)
                            .rows)
        out << u"column %1.%2 %3(%4,%5,%6) nullable=%7 default=%8 identity=%9 %10"_s.arg(
            r[0].toString(), r[1].toString(), r[2].toString(), text(r[3]), text(r[4]), text(r[5]),
            r[6].toString(), local(r[7]), r[8].toString(), text(r[9]));
    for (const Row& r : c.query(uR"sql(
            SELECT lower(t.relname), lower(k.conname), k.contype, pg_get_constraintdef(k.oid)
            FROM pg_constraint k JOIN pg_class t ON t.oid = k.conrelid
            JOIN pg_namespace n ON n.oid = t.relnamespace WHERE n.nspname = :S)sql"_s,
                                s)
                            .rows) {
        // A check's text is the server's deparse of its expression tree, and a chain of ANDs written in
        // groups comes back grouped or flat depending on the statement that made it: its brackets say
        // nothing of the condition.
        QString definition = normalisedSql(local(r[3]));
        // Only checks lose their brackets; in keys and foreign keys they enclose the column lists.
        // "((a > 0) AND (b > 0))" ends as "a > 0andb > 0", however its terms were grouped.
        if (r[2].toString() == u"c")
            definition.remove(u'(').remove(u')');
        out << u"constraint %1.%2 %3 %4"_s.arg(r[0].toString(), r[1].toString(), r[2].toString(), definition);
    }
    // Indexes behind primary keys and unique constraints are listed here too, beside their
    // constraint lines.
    for (const Row& r : c.query(uR"sql(
            SELECT lower(tablename), lower(indexname), indexdef FROM pg_indexes WHERE schemaname = :S)sql"_s,
                                s)
                            .rows)
        out << u"index %1.%2 %3"_s.arg(r[0].toString(), r[1].toString(), normalisedSql(local(r[2])));
    // Internal triggers, such as those that enforce foreign keys, are left out. tgenabled is part
    // of the line, so a disabled trigger counts as a difference.
    for (const Row& r : c.query(uR"sql(
            SELECT lower(c.relname), lower(t.tgname), pg_get_triggerdef(t.oid), t.tgenabled
            FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
            JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = :S AND NOT t.tgisinternal)sql"_s,
                                s)
                            .rows)
        out << u"trigger %1.%2 %3 %4"_s.arg(r[0].toString(), r[1].toString(), normalisedSql(local(r[2])),
                                            r[3].toString());
    for (const Row& r : c.query(uR"sql(
            SELECT lower(viewname), definition FROM pg_views WHERE schemaname = :S)sql"_s,
                                s)
                            .rows)
        out << u"view %1 %2"_s.arg(r[0].toString(), normalisedSql(local(r[1])));
    // The argument list tells overloads of one name apart. The prokind filter is needed because
    // pg_get_functiondef raises an error for an aggregate.
    for (const Row& r : c.query(uR"sql(
            SELECT lower(p.proname), pg_get_function_identity_arguments(p.oid), pg_get_functiondef(p.oid)
            FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname = :S AND p.prokind IN ('f', 'p'))sql"_s,
                                s)
                            .rows)
        out << u"function %1(%2) %3"_s.arg(r[0].toString(), local(r[1]), normalisedSql(local(r[2])));
    // Sorting here rather than by ORDER BY keeps the order free of the server's collation.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Every kind other than Sqlite takes the PostgreSQL path, so a further engine kind would need its
// own branch here and in columnNames.
QStringList describeSchema(Connection& c)
{
    return c.dialect().kind() == EngineKind::Sqlite ? sqliteSchema(c) : postgresSchema(c);
}

QStringList columnNames(Connection& c)
{
    QStringList out;
    const bool sqlite = c.dialect().kind() == EngineKind::Sqlite;
    const ResultSet r = sqlite ? c.query(uR"sql(
            SELECT lower(m.name) || '.' || lower(p.name) FROM sqlite_master m, pragma_table_info(m.name) p
            WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%')sql"_s)
                               : c.query(uR"sql(
            SELECT lower(table_name) || '.' || lower(column_name) FROM information_schema.columns
            WHERE table_schema = :S)sql"_s,
                                         {{u"S"_s, PostgresEngine::schemaOf(c.database())}});
    for (const Row& row : r.rows)
        out << row[0].toString();
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine

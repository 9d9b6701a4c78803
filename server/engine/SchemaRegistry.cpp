/*
 * Holds what modules register about their schemas and builds a new database from it: texts and
 * seeds, levels, table classes, derived tables and constraint names. Registration fills the
 * containers and lookups hand out copies, under one mutex that is not recursive. Hence a method
 * holding the lock must not call another that takes it, and callbacks run only after it is
 * released. Table and constraint names are looked up in lower case, module names as written.
 */
#include "SchemaRegistry.h"

#include "SqlText.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

namespace
{

// Makes one key for the same columns in whatever order or quoting they come: table Item with
// [Year] and Code gives item|code,year. Sorting follows the lowering, or the case of the letters
// would change the order.
QString columnsKey(const QString& table, QStringList columns)
{
    for (QString& c : columns)
        c = c.trimmed().remove(u'[').remove(u']').remove(u'"').toLower();
    std::sort(columns.begin(), columns.end());
    return table.toLower() + u'|' + columns.join(u',');
}

} // namespace

void SchemaRegistry::addDerivedTable(const QString& table, std::function<void(Connection&)> rebuild)
{
    std::lock_guard lock(m_mutex);
    m_derived.insert(table.toLower(), std::move(rebuild));
}

// Gives an empty function both for a table that is not derived and for one registered without a
// rebuild; isDerivedTable tells them apart.
std::function<void(Connection&)> SchemaRegistry::derivedRebuild(const QString& table) const
{
    std::lock_guard lock(m_mutex);
    return m_derived.value(table.toLower());
}

bool SchemaRegistry::isDerivedTable(const QString& table) const
{
    std::lock_guard lock(m_mutex);
    return m_derived.contains(table.toLower());
}

void SchemaRegistry::protectColumns(const QString& table, const QStringList& columns)
{
    std::lock_guard lock(m_mutex);
    for (const QString& c : columns)
        m_protected.insert(table.toLower() + u'|' + c.toLower());
}

bool SchemaRegistry::isProtectedColumn(const QString& table, const QString& column) const
{
    std::lock_guard lock(m_mutex);
    return m_protected.contains(table.toLower() + u'|' + column.toLower());
}

// A table classified again takes the newer class.
void SchemaRegistry::classifyTables(TableClass tableClass, const QStringList& tables)
{
    std::lock_guard lock(m_mutex);
    for (const QString& t : tables)
        m_classes.insert(t.toLower(), tableClass);
}

std::optional<TableClass> SchemaRegistry::tableClass(const QString& table) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_classes.constFind(table.toLower());
    if (it == m_classes.constEnd())
        return std::nullopt;
    return *it;
}

void SchemaRegistry::addResetStep(std::function<void(Connection&)> step)
{
    std::lock_guard lock(m_mutex);
    m_resetSteps << std::move(step);
}

// Returns a copy, so that the steps can run without the lock and use the registry themselves.
QVector<std::function<void(Connection&)>> SchemaRegistry::resetSteps() const
{
    std::lock_guard lock(m_mutex);
    return m_resetSteps;
}

void SchemaRegistry::refillWithSeed(const QString& moduleName)
{
    std::lock_guard lock(m_mutex);
    m_refill.insert(moduleName);
}

// Names given to refillWithSeed are matched only here, so a module may be named before it is
// added. One without a seed is left out.
QVector<SchemaModule> SchemaRegistry::refillModules(DatabaseKind kind) const
{
    QVector<SchemaModule> out;
    for (const SchemaModule& m : modules(kind)) {
        // modules has taken and released the mutex by now; holding it across that call would
        // deadlock.
        std::lock_guard lock(m_mutex);
        if (m_refill.contains(m.name) && m.seed)
            out << m;
    }
    return out;
}

void SchemaRegistry::add(SchemaModule module)
{
    std::lock_guard lock(m_mutex);
    for (const SchemaModule& m : m_modules)
        if (m.name == module.name && m.kind == module.kind)
            return; // registering twice (tests, several engines) is harmless
    // Reached only for a module that is really added. It fills the name maps without locking and
    // relies on the lock held here.
    learnConstraints(module.sql);
    m_modules << std::move(module);
}

QVector<SchemaModule> SchemaRegistry::modules(DatabaseKind kind) const
{
    std::lock_guard lock(m_mutex);
    QVector<SchemaModule> out;
    for (const SchemaModule& m : m_modules)
        if (m.kind == kind)
            out << m;
    // Stable, so that modules of equal order keep their registration order: orders 100, 0, 100
    // come out as the 0, the first 100, then the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const SchemaModule& a, const SchemaModule& b) { return a.order < b.order; });
    return out;
}

void SchemaRegistry::setPatchNumber(DatabaseKind kind, int patch)
{
    std::lock_guard lock(m_mutex);
    m_patch.insert(int(kind), patch);
}

int SchemaRegistry::patchNumber(DatabaseKind kind) const
{
    std::lock_guard lock(m_mutex);
    // A level list wins over setPatchNumber: steps ending at level 5 give 5 whatever patch was
    // set. With neither, the answer is 0.
    const auto it = m_levels.constFind(int(kind));
    if (it != m_levels.constEnd())
        return it->newest();
    return m_patch.value(int(kind), 0);
}

void SchemaRegistry::setLevels(DatabaseKind kind, SchemaLevels levels)
{
    std::lock_guard lock(m_mutex);
    m_levels.insert(int(kind), std::move(levels));
}

SchemaLevels SchemaRegistry::levels(DatabaseKind kind) const
{
    std::lock_guard lock(m_mutex);
    return m_levels.value(int(kind));
}

// Texts go in as modules sorts them, so a changed order changes the digest too; what a seed writes
// does not count. The first 16 hex digits, 64 bits of the SHA-256, are kept.
QString SchemaRegistry::schemaDigest(DatabaseKind kind) const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const SchemaModule& m : modules(kind)) {
        hash.addData(m.name.toUtf8());
        hash.addData(QByteArray::number(m.order));
        hash.addData(m.onlyOn ? QByteArray::number(int(*m.onlyOn)) : QByteArray("all"));
        hash.addData(m.sql.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// Puts the patch first, then name, order and text hash of each module: with patch 5 and the module
// engine of order 0 it begins 5;engine:0: and the hash follows.
QString SchemaRegistry::fingerprint(DatabaseKind kind) const
{
    QStringList parts{QString::number(patchNumber(kind))};
    for (const SchemaModule& m : modules(kind))
        parts << m.name + u':' + QString::number(m.order) + u':' + QString::number(qHash(m.sql));
    return parts.join(u';');
}

void SchemaRegistry::createSchema(Connection& c, DatabaseKind kind) const
{
    const QVector<SchemaModule> list = modules(kind);
    // Two passes, so that every table exists before the first seed runs, and a seed may write to
    // another module's tables. Text for one engine runs as written; portable text has its type
    // words expanded first.
    for (const SchemaModule& m : list)
        if (!m.onlyOn || *m.onlyOn == c.dialect().kind())
            c.execScript(m.onlyOn ? m.sql : c.dialect().expandTypes(m.sql));
    for (const SchemaModule& m : list)
        if (m.seed && (!m.onlyOn || *m.onlyOn == c.dialect().kind()))
            m.seed(c);
}

// Learns the names of primary-key and unique constraints: table constraints written
// "CONSTRAINT Name PRIMARY KEY|UNIQUE (cols)" and "CREATE UNIQUE INDEX Name ON Table (cols)".
void SchemaRegistry::learnConstraints(const QString& sql)
{
    static const QRegularExpression table(
        uR"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*\()"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression constraint(
        uR"(CONSTRAINT\s+([A-Za-z_][A-Za-z0-9_]*)\s+(?:PRIMARY\s+KEY|UNIQUE)\s*\(([^)]*)\))"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(
        uR"(CREATE\s+UNIQUE\s+INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?([A-Za-z_][A-Za-z0-9_]*)\s+ON\s+([A-Za-z_][A-Za-z0-9_]*)\s*\(([^)]*)\))"_s,
        QRegularExpression::CaseInsensitiveOption);
    // Takes in named constraints of other kinds as well, such as foreign keys and checks, but for
    // their spelling only.
    static const QRegularExpression anyName(uR"(CONSTRAINT\s+([A-Za-z_][A-Za-z0-9_]*))"_s,
                                            QRegularExpression::CaseInsensitiveOption);

    // Goes statement by statement, so that a constraint is filed under the table whose CREATE
    // TABLE holds it. The text of VX_Counter files PK_VX_Counter under vx_counter|name, and its
    // spelling under pk_vx_counter.
    for (const QString& statement : sqltext::splitStatements(sql)) {
        for (auto it = anyName.globalMatch(statement); it.hasNext();) {
            const QString n = it.next().captured(1);
            m_spelling.insert(n.toLower(), n);
        }
        const auto t = table.match(statement);
        if (t.hasMatch()) {
            for (auto it = constraint.globalMatch(statement); it.hasNext();) {
                const auto m = it.next();
                m_byColumns.insert(columnsKey(t.captured(1), m.captured(2).split(u',')), m.captured(1));
            }
        }
        const auto i = index.match(statement);
        if (i.hasMatch()) {
            m_spelling.insert(i.captured(1).toLower(), i.captured(1));
            m_byColumns.insert(columnsKey(i.captured(2), i.captured(3).split(u',')), i.captured(1));
        }
        // Such an index enforces no uniqueness, so only its spelling is kept, with no entry by
        // columns.
        static const QRegularExpression plainIndex(uR"(CREATE\s+INDEX\s+([A-Za-z_][A-Za-z0-9_]*))"_s,
                                                   QRegularExpression::CaseInsensitiveOption);
        const auto pi = plainIndex.match(statement);
        if (pi.hasMatch())
            m_spelling.insert(pi.captured(1).toLower(), pi.captured(1));
    }
}

QString SchemaRegistry::constraintFor(const QString& table, const QStringList& columns) const
{
    std::lock_guard lock(m_mutex);
    return m_byColumns.value(columnsKey(table, columns));
}

// An unknown name comes back as it was given.
QString SchemaRegistry::constraintSpelling(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    return m_spelling.value(name.toLower(), name);
}

// Made at the first call, which C++ guards against several threads arriving at once.
SchemaRegistry& schemas()
{
    static SchemaRegistry registry;
    return registry;
}

} // namespace engine

#pragma once

#include "Engine.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <functional>
#include <mutex>
#include <optional>

namespace engine
{

// One subsystem's part of a database: its schema text (portable SQL with the type words of SqlDialect)
// and the seed rows it writes after every module's schema exists.
struct SchemaModule {
    QString name; // subsystem, e.g. "core"
    DatabaseKind kind;
    int order = 100; // modules run by order, then by registration
    QString sql;
    std::function<void(Connection&)> seed;
    // Set when the module holds SQL of one engine only (server-side functions of PostgreSQL).
    std::optional<EngineKind> onlyOn;
};

// One numbered change of a database kind's schema: it brings a database of the level before it to
// `level`. Its statements are written once in portable SQL (the type words of SqlDialect) and, where the
// engines differ, once per engine; `run` moves data that SQL alone cannot. Every step runs in one
// transaction with the new level written in it.
struct SchemaStep {
    int level = 0;
    QString purpose;  // one line, kept in the database's update history
    QString sql;      // both engines, first
    QString sqlite;   // SQLite only, after `sql`
    QString postgres; // PostgreSQL only, after `sql`
    // After the statements: data SQL alone cannot move, telling its share done (0 to 100) as it goes.
    std::function<void(Connection&, const std::function<void(int percent)>& progress)> run;
    // Derived tables (addDerivedTable) the step adds or changes: emptied and rebuilt from their sources.
    QStringList rebuild;
};

// The levels of a database kind: the schema as it stood when upgrades began (`first`, its statements
// per engine as that build's catalogue held them, each after a line "-- next statement") and the steps after
// it, in order. `legacy` is the number that build's databases carry; such a database is taken as the first
// level when it has every column of it.
struct SchemaLevels {
    int first = 0;
    int legacy = 0;
    QString baselineSqlite;
    QString baselinePostgres;
    QStringList baselineColumns; // "table.column", lower case
    QVector<SchemaStep> steps;
    // The digest of the schema texts (schemaDigest) that the newest step leads to.
    QString digest;
    // Writes the kind's own record of a level reached (the update history), inside the step's transaction.
    std::function<void(Connection&, int level, const QString& purpose)> record;

    int newest() const { return steps.isEmpty() ? first : steps.last().level; }
};

// What a table of the year schema holds, for the work that empties or carries a year by kind of row:
// deleting the operations empties documents and scratch rows; deleting all data the definitions too;
// settings (users, groups, rights, option rows) stay through both, so that someone can still log in.
enum class TableClass { Definitions, Documents, Scratch, Settings };

// The schema modules of every database kind, and the names of the constraints they declare, so that a
// violation is reported by the name the schema gave it on both engines.
class SchemaRegistry
{
public:
    void add(SchemaModule module);
    QVector<SchemaModule> modules(DatabaseKind kind) const;

    // The patch number a database of this kind carries when created by this program: the newest level
    // of its step list, when it has one.
    void setPatchNumber(DatabaseKind kind, int patch);
    int patchNumber(DatabaseKind kind) const;
    void setLevels(DatabaseKind kind, SchemaLevels levels);
    // Empty (first = 0) for a kind without a step list.
    SchemaLevels levels(DatabaseKind kind) const;
    // A digest of every module text of the kind, for both engines: it changes with any schema file.
    QString schemaDigest(DatabaseKind kind) const;
    // Names and orders of a kind's modules with its patch: equal texts mean equal schemas.
    QString fingerprint(DatabaseKind kind) const;

    // Runs the schemas and seeds of `kind` on a connection to a new, empty database (inside the
    // caller's transaction).
    void createSchema(Connection& c, DatabaseKind kind) const;

    // The declared name of a unique or primary-key constraint on these columns of this table
    // (case-insensitive; columns in any order); empty when none is declared.
    QString constraintFor(const QString& table, const QStringList& columns) const;
    // A constraint name as the schema spells it (PostgreSQL reports names lower-cased).
    QString constraintSpelling(const QString& name) const;

    // Tables whose rows triggers derive from other tables' rows: backups leave them out, and a restore
    // rebuilds them. `rebuild` fills the emptied table from the rows it derives from in one go (inside
    // the caller's transaction): with one for every derived table of a database a restore loads without
    // triggers or secondary indexes and rebuilds at the end; without, the triggers rebuild it row by row.
    void addDerivedTable(const QString& table, std::function<void(Connection&)> rebuild = {});
    bool isDerivedTable(const QString& table) const;
    // The rebuild of a derived table; empty when it has none.
    std::function<void(Connection&)> derivedRebuild(const QString& table) const;

    // Columns whose text is no language text (enciphered names, password hashes): rewrites of every text
    // column, such as the letter conversion, leave them alone.
    void protectColumns(const QString& table, const QStringList& columns);
    bool isProtectedColumn(const QString& table, const QString& column) const;

    // Every table of the year schema is classified beside the module that creates it.
    void classifyTables(TableClass tableClass, const QStringList& tables);
    std::optional<TableClass> tableClass(const QString& table) const;
    // A module's running totals held in its definitions (turnovers, stock quantities and values), put
    // back to nothing once the documents are gone; run in registration order inside the caller's
    // transaction.
    void addResetStep(std::function<void(Connection&)> step);
    QVector<std::function<void(Connection&)>> resetSteps() const;
    // A module whose seed fills definitions: its seed runs again once the definitions were emptied.
    void refillWithSeed(const QString& moduleName);
    QVector<SchemaModule> refillModules(DatabaseKind kind) const;

private:
    void learnConstraints(const QString& sql);

    mutable std::mutex m_mutex;
    QVector<SchemaModule> m_modules;
    QHash<int, int> m_patch;
    QHash<int, SchemaLevels> m_levels;
    QHash<QString, QString> m_byColumns; // "table|col1,col2" (lower, sorted) -> name
    QHash<QString, QString> m_spelling;  // lower name -> name
    QHash<QString, std::function<void(Connection&)>> m_derived; // lower table names -> rebuild
    QSet<QString> m_protected;           // "table|column", lower
    QHash<QString, TableClass> m_classes; // lower table names
    QVector<std::function<void(Connection&)>> m_resetSteps;
    QSet<QString> m_refill; // module names
};

SchemaRegistry& schemas();

} // namespace engine

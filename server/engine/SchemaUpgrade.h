#pragma once

#include "Engine.h"
#include "SchemaRegistry.h"

#include <functional>

namespace engine
{

// Why a database was not brought to the program's level. The message is plain English for the log; the
// client words its own from the reason and the levels.
class UpgradeError : public EngineError
{
public:
    enum Reason {
        Newer,      // the database is of a newer level than the program's: nothing was written
        TooOld,     // older than the first level the steps start from
        StepFailed, // a step failed: the database stays at the level before it
    };
    UpgradeError(Reason reason, int databaseLevel, int programLevel, const QString& message);
    Reason reason() const { return m_reason; }
    int databaseLevel() const { return m_databaseLevel; }
    int programLevel() const { return m_programLevel; }
    // The failed step's level (StepFailed).
    int stepLevel = 0;

private:
    Reason m_reason;
    int m_databaseLevel;
    int m_programLevel;
};

struct UpgradeOptions {
    // The list to follow; the registry's list of the kind when empty (first = 0).
    SchemaLevels levels;
    // Stop at this level (0: the newest).
    int upTo = 0;
    // A backup set of the database is written here before the first step (nothing when empty).
    QString backupFolder;
    // Told before the backup and before each step, in plain words of the step's purpose.
    std::function<void(int level, const QString& purpose)> tell;
    // Progress of the backup and of a step's rebuilds (percent).
    BackupProgress progress;
};

// The level a database carries (its VX_DbInfo row).
int databaseLevel(Connection& c);

// Brings `database` to the newest level of its kind (or options.upTo), one step per transaction with the
// level written in it, under a lock that other upgraders of the same database wait on (PostgreSQL: an
// advisory lock of the session; SQLite: the write lock of each step's transaction, the level read again
// inside it). A step that another process ran meanwhile is not run again. Returns the level the database
// had. Throws UpgradeError; a failing step leaves the database whole at the level before it.
int upgradeDatabase(Engine& engine, const QString& database, DatabaseKind kind,
                    const UpgradeOptions& options = {});

// Creates `name` at `level` of its kind: the first level's statements, then `afterBaseline` (seeds of
// a test, the rows of an older backup set...) and the steps up to `level`. A failure leaves no database.
void createDatabaseAtLevel(Engine& engine, const QString& name, DatabaseKind kind, int level,
                           const std::function<void(Connection&)>& afterBaseline = {},
                           const SchemaLevels& levels = {});

} // namespace engine

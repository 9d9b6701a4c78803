#pragma once

// Update scripts: SQL of the installation's own engine, typed or loaded from a file, run on the master
// database or on every fiscal-year database of a company, and recorded under the script's code and the
// program's database version so that a script runs once per version (and company).

#include "server/engine/Engine.h"

#include <QStringList>

namespace server::company
{

enum class ScriptTarget { Master, Years };

// The code a script file's name carries: of its first seven characters, each digit or "_" that is not
// followed by a Latin letter nor preceded by "-". "0315_AddTables.sql" gives
// "0315", "1402-12.sql" "14022", "Fix.sql" nothing.
QString scriptCode(const QString& fileName);

// The version row's number: the version text's digits read as one number (4046 for "4.0.4.6").
int versionNumber(const QString& versionText);

// The company's row of `Version` for the program's database version, inserted when missing; answers its
// VerID. Inside its own transaction on the master connection.
int ensureVersionRow(engine::Connection& master, int coId);

// Whether the script of this code is recorded as run under the version (for the year databases: and
// the company).
bool scriptAlreadyRun(engine::Connection& master, ScriptTarget target, int verId, int coId,
                      const QString& code);

// The company's fiscal-year databases, in year order.
QStringList companyYearDatabases(engine::Connection& master, int coId);

struct ScriptRun {
    ScriptTarget target = ScriptTarget::Years;
    int coId = 0;
    QString code;   // of the loaded file; empty for a typed script
    QString script; // statements separated by ";"
    // The database run on when the company lists no year.
    QString activeDatabase;
};

struct ScriptOutcome {
    bool alreadyRun = false;
    int verId = 0;
    QStringList ran;    // databases the script changed, in order
    QStringList failed; // databases it left as they were
    QStringList errors; // one per failed database, for the log
    bool succeeded() const { return !alreadyRun && failed.isEmpty() && !ran.isEmpty(); }
};

// Runs the script under the installation's update-script lock (a second workstation waits, then finds
// it run), each database in one transaction of the engine's own connection (a failing
// statement leaves that database as it was), and records it: on the master database in the same
// transaction; on a year database right after its commit, once per company, version and code, and not
// at all for the empty code. A failure on one year database does not stop the others.
ScriptOutcome runUpdateScript(engine::Engine& server, const ScriptRun& run);

} // namespace server::company

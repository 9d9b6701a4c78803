#pragma once

#include "server/engine/Engine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport
{

// The engines the suite runs on: SQLite always; PostgreSQL when a test server is given in the
// environment (OUTLET_TEST_PGHOST, OUTLET_TEST_PGPORT, OUTLET_TEST_PGUSER, OUTLET_TEST_PGPASSWORD), as
// `make test` does with its throw-away cluster.
std::vector<engine::EngineKind> engineKinds();
bool postgresConfigured();

// The engines of a form's suite: its statements go through the same engine layer and server procedures
// that the server's suites run on both engines, so PostgreSQL is added only when OUTLET_TEST_FORMS_PG=1
// (`make test-all`). A form suite whose own SQL or whose subject depends on the engine uses
// OUTLET_ON_ALL_ENGINES instead.
std::vector<engine::EngineKind> formEngineKinds();
std::string engineName(const testing::TestParamInfo<engine::EngineKind>& info);

// A whole installation in a temporary place: a data folder for SQLite, or a fresh PostgreSQL database
// for PostgreSQL. The master database is created (with every registered module) unless asked not to.
// Everything is removed on destruction.
class TempInstallation
{
public:
    explicit TempInstallation(engine::EngineKind kind = engine::EngineKind::Sqlite, bool withMaster = true);
    ~TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    engine::Engine& engine() { return *m_engine; }
    const engine::EngineConfig& config() const { return m_config; }
    std::unique_ptr<engine::Connection> connect(const QString& database = engine::kMasterDb,
                                                const engine::SessionInfo& who = {});
    // A scratch folder for files (backups, settings) that lives as long as the installation.
    QString folder() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    engine::EngineConfig m_config;
    QString m_pgDatabase;
    std::unique_ptr<engine::Engine> m_engine;
};

} // namespace testsupport

// Runs a TEST_P suite parameterised by engine::EngineKind on every configured engine.
#define OUTLET_ON_ALL_ENGINES(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(::testsupport::engineKinds()),              \
                             ::testsupport::engineName)

// Runs a form's TEST_P suite on the engines of formEngineKinds().
#define OUTLET_ON_FORM_ENGINES(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(::testsupport::formEngineKinds()),          \
                             ::testsupport::engineName)

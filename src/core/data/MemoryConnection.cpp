#include "MemoryConnection.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

struct MemoryDatabase {
    MemoryDatabase()
    {
        engine::EngineConfig config;
        config.kind = engine::EngineKind::Sqlite;
        config.dataFolder = u":memory:"_s;
        engine = engine::Engine::open(config);
        connection.setEngine(engine.get());
        connection.setDatabase(kMemoryDb);
        connection.connect();
    }
    // Declared in this order so that the connection is destroyed before the engine it runs on.
    std::unique_ptr<engine::Engine> engine;
    TMSConnection connection;
};

} // namespace

TMSConnection& memoryConnection()
{
    static MemoryDatabase memory;
    if (!memory.connection.connected())
        memory.connection.connect();
    return memory.connection;
}

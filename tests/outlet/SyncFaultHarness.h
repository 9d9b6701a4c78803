#pragma once

// A child process of the test program that drives a real engine on the test's installation, so that the
// stand-in head office can kill it at an exact call (FaultKind::ApplyThenKill with the child's pid).
//
//   SyncChild child(installation, appFolder, u"summary 2026-12-18"_s);   // starts, connected, waiting
//   ho.script({u"OzUpdateSummary"_s, 1, FaultKind::ApplyThenKill, 0, child.pid()});
//   child.go();                                                           // the child runs the operation
//   child.waitForDeath();
//
// The child is the test OutletSyncChild.Run of this same program; it runs only when the environment names
// an operation, which `runSyncChildOperation` (the child's side, below the fixture) looks up by name.

#include "server/engine/Engine.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace syncharness
{

inline const char* const kOperationVariable = "OUTLET_SYNC_CHILD";
inline const char* const kConfigVariable = "OUTLET_SYNC_CHILD_ENGINE";
inline const char* const kFolderVariable = "OUTLET_SYNC_CHILD_FOLDER";
inline const char* const kLogVariable = "OUTLET_SYNC_CHILD_LOG";

inline QByteArray configText(const engine::EngineConfig& c)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("kind"), c.kind == engine::EngineKind::Sqlite ? 0 : 1},
                                     {QStringLiteral("dataFolder"), c.dataFolder},
                                     {QStringLiteral("host"), c.host},
                                     {QStringLiteral("port"), c.port},
                                     {QStringLiteral("database"), c.database},
                                     {QStringLiteral("user"), c.user},
                                     {QStringLiteral("password"), c.password}})
        .toJson(QJsonDocument::Compact);
}

inline engine::EngineConfig configFromText(const QByteArray& text)
{
    const QJsonObject o = QJsonDocument::fromJson(text).object();
    engine::EngineConfig c;
    c.kind = o.value(QStringLiteral("kind")).toInt() == 0 ? engine::EngineKind::Sqlite
                                                          : engine::EngineKind::Postgres;
    c.dataFolder = o.value(QStringLiteral("dataFolder")).toString();
    c.host = o.value(QStringLiteral("host")).toString();
    c.port = o.value(QStringLiteral("port")).toInt();
    c.database = o.value(QStringLiteral("database")).toString();
    c.user = o.value(QStringLiteral("user")).toString();
    c.password = o.value(QStringLiteral("password")).toString();
    c.durableWrites = false;
    return c;
}

class SyncChild
{
public:
    SyncChild(const engine::EngineConfig& config, const QString& appFolder, const QString& errorLog,
              const QString& operation)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kOperationVariable), operation);
        env.insert(QString::fromLatin1(kConfigVariable), QString::fromUtf8(configText(config)));
        env.insert(QString::fromLatin1(kFolderVariable), appFolder);
        env.insert(QString::fromLatin1(kLogVariable), errorLog);
        // The child runs its one case, whichever shard of the suite started the parent.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=OutletSyncChild.Run")});
        m_process.waitForStarted();
        // The child says "ready" once connected and its engine made; the test program's own lines
        // come before it.
        while (!m_ready && m_process.state() == QProcess::Running) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(30000))
                break;
            while (m_process.canReadLine())
                m_ready = m_ready || m_process.readLine().trimmed() == "ready";
        }
    }
    ~SyncChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool ready() const { return m_ready; }
    qint64 pid() const { return m_process.processId(); }
    void go() { m_process.write("go\n"); }
    // True when the child ended by a signal (the stand-in killed it), not by finishing.
    bool waitForDeath()
    {
        m_process.waitForFinished(60000);
        return m_process.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace syncharness

#pragma once

#include "server/engine/Connection.h"

#include <QByteArray>
#include <QString>

namespace server::core
{

// The keys every workstation of an installation shares, kept in the master database.
struct InstallationKeys {
    QByteArray secretKey; // seals the secrets stored in the databases (32 bytes)
    QString textKey;      // the text cipher's key (16 characters)
    QString cardKeyA;     // the customer cards' key A and key B (12 hex digits each): a card formatted
    QString cardKeyB;     // under one pair is read only with it, so every workstation shares the pair
};

// The installation's keys, made at random first for an installation that has none yet (one made before
// they existed). Two workstations starting at once agree on one set: each inserts only a key still
// missing, then both read what was stored.
InstallationKeys ensureInstallationKeys(engine::Connection& master);

// The installation's secret key as a connection to any of its databases reads it from the master
// database, without writing; empty when the installation has none yet.
QByteArray installationSecretKey(engine::Connection& db);

// New random keys into a new master database.
void seedInstallationKeys(engine::Connection& master);

} // namespace server::core

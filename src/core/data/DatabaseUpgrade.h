#pragma once

#include "server/engine/Engine.h"

#include <QString>

// Brings a database of the installation to the program's level before anything reads it: told to the
// user, a backup set first (in `backupFolder`), then the missing steps one by one with a progress window.
// False, with the Persian message to show in `refusal`, when the database is newer than the program, too
// old for the steps, or a step failed (the database then stays whole at the level before that step).
bool BringDatabaseToProgramLevel(engine::Engine& server, const QString& database, engine::DatabaseKind kind,
                                 const QString& backupFolder, QString* refusal);

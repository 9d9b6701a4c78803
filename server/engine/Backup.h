#pragma once

#include "Engine.h"

namespace engine
{

// The program version a backup's header records.
inline const QString kProgramVersion = QStringLiteral("4.0.4.6");

} // namespace engine

// The engine-neutral backup format: one file holds a database's header and the rows of every table,
// compressed and sealed with a checksum, so that a backup taken on one engine restores on the other.
namespace engine::backupfile
{

// Writes every table of `database` (read in one transaction, so the copy is consistent) to `file`.
// The file is written beside the target and renamed into place only when complete.
BackupHeader write(Engine& engine, const QString& database, const QString& file,
                   const BackupOptions& options);

// Reads only the header; throws EngineError when the file is not a backup of this program.
BackupHeader readHeader(const QString& file);

// Reads and checks the whole file; throws EngineError describing the damage.
void verify(const QString& file, const BackupProgress& progress = {});

// How a set's schema level stands to this program's: Same, Older (restored at its level and brought up
// by the steps), Newer or TooOld (refused).
enum class SetLevel { Same, Older, Newer, TooOld };
SetLevel setLevel(const BackupHeader& header);

// Restores into a fresh staging database and puts it in place of `database` only when every row was
// loaded; throws EngineError and leaves `database` untouched otherwise.
BackupHeader restore(Engine& engine, const QString& file, const QString& database,
                     const BackupProgress& progress = {});

} // namespace engine::backupfile

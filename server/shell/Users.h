#pragma once

#include "server/engine/Connection.h"

#include <QString>

namespace server::shell
{

inline constexpr int kFirstUserCode = 5000; // made with the database
inline constexpr int kSecondReservedUserCode = 4999;
inline constexpr int kAdministratorsGroup = 70000; // passes every group date check

// Writes the administrators' group (when missing, with every right of the rights tree) and the first
// user, code 5000, of a new year database: active, in group 70000, seeing everything, with the password
// stored only as the engine's hash. `loginName` is the plain name; it is stored enciphered
// (EncipherUserName). Refuses an empty name or password (std::invalid_argument) and a database that already
// has user 5000 (engine error on PK_Users). Runs inside the caller's transaction.
void createFirstUser(engine::Connection& c, const QString& loginName, const QString& password,
                     const QString& fullName);

// True when the not-deleted user with this stored (enciphered) name has this password; the comparison is
// the engine's (Argon2id), never the program's own.
bool checkUserPassword(engine::Connection& c, const QString& storedName, const QString& password);

} // namespace server::shell

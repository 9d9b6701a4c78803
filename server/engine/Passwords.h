#pragma once

#include <QString>

namespace engine
{

// The server-side password functions: an Argon2id hash in libsodium's self-describing text form, and
// its comparison. Only the engine layer hashes or compares user passwords.
QString pwdEncrypt(const QString& password);
bool pwdCompare(const QString& password, const QString& hash);

} // namespace engine

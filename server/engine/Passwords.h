#pragma once

#include <QString>

namespace engine
{

// The server-side password functions: an Argon2id hash in libsodium's self-describing text form, and
// its comparison. Only the engine layer hashes or compares user passwords.
QString pwdEncrypt(const QString& password);
bool pwdCompare(const QString& password, const QString& hash);

// Test programs only (their main calls it before any test): new hashes take libsodium's least work and
// memory instead of its interactive level (64 MiB and two passes each, about a tenth of a second), since
// the suite makes and checks thousands of passwords. The hash keeps its form and is compared the same
// way, since its text names its own cost. The program never calls it.
void useLeastPasswordHashCostForTests();

} // namespace engine

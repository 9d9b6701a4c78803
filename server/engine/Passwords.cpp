/*
 * Hashes and checks passwords with libsodium, which both functions initialise first; a hash
 * carries its own salt and cost, so checking needs nothing but the text.
 */
#include "Passwords.h"

#include "EngineError.h"

#include <sodium.h>

using namespace Qt::Literals::StringLiterals;

namespace engine
{

namespace
{

void ensureSodium()
{
    // The static runs the initialisation once, even with several threads arriving together.
    // libsodium answers 1 when it was initialised before, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw EngineError(Phase::Unknown, u"The password library could not be initialised."_s);
}

bool g_leastHashCost = false;

} // namespace

void useLeastPasswordHashCostForTests()
{
    g_leastHashCost = true;
}

QString pwdEncrypt(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops =
        g_leastHashCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = g_leastHashCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // libsodium draws a new salt for each call, so hashing one password twice gives different
    // texts.
    if (crypto_pwhash_str(out, utf8.constData(), utf8.size(), ops, memory) != 0)
        throw EngineError(Phase::Execute, u"Out of memory while hashing a password."_s);
    return QString::fromLatin1(out);
}

bool pwdCompare(const QString& password, const QString& hash)
{
    ensureSodium();
    // An account without a stored hash matches no password, not even an empty one.
    if (hash.isEmpty())
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), utf8.size()) == 0;
}

} // namespace engine

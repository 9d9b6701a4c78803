#include "InstallationKeys.h"

#include "base/ByteCipher.h"
#include "server/engine/Engine.h"

#include <QRegularExpression>

#include <sodium.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace server::core
{

namespace
{

const QString kSecretKey = u"SecretKey"_s;
const QString kTextKey = u"TextKey"_s;
const QString kCardKeyA = u"CardKeyA"_s;
const QString kCardKeyB = u"CardKeyB"_s;

QString newSecretKey()
{
    if (sodium_init() < 0)
        throw std::runtime_error("the cryptography library cannot be initialised");
    QByteArray key(int(crypto_secretbox_KEYBYTES), Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    const QString text = QString::fromLatin1(key.toBase64());
    sodium_memzero(key.data(), size_t(key.size()));
    return text;
}

QString newCardKey()
{
    if (sodium_init() < 0)
        throw std::runtime_error("the cryptography library cannot be initialised");
    QByteArray key(6, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    return QString::fromLatin1(key.toHex()).toUpper();
}

bool isCardKey(const QString& key)
{
    static const QRegularExpression twelveHexDigits(u"^[0-9A-F]{12}$"_s);
    return twelveHexDigits.match(key).hasMatch();
}

void insertMissing(engine::Connection& master, const QString& name, const QString& value)
{
    master.exec(uR"sql(
        INSERT INTO InstallationKeys (KeyName, KeyValue) VALUES (:Name, :Value)
        ON CONFLICT (KeyName) DO NOTHING)sql"_s,
                {{u"Name"_s, name}, {u"Value"_s, value}});
}

InstallationKeys readKeys(engine::Connection& master)
{
    const auto stored = master.query(uR"sql(SELECT KeyName, KeyValue FROM InstallationKeys)sql"_s);
    InstallationKeys keys;
    for (const auto& row : stored.rows) {
        if (row[0].toString() == kSecretKey)
            keys.secretKey = QByteArray::fromBase64(row[1].toString().toLatin1());
        else if (row[0].toString() == kTextKey)
            keys.textKey = row[1].toString();
        else if (row[0].toString() == kCardKeyA)
            keys.cardKeyA = row[1].toString();
        else if (row[0].toString() == kCardKeyB)
            keys.cardKeyB = row[1].toString();
    }
    return keys;
}

bool complete(const InstallationKeys& keys)
{
    return !keys.secretKey.isEmpty() && !keys.textKey.isEmpty() && !keys.cardKeyA.isEmpty() &&
           !keys.cardKeyB.isEmpty();
}

} // namespace

QByteArray installationSecretKey(engine::Connection& db)
{
    const QString table =
        db.database().compare(engine::kMasterDb, Qt::CaseInsensitive) == 0
            ? u"InstallationKeys"_s
            : engine::kMasterDb + u".InstallationKeys"_s;
    return QByteArray::fromBase64(
        db.scalar(u"SELECT KeyValue FROM %1 WHERE KeyName = :Name"_s.arg(table), {{u"Name"_s, kSecretKey}})
            .toString()
            .toLatin1());
}

void seedInstallationKeys(engine::Connection& master)
{
    insertMissing(master, kSecretKey, newSecretKey());
    insertMissing(master, kTextKey, generateCipherSettings().textKey);
    insertMissing(master, kCardKeyA, newCardKey());
    insertMissing(master, kCardKeyB, newCardKey());
}

InstallationKeys ensureInstallationKeys(engine::Connection& master)
{
    master.exec(uR"sql(
        CREATE TABLE IF NOT EXISTS InstallationKeys (
            KeyName  VARCHAR(32) NOT NULL,
            KeyValue VARCHAR(255) NOT NULL,
            CONSTRAINT PK_InstallationKeys PRIMARY KEY (KeyName)))sql"_s);
    InstallationKeys keys = readKeys(master);
    if (!complete(keys)) {
        engine::Transaction t(master);
        seedInstallationKeys(master);
        t.commit();
        keys = readKeys(master);
    }
    // A key of the wrong size would seal nothing another workstation could open: refuse it.
    if (keys.secretKey.size() != int(crypto_secretbox_KEYBYTES) || keys.textKey.toUtf8().size() > 16 ||
        !isCardKey(keys.cardKeyA) || !isCardKey(keys.cardKeyB))
        throw std::runtime_error("the installation's keys in the master database are damaged");
    return keys;
}

} // namespace server::core

/*
 * Seals secrets into printable text with libsodium's secretbox and opens them again. A prefix on
 * the text tells which of two keys closed it: one kept in a key file, which protect() creates when
 * missing, or one held in memory after setInstallationSecretKey(). protect() picks the key by the
 * object's m_forDatabases flag, while unprotect() follows the prefix and passes unprefixed text
 * through. Key files are read through readKeyFile(), which refuses loose permissions and wrong
 * sizes.
 */
#include "DataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace platform
{

namespace
{

const QString kPrefix = u"vxdp1:"_s;             // the workstation's key
const QString kInstallationPrefix = u"vxdp2:"_s; // the installation's key

void ensureSodium()
{
    if (sodium_init() < 0)
        throw DataProtectionError("the cryptography library cannot be initialised");
}

std::string describe(const QString& file, const char* what)
{
    return (file + u": "_s).toStdString() + what;
}

std::string describeErrno(const QString& file)
{
    return describe(file, std::strerror(errno));
}

// A key buffer that is wiped when it goes.
struct KeyBytes {
    // Keep a single owner: data() detaches a shared QByteArray, so with a second owner the wipe
    // would hit a fresh copy and leave the key in memory.
    QByteArray bytes;
    ~KeyBytes()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
};

QByteArray readKeyFile(const QString& file)
{
    const QByteArray native = QFile::encodeName(file);
    // O_NOFOLLOW makes open fail when the last path component is a symbolic link. The checks below
    // use the open descriptor, so they apply to the very file that is read, even if the path
    // changes meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw DataProtectionError(describeErrno(file));
    struct stat st {
    };
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        throw DataProtectionError(describeErrno(file));
    }
    // A key others may read protects nothing: refuse it rather than use it.
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        throw DataProtectionError(
            describe(file, "the key file must be a plain file readable by its owner only (mode 0600)"));
    }
    QByteArray key(int(crypto_secretbox_KEYBYTES), Qt::Uninitialized);
    const ssize_t n = ::read(fd, key.data(), size_t(key.size()));
    char extra = 0;
    // One more byte is asked for to catch a file that is too long; a proper key file yields the
    // full key and then end of file.
    const ssize_t more = ::read(fd, &extra, 1);
    ::close(fd);
    if (n != key.size() || more != 0) {
        sodium_memzero(key.data(), size_t(key.size()));
        throw DataProtectionError(describe(file, "the key file is damaged"));
    }
    return key;
}

// Writes a new random key beside the target and links it into place, so that two processes creating
// the key at once end up with one key, and a half-written key is never seen.
void createKeyFile(const QString& file)
{
    const QString dir = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(dir))
        throw DataProtectionError(describe(dir, "the folder of the key file cannot be created"));
    // Placed in the target's folder, because link() cannot cross file systems. mkstemp replaces
    // the X's in this buffer.
    QByteArray temp = QFile::encodeName(file + u".XXXXXX"_s);
    const int fd = ::mkstemp(temp.data()); // mode 0600
    if (fd < 0)
        throw DataProtectionError(describeErrno(file));
    KeyBytes key{QByteArray(int(crypto_secretbox_KEYBYTES), Qt::Uninitialized)};
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.bytes.data()));
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, key.bytes.constData(), size_t(key.bytes.size())) == key.bytes.size() &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // EEXIST means another process linked its key first. That counts as success: this key is
    // dropped with the temporary file, and readKey() then reads the other one.
    const bool linked =
        written && (::link(temp.constData(), QFile::encodeName(file).constData()) == 0 || errno == EEXIST);
    ::unlink(temp.constData());
    if (!linked)
        throw DataProtectionError(describe(file, "the key file cannot be written"));
}

QByteArray& installationKey()
{
    static QByteArray key;
    return key;
}

QString seal(const QString& prefix, const QByteArray& key, const QString& secret)
{
    KeyBytes plain{secret.toUtf8()};
    // The layout is nonce, authentication tag, ciphertext: a 10-byte secret takes 24 + 16 + 10 =
    // 50 bytes, or 68 characters of base64 after the prefix. The nonce is drawn anew per call, so
    // sealing one secret twice gives different texts.
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.bytes.size(),
                      Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(
        out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.bytes.constData()),
        size_t(plain.bytes.size()), out, reinterpret_cast<const unsigned char*>(key.constData()));
    return prefix + QString::fromLatin1(sealed.toBase64());
}

// The sealed bytes of a protected text; throws for a damaged one.
QByteArray sealedBytes(const QString& text, const QString& prefix)
{
    const QByteArray sealed =
        QByteArray::fromBase64(text.mid(prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A base64 error yields an empty array and ends here too. Exactly 40 bytes is valid: a sealed
    // empty secret.
    if (sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw DataProtectionError("the protected value is damaged");
    return sealed;
}

// Needs at least a nonce and a tag in sealed, which sealedBytes() ensures; a shorter input would
// make the new size negative. False means the tag does not match, because of another key or
// altered bytes.
bool openSealed(const QByteArray& sealed, const QByteArray& key, QByteArray& plain)
{
    plain.resize(sealed.size() - int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES));
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    return crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                      in + crypto_secretbox_NONCEBYTES,
                                      size_t(sealed.size()) - crypto_secretbox_NONCEBYTES, in,
                                      reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

} // namespace

void setInstallationSecretKey(const QByteArray& key)
{
    QByteArray& held = installationKey();
    if (!held.isEmpty())
        sodium_memzero(held.data(), size_t(held.size()));
    if (!key.isEmpty() && key.size() != int(crypto_secretbox_KEYBYTES))
        throw DataProtectionError("the installation's key has the wrong size");
    held = key;
    // Assignment shares the caller's buffer. With bytes of its own, the held key is not tied to
    // the caller's copy, and wiping either one reaches the real bytes.
    held.detach();
}

bool hasInstallationSecretKey()
{
    return !installationKey().isEmpty();
}

DataProtection::DataProtection(QString keyFile) : m_keyFile(std::move(keyFile)) {}

DataProtection DataProtection::forDatabases(QString workstationKeyFile)
{
    DataProtection p(std::move(workstationKeyFile));
    p.m_forDatabases = true;
    return p;
}

QString DataProtection::protectForInstallation(const QByteArray& installationKey, const QString& secret)
{
    ensureSodium();
    if (installationKey.size() != int(crypto_secretbox_KEYBYTES))
        throw DataProtectionError("the installation's key is not a key");
    return seal(kInstallationPrefix, installationKey, secret);
}

// Stricter than unprotect(): text without the installation prefix throws instead of coming back
// unchanged.
QString DataProtection::openForInstallation(const QByteArray& installationKey, const QString& text)
{
    if (!text.startsWith(kInstallationPrefix))
        throw DataProtectionError("the value is not sealed with the installation's key");
    ensureSodium();
    if (installationKey.size() != int(crypto_secretbox_KEYBYTES))
        throw DataProtectionError("the installation's key is not a key");
    KeyBytes plain;
    if (!openSealed(sealedBytes(text, kInstallationPrefix), installationKey, plain.bytes))
        throw DataProtectionError("the protected value does not open with the installation's key");
    return QString::fromUtf8(plain.bytes);
}

// Looks at the prefix alone, so a damaged value still counts as protected and fails when opened.
bool DataProtection::isProtected(const QString& text)
{
    return text.startsWith(kPrefix) || text.startsWith(kInstallationPrefix);
}

// Such a value still opens with the workstation's key; unprotect() followed by protect() moves it
// to the installation's key.
bool DataProtection::needsResealing(const QString& text) const
{
    return m_forDatabases && text.startsWith(kPrefix);
}

QByteArray DataProtection::readKey(bool createWhenMissing) const
{
    ensureSodium();
    if (createWhenMissing && !QFileInfo::exists(m_keyFile))
        createKeyFile(m_keyFile);
    return readKeyFile(m_keyFile);
}

QString DataProtection::protect(const QString& secret) const
{
    ensureSodium();
    if (m_forDatabases) {
        if (!hasInstallationSecretKey())
            throw DataProtectionError("the installation's key is not loaded");
        return seal(kInstallationPrefix, installationKey(), secret);
    }
    KeyBytes key{readKey(true)};
    return seal(kPrefix, key.bytes, secret);
}

QString DataProtection::unprotect(const QString& text) const
{
    if (!isProtected(text))
        return text;
    ensureSodium();
    KeyBytes plain;
    if (text.startsWith(kInstallationPrefix)) {
        if (!hasInstallationSecretKey())
            throw DataProtectionError("the installation's key is not loaded");
        if (!openSealed(sealedBytes(text, kInstallationPrefix), installationKey(), plain.bytes))
            throw DataProtectionError("the protected value does not open with the installation's key");
        return QString::fromUtf8(plain.bytes);
    }
    const QByteArray sealed = sealedBytes(text, kPrefix);
    // No key is created here: a new random key could not open an existing value, so a missing file
    // is reported instead.
    KeyBytes key{readKey(false)};
    if (!openSealed(sealed, key.bytes, plain.bytes))
        throw DataProtectionError(describe(m_keyFile, "the protected value does not open with this key"));
    return QString::fromUtf8(plain.bytes);
}

} // namespace platform

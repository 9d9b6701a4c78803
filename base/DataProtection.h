#pragma once

#include <QString>
#include <stdexcept>

namespace platform
{

// Why a secret could not be protected or opened. The message names files and causes, never the secret.
class DataProtectionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The installation's key of the secrets stored in the databases (32 bytes), read from the master
// database when the program connects to it; an empty key forgets it.
void setInstallationSecretKey(const QByteArray& key);
bool hasInstallationSecretKey();

// Protection of stored secrets: libsodium's secretbox (XSalsa20-Poly1305) under a random 32-byte key.
// Two keys protect two kinds of secret:
// - the workstation's key, in a key file beside its settings file that only the installation's account
//   may read (mode 0600, created so on first use), seals the settings file's own passwords: "vxdp1:";
// - the installation's key, in the master database, seals the secrets stored in the databases, which
//   every workstation must open: "vxdp2:". A database value sealed before with a workstation's key still
//   opens on that workstation; needsResealing() tells the writer to seal it again.
//
// The protected form is the prefix followed by the base64 of the nonce and the sealed secret. A text
// without a prefix is not protected and is taken as the secret itself, so that settings written by hand
// keep working. A protected text that does not open (another installation's key, a damaged value) is an
// error: it is never handed on as if it were the secret.
class DataProtection
{
public:
    // The settings file's passwords: the workstation's key file.
    explicit DataProtection(QString keyFile);
    // The secrets stored in the databases: the installation's key, and the workstation's key file for a
    // value sealed before the installation had one.
    static DataProtection forDatabases(QString workstationKeyFile);

    const QString& keyFile() const { return m_keyFile; }

    // Seals a secret, creating the workstation's key file when there is none. For the databases, throws
    // DataProtectionError when the installation's key is not loaded.
    QString protect(const QString& secret) const;
    // The secret of a protected text, or the text itself when it is not protected.
    QString unprotect(const QString& text) const;
    // A stored database value sealed with a workstation's key: open it and protect() it again on write.
    bool needsResealing(const QString& text) const;

    static bool isProtected(const QString& text);
    // Seals a secret for the databases with an installation's key given by the caller (the database side,
    // which reads the key of the installation it serves): "vxdp2:".
    static QString protectForInstallation(const QByteArray& installationKey, const QString& secret);
    // Opens a value sealed with the installation's key given by the caller, without the key held for the
    // process (a worker thread reads the key on its own connection). Throws DataProtectionError for a
    // text not sealed that way or one that does not open.
    static QString openForInstallation(const QByteArray& installationKey, const QString& text);

private:
    QByteArray readKey(bool createWhenMissing) const;

    QString m_keyFile;
    bool m_forDatabases = false;
};

} // namespace platform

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

// Protection of stored secrets (the passwords of the settings file) with a key of the installation:
// libsodium's secretbox (XSalsa20-Poly1305) under a random 32-byte key kept in a key file that only
// the installation's account may read (mode 0600, created so on first use).
//
// The protected form is "vxdp1:" followed by the base64 of the nonce and the sealed secret. A text
// without that prefix is not protected and is taken as the secret itself, so that settings written by
// hand keep working. A protected text that does not open (another installation's key, a damaged value)
// is an error: it is never handed on as if it were the secret.
class DataProtection
{
public:
    explicit DataProtection(QString keyFile);
    const QString& keyFile() const { return m_keyFile; }

    // Seals a secret, creating the key file when there is none.
    QString protect(const QString& secret) const;
    // The secret of a protected text, or the text itself when it is not protected.
    QString unprotect(const QString& text) const;

    static bool isProtected(const QString& text);

private:
    QByteArray readKey(bool createWhenMissing) const;

    QString m_keyFile;
};

} // namespace platform

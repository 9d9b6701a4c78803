#pragma once

// The stored form of a login name (Users.User_Name): the trimmed name's bytes in the Arabic-script ANSI
// code page (windows-1256), enciphered with the installation's byte cipher, turned back into text through
// the same code page. A zero byte of the cipher text becomes U+2400, because PostgreSQL text cannot hold
// U+0000; the code page has no character there, so the mapping is reversible.

#include <QString>

// Throws CipherError when the installation's cipher constants are not loaded.
QString EncipherUserName(const QString& name);
QString DecipherUserName(const QString& stored);

// The code-page conversion alone (characters outside the code page become '?').
QByteArray ToAnsiBytes(const QString& text);
QString FromAnsiBytes(const QByteArray& bytes);

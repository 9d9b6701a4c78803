#pragma once

// Small helpers that many suites share: files written and read whole, UTF-8 literals, the usual year
// database of a fixture and accounts of the seeded chart.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport
{

inline const QString kYearDb = QStringLiteral("Shop_1403");

// Accounts of the chart every new year database is seeded with.
inline const QString kCash = QStringLiteral("10010001"); // the cash box: a postable subsidiary
inline const QString kBank = QStringLiteral("10010002"); // current bank accounts
inline const QString kGeneral = QStringLiteral("1001");  // a heading: it carries no line

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString u8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace testsupport

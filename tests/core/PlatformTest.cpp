/*
 * Checks services that rest on the operating system: secrets sealed under a key file, a lock that
 * admits one holder per name and folder, the program's version and the host name. The tests use
 * real files in temporary folders, so permissions and locks are those of the system. The key file
 * comes into being with the first protect call, which is why tests seal something before they
 * examine, change or remove it.
 */
#include "base/DataProtection.h"
#include "core/platform/ComputerName.h"
#include "core/platform/FileVersion.h"
#include "core/platform/SingleInstance.h"

#include "server/core/Installation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

using platform::DataProtection;
using platform::DataProtectionError;
using platform::SingleInstanceLock;

namespace
{

// Gives only the permission bits. A failed stat gives 0, so a missing file cannot pass for one
// with mode 0600.
mode_t modeOf(const QString& path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(DataProtection, SealsAndOpensSecretsUnderAKeyFileOfTheOwnerOnly)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so sealing has to create it along with the key.
    const DataProtection p(dir.filePath("sub/outlet.key"));
    const QString secrets[] = {"", "a", "pass word;=,\"'", "رمز عبور", QString(300, u'x')};
    for (const QString& secret : secrets) {
        const QString sealed = p.protect(secret);
        EXPECT_TRUE(DataProtection::isProtected(sealed));
        // Only secrets of eight or more characters are searched for, since a short one such as "a"
        // can occur in the sealed text by chance.
        EXPECT_FALSE(secret.size() >= 8 && sealed.contains(secret));
        EXPECT_EQ(p.unprotect(sealed), secret);
    }
    EXPECT_EQ(modeOf(p.keyFile()), 0600u);
}

TEST(DataProtection, EverySealIsFreshSoEqualSecretsDoNotShow)
{
    QTemporaryDir dir;
    const DataProtection p(dir.filePath("k"));
    EXPECT_NE(p.protect("same"), p.protect("same"));
}

TEST(DataProtection, PlainTextPassesThroughUnchanged)
{
    QTemporaryDir dir;
    const DataProtection p(dir.filePath("k"));
    // The value lacks the "vxdp1:" mark of sealed values, so it is returned as it stands.
    EXPECT_EQ(p.unprotect("old-plain-password"), "old-plain-password");
    EXPECT_FALSE(QFile::exists(p.keyFile())); // reading a plain value makes no key
}

TEST(DataProtection, RefusesATamperedValueAndAnotherKey)
{
    QTemporaryDir dir;
    const DataProtection p(dir.filePath("a.key")), other(dir.filePath("b.key"));
    const QString sealed = p.protect("secret");
    // Gives the second object a key of its own; otherwise the refusal below could come from a
    // missing key instead of a wrong one.
    other.protect("makes-its-key");
    EXPECT_THROW(other.unprotect(sealed), DataProtectionError);

    QString tampered = sealed;
    // A character inside the sealed bytes: the last ones of base64 may carry only unused padding bits.
    const int inside = int(u"vxdp1:"_s.size()) + 8;
    // The prefix has six characters, so position 14 is changed. An 'A' becomes 'B' and anything
    // else becomes 'A', so the text differs in every case.
    tampered[inside] = tampered[inside] == u'A' ? u'B' : u'A';
    EXPECT_THROW(p.unprotect(tampered), DataProtectionError);
    // The mark is right, but the eight characters after it are no sealed value.
    EXPECT_THROW(p.unprotect("vxdp1:c2hvcnQ="), DataProtectionError);
}

TEST(DataProtection, RefusesAKeyFileOthersMayRead)
{
    QTemporaryDir dir;
    const DataProtection p(dir.filePath("k"));
    const QString sealed = p.protect("secret");
    // Read permission for the group is enough for a refusal. With 0600 restored the same value
    // opens again, so the key file was not replaced in between.
    ASSERT_EQ(::chmod(QFile::encodeName(p.keyFile()).constData(), 0640), 0);
    EXPECT_THROW(p.unprotect(sealed), DataProtectionError);
    ASSERT_EQ(::chmod(QFile::encodeName(p.keyFile()).constData(), 0600), 0);
    EXPECT_EQ(p.unprotect(sealed), "secret");
}

TEST(DataProtection, MissingKeyIsAnErrorForAProtectedValue)
{
    QTemporaryDir dir;
    const DataProtection p(dir.filePath("k"));
    const QString sealed = p.protect("secret");
    // A newly made key could not open the old value, so the loss has to be reported as an error.
    QFile::remove(p.keyFile());
    EXPECT_THROW(p.unprotect(sealed), DataProtectionError);
}

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstGoes)
{
    QTemporaryDir dir;
    auto first = SingleInstanceLock::tryAcquire("Outlet", dir.path());
    ASSERT_NE(first, nullptr);
    QString why;
    EXPECT_EQ(SingleInstanceLock::tryAcquire("Outlet", dir.path(), &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
    // The returned lock is a temporary and is given up at the end of the statement.
    EXPECT_NE(SingleInstanceLock::tryAcquire("Other", dir.path()), nullptr); // another name is another lock
    first.reset();
    EXPECT_NE(SingleInstanceLock::tryAcquire("Outlet", dir.path()), nullptr);
}

// Another process sees the lock held while this one has it, and may take it once it is given up.
TEST(SingleInstanceLock, AnotherProcessSeesTheLock)
{
    QTemporaryDir dir;
    auto lock = SingleInstanceLock::tryAcquire("Outlet", dir.path());
    ASSERT_NE(lock, nullptr);
    // With -n, flock does not wait: it fails at once when the lock is held and otherwise runs
    // "true", which exits with 0.
    const auto otherProcessTakes = [&] {
        QProcess p;
        p.start("flock", {"-n", lock->path(), "true"});
        p.waitForFinished(10000);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    EXPECT_FALSE(otherProcessTakes());
    // Copied while the lock object still exists, because reset() destroys it.
    const QString path = lock->path();
    lock.reset();
    QProcess p;
    p.start("flock", {"-n", path, "true"});
    p.waitForFinished(10000);
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(SingleInstanceLock, UnwritableFolderCountsAsRefused)
{
    // No folder can be created under /proc, so the lock file cannot be made; the caller gets the
    // same null as for a lock already held.
    EXPECT_EQ(SingleInstanceLock::tryAcquire("Outlet", "/proc/no-such-folder"), nullptr);
}

TEST(FileVersion, IsTheProgramVersionOfTheBuild)
{
    EXPECT_EQ(platform::executableFileVersion(), server::core::kProgramVersion);
}

TEST(ComputerName, IsThisHostsName)
{
    EXPECT_FALSE(platform::computerName().isEmpty());
}

} // namespace

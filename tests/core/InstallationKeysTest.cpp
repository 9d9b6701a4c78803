/*
 * Exercises, for each engine kind, the keys that the workstations of one installation share
 * through the InstallationKeys table of the master database, as opposed to the key each edition
 * keeps in its own key file. A test connects an edition through connect(), which makes its TFDM0
 * current, and then seals, opens or enciphers values, or calls ensureInstallationKeys on a master
 * connection directly. FDM0, the installation secret key and the cipher settings are process-wide,
 * so the second workstation is played in the same process: the first TFDM0 is destroyed and the
 * shared key cleared before the next connect(). The fixture puts these globals back after each
 * test.
 */
#include "TestWorkstation.h"

#include "base/ByteCipher.h"
#include "base/DataProtection.h"
#include "core/data/StoredSecrets.h"
#include "server/core/InstallationKeys.h"

#include <QRegularExpression>
#include <QSettings>

using namespace Qt::Literals::StringLiterals;

using platform::DataProtection;
using platform::DataProtectionError;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Two workstations of one installation: two editions in one program folder, so two settings files and
// two key files, one master database.
class InstallationKeysTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Connecting replaces the process-wide cipher settings, so they are saved before a test
        // can connect.
        saved = cipherSettings();
        ws.writeServerSettings(u"tillery"_s);
    }
    void TearDown() override
    {
        // The TFDM0 belonged to a local of the test body and is already destroyed here, so the
        // global pointer must not outlive it.
        FDM0 = nullptr;
        platform::setInstallationSecretKey({});
        setCipherSettings(saved);
    }

    // The workstation of the edition connected, its TFDM0 the current one.
    std::unique_ptr<TFDM0> connect(const QString& edition)
    {
        ScriptedDialogs dialogs;
        auto dm = ws.createFDM0(edition);
        EXPECT_TRUE(dm->MDB_Connection->connected())
            << TestWorkstation::texts(dialogs).join(u'\n').toStdString();
        // FDM0 only borrows the pointer: the caller owns the result and must hold it for as long
        // as it uses functions that go through FDM0.
        FDM0 = dm.get();
        return dm;
    }

    // Swaps a four-character extension, so a settings path ending in "outlet.ini" would give
    // "outlet.key"; a path with a longer or shorter extension would be cut in the wrong place.
    QString keyFile(const QString& edition) const { return ws.settingsPath(edition).chopped(4) + u".key"_s; }

    void setTextKey(const QString& edition, const QString& key)
    {
        // QSettings writes its pending changes when it is destroyed, so the key is in the file
        // once this function returns. Call it before connect() for the edition to start with that
        // key.
        QSettings ini(ws.settingsPath(edition), QSettings::IniFormat);
        ini.setValue(u"Cipher/TextKey"_s, key);
    }

    TestWorkstation ws{GetParam()};
    CipherSettings saved;
};

TEST_P(InstallationKeysTest, ASecretWrittenOnOneWorkstationIsReadOnTheOther)
{
    auto first = connect(u"outlet"_s);
    const QVariant stored = ProtectedDatabaseSecret(u"کارت-۱۲۳۴"_s);
    ASSERT_TRUE(stored.toString().startsWith(u"vxdp2:"_s));

    first.reset();
    // Without this the second workstation could open the secret with the key left in the process,
    // and the test would not show that the key comes from the database.
    platform::setInstallationSecretKey({});
    auto second = connect(u"tillery"_s);
    EXPECT_EQ(OpenedDatabaseSecret(stored.toString()), u"کارت-۱۲۳۴"_s);
    // Opens the same text through DataProtection itself, given nothing but the other edition's key
    // file path.
    EXPECT_EQ(DataProtection::forDatabases(keyFile(u"tillery"_s)).unprotect(stored.toString()),
              u"کارت-۱۲۳۴"_s);
    // The workstation's own key still seals only its settings file: the other cannot open that.
    const QString own = DataProtection(keyFile(u"outlet"_s)).protect(u"settings"_s);
    EXPECT_THROW(DataProtection(keyFile(u"tillery"_s)).unprotect(own), DataProtectionError);
}

TEST_P(InstallationKeysTest, ANameEncipheredOnOneWorkstationIsFoundFromTheOther)
{
    // The two files get different keys, so equal text keys after both connects can come only from
    // what the installation shares.
    setTextKey(u"outlet"_s, u"own-key-outlet"_s);
    setTextKey(u"tillery"_s, u"own-key-tillery"_s);
    auto first = connect(u"outlet"_s);
    const QString installationKey = cipherSettings().textKey;
    EXPECT_NE(installationKey, u"own-key-outlet"_s);
    const QString name = EncryptText(u"صندوقدار یک"_s);

    first.reset();
    setCipherSettings({});
    auto second = connect(u"tillery"_s);
    EXPECT_EQ(cipherSettings().textKey, installationKey);
    EXPECT_EQ(DecryptText(name), u"صندوقدار یک"_s);
    EXPECT_TRUE(IsEncryptedText(name, u"صندوقدار یک"_s));
    // The negative case keeps the match above meaningful: a check that accepted every enciphered
    // text would fail here.
    EXPECT_FALSE(IsEncryptedText(name, u"صندوقدار دو"_s));
}

TEST_P(InstallationKeysTest, ANameEncipheredWithTheSettingsFilesOldKeyIsStillFound)
{
    setTextKey(u"outlet"_s, u"old-outlet-key"_s);
    // Enciphered with an explicit key before connecting, as the installation's text key takes over
    // as the default afterwards.
    const QString before = EncryptText(u"مدیر"_s, u"old-outlet-key"_s);
    auto dm = connect(u"outlet"_s);
    EXPECT_EQ(cipherSettings().legacyTextKey, u"old-outlet-key"_s);
    EXPECT_TRUE(IsEncryptedText(before, u"مدیر"_s));
    EXPECT_NE(EncryptText(u"مدیر"_s), before) << "new texts are enciphered with the installation's key";
}

TEST_P(InstallationKeysTest, AValueSealedWithTheWorkstationsKeyOpensAndIsResealedOnWrite)
{
    const QString old = DataProtection(keyFile(u"outlet"_s)).protect(u"1234"_s);
    // The prefix tells the seals apart: vxdp1 comes from the workstation's own key file, vxdp2
    // from the key shared by the installation.
    ASSERT_TRUE(old.startsWith(u"vxdp1:"_s));
    auto dm = connect(u"outlet"_s);
    EXPECT_EQ(OpenedDatabaseSecret(old), u"1234"_s);
    // An already sealed value goes in, not plain text. It has to be opened first and then sealed
    // again; sealing it as it stands would make the next check return the vxdp1 text instead of
    // "1234".
    const QString resealed = ProtectedDatabaseSecret(old).toString();
    EXPECT_TRUE(resealed.startsWith(u"vxdp2:"_s));
    EXPECT_EQ(OpenedDatabaseSecret(resealed), u"1234"_s);
    EXPECT_EQ(ProtectedDatabaseSecret(resealed).toString(), resealed) << "a current seal is kept as it is";
    // A value of blanks counts as no secret and is stored as null rather than as a sealed blank.
    EXPECT_TRUE(ProtectedDatabaseSecret(u"  "_s).isNull());
}

TEST_P(InstallationKeysTest, AnInstallationWithoutKeysGetsThemOnceAtItsFirstStart)
{
    auto master = ws.master();
    const auto made = server::core::ensureInstallationKeys(*master);
    EXPECT_EQ(made.secretKey.size(), 32);
    EXPECT_EQ(made.textKey.size(), 16);
    // With the table gone the next call has to create both the table and new keys. That the new
    // secret key differs from the one in "made" shows that it was not served from memory.
    master->exec(uR"sql(DROP TABLE InstallationKeys)sql"_s);

    auto other = ws.master();
    const auto first = server::core::ensureInstallationKeys(*master);
    // The second connection finds the rows the first call wrote and must return those, not make
    // its own.
    const auto second = server::core::ensureInstallationKeys(*other);
    EXPECT_EQ(first.secretKey, second.secretKey);
    EXPECT_EQ(first.textKey, second.textKey);
    EXPECT_NE(first.secretKey, made.secretKey);
    EXPECT_EQ(first.cardKeyA, second.cardKeyA);
    EXPECT_EQ(first.cardKeyB, second.cardKeyB);
    // One row for each key: secret, text, card A and card B. A second set made by the other
    // connection would raise the count.
    EXPECT_EQ(master->scalar(uR"sql(SELECT COUNT(*) FROM InstallationKeys)sql"_s).toInt(), 4);
}

TEST_P(InstallationKeysTest, AnInstallationFromBeforeTheCardKeysGetsAPairAndKeepsItsOtherKeys)
{
    auto master = ws.master();
    const auto before = server::core::ensureInstallationKeys(*master);
    // Two of the four rows stay, so the call below must fill in the missing pair without touching
    // the secret and text keys.
    master->exec(uR"sql(DELETE FROM InstallationKeys WHERE KeyName IN ('CardKeyA', 'CardKeyB'))sql"_s);
    const auto after = server::core::ensureInstallationKeys(*ws.master());
    EXPECT_EQ(after.secretKey, before.secretKey);
    EXPECT_EQ(after.textKey, before.textKey);
    const QRegularExpression twelveHexDigits(u"^[0-9A-F]{12}$"_s);
    for (const QString& key : {after.cardKeyA, after.cardKeyB})
        EXPECT_TRUE(twelveHexDigits.match(key).hasMatch()) << key.toStdString();
    EXPECT_NE(after.cardKeyA, after.cardKeyB);
    EXPECT_NE(after.cardKeyA, before.cardKeyA);
    EXPECT_EQ(server::core::ensureInstallationKeys(*master).cardKeyA, after.cardKeyA) << "made once";
}

TEST_P(InstallationKeysTest, NoKeyReachesTheLogOrAnErrorText)
{
    auto dm = connect(u"outlet"_s);
    const auto keys = server::core::ensureInstallationKeys(*ws.master());
    const QString secretText = QString::fromLatin1(keys.secretKey.toBase64());
    QString errors;
    try {
        // The prefix and the Base64 are well formed, but the 60 bytes were not sealed with any
        // key, so opening gets as far as the key and then throws.
        OpenedDatabaseSecret(u"vxdp2:"_s + QString::fromLatin1(QByteArray(60, 'x').toBase64()));
    } catch (const DataProtectionError& e) {
        errors = QString::fromUtf8(e.what());
    }
    // An empty text would pass the searches below without proving anything, so the exception must
    // have been caught.
    EXPECT_FALSE(errors.isEmpty());
    QFile log(ws.inst->filePath(u"outlet.log"_s));
    const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    for (const QString& text : {errors, logged}) {
        EXPECT_FALSE(text.contains(secretText));
        EXPECT_FALSE(text.contains(keys.textKey));
    }
}

TEST_P(InstallationKeysTest, AYearRestoredIntoAnotherInstallationNamesTheSecretsThatDoNotOpen)
{
    auto dm = connect(u"outlet"_s);
    ws.inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
    auto year = ws.inst->connect(u"Shop_1403"_s);
    // Row 1 is sealed with this installation's key while its TFDM0 is still current; row 2 has no
    // password at all.
    year->exec(uR"sql(INSERT INTO Oz_Option (OzCode, OzPass) VALUES ('1', :P))sql"_s,
               {{u"P"_s, ProtectedDatabaseSecret(u"head-office"_s)}});
    year->exec(uR"sql(INSERT INTO Oz_Option (OzCode, OzPass) VALUES ('2', NULL))sql"_s);
    EXPECT_TRUE(SecretsThatDoNotOpen(*year).isEmpty());
    const QString file = ws.inst->filePath(u"Shop_1403.bak"_s);
    ws.inst->engine().backup(u"Shop_1403"_s, file);
    year.reset();
    dm.reset();
    FDM0 = nullptr;

    TestWorkstation other(GetParam());
    // Test installations may be copies of one template: this one gets keys of its own.
    other.master()->exec(uR"sql(DELETE FROM InstallationKeys)sql"_s);
    ScriptedDialogs dialogs;
    // Connecting creates the missing keys, so the rows must be deleted before this call; otherwise
    // a copied template could give both installations the same key.
    auto otherDm = other.createFDM0();
    FDM0 = otherDm.get();
    other.inst->engine().restore(file, u"Shop_1403"_s);
    auto restored = other.inst->connect(u"Shop_1403"_s);
    const QStringList lines = SecretsThatDoNotOpen(*restored);
    // Row 1 was sealed with the first installation's key, which this one does not have. Row 2 is
    // NULL and is not reported, so one line remains.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(u": 1"_s)) << lines[0].toStdString();
    EXPECT_TRUE(SecretsThatDoNotOpenText(lines).contains(lines[0]));
    EXPECT_EQ(restored->scalar(uR"sql(SELECT COUNT(*) FROM Oz_Option)sql"_s).toInt(), 2)
        << "no other row is lost";
}

OUTLET_ON_FORM_ENGINES(InstallationKeysTest);

} // namespace

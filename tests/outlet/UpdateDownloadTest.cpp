// The program update against the stand-in's update service on loopback: the list kept whole and kept when
// an answer is empty, the fields the service checks, the roads to the exit question, and that only an
// updater whose signature checks is ever offered to the exit.
#include "OutletYearFixture.h"

#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/UGetUpdateData.h"
#include "outlet/forms/UpdateDownload.h"
#include "support/ScriptedModalRunner.h"

#include <QFile>
#include <QSqlQuery>

#include <sodium.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

soap::Record version(int i)
{
    soap::Record r = soap::Record::row(u"OrvantisNewVer"_s);
    r.setText(u"VerName"_s, u"4.0.5.%1"_s.arg(i))
        .setText(u"Description"_s, u"نسخه %1"_s.arg(i))
        .setText(u"DescUrl"_s, u"https://example.invalid/%1"_s.arg(i))
        .setFlag(u"HaveNewExe"_s, true)
        .setInteger(u"rID"_s, i)
        .setDecimal(u"VerID"_s, Currency::fromUnits(i))
        .setDateTime(u"rDate"_s, QDateTime(QDate(2026, 3, 21), QTime(0, 0)));
    return r;
}

class UpdateDownloadTest : public outlettest::OutletYearFixture
{
protected:
    void SetUp() override
    {
        OutletYearFixture::SetUp();
        // The base SetUp comes first because FDM1 and ho() are used below. The store must be open
        // before FDM2 is published, as storedVersions() queries through that global.
        dm2 = std::make_unique<TFDM2>();
        dm2->DataModuleCreate();
        ASSERT_TRUE(dm2->LocalStoreOpen());
        FDM2 = dm2.get();
        FDM1->URLQuorelWsdl = ho().updateDescriptionUrl();
        // A fixed answer keeps the tests independent of the network of the machine they run on.
        outlet::InternetCheck = [] { return true; };
        // sodium_init returns 0 the first time, 1 when the library is already initialised and -1
        // on failure. Several tests share one process, so 1 has to pass as well.
        ASSERT_EQ(sodium_init() >= 0, true);
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
        // The program now checks signatures against this public half, while the secret half stays
        // in the fixture for sign(). A signature made with another key must therefore fail.
        outlet::setUpdatePublicKeyForTests(publicKey);
        outlet::registerUpdateOperations();
        RegisterFormOperation(u"SetCloseForUpdate"_s, [this](const QVariantList&) {
            ++closeForUpdate;
            return QVariant(true);
        });
        // The handler counts the request and answers false, so the test program itself keeps
        // running. Both handlers capture this, which is why TearDown must unregister them before
        // the fixture is destroyed.
        RegisterFormOperation(u"ExitApp"_s, [this](const QVariantList&) {
            ++exits;
            return QVariant(false);
        });
        // Files left by an earlier test would change the road StartUpdate takes. Removing a file
        // that does not exist just returns false, which is ignored.
        for (const QString& f : {outlet::updaterPath(), outlet::updaterSignaturePath(), outlet::updaterVersionPath()})
            QFile::remove(f);
    }
    void TearDown() override
    {
        UnregisterForm(u"SetCloseForUpdate"_s);
        UnregisterForm(u"ExitApp"_s);
        UnregisterForm(u"CheckForUpdates"_s);
        UnregisterForm(u"VerifiedUpdateInstaller"_s);
        // The check and the public key are globals outside the fixture, so they are emptied here
        // and do not carry over into the next test.
        outlet::InternetCheck = {};
        outlet::setUpdatePublicKeyForTests({});
        ho().withState([](headoffice::State& s) {
            s.updateVersions.clear();
            s.updaters.clear();
            s.files.clear();
        });
        // The global is cleared before its object is destroyed, so nothing can reach a dead TFDM2
        // through it. The base fixture, set up first, is taken down last.
        FDM2 = nullptr;
        dm2.reset();
        OutletYearFixture::TearDown();
    }
    // Makes a detached signature, kept apart from the data. Its length is fixed at
    // crypto_sign_BYTES, so the buffer is sized beforehand and no length is asked back (the null
    // argument). The key is a parameter so that a test can also sign with a foreign one.
    QByteArray sign(const QByteArray& data, const QByteArray& key)
    {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.constData()), quint64(data.size()),
                             reinterpret_cast<const unsigned char*>(key.constData()));
        return sig;
    }
    // The stand-in offers an updater at `path` (its signature at path + ".sig").
    void offerUpdater(const QString& downPath)
    {
        // The list is replaced and not added to, so repeated calls in a loop still leave a single
        // offer. The FileVer given here is what updaterVersion() must report once the file is
        // accepted.
        ho().withState([&](headoffice::State& s) {
            soap::Record r = soap::Record::row(u"VupaNewVer"_s);
            r.setText(u"DownPath"_s, downPath).setText(u"FileVer"_s, u"1.2.0.0"_s).setInteger(u"rID"_s, 1);
            s.updaters = {r};
        });
    }
    int storedVersions()
    {
        // A failed query gives -1, which keeps a missing or unreadable table apart from an empty
        // one, whose count is 0.
        QSqlQuery q(FDM2->FDConnection1());
        return q.exec(u"SELECT COUNT(*) FROM UpdateVer"_s) && q.next() ? q.value(0).toInt() : -1;
    }

    std::unique_ptr<TFDM2> dm2;
    QByteArray publicKey, secretKey;
    int closeForUpdate = 0, exits = 0;
};

// Three answers in a row against one store: 300 rows fill it, an empty answer leaves the 300, and
// a single row then brings the count down to 1. The last step shows that a non-empty answer
// replaces the list and does not add to it.
TEST_P(UpdateDownloadTest, EveryVersionIsStoredAndAnEmptyAnswerKeepsTheList)
{
    ho().withState([](headoffice::State& s) {
        for (int i = 1; i <= 300; ++i)
            s.updateVersions << version(i);
    });
    testsupport::ScriptedDialogs d;
    outlet::TFGetUpdateData f;
    f.Refresh();
    EXPECT_EQ(storedVersions(), 300);
    ASSERT_EQ(f.versions().rowCount(), 300);
    // The service saw the program's version, its build date and its patch number.
    const headoffice::Received asked = ho().received().last();
    EXPECT_EQ(asked.operation, u"GetLasVer"_s);
    EXPECT_FALSE(asked.value(u"CurVer"_s).isEmpty());
    EXPECT_TRUE(QDate::fromString(asked.value(u"rDate"_s), u"yyyy-MM-dd"_s).isValid());
    // toInt gives 0 for a missing or non-numeric text, so this also proves that the field was sent
    // as a number.
    EXPECT_GT(asked.value(u"PatchNu"_s).toInt(), 0);
    EXPECT_TRUE(asked.refusal.isEmpty()) << asked.refusal.toStdString();

    ho().withState([](headoffice::State& s) { s.updateVersions.clear(); });
    f.Refresh();
    EXPECT_EQ(storedVersions(), 300);
    EXPECT_EQ(f.versions().rowCount(), 300);

    // The start-up check stores the answer too, without a patch number.
    ho().withState([](headoffice::State& s) { s.updateVersions = {version(9)}; });
    EXPECT_EQ(CallFormOperation(u"CheckForUpdates"_s).toInt(), 1);
    EXPECT_EQ(storedVersions(), 1);
}

// The updater is put on the disk by hand while the service offers none. One dialog is then
// expected, the question itself, with no download notice before it; answering No must reach
// neither counter.
TEST_P(UpdateDownloadTest, AnUpdaterPresentAndNoneOfferedGoesToTheQuestionAndNoLeavesTheFlagClear)
{
    ho().withState([](headoffice::State& s) { s.updateVersions = {version(1)}; });
    QFile updater(outlet::updaterPath());
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
    updater.close();
    outlet::TFGetUpdateData f;
    f.Refresh();
    testsupport::ScriptedDialogs d;
    d.answer(MrNo);
    f.StartUpdate();
    ASSERT_EQ(d.shown().size(), 1u);
    EXPECT_TRUE(testsupport::shownTexts(d).value(0).contains(u"آیا مایل به ادامه کار هستید"_s));
    EXPECT_EQ(closeForUpdate, 0);
    EXPECT_EQ(exits, 0);
}

TEST_P(UpdateDownloadTest, AnUnreachableUpdaterStillAsksAndNothingRunsAtExit)
{
    ho().withState([](headoffice::State& s) { s.updateVersions = {version(1)}; });
    // Port 1 on loopback is not expected to have a listener, so the download fails at once and
    // without leaving the machine.
    offerUpdater(u"http://127.0.0.1:1/OutletUpdater"_s);
    outlet::TFGetUpdateData f;
    f.Refresh();
    testsupport::ScriptedDialogs d;
    d.answer(MrYes);
    f.StartUpdate();
    // A failed download does not block the exit: Yes still sets the flag and asks for the exit.
    // The empty installer path is what leaves the exit nothing to start.
    EXPECT_EQ(closeForUpdate, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(outlet::verifiedUpdateInstaller().isEmpty());
}

// Runs the same program file through three signatures. Only the presence and the key of the
// signature differ, so a change in outcome can come from nothing else.
TEST_P(UpdateDownloadTest, OnlyAnUpdaterWhoseSignatureChecksIsOfferedToTheExit)
{
    ho().withState([](headoffice::State& s) { s.updateVersions = {version(1)}; });
    const QByteArray program = "#!/bin/sh\necho updated\n";
    QByteArray otherPublic(crypto_sign_PUBLICKEYBYTES, '\0'), otherSecret(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(otherPublic.data()),
                        reinterpret_cast<unsigned char*>(otherSecret.data()));
    const struct {
        const char* what;
        QByteArray signature; // empty: no signature file served (a cut download)
        bool runs;
        QString message;
    } cases[] = {
        {"signed by our key", sign(program, secretKey), true, outlet::updatetexts::kDownloaded},
        {"signed by another key", sign(program, otherSecret), false, outlet::updatetexts::kBadSignature},
        {"no signature arrived", {}, false, outlet::updatetexts::kDownloadFailed.trimmed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the case with no signature could find the valid pair that the first case
        // left on the disk.
        for (const QString& file : {outlet::updaterPath(), outlet::updaterSignaturePath()})
            QFile::remove(file);
        ho().withState([&](headoffice::State& s) {
            s.files = {{u"OutletUpdater"_s, program}};
            // The file map was assigned anew just above, so a signature served for the previous
            // case is gone unless this case adds its own.
            if (!c.signature.isEmpty())
                s.files.insert(u"OutletUpdater.sig"_s, c.signature);
        });
        offerUpdater(ho().fileUrl(u"OutletUpdater"_s));
        outlet::TFGetUpdateData f;
        f.Refresh();
        testsupport::ScriptedDialogs d;
        d.answer(1);     // the download notice
        d.answer(1);     // its outcome
        d.answer(MrNo);  // the exit question
        f.StartUpdate();
        const QStringList texts = testsupport::shownTexts(d);
        ASSERT_EQ(texts.size(), 3) << texts.join(u"\n"_s).toStdString();
        // texts[0] is the notice, texts[1] the outcome and texts[2] the exit question. Comparing
        // the first 20 characters leaves the rest of the outcome's wording open.
        EXPECT_TRUE(texts[1].startsWith(c.message.left(20))) << texts[1].toStdString();
        const QString installer = outlet::verifiedUpdateInstaller();
        EXPECT_EQ(!installer.isEmpty(), c.runs);
        if (c.runs) {
            // A downloaded file is plain data until it gets the execute permission, and the exit
            // could not start it without that.
            EXPECT_TRUE(QFileInfo(installer).isExecutable());
            EXPECT_EQ(outlet::updaterVersion(), u"1.2.0.0"_s);
        } else {
            // A refused updater may be deleted or left lying there. What must not happen is that
            // it exists and its signature checks too.
            EXPECT_FALSE(QFile::exists(outlet::updaterPath()) &&
                         outlet::signatureChecks(outlet::updaterPath(), outlet::updaterSignaturePath(), publicKey));
        }
    }
    // A build without a key runs nothing, whatever the file.
    outlet::setUpdatePublicKeyForTests({});
    EXPECT_TRUE(outlet::verifiedUpdateInstaller().isEmpty());
}

// A single parameter value, so each test above runs once.
INSTANTIATE_TEST_SUITE_P(Engines, UpdateDownloadTest, ::testing::Values(engine::EngineKind::Sqlite));

} // namespace

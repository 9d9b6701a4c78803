#pragma once

// The program's update: the update service's two calls (its own contract and namespaces, settings section
// Update), the list of versions in the local store's UpdateVer, and the updater executable of the program
// folder, which is run at exit only when its Ed25519 signature (the file beside it, ".sig") checks against
// the public key this build carries. A build without a key runs nothing.
//
// Published through the form registry:
// - "CheckForUpdates" (no arguments → int, the versions stored; or a text: why the service did not answer);
// - "VerifiedUpdateInstaller" (no arguments → text: the updater's path when it is there and its signature
//   checks, made executable; empty otherwise).

#include "outlet/soap/Service.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QSqlDatabase;

namespace outlet
{

namespace updatetexts
{
inline const QString kNoStore = QStringLiteral(" پایگاه داده داخلی بروز رسانی یافت نشد ");
inline const QString kOffline = QStringLiteral("اینترنت سیستم شما قطع است ");
inline const QString kServiceDown = QStringLiteral("سرویس بروز رسانی نرم افزار در دسترس نمی باشد");
inline const QString kNoBuildDate = QStringLiteral("تاریخ فایل اجرایی برنامه Orvantis نامشخص است.");
inline const QString kCallFailed = QStringLiteral("ارتباط با سرور برقرار نمی باشد");
inline const QString kNothingToUpdate = QStringLiteral("هیچ موردی برای بروز رسانی وجود ندارد");
inline const QString kNoUpdater = QStringLiteral("هیچ فایل بروزرسانی برای دانلود وجود ندارد");
inline const QString kDownloading =
    QStringLiteral("برای بروزرسانی نیاز به آخرین فایل بروزرسان می باشد\rلطفا کلید قبول را فشرده و تا پایان "
                   "دانللود فایل منتظر بمانید.");
inline const QString kDownloaded = QStringLiteral("فایل اجرایی بروزرسان بدرستی دانلود شد.");
// A failed download is told, so that the user does not leave for an update that cannot run.
inline const QString kDownloadFailed = QStringLiteral("دانلود فایل بروزرسان انجام نشد.\r\n");
// Downloaded code runs only when its signature checks.
inline const QString kBadSignature =
    QStringLiteral("امضای فایل بروزرسان دریافت شده معتبر نیست و این فایل اجرا نخواهد شد.");
inline const QString kNoKey = QStringLiteral(
    "این نسخه از برنامه کلید تایید فایل بروزرسان را ندارد و برنامه بروزرسان اجرا نخواهد شد.");
inline const QString kLeaveQuestion = QStringLiteral(
    "برای اجرای برنامه بروزرسان باید از برنامه حسابداری خارج شوید.\rآیا مایل به ادامه کار هستید؟");
} // namespace updatetexts

// The updater in the program folder, its signature and the version file written after its download.
QString updaterPath();
QString updaterSignaturePath();
QString updaterVersionPath();
// The version of the updater in the program folder, from its version file; empty when there is none.
QString updaterVersion();

// The public key the updater's signature is checked against (32 bytes; empty: this build has none).
QByteArray updatePublicKey();
// Tests set a key of their own; an empty one restores the build's.
void setUpdatePublicKeyForTests(const QByteArray& key);
// Whether `file`'s detached Ed25519 signature `signatureFile` checks against `publicKey`.
bool signatureChecks(const QString& file, const QString& signatureFile, const QByteArray& publicKey);

// The build date compiled in, "yyyy-mm-dd", sent as rDate.
QString programBuildDate();

// The seams the checks go through: the internet and an address's reachability (tests replace them).
inline std::function<bool()> InternetCheck;
inline std::function<bool(const QString&)> UrlCheck;
bool internetUp();
bool urlAnswers(const QString& url);

class UpdateService
{
public:
    // The description address of FDM1 (settings Update/ServiceHost).
    UpdateService();
    const QString& descriptionUrl() const { return m_url; }
    // GetLasVer with CurVer, rDate and, from the dialog, PatchNu. Throws soap::CallFailure.
    soap::Rows latestVersions(bool withPatch);
    // GetLstVupa with the updater's version. Throws soap::CallFailure.
    soap::Rows updaters(const QString& currentVupaVersion);

private:
    soap::Service service();
    QString m_url, m_target, m_data;
    int m_timeoutMs = 60000;
};

// Replaces UpdateVer with the rows, in one transaction; an empty answer leaves it as it was. Answers the
// rows stored. Throws std::runtime_error when the store refuses (nothing replaced).
int storeVersions(QSqlDatabase store, const soap::Rows& rows);

// The verified updater's path, made executable; empty when it is missing, the build has no key or the
// signature does not check.
QString verifiedUpdateInstaller();

void registerUpdateOperations();

} // namespace outlet

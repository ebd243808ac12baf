// The steps of the progress window's download, extraction and installation modes.
//
// The archive is downloaded into a private folder of its own inside the user's temporary
// folder, then its detached signature (the archive's address plus ".sig"). Extraction
// compares the feed's digest, proves the archive is signed with the trusted key, checks its
// listing, unpacks it into another fresh private folder and checks what came out; only a
// bundle found there is installed, never one left in the temporary folder by an earlier run.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "logic/update/install/downloadrules.h"
#include "logic/update/install/installrules.h"
#include "logic/update/install/ziplisting.h"
#include "platform/folders.h"
#include "platform/systemlog.h"
#include "privileged/prefsfile.h"
#include "update/install/download.h"
#include "update/install/installation.h"
#include "update/install/trustanchor.h"
#include "update/install/unpackedtree.h"
#include "update/install/unpacking.h"
#include "update/steps/texts.h"
#include "update/vidodozoz.h"
#include "update/windows/vidodozozprogress.h"

namespace rules = logic::update::install;
namespace install = update::install;

namespace {

constexpr update::LocalisedText kMBSeparator{"VidodOzozProgress.kMBSeparator", "of"};
constexpr qint64 kMaxSignatureFile = 4096;

const QString kInvalidUrl = QStringLiteral("Invalid download URL.");
const QString kNoDownload = QStringLiteral("Could not find the downloaded update in the Temporary folder.");
const QString kNoExtracted = QStringLiteral("Could not find the extracted update in the Temporary folder.");
const QString kNoBundles = QStringLiteral(
    "Could not find the extracted update in the Temporary folder or could not find the "
    "application's original location.");

void logFailure(const QString& stage, const QString& reason) {
  platform::systemLog(platform::SystemLog::kError,
                      QStringLiteral("update ") + stage + QStringLiteral(" failed. ") + reason);
}

QString info(VidodOzoz* updater, const char* key) {
  return updater->ApplicationInfo() ? updater->ApplicationInfo()->value(QLatin1String(key)) : QString();
}

// The feed's name for the bundle, when it is a plain file name.
QString bundleName(VidodOzoz* updater) {
  const QString name = info(updater, "Name");
  if (name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") || name == QLatin1String("..")) return {};
  return name + QStringLiteral(".app");
}

bool isHttp(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace

// --- download ---

void VidodOzozProgress::StartDownload() {
  VidodOzoz* updater = CalledFrom();
  updater->DownloadStartedMethod();
  const QString address = info(updater, "DownloadURL");
  const std::optional<QString> name = rules::downloadFileName(address);
  // Only the web: an address of another scheme (a local file) is no download.
  if (address.isEmpty() || !name || !isHttp(QUrl(address))) {
    logFailure(QStringLiteral("download"), kInvalidUrl);
    updater->DownloadFailedMethod(kInvalidUrl);
    return;
  }
  temporaryDirectory_ = install::makePrivateFolder(platform::folders::temporary(), QStringLiteral("velmora-download"));
  if (temporaryDirectory_.isEmpty()) {
    DownloadSocket_Error(install::socketErrorReason(install::kFileErrorCode));
    return;
  }
  zipFile_ = temporaryDirectory_ + u'/' + *name;
  signatureFile_.clear();
  DownloadSocket = new install::Download(QUrl(address), zipFile_, install::archiveLimits().maxArchiveBytes, this);
  connect(DownloadSocket, &install::Download::progress, this, &VidodOzozProgress::DownloadSocket_ReceiveProgress);
  connect(DownloadSocket, &install::Download::completed, this, &VidodOzozProgress::DownloadSocket_DownloadComplete);
  connect(DownloadSocket, &install::Download::failed, this, &VidodOzozProgress::DownloadSocket_Error);
  DownloadSocket->start();
}

void VidodOzozProgress::DownloadSocket_ReceiveProgress(qint64 received, qint64 total) {
  lblStatus()->setText(rules::progressText(received, total, kMBSeparator()));
  pbProgress()->setMaximum(int(std::min<qint64>(total, INT_MAX)));
  pbProgress()->setValue(int(std::min<qint64>(received, INT_MAX)));
}

// The archive is in; its signature file comes next, on the same socket.
void VidodOzozProgress::DownloadSocket_DownloadComplete() {
  const QUrl signature(DownloadSocket->address().toString(QUrl::FullyEncoded) + QStringLiteral(".sig"));
  DownloadSocket->deleteLater();
  DownloadSocket = new install::Download(signature, {}, kMaxSignatureFile, this);
  connect(DownloadSocket, &install::Download::completed, this, &VidodOzozProgress::signatureReceived);
  // A signature that cannot be fetched is missing; the extraction refuses the archive then.
  connect(DownloadSocket, &install::Download::failed, this, [this] { signatureReceived(0, {}); });
  DownloadSocket->start();
}

void VidodOzozProgress::signatureReceived(int status, const QByteArray& body) {
  if (DownloadSocket) DownloadSocket->deleteLater();
  signatureFile_ = status == 200 ? body : QByteArray();
  VidodOzoz* updater = CalledFrom();
  updater->DownloadCompleteMethod();
  ShowWithMode(kExtracting, updater);
}

void VidodOzozProgress::DownloadSocket_Error(const QString& reason) {
  logFailure(QStringLiteral("download"), reason);
  CalledFrom()->DownloadFailedMethod(reason);
}

// --- extraction ---

void VidodOzozProgress::StartExtract() {
  VidodOzoz* updater = CalledFrom();
  updater->ExtractStartedMethod();
  extractionDirectory_.clear();
  if (temporaryDirectory_.isEmpty() || !QFileInfo(temporaryDirectory_).isDir() || zipFile_.isEmpty() ||
      !QFileInfo::exists(zipFile_)) {
    logFailure(QStringLiteral("extraction"), kNoDownload);
    updater->ExtractFailedMethod(kNoDownload);
    return;
  }
  QByteArray archive;
  QFile file(zipFile_);
  if (file.size() <= install::archiveLimits().maxArchiveBytes && file.open(QIODevice::ReadOnly))
    archive = file.readAll();
  file.close();
  const QString computed = rules::md5Hex(archive);
  const QString expected = info(updater, "Signature");
  if (!rules::digestsMatch(computed, expected)) {
    updater->InvalidSignatureMethod(computed, expected);
    return;
  }
  const QString refusal = extractVerified(archive);
  // The archive and its folder are gone, whatever the outcome.
  QFile::remove(zipFile_);
  QDir().rmdir(temporaryDirectory_);
  zipFile_.clear();
  if (!refusal.isEmpty()) {
    if (!extractionDirectory_.isEmpty()) QDir(extractionDirectory_).removeRecursively();
    extractionDirectory_.clear();
    logFailure(QStringLiteral("extraction"), refusal);
    updater->ExtractFailedMethod(refusal);
    return;
  }
  ShowWithMode(kReadyToInstall, updater);
}

QString VidodOzozProgress::extractVerified(const QByteArray& archive) {
  // Nothing is unpacked that is not proven ours and plainly shaped.
  QString refusal = install::authenticityRefusal(archive, signatureFile_);
  if (!refusal.isEmpty()) return refusal;
  const rules::ArchiveLimits limits = install::archiveLimits();
  refusal = rules::listingRefusal(rules::readZipListing(archive), limits);
  if (!refusal.isEmpty()) return refusal;
  extractionDirectory_ = install::makePrivateFolder(platform::folders::temporary(), QStringLiteral("velmora-update"));
  if (extractionDirectory_.isEmpty()) return kNoExtracted;
  install::unpack(zipFile_, extractionDirectory_);
  refusal = install::settleUnpacked(extractionDirectory_, limits);
  if (!refusal.isEmpty()) return refusal;
  const QString bundle = bundleName(CalledFrom());
  if (bundle.isEmpty() || !QFileInfo(extractionDirectory_ + u'/' + bundle).isDir()) return kNoExtracted;
  // The signature covers the archive, not the feed's version: an older release, genuinely
  // signed, offered under a newer number must not go in.
  const QString offered = info(CalledFrom(), "NewestVersion");
  const QString own = rules::bundleVersion(
      prefsfile::readFile(extractionDirectory_ + u'/' + bundle + QStringLiteral("/Contents/Info.plist"))
          .value_or(QByteArray()));
  if (own.isEmpty() || own != offered)
    return QStringLiteral("The update's bundle is version %1, not the offered version %2.")
        .arg(own.isEmpty() ? QStringLiteral("(none)") : own, offered);
  return {};
}

// --- installation ---

void VidodOzozProgress::StartInstall() {
  VidodOzoz* updater = CalledFrom();
  try {
    updater->InstallationStartedMethod();
    const QString current = QFileInfo(platform::folders::bundleContents()).absolutePath();
    const QString trash = platform::folders::trash() + u'/' +
                          rules::trashTargetName(info(updater, "Name"), info(updater, "CurrentVersion"));
    const QString bundle = bundleName(updater);
    const QString fresh = extractionDirectory_ + u'/' + bundle;
    if (!QFileInfo(current).isDir() || extractionDirectory_.isEmpty() || bundle.isEmpty() ||
        !QFileInfo(fresh).isDir()) {
      installFailed(kNoBundles);
      return;
    }
    const QString answer = install::runInstallScript(current, trash, fresh);
    switch (rules::installAnswerOf(answer)) {
      case rules::InstallAnswer::Unauthorized:
        updater->InstallationCancelledMethod();
        break;
      case rules::InstallAnswer::Ok:
        // The new bundle has left the unpacking's folder; the folder goes before the relaunch.
        QDir(extractionDirectory_).removeRecursively();
        extractionDirectory_.clear();
        updater->InstallationCompleteMethod(platform::folders::shellPath(current));
        break;
      case rules::InstallAnswer::Error:
        platform::systemLog(platform::SystemLog::kError, QStringLiteral("update installation failed. Unknown reason."));
        updater->InstallationFailedMethod(QStringLiteral("Installation failed for an unknown reason."));
        break;
      case rules::InstallAnswer::Unknown:
        installFailed(QStringLiteral("The install script gave an answer it does not give."));
        break;
    }
  } catch (const std::exception& error) {
    // The window has no close button: it must not stay behind with its button disabled.
    installFailed(QStringLiteral("The install script could not be run: ") + QString::fromLocal8Bit(error.what()));
  }
}

void VidodOzozProgress::installFailed(const QString& reason) {
  logFailure(QStringLiteral("installation"), reason);
  CalledFrom()->InstallationFailedMethod(reason);
}

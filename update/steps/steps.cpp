// The step methods through which every stage of an update reports: each closes the progress
// window, writes its log line, shows its message and raises its event, each where it applies.
#include "platform/systemlog.h"
#include "update/application.h"
#include "update/install/installation.h"
#include "update/steps/texts.h"
#include "update/vidodozoz.h"
#include "update/windows/vidodozozprogress.h"

using platform::SystemLog;
namespace texts = update::texts;

namespace {
void notice(const char* line) { platform::systemLog(SystemLog::kNotice, QLatin1String(line)); }
void closeProgress() { VidodOzozProgress::closeIfOpen(); }
}  // namespace

void VidodOzoz::DownloadCancelledMethod() {
  notice("update download cancelled by user.");
  emit DownloadCancelled();
}

void VidodOzoz::SkipVersionButtonClickedMethod() {
  preferences_.insert(QStringLiteral("skipped_version"), newestVersion());
  SaveVidodOzozPreferences();
  notice("update skipped by user.");
  emit SkipVersionButtonClicked(newestVersion());
}

void VidodOzoz::RemindMeLaterButtonClickedMethod() {
  notice("update ignored by user.");
  emit RemindMeLaterButtonClicked(newestVersion());
}

void VidodOzoz::InstallUpdateButtonClickedMethod() { emit InstallUpdateButtonClicked(newestVersion()); }

void VidodOzoz::MoreInformationButtonClickedMethod() { emit MoreInformationButtonClicked(newestVersion()); }

void VidodOzoz::DownloadStartedMethod() {
  notice("update download started.");
  emit DownloadStarted();
}

// The failure of a stage whose caller has written the error line already.
void VidodOzoz::stageFailed(const update::LocalisedText& message, void (VidodOzoz::*event)(const QString&),
                            const QString& reason) {
  closeProgress();
  update::showMessage(texts::kErrorTitle, message);
  emit(this->*event)(reason);
}

void VidodOzoz::DownloadFailedMethod(const QString& reason) {
  stageFailed(texts::kDownloadErrorMessage, &VidodOzoz::DownloadFailed, reason);
}

void VidodOzoz::DownloadCompleteMethod() {
  notice("update download completed.");
  emit DownloadComplete();
}

void VidodOzoz::InstallationFailedMethod(const QString& reason) {
  stageFailed(texts::kInstallErrorMessage, &VidodOzoz::InstallationFailed, reason);
}

void VidodOzoz::InstallationStartedMethod() {
  notice("update installation started.");
  emit InstallationStarted();
}

// After the event, the relaunch: the running application is ended by its own name (whatever
// letter case the feed gives it) and the bundle at `bundleShellPath` is opened anew.
void VidodOzoz::InstallationCompleteMethod(const QString& bundleShellPath) {
  closeProgress();
  notice("update installation completed.");
  emit InstallationComplete(newestVersion());
  update::install::relaunch(update::runningApplication().name, bundleShellPath);
}

void VidodOzoz::ExtractStartedMethod() {
  notice("update extraction started.");
  emit ExtractStarted();
}

void VidodOzoz::ExtractCompleteMethod() {
  notice("update extraction completed.");
  emit ExtractComplete();
}

void VidodOzoz::ExtractFailedMethod(const QString& reason) {
  stageFailed(texts::kExtractErrorMessage, &VidodOzoz::ExtractFailed, reason);
}

void VidodOzoz::InvalidSignatureMethod(const QString& computed, const QString& expected) {
  closeProgress();
  platform::systemLog(SystemLog::kError, QStringLiteral("update signature check failed. Expected ") + expected +
                                             QStringLiteral(" but got ") + computed + u'.');
  update::showMessage(texts::kErrorTitle, texts::kInvalidSignatureErrorMessage);
  emit InvalidSignature(computed, expected);
}

void VidodOzoz::InstallationCancelledMethod() {
  closeProgress();
  notice("update installation cancelled. Authorization failed.");
  update::showMessage(texts::kInstallCancelledTitle, texts::kInstallCancelledMessage);
  emit InstallationCancelled();
}

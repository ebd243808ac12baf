// The steps of the progress window's download, extraction and installation modes. The
// download reports its start and refuses an address it cannot use; fetching, verifying,
// unpacking and installing the archive are not part of this version yet, so each ends the
// update with its stage's failure instead of pretending to succeed.
#include "platform/systemlog.h"
#include "update/vidodozoz.h"
#include "update/windows/vidodozozprogress.h"

namespace {
void fail(const QString& stage, const QString& reason) {
  platform::systemLog(platform::SystemLog::kError,
                      QStringLiteral("update ") + stage + QStringLiteral(" failed. ") + reason);
}
}  // namespace

void VidodOzozProgress::StartDownload() {
  VidodOzoz* updater = CalledFrom();
  updater->DownloadStartedMethod();
  const QString address =
      updater->ApplicationInfo() ? updater->ApplicationInfo()->value(QStringLiteral("DownloadURL")) : QString();
  const QString reason = address.isEmpty() ? QStringLiteral("Invalid download URL.")
                                           : QStringLiteral("Downloading updates is not available yet.");
  fail(QStringLiteral("download"), reason);
  updater->DownloadFailedMethod(reason);
}

void VidodOzozProgress::StartExtract() {
  const QString reason = QStringLiteral("Extracting updates is not available yet.");
  fail(QStringLiteral("extraction"), reason);
  CalledFrom()->ExtractFailedMethod(reason);
}

void VidodOzozProgress::StartInstall() {
  VidodOzoz* updater = CalledFrom();
  updater->InstallationStartedMethod();
  const QString reason = QStringLiteral("Installing updates is not available yet.");
  fail(QStringLiteral("installation"), reason);
  updater->InstallationFailedMethod(reason);
}

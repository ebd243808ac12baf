// The check: fetch the feed, find this application's entry, choose the build variant.
#include "logic/update/appcast.h"
#include "platform/systemlog.h"
#include "update/application.h"
#include "update/install/download.h"
#include "update/steps/texts.h"
#include "update/vidodozoz.h"
#include "update/windows/vidodozozprogress.h"

using platform::SystemLog;

namespace {
constexpr int kCheckingMode = 0;
}

void VidodOzoz::CheckForUpdates() {
  if (checkRunning_ || isUpdateRunning()) {
    // A second check would put the progress window of the running one back to its start.
    platform::systemLog(SystemLog::kNotice, QStringLiteral("update check not started. A check or an update is "
                                                           "already under way."));
    if (!silentMode_) update::showMessage(update::texts::kBusyTitle, update::texts::kBusyMessage);
    return;
  }
  checkRunning_ = true;
  ++checksStarted_;
  platform::systemLog(SystemLog::kNotice, QStringLiteral("update check started."));
  if (!silentMode_) VidodOzozProgress::instance()->ShowWithMode(kCheckingMode, this);
  // The window's Cancel may have ended the check while it was being shown.
  if (!checkRunning_) return;
  // No redirect is followed: the answer's own body is judged. A feed larger than any feed is
  // not read whole; it is no feed.
  using update::install::Download;
  checkTransfer_ =
      new Download(QUrl(appCastUrl_), {}, update::install::kMaxPageBytes, this, Download::Redirects::Ignore);
  connect(checkTransfer_, &Download::completed, this,
          [this](int, const QByteArray& content) { Event_PageReceived(content); });
  connect(checkTransfer_, &Download::failed, this, [this](const QString& reason) {
    if (checkTransfer_ && checkTransfer_->exceededBound())
      Event_PageReceived(QByteArray());
    else
      Event_Error(reason);
  });
  checkTransfer_->start();
  emit CheckStarted();
}

void VidodOzoz::closeCheckTransfer() {
  if (!checkTransfer_) return;
  checkTransfer_->close();
  checkTransfer_->deleteLater();
  checkTransfer_ = nullptr;
}

void VidodOzoz::Event_PageReceived(const QByteArray& content) {
  closeCheckTransfer();
  // The start marker is tested on the bytes; the values are UTF-8 whatever the server
  // declares; the status is not looked at.
  if (!logic::update::isAppcast(content)) {
    CheckFailedMethod(QStringLiteral("Invalid AppCast data returned by the server."));
    return;
  }
  const QString document = QString::fromUtf8(content);
  applicationInfo_.reset();
  applicationInfo_ = logic::update::findApplicationEntry(document, update::runningApplication().name);
  if (!applicationInfo_) {
    CheckFailedMethod(QStringLiteral("No AppCast data returned by the server."));
    return;
  }
  ContinueCheck();
}

void VidodOzoz::ContinueCheck() {
  const QString current = logic::update::versionText(update::runningApplication().version);
  std::optional<TextDictionary> result = logic::update::checkResult(*applicationInfo_, current);
  if (!result) {
    CheckFailedMethod(QStringLiteral("No AppCast data returned by the server for the current platform."));
    return;
  }
  applicationInfo_ = std::move(result);
  CompareVersionsAndDisplayResult();
}

// `reason` is "Socket error code N." with the client's code.
void VidodOzoz::Event_Error(const QString& reason) {
  closeCheckTransfer();
  CheckFailedMethod(reason);
}

void VidodOzoz::CheckFailedMethod(const QString& reason) {
  platform::systemLog(SystemLog::kError, QStringLiteral("update check failed. ") + reason);
  if (!silentMode_) {
    VidodOzozProgress::closeIfOpen();
    update::showMessage(update::texts::kErrorTitle, update::texts::kCheckErrorMessage);
  }
  endCheck();
  emit CheckFailed(reason);
}

void VidodOzoz::CheckCancelledMethod() {
  // Closing the connection ends the request without a word: a cancelled check is no failure.
  closeCheckTransfer();
  platform::systemLog(SystemLog::kNotice, QStringLiteral("update check cancelled by user."));
  endCheck();
  emit CheckCancelled();
}

void VidodOzoz::endCheck() { checkRunning_ = false; }

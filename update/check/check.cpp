// The check: fetch the feed, find this application's entry, choose the build variant.
#include "logic/update/appcast.h"
#include "platform/http.h"
#include "platform/systemlog.h"
#include "update/application.h"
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
  checkTransfer_ = platform::seam<platform::Http>().get(QUrl(appCastUrl_), this);
  connect(checkTransfer_, &platform::HttpTransfer::completed, this,
          [this](int, const QByteArray& content) { Event_PageReceived(content); });
  connect(checkTransfer_, &platform::HttpTransfer::failed, this, &VidodOzoz::Event_Error);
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
  // The feed's values are UTF-8 whatever the server declares; the status is not looked at.
  const QString document = QString::fromUtf8(content);
  if (!logic::update::isAppcast(document)) {
    CheckFailedMethod(QStringLiteral("Invalid AppCast data returned by the server."));
    return;
  }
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

void VidodOzoz::Event_Error(int code) {
  closeCheckTransfer();
  CheckFailedMethod(QStringLiteral("Socket error code %1.").arg(code));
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

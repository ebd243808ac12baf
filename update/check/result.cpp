// What a successful check leads to: a feed notification, the offer, or the up-to-date message.
#include "logic/update/checkoutcome.h"
#include "logic/update/versions.h"
#include "platform/prompts.h"
#include "platform/systemlog.h"
#include "update/application.h"
#include "update/steps/browser.h"
#include "update/steps/texts.h"
#include "update/vidodozoz.h"
#include "update/windows/vidodozozdialog.h"
#include "update/windows/vidodozozprogress.h"

using platform::SystemLog;
namespace texts = update::texts;

namespace {
const QString kSkippedVersion = QStringLiteral("skipped_version");
const QString kIgnoredSignature = QStringLiteral("ignored_notification_signature");

void notice(const QString& line) { platform::systemLog(SystemLog::kNotice, line); }
}  // namespace

// Also closes the progress window when not in silent mode, so each comparison should call it only
// once.
bool VidodOzoz::UpdateIsAvailable() {
  const bool newer = logic::update::isNewerVersion(newestVersion(), update::runningApplication().version);
  if (!silentMode_) VidodOzozProgress::closeIfOpen();
  return newer;
}

void VidodOzoz::CompareVersionsAndDisplayResult() {
  // Only in silent mode with notifications enabled, and before the versions are compared, so a
  // notification dialog comes before any offer.
  if (silentMode_ && notificationsInSilentMode_) lookForNotification();

  const QString current = applicationInfo_->value(QStringLiteral("CurrentVersion"));
  const QString newest = newestVersion();
  const bool available = UpdateIsAvailable();
  // Decides from availability, the newest version, the stored skipped version, whether skipping is
  // allowed and silent mode; row.skipped is passed on in CheckCompleted.
  const logic::update::OutcomeRow row =
      logic::update::outcomeFor(available, newest, preferences_.get(kSkippedVersion), allowVersionSkip_, silentMode_);
  // The stored skipped version is removed and the preferences are saved at once, before any dialog
  // is shown.
  if (row.forgetSkippedVersion) {
    preferences_.remove(kSkippedVersion);
    SaveVidodOzozPreferences();
  }
  switch (row.outcome) {
    case logic::update::Outcome::Offer:
      notice(QStringLiteral("update check completed. Update to version ") + newest + QStringLiteral(" available."));
      // checkRunning_ is already false while the offer dialog is open; the later endCheck() only
      // sets it false again.
      endCheck();
      VidodOzozDialog::instance()->ShowFromObject(this);
      break;
    // Nothing is shown, only logged.
    case logic::update::Outcome::SkippedSilently:
      notice(QStringLiteral("update check completed. Update to version ") + newest +
             QStringLiteral(" available but skipped by user."));
      break;
    case logic::update::Outcome::UpToDate:
      notice(QStringLiteral("update check completed. No update available."));
      // The message reads: the title, a blank line, the entry's Name, the current version and the
      // message text.
      if (!silentMode_)
        platform::MsgBox(texts::kNoUpdateAvailableDialogTitle() + QStringLiteral("\n\n") +
                         applicationInfo_->value(QStringLiteral("Name")) + u' ' + current + u' ' +
                         texts::kNoUpdateAvailableDialogMessage());
      break;
  }
  endCheck();
  // Emitted for every outcome, so `available` is true even when the newer version was skipped.
  emit CheckCompleted(available, current, newest, row.skipped);
}

void VidodOzoz::lookForNotification() {
  notice(QStringLiteral("notification check started."));
  const QString title = applicationInfo_->value(QStringLiteral("NotificationTitle"));
  const QString message = applicationInfo_->value(QStringLiteral("NotificationMessage"));
  const QString url = applicationInfo_->value(QStringLiteral("NotificationURL"));
  // notificationFor() compares this title and message with the signature stored when the user last
  // chose "Don't show again".
  const logic::update::NotificationRow row =
      logic::update::notificationFor(title, message, preferences_.get(kIgnoredSignature));
  switch (row.finding) {
    case logic::update::NotificationFinding::NoneFound:
      notice(QStringLiteral("notification check completed. No notification found."));
      return;
    case logic::update::NotificationFinding::FoundButIgnored:
      notice(QStringLiteral("notification check completed. Notification found but ignored by user."));
      return;
    case logic::update::NotificationFinding::Found:
      // The stored signature is dropped and saved before the dialog opens.
      if (row.forgetIgnoredSignature) {
        preferences_.remove(kIgnoredSignature);
        SaveVidodOzozPreferences();
      }
      notice(QStringLiteral("notification check completed. Notification found."));
      DisplayNotification(title, message, url);
      return;
  }
}

void VidodOzoz::DisplayNotification(const QString& title, const QString& message, const QString& url) {
  platform::MessageDialogSpec dialog;
  dialog.message = title;
  dialog.explanation = message;
  dialog.alternateCaption = texts::kDontShowAgainCaption();
  dialog.alternateVisible = true;
  dialog.cancelCaption = texts::kMoreInformationCaption();
  // "More information" appears only when there is a URL, so the Cancel case opens the browser only
  // with a non-empty address.
  dialog.cancelVisible = !url.isEmpty();
  dialog.actionCaption = texts::kOKCaption();
  switch (platform::prompter().messageDialog(dialog)) {
    case platform::DialogButton::Alternate:
      // The signature of this title and message is stored, and later checks pass it to
      // notificationFor().
      preferences_.insert(kIgnoredSignature, logic::update::notificationSignature(title, message));
      SaveVidodOzozPreferences();
      break;
    case platform::DialogButton::Cancel:
      update::openInBrowser(url);
      break;
    case platform::DialogButton::Action:
      break;
  }
}

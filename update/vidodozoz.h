#pragma once
// The updater: checks the update feed, offers a newer version and carries an update through
// its stages with the offer dialog and the progress window. The main window holds one
// (`VidodOzoz1`); a check starts only from the menu item "Check for Updates...".
//
// Each stage reports through a step method named after the event it raises ("...Method");
// a step closes the progress window, writes its log line, shows its message and raises its
// event, in that order, each where it applies. The events are the signals below.
#include <QPixmap>
#include <QPointer>

#include <optional>

#include "kit/kit.h"
#include "logic/update/textdictionary.h"

namespace update {
struct LocalisedText;
namespace install {
class Download;
}
}  // namespace update

class VidodOzoz : public kit::Component {
  Q_OBJECT
 public:
  using TextDictionary = logic::update::TextDictionary;

  VidodOzoz();
  ~VidodOzoz() override;

  static const kit::PropertyTable& classProperties();
  const kit::PropertyTable& properties() const override { return classProperties(); }

  // --- checking ---
  // Starts one check; its outcome arrives later as events. While a check or an update is
  // under way no second check starts: it is logged and, unless silent, said.
  virtual void CheckForUpdates();
  // How many checks have been started (each sends one feed request).
  int checksStarted() const { return checksStarted_; }
  bool isCheckRunning() const { return checkRunning_; }
  // Whether an update (download to installation) is under way.
  bool isUpdateRunning() const;

  // --- the steps ---
  virtual void CheckCancelledMethod();
  virtual void DownloadCancelledMethod();
  virtual void SkipVersionButtonClickedMethod();
  virtual void RemindMeLaterButtonClickedMethod();
  virtual void InstallUpdateButtonClickedMethod();
  virtual void MoreInformationButtonClickedMethod();
  virtual void DownloadStartedMethod();
  virtual void DownloadFailedMethod(const QString& reason);
  virtual void DownloadCompleteMethod();
  virtual void InstallationFailedMethod(const QString& reason);
  virtual void InstallationStartedMethod();
  virtual void InstallationCompleteMethod(const QString& bundleShellPath);
  virtual void ExtractStartedMethod();
  virtual void ExtractCompleteMethod();
  virtual void ExtractFailedMethod(const QString& reason);
  virtual void InvalidSignatureMethod(const QString& computed, const QString& expected);
  virtual void InstallationCancelledMethod();

  // --- the preference file ---
  virtual void LoadVidodOzozPreferences();
  virtual void SaveVidodOzozPreferences();
  // Where the file lies: the Preferences folder, the application name and "_VidodOzoz".
  static QString preferencesFile();

  // --- data ---
  // The check result (11 keys) once a check has read its entry; while the feed is scanned
  // the feed entry; none before the first scan, or when the last scan found no entry.
  const std::optional<TextDictionary>& ApplicationInfo() const { return applicationInfo_; }
  TextDictionary& VidodOzozPreferences() { return preferences_; }
  // Read and scaled when an update window first shows it, not at start.
  QPixmap ApplicationIcon() const;

  // HTTP client settings (kept; each request's address names its server, no proxy is used).
  QString address() const { return address_; }
  void setAddress(const QString& v) { address_ = v; }
  std::int32_t port() const { return port_; }
  void setPort(std::int32_t v) { port_ = v; }
  QString httpProxyAddress() const { return proxyAddress_; }
  void setHttpProxyAddress(const QString& v) { proxyAddress_ = v; }
  std::int32_t httpProxyPort() const { return proxyPort_; }
  void setHttpProxyPort(std::int32_t v) { proxyPort_ = v; }
  bool yield() const { return yield_; }
  void setYield(bool v) { yield_ = v; }
  // The updater's own settings.
  QString AppCastURL() const { return appCastUrl_; }
  void setAppCastURL(const QString& v) { appCastUrl_ = v; }
  bool AllowUpdateInstall() const { return allowUpdateInstall_; }
  void setAllowUpdateInstall(bool v) { allowUpdateInstall_ = v; }
  bool SilentMode() const { return silentMode_; }
  void setSilentMode(bool v) { silentMode_ = v; }
  bool CheckForNotificationsInSilentMode() const { return notificationsInSilentMode_; }
  void setCheckForNotificationsInSilentMode(bool v) { notificationsInSilentMode_ = v; }
  bool AllowVersionSkip() const { return allowVersionSkip_; }
  void setAllowVersionSkip(bool v) { allowVersionSkip_ = v; }
  bool AutomaticallySetApplicationIcon() const { return setIcon_; }
  void setAutomaticallySetApplicationIcon(bool v) { setIcon_ = v; }

 signals:
  void CheckFailed(const QString& reason);
  void CheckCompleted(bool updateAvailable, const QString& currentVersion, const QString& newestVersion, bool skipped);
  void CheckCancelled();
  void DownloadCancelled();
  void DownloadComplete();
  void DownloadFailed(const QString& reason);
  void DownloadStarted();
  void CheckStarted();
  void InstallationStarted();
  void InstallationFailed(const QString& reason);
  void InstallationComplete(const QString& newestVersion);
  void SkipVersionButtonClicked(const QString& newestVersion);
  void RemindMeLaterButtonClicked(const QString& newestVersion);
  void MoreInformationButtonClicked(const QString& newestVersion);
  void InstallUpdateButtonClicked(const QString& newestVersion);
  void ExtractComplete();
  void ExtractStarted();
  void ExtractFailed(const QString& reason);
  void InvalidSignature(const QString& computed, const QString& expected);
  void InstallationCancelled();

 private:
  // The check (update/check/).
  void Event_PageReceived(const QByteArray& content);
  void Event_Error(const QString& reason);
  void ContinueCheck();
  bool UpdateIsAvailable();
  void CompareVersionsAndDisplayResult();
  void DisplayNotification(const QString& title, const QString& message, const QString& url);
  void CheckFailedMethod(const QString& reason);
  void lookForNotification();
  void endCheck();
  void closeCheckTransfer();
  QString newestVersion() const;
  void stageFailed(const update::LocalisedText& message, void (VidodOzoz::*event)(const QString&),
                   const QString& reason);

  QString address_, proxyAddress_, appCastUrl_;
  std::int32_t port_ = 0, proxyPort_ = 0;
  bool yield_ = false, allowUpdateInstall_ = true, silentMode_ = false, notificationsInSilentMode_ = true,
       allowVersionSkip_ = true, setIcon_ = false;

  std::optional<TextDictionary> applicationInfo_;
  TextDictionary preferences_;
  mutable std::optional<QPixmap> applicationIcon_;
  QPointer<update::install::Download> checkTransfer_;
  bool checkRunning_ = false;
  int checksStarted_ = 0;
};

// The address of the update feed: an HTTP address on the maker's server (a setting of the
// build) with the path "/velmora.appcast".
QString updateFeedAddress();
// Makes updateFeedAddress() answer `address` (tests); an empty text restores the built one.
void setUpdateFeedAddress(const QString& address);

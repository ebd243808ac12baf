#pragma once
// The updater component: the HTTP client through which the application checks its update
// feed. The main window holds one (`VidodOzoz1`); a check starts only from the menu item
// "Check for Updates...".
#include "kit/kit.h"

class VidodOzoz : public kit::Component {
  Q_OBJECT
 public:
  VidodOzoz();

  static const kit::PropertyTable& classProperties();
  const kit::PropertyTable& properties() const override { return classProperties(); }

  // Starts one update check; its outcome arrives later as events of the updater.
  virtual void CheckForUpdates();
  // How many checks have been started (a check sends the feed request).
  int checksStarted() const { return checksStarted_; }

  // HTTP client settings.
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

 private:
  QString address_, proxyAddress_, appCastUrl_;
  std::int32_t port_ = 0, proxyPort_ = 0;
  bool yield_ = false, allowUpdateInstall_ = true, silentMode_ = false, notificationsInSilentMode_ = true,
       allowVersionSkip_ = true, setIcon_ = false;
  int checksStarted_ = 0;
};

// The address of the update feed: an HTTP address whose host is a setting of the build.
QString updateFeedAddress();

/*
 * Construction brackets the loading of stored preferences with two notice lines in the system log,
 * and destruction closes any check transfer still open. The application icon is read only on first
 * request and then cached, the property table publishes the updater's settings after
 * kit::Component's own, and isUpdateRunning reads the shared progress window's mode instead of
 * keeping a flag.
 */
#include "update/vidodozoz.h"

#include "platform/systemlog.h"
#include "update/application.h"
#include "update/windows/vidodozozprogress.h"

using platform::SystemLog;

VidodOzoz::VidodOzoz() {
  platform::systemLog(SystemLog::kNotice, QStringLiteral("update system initialization started (VidodOzoz 1.0b34)."));
  LoadVidodOzozPreferences();
  platform::systemLog(SystemLog::kNotice, QStringLiteral("update system initialization completed."));
}

VidodOzoz::~VidodOzoz() { closeCheckTransfer(); }

QPixmap VidodOzoz::ApplicationIcon() const {
  // The icon is read lazily, so making an updater at every start reads no picture file from the
  // bundle.
  if (!applicationIcon_) applicationIcon_ = update::applicationIcon();
  return *applicationIcon_;
}

const kit::PropertyTable& VidodOzoz::classProperties() {
  using C = VidodOzoz;
  // Built once, on the first call, and chained to the parent class's table.
  static const kit::PropertyTable table(
      &kit::Component::classProperties(),
      {
          kit::declare("Address", &C::address, &C::setAddress),
          kit::declare("Port", &C::port, &C::setPort),
          kit::declare("HTTPProxyAddress", &C::httpProxyAddress, &C::setHttpProxyAddress),
          kit::declare("HTTPProxyPort", &C::httpProxyPort, &C::setHttpProxyPort),
          kit::declare("Yield", &C::yield, &C::setYield),
          kit::declare("AppCastURL", &C::AppCastURL, &C::setAppCastURL),
          kit::declare("AllowUpdateInstall", &C::AllowUpdateInstall, &C::setAllowUpdateInstall),
          kit::declare("SilentMode", &C::SilentMode, &C::setSilentMode),
          kit::declare("CheckForNotificationsInSilentMode", &C::CheckForNotificationsInSilentMode,
                       &C::setCheckForNotificationsInSilentMode),
          kit::declare("AllowVersionSkip", &C::AllowVersionSkip, &C::setAllowVersionSkip),
          kit::declare("AutomaticallySetApplicationIcon", &C::AutomaticallySetApplicationIcon,
                       &C::setAutomaticallySetApplicationIcon),
      });
  return table;
}

bool VidodOzoz::isUpdateRunning() const {
  const VidodOzozProgress* window = VidodOzozProgress::openWindow();
  // A window that is only checking does not count as an update in progress.
  return window && window->DisplayMode() != VidodOzozProgress::kChecking;
}

QString VidodOzoz::newestVersion() const {
  // Empty until application info has been loaded.
  return applicationInfo_ ? applicationInfo_->value(QStringLiteral("NewestVersion")) : QString();
}

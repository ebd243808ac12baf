#include "update/vidodozoz.h"

#include "platform/sysinfo.h"

#ifndef VELMORA_FEED_HOST
#define VELMORA_FEED_HOST "updates.velmora.invalid"
#endif

VidodOzoz::VidodOzoz() {
  platform::sysinfo::systemLog(QStringLiteral("Updater: starting"));
  platform::sysinfo::systemLog(QStringLiteral("Updater: ready"));
}

const kit::PropertyTable& VidodOzoz::classProperties() {
  using C = VidodOzoz;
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

void VidodOzoz::CheckForUpdates() {
  ++checksStarted_;
  platform::sysinfo::systemLog(QStringLiteral("Updater: checking ") + appCastUrl_);
}

QString updateFeedAddress() {
  return QStringLiteral("http://") + QStringLiteral(VELMORA_FEED_HOST) + QStringLiteral("/velmora.appcast");
}

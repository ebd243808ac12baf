// The update feed's address, from the build's setting of its host. Kept apart so that only it
// and the trust anchor read the build's settings.
#include <velmora_build_settings.h>

#include "update/vidodozoz.h"

namespace {
QString& feedAddressReplacement() {
  static QString address;
  return address;
}
}  // namespace

QString updateFeedAddress() {
  if (!feedAddressReplacement().isEmpty()) return feedAddressReplacement();
  return QStringLiteral("http://") + QStringLiteral(VELMORA_FEED_HOST) + QStringLiteral("/velmora.appcast");
}

void setUpdateFeedAddress(const QString& address) { feedAddressReplacement() = address; }

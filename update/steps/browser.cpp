/*
 * Only absolute http or https addresses with a host reach the platform browser; openInBrowser
 * checks with isWebAddress first.
 */
#include "update/steps/browser.h"

#include <QUrl>

#include "platform/browser.h"

namespace update {

bool isWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool openInBrowser(const QString& address) {
  if (!isWebAddress(address)) return false;
  platform::seam<platform::Browser>().open(address);
  return true;
}

}  // namespace update

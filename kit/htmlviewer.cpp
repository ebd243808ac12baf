#include "kit/htmlviewer.h"

#include <QTextBrowser>

namespace kit {

HTMLViewer::HTMLViewer() : VisualControl(new QTextBrowser) {
  // Links never open by themselves: the window decides through CancelLoad.
  browser()->setOpenLinks(false);
  browser()->setOpenExternalLinks(false);
  connect(browser(), &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { loadURL(url); });
}

QTextBrowser* HTMLViewer::browser() const { return static_cast<QTextBrowser*>(widget()); }

const PropertyTable& HTMLViewer::classProperties() {
  using C = HTMLViewer;
  static const PropertyTable table(&VisualControl::classProperties(),
                                   {
                                       declare("Renderer", &C::renderer, &C::setRenderer),
                                   });
  return table;
}
const PropertyTable& HTMLViewer::properties() const { return classProperties(); }

void HTMLViewer::loadPage(const QString& html) {
  browser()->setHtml(html);
  raiseEvent(QStringLiteral("DocumentComplete"), {QString()});
}

void HTMLViewer::loadURL(const QUrl& address) {
  if (raiseEvent(QStringLiteral("CancelLoad"), {address.toString()}).toBool()) return;
  if (address.isLocalFile()) {
    browser()->setSource(address);
    raiseEvent(QStringLiteral("DocumentComplete"), {address.toString()});
  }
}

}  // namespace kit

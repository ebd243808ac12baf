#include "kit/htmlviewer.h"

#include <QTextBrowser>
#include <QTextDocument>

namespace kit {

namespace {
// A browser that fetches nothing by itself: a page is shown as its owner hands it over, and
// what it refers to (an image, a style sheet, a file of this machine, a named pipe, a device)
// is not loaded. Pages come from outside; they choose no file to read.
// Both the browser and its document are sealed: a document whose browser loads nothing would
// otherwise read a local file itself.
class SealedDocument final : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

class SealedBrowser final : public QTextBrowser {
 public:
  SealedBrowser() { setDocument(new SealedDocument(this)); }
  QVariant loadResource(int, const QUrl&) override { return {}; }
};
}  // namespace

HTMLViewer::HTMLViewer() : VisualControl(new SealedBrowser) {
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
  // The owner loads the address itself, if at all; the viewer never reads a file.
  raiseEvent(QStringLiteral("CancelLoad"), {address.toString()});
}

}  // namespace kit

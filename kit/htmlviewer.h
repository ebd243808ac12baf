#pragma once
// An HTML view. Key: Renderer (kept). Events: CancelLoad(address) -> Boolean, raised when a
// link is followed (the owner loads it, if at all); DocumentComplete(address), raised when a
// page is shown. The view loads nothing by itself: no page, no image, no file of this machine.

#include "kit/visualcontrol.h"

#include <QUrl>

class QTextBrowser;

namespace kit {

class HTMLViewer : public VisualControl {
  Q_OBJECT
 public:
  HTMLViewer();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("CancelLoad"), QStringLiteral("DocumentComplete")}; }

  std::int32_t renderer() const { return renderer_; }
  void setRenderer(std::int32_t renderer) { renderer_ = renderer; }

  // Shows an HTML text; raises DocumentComplete with an empty address.
  void loadPage(const QString& html);
  // Follows an address as a click on a link would: raises CancelLoad and loads nothing itself.
  void loadURL(const QUrl& address);

  QTextBrowser* browser() const;

 private:
  std::int32_t renderer_ = 0;
};

}  // namespace kit

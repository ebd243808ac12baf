/*
 * Canvas holds the backdrop as a QPixmap and keeps six boolean settings, exposed as keys through
 * its property table. Only AcceptFocus reaches the widget's focus policy; the other settings are
 * only stored and read back.
 */
#pragma once
// A canvas showing a backdrop picture (a typed setting). Keys: AcceptFocus, AcceptTabs,
// DoubleBuffer, EraseBackground, Transparent, UseFocusRing (kept; drawing is Qt's).
// Event: MouseDown(x, y) -> Boolean.

#include "kit/visualcontrol.h"

#include <QPixmap>

namespace kit {

class Canvas : public VisualControl {
  Q_OBJECT
 public:
  Canvas();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("MouseDown")}; }

  // Returns the pixmap by value; QPixmap shares its data implicitly, so this is cheap.
  QPixmap backdrop() const { return backdrop_; }
  void setBackdrop(const QPixmap& picture);

  bool acceptFocus() const { return acceptFocus_; }
  void setAcceptFocus(bool on);
  bool acceptTabs() const { return acceptTabs_; }
  void setAcceptTabs(bool on) { acceptTabs_ = on; }
  bool doubleBuffer() const { return doubleBuffer_; }
  void setDoubleBuffer(bool on) { doubleBuffer_ = on; }
  bool eraseBackground() const { return eraseBackground_; }
  void setEraseBackground(bool on) { eraseBackground_ = on; }
  bool transparent() const { return transparent_; }
  void setTransparent(bool on) { transparent_ = on; }
  bool useFocusRing() const { return useFocusRing_; }
  void setUseFocusRing(bool on) { useFocusRing_ = on; }

 private:
  // CanvasView reads backdrop_ directly when painting.
  friend class CanvasView;
  QPixmap backdrop_;
  // EraseBackground and UseFocusRing start on; every other setting starts off.
  bool acceptFocus_ = false, acceptTabs_ = false, doubleBuffer_ = false, eraseBackground_ = true, transparent_ = false,
       useFocusRing_ = true;
};

}  // namespace kit

#include "kit/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace kit {

// The canvas's view: draws the backdrop at its top left and reports presses.
class CanvasView : public QWidget {
 public:
  explicit CanvasView(Canvas& canvas) : canvas_(canvas) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!canvas_.backdrop_.isNull()) QPainter(this).drawPixmap(0, 0, canvas_.backdrop_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (!canvas_.raiseEvent(QStringLiteral("MouseDown"), {at.x(), at.y()}).toBool()) QWidget::mousePressEvent(event);
  }

 private:
  Canvas& canvas_;
};

Canvas::Canvas() : VisualControl(new CanvasView(*this)) {}

const PropertyTable& Canvas::classProperties() {
  using C = Canvas;
  static const PropertyTable table(&VisualControl::classProperties(),
                                   {
                                       declare("AcceptFocus", &C::acceptFocus, &C::setAcceptFocus),
                                       declare("AcceptTabs", &C::acceptTabs, &C::setAcceptTabs),
                                       declare("DoubleBuffer", &C::doubleBuffer, &C::setDoubleBuffer),
                                       declare("EraseBackground", &C::eraseBackground, &C::setEraseBackground),
                                       declare("Transparent", &C::transparent, &C::setTransparent),
                                       declare("UseFocusRing", &C::useFocusRing, &C::setUseFocusRing),
                                   });
  return table;
}
const PropertyTable& Canvas::properties() const { return classProperties(); }

void Canvas::setBackdrop(const QPixmap& picture) {
  backdrop_ = picture;
  widget()->update();
}

void Canvas::setAcceptFocus(bool on) {
  acceptFocus_ = on;
  widget()->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace kit

/*
 * Canvas shows a stored backdrop picture through a CanvasView widget and turns mouse presses into
 * its MouseDown event. The view reads the canvas's private backdrop_ directly as a friend, and
 * setBackdrop only stores the picture and asks the view to repaint. The property table is built
 * with VisualControl's table as its base, and of its settings only AcceptFocus changes the widget.
 */
#include "kit/canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace kit {

// The canvas's view: draws the backdrop at its top left and reports presses.
class CanvasView : public QWidget {
 public:
  // Only the reference is stored; the view is made while Canvas is still being constructed, so
  // nothing of the canvas may be read here.
  explicit CanvasView(Canvas& canvas) : canvas_(canvas) {}

 protected:
  // A backdrop larger than the canvas is scaled down to fit it whole, keeping its proportions;
  // a smaller one is drawn as it is.
  void paintEvent(QPaintEvent*) override {
    const QPixmap& picture = canvas_.backdrop_;
    if (picture.isNull()) return;
    QPainter painter(this);
    const QSize size = picture.size();
    // Both sides must fit for the picture to be drawn as it is: a 300x500 picture on a 400x400
    // canvas does not fit.
    if (size.width() <= width() && size.height() <= height()) {
      painter.drawPixmap(0, 0, picture);
      return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Continuing that example, 300x500 is scaled to 240x400 and drawn from the top left, leaving
    // the right strip empty.
    painter.drawPixmap(QRect(QPoint(0, 0), size.scaled(this->size(), Qt::KeepAspectRatio)), picture);
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    // Only a handler returning true consumes the press; with none bound the result is an invalid
    // QVariant, which reads as false, so Qt's own handling runs.
    if (!canvas_.raiseEvent(QStringLiteral("MouseDown"), {at.x(), at.y()}).toBool()) QWidget::mousePressEvent(event);
  }

 private:
  Canvas& canvas_;
};

Canvas::Canvas() : VisualControl(new CanvasView(*this)) {}

const PropertyTable& Canvas::classProperties() {
  using C = Canvas;
  // Built once, on the first call, with VisualControl's table passed as its base.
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
  // StrongFocus lets the view take focus by both click and Tab.
  widget()->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace kit

/*
 * Draws a sunken QFrame line that never takes focus. Each time it is placed, it becomes horizontal
 * when its width is at least its height; a square one is horizontal.
 */
#include "kit/separator.h"

#include <QFrame>

namespace kit {

Separator::Separator() : VisualControl(new QFrame) {
  static_cast<QFrame*>(widget())->setFrameShadow(QFrame::Sunken);
  widget()->setFocusPolicy(Qt::NoFocus);
}

void Separator::placeWidget() {
  static_cast<QFrame*>(widget())->setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
  VisualControl::placeWidget();
}

}  // namespace kit

/*
 * Wraps a QProgressBar whose Maximum and Value live in fields, not in the widget. Each setter
 * stores its field and then calls show(), which pushes both fields to the bar again, so a record
 * may set them in either order. A maximum of zero or less gives the bar Qt's range (0, 0), and the
 * value shown is then 0.
 */
#include "kit/progressbar.h"

#include <QProgressBar>

#include <algorithm>

namespace kit {

ProgressBar::ProgressBar() : VisualControl(new QProgressBar) {
  // Only the bar is drawn. Qt's percentage text is turned off.
  bar()->setTextVisible(false);
  show();
}

QProgressBar* ProgressBar::bar() const { return static_cast<QProgressBar*>(widget()); }

const PropertyTable& ProgressBar::classProperties() {
  using C = ProgressBar;
  static const PropertyTable table(&VisualControl::classProperties(),
                                   {
                                       declare("Maximum", &C::maximum, &C::setMaximum),
                                       declare("Value", &C::value, &C::setValue),
                                   });
  return table;
}
const PropertyTable& ProgressBar::properties() const { return classProperties(); }

void ProgressBar::setMaximum(std::int32_t maximum) {
  maximum_ = maximum;
  show();
}
void ProgressBar::setValue(std::int32_t value) {
  value_ = value;
  show();
}

void ProgressBar::show() {
  // Qt's range (0, 0) is its indeterminate bar.
  bar()->setRange(0, std::max(0, maximum_));
  // A value outside the range is clamped. Value 7 with Maximum 5 shows 5, and Value -2 shows 0.
  // With no positive maximum, 0 is shown whatever value_ holds.
  bar()->setValue(maximum_ > 0 ? std::clamp(value_, 0, maximum_) : 0);
}

}  // namespace kit

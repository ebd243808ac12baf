/*
 * Builds a segmented control from one checkable QToolButton per segment. The buttons sit side by
 * side inside a plain QWidget, at the widths held in widths_, which runs parallel to buttons_. The
 * selection is simply the buttons' checked states. clicked() squares each click with SelectionType
 * and then raises Action with the segment's index, whereas setSelected changes states and raises
 * nothing. arrange() runs again on every append, sizeToFit and placement, so the buttons always
 * take the control's current height.
 */
#include "kit/segmentedcontrol.h"

#include "kit/accessibility.h"

#include <QToolButton>

namespace kit {

// The property named in the accessibility header is set on this widget, which marks it as holding
// segments.
SegmentedControl::SegmentedControl() : VisualControl(new QWidget) { widget()->setProperty(kSegmentsProperty, true); }

const PropertyTable& SegmentedControl::classProperties() {
  using C = SegmentedControl;
  static const PropertyTable table(&VisualControl::classProperties(),
                                   {
                                       declare("MacControlStyle", &C::macControlStyle, &C::setMacControlStyle),
                                       declare("SelectionType", &C::selectionType, &C::setSelectionType),
                                   });
  return table;
}
const PropertyTable& SegmentedControl::properties() const { return classProperties(); }

void SegmentedControl::appendSegment(const Segment& segment) {
  auto* button = new QToolButton(widget());
  button->setText(segment.title);
  button->setCheckable(true);
  // Each segment takes the focus by Tab and is chosen with Space, like a button.
  button->setFocusPolicy(Qt::StrongFocus);
  // Read before push_back, so this is the new segment's position: 0 for the first segment
  // appended.
  const std::int32_t index = segmentCount();
  // Buttons check themselves on a click; the selection is ours, so undo that and decide.
  connect(button, &QToolButton::clicked, this, [this, index] { clicked(index); });
  buttons_.push_back(button);
  widths_.push_back(segment.width);
  button->show();
  arrange();
}

void SegmentedControl::sizeToFit() {
  std::int32_t total = 0;
  // The control is as wide as its segments put together. Three segments of 100 give 300, whatever
  // Width the record set.
  for (std::int32_t w : widths_) total += w;
  setWidth(total);
  arrange();
}

Segment SegmentedControl::segment(std::int32_t index) const {
  return Segment{buttons_.at(index)->text(), widths_.at(index)};
}

bool SegmentedControl::isSelected(std::int32_t index) const { return buttons_.at(index)->isChecked(); }

void SegmentedControl::setSelected(std::int32_t index, bool selected) {
  // With SelectionType 0, every segment is cleared first so that only this one stays checked.
  // Deselecting one segment leaves the others alone.
  if (selected && selectionType_ == 0) {
    for (QToolButton* b : buttons_) b->setChecked(false);
  }
  // at() throws std::out_of_range for an index outside the segments.
  buttons_.at(index)->setChecked(selected);
}

std::int32_t SegmentedControl::selectedIndex() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked()) return std::int32_t(i);
  }
  return -1;
}

void SegmentedControl::click(std::int32_t index) { buttons_.at(index)->click(); }
QToolButton* SegmentedControl::segmentButton(std::int32_t index) const { return buttons_.at(index); }

std::vector<QWidget*> SegmentedControl::focusWidgets() const {
  // Without TabStop, no segment takes part in the focus chain.
  if (!tabStop()) return {};
  return {buttons_.begin(), buttons_.end()};
}

void SegmentedControl::clicked(std::int32_t index) {
  switch (selectionType_) {
    // The button's own toggle may have just unchecked an already selected segment. setSelected
    // checks it again and clears the rest, so a click always leaves exactly that segment selected.
    case 0:
      setSelected(index, true);
      break;
    case 1:
      break;  // the click toggled it
    default:
      // Undoes the toggle, so that no segment stays selected after a click.
      buttons_.at(index)->setChecked(false);
      break;
  }
  // Raised after the states have settled, so a handler reading isSelected sees the outcome of the
  // click.
  raiseEvent(QStringLiteral("Action"), {index});
}

void SegmentedControl::placeWidget() {
  VisualControl::placeWidget();
  arrange();
}

void SegmentedControl::arrange() {
  std::int32_t x = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Each button is as high as the control, and x adds up the widths. Widths 100, 100 and 100
    // place the buttons at 0, 100 and 200.
    buttons_[i]->setGeometry(x, 0, widths_[i], height());
    x += widths_[i];
  }
}

}  // namespace kit

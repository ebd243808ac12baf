#pragma once
// A segmented control. Keys: MacControlStyle (kept), SelectionType (0 one segment selected at a
// time, 1 any number, 2 none stays selected). The segments are a typed setting (kit::Segment:
// title and width), appended after the record; the control is then sized to fit them.
// Event: Action(index of the clicked segment, from 0), raised for clicks only: selecting a
// segment by code raises nothing.

#include "kit/visualcontrol.h"

#include <vector>

class QToolButton;

namespace kit {

struct Segment {
  QString title;
  std::int32_t width = 0;
};

class SegmentedControl : public VisualControl {
  Q_OBJECT
 public:
  SegmentedControl();

  static const PropertyTable& classProperties();
  const PropertyTable& properties() const override;
  QStringList eventNames() const override { return {QStringLiteral("Action")}; }

  std::int32_t macControlStyle() const { return style_; }
  void setMacControlStyle(std::int32_t style) { style_ = style; }
  std::int32_t selectionType() const { return selectionType_; }
  void setSelectionType(std::int32_t type) { selectionType_ = type; }

  void appendSegment(const Segment& segment);
  void sizeToFit();
  std::int32_t segmentCount() const { return std::int32_t(buttons_.size()); }
  Segment segment(std::int32_t index) const;
  bool isSelected(std::int32_t index) const;
  // Selects (or deselects) a segment; with SelectionType 0 selecting one deselects the others.
  void setSelected(std::int32_t index, bool selected = true);
  std::int32_t selectedIndex() const;  // the first selected segment, -1 none

  // Clicks a segment as the user would (raises Action).
  void click(std::int32_t index);
  QToolButton* segmentButton(std::int32_t index) const;

 protected:
  void placeWidget() override;

 private:
  void clicked(std::int32_t index);
  void arrange();

  std::int32_t style_ = 4;
  std::int32_t selectionType_ = 0;
  std::vector<QToolButton*> buttons_;
  std::vector<std::int32_t> widths_;
};

}  // namespace kit

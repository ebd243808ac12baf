// "Default" of the Tweaks section: the fixed values of the selected sub-page's controls.
#include "tweaks/writing/writevalues.h"

#include "logic/writing/defaultvalues.h"

#include "mainwindow/mainwindow.h"

namespace tweaks::writing {

void applyDefault(const logic::writing::DefaultValue& value) {
  MainWindow* window = MainWindow::instance();
  switch (value.kind) {
    case logic::writing::ControlKind::CheckBox:
      window->find<kit::CheckBox>(value.control)->setValue(value.checked);
      break;
    case logic::writing::ControlKind::PopupMenu:
      window->find<kit::PopupMenu>(value.control)->setListIndex(value.index);
      break;
    case logic::writing::ControlKind::TextField:
      // The screen-capture folder has no change handler: emptying it marks nothing, so the
      // stored folder stays until the user chooses another one.
      window->find<kit::TextField>(value.control)->setText(value.text);
      break;
  }
}

void setDefaults(int segment) {
  for (const logic::writing::DefaultValue& value : logic::writing::defaultValues(segment)) applyDefault(value);
}

void setDefaultsOfSelectedSegment() {
  auto* selector = MainWindow::instance()->find<kit::SegmentedControl>(QStringLiteral("SegmentedControl1"));
  // Each segment is asked on its own; only one is ever selected.
  for (int segment = 0; segment < logic::writing::kDefaultSegments; ++segment)
    if (selector->isSelected(segment)) setDefaults(segment);
}

}  // namespace tweaks::writing

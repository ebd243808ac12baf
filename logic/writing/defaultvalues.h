#pragma once
// What "Default" of the Tweaks section sets: for each sub-page (a segment of the selector),
// its controls in order with their fixed values.
#include "logic/writing/block.h"

#include <QList>

namespace logic::writing {

struct DefaultValue {
  QString control;
  ControlKind kind = ControlKind::CheckBox;
  bool checked = false;  // check boxes
  int index = 0;         // pop-up menus
  QString text;          // text fields
};

constexpr int kDefaultSegments = 8;

// The controls that "Default" sets while segment `segment` (0 "Finder" to 7 "Misc") is
// selected, in the order it sets them; empty for any other number.
QList<DefaultValue> defaultValues(int segment);

// What "Restore to System Defaults" sets: the same fixed values as "Default", for every sub-page
// at once, each control once, less sixteen boxes it leaves alone.
QList<DefaultValue> restoreDefaultValues();

}  // namespace logic::writing

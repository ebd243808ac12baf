#pragma once
// "Apply" of the Tweaks section, and "Default".
#include "logic/writing/defaultvalues.h"

namespace GlobalFunctions {

// Writes the settings whose controls stand in the task list, in the writer's fixed order, on
// the shared shell behind the progress sheet; asks for the administrator password only when
// the menu-bar colour or Spotlight indexing is among the changes; then ends the applications
// whose settings changed, empties the task list, drops sudo's credential and, after the
// menu-bar colour, offers to restart the computer.
void WriteValues();

}  // namespace GlobalFunctions

namespace tweaks::writing {

// "Default": sets the controls of the sub-page whose segment is selected to their fixed values.
// Each control whose value changes is marked by its own change handler; the next "Apply"
// writes it.
void setDefaultsOfSelectedSegment();
// The same for one segment, 0 "Finder" to 7 "Misc".
void setDefaults(int segment);
// Sets one control to its fixed value; a change marks it in the task list.
void applyDefault(const logic::writing::DefaultValue& value);

}  // namespace tweaks::writing
